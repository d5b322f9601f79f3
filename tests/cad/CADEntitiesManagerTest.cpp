/*
 * Exercises the shared manager that sorts a drawing's entities into one group per type name. Fake
 * drawings supply hand-picked entities for the grouping rules, while a small DXF text, loaded
 * through the real reader, covers entities whose memory the drawing frees itself. A filled manager
 * ignores further updates, so each check that needs new content has to clear it first. The groups
 * point at entities they do not own, which is why every way of freeing them must leave the manager
 * empty.
 */
#include "CadTestSupport.h"
#include "TestSupport.h"
#include "Drawing/cad/kit/unsgCADdxfImage.h"
#include "Drawing/cad/unCaCADEntitiesManager.h"
#include <gtest/gtest.h>

namespace {

class CADEntitiesManagerTest : public ::testing::Test {
protected:
    // The instance outlives a single test, and groups left by an earlier one would make this
    // test's first update add nothing.
    void SetUp() override { TCaCADEntitiesManager::GetInstance().Clear(); }
    void TearDown() override { TCaCADEntitiesManager::GetInstance().Clear(); }

    // The handle doubles as the box's left edge, so a box identifies its entity: handle 6 gives
    // QRectF(6, 0, 1, 2). The drawing owns the new entity.
    static void AddEntity(TFakeCadDrawing& ADrawing, const char* AType, quint64 AHandle)
    {
        ADrawing.Entities.push_back(std::make_unique<TFakeCadEntity>(QString::fromLatin1(AType), AHandle,
                                                                     QRectF(double(AHandle), 0, 1, 2)));
    }
};

TEST_F(CADEntitiesManagerTest, GroupsEntitiesByKindInSectionOrder)
{
    TFakeCadDrawing drawing;
    // Only the first element names std::pair; it fixes the list's element type, and the bare
    // braces after it convert to that type.
    for (auto [type, handle] : {std::pair{"TsgDXFLine", 1}, {"TsgDXFInsert", 2}, {"TsgDXFLine", 3},
                                {"TsgDXFText", 4}, {"TsgDXFInsert", 5}, {"TsgDXFLine", 6}})
        AddEntity(drawing, type, quint64(handle));
    TCaCADEntitiesManager& manager = TCaCADEntitiesManager::GetInstance();
    manager.UpdateEntity(CadDrawingOf(&drawing));

    ASSERT_EQ(manager.Count(), 3);
    QStringList names;
    QList<int> counts;
    for (int i = 0; i < manager.Count(); ++i) {
        names.append(manager.Item(i)->TypeName());
        counts.append(manager.Item(i)->Count());
    }
    // Groups stand in the order their type first appears, not by name or size: handles 1, 3, 6 are
    // lines, 2 and 5 inserts, 4 the text.
    EXPECT_EQ(names, (QStringList{"TsgDXFLine", "TsgDXFInsert", "TsgDXFText"}));
    EXPECT_EQ(counts, (QList<int>{3, 2, 1}));
    const TCaCADEntityType* lines = manager.FindTypeItemByTypeName(QStringLiteral("TsgDXFLine"));
    // The second line in the group is the drawing's third entity, and the group refers to that
    // very object, not a copy.
    EXPECT_EQ(lines->Item(1)->Element(), drawing.Entities[2].get());
    EXPECT_EQ(lines->Item(2)->Box(), QRectF(6, 0, 1, 2));
    EXPECT_EQ(manager.FindTypeItemByTypeName(QStringLiteral("tsgdxfline")), nullptr);   // case counts

    // Filled: another update adds nothing, even for another drawing, until cleared.
    TFakeCadDrawing other;
    AddEntity(other, "TsgDXFCircle", 9);
    manager.UpdateEntity(CadDrawingOf(&drawing));
    manager.UpdateEntity(CadDrawingOf(&other));
    EXPECT_EQ(manager.Count(), 3);
    EXPECT_EQ(lines->Count(), 3);
    manager.Clear();
    EXPECT_EQ(manager.Count(), 0);
    manager.UpdateEntity(CadDrawingOf(&other));
    ASSERT_EQ(manager.Count(), 1);
    EXPECT_EQ(manager.Item(0)->TypeName(), QStringLiteral("TsgDXFCircle"));
    manager.UpdateEntity(nullptr);
    manager.AddCADEntity(nullptr);
    EXPECT_EQ(manager.Count(), 1);
}

TEST_F(CADEntitiesManagerTest, AnImageWithoutDrawingHasNoLayersAndNoEntities)
{
    auto placeholder = NewImage(QStringLiteral("TCaCadImage"), QStringLiteral("a.dwg"));
    // Both casts are needed to give the list a single element type; the second round passes a null
    // image.
    for (TObject* image : {static_cast<TObject*>(placeholder.get()), static_cast<TObject*>(nullptr)}) {
        ICaCadDrawing* drawing = CadDrawingOf(image);
        ASSERT_NE(drawing, nullptr);
        EXPECT_EQ(drawing->LayerCount(), 0);
        EXPECT_EQ(drawing->EntityCount(), 0);
        // Index 0 is already past the end here, and must answer null rather than fail.
        EXPECT_EQ(drawing->Entity(0), nullptr);
        EXPECT_TRUE(drawing->Layer(0).Name.isEmpty());
    }
    TCaCADEntitiesManager::GetInstance().UpdateEntity(CadDrawingOf(placeholder.get()));
    EXPECT_EQ(TCaCADEntitiesManager::GetInstance().Count(), 0);

    // A drawing answers its own layers and entities.
    TFakeCadDrawing drawing;
    EXPECT_EQ(CadDrawingOf(&drawing), &drawing);
}

// 3 lines, 2 inserts and 1 text, a line first, read from a DXF file.
std::unique_ptr<TsgCADdxfImage> SmallDrawing()
{
    // DXF text is pairs of lines, a group code and then its value.
    QByteArray text = "0\nSECTION\n2\nENTITIES\n";
    int handle = 0x10;
    for (const char* kind : {"LINE", "INSERT", "LINE", "TEXT", "INSERT", "LINE"}) {
        // Handles run from 16 to 21. The same number is written in hex as the handle and in
        // decimal as x, so the last line carries "15" and "21".
        const int h = handle++;
        // At x = its handle, so each box tells which entity it is.
        text += "0\n" + QByteArray(kind) + "\n5\n" + QByteArray::number(h, 16) + "\n8\n0\n10\n" +
                QByteArray::number(h) + "\n20\n0\n";
        if (QByteArray(kind) == "TEXT")
            text += "40\n1\n1\nDN100\n";
    }
    text += "0\nENDSEC\n0\nEOF\n";
    auto image = std::make_unique<TsgCADdxfImage>();
    image->LoadFromBytes(text);
    return image;
}

TEST_F(CADEntitiesManagerTest, GroupsADrawingsEntitiesAndForgetsThemBeforeTheyAreFreed)
{
    TCaCADEntitiesManager& manager = TCaCADEntitiesManager::GetInstance();
    auto image = SmallDrawing();
    manager.UpdateEntity(image.get());
    ASSERT_EQ(manager.Count(), 3);
    EXPECT_EQ(manager.Item(0)->TypeName(), QStringLiteral("TsgDXFLine"));
    EXPECT_EQ(manager.Item(0)->Count(), 3);
    EXPECT_EQ(manager.Item(1)->TypeName(), QStringLiteral("TsgDXFInsert"));
    EXPECT_EQ(manager.Item(1)->Count(), 2);
    EXPECT_EQ(manager.Item(2)->TypeName(), QStringLiteral("TsgDXFText"));
    EXPECT_EQ(manager.Item(2)->Count(), 1);
    // The third line is the sixth entity read: 0x10 + 5 = 0x15.
    EXPECT_EQ(manager.Item(0)->Item(2)->Element()->Handle(), 0x15u);
    // The box as it was when the element was made: from the origin to the line's start.
    EXPECT_EQ(manager.Item(0)->Item(2)->Box().right(), 21);
    EXPECT_EQ(manager.Item(0)->Item(2)->Box().left(), 0);
    manager.UpdateEntity(image.get());
    EXPECT_EQ(manager.Item(0)->Count(), 3);
    EXPECT_EQ(manager.FindTypeItemByTypeName(QStringLiteral("tsgdxfline")), nullptr);

    // Another drawing going does not touch the groups of this one.
    SmallDrawing().reset();
    EXPECT_EQ(manager.Count(), 3);

    // Each way the drawing frees entities empties the registry first.
    const struct {
        const char* Name;
        // Takes the owning pointer by reference so that a way can destroy the drawing itself,
        // leaving it null for the check after the call.
        std::function<void(std::unique_ptr<TsgCADdxfImage>&)> Free;
    } ways[] = {
        {"drawing freed", [](std::unique_ptr<TsgCADdxfImage>& i) { i.reset(); }},
        {"entity removed",
         [](std::unique_ptr<TsgCADdxfImage>& i) {
             // Removing one entity of six must empty the whole registry, not just take that entity
             // out of its group.
             i->Converter()->RemoveEntity(i->Converter()->GetEntity(csEntities, 0), true);
         }},
        {"contents replaced", [](std::unique_ptr<TsgCADdxfImage>& i) { i->SetConverter(nullptr); }},
        {"file read again", [](std::unique_ptr<TsgCADdxfImage>& i) { i->LoadFromBytes("0\nEOF\n"); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Name);
        auto drawing = SmallDrawing();
        // In the first round the manager still holds the groups of image. Without this the update
        // would be ignored and the count of 3 below would describe the wrong drawing.
        manager.Clear();
        manager.UpdateEntity(drawing.get());
        ASSERT_EQ(manager.Count(), 3);
        way.Free(drawing);
        EXPECT_EQ(manager.Count(), 0);
        // Filled again from what is left, when anything is.
        if (drawing) {
            manager.UpdateEntity(drawing.get());
            // Both sides must agree: after one removal five entities remain and form groups again,
            // while a drawing left with none must give no group.
            EXPECT_EQ(manager.Count() > 0, drawing->EntityCount() > 0);
        }
    }
    manager.Clear();
    image.reset();
    EXPECT_EQ(manager.Count(), 0);
}

} // namespace
