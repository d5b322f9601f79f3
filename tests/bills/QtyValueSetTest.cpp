/*
 * Checks a tree of quantity tags addressed by flags, which are ID paths joined by backslashes such
 * as 1\3\12. A leaf holds a value, and a tag above it holds the sum and the number of the leaves
 * below, so each change to a leaf has to travel up to the root. Most tests run a sequence of calls
 * on a new set and compare the flags and values by position, then the sums at inner tags and at
 * the root. Others follow the tree into project items, which needs a root object set first, and
 * through XML, where stored sums are taken as they are until Total() rebuilds those marked as not
 * calculated.
 */
#include "BusiModel/bills/unCaQtyValueSet.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "TestProject.h"
#include "TestSupport.h"
#include <QBuffer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Saves into memory. A result other than 0 is recorded as a failure, but whatever was written is
// still returned, so the caller's comparison shows it.
QByteArray Write(TCaQtyValueSet& ASet)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EXPECT_EQ(SaveToXMLStream(&ASet, &buf), 0);
    return buf.data();
}

// Positions run over the leaves only: inner tags have sums but no position of their own.
QStringList Flags(TCaQtyValueSet& ASet)
{
    QStringList flags;
    for (int i = 0; i < ASet.Count(); ++i)
        flags << ASet.GetFlag(i);
    return flags;
}

// Uses the same positions as Flags, so entry i of both lists belongs to one leaf.
QList<double> Values(TCaQtyValueSet& ASet)
{
    QList<double> values;
    for (int i = 0; i < ASet.Count(); ++i)
        values << ASet.GetValue(i);
    return values;
}

// The three flags of the examples: 2.5 under 1\3\12, 1 under 1\3\9, 4 under 1\20\5.
void AddThree(TCaQtyValueSet& ASet)
{
    // Added in an order that differs from the expected one: IDs sort as text, "20" before "3" and
    // "12" before "9", so the positions become 4, 2.5, 1. Tag 3 sums to 3.5 and the root to 7.5.
    ASet.Add(QStringLiteral("1\\3\\12"), 2.5);
    ASet.Add(QStringLiteral("1\\3\\9"), 1);
    ASet.Add(QStringLiteral("1\\20\\5"), 4);
}

struct TSetCase {
    const char* Name;
    // Runs on an empty set; the remaining fields describe the set afterwards.
    std::function<void(TCaQtyValueSet&)> Act;
    QStringList Flags;        // in positional order
    QList<double> Values;     // by position
    double RootValue;
    // Shows whether counts and sums reached the level between leaf and root: "2/3.5" means two
    // leaves that sum to 3.5.
    QString Tag3;             // "count/value" of tag 3 below the root, "" when it is gone
};

} // namespace

TEST(QtyValueSet, FlagsValuesAndTagsAfterEachSequence)
{
    // Returns a step to be applied to a set later. The arguments are captured by value because the
    // outer call has ended by the time the step runs.
    const auto add = [](const char* AFlag, double AValue) {
        return [=](TCaQtyValueSet& s) { s.Add(QString::fromUtf8(AFlag), AValue); };
    };
    const TSetCase cases[] = {
        {"three flags in text order of the IDs", AddThree, {"1\\20\\5", "1\\3\\12", "1\\3\\9"}, {4, 2.5, 1}, 7.5, "2/3.5"},
        {"adding a flag twice sums one leaf",
         [&](TCaQtyValueSet& s) {
             add("1\\3\\12", 2)(s);
             add("1\\3\\12", 2)(s);
         },
         {"1\\3\\12"}, {4}, 4, "1/4"},
        {"a change below 1e-10 stays at the leaf",
         [&](TCaQtyValueSet& s) {
             add("1\\3\\12", 2)(s);
             // The leaf becomes 2 + 1e-11 while tag 3 and the root stay at exactly 2: so small a
             // difference is not passed up.
             add("1\\3\\12", 1e-11)(s);
         },
         {"1\\3\\12"}, {2 + 1e-11}, 2, "1/2"},
        {"another root, no segment or a trailing separator change nothing",
         [&](TCaQtyValueSet& s) {
             // Each of these flags fails for its own reason: a first ID other than the root's 1,
             // nothing below the root, an empty last segment, and no text at all.
             add("2\\5", 1)(s);
             add("1", 1)(s);
             add("1\\", 1)(s);
             add("", 1)(s);
         },
         {}, {}, 0, ""},
        {"SetValue carries the difference",
         [&](TCaQtyValueSet& s) {
             AddThree(s);
             // The difference 5 - 2.5 = 2.5 is added on the way up: tag 3 goes from 3.5 to 6 and
             // the root from 7.5 to 10.
             s.SetValue(QStringLiteral("1\\3\\12"), 5);
         },
         {"1\\20\\5", "1\\3\\12", "1\\3\\9"}, {4, 5, 1}, 10, "2/6"},
        {"SetValue of a new flag adds it",
         [&](TCaQtyValueSet& s) { s.SetValue(QStringLiteral("1\\3\\7"), 1.5); }, {"1\\3\\7"}, {1.5}, 1.5, "1/1.5"},
        {"deleting one of two leaves keeps their parent",
         [&](TCaQtyValueSet& s) {
             AddThree(s);
             s.Delete(QStringLiteral("1\\3\\12"));
         },
         {"1\\20\\5", "1\\3\\9"}, {4, 1}, 5, "1/1"},
        {"deleting the last leaf of a branch removes the branch",
         [&](TCaQtyValueSet& s) {
             AddThree(s);
             s.Delete(QStringLiteral("1\\3\\12"));
             // With its second leaf gone tag 3 has nothing below it and is removed too, so the
             // lookup of tag 3 finds none.
             s.Delete(QStringLiteral("1\\3\\9"));
         },
         {"1\\20\\5"}, {4}, 4, ""},
        {"deleting every flag empties the root",
         [&](TCaQtyValueSet& s) {
             AddThree(s);
             for (const char* f : {"1\\3\\12", "1\\3\\9", "1\\20\\5"})
                 s.Delete(QString::fromUtf8(f));
         },
         {}, {}, 0, ""},
        {"a star deletes the branch before it",
         [&](TCaQtyValueSet& s) {
             AddThree(s);
             // The star stands for everything below tag 3, and the tag itself goes as well,
             // exactly as with the plain flag 1\3 in the next case.
             s.Delete(QStringLiteral("1\\3\\*"));
         },
         {"1\\20\\5"}, {4}, 4, ""},
        {"an inner tag's flag deletes its branch",
         [&](TCaQtyValueSet& s) {
             AddThree(s);
             s.Delete(QStringLiteral("1\\3"));
         },
         {"1\\20\\5"}, {4}, 4, ""},
        {"a lone star empties the set",
         [&](TCaQtyValueSet& s) {
             AddThree(s);
             s.Delete(QStringLiteral("*"));
         },
         {}, {}, 0, ""},
        {"the root's ID empties the set",
         [&](TCaQtyValueSet& s) {
             AddThree(s);
             s.Delete(QStringLiteral("1"));
         },
         {}, {}, 0, ""},
        {"flags naming no tag delete nothing",
         [&](TCaQtyValueSet& s) {
             AddThree(s);
             // "1\" must not be read as "1", which would empty the whole set.
             for (const char* f : {"1\\3\\13", "1\\4", "2\\3", "1\\", "x", ""})
                 s.Delete(QString::fromUtf8(f));
         },
         {"1\\20\\5", "1\\3\\12", "1\\3\\9"}, {4, 2.5, 1}, 7.5, "2/3.5"},
        {"Clear empties the set",
         [&](TCaQtyValueSet& s) {
             AddThree(s);
             s.Clear();
         },
         {}, {}, 0, ""},
        {"a segment written with a leading zero names the tag of its number",
         [&](TCaQtyValueSet& s) {
             AddThree(s);
             // "03" finds the existing tag 3 instead of making a second one: leaf 9 goes from 1 to
             // 2, tag 3 to 4.5 and the root to 8.5.
             add("1\\03\\9", 1)(s);
         },
         {"1\\20\\5", "1\\3\\12", "1\\3\\9"}, {4, 2.5, 2}, 8.5, "2/4.5"},
        {"IDs above the 31-bit range",
         [&](TCaQtyValueSet& s) { add("1\\4294967000\\5", 1)(s); }, {"1\\4294967000\\5"}, {1}, 1, ""},
    };
    for (const TSetCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCaQtyValueSet set;
        c.Act(set);
        EXPECT_EQ(Flags(set), c.Flags);
        EXPECT_EQ(Values(set), c.Values);
        EXPECT_EQ(set.Count(), c.Flags.size());
        // The root tag is there even in an empty set, with the value 0, so it is used without a
        // check for null.
        EXPECT_DOUBLE_EQ(set.GetQtyTag()->GetValue(), c.RootValue);
        EXPECT_DOUBLE_EQ(set.Total(), c.RootValue);
        // Looks among the root's direct children only and gives null when the branch has been
        // removed.
        const TQtyTag* tag3 = set.GetQtyTag()->GetItem(u"3");
        EXPECT_EQ(tag3 ? QString::number(tag3->GetFlagCount()) + "/" + QString::number(tag3->GetValue()) : QString(), c.Tag3);
        // Outside the positions.
        EXPECT_EQ(set.GetFlag(-1), "");
        // Count() is one past the last position. Positions out of range give an empty flag, 0 or
        // null instead of raising.
        EXPECT_EQ(set.GetFlag(set.Count()), "");
        EXPECT_EQ(set.GetValue(set.Count()), 0);
        EXPECT_EQ(set.GetLinkedItem(set.Count()), nullptr);
    }
}

TEST(QtyValueSet, TagsLeftByBrokenFlagsHoldNothing)
{
    TCaQtyValueSet set;
    // Tag 7 is made before the empty last segment is met, so it stays behind as a tag without a
    // leaf. "1\" in the table above leaves nothing, since there is no segment to make a tag from.
    set.Add(QStringLiteral("1\\7\\"), 3);
    const TQtyTag* tag7 = set.GetQtyTag()->GetItem(u"7");
    ASSERT_NE(tag7, nullptr);
    EXPECT_EQ(tag7->GetFlagCount(), 0);
    EXPECT_EQ(tag7->GetCount(), 0);
    EXPECT_EQ(set.Count(), 0);

    // A segment that is no number stops at the conversion; the tags made before it stay.
    EXPECT_THROW(set.Add(QStringLiteral("1\\8\\x\\5"), 1), EConvertError);
    // Tag 8 was made before "x" failed to convert, and the exception does not take it back.
    ASSERT_NE(set.GetQtyTag()->GetItem(u"8"), nullptr);
    EXPECT_EQ(set.GetQtyTag()->GetItem(u"8")->GetFlagCount(), 0);
    EXPECT_EQ(set.Count(), 0);
    // 4294967296 is 2^32, one more than an unsigned 32-bit ID can hold; 4294967000 was accepted
    // above.
    EXPECT_THROW(set.Add(QStringLiteral("1\\4294967296\\5"), 1), EConvertError);

    // Deleting such a tag removes it and leaves the flags alone.
    set.Add(QStringLiteral("1\\7\\2"), 1);
    // Tag 7 has just received a real leaf, so the remaining flag shows that only the empty tag 8
    // was removed.
    set.Delete(QStringLiteral("1\\8"));
    EXPECT_EQ(set.GetQtyTag()->GetItem(u"8"), nullptr);
    EXPECT_EQ(Flags(set), QStringList({"1\\7\\2"}));
}

TEST(QtyValueSet, LookupsByFlagGiveTheSumBelowTheTag)
{
    TCaQtyValueSet set;
    AddThree(set);
    // A trailing star names the tag before it and a lone star names the root. Flags that match no
    // tag give 0 instead of raising, also when they go on below a leaf, as 1\3\12\4 does.
    const struct {
        const char* Flag;
        double Value;
    } cases[] = {
        {"1\\3", 3.5}, {"1\\3\\*", 3.5}, {"1", 7.5}, {"*", 7.5}, {"1\\*", 7.5}, {"1\\3\\12", 2.5},
        {"1\\3\\13", 0}, {"2\\3", 0}, {"2", 0}, {"", 0}, {"1\\3\\12\\4", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(set.GetValue(QString::fromUtf8(c.Flag)), c.Value) << c.Flag;
}

TEST(QtyValueSet, FlagsDeeperThanTwentySegmentsWork)
{
    // Builds 1\2\3 and so on up to 41, a path of 41 segments.
    QString deep = QStringLiteral("1");
    for (int i = 2; i < 42; ++i)
        deep += QLatin1Char('\\') + QString::number(i);
    TCaQtyValueSet set;
    set.Add(deep, 2);
    // A second leaf under tag 2 gives the later deletion a place where it has to stop.
    set.Add(QStringLiteral("1\\2\\9"), 1);
    EXPECT_EQ(Flags(set), QStringList({"1\\2\\3\\4\\5\\6\\7\\8\\9\\10\\11\\12\\13\\14\\15\\16\\17\\18\\19\\20\\21\\22\\23"
                                       "\\24\\25\\26\\27\\28\\29\\30\\31\\32\\33\\34\\35\\36\\37\\38\\39\\40\\41",
                                       "1\\2\\9"}));
    // The difference 5 - 2 = 3 climbs through all levels: tag 3 reaches 5, and tag 2, which also
    // holds the leaf 9, goes from 3 to 6.
    set.SetValue(deep, 5);
    EXPECT_DOUBLE_EQ(set.GetValue(QStringLiteral("1\\2\\3")), 5);
    EXPECT_DOUBLE_EQ(set.GetValue(QStringLiteral("1\\2")), 6);
    // Removing the deepest leaf leaves each tag from 40 up to 3 without a leaf, so the whole chain
    // goes; tag 2 stays because of leaf 9.
    set.Delete(deep);
    EXPECT_EQ(set.GetQtyTag()->GetItem(u"2")->GetCount(), 1) << "the branch below 2 went as a whole";
    EXPECT_EQ(Flags(set), QStringList({"1\\2\\9"}));
    EXPECT_DOUBLE_EQ(set.Total(), 1);
}

TEST(QtyValueSet, UnsupportedOperationsRaise)
{
    TCaQtyValueSet set;
    // Returns the text of the expected exception. An exception of another type is not caught here
    // and fails the test.
    const auto message = [](const std::function<void()>& AOp) {
        try {
            AOp();
        } catch (const ENotImplemented& e) {
            return e.Message();
        }
        return QStringLiteral("(nothing raised)");
    };
    // IndexOf names itself in its message, while the two string methods share one general text.
    EXPECT_EQ(message([&] { (void)set.IndexOf(QStringLiteral("1\\2")); }), QStringLiteral("未实现：TCaQtyValueSet.IndexOf "));
    EXPECT_EQ(message([&] { (void)set.SaveToString(); }), QStringLiteral("方法未实现！"));
    EXPECT_EQ(message([&] { set.LoadFromString(QString()); }), QStringLiteral("方法未实现！"));
}

TEST(QtyValueSet, AddingASetScalesItsValues)
{
    TCaQtyValueSet source;
    AddThree(source);
    TCaQtyValueSet set;
    set.Add(QStringLiteral("1\\3\\12"), 1);
    set.Add(&source, 0);
    // A factor of 0, a negative factor and a null source all leave the set as it was, hence the
    // single 1 below.
    set.Add(&source, -1);
    set.Add(nullptr, 2);
    EXPECT_EQ(Values(set), QList<double>({1}));
    set.Add(&source, 2);
    EXPECT_EQ(Flags(set), Flags(source));
    // The scaled values are added to what is there: 4 * 2 = 8, 1 + 2.5 * 2 = 6 and 1 * 2 = 2.
    EXPECT_EQ(Values(set), QList<double>({8, 6, 2}));
}

TEST(QtyValueSet, TotalRebuildsTagsNotCalculatedAndRoundKeepsEachSum)
{
    // Read with C="F" on the root and on tag 3: their sums are rebuilt from the children.
    TCaQtyValueSet set;
    // The stored 99 is wrong on purpose on both inner tags, so a rebuilt sum can be told from one
    // taken over from the file.
    SAXReadBytes("<QTSET><QT ID=\"1\" C=\"F\" V=\"99\" FC=\"2\"><QT ID=\"3\" C=\"F\" V=\"99\" FC=\"2\">"
                 "<QT ID=\"12\" C=\"T\" V=\"2.5\" FC=\"1\"></QT><QT ID=\"9\" C=\"T\" V=\"1.25\" FC=\"1\"></QT></QT>"
                 "</QT></QTSET>",
                 &set);
    // Has to come before Total(), which replaces the stored sums.
    EXPECT_DOUBLE_EQ(set.GetValue(QStringLiteral("1")), 99) << "counts and values are taken as stored";
    // 2.5 + 1.25 = 3.75. The rebuilding is kept in the tree, as the next two checks show: tag 3
    // has the new sum and the root now counts as calculated.
    EXPECT_DOUBLE_EQ(set.Total(), 3.75);
    EXPECT_DOUBLE_EQ(set.GetValue(QStringLiteral("1\\3")), 3.75);
    EXPECT_TRUE(set.GetQtyTag()->GetCalced());

    // Halves go to the even multiple; the sums are rounded on their own.
    set.Round(0);
    // 2.5 lies halfway between 2 and 3 and goes to the even 2; 1.25 goes to 1.
    EXPECT_EQ(Values(set), QList<double>({2, 1}));
    // The sum 3.75 is rounded by itself to 4, so after Round a tag can differ from the sum of its
    // leaves, here 2 + 1 = 3.
    EXPECT_DOUBLE_EQ(set.GetValue(QStringLiteral("1\\3")), 4);
    TCaQtyValueSet fine;
    fine.Add(QStringLiteral("1\\2\\3"), 0.125);
    fine.Add(QStringLiteral("1\\2\\4"), 1.375);
    // The argument is a power of ten: 0 rounds to whole numbers, -2 to hundredths. 0.125 and 1.375
    // are exact in binary, so they are true halves and go to the even 0.12 and 1.38.
    fine.Round(-2);
    EXPECT_EQ(Values(fine), QList<double>({0.12, 1.38}));
    EXPECT_DOUBLE_EQ(fine.Total(), 1.5);
    EXPECT_THROW(fine.Round(21), ERangeError);
    EXPECT_THROW(fine.Round(-21), ERangeError);

    TCaQtyValueSet fresh;
    EXPECT_EQ(fresh.Total(), 0);
    EXPECT_EQ(fresh.Count(), 0);
}

TEST(QtyValueSet, AssignCopiesTheTreeIntoANewOne)
{
    TCaQtyValueSet source;
    AddThree(source);
    TCaQtyValueSet copy;
    // A flag the source does not have: if Assign merged instead of replacing, the written texts
    // would differ.
    copy.Add(QStringLiteral("1\\40\\1"), 9);
    copy.Assign(&source);
    EXPECT_EQ(Write(copy), Write(source));
    // The root tag must belong to the copy, and each tag below to its new parent, not to the
    // source's tree.
    EXPECT_EQ(copy.GetQtyTag()->GetOwner(), &copy);
    const TQtyTag* tag3 = copy.GetQtyTag()->GetItem(u"3");
    ASSERT_NE(tag3, nullptr);
    EXPECT_NE(tag3, source.GetQtyTag()->GetItem(u"3"));
    EXPECT_EQ(tag3->GetOwner(), copy.GetQtyTag());
    // Changing the copy must not reach the source, which keeps its three leaves.
    copy.Delete(QStringLiteral("1\\3"));
    EXPECT_EQ(source.Count(), 3);
}

// The flags of a set resolve to the project items of the same ID paths.
TEST(QtyValueSet, TagsLinkToTheItemsOfTheirIDPaths)
{
    TTestProject project;
    auto* summaries = project.AddNew(std::make_unique<TTestItemList>());
    auto* summary = summaries->AddNew(std::make_unique<TTestItemList>());
    auto* line = summary->AddNew(std::make_unique<TTestItem>());
    auto* other = summary->AddNew(std::make_unique<TTestItem>());
    // Flags start with the root's ID 1, so an item's ID path can serve as a flag only if the
    // project has that ID.
    ASSERT_EQ(project.GetID(), "1");

    TCaQtyValueSet set;
    set.SetQtyRoot(&project);
    set.SetValue(line->GetIDPath(), 2);
    // The path of an item that does not exist yet; the flag is accepted anyway and only its link
    // stays empty.
    const QString later = summary->GetIDPath() + QStringLiteral("\\999");
    set.SetValue(later, 1);
    set.SetValue(other->GetIDPath(), 3);

    // The position depends on how the generated IDs sort as text, so it is looked up instead of
    // assumed.
    const int lineAt = int(Flags(set).indexOf(line->GetIDPath()));
    ASSERT_GE(lineAt, 0);
    EXPECT_EQ(set.GetLinkedItem(lineAt), line);
    EXPECT_EQ(set.GetLinkedItem(other->GetIDPath()), other);
    // Inner paths link too, up to the project itself, although they have no position in the set.
    EXPECT_EQ(set.GetLinkedItem(summary->GetIDPath()), summary);
    EXPECT_EQ(set.GetLinkedItem(QStringLiteral("1")), &project);
    EXPECT_EQ(set.GetLinkedItem(later), nullptr);
    EXPECT_EQ(set.GetLinkedItem(QStringLiteral("1\\12345")), nullptr);

    // An answer of none is asked again on the next use.
    auto* found = summary->AddNew(std::make_unique<TTestItem>());
    // Gives the new item the path that found nothing above; the next lookup must find it, so the
    // earlier null may not be remembered.
    found->SetID(999);
    EXPECT_EQ(set.GetLinkedItem(later), found);

    // Only an object with the lookup by ID is taken as root object.
    TCaQtyValueSet loose;
    TObject notAnItem;
    loose.SetQtyRoot(&project);
    EXPECT_EQ(loose.GetQtyRoot(), &project);
    // An unsuitable object does not leave the earlier root in place: the root becomes null.
    loose.SetQtyRoot(&notAnItem);
    EXPECT_EQ(loose.GetQtyRoot(), nullptr);
    loose.Add(line->GetIDPath(), 1);
    // Position 0 holds a flag, but without a root object there is nothing to resolve it against.
    EXPECT_EQ(loose.GetLinkedItem(0), nullptr);
}

TEST(QtyValueSet, WritesTheExampleAndReadsItBack)
{
    TCaQtyValueSet set;
    set.Add(QStringLiteral("1\\3\\12"), 2.5);
    set.Add(QStringLiteral("1\\3\\9"), 1);
    // Compared byte by byte: the attributes stand in the order ID, C, V, FC, there is no white
    // space between elements, and leaves have a separate end tag.
    const QByteArray text = "<QTSET><QT ID=\"1\" C=\"T\" V=\"3.5\" FC=\"2\"><QT ID=\"3\" C=\"T\" V=\"3.5\" FC=\"2\">"
                            "<QT ID=\"12\" C=\"T\" V=\"2.5\" FC=\"1\"></QT><QT ID=\"9\" C=\"T\" V=\"1\" FC=\"1\"></QT>"
                            "</QT></QT></QTSET>";
    EXPECT_EQ(Write(set), text);

    TCaQtyValueSet read;
    SAXReadBytes(text, &read);
    EXPECT_EQ(Flags(read), QStringList({"1\\3\\12", "1\\3\\9"}));
    EXPECT_EQ(Values(read), QList<double>({2.5, 1}));
    EXPECT_EQ(read.GetQtyTag()->GetItem(u"3")->GetFlagCount(), 2);
    // Writing what was read must give the same bytes, so counts, sums and order all survive.
    EXPECT_EQ(Write(read), text);

    // A child with ID 10 stands before one with ID 9, also when the file has them otherwise.
    TCaQtyValueSet ordered;
    SAXReadBytes("<QTSET><QT ID=\"1\" C=\"T\" V=\"2\" FC=\"2\"><QT ID=\"9\" C=\"T\" V=\"1\" FC=\"1\"></QT>"
                 "<QT ID=\"10\" C=\"T\" V=\"1\" FC=\"1\"></QT></QT></QTSET>",
                 &ordered);
    EXPECT_EQ(Flags(ordered), QStringList({"1\\10", "1\\9"}));
    // Writing follows the order of the set, not that of the file it was read from.
    EXPECT_TRUE(Write(ordered).contains("<QT ID=\"10\" C=\"T\" V=\"1\" FC=\"1\"></QT><QT ID=\"9\""));
}

TEST(QtyValueSet, DamagedElementsStopTheReading)
{
    // Elements other than QT stop the whole file silently.
    for (const char* text : {"<QTSET><X></X></QTSET>", "<QTSET><QT ID=\"1\" C=\"T\" FC=\"0\"><X/></QT></QTSET>",
                             "<QTSET><QTSET></QTSET></QTSET>", "<X></X>"}) {
        TCaQtyValueSet set;
        // Foreign elements raise EAbort, unlike the faulty attributes below, which raise
        // EXMLError; callers can tell the two apart by type.
        EXPECT_THROW(SAXReadBytes(text, &set), EAbort) << text;
    }
    // A QT without ID, C or FC, or with a number that is none, fails the read.
    for (const char* text : {"<QTSET><QT C=\"T\" FC=\"0\"></QT></QTSET>", "<QTSET><QT ID=\"1\" FC=\"0\"></QT></QTSET>",
                             "<QTSET><QT ID=\"1\" C=\"T\"></QT></QTSET>", "<QTSET><QT ID=\"a\" C=\"T\" FC=\"0\"></QT></QTSET>",
                             "<QTSET><QT ID=\"1\" C=\"T\" FC=\"1.5\"></QT></QTSET>",
                             "<QTSET><QT ID=\"1\" C=\"T\" FC=\"0\"><QT ID=\"-2\" C=\"T\" FC=\"0\"></QT></QT></QTSET>"}) {
        // The texts leave out V as well, but that is not what fails them: a missing V is accepted,
        // as the last part shows. A negative ID and a fractional FC do count as bad numbers.
        TCaQtyValueSet set;
        EXPECT_THROW(SAXReadBytes(text, &set), EXMLError) << text;
    }
    // A missing or unreadable V is 0; "NAN" and the infinities are numbers.
    TCaQtyValueSet set;
    SAXReadBytes("<QTSET><QT ID=\"1\" C=\"T\" V=\"x\" FC=\"2\"><QT ID=\"2\" C=\"T\" FC=\"1\"></QT>"
                 "<QT ID=\"3\" C=\"T\" V=\"-INF\" FC=\"1\"></QT></QT></QTSET>",
                 &set);
    // The unreadable "x" on the root becomes 0, and because C is "T" that stored value stands,
    // although a leaf below holds minus infinity.
    EXPECT_EQ(set.GetValue(QStringLiteral("1")), 0);
    EXPECT_EQ(Values(set), QList<double>({0, -qInf()}));
}
