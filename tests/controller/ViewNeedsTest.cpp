// What the drawing view asks of the controller once a run is drawn: whether the run gets line
// vertical pipes, whether a dimension is a ruler, and removing the shape the user refused.
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaExponentShape.h"
#include "BusiModel/shapes/unCaShapeDimension.h"
#include "ControllerTestSupport.h"

using namespace controllertest;

namespace {

// Supplies one page plus helpers that build component sets with the properties the view's
// questions depend on: name, digitizer type, direction and sub-class.
class ViewNeedsTest : public ControllerFixture {
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        FPage = AddPage();
        FPage->SetHorizontalScale(1);
    }
    void TearDown() override
    {
        // The draw setting is a shared instance that a test here switches off. Restoring it in
        // TearDown works even when an assertion ends the test early.
        TCaDrawSetting::GetInstance().SetLineAutoCreatePipe(true);
        ControllerFixture::TearDown();
    }
    // A set drawn as AType in the direction, with the name and sub-class.
    TCaComponentSet* Set(const QString& AName, TDigitizerType AType, TCaCompDirection ADirect = cdHorizontal,
                         const QString& ASubClass = QString())
    {
        TCaComponentSet* set = AddSet(AName);
        TCaTemplateComponent* temp = set->GetCurrentTemplate();
        temp->SetCompDirect(ADirect);
        temp->SetCompSubClass(ASubClass);
        // The digitizer type is stored as a parameter holding its display text, so the enum value
        // serves as the index into the list of names.
        temp->GetParamList()->AddParam(ParamCodeDigitizerType, ParamCodeDigitizerType,
                                       TCaCompParam::ChsDigitizerTypeList().value(int(AType)), false,
                                       QStringLiteral("属性"), ptText, pitInput, etEditBox);
        return set;
    }
    // A component of the set in its own direction, in the project's component list.
    TCaComponent* PlaceAs(TCaComponentSet* ASet, TCaCompDirection ADirect)
    {
        // Ownership is released to a raw pointer for the cast and wrapped again when the component
        // enters the project's list. The list then owns it, and callers must not delete the
        // returned pointer.
        auto* comp = dynamic_cast<TCaComponent*>(ASet->CreateComponent(ADirect, true).release());
        EXPECT_NE(comp, nullptr);
        comp->SetOwner(FPrj->GetCaComponentList());
        // The qualified name calls the Add of the IOwningList base itself, without virtual
        // dispatch.
        EXPECT_GE(FPrj->GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp)), 0);
        return comp;
    }
    TCaBluePrint* FPage = nullptr;
};

} // namespace

TEST_F(ViewNeedsTest, OnlyPlainHorizontalOrSlantedRunsGetLineVerticalPipes)
{
    TCaImageMediator& m = Mediator();
    // The first two rows are the accepted cases. Each later row departs from the first in its
    // direction, type, name, sub-class or graphic, and that alone turns the answer to false.
    const struct {
        const char* Case;
        const char* Name;
        TDigitizerType Type;
        TCaCompDirection Direct;
        const char* SubClass;
        bool Line;
        bool Answer;
    } cases[] = {
        {"pipe", "给水管", tdtLines, cdHorizontal, "给水管", true, true},
        {"slanted", "给水管", tdtLines, cdSlant, "给水管", true, true},
        {"vertical set", "给水管", tdtLines, cdVertical, "给水管", true, false},
        {"drawn as points", "给水管", tdtPoint, cdHorizontal, "给水管", true, false},
        {"virtual pipe", "虚拟管道", tdtLines, cdHorizontal, "给水管", true, false},
        {"pipe trench", "沟槽", tdtLines, cdHorizontal, "管道沟槽", true, false},
        {"not a line graphic", "给水管", tdtLines, cdHorizontal, "给水管", false, false},
    };
    for (const auto& c : cases) {
        // The component gets the same direction as its set, so the two cannot disagree about
        // whether the run is horizontal, slanted or vertical.
        TCaComponent* comp = PlaceAs(Set(QString::fromUtf8(c.Name), c.Type, c.Direct, QString::fromUtf8(c.SubClass)), c.Direct);
        ASSERT_NE(comp, nullptr) << c.Case;
        TCaDigitizerShape* shape = Draw(comp, c.Line ? TCaShapeLine::StaticClass() : TCaShapePoint::StaticClass(),
                                        {{0, 0}, {10, 0}});
        EXPECT_EQ(m.LineCanCreateLineVerticalPipe(comp, shape), c.Answer) << c.Case;
    }
    TCaComponent* pipe = Place(Set(QStringLiteral("给水管"), tdtLines));
    TCaDigitizerShape* run = Draw(pipe, TCaShapeLine::StaticClass(), {{0, 0}, {10, 0}});
    // Either argument may be null, and the answer is then false.
    EXPECT_FALSE(m.LineCanCreateLineVerticalPipe(nullptr, run));
    EXPECT_FALSE(m.LineCanCreateLineVerticalPipe(pipe, nullptr));
    TCaDrawSetting::GetInstance().SetLineAutoCreatePipe(false);
    EXPECT_FALSE(m.LineCanCreateLineVerticalPipe(pipe, run));
}

TEST_F(ViewNeedsTest, ARulerIsADimensionOfQuotaLengthZero)
{
    TCaImageMediator& m = Mediator();
    // NewDimension makes the new shape the current base shape, which is how the test gets hold of
    // it. Length 0 makes a ruler, while 3000 makes an ordinary dimension.
    ASSERT_TRUE(m.NewDimension(FPage, 0, QStringLiteral("mm"), false, false));
    EXPECT_TRUE(m.IsShapeDimensionRuler(m.GetCurBaseShape()));
    ASSERT_TRUE(m.NewDimension(FPage, 3000, QStringLiteral("mm"), false, false));
    EXPECT_FALSE(m.IsShapeDimensionRuler(m.GetCurBaseShape()));
    // A shape that is no dimension at all gives false, as does null.
    EXPECT_FALSE(m.IsShapeDimensionRuler(Draw(Place(AddSet()), TCaShapeLine::StaticClass(), {{0, 0}, {5, 0}})));
    EXPECT_FALSE(m.IsShapeDimensionRuler(nullptr));
}

TEST_F(ViewNeedsTest, TheShapeInDrawingGoesAWiringMarkTakesItsRunAlong)
{
    TCaImageMediator& m = Mediator();
    TCaComponentSet* trays = Set(QStringLiteral("桥架"), tdtLines, cdHorizontal, QStringLiteral("桥架"));
    // A second run of the same set, there to show that the deletion below takes the marked run and
    // not its neighbour.
    TCaDigitizerShape* kept = Draw(Place(trays), TCaShapeLine::StaticClass(), {{0, 50}, {100, 50}});
    TCaDigitizerShape* run = Draw(Place(trays), TCaShapeLine::StaticClass(), {{0, 0}, {100, 0}});
    TCaDigitizerShapeList* shapes = FPage->GetDigitizerShapeList();
    ASSERT_EQ(shapes->Count(), 2);

    FPage->SetCurBaseShape(nullptr);
    m.DeleteInDrawingBaseShape();
    ASSERT_EQ(shapes->Count(), 2) << "no current shape";

    FPage->SetCurBaseShape(run);
    // The mark becomes the current shape in place of the run, so the deletion starts from the
    // mark. It removes the mark and the run it belongs to, leaving one of the two runs.
    ASSERT_TRUE(m.NewExponentShape(run));
    ASSERT_NE(dynamic_cast<TCaExponentShape*>(m.GetCurBaseShape()), nullptr);
    // Cleared here so that the dirty flag checked below can only come from the deletion.
    FPrj->SetDirty(false);
    m.DeleteInDrawingBaseShape();
    ASSERT_EQ(shapes->Count(), 1);
    EXPECT_EQ(shapes->IndexOf(kept), 0);
    EXPECT_EQ(FPage->GetExponentShapeList()->Count(), 0);
    EXPECT_EQ(m.GetCurBaseShape(), nullptr);
    EXPECT_TRUE(FPrj->GetDirty());

    // A plain run without a mark is removed by itself, which takes the list from 1 to 0.
    FPage->SetCurBaseShape(kept);
    m.DeleteInDrawingBaseShape();
    EXPECT_EQ(shapes->Count(), 0);
}
