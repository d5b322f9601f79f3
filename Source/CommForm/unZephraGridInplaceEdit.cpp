/*
 * Shows and edits one grid cell as text, with a button that can open a pick list or a calendar.
 * UpdateContents takes the button style from the grid's current cell, and SetEditStyle points
 * FActiveList at the matching drop-down, which is created on first use. DropDown and CloseUp open
 * and close that window, and FListVisible records which state it is in. A choice accepted in
 * CloseUp goes into the text and is announced through textEdited. FTypedOverList settles whether
 * Enter takes the highlighted item or keeps what was typed.
 */
#include "CommForm/unZephraGridInplaceEdit.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "CommForm/unZephraGrid.h"
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

namespace {

// A pause of more than two seconds between keys starts the list's search text afresh.
constexpr int SearchRestartMs = 2000;
constexpr int SearchMaxLength = 32;
// Row height that DropDown falls back on when the list is empty or gives no positive size hint.
constexpr int PickItemHeight = 16;

// A drop-down is a window of its own beside the editor that never takes the activation (a
// tool-tip window is the one kind that no platform activates when it shows).
void MakePopup(QWidget* AWidget)
{
    // These flags make the widget a top-level window whatever its parent, so its position and
    // geometry are in screen coordinates. DropDown and mouseMoveEvent both count on that.
    AWidget->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    AWidget->setAttribute(Qt::WA_ShowWithoutActivating);
    AWidget->setFocusPolicy(Qt::NoFocus);
    AWidget->hide();
}

} // namespace

// --- pick list ---------------------------------------------------------------------------------

TPopupListBox::TPopupListBox(IComboEditZephra* AEditor, QWidget* AParent) : QListWidget(AParent), FEditor(AEditor)
{
    MakePopup(this);
    setFrameShape(QFrame::Box);
    // DropDown measures row 0 alone and multiplies by the number of rows, which holds only while
    // all rows are equally high.
    setUniformItemSizes(true);
    // The timer has to run before the first key arrives, because keyPressEvent reads the elapsed
    // time before it restarts it.
    FSearchTick.start();
}

// Searches as the user types: "A" followed within two seconds by "p" looks for the first item
// starting with "Ap", case included. Without a match the highlight stays put. Backspace and Escape
// drop the whole search text, and keys that produce no printable character, such as the arrows,
// keep their usual list behaviour.
void TPopupListBox::keyPressEvent(QKeyEvent* AEvent)
{
    const int key = AEvent->key();
    if (key == Qt::Key_Backspace || key == Qt::Key_Escape) {
        FSearchText.clear();
        AEvent->accept();
        return;
    }
    const QString text = AEvent->text();
    if (text.isEmpty() || !text.at(0).isPrint()) {
        QListWidget::keyPressEvent(AEvent);
        return;
    }
    if (FSearchTick.elapsed() > SearchRestartMs)
        FSearchText.clear();
    FSearchTick.restart();
    // At the limit further characters are dropped, but the search still runs with the text
    // gathered so far.
    if (FSearchText.length() < SearchMaxLength)
        FSearchText += text.at(0);
    for (int i = 0; i < count(); ++i)
        if (item(i)->text().startsWith(FSearchText)) {
            setCurrentRow(i);
            break;
        }
    AEvent->accept();
}

// The base class handles the release first, so the highlight is settled before the editor reads
// the current item. The cast is needed because the interface offers CloseUp alone, while
// ListMouseUp belongs to the concrete editor.
void TPopupListBox::mouseReleaseEvent(QMouseEvent* AEvent)
{
    QListWidget::mouseReleaseEvent(AEvent);
    if (AEvent->button() == Qt::LeftButton)
        if (auto* editor = dynamic_cast<TZephraGridInplaceEdit*>(FEditor))
            editor->ListMouseUp(AEvent->globalPosition().toPoint());
}

// --- calendar ----------------------------------------------------------------------------------

TPopupMonthCalendar::TPopupMonthCalendar(IComboEditZephra* AEditor, QWidget* AParent)
    : QCalendarWidget(AParent), FEditor(AEditor)
{
    MakePopup(this);
    setGridVisible(false);
    connect(this, &QCalendarWidget::clicked, this, [this] { FEditor->CloseUp(true); });
}

// Accepting the ShortcutOverride makes Qt deliver Enter and Escape as ordinary key presses, so
// they reach keyPressEvent instead of triggering a shortcut of the window, such as a default
// button.
bool TPopupMonthCalendar::event(QEvent* AEvent)
{
    if (AEvent->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(AEvent);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape) {
            AEvent->accept();
            return true;
        }
    }
    return QCalendarWidget::event(AEvent);
}

// Enter closes the calendar and takes the selected date; Escape closes it and leaves the text
// alone.
void TPopupMonthCalendar::keyPressEvent(QKeyEvent* AEvent)
{
    const int key = AEvent->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        FEditor->CloseUp(key != Qt::Key_Escape);
        AEvent->accept();
        return;
    }
    QCalendarWidget::keyPressEvent(AEvent);
}

// Each wheel event moves the date by one day whatever the size of its delta: down goes to the next
// day, up to the previous one. A purely horizontal turn has a vertical delta of 0 and changes
// nothing.
void TPopupMonthCalendar::wheelEvent(QWheelEvent* AEvent)
{
    const int delta = AEvent->angleDelta().y();
    if (delta != 0)
        setSelectedDate(selectedDate().addDays(delta < 0 ? 1 : -1));
    AEvent->accept();
}

// --- editor ------------------------------------------------------------------------------------

TZephraGridInplaceEdit::TZephraGridInplaceEdit(QWidget* AOwner) : TZephraInplaceEdit(AOwner)
{
    // The button is as wide as the style's scroll bars; this replaces the initial 16 before
    // anything is laid out.
    FButtonWidth = qApp->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

TZephraGridInplaceEdit::~TZephraGridInplaceEdit()
{
    // The drop-downs are windows of their own; they go with the editor.
    delete FPickList;
    delete FPopupMonthCalendar;
}

TZephraGrid* TZephraGridInplaceEdit::ZephraGrid() const { return dynamic_cast<TZephraGrid*>(Grid()); }

// The edit style is set before the base class loads the text, so the margins already fit the
// cell's button. Without a provider-bound grid the editor behaves as the plain base editor.
void TZephraGridInplaceEdit::UpdateContents()
{
    TZephraGrid* grid = ZephraGrid();
    if (!grid) {
        TZephraInplaceEdit::UpdateContents();
        return;
    }
    const int col = grid->Col();
    const int row = grid->Row();
    switch (grid->GetCellButtonStyle(col, row)) {
    case tgbsCheckBox:
        SetEditStyle(esCheckBox);
        break;
    case tgbsEllipsis:
        SetEditStyle(esEllipsis);
        break;
    case tgbsDropDown:
        SetEditStyle(esPickList);
        break;
    case tgbsDateTime:
        SetEditStyle(esCalendar);
        break;
    default:
        SetEditStyle(esSimple);
        break;
    }
    grid->ApplyCellIme(col, row);
    TZephraInplaceEdit::UpdateContents();
    // This comes after the base call so that nothing done there can undo the lock on a read-only
    // cell.
    if (grid->GetCellIsReadOnly(col, row))
        setReadOnly(true);
}

void TZephraGridInplaceEdit::Hide()
{
    CloseUp(false);
    TZephraInplaceEdit::Hide();
}

// Drop-downs are created the first time their style is needed and then kept for later cells. They
// have no parent, so the destructor has to delete them. Styles without a drop-down leave
// FActiveList null, which DropDown takes as nothing to open.
void TZephraGridInplaceEdit::SetEditStyle(TZephraEditStyle Style)
{
    if (FEditStyle == Style)
        return;
    FEditStyle = Style;
    if (Style == esPickList) {
        if (!FPickList) {
            FPickList = new TPopupListBox(this, nullptr);
            // Any move of the highlight is the user's choice; typing sets the flag again after its own moves.
            connect(FPickList, &QListWidget::currentRowChanged, this, [this] { FTypedOverList = false; });
        }
        FActiveList = FPickList;
    } else if (Style == esCalendar) {
        if (!FPopupMonthCalendar)
            FPopupMonthCalendar = new TPopupMonthCalendar(this, nullptr);
        FActiveList = FPopupMonthCalendar;
    } else
        FActiveList = nullptr;
    // The right text margin depends on the style, so it has to be worked out again here even
    // though the editor's size has not changed.
    BoundsChanged();
    update();
}

// With a button 16 pixels wide the right margin is 14; esSimple gets 0 and leaves the full width
// to the text.
void TZephraGridInplaceEdit::BoundsChanged()
{
    TZephraInplaceEdit::BoundsChanged();
    // The text stops short of the button.
    setTextMargins(0, 2, FEditStyle == esSimple ? 0 : FButtonWidth - 2, 0);
}

QRect TZephraGridInplaceEdit::ButtonRect() const { return QRect(width() - FButtonWidth, 0, FButtonWidth, height()); }

// Finds how many rows the list may show and lets the grid's handler rework the items on the way.
// The grid's default applies unless a handler is set; then the column's own number is the starting
// value, and the handler may change both it and the items.
void TZephraGridInplaceEdit::GetPickListRows(quint32& Rows)
{
    TZephraGrid* grid = ZephraGrid();
    if (!grid)
        return;
    Rows = grid->DefaultDropDownRows();
    if (grid->OnPickListGetOption && FPickList) {
        const TZephraColumn* column = grid->GetColumn(grid->Col());
        if (column)
            Rows = column->DropDownRows();
        QStringList items;
        for (int i = 0; i < FPickList->count(); ++i)
            items << FPickList->item(i)->text();
        const QStringList before = items;
        grid->OnPickListGetOption(grid, grid->Col(), grid->Row(), column ? column->FieldName() : QString(), items, Rows);
        // The list is refilled only when the handler changed the items, because clearing it would
        // also lose the current highlight.
        if (items != before) {
            FPickList->clear();
            FPickList->addItems(items);
        }
    }
}

// Fills, sizes and places the active drop-down, then shows it. It does nothing when a drop-down is
// already open or the style has none, so KeyPress can call it for each typed character.
void TZephraGridInplaceEdit::DropDown()
{
    if (FListVisible || !FActiveList)
        return;
    FActiveList->setFixedWidth(width());
    if (FActiveList == FPickList) {
        FPickList->setFont(font());
        FPickList->setPalette(palette());
        quint32 rows = 0;
        GetPickListRows(rows);
        const int shown = int(qMin<quint32>(quint32(FPickList->count()), rows));
        int itemHeight = FPickList->count() > 0 ? FPickList->sizeHintForRow(0) : PickItemHeight;
        if (itemHeight <= 0)
            itemHeight = PickItemHeight;
        // The height follows the smaller of item count and row limit: 3 items with a limit of 8
        // and rows of 16 pixels give 3 * 16 + 4 = 52.
        FPickList->setFixedHeight(shown * itemHeight + 4);
        int widest = 0;
        for (int i = 0; i < FPickList->count(); ++i)
            widest = qMax(widest, FPickList->fontMetrics().horizontalAdvance(FPickList->item(i)->text()) + 8);
        // Widens the list by what its viewport lacks. With an editor 100 wide, a viewport of 98
        // and a longest item of 150, the new width is 100 + 150 - 98 = 152, which leaves the
        // viewport 150.
        if (widest > FPickList->viewport()->width())
            FPickList->setFixedWidth(width() + widest - FPickList->viewport()->width());
        const QList<QListWidgetItem*> equal = FPickList->findItems(text(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!equal.isEmpty())
            FPickList->setCurrentItem(equal.first());
        else if (FPickList->count() > 0)
            FPickList->setCurrentRow(0);
    } else if (FActiveList == FPopupMonthCalendar) {
        FPopupMonthCalendar->setFont(font());
        QDateTime date;
        const QString value = text().trimmed();
        // An empty cell, or text that is no date, opens the calendar on today.
        if (value.isEmpty() || !TryStrToDateTime(value, date))
            date = QDateTime::currentDateTime();
        FPopupMonthCalendar->setSelectedDate(date.date());
        FPopupMonthCalendar->setFixedSize(FPopupMonthCalendar->minimumSizeHint());
    }
    QPoint pos = mapToGlobal(QPoint(0, height()));
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a screen 1080 high
    // starting at 0 gives 1080. Without a screen the limit equals the list's own lower edge, so
    // the list stays below the editor.
    const int screenBottom = screen ? screen->geometry().bottom() + 1 : pos.y() + FActiveList->height();
    // Opens upwards when there is too little room below. With the screen ending at 1080, an editor
    // at 1000 that is 20 high and a list of 100, 1020 + 100 is too far down, so the list goes to
    // 900.
    if (pos.y() + FActiveList->height() > screenBottom)
        pos.setY(mapToGlobal(QPoint(0, 0)).y() - FActiveList->height());
    FActiveList->move(pos);
    FActiveList->show();
    FListVisible = true;
    update();
    // The editor keeps the focus while the list is open; keys reach it first and DoDropDownKeys
    // passes on those meant for the list.
    setFocus(Qt::OtherFocusReason);
}

// Closes the drop-down and, with Accept, writes its choice into the text. A pick list without a
// current item, or a grid that refuses the edit, leaves the text as it was and emits nothing.
void TZephraGridInplaceEdit::CloseUp(bool Accept)
{
    // The focus moves back before the window is hidden, since hiding a window that holds the focus
    // would let it go elsewhere. This is done even when no list is marked open.
    if (FActiveList && FActiveList->isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
    if (!FListVisible)
        return;
    QString value;
    bool haveValue = false;
    if (FActiveList == FPickList && FPickList->currentItem()) {
        value = FPickList->currentItem()->text();
        haveValue = true;
    }
    FActiveList->hide();
    // Cleared before the text is written, so that if a textEdited handler hides the editor, the
    // nested CloseUp returns at once.
    FListVisible = false;
    FTypedOverList = false;
    StopTracking();
    update();
    if (!Accept)
        return;
    if (FActiveList == FPopupMonthCalendar) {
        const QDate date = FPopupMonthCalendar->selectedDate();
        // At midnight the program writes the date alone, its short date.
        setText(DateTimeToStr(QDateTime(date.isValid() ? date : QDate::currentDate(), QTime(0, 0))));
    } else if (haveValue && Grid() && Grid()->CanEditModify() && (!isReadOnly() || FActiveList == FPickList))
        setText(value);
    else
        return;
    // What the list wrote reaches the cell as a typed change would.
    emit textEdited(text());
}

// Handles the keys that drive a drop-down and sets Key to 0 for each one it used, which tells
// KeyDown to stop. Alt with Up or Down opens the list, or closes it and accepts. Other keys go on
// to the text.
void TZephraGridInplaceEdit::DoDropDownKeys(int& Key, Qt::KeyboardModifiers Shift)
{
    const bool alt = Shift & Qt::AltModifier;
    if ((Key == Qt::Key_Return || Key == Qt::Key_Enter || Key == Qt::Key_Escape) && FListVisible && !alt) {
        // A value typed over a list the typing opened wins: the first Enter only closes the list.
        CloseUp(Key != Qt::Key_Escape && !FTypedOverList);
        Key = 0;
    } else if ((Key == Qt::Key_Up || Key == Qt::Key_Down) && alt) {
        if (FListVisible)
            CloseUp(true);
        else
            DropDown();
        Key = 0;
    } else if (FListVisible && FActiveList == FPickList && !alt
               && (Key == Qt::Key_Up || Key == Qt::Key_Down || Key == Qt::Key_PageUp || Key == Qt::Key_PageDown)) {
        // The open list takes the keys that move its selection.
        QKeyEvent move(QEvent::KeyPress, Key, Qt::NoModifier);
        QApplication::sendEvent(FPickList, &move);
        // Down on the last row moves nothing and so sends no currentRowChanged. Clearing the flag
        // here still makes the next Enter take the highlighted item.
        FTypedOverList = false;
        Key = 0;
    }
}

void TZephraGridInplaceEdit::EditButtonClick()
{
    if (TZephraGrid* grid = ZephraGrid())
        grid->EditButtonClick();
}

// The drop-down gets the key first, so the first Escape closes an open list and only the next one
// restores the cell's text and hides the editor.
void TZephraGridInplaceEdit::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    if (FEditStyle == esPickList || FEditStyle == esCalendar) {
        DoDropDownKeys(Key, Shift);
        if (Key == 0)
            return;
    }
    // Only Ctrl alone with Enter counts as the button; with Shift or Alt added, the key goes on to
    // the base class.
    if (FEditStyle == esEllipsis && (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        && (Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier) {
        EditButtonClick();
        Key = 0;
        return;
    }
    if (Key == Qt::Key_Escape) {
        // The cell's stored text comes back before the grid sees the key.
        UpdateContents();
        if (Grid())
            Grid()->HideEditor();
    }
    TZephraInplaceEdit::KeyDown(Key, Shift);
}

// Handles typed characters before the base class inserts them; a null Key means the character is
// used up. In a check-box cell t and y give yes, f and n give no, and a space switches, turning
// any text other than yes, even an empty one, into yes. No other character gets into such a cell.
void TZephraGridInplaceEdit::KeyPress(QChar& Key)
{
    TZephraGrid* grid = ZephraGrid();
    bool typing = false;
    if (Key == QChar(13)) {
        if (grid)
            grid->viewport()->update();
    } else if (Key != QChar(27) && grid) {
        const TZephraButtonStyle style = grid->GetCellButtonStyle(grid->Col(), grid->Row());
        if (style == tgbsCheckBox) {
            const QString yes = QStringLiteral("是");
            const QString no = QStringLiteral("否");
            const QChar lower = Key.toLower();
            QString value;
            if (lower == QLatin1Char('t') || lower == QLatin1Char('y'))
                value = yes;
            else if (lower == QLatin1Char('f') || lower == QLatin1Char('n'))
                value = no;
            else if (Key == QLatin1Char(' '))
                value = text() != yes ? yes : no;
            if (!value.isNull() && !isReadOnly() && text() != value) {
                setText(value);
                emit textEdited(value);
            }
            Key = QChar();
            return;
        }
        if (style == tgbsDropDown && FActiveList == FPickList && FPickList && Key.unicode() >= 32) {
            DropDown();
            // The character is not in the text yet, so it is appended for the comparison: "ab" and
            // a typed "c" look for items that contain "abc" anywhere.
            const QString candidate = text() + Key;
            for (int i = 0; i < FPickList->count(); ++i)
                if (FPickList->item(i)->text().contains(candidate))
                    FPickList->setCurrentRow(i);
            typing = true;
        } else if (Key == QChar(8) && FListVisible)
            typing = true;
    }
    // The flag is set only after this call. Moving the highlight above has cleared it through
    // currentRowChanged, and a character the base class rejected by nulling Key must not count as
    // typed.
    TZephraInplaceEdit::KeyPress(Key);
    if (typing && !Key.isNull())
        FTypedOverList = true;
}

// A double click steps through the pick list without opening it, or presses the ellipsis button. A
// handler on the grid takes precedence and leaves the click to the base class.
void TZephraGridInplaceEdit::DblClick()
{
    TZephraGrid* grid = ZephraGrid();
    if (!grid || FEditStyle == esSimple || grid->OnDblClick) {
        TZephraInplaceEdit::DblClick();
        return;
    }
    // Both pointers are null in an ellipsis cell when no list has been created yet, so comparing
    // them is not enough. GetPickListRows is called for the refreshed items; the row count is not
    // used.
    if (FActiveList == FPickList && FPickList) {
        quint32 rows = 0;
        GetPickListRows(rows);
        if (FPickList->count() == 0)
            return;
        const QList<QListWidgetItem*> equal = FPickList->findItems(text(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        int index = equal.isEmpty() ? -1 : FPickList->row(equal.first());
        // Text that matches no item has index -1 and moves to 0. In a list of 3, index 2 wraps
        // round to 0.
        index = index + 1 >= FPickList->count() ? 0 : index + 1;
        FPickList->setCurrentRow(index);
        setText(FPickList->item(index)->text());
        // Setting the text in code clears the modified mark and sends no textEdited, so the mark
        // is set again and the value is handed to the grid directly.
        setModified(true);
        grid->SetEditText(grid->Col(), grid->Row(), text());
        selectAll();
    } else if (FEditStyle == esEllipsis)
        EditButtonClick();
}

void TZephraGridInplaceEdit::paintEvent(QPaintEvent* AEvent)
{
    TZephraInplaceEdit::paintEvent(AEvent);
    if (FEditStyle == esSimple || FEditStyle == esCheckBox)
        return;
    QPainter painter(this);
    const QRect button = ButtonRect();
    if (FEditStyle == esEllipsis) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = button;
        option.state |= FPressed ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
        // The three dots are squares of an eighth of the button's width: a width of 16 gives 2
        // pixels, with dots at cx - 4, cx and cx + 4. Below 8 the division would give 0 and the
        // dots would vanish.
        const int s = FButtonWidth <= 7 ? 1 : FButtonWidth / 8;
        const int p = FPressed ? 1 : 0;
        const int cx = button.left() + button.width() / 2 + p - 1;
        const int cy = button.top() + button.height() / 2 + p - 1;
        for (int x : {cx - 2 * s, cx, cx + 2 * s})
            painter.fillRect(QRect(x, cy, s, s), Qt::black);
    } else {
        QStyleOptionComboBox option;
        option.initFrom(this);
        option.rect = button;
        option.subControls = QStyle::SC_ComboBoxArrow;
        if (FPressed)
            option.state |= QStyle::State_Sunken;
        if (!FActiveList)
            option.state &= ~QStyle::State_Enabled;
        painter.fillRect(button, palette().color(QPalette::Button));
        QStyleOption arrow = option;
        arrow.rect = button.adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
    }
}

// A drop-down opens on the press, while the ellipsis button waits for the release. Presses on the
// button do not reach the base class, so they leave the caret and the selection alone.
void TZephraGridInplaceEdit::mousePressEvent(QMouseEvent* AEvent)
{
    if (AEvent->button() == Qt::LeftButton && FEditStyle != esSimple && FEditStyle != esCheckBox
        && ButtonRect().contains(AEvent->position().toPoint())) {
        if (FListVisible)
            CloseUp(false);
        else {
            FTracking = true;
            FPressed = true;
            update();
            if (FActiveList)
                DropDown();
        }
        AEvent->accept();
        return;
    }
    TZephraInplaceEdit::mousePressEvent(AEvent);
}

void TZephraGridInplaceEdit::TrackButton(const QPoint& APos)
{
    const bool pressed = ButtonRect().contains(APos);
    if (pressed != FPressed) {
        FPressed = pressed;
        update();
    }
}

void TZephraGridInplaceEdit::StopTracking()
{
    if (!FTracking)
        return;
    FTracking = false;
    FPressed = false;
    update();
}

void TZephraGridInplaceEdit::mouseMoveEvent(QMouseEvent* AEvent)
{
    if (FTracking) {
        TrackButton(AEvent->position().toPoint());
        // Once the pointer is over the open list, the button lets go. The list's geometry is in
        // screen coordinates, so the global position is compared.
        if (FListVisible && FActiveList->geometry().contains(AEvent->globalPosition().toPoint()))
            StopTracking();
        return;
    }
    if (FEditStyle != esSimple && ButtonRect().contains(AEvent->position().toPoint()))
        setCursor(Qt::ArrowCursor);
    else
        setCursor(Qt::IBeamCursor);
    TZephraInplaceEdit::mouseMoveEvent(AEvent);
}

void TZephraGridInplaceEdit::mouseReleaseEvent(QMouseEvent* AEvent)
{
    // Read before StopTracking, which clears it. It is false when the pointer has left the button,
    // so letting go outside cancels the click.
    const bool wasPressed = FPressed;
    StopTracking();
    if (AEvent->button() == Qt::LeftButton && FEditStyle == esEllipsis && wasPressed) {
        EditButtonClick();
        AEvent->accept();
        return;
    }
    TZephraInplaceEdit::mouseReleaseEvent(AEvent);
}

void TZephraGridInplaceEdit::mouseDoubleClickEvent(QMouseEvent* AEvent)
{
    // A double click on the button is the button's.
    if (FEditStyle != esSimple && ButtonRect().contains(AEvent->position().toPoint())) {
        AEvent->accept();
        return;
    }
    TZephraInplaceEdit::mouseDoubleClickEvent(AEvent);
}

// A release outside the list closes it without taking an item. The hook runs in both cases, and
// text it changes is announced like an edit.
void TZephraGridInplaceEdit::ListMouseUp(const QPoint& AGlobalPos)
{
    CloseUp(FPickList && FPickList->rect().contains(FPickList->mapFromGlobal(AGlobalPos)));
    if (AfterPickListMouseUp) {
        QString value = text();
        AfterPickListMouseUp(value);
        if (value != text()) {
            setText(value);
            emit textEdited(value);
        }
    }
}

// The list stays open when the focus moves into it or one of its children, as with the calendar's
// inner widgets; any other move closes it without a choice.
void TZephraGridInplaceEdit::focusOutEvent(QFocusEvent* AEvent)
{
    QWidget* next = QApplication::focusWidget();
    if (FListVisible && !(FActiveList && (next == FActiveList || FActiveList->isAncestorOf(next))))
        CloseUp(false);
    TZephraInplaceEdit::focusOutEvent(AEvent);
}
