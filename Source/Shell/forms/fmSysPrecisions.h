#pragma once
// "系统精度": the default precision rules of new projects, in "Precision.prs" of the
// system-data folder.
#include "Shell/forms/fmPrecisionsBase.h"

class TfrmSysPrecisions : public TfrmPrecisionsBase {
    Q_OBJECT
public:
    explicit TfrmSysPrecisions(QWidget* AParent = nullptr);
    ~TfrmSysPrecisions() override;

    // Loads the file into the dialog's own list; false when it could not be read.
    bool InitPrecisions(const QString& AFile);
    void btnOKClick();
    void btnCancelClick();
    void btnImportClick();
    void btnExportClick();

    // SysDataPath + "Precision.prs".
    static QString SystemFile();

private:
    std::unique_ptr<TCaPrecisionList> FOwnList;
};
