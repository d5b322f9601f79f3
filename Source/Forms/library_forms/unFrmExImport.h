#pragma once
// "工程构件导入导出": moves component classes (sets with their template components) between the
// open project and component-class templates on disk: a folder {name}/ holding {name}.xml, or a
// package {name}.VRQCSP of such a folder.
#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;
class TCaComponentSet;
class TCaComponentSetList;
class TCaProject;
class TObject;

enum TExportType : quint8 { etPack, etFolder };
// Asked before a class is shown in a tree; CanBind starts true.
using TCheckBindEvent = std::function<void(TObject* Sender, bool& CanBind)>;

// The file extension of a package template.
inline const QString CompTemplatePackExt = QStringLiteral(".VRQCSP");

class TFrmExImport : public QDialog {
    Q_OBJECT
public:
    explicit TFrmExImport(QWidget* AParent = nullptr);
    ~TFrmExImport() override;

    void initData(TObject* AProject);
    virtual QString GetSavePathKey() const { return QStringLiteral("COMPTEMPSAVEPATH"); }
    virtual QString GetDefaultSaveFolder() const { return QStringLiteral("工程构件模板/"); }
    virtual void AddComponentSetToTreeList(QTreeWidget* ACheckTree, TCaComponentSetList* ACaCompSetList);
    void AddComponentSetToTree(QTreeWidget* ACheckTree, TCaComponentSet* ASet);

    // The root whose templates are listed, with a trailing delimiter.
    static QString& Root();
    void ChooseFolder(const QString& AFolder);
    void ReadTemplateList();
    // Loads the item's template; a double click may unpack a package first.
    void LoadTemplate(QListWidgetItem* AItem, bool ADoubleClick);
    TCaComponentSetList* GetSysComponentSetList() const { return FSysComponentSetList.get(); }

    void actExportExecute();
    void actImportExecute();
    void actDelExecute();
    void actDelTemplateExecute();
    void actChangeNameExecute();

    QStringList DirList;
    bool IsRename = false;
    TCheckBindEvent FBeforeAddComponentSetToTree;
    TExportType FExportType = etFolder;

    QTreeWidget* ctPrjCompSet;
    QTreeWidget* ctSysTemplate;
    QListWidget* lv1;
    QComboBox* cbbBrowseFolder;
    QAction* actExport;
    QAction* actImport;
    QAction* actDel;
    QAction* actDelTemplate;
    QAction* actChangeName;
    QAction* actOpenDialog;
    QAction* actExit;

protected:
    // A derived dialog builds the controls here and calls FormCreate once its own folder key
    // and default folder answer.
    TFrmExImport(QWidget* AParent, bool ADeferred);
    // Reads the folder history under the key, makes the default folder and lists its templates.
    void FormCreate();

private:
    void Tell(const QString& AText);
    int Ask(const QString& AText, QObject* AOwner = nullptr);
    void FolderToTop(const QString& AFolder);
    void ClearTemplateClasses();
    void BuildTree(QTreeWidget* ATree, TCaComponentSetList* AList);
    void BuildTemplateTree();
    bool LoadFolderTemplate(const QString& AName);
    // Unpacks the package of the item beside it; false when nothing is to be loaded.
    bool Unpack(QListWidgetItem* AItem, const QString& ABase);
    bool CheckBillStandard();
    void CopyClass(const TCaComponentSet* ASource, TCaComponentSetList* ATarget, bool ARename);
    void WriteTemplate(const QString& AName);
    void UpgradeImported();
    void SaveFolderList();
    QListWidgetItem* FindItem(const QString& ACaption) const;

    std::unique_ptr<TCaComponentSetList> FSysComponentSetList;
    TCaProject* FCaProject = nullptr;
    TCaComponentSetList* FPrjComponentSetList = nullptr;
    // The folder-history key read at creation, written back as the dialog goes.
    QString FSavePathKey;
};

// The classes of the tree's checked level-3 nodes: (name, speciality) pairs.
QList<QPair<QString, QString>> CheckedClasses(QTreeWidget* ATree);
