// Duct end-cap areas as "计算风管堵头" computes them: the question answered in TfrmAskForDispose,
// then each duct line's open ends (free, or at air outlets only) give it an end-cap area.
#include "ViewDrawingSupport.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "Drawing/view/fmAskForDispose.h"
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

using namespace viewtest;

namespace {

// Each test lays ducts and devices so that their ends meet by coordinates, runs the calculation
// through its dialog and reads back the 风管堵头面积 of every duct of interest. That parameter starts as
// "7", a value no tested duct computes to: "7" afterwards means the duct was skipped, "0" that it
// was computed and found closed. Ducts and devices must be in place before Run, since the result
// depends on what lies at each end.
class ViewDuctEndCapTest : public DrawingViewTest {
protected:
    // The category goes on both the set and its template, and the units on the template's
    // parameters, before any component is created from the set. AddSet leaves all of these out.
    // The area gets mm2 and the other parameters mm.
    TCaComponentSet* Set(const QString& AName, const QString& ACategory, TDigitizerType AType,
                         const std::vector<TParamValue>& AParams = {}, const QString& ASubClass = QString())
    {
        TCaComponentSet* set = AddSet(AName, AType, AParams, ASubClass);
        set->SetCompCategory(ACategory);
        TCaTemplateComponent* temp = set->GetTemplateComponent(0);
        temp->SetCompCategory(ACategory);
        for (const TParamValue& p : AParams)
            temp->GetParamList()->GetItemByCode(p.Code)->SetUnits(p.Code == QStringLiteral("风管堵头面积") ? "mm2" : "mm");
        return set;
    }
    // Every call makes a set of its own under the same name. One open end is worth 500 * 320 =
    // 160000.
    TCaComponentSet* RectDuct()
    {
        return Set("矩形风管500*320", "矩形风管", tdtLines, {{"风管宽度", "500"}, {"风管高度", "320"}, {"风管堵头面积", "7"}});
    }
    // Draw works on FPage, so another page is put there for the call and the shown one is restored
    // right after. Calc runs again because the one in Place came before the component had a shape.
    TCaComponent* Duct(TCaComponentSet* ASet, std::initializer_list<TGPointF> APoints, TCaBluePrint* APage = nullptr)
    {
        TCaComponent* comp = Place(ASet);
        TCaBluePrint* keep = FPage;
        if (APage)
            FPage = APage;
        Draw(comp, TCaShapeLine::StaticClass(), APoints);
        FPage = keep;
        comp->Calc();
        return comp;
    }
    // Puts a one-point device at AAt; the tests give it the exact coordinates of a duct end.
    void Device(const QString& ACategory, TGPointF AAt)
    {
        Draw(Place(Set(ACategory + "1", ACategory, tdtPoint)), TCaShapePoint::StaticClass(), {AAt});
    }
    static QString Cap(TCaComponent* AComp)
    {
        return AComp->GetParamList()->GetItemByCode(QStringLiteral("风管堵头面积"))->GetParamExpr();
    }
    // "计算风管堵头" answered with the scope, or cancelled; the messages shown.
    QStringList Run(bool AAllProject, bool AOk = true)
    {
        WhenModal<TfrmAskForDispose>([AAllProject, AOk](TfrmAskForDispose* AForm) {
            EXPECT_EQ(AForm->windowTitle(), QStringLiteral("询问"));
            EXPECT_TRUE(AForm->curBP->isChecked());
            EXPECT_FALSE(AForm->cbBudget->isVisible());
            (AAllProject ? AForm->allProject : AForm->curBP)->click();
            QTest::mouseClick(AOk ? AForm->btnOk : AForm->btnCancel, Qt::LeftButton);
        });
        Asked.clear();
        View().CalcDuctArea();
        return Asked;
    }
    static QString Done(int ACount) { return QStringLiteral("计算完毕！共%1个风管增加算堵头面积！").arg(ACount); }
};

} // namespace

// One free end gives 160000 and two give 2 * 160000 = 320000. The message counts two ducts: the
// round one is closed at both ends, and the flexible one is left out although its far end at (700,
// 300) is free.
TEST_F(ViewDuctEndCapTest, OpenEndsGiveTheAreaInTheWidthsSquareUnit)
{
    TCaComponent* oneEnd = Duct(RectDuct(), {{100, 100}, {300, 100}});
    TCaComponent* bothEnds = Duct(RectDuct(), {{100, 400}, {300, 400}});
    TCaComponent* round = Duct(Set("圆形风管400", "圆形风管", tdtLines, {{"风管直径", "400"}, {"风管堵头面积", "7"}}),
                               {{500, 100}, {700, 100}});
    // Each first end is closed by a fan; the round duct's last end goes on into a duct.
    Device("风机", {100, 100});
    Device("风机", {500, 100});
    Duct(Set("柔性风管1", "矩形风管", tdtLines, {{"风管宽度", "100"}, {"风管高度", "100"}, {"风管堵头面积", "7"}}, "柔性风管"),
         {{700, 100}, {700, 300}});
    EXPECT_EQ(Run(false), QStringList{Done(2)});
    EXPECT_EQ(Cap(oneEnd), QStringLiteral("160000"));
    EXPECT_EQ(Cap(bothEnds), QStringLiteral("320000"));
    EXPECT_EQ(Cap(round), QStringLiteral("0")) << "closed by a fan and by the flexible duct";
}

// The area is that of the circle: pi * 200 * 200 = 125663.70614359..., written as 125663.706144.
TEST_F(ViewDuctEndCapTest, ARoundDuctWithOneFreeEndIsRoundedToSixDecimals)
{
    TCaComponent* round = Duct(Set("圆形风管400", "圆形风管", tdtLines, {{"风管直径", "400"}, {"风管堵头面积", "7"}}),
                               {{500, 100}, {700, 100}});
    Device("风机", {500, 100});
    EXPECT_EQ(Run(false), QStringList{Done(1)});
    EXPECT_EQ(Cap(round), QStringLiteral("125663.706144"));
}

// The duct "closed" starts on another duct and ends at a fan, so it gets 0. "onDuct" has only its
// far end open, and "outlet" only the end at the 风口, so each gets a single 160000.
TEST_F(ViewDuctEndCapTest, AnEndAtAnAirOutletIsOpenAndOneOnADuctOrFanIsNot)
{
    TCaComponent* closed = Duct(RectDuct(), {{100, 100}, {300, 100}});
    // The first end of "closed" lies on this one, whose far end is clear of the 500 wide band.
    TCaComponent* onDuct = Duct(RectDuct(), {{100, 100}, {100, 700}});
    Device("风机", {300, 100});
    TCaComponent* outlet = Duct(RectDuct(), {{400, 500}, {600, 500}});
    Device("风口", {400, 500});
    Device("风机", {600, 500});
    const QStringList shown = Run(false);
    EXPECT_EQ(Cap(closed), QStringLiteral("0"));
    EXPECT_EQ(Cap(outlet), QStringLiteral("160000")) << "the air outlet leaves its end open";
    EXPECT_EQ(Cap(onDuct), QStringLiteral("160000")) << "its far end is free";
    // The second duct has its far end free; the first and "outlet"'s fan end do not count.
    EXPECT_EQ(shown, QStringList{Done(2)});
}

// Both keep "7" and not "0", which shows that they are passed over and not computed as closed.
TEST_F(ViewDuctEndCapTest, FlexibleAndOnePointDuctsAreLeftAlone)
{
    TCaComponent* flexible = Duct(Set("柔性风管1", "矩形风管", tdtLines,
                                      {{"风管宽度", "100"}, {"风管高度", "100"}, {"风管堵头面积", "7"}}, "柔性风管"),
                                  {{100, 100}, {300, 100}});
    TCaComponent* dot = Duct(RectDuct(), {{500, 500}});
    EXPECT_EQ(Run(false), QStringList{Done(0)});
    EXPECT_EQ(Cap(flexible), QStringLiteral("7"));
    EXPECT_EQ(Cap(dot), QStringLiteral("7"));
}

// The runs build on each other: a cancelled one, one for the shown page, then one for the project.
// The last still counts two although the first page's duct already has its area, so a repeated run
// computes and counts it again.
TEST_F(ViewDuctEndCapTest, TheWholeProjectCountsDuctsOfEveryPageAndCancelChangesNothing)
{
    TCaBluePrint* second = AddPage(WritePng(QStringLiteral("second.png"), 1000, 800), QStringLiteral("二层"));
    TCaComponent* here = Duct(RectDuct(), {{100, 100}, {300, 100}});
    TCaComponent* there = Duct(RectDuct(), {{100, 100}, {300, 100}}, second);
    EXPECT_EQ(Run(true, false), QStringList{}) << "cancelled";
    EXPECT_EQ(Cap(here), QStringLiteral("7"));
    EXPECT_EQ(Cap(there), QStringLiteral("7"));
    EXPECT_EQ(Run(false), QStringList{Done(1)});
    EXPECT_EQ(Cap(there), QStringLiteral("7")) << "only the current page";
    EXPECT_EQ(Run(true), QStringList{Done(2)}) << "two ducts with both ends open: ducts are counted, not ends";
    EXPECT_EQ(Cap(here), QStringLiteral("320000"));
    EXPECT_EQ(Cap(there), QStringLiteral("320000"));
}

// PipeCalcResult asks through the same form with a text of its own. Each page has one conduit
// ending at one lamp, so the number of lamp boxes tells how many pages were covered.
TEST_F(ViewDuctEndCapTest, BoxCountsGoOverThePagesOfTheChosenScope)
{
    TCaBluePrint* second = AddPage(WritePng(QStringLiteral("second.png"), 1000, 800), QStringLiteral("二层"));
    TCaComponentSet* conduit = Set("SC20", "配管", tdtLines, {}, "电气配管");
    TCaComponentSet* lamp = Set("吸顶灯", "照明器具", tdtPoint);
    // The list copies both page pointers before the loop starts, so changing FPage inside it does
    // not alter which pages are visited.
    for (TCaBluePrint* page : {FPage, second}) {
        TCaBluePrint* keep = FPage;
        FPage = page;
        // The conduit's last point is the lamp's point, which is what gives the page its lamp box.
        Draw(Place(conduit), TCaShapeLine::StaticClass(), {{100, 100}, {400, 100}});
        Draw(Place(lamp), TCaShapePoint::StaticClass(), {{400, 100}});
        FPage = keep;
    }
    const auto run = [this](bool AAllProject, bool AOk) {
        WhenModal<TfrmAskForDispose>([AAllProject, AOk](TfrmAskForDispose* AForm) {
            EXPECT_TRUE(AForm->Label1->text().startsWith(QStringLiteral("该功能计算导管的开关盒")));
            EXPECT_FALSE(AForm->cbLoop->isVisible());
            (AAllProject ? AForm->allProject : AForm->curBP)->click();
            QTest::mouseClick(AOk ? AForm->btnOk : AForm->btnCancel, Qt::LeftButton);
        });
        Asked.clear();
        View().PipeCalcResult();
        return Asked;
    };
    const auto lamps = [](int ACount) {
        // Only the lamp boxes vary; the other kinds are expected to stay 0 in every run.
        return QStringList{QStringLiteral("计算完毕！本次计算共生成0个开关盒，0个插座盒，%1个灯头盒，0个过路盒。").arg(ACount)};
    };
    EXPECT_EQ(run(true, false), QStringList{});
    EXPECT_EQ(run(false, true), lamps(1));
    // The first page counts again although the run before already covered it, so the total is 2
    // and not 1.
    EXPECT_EQ(run(true, true), lamps(2));
}
