#pragma once
// The modal dialog "构件类别图片" of the library window: the pictures of one library set in
// the picture frame; OK writes the changed files into the set's folder.
#include <QDialog>

class QAction;
class QPushButton;
class QWidget;
class TCaSysComponentSet;
class TfrmComponentPicture;

class TfrmSysCompSetPicture : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSysCompSetPicture(QWidget* AParent = nullptr);

    // Binds the frame to the set's image (the set is not owned and must outlive the dialog).
    void InitCompSet(TCaSysComponentSet* ACompSet);
    // False for a read-only library.
    void BtnEnabled(bool AEnabled);
    // Cancel, the close button and Escape: the set's pictures count as unchanged again.
    void reject() override;

    TfrmComponentPicture* frmComponentPicture = nullptr;
    QAction* actOK = nullptr;
    QAction* actCancel = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void actOKExecute();

    TCaSysComponentSet* FCompSet = nullptr;
};
