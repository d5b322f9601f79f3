#pragma once
// What the dialogs that link their rows to library sets share: the caption of a linked set, the
// picker brought to a set, and the program's one slot of the automatic naming hook.
#include <QObject>
#include <QString>
#include <functional>

class QEvent;
class QLabel;
class QPoint;
class QTimer;
class TCaProject;
class TCaSysComponentSet;
class TfrmSelCompSetView;

// The set's name, "[自定义]" appended for a set of the user library.
QString LibrarySetCaption(const TCaSysComponentSet* ASet);
// The picker at the set's speciality, category and subclass with the set's entry selected and its
// parameters shown; the picker starts again at another speciality. The first node without a
// set or a node of its classification.
void ShowLibrarySetInPicker(TfrmSelCompSetView& APicker, TCaSysComponentSet* ASet, TCaProject* AProject);

// The input-parameter view names a set again after every parameter edit through one slot;
// a dialog holds it while its naming option is on.
class TCaAutoNameHook {
public:
    TCaAutoNameHook() = default;
    TCaAutoNameHook(const TCaAutoNameHook&) = delete;
    TCaAutoNameHook& operator=(const TCaAutoNameHook&) = delete;
    ~TCaAutoNameHook() { Release(); }
    void Hold(std::function<void()> AOnEdit);
    // Empties the slot when this holder has it.
    void Release();
    // Empties the slot whoever holds it.
    void Clear();
    bool Held() const { return FHeld; }

private:
    bool FHeld = false;
};

// The picker's list entries end with a link icon; resting on it shows the hint "关联" after a
// second, for a second. Made for the list of a picker owned by AOwner.
class TCaPickerLinkHint : public QObject {
public:
    TCaPickerLinkHint(TfrmSelCompSetView& APicker, QWidget* AOwner);
    // An entry's link icon is under the list viewport's position.
    bool OverIcon(const QPoint& APos) const;
    // A move or leave of the list's viewport shows or hides the hint.
    void Track(const QEvent* AEvent);
    QLabel* HintWindow() const { return FHintWindow; }

private:
    TfrmSelCompSetView& FPicker;
    QLabel* FHintWindow;
    QTimer* FHintTimer;
};
