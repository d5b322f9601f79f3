/*
 * Builds the list window, links its grid to a provider and a data view, and turns arrow keys, the
 * two buttons and clicks on the locate mark into calls on the drawing form. Keys pass through
 * RunAction to the two actions, whose handlers find the component of the neighbouring row, locate
 * it and then move the current row. The enabled state of the actions is shared: it marks the ends
 * of the list and holds back further input while a locate runs. The drawing form is a borrowed
 * pointer, and without one a locate ends in the not-found message.
 */
#include "Drawing/controller/ui/fmLocateShape.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/quantities/unCaSubTotalTreeView.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/unCaImageMediator.h"
#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The locate mark drawn in every row that holds an object: a target with cross hairs.
QPixmap LocateIcon()
{
    QPixmap icon(16, 16);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1E, 0x5A, 0xC8), 1.5));
    p.drawEllipse(QRectF(3, 3, 10, 10));
    p.drawLine(QPointF(8, 0.5), QPointF(8, 5));
    p.drawLine(QPointF(8, 11), QPointF(8, 15.5));
    p.drawLine(QPointF(0.5, 8), QPointF(5, 8));
    p.drawLine(QPointF(11, 8), QPointF(15.5, 8));
    // The dot is filled without an outline; 6.5 plus half of 3 gives 8, the centre that the circle
    // and the cross hairs share.
    p.setBrush(QColor(0xD0, 0x20, 0x20));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(6.5, 6.5, 3, 3));
    return icon;
}

} // namespace

// Members are initialised in the order the header declares them, so each panel exists before the
// children that take it as their parent.
TfrmLocateShape::TfrmLocateShape(QWidget* AParent)
    : QWidget(AParent, Qt::Tool), CategoryPanelGroup1(new QGroupBox(this)), ctgPnlComp(new QGroupBox(CategoryPanelGroup1)),
      zqgComp(new TZephraGrid(ctgPnlComp)), ctgPnlNav(new QGroupBox(QStringLiteral("快捷键：上一个——↑；下一个——↓"), CategoryPanelGroup1)),
      btnLast(new QToolButton(ctgPnlNav)), btnNext(new QToolButton(ctgPnlNav)),
      actLast(new QAction(QStringLiteral("上一个"), this)), actNext(new QAction(QStringLiteral("下一个"), this)),
      tmr1(new QTimer(this)), ToolBarImages(LocateIcon()),
      zdpComp(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpComp"), QStringLiteral("frmLocateShape"))),
      FpdvComp(std::make_unique<TPlainDataView>())
{
    setObjectName(QStringLiteral("frmLocateShape"));
    setWindowTitle(QStringLiteral("反查图元"));
    resize(240, 320);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CategoryPanelGroup1);
    auto* group = new QVBoxLayout(CategoryPanelGroup1);
    group->setContentsMargins(2, 2, 2, 2);
    group->addWidget(ctgPnlComp, 1);
    group->addWidget(ctgPnlNav);
    auto* list = new QVBoxLayout(ctgPnlComp);
    list->setContentsMargins(2, 2, 2, 2);
    list->addWidget(zqgComp);
    // A checkable panel stands for the folding panel: unchecked is folded.
    ctgPnlComp->setCheckable(true);
    // Folding hides the grid before the height is fitted, so that FitHeight works from the size
    // hint of the folded panel.
    connect(ctgPnlComp, &QGroupBox::toggled, this, [this](bool AOpen) {
        zqgComp->setVisible(AOpen);
        FitHeight();
    });
    auto* nav = new QHBoxLayout(ctgPnlNav);
    nav->addWidget(btnLast);
    nav->addWidget(btnNext);
    btnLast->setDefaultAction(actLast);
    btnNext->setDefaultAction(actNext);
    btnLast->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnNext->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(actLast, &QAction::triggered, this, [this] { actLastExecute(); });
    connect(actNext, &QAction::triggered, this, [this] { actNextExecute(); });
    tmr1->setSingleShot(true);
    setFocusPolicy(Qt::StrongFocus);

    zdpComp->AddField(QStringLiteral("Index"), QStringLiteral("Index"), zdpInteger);
    zdpComp->AddField(QStringLiteral("ConvLocate"), QStringLiteral("ConvLocate"));
    // Provider rows start at 0, so row 0 is numbered 1.
    zdpComp->OnGetProviderText = [this](TObject*, int ARow, const QString& AField, QString& AValue, int& AResult) {
        if (AField == QStringLiteral("Index")) {
            // The blank rows of an empty list stay blank.
            AValue = ARow >= 0 && zdpComp->GetRowDataObj(ARow) ? QString::number(ARow + 1) : QString();
            AResult = 0;
        } else if (AField == QStringLiteral("ConvLocate")) {
            // The cell has no text because OnDrawCell paints the locate mark into it.
            AValue.clear();
            AResult = 0;
        }
    };
    zqgComp->SetFixedCols(0);
    zqgComp->AddColumn(QStringLiteral("Index"), QStringLiteral("序号"), 50)->SetCanEdit(false);
    zqgComp->AddColumn(QStringLiteral("ConvLocate"), QStringLiteral("定位"), 40, tgbsNone)->SetCanEdit(false);
    zqgComp->SetDefaultRowHeight(20);
    LinkGridToView(zqgComp, zdpComp.get(), FpdvComp.get());
    zqgComp->OnDrawCell = [this](TZephraGrid* Sender, int ACol, int ARow, const QRect& Rect, TGridDrawState) {
        QPainter* canvas = Sender->Canvas();
        if (!canvas || ARow < Sender->TitleRows() || Sender->Columns()->Count() < 2)
            return;
        const TZephraColumn* column = Sender->GetColumn(ACol);
        if (!column || column->FieldName() != QStringLiteral("ConvLocate"))
            return;
        // A blank row has no data object and so gets no mark. The raw grid row has to be converted
        // first, since the provider counts its rows differently.
        if (!zdpComp->GetRowDataObj(Sender->RawToProviderRow(ARow)))
            return;
        canvas->fillRect(Rect, Sender->Color());
        const QSize size = ToolBarImages.size();
        // Centres the mark: in a cell 40 wide and 20 high, the 16 by 16 icon starts 12 from the
        // left and 2 from the top.
        canvas->drawPixmap(Rect.left() + (Rect.width() - size.width()) / 2, Rect.top() + (Rect.height() - size.height()) / 2,
                           ToolBarImages);
    };
    zqgComp->OnMouseDown = [this](TZephraBaseGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) { GridMouseDown(X, Y); };
    zqgComp->OnClick = [this](TZephraBaseGrid*) { UpdateActions(); };
    // Key is zeroed only when an action ran. At the end of the list the action is disabled and the
    // key is left as it came.
    zqgComp->OnKeyDown = [this](TZephraBaseGrid*, int& Key, Qt::KeyboardModifiers) {
        if ((Key == Qt::Key_Up && RunAction(actLast)) || (Key == Qt::Key_Down && RunAction(actNext)))
            Key = 0;
    };
    UpdateActions();
}

TfrmLocateShape::~TfrmLocateShape()
{
    FImageForm = nullptr;
    // The provider and the view are members and are destroyed before the QWidget base deletes the
    // grid, so the grid must let go of them here.
    UnlinkGridFromView(zqgComp, zdpComp.get(), FpdvComp.get());
}

void TfrmLocateShape::InitData(const QString& CurComp, TObject* AData, int RowIndex)
{
    ctgPnlComp->setTitle(CurComp);
    // The new data is bound and the grid refreshed before the row is set, because RowIndex refers
    // to the rows of the new list.
    FpdvComp->SetDataObject(AData);
    zdpComp->DataBind();
    zqgComp->RefreshView();
    zqgComp->SetRow(RowIndex);
    zqgComp->SetCol(1);
    // Folding goes through the toggled handler, which hides the grid and fits the height. The
    // signal comes only on a change, so a list that is already folded keeps its size.
    ctgPnlComp->setChecked(false);
    UpdateActions();
}

void TfrmLocateShape::Clear()
{
    FpdvComp->SetDataObject(nullptr);
    zdpComp->DataBind();
    zqgComp->RefreshView();
    UpdateActions();
}

void TfrmLocateShape::ShowForm(bool AShow)
{
    // Asking to show the window during another operation hides it if it was visible.
    setVisible(AShow && TCaImageMediator::GetInstance().GetOpFunc() == opNone);
}

void TfrmLocateShape::UpdateActions()
{
    // Row counts raw grid rows, title included, so the first component sits in row 1. With a
    // RowCount of 4, row 1 allows only the next step, row 2 both and row 3 only the previous one.
    const int row = zqgComp->Row();
    actLast->setEnabled(row > 1);
    actNext->setEnabled(row < zqgComp->RowCount() - 1);
}

bool TfrmLocateShape::RunAction(QAction* AAction)
{
    if (!AAction->isEnabled())
        return false;
    AAction->trigger();
    return true;
}

TCaComponent* TfrmLocateShape::RowComponent(int ARow) const
{
    // A row holds either the component itself or a view item that refers to one. Null means there
    // is nothing to locate, and callers test for it.
    TObject* obj = zdpComp->GetRowDataObj(zqgComp->RawToProviderRow(ARow));
    if (auto* comp = dynamic_cast<TCaComponent*>(obj))
        return comp;
    if (auto* row = dynamic_cast<TSimpleViewComp*>(obj))
        return dynamic_cast<TCaComponent*>(row->GetRelateCaComponent());
    return nullptr;
}

bool TfrmLocateShape::LocateComponent(TCaComponent* AComp)
{
    // With both actions off, RunAction and GridMouseDown refuse input, so a key or click handled
    // while the drawing form works or the message is open cannot start a second locate.
    actLast->setEnabled(false);
    actNext->setEnabled(false);
    // The guard covers both returns. It runs before the callers move the current row, which is why
    // they call UpdateActions again after SetRow.
    auto enable = qScopeGuard([this] {
        actLast->setEnabled(true);
        actNext->setEnabled(true);
        UpdateActions();
    });
    if (FImageForm && FImageForm->LocateShapeBy(AComp, false, true))
        return true;
    MessageDlg(QStringLiteral("该构件找不到对应的图形！"), mtInformation, MsgDlgButtons({mbOK}));
    return false;
}

void TfrmLocateShape::actLastExecute()
{
    // The row moves even when the component has no shape or the row holds none, so one such entry
    // does not stop the stepping. From row 3, row 2 is located first and then becomes current.
    const int row = zqgComp->Row() - 1;
    if (TCaComponent* comp = RowComponent(row))
        LocateComponent(comp);
    if (row >= 0)
        zqgComp->SetRow(row);
    UpdateActions();
}

void TfrmLocateShape::actNextExecute()
{
    const int row = zqgComp->Row() + 1;
    if (TCaComponent* comp = RowComponent(row))
        LocateComponent(comp);
    if (row < zqgComp->RowCount())
        zqgComp->SetRow(row);
    UpdateActions();
}

void TfrmLocateShape::GridMouseDown(int X, int Y)
{
    if (!actLast->isEnabled() && !actNext->isEnabled())
        return;
    // Column 0 holds the row number, and a click there does not locate; the mark is in column 1.
    const TGridCoord cell = zqgComp->MouseCoord(X, Y);
    if (cell.X < 1 || cell.Y < 0)
        return;
    TCaComponent* comp = RowComponent(cell.Y);
    if (!comp)
        return;
    if (!LocateComponent(comp))
        zqgComp->RefreshView();
}

void TfrmLocateShape::closeEvent(QCloseEvent* AEvent)
{
    // With no owning command, this closes like an ordinary window.
    if (!FOwnerCommand) {
        QWidget::closeEvent(AEvent);
        return;
    }
    // The window stays; ending the command hides and clears it.
    AEvent->ignore();
    TCaImageMediator::GetInstance().SetCommand(nullptr);
}

void TfrmLocateShape::keyPressEvent(QKeyEvent* AEvent)
{
    // Serves the keys when the window itself has the focus, as after enterEvent; the grid has its
    // own handler. Keys that ran no action go on to QWidget.
    if ((AEvent->key() == Qt::Key_Up && RunAction(actLast)) || (AEvent->key() == Qt::Key_Down && RunAction(actNext))) {
        AEvent->accept();
        return;
    }
    QWidget::keyPressEvent(AEvent);
}

void TfrmLocateShape::enterEvent(QEnterEvent* AEvent)
{
    // The arrow keys reach the list without a click first.
    if (!isActiveWindow())
        activateWindow();
    setFocus();
    QWidget::enterEvent(AEvent);
}

void TfrmLocateShape::FitHeight()
{
    // Folded, the window shrinks to its two panels. Unfolded, it grows to at least 320 but keeps a
    // greater height: 90 becomes 320, while 500 stays.
    if (!ctgPnlComp->isChecked())
        resize(width(), ctgPnlComp->sizeHint().height() + ctgPnlNav->sizeHint().height() + 8);
    else
        resize(width(), std::max(height(), 320));
}
