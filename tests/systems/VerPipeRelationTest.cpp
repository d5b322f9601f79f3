// The relations of the vertical sub-components a deleted pipe leaves: modes, clearing, selection.
#include "TestSupport.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/systems/unCaVerPipeRelationList.h"
#include <gtest/gtest.h>

namespace {

// Records in the test's log when its terminal blocks go and when it is freed.
class TCountingComp : public TCaComponent {
public:
    explicit TCountingComp(QStringList* ALog) : FLog(ALog) { }
    // GetName still answers here, because the base part is destroyed only after this body has run.
    // The log must outlive the component, since the write goes through a raw pointer.
    ~TCountingComp() override { *FLog << QStringLiteral("free ") + GetName(); }
    void NotifyTerminalsDel() override { *FLog << QStringLiteral("terminals ") + GetName(); }
    QStringList* FLog;
};

class VerPipeRelationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FPipe.SetName(QStringLiteral("立管1"));
        FDevice.SetName(QStringLiteral("插座"));
    }
    // A vertical sub-component owned by the device.
    TCountingComp* AddSub(const QString& AName, const QString& APipePath = QString())
    {
        auto sub = std::make_unique<TCountingComp>(&FLog);
        sub->SetName(AName);
        sub->SetPipeCompIDPath(APipePath);
        sub->SetOwner(&FDevice);
        TCountingComp* raw = sub.get();
        // The raw pointer is taken before the move, because sub is empty afterwards and the device
        // owns the component from here on. EXPECT is used because an ASSERT can't leave a function
        // that returns a value.
        EXPECT_GE(FDevice.IOwningList::Add(std::move(sub)), 0);
        return raw;
    }

    // Members are destroyed in reverse order, so the log goes last and the sub-components that
    // FDevice still owns can write their "free" entries. Declared below FDevice, it would be gone
    // before them.
    QStringList FLog;
    TCaComponent FDevice;
    TCaComponent FPipe;
    TCaVerPipeRelationList FList;
};

TEST_F(VerPipeRelationTest, TheProcessModeFollowsTheFlags)
{
    // H, O, S and R feed the four setters in the loop below. In these rows H with O and S gives
    // ppmDel whatever R is, and any other row with H gives ppmList. Without H, only O with R false
    // gives ppmList. So {true, true, false, true} is listed, while {false, true, true, true} is
    // ppmNone.
    struct TCase {
        bool H, O, S, R;
        TCaVerPipeProcessMode Mode;
    };
    const TCase cases[] = {
        {true, true, true, false, ppmDel},    {true, true, true, true, ppmDel},
        {true, true, false, false, ppmList},  {true, true, false, true, ppmList},
        {true, false, true, false, ppmList},  {true, false, false, true, ppmList},
        {false, true, true, false, ppmList},  {false, true, false, false, ppmList},
        {false, true, true, true, ppmNone},   {false, true, false, true, ppmNone},
        {false, false, true, false, ppmNone}, {false, false, false, true, ppmNone},
    };
    for (const TCase& c : cases) {
        TCaVerPipeRelation r;
        r.SetIsHorRelated(c.H);
        r.SetIsOnHorLine(c.O);
        r.SetIsSameCompSet(c.S);
        r.SetIsOtherRelated(c.R);
        EXPECT_EQ(r.GetProcessMode(), c.Mode) << c.H << c.O << c.S << c.R;
    }
}

TEST_F(VerPipeRelationTest, CreateItemFillsTheRelationFromTheComponents)
{
    TCountingComp* same = AddSub(QStringLiteral("立管1"));
    TCountingComp* other = AddSub(QStringLiteral("立管2"), QStringLiteral("9\\77"));
    TCountingComp* mine = AddSub(QStringLiteral("立管3"), FPipe.GetIDPath());

    // The sub-component bears the pipe's own name, 立管1, which makes IsSameCompSet true. The two
    // flags about the horizontal line start false and are left for the caller to set.
    TCaVerPipeRelation* r = FList.CreateItem(&FDevice, same, &FPipe);
    EXPECT_EQ(r->GetName(), QStringLiteral("立管1"));
    EXPECT_EQ(r->GetDeviceName(), QStringLiteral("插座"));
    EXPECT_EQ(r->DispName(), QStringLiteral("立管1(插座)"));
    EXPECT_EQ(r->GetIDPath(), same->GetIDPath());
    EXPECT_EQ(r->GetCompObj(), same);
    EXPECT_TRUE(r->GetIsSameCompSet());
    EXPECT_FALSE(r->GetIsOtherRelated());
    EXPECT_FALSE(r->GetIsHorRelated());
    EXPECT_FALSE(r->GetIsOnHorLine());
    EXPECT_TRUE(r->GetIsSelected());

    EXPECT_TRUE(FList.CreateItem(&FDevice, other, &FPipe)->GetIsOtherRelated());
    EXPECT_FALSE(FList.CreateItem(&FDevice, mine, &FPipe)->GetIsOtherRelated());
    // A null device is accepted and leaves the device name empty. The component "mine" is listed
    // twice by now, so CreateItem appends without looking for duplicates and the count is 4.
    EXPECT_EQ(FList.CreateItem(nullptr, mine, &FPipe)->GetDeviceName(), QString());
    EXPECT_EQ(FList.Count(), 4);
}

TEST_F(VerPipeRelationTest, ClearToDelDeletesOnlyTheSubComponentsOfThePipe)
{
    TCountingComp* gone = AddSub(QStringLiteral("立管1"));
    TCountingComp* listed = AddSub(QStringLiteral("立管2"));
    TCountingComp* left = AddSub(QStringLiteral("立管1"));
    TCountingComp* elsewhere = AddSub(QStringLiteral("立管3"), QStringLiteral("5\\6"));
    TCountingComp* free = AddSub(QStringLiteral("立管4"));

    auto onLineAndRelated = [this](TCountingComp* c) {
        TCaVerPipeRelation* r = FList.CreateItem(&FDevice, c, &FPipe);
        r->SetIsOnHorLine(true);
        r->SetIsHorRelated(true);
        return r;
    };
    // By the flag table, "gone" has all three flags and is ppmDel, while "listed" has another name
    // and is only ppmList.
    onLineAndRelated(gone);
    onLineAndRelated(listed);
    FList.CreateItem(&FDevice, left, &FPipe)->SetIsHorRelated(true);     // device left the line
    FList.CreateItem(&FDevice, elsewhere, &FPipe)->SetIsOnHorLine(true); // names another pipe
    FList.CreateItem(&FDevice, free, &FPipe)->SetIsOnHorLine(true);      // names no pipe

    FList.ClearToDel();
    // The terminals are told first, while the component still exists, and then it is freed. "left"
    // bears the same name, so the log alone can't tell the two apart; the check of item 1 below
    // does.
    EXPECT_EQ(FLog, (QStringList{QStringLiteral("terminals 立管1"), QStringLiteral("free 立管1")}));
    EXPECT_EQ(FDevice.Count(), 4);
    EXPECT_EQ(FList.Count(), 4);

    // Only "elsewhere" is ppmNone, being on the line but tied to another pipe. Its relation goes,
    // and its component stays in the device.
    FList.ClearNoProcess();
    ASSERT_EQ(FList.Count(), 3);
    EXPECT_EQ(FList.GetItem(0)->GetCompObj(), listed);
    EXPECT_EQ(FList.GetItem(1)->GetCompObj(), left);
    EXPECT_EQ(FList.GetItem(2)->GetCompObj(), free);
    EXPECT_EQ(FDevice.Count(), 4) << "nothing but the pipe's own goes";
}

TEST_F(VerPipeRelationTest, TwoRelationsOfOneSubComponentFreeItOnce)
{
    TCountingComp* sub = AddSub(QStringLiteral("立管1"));
    for (int i = 0; i < 2; ++i) {
        TCaVerPipeRelation* r = FList.CreateItem(&FDevice, sub, &FPipe);
        r->SetIsOnHorLine(true);
        r->SetIsHorRelated(true);
    }
    // Both relations point at one component, so freeing it must drop both. A second pass over the
    // other relation would touch freed memory.
    FList.ClearToDel();
    EXPECT_EQ(FLog, (QStringList{QStringLiteral("terminals 立管1"), QStringLiteral("free 立管1")}));
    EXPECT_EQ(FList.Count(), 0);
    EXPECT_EQ(FDevice.Count(), 0);
}

TEST_F(VerPipeRelationTest, SelectionFollowsTheSameSubComponent)
{
    TCountingComp* a = AddSub(QStringLiteral("立管1"));
    TCountingComp* b = AddSub(QStringLiteral("立管2"));
    TCaVerPipeRelation* a1 = FList.CreateItem(&FDevice, a, &FPipe);
    TCaVerPipeRelation* bRel = FList.CreateItem(&FDevice, b, &FPipe);
    TCaVerPipeRelation* a2 = FList.CreateItem(&FDevice, a, &FPipe);
    a2->SetIsSelected(false);
    FList.ChangeSameVerSubCompSelectedState(a2);
    EXPECT_FALSE(a1->GetIsSelected());
    EXPECT_TRUE(bRel->GetIsSelected());
}

TEST_F(VerPipeRelationTest, IndicesAndIDPathsOutsideTheListDoNothing)
{
    TCountingComp* a = AddSub(QStringLiteral("立管1"));
    FList.CreateItem(&FDevice, a, &FPipe)->SetName(QStringLiteral("first"));
    FList.CreateItem(&FDevice, a, &FPipe)->SetName(QStringLiteral("last"));
    EXPECT_EQ(FList.GetItem(-1), nullptr);
    EXPECT_EQ(FList.GetItem(2), nullptr);
    FList.Delete(5);
    FList.DeleteItemByIDPath(QStringLiteral("none"));
    EXPECT_EQ(FList.Count(), 2);
    EXPECT_EQ(FList.FindItemByIDPath(a->GetIDPath())->GetName(), QStringLiteral("first"));
    // With two items of the same path, the search returns the first but the deletion removes the
    // last, so "first" remains.
    FList.DeleteItemByIDPath(a->GetIDPath());
    ASSERT_EQ(FList.Count(), 1);
    EXPECT_EQ(FList.GetItem(0)->GetName(), QStringLiteral("first"));
}

} // namespace
