#include "Forms/online/FileService.h"
#include "Forms/online/UserLoginService.h"
#include "Forms/online/unOnlineRegistry.h"
#include <gtest/gtest.h>

namespace {

// "name kind flag item" of each member as the registry lists them, external names applied.
QStringList Described(const QString& type)
{
    const TRemotableTypeInfo* info = RemotableRegistry().TypeInfo(type);
    if (!info)
        return {QStringLiteral("<not registered>")};
    static const char* kinds[] = {"text", "int", "int64", "double", "date", "bytes", "object", "array", "strings"};
    QStringList out;
    for (const TRemotableMember& m : info->Members)
        out << QStringLiteral("%1 %2%3%4").arg(m.ExternalName, QLatin1String(kinds[m.Kind]), m.HasSpecifiedFlag ? QStringLiteral(" *") : QString(),
                                              m.ItemType.isEmpty() ? QString() : QLatin1Char(' ') + m.ItemType);
    return out;
}

class ServiceTypes : public ::testing::Test {
protected:
    void SetUp() override { RegisterOnlineClasses(); }
};

} // namespace

TEST_F(ServiceTypes, EachTypeIsListedWithItsMembersInOrder)
{
    const std::pair<const char*, QStringList> table[] = {
        {"authenToken", {"name text *", "password text *"}},
        {"requestPage", {"currentPage int", "pageSize int"}},
        {"filePage", {"projects array * projects2", "currentPage int", "pageSize int", "totalCount int", "totalPage int"}},
        {"userDataModel", {"department text *", "id int64", "job text *", "name text *", "password text *", "realName text *", "roles strings *"}},
        {"shareHistorys2", {"expiredDate date *", "fileName text *", "opertaion text *", "shareDate date *", "toUserName text *"}},
        {"getOwnFileList2", {"token object * authenToken", "type text *", "infos array * queryInfo", "page object * requestPage"}},
        {"getShareHistorysResponse", {"return object * shareHistoryPage"}},
        {"shareFiles", {"token object * authenToken", "briefIds text *", "userName text *", "period int"}},
        {"shareFilesResponse2", {}},
        {"deleteFiles", {"arg0 object * authenToken", "arg1 text *"}},
        {"canUserLogin2", {"userName text *", "password text *"}},
        {"canUserLoginResponse", {"return text"}},
    };
    for (const auto& [type, members] : table)
        EXPECT_EQ(Described(QLatin1String(type)), members) << type;

    // A project item carries the data model's members, then those of the "Lan" model.
    const QStringList project = Described(QStringLiteral("projects2"));
    ASSERT_EQ(project.size(), 22 + 8);
    EXPECT_EQ(project[0], QStringLiteral("appType text *"));
    EXPECT_EQ(project[4], QStringLiteral("content bytes *"));
    EXPECT_EQ(project[8], QStringLiteral("id int64"));
    EXPECT_EQ(project[12], QStringLiteral("name text *"));
    EXPECT_EQ(project[18], QStringLiteral("totalPrice double *"));
    EXPECT_EQ(project[19], QStringLiteral("type text *"));
    EXPECT_EQ(project[21], QStringLiteral("version int"));
    EXPECT_EQ(project[22], QStringLiteral("auditor object * userDataModel"));
    EXPECT_EQ(project[25], QStringLiteral("operateTag int"));
    EXPECT_EQ(project[29], QStringLiteral("status text *"));
}

TEST_F(ServiceTypes, SecondClassesAreWrittenUnderTheirBasesNames)
{
    TRemotableRegistry& r = RemotableRegistry();
    for (const char* base : {"getOwnFileList", "getOwnFileListResponse", "getSharedFileList", "getSharedFileListResponse",
                             "getShareHistorys", "getShareHistorysResponse", "shareFiles", "shareFilesResponse",
                             "deleteFiles", "canUserLogin", "canUserLoginResponse"}) {
        const QString name = QLatin1String(base);
        const TRemotableTypeInfo* second = r.TypeInfo(name + QLatin1Char('2'));
        ASSERT_NE(second, nullptr) << base;
        EXPECT_EQ(second->ExternalName, name);
        EXPECT_EQ(second->Namespace, FileStoreNamespace);
        EXPECT_EQ(Described(name + QLatin1Char('2')), Described(name));
        EXPECT_EQ(r.TypesByExternalName(FileStoreNamespace, name).size(), 2) << base;
    }
    // The array item classes keep their own names.
    EXPECT_EQ(r.TypeInfo(QStringLiteral("projects2"))->ExternalName, QStringLiteral("projects2"));
    const std::tuple<const char*, const QString&, const char*, const char*> simple[] = {
        {"projects", FileStoreNamespace, "projects", "projects2"},
        {"shareHistorys", FileStoreNamespace, "shareHistorys", "shareHistorys2"},
        {"Array_Of_queryInfo", FileStoreNamespace, "Array_Of_queryInfo", "queryInfo"},
        {"Array_Of_string", XMLSchemaNamespace, "Array_Of_string", "string"},
        {"deleteFilesResponse", FileStoreNamespace, "deleteFilesResponse", "Int64"},
        {"Int64", FileStoreNamespace, "return", ""},
    };
    for (const auto& [type, ns, external, item] : simple) {
        const TRemotableTypeInfo* info = r.TypeInfo(QLatin1String(type));
        ASSERT_NE(info, nullptr) << type;
        EXPECT_EQ(info->ClassRef, nullptr);
        EXPECT_EQ(info->Namespace, ns);
        EXPECT_EQ(info->ExternalName, QLatin1String(external));
        EXPECT_EQ(info->ItemType, QLatin1String(item));
    }
    // Messages are made by name.
    const std::unique_ptr<TRemotable> msg = r.CreateByName(QStringLiteral("getOwnFileList2"));
    ASSERT_NE(msg, nullptr);
    EXPECT_TRUE(msg->ClassNameIs(QStringLiteral("getOwnFileList2")));
    EXPECT_NE(dynamic_cast<getOwnFileList*>(msg.get()), nullptr);
}

TEST_F(ServiceTypes, BothInterfacesWithTheirGuidsAndOperations)
{
    TRemotableRegistry& r = RemotableRegistry();
    const TInvokableInterface* files = r.InterfaceByGUID(QUuid(QStringLiteral("{ED6A54DB-735E-232D-07F5-EE67BEF2FB11}")));
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->Name, QStringLiteral("IFileService"));
    EXPECT_EQ(files->Style, csDocument);
    EXPECT_TRUE(files->SOAPAction.isEmpty());
    EXPECT_EQ(files->Namespace, FileStoreNamespace);
    QStringList ops;
    for (const TInvokableOperation& op : files->Operations) {
        ops << op.Name + QLatin1Char('(') + op.ArgType + QStringLiteral(")->") + op.ResultType;
        EXPECT_EQ(op.ParamName, QStringLiteral("parameters"));
        EXPECT_EQ(op.ParamExternalName, op.Name);
        EXPECT_NE(r.TypeInfo(op.ArgType), nullptr) << op.ArgType.toStdString();
        EXPECT_NE(r.TypeInfo(op.ResultType), nullptr) << op.ResultType.toStdString();
    }
    EXPECT_EQ(ops, QStringList({"getOwnFileList(getOwnFileList2)->getOwnFileListResponse2", "getShareHistorys(getShareHistorys2)->getShareHistorysResponse2",
                                "shareFiles(shareFiles2)->shareFilesResponse2", "deleteFiles(deleteFiles2)->deleteFilesResponse",
                                "getSharedFileList(getSharedFileList2)->getSharedFileListResponse2"}));

    const TInvokableInterface* login = r.InterfaceByGUID(QUuid(QStringLiteral("{25AF1BB7-56F7-8CEC-9527-B5D187081095}")));
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->Name, QStringLiteral("IUserLoginService"));
    ASSERT_EQ(login->Operations.size(), 1);
    EXPECT_EQ(login->Operations[0].ArgType, QStringLiteral("canUserLogin2"));
    EXPECT_EQ(login->Operations[0].ResultType, QStringLiteral("canUserLoginResponse2"));
    EXPECT_EQ(login->Operations[0].ParamExternalName, QStringLiteral("canUserLogin"));
}

TEST_F(ServiceTypes, RegisteringTwiceAddsNothing)
{
    const int types = RemotableRegistry().TypeCount(), interfaces = RemotableRegistry().InterfaceCount();
    // The file service's 29 classes and 6 simple types, the login service's 4 classes.
    EXPECT_EQ(types, 29 + 6 + 4);
    EXPECT_EQ(interfaces, 2);
    RegisterOnlineClasses();
    EXPECT_EQ(RemotableRegistry().TypeCount(), types);
    EXPECT_EQ(RemotableRegistry().InterfaceCount(), interfaces);
    EXPECT_EQ(Described(QStringLiteral("authenToken")), QStringList({"name text *", "password text *"}));
}

TEST(ServiceMessages, SettersMarkMembersSpecifiedAndObjectsOwnTheirMembers)
{
    getOwnFileList2 request;
    EXPECT_FALSE(request.token.Specified());
    EXPECT_FALSE(request.type_.Specified());
    auto token = std::make_unique<authenToken>();
    token->name_.Set(QStringLiteral("张三"));
    request.token.Set(std::move(token));
    request.infos.Edit().push_back(std::make_unique<queryInfo>());
    request.infos.Edit().back()->propertyName.Set(QStringLiteral("name"));
    EXPECT_TRUE(request.token.Specified());
    EXPECT_TRUE(request.infos.Specified());
    EXPECT_FALSE(request.page.Specified());
    EXPECT_TRUE(request.token.Get()->name_.Specified());
    EXPECT_FALSE(request.token.Get()->password.Specified());
    EXPECT_EQ(request.infos.Get().size(), 1u);

    projects2 item;
    item.id = 7; // integers carry no flag
    item.totalPrice.Set(0.0);
    item.creator.Set(std::make_unique<userDataModel>());
    item.creator.Edit()->roles.Set({QStringLiteral("admin")});
    EXPECT_TRUE(item.totalPrice.Specified());
    EXPECT_FALSE(item.content.Specified());
    canUserLoginResponse2 answer;
    answer.return_ = QStringLiteral("true");
    EXPECT_EQ(answer.return_, QStringLiteral("true"));
}
