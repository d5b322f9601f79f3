#pragma once
// The piece-name dialog "提示" of a batch split: the name box, "确定" checking the name, "取消"
// dropping the piece and "提取" taking the name from a text of the drawing. Always on top and
// modeless, owned by the splitter and reused for every piece.
#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class TCaBluePrintList;

enum TSplitState : quint8 { ssNone, ssShowForm, ssPickName };

// What the dialog needs of the splitter that owns it.
struct ICaSplitPieceNameOwner {
    virtual ~ICaSplitPieceNameOwner() = default;
    // The names given to pieces in this split.
    virtual const QStringList& SplitPieceNames() const = 0;
    virtual bool IsCurrentImage() const = 0;
    virtual TCaBluePrintList* BluePrintList() const = 0;
    virtual void SetSplitPieceName(const QString& AName) = 0;
    virtual void CancelSetName() = 0;
    virtual void SetSplitState(TSplitState AState) = 0;
};

class TfrmSplitPieceName : public QDialog {
    Q_OBJECT
public:
    TfrmSplitPieceName(ICaSplitPieceNameOwner* AOwner, QWidget* AParent = nullptr);

    // The refusal of a name, empty when it is accepted.
    static QString CheckName(const QString& AName, const QStringList& AGiven, bool AIsCurrentImage,
                             const TCaBluePrintList* ABluePrints);

    void btnOKClick();
    void btnCancelClick();
    void btnPickClick();

    QLabel* lblName;
    QLineEdit* edName;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* btnPick;

private:
    ICaSplitPieceNameOwner* FOwner;
};
