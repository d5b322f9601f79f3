#pragma once
// The picture, thumbnail and icon of a component, component set or library component: three
// picture files under one base name in three sub-folders of the owner's folder, and their
// undo snapshot. Beside them the input validator of number parameters.
#include "BusiModel/foundation/unCaMemento.h"
#include "BusiModel/geometry/unCaComponentImageFile.h"
#include <memory>


class TCaComponentImage : public TObject {
    CA_CLASS(TCaComponentImage, TObject)
public:
    explicit TCaComponentImage(TObject* AOwner = nullptr);
    ~TCaComponentImage() override;
    TCaComponentImage(const TCaComponentImage&) = delete;
    TCaComponentImage& operator=(const TCaComponentImage&) = delete;

    // Each file loads what the source's file was loaded from, else its stored file; a source
    // file with neither leaves the own file as it is.
    void Assign(const TCaComponentImage* Source);
    bool Equals(const TObject*) const { return true; }
    TObject* GetOwner() const { return FOwner; }

    // The base name of all three files. A name that is no plain file name (a separator, "..",
    // wildcards) is kept but makes the files write, find and delete nothing.
    void SetFileName(const QString& Value);
    QString GetLoadSavePath() const { return FLoadSavePath; }
    // The owner's folder; the files lie in its "图片/", "缩略图/" and "图标/".
    void SetLoadSavePath(const QString& Value);

    TBitmap32* GetPictureFile() { return FPictureFile->GetImageFile(); }
    TBitmap32* GetThumbnailFile() { return FThumbnailFile->GetImageFile(); }
    TBitmap32* GetIconFile() { return FIconFile->GetImageFile(); }
    void SetPictureFile(const TBitmap32* Value) { FPictureFile->SetImageFile(Value); }
    void SetThumbnailFile(const TBitmap32* Value) { FThumbnailFile->SetImageFile(Value); }
    void SetIconFile(const TBitmap32* Value) { FIconFile->SetImageFile(Value); }
    TCaComponentImageFile* PictureFileX() const { return FPictureFile.get(); }
    TCaComponentImageFile* ThumbnailFileX() const { return FThumbnailFile.get(); }
    TCaComponentImageFile* IconFileX() const { return FIconFile.get(); }
    bool PictureFileLoaded() const { return FPictureFile->GetLoaded(); }
    bool ThumbnailFileLoaded() const { return FThumbnailFile->GetLoaded(); }
    bool IconFileLoaded() const { return FIconFile->GetLoaded(); }

    // The bitmap of the loaded file; none when the file does not exist. The picture errors
    // of the file pass to the caller.
    TBitmap32* LoadPictureFile(const QString& AFileName) { return LoadInto(*FPictureFile, AFileName); }
    TBitmap32* LoadThumbnailFile(const QString& AFileName) { return LoadInto(*FThumbnailFile, AFileName); }
    TBitmap32* LoadIconFile(const QString& AFileName) { return LoadInto(*FIconFile, AFileName); }
    // Load again from the file last loaded; false without one.
    bool ReloadPictureImage() { return Reload(*FPictureFile); }
    bool ReloadThumbnailImage() { return Reload(*FThumbnailFile); }
    bool ReloadIconImage() { return Reload(*FIconFile); }
    bool ReLoad();
    // The stored file goes at the next Save.
    void DeletePictureImage() { (void)FPictureFile->Delete(); }
    void DeleteThumbnailImage() { (void)FThumbnailFile->Delete(); }
    void DeleteIconImage() { (void)FIconFile->Delete(); }
    void UnloadPictureImage() { (void)FPictureFile->UnLoad(); }
    void UnloadThumbnailImage() { (void)FThumbnailFile->UnLoad(); }
    void UnloadIconImage() { (void)FIconFile->UnLoad(); }
    // Picture, thumbnail and icon in this order, each only when modified.
    bool Save();
    bool UnLoad();
    bool DeleteAllFile();

private:
    friend class TCaComponentImageMemoTo;
    static TBitmap32* LoadInto(TCaComponentImageFile& AFile, const QString& AFileName);
    static bool Reload(TCaComponentImageFile& AFile);

    TObject* FOwner;
    std::unique_ptr<TCaComponentImageFile> FPictureFile;
    std::unique_ptr<TCaComponentImageFile> FThumbnailFile;
    std::unique_ptr<TCaComponentImageFile> FIconFile;
    QString FLoadSavePath;
};

class TCaComponentImageMemoTo : public TCaBaseItemMemoTo {
public:
    void MemenTo(TObject* ADataItem) override;
    // The files come back from their snapshots; the folder kept is not written back.
    void RestoreTo(TObject* ADataItem) override;
    bool EqualsDataItem(TObject*) override { return false; }

private:
    TCaComponentImageFileMemenTo FPictureFile;
    TCaComponentImageFileMemenTo FThumbnailFile;
    TCaComponentImageFileMemenTo FIconFile;
    QString FLoadSavePath;
};

class TCaAbstractValidator : public TObject {
public:
    virtual qint32 Validate(const QString& AText) const = 0;
};

// Typed numbers: 0 accepted (or no plain number), 1 too long, 2 too many integer digits,
// -1 digits that form no integer.
class TCaFloatValidator : public TCaAbstractValidator {
public:
    qint32 Validate(const QString& AText) const override;
    qint32 GetMaxLength() const { return FMaxLength; }
    void SetMaxLength(qint32 Value) { FMaxLength = Value; }
    qint32 GetIntegerDigits() const { return FIntegerDigits; }
    void SetIntegerDigits(qint32 Value) { FIntegerDigits = Value; }

private:
    qint32 FMaxLength = 15;
    qint32 FIntegerDigits = 12;
};

// The one validator the parameters use.
const TCaFloatValidator& FloatValidator();
