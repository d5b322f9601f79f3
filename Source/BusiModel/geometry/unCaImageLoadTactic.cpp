#include "BusiModel/geometry/unCaImageLoadTactic.h"
#include "BusiModel/geometry/unCaPlaceholderImages.h"
#include "BusiModel/foundation/unSysUtils.h"

void TCaImageLoadTactic::AddHandleClass(const TClassRef* AImageClass, const TClassRef* ALoadClass)
{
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

const TClassRef* TCaImageLoadTactic::StaticClass()
{
    static const TClassRef ref(QStringLiteral("TCaImageLoadTactic"), nullptr, nullptr);
    return &ref;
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

const TClassRef* TCaSimpleImageLoadTactic::StaticClass()
{
    static const TClassRef ref(QStringLiteral("TCaSimpleImageLoadTactic"), TCaImageLoadTactic::StaticClass(),
                               &ConstructInstance<TCaSimpleImageLoadTactic>);
    return &ref;
}

TCaSimpleImageLoadTactic::TCaSimpleImageLoadTactic() { InitHandleClass(); }

void TCaSimpleImageLoadTactic::InitHandleClass() { AddStandardPairs(*this); }

const TClassRef* TCaAdvancedImageLoadTactic::StaticClass()
{
    static const TClassRef ref(QStringLiteral("TCaAdvancedImageLoadTactic"), TCaImageLoadTactic::StaticClass(),
                               &ConstructInstance<TCaAdvancedImageLoadTactic>);
    return &ref;
}

TCaAdvancedImageLoadTactic::TCaAdvancedImageLoadTactic() { InitHandleClass(); }

void TCaAdvancedImageLoadTactic::InitHandleClass() { AddStandardPairs(*this); }

TCaImageLoadTacticFactory& TCaImageLoadTacticFactory::GetInstance()
{
    static TCaImageLoadTacticFactory instance;
    return instance;
}

QString TCaImageLoadTacticFactory::GetClassKey(const QString& AClassName) const { return UpperCaseAscii(AClassName); }

int TCaImageLoadTacticFactory::Find(const QString& AKey, bool& found) const
{
    int lo = 0;
    int hi = Count() - 1;
    found = false;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = CompareStr(GetClassKey(FClassList[mid]->ClassName()), AKey);
        if (c < 0) {
            lo = mid + 1;
        } else if (c > 0) {
            hi = mid - 1;
        } else {
            found = true;
            return mid;
        }
    }
    return lo;
}

int TCaImageLoadTacticFactory::IndexOf(const QString& AClassName) const
{
    bool found = false;
    const int index = Find(GetClassKey(AClassName), found);
    return found ? index : -1;
}

const TClassRef* TCaImageLoadTacticFactory::GetClassByIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    return FClassList[Index];
}

int TCaImageLoadTacticFactory::RegisterClass(const TClassRef* AClass)
{
    if (!AClass || !AClass->InheritsFrom(TCaImageLoadTactic::StaticClass()))
        return -1;
    bool found = false;
    const int index = Find(GetClassKey(AClass->ClassName()), found);
    if (found)
        return -1;
    FClassList.insert(index, AClass);
    return index;
}

void TCaImageLoadTacticFactory::UnregisterClass(const TClassRef* AClass)
{
    if (!AClass)
        return;
    const int index = IndexOf(AClass->ClassName());
    if (index >= 0)
        FClassList.removeAt(index);
}

const TClassRef* TCaImageLoadTacticFactory::GetClassByName(const QString& AClassName) const
{
    return GetClassByIndex(IndexOf(AClassName));
}

std::unique_ptr<TCaImageLoadTactic> TCaImageLoadTacticFactory::CreateShapeInstanceByName(const QString& AClassName) const
{
    return NewInstanceAs<TCaImageLoadTactic>(GetClassByName(AClassName));
}

TCaImageClassRegistry& TCaImageClassRegistry::GetInstance()
{
    static TCaImageClassRegistry instance;
    return instance;
}

void TCaImageClassRegistry::RegisterClass(const TClassRef* AClass)
{
    if (AClass)
        FClasses.insert(AClass->ClassName(), AClass);
}

const TClassRef* TCaImageClassRegistry::GetClassByName(const QString& AClassName) const
{
    return FClasses.value(AClassName, nullptr);
}
