#pragma once
// "工程精度": the open project's precision rules, edited in place. A copy taken on opening
// puts them back on "取消".
#include "Shell/forms/fmPrecisionsBase.h"

class TfrmPrjPrecisions : public TfrmPrecisionsBase {
    Q_OBJECT
public:
    explicit TfrmPrjPrecisions(QWidget* AParent = nullptr);
    ~TfrmPrjPrecisions() override;

    void InitPrecisions(TCaPrecisionList* APrecisionList);
    void btnOKClick();
    void btnCancelClick();
    void btnDefaultClick();
    void btnImportClick();
    void btnExportClick();
    // Replaces the project's rules by those of the file.
    void ImportPrjPreFile(const QString& AFile);

    QPushButton* btnDefault;

private:
    std::unique_ptr<TCaPrecisionList> FBackUpPrecisionList;
};
