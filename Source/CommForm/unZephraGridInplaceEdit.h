#pragma once
// The editor of the provider-bound grid: the base grid's line editor with a button at its
// right edge and two drop-downs, a pick list and a month calendar, chosen by the cell's button
// style. Check-box cells take typed letters as yes or no.
#include "CommForm/unZephraInplaceEdit.h"
#include <QCalendarWidget>
#include <QElapsedTimer>
#include <QListWidget>

class TZephraGrid;

struct IComboEditZephra {
    virtual ~IComboEditZephra() = default;
    virtual void CloseUp(bool Accept) = 0;
};

enum TZephraEditStyle : quint8 { esSimple, esCheckBox, esEllipsis, esPickList, esCalendar };

// The pick list: a frameless window beside the editor that never takes the activation.
class TPopupListBox : public QListWidget {
    Q_OBJECT
public:
    TPopupListBox(IComboEditZephra* AEditor, QWidget* AParent);
    QString SearchText() const { return FSearchText; }

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;

private:
    IComboEditZephra* FEditor;
    QString FSearchText;
    QElapsedTimer FSearchTick;
};

class TPopupMonthCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    TPopupMonthCalendar(IComboEditZephra* AEditor, QWidget* AParent);

protected:
    bool event(QEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void wheelEvent(QWheelEvent* AEvent) override;

private:
    IComboEditZephra* FEditor;
};

class TZephraGridInplaceEdit : public TZephraInplaceEdit, public IComboEditZephra {
    Q_OBJECT
public:
    explicit TZephraGridInplaceEdit(QWidget* AOwner = nullptr);
    ~TZephraGridInplaceEdit() override;

    TZephraGrid* ZephraGrid() const;
    void UpdateContents() override;
    // A hidden editor leaves no drop-down open.
    void Hide() override;
    TZephraEditStyle EditStyle() const { return FEditStyle; }
    void SetEditStyle(TZephraEditStyle Style);
    void DropDown();
    void CloseUp(bool Accept) override;
    void DoDropDownKeys(int& Key, Qt::KeyboardModifiers Shift);
    void GetPickListRows(quint32& Rows);
    QRect ButtonRect() const;
    bool ListVisible() const { return FListVisible; }
    TPopupListBox* PickList() const { return FPickList; }
    TPopupMonthCalendar* Calendar() const { return FPopupMonthCalendar; }
    QWidget* ActiveList() const { return FActiveList; }
    virtual void EditButtonClick();
    // The input method the editor opens with (empty: the desktop's).
    QString ImeName() const { return FImeName; }
    void SetImeName(const QString& Value) { FImeName = Value; }
    // The pick list's mouse-up: closes it, taking the item under a point inside it.
    void ListMouseUp(const QPoint& AGlobalPos);

protected:
    void KeyDown(int& Key, Qt::KeyboardModifiers Shift) override;
    void KeyPress(QChar& Key) override;
    void BoundsChanged() override;
    void DblClick() override;
    void paintEvent(QPaintEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
    void focusOutEvent(QFocusEvent* AEvent) override;

private:
    void StopTracking();
    void TrackButton(const QPoint& APos);

    int FButtonWidth = 16;
    TPopupListBox* FPickList = nullptr;
    TPopupMonthCalendar* FPopupMonthCalendar = nullptr;
    QWidget* FActiveList = nullptr;
    TZephraEditStyle FEditStyle = esSimple;
    bool FListVisible = false;
    bool FTracking = false;
    bool FPressed = false;
    // The open list's highlight only follows what was typed: Enter then keeps the typed text.
    bool FTypedOverList = false;
    QString FImeName;
};
