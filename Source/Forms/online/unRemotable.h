#pragma once
// Remotable message types and invokable interfaces of the cloud file store, and the registry
// that lists them with their names on the wire. Nothing sends them yet: no proxy and no
// transport exist; the registry is what a client would be built on.
#include "BusiModel/foundation/unClassRegistry.h"
#include "BusiModel/foundation/unObject.h"
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QUuid>
#include <memory>
#include <vector>

enum TRemotableKind : quint8 { rkText, rkInteger, rkInt64, rkDouble, rkDate, rkBytes, rkObject, rkArray, rkTextArray };

// A member with a "specified" flag: written to a message only once a setter set it.
template <class T> class TSpecified {
public:
    const T& Get() const { return FValue; }
    void Set(T AValue)
    {
        FValue = std::move(AValue);
        FSpecified = true;
    }
    // The value to change in place (array members); marks it specified.
    T& Edit()
    {
        FSpecified = true;
        return FValue;
    }
    bool Specified() const { return FSpecified; }

private:
    T FValue{};
    bool FSpecified = false;
};

// The kinds of members as the member lists name them: the field type each kind declares,
// and whether it carries a specified flag. An object owns its object members and the objects
// of its arrays.
struct rmText { template <class> using Field = TSpecified<QString>; static constexpr TRemotableKind Kind = rkText; static constexpr bool Flag = true; };
struct rmPlainText { template <class> using Field = QString; static constexpr TRemotableKind Kind = rkText; static constexpr bool Flag = false; };
struct rmInteger { template <class> using Field = qint32; static constexpr TRemotableKind Kind = rkInteger; static constexpr bool Flag = false; };
struct rmInt64 { template <class> using Field = qint64; static constexpr TRemotableKind Kind = rkInt64; static constexpr bool Flag = false; };
struct rmDouble { template <class> using Field = TSpecified<double>; static constexpr TRemotableKind Kind = rkDouble; static constexpr bool Flag = true; };
struct rmDate { template <class> using Field = TSpecified<QDateTime>; static constexpr TRemotableKind Kind = rkDate; static constexpr bool Flag = true; };
struct rmBytes { template <class> using Field = TSpecified<QByteArray>; static constexpr TRemotableKind Kind = rkBytes; static constexpr bool Flag = true; };
struct rmObject { template <class E> using Field = TSpecified<std::unique_ptr<E>>; static constexpr TRemotableKind Kind = rkObject; static constexpr bool Flag = true; };
struct rmArray { template <class E> using Field = TSpecified<std::vector<std::unique_ptr<E>>>; static constexpr TRemotableKind Kind = rkArray; static constexpr bool Flag = true; };
struct rmTextArray { template <class> using Field = TSpecified<QStringList>; static constexpr TRemotableKind Kind = rkTextArray; static constexpr bool Flag = true; };

struct TRemotableMember {
    QString Name;      // as the class names it ("name_")
    TRemotableKind Kind;
    bool HasSpecifiedFlag;
    QString ItemType;  // the class of an object member or of an array's items
    QString ExternalName; // the element name in a message; set by registration
};
using TRemotableMembers = QList<TRemotableMember>;

// A member list is written once, as X(kind, name, item class or void), and gives both the
// fields and the list the registry keeps.
#define CA_RM_FIELD(K, N, E) typename K::template Field<E> N;
#define CA_RM_ENTRY(K, N, E) TRemotableMember{QStringLiteral(#N), K::Kind, K::Flag, std::is_void_v<E> ? QString() : QStringLiteral(#E), QStringLiteral(#N)},
#define CA_RM_DECLARE(T, LIST)                                                              \
    LIST(CA_RM_FIELD)                                                                       \
    using TOwnMembersClass = T;                                                             \
    static const TRemotableMembers& OwnMembers()                                            \
    {                                                                                       \
        static const TRemotableMembers members{LIST(CA_RM_ENTRY)};                          \
        return members;                                                                     \
    }

class TRemotable : public TObject {
    CA_CLASS(TRemotable, TObject)
public:
    using TOwnMembersClass = TRemotable;
    static const TRemotableMembers& OwnMembers()
    {
        static const TRemotableMembers none;
        return none;
    }
};

enum TSOAPCallStyle : quint8 { csRPC, csDocument };

struct TInvokableOperation {
    QString Name;
    QString ParamName;         // "parameters"
    QString ParamExternalName; // the name the argument travels under
    QString ArgType;
    QString ResultType;
};

struct TInvokableInterface {
    QString Name;
    QUuid GUID;
    QString Namespace;
    QString SOAPAction;
    TSOAPCallStyle Style = csDocument;
    QList<TInvokableOperation> Operations;
};

// A registered type: a remotable class, or a simple type (arrays, Int64) with ClassRef none.
struct TRemotableTypeInfo {
    QString TypeName;
    QString ExternalName;
    QString Namespace;
    const TClassRef* ClassRef = nullptr;
    TRemotableMembers Members; // inherited ones first, external names applied
    QString ItemType;          // of an array type
};

class TRemotableRegistry : public TObject {
public:
    // A class under its own name or AExternalName, with its own members after those of the
    // registered class it derives from (register bases first). Registering again changes nothing.
    void RegisterXSClass(const TClassRef* AClass, TRemotableMembers AMembers, const QString& ANamespace,
                         const QString& AExternalName = QString());
    template <class T> void RegisterXSClass(const QString& ANamespace, const QString& AExternalName = QString());
    // A member travelling under another element name.
    void RegisterExternalPropName(const QString& ATypeName, const QString& AMember, const QString& AExternalName);
    void RegisterXSInfo(const QString& ATypeName, const QString& ANamespace, const QString& AExternalName, const QString& AItemType = QString());
    void RegisterInterface(const TInvokableInterface& AInterface);
    void RegisterParamInfo(const QString& AInterface, const QString& AOperation, const QString& AParam, const QString& AExternalName);

    // By the class or type name; none when it is not registered.
    const TRemotableTypeInfo* TypeInfo(const QString& ATypeName) const;
    // Every type written under that name in that namespace (a "2" class and its base).
    QList<const TRemotableTypeInfo*> TypesByExternalName(const QString& ANamespace, const QString& AExternalName) const;
    const TInvokableInterface* Interface(const QString& AName) const;
    const TInvokableInterface* InterfaceByGUID(const QUuid& AGUID) const;
    int TypeCount() const { return int(FTypes.size()); }
    const TRemotableTypeInfo& Type(int AIndex) const { return FTypes.at(size_t(AIndex)); }
    int InterfaceCount() const { return int(FInterfaces.size()); }
    // A new message of a registered class.
    std::unique_ptr<TRemotable> CreateByName(const QString& ATypeName) const { return FClasses.CreateByName(ATypeName); }

private:
    TRemotableTypeInfo* EditTypeInfo(const QString& ATypeName);
    TClassRegistry<TRemotable> FClasses;
    std::vector<TRemotableTypeInfo> FTypes; // in the order registered
    std::vector<TInvokableInterface> FInterfaces;
};

TRemotableRegistry& RemotableRegistry();

template <class T> void TRemotableRegistry::RegisterXSClass(const QString& ANamespace, const QString& AExternalName)
{
    // A class that declares no members of its own (a "2" class) adds none.
    if constexpr (std::is_same_v<typename T::TOwnMembersClass, T>)
        RegisterXSClass(T::StaticClass(), T::OwnMembers(), ANamespace, AExternalName);
    else
        RegisterXSClass(T::StaticClass(), {}, ANamespace, AExternalName);
}
