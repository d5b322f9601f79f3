/*
 * Keeps loaded CAD images as pictures found by file name and moves the one made current to the
 * front. A picture from AddCadImage belongs to the caller until SetCurrentCadPicture lists it, or
 * frees it when its name is already listed. Making room, Remove and Delete all run through
 * BeforeDele first, so a listener up the owner chain hears of a picture while it still exists.
 */
#include "Drawing/cad/unCaCadPictureList.h"
#include "Drawing/cad/unCaCadPictureListener.h"

void TCaCadPicture::BeforeDele(TObject* Sender)
{
    TCaBaseItem::BeforeDele(Sender);
    TObject* owner = GetOwner();
    // The climb ends at the first listener, or without any notice at an owner that is not a
    // TCaBaseItem, since only those can be asked for their own owner.
    while (owner) {
        if (auto* listener = Supports<ICaCadPictureListener>(owner)) {
            listener->CadPictureBeforeDelete(this);
            return;
        }
        auto* item = Supports<TCaBaseItem>(owner);
        owner = item ? item->GetOwner() : nullptr;
    }
}

std::unique_ptr<TCaCadPicture> TCaCadPictureList::AddCadImage(std::unique_ptr<TCaBaseImage> ACadImage)
{
    if (!ACadImage)
        return nullptr;
    auto picture = std::make_unique<TCaCadPicture>();
    picture->SetOwner(this);
    // The name is read before the move below empties ACadImage.
    picture->SetFileName(ACadImage->GetFileName());
    picture->SetCadImage(std::move(ACadImage));
    return picture;
}

void TCaCadPictureList::SetCurrentCadPicture(std::unique_ptr<TCaCadPicture> Value)
{
    if (!Value)
        return;
    if (IndexOf(Value.get()) >= 0) {
        // The list already owns this object, so the unique_ptr must let go of it; otherwise it
        // would be freed twice.
        SetCurrentCadPicture(Value.release());
        return;
    }
    // Copied now because Value may be moved into the list before the name is stored.
    const QString name = Value->GetFileName();
    const int index = IndexOfFileName(name);
    if (index >= 0) {
        Move(index, 0);
    } else {
        if (Count() > 1)
            Delete(Count() - 1);
        Value->SetOwner(this);
        Insert(0, std::move(Value));
    }
    FCurrentFileName = name;
}

void TCaCadPictureList::SetCurrentCadPicture(TCaCadPicture* Value)
{
    if (!Value)
        return;
    const int index = IndexOfFileName(Value->GetFileName());
    if (index >= 0)
        Move(index, 0);
    // Stored even when no listed picture has that name.
    FCurrentFileName = Value->GetFileName();
}

int TCaCadPictureList::IndexOfFileName(const QString& AFileName) const
{
    for (int i = 0; i < Count(); ++i)
        if (TCaCadPicture* picture = Picture(i); picture && picture->GetFileName() == AFileName)
            return i;
    return -1;
}

TCaCadPicture* TCaCadPictureList::GetItemByFileName(const QString& AFileName) const
{
    const int index = IndexOfFileName(AFileName);
    return index >= 0 ? Picture(index) : nullptr;
}

TCaCadPicture* TCaCadPictureList::GetItemByBaseImage(const TCaBaseImage* ABaseImage) const
{
    for (int i = 0; i < Count(); ++i)
        if (TCaCadPicture* picture = Picture(i); picture && picture->CadImage() == ABaseImage)
            return picture;
    return nullptr;
}

void TCaCadPictureList::RemoveFileName(const QString& AFileName)
{
    const int index = IndexOfFileName(AFileName);
    if (index >= 0)
        Delete(index);
}

int TCaCadPictureList::Remove(TObject* AObj)
{
    if (auto* picture = dynamic_cast<TCaCadPicture*>(AObj); picture && IndexOf(picture) >= 0)
        picture->BeforeDele(this);
    return TCaBaseItemList::Remove(AObj);
}

void TCaCadPictureList::Delete(int index)
{
    if (TCaCadPicture* picture = (index >= 0 && index < Count()) ? Picture(index) : nullptr)
        picture->BeforeDele(this);
    TCaBaseItemList::Delete(index);
}
