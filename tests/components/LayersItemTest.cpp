// The layer items of a page's CAD drawing: filling from the drawing, exact-name changes,
// showing and hiding all, and copies that stand apart from their source.
#include "BusiModel/components/unCaLayersItem.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// A drawing held in memory that has layers but no entities, so a list can be filled without a CAD
// file. EntityCount is 0, which agrees with Entity giving no object for any index.
class TTestDrawing : public ICaCadDrawing {
public:
    explicit TTestDrawing(std::vector<TCaCadLayerInfo> ALayers) : Layers(std::move(ALayers)) { }
    int LayerCount() const override { return int(Layers.size()); }
    // at() throws for an index outside the layers. A negative index turns into a huge size_t and
    // throws as well, so a wrong loop in the filling code shows up as a failed test.
    TCaCadLayerInfo Layer(int AIndex) const override { return Layers.at(size_t(AIndex)); }
    int EntityCount() const override { return 0; }
    ICaCadEntity* Entity(int) const override { return nullptr; }
    std::vector<TCaCadLayerInfo> Layers;
};

// By default the layer is shown, thawed and opaque red, written as 0xAARRGGBB. Plotting is on for
// every layer made here.
TCaCadLayerInfo Layer(const char* AName, bool AVisible = true, bool AFrozen = false, quint32 AColor = 0xFFFF0000u)
{
    TCaCadLayerInfo layer;
    layer.Name = QString::fromUtf8(AName);
    layer.Color = AColor;
    layer.Visible = AVisible;
    layer.Frozen = AFrozen;
    layer.Plotting = true;
    return layer;
}

// The names in list order, so one comparison checks the count, the order and the content together.
QStringList Names(const TCaLayersItemList& AList)
{
    QStringList names;
    for (int i = 0; i < AList.Count(); ++i)
        names << AList.GetLayersItem(i)->GetName();
    return names;
}

class LayersItemTest : public ::testing::Test {
protected:
    // Runs before each test of the suite, so the classes are registered before a test makes its
    // first list or item.
    void SetUp() override { RegisterComponentClasses(); }
};

} // namespace

TEST_F(LayersItemTest, ANewItemHasNoColourAndNoState)
{
    TCaLayersItem item;
    EXPECT_EQ(item.GetColor(), clNone);
    EXPECT_FALSE(item.GetFrozen());
    EXPECT_FALSE(item.GetIsPlotting());
    EXPECT_FALSE(item.GetVisible());
    EXPECT_EQ(item.ClassName(), QStringLiteral("TCaLayersItem"));
    TCaLayersItemList list;
    EXPECT_FALSE(list.GetLayerVisible()) << "an empty list shows nothing";
    // With no items there is nothing to change, and the call reports false; on a filled list the
    // same call reports true.
    EXPECT_FALSE(list.SetAllLayersItemVisible(false));
    EXPECT_FALSE(list.ChangeLayersItemByItem(&item));
    EXPECT_FALSE(list.ChangeLayersItemByItem(nullptr));
}

TEST_F(LayersItemTest, FillingTakesTheShownUnfrozenLayersInTheDrawingsOrder)
{
    // Five layers go in and three come out: "隐藏" is not shown, and "冻结" is shown but frozen, which
    // is enough to leave it out.
    TTestDrawing drawing({Layer("墙体"), Layer("隐藏", false), Layer("冻结", true, true), Layer("0", true, false, 0xFF00FF00u),
                          Layer("门窗")});
    TCaLayersItemList list;
    list.FillFromDrawing(&drawing);
    EXPECT_EQ(Names(list), (QStringList{"墙体", "0", "门窗"}));
    TCaLayersItem* green = list.GetLayersItemByName(QStringLiteral("0"));
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->GetColor(), 0x00FF00) << "0xAARRGGBB becomes a Windows colour (BGR)";
    // Red is what proves the swap of the bytes: 0xFFFF0000 becomes 0x0000FF, with the alpha
    // dropped. Green sits in the middle byte and looks the same in either order.
    EXPECT_EQ(list.GetLayersItem(0)->GetColor(), 0x0000FF);
    EXPECT_TRUE(green->GetVisible());
    EXPECT_TRUE(green->GetIsPlotting());
    EXPECT_TRUE(list.GetLayerVisible());

    // Loading again replaces what the list had.
    TTestDrawing frozen({Layer("A", true, true), Layer("B", true, true)});
    // Both layers are shown but frozen, so nothing is taken and the three earlier items must be
    // gone.
    list.FillFromDrawing(&frozen);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.GetLayerVisible());
    list.FillFromDrawing(nullptr);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(LayersItemTest, ChangesFindTheItemByItsExactName)
{
    TTestDrawing drawing({Layer("Wall"), Layer("DOOR")});
    TCaLayersItemList list;
    list.FillFromDrawing(&drawing);

    struct Case {
        const char* name;
        bool found;
    };
    const Case cases[] = {{"Wall", true}, {"wall", false}, {"WALL", false}, {"door", false}, {"DOOR", true}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list.GetLayersItemByName(QString::fromUtf8(c.name)) != nullptr, c.found);
        TCaLayersItem change;
        change.SetName(QString::fromUtf8(c.name));
        change.SetColor(0x123456);
        change.SetFrozen(true);
        EXPECT_EQ(list.ChangeLayersItemByItem(&change), c.found);
        // Runs after the change by item, so for a name that is found the red of this layer
        // replaces 0x123456. The result tells only whether an item of that name exists.
        EXPECT_EQ(list.ChangeLayersItemByLayer(Layer(c.name, false, true)), c.found);
    }
    TCaLayersItem* wall = list.GetLayersItemByName(QStringLiteral("Wall"));
    EXPECT_TRUE(wall->GetFrozen());
    EXPECT_FALSE(wall->GetVisible());
    EXPECT_EQ(wall->GetColor(), 0x0000FF) << "the last change came from the drawing's layer";
}

TEST_F(LayersItemTest, HidingAllFreezesEveryItemAndShowingAllThawsThem)
{
    TTestDrawing drawing({Layer("A"), Layer("B"), Layer("C")});
    TCaLayersItemList list;
    list.FillFromDrawing(&drawing);
    // The argument works against the method's name: true hides and freezes all items, false shows
    // them. The returned true means that the list had items to change, not that they are visible
    // now.
    EXPECT_TRUE(list.SetAllLayersItemVisible(true));
    EXPECT_FALSE(list.GetLayerVisible());
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_FALSE(list.GetLayersItem(i)->GetVisible());
        EXPECT_TRUE(list.GetLayersItem(i)->GetFrozen());
    }
    EXPECT_TRUE(list.SetAllLayersItemVisible(false));
    EXPECT_TRUE(list.GetLayerVisible());
    // One thawed layer is enough to show something.
    list.SetAllLayersItemVisible(true);
    // Only the frozen state is set here, with no call to SetVisible, and that is enough for
    // GetLayerVisible to answer true.
    list.GetLayersItem(1)->SetFrozen(false);
    EXPECT_TRUE(list.GetLayerVisible());
}

TEST_F(LayersItemTest, ACopiedListChangesIndependentlyOfItsSource)
{
    TTestDrawing drawing({Layer("A"), Layer("B")});
    TCaLayersItemList source;
    source.FillFromDrawing(&drawing);
    TCaLayersItemList copy;
    // The copy is filled first so that Assign has something to replace; if it appended instead,
    // the names would be A, B, A, B.
    copy.FillFromDrawing(&drawing);
    copy.Assign(&source);
    ASSERT_EQ(Names(copy), Names(source)) << "assigning replaces what the copy had";
    for (int i = 0; i < copy.Count(); ++i) {
        // Assigning makes new items that belong to the copy; shared ones would let the changes
        // below reach the source.
        EXPECT_NE(copy.GetItem(i), source.GetItem(i));
        EXPECT_EQ(copy.GetLayersItem(i)->GetOwner(), &copy);
        EXPECT_EQ(copy.GetLayersItem(i)->GetColor(), source.GetLayersItem(i)->GetColor());
    }
    copy.SetAllLayersItemVisible(true);
    copy.GetLayersItem(0)->SetName(QStringLiteral("X"));
    EXPECT_TRUE(source.GetLayerVisible());
    EXPECT_EQ(Names(source), (QStringList{"A", "B"}));

    // Only a layer list is taken; anything else leaves the list alone.
    TCaLayersItem other;
    copy.Assign(&other);
    EXPECT_EQ(copy.Count(), 2);
    TCaLayersItem item;
    item.Assign(source.GetItem(1));
    EXPECT_EQ(item.GetName(), QStringLiteral("B"));
    EXPECT_TRUE(item.GetVisible());
    // An item likewise takes its values only from another item: given a list, it keeps the name
    // "B".
    item.Assign(&source);
    EXPECT_EQ(item.GetName(), QStringLiteral("B"));
}
