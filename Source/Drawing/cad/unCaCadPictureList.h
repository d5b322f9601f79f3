#pragma once
// The CAD images loaded last, by file name: at most two, the current one first.
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/geometry/unCaBaseImage.h"
#include <memory>

class TCaCadPicture : public TCaBaseItem {
    Q_GADGET
    CA_CLASS(TCaCadPicture, TCaBaseItem)
    Q_PROPERTY(QString FileName READ GetFileName WRITE SetFileName)
public:
    QString GetFileName() const { return FFileName; }
    void SetFileName(const QString& Value) { FFileName = Value; }
    TCaBaseImage* CadImage() const { return FCadImage.get(); }
    void SetCadImage(std::unique_ptr<TCaBaseImage> Value) { FCadImage = std::move(Value); }

    // Then tells the first owner up the chain that listens to CAD pictures.
    void BeforeDele(TObject* Sender) override;

private:
    QString FFileName;
    std::unique_ptr<TCaBaseImage> FCadImage;
};

class TCaCadPictureList : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaCadPictureList, TCaBaseItemList)
public:
    // A new picture of the image and its file name, owned by the list's chain but not listed
    // until it is made current (the caller holds it until then); none for no image.
    std::unique_ptr<TCaCadPicture> AddCadImage(std::unique_ptr<TCaBaseImage> ACadImage);
    // Makes a picture current: one listed under its file name moves to the front (a new
    // object of a listed name is freed); a new one goes to the front, and the list drops its
    // last picture first when it holds two.
    void SetCurrentCadPicture(std::unique_ptr<TCaCadPicture> Value);
    // The same for a listed picture.
    void SetCurrentCadPicture(TCaCadPicture* Value);
    QString CurrentFileName() const { return FCurrentFileName; }

    // -1 / none when no picture has exactly that file name.
    int IndexOfFileName(const QString& AFileName) const;
    TCaCadPicture* GetItemByFileName(const QString& AFileName) const;
    TCaCadPicture* GetItemByBaseImage(const TCaBaseImage* ABaseImage) const;
    void RemoveFileName(const QString& AFileName);

    // A picture is told (BeforeDele) before it goes.
    int Remove(TObject* AObj) override;
    void Delete(int index) override;

    TCaCadPicture* Picture(int index) const { return dynamic_cast<TCaCadPicture*>(GetItem(index)); }

private:
    QString FCurrentFileName;
};
