// The project's element of the main file: attributes and their missing values, children in
// order with their sub-files, the working time, the password check and the upgrades.
#include "ProjectTestSupport.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/foundation/unInstallSettings.h"
#include "BusiModel/project/unCaBookmarkList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unCaPipeSizeList.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "Drawing/controller/unCaBookmark.h"
#include "Drawing/controller/unControllerRegistry.h"
#include <QBuffer>
#include <QScopeGuard>
#include <QDir>
#include <QTemporaryDir>

namespace {

// Runs the real save with the project as root, so it does more than produce text: sub-files are
// written below the load/save path, and the time since the work start goes into the stored total.
QByteArray ElementOf(TCaProject& APrj)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EXPECT_EQ(SaveToXMLStream(&APrj, &buf), 0);
    return buf.data();
}

// The envelope goes around the bare element that ElementOf returns. Both header flags are "F", so
// the element can stand there as plain text.
QByteArray Document(const QByteArray& AElement)
{
    return "<CALCEXPRDOC><HEADER ENCRYPT=\"F\" COMPRESS=\"F\">" + AElement + "</HEADER></CALCEXPRDOC>";
}

// An empty result means the read succeeded. An exception without a message comes back as "?", so a
// refusal can't pass for a success. Exceptions of other types are not caught here and fail the
// test.
QString ReadError(TCaProject& APrj, const QByteArray& AElement)
{
    try {
        SAXReadBytes(Document(AElement), &APrj);
    } catch (const ECaException& e) {
        return e.Message().isEmpty() ? QStringLiteral("?") : e.Message();
    }
    return QString();
}

// The tests edit this text by exact replacement: attributes are found with their leading space,
// and "></TCAPROJECT>" is the place where more attributes and children go in. A changed spelling
// here would turn those replacements into no-ops without any error.
const char* MinimalProject = R"(<TCAPROJECT ID="7" NM="p" BS="F" BF="T" BT="F" BST="T" MX="40"></TCAPROJECT>)";

class PrjMainFileTest : public ProjectTest {
protected:
    // This static method hides the one of ProjectTest, and the test framework calls only the
    // hiding one, so the base setup has to be called by hand.
    static void SetUpTestSuite()
    {
        ProjectTest::SetUpTestSuite();
        RegisterProjectClasses();
        RegisterControllerClasses();
    }
};

TEST_F(PrjMainFileTest, MissingAttributesTakeTheirValuesAndRequiredOnesRefuseTheFile)
{
    TCaProject prj;
    // Set against the expected default, so that the true found below must come from the read and
    // not from the object's earlier state.
    prj.SetExpandAllExpr(false);
    ASSERT_EQ(ReadError(prj, MinimalProject), QString());
    EXPECT_EQ(prj.GetFileVer(), QStringLiteral("1.00.0000"));
    EXPECT_EQ(prj.GetEXEVer(), QStringLiteral("未知"));
    EXPECT_FALSE(prj.IsOldPrjFile());
    EXPECT_EQ(prj.GetName(), QStringLiteral("p"));
    EXPECT_TRUE(prj.GetExpandAllExpr());
    EXPECT_EQ(prj.GetListLib(), QStringLiteral("2008版建设工程工程量清单"));
    EXPECT_EQ(prj.GetAutoQDDEFileName(), QStringLiteral("Default2008"));
    EXPECT_EQ(prj.GetCostPattern(), QStringLiteral("清单"));
    EXPECT_EQ(prj.GetCurPrjSpec(), QStringLiteral("电气"));
    EXPECT_EQ(prj.GetIDs().IDGenerator.SaveToString(), QStringLiteral("40"));
    EXPECT_TRUE(prj.Switches.bBatchFloor);
    EXPECT_TRUE(prj.Switches.bCharactorName);

    // One edit of MinimalProject: From is replaced by To, and an empty To removes the attribute.
    // The rows take out each of its seven attributes in turn, then try values that are no whole
    // numbers, such as "x" and "4.5".
    struct TCase {
        const char* From;
        const char* To;
        bool Refused;
    };
    const TCase cases[] = {
        {R"( ID="7")", "", true},
        {R"( ID="7")", R"( ID="x")", true},
        {R"( NM="p")", "", true},
        {R"( BS="F")", "", true},
        {R"( BF="T")", "", true},
        {R"( BT="F")", "", true},
        {R"( BST="T")", "", true},
        {R"( MX="40")", "", true},
        {R"( MX="40")", R"( MX="4.5")", true},
        {R"( MX="40")", R"( MX="40" DERULENAME="r")", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.From) + " -> " + c.To);
        // A new copy for each row, so the edits don't add up and a refusal belongs to one
        // attribute.
        QByteArray text(MinimalProject);
        text.replace(c.From, c.To);
        TCaProject other;
        EXPECT_EQ(!ReadError(other, text).isEmpty(), c.Refused);
        if (!c.Refused) { // the default rule name follows the rule name
            EXPECT_EQ(other.GetDefResvLenRuleName(), QStringLiteral("r"));
        }
    }
    TCaProject marked;
    QByteArray text(MinimalProject);
    // Here DEFDERULENAME and SG are present but empty, which is a different case from a missing
    // attribute: the default rule name still follows DERULENAME, and the grade becomes -1.
    text.replace("></TCAPROJECT>", R"( EXEVER="V4.8.0" DERULENAME="a" DEFDERULENAME=""><SpecGradeList SG=""/><NIS IS="m"/></TCAPROJECT>)");
    ASSERT_EQ(ReadError(marked, text), QString());
    EXPECT_EQ(marked.SpecGrade, -1);
    EXPECT_EQ(marked.VersionInfo, QStringLiteral("m"));
    EXPECT_EQ(marked.GetDefResvLenRuleName(), QStringLiteral("a"));
    // Old only while reading: the end of the document clears the flag.
    EXPECT_FALSE(marked.IsOldPrjFile());
}

TEST_F(PrjMainFileTest, RefusedPasswordAbortsTheRead)
{
    TCaProject prj;
    QString asked;
    // The handler gets the text of PW and answers through the reference; false makes the read
    // throw.
    prj.OnCheckPrjPassWord = [&](const QString& APsw, bool& Valid) {
        asked = APsw;
        Valid = false;
    };
    QByteArray text(MinimalProject);
    text.replace("></TCAPROJECT>", R"( PS="s" PW="secret" ST="stone"></TCAPROJECT>)");
    EXPECT_FALSE(ReadError(prj, text).isEmpty());
    EXPECT_EQ(asked, QStringLiteral("secret"));
    // ST stands after PW in the element, so a StoneType that is still empty shows that the read
    // stopped at the password.
    EXPECT_EQ(prj.StoneType, QString());
}

TEST_F(PrjMainFileTest, SavedFolderReadsBackAndWritesTheSameBytes)
{
    QTemporaryDir dir;
    // The closing slash matters for this test: the sub-folder names are appended to the path
    // directly further down.
    const QString folder = dir.path() + QStringLiteral("/工程/");
    TCaProject prj;
    prj.SetLoadSavePath(folder);
    prj.SetName(QStringLiteral("办公楼"));
    prj.SetCostTime(1000);
    // A start 100 seconds ago on top of a stored total of 1000 gives the COSTT of 1100 expected in
    // the first save.
    prj.SetWorkStart(QDateTime::currentDateTimeUtc().addSecs(-100));
    prj.SpecGrade = 12;
    // The ampersand has to be escaped on writing and restored on reading.
    prj.StoneType = QStringLiteral("A&B");
    auto spec = std::make_unique<TCaSpecItem>();
    spec->SetName(QStringLiteral("DN25"));
    spec->SetQuantity(3);
    ASSERT_EQ(prj.GetSpecList()->Add(std::move(spec)), 0);
    auto mark = prj.GetBookmarkList()->NewBookmark();
    // Zoom is set before the bookmark is moved into the list, because the pointer is empty
    // afterwards.
    static_cast<TCaBookmark*>(mark.get())->Zoom = 2;
    ASSERT_EQ(prj.GetBookmarkList()->Add(std::move(mark)), 0);

    const QByteArray first = ElementOf(prj);
    const QString text = QString::fromUtf8(first);
    // Comparing the start of the text also fixes the order of the attributes, not just their
    // values.
    EXPECT_TRUE(text.startsWith(QStringLiteral("<TCAPROJECT FILEVER=\"1.00.0022\" EXEVER=\"V4.9.1(Zeduv210816)\" ID=\"")
                                + prj.GetID() + QStringLiteral("\" COSTT=\"1100\" NM=\"办公楼\"")))
        << text.left(200).toStdString();
    // The children in their order.
    qsizetype at = 0;
    // Each search starts at the last child found, so a child that is missing or too early gives -1
    // and fails. The position then stays where it was, and the children after it are still
    // checked.
    for (const char* child : {"<PRJSURVEY GUID=", "<TCaPrecisionList", "<BluePrintList GUID=", "<BookmarkList GUID=",
                              "<TYPELIST", "<ResvLenRule FN=\"工程预留长度规则.rul\"/>", "<COMPLIST GUID=",
                              "<COMPSETLIST GUID=", "<COMPSUMLIST GUID=", "<INR NR=", "<QDDELIST",
                              "<SpecGradeList GUID="}) {
        const qsizetype next = text.indexOf(QString::fromUtf8(child), at);
        EXPECT_GT(next, at) << child;
        at = qMax(at, next);
    }
    EXPECT_TRUE(text.contains(QStringLiteral("SG=\"12\"/>")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("</TCAPROJECT>")));
    // Two files for one bookmark, the list and the bookmark's own. The pipe sizes have one file,
    // since their items are stored inside the list.
    EXPECT_EQ(QDir(folder + QStringLiteral("书签/")).entryList({QStringLiteral("*.xml")}, QDir::Files).size(), 2);
    EXPECT_EQ(QDir(folder + QStringLiteral("管径规格/")).entryList({QStringLiteral("*.xml")}, QDir::Files).size(), 1);
    // The test never sets VersionInfo; the save fills it.
    EXPECT_NE(prj.VersionInfo, QString());
    EXPECT_EQ(prj.VersionInfo, prj.MakeVersionInfo());

    // Sixty seconds later the working time goes on from the save, counted once.
    prj.SetWorkStart(QDateTime::currentDateTimeUtc().addSecs(-60));
    // The first save moved the total from 1000 to 1100, so 60 more seconds give 1160. Had the
    // total stayed at 1000, this would be 1060.
    EXPECT_TRUE(QString::fromUtf8(ElementOf(prj)).contains(QStringLiteral(" COSTT=\"1160\" ")));
    const QByteArray saved = ElementOf(prj);

    TCaProject back;
    // Needed before the read: the element only refers to the sub-files, and their contents come
    // from this folder.
    back.SetLoadSavePath(folder);
    ASSERT_EQ(ReadError(back, saved), QString());
    EXPECT_EQ(back.GetID(), prj.GetID());
    EXPECT_EQ(back.GetName(), QStringLiteral("办公楼"));
    EXPECT_EQ(back.StoneType, QStringLiteral("A&B"));
    EXPECT_EQ(back.SpecGrade, 12);
    ASSERT_EQ(back.GetSpecList()->Count(), 1);
    EXPECT_EQ(back.GetSpecList()->GetSpecItem(0)->GetName(), QStringLiteral("DN25"));
    ASSERT_EQ(back.GetBookmarkList()->Count(), 1);
    EXPECT_EQ(static_cast<TCaBookmark*>(back.GetBookmarkList()->GetBookmark(0))->Zoom, 2);
    // With the start set to now, no time is added to COSTT; otherwise the bytes would differ from
    // the saved ones.
    back.SetWorkStart(QDateTime::currentDateTimeUtc());
    EXPECT_EQ(ElementOf(back), saved);
}

TEST_F(PrjMainFileTest, OlderFilesAreUpgradedByVersion)
{
    struct TCase {
        const char* Version;
        const char* Spec;
        const char* Rule;
    };
    // The rows lie on both sides of the version limits. 1.00.0006 gets both changes, the shortened
    // speciality and the "(2002)" on the rule name; 1.00.0015 gets only the rule name, and
    // 1.00.0016 keeps both texts as stored.
    const TCase cases[] = {
        {"1.00.0006", "电气", "福建省定额规则(2002)"},
        {"1.00.0015", "电气工程", "福建省定额规则(2002)"},
        {"1.00.0016", "电气工程", "福建省定额规则"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Version);
        QByteArray text(MinimalProject);
        text.replace("></TCAPROJECT>", QByteArray(" FILEVER=\"") + c.Version
                                           + "\" CSPEC=\"电气工程\" DERULENAME=\"福建省定额规则\"></TCAPROJECT>");
        TCaProject prj;
        ASSERT_EQ(ReadError(prj, text), QString());
        // The project keeps reporting the version it was read with; the current one appears in the
        // text written by the save.
        EXPECT_EQ(prj.GetFileVer(), QString::fromLatin1(c.Version));
        EXPECT_EQ(prj.GetCurPrjSpec(), QString::fromUtf8(c.Spec));
        EXPECT_EQ(prj.GetResvLenRuleName(), QString::fromUtf8(c.Rule));
        // Written back, the file carries the current version.
        EXPECT_TRUE(QString::fromUtf8(ElementOf(prj)).startsWith(QStringLiteral("<TCAPROJECT FILEVER=\"1.00.0022\"")));
    }
}

TEST_F(PrjMainFileTest, HardwareHandbookIsCopiedIntoFilesOlderThanItsVersion)
{
    // The process's own copy of the system data; a handbook file made here is removed again.
    const QString handbook = SysDataPath() + QStringLiteral("五金手册.ini");
    // Taken before the file is written, since this decides whether the cleanup may delete it. A
    // handbook that was already there is left alone.
    const bool made = !QFileInfo::exists(handbook);
    if (made)
        WriteFileBytes(handbook, "[handbook]\r\n");
    // The guard also runs when an ASSERT leaves the test early. It refers to made and handbook,
    // which are declared before it and so outlive it.
    auto cleanup = qScopeGuard([&] {
        if (made)
            QFile::remove(handbook);
    });
    for (const char* version : {"1.00.0014", "1.00.0015"}) {
        SCOPED_TRACE(version);
        QTemporaryDir dir;
        TCaProject prj;
        prj.SetLoadSavePath(dir.path());
        QByteArray text(MinimalProject);
        text.replace("></TCAPROJECT>", QByteArray(" FILEVER=\"") + version + "\"></TCAPROJECT>");
        ASSERT_EQ(ReadError(prj, text), QString());
        // Wrapping version in a QByteArray compares the text; two bare char pointers would be
        // compared by address. Only 1.00.0014 gets the copy, 1.00.0015 is already past the limit.
        EXPECT_EQ(QFileInfo::exists(dir.path() + QStringLiteral("/五金手册/五金手册.ini")), QByteArray(version) == "1.00.0014");
    }
}

} // namespace
