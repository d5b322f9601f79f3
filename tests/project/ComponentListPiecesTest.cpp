// The component list read in pieces on several threads gives the project a one-thread read
// gives: the same items under the same ID paths, the same index, the same saved bytes; and a
// file the pieces cannot take alone (duplicate IDs, unknown or broken elements, comments)
// is read whole, with the one-thread read's result and messages.
#include "RealProjectSupport.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/foundation/unCaHashTable.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaProjectIDs.h"
#include "BusiModel/project/unCaProjectReadThread.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "TestSupport.h"
#include <QDirIterator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <limits>

namespace {

// What one open shows to the outside, in a form that can be compared between two copies of a
// folder. InPieces and PagesAhead tell how the read was done and are expected to differ;
// ExpectSame leaves them out.
struct TOpened {
    unCaDocument::TOpenResult Result = orFailed;
    QString Message;
    QStringList Boxes;
    bool InPieces = false;
    int PagesAhead = 0;
    // Every item of the project's index: ID path and class, sorted.
    QStringList Items;
    // Starts true and is cleared by the first item that its own ID path does not lead back to.
    bool IndexHoldsEveryItem = true;
    QStringList Unread;
    std::map<QString, QByteArray> Saved;
    // The IDs the open marked used, and the index's count.
    QByteArray UsedIDs;
    // Counts the entries of the index itself, whereas Items lists only those that are a
    // TCaBaseItem.
    int Indexed = 0;
};

class ComponentListPiecesTest : public CountedGUIDProjectTest {
protected:
    static void SetUpTestSuite()
    {
        CountedGUIDProjectTest::SetUpTestSuite();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterBillsClasses();
        RegisterQuantitiesClasses();
    }
    void SetUp() override
    {
        CountedGUIDProjectTest::SetUp();
        // The setters return the value they replace. With 0 as the lower limit even these small
        // test files are read in pieces and their pages ahead.
        FPrevious = SetComponentListPiecesFrom(0);
        FPreviousPages = SetBluePrintPagesInParallelFrom(0);
    }
    void TearDown() override
    {
        // The limits outlive the fixture, so they are put back here; this also undoes what Open
        // sets in between.
        SetComponentListPiecesFrom(FPrevious);
        SetBluePrintPagesInParallelFrom(FPreviousPages);
        CountedGUIDProjectTest::TearDown();
    }

    // Four pages, three sets, components of every set drawn over the pages with parameters
    // of every kind of value, and plain components beside them.
    QString SaveProject()
    {
        const QString folder = FDir.path() + QStringLiteral("/原工程");
        TCaDocument doc;
        TCaProject& prj = *doc.GetDataObj();
        prj.SetName(QStringLiteral("分块工程"));
        prj.GetPrjSurvey()->SetBzDate(46383);
        std::vector<TCaBluePrint*> pages;
        for (int p = 0; p < 4; ++p)
            pages.push_back(AddPage(prj, QStringLiteral("%1层平面图").arg(p + 1)));
        TCaComponentSet* sets[] = {AddSet(prj, QStringLiteral("JDG20"), QStringLiteral("线")),
                                   AddSet(prj, QStringLiteral("吸顶灯"), QStringLiteral("点")),
                                   AddSet(prj, QStringLiteral("BV2.5"), QStringLiteral("线"))};
        // Values that are hard to write and read back: a negative, a very large one, a fraction
        // without an exact decimal form, and NaN. Zero is there as well.
        const double values[] = {0, 1.5, -2.25, 1e20, 1.0 / 3, std::numeric_limits<double>::quiet_NaN()};
        for (int i = 0; i < 60; ++i) {
            // Each fifth component belongs to no set: 12 of the 60, beginning with number 4. The
            // other 48 take the three sets in turn.
            const bool plain = i % 5 == 4;
            // The markup characters in the name must be escaped when saved, so they test the text
            // handling of the read.
            TCaComponent* comp = plain ? AddComp(prj, QStringLiteral("构件%1<&>").arg(i), QStringLiteral("线"))
                                       : Place(prj, sets[i % 3]);
            TCaCompParamList* params = comp->GetParamList();
            // Sets at most the first four parameters of a plain component, starting at a different
            // value each time: component 4 gets values 4, 5, 0 and 1, that is 1/3, NaN, 0 and 1.5.
            for (int k = 0; plain && k < params->Count() && k < 4; ++k)
                if (auto* param = dynamic_cast<TCaCompParam*>(params->GetItem(k)))
                    param->SetParamValue(values[size_t(i + k) % std::size(values)]);
            // The pages take turns, so each of the four gets 15 components.
            TCaBluePrint* page = pages[size_t(i) % pages.size()];
            // The remainder 1 is also the index of the point set above, so components placed from
            // a set are drawn in its kind. Component 1 becomes the point (10, -0.5), component 2 a
            // line that ends at (2000, 7).
            if (i % 3 == 1)
                Draw(comp, page, TCaShapePoint::StaticClass(), {{i * 10.0, -i * 0.5}});
            else
                Draw(comp, page, TCaShapeLine::StaticClass(), {{0, 0}, {i / 3.0, 1.0 / (i + 1)}, {i * 1e3, 7}});
        }
        SaveAs(doc, folder);
        return folder;
    }

    // Returns the first XML file of the library folder, or an empty string if there is none; the
    // caller has to check for that.
    static QString ComponentListFile(const QString& AFolder)
    {
        QDirIterator it(AFolder + QStringLiteral("/构件库"), {QStringLiteral("*.xml")}, QDir::Files);
        return it.hasNext() ? it.next() : QString();
    }

    // Every item the project's index holds, by ID path and class; each found again by its path.
    static void Indexed(TCaProject& APrj, TOpened& AOut)
    {
        auto* index = Supports<TCaItemIDPathHash>(APrj.GetHashObject());
        // ASSERT leaves only this function, which is why it returns void and hands its result out
        // through AOut.
        ASSERT_NE(index, nullptr);
        for (TObject* value : index->Values())
            if (auto* item = Supports<TCaBaseItem>(value)) {
                const QString path = item->GetIDPath();
                AOut.Items << path + u' ' + item->ClassName();
                // Compares the object, not just whether something was found: of two items under
                // one path, at least one would fail here.
                if (APrj.FindItemByIDPath(path) != item)
                    AOut.IndexHoldsEveryItem = false;
            }
        // The order in which the index hands out its values is no part of the comparison.
        AOut.Items.sort();
    }

    static void CopyFolder(const QString& AFrom, const QString& ATo)
    {
        // Clears what an earlier open left at the target, so a stale file cannot pass for a saved
        // one. The two folders must differ, as the source is read only after this.
        QDir(ATo).removeRecursively();
        const QMap<QString, QByteArray> files = testsupport::TreeOf(AFrom);
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            if (!it.key().endsWith(u'/')) {
                // Parent folders are made for each file, since entries ending in '/' are skipped.
                // A folder without files is therefore not copied.
                QDir().mkpath(QFileInfo(ATo + u'/' + it.key()).absolutePath());
                testsupport::WriteFileBytes(ATo + u'/' + it.key(), it.value());
            }
    }

    // Opens a copy of the folder with the pieces on or off, then saves it again.
    TOpened Open(const QString& AFolder, bool APieces, const QString& ACopyName)
    {
        // The save at the end writes into the opened folder, so it works on a copy and the source
        // can be opened again in the other way.
        const QString copy = FDir.path() + u'/' + ACopyName;
        CopyFolder(AFolder, copy);
        (void)SetComponentListPiecesFrom(APieces ? 0 : std::numeric_limits<qsizetype>::max());
        (void)SetBluePrintPagesInParallelFrom(APieces ? 0 : std::numeric_limits<qsizetype>::max());
        // The read IDs fetched on as many threads as there are cores, or on the caller alone.
        const qsizetype perThread = SetReadIDsPerThread(APieces ? 1 : std::numeric_limits<qsizetype>::max());
        // Undone when Open returns. The two limits set above are left as they are until the next
        // Open or TearDown.
        const auto restore = qScopeGuard([perThread] { SetReadIDsPerThread(perThread); });
        TOpened out;
        const TMessageBoxProc before =
            SetMessageBoxProc([&out](const QString& text, const QString&, TMsgBoxIcon) { out.Boxes << text; });
        {
            // The block ends the document while the handler is still set, so a message shown on
            // closing is collected too.
            TCaDocument doc;
            out.Result = OpenProjectDocument(doc, copy + u'/' + TCaDocument::MainFileName, QString(), nullptr, out.Message);
            if (out.Result == orOpened) {
                TCaProject& prj = *doc.GetDataObj();
                out.InPieces = prj.GetCaComponentList()->LastReadInPieces();
                out.PagesAhead = dynamic_cast<TCaBluePrintList*>(prj.GetBluePrintList())->PagesReadAhead();
                Indexed(prj, out);
                out.UsedIDs = prj.GetIDs().IDBitSet.BitSet().ToBytes();
                out.Indexed = Supports<TCaItemIDPathHash>(prj.GetHashObject())->Count();
                out.Unread = prj.GetUnreadFiles();
                // The two copies have different folder names; with the path replaced by a fixed
                // word the texts can be compared directly.
                out.Unread.replaceInStrings(copy, QStringLiteral("<folder>"));
                // Opening alone is no edit, so the project is marked as changed before it is
                // saved.
                prj.SetDirty(true);
                // Starts as a failure, so a save that never sets the code does not count as a
                // success.
                int code = -1;
                doc.Save(code);
                // A project with a file it could not read is not saved over it.
                EXPECT_EQ(code == 0, out.Unread.isEmpty());
                const QMap<QString, QByteArray> saved = testsupport::SavedProjectFiles(copy);
                out.Saved = std::map<QString, QByteArray>(saved.keyValueBegin(), saved.keyValueEnd());
                // Lets go of the project file, because the next case wipes and refills a folder of
                // the same name.
                doc.GetDataObjFileLocker()->UnLockFile();
            } else if (TCaProject* prj = doc.GetDataObj(); prj && prj->GetCaComponentList()) {
                // A failed open can still leave a project with a component list, which tells
                // whether the last read of it was in pieces.
                out.InPieces = prj->GetCaComponentList()->LastReadInPieces();
            }
        }
        SetMessageBoxProc(before);
        out.Message.replace(copy, QStringLiteral("<folder>"));
        return out;
    }

    // Takes the one-thread open as the expected result. Both opens must also have an index that
    // finds its items again, since two equal but broken indexes would otherwise pass.
    static void ExpectSame(const TOpened& AOne, const TOpened& APieces)
    {
        EXPECT_EQ(APieces.Result, AOne.Result);
        EXPECT_EQ(APieces.Message, AOne.Message);
        EXPECT_EQ(APieces.Boxes, AOne.Boxes);
        EXPECT_EQ(APieces.Items, AOne.Items);
        EXPECT_EQ(APieces.UsedIDs, AOne.UsedIDs);
        EXPECT_EQ(APieces.Indexed, AOne.Indexed);
        EXPECT_EQ(APieces.Unread, AOne.Unread);
        EXPECT_TRUE(APieces.IndexHoldsEveryItem);
        EXPECT_TRUE(AOne.IndexHoldsEveryItem);
        // Equal sizes, together with finding each name of one map in the other, prove that both
        // saves wrote the same set of files.
        ASSERT_EQ(APieces.Saved.size(), AOne.Saved.size());
        for (const auto& [name, bytes] : AOne.Saved) {
            // Stops here for a missing file, because at() below would throw.
            ASSERT_TRUE(APieces.Saved.count(name)) << name.toStdString();
            EXPECT_EQ(APieces.Saved.at(name), bytes) << name.toStdString();
        }
    }

    // The page files of a saved folder (not the list file beside them).
    static QStringList PageFiles(const QString& AFolder)
    {
        QStringList pages;
        QDirIterator it(AFolder + QStringLiteral("/图纸"), {QStringLiteral("*.xml")}, QDir::Files);
        while (it.hasNext()) {
            const QString file = it.next();
            // The list of pages lies in the same folder and is told apart by its content, not by
            // its file name.
            if (!testsupport::ReadFileBytes(file).contains("<BluePrintList"))
                pages << file;
        }
        // Directory order is not fixed; sorting lets a test pick a page by index and get the same
        // one in both opens.
        pages.sort();
        return pages;
    }

    QTemporaryDir FDir;
    qsizetype FPrevious = 0;
    qsizetype FPreviousPages = 0;
};

TEST_F(ComponentListPiecesTest, APiecewiseOpenGivesTheProjectOfAOneThreadOpen)
{
    const QString folder = SaveProject();
    const TOpened one = Open(folder, false, QStringLiteral("一"));
    const TOpened pieces = Open(folder, true, QStringLiteral("多"));
    ASSERT_EQ(one.Result, orOpened) << one.Message.toStdString();
    EXPECT_FALSE(one.InPieces);
    EXPECT_TRUE(pieces.InPieces);
    // The limit was set out of reach for the first open, so none of its pages may be read ahead;
    // the second must have read all four.
    EXPECT_EQ(one.PagesAhead, 0);
    EXPECT_EQ(pieces.PagesAhead, 4);
    // Every component with its sections and shapes, the pages, the sets and the rest.
    EXPECT_GT(one.Items.size(), 60 * 3);
    ExpectSame(one, pieces);
}

TEST_F(ComponentListPiecesTest, AFileThePiecesCannotTakeAloneIsReadWholeWithTheSameResult)
{
    // Each damage lies in the last component, far from the first piece.
    struct TCase {
        // Damage changes the text of the list file in place. Opens is what the one-thread open
        // must give, and InPieces what the other open must report.
        const char* Name;
        std::function<void(QString&)> Damage;
        bool Opens;
        bool InPieces;   // a component passes over an element it does not know
    };
    // The space after the name keeps the search from matching the root element COMPLIST.
    const auto lastComp = [](const QString& AText) { return AText.lastIndexOf(QStringLiteral("<COMP ")); };
    // The position just behind the start tag, so an insertion there becomes the first thing inside
    // the last component.
    const auto afterStartTag = [&](const QString& AText) { return AText.indexOf(u'>', lastComp(AText)) + 1; };
    const TCase cases[] = {
        {"an ID of two components",
         [&](QString& t) {
             static const QRegularExpression id(QStringLiteral("<COMP ID=\"(\\d+)\""));
             // Writes the first component's ID over the last one's. The two are far apart, so the
             // clash can lie between pieces that are each sound on their own.
             const QString first = id.match(t).captured(1);
             const QRegularExpressionMatch last = id.match(t, lastComp(t));
             t.replace(last.capturedStart(1), last.capturedLength(1), first);
         },
         false, false},
        {"an ID of two neighbouring components",
         [&](QString& t) {
             static const QRegularExpression id(QStringLiteral("<COMP ID=\"(\\d+)\""));
             // Neighbours can fall into one piece, so here the clash has to be noticed within a
             // piece as well.
             const QRegularExpressionMatch first = id.match(t);
             const QRegularExpressionMatch second = id.match(t, first.capturedEnd());
             t.replace(second.capturedStart(1), second.capturedLength(1), first.captured(1));
         },
         false, false},
        {"an element no component knows", [&](QString& t) { t.insert(afterStartTag(t), QStringLiteral("<ZZZ A=\"1\"/>")); },
         true, true},
        {"an element left open", [&](QString& t) { t.insert(afterStartTag(t), QStringLiteral("<Params")); }, false, false},
        {"a comment between components", [&](QString& t) { t.insert(lastComp(t), QStringLiteral("<!-- 备注 -->")); }, true,
         false},
    };
    const QString folder = SaveProject();
    const QString file = ComponentListFile(folder);
    ASSERT_FALSE(file.isEmpty());
    // Kept in memory so that each case starts from the undamaged text and the damages do not add
    // up.
    const QByteArray original = testsupport::ReadFileBytes(file);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QString text = QString::fromUtf8(original);
        c.Damage(text);
        testsupport::WriteFileBytes(file, text.toUtf8());
        const TOpened one = Open(folder, false, QStringLiteral("一"));
        const TOpened pieces = Open(folder, true, QStringLiteral("多"));
        // Only the one-thread open is checked against the table; ExpectSame then holds the other
        // one to the same result.
        EXPECT_EQ(one.Result == orOpened, c.Opens) << one.Message.toStdString();
        EXPECT_EQ(pieces.InPieces, c.InPieces);
        ExpectSame(one, pieces);
    }
}

} // namespace

TEST_F(ComponentListPiecesTest, APageThatCannotBeReadAheadIsReadAtItsReferenceWithTheSameResult)
{
    // PagesAhead is the count expected after the open. Open fills it only for a project that
    // opened, so the page cut short, which makes the open fail, expects the starting value 0.
    struct TCase {
        const char* Name;
        std::function<void(const QString& AFile)> Damage;
        bool Opens;
        int PagesAhead;
    };
    const TCase cases[] = {
        {"a page cut short", [](const QString& f) { testsupport::WriteFileBytes(f, testsupport::ReadFileBytes(f).chopped(40)); }, false, 0},
        {"a page file missing", [](const QString& f) { QFile::remove(f); }, true, 3},
        {"a page element no page knows",
         [](const QString& f) {
             // The last "</" begins the root's end tag, so the unknown element becomes the root's
             // last child and the file stays well-formed. The page is still read ahead, and the
             // count stays 4.
             QByteArray bytes = testsupport::ReadFileBytes(f);
             bytes.insert(bytes.lastIndexOf("</"), "<Unknown A=\"1\"><B/></Unknown>");
             testsupport::WriteFileBytes(f, bytes);
         },
         true, 4},
    };
    const QString saved = SaveProject();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString folder = FDir.path() + QStringLiteral("/坏图纸");
        // A new copy for each case, because the damage is done to the files on disk and one case
        // even deletes a page.
        CopyFolder(saved, folder);
        const QStringList pages = PageFiles(folder);
        ASSERT_EQ(pages.size(), 4);
        // The second page in sorted order, so sound pages stand on both sides of the damaged one.
        c.Damage(pages[1]);
        const TOpened one = Open(folder, false, QStringLiteral("一"));
        const TOpened ahead = Open(folder, true, QStringLiteral("多"));
        EXPECT_EQ(one.Result == orOpened, c.Opens) << one.Message.toStdString();
        // With one file missing the other three are still read ahead, so a single bad page does
        // not turn the reading ahead off for the rest.
        EXPECT_EQ(ahead.PagesAhead, c.PagesAhead);
        ExpectSame(one, ahead);
    }
}
