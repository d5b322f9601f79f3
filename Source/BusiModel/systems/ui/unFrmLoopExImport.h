#pragma once
// "系统编号导入导出": exports checked parts of a speciality's system-number tree into a template
// file (a "LoopList" document) and imports checked parts of a template into a speciality,
// appending or replacing.
#include <QDialog>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;
class TCaLoop;
class TCaLoopList;
class TCaProject;
class TObject;

class TFrmLoopExImport : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLoopExImport(QWidget* AParent = nullptr);
    ~TFrmLoopExImport() override;

    void InitData(TObject* AProject);
    virtual QString GetSavePathKey() const { return QStringLiteral("LOOPTEMPSAVEPATH"); }
    virtual QString GetDefaultSaveFolder() const { return QStringLiteral("系统编号模板/"); }

    static void AddLoopToTreeList(QTreeWidget* ACheckTree, TCaLoopList* ACaLoopList);
    static void AddSubLoopToTree(QTreeWidget* ACheckTree, QTreeWidgetItem* ATreeNd, TCaLoop* ALoop);

    // The folder whose templates are listed (with a trailing delimiter).
    QString CurrentFolder() const { return FCurFolder; }
    void ChooseFolder(const QString& AFolder);
    void ReadTemplateList();
    void LoadTemplate(const QString& AName);
    TCaLoopList* LoadedTemplate() const { return FCaLoopList.get(); }
    TCaLoopList* CurSpecLoopList() const { return FCurSpecLoopList; }
    QStringList DirList;

    // Modal dialogs go through here; tests answer in their place.
    std::function<int(QDialog& ADialog)> OnShowModal;

    void actExportExecute();
    void actImportExecute();
    void actDelTemplateExecute();
    void actChangeNameExecute();
    void SaveFolderList();

    QTreeWidget* ctPrjSpecLoop;
    QComboBox* cbbSpec;
    QListWidget* lv1;
    QComboBox* cbbBrowseFolder;
    QTreeWidget* ctSysTemplate;
    QAction* actExport;
    QAction* actImport;
    QAction* actDelTemplate;
    QAction* actChangeName;
    QAction* actOpenDialog;
    QAction* actExit;

private:
    void SpecChanged();
    void BuildPrjTree();
    void BuildTemplateTree();
    bool RunModal(QDialog& ADialog);
    void Tell(const QString& AText);
    int Ask(const QString& AText);
    // Takes the checked and partly checked nodes of ATree into ATarget; with AFreeNames a top-level
    // label that T already holds gets a free name.
    static void TakeChecked(QTreeWidget* ATree, TCaLoopList* ATarget, bool AFreeNames);
    void FolderToTop(const QString& AFolder);
    void WidenFolderList();

    TCaProject* FCaProject = nullptr;
    TCaLoopList* FCurSpecLoopList = nullptr;
    std::unique_ptr<TCaLoopList> FCaLoopList;
    QString FCurFolder;
};

// A free top-level name for a label that ATarget's top level already holds: the label's prefix
// followed by its number, counting up (exact comparisons).
QString FreeTopLevelLoopName(TCaLoopList* ATarget, const QString& ALabel);
