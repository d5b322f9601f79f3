// Undo of a project component against real system numbers: the restored component and its
// rebuilt sub-components are members of the loops they were in, and of no other.
#include "LoopTestSupport.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaComponentMemenTo.h"

namespace looptest {
namespace {

// A root template: only sub-components made from one keep loops of their own.
class TRootTemplate : public TCaBasePrjComp, public ICaTemplateComponent {
public:
    void FixedCompDirect() override { }
    void AddPrjComp(TObject*) override { }
    void RemovePrjComp(TObject*) override { }
};

class ComponentUndoLoopTest : public LoopFixture {
protected:
    TCaComponent* AddProjectComp(const QString& AName, TCaLoop* ALoop)
    {
        TCaComponent* comp = FComps->AddNew(std::make_unique<TCaComponent>());
        comp->SetName(AName);
        comp->SetLoopIDPath(ALoop->GetIDPath());
        return comp;
    }
    TCaComponent* AddSub(TCaComponent* AOwner, const QString& AName, TCaLoop* ALoop)
    {
        auto* temp = FPrj->AddNew(std::make_unique<TRootTemplate>());
        temp->SetName(AName);
        auto sub = std::make_unique<TCaComponent>();
        sub->SetName(AName);
        sub->SetTempCompIdPath(temp->GetIDPath());
        sub->SetOwner(AOwner);
        TCaComponent* placed = sub.get();
        EXPECT_GE(AOwner->IOwningList::Add(std::move(sub)), 0);
        placed->SetLoopIDPath(ALoop->GetIDPath());
        return placed;
    }
};

} // namespace

TEST_F(ComponentUndoLoopTest, RestoredComponentsAreMembersOfTheirLoopsAgain)
{
    FList->InitElectricLoopList();
    TCaLoop* n1 = FList->GetLoop(0);
    TCaLoop* wl1 = FList->GetLoop(1);
    TCaComponent* comp = AddProjectComp(QStringLiteral("配电箱"), n1);
    AddSub(comp, QStringLiteral("端子"), wl1);
    comp->BuildAllRelation(true, false);
    ASSERT_TRUE(n1->HasComp(comp));
    ASSERT_TRUE(wl1->HasComp(comp->GetSubComp(0)));

    TCaComponentMemenTo snapshot;
    snapshot.MemenTo(comp);
    // The change moves the component into the other loop and drops its sub-component.
    comp->RemoveFromLoop(false);
    comp->SetLoopIDPath(wl1->GetIDPath());
    comp->AddToLoop(false);
    dynamic_cast<TCaComponent*>(comp->GetSubComp(0))->RemoveFromLoop(false);
    comp->Delete(0);
    ASSERT_TRUE(wl1->HasComp(comp));

    snapshot.RestoreTo(comp);
    EXPECT_TRUE(n1->HasComp(comp));
    EXPECT_FALSE(wl1->HasComp(comp)) << "the registrations of the change were cleared first";
    ASSERT_EQ(comp->Count(), 1);
    TCaBaseComponent* sub = comp->GetSubComp(0);
    EXPECT_EQ(sub->GetName(), QStringLiteral("端子"));
    EXPECT_EQ(sub->GetLoopIDPath(), wl1->GetIDPath());
    EXPECT_TRUE(wl1->HasComp(sub));
    EXPECT_EQ(wl1->CompCount(), 1);
    EXPECT_EQ(n1->CompCount(), 1);
    // The loop text leads with the speciality of the loop list.
    EXPECT_EQ(comp->GetLoop(), FList->GetSpec() + QLatin1Char('/') + n1->FullLoopCode());
}

} // namespace looptest
