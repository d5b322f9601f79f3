#pragma once
// One picture of a component type kept as a file in a folder (the picture, thumbnail or icon
// of the component): shown as a square bitmap of LoadSize pixels, taken from any supported
// picture file, written into the folder on Save, deleted, and restored by undo.
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaMemento.h"
#include "BusiModel/foundation/unObject.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unCaGdipImage.h"
#include <QString>
#include <QStringList>
#include <memory>

// The folder under which the pictures of a library, library set or library component lie.
struct ICaImagePath {
    virtual ~ICaImagePath() = default;
    virtual QString GetRootPath() = 0;
};

// A process-wide counter that moves whenever what some picture file shows may have changed:
// on every change made to a picture file (reading the stored file in on first access is none)
// and on every redraw of a page, which looks at the stored files afresh, as another program may
// have changed them. A reading kept with the counter's value holds while the counter stands.
quint64 PictureGeneration();
void BumpPictureGeneration();
// While one lives, the changes this thread makes to picture files do not move the counter: for
// a reader that only borrows pictures and puts them back, which leaves others' readings valid.
class TQuietPictureChanges {
public:
    TQuietPictureChanges();
    ~TQuietPictureChanges();
    TQuietPictureChanges(const TQuietPictureChanges&) = delete;
    TQuietPictureChanges& operator=(const TQuietPictureChanges&) = delete;
};

class TCaComponentImageFile : public TObject {
    CA_CLASS(TCaComponentImageFile, TObject)
public:
    explicit TCaComponentImageFile(TObject* AOwner = nullptr) : FOwner(AOwner) { }
    ~TCaComponentImageFile() override;
    TCaComponentImageFile(const TCaComponentImageFile&) = delete;
    TCaComponentImageFile& operator=(const TCaComponentImageFile&) = delete;

    // Takes the shown bitmap of another picture file as it is (nothing else).
    virtual void Assign(TObject* Source);
    bool Equals(TObject*) const { return false; }

    // Takes a new picture from outside. False, changing nothing, when the file does not
    // exist; EInvalidGraphic "不支持的文件扩展名！(.ext)" for an unknown extension and
    // "无效的图像文件，请检查文件！\r\n(file)" for a file that is no picture (the held
    // picture stays).
    bool LoadFromFile(const QString& AFileName);
    // Writes a new picture as LoadSavePath + FileName + FileExt and then removes the other
    // FileName.* there, or removes them all after Delete. True when nothing was modified;
    // false, with the change dropped, without a folder; false, with nothing written or
    // deleted and the change kept, for a FileName that is no plain file name.
    // "FileName不能为空！" without a file name; "保存文件出错！" when the picture could not be
    // written (nothing changes).
    bool Save();
    bool UnLoad();
    // Drops the picture; the stored files go at the next Save.
    bool Delete();
    // Removes every FileName.* of ASavePath (LoadSavePath for ""): the files whose name
    // without its last extension is FileName exactly; none for a FileName that is no plain
    // file name (a separator, "..", wildcards).
    void DeleteFile(const QString& ASavePath);

    // The shown bitmap, read from the stored file on first access; none without a picture.
    TBitmap32* GetImageFile();
    void SetImageFile(const TBitmap32* Value);
    qint32 GetLoadSize() const { return FLoadSize; }
    void SetLoadSize(qint32 Value);
    bool GetLoaded() const { return FLoaded; }
    void SetLoaded(bool Value);
    QString GetFileName() const { return FFileName; }
    // FileName can name files of the folder: not empty, no separators, wildcards or dots only.
    bool HasPlainFileName() const;
    void SetFileName(const QString& Value);
    QString GetLoadSavePath() const { return FLoadSavePath; }
    void SetLoadSavePath(const QString& Value);
    QString GetLoadFileName() const { return FLoadFileName; }
    void SetLoadFileName(const QString& Value);
    // The first FileName.* of LoadSavePath in name order (extension in any letter case);
    // "" when there is none or FileName or LoadSavePath is empty.
    QString GetFullFileName() const;
    QString GetFileExt() const { return FFileExt; }
    bool GetIsModified() const { return FIsModified; }
    // A host's Cancel: the change is not written at the next Save (the shown picture stays).
    void SetIsModified(bool Value);
    TObject* GetOwner() const { return FOwner; }

private:
    friend class TCaComponentImageFileMemenTo;
    // The stored files FileName.* of AFolder in name order, as full paths.
    QStringList StoredFiles(const QString& AFolder) const;
    void PrepareBitmap();
    void DrawPicture(TCaGdipImage& APicture);
    // Writes the held picture into AFolder and then removes the other FileName.* there.
    void WritePicture(const QString& AFolder);

    TObject* FOwner;
    qint32 FLoadSize = 0;
    std::unique_ptr<TBitmap32> FImageFile;
    QString FLoadSavePath;
    bool FIsModified = false;
    bool FLoaded = false;
    QString FFileName;
    QString FFileExt;
    std::unique_ptr<TCaGdipImage> FFullPicture;
    QString FLoadFileName;
};

// Keeps the names, folder and flags of a picture file, no pixels.
class TCaComponentImageFileMemenTo : public TCaMemenTo {
public:
    void MemenTo(TObject* ADataItem) override;
    // A modified picture whose source file still exists is taken from it again; otherwise
    // the stored picture is read again on the next access.
    void RestoreTo(TObject* ADataItem) override;
    bool EqualsDataItem(TObject*) override { return false; }

private:
    TObject* FOwner = nullptr;
    qint32 FLoadSize = 0;
    QString FLoadSavePath;
    bool FIsModified = false;
    bool FLoaded = false;
    QString FFileName;
    QString FFileExt;
    QString FLoadFileName;
};
