#include "Forms/online/unCloudResult.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include <QFile>
#include <QJsonObject>
#include <gtest/gtest.h>

TEST(CloudResult, WriteReadWriteGivesEqualBytes)
{
    const QByteArray reply = R"({"server":"x","res":[{"isFolder":false,"path":"工程/甲","name":"一层.xml","id":"a1",)"
                             R"("modifyDate":1700000000123,"size":2147483647,"owner":{"n":1}},)"
                             R"({"isFolder":"FALSE","name":"二","id":42,"size":-1,"modifyDate":1.5}]})";
    const QJsonArray first = ReadCloudResult(reply);
    ASSERT_EQ(first.size(), 2);
    EXPECT_FALSE(first[0].toObject().contains(QStringLiteral("owner")));
    EXPECT_EQ(first[0].toObject().value(QStringLiteral("modifyDate")).toInteger(), 1700000000123);
    const QByteArray written = WriteCloudResult(first);
    EXPECT_EQ(written.count('\n'), 1);
    EXPECT_TRUE(written.startsWith("{\"res\":[{"));
    EXPECT_EQ(WriteCloudResult(ReadCloudResult(written)), written);
    EXPECT_EQ(WriteCloudResult({}), "{\"res\":[]}\n");
}

TEST(CloudResult, DamagedAnswersAreRefusedWithAClearMessage)
{
    const std::pair<QByteArray, const char16_t*> cases[] = {
        {"", u"不是有效的JSON"},
        {"{\"res\":[", u"不是有效的JSON"},
        {"[1,2]", u"缺少对象"},
        {"{\"res\":{}}", u"缺少数组\"res\""},
        {"{\"res\":[1]}", u"不是对象"},
        {"{\"res\":[{\"name\":[\"a\"]}]}", u"不是单个值"},
        {"{\"res\":[{\"id\":" + QByteArray(9, '[') + QByteArray(9, ']') + "}]}", u"嵌套超过8层"},
        {QByteArray(100000, '['), u"嵌套超过8层"},
    };
    for (const auto& [text, why] : cases) {
        try {
            ReadCloudResult(text);
            ADD_FAILURE() << text.left(40).constData();
        } catch (const ECaException& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("云存储的查询结果已损坏："))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf16(why))) << e.Message().toStdString();
        }
    }
    // Brackets inside texts are no nesting.
    EXPECT_EQ(ReadCloudResult("{\"res\":[{\"name\":\"[[[[[[[[[[[[\\\"]]]\"}]}").size(), 1);
}

TEST(CloudResult, SavingReplacesTheFileInThePerUserFolder)
{
    QJsonObject item;
    item.insert(QStringLiteral("name"), QStringLiteral("甲.xml"));
    ASSERT_TRUE(SaveCloudResult({item}));
    ASSERT_TRUE(SaveCloudResult({item, item}));
    QFile f(CloudResultFilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(ReadCloudResult(f.readAll()).size(), 2);
    EXPECT_TRUE(CloudResultFilePath().endsWith(QStringLiteral("/JsonResult.txt")));
    f.close();
    QFile::remove(CloudResultFilePath());
}
