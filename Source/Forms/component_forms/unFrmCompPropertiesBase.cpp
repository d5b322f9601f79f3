#include "Forms/component_forms/unFrmCompPropertiesBase.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "CommForm/compviews/unCaCompParamTreeView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/base/unCaItemClipBoardIntf.h"
#include "BusiModel/foundation/unObjectList.h"
#include "Forms/component_forms/unFrmComponentPicture.h"
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TfrmCompPropertiesBase::TfrmCompPropertiesBase(QWidget* AParent, const QString& AName, int ACodeWidth)
    : QWidget(AParent), zdpProperties(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpProperties"), AName)),
      FpdvCompParams(std::make_unique<TCaCompParamTreeView>())
{
    setObjectName(AName);
    resize(686, 561);
    auto* pnlTop = new QWidget(this);
    pnlTop->setObjectName(QStringLiteral("tlb1"));
    pnlTop->setFixedHeight(41);
    auto* tlb1 = new QHBoxLayout(pnlTop);
    tlb1->setContentsMargins(2, 2, 2, 2);
    auto addButton = [&](const char* AName, const QString& ACaption, void (TfrmCompPropertiesBase::*AClick)()) {
        auto* button = new QToolButton(pnlTop);
        button->setObjectName(QLatin1String(AName));
        button->setText(ACaption);
        tlb1->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, AClick] { (this->*AClick)(); });
        return button;
    };
    btnAddProperties = addButton("btnAddProperties", QStringLiteral("新增"), &TfrmCompPropertiesBase::btnAddPropertiesClick);
    btnEditProperty = addButton("btnEditProperty", QStringLiteral("编辑"), &TfrmCompPropertiesBase::btnEditPropertyClick);
    btnInsertProperties =
        addButton("btnInsertProperties", QStringLiteral("插入"), &TfrmCompPropertiesBase::btnInsertPropertiesClick);
    btnDelProperties = addButton("btnDelProperties", QStringLiteral("删除"), &TfrmCompPropertiesBase::btnDelPropertiesClick);
    btnEditFormula = addButton("btnEditFormula", QStringLiteral("表达式"), &TfrmCompPropertiesBase::btnEditFormulaClick);
    btnCopy = addButton("btnCopy", QStringLiteral("复制"), &TfrmCompPropertiesBase::btnCopyClick);
    btnPaste = addButton("btnPaste", QStringLiteral("粘贴"), &TfrmCompPropertiesBase::btnPasteClick);
    btnMoveUp = addButton("btnMoveUp", QStringLiteral("向上"), &TfrmCompPropertiesBase::btnMoveUpClick);
    btnMoveDown = addButton("btnMoveDown", QStringLiteral("向下"), &TfrmCompPropertiesBase::btnMoveDownClick);
    tlb1->addStretch();
    btnPaste->setEnabled(false);

    dlgColor = new QColorDialog(this);
    pmMenu = new QMenu(this);
    pgcProperties = new QTabWidget(this);
    tsProperty = new QWidget(pgcProperties);
    zqgProperties = new TZephraGrid(tsProperty);
    zqgProperties->setObjectName(QStringLiteral("zqgProperties"));
    zqgProperties->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(zqgProperties, &QWidget::customContextMenuRequested, this, [this](const QPoint& APos) {
        pmMenuPopup();
        pmMenu->popup(zqgProperties->mapToGlobal(APos));
    });
    auto* propLayout = new QVBoxLayout(tsProperty);
    propLayout->setContentsMargins(0, 0, 0, 0);
    propLayout->addWidget(zqgProperties);
    tsPicture = new QWidget(pgcProperties);
    frmComponentPicture = new TfrmComponentPicture(tsPicture);
    auto* picLayout = new QVBoxLayout(tsPicture);
    picLayout->addWidget(frmComponentPicture);
    pgcProperties->addTab(tsProperty, QStringLiteral("属性"));
    pgcProperties->addTab(tsPicture, QStringLiteral("图片"));
    pgcProperties->setCurrentWidget(tsProperty);

    grp1 = new QGroupBox(this);
    grp1->setFixedHeight(72);
    auto* grpLayout = new QGridLayout(grp1);
    cbbFloor = new QComboBox(grp1);
    cbbSpec = new QComboBox(grp1);
    cbbCategory = new QComboBox(grp1);
    cbbSubClass = new QComboBox(grp1);
    cbbCategory->setEditable(true);
    cbbSubClass->setEditable(true);
    int col = 0;
    for (auto [caption, box] : {std::pair{QStringLiteral("楼层"), cbbFloor}, std::pair{QStringLiteral("专业类别"), cbbSpec},
                                std::pair{QStringLiteral("构件大类"), cbbCategory},
                                std::pair{QStringLiteral("构件小类"), cbbSubClass}}) {
        auto* label = new QLabel(caption, grp1);
        label->setBuddy(box);
        grpLayout->addWidget(label, 0, col);
        grpLayout->addWidget(box, 1, col++);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlTop);
    layout->addWidget(pgcProperties, 1);
    layout->addWidget(grp1);

    const std::pair<QString, QString> columns[] = {
        {QStringLiteral("Code"), QStringLiteral("属性名")},    {QStringLiteral("ParamExpr"), QStringLiteral("表达式")},
        {QStringLiteral("AdjTag"), QStringLiteral("调整值")},  {QStringLiteral("ISLock"), QStringLiteral("锁定")},
        {QStringLiteral("ParamResult"), QStringLiteral("结果")}, {QStringLiteral("Units"), QStringLiteral("单位")},
        {QStringLiteral("Notes"), QStringLiteral("备注")}};
    const int widths[] = {ACodeWidth, 193, 60, 30, 67, 36, 78};
    zqgProperties->SetTitleRows(1);
    zqgProperties->SetFixedCols(0);
    zqgProperties->SetOptions(TGridOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect |
                                           goColSizing | goEditing));
    for (int i = 0; i < 7; ++i) {
        zdpProperties->AddField(columns[i].first);
        zqgProperties->AddColumn(columns[i].first, columns[i].second, widths[i]);
    }
    zqgProperties->SetTextReachesCellAtOnce(false);
    // Group rows at the top layer with their open/close box, parameters one step in.
    zqgProperties->SetGridViewState(gvTreeGrid);
    zqgProperties->SetDrawExpandCellCol(0);
    zqgProperties->SetRootObjectLayer(0);
    zdpProperties->OnGetProviderRowDataObjLayer = [this](TObject*, int ARow, int& ALayer) {
        ALayer = GetGroupRow(ARow) ? 0 : 1;
    };
    LinkGridToView(zqgProperties, zdpProperties.get(), FpdvCompParams.get());
}

TfrmCompPropertiesBase::~TfrmCompPropertiesBase() = default;

bool TfrmCompPropertiesBase::ReleaseParamView()
{
    if (!FpdvCompParams)
        return false;
    UnlinkGridFromView(zqgProperties, zdpProperties.get(), FpdvCompParams.get());
    FpdvCompParams->SetDataObject(nullptr);
    FpdvCompParams.reset();
    return true;
}

TCaCompParam* TfrmCompPropertiesBase::GetCompParam(int ARow) const
{
    if (ARow < 0 || ARow >= zdpProperties->GetRowCount())
        return nullptr;
    return dynamic_cast<TCaCompParam*>(zdpProperties->GetRowDataObj(ARow));
}

TCaBaseItemList* TfrmCompPropertiesBase::GetGroupRow(int ARow) const
{
    if (ARow < 0 || ARow >= zdpProperties->GetRowCount())
        return nullptr;
    return dynamic_cast<TCaBaseItemList*>(zdpProperties->GetRowDataObj(ARow));
}

bool TfrmCompPropertiesBase::PlacePastedParam(TCaCompParamList* AList, TCaCompParam* APasted, TCaCompParam* ASource,
                                              const TCaCompParam* AAfter, int AIndex)
{
    // The clipboard made the copy for us to place: ours until the list takes it.
    std::unique_ptr<TCaCompParam> hold(APasted);
    if (ASource) {
        ASource->SetSelected(false);
        if (AList->IndexOfCode(ASource->GetCode()) >= 0) {
            const QString code = AList->GetUniqueParamCode(ASource->GetCode());
            APasted->SetCode(code);
            APasted->SetName(code);
        }
    }
    APasted->SetOwner(AList);
    APasted->SetISLock(false);
    APasted->SetSelected(false);
    APasted->SetGroup(AAfter->GetGroup());
    try {
        AList->Insert(AIndex, APasted);
        (void)hold.release();
        return true;
    } catch (const ECaException& e) {
        APasted->SetOwner(nullptr);
        MessageDlgOwned(e.Message(), mtInformation, MsgDlgButtons({mbOK}), this);
        return false;
    }
}

TCaCompParam* TfrmCompPropertiesBase::TakeNewParam(TCaCompParamList* AList, std::unique_ptr<TCaCompParam>& AParam,
                                                   const TCaCompParam* ASelected, bool AInsert)
{
    TCaCompParam* raw = AParam.get();
    try {
        if (!AInsert || !ASelected)
            AList->Add(raw);
        else if (ASelected->GetGroup() != raw->GetGroup())
            AList->InsertByGroup(raw);
        else
            AList->Insert(AList->IndexOf(ASelected), raw);
    } catch (const ECaException& e) {
        MessageDlgOwned(e.Message(), mtInformation, MsgDlgButtons({mbOK}), this);
        return nullptr;
    }
    (void)AParam.release();
    return raw;
}

bool TfrmCompPropertiesBase::CopyToClipBoard(const QList<TCaCompParam*>& AParams)
{
    ICaItemClipBoard* clip = TCaItemClipBoardAccess::Get();
    if (!clip)
        return false;
    TObjectList list(false);
    for (TCaCompParam* param : AParams)
        list.Add(param);
    (void)clip->CopyItems(&list);
    return true;
}
