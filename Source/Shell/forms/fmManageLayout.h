#pragma once
// "预设布局管理": the stored docking layouts by group, to load, rename, delete or make the
// default. On mrOk the caller loads LayoutFileName.
#include "Shell/forms/unModalResultDialog.h"
#include <QByteArray>
#include <QCryptographicHash>

class QAction;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TCaMainDocking;

class TfrmManageLayout : public TModalResultDialog {
    Q_OBJECT
public:
    // The docking object opens the navigator group and writes the default layout's name.
    explicit TfrmManageLayout(TCaMainDocking& ADocking, QWidget* AParent = nullptr);

    QString LayoutFileName() const { return FLayoutFileName; }
    // The node marked as the layout in use; nullptr when none is.
    QTreeWidgetItem* CurrentLayoutNode() const { return FCurrentNode; }
    void FillTree();

    QTreeWidget* tvLayout;
    QToolBar* tbLayout;
    QAction* actRename;
    QAction* actDelete;
    QAction* actLoad;
    QAction* actSetDefault;
    QPushButton* btnExit;

private:
    void UpdateActions();
    // The selected layout node, or nullptr after telling the user to pick one.
    QTreeWidgetItem* SelectedLayout();
    QByteArray Digest(const QString& AFileName);
    void actLoadExecute();
    void actRenameExecute();
    void actDeleteExecute();
    void actSetDefaultExecute();

    TCaMainDocking& FDocking;
    QString FLayoutFileName;
    QCryptographicHash FHashManager{QCryptographicHash::Md5};
    QTreeWidgetItem* FCurrentNode = nullptr;
};

// The main window's "预设布局": the dialog, then the chosen layout loaded and the drawing
// board moved to a second monitor when there is one.
void LayoutAdminCommand(TCaMainDocking& ADocking, QWidget* AParent, QWidget* ABoardDock);
