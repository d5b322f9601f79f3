#pragma once
// "选择垂直管线构件类": the component set of a new vertical pipe, among the sets that fit the
// pipes meeting the device, and the pipe the new vertical pipe is to join.
#include <QDialog>
#include <QList>
#include <QString>
#include <vector>

class QComboBox;
class QPushButton;
class TCaBaseShape;
class TCaComponent;
class TCaComponentSet;
class TCaImageMediator;
class TCaProject;
class TObject;

class TfrmSelectComponentSet : public QDialog {
    Q_OBJECT
public:
    // The pipes are picked through AMediator (none: the program's controller).
    explicit TfrmSelectComponentSet(QWidget* AParent = nullptr, TCaImageMediator* AMediator = nullptr);

    // Fills the list from the pipes at the device's first point; false without project or
    // device, or when a pipe's component set is missing (what was filled so far stays).
    bool InitData(TObject* AProject, TObject* ADevice, const QString& ADefaultName);
    // The project's set of the chosen name in the chosen set's speciality; none when none.
    TCaComponentSet* GetChosenSet() const;
    // The picked pipe of the chosen name (else of its subclass) in the chosen set's speciality.
    TCaComponent* GetConnectingPipe() const;
    TCaComponent* PipeComponentOfShape(TObject* AShape) const;

    const std::vector<TCaBaseShape*>& PipeList() const { return FPipeList; }
    QString LastPipe() const { return FLastPipe; }

    QComboBox* cbbCompSet;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void cbbCompSetChange();

    TCaImageMediator* FMediator;
    TCaProject* FProject = nullptr;
    TCaComponent* FComp = nullptr;
    // The picked shapes belong to the page; the list only refers to them.
    std::vector<TCaBaseShape*> FPipeList;
    QList<TCaComponentSet*> FList;
    QString FLastPipe;
    TCaComponentSet* FCompSet = nullptr;
};
