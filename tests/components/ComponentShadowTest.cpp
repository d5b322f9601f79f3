// The project component as the owner of its shadows: each placed shadow is a section of the
// component's own shadow list, the template's moves leave the shadows where they were put, and
// deleting a shadow, the template or the whole project leaves no partner behind.
#include "SectionTestSupport.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include <gtest/gtest.h>

namespace {

// A page that also finds the shapes of its shadow list by ID path.
class TShadowSectionPage : public TSectionPage {
    Q_GADGET
    CA_CLASS(TShadowSectionPage, TSectionPage)
public:
    ~TShadowSectionPage() override { Shadows.Clear(); }
    void SetOwner(TObject* AOwner) override
    {
        TSectionPage::SetOwner(AOwner);
        Shadows.SetOwner(this);
    }
    TObject* FindItemByIDPath(const QString& vIDPath) override
    {
        if (TObject* hit = TSectionPage::FindItemByIDPath(vIDPath))
            return hit;
        const QString prefix = GetID() + QLatin1Char('\\');
        return vIDPath.startsWith(prefix) ? Shadows.FindItemByIDPath(vIDPath.mid(prefix.size())) : nullptr;
    }
    TCaShadowShapeList Shadows;
};

class ComponentShadowTest : public SectionTest {
protected:
    void SetUp() override
    {
        SectionTest::SetUp();
        FShadowPage = FPrj->AddNew(std::make_unique<TShadowSectionPage>());
    }
    // A device drawn as a small square outline on the shadow page; its digitised shape.
    TCaDigitizerShape* DrawDevice(TCaComponent* AComp)
    {
        TCaSectionShape* section =
            Draw(AComp, TCaShapeLine::StaticClass(), {{100, 100}, {140, 100}, {140, 140}}, FShadowPage);
        return section->GetDigitizerShape();
    }
    static QPointF CenterOf(const TCaDrawingShape* AShape)
    {
        double x = 0, y = 0;
        AShape->GetCenter(x, y);
        return {x, y};
    }

    TShadowSectionPage* FShadowPage = nullptr;
};

TEST_F(ComponentShadowTest, PlacedShadowsAreSectionsOfTheComponentsOwnList)
{
    TCaComponent* comp = NewComp(QStringLiteral("桥架"));
    TCaDigitizerShape* master = DrawDevice(comp);
    EXPECT_EQ(comp->GetShadowCount(), 0);

    TCaShadowShape* shadow = CreateShadowShape(master, &FShadowPage->Shadows, 1000, 500);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(comp->GetShadowShapeTemplet(), master);
    EXPECT_TRUE(comp->GetIsShadowMasterComp());
    EXPECT_EQ(comp->GetShadowCount(), 1);
    TCaShadowSectionShape* section = shadow->GetShadowSectionShape();
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->GetOwner(), comp->GetShadowSectionShapeList());
    // The section is found under the component, as the shadow's link asks.
    EXPECT_EQ(FPrj->FindItemByIDPath(section->GetIDPath()), section);
    EXPECT_EQ(comp->GetFirstSectionDigitizerShape(), master);

    const QPointF placed = CenterOf(shadow);
    EXPECT_NEAR(placed.x(), 1000, 1e-6);
    EXPECT_NEAR(placed.y(), 500, 1e-6);
    ASSERT_TRUE(master->MoveShape(300, -200));
    EXPECT_NEAR(CenterOf(shadow).x(), 1000, 1e-6);
    EXPECT_NEAR(CenterOf(shadow).y(), 500, 1e-6);
}

TEST_F(ComponentShadowTest, DeletingAShadowTheTemplateOrTheProjectLeavesNoPartner)
{
    TCaComponent* comp = NewComp(QStringLiteral("桥架"));
    TCaDigitizerShape* master = DrawDevice(comp);
    TCaShadowShapeList& shadows = FShadowPage->Shadows;
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(CreateShadowShape(master, &shadows, 1000.0 * (i + 1), 0), nullptr);
    ASSERT_EQ(comp->GetShadowCount(), 3);

    EXPECT_EQ(shadows.Remove(shadows.GetShadowShape(0)), 0);
    EXPECT_EQ(comp->GetShadowCount(), 2);
    EXPECT_EQ(comp->GetShadowSectionShapeList()->Count(), 2);

    comp->ClearShadowShapeList();
    EXPECT_EQ(shadows.Count(), 0);
    EXPECT_EQ(comp->GetShadowCount(), 0);

    // Shadows still placed when the project goes: freed once each (the sanitizers watch).
    for (int i = 0; i < 2; ++i)
        ASSERT_NE(CreateShadowShape(master, &shadows, 500.0 * (i + 1), 0), nullptr);
    FPrj.reset();
}

TEST_F(ComponentShadowTest, ASubComponentCountsItsMastersShadows)
{
    TCaComponent* comp = NewComp(QStringLiteral("桥架"));
    TCaDigitizerShape* master = DrawDevice(comp);
    ASSERT_NE(CreateShadowShape(master, &FShadowPage->Shadows, 0, 0), nullptr);
    auto sub = std::make_unique<TCaComponent>();
    sub->SetOwner(comp);
    TCaComponent* rawSub = sub.get();
    ASSERT_GE(comp->IOwningList::Add(std::move(sub)), 0);
    EXPECT_EQ(rawSub->GetShadowCount(), 1);
    EXPECT_EQ(NewComp(QStringLiteral("灯"))->GetShadowCount(), 0);
}

} // namespace

#include "ComponentShadowTest.moc"
