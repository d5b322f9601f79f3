// The component library window: the store's tree grid, its colours and type marks, the actions'
// rules, the search, the unlock of the system library, "属性" and the save after each change.
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/foundation/ui/unInputBox.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaStorage.h"
#include "BusiModel/foundation/unInstallSettings.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "CommForm/compviews/unCaPartsTreeView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include "Forms/component_forms/unFrmSysCompProperties.h"
#include "Forms/component_forms/unFrmSysCompSetPicture.h"
#include "Forms/library_forms/unCaCompStoreClipBoard.h"
#include "Forms/library_forms/unFrmLibraryPanels.h"
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The node codes tell the row kinds apart. Any other code counts as a class row, so a new kind of
// node would be treated as a class unless IsClassRow learns of it.
const QString CodeComponent = QStringLiteral("构件");
const QString CodeSet = QStringLiteral("构件分类");
const QColor CurrentColor(169, 178, 202);
const QColor OddRowColor(232, 255, 255);
// The windows these commands open are not part of the program yet.

// The mark of a digitiser type (1 point, 2 line, 3 segment, 4 area) in a square.
void DrawTypeMark(QPainter& APainter, int AType, const QRect& ASquare)
{
    // Pen, brush and antialiasing are changed below, and the painter belongs to the grid, so its
    // state is put back at the end.
    APainter.save();
    APainter.setRenderHint(QPainter::Antialiasing);
    // An inset of 3 pixels on each side leaves a mark of 12 by 12 in an 18 pixel square.
    const QRectF mark = QRectF(ASquare).adjusted(3, 3, -3, -3);
    const QColor ink(0, 0, 160);
    APainter.setPen(QPen(ink, 1.5));
    switch (AType) {
    case tdtPoint: APainter.setBrush(ink); APainter.drawEllipse(mark.center(), 2.5, 2.5); break;
    case tdtLines: APainter.drawLine(mark.bottomLeft(), mark.topRight()); break;
    case tdtSegment:
        APainter.drawPolyline(QPolygonF({mark.bottomLeft(), QPointF(mark.center().x(), mark.top()), mark.bottomRight()}));
        break;
    // The area is a framed box with a translucent fill. Any value without a case would land here
    // too, so GridDrawCell checks the range before calling.
    default: APainter.setBrush(QColor(0, 0, 160, 60)); APainter.drawRect(mark); break;
    }
    APainter.restore();
}

} // namespace

TfrmComponentStore::TfrmComponentStore(QWidget* AParent)
    : QWidget(AParent), zdpComponentStore(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpComponentStore"),
                                                                                QStringLiteral("TfrmComponentStore"))),
      FBaseItemCompDataView(std::make_unique<TCaPartsTreeView>()), FClipBoard(std::make_unique<TCaCompStoreClipBoard>())
{
    // The provider and the view already exist here, while the widgets are built below in the order
    // they depend on each other: actions before the tool bar and menu, the grid before it is
    // linked, and the search box before the first UpdateActions.
    setObjectName(QStringLiteral("TfrmComponentStore"));
    setWindowTitle(QStringLiteral("构件库"));
    FClipBoard->OnAfterCopyItemAssign = [](TCaCompStoreClipBoard*, TObject*, TObject*) {};
    FClipBoard->OnAfterPasteItemAssign = [](TCaCompStoreClipBoard*, TObject*, TObject*, TObject*) {};
    FClipBoard->OnAfterPasteEvent = [](TCaCompStoreClipBoard*) {};

    // Makes an action owned by the window that runs a member function. The object name equals the
    // member's name.
    const auto action = [this](const char* AName, const QString& ACaption, QStyle::StandardPixmap AIcon, void (TfrmComponentStore::*AExec)()) {
        auto* a = new QAction(style()->standardIcon(AIcon), ACaption, this);
        a->setObjectName(QLatin1String(AName));
        connect(a, &QAction::triggered, this, [this, AExec] { (this->*AExec)(); });
        return a;
    };
    actAddFromSysCompStore = action("actAddFromSysCompStore", QStringLiteral("系统构件"), QStyle::SP_DriveHDIcon,
                                    &TfrmComponentStore::actAddFromSysCompStoreExecute);
    actAddFromSysCompStore->setToolTip(QStringLiteral("从系统构件库中添加"));
    AcNewItem = action("AcNewItem", QStringLiteral("新构件"), QStyle::SP_FileIcon, &TfrmComponentStore::AcNewItemExecute);
    actNewSubItem = action("actNewSubItem", QStringLiteral("新子构件"), QStyle::SP_FileDialogNewFolder,
                           &TfrmComponentStore::actNewSubItemExecute);
    AcProperties = action("AcProperties", QStringLiteral("属性"), QStyle::SP_FileDialogDetailedView,
                          &TfrmComponentStore::AcPropertiesExecute);
    AcDeleteItem = action("AcDeleteItem", QStringLiteral("删除构件"), QStyle::SP_TrashIcon, &TfrmComponentStore::AcDeleteItemExecute);
    actDeleteType = action("actDeleteType", QStringLiteral("删除类型"), QStyle::SP_DialogDiscardButton,
                           &TfrmComponentStore::actDeleteTypeExecute);
    actQDDEGuid = action("actQDDEGuid", QStringLiteral("清单指引"), QStyle::SP_FileDialogListView, &TfrmComponentStore::actQDDEGuidExecute);
    actLibManager = action("actLibManager", QStringLiteral("导入导出"), QStyle::SP_DialogSaveButton,
                           &TfrmComponentStore::actLibManagerExecute);
    actMoveUp = action("actMoveUp", QStringLiteral("上移"), QStyle::SP_ArrowUp, &TfrmComponentStore::actMoveUpExecute);
    actMoveDown = action("actMoveDown", QStringLiteral("下移"), QStyle::SP_ArrowDown, &TfrmComponentStore::actMoveDownExecute);
    AcCopy = action("AcCopy", QStringLiteral("复制"), QStyle::SP_FileLinkIcon, &TfrmComponentStore::AcCopyExecute);
    AcPaste = action("AcPaste", QStringLiteral("粘贴"), QStyle::SP_DialogApplyButton, &TfrmComponentStore::AcPasteExecute);
    actExit = new QAction(QStringLiteral("退出"), this);
    actExit->setObjectName(QStringLiteral("actExit"));
    // The window is a plain widget, so leaving means rejecting the dialog that hosts it. In any
    // other host the action does nothing.
    connect(actExit, &QAction::triggered, this, [this] {
        if (auto* dialog = qobject_cast<QDialog*>(window()))
            dialog->reject();
    });

    tbTools = new QToolBar(this);
    tbTools->setObjectName(QStringLiteral("tbTools"));
    tbTools->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tbTools->setIconSize(QSize(16, 16));
    tbTools->addActions({actAddFromSysCompStore, AcNewItem, actNewSubItem, AcProperties, AcDeleteItem, actDeleteType, actQDDEGuid,
                         actLibManager, actMoveUp, actMoveDown});
    // The button exists only once the action has been added to the tool bar, so this must come
    // after addActions.
    btnProperties = qobject_cast<QToolButton*>(tbTools->widgetForAction(AcProperties));
    popMenu = new QMenu(this);
    popMenu->setObjectName(QStringLiteral("popMenu"));
    popMenu->addAction(AcProperties);
    popMenu->addSeparator();
    popMenu->addActions({AcNewItem, actNewSubItem, AcDeleteItem});
    popMenu->addSeparator();
    popMenu->addActions({AcCopy, AcPaste, actQDDEGuid});
    // The popup's rules depend on the clipboard as well as the row, so they are worked out each
    // time the menu opens.
    connect(popMenu, &QMenu::aboutToShow, this, [this] { UpdatePopupActions(); });

    zqgComponentStore = new TZephraGrid(this);
    zqgComponentStore->setObjectName(QStringLiteral("zqgComponentStore"));
    zqgComponentStore->SetTitleRows(1);
    zqgComponentStore->SetFixedCols(0);
    zqgComponentStore->SetDefaultRowHeight(18);
    zqgComponentStore->SetOptions(TGridOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect |
                                               goColSizing | goRowSelect));
    // The field names are keys: the provider's text handler and GridDrawCell compare against them,
    // so a rename must be made in all places.
    const std::tuple<QString, QString, int> columns[] = {{QStringLiteral("Name"), QStringLiteral("名称"), 460},
                                                         {QStringLiteral("ChsCompDirect"), QStringLiteral("构件走向"), 100},
                                                         {QStringLiteral("DigitizerType"), QStringLiteral("数字化类型"), 98}};
    for (const auto& [field, title, width] : columns) {
        zdpComponentStore->AddField(field);
        zqgComponentStore->AddColumn(field, title, width);
    }
    zqgComponentStore->SetGridViewState(gvTreeGrid);
    zqgComponentStore->SetDrawExpandCellCol(0);
    FBaseItemCompDataView->OnBeforeDataItemBind = [](TObject*, bool& ASkip) { ASkip = false; };
    // Ties the grid to the provider and the view, which the window owns separately. The destructor
    // undoes this link.
    LinkGridToView(zqgComponentStore, zdpComponentStore.get(), FBaseItemCompDataView.get());
    // The node knows no direction: a component row shows its component's.
    zdpComponentStore->OnGetProviderText = [this](TObject*, int ARow, const QString& AField, QString& AValue, int&) {
        // Only the direction column is filled here; the other fields keep the value they came
        // with.
        if (AField != QStringLiteral("ChsCompDirect"))
            return;
        // The provider counts data rows from 0, while ComponentOfRow expects grid rows with the
        // title included: with one title row, provider row 0 is grid row 1. Rows that are not
        // components keep their text.
        if (auto* comp = ComponentOfRow(ARow + zqgComponentStore->TitleRows()))
            AValue = comp->GetChsCompDirect();
    };
    zqgComponentStore->OnGetCellParams = [this](TZephraGrid*, int ACol, int ARow, const QString& AField, QFont& AFont,
                                                QColor& AFontColor, QColor& ABackground) {
        GridCellParams(ACol, ARow, AField, AFont, AFontColor, ABackground);
    };
    zqgComponentStore->OnDrawCell = [this](TZephraGrid*, int ACol, int ARow, const QRect& ARect, TGridDrawState) {
        GridDrawCell(ACol, ARow, ARect);
    };
    zqgComponentStore->OnDblClick = [this](TZephraBaseGrid*) { AcPropertiesExecute(); };
    zqgComponentStore->OnAfterSelectCell = [this](TZephraGrid*, int, int, int, int ANewRow) {
        // FSelectedRow must be set before UpdateActions, which reads it for the move and
        // delete-type rules. The whole viewport is repainted because the old row loses its
        // highlight while the new one gains it.
        FSelectedRow = ANewRow;
        zqgComponentStore->viewport()->update();
        UpdateActions();
    };
    zqgComponentStore->OnMouseUp = [this](TZephraBaseGrid* ASender, Qt::MouseButton AButton, Qt::KeyboardModifiers, int X, int Y) {
        if (AButton == Qt::RightButton)
            popMenu->popup(ASender->viewport()->mapToGlobal(QPoint(X, Y)));
    };
    // The grid, its viewport and the search box are all watched, so eventFilter sees the unlock
    // key whichever of them has the focus.
    zqgComponentStore->installEventFilter(this);
    zqgComponentStore->viewport()->installEventFilter(this);

    auto* lblSearch = new QLabel(QStringLiteral("搜索："), this);
    edtSearch = new QLineEdit(this);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->installEventFilter(this);
    connect(edtSearch, &QLineEdit::textChanged, this, [this](const QString& AText) { edtSearchChange(AText); });
    lblNotice = new QLabel(QStringLiteral("本界面所有操作都会自动保存，不可撤消。"), this);
    btnExit = new QPushButton(QStringLiteral("退出"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    // The button goes through the action, so both ways out share one handler.
    connect(btnExit, &QPushButton::clicked, actExit, &QAction::trigger);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblSearch);
    bottom->addWidget(edtSearch);
    bottom->addWidget(lblNotice, 1);
    bottom->addWidget(btnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tbTools);
    layout->addWidget(zqgComponentStore, 1);
    layout->addLayout(bottom);
    // Must come last, since the rules read both the grid's row and the text of the search box.
    UpdateActions();
}

TfrmComponentStore::~TfrmComponentStore()
{
    // The grid is a child widget and is deleted by the QWidget base destructor, after the provider
    // and view held by unique pointers are gone. Unlinking here keeps it from reaching them in
    // between.
    UnlinkGridFromView(zqgComponentStore, zdpComponentStore.get(), FBaseItemCompDataView.get());
    FBaseItemCompDataView->SetDataObject(nullptr);
}

void TfrmComponentStore::ChangeAble(TCompSetSoure AType)
{
    // Sets the store type and the lock that the rest of the window obeys. It must run before
    // InitShowParts, which picks the store by this type. Only the system store starts locked, and
    // a type other than the two named keeps the present title.
    FStoreType = AType;
    IsReadOnly = AType == ctSysStore;
    if (AType == ctSysStore)
        setWindowTitle(QStringLiteral("系统构件库"));
    else if (AType == ctCustomStore)
        setWindowTitle(QStringLiteral("自定义构件库"));
    DisableAction(IsReadOnly);
}

void TfrmComponentStore::DisableAction(bool AReadOnly)
{
    // A coarse switch by the lock alone; UpdateActions then narrows it by the current row. Copy
    // and paste are not touched there, so their state holds until the popup menu opens.
    for (QAction* a : {AcNewItem, actNewSubItem, AcDeleteItem, actDeleteType, actQDDEGuid, AcCopy, AcPaste, actLibManager})
        a->setEnabled(!AReadOnly);
    actAddFromSysCompStore->setVisible(!AReadOnly);
    UpdateActions();
}

void TfrmComponentStore::InitShowParts()
{
    FPartsShown = true;
    // A type other than system or custom leaves no store; the grid is then bound to nothing and
    // the commands that need a store return early.
    FCaComponentStore = FStoreType == ctSysStore ? CurSysCompStore() : FStoreType == ctCustomStore ? CurUserCompStore() : nullptr;
    if (FCaComponentStore)
        FCaComponentStore->Expand(true);
    Rebind();
    // Row 0 is the title, so the first data row is 1. With no data the cursor goes to row 0, and
    // FSelectedRow 1 then finds no node, which the rules take as nothing selected.
    zqgComponentStore->MoveColRow(0, zqgComponentStore->RowCount() > 1 ? 1 : 0, true, true);
    FSelectedRow = 1;
    UpdateActions();
}

void TfrmComponentStore::UpdateFrm()
{
    if (isVisible())
        update();
}

void TfrmComponentStore::Rebind()
{
    // The order matters: the view gets its object, the provider then collects the rows from the
    // view, and the grid finally reads the provider. Nodes fetched before a rebind should not be
    // used after it.
    FBaseItemCompDataView->SetDataObject(FCaComponentStore);
    zdpComponentStore->DataBind();
    zqgComponentStore->RefreshView();
}

void TfrmComponentStore::RebindAt(int ARawRow)
{
    // Rebinds and returns to the given row as nearly as the new row count allows. Callers must
    // take the row number before the rebind.
    Rebind();
    const int last = zqgComponentStore->RowCount() - 1;
    // The inner min keeps the lower bound from passing the upper one, which std::clamp requires.
    // With last 5, row 9 becomes 5 and row 0 becomes 1; with only the title left the result is 0,
    // and with no rows at all it is -1 and the cursor is not moved.
    const int row = std::clamp(ARawRow, std::min(1, last), last);
    if (row >= 0)
        zqgComponentStore->MoveColRow(0, row, true, true);
    FSelectedRow = zqgComponentStore->Row();
    UpdateActions();
}

// === rows =============================================================================================

TCaPartsBaseViewItem* TfrmComponentStore::NodeOfRow(int ARawRow) const
{
    // Grid rows include the title, provider rows do not. The title, rows beyond the data and
    // objects of another type all give null, so the row helpers below need no range checks of
    // their own.
    const int row = zqgComponentStore->RawToProviderRow(ARawRow);
    if (ARawRow <= 0 || row < 0 || row >= zdpComponentStore->GetRowCount())
        return nullptr;
    return dynamic_cast<TCaPartsBaseViewItem*>(zdpComponentStore->GetRowDataObj(row));
}

TObject* TfrmComponentStore::ObjectOfRow(int ARawRow) const
{
    TCaPartsBaseViewItem* node = NodeOfRow(ARawRow);
    return node ? node->GetDataObject() : nullptr;
}

TCaSysComponent* TfrmComponentStore::ComponentOfRow(int ARawRow) const
{
    TCaPartsBaseViewItem* node = NodeOfRow(ARawRow);
    // The code is tested as well as the type, so a node of another kind never passes for a
    // component even if it carries one.
    return node && node->GetCode() == CodeComponent ? dynamic_cast<TCaSysComponent*>(node->GetDataObject()) : nullptr;
}

TCaSysComponentSet* TfrmComponentStore::SetOfRow(int ARawRow) const
{
    TCaPartsBaseViewItem* node = NodeOfRow(ARawRow);
    return node && node->GetCode() == CodeSet ? dynamic_cast<TCaSysComponentSet*>(node->GetDataObject()) : nullptr;
}

bool TfrmComponentStore::IsClassRow(int ARawRow) const
{
    TCaPartsBaseViewItem* node = NodeOfRow(ARawRow);
    // An empty row is not a class row, so the result is not simply the opposite of being a
    // component or a set.
    return node && node->GetCode() != CodeComponent && node->GetCode() != CodeSet;
}

TCaSysComponent* TfrmComponentStore::SelectedComponent() const { return ComponentOfRow(zqgComponentStore->Row()); }

int TfrmComponentStore::IndexInOwner(int ARawRow, IList** AList) const
{
    // Finds the row's place in its owner's list. The list is written to AList even on failure,
    // then as null, and the index is -1 when the row has no item or its owner is no list.
    auto* item = dynamic_cast<TCaBaseItem*>(ObjectOfRow(ARawRow));
    auto* list = item ? dynamic_cast<IList*>(item->GetOwner()) : nullptr;
    if (AList)
        *AList = list;
    return list ? list->IndexOf(item) : -1;
}

// === actions' rules ===================================================================================

void TfrmComponentStore::UpdateActions()
{
    // Two rows are in use: the grid's own current row drives properties and new sub-items, while
    // FSelectedRow drives moving and deleting a type. Whoever moves the cursor in code has to keep
    // FSelectedRow in step.
    const int row = zqgComponentStore->Row();
    const bool component = ComponentOfRow(row);
    const bool set = SetOfRow(row);
    AcProperties->setEnabled(component || set);
    AcNewItem->setEnabled(!IsReadOnly);
    actNewSubItem->setEnabled(!IsReadOnly && component);
    AcDeleteItem->setEnabled(!IsReadOnly);
    // Deleting a type applies to class rows alone, never to a component or a set.
    actDeleteType->setEnabled(!IsReadOnly && IsClassRow(FSelectedRow));
    actQDDEGuid->setEnabled(!IsReadOnly);
    actLibManager->setEnabled(!IsReadOnly);
    actAddFromSysCompStore->setEnabled(!IsReadOnly);
    IList* list = nullptr;
    const int index = IndexInOwner(FSelectedRow, &list);
    // Moving works on the owner's list, so it is refused for components, for rows without such a
    // list and while a search text is set. The test for the list comes first, which lets the lines
    // below use it without a check.
    const bool movable = !IsReadOnly && !ComponentOfRow(FSelectedRow) && NodeOfRow(FSelectedRow) && list && index >= 0 &&
                         edtSearch->text().isEmpty();
    // In a list of three, index 0 can only move down, index 2 only up, and index 1 both ways.
    actMoveUp->setEnabled(movable && index > 0);
    actMoveDown->setEnabled(movable && index < list->Count() - 1);
}

void TfrmComponentStore::UpdatePopupActions()
{
    const int row = zqgComponentStore->Row();
    // Everything in the popup needs an unlocked window and a real node on the current row.
    const bool current = !IsReadOnly && NodeOfRow(row);
    const bool component = ComponentOfRow(row);
    const bool set = SetOfRow(row);
    AcCopy->setEnabled(current && (component || set));
    bool paste = current && FClipBoard->CopyCount() > 0;
    // A copied set can be pasted only on a set row; anything else goes on a set or a component
    // row. An empty clipboard skips this test, and paste stays off.
    if (paste)
        paste = SameText(FClipBoard->GetClipClassName(), QStringLiteral("TCaSysComponentSet")) ? set : set || component;
    AcPaste->setEnabled(paste);
}

// === drawing ==========================================================================================

void TfrmComponentStore::GridCellParams(int ACol, int ARow, const QString& AField, QFont& AFont, QColor& AFontColor,
                                        QColor& ABackground)
{
    // The shared rules run first and are final for title rows. For data rows their background and
    // font colour are overwritten below, so only their change of the font remains.
    ApplyGridColorRules(zqgComponentStore, ACol, ARow, AField, AFont, AFontColor, ABackground);
    if (ARow < zqgComponentStore->TitleRows())
        return;
    TCaPartsBaseViewItem* node = NodeOfRow(ARow);
    // The current row and nodes marked as selected share one colour, which wins over the striping.
    // Otherwise odd grid rows are tinted, beginning with row 1 under the title, and even ones are
    // white.
    if (ARow == zqgComponentStore->Row() || (node && node->GetSelected()))
        ABackground = CurrentColor;
    else
        ABackground = ARow % 2 ? OddRowColor : QColor(Qt::white);
    AFontColor = Qt::black;
}

void TfrmComponentStore::GridDrawCell(int ACol, int ARow, const QRect& ARect)
{
    // Takes over just two kinds of cell: the name of a row that is not a component, and the type
    // mark of a component. Every other cell returns early and is left as the grid drew it.
    QPainter* canvas = zqgComponentStore->Canvas();
    TCaPartsBaseViewItem* node = NodeOfRow(ARow);
    const TZephraColumn* column = zqgComponentStore->GetColumn(ACol);
    if (!canvas || !node || !column)
        return;
    QFont font = canvas->font();
    QColor fontColor = Qt::black;
    QColor background;
    // The colours are worked out again because both branches paint over the cell and must match
    // the highlight and stripes of the rest of the row.
    GridCellParams(ACol, ARow, column->FieldName(), font, fontColor, background);
    if (column->FieldName() == QLatin1String("Name") && node->GetCode() != CodeComponent) {
        // Group rows read across the row.
        const QRect wide = ARect.adjusted(0, 0, 6 * zqgComponentStore->ColWidths(ACol), 0);
        // The rectangle is widened by six times the column's width, so a 460 pixel name column
        // gives 3220 pixels and a long group name can run on over the columns to its right.
        canvas->fillRect(wide, background);
        canvas->setPen(fontColor);
        canvas->drawText(QRect(wide.left() + 7, wide.top() + 4, wide.width() - 7, wide.height()), Qt::AlignLeft | Qt::AlignTop,
                         node->GetName());
        return;
    }
    auto* comp = node->GetCode() == CodeComponent ? dynamic_cast<TCaSysComponent*>(node->GetDataObject()) : nullptr;
    if (column->FieldName() != QLatin1String("DigitizerType") || !comp)
        return;
    const int type = comp->GetDigitizerType();
    // This check guards the index into the texts below, which relies on the four types being
    // consecutive: line, the second type, takes Texts[1].
    if (type < tdtPoint || type > tdtArea)
        return;
    static const char* const Texts[] = {"点", "线", "线段", "面积"};
    canvas->fillRect(ARect, background);
    // The mark takes a square at the left and the text what remains. In a cell of 98 by 18 the
    // square is 18 wide and the text gets 80; a cell no wider than it is high shows the mark
    // alone.
    const int side = std::min(ARect.width(), ARect.height());
    DrawTypeMark(*canvas, type, QRect(ARect.left(), ARect.top(), side, side));
    if (ARect.width() > ARect.height()) {
        canvas->setPen(fontColor);
        canvas->drawText(QRect(ARect.left() + side, ARect.top() + 3, ARect.width() - side, ARect.height() - 3),
                         Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8(Texts[type - tdtPoint]));
    }
}

// === search and unlock ================================================================================

void TfrmComponentStore::edtSearchChange(const QString& AText)
{
    // Blanks around the text do not count, so typing only spaces equals an empty search. An empty
    // text is still handed to the view, which clears the former search.
    const QString text = AText.trimmed();
    FBaseItemCompDataView->SetSearchStr(text);
    if (!text.isEmpty())
        FBaseItemCompDataView->SetSearchChange(true);
    // The store stays the view's data object, so binding the provider again is enough and a full
    // Rebind is not needed.
    zdpComponentStore->DataBind();
    zqgComponentStore->RefreshView();
    if (zqgComponentStore->RowCount() > 1)
        zqgComponentStore->MoveColRow(0, 1, true, true);
    // Puts the cursor on the first row that is a component or is not expanded. If row 1 is an open
    // class, row 2 an open set and row 3 a component, row 3 is chosen. If none fits, the cursor
    // stays on row 1.
    for (int r = 1; r < zqgComponentStore->RowCount(); ++r)
        if (TCaPartsBaseViewItem* node = NodeOfRow(r); node && (!node->GetExpanded() || node->GetCode() == CodeComponent)) {
            zqgComponentStore->MoveColRow(0, r, true, true);
            break;
        }
    // Read back from the grid rather than taken from the loop, so it is right whether or not a row
    // was found.
    FSelectedRow = zqgComponentStore->Row();
    UpdateActions();
}

bool TfrmComponentStore::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // The key matters only while the system store is locked; after unlocking, or in another store,
    // it passes through as ordinary input.
    if (AEvent->type() == QEvent::KeyPress && IsReadOnly && FStoreType == ctSysStore) {
        auto* key = static_cast<QKeyEvent*>(AEvent);
        const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::AltModifier;
        // Both modifiers must be down, and further ones such as Shift are ignored by the mask.
        // Returning true keeps the key from also deleting text in the search box.
        if (key->key() == Qt::Key_Backspace && (key->modifiers() & both) == both) {
            UnlockStore();
            return true;
        }
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

void TfrmComponentStore::UnlockStore()
{
    if (!IsReadOnly)
        return;
    // Asks until the entry is right or the box is cancelled. Each round makes a new box, so it
    // starts empty, and cancelling leaves the lock untouched.
    for (;;) {
        TfrmInputBox box(this);
        box.InitData(QStringLiteral("密码输入框"), QStringLiteral("请输入解锁密码"), QString(), false);
        box.SetPasswordChar(QLatin1Char('*'));
        if (box.ShowModal() != mrOk)
            return;
        // The result is taken before the entry is cleared, and the clearing comes before the
        // message, so the typed text is not kept while the message is open.
        const bool right = box.edtText->text().trimmed() == InstallSettings().SysStoreUnlockPassword;
        box.edtText->clear();
        if (right)
            break;
        (void)MessageDlgOwned(QStringLiteral("密码错误，请重新输入！"), mtInformation, MsgDlgButtons({mbOK}), this);
    }
    // The lock must be lifted before UpdateActions, which reads it and narrows the actions enabled
    // here to the current row. The store type stays that of the system store, so a new call of
    // ChangeAble locks the window again.
    IsReadOnly = false;
    for (QAction* a : {AcNewItem, AcDeleteItem, actDeleteType, actQDDEGuid, actLibManager})
        a->setEnabled(true);
    // The store keeps a lock flag of its own, which has to follow the window's.
    if (FCaComponentStore)
        FCaComponentStore->SetIsReadOnly(false);
    UpdateActions();
}

// === properties and saving ============================================================================

bool TfrmComponentStore::EditComponentProperties(TCaSysComponent* AComp)
{
    // Returns true only when the dialog was accepted. It does not save or rebind; the caller does
    // both.
    if (!AComp || !FCaComponentStore)
        return false;
    // The dialog is read-only exactly while this window is.
    FCaComponentStore->SetIsReadOnly(IsReadOnly);
    // The image needs the store's root path before the dialog is set up, as InitData follows
    // further down.
    if (TCaComponentImage* image = AComp->GetComponentImage())
        image->SetLoadSavePath(FCaComponentStore->GetRootPath());
    // The state is recorded before the dialog can change the component, so that a cancel can bring
    // it back.
    FComponentMemenTo = std::make_unique<TCaSysComponentMemenTo>();
    FComponentMemenTo->MemenTo(AComp);
    TfrmSysCompProperties dialog(this);
    dialog.SetIsChildComp(!AComp->IsRootComp());
    // If InitData fails, the dialog is not shown and the case counts as a cancel. The recorded
    // state is then restored as well.
    const bool ok = dialog.InitData(AComp) && dialog.exec() == mrOk;
    if (!ok)
        FComponentMemenTo->RestoreTo(AComp);
    FComponentMemenTo.reset();
    return ok;
}

void TfrmComponentStore::AcPropertiesExecute()
{
    if (!FCaComponentStore)
        return;
    // A set row opens the picture dialog, and its changes are saved only if the window is
    // unlocked. There is no rebind here, unlike for a component.
    if (TCaSysComponentSet* set = SetOfRow(zqgComponentStore->Row())) {
        TfrmSysCompSetPicture dialog(this);
        dialog.InitCompSet(set);
        dialog.BtnEnabled(!IsReadOnly);
        if (dialog.exec() == mrOk && !IsReadOnly)
            SaveStore();
        return;
    }
    TCaSysComponent* comp = SelectedComponent();
    if (!comp)
        return;
    // The row number is kept because the rebind below collects the rows anew, and RebindAt needs
    // it to return to the same place.
    const int row = zqgComponentStore->Row();
    const bool ok = EditComponentProperties(comp);
    // An accepted component has its root set entered in the store's type list before the rebind,
    // so the rows are collected with the list up to date. A component without a root set skips
    // this.
    if (ok)
        if (TCaSysComponentSet* set = comp->GetRootCompSet())
            FCaComponentStore->AddToTypeList(set);
    // Runs after a cancel too, so the grid shows the restored state.
    RebindAt(row);
    // An accepted dialog in a locked window is not written to disk.
    if (ok && !IsReadOnly)
        SaveStore();
}

void TfrmComponentStore::SaveStore()
{
    if (!FCaComponentStore)
        return;
    ProcessPaintMessages();
    ShowBusyProgress(QStringLiteral("正在保存构件库..."), false, true);
    // Starts as a failure, so an exception that leaves Save without a result is reported like an
    // error code. Only 0 means success.
    int result = -1;
    QString reason;
    {
        // The guard closes the busy display when this block ends, whether Save returns or throws,
        // and so before the error message opens.
        const auto hide = qScopeGuard([] { HideBusyProgress(true); });
        try {
            // A library exception is turned into the reason shown to the user; exceptions of other
            // types go on to the caller once the guard has run.
            result = FCaComponentStore->Save();
        } catch (const ECaException& e) {
            reason = e.Message();
        }
    }
    // The message names the store's file, and the reason follows on a line of its own only if an
    // exception gave one. The changes stay in memory after a failed save.
    if (result != 0)
        (void)MessageDlgOwned(QStringLiteral("保存构件库出错：") + StorageFilePath(FCaComponentStore->GetLoadSavePath(),
                                                                                FCaComponentStore->GetStorageFileName()) + (reason.isEmpty() ? QString() : QStringLiteral("\n") + reason),
                              mtError, MsgDlgButtons({mbOK}), this);
}
