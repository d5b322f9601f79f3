#pragma once
// The one in-place editor of a base grid: a frameless line edit over the current cell. The
// grid fills it from its edit hooks, every change the user makes goes back through
// SetEditText, and the keys that move between cells are handed to the grid.
#include <QLineEdit>
#include <functional>

class TZephraBaseGrid;

// The three operations a grid asks of whatever edits its cell.
struct IInplaceControls {
    virtual ~IInplaceControls() = default;
    virtual QString GetText() const = 0;
    virtual void UpdateContents() = 0;
    virtual void Hide() = 0;
};

using TAfterPickListMouseUpEvent = std::function<void(QString& Value)>;

class TZephraInplaceEdit : public QLineEdit, public IInplaceControls {
    Q_OBJECT
public:
    explicit TZephraInplaceEdit(QWidget* AOwner = nullptr);

    void SetGrid(TZephraBaseGrid* Value) { FGrid = Value; }
    TZephraBaseGrid* Grid() const { return FGrid; }
    QString GetText() const override { return text(); }
    // Empties the text, then takes the mask, text and length limit of the grid's current cell.
    void UpdateContents() override;
    // Places and shows the editor (Move repaints it, UpdateLoc not); an empty rectangle hides it.
    void Move(const QRect& Loc) { InternalMove(Loc, true); }
    void UpdateLoc(const QRect& Loc) { InternalMove(Loc, false); }
    void Hide() override;
    void Invalidate();
    bool PosEqual(const QRect& ARect) const { return geometry() == ARect; }
    bool Visible() const { return isVisible(); }
    void SetFocus();
    // Caret at the end of the text, nothing selected.
    void Deselect();
    void SetSelStart(int Value);
    bool GetCursorChange() const { return FCursorChange; }
    // The limit the grid gave: 0 none, -1 read-only.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int Value);
    void SetEditMask(const QString& Value) { setInputMask(Value); }
    // Types a character after the present event, as a character alone (no key goes down).
    void PostChar(QChar Ch);
    QString EditMask() const { return inputMask(); }

    TAfterPickListMouseUpEvent AfterPickListMouseUp;

protected:
    virtual void KeyDown(int& Key, Qt::KeyboardModifiers Shift);
    virtual void KeyPress(QChar& Key);
    virtual void BoundsChanged();
    virtual void DblClick();

    bool event(QEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void keyReleaseEvent(QKeyEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
    void wheelEvent(QWheelEvent* AEvent) override;
    void focusOutEvent(QFocusEvent* AEvent) override;
    void contextMenuEvent(QContextMenuEvent* AEvent) override;

private:
    void InternalMove(const QRect& Loc, bool Redraw);
    // The caret at the start with the selection starting there and ending at 0 or the end.
    bool AtLeftSide() const;
    bool AtRightSide() const;
    void SyncReadOnly();

    TZephraBaseGrid* FGrid = nullptr;
    bool FCursorChange = false;
    int FMaxLength = 0;
    // Characters posted and not yet arrived.
    int FPostedChars = 0;
};

// The character a key event types as the platform delivers it: Enter 13, Tab 9, Escape 27,
// Backspace 8, Ctrl+letter its control code; a null character when the key types nothing.
QChar GridKeyChar(const QKeyEvent* AEvent);
