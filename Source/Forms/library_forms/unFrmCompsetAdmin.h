#pragma once
// "工程构件类管理": the project's component classes in a check tree of speciality, category,
// subclass and class, filtered by speciality and optionally to the classes without drawn
// components. Deletes the ticked classes without drawn components and moves a class among the
// classes of its subclass, which fixes the order of the project's class list.
#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TCaComponentSet;
class TCaComponentSetList;
class TCaProject;

class TfrmCompsetAdmin : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCompsetAdmin(QWidget* AParent = nullptr);

    // Binds the project (nothing without one), offers "所有专业" and its specialities and
    // builds the tree.
    void InitData(TCaProject* AProject);
    void AddComponentSetToTreeList(QTreeWidget* ATree, TCaComponentSetList* AList);
    void AddComponentSetToTree(QTreeWidget* ATree, TCaComponentSet* ASet);
    void ExchangeNode(QTreeWidgetItem* ANode1, QTreeWidgetItem* ANode2);
    // Tree order: the node before or after the node, walking every node in index order.
    QTreeWidgetItem* PriorNode(QTreeWidgetItem* ANode) const;
    QTreeWidgetItem* NextNode(QTreeWidgetItem* ANode) const;
    static int Level(const QTreeWidgetItem* ANode);

    void UpdateActions();
    void actDelExecute();
    void actMoveUpExecute();
    void actMoveDownExecute();
    void btnSelAllClick();
    void btnSelNoneClick();

    QString GetCurSpecStr() const { return FCurSpecStr; }

    QTreeWidget* ctPrjCompSet = nullptr;
    QAction* actDel = nullptr;
    QAction* actMoveUp = nullptr;
    QAction* actMoveDown = nullptr;
    QAction* actExit = nullptr;
    QToolButton* tbDelete = nullptr;
    QToolButton* btnMoveUp = nullptr;
    QToolButton* btnMoveDown = nullptr;
    QCheckBox* chkAddNotes = nullptr;
    QComboBox* cbbSpec = nullptr;
    QPushButton* btnSelAll = nullptr;
    QPushButton* btnSelNone = nullptr;
    QPushButton* btnExit = nullptr;

private:
    void BuildTree();
    void Move(bool AUp);
    bool Passes(const TCaComponentSet* ASet) const;

    TCaProject* FCaProject = nullptr;
    TCaComponentSetList* FPrjComponentSetList = nullptr;
    QString FCurSpecStr;
};
