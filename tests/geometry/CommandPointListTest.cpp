/*
 * Checks a list of command points that pair a mouse position with a bitmap position, first in
 * memory and then as XML. The tests fill a list, turn its items into plain value records and
 * compare those with literals, so one assertion covers both content and order. The XML tests write
 * a list to text, read that text into another list and compare again; bad input has to end in
 * EXMLError.
 */
#include "ShapeTestSupport.h"
#include "TestSupport.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/geometry/unCaCommandPointList.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// The defaulted comparison is exact on all four doubles, so a value that changes in its last bit
// makes two records unequal.
struct TRecord {
    double MX, MY, BX, BY;
    bool operator==(const TRecord&) const = default;
};

std::vector<TRecord> RecordsOf(const TCaCommandPointList& AList)
{
    std::vector<TRecord> result;
    for (int i = 0; i < AList.Count(); ++i) {
        const TCommandPoint* p = AList.GetItem(i);
        result.push_back({p->MouseX, p->MouseY, p->BitmapX, p->BitmapY});
    }
    return result;
}

TEST(CommandPointListTest, RecordsAreCopiedKeptInOrderAndDeletedInside)
{
    TCaCommandPointList list;
    TCommandPoint click{3, 4, 10.5, -2.25};
    EXPECT_EQ(list.Add(&click), 0);
    click.MouseX = 99;   // the list keeps its own copy
    EXPECT_EQ(list.AddCommandPoint(7, -8, TGPointF{1e20, 0.125}), 1);
    EXPECT_EQ(list.AddCommandPoint(0, 0, TGPointF{}), 2);
    EXPECT_EQ(RecordsOf(list), (std::vector<TRecord>{{3, 4, 10.5, -2.25}, {7, -8, 1e20, 0.125}, {0, 0, 0, 0}}));

    // Keeps the address of the record at index 1, so that after index 0 is deleted the test can
    // tell a shifted pointer from a copied record.
    const TCommandPoint* second = list.GetItem(1);
    for (int outside : {-1, 3})
        list.Delete(outside);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetItem(-1), nullptr);
    EXPECT_EQ(list.GetItem(3), nullptr);
    list.Delete(0);
    EXPECT_EQ(list.GetItem(0), second);   // records stay where they are
    EXPECT_EQ(RecordsOf(list), (std::vector<TRecord>{{7, -8, 1e20, 0.125}, {0, 0, 0, 0}}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    list.AddCommandPoint(1, 1, TGPointF{1, 1});   // freed with the list
}

TEST(CommandPointListTest, TheElementRoundTrips)
{
    TCaCommandPointList list;
    EXPECT_EQ(WrittenText(&list), QStringLiteral("<OperPointList></OperPointList>"));
    TCaCommandPointList empty;
    // An element without children has to read without error and leave the list empty.
    ReadInto(&empty, QStringLiteral("OperPointList"), WrittenText(&list));
    EXPECT_EQ(empty.Count(), 0);

    list.AddCommandPoint(120, 45, TGPointF{1234.5, -0.001});
    list.AddCommandPoint(-3, 0, TGPointF{1.0 / 3, 7});
    list.AddCommandPoint(5, 6, TGPointF{1e-7, 2e15});
    // 1.0 / 3 is written with 15 significant digits, so reading it back gives a slightly different
    // double. That is why record 1 is not compared exactly below, while the second writing still
    // has to give the same text.
    const QString text = WrittenText(&list);
    EXPECT_EQ(text, QStringLiteral("<OperPointList>"
                                   "<OperPoint MX=\"120\" MY=\"45\" BX=\"1234.5\" BY=\"-0.001\"/>"
                                   "<OperPoint MX=\"-3\" MY=\"0\" BX=\"0.333333333333333\" BY=\"7\"/>"
                                   "<OperPoint MX=\"5\" MY=\"6\" BX=\"1E-7\" BY=\"2E15\"/>"
                                   "</OperPointList>"));
    TCaCommandPointList back;
    ReadInto(&back, QStringLiteral("OperPointList"), text);
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(RecordsOf(back)[0], (TRecord{120, 45, 1234.5, -0.001}));
    EXPECT_EQ(RecordsOf(back)[2], (TRecord{5, 6, 1e-7, 2e15}));
    EXPECT_EQ(WrittenText(&back), text);
    // The caller can choose the element name; "<Clicks>" is exactly 8 characters long.
    EXPECT_EQ(WrittenText(&back, QStringLiteral("Clicks")).left(8), QStringLiteral("<Clicks>"));

    // Other elements are skipped; the element name is compared without case.
    TCaCommandPointList odd;
    ReadInto(&odd, QStringLiteral("OperPointList"),
             QStringLiteral("<OperPointList><Note/><operpoint MX=\"1\" MY=\"2\" BX=\"3\" BY=\"4\"/></OperPointList>"));
    EXPECT_EQ(RecordsOf(odd), (std::vector<TRecord>{{1, 2, 3, 4}}));
}

TEST(CommandPointListTest, AMissingOrBadValueFailsTheRead)
{
    // In turn: MY missing, BY missing, and MY present but not a number.
    const char* texts[] = {
        "<OperPointList><OperPoint MX=\"1\" BX=\"3\" BY=\"4\"/></OperPointList>",
        "<OperPointList><OperPoint MX=\"1\" MY=\"2\" BX=\"3\"/></OperPointList>",
        "<OperPointList><OperPoint MX=\"1\" MY=\"two\" BX=\"3\" BY=\"4\"/></OperPointList>",
    };
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        TCaCommandPointList list;
        EXPECT_THROW(ReadInto(&list, QStringLiteral("OperPointList"), QString::fromLatin1(t)), EXMLError);
    }
}

} // namespace
