#pragma once
// The main window. It starts the process-wide services when it is made and frees them as
// the last step of its destruction.
#include <QMainWindow>

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    TfrmMain();
    ~TfrmMain() override;

private:
    // Runs once the window and its panels exist.
    void DoAfterFormCreate();
};
