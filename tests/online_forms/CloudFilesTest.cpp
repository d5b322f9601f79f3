/*
 * Checks the helpers behind the cloud windows without a window or a server. A listing reply
 * travels as one JSON line: TakeCloudReplyLine reads it from the reply file and deletes that file,
 * and AddCloudReplyFiles filters its elements into a TCaCloudFileList, with sizes and dates
 * already turned into display text. The time zone, the program folder and the remembered host URL
 * belong to the whole process, so the tests that change them restore them through a scope guard,
 * which also runs when an assertion ends the test early.
 */
#include "BusiModel/foundation/unAppPaths.h"
#include "Forms/online/forms/unCaQueryFileService.h"
#include "Forms/online/unCloudResult.h"
#include "TestSupport.h"
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace {

QStringList Names(const TCaCloudFileList& AList)
{
    QStringList names;
    for (int i = 0; i < AList.Count(); ++i)
        names << AList.Items(i)->GetName();
    return names;
}

const QString NormFolder = QStringLiteral("全部文件/安装/指标");

} // namespace

TEST(CloudFilesTest, KindsHaveTheirFoldersAndExtensions)
{
    EXPECT_EQ(CloudFileKindName(cftNorm), QStringLiteral("指标"));
    EXPECT_EQ(CloudFileKindName(cftCompStore), QStringLiteral("构件包"));
    EXPECT_EQ(CloudFileKindName(cftQDDEList), QStringLiteral("做法配置"));
    EXPECT_EQ(CloudListFolderPath(cftCompStore), QStringLiteral("全部文件/安装/构件包"));
    EXPECT_EQ(CloudFileExtension(cftCompStore), QStringLiteral("AZGJK"));
    EXPECT_EQ(CloudFileExtension(cftNorm), QStringLiteral("xml"));
    EXPECT_EQ(CloudFileExtension(cftQDDEList), QStringLiteral("xml"));
}

// The unit is chosen before rounding: 1048575 is still below 1 MB, so it is divided by 1024 to
// 1023.999 and shows as "1024 KB". At most two decimals are kept and trailing zeros are dropped:
// 1536 / 1024 gives "1.5", 1234567 / 1048576 = 1.177 gives "1.18", and one byte over 5 GB
// disappears.
TEST(CloudFilesTest, SizesAreShownInTheirLargestUnit)
{
    const std::pair<qint64, const char*> cases[] = {
        {0, "0 B"}, {1023, "1023 B"}, {1024, "1 KB"}, {1536, "1.5 KB"}, {1048575, "1024 KB"}, {1048576, "1 MB"},
        {1073741824, "1 GB"}, {1234567, "1.18 MB"}, {5LL * 1073741824 + 1, "5 GB"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(CloudFileSizeText(bytes), QString::fromLatin1(text)) << bytes;
}

TEST(CloudFilesTest, DatesAreTheUtcCalendarDayInAnyTimeZone)
{
    const QByteArray oldTz = qgetenv("TZ");
    // qgetenv returns a null array for a variable that is not set, so an unset TZ is removed again
    // and not replaced by an empty one.
    const auto restore = qScopeGuard([oldTz] {
        if (oldTz.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", oldTz);
        tzset();
    });
    // The zones lie on both sides of UTC. Shanghai would show the first date a day late; Los
    // Angeles would show the start of the epoch as 1969-12-31.
    for (const char* zone : {"UTC", "Asia/Shanghai", "America/Los_Angeles"}) {
        SCOPED_TRACE(zone);
        qputenv("TZ", zone);
        // The C library keeps the zone it has read, so a changed TZ counts only after this call.
        tzset();
        // 2023-11-14 22:13:20 UTC is already the 15th in Shanghai.
        EXPECT_EQ(CloudFileDateText(QStringLiteral("1700000000000")), QStringLiteral("2023-11-14"));
        EXPECT_EQ(CloudFileDateText(QStringLiteral("1700000000999")), QStringLiteral("2023-11-14"));
        EXPECT_EQ(CloudFileDateText(QStringLiteral("0000")), QStringLiteral("1970-01-01"));
    }
    // Unusable texts give an empty string: nothing, too few digits, letters, a number beyond 64
    // bits, and one that lies millions of years in the past.
    for (const char* bad : {"", "123", "abc000", "99999999999999999999000", "-99999999999999000"})
        EXPECT_EQ(CloudFileDateText(QString::fromLatin1(bad)), QString()) << bad;
}

TEST(CloudFilesTest, AReplyKeepsOnlyPlainFilesOfTheListedFolder)
{
    // Twelve elements of which four survive. An element needs an isFolder that is false, as a JSON
    // boolean or as text in any letter case; a missing flag drops it. Names with a slash or a
    // backslash are dropped. The extension need not stand at the end, so "b.xml.bak" and "..xml."
    // stay, but its letter case counts, so "upper.XML" goes.
    const QByteArray line =
        R"({"res":[)"
        R"({"isFolder":false,"path":"全部文件/安装/指标","name":"一层.xml","id":"7","modifyDate":1700000000000,"size":1536},)"
        R"({"isFolder":true,"path":"全部文件/安装/指标","name":"folder.xml"},)"
        R"({"path":"全部文件/安装/指标","name":"no-flag.xml"},)"
        R"({"isFolder":"False","path":"全部文件/安装/构件包","name":"other.xml"},)"
        R"({"isFolder":false,"path":"全部文件/安装/指标","name":"note.txt"},)"
        R"({"isFolder":false,"path":"全部文件/安装/指标","name":"upper.XML"},)"
        R"({"isFolder":"FALSE","path":"全部文件/安装/指标","name":"b.xml.bak","size":"1048576"},)"
        R"({"isFolder":false,"path":"全部文件/安装/指标","name":"../x.xml"},)"
        R"({"isFolder":false,"path":"全部文件/安装/指标","name":"a\\b.xml"},)"
        R"({"isFolder":false,"path":"全部文件/安装/指标","name":"sub/c.xml"},)"
        R"({"isFolder":false,"path":"全部文件/安装/指标","name":".xml"},)"
        R"({"isFolder":false,"path":"全部文件/安装/指标","name":"..xml."})"
        "]}";
    TCaCloudFileList list;
    AddCloudReplyFiles(list, line, NormFolder, QStringLiteral("xml"));
    // Asserted, since items 0 and 1 are dereferenced below.
    ASSERT_EQ(Names(list), (QStringList{QStringLiteral("一层.xml"), QStringLiteral("b.xml.bak"), QStringLiteral(".xml"),
                                        QStringLiteral("..xml.")}));
    const TCaCloudFileItem* first = list.Items(0);
    EXPECT_EQ(first->FId, QStringLiteral("7"));
    EXPECT_EQ(first->FFileSize, QStringLiteral("1.5 KB"));
    EXPECT_EQ(first->FModifyDate, QStringLiteral("2023-11-14"));
    EXPECT_TRUE(first->FUserName.isEmpty());
    // This size came as the text "1048576" and the first one as a number; both forms are
    // understood. The element has no modifyDate, which leaves the date empty.
    EXPECT_EQ(list.Items(1)->FFileSize, QStringLiteral("1 MB"));
    EXPECT_TRUE(list.Items(1)->FModifyDate.isEmpty());

    // The letter case of the folder does not matter; that of the extension does.
    TCaCloudFileList packages;
    AddCloudReplyFiles(packages,
                       R"({"res":[{"isFolder":false,"path":"全部文件/安装/构件包","name":"p.AZGJK"},)"
                       R"({"isFolder":false,"path":"全部文件/安装/构件包","name":"q.azgjk"}]})",
                       QStringLiteral("全部文件/安装/构件包"), QStringLiteral("AZGJK"));
    EXPECT_EQ(Names(packages), QStringList{QStringLiteral("p.AZGJK")});
    TCaCloudFileList cased;
    AddCloudReplyFiles(cased, R"({"res":[{"isFolder":false,"path":"ALL/Files","name":"p.xml"}]})", QStringLiteral("all/files"),
                       QStringLiteral("xml"));
    EXPECT_EQ(Names(cased), QStringList{QStringLiteral("p.xml")});
}

TEST(CloudFilesTest, ARefusedOrEmptyReplyListsNothing)
{
    // Each line fails at another depth: no JSON, no object at the top, "res" missing or not an
    // array, an element that is no object, and a path that is no text.
    for (const char* line : {"", "not json", "[1]", R"({"res":{}})", R"({"nores":[]})", R"({"res":[1]})",
                             R"({"res":[{"isFolder":false,"path":[1],"name":"a.xml"}]})"}) {
        TCaCloudFileList list;
        AddCloudReplyFiles(list, line, NormFolder, QStringLiteral("xml"));
        EXPECT_EQ(list.Count(), 0) << line;
    }
}

TEST(CloudFilesTest, OnlyTheFirstLineOfTheReplyFileIsReadAndTheFileGoes)
{
    const QString path = CloudResultFilePath();
    QDir().mkpath(QFileInfo(path).path());
    // The file object closes at the end of the lambda, so the bytes are on disk before they are
    // read. A failed assertion in here leaves the lambda only, not the test.
    const auto write = [&](const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // The line ends with CR LF, and neither character may remain in the result.
    write("{\"res\":[]}\r\n{\"res\":[{\"isFolder\":false}]}\n");
    EXPECT_EQ(TakeCloudReplyLine(), QByteArray("{\"res\":[]}"));
    EXPECT_FALSE(QFile::exists(path));
    // The first call removed the file, so a second one finds nothing and returns an empty array.
    EXPECT_EQ(TakeCloudReplyLine(), QByteArray());

    // The first line is empty and ends the reading; the well-formed element on the second line
    // must not be listed.
    write("\n{\"res\":[{\"isFolder\":false,\"path\":\"全部文件/安装/指标\",\"name\":\"a.xml\"}]}\n");
    TCaCloudFileList list;
    AddCloudReplyFiles(list, TakeCloudReplyLine(), NormFolder, QStringLiteral("xml"));
    EXPECT_EQ(list.Count(), 0);
}

// A refused object returns -1 from Add and is ignored by Insert. Accepted items belong to the list
// until Extract hands them back to the caller.
TEST(CloudFilesTest, TheListTakesCloudFileItemsOnly)
{
    TCaCloudFileList list;
    TObject other;
    EXPECT_EQ(list.Add(&other), -1);
    EXPECT_EQ(list.Add(nullptr), -1);
    list.Insert(0, &other);
    EXPECT_EQ(list.Count(), 0);
    auto* a = new TCaCloudFileItem;
    auto* b = new TCaCloudFileItem;
    auto* c = new TCaCloudFileItem;
    a->SetName(QStringLiteral("a"));
    b->SetName(QStringLiteral("b"));
    c->SetName(QStringLiteral("c"));
    EXPECT_EQ(list.Add(a), 0);
    // A negative index appends: after Add(a) the order is a, b, and the insertion at 0 makes it c,
    // a, b.
    list.Insert(-1, b);
    list.Insert(0, c);
    EXPECT_EQ(Names(list), (QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(list.GetItem(3), nullptr);
    EXPECT_EQ(list.GetItem(-1), nullptr);
    EXPECT_EQ(list.IndexOf(b), 2);
    // Sort leaves the order alone; sorting by name would have given a, b, c.
    list.Sort({QStringLiteral("Name")}, {0});
    EXPECT_EQ(Names(list), (QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}));
    list.Move(0, 2);
    EXPECT_EQ(Names(list), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(list.Remove(nullptr), -1);
    EXPECT_EQ(list.Extract(nullptr), nullptr);
    // Extract gives up ownership, so the unique_ptr has to take the item.
    std::unique_ptr<TObject> taken(list.Extract(b));
    EXPECT_EQ(taken.get(), static_cast<TObject*>(b));
    EXPECT_EQ(list.Remove(a), 0);
    // An index past the end is ignored, and c stays.
    list.Delete(5);
    EXPECT_EQ(Names(list), QStringList{QStringLiteral("c")});
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(CloudFilesTest, TheHostUrlIsReadAgainUntilOneIsFound)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString oldApp = AppPath();
    SetAppPath(dir.path());
    // Forgets a URL that an earlier test may have found, as a remembered one would hide the files
    // written below.
    ResetCloudHostUrl();
    const auto restore = qScopeGuard([oldApp] {
        SetAppPath(oldApp);
        ResetCloudHostUrl();
    });
    const QString file = dir.filePath(QStringLiteral("CloudConfig.xml"));
    EXPECT_EQ(CloudHostUrl(), QString());
    // A file without a ZelCloudIP element gives no URL, and this miss is not remembered: the next
    // call reads the file again.
    testsupport::WriteFileBytes(file, "<Config><Other Url=\"http://wrong/\"/></Config>");
    EXPECT_EQ(CloudHostUrl(), QString());
    QStringEncoder gbk("GBK");
    // The bytes are GBK and the URL holds a Chinese character, so the comparison succeeds only if
    // the declared encoding is honoured.
    testsupport::WriteFileBytes(file, gbk(QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<配置><ZelCloudIP Url=\"http://127.0.0.1:8/云/\"/></配置>")));
    EXPECT_EQ(CloudHostUrl(), QStringLiteral("http://127.0.0.1:8/云/"));
    // Once found, the URL stays for the life of the program.
    testsupport::WriteFileBytes(file, "<Config><ZelCloudIP Url=\"http://other/\"/></Config>");
    EXPECT_EQ(CloudHostUrl(), QStringLiteral("http://127.0.0.1:8/云/"));
}

TEST(CloudFilesTest, TheForbiddenCharactersAreNamedInTheWarning)
{
    EXPECT_EQ(ForbiddenCloudCharsWarning(FileNameCharsPrefix),
              QStringLiteral("文件名中不能包含下列任何字符之一：\n\\ / : * ? \" < > |"));
    // The nine characters the warning lists, each tried alone between two harmless letters.
    for (const char* text : {"a\\b", "a/b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b"})
        EXPECT_TRUE(HasForbiddenCloudChar(QString::fromLatin1(text))) << text;
    EXPECT_FALSE(HasForbiddenCloudChar(QStringLiteral("工程_1.xml")));
}
