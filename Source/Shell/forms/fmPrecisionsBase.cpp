/*
 * Shows precision rules as a tree grid under a row of tabs and turns typed decimals into their
 * stored form, a negative number. RebuildTabs makes one empty slot in DispRuleRootList per rule of
 * PrecisionList; ShowTab fills a slot when its tab is first shown and puts that tree into the view
 * behind the grid. Edits live in the trees until ApplyAll writes them back, so it has to run
 * before the list is saved. The trees mirror the list's rules and must be dropped before those are
 * cleared.
 */
#include "Shell/forms/fmPrecisionsBase.h"
#include "BusiModel/bills/unCaBusiItemInfo.h"
#include "BusiModel/expressions/unCaPrecisionList.h"
#include "BusiModel/expressions/unCaRule.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include "Shell/forms/UnCaDispRule.h"
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

const QString FieldCol = QStringLiteral("COL");
const QString FieldValue = QStringLiteral("Value");
const QString FieldDefValue = QStringLiteral("DefValue");
constexpr int MaxDecimals = 14;

// "名称(*.a;*.b)|*.a;*.b|..." as the chooser's name filters.
QStringList NameFilters(const QString& AFilter)
{
    // Qt expects the patterns in brackets and separated by spaces: "X(*.a;*.b)|*.a;*.b" becomes
    // "X(*.a;*.b) (*.a *.b)". Parts are taken in pairs, and a last part without a partner is
    // dropped.
    const QStringList parts = AFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts.at(i) + QStringLiteral(" (") + QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' '))
                       + QLatin1Char(')');
    return filters;
}

QString AskPrecisionFile(QWidget* AParent, const QString& ATitle, const QString& AFilter, bool ASave)
{
    QFileDialog dialog(AParent, ATitle, SysDataPath());
    dialog.setObjectName(ASave ? QStringLiteral("dlgExportPrecision") : QStringLiteral("dlgImportPrecision"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // ExportTo asks about overwriting itself; without this option the user would be asked twice.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(ASave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(NameFilters(AFilter));
    dialog.setDefaultSuffix(QStringLiteral("prs"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString PrecisionCellText(const TCaRuleNode* ANode, const QString& AField, const QString& AText)
{
    if (!ANode)
        return AText;
    const bool root = dynamic_cast<const TCaRuleRoot*>(ANode) != nullptr;
    if (AField.compare(FieldCol, Qt::CaseInsensitive) == 0) {
        if (root)
            return QString(AText).replace(QStringLiteral("ClassName"), QStringLiteral("项目名"), Qt::CaseInsensitive);
        // Without the item table, or for a name it does not know, the text falls through to the
        // cases below.
        if (SysBusiItemInfo)
            if (TCaBusiItemInfo* info = SysBusiItemInfo->IndexOf(AText))
                return info->GetChineseName();
        if (AText == QStringLiteral("ELSECONDVAL"))
            return QStringLiteral("默认");
        return AText;
    }
    // Decimals are stored negative, so "-3" is shown as "3". "0" has no sign and stays, as does a
    // text that is no whole number; the root row is not touched.
    if (!root && (AField == FieldValue || AField == FieldDefValue)) {
        bool isInt = false;
        (void)AText.trimmed().toInt(&isInt);
        if (isInt && AText.contains(QLatin1Char('-')))
            return AText.mid(1);
    }
    return AText;
}

// AStored is written only when the text is accepted, so it must not be used after a refusal. "3"
// gives "-3" and "0" gives "0", while "-1", "15" and "2.5" are refused.
QString CheckPrecisionInput(const QString& AText, QString& AStored)
{
    const QString text = AText.trimmed();
    bool isInt = false;
    const int n = text.toInt(&isInt);
    if (!isInt)
        return QStringLiteral("请输入一个整数！");
    if (n < 0)
        return QStringLiteral("请输入一个大于或等于零的整数！");
    if (n > MaxDecimals)
        return QStringLiteral("只能保留到小数点后14位！");
    AStored = QString::number(-n);
    return QString();
}

// PrecisionList is still null after this constructor; tabs appear only once RebuildTabs runs with
// a list set.
TfrmPrecisionsBase::TfrmPrecisionsBase(QWidget* AParent, const QString& AObjectName, int AColWidth)
    : TModalResultDialog(AParent), btnOK(new QPushButton(QStringLiteral("确定"), this)),
      btnCancel(new QPushButton(QStringLiteral("取消"), this)), btnImport(new QPushButton(QStringLiteral("导入"), this)),
      btnExport(new QPushButton(QStringLiteral("导出"), this)), tabPrecision(new QTabBar(this)),
      zqgPrecision(new TZephraGrid(this)), pnlButtons(new QWidget(this)),
      zdpPrecision(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpPrecision"), AObjectName)),
      FCompDataView(std::make_unique<TCompDataView>())
{
    setObjectName(AObjectName);
    resize(460, 520);
    tabPrecision->setObjectName(QStringLiteral("tabPrecision"));
    zqgPrecision->setObjectName(QStringLiteral("zqgPrecision"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setToolTip(QStringLiteral("保存后退出"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setToolTip(QStringLiteral("不保存退出"));
    btnImport->setObjectName(QStringLiteral("btnImport"));
    btnImport->setToolTip(QStringLiteral("导入"));
    btnExport->setObjectName(QStringLiteral("btnExport"));
    btnExport->setToolTip(QStringLiteral("导出"));
    for (QPushButton* button : {btnOK, btnCancel, btnImport, btnExport})
        button->setAutoDefault(false);

    zdpPrecision->AddField(FieldCol, FieldCol, zdpString);
    zdpPrecision->AddField(FieldDefValue, FieldDefValue, zdpFloat);
    zdpPrecision->AddField(FieldValue, FieldValue, zdpNone);
    zqgPrecision->SetOptions(zqgPrecision->Options() | goEditing | goColSizing);
    zqgPrecision->SetTextReachesCellAtOnce(false);
    zqgPrecision->SetGridViewState(gvTreeGrid);
    zqgPrecision->SetRootObjectLayer(0);
    zqgPrecision->SetDrawExpandCellCol(0);
    zqgPrecision->AddColumn(FieldCol, QStringLiteral("条件"), AColWidth)->SetCanEdit(false);
    zqgPrecision->AddColumn(FieldDefValue, QStringLiteral("默认精度值"), 80)->SetVisible(false);
    zqgPrecision->AddColumn(FieldValue, QStringLiteral("保留小数位"), 100);
    LinkGridToView(zqgPrecision, zdpPrecision.get(), FCompDataView.get());

    zqgPrecision->OnGetCellParams = ApplyGridColorRules;
    // Only rows without sub-rows hold decimals of their own.
    zqgPrecision->OnGetCellCanEdit = [this](TZephraGrid*, int, int ARow, const QString& F, bool& ACanEdit) {
        TCaRuleNode* node = RowNode(ARow);
        if (node && node->Count() > 0 && (F == FieldValue || F == FieldDefValue))
            ACanEdit = false;
    };
    // ARow is a provider row here, so the row object is fetched directly. The grid's own handlers
    // get grid rows and go through RowNode, which converts them.
    zdpPrecision->OnGetProviderText = [this](TObject*, int ARow, const QString& F, QString& AValue, int&) {
        AValue = PrecisionCellText(dynamic_cast<TCaRuleNode*>(zdpPrecision->GetRowDataObj(ARow)), F, AValue);
    };
    // The editor must start with "3" and not the stored "-3", or CheckPrecisionInput would refuse
    // an unchanged value as negative.
    zqgPrecision->OnGetEditText = [this](TZephraGrid*, int, int ARow, const QString& F, QString& AValue) {
        AValue = PrecisionCellText(RowNode(ARow), F, AValue);
    };
    // Stands between the typed text and the tree: an accepted number is replaced by its stored
    // form, a refused one is reported and marked with AResult -1. Other columns pass unchecked.
    zdpPrecision->OnBeforeSetProviderEidtText = [this](TObject*, int, const QString& F, QVariant& AValue, int& AResult) {
        if (F != FieldValue && F != FieldDefValue)
            return;
        QString stored;
        const QString fault = CheckPrecisionInput(AValue.toString(), stored);
        if (!fault.isEmpty()) {
            MessageDlg(fault, mtError, MsgDlgButtons({mbOK}));
            AResult = -1;
            return;
        }
        BGridModied = true;
        AValue = stored;
    };
    connect(tabPrecision, &QTabBar::currentChanged, this, [this](int AIndex) { ShowTab(AIndex); });

    auto* buttons = new QHBoxLayout(pnlButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(btnImport);
    buttons->addWidget(btnExport);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabPrecision);
    layout->addWidget(zqgPrecision, 1);
    layout->addWidget(pnlButtons);
}

// The order matters: the grid is unlinked, the view goes, and only then the trees it pointed to.
// Left to member destruction, DispRuleRootList, declared after the view, would be freed first
// while the view still held one of its trees.
TfrmPrecisionsBase::~TfrmPrecisionsBase()
{
    UnlinkGridFromView(zqgPrecision, zdpPrecision.get(), FCompDataView.get());
    FCompDataView.reset();
    DispRuleRootList.clear();
}

TCaRuleNode* TfrmPrecisionsBase::RowNode(int ARow) const
{
    const int row = zqgPrecision->RawToProviderRow(ARow);
    return row < 0 ? nullptr : dynamic_cast<TCaRuleNode*>(zdpPrecision->GetRowDataObj(row));
}

void TfrmPrecisionsBase::LeaveGrid() { zqgPrecision->SetEditorMode(false); }

// An empty slot belongs to a tab that has not been shown; nothing could be edited there, so its
// rule is already up to date.
void TfrmPrecisionsBase::ApplyAll()
{
    for (const auto& root : DispRuleRootList)
        if (root)
            root->ApplyData();
}

// Edit mode ends first, while the tree is still attached, because a pending edit is stored into
// it.
void TfrmPrecisionsBase::ClearView()
{
    zqgPrecision->SetEditorMode(false);
    FCompDataView->SetDataObject(nullptr);
    zdpPrecision->DataBind();
    zqgPrecision->RefreshView();
}

void TfrmPrecisionsBase::DropTrees()
{
    ClearView();
    DispRuleRootList.clear();
}

// PrecisionList must not be null. The tabs are rebuilt even after a failed read, so that they
// match whatever the list then holds.
bool TfrmPrecisionsBase::LoadIntoList(const QString& AFile)
{
    DropTrees();
    PrecisionList->Clear();
    const bool read = PrecisionList->LoadPreRuleFromFile(AFile);
    RebuildTabs();
    return read;
}

void TfrmPrecisionsBase::RebuildTabs()
{
    // Removing and adding tabs changes the current index, and each change would call ShowTab while
    // tabs and slots do not match. The block lasts to the end of the method, which is why the
    // first tab is shown by an explicit call.
    const QSignalBlocker block(tabPrecision);
    while (tabPrecision->count() > 0)
        tabPrecision->removeTab(0);
    DropTrees();
    const int count = PrecisionList ? PrecisionList->Count() : 0;
    // The new slots are null: three rules give three empty slots, and only the first gets its tree
    // below.
    DispRuleRootList.resize(size_t(count));
    for (int i = 0; i < count; ++i)
        tabPrecision->addTab(PrecisionList->GetItem(i)->GetName());
    if (count > 0) {
        tabPrecision->setCurrentIndex(0);
        ShowTab(0);
    } else {
        ClearView();
    }
}

void TfrmPrecisionsBase::ShowTab(int AIndex)
{
    // A pending edit has to reach the tree it was typed in before the view moves to another.
    zqgPrecision->SetEditorMode(false);
    if (AIndex < 0 || AIndex >= int(DispRuleRootList.size()) || !PrecisionList)
        return;
    std::unique_ptr<TCaRuleRoot>& root = DispRuleRootList[size_t(AIndex)];
    // A tree is built once and then kept, so edits survive a change of tabs.
    if (!root) {
        root = std::make_unique<TCaRuleRoot>();
        root->InitData(PrecisionList->GetItem(AIndex)->GetPreRule());
    }
    FCompDataView->SetDataObject(root.get());
    zdpPrecision->DataBind();
    zqgPrecision->RefreshView();
}

QString TfrmPrecisionsBase::AskOpenFile(const QString& ATitle)
{
    return AskPrecisionFile(this, ATitle, QStringLiteral("精度文件(*.pbf;*.prs)|*.pbf;*.prs"), false);
}

QString TfrmPrecisionsBase::AskSaveFile(const QString& ATitle)
{
    return AskPrecisionFile(this, ATitle, QStringLiteral("项目精度文件(.prs)|*.prs|系统精度备份文件(.pbf)|*.pbf"), true);
}

// Both a write failure and an export the user gave up return false; AFailed is true only for the
// failure.
bool TfrmPrecisionsBase::ExportTo(const QString& AFile, bool& AFailed)
{
    AFailed = false;
    if (AFile.isEmpty())
        return false;
    if (QFileInfo::exists(AFile)
        && MessageDlg(QStringLiteral("相同名称的精度文件已存在，是否覆盖?"), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes)
        return false;
    // The list saves its rules, not the trees, so the edits have to be written back first.
    ApplyAll();
    // The list reports its own write failure; the dialog then holds its success message back.
    AFailed = !PrecisionList->SavePreRuleToFile(AFile);
    return !AFailed;
}
