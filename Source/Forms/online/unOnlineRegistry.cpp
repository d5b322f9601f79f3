#include "Forms/online/unOnlineRegistry.h"
#include "Forms/online/FileService.h"
#include "Forms/online/UserLoginService.h"

void RegisterDocumentInterface(TRemotableRegistry& ARegistry, const QString& AName, const QUuid& AGUID,
                               const QList<TInvokableOperation>& AOperations)
{
    TInvokableInterface service;
    service.Name = AName;
    service.GUID = AGUID;
    service.Namespace = FileStoreNamespace;
    service.Style = csDocument;
    service.Operations = AOperations;
    ARegistry.RegisterInterface(service);
    for (const TInvokableOperation& op : AOperations)
        ARegistry.RegisterParamInfo(AName, op.Name, QStringLiteral("parameters"), op.Name);
}

TInvokableOperation DocumentOperation(const char* AName, const char* AArgType, const char* AResultType)
{
    return {QLatin1String(AName), QString(), QString(), QLatin1String(AArgType), QLatin1String(AResultType)};
}

void RegisterTypeRenames(TRemotableRegistry& ARegistry, const QString& ATypeName)
{
    ARegistry.RegisterExternalPropName(ATypeName, QStringLiteral("name_"), QStringLiteral("name"));
    ARegistry.RegisterExternalPropName(ATypeName, QStringLiteral("type_"), QStringLiteral("type"));
    ARegistry.RegisterExternalPropName(ATypeName, QStringLiteral("return_"), QStringLiteral("return"));
}

void RegisterOnlineClasses()
{
    RegisterFileService(RemotableRegistry());
    RegisterUserLoginService(RemotableRegistry());
}
