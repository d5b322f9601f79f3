#pragma once
// "文件列表": the cloud files of one kind, searched by name and downloaded into a folder that
// lives as long as the window.
#include "Forms/online/forms/unCaQueryFileService.h"
#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTemporaryDir;
class TCaSocketClient;
class TPlainDataView;
class TZephraDataProvider;
class TZephraGrid;

class TfrmCloudFileList : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCloudFileList(QWidget* AParent = nullptr);
    ~TfrmCloudFileList() override;

    // Lists the files of the kind. False when the store refused the session (its message was
    // shown); true otherwise, also when nothing was listed. Raises EConvertError for a user ID
    // that is no number.
    bool InitData(TCloudFileType ACloudFileType);
    // The downloaded file after OK; valid while the window exists.
    QString FullFileName() const { return FFullFileName; }
    int Count() const { return FCloudFileList->Count(); }
    QString DirectoryPath() const { return FDirectoryPath; }

    void btnSearchClick();
    void DownloadSelected();

    TZephraGrid* zqgCloudFileList;
    QLabel* lblName;
    QLineEdit* edtName;
    QLabel* lblDescription;
    QLineEdit* edtDescription;
    QPushButton* btnSearch;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    bool List(const QString& ASearchName);
    void Tell(const QString& AText, bool AWarning = false);

    TCloudFileType FCloudFileType = cftNorm;
    std::unique_ptr<TCaCloudFileList> FCloudFileList;
    std::unique_ptr<TZephraDataProvider> zdpCloudFileList;
    std::unique_ptr<TPlainDataView> FDataView;
    std::unique_ptr<QTemporaryDir> FDownloadDir;
    QString FDirectoryPath;
    QString FFullFileName;
    int FSelectRow = 1;
    bool FInited = false;
    std::unique_ptr<TCaSocketClient> FSocketCLient;
};
