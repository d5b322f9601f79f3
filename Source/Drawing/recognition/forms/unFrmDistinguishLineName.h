#pragma once
// The line names read from a drawing, each to be mapped onto a component set ("设置参照构件类").
#include <QDialog>
#include <QStringList>

class QTableWidget;
class TCaProject;

class TfrmDistinguishLineName : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDistinguishLineName(QWidget* AParent = nullptr);
    void InitData(const QStringList& ANames, TCaProject* AProject);
    const QStringList& Names() const { return FNames; }
    QTableWidget* Grid = nullptr;

private:
    QStringList FNames;
    TCaProject* FProject = nullptr;
};
