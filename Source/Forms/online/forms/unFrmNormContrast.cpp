/*
 * Compares the quantities of the open project, per 100 m2 of building area, with a file of norm
 * values and shows the deviation of each indicator. The window passes file path, speciality, area
 * and building kind to the tree view, which sums the project's component summaries, loads the
 * norms and makes one row for each code that has both figures. The norms sit in one shared list
 * that is read again only when it is empty, so a change of file has to clear it first. The norm
 * file is either the local one or a download from the cloud list. The rows of the last comparison
 * can be saved as a norm file of their own and uploaded.
 */
#include "Forms/online/forms/unFrmNormContrast.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/online/forms/unCaQueryFileService.h"
#include "Forms/online/forms/unFrmCloudFileList.h"
#include "Forms/online/forms/unFrmCloudUpload.h"
#include "Forms/online/unCaCloudAccount.h"
#include "Forms/online/unCaNormItem.h"
#include "Forms/online/unDllImp.h"
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString Electric = QStringLiteral("电气");
const QString FireControl = QStringLiteral("消防");
const QString Water = QStringLiteral("给排水");
const QString AirCondition = QStringLiteral("通风空调");

QString U(const char* AText) { return QString::fromUtf8(AText); }

bool IsOneOf(const QString& AText, std::initializer_list<const char*> AList)
{
    for (const char* item : AList)
        if (AText == QString::fromUtf8(item))
            return true;
    return false;
}

bool HasParam(const TCaCompParamList* AParams, const char* ACode)
{
    return AParams->IndexOfCode(QString::fromUtf8(ACode)) >= 0;
}

} // namespace

// The order here is the order of the tabs. The texts also serve as keys for the sums and the
// norms, and they are compared with the speciality of the components.
const QStringList& NormSpecs()
{
    static const QStringList specs{Electric, FireControl, Water, AirCondition};
    return specs;
}

// The codes are the second half of the sum keys and the middle part of the norm keys, so a changed
// text must also change in CollectProjectData and in the norm files. An unknown speciality gives
// an empty list and so no sums.
QStringList NormCodesOf(const QString& ASpec)
{
    if (ASpec == Electric)
        return {U("保护管"), U("电线电缆"), U("灯具"), U("变配电设备")};
    if (ASpec == FireControl)
        return {U("消防水管"), U("消防栓箱"), U("消防喷头"), U("探头")};
    if (ASpec == Water)
        return {U("给水管道"), U("排水管道"), U("洁具"), U("阀门"), U("燃气管道")};
    if (ASpec == AirCondition)
        return {U("给水管"), U("风管"), U("风口"), U("保温材料")};
    return {};
}

// Tells how a component is measured: 0 by the piece, 1 by length, -1 neither. A point component is
// a piece when horizontal and a length when vertical, as with a riser drawn as a point. Without a
// digitizer type the parameters decide: a pipe length parameter gives 1, its absence 0, and a
// missing parameter list -1.
int GetMeasureKind(const TCaComponent* AComp)
{
    switch (AComp->GetDigitizerType()) {
    case tdtPoint:
        if (AComp->GetCompDirect() == cdHorizontal)
            return 0;
        return AComp->GetCompDirect() == cdVertical ? 1 : -1;
    case tdtLines: return 1;
    case tdtNone: {
        const TCaCompParamList* params = AComp->GetParamList();
        if (!params)
            return -1;
        return HasParam(params, "管长") || HasParam(params, "管线长度") ? 1 : 0;
    }
    default: return -1;
    }
}

// --- TCaNormContrastTreeView -----------------------------------------------------------------------

TCaNormContrastTreeView::TCaNormContrastTreeView() = default;

TCaNormContrastTreeView::~TCaNormContrastTreeView()
{
    FObjectViewList.clear();
    FRows.clear();
}

// The view list holds plain pointers to rows owned by FRows, so it is emptied first; the other way
// round it would point to freed rows for a moment.
void TCaNormContrastTreeView::FreeRows()
{
    FObjectViewList.clear();
    FRows.clear();
}

// Clearing the shared list makes the next SetDataObject load the new file. With an unchanged path
// the loaded norms are kept, so a file rewritten under the same path is not read again unless
// someone clears the list.
void TCaNormContrastTreeView::SetFilePath(const QString& Value)
{
    if (Value == FFilePath)
        return;
    FFilePath = Value;
    TCaNormItemList::GetInstance()->Clear();
}

// Anything that is not a project, null included, is passed on as null, without collecting sums or
// loading norms. For a project the sums are collected anew on each call, while the norms are
// loaded only if the shared list is empty.
int TCaNormContrastTreeView::SetDataObject(TObject* ADataObject)
{
    auto* project = dynamic_cast<TCaProject*>(ADataObject);
    if (!project)
        return TBaseDataView::SetDataObject(nullptr);
    CollectProjectData(project);
    TCaNormItemList* norms = TCaNormItemList::GetInstance();
    // A file that cannot be read leaves the list empty: no rows.
    if (norms->Count() == 0 && norms->LoadFile(FFilePath) != 0)
        norms->Clear();
    return TBaseDataView::SetDataObject(project);
}

// Sorts each component summary into at most one main indicator by speciality, category, subclass
// and parameters, and adds up its quantity. Ducts alone feed two indicators. Summaries that match
// no branch are left out.
void TCaNormContrastTreeView::CollectProjectData(TCaProject* AProject)
{
    // The seventeen sums, in the order of the codes of each speciality.
    QHash<QString, double> sums;
    for (const QString& spec : NormSpecs())
        for (const QString& code : NormCodesOf(spec))
            sums.insert(spec + code, 0.0);
    // The key is speciality and code joined without a separator, such as 电气保护管. The last argument
    // names the quantity to read, because cables and insulation use another one than the rest.
    const auto add = [&sums](const QString& ASpec, const char* ACode, TCaCompSummary* ASummary, const char* AQty) {
        sums[ASpec + QString::fromUtf8(ACode)] += StrToFloat(ASummary->QuickGetSumQtyByCode(QString::fromUtf8(AQty)));
    };
    TCaCompSummaryList* summaries = AProject->GetCompSummaryListObj();
    for (int i = 0; summaries && i < summaries->Count(); ++i) {
        auto* summary = dynamic_cast<TCaCompSummary*>(summaries->GetItem(i));
        if (!summary || summary->CompCount() == 0)
            continue;
        // The first component stands for the whole summary: its parameters, speciality and
        // category decide where the summed quantity goes.
        auto* comp = dynamic_cast<TCaComponent*>(summary->GetComp(0));
        const TCaCompParamList* params = comp ? comp->GetParamList() : nullptr;
        if (!params)
            continue;
        const QString spec = comp->GetCompSpec();
        const QString category = comp->GetCompCategory();
        const QString subClass = comp->GetCompSubClass();
        if (spec == Electric) {
            // The parameter tests come before the category tests, so a component with a conduit
            // material counts as conduit even if it also has a wire type or belongs to the
            // equipment categories.
            if (HasParam(params, "导管材质"))
                add(spec, "保护管", summary, "工程量");
            else if (HasParam(params, "导线型号") || HasParam(params, "配线型号") || HasParam(params, "电缆型号"))
                add(spec, "电线电缆", summary, "定额工程量");
            else if (category == U("照明器具")) {
                if (GetMeasureKind(comp) == 0)
                    add(spec, "灯具", summary, "工程量");
            } else if (IsOneOf(category, {"变压器", "配电装置", "控制设备及低压电器", "蓄电池", "设备"})) {
                if (GetMeasureKind(comp) == 0)
                    add(spec, "变配电设备", summary, "工程量");
            }
        } else if (spec == FireControl) {
            if (category == U("管网")) {
                if (GetMeasureKind(comp) == 1)
                    add(spec, "消防水管", summary, "工程量");
            } else if (IsOneOf(subClass, {"室内消火栓", "消火栓箱"})) {
                add(spec, "消防栓箱", summary, "工程量");
            } else if (category == U("喷头")) {
                // Components of the sprinkler category that are measured by length are added to
                // the fire pipes. A vertical point component gives kind 1 and lands there, a
                // horizontal one gives 0 and counts as a sprinkler.
                const int kind = GetMeasureKind(comp);
                if (kind == 0)
                    add(spec, "消防喷头", summary, "工程量");
                else if (kind == 1)
                    add(spec, "消防水管", summary, "工程量");
            } else if (subClass == U("点型探测器")) {
                add(spec, "探头", summary, "工程量");
            }
        } else if (spec == Water) {
            if (subClass == U("给水管")) {
                if (GetMeasureKind(comp) == 1)
                    add(spec, "给水管道", summary, "工程量");
            } else if (IsOneOf(subClass, {"排水管", "雨水管"})) {
                if (GetMeasureKind(comp) == 1)
                    add(spec, "排水管道", summary, "工程量");
            } else if (subClass == U("卫生器具")) {
                add(spec, "洁具", summary, "工程量");
            } else if (subClass == U("阀门")) {
                add(spec, "阀门", summary, "工程量");
            } else if (subClass == U("燃气管")) {
                if (GetMeasureKind(comp) == 1)
                    add(spec, "燃气管道", summary, "工程量");
            }
        } else if (spec == AirCondition) {
            if (category == U("水管")) {
                if (GetMeasureKind(comp) == 1)
                    add(spec, "给水管", summary, "工程量");
            } else if (IsOneOf(category, {"圆形风管", "矩形风管"})) {
                if (GetMeasureKind(comp) == 1)
                    add(spec, "风管", summary, "工程量");
                // This line stands outside the test above: the insulation volume is added for
                // every duct summary, whatever its measure kind.
                add(spec, "保温材料", summary, "保温体积");
            } else if (category == U("风口")) {
                add(spec, "风口", summary, "工程量");
            }
        }
    }
    // The new sums replace those of the previous run. Each code gets an entry even when nothing
    // was found for it, so a missing quantity shows up as zero and not as a missing row.
    FProjectDataHashTable.Clear();
    for (const QString& spec : NormSpecs())
        for (const QString& code : NormCodesOf(spec))
            FProjectDataHashTable.Add(spec + code, FloatToStr(sums.value(spec + code)));
}

// Turns a total into the figure per 100 m2: 250 m of conduit in 5000 m2 give 250 * 100 / 5000 = 5.
// An empty result means that the code has no entry under the current speciality, and DataViewBind
// then skips it.
QString TCaNormContrastTreeView::GetProjectValue(const QString& ACode)
{
    QString value;
    if (!FProjectDataHashTable.ValueOf(FSpec + ACode, value))
        return QString();
    // Floating-point division would not fail by itself but yield infinity or NaN, which would then
    // be shown as a figure.
    if (FArea == 0)
        throw EZeroDivide();
    return FloatToStr(StrToFloat(value) * 100 / FArea);
}

// With a norm of 4 and a project value of 5 the deviation is 1 and the rate (5 - 4) * 100 / 4 =
// 25. Both are computed from the unrounded project value; only the texts for display are rounded.
// A norm of zero has no rate and raises EZeroDivide.
std::unique_ptr<TCaNormContrastViewItem> TCaNormContrastTreeView::NewContrastItem(const TCaNormItem* ANorm,
                                                                                   const QString& AProjectValue) const
{
    const double n = StrToFloat(ANorm->GetValue());
    const double p = StrToFloat(AProjectValue);
    auto row = std::make_unique<TCaNormContrastViewItem>();
    row->SetCode(ANorm->GetCode());
    row->FUnits = ANorm->GetUnits();
    row->FNormalData = ANorm->GetValue();
    row->FProjectData = FloatToStr(RoundFloat(p, -2));
    row->FDeviationValue = FloatToStr(RoundFloat(p - n, -2));
    if (n == 0)
        throw EZeroDivide();
    row->FDeviationRate = FloatToStr(RoundFloat((p - n) * 100 / n, -2));
    return row;
}

// Rebuilds the rows from the sums and norms already in memory, so SetDataObject has to run before
// it, and FSpec, FArea, FCharacter and FCodeList must be set. Without a project the view ends up
// empty.
int TCaNormContrastTreeView::DataViewBind()
{
    FreeRows();
    if (!dynamic_cast<TCaProject*>(FDataObject))
        return 0;
    TCaNormItemList* norms = TCaNormItemList::GetInstance();
    try {
        for (const QString& code : FCodeList) {
            // The key reads like 电气-保护管-住宅楼-高层, where the part after the code comes from
            // BuildingKind. A code without a norm for this kind of building gets no row.
            const TCaNormItem* norm = norms->GetItemByKey(FSpec + QLatin1Char('-') + code + QLatin1Char('-') + FCharacter);
            if (!norm)
                continue;
            const QString value = GetProjectValue(code);
            if (value.isEmpty())
                continue;
            FRows.push_back(NewContrastItem(norm, value));
            FObjectViewList.append(FRows.back().get());
        }
    } catch (...) {
        // One bad figure drops the rows made so far, so that a partial comparison is never left in
        // the view.
        FreeRows();
        throw;
    }
    return 0;
}

// --- Shared by both indicator windows ---------------------------------------------------------------

bool CheckUploadName(QWidget* AOwner, QString& AName)
{
    // The ending is added before the query, so the name that is looked up is the one that will be
    // stored. AName belongs to the caller: entering a gives back a.xml.
    if (!AName.endsWith(QLatin1String(".xml")))
        AName += QLatin1String(".xml");
    if (CloudResourceNameExists(cftNorm, AName)) {
        MessageDlgOwned(QStringLiteral("云服务器上已存在同名文件，请修改名称！"), mtInformation, MsgDlgButtons({mbOK}), AOwner);
        return false;
    }
    return true;
}

// Runs to its end before it returns, so the caller may delete the local file right afterwards. The
// outcome is told to the user in a message and not returned.
void UploadNormFile(QWidget* AOwner, const QString& ALocalFile, const QString& AName)
{
    const auto tell = [AOwner](const QString& AText) {
        MessageDlgOwned(AText, mtInformation, MsgDlgButtons({mbOK}), AOwner);
    };
    const TCaCloudAccount& account = TCaCloudAccount::Instance();
    TCaDllHolder_ZelAliyunOSS oss;
    qint32 code = -1;
    try {
        // Init has to succeed before UploadFile is called. It can fail in two ways, by an
        // ECaException or by a code other than 0, and each ends the upload with its own message.
        code = oss.Init(CloudHostUrl(), account.HomeID(), account.Token(), CloudSpecialityFolder);
    } catch (const ECaException& e) {
        tell(e.Message());
        return;
    }
    if (code != 0) {
        tell(TCaDllHolder_ZelAliyunOSS::GetErrMsgByID(code));
        return;
    }
    const bool done = oss.UploadFile(ALocalFile, CloudFileKindName(cftNorm) + QLatin1Char('/') + AName);
    tell(done ? QStringLiteral("上传成功!") : QStringLiteral("上传失败!"));
}

// Both windows read the speciality back from the text of the current tab, so the tab texts must
// stay those of NormSpecs.
QTabBar* NewNormHeader(QWidget* AOwner, QBoxLayout* ALayout, QLabel*& ATitle)
{
    auto* tabs = new QTabBar(AOwner);
    tabs->setObjectName(QStringLiteral("RzTabControl1"));
    for (const QString& spec : NormSpecs())
        tabs->addTab(spec);
    ALayout->addWidget(tabs);
    ATitle = new QLabel(QStringLiteral("每100m2建筑面积的主要工料指标"), AOwner);
    ALayout->addWidget(ATitle);
    return tabs;
}

QPushButton* NewNormButton(QWidget* AOwner, QBoxLayout* ARow, const char* ACaption, const char* AName)
{
    auto* button = new QPushButton(QString::fromUtf8(ACaption), AOwner);
    button->setObjectName(QString::fromLatin1(AName));
    // In a QDialog push buttons are auto-default, so without this Enter in the area field could
    // press one of them.
    button->setAutoDefault(false);
    ARow->addWidget(button);
    return button;
}

// --- TfrmNormContrast ------------------------------------------------------------------------------

TfrmNormContrast::TfrmNormContrast(QWidget* AParent)
    : QDialog(AParent),
      zdpNormContrast(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpNormContrast"), QStringLiteral("frmNormContrast"))),
      FDataView(std::make_unique<TCaNormContrastTreeView>())
{
    setObjectName(QStringLiteral("frmNormContrast"));
    setWindowTitle(QStringLiteral("指标检查"));
    auto* layout = new QVBoxLayout(this);
    RzTabControl1 = NewNormHeader(this, layout, lbTitle);
    auto* fields = new QHBoxLayout;
    lbArea = new QLabel(QStringLiteral("建筑面积(m2)："), this);
    etArea = new QLineEdit(this);
    etArea->setObjectName(QStringLiteral("etArea"));
    lbType = new QLabel(QStringLiteral("工程类别："), this);
    lbType->setObjectName(QStringLiteral("lbType"));
    cbType = new QComboBox(this);
    cbType->setObjectName(QStringLiteral("cbType"));
    // These entries match those that RzTabControl1Change sets for the first tab, whose handler
    // does not run during construction.
    cbType->addItems({U("住宅楼"), U("办公楼"), U("工业建筑")});
    lbCharacter = new QLabel(QStringLiteral("工程特征："), this);
    cbCharacter = new QComboBox(this);
    cbCharacter->setObjectName(QStringLiteral("cbCharacter"));
    cbCharacter->addItems({U("高层"), U("多层")});
    fields->addWidget(lbArea);
    fields->addWidget(etArea);
    fields->addWidget(lbType);
    fields->addWidget(cbType);
    fields->addWidget(lbCharacter);
    fields->addWidget(cbCharacter);
    fields->addStretch();
    layout->addLayout(fields);

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* ACaption, const char* AName) {
        return NewNormButton(this, buttons, ACaption, AName);
    };
    btnLocalContract = button("指标比对", "btnLocalContract");
    btnContractFromCloud = button("云指标比对", "btnContractFromCloud");
    btnContractFromCloud->setToolTip(QStringLiteral("云指标比对"));
    btnToCloud = button("上传到云端", "btnToCloud");
    btnToCloud->setToolTip(QStringLiteral("工程数值分享"));
    buttons->addStretch();
    layout->addLayout(buttons);

    zqgNormContrast = new TZephraGrid(this);
    zqgNormContrast->setObjectName(QStringLiteral("zqgNormContrast"));
    zqgNormContrast->SetFixedCols(0);
    AddGridColumns(zqgNormContrast, zdpNormContrast.get(),
                   {{"Code", "指标名称", 140}, {"Units", "单位", 60}, {"NormalData", "指标值", 90},
                    {"ProjectData", "工程数值", 90}, {"DeviationValue", "偏差值", 90}, {"DeviationRate", "偏差率(%)", 90}});
    for (int col = 0; col < zqgNormContrast->ColCount(); ++col)
        if (TZephraColumn* column = zqgNormContrast->GetColumn(col)) {
            column->SetReadOnly(true);
            column->SetCanEdit(false);
        }
    // Marks a deviation of more than 5 percent in either direction: -6.25 turns red, 5 keeps its
    // colour. The rate is read back from the cell text, and text that is no number is left as it
    // is.
    zqgNormContrast->OnGetCellParams = [](TZephraGrid* AGrid, int ACol, int ARow, const QString& AField, QFont&, QColor& AFontColor,
                                          QColor&) {
        if (AField != QLatin1String("DeviationRate"))
            return;
        double rate = 0;
        if (TryStrToFloat(AGrid->GetCellText(ACol, ARow), rate) && std::fabs(rate) > 5)
            AFontColor = Qt::red;
    };
    LinkGridToView(zqgNormContrast, zdpNormContrast.get(), FDataView.get());
    layout->addWidget(zqgNormContrast, 1);

    const bool offered = TCaCloudAccount::Instance().CloudActionsOffered();
    btnContractFromCloud->setEnabled(offered);
    btnToCloud->setEnabled(offered);

    // Connected last, so that filling the tabs above does not start the handler. The box uses
    // activated, which Qt emits only for a choice by the user, so refilling cbType from code does
    // not call cbTypeClick.
    connect(RzTabControl1, &QTabBar::currentChanged, this, [this] { RzTabControl1Change(); });
    connect(cbType, &QComboBox::activated, this, [this] { cbTypeClick(); });
    connect(btnLocalContract, &QPushButton::clicked, this, [this] { actLocalContractExecute(); });
    connect(btnContractFromCloud, &QPushButton::clicked, this, [this] { actContractFromCloudExecute(); });
    connect(btnToCloud, &QPushButton::clicked, this, [this] { actToCloudExecute(); });
    resize(720, 420);
}

TfrmNormContrast::~TfrmNormContrast()
{
    // The grid is a child widget and is destroyed by the base class, after the provider and the
    // view held by this class are gone. Unlinking here keeps it from reaching them in between.
    UnlinkGridFromView(zqgNormContrast, zdpNormContrast.get(), FDataView.get());
}

void TfrmNormContrast::Tell(const QString& AText) { MessageDlgOwned(AText, mtInformation, MsgDlgButtons({mbOK}), this); }

void TfrmNormContrast::Rebind()
{
    (void)zdpNormContrast->DataBind();
    zqgNormContrast->RefreshView();
}

// Takes over the area stored in the project. The qualified call below bypasses the override, so
// opening the window neither sums quantities nor reads a norm file.
void TfrmNormContrast::InitData()
{
    auto* project = dynamic_cast<TCaProject*>(GetDocProject());
    if (!project)
        return;
    etArea->setText(project->PrjArea);
    // The rows come with the first comparison.
    (void)FDataView->TBaseDataView::SetDataObject(project);
}

QString TfrmNormContrast::BuildingKind() const
{
    // isVisibleTo also answers before the window is shown, when isVisible would still be false.
    // The result is 住宅楼-高层 with the second box and 办公楼 without it, and it must match the last part
    // of the norm keys.
    if (cbCharacter->isVisibleTo(const_cast<TfrmNormContrast*>(this)))
        return cbType->currentText() + QLatin1Char('-') + cbCharacter->currentText();
    return cbType->currentText();
}

// Drops the rows of the old speciality and offers the building kinds of the new one. The box texts
// become part of the norm key, so an entry that differs from the norm file finds no norm.
void TfrmNormContrast::RzTabControl1Change()
{
    FSpec = RzTabControl1->tabText(RzTabControl1->currentIndex());
    cbType->clear();
    cbCharacter->clear();
    (void)FDataView->SetDataObject(nullptr);
    Rebind();
    if (FSpec == AirCondition) {
        lbCharacter->setVisible(false);
        cbCharacter->setVisible(false);
        lbType->setText(QStringLiteral("工程项目："));
        cbType->addItems({U("办公楼"), U("公共建筑"), U("高科技厂房"), U("地下室通风")});
        cbType->setCurrentIndex(0);
        return;
    }
    lbCharacter->setVisible(true);
    cbCharacter->setVisible(true);
    lbType->setText(QStringLiteral("工程类别："));
    cbType->addItems({U("住宅楼"), U("办公楼")});
    if (FSpec == Electric || FSpec == Water)
        cbType->addItem(U("工业建筑"));
    cbType->setCurrentIndex(0);
    cbCharacter->addItems({U("高层"), U("多层")});
    cbCharacter->setCurrentIndex(0);
}

// Refills the second box to suit the chosen type. On the air conditioning tab that box is hidden
// and takes no part in the key, so there is nothing to do.
void TfrmNormContrast::cbTypeClick()
{
    if (!cbCharacter->isVisibleTo(this))
        return;
    cbCharacter->clear();
    const QString type = cbType->currentText();
    if (type == U("住宅楼") || type == U("办公楼"))
        cbCharacter->addItems({U("高层"), U("多层")});
    else if (type == U("工业建筑"))
        cbCharacter->addItem(U("标准厂房"));
    cbCharacter->setCurrentIndex(cbCharacter->count() > 0 ? 0 : -1);
}

// Expects an area already accepted by CheckArea. The path is set first because SetDataObject loads
// from it; speciality, area, character and code list must be in place before DataViewBind makes
// the rows.
void TfrmNormContrast::CompareWithFile(const QString& AArea, const QString& AFilePath)
{
    auto* project = dynamic_cast<TCaProject*>(GetDocProject());
    if (!project)
        return;
    // The texts are compared, not the numbers, and the project is marked as changed only if they
    // differ. The new area stays in the project even when the comparison fails later.
    if (project->PrjArea != AArea) {
        project->PrjArea = AArea;
        project->SetDirty(true);
    }
    FDataView->SetFilePath(AFilePath);
    FDataView->FSpec = FSpec;
    FDataView->FArea = StrToFloat(AArea);
    FDataView->FCharacter = BuildingKind();
    FDataView->FillCodeList(FSpec);
    (void)FDataView->SetDataObject(project);
    // The rows are made here, where a failure can reach the action; the grid binds them again.
    (void)FDataView->DataViewBind();
    Rebind();
}

bool TfrmNormContrast::CheckArea()
{
    const QString area = Trim(etArea->text());
    const auto refuse = [this](const QString& AText) {
        Tell(AText);
        etArea->setFocus();
        return false;
    };
    if (area.isEmpty())
        return refuse(QStringLiteral("请输入建筑面积！"));
    double value = 0;
    // Written as a negation so that NaN, which compares false with everything, is refused along
    // with zero and negative numbers.
    if (!TryStrToFloat(area, value) || !(value > 0))
        return refuse(QStringLiteral("建筑面积必须为大于0的数字！"));
    return true;
}

void TfrmNormContrast::RunCompare(const QString& AFilePath)
{
    // After an ECaException the grid is emptied before the message appears, so no figures of an
    // earlier run stand behind it as if they belonged to this one.
    try {
        CompareWithFile(Trim(etArea->text()), AFilePath);
    } catch (const ECaException& e) {
        (void)FDataView->SetDataObject(nullptr);
        Rebind();
        Tell(e.Message());
    }
}

void TfrmNormContrast::actLocalContractExecute()
{
    if (!CheckArea())
        return;
    RunCompare(TCaNormItemList::GetFilePath());
}

void TfrmNormContrast::actContractFromCloudExecute()
{
    if (!TCaCloudAccount::Instance().CloudActionsOffered() || !CheckArea())
        return;
    // The downloaded file lives only as long as this window object, so the comparison has to run
    // before the method returns.
    TfrmCloudFileList list(this);
    try {
        // False means that the user has already seen a message, so none is added here.
        if (!list.InitData(cftNorm))
            return;
    } catch (const ECaException& e) {
        Tell(e.Message());
        return;
    }
    if (list.Count() == 0) {
        Tell(QStringLiteral("云端不存在对应的数据文件！"));
        return;
    }
    if (list.exec() != QDialog::Accepted || list.FullFileName().isEmpty())
        return;
    RunCompare(list.FullFileName());
    // The download goes with the list window: the next comparison reads its file again.
    TCaNormItemList::GetInstance()->Clear();
}

void TfrmNormContrast::actToCloudExecute()
{
    if (!TCaCloudAccount::Instance().CloudActionsOffered())
        return;
    BuildUploadFile();
}

// Saves the project figures of the shown rows as norm values, so the uploaded file can serve as
// the norm file of a cloud comparison. It needs rows from an earlier comparison.
void TfrmNormContrast::BuildUploadFile()
{
    if (FDataView->Count() == 0) {
        Tell(QStringLiteral("请先比对生成工程数值！"));
        return;
    }
    const QString kind = BuildingKind();
    TfrmCloudUpload upload(this);
    upload.InitData(QStringLiteral("工程数据"), FSpec + QLatin1Char('-') + kind);
    upload.SetCheckFileNameEvent([this](QString& AName) { return CheckUploadName(this, AName); });
    if (upload.exec() != QDialog::Accepted)
        return;
    const QString name = upload.FileName();
    // A folder of its own for this upload, gone when it is done.
    FUploadDir = std::make_unique<QTemporaryDir>(IncludeTrailingPathDelimiter(AppTempPath()) + QStringLiteral("upload-XXXXXX"));
    // The guard covers every way out below, exceptions included. Resetting the pointer destroys
    // the QTemporaryDir, which removes the folder with the file in it.
    const auto cleanup = qScopeGuard([this] { FUploadDir.reset(); });
    if (!FUploadDir->isValid())
        return;
    const QString local = QDir(FUploadDir->path()).filePath(name);
    // A list of its own, so the norms loaded in the shared instance are not touched.
    TCaNormItemList values;
    for (int i = 0; i < FDataView->Count(); ++i) {
        // The cast holds because DataViewBind puts only rows of this type into the view.
        auto* row = static_cast<TCaNormContrastViewItem*>(FDataView->GetItem(i));
        auto item = std::make_unique<TCaNormItem>();
        item->SetSpec(FSpec);
        item->SetCode(row->GetCode());
        item->SetUnits(row->GetUnits());
        item->SetCharacter(kind);
        // This is the rounded figure per 100 m2 from the grid, not the project total.
        item->SetValue(row->GetProjectData());
        values.AddItem(std::move(item));
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The XML is built in memory first, so a failed save leaves no file, and the upload starts
    // only after the whole text has been written.
    if (SaveToXMLStream(&values, &buffer) != 0 || !AtomicWriteFile(local, buffer.data()))
        return;
    if (TCaCloudAccount::Instance().UserID().isEmpty())
        return;
    UploadNormFile(this, local, name);
}
