#include "CadTestSupport.h"
#include "TestSupport.h"
#include "Drawing/cad/unCaCADEntitiesManager.h"
#include <gtest/gtest.h>

namespace {

class CADEntitiesManagerTest : public ::testing::Test {
protected:
    void SetUp() override { TCaCADEntitiesManager::GetInstance().Clear(); }
    void TearDown() override { TCaCADEntitiesManager::GetInstance().Clear(); }

    static void AddEntity(TFakeCadDrawing& ADrawing, const char* AType, quint64 AHandle)
    {
        ADrawing.Entities.push_back(std::make_unique<TFakeCadEntity>(QString::fromLatin1(AType), AHandle,
                                                                     QRectF(double(AHandle), 0, 1, 2)));
    }
};

TEST_F(CADEntitiesManagerTest, GroupsEntitiesByKindInSectionOrder)
{
    TFakeCadDrawing drawing;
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
    EXPECT_EQ(names, (QStringList{"TsgDXFLine", "TsgDXFInsert", "TsgDXFText"}));
    EXPECT_EQ(counts, (QList<int>{3, 2, 1}));
    const TCaCADEntityType* lines = manager.FindTypeItemByTypeName(QStringLiteral("TsgDXFLine"));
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
    for (TObject* image : {static_cast<TObject*>(placeholder.get()), static_cast<TObject*>(nullptr)}) {
        ICaCadDrawing* drawing = CadDrawingOf(image);
        ASSERT_NE(drawing, nullptr);
        EXPECT_EQ(drawing->LayerCount(), 0);
        EXPECT_EQ(drawing->EntityCount(), 0);
        EXPECT_EQ(drawing->Entity(0), nullptr);
        EXPECT_TRUE(drawing->Layer(0).Name.isEmpty());
    }
    TCaCADEntitiesManager::GetInstance().UpdateEntity(CadDrawingOf(placeholder.get()));
    EXPECT_EQ(TCaCADEntitiesManager::GetInstance().Count(), 0);

    // A drawing answers its own layers and entities.
    TFakeCadDrawing drawing;
    EXPECT_EQ(CadDrawingOf(&drawing), &drawing);
}

} // namespace
