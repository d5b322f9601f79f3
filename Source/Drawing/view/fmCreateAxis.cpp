/*
 * Collects spacings for a new axis grid in two string lists and shows the axis grids a page
 * already holds. The providers read the lists through pointers, so code changes a list first and
 * then refreshes its grid. Commands act on the spacing tab in front, and the caller reads both
 * lists once the dialog is accepted. Existing grids come from the page's assistant shapes through
 * FAxisView, which gets its data in InitData(). Deleting one of them changes the page at once and
 * does not wait for OK.
 */
#include "Drawing/view/fmCreateAxis.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaDrawingShape.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/shapes/unCaShapeOrthogonalAxis.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unDialogButtons.h"
#include "CommForm/unZephraGrid.h"
#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString KNumberMessage = QStringLiteral("请输入一个数值！");

// Two tests are needed: the item must be an assistant shape, and the graphic inside it an
// orthogonal axis. A null item or a null graphic gives false.
bool IsAxisShape(TObject* AItem)
{
    auto* shape = dynamic_cast<TCaAssistantShape*>(AItem);
    return shape && dynamic_cast<TCaShapeOrthogonalAxis*>(shape->ShapeGraphic());
}

QWidget* NewTab(QTabWidget* APages, const QString& AName, const QString& ACaption)
{
    auto* tab = new QWidget(APages);
    tab->setObjectName(AName);
    // The layout installs itself on the tab, which then owns it. NewGrid() and the constructor
    // rely on every tab having one.
    new QVBoxLayout(tab);
    APages->addTab(tab, ACaption);
    return tab;
}

QPushButton* NewActionButton(QWidget* AParent, QAction* AAction, const QString& AName)
{
    // The caption is copied once; a later change to the action's text would not reach the button.
    auto* button = new QPushButton(AAction->text(), AParent);
    button->setObjectName(AName);
    // Buttons in a QDialog are auto-default, so Enter could otherwise press one of these commands.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, AAction, &QAction::trigger);
    return button;
}

} // namespace

TfrmCreateAxis::TfrmCreateAxis(QWidget* AParent)
    : QDialog(AParent), FAxisView(std::make_unique<TPlainDataView>())
{
    // Set before the providers are created, since each of them is given objectName().
    setObjectName(QStringLiteral("frmCreateAxis"));
    setWindowTitle(QStringLiteral("创建轴网"));
    AcBatch = new QAction(QStringLiteral("添加"), this);
    AcDelete = new QAction(QStringLiteral("删除"), this);
    AcClear = new QAction(QStringLiteral("清空"), this);
    AcDelAxis = new QAction(QStringLiteral("删除轴网"), this);

    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);

    pnlLeft = new QWidget(this);
    pnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    auto* left = new QVBoxLayout(pnlLeft);
    left->setContentsMargins(0, 0, 0, 0);
    pgAxis = new QTabWidget(pnlLeft);
    pgAxis->setObjectName(QStringLiteral("pgAxis"));
    tbsHorizontal = NewTab(pgAxis, QStringLiteral("tbsHorizontal"), QStringLiteral("水平间距"));
    tbsVertical = NewTab(pgAxis, QStringLiteral("tbsVertical"), QStringLiteral("垂直间距"));
    thgHorizontal = NewGrid(tbsHorizontal, QStringLiteral("thgHorizontal"));
    thgVertical = NewGrid(tbsVertical, QStringLiteral("thgVertical"));
    left->addWidget(pgAxis);
    body->addWidget(pnlLeft, 1);

    pnlCommand = new QWidget(this);
    pnlCommand->setObjectName(QStringLiteral("pnlCommand"));
    auto* command = new QVBoxLayout(pnlCommand);
    grpBatch = new QGroupBox(QStringLiteral("批量"), pnlCommand);
    auto* batch = new QFormLayout(grpBatch);
    edtDist = new QLineEdit(QStringLiteral("3000"), grpBatch);
    edtDist->setObjectName(QStringLiteral("edtDist"));
    edtDist->setMaxLength(9);
    batch->addRow(QStringLiteral("间距："), edtDist);
    cmbNum = new QComboBox(grpBatch);
    cmbNum->setObjectName(QStringLiteral("cmbNum"));
    cmbNum->setEditable(true);
    for (int i = 1; i <= 100; ++i)
        cmbNum->addItem(IntToStr(i));
    // The entries start at 1, so index 9 preselects "10". The box is editable, which is why
    // AcBatchExecute() parses its text instead of using the index.
    cmbNum->setCurrentIndex(9);
    batch->addRow(QStringLiteral("个数："), cmbNum);
    btnBatch = NewActionButton(grpBatch, AcBatch, QStringLiteral("btnBatch"));
    batch->addRow(btnBatch);
    command->addWidget(grpBatch);
    btnDelete = NewActionButton(pnlCommand, AcDelete, QStringLiteral("btnDelete"));
    btnClear = NewActionButton(pnlCommand, AcClear, QStringLiteral("btnClear"));
    command->addWidget(btnDelete);
    command->addWidget(btnClear);
    command->addStretch();
    body->addWidget(pnlCommand);

    pgTools = new QTabWidget(this);
    pgTools->setObjectName(QStringLiteral("pgTools"));
    tbsNumber = NewTab(pgTools, QStringLiteral("tbsNumber"), QStringLiteral("轴网值"));
    tbsAxis = NewTab(pgTools, QStringLiteral("tbsAxis"), QStringLiteral("已存在的轴网"));
    thgNumber = NewGrid(tbsNumber, QStringLiteral("thgNumber"));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("新轴网名称:"), tbsNumber));
    edtAxisName = new QLineEdit(tbsNumber);
    edtAxisName->setObjectName(QStringLiteral("edtAxisName"));
    nameRow->addWidget(edtAxisName);
    // QLayout itself has no addLayout(); the cast holds because NewTab() installs a QVBoxLayout.
    // The name row lands below the grid, which was added first.
    static_cast<QVBoxLayout*>(tbsNumber->layout())->addLayout(nameRow);
    thgAxis = NewGrid(tbsAxis, QStringLiteral("thgAxis"));
    btnDelAxis = NewActionButton(tbsAxis, AcDelAxis, QStringLiteral("btnDelAxis"));
    tbsAxis->layout()->addWidget(btnDelAxis);
    body->addWidget(pgTools, 1);

    // The call fills in btnOk and btnCancel, so they can be used only after it.
    layout->addLayout(NewOkCancelRow(this, &btnOk, &btnCancel));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

    // Gives 100 values: row 0 is "100", row 29 is "3000" and row 99 is "10000".
    for (int value = 100; value <= 10000; value += 100)
        FNumberList << IntToStr(value);
    // The providers keep the addresses of these members and read them on every request, so the
    // lists may still be empty here and can change later without a new provider.
    zdpHorizontal = NewListProvider(QStringLiteral("zdpHorizontal"), &FHorizontalList, QStringLiteral("Dist"), true);
    zdpVertical = NewListProvider(QStringLiteral("zdpVertical"), &FVerticalList, QStringLiteral("Dist"), true);
    zdpNumber = NewListProvider(QStringLiteral("zdpNumber"), &FNumberList, QStringLiteral("Number"), false);
    thgHorizontal->AddColumn(QStringLiteral("Index"), QStringLiteral("序号"), 50)->SetCanEdit(false);
    thgHorizontal->AddColumn(QStringLiteral("Dist"), QStringLiteral("间距"), 100);
    thgVertical->AddColumn(QStringLiteral("Index"), QStringLiteral("序号"), 50)->SetCanEdit(false);
    thgVertical->AddColumn(QStringLiteral("Dist"), QStringLiteral("间距"), 100);
    thgNumber->AddColumn(QStringLiteral("Index"), QStringLiteral("序号"), 50)->SetCanEdit(false);
    thgNumber->AddColumn(QStringLiteral("Number"), QStringLiteral("数值"), 100)->SetCanEdit(false);
    thgHorizontal->SetProvider(zdpHorizontal.get());
    thgVertical->SetProvider(zdpVertical.get());
    thgNumber->SetProvider(zdpNumber.get());

    zdpAxis = std::make_unique<TZephraDataProvider>(QStringLiteral("zdpAxis"), objectName());
    zdpAxis->AddField(QStringLiteral("Index"));
    zdpAxis->AddField(QStringLiteral("Name"), QString(), zdpString);
    zdpAxis->AddField(QStringLiteral("Visible"), QString(), zdpBoolean);
    // Only Index is answered here, as the row counted from 1. For the other fields the value and
    // AResult are left as they came in.
    zdpAxis->OnGetProviderText = [](TObject*, int ARow, const QString& AField, QString& AValue, int& AResult) {
        if (AField == QStringLiteral("Index")) {
            AValue = IntToStr(ARow + 1);
            AResult = 0;
        }
    };
    // Set before InitData() hands the view its data, so that the test is in place when items are
    // bound.
    FAxisView->OnBeforeDataItemBind = [](TObject* AItem, bool& CanBind) { CanBind = IsAxisShape(AItem); };
    thgAxis->AddColumn(QStringLiteral("Index"), QStringLiteral("序号"), 50)->SetCanEdit(false);
    thgAxis->AddColumn(QStringLiteral("Name"), QStringLiteral("名称"), 120);
    thgAxis->AddColumn(QStringLiteral("Visible"), QStringLiteral("可见"), 50)->SetButtonStyle(tgbsCheckBox);
    LinkGridToView(thgAxis, zdpAxis.get(), FAxisView.get());

    // A click copies the standard value into the distance box for a later batch; a double-click
    // appends it straight to the active spacing list.
    thgNumber->OnClick = [this](TZephraBaseGrid*) {
        // The grid's row is not a list index until it is converted. The range test then covers a
        // click that hits no value.
        const int row = thgNumber->RawToProviderRow(thgNumber->Row());
        if (row >= 0 && row < FNumberList.size())
            edtDist->setText(FNumberList[row]);
    };
    thgNumber->OnDblClick = [this](TZephraBaseGrid*) {
        const int row = thgNumber->RawToProviderRow(thgNumber->Row());
        if (row >= 0 && row < FNumberList.size()) {
            ActiveList() << FNumberList[row];
            ActiveGrid()->RefreshView();
        }
    };
    connect(AcBatch, &QAction::triggered, this, &TfrmCreateAxis::AcBatchExecute);
    connect(AcDelete, &QAction::triggered, this, &TfrmCreateAxis::AcDeleteExecute);
    connect(AcClear, &QAction::triggered, this, &TfrmCreateAxis::AcClearExecute);
    connect(AcDelAxis, &QAction::triggered, this, &TfrmCreateAxis::AcDelAxisExecute);
    // Connected last because adding the first tab already emits currentChanged, and the slot uses
    // btnOk and btnCancel, which do not exist at that point.
    connect(pgTools, &QTabWidget::currentChanged, this, &TfrmCreateAxis::ToolsTabChanged);
    resize(720, 460);
}

TfrmCreateAxis::~TfrmCreateAxis()
{
    // Members are destroyed before the QDialog base deletes its child widgets, so the grids
    // outlive the providers and the view. Without this detaching they would keep pointers to freed
    // objects.
    UnlinkGridFromView(thgAxis, zdpAxis.get(), FAxisView.get());
    for (TZephraGrid* grid : {thgHorizontal, thgVertical, thgNumber})
        grid->SetProvider(nullptr);
}

// AParent must already have a layout, as the tabs from NewTab() do.
TZephraGrid* TfrmCreateAxis::NewGrid(QWidget* AParent, const QString& AName)
{
    auto* grid = new TZephraGrid(AParent);
    grid->setObjectName(AName);
    grid->SetFixedCols(0);
    AParent->layout()->addWidget(grid);
    return grid;
}

// The callbacks capture the address of AList, so the list must live as long as the provider. The
// members are declared with the lists ahead of the providers, so the providers are destroyed
// first.
std::unique_ptr<TZephraDataProvider> TfrmCreateAxis::NewListProvider(const QString& AName, const QStringList* AList,
                                                                     const QString& AValueField, bool AEditable)
{
    auto provider = std::make_unique<TZephraDataProvider>(AName, objectName());
    provider->AddField(QStringLiteral("Index"));
    provider->AddField(AValueField);
    provider->OnGetProviderRowCount = [AList](TObject*, int& ACount) { ACount = int(AList->size()); };
    const auto text = [AList, AValueField](TObject*, int ARow, const QString& AField, QString& AValue, int& AResult) {
        // A row outside the list leaves the value and AResult untouched, so 0 is reported only
        // with a real text.
        if (ARow < 0 || ARow >= AList->size())
            return;
        AValue = AField == QStringLiteral("Index") ? IntToStr(ARow + 1) : (*AList)[ARow];
        AResult = 0;
    };
    // Display and editing share one function, so the editor opens with the same text the cell
    // shows.
    provider->OnGetProviderText = text;
    provider->OnGetProviderEditText = text;
    if (AEditable) {
        // Dropping const is valid because the editable lists are non-const members of the dialog.
        // A provider made with AEditable false never gets this write path.
        auto* list = const_cast<QStringList*>(AList);
        provider->OnBeforeSetProviderEidtText = [list, AValueField](TObject*, int ARow, const QString& AField,
                                                                    QVariant& AValue, int& AResult) {
            // Starts as refused, so each early return rejects the edit; 0 is set only after the
            // list has taken the text.
            AResult = -1;
            if (AField != AValueField || ARow < 0 || ARow >= list->size())
                return;
            double number = 0;
            // The parsed number serves only as a check. The list keeps the typed text without
            // outer blanks, so an accepted "3000.0" is not rewritten as "3000".
            if (!TryStrToFloat(AValue.toString(), number)) {
                MessageDlg(KNumberMessage, mtInformation, MsgDlgButtons({mbOK}));
                return;
            }
            (*list)[ARow] = AValue.toString().trimmed();
            AResult = 0;
        };
    }
    return provider;
}

// A null page returns false and changes nothing. Otherwise the pointer is kept without ownership,
// and AcDelAxisExecute() uses it later, so the page must outlive the dialog's use.
bool TfrmCreateAxis::InitData(TCaBluePrint* ABluePrint)
{
    if (!ABluePrint)
        return false;
    FCaBluePrint = ABluePrint;
    // The view needs its data before RefreshAxisList() binds and redraws the grid.
    FAxisView->SetDataObject(ABluePrint->GetAssistantShapeList());
    RefreshAxisList();
    edtAxisName->setText(QStringLiteral("新轴网"));
    return true;
}

// Must choose by the same test as ActiveGrid(), or a command would change one list and refresh the
// grid of the other. Any tab but the vertical one counts as horizontal.
QStringList& TfrmCreateAxis::ActiveList() { return pgAxis->currentWidget() == tbsVertical ? FVerticalList : FHorizontalList; }

TZephraGrid* TfrmCreateAxis::ActiveGrid() const { return pgAxis->currentWidget() == tbsVertical ? thgVertical : thgHorizontal; }

// Both inputs are parsed before the list is touched, so a bad count or distance adds nothing and
// puts the focus on the faulty box.
void TfrmCreateAxis::AcBatchExecute()
{
    qint32 count = 0;
    if (!TryStrToInt(cmbNum->currentText().trimmed(), count)) {
        MessageDlg(KNumberMessage, mtInformation, MsgDlgButtons({mbOK}));
        cmbNum->setFocus();
        return;
    }
    double dist = 0;
    if (!TryStrToFloat(edtDist->text(), dist)) {
        MessageDlg(KNumberMessage, mtInformation, MsgDlgButtons({mbOK}));
        edtDist->setFocus();
        return;
    }
    QStringList& list = ActiveList();
    // A count of 3 with distance 3000 appends three equal entries after the existing ones. Zero or
    // a negative count passes the parse but adds none.
    for (int i = 0; i < count; ++i)
        list << FloatToStr(dist);
    ActiveGrid()->RefreshView();
}

void TfrmCreateAxis::AcDeleteExecute()
{
    TZephraGrid* grid = ActiveGrid();
    QStringList& list = ActiveList();
    const int row = grid->RawToProviderRow(grid->Row());
    // Also ends the command when the list is empty or no row is current.
    if (row < 0 || row >= list.size())
        return;
    // Later spacings move up by one. The Index column is computed from the row, so the numbering
    // stays without gaps.
    list.removeAt(row);
    grid->RefreshView();
}

void TfrmCreateAxis::AcClearExecute()
{
    // Any answer other than Yes keeps the list. Only the tab in front is cleared; the other
    // direction keeps its spacings.
    if (MessageDlg(QStringLiteral("确定要清空吗？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes)
        return;
    ActiveList().clear();
    ActiveGrid()->RefreshView();
}

// On the existing-grids tab there is nothing to confirm, since a deletion there has already taken
// effect. OK and the spacing panels are hidden and the remaining button reads as an exit.
void TfrmCreateAxis::ToolsTabChanged(int)
{
    const bool existing = pgTools->currentWidget() == tbsAxis;
    pnlLeft->setVisible(!existing);
    pnlCommand->setVisible(!existing);
    btnOk->setVisible(!existing);
    btnCancel->setText(existing ? QStringLiteral("退出") : QStringLiteral("取消"));
}

void TfrmCreateAxis::RefreshAxisList()
{
    // The provider is bound again before the redraw, so that the grid draws from the current
    // contents of the view.
    zdpAxis->DataBind();
    thgAxis->RefreshView();
}

void TfrmCreateAxis::AcDelAxisExecute()
{
    const int row = thgAxis->RawToProviderRow(thgAxis->Row());
    // The row counts within FAxisView, not within the page's full list of assistant shapes, so the
    // item must be fetched from the view.
    if (row < 0 || row >= FAxisView->Count() || !FCaBluePrint)
        return;
    auto* shape = dynamic_cast<TCaAssistantShape*>(FAxisView->GetItem(row));
    // Also stops on a failed cast, because IsAxisShape() is false for null; GetName() below
    // therefore has a valid shape.
    if (!IsAxisShape(shape))
        return;
    if (MessageDlg(QStringLiteral("确定删除轴网[") + shape->GetName() + QStringLiteral("]吗？"), mtConfirmation,
                   MsgDlgButtons({mbYes, mbNo})) == mrNo)
        return;
    FCaBluePrint->GetAssistantShapeList()->Remove(shape);
    // The view is given the list again after the removal and before the refresh, so it does not go
    // on showing the shape just taken out.
    FAxisView->SetDataObject(FCaBluePrint->GetAssistantShapeList());
    RefreshAxisList();
}
