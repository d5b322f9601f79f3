#pragma once
// The application object of the program: an exception that escapes an event handler is
// swallowed here, so the window keeps running and shows nothing.
#include <QApplication>

class TCaApplication : public QApplication {
    Q_OBJECT
public:
    TCaApplication(int& argc, char** argv);
    bool notify(QObject* AReceiver, QEvent* AEvent) override;
    // How many exceptions were swallowed so far.
    int SwallowedExceptions() const { return FSwallowed; }

private:
    int FSwallowed = 0;
};

// The button and caption texts of the program's message dialogs.
void InstallDialogTexts();
