#pragma once
// The quantity window "查看工程量" of the drawing view: the components of the page's selected
// shapes. A stand-in, to be completed in place: it lists their names and computes nothing.
#include <QDialog>

class QListWidget;
class TCaBluePrint;
class TCaProject;

class TfrmCustomShowSubtotal : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCustomShowSubtotal(QWidget* AParent = nullptr);
    // One row per selected digitizer shape of the page that has a component.
    void InitData(TCaProject* AProject, TCaBluePrint* ABluePrint);
    QListWidget* lstComps;

private:
    TCaProject* FProject = nullptr;
    TCaBluePrint* FBluePrint = nullptr;
};
