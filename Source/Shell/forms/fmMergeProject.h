#pragma once
// "合并工程向导": the user picks another project (a project folder, a main file or a package) from
// a work folder, the wizard opens it into an empty document and refuses it when its file
// version or quota library differs from the open project's; then the user checks the pages to
// import. After the OK result the caller runs MergeProject, which copies the pages that are
// left in the source into the open project.
#include <QWizard>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TCaDocument;
class TCaImageMediator;
class TCaProjectFileItemList;
class TCaWorkDirReader;

class TfrmMergeProject : public QWizard {
    Q_OBJECT
public:
    enum TWizardPage : int { wpSelectProject, wpSelectBluePrint };

    explicit TfrmMergeProject(QWidget* AParent = nullptr);
    ~TfrmMergeProject() override;

    // ANewDoc: the empty document that receives the source (the caller owns it); AOldDoc: the
    // open document, the destination. The third argument plays no part.
    void InitData(TCaDocument* ANewDoc, TCaDocument* AOldDoc, const QString& AOldPrjPath = QString());
    // Merges the pages left in the source into the destination; false, with nothing changed,
    // when the two use different bill libraries.
    bool MergeProject(TCaDocument* ADstDoc, TCaDocument* ASrcDoc);

    // Page 1.
    void RefreshWorkDirCombo();
    void FillProjectList();
    void FilterProjectList(const QString& AText);
    // The shown name and main file of a row; false when the row cannot be used.
    bool ResolveProjectEntry(int AIndex, QString& AName, QString& APath);
    bool UnzipPackage(QString& AName, const QString& APackage, QString& APath);
    // Loads the row's project into the source document; false leaves the wizard on page 1 and
    // the source document empty.
    bool OpenSourceProject(int AIndex);
    void SelectWorkDir();
    QString CurrentWorkDir() const;
    const TCaProjectFileItemList& ProjectNameList() const { return *FProjectNameList; }
    // Page 2.
    void FillBluePrintTree();
    void CheckAll(bool AChecked);

    QComboBox* cbbWorkDir = nullptr;
    QPushButton* btnSelect = nullptr;
    QTreeWidget* JobList = nullptr;
    QLineEdit* edtSearch = nullptr;
    QTreeWidget* tvBluePrint = nullptr;
    QPushButton* btnSelectAll = nullptr;
    QPushButton* btnSelectNone = nullptr;
    TCaImageMediator* FImageMediator = nullptr;
    int FSelectedIndex = -1;

    // A folder asked of the user (empty: cancelled). Tests answer here.
    std::function<QString(const QString& ATitle)> OnSelectDirectory;

protected:
    bool validateCurrentPage() override;
    void done(int AResult) override;

private:
    void BuildSelectProjectPage();
    void BuildSelectBluePrintPage();
    void WorkDirPicked(int AIndex);
    void PageChanged(int AId);
    void SaveReader();
    // The "完成" step: the source keeps only the checked pages.
    void RemoveUncheckedPages();

    TCaDocument* FDoc = nullptr;
    TCaDocument* FDstDoc = nullptr;
    TCaWorkDirReader* FReader = nullptr;
    std::unique_ptr<TCaWorkDirReader> FOwnReader;
    QStringList* FWorkDirList = nullptr;
    bool FUseDefaultPath = false;
    std::unique_ptr<TCaProjectFileItemList> FProjectNameList;
    int FLastPage = wpSelectProject;
    bool FFillingCombo = false;
};
