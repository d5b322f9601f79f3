#pragma once
#include <QString>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

struct QMetaObject;

// The root object: every class that is handed around as "some object" derives from it,
// so that it can be asked for its class name and for interfaces with dynamic_cast.
class TObject {
public:
    virtual ~TObject() = default;
    // The class name as files and rules store it ("TCaPoint").
    virtual QString ClassName() const;
    bool ClassNameIs(const QString& name) const;
    // Whether the object's class or a class it derives from has the name (ASCII case
    // ignored). The classes above the most derived one are known through the gadget
    // meta-objects; an object without one answers for its own class name only.
    bool InheritsFromName(const QString& name) const;
    // The meta-object of the most derived gadget class, for properties by name; nullptr for
    // classes without published properties. TObject must be the first base of every class
    // that answers one, so that the object's address is the gadget's address.
    virtual const QMetaObject* GetMetaObject() const { return nullptr; }
};

// Placed right after Q_GADGET in every class with published properties.
#define CA_GADGET_META                                                                     \
public:                                                                                    \
    const QMetaObject* GetMetaObject() const override { return &staticMetaObject; }        \
    QString ClassName() const override { return QString::fromLatin1(staticMetaObject.className()); }


namespace ca_detail {
// The answer of one dynamic_cast, remembered per dynamic type and per position of the TObject
// asked within the whole object: for classes without virtual bases the offset between the
// two is the same for every object of that type.
struct TCastSlot {
    const std::type_info* Type = nullptr;
    std::ptrdiff_t Self = 0;
    std::ptrdiff_t Offset = 0;
    bool Found = false;
};
template <class I> I* CachedCast(TObject* obj)
{
    if (!obj)
        return nullptr;
    const std::type_info* type = &typeid(*obj);
    const std::ptrdiff_t self = reinterpret_cast<char*>(obj) - static_cast<char*>(dynamic_cast<void*>(obj));
    thread_local TCastSlot cache[64];
    TCastSlot& slot = cache[((reinterpret_cast<std::uintptr_t>(type) >> 4) ^ std::uintptr_t(self)) & 63];
    if (slot.Type != type || slot.Self != self) {
        I* hit = dynamic_cast<I*>(obj);
        slot.Type = type;
        slot.Self = self;
        slot.Found = hit != nullptr;
        slot.Offset = hit ? reinterpret_cast<char*>(hit) - reinterpret_cast<char*>(obj) : 0;
        return hit;
    }
    return slot.Found ? reinterpret_cast<I*>(reinterpret_cast<char*>(obj) + slot.Offset) : nullptr;
}
} // namespace ca_detail

// Asks an object for an interface (nullptr when it does not implement it). The same as
// dynamic_cast; for TObjects the answer per class is remembered, because the model asks
// its items for interfaces on every step up the owner chain.
template <class I, class T> inline I* Supports(T* obj)
{
    if constexpr (std::is_base_of_v<TObject, std::remove_cv_t<T>>) {
        using Mutable = std::remove_cv_t<I>;
        return ca_detail::CachedCast<Mutable>(const_cast<TObject*>(static_cast<const TObject*>(obj)));
    } else {
        return dynamic_cast<I*>(obj);
    }
}
