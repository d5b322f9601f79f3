// The project's summary list in its own file: the element, read back, the folder's old files.
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "TestProject.h"
#include "TestSupport.h"
#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>

namespace {

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// The project takes over the list, so FList is a plain pointer, valid as long as FPrj lives. FDir
// is a temporary folder of each test's own, removed with its files when the fixture goes.
class SummaryListFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The classes are registered again before every test in the same process, so repeating the
        // registration has to be harmless. It comes before the list is made or any element is
        // read.
        RegisterQuantitiesClasses();
        FList = FPrj.AddNew(std::make_unique<TCaCompSummaryList>());
    }
    // Gives the list a new summary and returns it for use by the test. The pointer is taken before
    // the move, which empties the unique_ptr; the list owns the object from then on, so a caller
    // must not delete it.
    TCaCompSummary* AddSummary()
    {
        auto summary = std::make_unique<TCaCompSummary>();
        summary->SetOwner(FList);
        TCaCompSummary* raw = summary.get();
        FList->Insert(-1, std::move(summary));
        return raw;
    }
    QString Folder() const { return FDir.path() + QLatin1Char('/'); }

    TTestProject FPrj;
    TCaCompSummaryList* FList = nullptr;
    QTemporaryDir FDir;
};

TEST_F(SummaryListFileTest, TheFileHoldsTheListsIdentityAndReadsBackToTheSameBytes)
{
    AddSummary();
    // The path goes in without a closing slash, while the next check expects the remembered folder
    // to have one. Other tests pass Folder(), which ends in a slash already, so both forms have to
    // work.
    ASSERT_EQ(FList->SaveToFilePath(FDir.path()), 0);
    EXPECT_EQ(FList->GetLoadSavePath(), Folder());
    const QString file = Folder() + FList->GetGUID() + QStringLiteral(".xml");
    const QByteArray first = ReadFileBytes(file);
    // These two checks pin only the frame: the list's ID in the root element, the storage data
    // right behind it, and a single summary whose last inner element is GILST.
    EXPECT_TRUE(first.startsWith("<COMPSUMLIST ID=\"" + FList->GetID().toUtf8() + "\"><SData ")) << first.constData();
    EXPECT_TRUE(first.endsWith("</GILST></COMPSUMMARY></COMPSUMLIST>")) << first.constData();

    // The file is read into another project, so the list there can take the same ID and GUID while
    // FList still exists in the first one.
    TTestProject other;
    auto* read = other.AddNew(std::make_unique<TCaCompSummaryList>());
    ASSERT_EQ(read->LoadFromFile(file), 0);
    EXPECT_EQ(read->GetID(), FList->GetID());
    EXPECT_EQ(read->GetGUID(), FList->GetGUID());
    EXPECT_EQ(read->GetLoadSavePath(), Folder());
    QTemporaryDir second;
    ASSERT_EQ(read->SaveToFilePath(second.path()), 0);
    // Reading and writing again must lose nothing: since the GUID was read back, the second folder
    // gets a file of the same name, and its content is compared byte for byte with the first.
    EXPECT_EQ(ReadFileBytes(second.path() + QLatin1Char('/') + read->GetStorageFileName()), first);

    // The backup keeps the full file name and appends to it, so the copy is called by the GUID
    // followed by .xml.bak.
    FList->BackUpFile(Folder());
    EXPECT_EQ(ReadFileBytes(file + QStringLiteral(".bak")), first);
}

TEST_F(SummaryListFileTest, SummaryElementsBecomeLinesAndAMissingFileIsMinusOne)
{
    // Two summaries and one unknown element go in. The count of 2 below shows that Other makes no
    // line and raises no error.
    SAXReadBytes(QByteArray("<COMPSUMLIST ID=\"9\"><SData GUID=\"{G}\" ParentID=\"\"></SData><COMPSUMMARY ID=\"3\" NM=\"a\" RCIPL=\"\"/>"
                            "<COMPSUMMARY ID=\"4\" NM=\"b\" RCIPL=\"\"/><Other/></COMPSUMLIST>"),
                 FList);
    EXPECT_EQ(FList->Count(), 2);
    EXPECT_EQ(FList->GetGUID(), QStringLiteral("{G}"));
    EXPECT_EQ(FList->GetSummary(1)->GetOwner(), FList);
    EXPECT_EQ(FList->LoadFromFile(Folder() + QStringLiteral("none.xml")), -1);
    EXPECT_EQ(FList->Count(), 2) << "nothing read, nothing changed";
    EXPECT_EQ(FList->GetLoadSavePath(), Folder()) << "the folder is remembered all the same";
}

TEST_F(SummaryListFileTest, ClearOldPrjFileKeepsTheCurrentFileOnly)
{
    FList->ClearOldPrjFile();   // no folder yet: nothing
    ASSERT_EQ(FList->SaveToFilePath(Folder()), 0);
    // The old file has a summary as its root, not a list, and is expected to go all the same. The
    // text file beside it must stay, so the folder is not simply emptied.
    WriteFileBytes(Folder() + QStringLiteral("{OLD}.xml"), "<COMPSUMMARY/>");
    WriteFileBytes(Folder() + QStringLiteral("note.txt"), "x");
    FList->ClearOldPrjFile();
    QStringList names = QDir(Folder()).entryList(QDir::Files);
    QStringList expected{FList->GetStorageFileName(), QStringLiteral("note.txt")};
    // Both name lists are sorted because the order entryList gives is of no interest here; the
    // comparison is about which files are left.
    names.sort();
    expected.sort();
    EXPECT_EQ(names, expected);
}

TEST_F(SummaryListFileTest, CalcFlagAndLibraryLinks)
{
    TCaCompSummary* a = AddSummary();
    TCaCompSummary* b = AddSummary();
    EXPECT_FALSE(FList->GetCalcQtyFlag());
    FList->SetCalcQtyFlag();
    EXPECT_TRUE(FList->GetCalcQtyFlag());
    FList->ClearCalcQtyFlag();
    EXPECT_FALSE(FList->GetCalcQtyFlag());
    // The library summary lives on the stack and dies at the end of the test, before the project
    // does. Clearing the links through the list leaves neither summary pointing at it.
    TCaStorageData library;
    a->SetSysSummary(&library);
    b->SetSysSummary(&library);
    FList->ClearSysSummaries();
    EXPECT_EQ(a->GetSysSummary(), nullptr);
    EXPECT_EQ(b->GetSysSummary(), nullptr);
}

} // namespace

// Read outside loading, a summary and its member lists and lines are each indexed once, under
// their current ID paths: the stored IDs, or for a summary that fails the ID it was given.
// Freed, they leave no entry behind.
TEST_F(SummaryListFileTest, SummariesReadOutsideLoadingAreIndexedOnceUnderTheirPaths)
{
    // Taken with the empty list already in the index. Reading changes the list's ID but not the
    // number of its entries, so after Clear the count must be back at exactly this value.
    const int before = FPrj.Hash().Count();
    const QByteArray text = "<COMPSUMLIST ID=\"9\"><COMPSUMMARY ID=\"30\" NM=\"a\" RCIPL=\"\"><QSL ID=\"31\" CA=\"F\">"
                            "<QS ID=\"32\" CA=\"F\" CD=\"\" NM=\"\" SC=\"工程量\" NT=\"\" SID=\"\" CS=\"\"></QS></QSL>"
                            "<CSCL><CSC NM=\"工程量\" Units=\"m\" Spec=\"\"></CSC></CSCL></COMPSUMMARY>"
                            "<COMPSUMMARY ID=\"40\" RCIPL=\"\"/></COMPSUMLIST>";
    // The list already holds the second summary when its missing NM raises the error, so both
    // summaries are there afterwards and the failed one must be indexed like the other.
    EXPECT_THROW(SAXReadBytes(text, FList), EXMLError) << "the second summary has no name";
    ASSERT_EQ(FList->Count(), 2);
    TCaCompSummary* first = FList->GetSummary(0);
    TCaCompSummary* failed = FList->GetSummary(1);
    EXPECT_EQ(first->GetIDValue(), 30u);
    EXPECT_EQ(first->GetCompQtyStatList()->GetIDValue(), 31u);
    ASSERT_EQ(first->GetCompQtyStatList()->Count(), 1);
    auto* line = Supports<TCaBaseItem>(first->GetCompQtyStatList()->GetItem(0));
    EXPECT_EQ(line->GetIDValue(), 32u);
    EXPECT_NE(failed->GetIDValue(), 0u);
    for (TCaBaseItem* item : std::initializer_list<TCaBaseItem*> {first, first->GetCompQtyStatList(), first->GetCompSumCondList(),
                                                                  line, failed, failed->GetCompQtyStatList(),
                                                                  failed->GetCompSumCondList()})
        EXPECT_EQ(FPrj.Hash().ValueOf(item->GetIDPath()), item) << item->GetIDPath().toStdString();
    // No item is held twice, so none under an ID it had before.
    QList<TObject*> values = FPrj.Hash().Values();
    // Sorting brings equal pointers next to each other, so adjacent_find reports an item that is
    // filed under two paths. An end result means that each value occurs once.
    std::sort(values.begin(), values.end());
    EXPECT_EQ(std::adjacent_find(values.begin(), values.end()), values.end());
    FList->Clear();
    EXPECT_EQ(FPrj.Hash().Count(), before);
}

// Right after reading, the index answers for items freed or moved to another ID as for any
// others: nothing under the paths they had, the moved one under its new path.
TEST_F(SummaryListFileTest, ItemsFreedOrMovedRightAfterReadingAreGoneFromTheirOldPaths)
{
    const int before = FPrj.Hash().Count();
    // The same line, with the same ID 32, goes into both summaries. Their paths differ just by the
    // parents, 30 and 31 against 40 and 41, so removing one must not touch the other.
    const QByteArray line = "<QS ID=\"32\" CA=\"F\" CD=\"\" NM=\"\" SC=\"工程量\" NT=\"\" SID=\"\" CS=\"\"></QS>";
    SAXReadBytes("<COMPSUMLIST ID=\"9\"><COMPSUMMARY ID=\"30\" NM=\"a\" RCIPL=\"\"><QSL ID=\"31\" CA=\"F\">" + line +
                     "</QSL></COMPSUMMARY><COMPSUMMARY ID=\"40\" NM=\"b\" RCIPL=\"\"><QSL ID=\"41\" CA=\"F\">" + line +
                     "</QSL></COMPSUMMARY></COMPSUMLIST>",
                 FList);
    ASSERT_EQ(FList->Count(), 2);
    TCaCompSummary* freed = FList->GetSummary(0);
    auto* moved = Supports<TCaBaseItem>(FList->GetSummary(1)->GetCompQtyStatList()->GetItem(0));
    // The four paths are copied before Remove, because the summary, its two lists and its line are
    // gone afterwards and can no longer be asked.
    const QStringList freedPaths {freed->GetIDPath(), freed->GetCompQtyStatList()->GetIDPath(),
                                  freed->GetCompSumCondList()->GetIDPath(),
                                  Supports<TCaBaseItem>(freed->GetCompQtyStatList()->GetItem(0))->GetIDPath()};
    const QString movedPath = moved->GetIDPath();
    const int read = FPrj.Hash().Count();
    ASSERT_GE(FList->Remove(freed), 0);
    // The order matters: the path contains the ID, so the entry has to be taken out while the old
    // ID still stands and put back once the new one is set.
    moved->RemoveFromIDPathHash();
    moved->SetID(42);
    moved->AddToIDPathHash();
    for (const QString& path : freedPaths)
        EXPECT_EQ(FPrj.Hash().ValueOf(path), nullptr) << path.toStdString();
    EXPECT_EQ(FPrj.Hash().ValueOf(movedPath), nullptr);
    EXPECT_EQ(FPrj.Hash().ValueOf(moved->GetIDPath()), moved);
    // The moved line gives up one entry and gains one, so the count falls by just the four freed
    // items.
    EXPECT_EQ(FPrj.Hash().Count(), read - freedPaths.size());
    FList->Clear();
    EXPECT_EQ(FPrj.Hash().Count(), before);
}

// A summary's line list reads its own stored ID after the summary's: read outside loading it
// enters the index once, under that ID; when the file has no element for it, or fails before
// it or before its ID, under the ID it was given. Every other item enters once as well, and
// none leaves an entry behind.
TEST(SummaryListIndex, ALineListEntersTheIndexOnceWhereverTheReadingEnds)
{
    // The pieces fit together in the order head, sdata, lines, tail: head leaves the list and the
    // summary open, and tail closes them. A case leaves a piece out or swaps in a faulty one.
    const QByteArray head = "<COMPSUMLIST ID=\"9\"><COMPSUMMARY ID=\"30\" NM=\"a\" RCIPL=\"\">";
    const QByteArray sdata = "<SData GUID=\"{6F1B0D3A-0C55-4E0B-9E1C-2B8E7A4B5C6D}\" ParentID=\"\"></SData>";
    const QByteArray lines = "<QSL ID=\"31\" CA=\"F\"><QS ID=\"32\" CA=\"F\" CD=\"\" NM=\"\" SC=\"工程量\" NT=\"\" SID=\"\" "
                             "CS=\"\"></QS></QSL>";
    const QByteArray tail = "<CSCL><CSC NM=\"工程量\" Units=\"m\" Spec=\"\"></CSC></CSCL></COMPSUMMARY></COMPSUMLIST>";
    struct Case {
        const char* Name;
        QByteArray Text;
        bool Fails;
        quint32 ListID;   // 0: the ID the summary gave it
        int Lines;
    };
    // The three failures are an SData without GUID, a QSL without ID and a summary without NM. In
    // each the line list never reads 31, so it must keep the ID it was given and hold no lines.
    const Case cases[] = {
        {"whole", head + sdata + lines + tail, false, 31, 1},
        {"no line list element", head + sdata + tail, false, 0, 0},
        {"nothing after the summary", "<COMPSUMLIST ID=\"9\"><COMPSUMMARY ID=\"30\" NM=\"a\" RCIPL=\"\"/></COMPSUMLIST>",
         false, 0, 0},
        {"storage fails before the lines", head + "<SData ParentID=\"\"></SData>" + lines + tail, true, 0, 0},
        {"line list fails before its ID", head + sdata + "<QSL CA=\"F\"></QSL>" + tail, true, 0, 0},
        {"summary fails before its ID", "<COMPSUMLIST ID=\"9\"><COMPSUMMARY ID=\"30\" RCIPL=\"\"/></COMPSUMLIST>", true,
         0, 0},
    };
    RegisterQuantitiesClasses();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TRecordingProject prj;
        auto* list = prj.AddNew(std::make_unique<TCaCompSummaryList>());
        const int before = prj.Index.Count();
        // The list's own first entry is forgotten here, so Added holds just what the reading
        // enters. The list itself counts again, as it is entered anew under its stored ID.
        prj.Index.Added.clear();
        if (c.Fails)
            EXPECT_THROW(SAXReadBytes(c.Text, list), EXMLError);
        else
            SAXReadBytes(c.Text, list);
        ASSERT_EQ(list->Count(), 1);
        TCaCompSummary* summary = list->GetSummary(0);
        TCaCompQtyStatList* stats = summary->GetCompQtyStatList();
        if (c.ListID != 0) {
            EXPECT_EQ(stats->GetIDValue(), c.ListID);
        } else {
            EXPECT_NE(stats->GetIDValue(), 0u);
        }
        ASSERT_EQ(stats->Count(), c.Lines);
        std::vector<TCaBaseItem*> items {list, summary, stats, summary->GetCompSumCondList()};
        for (int i = 0; i < stats->Count(); ++i)
            items.push_back(Supports<TCaBaseItem>(stats->GetItem(i)));
        for (TCaBaseItem* item : items) {
            EXPECT_EQ(prj.Index.ValueOf(item->GetIDPath()), item) << item->GetIDPath().toStdString();
            EXPECT_EQ(prj.Index.Added.count(item->GetIDPath()), 1) << item->GetIDPath().toStdString();
        }
        // The list had its entry before and moved it to its stored ID; every other entry made is held.
        EXPECT_EQ(prj.Index.Count(), before - 1 + prj.Index.Added.size());
        // Holds for the failing cases too: an error on the way must not leave the line list
        // waiting for its entry.
        EXPECT_FALSE(stats->IDPathHashDeferred());
        list->Clear();
        EXPECT_EQ(prj.Index.Count(), before);
    }
}
