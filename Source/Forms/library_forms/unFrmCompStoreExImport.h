#pragma once
// "构件库导入导出": moves library sets between the library of the library window and a
// component library package ".AZGJK" (a zip of a folder in which a library was saved), on
// disk or in the cloud store.
#include "BusiModel/components/unCaComponentIntf.h"
#include <QDialog>
#include <QList>
#include <memory>
#include <vector>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QTemporaryDir;
class TCaComponentStore;
class TCaSysComponentSet;
class TfrmComponentStoreTreeFrame;

inline const QString CompStorePackExt = QStringLiteral(".AZGJK");

enum TPackageReadResult : quint8 { prOk, prUnzipError, prNoStoreFile, prDamagedStore };

// Unpacks the package into the folder (ending with "/"; entries leaving it are refused) and
// reads its store file, under "文件/" or one folder down in a folder named like the package,
// into the store. A damaged store file is named in AError and leaves the store empty.
TPackageReadResult ReadComponentPackage(const QString& AFileName, const QString& AFolder, const QString& AStoreFile,
                                        TCaComponentStore& AStore, QString& AError);

// The store file a package must hold for the project's bill and quota libraries.
QString PackageStoreFileFor(const QString& AListLib, const QString& AResvLenLib);

class TfrmCompStoreExImport : public QDialog {
    Q_OBJECT
public:
    enum TSameNameWay : quint8 { snOverwrite, snIgnore, snRename };

    explicit TfrmCompStoreExImport(QWidget* AParent = nullptr);
    ~TfrmCompStoreExImport() override;

    // The library window's source; the cloud buttons follow it and the account.
    void SetCompSource(TCompSetSoure ASource);
    TCompSetSoure CompSource() const { return FCompSource; }
    void InitData(TCaComponentStore* AStore);

    void actExportExecute();
    void actOpenExecute();
    void actImportExecute();
    void actCloudOpenExecute();
    void actUploadExecute();
    // Reads the package into the right half; false (told) when it cannot be read.
    bool ReadPackage(const QString& AFileName);
    // Saves copies of the checked sets of the left half as a library rooted in the folder
    // (ending with "/"). Raises on failure.
    void BuildPackage(const QString& AFolder);
    // Zips a package built in a fresh temporary folder into the file. Raises on failure.
    void WritePackage(const QString& AFileName);
    TSameNameWay SameNameWay() const;
    // An import changed the library: only then has the library window anything to save.
    bool StoreChanged() const { return FStoreChanged; }
    TCaComponentStore* ImportStore() const { return FImportCompStore.get(); }
    // Folders of this window's packages, removed with it.
    QStringList TempDirs() const;

    TfrmComponentStoreTreeFrame* frmSysComponentStoreFrame;
    TfrmComponentStoreTreeFrame* frmCustomComponentStoreFrame;
    QCheckBox* chkLeftAll;
    QCheckBox* chkRightAll;
    QPushButton* btnExport;
    QPushButton* btnUpload;
    QPushButton* btnOpen;
    QPushButton* btnCloudOpen;
    QPushButton* btnImport;
    QRadioButton* rbOverwrite;
    QRadioButton* rbIgnore;
    QRadioButton* rbRename;
    QPushButton* btnExit;

private:
    void Tell(const QString& AText, int AType);
    void UpdateCloudButtons();
    // Copies S into the store as a new set owned by it; not added yet.
    std::unique_ptr<TCaSysComponentSet> CopySet(const TCaSysComponentSet* S, TCaComponentStore* ATarget) const;
    // Files the added copy in the target's summaries and gives it the source's guidance.
    static void PlaceCopy(TCaSysComponentSet* ACopy, const TCaSysComponentSet* ASource, TCaComponentStore* ASourceStore,
                          TCaComponentStore* ATarget);
    QString AskFileName(bool ASave);

    TCaComponentStore* FLeftCompStore = nullptr;
    std::unique_ptr<TCaComponentStore> FCustomCompStore;
    std::unique_ptr<TCaComponentStore> FImportCompStore;
    std::vector<std::unique_ptr<QTemporaryDir>> FTempDirList;
    TCompSetSoure FCompSource = ctProject;
    bool FStoreChanged = false;
};
