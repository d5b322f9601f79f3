#pragma once
// "新建工程向导": the wizard every new project comes through. Six pages: name and folder with
// the libraries and the rule, the survey, the two templates, the drawing files, their model
// spaces and layouts as pages, and the floors with the two elevations. Nothing but the
// work-folder settings and "History.xml" reaches the disk before "完成".
#include <QWizard>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class QGroupBox;
class TCaDocument;
class TCaPrjSurvey;
class TCaProject;
class TCaWorkDirReader;
class TFrmImportCompSetModel;
class TFrmImportLoopModel;
class TFrmLinkImageError;
class TObjPropDataView;
class TOptionItem;
class TZephraDataProvider;
class TZephraGrid;
class TfrmFloorSetting;
class TCaDrawingFilesPicker;

// Opening the box's list shows the widest entry whole, plus 40 pixels, never narrower than the box.
void WidenDropDown(QComboBox* ABox);

class TfrmNewProject : public QWizard {
    Q_OBJECT
public:
    enum TWizardPage : int { wpJobInfo, wpPrjSurvey, wpImportModel, wpLoadFiles, wpSelectFiles, wpFloorSeting1 };

    explicit TfrmNewProject(QWidget* AParent = nullptr);
    ~TfrmNewProject() override;

    // The new document; its project receives every choice. Not owned.
    void InitDoc(TCaDocument* ADoc);
    // After an OK result, with the document current: the two templates into the project.
    void AddModelToProject(TCaProject* AProject);

    // Page 1.
    QString GetWorkDir() const;
    void AddWorkDir(const QString& AFolder);
    QStringList& WorkDirList() const { return *FWorkDirList; }
    // Page 4 and 5.
    void FillFileTree(const QString& AFolder);
    void SetSourceFolder(const QString& AFolder);
    bool CopyDrawingFiles();

    // A folder asked of the user (empty: cancelled); the modal error box. Tests answer here.
    std::function<QString(const QString& ATitle, const QString& AStart)> OnSelectDirectory;
    std::function<int(QDialog& ADialog)> OnShowModal;
    // Reconnects the bill and quota selection to the databases of the project's libraries.
    std::function<void(TCaProject* AProject)> OnInitDBConnect;

    // Page 1
    QLineEdit* JobName;
    QLabel* lblInvalidFileNameChar;
    QRadioButton* rbDefaultPath;
    QRadioButton* rbCustomPath;
    QLabel* lblDefaultPath;
    QComboBox* cbWorkDirList;
    QPushButton* btnBrowseWorkDir;
    QLabel* lblProjectPath;
    QComboBox* cbbResvLenLib;
    QComboBox* ccbResvLenRule;
    QComboBox* cbbList;
    // Page 2
    TZephraGrid* zqgSurvey;
    // Page 3
    QGroupBox* gbLoopModel;
    QGroupBox* gbCompSetModel;
    TFrmImportLoopModel* FrmImportLoopModel = nullptr;
    TFrmImportCompSetModel* FrmImportCompSetModel = nullptr;
    // Page 4
    QComboBox* cbWorkList;
    QPushButton* btnBrowseSource;
    QTreeWidget* LoadFileTree;
    QPushButton* btnFilesAll;
    QPushButton* btnFilesNone;
    // Page 5
    QTreeWidget* RzCheckTree;
    QPushButton* btnLayoutsAll;
    QPushButton* btnLayoutsNone;
    QPushButton* btnAllModels;
    QPushButton* btnAllLayouts;
    // Page 6
    TfrmFloorSetting* FrmFloorSetting;
    TFrmLinkImageError* FrmLinkImageError;

    static const QString ClearWorkDirItem;

protected:
    // The system-number panel's speciality changed: the class panel follows it.
    bool event(QEvent* AEvent) override;
    bool validateCurrentPage() override;
    void initializePage(int AId) override;
    void cleanupPage(int AId) override;
    void reject() override;

private:
    QWizardPage* MakePage(const QString& ATitle, const QString& ASubTitle);
    void BuildJobInfoPage();
    void BuildSurveyPage();
    void BuildImportModelPage();
    void BuildLoadFilesPage();
    void BuildSelectFilesPage();
    void BuildFloorPage();

    void FillRuleList();
    void FillQuotaLibList();
    void MatchRuleToQuotaLib();
    void LoadWorkDirSetting();
    void SaveWorkDirSetting();
    void SaveDefaultQuotaLib();
    void FillWorkDirCombo();
    void UpdateProjectPath();
    void UseDefaultPath(bool AUseDefault);
    void WorkDirPicked(const QString& AText);
    // The folder typed into the work-folder box becomes the first work folder; false when the
    // text names no folder.
    bool TakeTypedWorkDir();
    void ClearWorkDirHistory();
    void BrowseWorkDir();
    bool wpJobInfoNextButtonClick();
    void BindSurveyRows();
    void EnterImportModel();
    bool JvWizard1FinishButtonClick();
    bool CopyRuleFile();
    bool CopyHardwareManual();
    QString FullProjectPath() const;

    void LoadSourceDirHistory();
    void SaveSourceDirHistory();
    void GenLayoutTree();
    void wpSelectFilesNextButtonClick();
    void AddNewBluePrint(const QString& AImagePath, const QString& AName, const QString& ALayout);
    QString BluePrintDir() const;

    // Pages 4 and 5, shared with the add-pages wizard.
    std::unique_ptr<TCaDrawingFilesPicker> FPicker;
    TCaDocument* FDoc = nullptr;
    TCaPrjSurvey* FPrjSurvey = nullptr;
    std::unique_ptr<TObjPropDataView> FodvSurVey;
    std::unique_ptr<TZephraDataProvider> zdpSurvey;
    std::unique_ptr<TCaWorkDirReader> FOwnReader;
    TCaWorkDirReader* FReader = nullptr;
    QStringList* FWorkDirList = nullptr;
    bool FUseDefaultPath = true;
    QString FDELibName;
    bool FIsInitFrmfirsting1 = false;
    bool FFilling = false;
    std::vector<std::unique_ptr<TOptionItem>> FOptions;
};
