#pragma once
// "查找书签": the bookmarks whose name holds the typed text (case-sensitive), one chosen.
#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class TCaBookmark;
class TCaProject;

class TfrmBookmarkFind : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBookmarkFind(QWidget* AParent = nullptr);
    void SetDoc(TCaProject* AProject);
    // The chosen bookmark, nil when none is.
    TCaBookmark* GetBookmark() const;

    QLineEdit* edtName = nullptr;
    QListWidget* lstBookmark = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void Filter();
    void btnOkClick();
    TCaProject* FProject = nullptr;
    // The bookmark of each listed row.
    QList<TCaBookmark*> FShown;
};
