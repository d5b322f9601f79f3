#pragma once
// The page property dialog: the page's name, prepared from the page it is shown for.
#include <QDialog>

class QLineEdit;
class TCaBluePrint;

class TfrmRenamePage : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRenamePage(QWidget* AParent = nullptr);

    TCaBluePrint* GetOldBluePrint() const { return FOldBluePrint; }
    // Shows the page's name for editing.
    void SetOldBluePrint(TCaBluePrint* Value);
    // The name entered, trimmed.
    QString GetPageName() const;
    void SetPageName(const QString& Value);

    QLineEdit* edtPageName = nullptr;

    // An empty name is refused with a message and the dialog stays open.
    void accept() override;

private:
    TCaBluePrint* FOldBluePrint = nullptr;
};
