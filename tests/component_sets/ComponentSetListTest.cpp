// The project's component-set list: the current set and its events, lookups and unique
// names, moving a renamed component, the terminal-block set, the classification a new set
// brings, and the list's file.
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "SetsTestSupport.h"
#include <QDir>
#include <algorithm>
#include <QFile>

namespace {

// A project with a classification tree and a bill library.
class TListProject : public TTestProject {
public:
    using TTestProject::TTestProject;
    // The tree stays owned by the project and the list gets a bare pointer. A set added to the
    // list writes its speciality, category and subclass into this tree, which is why
    // AddedSetCompletesTheClassificationTree can read the result straight from ListProject->Tree.
    TObject* GetCompTypeList() const override { return Tree.get(); }
    QString GetListLib() const override { return ListLib; }
    std::unique_ptr<TCaCompBusiType> Tree = std::make_unique<TCaCompBusiType>();
    QString ListLib;
};

// ListProject and List are plain pointers to objects owned elsewhere: Project holds the project
// object, and the project holds the lists made with AddNew. Neither may be deleted by a test or
// used after Project has gone.
class ComponentSetListTest : public SetsTest {
protected:
    void SetUp() override
    {
        auto project = std::make_unique<TListProject>(Dir.path());
        // The pointer has to be taken before the move, since the unique_ptr is empty afterwards.
        // It keeps the derived type, through which the tests reach Tree and ListLib.
        ListProject = project.get();
        Project = std::move(project);
        Components = Project->AddNew(std::make_unique<TTestItemList>());
        List = Project->AddNew(std::make_unique<TCaComponentSetList>());
        // The project hands out its lists by these names, so both must be registered before a test
        // adds sets or places components.
        Project->FLists.insert(QStringLiteral("ComponentList"), Components);
        Project->FLists.insert(QStringLiteral("ComponentSetList"), List);
    }

    // Builds a complete set and hands it to the list. Owner, name, speciality and templates are
    // set before Add, because the list reads the classification at the moment of adding and would
    // otherwise file an empty one. The returned pointer is owned by the list and is valid until
    // the set is deleted or extracted.
    TCaComponentSet* AddSet(const QString& AName, const QString& ASpec,
                            std::initializer_list<TCaCompDirection> ADirects = {cdHorizontal})
    {
        auto set = std::make_unique<TCaComponentSet>();
        set->SetOwner(List);
        set->SetName(AName);
        set->SetCompSpec(ASpec);
        for (TCaCompDirection direct : ADirects)
            set->AddTemplateComponent(NewTemplate(AName, direct));
        TCaComponentSet* raw = set.get();
        EXPECT_GE(List->Add(std::move(set)), 0);
        return raw;
    }

    TListProject* ListProject = nullptr;
    TCaComponentSetList* List = nullptr;
};

TEST_F(ComponentSetListTest, CurrentSetIsAnnouncedBeforeAndAfterEveryChange)
{
    TCaComponentSet* a = AddSet(U("A"), U("电气"));
    TCaComponentSet* b = AddSet(U("B"), U("电气"));
    QStringList calls;
    auto name = [](TObject* s) { return s ? static_cast<TCaComponentSet*>(s)->GetName() : QStringLiteral("nil"); };
    List->OnBeforeCurrentComponentSetChange = [&](TObject* s) { calls << QStringLiteral("before ") + name(s); };
    List->OnAfterCurrentComponentSetChange = [&](TObject* s) { calls << QStringLiteral("after ") + name(s); };

    struct Case {
        TCaComponentSet* value;
        QStringList expected;
    };
    // Each row starts from the current set that the row before it left, so the order of the rows
    // matters. The before event carries the outgoing set and the after event the incoming one:
    // going from A to B gives "before A", "after B". Setting the set that is already current, null
    // included, raises no event.
    const Case cases[] = {
        {a, {QStringLiteral("before nil"), QStringLiteral("after A")}},
        {a, {}},
        {b, {QStringLiteral("before A"), QStringLiteral("after B")}},
        {nullptr, {QStringLiteral("before B"), QStringLiteral("after nil")}},
        {nullptr, {}},
    };
    for (const Case& c : cases) {
        calls.clear();
        List->SetCurrentCompSet(c.value);
        EXPECT_EQ(calls, c.expected) << name(c.value).toStdString();
        EXPECT_EQ(List->GetCurrentCompSet(), c.value);
        EXPECT_EQ(a->IsCurrent(), c.value == a);
    }
    // The click set is a plain store.
    List->SetCurrentClickCompSet(b);
    EXPECT_EQ(List->GetCurrentClickCompSet(), b);
    // The last row of the table, null to null, left the call list empty, so anything found here
    // would come from SetCurrentClickCompSet.
    EXPECT_TRUE(calls.isEmpty());
    // A copy becomes current.
    TCaComponentSet* copy = List->CopyPasteComponentSet(b);
    EXPECT_EQ(List->GetCurrentCompSet(), copy);
    EXPECT_EQ(copy->GetName(), U("B1"));
    // Deleting the current set leaves no dangling current or click set.
    List->SetCurrentClickCompSet(copy);
    // The copy is both current and clicked at this point, so one deletion has to clear two
    // separate pointers. Both would otherwise refer to a freed set.
    List->Delete(List->IndexOf(copy));
    EXPECT_EQ(List->GetCurrentCompSet(), nullptr);
    EXPECT_EQ(List->GetCurrentClickCompSet(), nullptr);
}

TEST_F(ComponentSetListTest, LookupsTrimAndIgnoreAsciiCaseWithinTheSpeciality)
{
    // The stored name has blanks and lower case while the second set has the same name in another
    // speciality. A lookup for "JDG20" therefore matches only if both sides are trimmed and
    // compared without case, and it picks the right set only by its speciality.
    TCaComponentSet* pipe = AddSet(U(" jdg20 "), U("电气"));
    TCaComponentSet* water = AddSet(U("JDG20"), U("给排水"));
    struct Case {
        const char* name;
        const char* spec;
        TCaComponentSet* found;
    };
    const Case cases[] = {
        {"JDG20", "电气", pipe},      {"  Jdg20", " 电气 ", pipe}, {"JDG20", "给排水", water},
        {"JDG20", "消防", nullptr}, {"JDG2", "电气", nullptr},     {"", "电气", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(List->FindItemByNameAndSpec(U(c.name), U(c.spec)), c.found) << c.name << " " << c.spec;
        EXPECT_EQ(List->HasCompName(U(c.name), U(c.spec)), c.found != nullptr) << c.name;
    }
    // The first argument is a set to leave out of the search, so a set does not collide with its
    // own name. With null nothing is left out and the pipe set is found.
    EXPECT_FALSE(List->IsExistsCompName(pipe, U("JDG20"), U("电气")));
    EXPECT_TRUE(List->IsExistsCompName(nullptr, U("JDG20"), U("电气")));
    // Here the set to leave out is given by index. Index 0 is the pipe set itself, so no other
    // match remains; index 1 is the water set, so the pipe set is still found.
    EXPECT_FALSE(List->HasCompName(0, U("JDG20"), U("电气")));
    EXPECT_TRUE(List->HasCompName(1, U("JDG20"), U("电气")));

    // The pick list holds names that are allowed although they are in use. "JDG20" is taken but
    // picked, so it passes; "KBG20" is free and passes too. "jdg20" collides with the existing set
    // without regard to case, yet the pick list is compared exactly, so it is refused. A null list
    // or an empty name is refused at once.
    const QStringList pick{U("JDG20")};
    EXPECT_FALSE(List->CanChangeCompName(U("KBG20"), U("电气"), nullptr));
    EXPECT_FALSE(List->CanChangeCompName(QString(), U("电气"), &pick));
    EXPECT_TRUE(List->CanChangeCompName(U("JDG20"), U("电气"), &pick));
    EXPECT_TRUE(List->CanChangeCompName(U("KBG20"), U("电气"), &pick));
    EXPECT_FALSE(List->CanChangeCompName(U("jdg20"), U("电气"), &pick));

    // The specialities are joined in list order, each once. An entry with a blank in it is put in
    // quotes, and "fire water" adds nothing because it differs from "Fire Water" only in case.
    EXPECT_EQ(List->GetSpecCode(), U("电气,给排水"));
    AddSet(U("X"), U("Fire Water"));
    AddSet(U("Y"), U("fire water"));
    EXPECT_EQ(List->GetSpecCode(), U("电气,给排水,\"Fire Water\""));
}

TEST_F(ComponentSetListTest, AHandedOverSetMergesIntoOneOfItsNameAndSpecialityOrIsAppended)
{
    TCaComponentSet* lamp = AddSet(U(" Lamp "), U("电气"));
    const auto handed = [this](const char* AName, const char* ASpec) {
        auto set = std::make_unique<TCaComponentSet>();
        set->SetOwner(List);
        set->SetName(U(AName));
        set->SetCompSpec(U(ASpec));
        set->AddTemplateComponent(NewTemplate(U(AName), cdHorizontal));
        return set;
    };
    EXPECT_EQ(List->AddOrMergeCompSet(nullptr), nullptr);
    // The rows build on each other. The first merge renames the lamp set from " Lamp " to "LAMP",
    // and the second row must still match that new name with "lamp" and a blank before the
    // speciality. The same name under another speciality does not match and is appended.
    const struct {
        const char* Name;
        const char* Spec;
        bool Merged;
    } cases[] = {{"LAMP", "电气", true}, {"lamp", " 电气", true}, {"LAMP", "给排水", false}, {"灯", "电气", false}};
    for (const auto& c : cases) {
        const int before = List->Count();
        std::unique_ptr<TCaComponentSet> set = handed(c.Name, c.Spec);
        // Taken before the move so that the append branch can check that the very same object went
        // into the list. In the merge branch it is not used, as the handed-over set need not exist
        // any more.
        const TCaComponentSet* raw = set.get();
        TCaComponentSet* target = List->AddOrMergeCompSet(std::move(set));
        ASSERT_NE(target, nullptr) << c.Name;
        if (c.Merged) {
            EXPECT_EQ(target, lamp) << c.Name;
            EXPECT_EQ(List->Count(), before);
            EXPECT_EQ(lamp->GetName(), U(c.Name)) << "the one-key attributes are copied";
        } else {
            EXPECT_EQ(target, raw);
            EXPECT_EQ(List->Count(), before + 1);
            EXPECT_EQ(List->IndexOf(target), before);
        }
    }
}

TEST_F(ComponentSetListTest, UniqueNamesCountOnlyTheSameSpeciality)
{
    AddSet(U("N"), U("电气"));
    AddSet(U("N1"), U("电气"));
    AddSet(U("N2"), U("弱电"));
    AddSet(U("P09"), U("电气"));
    struct Case {
        const char* name;
        const char* spec;
        const char* unique;
    };
    // A free name comes back unchanged, otherwise a number is added or raised until the name is
    // free. "N" skips N1 and gives N2, because the existing N2 belongs to another speciality.
    // "P09" counts on from its digits to P10. "n " collides with N once trimmed, but the number
    // goes behind the untrimmed text, giving "n 1".
    const Case cases[] = {
        {"N", "电气", "N2"}, {"n", "电气", "n2"}, {"n ", "电气", "n 1"}, {"N", "弱电", "N"},
        {"N2", "弱电", "N3"}, {"P09", "电气", "P10"}, {"Q", "电气", "Q"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(List->GetUniqueCompName(U(c.name), U(c.spec)), U(c.unique)) << c.name;
    EXPECT_EQ(List->GetUniqueName(U("N"), U("电气")), U("N2"));
    EXPECT_EQ(List->GetUniqueName(U("Q"), U("电气")), U("Q"));
}

TEST_F(ComponentSetListTest, OnlyComponentSetsAreTaken)
{
    // This item lives on the stack, so a list that took it would hold an object it must not free.
    // Add answers -1 and Insert does nothing, while Remove and Extract throw.
    TTestItem other;
    EXPECT_EQ(List->Add(&other), -1);
    List->Insert(0, &other);
    EXPECT_EQ(List->Count(), 0);
    for (const auto& remove : std::initializer_list<std::function<void()>>{
             [&] { (void)List->Remove(&other); }, [&] { (void)List->Extract(&other); }}) {
        try {
            remove();
            ADD_FAILURE() << "a plain item was taken for a set";
        } catch (const ECaException& e) {
            EXPECT_EQ(e.Message(), U("TCaComponentSetList的子项必须是TCaComponentSet或其派生类!"));
        }
    }
    TCaComponentSet* a = AddSet(U("A"), U("电气"));
    auto b = std::make_unique<TCaComponentSet>();
    b->SetOwner(List);
    // The list takes over the released pointer. An index below zero appends: a stays at 0 and the
    // new set lands at 1, so index 2 is the first one past the end and gives null.
    List->Insert(-5, b.release());
    EXPECT_EQ(List->IndexOf(a), 0);
    EXPECT_EQ(List->GetItem(2), nullptr);
    EXPECT_EQ(List->GetItem(-1), nullptr);
    // Extract gives ownership back to the caller, so the result goes straight into a unique_ptr.
    // The set is freed by the reset below and the list keeps only the other one.
    std::unique_ptr<TObject> taken{List->Extract(a)};
    EXPECT_EQ(taken.get(), a);
    EXPECT_EQ(List->Count(), 1);
    taken.reset();
}

TEST_F(ComponentSetListTest, AddedSetCompletesTheClassificationTree)
{
    TCaComponentSet* set = AddSet(U("JDG20"), U("电气"));
    (void)set;
    auto add = [&](const char* spec, const char* category, const char* subClass) {
        auto s = std::make_unique<TCaComponentSet>();
        s->SetOwner(List);
        s->SetName(U("S"));
        s->SetCompSpec(U(spec));
        s->SetCompCategory(U(category));
        s->SetCompSubClass(U(subClass));
        (void)List->Add(std::move(s));
    };
    // An empty subclass under a given category is filed as "其它", so this call has to produce the
    // path 弱电, 综合布线, 其它. The next call adds a subclass below a speciality that the tree has
    // already received from the first set.
    add("弱电", "综合布线", "");
    add("电气", "配管、配线", "桥架");
    add("消防", "", "X");
    TCaCompBusiType& tree = *ListProject->Tree;
    QStringList specs;
    tree.GetCompSpecList(specs);
    EXPECT_TRUE(specs.contains(U("弱电")));
    EXPECT_TRUE(specs.contains(U("消防")));
    EXPECT_EQ(tree.GetCompSpecListObj()->GetItemByCode(U("弱电"))->GetItemByCode(U("综合布线"))->GetItemByCode(U("其它"))
                  ? 1 : 0, 1);
    EXPECT_NE(tree.GetCompSpecListObj()->GetItemByCode(U("电气"))->GetItemByCode(U("配管、配线"))->GetItemByCode(U("桥架")),
              nullptr);
    // No category: the speciality only.
    EXPECT_EQ(tree.GetCompSpecListObj()->GetItemByCode(U("消防"))->GetItemByCode(U("X")), nullptr);
}

TEST_F(ComponentSetListTest, RenamedComponentMovesIntoTheSetOfItsNewName)
{
    // The two sets differ in direction as well as in name. The component made from the first is
    // horizontal, so the vertical KBG20 set has no template that could take it.
    TCaComponentSet* jdg = AddSet(U("JDG20"), U("电气"), {cdHorizontal});
    TCaComponentSet* vertical = AddSet(U("KBG20"), U("电气"), {cdVertical});
    TCaComponent* comp = Place(jdg->CreateComponent());
    ASSERT_NE(comp, nullptr);
    ASSERT_EQ(jdg->IndexOf(comp), 0);

    // Same name: nothing to do.
    EXPECT_FALSE(List->UpdateData(comp, U("JDG20")));
    EXPECT_FALSE(List->UpdateData(nullptr, U("X")));
    // A set of the name without the component's direction cannot take it: it stays.
    EXPECT_FALSE(List->UpdateData(comp, U("kbg20")));
    // The refused move must leave no half-done state: the component is still in its old set, the
    // other set is empty and the stored ID path still names the old set.
    EXPECT_EQ(jdg->IndexOf(comp), 0);
    EXPECT_EQ(vertical->Count(), 0);
    EXPECT_EQ(comp->GetComponentSetIDPath(), jdg->GetIDPath());

    // A new name makes a set copied from the old one.
    EXPECT_TRUE(List->UpdateData(comp, U("SC20")));
    // UpdateData made this set itself, with the speciality and the single template of JDG20 but
    // under the new name. The component has left the old set, so it is never listed in two sets at
    // once.
    TCaComponentSet* moved = List->FindItemByNameAndSpec(U("SC20"), U("电气"));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->IndexOf(comp), 0);
    EXPECT_EQ(jdg->IndexOf(comp), -1);
    EXPECT_EQ(moved->GetTemplateCount(), 1);
    EXPECT_EQ(comp->GetName(), U("SC20"));
    // And back into the existing set.
    EXPECT_TRUE(List->UpdateData(comp, U("JDG20")));
    EXPECT_EQ(jdg->IndexOf(comp), 0);
    EXPECT_EQ(moved->Count(), 0);
    // Emptying a set does not remove it. SC20 stays in the list without components, next to JDG20
    // and KBG20.
    EXPECT_EQ(List->Count(), 3);
}

TEST_F(ComponentSetListTest, ADeletedNoteTakesItsPartsOutOfTheirSetsAndADeletedComponentLeavesItsSet)
{
    TCaComponentSet* text = AddSet(U("文字"), U("电气"));
    TCaComponentSet* arrow = AddSet(U("箭头"), U("电气"));
    TCaComponentSet* notes = AddSet(U("标注"), U("电气"));
    TCaComponent* note = Place(notes->CreateComponent());
    ASSERT_NE(note, nullptr);
    QList<TCaComponent*> parts;
    for (TCaComponentSet* set : {text, arrow}) {
        // Passing true registers the part in the set and in its template, the two places that the
        // registered lambda checks. The part is then owned by the note, while set and template
        // merely refer to it, so both must forget it when the note goes.
        std::unique_ptr<TCaBaseItem> made = set->CreateComponent(cdHorizontal, true);
        auto* part = dynamic_cast<TCaComponent*>(made.release());
        ASSERT_NE(part, nullptr);
        part->SetOwner(note);
        ASSERT_GE(note->IOwningList::Add(std::unique_ptr<TCaComponent>(part)), 0);
        parts.append(part);
    }
    auto registered = [&](int AIndex) {
        TCaComponentSet* set = AIndex == 0 ? text : arrow;
        const auto& inTemplate = set->GetCurrentTemplate()->GetPrjCompList();
        return set->IndexOf(parts[AIndex]) >= 0 &&
               std::find(inTemplate.begin(), inTemplate.end(), parts[AIndex]) != inTemplate.end();
    };
    ASSERT_TRUE(registered(0) && registered(1));
    // Only a note lets go of its parts.
    note->DeleteNoteShape();
    EXPECT_TRUE(registered(0) && registered(1));
    // The first call came while the note had another digitizer type and changed nothing. Only with
    // tdtNote does DeleteNoteShape take the parts out of their sets and templates.
    note->SetDigitizerType(tdtNote);
    note->DeleteNoteShape();
    EXPECT_FALSE(registered(0));
    EXPECT_FALSE(registered(1));

    // Deleting a component takes it out of its set and it and its sub-components out of their
    // templates.
    for (int i = 0; i < 2; ++i)
        (i == 0 ? text : arrow)->GetCurrentTemplate()->AddPrjComp(parts[i]);
    // The parts were just put back into their templates only, not into their sets. The deletion
    // below therefore has to clear three template lists, one for the note and one for each part,
    // but just one set.
    ASSERT_EQ(notes->IndexOf(note), 0);
    ASSERT_EQ(notes->GetCurrentTemplate()->GetPrjCompList().size(), 1U);
    // The project's component list runs the hook before it frees the component.
    note->BeforeDele(Components);
    ASSERT_GE(Components->Remove(note), 0);
    EXPECT_EQ(notes->Count(), 0);
    for (TCaComponentSet* set : {notes, text, arrow})
        EXPECT_TRUE(set->GetCurrentTemplate()->GetPrjCompList().empty()) << set->GetName().toStdString();
}

TEST_F(ComponentSetListTest, TerminalSetIsFoundOrBuiltWithTheCategoryOfItsSpeciality)
{
    struct Case {
        const char* spec;
        const char* category;
    };
    const Case cases[] = {{"电气", "配管、配线"}, {"弱电", "综合布线"}, {"消防", "附件"}, {"给排水", "附件"}};
    for (const Case& c : cases) {
        TCaComponentSet* set = List->GetTerminalsCompSet(U(c.spec));
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->GetName(), U("接线端子"));
        EXPECT_EQ(set->GetCompSpec(), U(c.spec));
        EXPECT_EQ(set->GetCompCategory(), U(c.category)) << c.spec;
        EXPECT_EQ(set->GetCompSubClass(), U("接线端子"));
        ASSERT_EQ(set->GetTemplateCount(), 1);
        EXPECT_EQ(set->GetCurrentTemplate()->GetDigitizerType(), tdtPoint);
        EXPECT_GT(set->GetCurrentTemplate()->GetParamList()->Count(), 0);
        // A second request for the same speciality finds the set built by the first, so the list
        // ends with four sets for four specialities and not eight.
        EXPECT_EQ(List->GetTerminalsCompSet(U(c.spec)), set);
    }
    EXPECT_EQ(List->Count(), 4);
}

TEST_F(ComponentSetListTest, FileRoundTripsAndKeepsTheWrittenVersion)
{
    // An empty list.
    const QString empty = QString::fromUtf8(Written(List));
    EXPECT_TRUE(empty.startsWith(QStringLiteral("<COMPSETLIST ID=\"") + List->GetID() +
                                 QStringLiteral("\" SpecCode=\"\" PrjVersion=\"1.00.0022\" ListLib=\"08\">")))
        << empty.toStdString();
    EXPECT_FALSE(empty.contains(QStringLiteral("<COMPSET ")));

    TCaComponentSet* a = AddSet(U("JDG20"), U("电气"), {cdHorizontal, cdVertical});
    TCaComponentSet* b = AddSet(U("配电箱"), U("电气"));
    b->SetRelatedInsertName(U("AL1"));
    b->SetIsMainEquipment(true);
    AddSet(U("喷头"), U("消防"));
    // The written file thus also covers a list with an entry in its expand list, and the
    // comparison of both files at the end includes it.
    List->GetCompTypeExpandList()->GetItemByCompID(a->GetID());
    ListProject->ListLib = U("2013版建设工程工程量清单");
    const QByteArray first = Written(List);

    // Read into a list of its own, in a second project, with a different stored version.
    QByteArray older = first;
    // Only the stored version is altered, so the reader must report 1.00.0010 while everything
    // else matches the first file. Writing again has to give 1.00.0022, or the byte comparison
    // below fails.
    older.replace("PrjVersion=\"1.00.0022\"", "PrjVersion=\"1.00.0010\"");
    TListProject other(Dir.path());
    auto* read = other.AddNew(std::make_unique<TCaComponentSetList>());
    int before = 0;
    int after = 0;
    // The comparison yields 0 or 1, so a call counts only if it names the list being read and
    // passes 0. Three sets must give exactly three calls of each event.
    read->OnBeforeReadComponentSet = [&](TObject* s, qint32 n) { before += s == read && n == 0; };
    read->OnAfterReadComponentSet = [&](TObject* s, qint32 n) { after += s == read && n == 0; };
    SAXReadBytes(older, read);
    EXPECT_EQ(before, 3);
    EXPECT_EQ(after, 3);
    ASSERT_EQ(read->Count(), 3);
    EXPECT_EQ(read->GetPrjVersion(), QStringLiteral("1.00.0010"));
    EXPECT_EQ(read->GetListLibVersion(), QStringLiteral("08"));
    EXPECT_EQ(read->GetSet(0)->GetTemplateCount(), 2);
    // The table is keyed by the related insert name, and the reader has to fill it again from the
    // file. Only the second set is main equipment, hence index 1.
    EXPECT_EQ(read->GetMainEquipHashTableList()->Find(U("AL1")), read->GetSet(1));
    // Both searches leave out the index they are given. Next from -1 starts at 0 and finds 1, next
    // from 1 finds nothing; prior from 3 goes down to 1, prior from 1 finds nothing. -1 means no
    // further set.
    EXPECT_EQ(read->NextMainEquipCompSet(-1), 1);
    EXPECT_EQ(read->NextMainEquipCompSet(1), -1);
    EXPECT_EQ(read->PriorMainEquipCompSet(3), 1);
    EXPECT_EQ(read->PriorMainEquipCompSet(1), -1);
    EXPECT_EQ(read->GetCurrentCompSet(), nullptr);
    EXPECT_EQ(read->GetGUID(), List->GetGUID());
    // The stored version is read but never written back.
    EXPECT_EQ(Written(read), first);

    // Deleting a set drops it from the main-equipment table.
    read->Delete(1);
    EXPECT_EQ(read->GetMainEquipHashTableList()->Find(U("AL1")), nullptr);
}

TEST_F(ComponentSetListTest, ListVersionFollowsTheOpenProject)
{
    EXPECT_EQ(List->GetListLibVersison(), QStringLiteral("08"));
    ListProject->ListLib = U("2013版建设工程工程量清单");
    SetDocSavePath(Dir.path() + QStringLiteral("/"));
    SetDocProject(ListProject);
    // The open project and the save path are global and outlive the test. The guard clears them on
    // every way out, so later tests do not see a pointer to a destroyed project.
    auto closeDoc = qScopeGuard([] {
        SetDocProject(nullptr);
        SetDocSavePath(QString());
    });
    EXPECT_EQ(List->GetListLibVersison(), QStringLiteral("13"));
    ListProject->ListLib = U("2008版建设工程工程量清单");
    // The version is worked out on each call. Changing the project's library is enough to go from
    // 13 back to 08, without setting the project again.
    EXPECT_EQ(List->GetListLibVersison(), QStringLiteral("08"));
}

TEST_F(ComponentSetListTest, DamagedFileIsAnError)
{
    // The three texts fail for different reasons: a list without an ID, a list ID that is not a
    // number, and a set that carries nothing but its ID.
    for (const char* xml : {"<COMPSETLIST SpecCode=\"\"></COMPSETLIST>", "<COMPSETLIST ID=\"x1\"></COMPSETLIST>",
                            "<COMPSETLIST ID=\"5\"><COMPSET ID=\"6\"></COMPSET></COMPSETLIST>"}) {
        TCaComponentSetList list;
        EXPECT_THROW(SAXReadBytes(QByteArray(xml), &list), EXMLError) << xml;
    }
}

TEST_F(ComponentSetListTest, FilesOfTheFolderAndSetFilesStayInsideIt)
{
    TCaComponentSet* a = AddSet(U("JDG20"), U("电气"));
    const QString folder = Dir.path() + QStringLiteral("/lib/");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(a->SaveToFilePath(folder), 0);
    ASSERT_EQ(List->SaveToFilePath(folder), 0);
    EXPECT_TRUE(QFile::exists(folder + List->GetStorageFileName()));

    // A list whose sets lie in files of their own; a GUID that is no plain file name reads nothing.
    QFile outside(Dir.path() + QStringLiteral("/x.xml"));
    // This file holds a valid set one level above the folder. If the entry "../x" were followed,
    // it would be read without error and the count below would be 2.
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write(Written(a));
    outside.close();
    const QByteArray xml = "<COMPSETLIST ID=\"7\"><Item GUID=\"" + a->GetGUID().toUtf8() +
                           "\"/><Item GUID=\"../x\"/><Item GUID=\"..\\x\"/><Item GUID=\"missing\"/></COMPSETLIST>";
    QFile file(folder + QStringLiteral("items.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(xml);
    file.close();
    TCaComponentSetList read;
    // Entries that cannot be used are skipped without failing the whole file: the result is still
    // 0, and of the four entries only the set saved in the folder is read.
    ASSERT_EQ(read.LoadFromFile(folder + QStringLiteral("items.xml")), 0);
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.GetSet(0)->GetName(), U("JDG20"));

    // Only the list's own file stays.
    QFile stray(folder + QStringLiteral("stray.xml"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();
    // Even the file of a set that is still in the list is removed, since the list's own file is
    // the one to stay. Files outside the folder are not touched.
    List->ClearOldPrjFile();
    EXPECT_TRUE(QFile::exists(folder + List->GetStorageFileName()));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("stray.xml")));
    EXPECT_FALSE(QFile::exists(folder + a->GetStorageFileName()));
    EXPECT_TRUE(QFile::exists(Dir.path() + QStringLiteral("/x.xml")));
}

TEST_F(ComponentSetListTest, UpgradesReachEverySet)
{
    TCaComponentSet* a = AddSet(U("A"), U("电气工程"));
    TCaComponentSet* b = AddSet(U("B"), U("电气工程 "));
    // The old speciality text is replaced only on an exact match. With its trailing blank, the
    // second set's text differs and stays as it is.
    List->FixedCompSpec();
    EXPECT_EQ(a->GetCompSpec(), U("电气"));
    EXPECT_EQ(b->GetCompSpec(), U("电气工程 "));

    TCaComponentSetList copy;
    // Assign makes new sets owned by the copy, so both lists can be destroyed independently.
    copy.Assign(List);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_NE(copy.GetSet(0), a);
    EXPECT_EQ(copy.GetSet(0)->GetName(), U("A"));
    EXPECT_EQ(copy.GetSet(1)->GetOwner(), &copy);
    QStringList ids;
    List->GetCompSetIdList(&ids);
    EXPECT_EQ(ids, (QStringList{a->GetID(), b->GetID()}));
}

} // namespace

TEST_F(ComponentSetListTest, ASetThatLeavesTheProjectIsNoLongerCurrentClickedOrExpanded)
{
    TCaComponentSet* a = AddSet(U("A"), U("电气"));
    TCaComponentSet* b = AddSet(U("B"), U("电气"));
    List->SetCurrentCompSet(a);
    List->SetCurrentClickCompSet(a);
    TCaCompTypeExpandList* expands = List->GetCompTypeExpandList();
    expands->GetItemByCompID(a->GetID());
    expands->GetItemByCompID(b->GetID());
    const int before = expands->Count();

    // The interface is asked for through the plain object type, the way a caller that knows
    // nothing of the list class would reach it.
    auto* asked = Supports<ICaComponentSetListProject>(static_cast<TObject*>(List));
    ASSERT_NE(asked, nullptr);
    TCaComponentSet copy;
    copy.Assign(b);
    // The copy is not in the list itself; it is matched to b by what it contains, not by its
    // address.
    EXPECT_EQ(asked->GetSameCompSet(&copy), b);
    asked->ComponentSetLeaves(b);
    // b was neither current nor clicked, so its leaving drops only its entry in the expand list
    // and must not disturb a.
    EXPECT_EQ(List->GetCurrentCompSet(), a);
    EXPECT_EQ(expands->Count(), before - 1);
    asked->ComponentSetLeaves(a);
    EXPECT_EQ(List->GetCurrentCompSet(), nullptr);
    EXPECT_EQ(List->GetCurrentClickCompSet(), nullptr);
    EXPECT_EQ(expands->Count(), before - 2);
    // Null is accepted and simply does nothing; the call passes if it returns.
    asked->ComponentSetLeaves(nullptr);
}
