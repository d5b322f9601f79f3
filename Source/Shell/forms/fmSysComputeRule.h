#pragma once
// "定额规则": the editor of the system rule files. The file list on the left, the rules of
// the selected file per speciality in the rule grid; save, save as and delete. The system
// default file is never written or deleted.
#include "Shell/forms/unCaResvRuleGrid.h"

class QListWidget;
class QPushButton;
class TCaSpecResvLenRuleList;

// The rule-set names of the ".rul" files of the folder (extension in any case): the default
// set first when its file exists, each name once (case ignored), in the folder's order.
QStringList ListResvRuleFiles(const QString& AFolder);

class TfrmSysComputeRule : public TfrmResvRuleBase {
    Q_OBJECT
public:
    explicit TfrmSysComputeRule(QWidget* AParent = nullptr);
    ~TfrmSysComputeRule() override;

    QString FileName() const { return FFileName; }
    QString BackFilePath() const { return FBackFilePath; }
    bool IsEdit() const { return ISEDIT; }
    TCaSpecResvLenRuleList* RuleList() const { return SpecResvLenRuleList.get(); }

    void lstRuleFileListClick();
    void btnSaveClick();
    void btnSaveAsClick();
    void btnDeleteClick();
    void btnExitClick();

    QListWidget* lstRuleFileList;
    QPushButton* btnExit;
    QPushButton* btnSave;
    QPushButton* btnSaveAs;
    QPushButton* btnDelete;

protected:
    void RuleEdited() override { ISEDIT = true; }
    void SpecChanged(const QString& ANewSpec) override;

private:
    void RefreshFileList();
    void LoadRuleFile(const QString& AFile);
    bool SaveRuleFile(const QString& AFile);
    // The save offered on leaving an edited file other than the default one.
    void AskSaveEdits();
    bool SelectedIsDefault() const;
    void SaveAsTo(const QString& AName, const QString& ATarget);

    QString FilesPath;
    QString FFileName;
    QString FBackFilePath;
    std::unique_ptr<TCaSpecResvLenRuleList> SpecResvLenRuleList;
    bool ISEDIT = false;
    int iItemindex = -1;
};
