// Copies and merges of a drawn component: which copies take its sections.
#include "SectionTestSupport.h"

namespace {

class ComponentCopyTest : public SectionTest { };

TEST_F(ComponentCopyTest, SectionsGoWithAWholeCopyAndAMergeOnly)
{
    TCaComponent* run = NewComp(QStringLiteral("桥架"));
    DrawLine(run, 100);
    DrawLine(run, 50);
    run->SetTieInType(QStringLiteral("T1"));

    TCaComponent* whole = NewComp(QStringLiteral("x"));
    // Assign takes the name along: x becomes 桥架.
    whole->Assign(run);
    EXPECT_EQ(whole->GetSectionShapeList()->Count(), 2);
    EXPECT_EQ(whole->GetName(), QStringLiteral("桥架"));
    EXPECT_EQ(whole->GetTieInType(), QStringLiteral("T1"));

    TCaComponent* bare = NewComp(QStringLiteral("y"));
    bare->AssignWithoutSectionShape(run);
    EXPECT_EQ(bare->GetSectionShapeList()->Count(), 0);
    EXPECT_EQ(bare->GetTieInType(), QStringLiteral("T1"));

    TCaComponent* merged = NewComp(QStringLiteral("桥架"));
    DrawLine(merged, 10);
    // Merging adds to what is there: one section of its own plus the two of run make 3, while
    // Assign above ended with exactly 2.
    merged->MergeProperties(run);
    EXPECT_EQ(merged->GetSectionShapeList()->Count(), 3);

    // Equal fields, yet sections never compare equal.
    EXPECT_FALSE(whole->Equals(run));
    TCaComponent* plain = NewComp(QStringLiteral("桥架"));
    plain->AssignWithoutSectionShape(bare);
    // The set path is made equal by hand, so the comparison does not depend on whether the copy
    // carries it. With no sections on either side, the fields alone decide.
    plain->SetComponentSetIDPath(bare->GetComponentSetIDPath());
    EXPECT_TRUE(plain->Equals(bare));
}

} // namespace
