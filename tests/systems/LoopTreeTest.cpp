// The loop tree: names, lookups and orderings, duplicate checks, fields by column name,
// members and their repair, visibility, materials, copies, the loop-change event, the stored
// elements byte for byte, and the loop lists of the classification's specialities.
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "LoopTestSupport.h"

using namespace looptest;

namespace {

// N1 (sub-loop N1-1) and WL1.
struct TTree {
    TCaLoop* N1;
    TCaLoop* N11;
    TCaLoop* WL1;
};

// Fills the list with the electric default loops, replacing what it held, and adds the sub-loop.
// The pointers are borrowed: clearing or refilling the list leaves them dangling.
TTree MakeTree(TCaLoopList& AList)
{
    AList.InitElectricLoopList();
    TCaLoop* n1 = AList.GetLoop(0);
    n1->AddLoop(QStringLiteral("N1-1"));
    return {n1, n1->GetLoop(0), AList.GetLoop(1)};
}

} // namespace

TEST_F(LoopFixture, LoopAndLoopListElementsAreWrittenAttributeByAttribute)
{
    TTree t = MakeTree(*FList);
    t.N1->SetNotes(QStringLiteral("照明"));
    // Setting the path makes the component join N1-1, which is why its ID path appears as %4 in
    // the expected text.
    TLoopComp* comp = AddComp(t.N11->GetIDPath());
    t.N11->SetShowSubVisible(false);
    FList->SetCurLoop(t.N11);
    FList->SetLoopSpecCode(QStringLiteral("电气"));

    // The arguments fill %1 to %5 in one pass: list, N1, N1-1, the component's path, WL1.
    // Attribute order and the two blanks after each element name are part of the stored form, and
    // the current loop is stored by its full code.
    const QString expected =
        QStringLiteral("<LoopList  ID=\"%1\" CurLoop=\"N1/N1-1\" LoopSpec=\"电气\" IsAddNotes=\"F\">"
                       "<Loop  ID=\"%2\" Code=\"N1\" Notes=\"照明\" CompIDPathLst=\"\" MainMaterial=\"\" SubMaterial=\"\" "
                       "HorLayType=\"\" VerLayType=\"\" Visible=\"T\" ShowSubVisible=\"T\" Expanded=\"T\">"
                       "<Loop  ID=\"%3\" Code=\"N1-1\" Notes=\"\" CompIDPathLst=\"%4\" MainMaterial=\"\" SubMaterial=\"\" "
                       "HorLayType=\"\" VerLayType=\"\" Visible=\"T\" ShowSubVisible=\"F\" Expanded=\"T\"></Loop></Loop>"
                       "<Loop  ID=\"%5\" Code=\"WL1\" Notes=\"\" CompIDPathLst=\"\" MainMaterial=\"\" SubMaterial=\"\" "
                       "HorLayType=\"\" VerLayType=\"\" Visible=\"T\" ShowSubVisible=\"T\" Expanded=\"T\"></Loop></LoopList>")
            .arg(FList->GetID(), t.N1->GetID(), t.N11->GetID(), comp->GetIDPath(), t.WL1->GetID());
    const QByteArray first = Written(FList);
    // Compared as text rather than bytes so that a failure prints readable Chinese characters.
    EXPECT_EQ(QString::fromUtf8(first), expected);
    // WL1 has no members: it reads as hidden but is stored with its flag.
    EXPECT_FALSE(t.WL1->GetVisible());

    // Read into another speciality's list and linked, it writes the same bytes.
    TTestSpec* other = AddSpec(*FPrj, QStringLiteral("电气"));
    TCaLoopList* read = other->AddNew(std::make_unique<TCaLoopList>());
    SAXReadBytes(first, read);
    // Linking goes by the stored member paths and does not ask the component, whose own loop path
    // still names the loop of the first list. For the moment it is a member of both.
    read->CreateCompRelation();
    ASSERT_EQ(read->GetLoop(0)->GetLoop(0)->CompCount(), 1);
    EXPECT_EQ(read->GetLoop(0)->GetLoop(0)->GetComp(0), comp);
    EXPECT_EQ(Written(read), first);
}

TEST_F(LoopFixture, CombinedNamesAndCodesWithNotes)
{
    // Notes are trimmed before they are put in brackets, while a blank inside them stays. Notes of
    // blanks alone add no brackets, so "N1" with three blanks gives "N1". The name is trimmed too.
    struct TCase {
        const char* Name;
        const char* Notes;
        const char* Combined;
    } cases[] = {
        {"N1", "照明", "N1(照明)"},
        {"N1", "  照明  ", "N1(照明)"},
        {"N1", "   ", "N1"},
        {" N1 ", "", "N1"},
        {"WL1", "插座 回路", "WL1(插座 回路)"},
    };
    for (const TCase& c : cases) {
        TCaLoop loop;
        loop.SetCode(QString::fromUtf8(c.Name));
        loop.SetNotes(QString::fromUtf8(c.Notes));
        EXPECT_EQ(loop.GetCombinName(), QString::fromUtf8(c.Combined)) << c.Name << '|' << c.Notes;
        // The same values set in the other order: the combined name has to be right whichever
        // setter ran last.
        loop.SetNotes(QString::fromUtf8(c.Notes));
        loop.SetCode(QString::fromUtf8(c.Name));
        EXPECT_EQ(loop.GetCombinName(), QString::fromUtf8(c.Combined)) << "code set last";
        // Outside a list the code is the stored code.
        EXPECT_EQ(loop.GetCode(), QString::fromUtf8(c.Name));
    }

    TTree t = MakeTree(*FList);
    t.N1->SetNotes(QStringLiteral(" 照明 "));
    EXPECT_EQ(t.N11->FullLoopCode(), QStringLiteral("N1/N1-1"));
    FList->SetIsAddNotes(true);
    EXPECT_EQ(t.N1->GetCode(), QStringLiteral("N1(照明)"));
    EXPECT_EQ(t.N11->FullLoopCode(), QStringLiteral("N1(照明)/N1-1"));
    // The full name leaves the notes out even while the list shows them in its codes; only the
    // full code follows the setting.
    EXPECT_EQ(t.N11->FullLoopName(), QStringLiteral("N1/N1-1"));
}

TEST_F(LoopFixture, IndexOfCodeByNameOrShownCode)
{
    TTree t = MakeTree(*FList);
    t.N1->SetNotes(QStringLiteral("照明"));
    t.N1->AddLoop(QStringLiteral("a"));
    // With notes shown a loop answers to its plain name and to its shown code; without them only
    // to the name. Brackets are compared exactly, so the full-width pair finds nothing, and
    // neither does the beginning of a name or one with a trailing blank.
    struct TCase {
        bool AddNotes;
        const char* Code;
        int Index;
    } cases[] = {
        {false, "N1", 0},     {false, "n1", 0},       {false, "wl1", 1},       {false, "N1(照明)", -1},
        {true, "N1", 0},      {true, "N1(照明)", 0},  {true, "n1(照明)", 0},   {true, "N1（照明）", -1},
        {false, "", -1},      {false, "N", -1},       {false, "WL1 ", -1},
    };
    for (const TCase& c : cases) {
        FList->SetIsAddNotes(c.AddNotes);
        EXPECT_EQ(FList->IndexOfCode(QString::fromUtf8(c.Code)), c.Index) << c.Code << " notes " << c.AddNotes;
    }
    // Only A to Z fold; sub-loops answer the same way.
    FList->SetIsAddNotes(false);
    EXPECT_EQ(t.N1->IndexOfCode(QStringLiteral("N1-1")), 0);
    // The sub-loop "a" was added after N1-1, so it is found at index 1.
    EXPECT_EQ(t.N1->IndexOfCode(QStringLiteral("A")), 1);
    EXPECT_EQ(t.N1->GetLoopByCode(QStringLiteral("n1-1")), t.N11);

    // Add refuses a repeated name whatever its case; Insert takes it.
    auto wl1 = std::make_unique<TCaLoop>();
    wl1->SetCode(QStringLiteral("wl1"));
    // The owner is set by hand because the loop is not made by the list's own AddLoop.
    wl1->SetOwner(FList);
    TCaLoop* raw = wl1.get();
    // The refusal leaves the loop with its unique_ptr, which is why it can still be handed to
    // Insert next.
    EXPECT_EQ(FList->Add(raw), -1);
    // An index of -1 appends: behind N1 and WL1 the loop gets index 2.
    FList->Insert(-1, std::move(wl1));
    EXPECT_EQ(FList->IndexOf(raw), 2);
    FList->Insert(0, raw);   // already an item: nothing happens
    EXPECT_EQ(FList->IndexOf(raw), 2);
}

TEST_F(LoopFixture, CheckHasSameNameComparesExactlySiblingsBeforeSubLoops)
{
    // Appends through Insert, because Add would refuse the repeated names this test needs. The raw
    // pointer stays valid, as the holder owns the loop afterwards.
    const auto insert = [](TCaBaseItemList& AHolder, const char* ACode) {
        auto loop = std::make_unique<TCaLoop>();
        loop->SetCode(QString::fromUtf8(ACode));
        loop->SetOwner(&AHolder);
        TCaLoop* raw = loop.get();
        AHolder.Insert(-1, std::move(loop));
        return raw;
    };
    QString same;
    TTree t = MakeTree(*FList);
    // "wl1" beside "WL1" is no clash here, unlike in the lookups and in Add, which ignore case.
    insert(*FList, "wl1");
    EXPECT_FALSE(FList->CheckHasSameName(same));
    EXPECT_TRUE(same.isEmpty());

    // A sub-loop clash is found when the top level has none.
    insert(*t.N1, "N1-1");
    EXPECT_TRUE(FList->CheckHasSameName(same));
    // The clash is reported by its full code, so the user can tell which parent it lies under.
    EXPECT_EQ(same, QStringLiteral("N1/N1-1"));

    // A sibling of N1 named as N1 is reported before N1's sub-loops.
    insert(*FList, "N1");
    EXPECT_TRUE(FList->CheckHasSameName(same));
    // Both clashes exist now. The top level is checked first, so the answer changes from N1/N1-1
    // to N1.
    EXPECT_EQ(same, QStringLiteral("N1"));

    // A name that meets a sibling's shown code clashes too.
    TCaLoopList notes;
    notes.SetIsAddNotes(true);
    notes.AddLoop(QStringLiteral("S1"));
    notes.GetLoop(0)->SetNotes(QStringLiteral("广播"));
    // The second loop is literally named as the first one is shown: S1 with its notes reads
    // S1(广播). Once notes are switched off the first is shown as S1 and the clash is gone.
    insert(notes, "S1(广播)");
    EXPECT_TRUE(notes.CheckHasSameName(same));
    EXPECT_EQ(same, QStringLiteral("S1(广播)"));
    notes.SetIsAddNotes(false);
    EXPECT_FALSE(notes.CheckHasSameName(same));

    // A loop without an owner has no siblings to compare with, and without sub-loops it has
    // nothing below either.
    TCaLoop alone;
    EXPECT_FALSE(alone.CheckHasSameName(same));
}

TEST_F(LoopFixture, IndexPathsLayersAndCaptions)
{
    TTree t = MakeTree(*FList);
    t.WL1->AddLoop(QStringLiteral("A"));
    TCaLoop* a = t.WL1->GetLoop(0);
    // Three sub-loops give the deepest case an index other than 0, so the last part of its path
    // shows which number is used.
    for (const char* code : {"x", "y", "z"})
        a->AddLoop(QString::fromUtf8(code));
    // Each index is written with three digits. Below the top level the index of the top loop
    // stands twice: "A" is item 0 of WL1, which is item 1, giving 001/001/000, and its third
    // sub-loop adds /002. Layers count from 0 at the top.
    struct TCase {
        TCaLoop* Loop;
        const char* Path;
        int Layer;
    } cases[] = {
        {t.N1, "000", 0},
        {t.N11, "000/000/000", 1},
        {t.WL1, "001", 0},
        {a, "001/001/000", 1},
        {a->GetLoop(2), "001/001/000/002", 2},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(c.Loop->GetIndexPath(), QString::fromLatin1(c.Path)) << c.Path;
        EXPECT_EQ(c.Loop->GetLayer(), c.Layer) << c.Path;
    }

    // The speciality must match as a whole: only 电气 has a caption of its own, while an empty code
    // and the longer 电气工程 get the general one.
    const std::pair<const char*, const char*> captions[] = {
        {"电气", "电气回路"}, {"弱电", "系统编号"}, {"给排水", "系统编号"}, {"", "系统编号"}, {"电气工程", "系统编号"}};
    for (const auto& [spec, caption] : captions)
        EXPECT_EQ(TCaLoop::GetCaptionBySpec(QString::fromUtf8(spec)), QString::fromUtf8(caption)) << spec;
}

TEST_F(LoopFixture, SetValueByFieldName)
{
    // Field names are matched without regard to case. A laying method is cut at its first opening
    // bracket, so WC(暗敷)(墙内) is stored as WC and (空) as an empty text, but notes keep their
    // brackets.
    struct TCase {
        const char* Field;
        const char* Value;
        QString (TCaLoop::*Get)() const;
        const char* Expected;
    } cases[] = {
        {"HorLayType", "SC(穿焊接钢管)", &TCaLoop::GetStoredHorLayType, "SC"},
        {"horlaytype", "CT", &TCaLoop::GetStoredHorLayType, "CT"},
        {"VERLAYTYPE", "WC(暗敷)(墙内)", &TCaLoop::GetStoredVerLayType, "WC"},
        {"VerLayType", "(空)", &TCaLoop::GetStoredVerLayType, ""},
        {"notes", "照明(一层)", &TCaLoop::GetNotes, "照明(一层)"},
        {"Code", "N2", &TCaLoop::GetName, "N2"},
        {"Visible", "F", &TCaLoop::GetName, "N2"},
    };
    FList->AddLoop(QStringLiteral("N1"));
    TCaLoop* loop = FList->GetLoop(0);
    // The rows build on each other: the last one sets Visible and checks that the name is still
    // the N2 of the row before.
    for (const TCase& c : cases) {
        loop->SetValueByFieldName(QString::fromUtf8(c.Value), QString::fromUtf8(c.Field));
        EXPECT_EQ((loop->*c.Get)(), QString::fromUtf8(c.Expected)) << c.Field;
    }
    EXPECT_EQ(loop->GetCode(), QStringLiteral("N2"));
    // The brackets inside the notes are kept within those the combined name adds.
    EXPECT_EQ(loop->GetCombinName(), QStringLiteral("N2(照明(一层))"));
}

TEST_F(LoopFixture, RecordListAndLookupsByFullCode)
{
    TTree t = MakeTree(*FList);
    QStringList codes, paths;
    FList->GetRecordList(codes, paths);
    // Depth first: the sub-loop comes right after its parent and before the next top-level loop.
    EXPECT_EQ(codes, (QStringList{"电气/N1", "电气/N1/N1-1", "电气/WL1"}));
    EXPECT_EQ(paths, (QStringList{t.N1->GetIDPath(), t.N11->GetIDPath(), t.WL1->GetIDPath()}));

    FList->AddLoop(QStringLiteral("N 1"));
    TCaLoop* blank = FList->GetLoop(2);
    blank->AddLoop(QStringLiteral("a b"));
    // Case is ignored but blanks count. A path with an empty part, at its end or in the middle,
    // finds nothing, and so does one that goes on below the last loop: N1/N1-1/x does not fall
    // back to N1-1.
    struct TCase {
        const char* Path;
        TCaLoop* Found;
    } cases[] = {
        {"N 1", blank},       {"N1/N1-1", t.N11},        {"", nullptr},        {"n 1/A B", blank->GetLoop(0)},
        {"WL1", t.WL1},       {"N1/N1-1/x", nullptr},    {"X/N1-1", nullptr},  {"N1//N1-1", nullptr},
        {"N1/", nullptr},     {"N1", t.N1},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FList->GetLoopByFullLoopCode(QString::fromUtf8(c.Path)), c.Found) << c.Path;
}

TEST_F(LoopFixture, FixLoopCompIDPathDropsOtherLoopsMembersKeepsUnresolvedPathsAndReverses)
{
    TTree t = MakeTree(*FList);
    TLoopComp* c1 = AddComp();
    TLoopComp* c2 = AddComp();
    TLoopComp* c3 = AddComp();
    // The qualified call goes past the override that joins and leaves loops, so the components
    // name a loop without being its members.
    c1->TCaBasePrjComp::SetLoopIDPath(t.WL1->GetIDPath());
    c2->TCaBasePrjComp::SetLoopIDPath(t.N1->GetIDPath());
    c3->TCaBasePrjComp::SetLoopIDPath(t.WL1->GetIDPath());
    // A well-formed path below the component list for which no item exists.
    const QString missing = FComps->GetIDPath() + QStringLiteral("\\999999");
    // Taken before the list is cleared, since the loops behind the tree's pointers are deleted
    // then.
    const QString wl1ID = t.WL1->GetID();
    FList->Clear();
    // The loop is read with the ID it had, so its ID path is again the one c1 and c3 have stored.
    // Its members are, in order, c1, c2, the missing one and c3; c2 belongs to N1.
    SAXReadBytes(QStringLiteral("<LoopList ID=\"%1\"><Loop ID=\"%2\" Code=\"WL1\" Notes=\"\" CompIDPathLst=\"%3,%4,%5,%6\"/></LoopList>")
                     .arg(FList->GetID(), wl1ID, c1->GetIDPath(), c2->GetIDPath(), missing, c3->GetIDPath())
                     .toUtf8(),
                 FList);
    // Only this pointer is renewed; those to N1 and N1-1 are stale for the rest of the test.
    t.WL1 = FList->GetLoop(0);
    ASSERT_EQ(t.WL1->GetIDPath(), c1->GetLoopIDPath());
    ASSERT_EQ(t.WL1->GetCompIDPathList().size(), 4);

    t.WL1->CreateCompRelation();
    // Three of the four paths resolve. c2 is linked as well, because linking does not compare the
    // loop a component names.
    EXPECT_EQ(t.WL1->CompCount(), 3);

    FList->FixLoopCompIDPath();
    // The repair takes out c2, whose path names N1, but keeps the path it cannot resolve, so that
    // membership is not lost. The order of the paths stays as it was.
    EXPECT_EQ(t.WL1->GetCompIDPathList(), (QStringList{c1->GetIDPath(), missing, c3->GetIDPath()}));
    ASSERT_EQ(t.WL1->CompCount(), 2);
    // The linked members come out in reverse of the path list, c3 before c1. Code that pairs the
    // two lists by index would go wrong.
    EXPECT_EQ(t.WL1->GetComp(0), c3);
    EXPECT_EQ(t.WL1->GetComp(1), c1);
}

TEST_F(LoopFixture, MembersMoveWithTheirLoopPathAndFollowVisibility)
{
    TTree t = MakeTree(*FList);
    TLoopComp* a = AddComp(t.N11->GetIDPath());
    TLoopComp* b = AddComp(t.N11->GetIDPath());
    TLoopComp* c = AddComp(t.WL1->GetIDPath());
    // The question is about sub-loops only: N1 has no members but its sub-loop does, while WL1 has
    // a member and no sub-loop.
    EXPECT_TRUE(t.N1->SubLoopExistComp());
    EXPECT_FALSE(t.WL1->SubLoopExistComp());
    // N1 has a sub-loop and cannot take a material; N1-1 has none below it and can.
    EXPECT_FALSE(t.N1->CanBindMaterial());
    EXPECT_TRUE(t.N11->CanBindMaterial());

    // Hiding a loop hides its members, and a member of another loop stays as it is.
    t.N11->SetVisible(false);
    EXPECT_FALSE(a->Shown);
    EXPECT_FALSE(b->Shown);
    EXPECT_TRUE(c->Shown);
    // Called on N1, this shows N1-1 and the members of N1-1 again, so it undoes the hiding above
    // from one level higher.
    t.N1->SetSubVisible(true);
    EXPECT_TRUE(a->Shown);
    EXPECT_TRUE(t.N11->GetVisible());
    t.N1->SetSubVisible(false);
    // Hiding this way also turns off the show-sub-loops flag, on the loop itself and on its
    // sub-loops.
    EXPECT_FALSE(t.N1->GetShowSubVisible());
    EXPECT_FALSE(t.N11->GetShowSubVisible());
    EXPECT_FALSE(b->Shown);

    // The members of one loop taken over by another, sub-loops with theirs.
    TTestSpec* spec = AddSpec(*FPrj, QStringLiteral("消防"));
    TCaLoopList* other = spec->AddNew(std::make_unique<TCaLoopList>());
    other->AddLoop(QStringLiteral("X"));
    TCaLoop* x = other->GetLoop(0);
    // X takes over the name, the sub-loops and the members of N1. The components move rather than
    // being listed twice: the source's sub-loop is left with none, and their loop paths name the
    // new one.
    x->AssignWithCompIDPathList(t.N1);
    ASSERT_EQ(x->Count(), 1);
    TCaLoop* x11 = x->GetLoop(0);
    EXPECT_EQ(x->GetName(), QStringLiteral("N1"));
    EXPECT_EQ(x11->CompCount(), 2);
    EXPECT_EQ(t.N11->CompCount(), 0);
    EXPECT_EQ(a->GetLoopIDPath(), x11->GetIDPath());
    EXPECT_EQ(b->GetLoopObj(), x11);

    // Plain Assign copies no members.
    TCaLoop copy;
    copy.Assign(x);
    EXPECT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.GetLoop(0)->CompCount(), 0);
    EXPECT_EQ(copy.GetLoop(0)->GetName(), QStringLiteral("N1-1"));
}

TEST_F(LoopFixture, MaterialsAndLayingMethodsFromTheSetsTemplate)
{
    TTree t = MakeTree(*FList);
    // The set lies in the same project as the loops, and its name is what a loop shows as its main
    // material.
    TLoopCompSet* set = FPrj->AddNew(std::make_unique<TLoopCompSet>());
    set->SetName(QStringLiteral("BV-2.5"));
    set->Spec = QStringLiteral("电气");
    // Template 0 gives the horizontal laying method, template 1 the vertical one.
    set->Templates[0].LayType = QStringLiteral("SC");
    set->Templates[1].LayType = QStringLiteral("WC");

    t.WL1->SetHorLayType(QStringLiteral("CT"));
    // The stored CT is still there, but the getter answers empty as long as the loop has no main
    // material.
    EXPECT_EQ(t.WL1->GetHorLayType(), QString());   // no main material
    EXPECT_EQ(t.WL1->GetMainMaterial(), QString());

    t.N11->SetMainMaterial(set);
    EXPECT_EQ(t.N11->GetMainMaterialCompSet(), set);
    EXPECT_EQ(t.N11->GetMainMaterial(), QStringLiteral("BV-2.5"));
    EXPECT_EQ(t.N11->GetSubMaterial(), QString());
    // This has to be asked before the getters below: the first read of a laying method takes it
    // from the template and stores it in the loop.
    EXPECT_EQ(t.N11->GetStoredHorLayType(), QString());
    EXPECT_EQ(t.N11->GetHorLayType(), QStringLiteral("SC"));
    EXPECT_EQ(t.N11->GetVerLayType(), QStringLiteral("WC"));
    // Taken once: the template's later change does not reach the loop.
    set->Templates[0].LayType = QStringLiteral("PC");
    // The SC of the first read is stored by now, so the PC set above is not seen.
    EXPECT_EQ(t.N11->GetHorLayType(), QStringLiteral("SC"));
    EXPECT_TRUE(Written(t.N11).contains("HorLayType=\"SC\" VerLayType=\"WC\""));

    // Assign lists the copy once with the set.
    t.WL1->Assign(t.N11);
    t.WL1->Assign(t.N11);
    // Two copies, one entry. N1-1 is not in the list although it uses the set: setting the
    // material directly did not enter it, copying did. The copy also replaced WL1's own CT by SC.
    EXPECT_EQ(set->Loops, QStringList{t.WL1->GetIDPath()});
    EXPECT_EQ(t.WL1->GetStoredHorLayType(), QStringLiteral("SC"));

    // Main materials of another speciality leave the tree.
    t.N1->ClearLoopTreeDiffSpecCompSet(QStringLiteral("电气"));
    EXPECT_EQ(t.N11->GetMainMaterialCompSet(), set);
    t.N1->ClearLoopTreeDiffSpecCompSet(QStringLiteral("弱电"));
    EXPECT_EQ(t.N11->GetMainMaterialCompSet(), nullptr);
    EXPECT_EQ(t.N11->GetMainMaterialIDPath(), QString());

    // Deleting a loop takes it off its set's list.
    FList->Delete(1);
    EXPECT_TRUE(set->Loops.isEmpty());
}

TEST_F(LoopFixture, LoopChangeEventsButNotWhileLoading)
{
    TTree t = MakeTree(*FList);
    // The rows change one tree and depend on their order: the refused name needs the N1-2 added
    // before it, and the move needs two sub-loops. After the move N1-2 is first, so it is the one
    // deleted. Changed notes and a new top-level loop raise no event.
    struct TCase {
        const char* What;
        std::function<void()> Change;
        int Events;
    } cases[] = {
        {"code", [&] { t.WL1->SetCode(QStringLiteral("WL2")); }, 1},
        {"notes", [&] { t.WL1->SetNotes(QStringLiteral("插座")); }, 0},
        {"sub-loop", [&] { t.N1->AddLoop(QStringLiteral("N1-2")); }, 1},
        {"refused sub-loop", [&] { t.N1->AddLoop(QStringLiteral("n1-2")); }, 0},
        {"move", [&] { t.N1->Move(0, 1); }, 1},
        {"visible", [&] { t.N1->SetVisible(false); }, 1},
        {"show sub-loops", [&] { t.N1->SetShowSubVisible(false); }, 1},
        {"delete", [&] { t.N1->Delete(0); }, 1},
        {"top-level loop", [&] { FList->AddLoop(QStringLiteral("WL3")); }, 0},
    };
    for (const TCase& c : cases) {
        // Set back for each row, so that a count belongs to one change alone.
        FPrj->LoopChanges = 0;
        c.Change();
        EXPECT_EQ(FPrj->LoopChanges, c.Events) << c.What;
    }
    FPrj->SetPrjStatus(psLoading);
    FPrj->LoopChanges = 0;
    // A change through a setter, not through the reader: the project's loading status is what
    // keeps the event back.
    t.WL1->SetCode(QStringLiteral("WL1"));
    SAXReadBytes("<LoopList><Loop ID=\"90\" Code=\"A\" Notes=\"\"><Loop Code=\"B\" Notes=\"\"/></Loop></LoopList>", FList);
    EXPECT_EQ(FPrj->LoopChanges, 0);
    FPrj->SetPrjStatus(psRunning);
}

TEST_F(LoopFixture, CurrentLoopLeavesWithItsLoopOrWhenItNamesNothing)
{
    TTree t = MakeTree(*FList);
    FList->SetCurLoop(t.N11);
    // The current loop itself is deleted here; further down it goes when its parent is cleared.
    t.N1->Delete(0);
    EXPECT_EQ(FList->GetCurLoop(), nullptr);
    t.N1->AddLoop(QStringLiteral("N1-1"));
    FList->SetCurLoop(t.N1->GetLoop(0));
    t.N1->Clear();
    EXPECT_EQ(FList->GetCurLoop(), nullptr);

    TTestSpec* spec = AddSpec(*FPrj, QStringLiteral("电气"));
    TCaLoopList* read = spec->AddNew(std::make_unique<TCaLoopList>());
    // WL1 exists but has no sub-loop X. The path must match to its end, so the current loop is
    // none rather than WL1.
    SAXReadBytes("<LoopList CurLoop=\"WL1/X\"><Loop Code=\"WL1\" Notes=\"\"/></LoopList>", read);
    EXPECT_EQ(read->GetCurLoop(), nullptr);
    // The path that could not be resolved is not written back either.
    EXPECT_TRUE(Written(read).contains("CurLoop=\"\""));
}

TEST_F(LoopFixture, DamagedLoopRefusesTheFile)
{
    // The code is missing once at the top level and once in a sub-loop; both must refuse the whole
    // text, notes or not.
    const char* texts[] = {
        "<LoopList><Loop ID=\"1\" Notes=\"\"/></LoopList>",
        "<LoopList><Loop ID=\"1\" Code=\"A\" Notes=\"\"><Loop ID=\"2\" Notes=\"x\"/></Loop></LoopList>",
    };
    for (const char* text : texts) {
        // A new list for each text, so that what was read before the exception does not reach the
        // next one.
        TCaLoopList list;
        try {
            SAXReadBytes(text, &list);
            // Reached only if no exception was thrown.
            ADD_FAILURE() << text;
        } catch (const ECaException& e) {
            // The message has to name the missing attribute, in quotes, so that the user can find
            // the damage.
            EXPECT_TRUE(e.Message().contains(QStringLiteral("\"Code\""))) << e.Message().toStdString();
        }
    }
}

TEST_F(LoopFixture, CopiesBetweenProjectsMeetTheLoopOfTheSameFullCode)
{
    TTree t = MakeTree(*FList);
    TLoopProject dst;
    TTestSpec* spec = AddSpec(dst, QStringLiteral("电气"));
    TCaLoopList* dstList = spec->AddNew(std::make_unique<TCaLoopList>());
    // The list is entered under its element name and speciality code, which is where a copied loop
    // finds the matching list of the target project.
    dst.FLists.insert(QStringLiteral("LoopList/电气"), dstList);
    dstList->AddLoop(QStringLiteral("N1"));
    TCaLoop* dstN1 = dstList->GetLoop(0);

    // The counterpart is the loop with the same full code. The target has N1 but no WL1, so the
    // second lookup gives null.
    EXPECT_EQ(t.N1->ExistsProject(&dst), dstN1);
    EXPECT_EQ(t.WL1->ExistsProject(&dst), nullptr);

    t.N11->SetNotes(QStringLiteral("一层"));
    // The parent N1 already exists in the target, so the copy is placed below it instead of
    // bringing a second N1, and its notes come along.
    auto* made = dynamic_cast<TCaLoop*>(t.N11->AddToProject(&dst, nullptr, nullptr));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetOwner(), dstN1);
    EXPECT_EQ(made->FullLoopCode(), QStringLiteral("N1/N1-1"));
    EXPECT_EQ(made->GetNotes(), QStringLiteral("一层"));
    EXPECT_EQ(t.N11->ExistsProject(&dst), made);

    // A loop handed over lands below the counterpart.
    auto sub = std::make_unique<TCaLoop>();
    sub->SetCode(QStringLiteral("N1-1-1"));
    // Ownership is given up here and passes to the counterpart through the next call.
    TCaLoop* raw = sub.release();
    // N1-1 exists in the target by now, so no further copy is made: the call returns the one from
    // before and hangs the loop handed over below it.
    EXPECT_EQ(t.N11->AddToProject(&dst, nullptr, raw), made);
    EXPECT_EQ(made->GetLoop(0), raw);
    dstList->Clear();
}

TEST(LoopSpecialityTest, EverySpecialityOfTheClassificationMakesItsDefaultLoops)
{
    RegisterComponentClasses();
    RegisterSystemsClasses();
    RegisterComponentSetsClasses();
    TCaCompSpecList specs;
    // 土建 has no defaults of its own and gets the same single loop as 其它. The specialities are
    // added first and their lists filled in one go afterwards.
    const std::pair<const char*, QStringList> cases[] = {
        {"电气", {"N1", "WL1"}},
        {"给排水", {"J-1", "P-1", "W-1"}},
        {"消防", {"PL-1", "XF-1"}},
        {"通风空调", {"SA-1", "L-1"}},
        {"弱电", {"S1", "T1", "G1", "V1", "P1"}},
        {"其它", {"其它"}},
        {"土建", {"其它"}},
    };
    for (const auto& c : cases)
        specs.AddItem(QString::fromUtf8(c.first));
    specs.InitLoopList();
    for (const auto& [code, loops] : cases) {
        TCaCompSpec* spec = specs.GetItemByCode(QString::fromUtf8(code));
        ASSERT_NE(spec, nullptr) << code;
        auto* list = dynamic_cast<TCaLoopList*>(spec->Looplist());
        ASSERT_NE(list, nullptr) << code;
        EXPECT_EQ(CodesOf(*list), loops) << code;
        // The list stores no speciality here; it answers with the code of the one it belongs to.
        EXPECT_EQ(list->GetSpec(), QString::fromUtf8(code));
    }
    // An empty list is written inside its speciality as an empty element and reads back empty.
    TCaCompSpec* spec = specs.GetItemByCode(QStringLiteral("土建"));
    spec->Looplist()->Clear();
    const QByteArray text = Written(spec);
    // An empty list is written in the short form without any attribute, so not even its ID is
    // stored.
    EXPECT_TRUE(text.contains("<LoopList/>")) << text.constData();
}

TEST_F(LoopFixture, AMovedLoopAndItsSubLoopsAreIndexedUnderTheirNewPathsOnly)
{
    TTree t = MakeTree(*FList);
    t.N11->AddLoop(QStringLiteral("a"));
    // A loop below the moved one: its ID path contains that of its parent and so changes with the
    // move as well.
    TCaLoop* a = t.N11->GetLoop(0);
    const QString oldPath = t.N11->GetIDPath();
    const QString oldSubPath = a->GetIDPath();
    // Asserted first, because the checks for vanished entries below would prove nothing if the
    // path had never been indexed.
    ASSERT_EQ(FPrj->Hash().ValueOf(oldSubPath), a);

    // Extract hands the loop out without deleting it. Until the Add below, nothing but this test
    // holds it.
    ASSERT_EQ(t.N1->Extract(t.N11), t.N11);
    // The new owner is set before Add so that the loop's ID path already runs through WL1 when it
    // is entered.
    t.N11->SetOwner(t.WL1);
    ASSERT_EQ(t.WL1->Add(t.N11), 0);
    EXPECT_EQ(t.N11->FullLoopCode(), QStringLiteral("WL1/N1-1"));
    EXPECT_EQ(FPrj->Hash().ValueOf(oldPath), nullptr);
    // The entry of the sub-loop must go too; left behind, the old path would still lead to an item
    // that now lives elsewhere.
    EXPECT_EQ(FPrj->Hash().ValueOf(oldSubPath), nullptr);
    EXPECT_EQ(FPrj->Hash().ValueOf(t.N11->GetIDPath()), t.N11);
    EXPECT_EQ(FPrj->Hash().ValueOf(a->GetIDPath()), a);
    EXPECT_EQ(FPrj->FindItemByIDPath(a->GetIDPath()), a);
}

TEST_F(LoopFixture, AssignFromATemplateListCopiesTheTreeButNotTheListsOwnState)
{
    // The template stands outside any project. Its material path leads to no item, which shows
    // that the path is copied as text without being resolved.
    TCaLoopList tmpl;
    SAXReadBytes("<LoopList ID=\"1\" CurLoop=\"N1\" LoopSpec=\"给排水\" IsAddNotes=\"T\">"
                 "<Loop ID=\"2\" Code=\"N1\" Notes=\"照明\" MainMaterial=\"5\\6\" HorLayType=\"SC\" VerLayType=\"WC\" Visible=\"F\">"
                 "<Loop ID=\"3\" Code=\"N1-1\" Notes=\"\"/></Loop><Loop ID=\"4\" Code=\"WL1\" Notes=\"\"/></LoopList>",
                 &tmpl);
    MakeTree(*FList);
    // Set to values other than the template's, so that the checks below can tell what was kept
    // from what was copied.
    FList->SetCurLoop(FList->GetLoop(1));
    FList->SetLoopSpecCode(QStringLiteral("电气"));
    FList->Assign(&tmpl);

    ASSERT_EQ(CodesOf(*FList), (QStringList{"N1", "WL1"}));
    TCaLoop* n1 = FList->GetLoop(0);
    EXPECT_EQ(n1->GetNotes(), QStringLiteral("照明"));
    EXPECT_EQ(n1->GetMainMaterialIDPath(), QStringLiteral("5\\6"));
    EXPECT_EQ(n1->GetStoredHorLayType(), QStringLiteral("SC"));
    EXPECT_EQ(n1->GetStoredVerLayType(), QStringLiteral("WC"));
    ASSERT_EQ(n1->Count(), 1);
    EXPECT_EQ(n1->GetLoop(0)->GetName(), QStringLiteral("N1-1"));
    EXPECT_TRUE(Written(n1).contains("Visible=\"T\""));   // visibility is not copied
    // Neither the template's current loop N1 nor the WL1 set before: the old loops are gone, and
    // the copy starts without one.
    EXPECT_EQ(FList->GetCurLoop(), nullptr);
    // The template has this on and 给排水 as its speciality code; the list keeps its own settings for
    // both.
    EXPECT_FALSE(FList->GetIsAddNotes());
    EXPECT_EQ(FList->GetLoopSpecCode(), QStringLiteral("电气"));
}

TEST_F(LoopFixture, LoopsReadFromAnOldProjectFileMarkTheirIDsUsed)
{
    FPrj->FFileVer = QStringLiteral("1.00.0021");
    // The read has to run with the old file version and the loading status set, as when a project
    // file is opened.
    FPrj->SetPrjStatus(psLoading);
    SAXReadBytes("<LoopList ID=\"700\"><Loop ID=\"701\" Code=\"A\" Notes=\"\"><Loop ID=\"702\" Code=\"B\" Notes=\"\"/></Loop></LoopList>",
                 FList);
    FPrj->SetPrjStatus(psRunning);
    // The list and both levels of loops are covered, so IDs must be marked at any depth read here.
    for (qint64 id : {700, 701, 702})
        EXPECT_TRUE(FPrj->IDUsed(id)) << id;
}

TEST(LoopCopyTest, ALoopCopiedIntoAnotherProjectBringsItsParentsThroughTheSpeciality)
{
    RegisterComponentClasses();
    RegisterSystemsClasses();
    RegisterComponentSetsClasses();
    TCaCompSpecList src;
    TCaCompSpec* srcSpec = src.AddItem(QStringLiteral("电气"));
    srcSpec->InitLoopList();
    auto* srcList = dynamic_cast<TCaLoopList*>(srcSpec->Looplist());
    ASSERT_NE(srcList, nullptr);
    TCaLoop* wl1 = srcList->GetLoop(1);
    wl1->SetNotes(QStringLiteral("插座"));
    wl1->AddLoop(QStringLiteral("WL1-1"));
    TCaLoop* wl11 = wl1->GetLoop(0);

    TLoopProject dst;
    TCaCompSpecList* specs = dst.AddNew(std::make_unique<TCaCompSpecList>());
    TCaCompSpec* dstSpec = specs->AddItem(QStringLiteral("电气"));
    // The target finds its counterparts through two tables: the speciality by its code, the loop
    // list by element name and code.
    dst.FClassification.insert(QStringLiteral("电气"), dstSpec);
    dst.FLists.insert(QStringLiteral("LoopList/电气"), dstSpec->Looplist());
    auto* dstList = dynamic_cast<TCaLoopList*>(dstSpec->Looplist());
    ASSERT_NE(dstList, nullptr);
    // The target has N1 but not WL1, so the parent of the copied loop is missing there.
    dstList->AddLoop(QStringLiteral("N1"));

    // Only the sub-loop is asked for. Its parent WL1 is made first, notes included, and the copy
    // is placed below it.
    auto* copied = dynamic_cast<TCaLoop*>(wl11->AddToProject(&dst, nullptr, nullptr));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->FullLoopCode(), QStringLiteral("WL1/WL1-1"));
    EXPECT_EQ(CodesOf(*dstList), (QStringList{"N1", "WL1"}));
    EXPECT_EQ(dstList->GetLoop(1)->GetNotes(), QStringLiteral("插座"));
    // The parts of an ID path are separated by backslashes and the first is the project's ID, so
    // the new parent is properly hooked into the target.
    EXPECT_EQ(dstList->GetLoop(1)->GetIDPath().section(QLatin1Char('\\'), 0, 0), dst.GetID());
    // Both are recorded: copying again meets them.
    EXPECT_EQ(wl11->AddToProject(&dst, nullptr, nullptr), copied);
    EXPECT_EQ(wl1->ExistsProject(&dst), dstList->GetLoop(1));
    // The repeated call has added no second WL1-1.
    EXPECT_EQ(dstList->GetLoop(1)->Count(), 1);
}
