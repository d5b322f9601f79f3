#pragma once
// The one registry of classes by name that every factory of the program is an instance of.
// Classes are kept sorted by their key (the name in upper case, compared ordinally) and
// found by binary search; each entry may carry one companion value (a snapshot class, say).
#include "BusiModel/foundation/unObject.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QHash>
#include <memory>
#include <vector>

struct TNoCompanion {};

template <class TBase, class TCompanion = TNoCompanion> class TClassRegistry : public TObject {
public:
    TClassRegistry() = default;
    TClassRegistry(const TClassRegistry&) = delete;
    TClassRegistry& operator=(const TClassRegistry&) = delete;

    virtual QString GetClassKey(const QString& AClassName) const { return UpperCaseAscii(AClassName); }
    int Count() const { return int(FClassList.size()); }

    // The sorted position of the new class; -1 when a class of the same key is registered
    // already (nothing changes) or AClass is none or not a TBase.
    [[nodiscard]] int RegisterClass(const TClassRef* AClass, TCompanion ACompanion = {})
    {
        if (!AClass || !AClass->InheritsFrom(TBase::StaticClass()))
            return -1;
        QString key = GetClassKey(AClass->ClassName());
        const int at = Find(key);
        if (at >= 0)
            return -1;
        const int pos = -at - 1;
        FClassList.insert(FClassList.begin() + pos, TEntry{std::move(key), AClass, std::move(ACompanion)});
        FByExactName.insert(AClass->ClassName(), AClass);
        return pos;
    }
    template <class T> int RegisterClass(TCompanion ACompanion = {}) { return RegisterClass(T::StaticClass(), std::move(ACompanion)); }

    // What a library's registration function calls: registering the same class again does
    // nothing, another class under a name already taken is a fault of the program.
    void RegisterOwnClass(const TClassRef* AClass, TCompanion ACompanion = {})
    {
        if (RegisterClass(AClass, std::move(ACompanion)) < 0 && GetClassByName(AClass ? AClass->ClassName() : QString()) != AClass)
            throw ECaException(QStringLiteral("类\"%1\"无法登记").arg(AClass ? AClass->ClassName() : QString()));
    }
    template <class... T> void RegisterOwnClasses() { (RegisterOwnClass(T::StaticClass()), ...); }

    // Registers AClass over a class of the same key (a library bringing the real class of a
    // name held by a stand-in). -1 when AClass is none or not a TBase.
    int ReplaceClass(const TClassRef* AClass, TCompanion ACompanion = {})
    {
        if (!AClass || !AClass->InheritsFrom(TBase::StaticClass()))
            return -1;
        const int at = Find(GetClassKey(AClass->ClassName()));
        if (at >= 0) {
            FByExactName.remove(FClassList[size_t(at)].Class->ClassName());
            FClassList.erase(FClassList.begin() + at);
        }
        return RegisterClass(AClass, std::move(ACompanion));
    }

    void UnregisterClass(const TClassRef* AClass)
    {
        if (!AClass)
            return;
        const int at = Find(GetClassKey(AClass->ClassName()));
        if (at >= 0) {
            FByExactName.remove(FClassList[size_t(at)].Class->ClassName());
            FClassList.erase(FClassList.begin() + at);
        }
    }

    template <class T> void UnregisterClass() { UnregisterClass(T::StaticClass()); }

    // -1 when the name is not registered.
    int IndexOf(const QString& AClassName) const
    {
        const int at = Find(GetClassKey(AClassName));
        return at >= 0 ? at : -1;
    }
    // None outside the list.
    const TClassRef* GetClass(int AIndex) const
    {
        return (AIndex < 0 || AIndex >= Count()) ? nullptr : FClassList[size_t(AIndex)].Class;
    }
    const TCompanion* GetCompanion(int AIndex) const
    {
        return (AIndex < 0 || AIndex >= Count()) ? nullptr : &FClassList[size_t(AIndex)].Companion;
    }
    // The name exactly as registered first (what readers ask for), then by key.
    const TClassRef* GetClassByName(const QString& AClassName) const
    {
        if (const TClassRef* cls = FByExactName.value(AClassName, nullptr))
            return cls;
        return GetClass(IndexOf(AClassName));
    }
    const TClassRef* GetClassByExactName(const QString& AClassName) const { return FByExactName.value(AClassName, nullptr); }

    // A new instance of the registered class; none for a name not registered or an
    // abstract class.
    std::unique_ptr<TBase> CreateByName(const QString& AClassName) const
    {
        return NewInstanceAs<TBase>(GetClassByName(AClassName));
    }

private:
    // Binary search: the index of the key, or -(insertion point) - 1.
    int Find(const QString& AKey) const
    {
        int lo = 0, hi = Count() - 1;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            const int c = CompareStr(FClassList[size_t(mid)].Key, AKey);
            if (c == 0)
                return mid;
            if (c < 0)
                lo = mid + 1;
            else
                hi = mid - 1;
        }
        return -lo - 1;
    }
    struct TEntry {
        QString Key;
        const TClassRef* Class;
        TCompanion Companion;
    };
    std::vector<TEntry> FClassList;
    QHash<QString, const TClassRef*> FByExactName;
};
