// The table pick result: cells read row after row, block rows in front, and the entities left
// to their drawing when the result goes.
#include "BusiModel/foundation/unObject.h"
#include "Drawing/recognition/unCaCADMainEquipmentMsg.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// Checks the table pick result as a text grid and as a list of block rows with their pictures.
// Texts lie in one flat list, and the row and column counts decide which entry a cell reads. Block
// rows hold plain pointers to entities, and TCountedEntity keeps a live count outside itself, so
// the tests can tell whether clearing or destroying the message deletes any of them.
struct TCountedEntity : TObject {
    explicit TCountedEntity(int& ALive) : Live(ALive) { ++Live; }
    ~TCountedEntity() override { --Live; }
    int& Live;
};

// The cell is entry Row * FColCount + Col, and just that sum is checked against the list. With 3
// columns (1, 2) gives 5, "f"; (0, 3) gives 3, "d"; (-1, 3) gives 0, "a". (1, 3) gives 6, past the
// six texts, so it is empty.
TEST(CADMainEquipmentMsg, CellsAreReadRowMajorByTheColumnCount)
{
    TCaCADMainEquipmentMsg msg(true);
    EXPECT_TRUE(msg.OwnsEntries());
    for (const char* text : {"a", "b", "c", "d", "e", "f"})
        msg.AddItem(QString::fromLatin1(text));
    msg.FRowCount = 2;
    msg.FColCount = 3;
    struct TCase {
        int Row;
        int Col;
        const char* Expected;
    } const cases[] = {
        {0, 0, "a"}, {1, 0, "d"}, {0, 3, "d"}, {1, 2, "f"}, {2, 0, ""}, {0, -1, ""}, {-1, 2, ""},
        {0, 6, ""},  {1, 3, ""},  {-1, 3, "a"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(msg.GetItemByIndex(c.Row, c.Col), QString::fromLatin1(c.Expected)) << c.Row << "," << c.Col;
    // A huge row index must not wrap around into the stored texts.
    EXPECT_EQ(msg.GetItemByIndex(0x7fffffff, 0x7fffffff), QString());

    // With no columns left the sum is Col alone, so columns 0 to 3 come back empty because the
    // texts are gone too.
    msg.Clear();
    EXPECT_EQ(msg.RowCount(), 0);
    EXPECT_EQ(msg.ColCount(), 0);
    EXPECT_TRUE(msg.FMsgList.isEmpty());
    for (int r = -1; r < 3; ++r)
        for (int c = -1; c < 4; ++c)
            EXPECT_EQ(msg.GetItemByIndex(r, c), QString());
}

TEST(CADMainEquipmentMsg, SetTableStoresExactlyRowsTimesColumns)
{
    TCaCADMainEquipmentMsg msg;
    // Three texts for four cells: the missing one is filled with an empty text. The later 1 by 2
    // call has one text too many and drops "c".
    msg.SetTable({QStringLiteral("图例"), QStringLiteral("名称"), QStringLiteral("灯")}, 2, 2);
    EXPECT_EQ(msg.FMsgList.size(), 4);
    EXPECT_EQ(msg.GetItemByIndex(1, 0), QStringLiteral("灯"));
    EXPECT_EQ(msg.GetItemByIndex(1, 1), QString());
    msg.SetTable({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, 1, 2);
    EXPECT_EQ(msg.FMsgList, QStringList({QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(CADMainEquipmentMsg, BlockRowsGoInFrontAndFreeingLeavesTheEntities)
{
    int live = 0;
    auto a = std::make_unique<TCountedEntity>(live);
    auto b = std::make_unique<TCountedEntity>(live);
    auto c = std::make_unique<TCountedEntity>(live);
    {
        TCaCADMainEquipmentMsg msg(true);
        msg.AddInsertItem({a.get()});
        msg.FBitmapList.append(QImage(4, 4, QImage::Format_ARGB32_Premultiplied));
        msg.AddInsertItem({b.get(), a.get()});
        // AddInsertItem puts its row in front and leaves the pictures alone, so the caller has to
        // prepend the picture to keep both lists matched by index.
        msg.FBitmapList.prepend(QImage());
        msg.AddInsertItem({c.get()});
        msg.FBitmapList.prepend(QImage());
        ASSERT_EQ(msg.FInsertList.size(), 3);
        EXPECT_EQ(msg.FInsertList.size(), msg.FBitmapList.size());
        EXPECT_EQ(msg.GetInsertItemByIndex(0), QList<TObject*>({c.get()}));
        EXPECT_EQ(msg.GetInsertItemByIndex(1), QList<TObject*>({b.get(), a.get()}));
        EXPECT_EQ(msg.GetInsertItemByIndex(2), QList<TObject*>({a.get()}));
        EXPECT_EQ(msg.FMsgList.size(), 0) << "blocks add no texts";

        // The legend dialog's row edits keep both lists in step.
        msg.CopyInsertRow(1);
        EXPECT_EQ(msg.FInsertList.size(), 4);
        EXPECT_EQ(msg.FBitmapList.size(), 4);
        // The rows were c, then b with a, then a. Once row 0 is gone, b with a leads.
        msg.RemoveInsertRow(0);
        EXPECT_EQ(msg.FInsertList.size(), 3);
        EXPECT_EQ(msg.FBitmapList.size(), 3);
        EXPECT_EQ(msg.GetInsertItemByIndex(0), QList<TObject*>({b.get(), a.get()}));

        msg.Clear();
        EXPECT_TRUE(msg.FInsertList.isEmpty());
        EXPECT_TRUE(msg.FBitmapList.isEmpty());
        EXPECT_EQ(live, 3);
        // Filled again so that the destructor runs on a list with entries, even though msg was
        // made with true.
        msg.AddInsertItem({a.get(), b.get(), c.get()});
    }
    EXPECT_EQ(live, 3) << "the entities belong to the drawing";
}

} // namespace
