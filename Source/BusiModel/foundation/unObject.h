#pragma once
#include <QByteArray>
#include <QMetaObject>
#include <QString>
#include <memory>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

class TClassRef;

// The root object: every class that is handed around as "some object" derives from it,
// so that it can be asked for its class and for interfaces with dynamic_cast. Classes
// named, registered or created by name declare themselves with CA_CLASS (unClassRef.h).
class TObject {
public:
    virtual ~TObject() = default;
    static const TClassRef* StaticClass();
    // The most derived class that declares itself; TObject's for the others.
    virtual const TClassRef* ClassType() const { return StaticClass(); }
    // The class name as files and rules store it ("TCaPoint").
    QString ClassName() const;
    bool ClassNameIs(const QString& name) const;
    // Whether the object's class or a class it derives from has the name (ASCII case
    // ignored).
    bool InheritsFromName(const QString& name) const;
    // The meta-object of the most derived gadget class, for properties by name; nullptr for
    // classes without published properties. TObject must be the first base of every class
    // that answers one, so that the object's address is the gadget's address.
    virtual const QMetaObject* GetMetaObject() const { return nullptr; }
};

// Class references: a value that stands for a class, as registries and tables keep them.
// It names the class, knows its parent class and makes new instances through the class's
// own constructor, so that a class chosen at run time can be created without knowing it.
class TClassRef {
public:
    // Makes a new instance of the class; receives the class reference it was called for.
    using TConstructor = std::unique_ptr<TObject> (*)(const TClassRef* AClass);

    // ACreate nullptr: an abstract class, which makes no instances. AMeta: the class's
    // published properties, when it has any.
    TClassRef(QString AClassName, const TClassRef* AParent, TConstructor ACreate,
              const QMetaObject* AMeta = nullptr);
    TClassRef(const TClassRef&) = delete;
    TClassRef& operator=(const TClassRef&) = delete;

    const QString& ClassName() const { return FClassName; }
    const TClassRef* ClassParent() const { return FParent; }
    // The meta-object of the nearest class of the chain that publishes properties.
    const QMetaObject* MetaObject() const { return FMeta; }
    // True for the class itself and for every class derived from AClass.
    bool InheritsFrom(const TClassRef* AClass) const;
    bool IsAbstract() const { return FCreate == nullptr; }
    // A new instance; nullptr for an abstract class.
    std::unique_ptr<TObject> NewInstance() const;

private:
    QString FClassName;
    const TClassRef* FParent;
    TConstructor FCreate;
    const QMetaObject* FMeta;
};

// The constructor of a class reference for a class with a default constructor.
template <class T> std::unique_ptr<TObject> ConstructInstance(const TClassRef*) { return std::make_unique<T>(); }

// A new instance of AClass as the base the caller works with; nullptr when AClass is none,
// abstract, or makes objects of another kind.
template <class T> std::unique_ptr<T> NewInstanceAs(const TClassRef* AClass)
{
    if (!AClass)
        return nullptr;
    std::unique_ptr<TObject> obj = AClass->NewInstance();
    auto* typed = dynamic_cast<T*>(obj.get());
    if (!typed)
        return nullptr;
    obj.release();
    return std::unique_ptr<T>(typed);
}

namespace ca_detail {
template <class T, class = void> struct THasOwnMeta : std::false_type {};
template <class T>
struct THasOwnMeta<T, std::void_t<decltype(&T::staticMetaObject), typename T::QtGadgetHelper>> : std::true_type {};

// Whether a meta-object's class name ("TFoo", or "ns::TFoo" inside a namespace) is AName,
// given with or without its namespace.
inline bool MetaNameIs(const char* AMetaName, const char* AName)
{
    if (qstrcmp(AMetaName, AName) == 0)
        return true;
    const char* tail = AMetaName;
    for (const char* p = AMetaName; *p; ++p)
        if (p[0] == ':' && p[1] == ':')
            tail = p + 2;
    return qstrcmp(tail, AName) == 0;
}

// The class's own meta-object when it is a gadget of that very name, else its parent's.
template <class T> const QMetaObject* OwnMetaObject(const char* AName, const TClassRef* AParent)
{
    if constexpr (THasOwnMeta<T>::value) {
        if (MetaNameIs(T::staticMetaObject.className(), AName))
            return &T::staticMetaObject;
    }
    return AParent ? AParent->MetaObject() : nullptr;
}

template <class T, class = void> struct TIsAbstractClass : std::is_abstract<T> {};
template <class T>
struct TIsAbstractClass<T, std::void_t<typename T::TAbstractClass>> : std::bool_constant<std::is_same_v<typename T::TAbstractClass, T> || std::is_abstract_v<T>> {};

template <class T, class TParent> const TClassRef* MakeClassRef(const char* AName)
{
    static_assert(std::is_base_of_v<TParent, T>, "the parent named must be a base class");
    static const TClassRef ref = [&] {
        const TClassRef* parent = TParent::StaticClass();
        TClassRef::TConstructor create = nullptr;
        if constexpr (std::is_default_constructible_v<T> && !TIsAbstractClass<T>::value)
            create = &ConstructInstance<T>;
        return TClassRef(QString::fromLatin1(AName), parent, create, OwnMetaObject<T>(AName, parent));
    }();
    return &ref;
}
} // namespace ca_detail

// The one declaration of a class that is named, registered or created by name: placed in
// the class body (after Q_GADGET for classes with published properties). The class name
// is the identifier given; files and rules store it.
#define CA_CLASS(T, TParent)                                                               \
public:                                                                                    \
    static const TClassRef* StaticClass() { return ca_detail::MakeClassRef<T, TParent>(#T); } \
    const TClassRef* ClassType() const override                                            \
    {                                                                                      \
        static_assert(std::is_same_v<T, std::remove_cvref_t<decltype(*this)>>,             \
                      "CA_CLASS must name the class it is placed in");                     \
        return StaticClass();                                                              \
    }                                                                                      \
    const QMetaObject* GetMetaObject() const override { return StaticClass()->MetaObject(); }

// After CA_CLASS in a class that may be instantiated but is never created by name (its
// operations raise until a derived class gives them): its class reference makes no instances.
#define CA_ABSTRACT(T) using TAbstractClass = T;

// The class reference of T.
template <class T> const TClassRef* ClassRefOf() { return T::StaticClass(); }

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
    // Two ways per set and a multiplicative hash: the few types met on one walk up an owner
    // chain must not keep evicting each other, which made every ask a real dynamic_cast.
    constexpr int SetBits = 7;
    thread_local TCastSlot cache[(1 << SetBits) * 2];
    const std::uintptr_t key = reinterpret_cast<std::uintptr_t>(type) ^ (std::uintptr_t(self) << 3);
    const size_t set = size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - SetBits));
    TCastSlot* ways = &cache[set * 2];
    for (int w = 0; w < 2; ++w) {
        const TCastSlot& slot = ways[w];
        if (slot.Type == type && slot.Self == self)
            return slot.Found ? reinterpret_cast<I*>(reinterpret_cast<char*>(obj) + slot.Offset) : nullptr;
    }
    I* hit = dynamic_cast<I*>(obj);
    // The newer answer goes first; the older one stays as the second way.
    ways[1] = ways[0];
    TCastSlot& slot = ways[0];
    slot.Type = type;
    slot.Self = self;
    slot.Found = hit != nullptr;
    slot.Offset = hit ? reinterpret_cast<char*>(hit) - reinterpret_cast<char*>(obj) : 0;
    return hit;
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

// Frees an owned object; what its destructor raises is swallowed, so the owner's other frees
// run all the same.
template <class T> void FreeQuietly(std::unique_ptr<T>& AOwned)
{
    try {
        AOwned.reset();
    } catch (...) {
    }
}
