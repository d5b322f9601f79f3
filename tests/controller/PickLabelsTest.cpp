// Labels after components were made from drawing entities: the view's remark mode decides for
// the point components' labels on the current page and the line components' hints.
#include "BusiModel/shapes/unCaLabel.h"
#include "BusiModel/shapes/unCaNoteList.h"
#include "DrawingTestSupport.h"

using namespace controllertest;

namespace {

class PickLabelsTest : public DrawingFixture {
protected:
    TCaComponent* Typed(TDigitizerType AType)
    {
        TCaComponentSet* set = AddSet(AType == tdtLines ? QStringLiteral("导线") : QStringLiteral("灯具"));
        set->GetTemplateComponent(0)->SetDigitizerType(AType);
        set->SetDigitizerType(AType);
        TCaComponent* comp = Place(set);
        comp->SetDigitizerType(AType);
        return comp;
    }
};

TEST_F(PickLabelsTest, TheRemarkModeSetsLabelsOnTheCurrentPageAndLineHints)
{
    TCaComponent* lamp = Typed(tdtPoint);
    TCaDigitizerShape* point = Draw(lamp, TCaShapePoint::StaticClass(), {{5, 5}});
    // The label's own flag: what it shows also depends on its shape's visibility.
    const auto shown = [point] { return dynamic_cast<TCaLabel*>(point->GetCaLabel())->TCaNote::GetVisible(); };
    TCaComponent* wire = Typed(tdtLines);
    Draw(wire, TCaShapeLine::StaticClass(), {{0, 0}, {10, 0}});
    const struct {
        TCaRemarkShowType Mode;
        bool Label;
        bool Hint;
    } cases[] = {{rstPoint, true, false}, {rstLine, false, true}, {rstAll, true, true}, {rstLine, false, true}, {rstNone, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Mode));
        FForm.Mode = c.Mode;
        Mediator().ShowLabelAfterCADPick();
        EXPECT_EQ(wire->GetShowLineHint(), c.Hint);
        if (c.Mode == rstNone) {
            EXPECT_FALSE(shown()) << "rstNone leaves everything as it was";
            continue;
        }
        ASSERT_NE(point->GetCaLabel(), nullptr);
        ASSERT_TRUE(dynamic_cast<TCaLabel*>(point->GetCaLabel()));
        EXPECT_EQ(shown(), c.Label);
    }
    EXPECT_EQ(FPage->GetNoteList()->Count(), 1) << "one label, shown and hidden";
}

} // namespace
