#pragma once
// The template forms of the new-project wizard: a template folder with its history, a
// speciality filter, a template choice and a read-only preview tree. The system-number form
// reads loop-list files, the component-class form folders of class lists and their packages.
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class TCaComponentSet;
class TCaComponentSetList;
class TCaLoopList;

// The visible part every template form holds: the two-line bar over the preview tree.
class TFrmImportModelframe : public QWidget {
    Q_OBJECT
public:
    static constexpr int BarHeight = 54;
    explicit TFrmImportModelframe(QWidget* AParent = nullptr);

    QWidget* tbImport;
    QLabel* lblImport;
    QComboBox* cbbBrowseFolder;
    QPushButton* rzbtnOpen;
    QLabel* lblSpec;
    QComboBox* cbbSpec;
    QLabel* lblModel;
    QComboBox* cbbModel;
    QTreeWidget* ctSysTemplate;
    QAction* actOpenDialog;
};

class TFrmImportModel : public QWidget {
    Q_OBJECT
public:
    explicit TFrmImportModel(QWidget* AParent = nullptr);
    // Writes the folder history back.
    ~TFrmImportModel() override;

    // The speciality entries of the filter, "全部" (no filter) first.
    static const QStringList& SpecFilters();

    virtual QString GetSavePathKey() const;
    virtual QString GetDefaultSaveFolder() const;
    virtual void LoadTemplateList(const QString& AFolder);
    virtual void LoadTemplate(const QString& AName, bool AUnPack);

    // Lists the templates again while the form is shown.
    void DoAfterComboxChange();
    // The folder dialog "请选择目录"; the chosen folder goes to the top of the history.
    void BrowseFolder();
    void ChooseFolder(const QString& AFolder);
    QString GetSaveFolder() const { return FSaveFolder; }
    // Tests answer the folder dialog here; empty: cancelled.
    std::function<QString(const QString& ATitle, const QString& AStart)> OnSelectFolder;

    TFrmImportModelframe* FrmImportModelframe1;

protected:
    // The default folder, the history, the filter and the first listing; called by each form
    // once its own list exists, so that the form's own key and folder are used.
    void FormCreate();
    // The filter's text; "全部" for none.
    QString SpecFilter() const;
    // Every node without a state image, the whole tree expanded, the first node selected.
    void FinishTree();
    // A speciality is taken by the filter: "其它" also takes the unlisted ones.
    bool SpecPasses(const QString& ASpec) const;

    QString FSaveFolder;

    // The drop-down list as wide as the widest entry plus 30 pixels.
    void cbbModelDropDown();

private:
    void cbbBrowseFolderChange();
    void cbbSpecChange();
    void cbbModelChange();

    QString FSavePathKey;
    bool FCreated = false;
};

// The system-number template form: ".xml" loop lists whose root "LOOPLIST" names its speciality
// in "LoopSpec"; the chosen one is read into the loop list and shown as a tree of codes.
class TFrmImportLoopModel : public TFrmImportModel {
    Q_OBJECT
public:
    static constexpr int SpecChangedMessage = 1140;
    explicit TFrmImportLoopModel(QWidget* AParent = nullptr);
    ~TFrmImportLoopModel() override;

    QString GetSavePathKey() const override { return QStringLiteral("LOOPTEMPSAVEPATH"); }
    QString GetDefaultSaveFolder() const override { return QStringLiteral("系统编号模板/"); }
    void LoadTemplateList(const QString& AFolder) override;
    void LoadTemplate(const QString& AName, bool AUnPack) override;
    TCaLoopList* GetLoopList() const { return FCaLoopList.get(); }

    std::unique_ptr<TCaLoopList> FCaLoopList;
};

using TBeforeAddComponentSetToTreeEvent = std::function<void(TCaComponentSet* ASet, bool& AAccept)>;

// The component-class template form: folders N holding N.xml, and packages N.VRQCSP unpacked
// beside them on first use; a template of the other bill-list standard is refused.
class TFrmImportCompSetModel : public TFrmImportModel {
    Q_OBJECT
public:
    explicit TFrmImportCompSetModel(QWidget* AParent = nullptr);
    ~TFrmImportCompSetModel() override;

    void LoadTemplateList(const QString& AFolder) override;
    void LoadTemplate(const QString& AName, bool AUnPack) override;
    virtual void AddComponentSetToTreeList(QTreeWidget* ATree, TCaComponentSetList* AList);
    TCaComponentSetList* GetComponentSetList() const { return FSysComponentSetList.get(); }

    std::unique_ptr<TCaComponentSetList> FSysComponentSetList;
    QString FListLib;
    TBeforeAddComponentSetToTreeEvent BeforeAddComponentSetToTree;

private:
    // rrRead: a template file was read into the list; rrStopped: refused, failed, or loaded
    // already by the loading of the unpacked folder.
    enum TReadResult : quint8 { rrNothing, rrRead, rrStopped };
    TReadResult ReadTemplate(const QString& AName, bool AUnPack);
    // A template file passes the filter by its "SpecCode".
    bool TemplatePasses(const QString& AFile) const;
    void FillTree();
};
