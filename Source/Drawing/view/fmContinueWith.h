#pragma once
// "继续数字化": the components of the project, sub-components below their components, from
// which the user picks the one to go on digitizing.
#include <QDialog>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TCaComponent;
class TCaProject;
class TObject;

class TfrmContinueWith : public QDialog {
    Q_OBJECT
public:
    explicit TfrmContinueWith(QWidget* AParent = nullptr);
    // Both sources; false without a project.
    bool InitData(TCaProject* AProject);
    bool InitDataFromCompStore();
    bool InitDataFromExist(TCaProject* AProject);
    TCaComponent* GetCurSelect() const { return FComponent; }
    void btnOkClick();

    QTreeWidget* TreeView1;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void AddLibraryNode();
    bool AddExistNode(TCaProject* AProject);
    void AddComponentNode(QTreeWidgetItem* AParent, TObject* AComponent, TCaComponent* ACurrent);
    void TreeView1Change(QTreeWidgetItem* ANode);
    void TreeView1DblClick(QTreeWidgetItem* ANode);
    TCaComponent* FComponent = nullptr;
};
