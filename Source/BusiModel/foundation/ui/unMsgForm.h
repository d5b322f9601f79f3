#pragma once
// The single global message and progress window, shown while long operations run: a
// text, a progress bar, a "working" bar that moves by itself, and links to end the
// current operation or to close the window.
#include <QLabel>
#include <QWidget>

class QProgressBar;
class QTimer;

// A label that answers a mouse click like a link.
class TLinkLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class TfrmMsg : public QWidget {
    Q_OBJECT
public:
    TfrmMsg();
    // Text and maximum; the bar shown at the position (limited to 0..maximum); the
    // working bar moves one step.
    void ShowMsgWithProcBar(const QString& text, int position, int maximum);
    // Text; a negative position hides the bar, any other shows it there (at most its maximum).
    void showmsg(const QString& text, int position);
    // Moves the working bar one step, starting again at its minimum after its maximum.
    void AutoProgressBar();

    QLabel* LabMsg;
    QProgressBar* ProgressBar1;
    QProgressBar* pbWorking;
    TLinkLabel* lblCancel;
    TLinkLabel* lblClose;
    QTimer* tmrWorking;

protected:
    // Answers the zip packer's progress event.
    bool event(QEvent* event) override;

private:
    void lblCancelClick();
    void lblCloseClick();
};

// The global window; nullptr until it is created.
TfrmMsg* MsgForm();
// Creates the global window when it does not exist yet.
TfrmMsg* CreateMsgForm();
// Frees the global window (at shut-down, before the application object goes).
void FreeMsgForm();

// Enables or disables user input: only the modal form in front when there is one, else
// every form of the application.
void SetAllFormsEnabled(bool enabled);
void EnableAllForms(bool enabled);

// Puts a progress bar at a position limited to its range.
void SetBarPosition(QProgressBar* bar, int position);
