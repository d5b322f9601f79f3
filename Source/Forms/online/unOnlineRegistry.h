#pragma once
// Start-up's registration of the online services' types: both file-store services with
// their operations and message types. Calling it again changes nothing.
#include "Forms/online/unRemotable.h"

void RegisterOnlineClasses();

// What both services share: the interface in document style with an empty SOAP action, each
// operation's one argument "parameters" travelling under the operation's name.
void RegisterDocumentInterface(TRemotableRegistry& ARegistry, const QString& AName, const QUuid& AGUID,
                               const QList<TInvokableOperation>& AOperations);
// An operation with its argument and result types; registration names its argument.
TInvokableOperation DocumentOperation(const char* AName, const char* AArgType, const char* AResultType);
// A message type in the file store's namespace; a "2" class under its base's name. Members
// "name_", "type_" and "return_" travel as "name", "type" and "return".
void RegisterTypeRenames(TRemotableRegistry& ARegistry, const QString& ATypeName);
template <class T> void RegisterOnlineType(TRemotableRegistry& ARegistry);
template <class... T> void RegisterOnlineTypes(TRemotableRegistry& ARegistry) { (RegisterOnlineType<T>(ARegistry), ...); }

// The file store's own namespace (a name only: no address is reached through it).
inline const QString FileStoreNamespace = QStringLiteral("http://ws.filestore.norvex.invalid/");
inline const QString XMLSchemaNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema");

template <class T> void RegisterOnlineType(TRemotableRegistry& ARegistry)
{
    const TClassRef* cls = T::StaticClass();
    const QString name = cls->ClassName();
    // A "2" class adds no members and is written under its base's name.
    const bool second = !std::is_same_v<typename T::TOwnMembersClass, T> && name.endsWith(QLatin1Char('2')) &&
                        cls->ClassParent() && cls->ClassParent()->ClassName() + QLatin1Char('2') == name;
    ARegistry.RegisterXSClass<T>(FileStoreNamespace, second ? cls->ClassParent()->ClassName() : QString());
    RegisterTypeRenames(ARegistry, name);
}
