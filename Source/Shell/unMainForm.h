#pragma once
// The main window. It starts the process-wide services when it is made and frees them as
// the last step of its destruction.
#include <QMainWindow>
#include <QPointer>
#include <array>

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    TfrmMain();
    ~TfrmMain() override;

    // The threaded panel that shows the progress of kind AKind (1 to 5); other kinds are ignored.
    void SetProgressPanel(int AKind, QObject* APanel);

protected:
    bool event(QEvent* AEvent) override;

private:
    // Runs once the window and its panels exist.
    void DoAfterFormCreate();

    std::array<QPointer<QObject>, 6> FProgressPanels;
};
