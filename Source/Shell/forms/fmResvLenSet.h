#pragma once
// The reserved-length dialog of the selected wires and conduits: a "导线" tab and a "导管"
// tab, each shown only when the kind text names that part. Its grid and rules build on this.
#include <QDialog>

class QTabWidget;
class QDialogButtonBox;
class TObject;

class TfrmResvLenSet : public QDialog {
    Q_OBJECT
public:
    explicit TfrmResvLenSet(QWidget* AParent = nullptr);
    // AKind is "<wire kind>/<conduit kind>"; either side may be empty.
    void InitData(QObject* AImageForm, const QString& AKind, const QString& ALocation, TObject* ABluePrint);

    QString WirePipeType() const { return FWirePipeType; }
    QString LeftHite() const { return FLeftHite; }
    QString RightHite() const { return FRightHite; }
    QString Location() const { return FLocation; }
    QTabWidget* Tabs() const { return FTabs; }
    QDialogButtonBox* Buttons() const { return FButtons; }

private:
    QTabWidget* FTabs;
    QDialogButtonBox* FButtons;
    QObject* FImageForm = nullptr;
    TObject* FBluePrint = nullptr;
    QString FLeftHite;
    QString FRightHite;
    QString FLocation;
    QString FWirePipeType;
};
