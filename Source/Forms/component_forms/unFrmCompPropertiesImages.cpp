// The pictures a component shows before it has its own: its template's, and for a drawn
// component its set's where the template has none.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaBaseComponent.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaComponentImage.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "Forms/component_forms/unFrmCompProperties.h"
#include <QFileInfo>

namespace {

// The file a picture was loaded from, else the one it is stored in; "" when there is none.
QString SourceFileOf(const TCaComponentImageFile* AFile)
{
    if (!AFile)
        return QString();
    QString name = AFile->GetLoadFileName();
    if (name.isEmpty())
        name = AFile->GetFullFileName();
    return !name.isEmpty() && QFileInfo::exists(name) ? name : QString();
}

} // namespace

void CompleteComponentImages(TCaBasePrjComp* AComponent)
{
    auto* comp = dynamic_cast<TCaBaseComponent*>(AComponent);
    TCaComponentImage* own = comp ? comp->GetComponentImage() : nullptr;
    TCaBasePrjComp* temp = AComponent->GetTempComp();
    auto* tempComp = temp && temp != AComponent ? dynamic_cast<TCaBaseComponent*>(temp) : nullptr;
    TCaComponentImage* from = tempComp ? tempComp->GetComponentImage() : nullptr;
    if (!own || !from)
        return;
    TCaComponentImageFile* chosen[3] = {from->IconFileX(), from->ThumbnailFileX(), from->PictureFileX()};
    auto* drawn = dynamic_cast<TCaComponent*>(AComponent);
    auto* set = drawn ? dynamic_cast<TCaComponentSet*>(drawn->GetComponentSet()) : nullptr;
    if (TCaComponentImage* setImage = set ? set->GetComponentImage() : nullptr) {
        TCaComponentImageFile* setFiles[3] = {setImage->IconFileX(), setImage->ThumbnailFileX(), setImage->PictureFileX()};
        for (int i = 0; i < 3; ++i)
            if (SourceFileOf(chosen[i]).isEmpty())
                chosen[i] = setFiles[i];
    }
    auto complete = [](TBitmap32* AOwn, TCaComponentImageFile* AChosen, auto ALoad) {
        const QString name = AOwn ? QString() : SourceFileOf(AChosen);
        if (name.isEmpty())
            return;
        // A damaged picture of the template leaves the component without it; the window opens.
        try {
            ALoad(name);
        } catch (const ECaException&) {
        }
    };
    complete(own->GetIconFile(), chosen[0], [own](const QString& AName) { own->LoadIconFile(AName); });
    complete(own->GetThumbnailFile(), chosen[1], [own](const QString& AName) { own->LoadThumbnailFile(AName); });
    complete(own->GetPictureFile(), chosen[2], [own](const QString& AName) { own->LoadPictureFile(AName); });
}
