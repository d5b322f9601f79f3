// The page tree view over a real project: which rows a bind makes, the summed quantity of a
// set on a page and the deletion of a set's shapes on one page.
#include "SelectionTestSupport.h"
#include "BusiModel/foundation/unCaUnitExchanger.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/shapes/unCaShapeDefineRegion.h"
#include "Shell/pages/unCaBluePrintPageView.h"
#include "CommForm/unCaCustomHint.h"
#include "Shell/pages/fmPages.h"
#include <QApplication>
#include <QColorDialog>
#include <QTest>
#include <QTimer>

using namespace controllertest;

namespace {

// Rows are made only by a bind, so a test first changes the project and then calls Rows() to bind
// again. Between binds a row already fetched still answers from its page or set.
class PageViewTest : public SelectionFixture {
protected:
    void SetUp() override
    {
        SelectionFixture::SetUp();
        // The base SetUp has to run first, because the project and its page list come from it.
        // FSet is then redirected to a set that can be drawn as lines, and the tests use that one.
        FSet = LineSet(QStringLiteral("灯具"));
        FView.SetDataObject(Pages());
    }
    // A set whose components are drawn as lines (the fixture's own set is left empty).
    TCaComponentSet* LineSet(const QString& AName) { return TypedSet(AName, QStringLiteral("管道"), tdtLines); }
    // The rows as "page name" and "  set name (sections)" texts.
    QStringList Rows()
    {
        // EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value.
        // After a failed bind the texts are still collected from whatever rows are there.
        EXPECT_EQ(FView.DataViewBind(), 0);
        QStringList rows;
        for (int i = 0; i < FView.Count(); ++i) {
            if (auto* page = dynamic_cast<TCaBluePrintPageViewItem*>(FView.GetItem(i)))
                rows << page->GetBluePrintName();
            else if (auto* set = dynamic_cast<TCaComponentSetPageViewItem*>(FView.GetItem(i)))
                rows << QStringLiteral("  %1 (%2)").arg(set->GetDigitizerName()).arg(set->Count());
        }
        return rows;
    }
    // AIndex counts page rows and set rows together, so 1 is the first set row under an unfolded
    // first page. A page row gives null.
    TCaComponentSetPageViewItem* SetRow(int AIndex)
    {
        return dynamic_cast<TCaComponentSetPageViewItem*>(FView.GetItem(AIndex));
    }
    // Draw takes no page, so the target page is made current first, and it stays current
    // afterwards. The line runs from (X, 0) to (X + 100, 0).
    TCaDigitizerShape* DrawOn(TCaBluePrint* APage, TCaComponent* AComp, double X)
    {
        Pages()->SetCurrentID(APage->GetID());
        return Draw(AComp, TCaShapeLine::StaticClass(), {{X, 0}, {X + 100, 0}});
    }

    TCaBluePrintPageView FView;
};

TEST_F(PageViewTest, RowsFollowThePagesTheirSetsAreDrawnOnInSetListOrder)
{
    TCaBluePrint* second = AddPage(QStringLiteral("二层平面"));
    TCaComponentSet* virtualPipes = LineSet(QStringLiteral("虚拟管道"));
    TCaComponentSet* onlySecond = LineSet(QStringLiteral("电缆"));
    (void)LineSet(QStringLiteral("空的"));
    // This set is created just like FSet except for its name and is drawn on the first page, yet
    // the expected rows leave it out. The last set made above is missing for another reason:
    // nothing of it is drawn.
    DrawOn(FPage, Place(virtualPipes), 0);
    DrawOn(FPage, Place(FSet), 0);
    // One component with a shape on each page makes its set appear under both. The first page
    // counts 2 sections of FSet, this one and the one drawn before it, and the second page counts
    // 1.
    TCaComponent* both = Place(FSet);
    DrawOn(FPage, both, 10);
    DrawOn(second, both, 20);
    DrawOn(second, Place(onlySecond), 0);

    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("一层平面"), QStringLiteral("  灯具 (2)"), QStringLiteral("二层平面"),
                                   QStringLiteral("  灯具 (1)"), QStringLiteral("  电缆 (1)")}));
    // The row order is page, set, page, set, set, so indexes 1 and 4 are the first page's only set
    // and the second page's last set. Each set row knows the page it stands under.
    EXPECT_EQ(SetRow(1)->GetBluePrint()->GetID(), FPage->GetID());
    EXPECT_EQ(SetRow(4)->GetBluePrint()->GetID(), second->GetID());

    // Folding is the page's own state: the next bind leaves its set rows out, unfolding adds them back.
    auto* firstRow = dynamic_cast<TCaBluePrintPageViewItem*>(FView.GetItem(0));
    ASSERT_NE(firstRow, nullptr);
    // The row passes the fold on to the page, so the state survives the next bind, which leaves 4
    // of the 5 rows.
    firstRow->SetExpanded(false);
    EXPECT_FALSE(FPage->GetExpanded());
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("一层平面"), QStringLiteral("二层平面"), QStringLiteral("  灯具 (1)"),
                                   QStringLiteral("  电缆 (1)")}));
    // The argument is not the fold state: after Expand(false) the page is unfolded and all 5 rows
    // are back.
    FPage->Expand(false);
    EXPECT_EQ(Rows().size(), 5);

    // A refused page takes its set rows with it; a refused set row goes alone.
    FView.OnBeforeDataItemBind = [&](TObject* AItem, bool& CanBind) {
        // CanBind is written only for the kind of row each test matches, so other rows keep the
        // value they came with. Refusing the first page and the cable set leaves two of the five
        // rows.
        if (auto* page = dynamic_cast<TCaBluePrintPageViewItem*>(AItem))
            CanBind = page->GetBluePrintName() != QStringLiteral("一层平面");
        if (auto* set = dynamic_cast<TCaComponentSetPageViewItem*>(AItem))
            CanBind = set->GetDigitizerName() != QStringLiteral("电缆");
    };
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("二层平面"), QStringLiteral("  灯具 (1)")}));
}

TEST_F(PageViewTest, ABindOverAnythingButAProjectsPageListFailsEmpty)
{
    DrawOn(FPage, Place(FSet), 0);
    // The view must hold rows before the failing bind, otherwise the count of 0 below would not
    // show that old rows are dropped.
    ASSERT_EQ(Rows().size(), 2);
    // This list belongs to no project, which is enough for the bind to answer -1 although the
    // object has the right type.
    TCaBluePrintList loose;
    FView.SetDataObject(&loose);
    EXPECT_EQ(FView.DataViewBind(), -1);
    EXPECT_EQ(FView.Count(), 0);
    FView.SetDataObject(nullptr);
    EXPECT_EQ(FView.DataViewBind(), -1);
    // With no data object the text getter gives an empty string and the setter refuses with -1.
    EXPECT_EQ(FView.GetViewDataString(), QString());
    EXPECT_EQ(FView.SetViewDataString(QStringLiteral("x")), -1);
    EXPECT_EQ(FView.GetDataViewName(), QStringLiteral("TCaBluePrintPageView"));
}

TEST_F(PageViewTest, ItemsOfTheWrongKindAnswerNeutralValues)
{
    TCaBluePrintPageViewItem page;
    // A page row is handed a set, and further down a set row is handed a page. Every getter must
    // notice the wrong kind and answer its empty value: an empty string, false, 0, null or mdNone.
    page.SetDataObj(FSet);
    EXPECT_EQ(page.GetBluePrintID(), QString());
    EXPECT_FALSE(page.GetHasShape());
    EXPECT_FALSE(page.GetExpanded());
    EXPECT_EQ(page.GetScaleMode(), mdNone);
    // Nothing can be compared after this call or after DeleteSectionShape below; the test requires
    // only that they return when the object is of the wrong kind.
    page.SetShowShape(false);
    TCaComponentSetPageViewItem set;
    set.SetDataObj(FPage);
    EXPECT_EQ(set.GetDigitizerName(), QString());
    EXPECT_EQ(set.GetDigitizerValue(), 0.0);
    EXPECT_EQ(set.GetComponent(), nullptr);
    EXPECT_EQ(set.GetBaseShape(), nullptr);
    EXPECT_FALSE(set.GetVisible());
    set.DeleteSectionShape();
    EXPECT_EQ(set.GetDigitizerType(), 0);
}

TEST_F(PageViewTest, PageRowsAnswerScalesSelectionAndShapes)
{
    TCaBluePrint* second = AddPage(QStringLiteral("二层平面"));
    ASSERT_EQ(Rows().size(), 2);
    // The row is fetched once and used to the end without another bind, so each answer below must
    // be read from the page at the time of the call.
    auto* row = dynamic_cast<TCaBluePrintPageViewItem*>(FView.GetItem(0));
    EXPECT_FALSE(row->GetHasShape());
    EXPECT_EQ(row->GetScaleMode(), mdNone);
    // One scale alone gives mdHorz, and only both together give mdAll.
    FPage->SetHorizontalScale(100);
    EXPECT_EQ(row->GetScaleMode(), mdHorz);
    FPage->SetVerticalScale(100);
    EXPECT_EQ(row->GetScaleMode(), mdAll);
    // The other page is selected first, so that selecting through the row has something to clear.
    second->SetSelected(true);
    row->SetSelected(true);
    EXPECT_TRUE(FPage->GetSelected());
    EXPECT_FALSE(second->GetSelected()) << "selecting a page clears the others";
    DrawOn(FPage, Place(FSet), 0);
    EXPECT_TRUE(row->GetHasShape());
    row->SetShowShape(false);
    EXPECT_FALSE(FPage->GetShowShape());
}

TEST_F(PageViewTest, TheQuantityCountsShadowsRegionsAndSameNamedVerticalLengths)
{
    // The vertical lengths are given in metres while the sum counts millimetres. With the
    // coefficients 1 for m and 0.001 for mm, a length of 3 m becomes 3 / 0.001 = 3000.
    auto units = std::make_unique<TCaUnitExchanger>();
    for (auto [name, coef] : {std::pair{"m", 1.0}, std::pair{"mm", 0.001}}) {
        auto unit = std::make_unique<TCaUnitItem>();
        unit->SetName(QString::fromLatin1(name));
        unit->SetNationUnit(QStringLiteral("m"));
        unit->SetCoef(coef);
        unit->SetOwner(units.get());
        units->Add(unit.release());
    }
    // The exchanger is global, so the current one is set aside here and moved back at the end of
    // the test.
    std::unique_ptr<TCaUnitExchanger> saved = std::move(UnitExchanger);
    UnitExchanger = std::move(units);

    TCaComponentSet* pipes = TypedSet(QStringLiteral("给水管"), QStringLiteral("管道"), tdtLines);
    TCaComponent* line = Place(pipes);
    DrawOn(FPage, line, 0);
    ASSERT_EQ(Rows().size(), 2);
    TCaComponentSetPageViewItem* row = SetRow(1);
    ASSERT_NE(row, nullptr);
    // The drawn length is read from the section instead of being written as a number, so the sums
    // below hold whatever the page's scale makes of the line. If it were 100, the row would answer
    // 100, 6100, 6300 and 12600 in turn.
    const double measured = line->GetSectionShapeList()->GetSection(0)->GetDigitizerValue();
    EXPECT_DOUBLE_EQ(row->GetDigitizerValue(), measured);

    // The device is placed but not drawn, so FSet gets no row and the pipe row fetched above stays
    // valid.
    TCaComponent* device = Place(FSet);
    // Makes a pipe component with a vertical length of 3 m, gives it to the device and lets the
    // line refer to it by ID path. The device owns the piece and the line holds only the path.
    auto vertical = [&](const QString& AName) {
        std::unique_ptr<TCaBaseItem> item = pipes->CreateComponent(cdHorizontal, false);
        auto* sub = dynamic_cast<TCaComponent*>(item.release());
        sub->SetOwner(device);
        // The pointer released above gets an owner again here, and its owner link is set before it
        // enters the list.
        EXPECT_GE(device->IOwningList::Add(std::unique_ptr<TCaComponent>(sub)), 0);
        sub->SetName(AName);
        (void)sub->GetParamList()->AddTestParam(QStringLiteral("垂直长度"), QStringLiteral("3"), QStringLiteral("m"),
                                                QStringLiteral("属性"), ptNumber, pitCommon, etEditBox);
        sub->GetParamList()->SetParamExpr(QStringLiteral("垂直长度"), QStringLiteral("3"));
        // The expression has just been set, so it is calculated before the quantity is read.
        sub->GetParamList()->Calc();
        line->AddVerticalSubComp(sub->GetIDPath());
    };
    // Two pieces carry the line's name and one does not. Only the namesakes count, which gives 2 ×
    // 3000 = 6000.
    vertical(line->GetName());
    vertical(line->GetName());
    vertical(QStringLiteral("别的管"));
    EXPECT_DOUBLE_EQ(row->GetDigitizerValue(), measured + 6000);

    (void)line->CreateShadowSectionShape();
    (void)line->CreateShadowSectionShape();
    // Two shadows and the line itself make three times the drawn length. The vertical part is not
    // multiplied by them.
    ASSERT_EQ(line->GetShadowCount(), 2);
    EXPECT_DOUBLE_EQ(row->GetDigitizerValue(), measured * 3 + 6000);

    auto* region = dynamic_cast<TCaRegionShape*>(FPage->NewRegionShape(TCaShapeDefineRegion::StaticClass()));
    ASSERT_NE(region, nullptr);
    dynamic_cast<TCaShapeDefineRegion*>(region->ShapeGraphic())->SetCoefficient(2);
    // The line is tied to the region by ID path. The region's coefficient multiplies the whole
    // sum, vertical lengths included.
    line->GetRegionShapeIDPathList() << region->GetIDPath();
    ASSERT_DOUBLE_EQ(line->GetRegionCoefficientCount(), 2);
    EXPECT_DOUBLE_EQ(row->GetDigitizerValue(), (measured * 3 + 6000) * 2);

    UnitExchanger = std::move(saved);
}

TEST_F(PageViewTest, DeletingASetOnOnePageLeavesItsOtherPagesAndRecordsOneStep)
{
    TCaBluePrint* second = AddPage(QStringLiteral("二层平面"));
    TCaComponent* a = Place(FSet);
    TCaComponent* b = Place(FSet);
    DrawOn(FPage, a, 0);
    DrawOn(FPage, b, 10);
    DrawOn(second, b, 20);
    // A component keeps a list of page paths besides its shapes. It is filled here so that the
    // deletion can be seen to take the page out of it.
    a->AddBluePrintIDPath(FPage->GetIDPath());
    b->AddBluePrintIDPath(FPage->GetIDPath());
    b->AddBluePrintIDPath(second->GetIDPath());
    ASSERT_EQ(Rows().size(), 4);
    TCaComponentSetPageViewItem* row = SetRow(1);
    ASSERT_EQ(row->GetBluePrint(), FPage);
    row->ImageMediator = &Mediator();
    // Two shapes, one of each component, go in a single deletion, and the history may grow by one
    // step only.
    const int before = History().Count();

    row->DeleteSectionShape();
    EXPECT_EQ(History().Count(), before + 1);
    EXPECT_EQ(FPage->GetDigitizerShapeList()->Count(), 0);
    EXPECT_EQ(second->GetDigitizerShapeList()->Count(), 1);
    EXPECT_EQ(b->GetBluePrintIDPathList(), QStringList{second->GetIDPath()}) << "the page is off every component";
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("一层平面"), QStringLiteral("二层平面"), QStringLiteral("  灯具 (1)")}));
}

} // namespace

namespace {

// Clicks on a set row of the panel (without a drawing view): the set becomes the drawing
// target with its shapes selected; the visibility icon and the colour box change the set.
TEST_F(PageViewTest, ASetRowClickMakesItsSetCurrentAndItsIconsChangeTheSet)
{
    (void)AddPage(QStringLiteral("二层平面"));
    TCaComponent* comp = Place(FSet);
    TCaDigitizerShape* shape = DrawOn(FPage, comp, 0);
    TfrmPages panel;
    panel.resize(300, 200);
    panel.show();
    panel.UpdateFrm();
    QApplication::processEvents();
    // The rows are the first page, its set and the second page, so item 1 is the set row clicked
    // below.
    ASSERT_EQ(panel.lbList->count(), 3);
    // AX counts from the row's left edge. The item is looked up again at each click because a
    // click may have rebuilt the list.
    auto click = [&](int AX) {
        const QRect r = panel.lbList->visualItemRect(panel.lbList->item(1));
        QTest::mouseClick(panel.lbList->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.left() + AX, r.center().y()));
        QApplication::processEvents();
    };
    click(60);
    EXPECT_EQ(Sets()->GetCurrentCompSet(), FSet);
    EXPECT_EQ(Sets()->GetCurrentClickCompSet(), FSet);
    EXPECT_EQ(FPrj->GetCaComponentList()->GetCurrentCaComponent(), comp);
    EXPECT_EQ(FPage->GetCurBaseShape(), shape);
    EXPECT_TRUE(FPage->GetSelected());
    EXPECT_EQ(Pages()->GetCurrentID(), FPage->GetID());

    // FHideRight and FColorRight are the right edges of the two icons, and 8 pixels to the left of
    // an edge lands inside its icon.
    ASSERT_GT(panel.FHideRight, 16);
    // The flag is cleared so that only the click on the icon can set it again.
    FPrj->SetDirty(false);
    ASSERT_TRUE(FSet->GetVisibleWithBluePrint(FPage->GetIDPath()));
    click(panel.FHideRight - 8);
    EXPECT_FALSE(FSet->GetVisibleWithBluePrint(FPage->GetIDPath()));
    EXPECT_TRUE(FPrj->GetDirty());

    // The colour dialog is modal and holds up the click until it closes. The timer is therefore
    // started beforehand and fires inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->setCurrentColor(QColor(0, 128, 0));
        dialog->accept();
    });
    click(panel.FColorRight - 8);
    // Green 128 is 0x80 in the middle byte, so the value reads the same with red or blue in the
    // lowest byte.
    EXPECT_EQ(FSet->GetCompColor(), 0x008000);
}

// A name wider than its room gets the hint; a short one and leaving the list take it down.
TEST_F(PageViewTest, LongNamesGetTheirHintAndShortOnesNone)
{
    FPage->SetName(QStringLiteral("一层平面图（电气照明及插座布置，含应急照明与疏散指示系统）"));
    (void)AddPage(QStringLiteral("二层"));
    TfrmPages panel;
    panel.resize(220, 200);
    panel.show();
    panel.UpdateFrm();
    QApplication::processEvents();
    ASSERT_EQ(panel.lbList->count(), 2);
    EXPECT_EQ(panel.CustomHint()->GetDelay(), 1500);
    EXPECT_EQ(panel.CustomHint()->GetHideAfter(), 5000);
    const QRect first = panel.lbList->visualItemRect(panel.lbList->item(0));
    // The hint is updated directly, without mouse moves, and it counts as showing at once, without
    // waiting for the delay.
    panel.UpdateItemHint(first.center());
    EXPECT_EQ(panel.CurrIndex(), 0);
    EXPECT_TRUE(panel.CustomHint()->ShowingHint());
    EXPECT_EQ(panel.CustomHint()->GetTitle(), FPage->GetName());
    panel.UpdateItemHint(panel.lbList->visualItemRect(panel.lbList->item(1)).center());
    EXPECT_EQ(panel.CurrIndex(), 1);
    EXPECT_FALSE(panel.CustomHint()->ShowingHint());
    // This point lies below the last of the two rows, so no row is current.
    panel.UpdateItemHint(QPoint(5, 190));
    EXPECT_EQ(panel.CurrIndex(), -1);
}

} // namespace
