#include "CommForm/unZephraInplaceEdit.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "CommForm/unZephraBaseGrid.h"
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QStyleHints>

namespace {

bool HasOption(const TZephraBaseGrid* AGrid, TGridOption AOption) { return AGrid && (AGrid->Options() & AOption) != 0; }

// QLineEdit's own limit when the grid sets none.
constexpr int NoLimit = 32767;

} // namespace

QChar GridKeyChar(const QKeyEvent* AEvent)
{
    switch (AEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return QChar(9);
    case Qt::Key_Escape:
        return QChar(27);
    case Qt::Key_Backspace:
        return QChar(8);
    default:
        break;
    }
    const QString text = AEvent->text();
    if (text.isEmpty())
        return QChar();
    QChar ch = text.at(0);
    const Qt::KeyboardModifiers mods = AEvent->modifiers();
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
        const QChar upper = ch.toUpper();
        if (upper >= QLatin1Char('A') && upper <= QLatin1Char('Z'))
            return QChar(upper.unicode() - 'A' + 1);
        if (ch.unicode() >= 32)
            return QChar();
    }
    return ch;
}

TZephraInplaceEdit::TZephraInplaceEdit(QWidget* AOwner) : QLineEdit(AOwner)
{
    setFrame(false);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    QWidget::setVisible(false);
}

void TZephraInplaceEdit::PostChar(QChar Ch)
{
    ++FPostedChars;
    const int key = Ch == QChar(8) ? int(Qt::Key_Backspace) : int(Qt::Key_unknown);
    QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(Ch)));
}

void TZephraInplaceEdit::SetMaxLength(int Value)
{
    FMaxLength = Value;
    setMaxLength(Value > 0 ? Value : NoLimit);
}

void TZephraInplaceEdit::SyncReadOnly()
{
    setReadOnly(FGrid && !FGrid->CanEditModify());
}

void TZephraInplaceEdit::UpdateContents()
{
    clear();
    if (!FGrid)
        return;
    SetEditMask(FGrid->GetEditMask(FGrid->Col(), FGrid->Row()));
    setText(FGrid->GetEditText(FGrid->Col(), FGrid->Row()));
    SetMaxLength(FGrid->GetEditLimit());
    setReadOnly(FMaxLength == -1 || !FGrid->CanEditModify());
}

void TZephraInplaceEdit::InternalMove(const QRect& Loc, bool Redraw)
{
    if (Loc.isEmpty()) {
        Hide();
        return;
    }
    Redraw = Redraw || !isVisible();
    Invalidate();
    setGeometry(Loc);
    raise();
    QWidget::setVisible(true);
    BoundsChanged();
    if (Redraw)
        Invalidate();
    if (FGrid && FGrid->hasFocus())
        setFocus(Qt::OtherFocusReason);
}

void TZephraInplaceEdit::Hide()
{
    if (!isVisible())
        return;
    Invalidate();
    // The grid takes the focus first: hiding a focused widget would pass it down the chain.
    if (hasFocus() && FGrid) {
        FGrid->FFocusFromEditor = true;
        FGrid->setFocus(Qt::OtherFocusReason);
        FGrid->FFocusFromEditor = false;
    }
    QWidget::setVisible(false);
    FCursorChange = false;
}

void TZephraInplaceEdit::Invalidate()
{
    update();
    if (FGrid && FGrid->viewport() == parentWidget())
        FGrid->viewport()->update(geometry());
}

void TZephraInplaceEdit::SetFocus()
{
    if (isVisible())
        setFocus(Qt::OtherFocusReason);
}

void TZephraInplaceEdit::Deselect()
{
    setCursorPosition(text().length());
    deselect();
}

void TZephraInplaceEdit::SetSelStart(int Value)
{
    setCursorPosition(Value);
    FCursorChange = true;
}

void TZephraInplaceEdit::BoundsChanged()
{
    // The line edit keeps 2 pixels left and right of the text itself.
    setTextMargins(0, 2, 0, 0);
    end(false);
    setCursorPosition(cursorPosition());
}

bool TZephraInplaceEdit::AtLeftSide() const
{
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int end = hasSelectedText() ? selectionEnd() : cursorPosition();
    return cursorPosition() == 0 && start == 0 && (end == 0 || end == text().length());
}

bool TZephraInplaceEdit::AtRightSide() const
{
    const int len = text().length();
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int end = hasSelectedText() ? selectionEnd() : cursorPosition();
    return cursorPosition() == len && (start == 0 || !hasSelectedText()) && end == len;
}

void TZephraInplaceEdit::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    if (!FGrid)
        return;
    auto toGrid = [&] {
        FGrid->KeyDown(Key, Shift);
        Key = 0;
    };
    const bool forward = HasOption(FGrid, goAlwaysShowEditor);
    const bool ctrl = Shift & Qt::ControlModifier;
    const Qt::KeyboardModifiers shifts = Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (Key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape:
        toGrid();
        return;
    case Qt::Key_Tab:
        if (!(Shift & Qt::AltModifier)) {
            toGrid();
            return;
        }
        break;
    case Qt::Key_Insert:
        if (shifts == Qt::NoModifier) {
            toGrid();
            return;
        }
        if (shifts == Qt::ShiftModifier && !FGrid->CanEditModify()) {
            Key = 0;
            return;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Home:
        if (forward && (ctrl || AtLeftSide())) {
            toGrid();
            return;
        }
        break;
    case Qt::Key_Right:
    case Qt::Key_End:
        if (forward && (ctrl || AtRightSide())) {
            toGrid();
            return;
        }
        break;
    case Qt::Key_Delete:
        if (ctrl) {
            toGrid();
            return;
        }
        if (!FGrid->CanEditModify()) {
            Key = 0;
            return;
        }
        break;
    case Qt::Key_F2:
        FGrid->DoKeyDown(Key, Shift);
        if (Key == Qt::Key_F2) {
            Deselect();
            Key = 0;
        }
        return;
    default:
        break;
    }
    FGrid->DoKeyDown(Key, Shift);
}

void TZephraInplaceEdit::KeyPress(QChar& Key)
{
    if (!FGrid)
        return;
    FGrid->KeyPress(Key);
    if (Key.isNull())
        return;
    if (Key.unicode() >= 32 && !FGrid->CanEditAcceptKey(Key)) {
        QApplication::beep();
        Key = QChar();
        return;
    }
    if (Key == QChar(9) || Key == QChar(27)) {
        Key = QChar();
        return;
    }
    if (Key == QChar(13)) {
        if (selectionStart() == 0 && selectedText().length() == text().length() && hasSelectedText())
            Deselect();
        else
            selectAll();
        Key = QChar();
        return;
    }
    if ((Key == QChar(8) || Key == QChar(22) || Key == QChar(24) || Key.unicode() >= 32) && !FGrid->CanEditModify())
        Key = QChar();
}

bool TZephraInplaceEdit::event(QEvent* AEvent)
{
    // With tabs between cells the Tab key is the grid's, not the focus chain's.
    if (AEvent->type() == QEvent::KeyPress && HasOption(FGrid, goTabs)) {
        auto* key = static_cast<QKeyEvent*>(AEvent);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && !(key->modifiers() & Qt::AltModifier)) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(AEvent);
}

void TZephraInplaceEdit::keyPressEvent(QKeyEvent* AEvent)
{
    if (!FGrid) {
        QLineEdit::keyPressEvent(AEvent);
        return;
    }
    SyncReadOnly();
    TZephraBaseGrid* grid = FGrid;
    bool passOn = true;
    grid->Guarded([&] {
        int key = AEvent->key();
        Qt::KeyboardModifiers shift = AEvent->modifiers();
        if (key == Qt::Key_Backtab) {
            key = Qt::Key_Tab;
            shift |= Qt::ShiftModifier;
        }
        // A character posted by the grid arrives without its key going down again.
        const bool posted = FPostedChars > 0 && !AEvent->spontaneous();
        if (posted)
            --FPostedChars;
        else {
            KeyDown(key, shift);
            if (key == 0) {
                passOn = false;
                return;
            }
        }
        QChar ch = GridKeyChar(AEvent);
        if (!ch.isNull()) {
            KeyPress(ch);
            if (ch.isNull())
                passOn = false;
        }
    });
    if (passOn && isVisible())
        QLineEdit::keyPressEvent(AEvent);
    AEvent->accept();
}

void TZephraInplaceEdit::keyReleaseEvent(QKeyEvent* AEvent)
{
    if (FGrid) {
        int key = AEvent->key();
        FGrid->KeyUp(key, AEvent->modifiers());
    }
    QLineEdit::keyReleaseEvent(AEvent);
}

void TZephraInplaceEdit::mousePressEvent(QMouseEvent* AEvent)
{
    // A press soon after one on the grid completes the grid's double click.
    if (FGrid && AEvent->button() == Qt::LeftButton && FGrid->FClickTime != 0
        && AEvent->timestamp() - FGrid->FClickTime < quint64(QApplication::styleHints()->mouseDoubleClickInterval())) {
        FGrid->FClickTime = 0;
        DblClick();
    }
    QLineEdit::mousePressEvent(AEvent);
}

void TZephraInplaceEdit::mouseDoubleClickEvent(QMouseEvent* AEvent)
{
    DblClick();
    QLineEdit::mouseDoubleClickEvent(AEvent);
}

void TZephraInplaceEdit::DblClick()
{
    if (FGrid)
        FGrid->Guarded([this] { FGrid->DblClick(); });
}

void TZephraInplaceEdit::wheelEvent(QWheelEvent* AEvent)
{
    if (!FGrid) {
        QLineEdit::wheelEvent(AEvent);
        return;
    }
    const int delta = AEvent->angleDelta().y();
    FGrid->Guarded([&] { FGrid->DoMouseWheel(delta); });
    AEvent->accept();
}

void TZephraInplaceEdit::focusOutEvent(QFocusEvent* AEvent)
{
    QLineEdit::focusOutEvent(AEvent);
    if (FGrid)
        FGrid->GridLeft(QApplication::focusWidget(), AEvent->reason());
}

void TZephraInplaceEdit::contextMenuEvent(QContextMenuEvent* AEvent)
{
    // Paste, cut and clear from the menu change nothing on a read-only cell either.
    SyncReadOnly();
    QLineEdit::contextMenuEvent(AEvent);
}
