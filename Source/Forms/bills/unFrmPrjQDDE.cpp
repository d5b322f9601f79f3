/*
 * Shows the bill items and quotas of a project in an upper tree grid and the summaries behind the
 * selected row in a lower grid. A threaded refresh sorts and prunes the project's list on the main
 * thread, binds the view on a worker and then looks for the row of the current component; box
 * changes, moves, sorting and deletes rebind directly through RebindTree. Binding passes items
 * through ItemFilter, which reads FCurSpec, FCurSelected and FPrjUnitType. Selecting a row sets
 * FCurQDDEItem, from which the summary list and the move buttons follow.
 */
#include "Forms/bills/unFrmPrjQDDE.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/bills/unCaPrjQDDEView.h"
#include "BusiModel/foundation/crypto/unSMxCryption.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unCaPanelProgress.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unCompSumListFormIntf.h"
#include "BusiModel/foundation/unInstallSettings.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaBillFileExport.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/unCaCompQtyStat.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "CommForm/unZephraGridExport.h"
#include "CommForm/unZephraGridState.h"
#include "Forms/bills/unFrmExportSZQDOption.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include "Forms/component_forms/unSysOptionCodes.h"
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QDockWidget>
#include <QIcon>
#include <QDomDocument>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// These texts are entries of the boxes and are also compared with the filter fields, and
// StyleBills with the project's cost pattern. A changed wording changes the filtering, not only
// the display.
const QString StyleBills = QStringLiteral("清单");
const QString StyleQuotas = QStringLiteral("定额");
const QString StyleBoth = QStringLiteral("清单定额");
const QString AllText = QStringLiteral("全部");
const QString MarkDown = QStringLiteral("▼");
const QString MarkUp = QStringLiteral("▲");
// The toolbar's colour 10737407 (0x00BBGGRR), also the background of group rows.
const QColor ToolBarColor(0xFF, 0xD6, 0xA3);

struct TColumnDef {
    const char* Field;
    const char* Title;
    int Width;
};

// Registers the field with the provider and adds the grid column under the same field name, so
// that column and data meet by name. Column indexes follow the order of these calls, which the
// fixed column 0 and the tree column 1 rely on.
TZephraColumn* AddColumn(TZephraGrid* AGrid, TZephraDataProvider* AProvider, const TColumnDef& ADef,
                         const QString& APropName = QString())
{
    AProvider->AddField(QString::fromLatin1(ADef.Field), APropName);
    return AGrid->AddColumn(QString::fromLatin1(ADef.Field), QString::fromUtf8(ADef.Title), ADef.Width);
}

QString FieldAt(const TZephraGrid* AGrid, int ACol)
{
    const TZephraColumn* column = ACol >= 0 ? AGrid->GetColumn(ACol) : nullptr;
    return column ? column->FieldName() : QString();
}

// Not 0; a quantity that is no number counts as not 0.
bool NonZero(double AValue) { return !(AValue == 0); }

TCaStatItem* StatItemOf(TObject* AItem) { return Supports<TCaStatItem>(AItem); }

// Ascending by display code as the list's sort compares it (ordinally).
bool SortedByDispCode(const TCaQDDEItemList* AList)
{
    // Comparing neighbours in one pass is enough. Equal codes count as sorted, so 0101, 0102, 0102
    // passes, while 0102, 0101 fails at the second item. An empty list passes.
    QString previous;
    for (int i = 0; i < AList->Count(); ++i) {
        const QString code = static_cast<TCaBaseItem*>(AList->GetItem(i))->GetDispCode();
        if (i > 0 && QString::compare(previous, code, Qt::CaseSensitive) > 0)
            return false;
        previous = code;
    }
    return true;
}
} // namespace

// === creation ============================================================================

TfrmPrjQDDE::TfrmPrjQDDE(QWidget* AParent) : TfrmThreadedShow(AParent), FCurSelected(StyleBoth), FPrjUnitType(AllText)
{
    setObjectName(QStringLiteral("TfrmPrjQDDE"));
    setWindowTitle(QStringLiteral("工程清单/定额"));
    BuildControls();
    FcdvPrjQDDE = std::make_unique<TCaPrjQDDEView>();
    FcdvPrjQDDE->SetShowChild(true);
    // The view gets the addresses of the shared flags, so WaitDataBind on the main thread can end
    // a binding that runs on the worker.
    FcdvPrjQDDE->SetStopFlags(&Flags().Stop, &Flags().Aborted);
    FcdvPrjQDDE->OnBeforeDataItemBind = [this](TObject* AItem, bool& CanBind) { ItemFilter(AItem, CanBind); };
    FStatCompSummaryList = std::make_unique<TCaBaseItemList>(false);
    FStatCompSumView = std::make_unique<TPlainDataView>();
    FStatCompSumView->OnBeforeDataItemBind = [](TObject*, bool& CanBind) { CanBind = true; };
    LinkGridToView(zqgPrjQDDE, zdpPrjQDDE.get(), FcdvPrjQDDE.get());
    LinkGridToView(zqgStatCompSummary, zdpStatCompSummary.get(), FStatCompSumView.get());
    FStatCompSumView->SetDataObject(FStatCompSummaryList.get());
    FEncryption = std::make_unique<TSMxCryption>(InstallSettings().QDDETemplateKeyText, cmECB, pmNorvexPadding);
    cbbSelect->addItems({StyleBills, StyleQuotas, StyleBoth});
    // Index 2 is the third entry, the same text that FCurSelected starts with; box and filter must
    // agree from the start.
    cbbSelect->setCurrentIndex(2);
    cbbPrjType->addItems({AllText, QStringLiteral("地下工程"), QStringLiteral("地上工程"), QStringLiteral("其它工程")});
    cbbPrjType->setCurrentIndex(0);
    FExportDialogs = std::make_unique<TCaBillExportDialogs>();
    FExportDialogs->ExecOptions = [this](const QString& ACaption, bool& AAutoFB, QString& AName) {
        TfrmExportSZQDOption dialog(this);
        dialog.setWindowTitle(ACaption);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        AAutoFB = dialog.AutoFB();
        AName = dialog.SectionName();
        return true;
    };
    // The filter arrives as parts split by a bar, and the first part becomes Qt's name filter:
    // "Bills (*.xml)|*.xml" gives "Bills (*.xml)". The extension loses its dot, so ".xml" becomes
    // the suffix xml, which Qt adds to a name typed without one. APath is set only on acceptance.
    FExportDialogs->ExecSave = [this](const QString& AFileName, const QString& AFilter, const QString& AExt, QString& APath) {
        QFileDialog dialog(this);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        const QStringList parts = AFilter.split(QLatin1Char('|'));
        dialog.setNameFilter(parts.value(0));
        dialog.setDefaultSuffix(QString(AExt).remove(QLatin1Char('.')));
        dialog.selectFile(AFileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        APath = dialog.selectedFiles().constFirst();
        return true;
    };
    actlstAclstQDDEUpdate();
}

TfrmPrjQDDE::~TfrmPrjQDDE()
{
    // The order matters: the layout is read while the grid is still complete, and the worker ends
    // before the views it binds are unlinked.
    SaveGridState();
    EndWorker();
    UnlinkGridFromView(zqgPrjQDDE, zdpPrjQDDE.get(), FcdvPrjQDDE.get());
    UnlinkGridFromView(zqgStatCompSummary, zdpStatCompSummary.get(), FStatCompSumView.get());
    // The grids are child widgets, which the QWidget base deletes after this class's members are
    // gone, so they outlive the providers held in unique pointers. Without this step they would be
    // left with a dangling provider.
    zqgPrjQDDE->SetProvider(nullptr);
    zqgStatCompSummary->SetProvider(nullptr);
}

void TfrmPrjQDDE::SetExportDialogs(std::unique_ptr<TCaBillExportDialogs> ADialogs)
{
    // A null argument is ignored, so the callbacks set in the constructor stay and RunBillExport
    // can dereference the pointer unchecked.
    if (ADialogs)
        FExportDialogs = std::move(ADialogs);
}

// Creates widgets, actions and providers and wires the grid events as lambdas. Several of these
// use FcdvPrjQDDE or FStatCompSumView, which the constructor makes only afterwards, so no such
// event may fire before this method returns.
void TfrmPrjQDDE::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setAutoFillBackground(true);
    QPalette pal = ToolBar1->palette();
    pal.setColor(QPalette::Window, ToolBarColor);
    pal.setColor(QPalette::Button, ToolBarColor);
    ToolBar1->setPalette(pal);
    layout->addWidget(ToolBar1);

    const auto newAction = [this](const char* AName, const char* AText, const char* AHint) {
        auto* action = new QAction(QString::fromUtf8(AText), this);
        action->setObjectName(QString::fromLatin1(AName));
        if (AHint)
            action->setToolTip(QString::fromUtf8(AHint));
        return action;
    };
    actQDDEItemDelete = newAction("actQDDEItemDelete", "删除", nullptr);
    actExpandAll = newAction("actExpandAll", "展开", "展开");
    actCollapseAll = newAction("actCollapseAll", "折叠", "折叠");
    actMoveUp = newAction("actMoveUp", "上移", "上移");
    actMoveDown = newAction("actMoveDown", "下移", "下移");
    actExportSJQD = newAction("actExportSJQD", "导出省站清单文件", "导出省站清单文件");
    actExportSJQD_06 = newAction("actExportSJQD_06", "导出06省站清单文件", nullptr);
    actExportOtherQD = newAction("actExportOtherQD", "导出其它省份清单文件", nullptr);
    actExportToExcel = newAction("actExportToExcel", "导出EXCEL", nullptr);
    actExportToValuation = newAction("actExportToValuation", "actExportToValuation", "导出Norvex工程信息交换文件");
    for (const auto& [action, image] : {std::pair{actExpandAll, 40}, {actCollapseAll, 41}, {actMoveUp, 24},
                                        {actMoveDown, 25}, {actExportSJQD, 42}, {actExportSJQD_06, 42},
                                        {actExportOtherQD, 42}, {actExportToExcel, 43}, {actExportToValuation, 44}})
        action->setIcon(QIcon(ToolBarImage(image)));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    // A button of an action hides with its action.
    const auto toolButton = [this](const char* AName, QAction* AAction) {
        // With an action the tool bar makes the button itself and it is looked up afterwards.
        // Without one a bare button is added, whose text, icon and click the caller sets.
        QToolButton* button = nullptr;
        if (AAction) {
            ToolBar1->addAction(AAction);
            button = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(AAction));
        } else {
            button = new QToolButton(ToolBar1);
            ToolBar1->addWidget(button);
        }
        button->setObjectName(QString::fromLatin1(AName));
        return button;
    };
    btnExpandAll = toolButton("btnExpandAll", actExpandAll);
    btnCollapseAll = toolButton("btnCollapseAll", actCollapseAll);
    btnMoveUp = toolButton("btnMoveUp", actMoveUp);
    btnMoveDown = toolButton("btnMoveDown", actMoveDown);
    ToolBar1->addSeparator();
    pm2 = new QMenu(this);
    pm2->setObjectName(QStringLiteral("pm2"));
    actExportSJQD_06->setText(QStringLiteral("导出 06 福建省清单文件"));
    pm2->addAction(actExportSJQD_06);
    QAction* menu08 = pm2->addAction(QStringLiteral("导出 08 福建省清单文件"));
    menu08->setObjectName(QStringLiteral("pm2actExportSJQD"));
    // The menu entry is an action of its own because its caption differs from that of
    // actExportSJQD, which the button shows. Its trigger is passed on.
    connect(menu08, &QAction::triggered, actExportSJQD, &QAction::trigger);
    pm2->addAction(actExportOtherQD);
    // The face of the button pops the menu at the mouse; the button shows the action's caption.
    btnExportSJQD = toolButton("btnExportSJQD", nullptr);
    btnExportSJQD->setText(actExportSJQD->text());
    btnExportSJQD->setIcon(actExportSJQD->icon());
    btnExportSJQD->setToolButtonStyle(ToolBar1->toolButtonStyle());
    btnExportSJQD->setToolTip(actExportSJQD->toolTip());
    connect(btnExportSJQD, &QToolButton::clicked, this, [this] { pm2->popup(QCursor::pos()); });
    btnExportToExcel = toolButton("btnExportToExcel", actExportToExcel);
    btnExportToExcel->setToolTip(QStringLiteral("导出到excel"));
    btnExportToValuation = toolButton("btnExportToValuation", actExportToValuation);
    ToolBar1->addSeparator();

    // Label and box are made but not added to the tool bar, because the caller needs the actions
    // that addWidget returns for the pair that can be hidden.
    const auto box = [this](const char* ALabelName, const char* ALabel, const char* ABoxName, QLabel*& ALabelOut) {
        ALabelOut = new QLabel(QString::fromUtf8(ALabel), ToolBar1);
        ALabelOut->setObjectName(QString::fromLatin1(ALabelName));
        auto* combo = new QComboBox(ToolBar1);
        combo->setObjectName(QString::fromLatin1(ABoxName));
        combo->setEditable(false);
        combo->setMinimumWidth(100);
        return combo;
    };
    cbbSpec = box("lblSpec", "专业类别  ", "cbbSpec", lblSpec);
    ToolBar1->addWidget(lblSpec);
    ToolBar1->addWidget(cbbSpec);
    cbbSelect = box("lblSelect", "工程清单定额展示  ", "cbbSelect", lblSelect);
    ToolBar1->addWidget(lblSelect);
    ToolBar1->addWidget(cbbSelect);
    cbbPrjType = box("lblPrjType", "单位工程类别  ", "cbbPrjType", lblPrjType);
    // Label and box are hidden together through their tool-bar actions.
    lblPrjType->setProperty("toolAction", QVariant::fromValue<QObject*>(ToolBar1->addWidget(lblPrjType)));
    // A QToolBar shows and hides an added widget through its action, so the action is kept as a
    // property of the widget. actlstAclstQDDEUpdate reads it back under the same name.
    cbbPrjType->setProperty("toolAction", QVariant::fromValue<QObject*>(ToolBar1->addWidget(cbbPrjType)));

    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    layout->addWidget(Splitter1, 1);
    zqgPrjQDDE = new TZephraGrid(Splitter1);
    zqgPrjQDDE->setObjectName(QStringLiteral("zqgPrjQDDE"));
    zqgPrjQDDE->SetGridViewState(gvTreeGrid);
    // Column 0 holds the row number and is fixed, which is why handlers below test for ACol > 0
    // and selections go to column 1.
    zqgPrjQDDE->SetFixedCols(1);
    zqgPrjQDDE->SetDefaultRowHeight(18);
    zqgPrjQDDE->SetOptions(zqgPrjQDDE->Options() | goColSizing | goEditing);
    zqgPrjQDDE->SetDrawExpandCellCol(1);
    zdpPrjQDDE = std::make_unique<TZephraDataProvider>(QStringLiteral("zdpPrjQDDE"), objectName());
    AddColumn(zqgPrjQDDE, zdpPrjQDDE.get(), {"Index", "序号", 30})->SetReadOnly(true);
    TZephraColumn* code = AddColumn(zqgPrjQDDE, zdpPrjQDDE.get(), {"DispCode", "编码", 180});
    code->SetCanEdit(false);
    code->SetButtonStyle(tgbsEllipsis);
    TZephraColumn* selected = AddColumn(zqgPrjQDDE, zdpPrjQDDE.get(), {"Selected", "选中", 40});
    selected->SetButtonStyle(tgbsCheckBox);
    selected->SetVisible(false);
    AddColumn(zqgPrjQDDE, zdpPrjQDDE.get(), {"DisplayName", "名称", 229});
    AddColumn(zqgPrjQDDE, zdpPrjQDDE.get(), {"Units", "单位", 48})->SetButtonStyle(tgbsDropDown);
    AddColumn(zqgPrjQDDE, zdpPrjQDDE.get(), {"Qty", "工程量", 85})->SetCanEdit(false);
    Splitter1->addWidget(zqgPrjQDDE);

    zqgStatCompSummary = new TZephraGrid(Splitter1);
    zqgStatCompSummary->setObjectName(QStringLiteral("zqgStatCompSummary"));
    zqgStatCompSummary->SetOptions(zqgStatCompSummary->Options() | goColSizing);
    zdpStatCompSummary = std::make_unique<TZephraDataProvider>(QStringLiteral("zdpStatCompSummary"), objectName());
    AddColumn(zqgStatCompSummary, zdpStatCompSummary.get(), {"Index", "序号", 40})->SetCanEdit(false);
    AddColumn(zqgStatCompSummary, zdpStatCompSummary.get(), {"Name", "名称", 185})->SetCanEdit(false);
    AddColumn(zqgStatCompSummary, zdpStatCompSummary.get(), {"TotalQty", "汇总工程量", 287})->SetCanEdit(false);
    AddColumn(zqgStatCompSummary, zdpStatCompSummary.get(), {"LocateCompSummary", "反查汇总构件", 100},
              QStringLiteral("LocateCompSummay"))
        ->SetCanEdit(false);
    Splitter1->addWidget(zqgStatCompSummary);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    Splitter1->setSizes({400, 156});

    pm1 = new QMenu(this);
    pm1->setObjectName(QStringLiteral("pm1"));
    pm1->addAction(actQDDEItemDelete);

    connect(actQDDEItemDelete, &QAction::triggered, this, [this] { actQDDEItemDeleteExecute(); });
    connect(actExpandAll, &QAction::triggered, this, [this] { actExpandAllExecute(); });
    connect(actCollapseAll, &QAction::triggered, this, [this] { actCollapseAllExecute(); });
    connect(actMoveUp, &QAction::triggered, this, [this] { actMoveUpExecute(); });
    connect(actMoveDown, &QAction::triggered, this, [this] { actMoveDownExecute(); });
    connect(actExportSJQD, &QAction::triggered, this, [this] { actExportSJQDExecute(); });
    connect(actExportSJQD_06, &QAction::triggered, this, [this] { actExportSJQD_06Execute(); });
    connect(actExportOtherQD, &QAction::triggered, this, [this] { actExportOtherQDExecute(); });
    connect(actExportToExcel, &QAction::triggered, this, [this] { actExportToExcelExecute(); });
    connect(actExportToValuation, &QAction::triggered, this, [this] { actExportToValuationExecute(); });
    // The boxes are connected to activated, which Qt sends for a user's choice and not for
    // setCurrentIndex. InitData and UpdateFrm can therefore reset a box without starting a rebind
    // for each one.
    connect(cbbSpec, qOverload<int>(&QComboBox::activated), this, [this](int) { cbbSpecChange(); });
    connect(cbbSelect, qOverload<int>(&QComboBox::activated), this, [this](int) { cbbSelectChange(); });
    connect(cbbPrjType, qOverload<int>(&QComboBox::activated), this, [this](int) { cbbPrjTypeChange(); });

    // --- the tree grid's events
    zqgPrjQDDE->OnAfterSelectCell = [this](TZephraGrid*, int, int, int, int ARow) { GridSelectCell(ARow); };
    zdpPrjQDDE->OnGetProviderText = [this](TObject*, int ARow, const QString& AField, QString& AValue, int&) {
        PrjQDDEProviderText(ARow, AField, AValue);
    };
    // Outside a budget the tree has bill items on layer 0 and quotas on layer 1. In a budget the
    // layer stays as passed in, and ApplyRootLayer sets the root layer to 1.
    zdpPrjQDDE->OnGetProviderRowDataObjLayer = [this](TObject*, int ARow, int& ALayer) {
        if (FcdvPrjQDDE->IsBudget())
            return;
        TObject* obj = FcdvPrjQDDE->GetItem(ARow);
        if (Supports<TCaListing>(obj))
            ALayer = 0;
        else if (Supports<TCaQuota>(obj))
            ALayer = 1;
    };
    // Edits of name or unit mark the project as changed and rebind the tree. The rebind is queued
    // because RebindTree can delete quotas and rebuild rows, which must not happen while the grid
    // is still inside its edit.
    zdpPrjQDDE->OnAfterSetProviderEidtText = [this](TObject*, int, const QString& AField, QVariant&, int&) {
        if (AField != QLatin1String("DisplayName") && AField != QLatin1String("Units"))
            return;
        if (FProject)
            FProject->SetDirty(true);
        // After the edit has returned to the grid.
        QMetaObject::invokeMethod(this, [this] { RebindTree(); }, Qt::QueuedConnection);
    };
    zqgPrjQDDE->OnPickListGetOption = [](TZephraGrid*, int, int, const QString& AField, QStringList& APickList, quint32&) {
        if (AField == QLatin1String("Units"))
            if (const QStringList codes = SysOptionCodes(QStringLiteral("单位列表")); !codes.isEmpty())
                APickList = codes;
    };
    zqgPrjQDDE->OnGetCellCanEdit = [this](TZephraGrid* AGrid, int ACol, int ARow, const QString&, bool& ACanEdit) {
        if (ACol > 0 && Supports<TCaPrjQDDEItem>(FcdvPrjQDDE->GetItem(AGrid->RawToProviderRow(ARow))))
            ACanEdit = true;
    };
    // Group rows get the tool bar's colour except in the fixed column 0; other rows go through the
    // shared colour rules. A row without an object keeps the colours passed in.
    zqgPrjQDDE->OnGetCellParams = [this](TZephraGrid* AGrid, int ACol, int ARow, const QString& AField, QFont& AFont,
                                         QColor& AFontColor, QColor& ABackground) {
        TObject* obj = FcdvPrjQDDE->GetItem(AGrid->RawToProviderRow(ARow));
        if (Supports<TCaPrjQDDEItem>(obj)) {
            if (ACol > 0)
                ABackground = ToolBarColor;
        } else if (obj) {
            ApplyGridColorRules(AGrid, ACol, ARow, AField, AFont, AFontColor, ABackground);
        }
    };
    zqgPrjQDDE->OnMouseDown = [this](TZephraBaseGrid* ASender, Qt::MouseButton AButton, Qt::KeyboardModifiers, int X, int Y) {
        if (AButton != Qt::LeftButton)
            return;
        // Title rows come first in the grid's own coordinates, so a Y from 0 to one less than
        // TitleRows is the header. Only the code column sorts.
        const TGridCoord cell = ASender->MouseCoord(X, Y);
        if (cell.Y >= 0 && cell.Y < zqgPrjQDDE->TitleRows() && FieldAt(zqgPrjQDDE, cell.X) == QLatin1String("DispCode"))
            SortByCodeTitle();
    };
    zqgPrjQDDE->OnMouseUp = [this](TZephraBaseGrid* ASender, Qt::MouseButton AButton, Qt::KeyboardModifiers, int X, int Y) {
        if (AButton == Qt::RightButton)
            pm1->popup(ASender->viewport()->mapToGlobal(QPoint(X, Y)));
    };

    // --- the summary grid's events
    zdpStatCompSummary->OnGetProviderText = [](TObject*, int ARow, const QString& AField, QString& AValue, int&) {
        if (AField == QLatin1String("Index"))
            AValue = QString::number(ARow + 1);
        else if (AField == QLatin1String("LocateCompSummary"))
            AValue.clear();
    };
    zqgStatCompSummary->OnGetCellParams = [this](TZephraGrid* AGrid, int ACol, int ARow, const QString& AField, QFont& AFont,
                                                 QColor& AFontColor, QColor& ABackground) {
        auto* summary = Supports<TCaCompSummary>(FStatCompSumView->GetItem(AGrid->RawToProviderRow(ARow)));
        if (!summary)
            return;
        ApplyGridColorRules(AGrid, ACol, ARow, AField, AFont, AFontColor, ABackground);
        // The red for a total that holds the error text is set after the colour rules, so it wins
        // over their font colour.
        if (AField.compare(QLatin1String("TotalQty"), Qt::CaseInsensitive) == 0 &&
            summary->TotalQty().contains(QStringLiteral("错误")))
            AFontColor = Qt::red;
    };
    zqgStatCompSummary->OnDrawCell = [this](TZephraGrid* AGrid, int ACol, int ARow, const QRect& ARect, TGridDrawState) {
        if (FieldAt(AGrid, ACol) != QLatin1String("LocateCompSummary") ||
            !FStatCompSumView->GetItem(AGrid->RawToProviderRow(ARow)))
            return;
        const QPixmap image = ToolBarImage(26);
        QPainter painter(AGrid->viewport());
        painter.drawPixmap(ARect.center() - QPoint(image.width() / 2, image.height() / 2), image);
    };
    zqgStatCompSummary->OnMouseUp = [this](TZephraBaseGrid* ASender, Qt::MouseButton AButton, Qt::KeyboardModifiers, int X,
                                           int Y) {
        if (AButton != Qt::LeftButton)
            return;
        const TGridCoord cell = ASender->MouseCoord(X, Y);
        if (FieldAt(zqgStatCompSummary, cell.X) != QLatin1String("LocateCompSummary"))
            return;
        TObject* summary = FStatCompSumView->GetItem(zqgStatCompSummary->RawToProviderRow(cell.Y));
        if (summary && FCompSummaryListForm)
            FCompSummaryListForm->LocateCompSummary(summary);
    };
}

// === binding to a project ==================================================================

TCaQDDEItemList* TfrmPrjQDDE::QDDEList() const
{
    return FProject ? Supports<TCaQDDEItemList>(FProject->GetQDDEItemList()) : nullptr;
}

void TfrmPrjQDDE::FillSpecBox()
{
    cbbSpec->clear();
    QStringList specs;
    if (FProject && FProject->GetCaComponentList())
        FProject->GetCaComponentList()->GetSpecStrList(specs);
    // The entry for all must stand at index 0, since cbbSpecChange reads that index as no filter.
    // FCurSpec is emptied along with the refill, so box and filter agree.
    cbbSpec->addItem(AllText);
    cbbSpec->addItems(specs);
    cbbSpec->setCurrentIndex(0);
    FCurSpec.clear();
}

// The top rows of a budget count as layer 1, those of other projects as layer 0. It depends on
// FProject, so it is called after the project is set and before the refresh.
void TfrmPrjQDDE::ApplyRootLayer() { zqgPrjQDDE->SetRootObjectLayer(FProject && FProject->PrjIsBudget() ? 1 : 0); }

bool TfrmPrjQDDE::InitData(TCaProject* AProject)
{
    // FProject comes first, because action state, the entries of cbbSpec and the root layer are
    // derived from it. Both cbbSpec and cbbPrjType go back to the entry for all, while the choice
    // in cbbSelect is kept.
    FProject = AProject;
    actlstAclstQDDEUpdate();
    FillSpecBox();
    cbbPrjType->setCurrentIndex(0);
    FPrjUnitType = AllText;
    ApplyRootLayer();
    RefreshPrjQDDEView();
    return true;
}

void TfrmPrjQDDE::Clear()
{
    // The worker has to be finished before the project and the view's data object are taken away,
    // as its binding uses both.
    WaitDataBind();
    FProject = nullptr;
    FCurQDDEItem = nullptr;
    FQDSelectRow = -1;
    FcdvPrjQDDE->SetDataObject(nullptr);
    zdpPrjQDDE->DataBind();
    FStatCompSummaryList->Clear();
    // The lower view is bound once with no object to empty its rows, then linked to the now empty
    // list again, ready for the next selection.
    FStatCompSumView->SetDataObject(nullptr);
    zdpStatCompSummary->DataBind();
    FStatCompSumView->SetDataObject(FStatCompSummaryList.get());
    actlstAclstQDDEUpdate();
}

void TfrmPrjQDDE::UpdateFrm()
{
    // A form that cannot be seen only notes that it needs a refresh and keeps its old rows.
    // Otherwise two of the filters are reset as in InitData and the note is cleared.
    if (!CanBeSeen()) {
        FNeedRefresh = true;
        return;
    }
    FillSpecBox();
    cbbPrjType->setCurrentIndex(0);
    FPrjUnitType = AllText;
    ApplyRootLayer();
    RefreshPrjQDDEView();
    FNeedRefresh = false;
}

// === the filter ================================================================================

double TfrmPrjQDDE::TBillQty::Of(TCaListing* ABill)
{
    // Only the quantity of the bill item in Bill is remembered; another one is read directly and
    // leaves the memory alone. A bill item with three quotas that are judged by its quantity thus
    // costs one GetQty instead of four.
    if (ABill != Bill)
        return ABill->GetQty();
    if (!Known) {
        Qty = ABill->GetQty();
        Known = true;
    }
    return Qty;
}

// A bill item shows when the project's cost pattern is by bills, its quantity is not zero, it has
// FCurSpec if one is set, and the box is not on quotas alone. Without AQty the quantity is read
// directly, as RemoveOrphanQuotas needs it.
bool TfrmPrjQDDE::ListingAccepted(TCaListing* AListing, TBillQty* AQty)
{
    bool accepted = FProject && FProject->GetCostPattern() == StyleBills
                    && NonZero(AQty ? AQty->Of(AListing) : AListing->GetQty());
    if (accepted && !FCurSpec.isEmpty())
        accepted = AListing->IsExistSpec(FCurSpec);
    return accepted && FCurSelected != StyleQuotas;
}

bool TfrmPrjQDDE::QuotaAccepted(TCaQuota* AQuota, TBillQty* AQty)
{
    if (!FCurSpec.isEmpty() && !AQuota->IsExistSpec(FCurSpec))
        return false;
    // With both kinds shown, a quota follows its bill item's quantity: under a bill item of 12 a
    // quota of 0 is shown, under one of 0 a quota of 5 is not. A quota without a bill item, or in
    // the setting for quotas alone, is judged by its own quantity. With bill items alone, no quota
    // is shown.
    if (FCurSelected == StyleBoth) {
        auto* bill = Supports<TCaListing>(AQuota->GetOwner());
        if (!bill)
            return NonZero(AQuota->GetQty());
        return NonZero(AQty ? AQty->Of(bill) : bill->GetQty());
    }
    if (FCurSelected == StyleQuotas)
        return NonZero(AQuota->GetQty());
    return false;
}

void TfrmPrjQDDE::ItemFilter(TObject* AItem, bool& CanBind)
{
    if (!AItem)
        return;
    if (auto* bill = Supports<TCaListing>(AItem)) {
        // A new bill item: its quantity is read afresh, once for it and its quotas.
        FFilterQty = TBillQty{bill};
        CanBind = ListingAccepted(bill, &FFilterQty);
        bill->SetPrintSelect(CanBind);
    } else if (auto* quota = Supports<TCaQuota>(AItem)) {
        // FFilterQty normally holds the quantity of the bill item bound just before. A quota of
        // another bill item still gets the right answer, since TBillQty then reads directly. The
        // print mark follows the filter's result.
        CanBind = QuotaAccepted(quota, &FFilterQty);
        quota->SetPrintSelect(CanBind);
    } else {
        // Anything else ends a run of quotas, so the remembered quantity is dropped. A group must
        // carry the chosen type as its name unless the box is on the entry for all.
        FFilterQty = TBillQty();
        if (auto* group = Supports<TCaPrjQDDEItem>(AItem))
            CanBind = FPrjUnitType == AllText || FPrjUnitType == group->GetName();
    }
}

// Deletes quotas whose stored path no longer leads to a summary of the project. It changes the
// list itself, so both callers run it before they bind.
void TfrmPrjQDDE::RemoveOrphanQuotas()
{
    TCaQDDEItemList* list = QDDEList();
    if (!list)
        return;
    for (int i = 0; i < list->Count(); ++i) {
        auto* bill = Supports<TCaListing>(list->GetItem(i));
        if (!bill)
            continue;
        // Only a quota with a stored path can lead nowhere.
        bool withPath = false;
        for (int q = 0; q < bill->Count() && !withPath; ++q)
            withPath = !static_cast<TCaQuota*>(bill->GetItem(q))->GetCompSummaryIDPath().isEmpty();
        // The binding visits the quotas of an opened bill item and of a refused one.
        if (!withPath || (!bill->GetExpanded() && ListingAccepted(bill)))
            continue;
        // Counting down keeps the remaining indexes valid after a delete. Quotas without a path,
        // and those the present filter would not show, are kept; a later rebind with another
        // filter tests the latter again.
        for (int q = bill->Count() - 1; q >= 0; --q) {
            auto* quota = static_cast<TCaQuota*>(bill->GetItem(q));
            if (!quota->GetCompSummaryIDPath().isEmpty() && QuotaAccepted(quota) && !quota->GetRelativeCompSummary(FProject))
                bill->Delete(q);
        }
    }
}

void TfrmPrjQDDE::RebindTree()
{
    // Pruning comes before the bind so that the provider gets no row for a deleted quota, and the
    // grid is refreshed last from the new rows. All this runs at once on the calling thread,
    // unlike the threaded refresh.
    RemoveOrphanQuotas();
    zdpPrjQDDE->DataBind();
    zqgPrjQDDE->RefreshData();
}

// === the threaded refresh ========================================================================

void TfrmPrjQDDE::StartDataBind()
{
    // The model is changed here, on the main thread, never under the worker: a pass still
    // walking the list is stopped and joined before quotas move or go.
    if (BindEvent().Running())
        WaitDataBind();
    Flags().Stop.exchange(0);
    if (TCaQDDEItemList* list = QDDEList()) {
        // Sorting moves every item through the list's insert hooks; a list in order stays.
        if (!SortedByDispCode(list))
            list->SortByPrjSpec();
        RemoveOrphanQuotas();
    }
    // The worker starts only now, when sorting and pruning are done; from here on it walks the
    // same list.
    TfrmThreadedShow::StartDataBind();
}

void TfrmPrjQDDE::PostProgress(int APercent)
{
    // The worker calls this, so progress travels as posted events, which Qt delivers in the
    // receiver's thread and then deletes. Without a target the form itself gets the event. With
    // one, an event is posted only when the gate can be taken, so a step may be left out.
    if (!FProgressTarget) {
        QCoreApplication::postEvent(this, new TCaPanelProgressEvent(PanelSetProgressEventType, PrjQDDEProgressPanel, APercent));
        return;
    }
    if (TryTakeProgressGate())
        QCoreApplication::postEvent(FProgressTarget,
                                    new TCaPanelProgressEvent(PanelProgressEventType, PrjQDDEProgressPanel, APercent));
}

void TfrmPrjQDDE::ThreadDataBind()
{
    // AfterDataBind collects summaries only when a row is selected, so the old ones must already
    // be gone here.
    FStatCompSummaryList->Clear();
    Flags().Aborted.store(0);
    try {
        TCaQDDEItemList* list = QDDEList();
        if (!list) {
            // Without a project list the view is bound to nothing, which clears the previous data
            // object, and the base step still runs as after a full pass.
            FcdvPrjQDDE->SetDataObject(nullptr);
            (void)FcdvPrjQDDE->DataViewBind();
            TfrmThreadedShow::ThreadDataBind();
            return;
        }
        PostProgress(33);
        FcdvPrjQDDE->SetDataObject(list);
        PostProgress(66);
        (void)FcdvPrjQDDE->DataViewBind();
        PostProgress(99);
        // A stopped pass may hold only part of the rows, so the base step that follows a complete
        // binding is left out.
        if (!FcdvPrjQDDE->Stopped())
            TfrmThreadedShow::ThreadDataBind();
    } catch (const std::exception& e) {
        // The text is copied into a QString because the exception is gone by the time the queued
        // call runs. The call is queued because Qt allows widgets such as the message box only on
        // the main thread.
        const QString message = QString::fromUtf8(e.what());
        QMetaObject::invokeMethod(this, [this, message] { ShowBindError(message); }, Qt::QueuedConnection);
    } catch (...) {
        QMetaObject::invokeMethod(this, [this] { ShowBindError(QStringLiteral("加载工程清单定额出错")); },
                                  Qt::QueuedConnection);
    }
}

void TfrmPrjQDDE::ShowBindError(const QString& AMessage)
{
    EndShowData();
    (void)MessageDlg(AMessage, mtError, MsgDlgButtons({mbOK}));
}

void TfrmPrjQDDE::AfterDataBind()
{
    zqgPrjQDDE->RefreshData();
    // Looks for the first row whose quantity lines lead to a summary that contains the current
    // component, within FCurSpec if one is set, and moves there. Without a match the grid keeps
    // its row.
    TObject* current = FProject ? FProject->GetCurrentComponent() : nullptr;
    if (current) {
        for (int row = 0; row < FcdvPrjQDDE->Count(); ++row) {
            TCaStatItem* item = StatItemOf(FcdvPrjQDDE->GetItem(row));
            if (!item)
                continue;
            bool found = false;
            for (int q = 0; q < item->GetQtyOrdersCount() && !found; ++q) {
                auto* line = Supports<TCaCompQtyStat>(item->GetQtyLinkedItem(q));
                auto* summary = line ? Supports<TCaCompSummary>(line->GetOwnerCompSummary()) : nullptr;
                found = summary && (FCurSpec.isEmpty() || summary->GetCompSpec() == FCurSpec) &&
                        summary->IndexOfComp(current) >= 0;
            }
            if (found) {
                zqgPrjQDDE->MoveColRow(1, zqgPrjQDDE->ProviderToRawRow(row), true, true);
                break;
            }
        }
    }
    // The selection is read back from the grid whether or not the search succeeded, so
    // FQDSelectRow and FCurQDDEItem agree with what the grid shows.
    FQDSelectRow = zqgPrjQDDE->Row();
    FCurQDDEItem = FcdvPrjQDDE->GetItem(zqgPrjQDDE->RawToProviderRow(FQDSelectRow));
    if (FCurQDDEItem) {
        CollectSummaries(FCurQDDEItem);
        RefreshStatSummary();
        TfrmThreadedShow::AfterDataBind();
        UpdateMoveActions();
    } else {
        RefreshStatSummary();
        TfrmThreadedShow::AfterDataBind();
    }
}

void TfrmPrjQDDE::WaitDataBind()
{
    Flags().Stop.exchange(1);
    TfrmThreadedShow::WaitDataBind();
    // A request nobody took is withdrawn, so it cannot cut the next refresh short.
    Flags().Stop.exchange(0);
}

// === summaries ===================================================================================

void TfrmPrjQDDE::CollectSummaries(TObject* AItem)
{
    FStatCompSummaryList->Clear();
    TCaStatItem* item = StatItemOf(AItem);
    if (!item || !FProject)
        return;
    for (int q = 0; q < item->GetQtyOrdersCount(); ++q) {
        auto* line = Supports<TCaCompQtyStat>(item->GetQtyLinkedItem(q));
        if (!line)
            continue;
        TObject* summary = line->GetOwnerCompSummary();
        auto* sum = Supports<TCaCompSummary>(summary);
        // Several quantity lines can belong to one summary, which is listed once: lines of A, A
        // and B give two rows.
        if (!sum || FStatCompSummaryList->IndexOf(sum) >= 0)
            continue;
        if (FCurSpec.isEmpty() || sum->GetCompSpec() == FCurSpec)
            FStatCompSummaryList->Add(sum);
    }
}

void TfrmPrjQDDE::RefreshStatSummary()
{
    FStatCompSumView->SetDataObject(FStatCompSummaryList.get());
    zdpStatCompSummary->DataBind();
    zqgStatCompSummary->RefreshData();
    // Row 1 is the fallback when no listed summary holds the current component. The test against
    // RowCount below skips the move when the grid has no such row.
    int row = 1;
    if (TObject* current = FProject ? FProject->GetCurrentComponent() : nullptr)
        for (int i = 0; i < FStatCompSummaryList->Count(); ++i)
            if (auto* sum = Supports<TCaCompSummary>(FStatCompSummaryList->GetItem(i)); sum && sum->IndexOfComp(current) >= 0) {
                row = zqgStatCompSummary->ProviderToRawRow(i);
                break;
            }
    if (row < zqgStatCompSummary->RowCount())
        zqgStatCompSummary->MoveColRow(1, row, true, true);
}

// === tree grid ===================================================================================

void TfrmPrjQDDE::PrjQDDEProviderText(int ARow, const QString& AField, QString& AValue)
{
    if (AField == QLatin1String("Index")) {
        AValue = QString::number(ARow + 1);
        return;
    }
    TObject* obj = FcdvPrjQDDE->GetItem(ARow);
    if (AField == QLatin1String("DisplayName")) {
        if (auto* bill = Supports<TCaListing>(obj))
            AValue = bill->GetName() + QStringLiteral("  ") + bill->CharactorList()->GetCharactorText(QStringLiteral(" "));
    } else if (AField == QLatin1String("Qty") && !FCurSpec.isEmpty()) {
        // With FCurSpec set the column shows the quantity for that value alone, while the filter
        // still tests the whole quantity from GetQty.
        if (TCaStatItem* item = StatItemOf(obj))
            AValue = FloatToStr(item->GetQtyBySpec(FCurSpec));
    }
}

int TfrmPrjQDDE::RowOfObject(const TObject* AObject) const
{
    const int index = AObject ? FcdvPrjQDDE->IndexOf(AObject) : -1;
    return index < 0 ? -1 : zqgPrjQDDE->ProviderToRawRow(index);
}

void TfrmPrjQDDE::SelectCell(int ARow)
{
    if (zqgPrjQDDE->RowCount() <= zqgPrjQDDE->TitleRows())
        return;
    // Rows out of range are pulled in: with one title row and five rows in all, 0 becomes 1 and 9
    // becomes 4. The return above also keeps the lower bound from passing the upper one, which
    // std::clamp requires.
    const int row = std::clamp(ARow, zqgPrjQDDE->TitleRows(), zqgPrjQDDE->RowCount() - 1);
    zqgPrjQDDE->MoveColRow(1, row, true, true);
    // Called by hand so that item, summaries and buttons are taken anew even when the same row
    // number now holds another item.
    GridSelectCell(row);
}

void TfrmPrjQDDE::GridSelectCell(int ARow)
{
    FQDSelectRow = ARow;
    FCurQDDEItem = FcdvPrjQDDE->GetItem(zqgPrjQDDE->RawToProviderRow(ARow));
    CollectSummaries(FCurQDDEItem);
    RefreshStatSummary();
    UpdateMoveActions();
}

void TfrmPrjQDDE::SortByCodeTitle()
{
    TCaQDDEItemList* list = Supports<TCaQDDEItemList>(FcdvPrjQDDE->GetDataObject());
    if (!list)
        return;
    // The mark in the caption is the stored sort state: no mark or ▲ leads to ▼ and descending, ▼
    // leads to ▲ and ascending. The first click thus sorts descending. Other columns lose their
    // marks.
    bool descending = true;
    for (int c = 0; c < zqgPrjQDDE->Columns()->Count(); ++c) {
        TZephraColumn* column = zqgPrjQDDE->Columns()->GetColumn(c);
        QString caption = column->Title()->Caption();
        if (column->FieldName() != QLatin1String("DispCode")) {
            caption.remove(MarkDown).remove(MarkUp);
            column->Title()->SetCaption(caption);
            continue;
        }
        if (caption.endsWith(MarkDown)) {
            caption = caption.left(caption.size() - 1) + MarkUp;
            descending = false;
        } else if (caption.endsWith(MarkUp)) {
            caption = caption.left(caption.size() - 1) + MarkDown;
        } else {
            caption += MarkDown;
        }
        column->Title()->SetCaption(caption);
    }
    // The selected object is remembered by its pointer, since the sort changes its row number. The
    // loop below finds the row where it now stands.
    TObject* selected = FCurQDDEItem;
    list->Sort({QStringLiteral("DispCode")}, {descending ? 1u : 0u});
    // The project's list itself was sorted, not a copy for the grid, so the view fetches its items
    // again before the rebind.
    FcdvPrjQDDE->RegetData();
    RebindTree();
    for (int row = 1; row <= FcdvPrjQDDE->Count(); ++row)
        if (selected && FcdvPrjQDDE->GetItem(zqgPrjQDDE->RawToProviderRow(row)) == selected) {
            SelectCell(row);
            break;
        }
    zqgPrjQDDE->update();
}

void TfrmPrjQDDE::ExpandOrCollapseAll(bool AExpand)
{
    const int count = FcdvPrjQDDE->Count();
    // The items are gathered before the first one is opened or closed, so the second loop does not
    // depend on rows that shift meanwhile. Afterwards a view refresh is made instead of
    // RebindTree, so no quotas are pruned here.
    std::vector<IBaseItem*> items;
    for (int i = 0; i < count; ++i)
        if (auto* item = Supports<IBaseItem>(FcdvPrjQDDE->GetItem(i)))
            items.push_back(item);
    for (IBaseItem* item : items)
        AExpand ? item->Expand(true) : item->Collapse(true);
    zdpPrjQDDE->RefreshView();
    zqgPrjQDDE->RefreshData();
    SelectCell(1);
}

void TfrmPrjQDDE::actExpandAllExecute() { ExpandOrCollapseAll(true); }
void TfrmPrjQDDE::actCollapseAllExecute() { ExpandOrCollapseAll(false); }

void TfrmPrjQDDE::actMoveDownExecute()
{
    const int oldRow = zqgPrjQDDE->Row();
    TObject* obj = FcdvPrjQDDE->GetItem(zqgPrjQDDE->RawToProviderRow(oldRow));
    TCaQDDEItemList* list = QDDEList();
    if (auto* bill = Supports<TCaListing>(obj); bill && list) {
        TCaListing* next = nullptr;
        // The search passes over entries that are no bill items. After the last bill item it finds
        // none, and nothing moves.
        for (int i = list->IndexOf(bill) + 1; i < list->Count() && !next; ++i)
            next = Supports<TCaListing>(list->GetItem(i));
        if (!next)
            return;
        list->Move(list->IndexOf(bill), list->IndexOf(next));
        RebindTree();
        // The bill item passes the whole block of its neighbour. From row 2 past an open one with
        // 3 quotas it lands on 2 + 3 + 1 = 6, past a closed one on row 3.
        SelectCell(next->GetExpanded() ? oldRow + next->Count() + 1 : oldRow + 1);
    } else if (auto* quota = Supports<TCaQuota>(obj)) {
        auto* owner = Supports<TCaListing>(quota->GetOwner());
        const int index = owner ? owner->IndexOf(quota) : -1;
        if (index < 0 || index + 1 >= owner->Count())
            return;
        owner->Move(index, index + 1);
        RebindTree();
        SelectCell(oldRow + 1);
    }
}

void TfrmPrjQDDE::actMoveUpExecute()
{
    const int oldRow = zqgPrjQDDE->Row();
    TObject* obj = FcdvPrjQDDE->GetItem(zqgPrjQDDE->RawToProviderRow(oldRow));
    TCaQDDEItemList* list = QDDEList();
    if (auto* bill = Supports<TCaListing>(obj); bill && list) {
        TCaListing* previous = nullptr;
        for (int i = list->IndexOf(bill) - 1; i >= 0 && !previous; --i)
            previous = Supports<TCaListing>(list->GetItem(i));
        if (!previous)
            return;
        list->Move(list->IndexOf(bill), list->IndexOf(previous));
        RebindTree();
        // The mirror of the downward case: from row 6 over an open bill item with 2 quotas the
        // selection goes to 6 - 2 - 1 = 3, the row where that item stood.
        SelectCell(previous->GetExpanded() ? oldRow - previous->Count() - 1 : oldRow - 1);
    } else if (auto* quota = Supports<TCaQuota>(obj)) {
        auto* owner = Supports<TCaListing>(quota->GetOwner());
        const int index = owner ? owner->IndexOf(quota) : -1;
        if (index <= 0)
            return;
        owner->Move(index, index - 1);
        RebindTree();
        SelectCell(oldRow - 1);
    }
}

void TfrmPrjQDDE::UpdateMoveActions()
{
    if (FcdvPrjQDDE->Count() <= 1) {
        actMoveUp->setEnabled(false);
        actMoveDown->setEnabled(false);
        return;
    }
    TObject* obj = FCurQDDEItem;
    int index = -1;
    int count = 0;
    if (auto* quota = Supports<TCaQuota>(obj); quota && Supports<TCaListing>(quota->GetOwner())) {
        auto* owner = static_cast<TCaListing*>(quota->GetOwner());
        index = owner->IndexOf(quota);
        count = owner->Count();
    } else if (TCaQDDEItemList* list = QDDEList(); list && Supports<TCaListing>(obj)) {
        index = list->IndexOf(obj);
        count = list->Count();
    }
    // Other rows have no place to compare, so both buttons stay on; the execute methods check
    // again and move nothing for them.
    if (index < 0) {
        actMoveUp->setEnabled(true);
        actMoveDown->setEnabled(true);
        return;
    }
    // With 3 entries, index 0 allows only down, index 1 both and index 2 only up.
    actMoveUp->setEnabled(index > 0);
    actMoveDown->setEnabled(index < count - 1);
}

void TfrmPrjQDDE::actQDDEItemDeleteExecute()
{
    TCaQDDEItemList* list = QDDEList();
    if (!list || !FCurQDDEItem)
        return;
    // Answering No skips just the delete; the view is still bound and the selection read again
    // below.
    if (MessageDlg(QStringLiteral("是否要删除清单/定额项？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) == mrYes) {
        if (auto* quota = Supports<TCaQuota>(FCurQDDEItem)) {
            if (auto* bill = Supports<TCaListing>(quota->GetOwner()))
                bill->Delete(bill->IndexOf(quota));
            else if (list->IndexOf(quota) >= 0)
                list->Delete(list->IndexOf(quota));
        } else if (list->IndexOf(FCurQDDEItem) >= 0) {
            list->Delete(list->IndexOf(FCurQDDEItem));
        }
        // The deleted item may no longer be used, so the field and the summary list are emptied
        // before the lower grid is refreshed.
        FCurQDDEItem = nullptr;
        FStatCompSummaryList->Clear();
        RefreshStatSummary();
        FProject->SetDirty(true);
    }
    FcdvPrjQDDE->SetDataObject(list);
    RebindTree();
    // The selection is taken anew from the grid.
    FQDSelectRow = zqgPrjQDDE->Row();
    FCurQDDEItem = FcdvPrjQDDE->GetItem(zqgPrjQDDE->RawToProviderRow(FQDSelectRow));
    UpdateMoveActions();
}

// === boxes ==========================================================================================

void TfrmPrjQDDE::cbbSpecChange()
{
    FCurSpec = cbbSpec->currentIndex() <= 0 ? QString() : cbbSpec->currentText();
    RebindTree();
    SelectCell(1);
}

void TfrmPrjQDDE::cbbSelectChange()
{
    FCurSelected = cbbSelect->currentText();
    RebindTree();
    SelectCell(1);
}

void TfrmPrjQDDE::cbbPrjTypeChange()
{
    FPrjUnitType = cbbPrjType->currentText();
    RebindTree();
    SelectCell(1);
}

// === action state ===================================================================================

void TfrmPrjQDDE::actlstAclstQDDEUpdate()
{
    const bool bound = FProject != nullptr;
    const bool budget = bound && FProject->PrjIsBudget();
    // The type box belongs to budgets. Without a project the visibility of its label and box stays
    // as it was, and only the enabling below changes.
    for (QWidget* widget : {static_cast<QWidget*>(lblPrjType), static_cast<QWidget*>(cbbPrjType)})
        if (auto* action = qobject_cast<QAction*>(widget->property("toolAction").value<QObject*>()))
            action->setVisible(bound ? budget : action->isVisible());
    // Moving is hidden in a budget. For a bound project only the visibility is set here;
    // UpdateMoveActions decides from the selected row what is enabled.
    if (bound) {
        actMoveUp->setVisible(!budget);
        actMoveDown->setVisible(!budget);
    } else {
        actMoveUp->setEnabled(false);
        actMoveDown->setEnabled(false);
    }
    for (QAction* action : {actExpandAll, actCollapseAll, actExportToExcel, actExportToValuation, actExportSJQD,
                            actExportSJQD_06, actExportOtherQD})
        action->setEnabled(bound);
    for (QWidget* widget : {static_cast<QWidget*>(cbbSpec), static_cast<QWidget*>(cbbSelect),
                            static_cast<QWidget*>(cbbPrjType), static_cast<QWidget*>(btnExportSJQD)})
        widget->setEnabled(bound);
}

// === exports ========================================================================================

void TfrmPrjQDDE::RunBillExport(TCaBillFileKind AKind)
{
    // The four bill exports differ only in AKind. The choices in the style and type boxes are
    // passed as they stand, and the dialogs come from FExportDialogs, which SetExportDialogs can
    // replace.
    if (!FProject)
        return;
    (void)ExportBillFile(FProject, AKind, FCurSelected, FPrjUnitType, *FExportDialogs, FEncryption.get());
}

void TfrmPrjQDDE::actExportSJQDExecute() { RunBillExport(bfkSJQD2008); }
void TfrmPrjQDDE::actExportSJQD_06Execute() { RunBillExport(bfkSJQD2005); }
void TfrmPrjQDDE::actExportOtherQDExecute() { RunBillExport(bfkOtherProvince); }
void TfrmPrjQDDE::actExportToValuationExecute() { RunBillExport(bfkValuation); }

void TfrmPrjQDDE::actExportToExcelExecute()
{
    const QString title = FProject ? FProject->GetPrjName() + QStringLiteral("_工程清单定额表") : QStringLiteral("工程清单定额表");
    (void)ExportGridToExcel(zqgPrjQDDE, title, true, true, true, true);
}

// === the grid layout file ==========================================================================

QString TfrmPrjQDDE::GridStateFileName() { return SysDataPath() + QStringLiteral("窗体控件数据/frmPrjQDDE.xml"); }

// Writer and reader must use the same two names, or a saved layout is not found again.
QByteArray WritePrjQDDEGridState(const QString& AGridText)
{
    return WriteGridStateXml(QStringLiteral("工程清单定额"), QStringLiteral("zqgPrjQDDE"), AGridText);
}

bool ReadPrjQDDEGridStateFile(const QString& AFileName, QString& AGridText, QString* AError)
{
    return ReadGridStateXmlFile(AFileName, QStringLiteral("工程清单定额"), QStringLiteral("zqgPrjQDDE"), AGridText, AError);
}

void TfrmPrjQDDE::LoadGridState()
{
    try {
        const QString file = GridStateFileName();
        QString text;
        if (QFileInfo::exists(file) && ReadPrjQDDEGridStateFile(file, text) && !text.isEmpty())
            (void)zqgPrjQDDE->StringToGridData(text);
    } catch (...) {
        // The grid keeps its design layout.
    }
}

void TfrmPrjQDDE::SaveGridState() const
{
    // The destructor calls this method, and an exception leaving a destructor ends the program, so
    // everything is caught.
    try {
        const QString file = GridStateFileName();
        // The folder is made first, as it may not exist yet. If that fails, the write is skipped.
        if (QDir().mkpath(QFileInfo(file).absolutePath()))
            (void)AtomicWriteFile(file, WritePrjQDDEGridState(zqgPrjQDDE->GridDataToString()));
    } catch (...) {
        // Skipped: the next start uses the design layout.
    }
}
