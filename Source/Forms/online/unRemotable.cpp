#include "Forms/online/unRemotable.h"
#include <algorithm>

TRemotableRegistry& RemotableRegistry()
{
    static TRemotableRegistry registry;
    return registry;
}

TRemotableTypeInfo* TRemotableRegistry::EditTypeInfo(const QString& ATypeName)
{
    const auto it = std::find_if(FTypes.begin(), FTypes.end(), [&](const TRemotableTypeInfo& t) { return t.TypeName == ATypeName; });
    return it == FTypes.end() ? nullptr : &*it;
}

const TRemotableTypeInfo* TRemotableRegistry::TypeInfo(const QString& ATypeName) const
{
    return const_cast<TRemotableRegistry*>(this)->EditTypeInfo(ATypeName);
}

void TRemotableRegistry::RegisterXSClass(const TClassRef* AClass, TRemotableMembers AMembers, const QString& ANamespace,
                                         const QString& AExternalName)
{
    if (!AClass || TypeInfo(AClass->ClassName()))
        return;
    FClasses.RegisterOwnClass(AClass);
    TRemotableTypeInfo info;
    info.TypeName = AClass->ClassName();
    info.ExternalName = AExternalName.isEmpty() ? info.TypeName : AExternalName;
    info.Namespace = ANamespace;
    info.ClassRef = AClass;
    if (const TClassRef* parent = AClass->ClassParent())
        if (const TRemotableTypeInfo* base = TypeInfo(parent->ClassName()))
            info.Members = base->Members;
    info.Members += AMembers;
    FTypes.push_back(std::move(info));
}

void TRemotableRegistry::RegisterExternalPropName(const QString& ATypeName, const QString& AMember, const QString& AExternalName)
{
    TRemotableTypeInfo* info = EditTypeInfo(ATypeName);
    if (!info)
        return;
    for (TRemotableMember& m : info->Members)
        if (m.Name == AMember)
            m.ExternalName = AExternalName;
}

void TRemotableRegistry::RegisterXSInfo(const QString& ATypeName, const QString& ANamespace, const QString& AExternalName,
                                        const QString& AItemType)
{
    if (TypeInfo(ATypeName))
        return;
    TRemotableTypeInfo info;
    info.TypeName = ATypeName;
    info.ExternalName = AExternalName.isEmpty() ? ATypeName : AExternalName;
    info.Namespace = ANamespace;
    info.ItemType = AItemType;
    FTypes.push_back(std::move(info));
}

QList<const TRemotableTypeInfo*> TRemotableRegistry::TypesByExternalName(const QString& ANamespace, const QString& AExternalName) const
{
    QList<const TRemotableTypeInfo*> found;
    for (const TRemotableTypeInfo& t : FTypes)
        if (t.Namespace == ANamespace && t.ExternalName == AExternalName)
            found << &t;
    return found;
}

void TRemotableRegistry::RegisterInterface(const TInvokableInterface& AInterface)
{
    if (!Interface(AInterface.Name))
        FInterfaces.push_back(AInterface);
}

void TRemotableRegistry::RegisterParamInfo(const QString& AInterface, const QString& AOperation, const QString& AParam,
                                           const QString& AExternalName)
{
    const auto it = std::find_if(FInterfaces.begin(), FInterfaces.end(), [&](const TInvokableInterface& i) { return i.Name == AInterface; });
    if (it == FInterfaces.end())
        return;
    for (TInvokableOperation& op : it->Operations)
        if (op.Name == AOperation) {
            op.ParamName = AParam;
            op.ParamExternalName = AExternalName;
        }
}

const TInvokableInterface* TRemotableRegistry::Interface(const QString& AName) const
{
    for (const TInvokableInterface& i : FInterfaces)
        if (i.Name == AName)
            return &i;
    return nullptr;
}

const TInvokableInterface* TRemotableRegistry::InterfaceByGUID(const QUuid& AGUID) const
{
    for (const TInvokableInterface& i : FInterfaces)
        if (i.GUID == AGUID)
            return &i;
    return nullptr;
}
