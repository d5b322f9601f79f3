// The export of the provincial bill files and the valuation exchange file as the panel's
// actions run it: the checks, the dialogs (answered here), the files written and the messages.
#include "../bills/BillFileTestSupport.h"
#include "ProjectTestSupport.h"
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/bills/unCaSZGCWJ.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unDiskSpace.h"
#include "BusiModel/foundation/unInstallSettings.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaBillFileExport.h"
#include "TestQDDELibs.h"
#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <csignal>
#include <openssl/evp.h>
#include <sys/resource.h>

namespace {

using billfile::ReadBack;

// One call of the message hook. Tests compare the whole list, so a message too many fails them
// too.
struct TMessage {
    QString Text;
    TMsgDlgType Type;
};

// Plays the user for the export. The message hook and the two dialog functions record what they
// are asked and reply from Answer, OptionsOk and Target. They read these members when called, so a
// test can change the replies between two runs.
class BillFileExportTest : public ProjectTest {
protected:
    static void SetUpTestSuite()
    {
        ProjectTest::SetUpTestSuite();
        RegisterBillsClasses();
    }

    void SetUp() override
    {
        ASSERT_TRUE(Out.isValid());
        // The codes of the two items added below start with these type codes: 030411001 belongs to
        // 0304 and CS0100001 to CS01. The type names given here come back as the section names in
        // the exported file.
        Libs.MakeListLib(ListLib2008, {QStringLiteral("INSERT INTO \"ListType\" VALUES ('0304', '电气设备安装工程')"),
                                       QStringLiteral("INSERT INTO \"ListType\" VALUES ('CS01', '安全文明施工')")});
        // Shared beyond this fixture, therefore emptied again in TearDown.
        CurListLibName = ListLib2008;
        Prj.SetPrjName(QStringLiteral("工程A"));
        // A project of the older kind: one unit project, not one per floor type.
        Survey()->SetPrjType(QString());
        List = dynamic_cast<TCaQDDEItemList*>(Prj.GetQDDEItemList());
        ASSERT_NE(List, nullptr);
        AddListing(QStringLiteral("030411001"), QStringLiteral("配管"));
        AddListing(QStringLiteral("CS0100001"), QStringLiteral("文明施工"));
        SetMessageDlgHook([this](const QString& text, TMsgDlgType type, TMsgDlgButtons) {
            Messages.push_back({text, type});
            return Answer;
        });
        Dialogs.ExecOptions = [this](const QString& ACaption, bool& AAutoFB, QString& AName) {
            Captions << ACaption;
            AAutoFB = true;
            AName = QStringLiteral("专业分部L01");
            return OptionsOk;
        };
        // Each save dialog adds three entries to Proposed: file name, filter and extension. An
        // empty Target stands for a cancelled dialog.
        Dialogs.ExecSave = [this](const QString& AFileName, const QString& AFilter, const QString& AExt, QString& APath) {
            Proposed << AFileName << AFilter << AExt;
            APath = Target;
            return !Target.isEmpty();
        };
        // Has no extension, so a run also shows that the export adds the right one.
        Target = Out.filePath(QStringLiteral("清单"));
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture. Left in place, the next message shown after
        // the test would call into a destroyed object.
        SetMessageDlgHook({});
        CurListLibName.clear();
    }

    TCaPrjSurvey* Survey() { return dynamic_cast<TCaPrjSurvey*>(Prj.GetCaPrjSurvey()); }
    TCaListing* AddListing(const QString& ACode, const QString& AName)
    {
        // The list takes over the object, so the raw pointer returned is only borrowed and ends
        // with the list. Add answers with an index; a negative one means the item was not taken.
        auto listing = std::make_unique<TCaListing>();
        TCaListing* raw = listing.get();
        raw->SetOwner(List);
        raw->SetCode(ACode);
        raw->SetName(AName);
        raw->SetPrintSelect(true);
        EXPECT_GE(List->IOwningList::Add(std::move(listing)), 0);
        return raw;
    }
    bool Run(TCaBillFileKind AKind, const QString& AStyle = QStringLiteral("清单"))
    {
        return ExportBillFile(&Prj, AKind, AStyle, QStringLiteral("全部"), Dialogs);
    }
    QStringList MessageTexts() const
    {
        QStringList texts;
        for (const TMessage& m : Messages)
            texts << m.Text;
        return texts;
    }
    QStringList TempLeftovers() const
    {
        // Working files of the export are known by the ~ in their names. An empty list after a run
        // means that none was left in the temporary folder.
        return QDir(TempPath()).entryList({QStringLiteral("*~*")}, QDir::Files);
    }

    // Members are destroyed in reverse order, so the project goes before the output folder and the
    // list libraries declared ahead of it.
    testsupport::TTestQDDELibs Libs;
    QTemporaryDir Out;
    TCaProject Prj;
    // Points into Prj, is set in SetUp and is not owned here.
    TCaQDDEItemList* List = nullptr;
    TCaBillExportDialogs Dialogs;
    std::vector<TMessage> Messages;
    qint32 Answer = mrYes;
    bool OptionsOk = true;
    QString Target;
    QStringList Captions, Proposed;
};

TEST_F(BillFileExportTest, RefusalsComeBeforeAnyDialog)
{
    const QString nameMessage =
        QStringLiteral("无法导出文件，项目名称中不能包含下列任何字符之一:\\ / : * ? \" < > | 。");
    // A null Message stands for the one about the project name. The first style has blanks around
    // it, which the check must look past. The name "..." has none of the characters the message
    // lists and is refused with the same text.
    const struct {
        const char* Style;
        const char* Name;
        const char* Message;
    } cases[] = {
        {" 定额 ", "工程A", "目前不支持只导定额数据!"},
        {"清单", "工程:A", nullptr},
        {"清单", "...", nullptr},
    };
    for (const auto& c : cases) {
        Messages.clear();
        Captions.clear();
        Prj.SetPrjName(QString::fromUtf8(c.Name));
        EXPECT_FALSE(Run(bfkSJQD2008, QString::fromUtf8(c.Style)));
        EXPECT_EQ(MessageTexts(), QStringList{c.Message ? QString::fromUtf8(c.Message) : nameMessage});
        // No caption recorded means that not even the options dialog was opened.
        EXPECT_TRUE(Captions.isEmpty());
    }
    // A null project is answered with false.
    EXPECT_FALSE(ExportBillFile(nullptr, bfkSJQD2008, QStringLiteral("清单"), QString(), Dialogs));

    // Cancelled dialogs stop without a file and without a word.
    Prj.SetPrjName(QStringLiteral("工程A"));
    Messages.clear();
    // Cancelling the options must end the run before the save dialog, so Proposed stays empty. The
    // second run passes the options and is cancelled in the save dialog.
    OptionsOk = false;
    EXPECT_FALSE(Run(bfkSJQD2008));
    EXPECT_TRUE(Proposed.isEmpty());
    OptionsOk = true;
    Target.clear();
    EXPECT_FALSE(Run(bfkSJQD2008));
    // Three strings are one save dialog, the one of the second run.
    EXPECT_EQ(Proposed.size(), 3);
    EXPECT_TRUE(Messages.empty());
    EXPECT_TRUE(QDir(Out.path()).isEmpty());
}

TEST_F(BillFileExportTest, EachProvincialVariantWritesItsFile)
{
    const struct {
        TCaBillFileKind Kind;
        const char* Caption;
        const char* FileName;
        const char* Filter;
        const char* Guideline;
        const char* Done;
    } cases[] = {
        {bfkSJQD2008, "08福建省清单文件导出选项", "工程A_08_福建省工程量清单文件.xml", "福建省投标清单文件格式(*.xml)|*.xml",
         "《福建省建设工程造价电子数据交换导则》2008", "省站工程量清单文件导出完毕！"},
        {bfkSJQD2005, "06福建省清单文件导出选项", "工程A_06_福建省工程量清单文件.xml", "福建省投标清单文件格式(*.xml)|*.xml",
         "《福建省建设工程造价电子数据交换导则》2005", "省站工程量清单文件导出完毕！"},
        {bfkOtherProvince, "其它省份清单文件导出选项", "工程A_其它省份工程量清单文件.xml",
         "其它省份投标清单文件格式(*.xml)|*.xml", "《其它省份建设工程造价电子数据交换导则》2011", "其它省份工程量清单文件导出完毕！"},
    };
    Prj.SetPrjName(QStringLiteral("工程A"));
    Survey()->SetBzMan(QStringLiteral("张三"));
    // The time of day is set on purpose: the file must show the date alone, 2024-03-05.
    Survey()->SetBzDate(DateTimeToDays(QDateTime(QDate(2024, 3, 5), QTime(15, 30))));
    for (const auto& c : cases) {
        Messages.clear();
        Captions.clear();
        Proposed.clear();
        // A file left by the case before would bring up the overwrite question and add a second
        // message to the list compared below.
        QFile::remove(Target + QStringLiteral(".xml"));
        ASSERT_TRUE(Run(c.Kind));
        EXPECT_EQ(Captions, QStringList{QString::fromUtf8(c.Caption)});
        EXPECT_EQ(Proposed, (QStringList{QString::fromUtf8(c.FileName), QString::fromUtf8(c.Filter), QStringLiteral(".xml")}));
        EXPECT_EQ(MessageTexts(), QStringList{QString::fromUtf8(c.Done)});
        EXPECT_EQ(Messages.front().Type, mtInformation);
        EXPECT_EQ(XMLWriteMode, 1);
        EXPECT_TRUE(TempLeftovers().isEmpty()) << TempLeftovers().join(' ').toStdString();
        // ".xml" was added to the chosen name.
        const QByteArray bytes = testsupport::ReadFileBytes(Target + QStringLiteral(".xml"));
        // The file is one unbroken line in GB2312, which is why its start and end are compared as
        // bytes and the text is read back with that encoding.
        EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"GB2312\"?><GCZJWJ WJMC=\""));
        EXPECT_TRUE(bytes.endsWith("</DXGC></GCZJWJ>"));
        EXPECT_FALSE(bytes.contains('\n') || bytes.contains('\r'));
        const auto parsed = ReadBack(bytes, "gb2312");
        ASSERT_TRUE(parsed.Ok) << parsed.Error.toStdString();
        const auto& root = parsed.Elements.front();
        // The list is compared as a whole, so the order of the attributes counts as well as their
        // values.
        EXPECT_EQ(root.Attrs, (QList<std::pair<QString, QString>>{{"WJMC", QString::fromUtf8(c.Guideline)},
                                                                  {"Ver", "1.0"},
                                                                  {"BZLB", QStringLiteral("工程量清单")}}));
        const auto* gcms = parsed.All(QStringLiteral("GCMS")).front();
        EXPECT_EQ(gcms->Attr(QStringLiteral("GCMC")), QStringLiteral("工程A"));
        EXPECT_EQ(gcms->Attr(QStringLiteral("BZR")), QStringLiteral("张三"));
        EXPECT_EQ(gcms->Attr(QStringLiteral("BZRQ")), QStringLiteral("2024-03-05"));
        // The two items part ways: the one of type 0304 is listed under the works and the one of
        // type CS01 under the measures, one section each.
        const auto works = parsed.All(QStringLiteral("FXGC"));
        const auto measures = parsed.All(QStringLiteral("CSFXGC"));
        ASSERT_EQ(works.size(), 1u) << bytes.toStdString();
        ASSERT_EQ(measures.size(), 1u);
        EXPECT_EQ(works.front()->Attr(QStringLiteral("FXGCMC")), QStringLiteral("电气设备安装工程"));
        EXPECT_EQ(measures.front()->Attr(QStringLiteral("FXGCMC")), QStringLiteral("安全文明施工"));
    }
}

TEST_F(BillFileExportTest, ABudgetProjectIsSplitByTheUnitTypeOfThePanel)
{
    Survey()->SetPrjType(QStringLiteral("V2.7.0版本及以后"));
    // The type text set above is what makes this a budget project. Without this check, the test
    // could run through the older kind of export unnoticed.
    ASSERT_TRUE(Prj.PrjIsBudget());
    for (TCaBillFileKind kind : {bfkSJQD2008, bfkSJQD2005}) {
        QFile::remove(Target + QStringLiteral(".xml"));
        ASSERT_TRUE(Run(kind));
        // The items have no floor type: no unit project.
        const auto parsed = ReadBack(testsupport::ReadFileBytes(Target + QStringLiteral(".xml")), "gb2312");
        ASSERT_TRUE(parsed.Ok) << parsed.Error.toStdString();
        EXPECT_TRUE(parsed.All(QStringLiteral("DWGC")).empty());
        // These two parts are written once each even though there is no unit project.
        EXPECT_EQ(parsed.All(QStringLiteral("DXGCF")).size(), 1u);
        EXPECT_EQ(parsed.All(QStringLiteral("SBF")).size(), 1u);
    }
}

TEST_F(BillFileExportTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
    // With the extension already given, the chosen path is the file written next, so the export
    // has to notice that it exists.
    Target += QStringLiteral(".xml");
    testsupport::WriteFileBytes(Target, "old");
    Answer = mrNo;
    // A refusal gives false, with the question as the only message and the old content untouched.
    EXPECT_FALSE(Run(bfkSJQD2008));
    EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("文件已存在，要覆盖吗？")});
    EXPECT_EQ(Messages.front().Type, mtConfirmation);
    EXPECT_EQ(testsupport::ReadFileBytes(Target), QByteArray("old"));
    Messages.clear();
    Answer = mrYes;
    EXPECT_TRUE(Run(bfkSJQD2008));
    EXPECT_EQ(MessageTexts(), (QStringList{QStringLiteral("文件已存在，要覆盖吗？"), QStringLiteral("省站工程量清单文件导出完毕！")}));
    EXPECT_TRUE(testsupport::ReadFileBytes(Target).startsWith("<?xml"));
}

TEST_F(BillFileExportTest, AFailedCopyIsReportedAndLeavesNoTemporaryFile)
{
    // The folder does not exist, so the body can be written to the temporary folder but not copied
    // to its target. There is no old file either, hence no overwrite question before the error.
    Target = Out.filePath(QStringLiteral("没有的文件夹/清单.xml"));
    EXPECT_FALSE(Run(bfkSJQD2008));
    EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral(
                                  "复制文件错误,保存失败!\r请使用\"另存为\"功能将文件保存到有读写权限的磁盘.")});
    EXPECT_FALSE(QFileInfo::exists(Target));
    EXPECT_TRUE(TempLeftovers().isEmpty());
}

// Writes past the limit fail as on a full disk.
class TFileSizeLimit {
public:
    // Applies to the whole process until the object is destroyed, so it should enclose nothing but
    // the export.
    explicit TFileSizeLimit(rlim_t ABytes)
    {
        getrlimit(RLIMIT_FSIZE, &FOld);
        // By default this signal ends the process. Ignored, it lets the write fail with an error
        // the export can handle, so it must be set before the limit.
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = FOld;
        // Only the soft limit is lowered. The hard limit stays as it was, which allows the
        // destructor to raise the soft one again.
        limit.rlim_cur = ABytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit()
    {
        // The limit is lifted before the signal handler returns, so no write in between can end
        // the process.
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
};

TEST_F(BillFileExportTest, AFailedBodyLeavesTheTargetAndShowsTheError)
{
    // Enough items to push the body of both kinds of file past the 40000 bytes allowed below.
    for (int i = 0; i < 400; ++i)
        AddListing(QStringLiteral("030412%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("灯具灯具灯具灯具"));
    // The library is open before the limit applies.
    ASSERT_TRUE(ReadCurListTypes().has_value());
    Target += QStringLiteral(".xml");
    testsupport::WriteFileBytes(Target, "old");
    for (TCaBillFileKind kind : {bfkSJQD2008, bfkValuation}) {
        Messages.clear();
        bool written;
        {
            // The inner block lifts the limit before the checks, which read files and may write
            // test output themselves. The result is kept in a variable for the same reason.
            TFileSizeLimit limit(40000);
            written = Run(kind);
        }
        EXPECT_FALSE(written);
        // The target exists, so the overwrite question comes first and the write error second.
        ASSERT_EQ(Messages.size(), 2u);
        EXPECT_EQ(Messages.back().Text, WriteErrorMessage());
        EXPECT_EQ(Messages.back().Type, mtError);
        // The old content survives because the body goes to a temporary file first and reaches the
        // target only once it is complete.
        EXPECT_EQ(testsupport::ReadFileBytes(Target), QByteArray("old"));
        EXPECT_TRUE(TempLeftovers().isEmpty());
        // The write mode has to be back at 1 after a failure too, or later XML output would be
        // affected.
        EXPECT_EQ(XMLWriteMode, 1);
        EXPECT_EQ(Prj.GetLastExportError(), WriteErrorMessage());
        // The error text is kept with the project, but a failed export must not put the project
        // itself into the error state.
        EXPECT_NE(Prj.GetPrjStatus(), psError);
    }
}

// Undoes the cipher of the valuation file so that its XML can be checked. It returns an empty
// array when decryption fails, which the caller asserts against.
QByteArray Sm4EcbDecrypt(const QByteArray& AData)
{
    QByteArray key = InstallSettings().QDDETemplateKeyText.toLatin1();
    // SM4 takes a key of 16 bytes, so a shorter text is filled up with zero bytes: 10 characters
    // would get 6 more.
    key.append(QByteArray(16 - key.size(), '\0'));
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(ctx, EVP_sm4_ecb(), nullptr, reinterpret_cast<const unsigned char*>(key.constData()), nullptr);
    EVP_CIPHER_CTX_set_padding(ctx, 1);
    // OpenSSL may need room for one block beyond the input while decrypting; 32 bytes cover two
    // blocks of 16.
    QByteArray out(AData.size() + 32, '\0');
    int len1 = 0, len2 = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    // The final step runs only after a successful update. It removes the padding and fails if that
    // is malformed, as it usually is with a wrong key.
    const bool ok =
        EVP_DecryptUpdate(ctx, o, &len1, reinterpret_cast<const unsigned char*>(AData.constData()), int(AData.size())) == 1 &&
        EVP_DecryptFinal_ex(ctx, o + len1, &len2) == 1;
    EVP_CIPHER_CTX_free(ctx);
    out.resize(ok ? len1 + len2 : 0);
    return out;
}

TEST_F(BillFileExportTest, TheValuationFileWrapsTheEncipheredXml)
{
    // Together with the two items from SetUp this makes the 22 listings expected below.
    for (int i = 0; i < 20; ++i)
        AddListing(QStringLiteral("030412%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("灯具"));
    // The year written is not always the one in the name of the library: ListLib2013 gives 2017.
    // It has to appear both in the outer header and on each listing inside.
    const struct {
        QString ListLib;
        const char* Year;
    } cases[] = {{ListLib2008, "2008"}, {ListLib2013, "2017"}};
    for (const auto& c : cases) {
        Prj.SetListLib(c.ListLib);
        Messages.clear();
        Proposed.clear();
        Captions.clear();
        QFile::remove(Target + QStringLiteral(".kl2"));
        ASSERT_TRUE(Run(bfkValuation));
        EXPECT_EQ(Captions, QStringList{QStringLiteral("Norvex工程信息交换文件导出选项")});
        EXPECT_EQ(Proposed, (QStringList{QStringLiteral("工程A_Norvex安装工程信息交换文件.kl2"),
                                         QStringLiteral("Norvex工程信息交换文件格式(*.kl2)|*.kl2"), QStringLiteral(".kl2")}));
        EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("Norvex工程信息交换文件导出完毕！")});
        const QString text = QString::fromUtf8(testsupport::ReadFileBytes(Target + QStringLiteral(".kl2")));
        const QString head = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><NorvexDoc name=\"Norvex工程信息交换文件\" "
                                            "version=\"2.0\" listing=\"%1\"><SoftInfo name=\"Kelu安装\" "
                                            "version=\"V4.9.1(Zeduv210816)\" /><![CDATA[")
                                 .arg(QLatin1String(c.Year));
        ASSERT_TRUE(text.startsWith(head)) << text.left(300).toStdString();
        ASSERT_TRUE(text.endsWith(QStringLiteral("]]></NorvexDoc>")));
        EXPECT_FALSE(text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')));
        // 15 is the length of the closing text checked above: 3 characters end the CDATA section
        // and 12 close the root element.
        const QString b64 = text.mid(head.size(), text.size() - head.size() - 15);
        // Base64 is often wrapped after 76 characters. A longer text, together with the check for
        // line breaks above, shows that it is written unwrapped.
        EXPECT_GT(b64.size(), 76);
        const QByteArray xml = Sm4EcbDecrypt(QByteArray::fromBase64(b64.toLatin1()));
        ASSERT_FALSE(xml.isEmpty());
        // The inner XML is UTF-8, unlike the provincial files, which are read back as GB2312.
        const auto parsed = ReadBack(xml, "utf-8");
        ASSERT_TRUE(parsed.Ok) << parsed.Error.toStdString();
        EXPECT_EQ(parsed.Elements.front().Tag, QStringLiteral("Project"));
        EXPECT_EQ(parsed.Elements.front().Attr(QStringLiteral("name")), QStringLiteral("工程A"));
        const auto listings = parsed.All(QStringLiteral("Listing"));
        ASSERT_EQ(listings.size(), 22u);
        for (const auto* l : listings)
            EXPECT_EQ(l->Attr(QStringLiteral("year")), QString::fromLatin1(c.Year));
        EXPECT_EQ(parsed.All(QStringLiteral("SpecListing")).size(), 1u);
        EXPECT_TRUE(TempLeftovers().isEmpty());
    }
}

TEST(DiskSpaceTest, TheTargetDriveMustHoldTheFile)
{
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("small"));
    testsupport::WriteFileBytes(small, "abc");
    // A sparse file larger than the free space of its disk.
    const QString huge = dir.filePath(QStringLiteral("huge"));
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One GiB more than the disk has free. Resizing only sets the length and, where sparse files
    // are supported, takes up no such space.
    ASSERT_TRUE(file.resize(QStorageInfo(dir.path()).bytesAvailable() + (qint64(1) << 30)));
    file.close();
    EXPECT_TRUE(EnoughDiskSpaceFor(small, dir.filePath(QStringLiteral("target.xml"))));
    // Neither the target nor its folders need to exist for the disk to be found; the next line
    // passes a folder as the target.
    EXPECT_TRUE(EnoughDiskSpaceFor(small, dir.filePath(QStringLiteral("not/yet/there.xml"))));
    EXPECT_TRUE(EnoughDiskSpaceFor(small, dir.path()));
    EXPECT_FALSE(EnoughDiskSpaceFor(huge, dir.filePath(QStringLiteral("target.xml"))));
    EXPECT_TRUE(EnoughDiskSpaceFor(small, QDir::tempPath() + QStringLiteral("/copy.xml")));
    // Drives this system does not have.
    for (const char* target : {"Q:\\x", "c:\\x.xml", "\\\\server\\share\\x.xml"})
        EXPECT_FALSE(EnoughDiskSpaceFor(small, QString::fromLatin1(target))) << target;
    // A relative target is taken from the current folder.
    EXPECT_TRUE(EnoughDiskSpaceFor(small, QStringLiteral("relative/target.xml")));
    // A missing source raises an error instead of giving false, so callers can tell it from a full
    // disk.
    EXPECT_THROW(EnoughDiskSpaceFor(dir.filePath(QStringLiteral("missing")), dir.path()), EInOutError);
    EXPECT_THROW(EnoughDiskSpaceFor(dir.path() + QStringLiteral("/no/such/dir/x"), QStringLiteral("Q:\\x")), EInOutError)
        << "the source is opened first";
}

} // namespace
