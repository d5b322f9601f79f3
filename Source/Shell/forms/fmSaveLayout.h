#pragma once
// "保存布局": a one-line input with a typed key filter, asking for the name of a layout.
#include "BusiModel/foundation/ui/unInputBox.h"
#include "Shell/forms/unModalResultDialog.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class TCaMainDocking;

class TfrmSaveLayout : public TModalResultDialog {
    Q_OBJECT
public:
    explicit TfrmSaveLayout(QWidget* AParent = nullptr);
    void InitData(const QString& ACaption, const QString& APrompt, const QString& ADefault);

    QLabel* lblPrompt;
    QLineEdit* edtText;
    QPushButton* btnOk;
    QPushButton* btnCancel;

    TInputType InputType = itNone;
    // Further characters refused while typing.
    QString InvalidChar;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    bool CharPasses(char16_t AChar) const;
    void btnOkClick();
};

// The main window's "保存" of the layout: the name asked, the arrangement saved into the user's
// layout folder, and the start layout replaced when a system layout has that name.
void SaveLayoutCommand(TCaMainDocking& ADocking, QWidget* AParent);
