// A project component's registrations with its set, template, summary line and loop: undone
// and made again as one unit, the chain of related objects, and SetRelation.
#include "SectionTestSupport.h"
#include "BusiModel/components/unCaCompSummaryIntf.h"
#include "BusiModel/components/unCaLoopIntf.h"
#include "BusiModel/components/unCaVerticalPipe.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include <gtest/gtest.h>

// A component set: it keeps plain pointers to its components. The components library lies
// below the sets, so its tests stand in for the set under the set's own class name.
class TCaComponentSet : public TCaBaseItem, public IList, public ICaPrjCompSet {
    Q_GADGET
    CA_CLASS(TCaComponentSet, TCaBaseItem)
    Q_PROPERTY(bool IsCrossingPipe MEMBER IsCrossingPipe)
public:
    // This one field is read by two routes: components ask through GetIsCrossingPipe, and a
    // crossing test fetches it by name with GetProp. The property and the interface method must
    // therefore keep answering from the same place.
    bool IsCrossingPipe = false;
    // The set as its components see it.
    QString OriSpec;
    QString GetOriCompSpec() const override { return OriSpec; }
    bool GetIsCrossingPipe() const override { return IsCrossingPipe; }
    qint32 GetCompColor() const override { return 0; }
    void SetCompColor(qint32) override { }
    void SetIsOverHeight() override { }
    TCompSetSoure GetCompSetSoure() const override { return ctSysStore; }
    bool IsWiderLine() const override { return WiderLine; }
    bool WiderLine = false;
    // Duplicates are not filtered. A component that registers twice shows up twice in Items, so
    // the tests that compare Items with a one-element list catch a double registration as well as
    // a missing one.
    int Add(TObject* AObj) override
    {
        Items.append(AObj);
        return int(Items.size()) - 1;
    }
    // The wanted position is ignored and the object goes to the end, so Items shows the order of
    // arrival and not an order asked for through Insert or Move.
    void Insert(int, TObject* AObj) override { Items.append(AObj); }
    void Delete(int index) override { Items.removeAt(index); }
    // Answers the index the object had, or -1 when it was not in the set, and Extract depends on
    // that -1. The object itself is not destroyed.
    int Remove(TObject* AObj) override
    {
        const int index = int(Items.indexOf(AObj));
        if (index >= 0)
            Items.removeAt(index);
        return index;
    }
    TObject* Extract(TObject* AObj) override { return Remove(AObj) >= 0 ? AObj : nullptr; }
    void Move(int, int) override { }
    void Clear() override { Items.clear(); }
    int Count() const override { return int(Items.size()); }
    // The list holds non-const pointers, so the const has to be cast away for the search. Only
    // addresses are compared and the object is not touched.
    int IndexOf(const TObject* AObj) const override { return int(Items.indexOf(const_cast<TObject*>(AObj))); }
    // QList::value gives null for an index out of range, where operator[] would assert or read
    // outside the list.
    TObject* GetItem(int index) const override { return Items.value(index); }
    void Sort(const QStringList&, const QList<quint32>&) override { }
    // Plain pointers, not owned: Clear, Delete and Remove leave the components alive, and a
    // component that is destroyed without leaving the set would stay here as a dangling pointer.
    QList<TObject*> Items;
};


namespace {

// A component list that hands a copy of its component to the list given as the destination
// owner, or refuses it.
class TCopyList : public TCaBaseComponentList {
    Q_GADGET
    CA_CLASS(TCopyList, TCaBaseComponentList)
public:
    // The object given in is itself handed to the destination; no copying is done here. A refusal,
    // a destination that is not a component list and an object that is not a component are all
    // decided before SetOwner, so in those cases the object is unchanged and the caller still
    // holds it.
    TObject* AddToProject(TObject*, TObject* ADstOwner, TObject* AddObj) override
    {
        auto* dst = dynamic_cast<TCaBaseComponentList*>(ADstOwner);
        auto* comp = dynamic_cast<TCaBaseComponent*>(AddObj);
        if (!Accept || !dst || !comp)
            return nullptr;
        // The owner is set before the component enters the list, the same order the tests keep
        // when they add sub-components by hand. A negative index from Add is passed on as null.
        comp->SetOwner(dst);
        return dst->Add(comp) >= 0 ? AddObj : nullptr;
    }
    bool Accept = true;
};

// The project's sets as the terminal blocks need them: one set of terminal blocks.
class TTerminalSets : public TObject, public ICaComponentSetList, public ICaComponentMaker {
public:
    bool UpdateData(TObject*, const QString&) override { return true; }
    // The object answers itself as the set it was asked for, so one instance plays the list of
    // sets, the set found and the maker of components. Available switched off makes the project
    // look as if it had no such set.
    TObject* GetTerminalsCompSet(const QString&) override { return Available ? this : nullptr; }
    // The lookup goes by the exact name and ignores the speciality. A test makes a set "exist" by
    // putting its name into Named.
    TObject* FindItemByNameAndSpec(const QString& AName, const QString&) const override
    {
        return Available && Named.contains(AName) ? const_cast<TTerminalSets*>(this) : nullptr;
    }
    // Moving from the library to the project is modelled by names: a name in Library is appended
    // to Named, and from then on FindItemByNameAndSpec finds it. A name that is not in Library
    // gives null and leaves Named as it was.
    TObject* CreateFittingCompSet(const QString& AName, const QString&, const QString&, const QString&,
                                  const QString&) override
    {
        if (!Available || !Library.contains(AName))
            return nullptr;
        Named.append(AName);
        return this;
    }
    // Each call gives a new component that carries MadeName, the direction asked for and four text
    // parameters. The caller owns it until it is placed under a cabinet or a crossing component.
    std::unique_ptr<TCaBaseItem> CreateComponent(TCaCompDirection ADirect, bool) override
    {
        auto comp = std::make_unique<TCaComponent>();
        comp->SetName(MadeName);
        comp->SetCompDirect(ADirect);
        // The parameters start with an empty expression. Whatever a test later reads from them,
        // such as a wire size of 4 or a count of 3, was therefore written by the code under test
        // and not by this maker.
        for (const char16_t* code : {u"单根导线截面", u"导线数量", u"施工工艺", u"箱柜名称"})
            comp->GetParamList()->AddParam(QString::fromUtf16(code), QString::fromUtf16(code), QString(), false,
                                           QStringLiteral("属性"), ptText, pitCommon, etEditBox);
        return comp;
    }
    bool Available = true;
    QString MadeName = QStringLiteral("接线端子");
    QStringList Named;
    // The names the system library has sets for.
    QStringList Library;
};

// Vertical-pipe rules that record what they are asked.
class TRecordingPipeRules : public TCaBaseVerticalPipe {
    CA_CLASS(TRecordingPipeRules, TCaBaseVerticalPipe)
public:
    // This rule and the next one say yes to any pair, so a vertical pipe is not prevented by the
    // rules and the outcome depends on the rest of the path.
    bool LineCanCreateVerticalPipe(TObject*, TObject*) override { return true; }
    bool DeviceCanCreateVerticalPipe(TObject*, TObject*) override { return true; }
    QString GetPipeLengthFieldName() const override { return QStringLiteral("垂直长度"); }
    // The trial component starts with the length parameter at 0. The parameter must exist already
    // at this point, because SetVerticalPipeLengthExpr sets an expression on it and does not add
    // it. The by-reference arguments are left as the caller set them.
    std::unique_ptr<TCaBaseComponent> CreateVerticalSubComponent(TObject*, TCaBaseComponent*, TCaBaseComponent*,
        const TQuerySameSubHandleMode&, bool&, QString&, QString&, bool) override
    {
        auto trial = std::make_unique<TCaComponent>();
        trial->GetParamList()->AddParam(QStringLiteral("垂直长度"), QStringLiteral("垂直长度"), QStringLiteral("0"), false,
                                        QStringLiteral("计算参数"), ptNumber, pitCommon, etEditBox);
        return trial;
    }
    // Stands in for the real length calculation: the length is whatever the test put into Length
    // beforehand. The static cast requires a TCaComponent, which is what
    // CreateVerticalSubComponent makes.
    void SetVerticalPipeLengthExpr(TObject*, TObject*, TObject* AVerSubComp) override
    {
        static_cast<TCaComponent*>(AVerSubComp)->GetParamList()->SetParamExpr(QStringLiteral("垂直长度"), Length);
    }
    void SetStartEndPointHeightExpr(TObject*, TObject*, TObject*) override { }
    // Records line, device and vertical part in that order. The order matters because tests
    // compare whole entries, for example {run, device, vertical}.
    void SetVerticalPipeRelativeParamExpr(TObject* ALine, TObject* ADevice, TObject* AVerSubComp) override
    {
        Calls.append({ALine, ADevice, AVerSubComp});
    }
    // The null in first place, where the other rule records the line, tells the two kinds of call
    // apart in the shared list.
    void SetResvLen(TObject* ADevice, TObject* AVerSubComp, QStringList&) override { Calls.append({nullptr, ADevice, AVerSubComp}); }
    // Static because the factory is given the type and not an object, so a test has no instance to
    // look into. The list outlives a single test, and each test that checks it has to clear it
    // first.
    static inline QList<QList<TObject*>> Calls;
    // Static for the same reason as Calls. A value set by one test stays for the next, so a test
    // that depends on the length sets it itself.
    static inline QString Length = QStringLiteral("0");
};

// A summary line with its component list open to the tests, so that they can put other objects in
// or empty it by hand. It holds plain pointers and does not decide itself when it should go;
// CompCount lets others see that it is empty.
class TLine : public TCaBaseItem, public ICaCompSummary {
    Q_GADGET
    CA_CLASS(TLine, TCaBaseItem)
public:
    void RemoveRelatedComp(TObject* AComp) override { Comps.removeOne(AComp); }
    int CompCount() const override { return int(Comps.size()); }
    int IndexOfComp(const TObject* AComp) const override { return int(Comps.indexOf(const_cast<TObject*>(AComp))); }
    void GenQDEList(QList<TObject*>&) override { }
    QList<TObject*> Comps;
};

// A loop that keeps plain pointers to its components. The answers about visibility, main material
// and specification are fixed, since the tests look at membership, code and ID path.
class TLoop : public TCaBaseItem, public ICaLoop {
    Q_GADGET
    CA_CLASS(TLoop, TCaBaseItem)
public:
    QString FullLoopCode() const override { return GetCode(); }
    // The interface asks for a path too, and this override serves it from the base item. The
    // qualified call is needed: an unqualified one would call this method again without end.
    QString GetIDPath() const override { return TCaBaseItem::GetIDPath(); }
    // A component already in the loop is not added again, unlike in the component set above.
    // Comparing Comps with a one-element list thus proves membership here but would not reveal a
    // repeated AddComp.
    void AddComp(TObject* AComp) override
    {
        if (!Comps.contains(AComp))
            Comps.append(AComp);
    }
    void RemoveComp(TObject* AComp) override { Comps.removeOne(AComp); }
    bool GetVisible() const override { return true; }
    void SetVisible(bool) override { }
    void SetMainMaterial(TObject*) override { }
    QString GetSpec() const override { return QString(); }
    QList<TObject*> Comps;
};

// Puts one set, one template, one loop and a summary list into the project of the base fixture.
// The objects are empty and unconnected at first; a test connects a component either all at once
// through RegisteredComp or step by step through SetRelation.
class ComponentRelationTest : public SectionTest {
protected:
    // The summary lines: a component is filed into a new line of its own, kept in a list.
    class TSummaries : public TObject, public ICaCompSummaryList {
    public:
        explicit TSummaries(ComponentRelationTest* ATest) : FTest(ATest) { }
        // Each filing opens a new line and does not look for a fitting one, so a component that is
        // filed again ends up with a different ID path. Tests use that to see whether a filing
        // took place.
        void UpdateData(TObject* AComp, bool ACanRemove) override
        {
            auto* comp = dynamic_cast<TCaComponent*>(AComp);
            // Sub-components and objects of other types are not filed, so with this list
            // FLines->Count() grows for root components only.
            if (!comp || comp->IsRootComp() == false)
                return;
            // As the project's list does, the component leaves its line first.
            comp->ClearSummaryCompRelation(false, ACanRemove);
            // The line goes into the project before its ID path is read and stored in the
            // component, because LineOf later finds it by that path. The old line had to be left
            // first: the component stores a single path, and writing the new one would lose the
            // way back to the old line.
            TLine* line = FTest->FLines->AddNew(std::make_unique<TLine>());
            line->Comps.append(comp);
            comp->SetCompSummaryIDPath(line->GetIDPath());
        }
        // The way to the fixture's FLines. The fixture owns this list through FSummaries, so the
        // pointer stays valid as long as the list exists.
        ComponentRelationTest* FTest;
    };

    void SetUp() override
    {
        // The base fixture goes first, since the steps below already use FPrj.
        SectionTest::SetUp();
        FLines = FPrj->AddNew(std::make_unique<TTestItemList>());
        FSet = FPrj->AddNew(std::make_unique<TCaComponentSet>());
        FTemp = FPrj->AddNew(std::make_unique<TCaTemplateComponent>());
        FTemp->SetTemplateGUID(QStringLiteral("{T}"));
        FLoop = FPrj->AddNew(std::make_unique<TLoop>());
        FLoop->SetCode(QStringLiteral("WL1"));
        FSummaries = std::make_unique<TSummaries>(this);
        // The project gets a plain pointer under this name, while ownership stays with the
        // fixture. The entry must therefore be taken out again before FSummaries is destroyed.
        FPrj->FLists.insert(QStringLiteral("CompSummaryList"), FSummaries.get());
    }
    void TearDown() override
    {
        // Taken out before the base class tears down, so that nothing done there can still reach
        // the summary list through the project.
        FPrj->FLists.remove(QStringLiteral("CompSummaryList"));
        SectionTest::TearDown();
    }
    // A root component registered everywhere, as a component set makes it.
    TCaComponent* RegisteredComp()
    {
        // The GUID and the paths of set, template and loop are stored first, and BuildAllRelation
        // then turns them into registrations on the other side. The summary path is not set here;
        // it comes from TSummaries when the component is filed.
        TCaComponent* comp = NewComp(QStringLiteral("配管"));
        comp->SetTemplateGUID(QStringLiteral("{T}"));
        comp->SetComponentSetIDPath(FSet->GetIDPath());
        comp->SetTempCompIdPath(FTemp->GetIDPath());
        comp->SetLoopIDPath(FLoop->GetIDPath());
        comp->BuildAllRelation(true, true);
        return comp;
    }
    // Looks the line up by the stored path at each call and keeps no pointer, so a line that has
    // been removed gives null and not a dangling address. An object of another type at that path
    // gives null too.
    TLine* LineOf(TCaComponent* AComp)
    {
        return dynamic_cast<TLine*>(FPrj->FindItemByIDPath(AComp->GetCompSummaryIDPath()));
    }

    // This pointer and the next three refer to objects that were handed to the project through
    // AddNew; the fixture does not own them. FSummaries is the exception.
    TTestItemList* FLines = nullptr;
    TCaComponentSet* FSet = nullptr;
    TCaTemplateComponent* FTemp = nullptr;
    TLoop* FLoop = nullptr;
    std::unique_ptr<TSummaries> FSummaries;
};

TEST_F(ComponentRelationTest, ClearingAndBuildingAgainLeavesTheRegistrationsAsBefore)
{
    TCaComponent* comp = RegisteredComp();
    ASSERT_EQ(FSet->Items, (QList<TObject*>{comp}));
    ASSERT_EQ(FTemp->PrjComps, (QList<TObject*>{comp}));
    ASSERT_EQ(FLoop->Comps, (QList<TObject*>{comp}));
    ASSERT_NE(LineOf(comp), nullptr);
    EXPECT_EQ(FLines->Count(), 1);
    // Clearing empties these paths, so copies are kept for the rebuild. The template's path is not
    // saved: the rebuild is expected to find FTemp again from what clearing leaves in the
    // component.
    const QString setPath = comp->GetComponentSetIDPath();
    const QString loopPath = comp->GetLoopIDPath();

    comp->ClearAllRelation(true, true);
    EXPECT_TRUE(FSet->Items.isEmpty());
    EXPECT_TRUE(FTemp->PrjComps.isEmpty());
    EXPECT_TRUE(FLoop->Comps.isEmpty());
    // The emptied line went with the component.
    EXPECT_EQ(FLines->Count(), 0);
    EXPECT_EQ(comp->GetComponentSetIDPath(), QString());
    EXPECT_EQ(comp->GetCompSummaryIDPath(), QString());
    EXPECT_EQ(comp->GetLoopIDPath(), QString());

    // An undo gives the component its stored links back before the relations are made again.
    comp->SetComponentSetIDPath(setPath);
    comp->SetLoopIDPath(loopPath);
    comp->BuildAllRelation(true, true);
    EXPECT_EQ(FSet->Items, (QList<TObject*>{comp}));
    EXPECT_EQ(FTemp->PrjComps, (QList<TObject*>{comp}));
    EXPECT_EQ(FLoop->Comps, (QList<TObject*>{comp}));
    // The count was 0 after clearing, so this is a new line. The summary path was not given back
    // before the rebuild, and filing the component again has supplied it.
    EXPECT_EQ(FLines->Count(), 1);
    ASSERT_NE(LineOf(comp), nullptr);
    EXPECT_EQ(LineOf(comp)->Comps, (QList<TObject*>{comp}));
}

TEST_F(ComponentRelationTest, ALineKeptWhileOthersAreInItOrRemovalIsNotAllowed)
{
    TCaComponent* comp = RegisteredComp();
    TLine* line = LineOf(comp);
    // The template serves here as just another occupant. The line keeps plain pointers, so any
    // object makes it non-empty once the component has left.
    line->Comps.append(FTemp);
    comp->ClearSummaryCompRelation(false, true);
    EXPECT_EQ(FLines->Count(), 1);
    EXPECT_EQ(line->Comps, (QList<TObject*>{FTemp}));
    // The first clearing cut the connection, so line and component are joined again by hand in
    // both directions. The next call then starts from a line that holds this component alone, and
    // its second argument is what decides the outcome.
    line->Comps.clear();
    line->Comps.append(comp);
    comp->SetCompSummaryIDPath(line->GetIDPath());
    comp->ClearSummaryCompRelation(false, false);
    // The line is empty now but stays, because removal was not allowed in the call. With true in
    // its place it would have gone, as in the test before.
    EXPECT_EQ(FLines->Count(), 1);
    EXPECT_TRUE(line->Comps.isEmpty());
}

TEST_F(ComponentRelationTest, RelatedObjectsOfARootComponent)
{
    TCaComponent* comp = RegisteredComp();
    TCaSectionShape* section = DrawLine(comp, 100);
    QList<TObject*> chain;
    // Each answer is fed back in as the next question, which walks the whole chain. The bound of
    // 10 ends the loop if the answers should ever run in a circle, so that the test fails on the
    // comparison and does not hang.
    for (TObject* obj = comp->QueryRelativeObject(comp); obj && chain.size() < 10; obj = comp->QueryRelativeObject(obj))
        chain.append(obj);
    EXPECT_EQ(chain, (QList<TObject*>{FSet, FTemp, FLoop}));
    // Asked with a section shape, the component answers as if asked with itself: the set comes
    // first.
    EXPECT_EQ(comp->QueryRelativeObject(section), FSet);
    // Without a set the template follows the component.
    comp->SetComponentSetIDPath(QString());
    EXPECT_EQ(comp->QueryRelativeObject(comp), FTemp);
}

TEST_F(ComponentRelationTest, RelatedObjectsOfSubComponents)
{
    TCaComponent* comp = RegisteredComp();
    // Adds a part under the component and returns a plain pointer, taken before the move because
    // the unique_ptr is empty afterwards. The flag decides whether the part has a root template,
    // which is what the chain depends on.
    auto addSub = [&](bool AWithRootTemplate) {
        auto sub = std::make_unique<TCaComponent>();
        sub->SetOwner(comp);
        if (AWithRootTemplate)
            sub->SetTempCompIdPath(FTemp->GetIDPath());
        TCaComponent* raw = sub.get();
        EXPECT_GE(comp->IOwningList::Add(std::move(sub)), 0);
        return raw;
    };
    TCaComponent* first = addSub(true);
    addSub(false);
    TCaComponent* third = addSub(true);
    // The middle part has no root template and is skipped: of the three parts the chain goes from
    // the first straight to the third, and from there to null.
    EXPECT_EQ(comp->QueryRelativeObject(first), third);
    EXPECT_EQ(comp->QueryRelativeObject(third), nullptr);
    // A sub-component with a root template: the template, the loop, then nothing.
    EXPECT_EQ(first->QueryRelativeObject(first), FTemp);
    // No loop path is set on the part itself, so the expected value is whatever loop the part
    // reports and not FLoop by name.
    EXPECT_EQ(first->QueryRelativeObject(FTemp), first->GetLoopObj());
    EXPECT_EQ(comp->GetSubComp(1)->QueryRelativeObject(comp->GetSubComp(1)), nullptr);
}

TEST_F(ComponentRelationTest, SetRelationTakesSetTemplateCarriedByAGuidAndLoop)
{
    TCaComponent* comp = NewComp(QStringLiteral("配管"));
    comp->SetRelation(FSet);
    EXPECT_EQ(FSet->Items, (QList<TObject*>{comp}));
    // SetRelation works on both sides: the set has the component and the component has stored the
    // set's path.
    EXPECT_EQ(comp->GetComponentSetIDPath(), FSet->GetIDPath());
    // The template's GUID is carried by nobody: nothing happens.
    comp->SetRelation(FTemp);
    EXPECT_TRUE(FTemp->PrjComps.isEmpty());
    EXPECT_EQ(comp->GetTempCompIdPath(), QString());
    auto sub = std::make_unique<TCaComponent>();
    sub->SetOwner(comp);
    sub->SetTemplateGUID(QStringLiteral("{T}"));
    TCaComponent* rawSub = sub.get();
    ASSERT_GE(comp->IOwningList::Add(std::move(sub)), 0);
    EXPECT_EQ(comp->GetCompByTempGuid(QStringLiteral("{T}")), rawSub);
    EXPECT_EQ(comp->GetCompByTempGuid(QStringLiteral("{X}")), nullptr);
    comp->SetRelation(FTemp);
    // A part carries the GUID, yet it is the root component that is registered with the template
    // and stores its path. The same call had no effect before the part was added.
    EXPECT_EQ(FTemp->PrjComps, (QList<TObject*>{comp}));
    EXPECT_EQ(comp->GetTempCompIdPath(), FTemp->GetIDPath());
    comp->SetRelation(FLoop);
    EXPECT_EQ(FLoop->Comps, (QList<TObject*>{comp}));
    EXPECT_EQ(comp->GetLoopIDPath(), FLoop->GetIDPath());
    // A page is neither set, template nor loop. Nothing is compared afterwards; the call just has
    // to come back.
    comp->SetRelation(FPage);
}

TEST_F(ComponentRelationTest, ANewNameIsFiledAgain)
{
    TCaComponent* comp = RegisteredComp();
    // Lines are told apart by their ID paths: a freed line's address may be handed out again.
    const QString before = comp->GetCompSummaryIDPath();
    ASSERT_NE(LineOf(comp), nullptr);
    // The name is the one the component already has, so it must stay in its line. If it were filed
    // again, TSummaries would open a new line and the path would differ.
    comp->UpdateCompName(QStringLiteral("配管"));
    EXPECT_EQ(comp->GetCompSummaryIDPath(), before);
    comp->UpdateCompName(QStringLiteral("穿线管"));
    // The stored name; the one shown is the root template's.
    EXPECT_EQ(comp->TCaBaseItem::GetName(), QStringLiteral("穿线管"));
    ASSERT_NE(LineOf(comp), nullptr);
    EXPECT_NE(comp->GetCompSummaryIDPath(), before);
    EXPECT_EQ(FPrj->FindItemByIDPath(before), nullptr);
    // The old line was left empty and went.
    EXPECT_EQ(FLines->Count(), 1);
}

TEST_F(ComponentRelationTest, PassingBoxesOnlyForConduitsThatLackThem)
{
    struct Case {
        const char* code;
        bool added;
    } cases[] = {{"导管材质", true}, {"配管材质", true}, {"软管材质", true}, {"管道材质", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        TCaComponent* comp = NewComp(QStringLiteral("管") + QString::fromUtf8(c.code));
        comp->GetParamList()->AddParam(QString::fromUtf8(c.code), QString::fromUtf8(c.code), QStringLiteral("钢管"), false,
                                       QStringLiteral("属性"), ptText, pitCommon, etEditBox);
        const int before = comp->GetParamList()->Count();
        // Called twice on purpose: the second call must find the parameter and add nothing. With
        // 导管材质 the count goes from n to n + 1 and not to n + 2; with 管道材质 it stays at n.
        comp->FixupPassingBoxParam();
        comp->FixupPassingBoxParam();
        EXPECT_EQ(comp->GetParamList()->Count(), before + (c.added ? 1 : 0));
        if (TCaCompParam* box = comp->GetParamList()->GetItemByCode(QStringLiteral("过路盒"))) {
            EXPECT_EQ(box->GetUnits(), QStringLiteral("个"));
            EXPECT_EQ(box->GetGroup(), QStringLiteral("计算结果"));
            EXPECT_EQ(box->GetParamExpr(), QStringLiteral("0"));
        }
    }
}

TEST_F(ComponentRelationTest, EditPermissions)
{
    TCaComponent* comp = NewComp(QStringLiteral("配管"));
    EXPECT_TRUE(comp->CanEditCompName());
    EXPECT_TRUE(comp->CanEditCompLoop());
    EXPECT_TRUE(comp->CanEditLocation());
    // The name alone makes the difference here: this root component is made like the one above,
    // but name and loop are closed to editing.
    TCaComponent* pipe = NewComp(QStringLiteral("虚拟管道"));
    EXPECT_FALSE(pipe->CanEditCompName());
    EXPECT_FALSE(pipe->CanEditCompLoop());
    auto sub = std::make_unique<TCaComponent>();
    sub->SetOwner(comp);
    TCaComponent* raw = sub.get();
    ASSERT_GE(comp->IOwningList::Add(std::move(sub)), 0);
    EXPECT_FALSE(raw->CanEditCompName());
    EXPECT_FALSE(raw->CanEditLocation());
    // A root template opens name and loop of a part for editing. The location stays closed, with
    // or without a template.
    raw->SetTempCompIdPath(FTemp->GetIDPath());
    EXPECT_TRUE(raw->CanEditCompName());
    EXPECT_TRUE(raw->CanEditCompLoop());
    EXPECT_FALSE(raw->CanEditLocation());
}

TEST_F(ComponentRelationTest, KindsByParameters)
{
    struct Case {
        std::vector<const char*> codes;
        // In the rows below a water pipe needs material and diameter together, and a wire needs
        // 预留长度 together with a wire model or a busbar size; 导线型号 by itself gives nothing. One
        // component can be of two kinds, as 线槽材质 with 单体质量 shows.
        bool waterPipe, wire, slotCrane, support, airHose;
    } cases[] = {
        {{"管道材质", "公称管径D_0"}, true, false, false, false, false},
        {{"管道材质"}, false, false, false, false, false},
        {{"预留长度", "导线型号"}, false, true, false, false, false},
        {{"预留长度", "母线规格"}, false, true, false, false, false},
        {{"导线型号"}, false, false, false, false, false},
        {{"桥架材质"}, false, false, true, false, false},
        {{"线槽材质", "单体质量"}, false, false, true, true, false},
        {{"风管形状"}, false, false, false, false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        TCaComponent* comp = NewComp(QStringLiteral("k%1").arg(n++));
        // Serves twice: as the text shown when a case fails, and as the record of which codes the
        // case names, used below to decide what to remove.
        QString trace;
        for (const char* code : c.codes) {
            const QString name = QString::fromUtf8(code);
            trace += name + QLatin1Char(' ');
            // A new component may already carry the parameter, so it is added only when it is
            // missing. For the same reason, listed codes that the case does not name are taken out
            // afterwards; otherwise they could make a component count as another kind.
            if (comp->GetParamList()->IndexOfCode(name) < 0)
                comp->GetParamList()->AddParam(name, name, QStringLiteral("1"), false, QStringLiteral("属性"), ptText,
                                               pitCommon, etEditBox);
        }
        SCOPED_TRACE(trace.toStdString());
        // Only what the case names counts.
        for (const char* other : {"管道材质", "公称管径D_0", "预留长度", "导线型号", "母线规格", "桥架材质", "线槽材质",
                                  "单体质量", "风管形状"})
            if (!trace.contains(QString::fromUtf8(other)))
                if (TCaCompParam* p = comp->GetParamList()->GetItemByCode(QString::fromUtf8(other)))
                    comp->GetParamList()->Remove(p);
        EXPECT_EQ(comp->GetIsWaterPipe(), c.waterPipe);
        EXPECT_EQ(comp->GetIsWire(), c.wire);
        EXPECT_EQ(comp->GetIsSlotCrane(), c.slotCrane);
        EXPECT_EQ(comp->GetIsSupport(), c.support);
        EXPECT_EQ(comp->IsAirHoseComp(), c.airHose);
    }
}

TEST_F(ComponentRelationTest, SlantRunsAnswerTheirAngle)
{
    TCaComponent* comp = NewComp(QStringLiteral("斜管"));
    comp->GetParamList()->AddParam(QStringLiteral("水平夹角"), QStringLiteral("水平夹角"), QStringLiteral("30"), false,
                                   QStringLiteral("计算参数"), ptNumber, pitCommon, etEditBox);
    // The list is marked as not calculated before Calc, so that the new angle is worked out; the
    // angle is asked for as a result further down.
    comp->GetParamList()->SetCalced(false);
    (void)comp->GetParamList()->Calc();
    // Having an angle parameter is not enough. The direction decides, so the same 30 is answered
    // as empty text until the component is set to slant.
    EXPECT_FALSE(comp->GetIsSlantComp());
    EXPECT_EQ(comp->GetAngleFromSlantComp(), QString());
    comp->SetCompDirect(cdSlant);
    EXPECT_TRUE(comp->GetIsSlantComp());
    EXPECT_EQ(comp->GetAngleFromSlantComp(), QStringLiteral("30"));
}

// Pipes joined by crossing components.
class ComponentCrossTest : public ComponentRelationTest {
protected:
    void SetUp() override
    {
        ComponentRelationTest::SetUp();
        FCrossSet = FPrj->AddNew(std::make_unique<TCaComponentSet>());
        FCrossSet->IsCrossingPipe = true;
        // Takes the place of the message dialog: the question is recorded and Answer is given back
        // at once, so a test can choose the reply and count the questions. The lambda captures the
        // fixture and has to be removed before the fixture goes, which TearDown does.
        SetMessageDlgHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons) {
            Questions.append(AText);
            return Answer;
        });
    }
    void TearDown() override
    {
        SetMessageDlgHook({});
        ComponentRelationTest::TearDown();
    }
    // Adds the parameter when it is missing and then sets the expression in either case, so an
    // existing parameter takes the new expression too. The recalculation at the end keeps value
    // and expression in step for callers that read the value, such as Diameter.
    static void SetParam(TCaComponent* AComp, const QString& ACode, const QString& AExpr, TCaParamType AType = ptNumber)
    {
        if (!AComp->GetParamList()->GetItemByCode(ACode))
            AComp->GetParamList()->AddParam(ACode, ACode, AExpr, false, QStringLiteral("计算参数"), AType, pitCommon,
                                            etEditBox);
        AComp->GetParamList()->SetParamExpr(ACode, AExpr);
        AComp->GetParamList()->SetCalced(false);
        (void)AComp->GetParamList()->Calc();
    }
    TCaComponent* Pipe(const QString& AName, double ADiameter)
    {
        TCaComponent* pipe = NewComp(AName);
        SetParam(pipe, QStringLiteral("公称管径D_0"), QString::number(ADiameter));
        return pipe;
    }
    // Links both ways by hand: the crossing component lists its two pipes, and each pipe lists the
    // crossing component. Both directions are needed, since the tests start from a pipe as well as
    // from the crossing component. A pipe used for several crossings collects one path for each.
    TCaComponent* Crossing(TCaComponent* A, TCaComponent* B)
    {
        TCaComponent* crossing = NewComp(QStringLiteral("跨越") + A->GetName() + B->GetName());
        crossing->SetComponentSetIDPath(FCrossSet->GetIDPath());
        SetParam(crossing, QStringLiteral("公称管径D_0"), QStringLiteral("100"));
        crossing->GetSpanCompIDPathList() << A->GetIDPath() << B->GetIDPath();
        A->GetSpanCompIDPathList() << crossing->GetIDPath();
        B->GetSpanCompIDPathList() << crossing->GetIDPath();
        return crossing;
    }
    // A change from diameter 100 to 150 with the same material and grooved joints. The names match
    // the diameters, and the old name is the one that the run in a crossing component carries
    // before the update.
    static TDataType Change()
    {
        TDataType data;
        data.OldDiameter = 100;
        data.NewDiameter = 150;
        data.OldTextures = QStringLiteral("钢管");
        data.NewTextures = QStringLiteral("钢管");
        data.OldCompName = QStringLiteral("钢管DN100");
        data.CompName = QStringLiteral("钢管DN150");
        data.DefExpr = QStringLiteral("钢管DN150");
        data.ConnectMode = QStringLiteral("沟槽式连接");
        return data;
    }
    // Reads the calculated value and not the expression. The component must have the parameter,
    // because the lookup result is used without a null check; Pipe and Crossing both set it.
    static double Diameter(TCaComponent* AComp)
    {
        return AComp->GetParamList()->GetItemByCode(QStringLiteral("公称管径D_0"))->GetParamValue();
    }

    TCaComponentSet* FCrossSet = nullptr;
    QStringList Questions;
    qint32 Answer = mrYes;
};

// A root component of a crossing set edits its loop but not its name, whatever its name; a
// part edits both when it has a template, unless it is a virtual pipe.
TEST_F(ComponentCrossTest, TheLoopIsEditableOnACrossingRootAndWhereTheNameIs)
{
    // The crossing flag is applied to the root's set, also when the case asks about a part. A row
    // such as {配管, crossing, part, template} thus shows that the part goes by its template and not
    // by the crossing set of its root.
    struct Case {
        const char* name;
        bool crossing, part, templated;
        bool nameEditable, loopEditable;
    } cases[] = {
        {"配管", false, false, false, true, true},     {"配管", true, false, false, false, true},
        {"虚拟管道", false, false, false, false, false}, {"虚拟管道", true, false, false, false, true},
        {"配管", false, true, false, false, false},    {"配管", false, true, true, true, true},
        {"虚拟管道", false, true, true, false, false},  {"配管", true, true, true, true, true},
        {"虚拟管道", true, true, true, false, false},   {"配管", true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 crossing %2 part %3 template %4")
                         .arg(QString::fromUtf8(c.name))
                         .arg(c.crossing)
                         .arg(c.part)
                         .arg(c.templated)
                         .toStdString());
        // For a part, the name of the case goes to the part and the root gets a neutral one. The
        // effect of 虚拟管道 can then come from the part's own name alone.
        TCaComponent* root = NewComp(c.part ? QStringLiteral("主管") : QString::fromUtf8(c.name));
        if (c.crossing)
            root->SetComponentSetIDPath(FCrossSet->GetIDPath());
        TCaComponent* comp = root;
        if (c.part) {
            auto sub = std::make_unique<TCaComponent>();
            sub->SetOwner(root);
            sub->SetName(QString::fromUtf8(c.name));
            comp = sub.get();
            ASSERT_GE(root->IOwningList::Add(std::move(sub)), 0);
            if (c.templated)
                comp->SetTempCompIdPath(FTemp->GetIDPath());
        }
        ASSERT_EQ(root->GetIsCrossingPipe(), c.crossing);
        // Asked twice, so that an answer that changed after the first question, for instance
        // through a remembered value, would show.
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(comp->CanEditCompName(), c.nameEditable) << pass;
            EXPECT_EQ(comp->CanEditCompLoop(), c.loopEditable) << pass;
        }
    }
}

TEST_F(ComponentCrossTest, APipeChangeAsksOnceAndYesUpdatesEveryCrossingAndItsOtherEnd)
{
    struct Case {
        qint32 answer;
        bool updated;
    } cases[] = {{mrYes, true}, {mrNo, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The questions of the case before are dropped, and all pipes are made anew below, because
        // a "yes" changes the names and diameters of the earlier ones.
        Questions.clear();
        Answer = c.answer;
        TCaComponent* a = Pipe(QStringLiteral("A"), 100);
        TCaComponent* b = Pipe(QStringLiteral("B"), 100);
        TCaComponent* d = Pipe(QStringLiteral("D"), 100);
        // Diameter 80 does not match the change's old diameter of 100. The crossing component
        // towards this pipe is therefore expected to keep its 100, even when the answer is yes.
        TCaComponent* other = Pipe(QStringLiteral("E"), 80);
        TCaComponent* x1 = Crossing(a, b);
        TCaComponent* x2 = Crossing(a, d);
        TCaComponent* x3 = Crossing(a, other);
        // These checks make sure that the set is found and the crossing flag read correctly for
        // both kinds of component. Without them, a broken setup could look like an update that was
        // refused.
        ASSERT_EQ(x1->GetComponentSet(), FCrossSet);
        QVariant flag;
        ASSERT_EQ(FCrossSet->GetProp(QStringLiteral("IsCrossingPipe"), flag), 0);
        ASSERT_TRUE(x1->GetIsCrossingPipe());
        ASSERT_FALSE(a->GetIsCrossingPipe());
        TDataType data = Change();
        a->NotifySpanCompChange(a->GetIDPath(), data, true, QString());
        // Three crossing components are linked to the pipe, yet a single question is asked. The
        // answer comes back to the caller in AllChange.
        EXPECT_EQ(Questions.size(), 1);
        EXPECT_EQ(Questions.value(0), QStringLiteral("是否同步更新跨越组合构件以及组合构件另一端的管？"));
        EXPECT_EQ(data.AllChange, c.updated);
        for (TCaComponent* x : {x1, x2})
            EXPECT_EQ(Diameter(x), c.updated ? 150 : 100) << x->GetName().toStdString();
        for (TCaComponent* pipe : {b, d}) {
            EXPECT_EQ(pipe->GetName(), c.updated ? QStringLiteral("钢管DN150") : pipe->GetName());
            EXPECT_EQ(pipe->GetParamList()->GetParamExprByCode(QStringLiteral("构件名称")) == QStringLiteral("钢管DN150"),
                      c.updated);
        }
        // The other end of another diameter is left alone.
        EXPECT_EQ(Diameter(x3), 100);
        EXPECT_EQ(other->GetName(), QStringLiteral("E"));
    }
}

TEST_F(ComponentCrossTest, ACrossingComponentTakesTheChangeWithItsRunAndFittings)
{
    TCaComponent* x = NewComp(QStringLiteral("跨越"));
    SetParam(x, QStringLiteral("构件材质"), QStringLiteral("钢管"), ptText);
    SetParam(x, QStringLiteral("公称管径D_0"), QStringLiteral("100"));
    SetParam(x, QStringLiteral("连接方式"), QStringLiteral("沟槽式连接"), ptText);
    // Each part gets its standard parameters and also an installation height of 3. The height is
    // there so that the test can see it disappear from the run during the update.
    auto addSub = [&](const QString& AName) {
        auto sub = std::make_unique<TCaComponent>();
        sub->GetParamList()->InitCompParam();
        sub->SetName(AName);
        sub->SetOwner(x);
        TCaComponent* raw = sub.get();
        EXPECT_GE(x->IOwningList::Add(std::move(sub)), 0);
        SetParam(raw, QStringLiteral("安装高度"), QStringLiteral("3"));
        return raw;
    };
    TCaComponent* run = addSub(QStringLiteral("钢管DN100"));
    SetParam(run, QStringLiteral("弯头个数"), QStringLiteral("0"));
    // The fittings get their names from the component's own helpers with the old material and
    // diameter. The update has to recognise them by these names, so texts written out here could
    // drift away from what it looks for.
    TCaComponent* elbow = addSub(TCaComponent::ElbowName(QStringLiteral("钢管"), 100));
    TCaComponent* clamp = addSub(TCaComponent::ClampName(QStringLiteral("钢管"), 100));
    TCaComponent* pipe = Pipe(QStringLiteral("A"), 150);
    TDataType data = Change();
    // The pipe is not linked to the crossing component; the update is called on it directly with
    // the component and the change. No question is involved at this level.
    pipe->UpdateMixComp(x, data);
    EXPECT_EQ(Diameter(x), 150);
    EXPECT_EQ(run->GetName(), QStringLiteral("钢管DN150"));
    EXPECT_EQ(run->GetParamList()->GetItemByCode(QStringLiteral("安装高度")), nullptr);
    EXPECT_EQ(run->GetParamList()->GetParamExprByCode(QStringLiteral("说明")), QStringLiteral("水平走向"));
    EXPECT_EQ(elbow->GetName(), QStringLiteral("弯头 钢管 DN150"));
    EXPECT_EQ(elbow->GetParamList()->GetParamExprByCode(QStringLiteral("弯头个数")), QStringLiteral("4"));
    // The quantity is a formula that refers to the count by its code, so it follows when the count
    // changes and is not a second copy of the 4.
    EXPECT_EQ(elbow->GetParamList()->GetParamExprByCode(QStringLiteral("工程量")), QStringLiteral("[弯头个数]"));
    EXPECT_EQ(run->GetParamList()->GetParamExprByCode(QStringLiteral("弯头个数")), QStringLiteral("4"));
    EXPECT_EQ(clamp->GetName(), QStringLiteral("卡箍 钢管 DN150"));
    EXPECT_EQ(clamp->GetParamList()->GetParamExprByCode(QStringLiteral("卡箍个数")), QStringLiteral("8"));
    EXPECT_EQ(clamp->GetDigitizerType(), tdtNone);
    EXPECT_EQ(x->Count(), 3);

    // Away from grooved joints the clamp of the old name goes; no clamp set makes no new one.
    TDataType threaded = data;
    // The old values must describe the state the previous step left behind. After the first update
    // everything is named for 150, so 150 is now the old diameter; with 100 the clamp would not be
    // found under its old name.
    threaded.OldDiameter = 150;
    threaded.NewDiameter = 200;
    threaded.OldCompName = QStringLiteral("钢管DN150");
    threaded.CompName = QStringLiteral("钢管DN200");
    threaded.ConnectMode = QStringLiteral("螺纹连接");
    pipe->UpdateMixComp(x, threaded);
    // Of run, elbow and clamp the clamp has gone and the other two remain.
    EXPECT_EQ(x->Count(), 2);
    EXPECT_EQ(x->GetParamList()->GetParamExprByCode(QStringLiteral("连接方式")), QStringLiteral("螺纹连接"));
    TDataType grooved = threaded;
    grooved.OldDiameter = 200;
    grooved.OldCompName = QStringLiteral("钢管DN200");
    grooved.ConnectMode = QStringLiteral("沟槽式连接");
    pipe->UpdateMixComp(x, grooved);
    EXPECT_EQ(x->Count(), 2);
    // With a clamp set in the project, switching back makes one clamp.
    TTerminalSets sets;
    sets.MadeName = TCaComponent::ClampName(QStringLiteral("钢管"), 200);
    sets.Named << sets.MadeName;
    FPrj->FLists.insert(QStringLiteral("ComponentSetList"), &sets);
    TDataType back = grooved;
    // The joint type is first switched away from grooved and then back. The size stays the same,
    // so the switch itself is what brings the clamp.
    back.ConnectMode = QStringLiteral("螺纹连接");
    pipe->UpdateMixComp(x, back);
    EXPECT_EQ(x->Count(), 2);
    pipe->UpdateMixComp(x, grooved);
    ASSERT_EQ(x->Count(), 3);
    auto* made = static_cast<TCaComponent*>(x->GetSubComp(2));
    EXPECT_EQ(made->GetName(), sets.MadeName);
    EXPECT_EQ(made->GetParamList()->GetParamExprByCode(QStringLiteral("卡箍个数")), QStringLiteral("8"));
    EXPECT_EQ(made->GetDigitizerType(), tdtNone);
    // The same change once more must find the clamp that is there and not add a second one.
    pipe->UpdateMixComp(x, grooved);
    EXPECT_EQ(x->Count(), 3);
    // The set list is a local variable and the project holds its address, so the entry has to go
    // before the test returns.
    FPrj->FLists.remove(QStringLiteral("ComponentSetList"));
    pipe->UpdateMixComp(nullptr, grooved);
}

TEST_F(ComponentCrossTest, DeletingDropsTheSpanLinks)
{
    TCaComponent* a = Pipe(QStringLiteral("A"), 100);
    TCaComponent* b = Pipe(QStringLiteral("B"), 100);
    TCaComponent* x = Crossing(a, b);
    // Given the crossing component, the call cuts the links at both ends: the other pipe loses its
    // entry too, although the call was made on the first one.
    a->ClearSpanCompRelation(x);
    EXPECT_TRUE(a->GetSpanCompIDPathList().isEmpty());
    EXPECT_TRUE(b->GetSpanCompIDPathList().isEmpty());
    // The ID is kept as text and not the pointer, because the component is destroyed below and
    // could not be asked for its ID afterwards.
    const QString y = Crossing(a, b)->GetID();
    const int before = FList->Count();
    b->ClearSpanCompRelation(a);
    EXPECT_TRUE(b->GetSpanCompIDPathList().isEmpty());
    // The crossing component went from the component list.
    EXPECT_EQ(FList->Count(), before - 1);
    EXPECT_FALSE(IDsOf(*FList).contains(y));

    // Deleting through the list does the same: a crossing component leaves its pipes, a pipe
    // takes its crossing components along.
    TCaComponent* z = Crossing(a, b);
    ASSERT_GE(FList->Remove(z), 0);
    EXPECT_TRUE(a->GetSpanCompIDPathList().isEmpty());
    EXPECT_TRUE(b->GetSpanCompIDPathList().isEmpty());
    const QString w = Crossing(a, b)->GetID();
    const int count = FList->Count();
    ASSERT_GE(FList->Remove(a), 0);
    // Two fewer: the pipe and the crossing component that depended on it. The pipe at the other
    // end stays in the list and has lost its link.
    EXPECT_EQ(FList->Count(), count - 2);
    EXPECT_FALSE(IDsOf(*FList).contains(w));
    EXPECT_TRUE(b->GetSpanCompIDPathList().isEmpty());
}

TEST_F(ComponentCrossTest, SlantRunHeights)
{
    auto owned = std::make_unique<TCaComponent>();
    owned->SetOwner(FList);
    TCaComponent* run = owned.get();
    ASSERT_GE(FList->IOwningList::Add(std::move(owned)), 0);
    SetParam(run, QStringLiteral("安装高度"), QStringLiteral("1000"));
    SetParam(run, QStringLiteral("终点标高"), QStringLiteral("2000"));
    SetParam(run, QStringLiteral("水平夹角"), QStringLiteral("30"));
    SetParam(run, QStringLiteral("总线长"), QStringLiteral("0"));
    // Worked through with the values of this test: start 1000, end 2000 and length 1000 give (2000
    // - 1000) / 1000 = 1, whose arctangent is 45 degrees. With length 0 the formula would divide
    // by zero, which is why the first call below must change nothing.
    const QString angleFormula = QStringLiteral("_RTOD(_ARCTAN(([终点标高]-[安装高度])/[总线长]))");
    // The inverse direction: with start 1000, length 1000 and an angle of 30 the end height is
    // 1000 + 1000 * 0.577, about 1577. The two formulas read each other's parameter, so the
    // argument of the call names the value just entered and the other one is derived.
    const QString endFormula = QStringLiteral("[安装高度]+[总线长]*_TAN(_DTOR([水平夹角]))");
    // No run length: nothing changes.
    run->UpdateSlantCompAngleAndEndHeight(QStringLiteral("终点标高"));
    EXPECT_EQ(run->GetParamList()->GetParamExprByCode(QStringLiteral("水平夹角")), QStringLiteral("30"));
    SetParam(run, QStringLiteral("总线长"), QStringLiteral("1000"));
    run->UpdateSlantCompAngleAndEndHeight(QStringLiteral("终点标高"));
    EXPECT_EQ(run->GetParamList()->GetParamExprByCode(QStringLiteral("水平夹角")), angleFormula);
    run->UpdateSlantCompAngleAndEndHeight(QStringLiteral("水平夹角"));
    EXPECT_EQ(run->GetParamList()->GetParamExprByCode(QStringLiteral("终点标高")), endFormula);
    // A new start height freezes the angle at its value.
    run->UpdateSlantCompAngleAndEndHeight(QStringLiteral("安装高度"));
    const QString frozen = run->GetParamList()->GetParamExprByCode(QStringLiteral("水平夹角"));
    EXPECT_NE(frozen, angleFormula);
    // The frozen value is stored as the default expression too, not just as the current one.
    EXPECT_EQ(run->GetParamList()->GetItemByCode(QStringLiteral("水平夹角"))->GetDefExpr(), frozen);

    // Setting an end height or an angle does the same, for a slant run only.
    run->GetParamList()->SetParamExpr(QStringLiteral("终点标高"), QStringLiteral("3000"));
    // The run is not slant yet, so a new end height is taken without touching the angle. The same
    // step after SetCompDirect turns the angle into a formula.
    EXPECT_EQ(run->GetParamList()->GetParamExprByCode(QStringLiteral("水平夹角")), frozen);
    run->SetCompDirect(cdSlant);
    run->GetParamList()->SetParamExpr(QStringLiteral("终点标高"), QStringLiteral("2000"));
    EXPECT_EQ(run->GetParamList()->GetParamExprByCode(QStringLiteral("水平夹角")), angleFormula);
    run->GetParamList()->SetParamExpr(QStringLiteral("水平夹角"), QStringLiteral("30"));
    EXPECT_EQ(run->GetParamList()->GetParamExprByCode(QStringLiteral("终点标高")), endFormula);
}

TEST_F(ComponentCrossTest, StandardHeightOnlyChecksRuns)
{
    TCaComponent* device = NewComp(QStringLiteral("灯"), QStringLiteral("点"));
    // Both calls answer true, so the return value does not tell a device from a run; the changed
    // flag does.
    EXPECT_TRUE(device->NotifyStdHeightChanged(QStringLiteral("9")));
    EXPECT_FALSE(device->GetIsStdHeightChanged());
    TCaComponent* run = NewComp(QStringLiteral("管"), QStringLiteral("线"));
    EXPECT_TRUE(run->NotifyStdHeightChanged(QStringLiteral("9")));
    EXPECT_TRUE(run->GetIsStdHeightChanged());
    EXPECT_TRUE(Questions.isEmpty());
}

TEST_F(ComponentRelationTest, CopyingIntoAnotherProject)
{
    // The source list is of the type whose AddToProject can be switched to refuse, which lets the
    // test see what happens to the destination in both cases.
    TCopyList* source = FPrj->AddNew(std::make_unique<TCopyList>());
    auto comp = std::make_unique<TCaComponent>();
    comp->SetName(QStringLiteral("配管"));
    comp->SetOwner(source);
    TCaComponent* original = comp.get();
    ASSERT_GE(source->IOwningList::Add(std::move(comp)), 0);
    TCaSectionShape* section = DrawLine(original, 100);

    TTestProject other;
    auto list = std::make_unique<TCaBaseComponentList>();
    TCaBaseComponentList* dst = list.get();
    // The list gets its owner before the project takes it over. The plain pointer was saved
    // earlier, because the unique_ptr is empty after Insert.
    dst->SetOwner(&other);
    other.Insert(-1, std::move(list));

    source->Accept = false;
    // No object is given, which asks for the component itself to be brought over. After the
    // refusal the destination must be empty, with no half-made counterpart in it.
    EXPECT_EQ(original->AddToProject(&other, dst, nullptr), nullptr);
    EXPECT_EQ(dst->Count(), 0);

    source->Accept = true;
    auto* copy = dynamic_cast<TCaComponent*>(original->AddToProject(&other, dst, nullptr));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(dst->Count(), 1);
    EXPECT_EQ(copy->GetName(), QStringLiteral("配管"));
    EXPECT_EQ(copy->GetSectionShapeList()->Count(), 0) << "section shapes come over one by one";
    // Asked again, the same counterpart.
    EXPECT_EQ(original->AddToProject(&other, dst, nullptr), copy);
    // A section shape given moves under the counterpart's sections.
    auto moved = std::make_unique<TCaSectionShape>();
    TCaSectionShape* raw = moved.get();
    // The call takes the shape over, but the unique_ptr is released only after it has succeeded.
    // If the check fails the test returns early and the unique_ptr still frees the shape; after
    // success, keeping it would delete the shape twice.
    ASSERT_EQ(original->AddToProject(&other, dst, raw), copy);
    (void)moved.release();
    EXPECT_EQ(copy->GetSectionShapeList()->IndexOf(raw), 0);
    EXPECT_EQ(raw->GetOwnerComp(), copy);
    // Anything else is refused.
    EXPECT_EQ(original->AddToProject(&other, dst, FLoop), nullptr);
    EXPECT_EQ(original->GetSectionShapeList()->IndexOf(section), 0);
    dst->Clear();
}

TEST_F(ComponentRelationTest, TerminalBlocksFromTheMinimumWireNorm)
{
    TTerminalSets sets;
    FPrj->FLists.insert(QStringLiteral("ComponentSetList"), &sets);
    // The norms are filed by speciality: a minimum size of 4 and the model BV for the current one.
    // In the cases below 2.5 gets no block while 4 itself does, bv matches BV regardless of case,
    // RVV is not listed, and sizes of 0 or x give nothing. A wire without a model parameter is
    // judged by size alone.
    FPrj->FMinWireNorms.insert(FPrj->FCurPrjSpec, QStringLiteral("4"));
    FPrj->FWireSizes.insert(FPrj->FCurPrjSpec, {QStringLiteral("BV")});
    struct Case {
        const char* size;
        const char* model;
        int blocks;
    } cases[] = {
        {"2.5", "BV", 0}, {"4", "BV", 1}, {"6", "bv", 1}, {"6", "RVV", 0}, {"0", "BV", 0}, {"x", "BV", 0}, {"6", nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.size) + " " + (c.model ? c.model : "-"));
        // Each case has its own cabinet and wire, so blocks and links from the case before cannot
        // enter the counts.
        TCaComponent* cabinet = NewComp(QStringLiteral("配电柜"), QStringLiteral("点"));
        ASSERT_TRUE(cabinet->IsCabinets());
        cabinet->SetLoopIDPath(FLoop->GetIDPath());
        TCaComponent* wire = NewComp(QStringLiteral("导线"));
        auto add = [&](const QString& ACode, const QString& AExpr) {
            wire->GetParamList()->AddParam(ACode, ACode, AExpr, false, QStringLiteral("属性"), ptText, pitCommon, etEditBox);
        };
        add(QStringLiteral("导线规格"), QString::fromLatin1(c.size));
        add(QStringLiteral("根数"), QStringLiteral("3"));
        // The parameter is left out entirely for the null model, which is a different case from a
        // parameter with an empty value.
        if (c.model)
            add(QStringLiteral("导线型号"), QString::fromLatin1(c.model));
        const int before = cabinet->Count();
        wire->ReGenRelationTerminals(cabinet);
        // A second run leaves one block per passing component, not two.
        wire->ReGenRelationTerminals(cabinet);
        EXPECT_EQ(cabinet->Count() - before, c.blocks);
        EXPECT_EQ(wire->GetRelationTerminalsLst().size(), c.blocks);
        if (c.blocks == 1) {
            auto* block = static_cast<TCaComponent*>(cabinet->GetSubComp(cabinet->Count() - 1));
            // The block hangs under the cabinet, and the wire remembers its path.
            // ClearRelationTerminals depends on these links and must undo both sides, as checked
            // at the end of the case.
            EXPECT_EQ(wire->GetRelationTerminalsLst().value(0), block->GetIDPath());
            TCaCompParamList* params = block->GetParamList();
            EXPECT_EQ(params->GetParamExprByCode(QStringLiteral("单根导线截面")), QString::fromLatin1(c.size));
            EXPECT_EQ(params->GetParamExprByCode(QStringLiteral("导线数量")), QStringLiteral("3"));
            EXPECT_EQ(params->GetParamExprByCode(QStringLiteral("施工工艺")), QStringLiteral("焊铜"));
            EXPECT_EQ(params->GetParamExprByCode(QStringLiteral("箱柜名称")), QStringLiteral("配电柜"));
            // The block takes its loop from the cabinet but points to the wire as its pipe
            // component, so it is tied to both.
            EXPECT_EQ(block->GetLoopIDPath(), cabinet->GetLoopIDPath());
            EXPECT_EQ(block->GetPipeCompIDPath(), wire->GetIDPath());
            EXPECT_EQ(block->GetDigitizerType(), tdtNone);
            wire->ClearRelationTerminals(cabinet);
            EXPECT_EQ(cabinet->Count(), before);
            EXPECT_TRUE(wire->GetRelationTerminalsLst().isEmpty());
        }
    }
    // Without a set of terminal blocks nothing is made; a device that is no cabinet gets none.
    sets.Available = false;
    TCaComponent* cabinet = NewComp(QStringLiteral("配电柜"), QStringLiteral("点"));
    TCaComponent* wire = NewComp(QStringLiteral("导线"));
    // Size 10 is above the minimum of 4 and there is no model parameter, so this wire would get a
    // block. The missing set is what prevents it in the first call, and the device that is no
    // cabinet in the second.
    wire->GetParamList()->AddParam(QStringLiteral("导线规格"), QStringLiteral("导线规格"), QStringLiteral("10"), false,
                                   QStringLiteral("属性"), ptText, pitCommon, etEditBox);
    wire->ReGenRelationTerminals(cabinet);
    EXPECT_EQ(cabinet->Count(), 0);
    sets.Available = true;
    TCaComponent* lamp = NewComp(QStringLiteral("灯"), QStringLiteral("点"));
    EXPECT_FALSE(lamp->IsCabinets());
    wire->ReGenRelationTerminals(lamp);
    EXPECT_EQ(lamp->Count(), 0);
    FPrj->FLists.remove(QStringLiteral("ComponentSetList"));
}

TEST_F(ComponentRelationTest, ACabinetFromAnotherSpecialitysSetFallsBackOnItsRules)
{
    TTerminalSets sets;
    FPrj->FLists.insert(QStringLiteral("ComponentSetList"), &sets);
    // The rules are filed under this speciality and not under the current one. They are found only
    // by way of the cabinet's component set.
    FPrj->FMinWireNorms.insert(QStringLiteral("弱电"), QStringLiteral("4"));
    FPrj->FWireSizes.insert(QStringLiteral("弱电"), {QStringLiteral("BV")});
    TCaComponent* cabinet = NewComp(QStringLiteral("配电柜"), QStringLiteral("点"));
    cabinet->SetComponentSetIDPath(FSet->GetIDPath());
    TCaComponent* wire = NewComp(QStringLiteral("导线"));
    for (const auto& [code, expr] : {std::pair{u"导线规格", u"4"}, std::pair{u"导线型号", u"BV"}})
        wire->GetParamList()->AddParam(QString::fromUtf16(code), QString::fromUtf16(code), QString::fromUtf16(expr), false,
                                       QStringLiteral("属性"), ptText, pitCommon, etEditBox);
    // The current speciality has no rules: no wire model needs a block.
    wire->ReGenRelationTerminals(cabinet);
    EXPECT_EQ(cabinet->Count(), 0);
    // The cabinet's set now names the speciality the rules are filed under. Nothing else has
    // changed since the call that made no block, so the one block made next comes from this.
    FSet->OriSpec = QStringLiteral("弱电");
    wire->ReGenRelationTerminals(cabinet);
    EXPECT_EQ(cabinet->Count(), 1);
    FPrj->FLists.remove(QStringLiteral("ComponentSetList"));
}

TEST_F(ComponentCrossTest, VerticalPipesOfASlantRunTakeItsHeights)
{
    // The factory is a single shared instance, so the registration stays in force after this test.
    // The tests that need the recording rules register them themselves and do not rely on the
    // order in which tests run.
    TCaVerticalPipeFactory::GetInstance().RegisterVerticalPipe<TRecordingPipeRules>(QString());
    TRecordingPipeRules::Calls.clear();
    TCaComponent* run = NewComp(QStringLiteral("斜管"));
    TCaComponent* device = NewComp(QStringLiteral("灯"), QStringLiteral("点"));
    auto sub = std::make_unique<TCaComponent>();
    sub->SetOwner(device);
    TCaComponent* vertical = sub.get();
    ASSERT_GE(device->IOwningList::Add(std::move(sub)), 0);
    // The vertical part lies under the device but belongs to the run: it stores the run's path,
    // and the run lists the part. The notification needs both links, as the last step shows by
    // changing just one of them.
    vertical->SetPipeCompIDPath(run->GetIDPath());
    run->AddVerticalSubComp(vertical->GetIDPath());
    run->NotifyVerticalPipeUpadateAfterModifySlantComp();
    EXPECT_TRUE(TRecordingPipeRules::Calls.isEmpty());
    run->SetCompDirect(cdSlant);
    run->NotifyVerticalPipeUpadateAfterModifySlantComp();
    EXPECT_EQ(TRecordingPipeRules::Calls, (QList<QList<TObject*>>{{run, device, vertical}}));
    // Calculating a drawn slant run does the same; a run of another direction does not.
    for (TCaCompDirection direct : {cdHorizontal, cdSlant}) {
        TRecordingPipeRules::Calls.clear();
        run->SetCompDirect(direct);
        run->SetDigitizerType(tdtLines);
        // Calc has to find work to do, so the run is first marked as not calculated through the
        // notification. The assertion makes sure of that; otherwise the slant case would fail for
        // a reason that has nothing to do with the direction.
        run->Notify(run, downMsg);
        ASSERT_FALSE(run->Calced());
        (void)run->Calc();
        EXPECT_EQ(TRecordingPipeRules::Calls.size(), direct == cdSlant ? 1 : 0);
    }
    TRecordingPipeRules::Calls.clear();
    vertical->ReGetResvlen();
    EXPECT_EQ(TRecordingPipeRules::Calls, (QList<QList<TObject*>>{{nullptr, device, vertical}}));
    TRecordingPipeRules::Calls.clear();
    // A pipe of another run is left alone; a root component has no reserved length to fetch.
    vertical->SetPipeCompIDPath(device->GetIDPath());
    run->NotifyVerticalPipeUpadateAfterModifySlantComp();
    device->ReGetResvlen();
    EXPECT_TRUE(TRecordingPipeRules::Calls.isEmpty());
}

TEST_F(ComponentRelationTest, AVerticalTemplateAmongSeveralMakesAVerticalLine)
{
    // The template's direction counts only when its list holds a choice. This list gets two
    // templates, one of them vertical, and the list further down gets a single one.
    TTestItemList* templates = FPrj->AddNew(std::make_unique<TTestItemList>());
    TCaTemplateComponent* horizontal = templates->AddNew(std::make_unique<TCaTemplateComponent>());
    TCaComponent* comp = NewComp(QStringLiteral("配管"));
    EXPECT_FALSE(comp->IsVerLineComp());
    TCaTemplateComponent* vertical = templates->AddNew(std::make_unique<TCaTemplateComponent>());
    vertical->SetCompDirect(cdVertical);
    comp->SetTempCompIdPath(horizontal->GetIDPath());
    EXPECT_FALSE(comp->IsVerLineComp());
    comp->SetTempCompIdPath(vertical->GetIDPath());
    EXPECT_TRUE(comp->IsVerLineComp());
    // Alone in its list, a vertical template makes no vertical line.
    TTestItemList* single = FPrj->AddNew(std::make_unique<TTestItemList>());
    TCaTemplateComponent* only = single->AddNew(std::make_unique<TCaTemplateComponent>());
    only->SetCompDirect(cdVertical);
    comp->SetTempCompIdPath(only->GetIDPath());
    EXPECT_FALSE(comp->IsVerLineComp());
}

TEST_F(ComponentRelationTest, AHorizontalWireEndingInACabinetGetsItsTerminalBlocks)
{
    TCaVerticalPipeFactory::GetInstance().RegisterVerticalPipe<TRecordingPipeRules>(QString());
    TTerminalSets sets;
    FPrj->FLists.insert(QStringLiteral("ComponentSetList"), &sets);
    struct Case {
        const char* length;
        int blocks;
    } cases[] = {{"0", 1}, {"1500", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // The length decides the outcome: 0 means that the wire ends in the cabinet without a
        // vertical run and gets a block, while 1500 means that there is a run and no block.
        TRecordingPipeRules::Length = QString::fromLatin1(c.length);
        TCaComponent* cabinet = NewComp(QStringLiteral("配电柜"), QStringLiteral("点"));
        // The cabinet is a single point at 500, 500 and the wire's line below ends at exactly that
        // point, which is how the wire comes to end in the cabinet.
        Draw(cabinet, TCaShapePoint::StaticClass(), {{500, 500}});
        ASSERT_EQ(cabinet->GetPointCount(), 1);
        TCaComponent* wire = NewComp(QStringLiteral("导线"));
        Draw(wire, TCaShapeLine::StaticClass(), {{0, 500}, {500, 500}});
        for (const char* code : {"垂直长度", "导线规格"})
            if (wire->GetParamList()->IndexOfCode(QString::fromUtf8(code)) < 0)
                wire->GetParamList()->AddParam(QString::fromUtf8(code), QString::fromUtf8(code), QStringLiteral("10"), false,
                                               QStringLiteral("属性"), ptText, pitCommon, etEditBox);
        // Set explicitly, because a wire that already had the parameter would have skipped the 10
        // given on adding it.
        wire->GetParamList()->SetParamExpr(QStringLiteral("导线规格"), QStringLiteral("10"));
        wire->ReGenHorRelationTerminals();
        // The trial vertical run is gone again.
        EXPECT_EQ(cabinet->Count(), c.blocks);
        EXPECT_EQ(wire->GetRelationTerminalsLst().size(), c.blocks);
        cabinet->Clear();
    }
    FPrj->FLists.remove(QStringLiteral("ComponentSetList"));
}

} // namespace

#include "ComponentRelationTest.moc"
