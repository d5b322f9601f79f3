// The project component: its defaults, its blueprints and its place in the current loop.
#include "SectionTestSupport.h"
#include "BusiModel/components/unCaLoopIntf.h"
#include "BusiModel/geometry/unCaDrawSetting.h"

namespace {

// Adds nothing to SectionTest; the separate name keeps these tests in a group of their own.
class ProjectComponentTest : public SectionTest { };

// A loop list with one current loop that records the components it takes.
class TTestLoop : public TObject, public ICaLoop {
public:
    QString FullLoopCode() const override { return QStringLiteral("WL1"); }
    QString GetIDPath() const override { return QStringLiteral("9\\8"); }
    // Records the bare pointer and nothing else. RemoveComp is ignored, so the size of Comps
    // counts the joins and never drops.
    void AddComp(TObject* AComp) override { Comps.push_back(AComp); }
    void RemoveComp(TObject*) override { }
    bool GetVisible() const override { return Visible; }
    void SetVisible(bool Value) override { Visible = Value; }
    void SetMainMaterial(TObject*) override { }
    QString GetSpec() const override { return QStringLiteral("电气"); }
    std::vector<TObject*> Comps;
    bool Visible = false;
};

// Answers GetCurLoop from Current and its two loop lookups with null, so the one loop a component
// can reach here is the one a test puts into Current. The pointer is borrowed, and the test keeps
// the loop alive.
class TTestLoopList : public TObject, public ICaLoopList {
public:
    TObject* GetCurLoop() const override { return Current; }
    void SetCurLoop(TObject* Value) override { Current = Value; }
    QString GetSpec() const override { return QStringLiteral("电气"); }
    TObject* GetLoopByFullLoopCode(const QString&) const override { return nullptr; }
    TObject* GetSameLoop(TObject*) const override { return nullptr; }
    void GetRecordList(QStringList&, QStringList&) const override { }
    void CreateCompRelation() override { }
    void FixLoopCompIDPath() override { }
    void InitElectricLoopList() override { }
    void InitWaterLoopList() override { }
    void InitFireControlLoopList() override { }
    void InitAirConditionLoopList() override { }
    void InitWeakElectricLoopList() override { }
    void InitOtherLoopList() override { }
    TObject* Current = nullptr;
};

} // namespace

TEST_F(ProjectComponentTest, ANewComponentHasItsDefaults)
{
    // Made directly instead of through NewComp, so no owner, name or drawing type is given before
    // the getters are read.
    TCaComponent comp;
    EXPECT_TRUE(comp.GetVisible());
    EXPECT_TRUE(comp.GetIsPrjBondVal());
    EXPECT_EQ(comp.GetCompDirect(), cdHorizontal);
    EXPECT_EQ(comp.GetDigitizerType(), tdtUnDefine) << "no drawing type parameter yet";
    EXPECT_EQ(comp.GetOldSummaryIndex(), -1);
    EXPECT_EQ(comp.GetStartPointIndex(), -1);
    EXPECT_FALSE(comp.GetLocationModified());
    EXPECT_FALSE(comp.GetShowLineHint());
    EXPECT_FALSE(comp.GetIsShadowMasterComp());
    EXPECT_EQ(comp.GetShadowCount(), 0);
    EXPECT_EQ(comp.GetCompSetSoure(), ctProject);
    // Compared with the shared drawing setting and not with a fixed number, so the check holds for
    // whatever line width that setting carries.
    EXPECT_EQ(comp.GetShapeLineWidth(), TCaDrawSetting::GetInstance().GetGraphicsSetting()->GetLineWidth());
    EXPECT_EQ(comp.GetSectionShapeList()->Count(), 0);
    EXPECT_EQ(comp.GetCompQtyStatList(), nullptr) << "the quantity lines are made by class name";
    EXPECT_EQ(comp.GetPrjFileVer(), QString());
    EXPECT_EQ(comp.GetBluePrintNameStr(), QString());
    comp.SetAxisDir(QStringLiteral("X"));
    EXPECT_EQ(comp.GetAxisDir(), QString()) << "the axis direction is not set by hand";
    // The same answers through the interface the shapes use.
    ICaComponent* intf = &comp;
    EXPECT_EQ(intf->GetDigitizerType(), tdtUnDefine);
    EXPECT_EQ(intf->GetFirstBluePrintIDPath(), QString());
    EXPECT_EQ(intf->GetShadowShapeTemplet(), nullptr);
}

TEST_F(ProjectComponentTest, TheDrawingTypeIsReadOnceAndNamesTheGraphicClass)
{
    TCaComponent* run = NewComp(QStringLiteral("管"), QStringLiteral("线"));
    EXPECT_EQ(run->GetDigitizerType(), tdtLines);
    EXPECT_EQ(run->GetDigitizerShapeClassName(), "TCaShapeLine");
    const std::pair<TDigitizerType, const char*> cases[] = {
        {tdtNone, "TCaShapeNone"}, {tdtPoint, "TCaShapePoint"}, {tdtSegment, "TCaShapeSegment"},
        {tdtArea, "TCaShapeArea"}, {tdtNote, ""}};
    // The component still has the parameter text 线 it was made with, yet the class name follows
    // each type set here. A type once known is not worked out from the parameter again. The note
    // type is the one in the table without a graphic class name.
    for (const auto& [type, name] : cases) {
        run->SetDigitizerType(type);
        EXPECT_EQ(run->GetDigitizerShapeClassName(), name);
    }
    // A drawing type text that is not recognised raises no error: the type stays undefined and the
    // class name stays empty.
    TCaComponent* odd = NewComp(QStringLiteral("怪"), QStringLiteral("圆"));
    EXPECT_EQ(odd->GetDigitizerType(), tdtUnDefine);
    EXPECT_EQ(odd->GetDigitizerShapeClassName(), QString());
}

TEST_F(ProjectComponentTest, BlueprintPathsAreKeptOnceAndSharedWithTheSubComponents)
{
    TCaComponent* comp = NewComp(QStringLiteral("桥架"));
    comp->AddBluePrintIDPath(QStringLiteral("1\\5"));
    // The second add of the same path is dropped, so three adds leave two entries in the order in
    // which they first came.
    comp->AddBluePrintIDPath(QStringLiteral("1\\5"));
    comp->AddBluePrintIDPath(QStringLiteral("1\\6"));
    EXPECT_EQ(comp->GetBluePrintIDPathList(), QStringList({"1\\5", "1\\6"}));
    // Removing a path that is not in the list changes nothing.
    comp->RemoveBluePrintIDPath(QStringLiteral("1\\7"));
    EXPECT_EQ(comp->GetBluePrintIDPathList().size(), 2);
    EXPECT_EQ(comp->GetFirstBluePrintIDPath(), "1\\5");

    auto sub = std::make_unique<TCaComponent>();
    sub->SetOwner(comp);
    // The move below empties sub, so this bare pointer is the only way the rest of the test can
    // reach the sub-component.
    TCaComponent* rawSub = sub.get();
    ASSERT_GE(comp->IOwningList::Add(std::move(sub)), 0);
    // The path goes into the sub-component's own list. Its getter still answers the root's 1\5 and
    // 1\6, while CheckInBluePrint looks at the own list and so finds it under 1\9.
    rawSub->AddBluePrintIDPath(QStringLiteral("1\\9"));
    EXPECT_EQ(rawSub->GetBluePrintIDPathList(), comp->GetBluePrintIDPathList()) << "the root's blueprints";
    EXPECT_EQ(rawSub->GetFirstBluePrintIDPath(), "1\\5");

    QList<TObject*> found;
    comp->CheckInBluePrint(QStringLiteral("1\\9"), found);
    EXPECT_EQ(found, QList<TObject*>({rawSub})) << "its own path list says where the sub-component lies";

    // The two saves only note which path replaces which; the list changes when
    // ReplaceBluePrintIDPath runs. Both old paths lead to 1\50, and the result holds it once.
    comp->SaveMergeBluePrintIDPath(QStringLiteral("1\\5"), QStringLiteral("1\\50"));
    comp->SaveMergeBluePrintIDPath(QStringLiteral("1\\6"), QStringLiteral("1\\50"));
    comp->ReplaceBluePrintIDPath();
    EXPECT_EQ(comp->GetBluePrintIDPathList(), QStringList({"1\\50"}));
}

TEST_F(ProjectComponentTest, TwoBlueprintNamesRunTogether)
{
    TTestPageList pages;
    pages.Names.insert(QStringLiteral("1\\5"), QStringLiteral("一层"));
    pages.Names.insert(QStringLiteral("1\\6"), QStringLiteral("二层"));
    // The project gets the address of a local object. It must be taken out again before the test
    // body ends, because the project lives on until the fixture is torn down.
    FPrj->FLists.insert(QStringLiteral("BluePrintList"), &pages);
    TCaComponent* comp = NewComp(QStringLiteral("桥架"));
    comp->AddBluePrintIDPath(QStringLiteral("1\\5"));
    comp->AddBluePrintIDPath(QStringLiteral("1\\6"));
    EXPECT_EQ(comp->GetBluePrintNameStr(), "一层二层");
    FPrj->FLists.remove(QStringLiteral("BluePrintList"));
}

TEST_F(ProjectComponentTest, DrawingASectionRecordsItsBlueprint)
{
    TCaComponent* comp = NewComp(QStringLiteral("桥架"));
    TSectionPage* second = NewPage(QStringLiteral("二层"));
    DrawLine(comp, 100);
    DrawLine(comp, 100, second);
    // This third line lies on the first page again, so it adds a shape but no path: three shapes,
    // two blueprint paths. The shape list gathers the sections of both pages.
    DrawLine(comp, 50);
    EXPECT_EQ(comp->GetBluePrintIDPathList(), QStringList({FPage->GetIDPath(), second->GetIDPath()}));
    TObjectList shapes(false);
    comp->GetShapeList(&shapes);
    EXPECT_EQ(shapes.Count(), 3);
}

TEST_F(ProjectComponentTest, AComponentGivenAnOwnerJoinsTheCurrentLoopOutsideLoading)
{
    TTestLoop loop;
    TTestLoopList loops;
    loops.Current = &loop;
    FPrj->FCurPrjSpec = QStringLiteral("电气");
    // The key ends in the same text as FCurPrjSpec. Both must be in place before NewComp, since
    // the component joins the loop while it gets its owner.
    FPrj->FLists.insert(QStringLiteral("LoopList/电气"), &loops);
    TCaComponent* comp = NewComp(QStringLiteral("配管"));
    // Stops the test here when nothing joined, because the next line reads the first element.
    ASSERT_EQ(loop.Comps.size(), 1u);
    EXPECT_EQ(loop.Comps[0], comp);
    EXPECT_EQ(comp->GetLoopIDPath(), "9\\8");
    EXPECT_TRUE(loop.Visible) << "a hidden loop is shown";

    // While the status is loading, a new component must not reach AddComp, so the count stays at
    // the one join from above.
    FPrj->SetPrjStatus(psLoading);
    NewComp(QStringLiteral("配线"));
    EXPECT_EQ(loop.Comps.size(), 1u) << "a component read from a file keeps its loop";
    FPrj->SetPrjStatus(psRunning);
    FPrj->FLists.remove(QStringLiteral("LoopList/电气"));
}

TEST_F(ProjectComponentTest, FilterListsTakeNamesAndLoopsOfTheChosenBlueprints)
{
    TCaComponent* pipe = NewComp(QStringLiteral("配管"));
    pipe->AddBluePrintIDPath(QStringLiteral("1\\5"));
    auto sub = std::make_unique<TCaComponent>();
    sub->SetName(QStringLiteral("接线盒"));
    sub->SetOwner(pipe);
    ASSERT_GE(pipe->IOwningList::Add(std::move(sub)), 0);
    TCaComponent* other = NewComp(QStringLiteral("桥架"));
    other->AddBluePrintIDPath(QStringLiteral("1\\6"));

    // Only 1\5 is chosen. The pipe lies on it and brings its sub-component along, while the other
    // component lies on 1\6 and adds neither name nor loop.
    const QStringList chosen{QStringLiteral("1\\5")};
    QStringList names, loops;
    for (TCaComponent* comp : {pipe, other})
        comp->GetBPIDPathLstAllNameLoopLst(&chosen, &names, &loops);
    EXPECT_EQ(names, QStringList({"配管", "接线盒"})) << "the sub-component lies on its root's blueprints";
    // Neither item has a loop, and the empty loop path is entered once, not once for each item.
    EXPECT_EQ(loops, QStringList({QString()}));
    pipe->GetBPIDPathLstAllNameLoopLst(&chosen, nullptr, &loops);   // does nothing

    QStringList byLoop;
    // An empty string in the loop list selects components without a loop. The call answers for
    // this component alone, so the pipe is absent although it has no loop either.
    other->GetLoopLstNameLst(QStringList({QString()}), byLoop);
    EXPECT_EQ(byLoop, QStringList({"桥架"}));
    QStringList allLoops, allNames;
    // No blueprint filter applies here: the component and its sub-component both give their names,
    // and their common empty loop gives one entry.
    pipe->GetPrjLoopLstNameLst(allLoops, allNames);
    EXPECT_EQ(allNames, QStringList({"配管", "接线盒"}));
    EXPECT_EQ(allLoops.size(), 1);
}
