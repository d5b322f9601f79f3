/*
 * Keeps a table of image class and loader class pairs and answers which loader serves an image. A
 * concrete tactic fills its table in its constructor from TCaImageClassRegistry, copying the class
 * pointers held there at that moment. A class registered later therefore reaches only tactics
 * built afterwards.
 */
#include "BusiModel/geometry/unCaImageLoadTactic.h"
#include "BusiModel/geometry/unCaPlaceholderImages.h"
#include "BusiModel/foundation/unSysUtils.h"

void TCaImageLoadTactic::AddHandleClass(const TClassRef* AImageClass, const TClassRef* ALoadClass)
{
    // The pair lists the loader first, the reverse of the parameters. Duplicates are kept; the
    // searches run from the back, so the newest pair wins.
    FItems.push_back(TCaImageLoadPair{ALoadClass, AImageClass});
}

const TClassRef* TCaImageLoadTactic::FindLoadClass(const TClassRef* AImageClass) const
{
    if (!AImageClass)
        return nullptr;
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if (it->ImageClass && it->ImageClass->ClassName() == AImageClass->ClassName())
            return it->LoadClass;
    return nullptr;
}

const TClassRef* TCaImageLoadTactic::FindClassName(const QString& ClassName) const
{
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if (it->LoadClass && it->LoadClass->ClassName() == ClassName)
            return it->LoadClass;
    return nullptr;
}

void TCaImageLoadTactic::Remove(const TClassRef* ALoadClass)
{
    // Runs backwards because erase shifts the later pairs down; the indexes still to be visited
    // stay valid.
    for (int i = Count() - 1; i >= 0; --i) {
        const TClassRef* load = FItems[size_t(i)].LoadClass;
        if (load && load->InheritsFrom(ALoadClass))
            FItems.erase(FItems.begin() + i);
    }
}

const TCaImageLoadPair* TCaImageLoadTactic::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    return &FItems[size_t(Index)];
}


namespace {
// The pairs both tactics hold, in this order.
void AddStandardPairs(TCaImageLoadTactic& tactic)
{
    // The classes are looked up by name: the stand-ins fill the names nothing else has taken.
    RegisterPlaceholderImageClasses();
    const auto& reg = TCaImageClassRegistry::GetInstance();
    const TClassRef* bitmapLoad = reg.GetClassByName(QStringLiteral("TCaBitmapLoad"));
    tactic.AddHandleClass(reg.GetClassByName(QStringLiteral("TCaBmpImage")), bitmapLoad);
    tactic.AddHandleClass(reg.GetClassByName(QStringLiteral("TCaJpegImage")), bitmapLoad);
    tactic.AddHandleClass(reg.GetClassByName(QStringLiteral("TCaCadImage")),
                          reg.GetClassByName(QStringLiteral("TCaCadLoad")));
}
} // namespace


// The call is made here because the base constructor could not reach an override: during
// construction a virtual call goes no further than the class being built.
TCaSimpleImageLoadTactic::TCaSimpleImageLoadTactic() { InitHandleClass(); }

void TCaSimpleImageLoadTactic::InitHandleClass() { AddStandardPairs(*this); }


TCaAdvancedImageLoadTactic::TCaAdvancedImageLoadTactic() { InitHandleClass(); }

void TCaAdvancedImageLoadTactic::InitHandleClass() { AddStandardPairs(*this); }

TCaImageLoadTacticFactory& TCaImageLoadTacticFactory::GetInstance()
{
    static TCaImageLoadTacticFactory instance;
    return instance;
}

TCaImageClassRegistry& TCaImageClassRegistry::GetInstance()
{
    static TCaImageClassRegistry instance;
    return instance;
}
