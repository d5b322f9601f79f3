#pragma once
// The one error box of the process: it collects messages under their kind names and shows
// them in one modal window, one line each, then forgets them.
#include <QDialog>
#include <QStringList>
#include <exception>

class QLabel;
class QListWidget;
class QPushButton;

class TfrmErrorBox : public QDialog {
    Q_OBJECT
public:
    explicit TfrmErrorBox(QWidget* AParent = nullptr);

    // Appends a message not listed yet under its kind name; marks an error in any case.
    void AddError(const QString& AKindName, const QString& AMessage);
    // Lists the collected messages and shows the box modally ("错误信息" or "系统信息" when
    // ATitle is blank); afterwards the box is empty again. Nothing while it is already up.
    void ShowError(const QString& ATitle);

    bool HasError() const { return FHasError; }
    const QStringList& Messages() const { return FMessages; }
    const QStringList& KindNames() const { return FKindNames; }

    QLabel* lblTitle;
    QLabel* imgError;
    QLabel* imgInfo;
    // A third picture the box never shows.
    QLabel* imgOther;
    QListWidget* lstMessages;
    QPushButton* btnOk;

private:
    QStringList FMessages;
    QStringList FKindNames; // entry i belongs to message i
    bool FHasError = false;
};

// The process-wide box, created on first use and freed when the application object ends
// (or by FreeErrorBox).
TfrmErrorBox* ErrorBox();
void FreeErrorBox();

// Turns the kind and the detail into the kind's message (unCaErrorKind.h), adds it to the
// box and shows the box with the kind's title.
void ShowErrorMessage(const QString& AKind, const QString& AMessage, const QString& AExtra = QString(),
                      const std::exception* AException = nullptr);
