#pragma once
// The one-line input box for a new or changed system-number name, with its checks.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TObject;
class TCaLoop;
class TCaLoopList;

enum TCaLoopOper : quint8 { loAdd, loModify };

class TfrmLoopInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLoopInfo(QWidget* AParent = nullptr);

    void InitCaption(const QString& ACaption, const QString& APrompt, const QString& ADefault);
    // The container whose children the name must not repeat: a loop list, a loop or none.
    void InitOwnerLoop(TObject* AObj) { FOwerLoop = AObj; }
    // The system number being renamed; none when adding.
    void InitLoop(TObject* AObj) { FLoop = AObj; }
    void SetLoopOper(TCaLoopOper Value) { FLoopOper = Value; }
    TCaLoopOper GetLoopOper() const { return FLoopOper; }

    // Checks the name: closes with OK when it may be taken, with Cancel when a rename changes
    // nothing; otherwise shows why and stays open.
    void CheckAndAccept();

    QLabel* lblPrompt;
    QLabel* lbpath;
    QLineEdit* edtText;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    TObject* FOwerLoop = nullptr;
    TObject* FLoop = nullptr;
    QString FOldLoopCode;
    TCaLoopOper FLoopOper = loAdd;
};

// Whether the container (a loop list or a loop) has a child named or shown as ACode, letter
// case of A to Z aside; false for anything else.
bool LoopHolderHasCode(TObject* AHolder, const QString& ACode);
// The code a system number would show under the name AName (with its notes when its list adds
// them).
QString LoopDisplayedCode(const TObject* ALoop, const QString& AName);
// Why a system number may not be deleted (members in it or below it, AWord naming system
// numbers); empty when it may.
QString LoopDeleteRefusal(const TObject* ALoop, const QString& AWord);
// Moves a system number one level up (behind its owner) or down (to the end of the sibling
// before it), with its members and sub-tree, and makes it AList's current one. Answers the
// moved system number, or none with ARefusal saying why.
TCaLoop* MoveLoopLevel(TCaLoop* ALoop, TCaLoopList* AList, bool AUp, QString& ARefusal);
