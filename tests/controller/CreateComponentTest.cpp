// What a first click creates: a component of the current set with its section and shape,
// labels by the view's remark mode, the crossing set, and the other factories.
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/shapes/unCaLabel.h"
#include "BusiModel/shapes/unCaNoteList.h"
#include "BusiModel/shapes/unCaShapeDimension.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/geometry/unCaDigitizerShapeGraphic.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/shapes/unCaShapeArea.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include "BusiModel/shapes/unCaShapeSegment.h"
#include "BusiModel/systems/unCaLoop.h"
#include "ControllerTestSupport.h"
#include "BusiModel/project/unCaDocument.h"
#include <QTemporaryDir>

using namespace controllertest;

namespace {

// A window whose remark mode the test sets.
class TRemarkForm : public TTestImageForm {
public:
    using TTestImageForm::TTestImageForm;
    // The mediator asks the window for its remark mode, so a test changes what the next creation
    // sees by assigning Mode beforehand; nothing is passed to NewComponent.
    TCaRemarkShowType GetRemarkShowStatus() override { return Mode; }
    TCaRemarkShowType Mode = rstNone;
};

// Prepares a project that is one step short of accepting a new component: the page has a scale and
// the mediator knows the loop name, but no loop is selected and no set is current. Tests supply
// these through SelectLoop and CurrentSet, or leave one out to provoke a refusal.
class CreateComponentTest : public ControllerFixture {
protected:
    // The base SetUp has to run first, because the project and the mediator are used right after
    // it. The scale of 1 makes the page count as scaled; the refusal test takes that away again
    // with ClearScaleSetted.
    void SetUp() override
    {
        ControllerFixture::SetUp();
        FPrj->GetCompBusiType()->AddCompSubClass(QStringLiteral("电气"), QStringLiteral("照明"), QStringLiteral("导线"));
        FPrj->SetCurPrjSepc(QStringLiteral("电气"));
        FPage = AddPage();
        FPage->SetHorizontalScale(1);
        Mediator().SetImageForm(&FForm);
        // This name alone does not satisfy NewComponent. The first test runs with it and is still
        // refused until SelectLoop puts a loop of that name into the project's list.
        Mediator().SetCurrentLoop(QStringLiteral("WL1"));
    }
    // Values set on the mediator are put back before the base fixture is torn down. FForm is still
    // alive here, since members are destroyed only after TearDown.
    void TearDown() override
    {
        Mediator().SetCurrentLoop(QString());
        Mediator().SetShowWiringSituation(false);
        ControllerFixture::TearDown();
    }
    TCaLoopList* Loops() const { return dynamic_cast<TCaLoopList*>(FPrj->CurLoopList()); }
    // Adds the loop and makes it the current one, using the index AddLoop returns. A failed ASSERT
    // leaves only this helper, so the calling test would carry on without a loop.
    void SelectLoop()
    {
        ASSERT_NE(Loops(), nullptr);
        const int index = Loops()->AddLoop(QStringLiteral("WL1"));
        Loops()->SetCurLoop(Loops()->GetLoop(index));
    }
    // The current set, its template drawn as AType.
    TCaComponentSet* CurrentSet(TDigitizerType AType, const QString& AName = QStringLiteral("导线"))
    {
        TCaComponentSet* set = AddSet(AName);
        // The digitizer type lives in the template's parameters.
        set->GetTemplateComponent(0)->GetParamList()->InitCompParam();
        // Has to follow InitCompParam, which creates the parameters this value is stored in. The
        // set carries a type of its own as well, so the next line gives it the same one and the
        // two agree.
        set->GetTemplateComponent(0)->SetDigitizerType(AType);
        set->SetDigitizerType(AType);
        Sets()->SetCurrentCompSet(set);
        return set;
    }
    int ComponentCount() const { return FPrj->GetCaComponentList()->Count(); }

    TCaBluePrint* FPage = nullptr;
    // Constructed together with the fixture object, so Mediator() must already be usable before
    // SetUp runs; SetUp then only registers the window.
    TRemarkForm FForm{Mediator()};
};

} // namespace

// A drawable set is current and the page has a scale, so the missing loop is the one thing that
// stops the creation. The text asks the user to add an electrical loop, and no component may be
// left behind.
TEST_F(CreateComponentTest, WithoutASystemNumberTheMessageNamesTheLoopCaption)
{
    CurrentSet(tdtLines);
    QString msg;
    EXPECT_FALSE(Mediator().NewComponent(msg));
    EXPECT_EQ(msg, QStringLiteral("没有选择电气回路，请到工程绘制栏添加电气回路！"));
    EXPECT_EQ(ComponentCount(), 0);
}

// Walks through the other refusals with a loop selected. Each step supplies what the step before
// lacked, so the reason for refusal moves on: no set, then a set of type tdtNone, then a page
// without a scale.
TEST_F(CreateComponentTest, RefusalsOtherThanTheSystemNumberAreSilent)
{
    SelectLoop();
    // Starts with text in it, so that an empty string afterwards proves NewComponent cleared the
    // message and did not merely leave it alone.
    QString msg = QStringLiteral("old");
    EXPECT_FALSE(Mediator().NewComponent(msg)) << "no current set";
    EXPECT_TRUE(msg.isEmpty());
    CurrentSet(tdtNone);
    EXPECT_FALSE(Mediator().NewComponent(msg)) << "a set drawn as nothing";
    EXPECT_TRUE(msg.isEmpty());
    EXPECT_EQ(ComponentCount(), 0);
    // A refusal must come before anything is built: neither the project's component list nor the
    // page's shape list may have grown.
    EXPECT_EQ(FPage->GetDigitizerShapeList()->Count(), 0);

    CurrentSet(tdtLines);
    FPage->ClearScaleSetted();
    bool asked = false;
    // Answering false means the scale is still not set, so creation stops. The flag shows that the
    // question was really asked, which a refusal for some other reason would not.
    Mediator().OnQueryBluePrintScaleSetted = [&asked] { asked = true; return false; };
    EXPECT_FALSE(Mediator().NewComponent(msg)) << "a page without scale";
    EXPECT_TRUE(asked);
    EXPECT_TRUE(msg.isEmpty());
    EXPECT_EQ(ComponentCount(), 0);
}

// Follows one successful creation through all the objects that must agree: project list, set,
// component, section, shape, page and the mediator's current items.
TEST_F(CreateComponentTest, ANewComponentHasOneSectionAndOneShapeLinkedBothWays)
{
    SelectLoop();
    TCaComponentSet* set = CurrentSet(tdtLines);
    QString msg;
    ASSERT_TRUE(Mediator().NewComponent(msg)) << msg.toStdString();
    EXPECT_TRUE(msg.isEmpty());
    ASSERT_EQ(ComponentCount(), 1);
    auto* comp = dynamic_cast<TCaComponent*>(FPrj->GetCaComponentList()->GetItem(0));
    ASSERT_NE(comp, nullptr);
    // Being in the list is not enough; the owner must point back to that same list.
    EXPECT_EQ(comp->GetOwner(), FPrj->GetCaComponentList());
    EXPECT_EQ(Mediator().GetCurCaComponet(), comp);
    EXPECT_EQ(comp->GetComponentSet(), set);
    ASSERT_EQ(set->Count(), 1) << "the set records its component";
    EXPECT_EQ(set->GetItem(0), comp);

    ASSERT_EQ(comp->GetSectionShapeList()->Count(), 1);
    auto* section = dynamic_cast<TCaSectionShape*>(comp->GetSectionShapeList()->GetItem(0));
    ASSERT_EQ(FPage->GetDigitizerShapeList()->Count(), 1);
    auto* shape = dynamic_cast<TCaDigitizerShape*>(FPage->GetDigitizerShapeList()->GetShape(0));
    ASSERT_NE(section, nullptr);
    ASSERT_NE(shape, nullptr);
    // Section and shape refer to each other by ID path and not by pointer. Both directions are
    // checked, and then the path is resolved through the project to show that it leads to this
    // very shape.
    EXPECT_EQ(section->GetDrawShapeIdPath(), shape->GetIDPath());
    EXPECT_EQ(shape->GetSectionShapeIdPath(), section->GetIDPath());
    EXPECT_EQ(FPrj->FindItemByIDPath(section->GetDrawShapeIdPath()), shape);
    // The new section also becomes the current one of its component, and it takes the name of the
    // loop that was selected at creation.
    EXPECT_EQ(comp->GetSectionShapeList()->GetCurrentID(), section->GetID());
    EXPECT_EQ(section->GetLoop(), QStringLiteral("WL1"));
    EXPECT_TRUE(dynamic_cast<TCaShapeLine*>(shape->ShapeGraphic()));
    EXPECT_EQ(Mediator().GetCurBaseShape(), shape);
    // Comparing with a list of exactly one path also catches a page entered twice, which a mere
    // search for the path would miss.
    EXPECT_EQ(comp->GetBluePrintIDPathList(), QStringList{FPage->GetIDPath()}) << "the page recorded once";
}

// A label and a line hint are separate results. With rstLine a tdtLines component gets the hint
// flag but no label object, while with rstPoint a tdtArea component is treated like a point and
// gets both. With rstNone neither appears.
TEST_F(CreateComponentTest, TheRemarkModeDecidesTheLabel)
{
    SelectLoop();
    struct TCase {
        TCaRemarkShowType Mode;
        TDigitizerType Type;
        bool Label, LineHint;
    } cases[] = {
        {rstPoint, tdtLines, false, false}, {rstPoint, tdtPoint, true, true}, {rstPoint, tdtArea, true, true},
        {rstLine, tdtPoint, false, false},  {rstLine, tdtLines, false, true}, {rstAll, tdtPoint, true, true},
        {rstNone, tdtPoint, false, false},
    };
    for (const TCase& c : cases) {
        FForm.Mode = c.Mode;
        CurrentSet(c.Type);
        // Cleared after CurrentSet and before the creation, so that a dirty flag seen below can
        // only come from NewComponent.
        FPrj->SetDirty(false);
        // The rows share one page and labels pile up on it, so each row compares with its own
        // starting count. The rows add 0, 1, 1, 0, 0, 1 and 0 notes in turn.
        const int notes = FPage->GetNoteList()->Count();
        QString msg;
        ASSERT_TRUE(Mediator().NewComponent(msg)) << msg.toStdString();
        auto* shape = dynamic_cast<TCaDigitizerShape*>(Mediator().GetCurBaseShape());
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->GetCaLabel() != nullptr, c.Label) << int(c.Mode) << " " << int(c.Type);
        EXPECT_EQ(FPage->GetNoteList()->Count(), notes + (c.Label ? 1 : 0));
        EXPECT_EQ(Mediator().GetCurCaComponet()->GetShowLineHint(), c.LineHint) << int(c.Mode) << " " << int(c.Type);
        // The dirty flag is checked only where a label was made; the rows without one make no
        // statement about it.
        if (c.Label) {
            EXPECT_TRUE(FPrj->GetDirty()) << "a new label marks the project changed";
        }
    }
}

// ShowLabel creates a label on demand, but only when it is asked to show one, has a page to put it
// on and the shape is not a line. Each condition is broken once before the call that succeeds.
TEST_F(CreateComponentTest, ALabelIsShownOrHiddenButNeverMadeForALine)
{
    TCaDigitizerShape* line = Draw(Place(AddSet()), TCaShapeLine::StaticClass(), {{0, 0}, {10, 0}});
    Mediator().ShowLabel(FPage, line, true);
    EXPECT_EQ(line->GetCaLabel(), nullptr);
    EXPECT_EQ(FPage->GetNoteList()->Count(), 0);

    TCaDigitizerShape* point = Draw(Place(AddSet()), TCaShapePoint::StaticClass(), {{5, 5}});
    Mediator().ShowLabel(FPage, point, false);
    EXPECT_EQ(FPage->GetNoteList()->Count(), 0) << "hiding a missing label makes none";
    // The page is needed because the new label is stored in its note list. A null page is
    // tolerated and simply creates nothing.
    Mediator().ShowLabel(nullptr, point, true);
    EXPECT_EQ(FPage->GetNoteList()->Count(), 0) << "no page, no new label";
    Mediator().ShowLabel(FPage, point, true);
    ASSERT_NE(point->GetCaLabel(), nullptr);
    EXPECT_TRUE(dynamic_cast<TCaLabel*>(point->GetCaLabel()));
    // The shape keeps its label by ID path too, so the stored path and the label object must
    // match.
    EXPECT_EQ(point->GetLabelIdPath(), point->GetCaLabel()->GetIDPath());
    // Hiding only switches visibility. The note count stays at 1 and the label object remains
    // attached to the shape.
    Mediator().ShowLabel(FPage, point, false);
    EXPECT_EQ(FPage->GetNoteList()->Count(), 1) << "hiding keeps the label";
    EXPECT_FALSE(point->GetCaLabel()->GetVisible());
}

// Maps each digitizer type to the class of graphic the shape is given. Types without a graphic of
// their own, including the out-of-range value 42, end up as TCaShapeNone and not as a null shape.
TEST_F(CreateComponentTest, TheGraphicFollowsTheDigitizerType)
{
    struct TCase {
        TDigitizerType Type;
        TCaShapeGraphicClass Graphic;
    } cases[] = {{tdtPoint, TCaShapePoint::StaticClass()},       {tdtLines, TCaShapeLine::StaticClass()},
                 {tdtSegment, TCaShapeSegment::StaticClass()},   {tdtArea, TCaShapeArea::StaticClass()},
                 {tdtNote, TCaShapeNote::StaticClass()},         {tdtNone, TCaShapeNone::StaticClass()},
                 {tdtUnDefine, TCaShapeNone::StaticClass()},     {TDigitizerType(42), TCaShapeNone::StaticClass()}};
    for (const TCase& c : cases) {
        TCaDigitizerShape* shape = Mediator().CreateDigitizerShape(FPage, c.Type);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->ShapeGraphic()->ClassType(), c.Graphic) << int(c.Type);
        // The returned pointer is not the caller's to delete: the page's shape list is the owner.
        EXPECT_EQ(shape->GetOwner(), FPage->GetDigitizerShapeList());
    }
    // Without a page there is no list to hold the shape, so the result is null, in contrast to an
    // unknown type, which still yields a shape.
    EXPECT_EQ(Mediator().CreateDigitizerShape(nullptr, tdtPoint), nullptr);
    TCaBaseShape* dimension = Mediator().CreateShapeDimension(FPage);
    TCaBaseShape* axis = Mediator().CreateShapeAxis(FPage);
    EXPECT_TRUE(dynamic_cast<TCaShapeDimension*>(dynamic_cast<TCaDrawingShape*>(dimension)->ShapeGraphic()));
    EXPECT_EQ(dynamic_cast<TCaDrawingShape*>(axis)->ShapeGraphic()->ClassName(), QStringLiteral("TCaShapeOrthogonalAxis"));
    // Dimension and axis go into the page's assistant list, apart from the digitizer shapes made
    // in the loop above. One of each gives 2.
    EXPECT_EQ(FPage->GetAssistantShapeList()->Count(), 2);
}

// Runs CreateMixComponentSet twice. The first call has no loop selected, so it makes the set but
// no component; the second finds the same set, repairs it and starts a component.
TEST_F(CreateComponentTest, TheCrossingSetIsMadeOnceASpecialityWithItsFourteenParameters)
{
    TCaComponentSet* pipes = CurrentSet(tdtLines, QStringLiteral("给水管"));
    pipes->SetCompCategory(QStringLiteral("管道"));
    pipes->SetCompSubClass(QStringLiteral("给水管"));
    // Counted after the pipe set was added, so the first call must bring it to exactly one more
    // and the second must leave it there.
    const int sets = Sets()->Count();
    TCaComponentSet* mix = Mediator().CreateMixComponentSet();
    ASSERT_NE(mix, nullptr);
    EXPECT_EQ(Sets()->Count(), sets + 1);
    EXPECT_EQ(mix->GetName(), QStringLiteral("跨越组合构件"));
    EXPECT_TRUE(mix->GetIsCrossingPipe());
    EXPECT_EQ(mix->GetCompColor(), 255);
    // The new set draws on two sources: its speciality is the project's current one from SetUp,
    // while its subclass comes from the pipe set that was current when the call was made.
    EXPECT_EQ(mix->GetCompSpec(), QStringLiteral("电气"));
    EXPECT_EQ(mix->GetCompSubClass(), QStringLiteral("给水管"));
    EXPECT_EQ(Mediator().GetCurCaComponetSet(), mix);
    EXPECT_EQ(ComponentCount(), 0) << "no system number: the new component was refused";

    ASSERT_EQ(mix->GetTemplateCount(), 1);
    TCaCompParamList* params = mix->GetTemplateComponent(0)->GetParamList();
    const QStringList expected{"构件名称", "构件材质", "公称管径D_0", "连接方式", "位置", "说明", "管长",
                               "系统编号", "数字化类型", "图形颜色", "面积", "总线长", "顶点数", "线段数"};
    QStringList codes;
    for (int i = 0; i < params->Count(); ++i)
        codes << params->GetParam(i)->GetCode();
    // Lists are compared element by element, so the order of the parameters is fixed here as well
    // as their codes. Adding, dropping or moving one breaks this check.
    EXPECT_EQ(codes, expected);
    TCaCompParam* diameter = params->GetItemByCode(QStringLiteral("公称管径D_0"));
    ASSERT_NE(diameter, nullptr);
    EXPECT_EQ(diameter->GetUnits(), QStringLiteral("mm"));
    EXPECT_EQ(diameter->GetParamType(), ptNumber);
    TCaCompParam* length = params->GetItemByCode(QStringLiteral("管长"));
    EXPECT_EQ(length->GetGroup(), QStringLiteral("计算参数"));
    EXPECT_EQ(length->GetUnits(), QStringLiteral("m"));
    EXPECT_EQ(params->GetItemByCode(QStringLiteral("总线长"))->GetDigitizerCode(), QStringLiteral("LinearTotal"));
    EXPECT_EQ(params->GetItemByCode(QStringLiteral("系统编号"))->GetParamEditType(), etReadOnlyItem);

    SelectLoop();
    // Colour and flag are spoiled and another set is made current, so the checks below show that
    // the second call writes both again and does not just return what it finds.
    mix->SetCompColor(0);
    mix->SetIsCrossingPipe(false);
    Sets()->SetCurrentCompSet(pipes);
    EXPECT_EQ(Mediator().CreateMixComponentSet(), mix) << "found by name and speciality";
    EXPECT_EQ(Sets()->Count(), sets + 1);
    EXPECT_EQ(mix->GetCompColor(), 255);
    EXPECT_TRUE(mix->GetIsCrossingPipe());
    EXPECT_EQ(ComponentCount(), 1) << "a component of it was started";
    EXPECT_EQ(Mediator().GetCurCaComponet()->GetDigitizerType(), tdtLines);
}

// Goes through the factories that build from plain values and those that copy an existing object.
// No loop is selected here, so unlike NewComponent they work without one.
TEST_F(CreateComponentTest, ComponentsAndSetsFromValuesAndCopies)
{
    TCaImageMediator& m = Mediator();
    TCaComponent* comp = m.CreateCaComponent(FPrj.get(), FPage, QStringLiteral("配电箱"), 0x00FF00,
                                             QStringLiteral("暗装"), QStringLiteral("电气"), QStringLiteral("设备"),
                                             QStringLiteral("配电箱"), tdtPoint);
    ASSERT_NE(comp, nullptr);
    EXPECT_EQ(comp->GetName(), QStringLiteral("配电箱"));
    EXPECT_EQ(comp->GetDigitizerType(), tdtPoint);
    EXPECT_EQ(comp->GetBluePrintIDPathList(), QStringList{FPage->GetIDPath()});
    EXPECT_EQ(m.GetCurCaComponet(), comp);
    EXPECT_EQ(FPrj->GetCaComponentList()->IndexOf(comp), 0);

    TCaBluePrint* second = AddPage(QStringLiteral("二层平面"));
    // The copy takes over the name but gets its own ID. It starts without sections, and its page
    // list holds the second page only, not the source's page.
    TCaComponent* copy = m.CreateCaComponent(FPrj.get(), second, comp);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetID(), comp->GetID());
    EXPECT_EQ(copy->GetName(), comp->GetName());
    EXPECT_EQ(copy->GetBluePrintIDPathList(), QStringList{second->GetIDPath()}) << "only the given page";
    EXPECT_EQ(copy->GetSectionShapeList()->Count(), 0);

    TCaComponentSet* set = m.CreateComponentSet(FPrj.get(), FPage, QStringLiteral("插座"), 0x0000FF,
                                                QStringLiteral("明装"), QStringLiteral("电气"), QStringLiteral("设备"),
                                                QStringLiteral("插座"), tdtPoint);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(m.GetCurCaComponetSet(), set);
    EXPECT_EQ(set->GetTemplateCount(), 1);
    EXPECT_EQ(set->GetCompSubClass(), QStringLiteral("插座"));
    EXPECT_EQ(set->GetDigitizerType(), tdtPoint);
    EXPECT_TRUE(FPrj->GetCompBusiType()->GetCompSpecListObj()->GetItemByCode(QStringLiteral("电气"))
                    ->GetItemByCode(QStringLiteral("设备")) != nullptr)
        << "the set's types reach the project's tree";

    set->GetTemplateComponent(0)->GetParamList()->InitCompParam();
    set->GetTemplateComponent(0)->SetDigitizerType(tdtPoint);
    // Puts one component into the source set. Without it the source would be empty too, and a
    // count of 0 in the copy would prove nothing.
    Place(set);
    ASSERT_EQ(set->Count(), 1);
    TCaComponentSet* setCopy = m.CreateComponentSet(FPrj.get(), FPage, set, tdtPoint);
    ASSERT_NE(setCopy, nullptr);
    EXPECT_NE(setCopy, set);
    EXPECT_EQ(m.GetCurCaComponetSet(), setCopy);
    EXPECT_EQ(setCopy->GetTemplateCount(), 1);
    EXPECT_EQ(setCopy->Count(), 0) << "the copy has templates, no components";
    EXPECT_EQ(set->Count(), 1) << "the source keeps its own";
    // A null source is answered with null, not with an empty set.
    EXPECT_EQ(m.CreateComponentSet(FPrj.get(), FPage, nullptr, tdtPoint), nullptr);
}

// Builds component, shape, section and label in a document of its own, saves it, opens the folder
// through a second document and checks that the shape can be labelled again.
TEST_F(CreateComponentTest, AComponentFromValuesTakesItsClassesAndItsLabelKnowsItsShapeThroughASaveAndReopen)
{
    TCaImageMediator& m = Mediator();
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/工程");
    TCaDocument doc;
    TCaDocument other;
    // The fixture's project is the open one again whatever happens below.
    struct TRestore {
        TCaProject* Project;
        // Runs on every way out, including an early return from a failed ASSERT. As restore is
        // declared after both documents it is destroyed before them, so the open project is
        // switched back while theirs still exist.
        ~TRestore() { SetDocProject(Project); }
    } restore{FPrj.get()};
    TCaProject* prj = doc.GetDataObj();
    SetDocProject(prj);
    // Serves both projects: a new one has no page and gets one, a reopened one already has its
    // page. In either case page 0 becomes the current one.
    const auto pageOf = [](TCaProject* APrj) {
        auto* pages = dynamic_cast<TCaBluePrintList*>(APrj->GetBluePrintList());
        if (pages->Count() == 0) {
            auto page = std::make_unique<TCaBluePrint>();
            page->SetName(QStringLiteral("一层平面"));
            page->SetOwner(pages);
            // The list takes ownership, so page is empty after the move and must be named and
            // given its owner before. EXPECT is used because ASSERT cannot stand in a function
            // that returns a value.
            EXPECT_GE(pages->IOwningList::Add(std::move(page)), 0);
        }
        TCaBluePrint* page = pages->GetBluePrint(0);
        pages->SetCurrentID(page->GetID());
        return page;
    };
    TCaBluePrint* page = pageOf(prj);
    TCaComponent* comp = m.CreateCaComponent(prj, page, QStringLiteral("配电箱"), 0x00FF00, QStringLiteral("暗装"),
                                             QStringLiteral("电气"), QStringLiteral("设备"), QStringLiteral("配电箱"),
                                             tdtPoint);
    ASSERT_NE(comp, nullptr);
    EXPECT_EQ(comp->GetCompSpec(), QStringLiteral("电气"));
    EXPECT_EQ(comp->GetCompCategory(), QStringLiteral("设备"));
    EXPECT_EQ(comp->GetCompSubClass(), QStringLiteral("配电箱"));
    TCaDigitizerShape* shape = m.CreateDigitizerShape(page, tdtPoint);
    shape->GetPointList()->AddPoint(40, 60, nullptr);
    // The inner call makes the section in comp, the outer one ties it to the shape. This is the
    // only link made here between shape and component, and the label expected below shows the
    // component's text, so it comes before ShowLabel.
    m.SetRelationShapeWithSection(m.CreateSectionShape(comp), shape);
    m.ShowLabel(page, shape, true);
    auto* label = dynamic_cast<TCaLabel*>(shape->GetCaLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetOwnerShape(), shape);
    EXPECT_TRUE(label->GetVisible()) << "a label with its shape shows";
    EXPECT_EQ(label->GetDrawText(), comp->GetLabelText());
    // Kept as text because the reopened project has its own objects. The pointer stays with the
    // first document, while the path finds the matching shape in the second.
    const QString shapePath = shape->GetIDPath();

    doc.SetSavePath(folder);
    // Starts at a value other than success, so the 0 checked below must have been written by Save.
    int code = -1;
    doc.Save(code);
    ASSERT_EQ(code, 0);
    // doc stays alive to the end of the test, so its lock on the file is given up by hand before
    // the second document opens the same one.
    doc.GetDataObjFileLocker()->UnLockFile();

    QString message;
    ASSERT_EQ(OpenProjectDocument(other, folder + QStringLiteral("/") + TCaDocument::MainFileName, QString(), nullptr,
                                  message),
              orOpened)
        << message.toStdString();
    TCaProject* back = other.GetDataObj();
    SetDocProject(back);
    ASSERT_EQ(back->GetCaComponentList()->Count(), 1);
    auto* backComp = dynamic_cast<TCaComponent*>(back->GetCaComponentList()->GetItem(0));
    ASSERT_NE(backComp, nullptr);
    EXPECT_EQ(backComp->GetName(), QStringLiteral("配电箱"));
    EXPECT_EQ(backComp->GetDigitizerType(), tdtPoint);
    // The classes are written with the component but, as for every component, not taken back
    // from the file.
    // Labels are not saved: the shape gets a new one that knows it again.
    TCaBluePrint* backPage = pageOf(back);
    auto* backShape = dynamic_cast<TCaDigitizerShape*>(back->FindItemByIDPath(shapePath));
    ASSERT_NE(backShape, nullptr);
    // The label is created anew, and its owner is compared by path with the shape that was saved,
    // which shows the connection works on loaded objects too.
    m.ShowLabel(backPage, backShape, true);
    auto* backLabel = dynamic_cast<TCaLabel*>(backShape->GetCaLabel());
    ASSERT_NE(backLabel, nullptr);
    ASSERT_NE(backLabel->GetOwnerShape(), nullptr);
    EXPECT_EQ(backLabel->GetOwnerShape()->GetIDPath(), shapePath);
    EXPECT_TRUE(backLabel->GetVisible());
}

// The counter tells a double registration from a single one: were the form kept twice, one
// notification would raise Shown to 2. After removal a further notification must leave it at 1.
TEST_F(CreateComponentTest, AssistantFormsAreAddedOnceAndRemoved)
{
    struct TForm : QObject, ICaAssitantFrm {
        void ShowForm() override { ++Shown; }
        void HideForm() override { }
        int Shown = 0;
    } form;
    Mediator().AddAssistantObj(&form);
    Mediator().AddAssistantObj(&form);
    Mediator().NotifyAssitantFrm(true);
    EXPECT_EQ(form.Shown, 1);
    Mediator().RemoveAssistantObj(&form);
    Mediator().NotifyAssitantFrm(true);
    EXPECT_EQ(form.Shown, 1);
}
