// A project component's links kept as ID paths, its lookups by ID, ID path, class and script
// name, the directions handed to sub-components, re-filing in the summaries and the loop of an
// old project.
#include "SectionTestSupport.h"
#include "BusiModel/components/unCaCompSummaryIntf.h"
#include "BusiModel/components/unCaLoopIntf.h"
#include <gtest/gtest.h>

namespace {

class TRecordingSummaries : public TObject, public ICaCompSummaryList {
public:
    void UpdateData(TObject* AComp, bool ACanRemove) override
    {
        // Appends in call order and keeps duplicates, so a test can compare the exact sequence of
        // filings.
        Filed.append(AComp);
        CanRemove = ACanRemove;
    }
    QList<TObject*> Filed;
    bool CanRemove = false;
};

// One loop list holding one loop of the full code "WL1".
class TOneLoop : public TObject, public ICaLoop, public ICaLoopList {
public:
    QString FullLoopCode() const override { return QStringLiteral("WL1"); }
    // The C++ literal holds 40\41, the path a component must carry once its old loop code has been
    // resolved to this loop.
    QString GetIDPath() const override { return QStringLiteral("40\\41"); }
    void AddComp(TObject*) override { }
    void RemoveComp(TObject*) override { }
    bool GetVisible() const override { return true; }
    void SetVisible(bool) override { }
    void SetMainMaterial(TObject*) override { }
    QString GetSpec() const override { return QString(); }
    TObject* GetCurLoop() const override { return nullptr; }
    void SetCurLoop(TObject*) override { }
    TObject* GetLoopByFullLoopCode(const QString& AFullName) const override
    {
        // The match is exact, so "WL9" yields nullptr. The cast is needed because a const method
        // hands out a non-const object.
        return AFullName == FullLoopCode() ? const_cast<TOneLoop*>(this) : nullptr;
    }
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
};

class ComponentLinkTest : public SectionTest {
protected:
    // Builds a named sub-component and passes its ownership to AOwner. The raw pointer is taken
    // before the move and stays usable as long as AOwner keeps the sub-component.
    TCaComponent* AddSub(TCaComponent* AOwner, const QString& AName)
    {
        auto sub = std::make_unique<TCaComponent>();
        sub->SetName(AName);
        sub->SetOwner(AOwner);
        TCaComponent* raw = sub.get();
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns a pointer.
        EXPECT_GE(AOwner->IOwningList::Add(std::move(sub)), 0);
        return raw;
    }
};

TEST_F(ComponentLinkTest, ASubComponentAnswersTheSetPathOfItsRoot)
{
    TCaComponent* root = NewComp(QStringLiteral("配电箱"));
    TCaComponent* sub = AddSub(root, QStringLiteral("导线"));
    TCaComponent* subSub = AddSub(sub, QStringLiteral("端子"));
    root->SetComponentSetIDPath(QStringLiteral("1\\2"));
    // The sub-component accepts a path of its own, yet its getter still answers 1\2 from the root.
    // The nested one, two levels down, answers the same.
    sub->SetComponentSetIDPath(QStringLiteral("8\\9"));
    EXPECT_EQ(sub->GetComponentSetIDPath(), QStringLiteral("1\\2"));
    EXPECT_EQ(subSub->GetComponentSetIDPath(), QStringLiteral("1\\2"));
    // The path leads to something that is no set.
    root->SetComponentSetIDPath(FPage->GetIDPath());
    EXPECT_EQ(root->GetComponentSet(), nullptr);
}

TEST_F(ComponentLinkTest, LookupsByIDPathIDAndClass)
{
    TCaComponent* comp = NewComp(QStringLiteral("桥架"));
    TCaSectionShape* first = DrawLine(comp, 100);
    TCaSectionShape* second = DrawLine(comp, 200);
    TCaComponent* sub = AddSub(comp, QStringLiteral("支架"));
    // A path starts with the ID of the component it is asked of, so that ID alone leads back to
    // the component itself.
    EXPECT_EQ(comp->FindItemByIDPath(comp->GetID()), comp);
    // The section list is a level of its own: the full path is component ID, list ID, section ID.
    const QString sections = comp->GetID() + QLatin1Char('\\') + comp->GetSectionShapeList()->GetID();
    EXPECT_EQ(comp->FindItemByIDPath(sections + QLatin1Char('\\') + second->GetID()), second);
    // An unknown last segment gives nullptr, not the deepest object that did match.
    EXPECT_EQ(comp->FindItemByIDPath(comp->GetID() + QStringLiteral("\\999999")), nullptr);
    EXPECT_EQ(comp->FindItemByID(sub->GetID()), sub);
    EXPECT_EQ(comp->FindItemByID(QStringLiteral("999999")), nullptr);
    QList<TObject*> found;
    EXPECT_TRUE(comp->FindItemByClassName(QStringLiteral("TCaSectionShape"), found));
    // The sections come back in the order they were drawn.
    EXPECT_EQ(found, (QList<TObject*>{first, second}));
    found.clear();
    // The base collection finds the sub-component; the sections are not asked then.
    EXPECT_TRUE(comp->FindItemByClassName(QStringLiteral("TCaComponent"), found));
    // The result holds the component itself and not its sub-component, although both are of the
    // class asked for.
    EXPECT_EQ(found, (QList<TObject*>{comp}));
    found.clear();
    EXPECT_FALSE(comp->FindItemByClassName(QStringLiteral("TNothing"), found));
    EXPECT_TRUE(found.isEmpty());
}

TEST_F(ComponentLinkTest, ScriptNames)
{
    TCaComponent* comp = NewComp(QStringLiteral("灯"));
    TCaComponent* pipe = NewComp(QStringLiteral("配管"));
    // The pipe is linked by path, so the name 关联管 has to be resolved through the project at lookup
    // time.
    comp->SetPipeCompIDPath(pipe->GetIDPath());
    struct Case {
        const char* name;
        ICaTextScript* expected;
    } cases[] = {
        {"gj", comp}, {"GJ", comp}, {"构件", comp}, {"关联管", pipe}, {"sz", nullptr}, {"宿主", nullptr},
    };
    // "gj" and "GJ" both give the component, so the case of Latin letters does not matter.
    for (const Case& c : cases)
        EXPECT_EQ(comp->GetTextScriptIntfByName(QString::fromUtf8(c.name)), c.expected) << c.name;
    // Emptying the path makes the same name answer nullptr, so an earlier result is not kept.
    comp->SetPipeCompIDPath(QString());
    EXPECT_EQ(comp->GetTextScriptIntfByName(QStringLiteral("关联管")), nullptr);
}

TEST_F(ComponentLinkTest, SubComponentsWithoutARootTemplateTakeTheRunningDirection)
{
    TCaComponent* comp = NewComp(QStringLiteral("风管"));
    // The root's direction is set first and the sub-components are then made horizontal, so a
    // vertical result below can come only from FixedCompDirect.
    comp->SetCompDirect(cdVertical);
    TCaComponent* a = AddSub(comp, QStringLiteral("a"));
    // b hangs below a, which checks that the direction travels down more than one level; c follows
    // a's branch and must still get the root's direction.
    TCaComponent* b = AddSub(a, QStringLiteral("b"));
    TCaComponent* c = AddSub(comp, QStringLiteral("c"));
    for (TCaComponent* sub : {a, b, c})
        sub->SetCompDirect(cdHorizontal);
    comp->FixedCompDirect();
    for (TCaComponent* sub : {a, b, c})
        EXPECT_EQ(sub->GetCompDirect(), cdVertical) << sub->GetName().toStdString();
}

TEST_F(ComponentLinkTest, ReFilingReachesTheSummaryLinesWithTheSubComponents)
{
    TRecordingSummaries summaries;
    FPrj->FLists.insert(QStringLiteral("CompSummaryList"), &summaries);
    TCaComponent* comp = NewComp(QStringLiteral("配电箱"));
    TCaComponent* sub = AddSub(comp, QStringLiteral("导线"));
    // Joining the component already filed what joined; only the re-filing below counts.
    summaries.Filed.clear();
    // The second argument arrives in UpdateData as ACanRemove. With false as the first, the
    // component is filed without its sub-component.
    comp->UpdateCompSummary(false, true);
    EXPECT_EQ(summaries.Filed, (QList<TObject*>{comp}));
    EXPECT_TRUE(summaries.CanRemove);
    summaries.Filed.clear();
    EXPECT_TRUE(comp->DataChange(false, QString()));
    // DataChange files the component first and its sub-component after it; the comparison depends
    // on that order.
    EXPECT_EQ(summaries.Filed, (QList<TObject*>{comp, sub}));
    EXPECT_FALSE(comp->UpdateCompSet(QStringLiteral("新名")));
    // The map holds a pointer to a local object, so the entry must go before summaries is
    // destroyed.
    FPrj->FLists.remove(QStringLiteral("CompSummaryList"));
}

TEST_F(ComponentLinkTest, DisplayNameAndOldLoopCode)
{
    TOneLoop loops;
    FPrj->FLists.insert(QStringLiteral("LoopList/"), &loops);
    FPrj->FFileVer = QStringLiteral("1.00.0002");
    auto comp = std::make_unique<TCaComponent>();
    // The component is not added to FList. The owner link alone lets it reach the project and its
    // loop lists.
    comp->SetOwner(FList);
    SAXReadBytes("<COMP ID=\"7\" NM=\"n\" CA=\"F\" CCD=\"c\" SEL=\"F\" FL=\"1\" TIT=\"\" NT=\"\" CD=\"d\" AAQ=\"T\" "
                 "LC=\"A-3\" LM=\"T\" LP=\"WL1\"></COMP>",
                 comp.get());
    // Turns the loop code read from LP into a link: "WL1" is looked up in the registered loop list
    // and the path of the loop found, 40\41, is stored.
    comp->ProcessOldPrjLoop();
    EXPECT_EQ(comp->GetLoopIDPath(), QStringLiteral("40\\41"));
    EXPECT_EQ(comp->GetLoopObj(), &loops);
    (void)comp->CreateShadowSectionShape();
    // Floor and loop are taken from the getters, so the literal part pins down the text read from
    // LC and the ending.
    EXPECT_EQ(comp->GetDispName(), comp->GetFloor() + QLatin1Char('-') + comp->GetLoop() + QStringLiteral("-A-3(2)"));
    // An unknown code changes nothing.
    auto other = std::make_unique<TCaComponent>();
    other->SetOwner(FList);
    SAXReadBytes("<COMP ID=\"8\" NM=\"n\" CA=\"F\" CCD=\"c\" SEL=\"F\" FL=\"1\" TIT=\"\" NT=\"\" CD=\"d\" AAQ=\"T\" "
                 "LPIDPath=\"5\\6\" LP=\"WL9\"></COMP>",
                 other.get());
    other->ProcessOldPrjLoop();
    // "WL9" matches no loop, so the path read from LPIDPath stays.
    EXPECT_EQ(other->GetLoopIDPath(), QStringLiteral("5\\6"));
    // Both components belong to the test's unique_ptrs, so they are detached from FList before
    // they are destroyed.
    comp->SetOwner(nullptr);
    other->SetOwner(nullptr);
    FPrj->FLists.remove(QStringLiteral("LoopList/"));
}

} // namespace
