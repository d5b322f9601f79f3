#pragma once
// "做法配置": edits the binding template in use. The template's tree on the left; for the
// chosen subclass its configurations (conditions on component characteristics) on the right,
// and below them the bill items and quota items of the current configuration.
#include <QDialog>
#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TCaProject;
class TCaQDDEConditionList;
class TCaQDDECondition;
class TCaQDDEConfigItem;
class TCaQDDEConfigList;
class TfrmSettingQDDE;

// The setting form of the work-method window that is open; none otherwise.
extern TfrmSettingQDDE* frmSettingQDDE;

class TfrmZFSetting : public QDialog {
    Q_OBJECT
public:
    explicit TfrmZFSetting(QWidget* AParent = nullptr);
    ~TfrmZFSetting() override;

    void InitData(TCaProject* AProject);
    TfrmSettingQDDE* SettingForm() const { return FSettingForm.get(); }
    TCaQDDEConfigList* GetCurConfigList() const { return FCurConfigList; }
    TCaQDDEConfigItem* GetCurConfig() const { return FCurConfig; }
    TCaQDDECondition* GetCurCondition() const { return FCurCondition; }
    TCaQDDEConfigList* GetBackupConfigList() const { return FBackupConfigList.get(); }

    void LoadSubClassConfigs();
    void InitCharactList();
    void SaveTemplateInUse();
    // Selects the grid row (1 for the first configuration; none for 0 or past the end).
    void SelectConfigRow(int ARow);

    void actNewExecute();
    void actOpenExecute();
    void actSaveAsExecute();
    void actAddConfigExecute();
    void actCopyConfigExecute();
    void actDeleteConfigExecute();
    void actMoveUpExecute();
    void actMoveDownExecute();
    void actaddConditionExecute();
    void actDeleteConditionExecute();
    void actCopyConfigListExecute();
    void actPasteConfigListExecute();
    void PopupMenu1Popup();
    void actlst1Update();

    QToolButton* rzbtnNew = nullptr;
    QToolButton* rzbtnOpen = nullptr;
    QToolButton* rzbtnSaveas = nullptr;
    QToolButton* btnDownLoad = nullptr;
    QToolButton* btnUpLoad = nullptr;
    QTreeWidget* RzTVCompList = nullptr;
    QTreeWidget* zqgCondition = nullptr;
    QPushButton* RzbtnAdd = nullptr;
    QPushButton* RzbtnCopy = nullptr;
    QPushButton* RzbtnDelete = nullptr;
    QPushButton* RzbtnMoveUp = nullptr;
    QPushButton* RzbtnMoveDown = nullptr;
    QPushButton* RzBtnHideCondition = nullptr;
    QGroupBox* pnlRuleBottom = nullptr;
    QListWidget* RzListBoxCharact = nullptr;
    QListWidget* RzListBoxValueStr = nullptr;
    QTabWidget* pgcCondition = nullptr;
    QWidget* tsEqual = nullptr;
    QWidget* tsRange = nullptr;
    QComboBox* cbbCode = nullptr;
    QComboBox* cbbValue = nullptr;
    QComboBox* cbbRangeDown = nullptr;
    QComboBox* cbbRangeDownValue = nullptr;
    QComboBox* cbbRangeUp = nullptr;
    QComboBox* cbbRangeUpValue = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDelete = nullptr;
    QWidget* pnlSetQDDE = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* N1Copy = nullptr;
    QAction* N2Paste = nullptr;

protected:
    void done(int AResult) override;

private:
    void BuildLayout();
    void InitTemplateTree();
    void UpdateCaption();
    void InitOperatorBoxes();
    void UpdateEditState();
    void UpdateConfigButtons();
    void ShowConditionTexts();
    void BindConditionGrid();
    // The current configuration follows the grid's current row.
    void zqgConditionChange();
    void AfterConfigEdit(int ARow);
    // The selected node's level (0 speciality, 1 category, 2 subclass); -1 for none.
    int SelectedLevel() const;
    void SelectedPath(QString& ASpec, QString& ACategory, QString& ASubClass) const;
    bool FileOper(const QString& AAction, bool ANameFromList, QString& AUsedName);
    // New or open: the template in use is saved, the dialog names the project's template.
    void SwitchTemplate(const QString& AAction, bool ANameFromList);

    TCaProject* FProject = nullptr;
    TCaQDDEConfigList* FCurConfigList = nullptr;
    TCaQDDEConfigItem* FCurConfig = nullptr;
    TCaQDDECondition* FCurCondition = nullptr;
    std::unique_ptr<TCaQDDEConfigList> FBackupConfigList;
    std::unique_ptr<TfrmSettingQDDE> FSettingForm;
    bool FBinding = false;
    bool FSaved = false;
};
