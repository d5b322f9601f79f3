/*
 * Shows the component sets flagged as main equipment as rows of an editable grid, with a parameter
 * frame below that follows the selected row. A project comes in through InitData; the view filters
 * its set list, the provider turns sets into cell texts, and edits pass through a check before and
 * a follow-up after the write. FSelectedSet is the shared state: the frame, the button states and
 * the commands work on it, so it is re-read from the grid after a rebind and before the frame is
 * bound. Changes are passed on through the project's observers, while icon cropping and CAD
 * picking hide the window and rely on the image form or the shared mediator to bring it back.
 */
#include "Forms/library_forms/unFrmMainEquipment.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponentImage.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Forms/component_forms/unCaCompSetImageFormIntf.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include "Forms/component_forms/unFrmCompSetProperties.h"
#include "Forms/library_forms/unFrmEquipmentExImport.h"
#include "Forms/library_forms/unFrmFastAddCompSet.h"
#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// NewMainEquipment looks for this parameter first and for the next one as second choice; it also
// serves as both code and name of the parameter added when a template has neither.
const QString ParamCodeModel = QStringLiteral("规格型号");
const QString ParamCodeSpecification = QStringLiteral("构件规格");
const QString DuplicateNameHead = QStringLiteral("已有和[");
const QString DuplicateNameTail = QStringLiteral("]同名的工程构件类，请重新命名!");

// Surrounding blanks are ignored and the decimal separator is a point, whatever the system locale:
// " 2.8 " passes, "2,8" and an empty text do not.
bool IsNumber(const QString& AText)
{
    bool ok = false;
    (void)AText.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

// Builds the window in dependency order: actions, toolbar, grid with its provider and view,
// parameter frame, exit button, popup menu. The first selection comes last because it touches
// nearly all of these.
TfrmMainEquipment::TfrmMainEquipment(QWidget* AParent)
    : QWidget(AParent, Qt::Tool),
      zdpMainEquip(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpMainEquip"), QStringLiteral("frmMainEquipment"))),
      FMainEquipDataView(std::make_unique<TPlainDataView>())
{
    setObjectName(QStringLiteral("TfrmMainEquipment"));
    setWindowTitle(QStringLiteral("主要设备选用表"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    resize(666, 472);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Makes an action owned by the window and runs the given member function on trigger. The
    // window is also the connection's context, so the link ends with it.
    const auto newAction = [this](const char* AName, const QString& AText, const QString& AHint, void (TfrmMainEquipment::*ARun)()) {
        auto* action = new QAction(AText, this);
        action->setObjectName(QString::fromLatin1(AName));
        action->setToolTip(AHint);
        connect(action, &QAction::triggered, this, [this, ARun] { (this->*ARun)(); });
        return action;
    };
    AcAddMainEquip = newAction("AcAddMainEquip", QStringLiteral("增加"), QStringLiteral("增加"), &TfrmMainEquipment::AcAddMainEquipExecute);
    actDelete = newAction("actDelete", QStringLiteral("删除"), QStringLiteral("删除"), &TfrmMainEquipment::actDeleteExecute);
    actMoveUp = newAction("actMoveUp", QStringLiteral("上移"), QStringLiteral("上移"), &TfrmMainEquipment::actMoveUpExecute);
    actMoveDown = newAction("actMoveDown", QStringLiteral("下移"), QStringLiteral("下移"), &TfrmMainEquipment::actMoveDownExecute);
    actCopyCompSet = newAction("actCopyCompSet", QStringLiteral("复制粘贴"), QStringLiteral("复制粘贴"),
                               &TfrmMainEquipment::actCopyCompSetExecute);
    actPort = newAction("actPort", QStringLiteral("设备导入导出"), QStringLiteral("设备导入导出"), &TfrmMainEquipment::actPortExecute);
    actGetPicture = newAction("actGetPicture", QStringLiteral("抓取图标"), QStringLiteral("在图纸上抓取图标"),
                              &TfrmMainEquipment::actGetPictureExecute);
    actGetPicture->setStatusTip(QStringLiteral("在图纸上抓取图标"));
    actOpenFolder = newAction("actOpenFolder", QStringLiteral("选择图标"), QStringLiteral("选择图标"), &TfrmMainEquipment::actOpenFolderExecute);
    actDelPicture = newAction("actDelPicture", QStringLiteral("删除图标"), QStringLiteral("删除图标"), &TfrmMainEquipment::actDelPictureExecute);
    actCADIdentify = newAction("actCADIdentify", QStringLiteral("CAD识别"), QStringLiteral("CAD识别"), &TfrmMainEquipment::actCADIdentifyExecute);
    actExit = newAction("actExit", QStringLiteral("退出"), QStringLiteral("退出"), &TfrmMainEquipment::actExitExecute);
    // Left open: the rows hold sets, never a drawn component the information dialog edits.
    AcModifyMainEquip = new QAction(QStringLiteral("编辑"), this);
    AcModifyMainEquip->setObjectName(QStringLiteral("AcModifyMainEquip"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    tbTools = new QToolBar(this);
    tbTools->setObjectName(QStringLiteral("tbTools"));
    tbTools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction* action : {AcAddMainEquip, actDelete, actMoveUp, actMoveDown, actCopyCompSet, actPort, actGetPicture,
                            actOpenFolder, actDelPicture, actCADIdentify})
        tbTools->addAction(action);
    layout->addWidget(tbTools);
    // The delete button shows no caption, only its picture.
    actDelete->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    if (auto* button = qobject_cast<QToolButton*>(tbTools->widgetForAction(actDelete)))
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    zqgMainEquip = new TZephraGrid(splitter);
    zqgMainEquip->setObjectName(QStringLiteral("zqgMainEquip"));
    AddGridColumns(zqgMainEquip, zdpMainEquip.get(),
                   {{"Sno", "序号", 50},
                    {"PictureFile", "图例符号", 76},
                    {"Name", "名称", 165},
                    {"CompModel", "规格型号", 74},
                    {"InstallHeight", "安装高度(mm)", 86},
                    {"InstallPosition", "安装部位", 100},
                    {"Notes", "备注", 86}});
    // The number column is typed as integer, the edited ones as text; the install height too is
    // text here, which is why BeforeSetText tests it for being a number.
    zdpMainEquip->GetFieldByName(QStringLiteral("Sno"))->SetDataType(zdpInteger);
    for (const char* field : {"Name", "CompModel", "InstallHeight", "InstallPosition", "Notes"})
        zdpMainEquip->GetFieldByName(QString::fromLatin1(field))->SetDataType(zdpString);
    QFont bold = font();
    bold.setBold(true);
    for (int i = 0; i < zqgMainEquip->Columns()->Count(); ++i) {
        TZephraColumn* column = zqgMainEquip->Columns()->GetColumn(i);
        column->Title()->SetFont(bold);
        column->Title()->SetAlignment(Qt::AlignHCenter);
        const QString field = column->FieldName();
        // Chinese input only where names and texts are typed.
        column->SetImeMode(field == QLatin1String("Sno") || field == QLatin1String("PictureFile") ? zqimClose : zqimOpen);
    }
    // The number is computed from the row and the symbol is painted from the icon, so neither cell
    // has a text to write back.
    FindGridColumn(zqgMainEquip, QStringLiteral("Sno"))->SetCanEdit(false);
    FindGridColumn(zqgMainEquip, QStringLiteral("PictureFile"))->SetCanEdit(false);
    FindGridColumn(zqgMainEquip, QStringLiteral("InstallPosition"))->SetDropDownRows(3);
    // Column 0, the row number, is fixed. That is why the code that moves the grid cursor uses
    // column 1 as its lowest value.
    zqgMainEquip->SetFixedCols(1);
    zqgMainEquip->SetDefaultRowHeight(20);
    zqgMainEquip->SetOptions(zqgMainEquip->Options() | goColSizing | goRangeSelect | goEditing);
    zqgMainEquip->SetMouseDownEnterEditorMode(false);
    LinkGridToView(zqgMainEquip, zdpMainEquip.get(), FMainEquipDataView.get());
    // Sets of the project that are not main equipment stay out of the view. Grid rows and indexes
    // of FComponentSetList therefore differ, and one must not be used as the other.
    FMainEquipDataView->OnBeforeDataItemBind = [](TObject* AItem, bool& CanBind) {
        if (auto* set = dynamic_cast<TCaComponentSet*>(AItem))
            CanBind = set->GetIsMainEquipment();
    };

    // Provider rows start at 0, so row 0 is numbered "1". The symbol cell gets no text because
    // DrawIconCell paints it, and the position is blanked for sets that have none, whatever value
    // they hold.
    zdpMainEquip->OnGetProviderText = [this](TObject*, int ARow, const QString& AField, QString& AValue, int& AResult) {
        if (AField == QLatin1String("Sno")) {
            AValue = QString::number(ARow + 1);
            AResult = 0;
        } else if (AField == QLatin1String("PictureFile")) {
            AValue.clear();
        } else if (AField == QLatin1String("InstallPosition")) {
            auto* set = dynamic_cast<TCaComponentSet*>(zdpMainEquip->GetRowDataObj(ARow));
            if (set && !set->IsHasInstallPosition())
                AValue.clear();
        }
    };
    // A refused value is reported through AResult as -1; an accepted one leaves AResult as it came
    // in.
    zdpMainEquip->OnBeforeSetProviderEidtText = [this](TObject*, int ARow, const QString& AField, QVariant& AValue, int& AResult) {
        BeforeSetText(ARow, AField, AValue, AResult);
    };
    zdpMainEquip->OnAfterSetProviderEidtText = [this](TObject*, int, const QString& AField, QVariant& AValue, int&) {
        AfterSetText(AField, AValue);
    };
    zqgMainEquip->OnGetCellParams = ApplyGridColorRules;
    // Grid handlers receive raw rows, with the title at row 0, and go through SetOfRow; the
    // provider handlers above receive provider rows. Mixing the two is off by the title row.
    zqgMainEquip->OnGetCellButtonStyle = [this](TZephraGrid*, int, int ARow, const QString& AField, TZephraButtonStyle& AStyle) {
        if (AField == QLatin1String("InstallPosition")) {
            TCaComponentSet* set = SetOfRow(ARow);
            AStyle = set && set->IsHasInstallPosition() ? tgbsDropDown : tgbsNone;
        }
    };
    zqgMainEquip->OnGetCellCanEdit = [this](TZephraGrid*, int, int ARow, const QString& AField, bool& ACanEdit) {
        if (AField == QLatin1String("PictureFile"))
            ACanEdit = false;
        else if (AField == QLatin1String("InstallPosition")) {
            TCaComponentSet* set = SetOfRow(ARow);
            ACanEdit = set && set->IsHasInstallPosition();
        }
    };
    // The position cell is read-only for typing, while OnGetCellCanEdit still opens it for sets
    // that have a position; its values come from the pick list below.
    zqgMainEquip->OnGetCellIsReadOnly = [](TZephraGrid*, int, int, const QString& AField, bool& AReadOnly) {
        if (AField == QLatin1String("InstallPosition"))
            AReadOnly = true;
    };
    zqgMainEquip->OnPickListGetOption = [](TZephraGrid*, int, int, const QString& AField, QStringList& AList, quint32& ARows) {
        if (AField != QLatin1String("InstallPosition"))
            return;
        AList = {QStringLiteral("吸顶"), QStringLiteral("吊顶"), QStringLiteral("其它")};
        ARows = quint32(AList.size());
    };
    zqgMainEquip->OnDrawCell = [this](TZephraGrid*, int ACol, int ARow, const QRect& ARect, TGridDrawState) {
        DrawIconCell(ACol, ARow, ARect);
    };
    // User moves in the grid and SelectRow meet in SelectCell, so the selected set, the frame and
    // the buttons change together.
    zqgMainEquip->OnAfterSelectCell = [this](TZephraGrid*, int, int, int ANewCol, int ANewRow) { SelectCell(ANewCol, ANewRow); };
    zqgMainEquip->OnDblClick = [this](TZephraBaseGrid*) { AcModifyMainEquip->trigger(); };
    // The cell editor is closed before the menu opens, so a delete chosen there does not run with
    // an editor open on the row. The point is relative to the viewport and has to be mapped to the
    // screen.
    zqgMainEquip->OnMouseUp = [this](TZephraBaseGrid* ASender, Qt::MouseButton AButton, Qt::KeyboardModifiers, int X, int Y) {
        if (AButton != Qt::RightButton)
            return;
        zqgMainEquip->SetEditorMode(false);
        DeletePopMenu->popup(ASender->viewport()->mapToGlobal(QPoint(X, Y)));
    };

    frmCompSetProperties = new TfrmCompSetProperties(splitter);
    frmCompSetProperties->setObjectName(QStringLiteral("frmCompSetProperties"));
    frmCompSetProperties->SetReadOnly(false);
    frmCompSetProperties->setMinimumHeight(60);
    TZephraGrid* params = frmCompSetProperties->zqgParamExpr;
    // Retitles and resizes columns the frame already has; a column that is not found is skipped.
    for (const TGridColumnDef& def : {TGridColumnDef{"Index", "序号", 30}, TGridColumnDef{"Code", "参数名称", 140},
                                      TGridColumnDef{"ParamExpr", "参数值", 128}})
        if (TZephraColumn* column = FindGridColumn(params, QString::fromLatin1(def.Field))) {
            column->Title()->SetCaption(QString::fromUtf8(def.Title));
            column->SetWidth(def.Width);
        }
    if (TZephraColumn* code = FindGridColumn(params, QStringLiteral("Code")))
        code->SetReadOnly(true);
    // The frame's own colour handler is copied before it is replaced and captured by value.
    // Reading it from the grid at call time would find the new handler and recurse without end.
    auto frameColours = params->OnGetCellParams;
    params->OnGetCellParams = [frameColours](TZephraGrid* AGrid, int ACol, int ARow, const QString& AField, QFont& AFont,
                                             QColor& AText, QColor& ABackground) {
        if (frameColours)
            frameColours(AGrid, ACol, ARow, AField, AFont, AText, ABackground);
        else
            ApplyGridColorRules(AGrid, ACol, ARow, AField, AFont, AText, ABackground);
    };
    // Parameter edits in the frame report back here, so the selected set and the main grid can
    // follow them.
    if (auto* provider = dynamic_cast<TZephraDataProvider*>(params->GetProvider()))
        provider->OnAfterSetProviderEidtText = [this](TObject*, int ARow, const QString&, QVariant& AValue, int& AResult) {
            AfterSetParamText(ARow, AValue, AResult);
        };
    frmCompSetProperties->chklst_QDDE->hide();
    // Both widgets already have the splitter as parent; adding them here fixes the order, grid
    // above and frame below, before the stretch factor and sizes are given by index.
    splitter->addWidget(zqgMainEquip);
    splitter->addWidget(frmCompSetProperties);
    splitter->setStretchFactor(0, 1);
    // The starting heights are 289 for the grid and 113 for the frame; with the stretch factor on
    // index 0, extra height goes to the grid.
    splitter->setSizes({472 - 113 - 70, 113});
    layout->addWidget(splitter, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    btnExit = new QPushButton(QStringLiteral("退出"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    // The button triggers the action instead of calling the method, so leaving has one path.
    connect(btnExit, &QPushButton::clicked, actExit, &QAction::trigger);
    bottom->addWidget(btnExit);
    layout->addLayout(bottom);

    DeletePopMenu = new QMenu(this);
    DeletePopMenu->setObjectName(QStringLiteral("DeletePopMenu"));
    QAction* miDelete = DeletePopMenu->addAction(QStringLiteral("删除"));
    miDelete->setObjectName(QStringLiteral("miDelete"));
    connect(miDelete, &QAction::triggered, actDelete, &QAction::trigger);

    // Without a data row this ends in SelectCell with row -1, which leaves no selected set, an
    // empty frame and disabled commands.
    SelectRow(1);
    UpdateMoveButtons(FSelectedRow);
    UpdateActions();
}

// The grid is a child widget and is destroyed by the QWidget base after the provider and the view,
// which are members. It has to be unlinked from both here, or it would outlive what it points to.
TfrmMainEquipment::~TfrmMainEquipment()
{
    FImageForm = nullptr;
    UnlinkGridFromView(zqgMainEquip, zdpMainEquip.get(), FMainEquipDataView.get());
    FSelectedSet = nullptr;
}

void TfrmMainEquipment::Tell(const QString& AText, int AType)
{
    MessageDlgOwned(AText, TMsgDlgType(AType), MsgDlgButtons({mbOK}), this);
}

// True for Yes alone; closing the box in another way counts as a refusal.
bool TfrmMainEquipment::Ask(const QString& AText)
{
    return MessageDlgOwned(AText, mtConfirmation, MsgDlgButtons({mbYes, mbNo}), this) == mrYes;
}

// --- Binding ---------------------------------------------------------------------------------------

void TfrmMainEquipment::InitData(TObject* ADataObj)
{
    // The pointer belongs to the list bound so far, so it is dropped before anything is rebound.
    // An object that is not a project changes nothing else: the former project and list stay
    // bound.
    FSelectedSet = nullptr;
    if (auto* project = dynamic_cast<TCaProject*>(ADataObj)) {
        FDataObj = project;
        FComponentSetList = dynamic_cast<TCaComponentSetList*>(project->GetComponentSetList());
        // The frame learns the project before the first set is bound to it, and the view is
        // rebound before a row is selected, since the selection depends on the new row count.
        frmCompSetProperties->SetProject(project);
        (void)FMainEquipDataView->SetDataObject(FComponentSetList);
        Rebind();
        SelectRow(1);
        TakeCurrentRowSet();
        BindFrame();
    }
    UpdateMoveButtons(zqgMainEquip->Row());
    UpdateActions();
}

// Stores the form it is given, despite the name. The pointer is not owned; with null, CadModel is
// false and the CAD commands are off.
void TfrmMainEquipment::GetImageForm(IImageForm* AForm) { FImageForm = AForm; }

void TfrmMainEquipment::Clear()
{
    (void)FMainEquipDataView->SetDataObject(nullptr);
    // The view is emptied first, then the selection and the frame, and the project pointers go
    // last. UpdateActions has to follow them, because adding and the import dialog are enabled by
    // FDataObj.
    Rebind();
    FSelectedSet = nullptr;
    frmCompSetProperties->InitData(nullptr);
    frmCompSetProperties->RefreshData();
    frmCompSetProperties->SetProject(nullptr);
    FDataObj = nullptr;
    FComponentSetList = nullptr;
    UpdateMoveButtons(-1);
    UpdateActions();
}

void TfrmMainEquipment::UpdateFrm()
{
    // The mediator's flag asks for the window to come back after work on the drawing. It is
    // cleared once served, so a window the user hides later does not reappear at the next update.
    TCaImageMediator& mediator = TCaImageMediator::GetInstance();
    if (FImageForm && !isVisible() && mediator.GetShowMainEquipmentForm()) {
        show();
        mediator.SetShowMainEquipmentForm(false);
    }
    // A hidden window does not rebind; it notes that a refresh is due and leaves the grid as it
    // is.
    if (!isVisible()) {
        FNeedRefresh = true;
        return;
    }
    FNeedRefresh = false;
    (void)FMainEquipDataView->SetDataObject(FComponentSetList);
    Rebind();
    const int rows = zqgMainEquip->RowCount();
    if (rows > 1) {
        // RowCount includes the title row. The last selected row is kept if it still exists,
        // otherwise the last one is taken: with 4 sets RowCount is 5, so a remembered row 6
        // becomes row 4.
        const int row = FSelectedRow >= 1 && FSelectedRow < rows ? FSelectedRow : rows - 1;
        zqgMainEquip->MoveColRow(std::max(FSelectedCol, 1), row, true, true);
        TakeCurrentRowSet();
    } else {
        FSelectedSet = nullptr;
    }
    BindFrame();
    UpdateMoveButtons(zqgMainEquip->Row());
    UpdateActions();
}

void TfrmMainEquipment::Rebind()
{
    (void)zdpMainEquip->DataBind();
    zqgMainEquip->viewport()->update();
}

// Takes a raw grid row and converts it to a provider row. The title row 0 and the "no selection"
// row -1 give null.
TCaComponentSet* TfrmMainEquipment::SetOfRow(int ARow) const
{
    if (ARow < 1)
        return nullptr;
    return dynamic_cast<TCaComponentSet*>(zdpMainEquip->GetRowDataObj(zqgMainEquip->RawToProviderRow(ARow)));
}

// Reads the grid's own cursor, not FSelectedRow, so it has to run after the rebind and after any
// cursor move.
void TfrmMainEquipment::TakeCurrentRowSet() { FSelectedSet = SetOfRow(zqgMainEquip->Row()); }

void TfrmMainEquipment::BindFrame()
{
    // A null set empties the frame. The check list is hidden again after each binding so that it
    // stays out of sight in this window.
    frmCompSetProperties->InitData(FSelectedSet);
    frmCompSetProperties->RefreshData();
    frmCompSetProperties->chklst_QDDE->hide();
}

void TfrmMainEquipment::Refresh()
{
    // Does not renew FSelectedSet: after sets were added or removed, the caller must run
    // TakeCurrentRowSet first, or the frame is bound to the old set.
    Rebind();
    BindFrame();
}

void TfrmMainEquipment::Notify()
{
    // Does nothing until InitData has supplied a project.
    if (FDataObj)
        FDataObj->NotifyObservers(this);
}

void TfrmMainEquipment::SelectRow(int ARow, int ACol)
{
    // SelectCell is called directly as well, so the state is renewed even when the cursor stays
    // where it was. A row past the end becomes -1: with the title row alone, RowCount is 1 and row
    // 1 selects nothing.
    if (ARow < zqgMainEquip->RowCount() && ARow >= 1)
        zqgMainEquip->MoveColRow(ACol, ARow, true, true);
    SelectCell(ACol, ARow < zqgMainEquip->RowCount() ? ARow : -1);
}

void TfrmMainEquipment::SelectCell(int ACol, int ARow)
{
    // FSelectedSet has to be set before the three calls below, which all read it.
    FSelectedRow = ARow;
    FSelectedCol = ACol;
    FSelectedSet = SetOfRow(ARow);
    UpdateMoveButtons(ARow);
    BindFrame();
    UpdateActions();
}

bool TfrmMainEquipment::event(QEvent* AEvent)
{
    // On the first activation the keyboard focus goes to the parameter grid and the current row is
    // selected. FAlreadyActive is set only once the grid is enabled, so an activation before that
    // is passed over and the next one tries again.
    const bool result = QWidget::event(AEvent);
    if (AEvent->type() == QEvent::WindowActivate && !FAlreadyActive && isVisible()
        && frmCompSetProperties->zqgParamExpr->isEnabled()) {
        FAlreadyActive = true;
        frmCompSetProperties->zqgParamExpr->setFocus();
        SelectCell(1, zqgMainEquip->Row() >= 1 ? zqgMainEquip->Row() : 1);
    }
    return result;
}

// --- Action states ---------------------------------------------------------------------------------

void TfrmMainEquipment::UpdateMoveButtons(int ARow)
{
    // Decides the copy and move buttons; UpdateActions handles the others, which is why callers
    // usually need both.
    if (!FSelectedSet) {
        actCopyCompSet->setEnabled(false);
        actMoveUp->setEnabled(false);
        actMoveDown->setEnabled(false);
        return;
    }
    actCopyCompSet->setEnabled(true);
    // Rows run from 1 to RowCount - 1. With RowCount 4, row 1 cannot go up and row 3 cannot go
    // down; a single set can do neither.
    const int last = zqgMainEquip->RowCount() - 1;
    actMoveUp->setEnabled(ARow != 1);
    actMoveDown->setEnabled(ARow != last);
}

bool TfrmMainEquipment::CadModel() const
{
    // True when an image form is set and the current page is a CAD page whose layout has one of
    // the two names below. No form or no page gives false.
    if (!FImageForm)
        return false;
    TCaBluePrint* page = TCaImageMediator::GetInstance().GetCurBluePrint();
    if (!page || !page->IsCAD())
        return false;
    const QString layout = page->GetLayout();
    return layout == QStringLiteral("模型") || layout == QStringLiteral("klcf_M");
}

void TfrmMainEquipment::UpdateActions()
{
    const bool cad = CadModel();
    actCADIdentify->setVisible(cad);
    // An icon can be chosen, removed or the set deleted with just a selected set; capturing one
    // from the drawing needs the CAD model page too.
    const bool selected = FComponentSetList && FComponentSetList->Count() > 0 && FSelectedSet;
    actGetPicture->setEnabled(selected && cad);
    actOpenFolder->setEnabled(selected);
    actDelPicture->setEnabled(selected);
    actDelete->setEnabled(selected);
    AcAddMainEquip->setEnabled(FDataObj != nullptr);
    actPort->setEnabled(FDataObj != nullptr);
}

// --- Add, delete, move, copy -----------------------------------------------------------------------

void TfrmMainEquipment::AcAddMainEquipExecute()
{
    if (!FDataObj || !FComponentSetList)
        return;
    auto dialog = std::make_unique<TfrmFastAddCompSet>();
    if (!dialog->InitCompStore(FDataObj, nullptr, true))
        return;
    // The modal dialog runs its own event loop, in which this window may be destroyed. The guarded
    // pointer is tested before members are touched again.
    const QPointer<TfrmMainEquipment> self = this;
    if (dialog->exec() == QDialog::Accepted && self) {
        TCaComponentSetList* picked = dialog->GetSelectedCompSetList();
        for (int i = 0; picked && i < picked->Count(); ++i) {
            // The picked sets stay in the dialog's list, so a copy is made for the project and its
            // ownership passes to the list. The dialog must live until the loop is done.
            std::unique_ptr<TCaComponentSet> set = NewMainEquipment(picked->GetSet(i), FComponentSetList);
            (void)FComponentSetList->IOwningList::Add(std::move(set));
            Rebind();
            TakeCurrentRowSet();
            Refresh();
            Notify();
        }
    }
    dialog.reset();
    if (self)
        UpdateMoveButtons(FSelectedRow);
}

// Makes an independent copy of a picked set for the given list. Without the main-equipment flag
// the view's filter would keep the new set out of the grid.
std::unique_ptr<TCaComponentSet> TfrmMainEquipment::NewMainEquipment(const TCaComponentSet* APicked, TCaComponentSetList* AOwner)
{
    auto set = std::make_unique<TCaComponentSet>();
    set->Assign(APicked);
    set->SetOwner(AOwner);
    set->SetIsMainEquipment(true);
    set->SetCompColor(qint32(TColorBuild::GetRandomColor()));
    // Brings the set's model text and the templates' parameters together. The model parameter wins
    // over the specification, and a later template overwrites an earlier one. A template with
    // neither receives the text held so far: if the first gives "A" and the second has no such
    // parameter, the second gets one with "A".
    for (int t = 0; t < set->GetTemplateCount(); ++t) {
        TCaCompParamList* list = set->GetTemplateComponent(t)->GetParamList();
        if (TCaCompParam* model = list->GetItemByCode(ParamCodeModel))
            set->SetCompModel(model->GetParamExpr());
        else if (TCaCompParam* spec = list->GetItemByCode(ParamCodeSpecification))
            set->SetCompModel(spec->GetParamExpr());
        else {
            TCaCompParam* added = list->AddParam(ParamCodeModel, ParamCodeModel, set->GetCompModel(), true,
                                                 QStringLiteral("描述"), ptText, pitInput, etEditBox);
            added->SetParamExpr(set->GetCompModel());
        }
    }
    return set;
}

void TfrmMainEquipment::actDeleteExecute()
{
    if (!FComponentSetList)
        return;
    // Ticked rows take precedence over the selected one. They are collected as set pointers,
    // because row numbers shift as soon as a set is removed.
    QList<TCaComponentSet*> ticked;
    for (int r = 0; r < zdpMainEquip->GetRowCount(); ++r)
        if (zdpMainEquip->GetSelected(r))
            if (auto* set = dynamic_cast<TCaComponentSet*>(zdpMainEquip->GetRowDataObj(r)))
                ticked.append(set);
    if (ticked.isEmpty() && !FSelectedSet) {
        Tell(QStringLiteral("请选择要删除的记录！"), mtInformation);
        return;
    }
    // A set that still holds drawn components must not be deleted. The user is told its name, and
    // true stops the deletion.
    const auto hasDrawings = [this](TCaComponentSet* ASet) {
        if (ASet->Count() <= 0)
            return false;
        Tell(QStringLiteral("构件分类“") + ASet->GetName() + QStringLiteral("”已经存在构件图元，") + QStringLiteral("\r\n")
                 + QStringLiteral("请先删除对应构件图元！"),
             mtInformation);
        return true;
    };
    if (ticked.isEmpty()) {
        if (hasDrawings(FSelectedSet))
            return;
        if (Ask(QStringLiteral("确定删除？"))) {
            // The selection and the frame let go of the set before it leaves the list, so neither
            // keeps a pointer to a removed object.
            TCaComponentSet* gone = FSelectedSet;
            FSelectedSet = nullptr;
            frmCompSetProperties->InitData(nullptr);
            (void)FComponentSetList->Remove(gone);
        }
    } else {
        // All ticked sets are checked before the question is asked, so one set with drawings stops
        // the whole deletion and nothing is half done.
        for (TCaComponentSet* set : ticked)
            if (hasDrawings(set))
                return;
        if (Ask(QStringLiteral("确定删除?"))) {
            FSelectedSet = nullptr;
            frmCompSetProperties->InitData(nullptr);
            for (int i = int(ticked.size()) - 1; i >= 0; --i)
                (void)FComponentSetList->Remove(ticked[i]);
        }
    }
    Rebind();
    // Pulls the cursor back when its row is gone. With 3 sets and the cursor on row 3, deleting
    // that set leaves RowCount 3 and the cursor goes to row 2. With no set left it is not moved.
    if (zqgMainEquip->Row() >= zqgMainEquip->RowCount() && zqgMainEquip->RowCount() > 1)
        zqgMainEquip->MoveColRow(std::max(zqgMainEquip->Col(), 1), zqgMainEquip->RowCount() - 1, true, true);
    TakeCurrentRowSet();
    Refresh();
    Notify();
    FSelectedRow = zqgMainEquip->Row();
    UpdateMoveButtons(FSelectedRow);
    UpdateActions();
}

void TfrmMainEquipment::MoveSelected(bool AUp)
{
    if (!FSelectedSet || !FComponentSetList)
        return;
    // The move happens in the full list, where other sets may lie between two grid neighbours.
    // Going from list index 4 to target 2 is still one row in the grid; a negative target means
    // there is nowhere to go.
    const int at = FComponentSetList->IndexOf(FSelectedSet);
    const int target = AUp ? FComponentSetList->PriorMainEquipCompSet(at) : FComponentSetList->NextMainEquipCompSet(at);
    if (target < 0)
        return;
    const int row = zqgMainEquip->Row();
    if (AUp && at > 0) {
        FComponentSetList->Move(at, target);
        // The rows must be rebound in their new order before the cursor follows the moved set;
        // otherwise the cursor would land on its neighbour.
        Rebind();
        zqgMainEquip->MoveColRow(std::max(zqgMainEquip->Col(), 1), row - 1, true, true);
    } else if (!AUp && at < FComponentSetList->Count() - 1) {
        FComponentSetList->Move(at, target);
        Rebind();
        zqgMainEquip->MoveColRow(std::max(zqgMainEquip->Col(), 1), row + 1, true, true);
    }
    Rebind();
    TakeCurrentRowSet();
    FSelectedRow = zqgMainEquip->Row();
    BindFrame();
    UpdateMoveButtons(zqgMainEquip->Row());
}

void TfrmMainEquipment::actCopyCompSetExecute()
{
    if (!FSelectedSet || !FComponentSetList)
        return;
    (void)FComponentSetList->CopyPasteComponentSet(FSelectedSet);
    Rebind();
    // Selects the last row after the copy, going through SelectRow so that the frame and the
    // buttons change with it.
    SelectRow(zqgMainEquip->RowCount() - 1, std::max(zqgMainEquip->Col(), 1));
}

void TfrmMainEquipment::actPortExecute()
{
    if (!FDataObj)
        return;
    {
        // The block destroys the dialog before the grid is rebound. Its result is not asked for:
        // rows, observers and the project's dirty flag are updated whichever way it was closed.
        TfrmEquipmentExImport dialog;
        dialog.initData(FDataObj);
        dialog.exec();
    }
    Rebind();
    SelectRow(1);
    TakeCurrentRowSet();
    Refresh();
    Notify();
    FDataObj->SetDirty(true);
    UpdateActions();
}

// --- Icons -----------------------------------------------------------------------------------------

const TBitmap32* TfrmMainEquipment::IconOf(TCaComponentSet* ASet)
{
    // A current template decides alone, even if its icon is empty; the set's own icon is used just
    // for a set without one.
    if (!ASet)
        return nullptr;
    if (TCaTemplateComponent* temp = ASet->GetCurrentTemplate())
        return temp->GetIconFile();
    return ASet->GetIconFile();
}

void TfrmMainEquipment::DrawIconCell(int ACol, int ARow, const QRect& ARect)
{
    const TZephraColumn* column = zqgMainEquip->GetColumn(ACol);
    QPainter* canvas = zqgMainEquip->Canvas();
    if (ARow < 1 || !canvas || !column || column->FieldName() != QLatin1String("PictureFile"))
        return;
    canvas->fillRect(ARect, canvas->background());
    const TBitmap32* icon = IconOf(SetOfRow(ARow));
    if (!icon || icon->Empty())
        return;
    // Black is the icon's transparent colour.
    QImage image = icon->Image().convertToFormat(QImage::Format_ARGB32);
    // Alpha is masked out of the test, so pure black of any opacity becomes fully transparent:
    // 0xFF000000 turns to 0, while 0xFF000001 stays. The pixels changed are those of the local
    // image, not of the stored icon.
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == 0)
                line[x] = 0;
    }
    // The icon is drawn unscaled from the top of the cell, at two fifths of the sum of its edges:
    // for a cell from 50 to 125 that is 175 * 2 / 5 = 70.
    canvas->drawImage(QPoint((ARect.left() + ARect.right()) * 2 / 5, ARect.top()), image);
}

void TfrmMainEquipment::actGetPictureExecute()
{
    auto* view = dynamic_cast<ICaCompSetImageForm*>(FImageForm);
    if (!FSelectedSet || !view)
        return;
    TCaImageMediator::GetInstance().StopDrawing(false);
    // The crop ends later, when this window may be gone, so the callback holds a guarded pointer
    // instead of this.
    const QPointer<TfrmMainEquipment> self = this;
    view->StartCropAsNewIcon([self](const QString& AIconFile) {
        if (self)
            self->CropIconFinished(AIconFile);
    });
    // Makes room for cropping on the drawing; CropIconFinished shows the window again.
    hide();
}

void TfrmMainEquipment::CropIconFinished(const QString& AIconFile)
{
    // The icon goes to the set selected when the crop ends. With an empty file name nothing is
    // loaded, but the window is still refreshed and shown.
    if (FSelectedSet)
        if (TCaTemplateComponent* temp = FSelectedSet->GetCurrentTemplate()) {
            try {
                if (!AIconFile.isEmpty() && temp->GetComponentImage()->LoadIconFile(AIconFile))
                    (void)temp->GetComponentImage()->Save();
            } catch (const ECaException& e) {
                Tell(e.Message(), mtError);
            }
        }
    Refresh();
    if (!isVisible())
        show();
}

void TfrmMainEquipment::actOpenFolderExecute()
{
    if (!FSelectedSet || !FSelectedSet->GetCurrentTemplate())
        return;
    const QString folder = AppPath() + CaConsts::SysDataDir + QStringLiteral("构件库/系统构件库/图标/");
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("选择图标"), folder,
                                                      QStringLiteral("图片 (*.bmp *.jpg *.jpeg *.png);;所有文件 (*)"));
    if (!file.isEmpty())
        SetIconFromFile(file);
    else
        Refresh();
}

void TfrmMainEquipment::SetIconFromFile(const QString& AFileName)
{
    // The icon belongs to the current template, so a set without one is left alone.
    TCaTemplateComponent* temp = FSelectedSet ? FSelectedSet->GetCurrentTemplate() : nullptr;
    if (!temp)
        return;
    TCaComponentImage* image = temp->GetComponentImage();
    try {
        // A project not saved yet has no folder: the icon then stays where the image keeps it.
        if (image->LoadIconFile(AFileName) && !GetDocSavePath().isEmpty()) {
            // Path and name are changed between loading and saving: the image is read from the
            // chosen file and written to the project's own folder. The set's GUID as file name
            // keeps sets with equal names apart.
            image->SetLoadSavePath(IncludeTrailingPathDelimiter(GetDocSavePath()) + QStringLiteral("构件分类库/"));
            image->SetFileName(FSelectedSet->GetGUID());
            (void)image->Save();
        }
    } catch (const ECaException& e) {
        Tell(e.Message(), mtError);
    }
    Refresh();
}

void TfrmMainEquipment::actDelPictureExecute()
{
    TCaTemplateComponent* temp = FSelectedSet ? FSelectedSet->GetCurrentTemplate() : nullptr;
    const TBitmap32* icon = temp ? temp->GetIconFile() : nullptr;
    if (!icon || icon->Empty())
        return;
    if (!Ask(QStringLiteral("确定删除该图标?")))
        return;
    try {
        // The set's own image is cleared along with the template's, because IconOf falls back to
        // it when there is no current template. An exception in the first half skips the second
        // and is told to the user.
        TCaComponentImage* own = FSelectedSet->GetComponentImage();
        own->DeleteIconImage();
        (void)own->Save();
        TCaComponentImage* image = temp->GetComponentImage();
        image->DeleteIconImage();
        (void)image->Save();
    } catch (const ECaException& e) {
        Tell(e.Message(), mtError);
    }
    Refresh();
}

// --- Drawing ---------------------------------------------------------------------------------------

void TfrmMainEquipment::actCADIdentifyExecute()
{
    if (!FImageForm || !CadModel() || !FImageForm->GetIsRealBluePrint())
        return;
    TCaImageMediator& mediator = TCaImageMediator::GetInstance();
    // Work in progress on the drawing is ended before picking starts. The show flag is cleared
    // after hiding, so UpdateFrm does not bring the window back until the flag is set again.
    mediator.StopDrawing(false);
    mediator.SetPickupMetafileState(pmPicking);
    hide();
    mediator.SetShowMainEquipmentForm(false);
}

void TfrmMainEquipment::actExitExecute()
{
    close();
    if (FImageForm)
        FImageForm->FocusImage();
    // Clearing the flag keeps a later UpdateFrm from reopening a window the user has left.
    TCaImageMediator::GetInstance().SetShowMainEquipmentForm(false);
}

// --- Editing ---------------------------------------------------------------------------------------

void TfrmMainEquipment::BeforeSetText(int AProviderRow, const QString& AField, const QVariant& AValue, int& AResult)
{
    const QString text = AValue.toString();
    if (AField == QLatin1String("Name")) {
        if (text.trimmed().isEmpty()) {
            Tell(QStringLiteral("名称不能为空!"), mtError);
            AResult = -1;
            return;
        }
        // A name counts as taken together with its specification, so equal names are accepted when
        // the specifications differ.
        auto* set = dynamic_cast<TCaComponentSet*>(zdpMainEquip->GetRowDataObj(AProviderRow));
        if (set && FComponentSetList && FComponentSetList->FindItemByNameAndSpec(text, set->GetCompSpec())) {
            Tell(DuplicateNameHead + text + DuplicateNameTail, mtError);
            AResult = -1;
        }
    } else if (AField == QLatin1String("InstallHeight")) {
        // "2800" and "2.8" pass; an empty height or one with a unit, such as "2800mm", is refused.
        if (text.trimmed().isEmpty() || !IsNumber(text)) {
            Tell(QStringLiteral("安装高度只能为数字！"), mtInformation);
            AResult = -1;
        }
    }
}

void TfrmMainEquipment::AfterSetText(const QString& AField, const QVariant& AValue)
{
    if (AField == QLatin1String("Name")) {
        if (TCaTemplateParamList* list = frmCompSetProperties->TemplateParamList()) {
            // A new name also has to reach the parameters: it is written through the frame's
            // template list and then spread over the inputs of the selected set.
            list->SetParamExpr(AValue.toString());
            if (FSelectedSet)
                FSelectedSet->UpdateAllSysInputParam(list);
        }
    } else if (AField == QLatin1String("InstallPosition")) {
        zqgMainEquip->viewport()->update();
    }
    // Runs after each accepted edit, since the frame may show the changed value; refreshing is
    // followed by hiding the check list again.
    frmCompSetProperties->RefreshData();
    frmCompSetProperties->chklst_QDDE->hide();
    Notify();
}

void TfrmMainEquipment::AfterSetParamText(int AProviderRow, const QVariant& AValue, int& AResult)
{
    // Provider row 0 of the parameter grid is treated as the name. Unlike BeforeSetText, the
    // comparison uses the name alone and covers the whole list, including sets the grid does not
    // show. A match returns before the value is spread to other inputs or observers are told.
    if (AProviderRow == 0 && FComponentSetList) {
        const QString text = AValue.toString();
        for (int i = 0; i < FComponentSetList->Count(); ++i)
            if (FComponentSetList->GetSet(i)->GetName() == text) {
                Tell(DuplicateNameHead + text + DuplicateNameTail, mtError);
                AResult = -1;
                Refresh();
                return;
            }
    }
    if (!FSelectedSet)
        return;
    // The inputs are updated first, so that the refresh and the observers see the new values.
    if (TCaTemplateParamList* list = frmCompSetProperties->TemplateParamList())
        FSelectedSet->UpdateAllSysInputParam(list);
    Refresh();
    Notify();
}
