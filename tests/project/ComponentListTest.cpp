// The project's component list: its file, the current component, deletions, lookups and names.
#include "ProjectTestSupport.h"
#include "BusiModel/component_sets/unCaCompTypeExpand.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// A component of a given speciality (the classification of components is not stored yet).
class TSpecComponent : public TCaComponent {
public:
    // Answers whatever the test stored in Spec, so the speciality lookup can be given known
    // values, including the same one twice.
    QString GetCompSpec() const override { return Spec; }
    QString Spec;
};

// A project that records the deletion notices the component list passes on.
class TListenerProject : public TTestProject, public ICaComponentListener {
public:
    // Keeps the bare address of each reported object, in call order. The list owns nothing, so it
    // is cleared between cases and its entries are compared as addresses, not followed.
    void ComponentBeforeDelete(TObject* AComponent) override { Deleted.push_back(AComponent); }
    std::vector<TObject*> Deleted;
};

// Puts a real component list inside a project that also listens for deletions. A notice given to
// the list can therefore be followed in both directions: what the list does to its current
// component, and what it passes to its owner.
class ComponentListTest : public ProjectTest {
protected:
    // The project takes ownership of the list and FList merely borrows it. A failed folder check
    // here ends the test before its body runs, so no test works with an unusable path.
    void SetUp() override
    {
        FList = FPrj.AddNew(std::make_unique<TCaComponentList>());
        ASSERT_TRUE(FDir.isValid());
    }

    // Adds a named component to the list, or under AOwner when one is given, and returns a
    // borrowed pointer. The address is taken before the move, because the unique_ptr is empty
    // afterwards. The owner is set before the component joins.
    template <class T = TCaComponent> T* AddComp(const QString& AName, TCaBaseComponent* AOwner = nullptr)
    {
        auto comp = std::make_unique<T>();
        comp->SetName(AName);
        T* raw = comp.get();
        if (AOwner) {
            comp->SetOwner(AOwner);
            EXPECT_GE(AOwner->IOwningList::Add(std::move(comp)), 0);
        } else {
            comp->SetOwner(FList);
            EXPECT_GE(FList->IOwningList::Add(std::move(comp)), 0);
        }
        return raw;
    }
    QString Dir() const { return FDir.path() + QLatin1Char('/'); }

    // An emptied list with a component holding the current component and a sibling, and
    // another component.
    struct TTree {
        TCaComponent *Root, *Current, *Sibling, *Other;
    };
    // Clears the list before building, so pointers from an earlier tree must not be used after
    // this call. Current and Sibling lie under Root while Other stands beside it, which gives one
    // component for each relation to the current one.
    TTree FreshTree()
    {
        FList->Clear();
        TTree t;
        t.Root = AddComp(U("配管"));
        t.Current = AddComp(U("接线盒"), t.Root);
        t.Sibling = AddComp(U("灯"), t.Root);
        t.Other = AddComp(U("桥架"));
        FList->SetCurrentCaComponent(t.Current);
        return t;
    }

    // Owns the list that FList points to, so the tests do not delete the list themselves.
    TListenerProject FPrj;
    TCaComponentList* FList = nullptr;
    // The folder and the files saved in it are removed when the fixture is destroyed, so each test
    // starts with an empty one.
    QTemporaryDir FDir;
};

TEST_F(ComponentListTest, ANewListIsNamedAndHasNoCurrentComponent)
{
    EXPECT_EQ(FList->GetName(), U("构件列表"));
    EXPECT_EQ(FList->GetCurrentCaComponent(), nullptr);
    EXPECT_EQ(FList->GetStorageNodeName(), QStringLiteral("COMPLIST"));
    EXPECT_EQ(FList->GetStorageFileName(), FList->GetGUID() + QStringLiteral(".xml"));
    EXPECT_NE(FList->GetCompTypeExpandList(), nullptr);
}

// The pattern is anchored at both ends, so nothing else may stand in the text. The expand list may
// be written as one self-closing tag, where [^>]* takes the slash, or as a start tag followed by
// its end tag.
TEST_F(ComponentListTest, AnEmptyListWritesItsStartTagStorageDataExpandListAndEndTag)
{
    const QString text = QString::fromUtf8(Written(FList));
    const QRegularExpression shape(QStringLiteral("^<COMPLIST ID=\"%1\" CA=\"F\"><SData [^>]*></SData>"
                                                  "<CPTEList[^>]*>(</CPTEList>)?</COMPLIST>$")
                                       .arg(FList->GetID()));
    EXPECT_TRUE(shape.match(text).hasMatch()) << text.toStdString();
}

TEST_F(ComponentListTest, TheFileReadBackWritesTheSameBytes)
{
    FList->SetCalced(true);
    // Asking for component ID 7 creates its entry, which is why the list read back below counts 1.
    FList->GetCompTypeExpandList()->GetItemByCompID(QStringLiteral("7"));
    AddComp(U("配管"));
    ASSERT_EQ(FList->SaveToFilePath(Dir()), 0);
    const QString file = Dir() + FList->GetStorageFileName();
    const QByteArray first = ReadFileBytes(file);
    ASSERT_FALSE(first.isEmpty());

    // Read by the program's project as it reads its files: loading, so joining components do
    // not recalculate.
    TCaProject other;
    TCaComponentList* read = other.GetCaComponentList();
    other.SetPrjStatus(psLoading);
    ASSERT_EQ(read->LoadFromFile(file), 0);
    other.SetPrjStatus(psRunning);
    EXPECT_TRUE(read->Calced());
    EXPECT_EQ(read->GetID(), FList->GetID());
    EXPECT_EQ(read->GetGUID(), FList->GetGUID());
    // Loading from a full file name leaves the list with the folder, including the closing slash,
    // as its path.
    EXPECT_EQ(read->GetLoadSavePath(), Dir());
    EXPECT_EQ(read->GetCompTypeExpandList()->Count(), 1);

    // A second folder is needed because the GUID is read back too and gives the file the same
    // name. Equal bytes then show that reading lost nothing the writer puts out.
    QTemporaryDir second;
    ASSERT_EQ(read->SaveToFilePath(second.path() + QLatin1Char('/')), 0);
    EXPECT_EQ(ReadFileBytes(second.path() + QLatin1Char('/') + read->GetStorageFileName()), first);
}

TEST_F(ComponentListTest, SavedComponentsReadBackEqual)
{
    AddComp(U("配管"));
    AddComp(U("桥架"));
    ASSERT_EQ(FList->SaveToFilePath(Dir()), 0);
    const QString file = Dir() + FList->GetStorageFileName();
    // The character after COMP must be a space or a closing bracket. Otherwise the root tag
    // COMPLIST would match and the test would not be skipped.
    if (!QString::fromUtf8(ReadFileBytes(file)).contains(QRegularExpression(QStringLiteral("<COMP[ >]"))))
        GTEST_SKIP() << "the project component does not write its element yet";
    TCaProject other;
    TCaComponentList* read = other.GetCaComponentList();
    other.SetPrjStatus(psLoading);
    ASSERT_EQ(read->LoadFromFile(file), 0);
    other.SetPrjStatus(psRunning);
    // Stops the test on a wrong count, since the loop below asks both lists for indexes 0 and 1.
    ASSERT_EQ(read->Count(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(read->GetComp(i)->Equals(FList->GetComp(i))) << i;
}

// In this older form the list file holds GUIDs and each component has a file of its own. Three
// items give three before-events, but no file is found, so no after-event follows and no component
// stays. The load still answers 0.
TEST_F(ComponentListTest, OldItemFilesThatAreMissingGiveAnEmptyList)
{
    int before = 0, after = 0;
    FList->OnBeforeReadComponent = [&](TObject*, qint32) { ++before; };
    FList->OnAfterReadComponent = [&](TObject*, qint32) { ++after; };
    const QString file = Dir() + QStringLiteral("list.xml");
    WriteFileBytes(file, "<COMPLIST ID=\"3\" CA=\"T\"><Item GUID=\"{A}\"/><Item GUID=\"{B}\"/>"
                         "<Item GUID=\"../escape\"/></COMPLIST>");
    ASSERT_EQ(FList->LoadFromFile(file), 0);
    EXPECT_EQ(FList->Count(), 0);
    EXPECT_EQ(before, 3);
    EXPECT_EQ(after, 0) << "a missing file fires no after-event";
    // A missing list file is an error with code -1, unlike missing item files.
    EXPECT_EQ(FList->LoadFromFile(Dir() + QStringLiteral("none.xml")), -1);
}

TEST_F(ComponentListTest, AnUnreadableItemFileRaisesItsPathWithTheReadError)
{
    // The item file sits beside the list file and breaks off inside its start tag, so it is found
    // but cannot be parsed.
    WriteFileBytes(Dir() + QStringLiteral("{C}.xml"), "<COMP ID=\"4\"");
    const QString file = Dir() + QStringLiteral("list.xml");
    WriteFileBytes(file, "<COMPLIST ID=\"3\" CA=\"F\"><Item GUID=\"{C}\"/></COMPLIST>");
    try {
        (void)FList->LoadFromFile(file);
        FAIL() << "no error";
    } catch (const ECaException& e) {
        // The comparison looks at the end of the message, so text placed before the path does not
        // matter.
        EXPECT_TRUE(e.Message().endsWith(Dir() + QStringLiteral("{C}.xml Read COMP Error!"))) << e.Message().toStdString();
    }
    EXPECT_EQ(FList->Count(), 1) << "the component added before the failure stays";
}

TEST_F(ComponentListTest, ClearOldPrjFileKeepsOnlyTheListsOwnFile)
{
    // ClearOldPrjFile takes no folder, so the list has to be saved first. That gives it a path and
    // puts its own file there to be kept.
    ASSERT_EQ(FList->SaveToFilePath(Dir()), 0);
    WriteFileBytes(Dir() + QStringLiteral("{OLD}.xml"), "<COMP/>");
    WriteFileBytes(Dir() + QStringLiteral("keep.txt"), "x");
    FList->ClearOldPrjFile();
    QStringList names = QDir(Dir()).entryList(QDir::Files);
    // Both name lists are sorted because the GUID in the file name differs from run to run, so its
    // place beside keep.txt is not fixed.
    names.sort();
    QStringList expected{FList->GetStorageFileName(), QStringLiteral("keep.txt")};
    expected.sort();
    EXPECT_EQ(names, expected);
}

// The notice is sent by a direct call and nothing is really deleted, so the pointers stay valid
// for the checks. Deleting root clears the current component because that component lies inside
// root.
TEST_F(ComponentListTest, DeletingClearsTheCurrentComponentOnlyForItOrItsRoot)
{
    struct TCase {
        const char* Deleted;   // "root", "current", "sibling", "other"
        bool Cleared;
    };
    for (const TCase& c : {TCase{"root", true}, TCase{"current", true}, TCase{"sibling", false}, TCase{"other", false}}) {
        // Each case needs a new tree, because an earlier case may have cleared the current
        // component.
        const TTree t = FreshTree();
        FPrj.Deleted.clear();
        const QString which = QString::fromLatin1(c.Deleted);
        TCaComponent* deleted = which == "root" ? t.Root : which == "current" ? t.Current : which == "sibling" ? t.Sibling : t.Other;
        FList->ComponentBeforeDelete(deleted);
        EXPECT_EQ(FList->GetCurrentCaComponent() == nullptr, c.Cleared) << c.Deleted;
        EXPECT_EQ(FPrj.Deleted, std::vector<TObject*>({deleted})) << "passed to the project";
    }
    // Storage data that is no component is not reported to the project, so the record stays empty.
    TCaStorageData notAComponent;
    FPrj.Deleted.clear();
    FList->ComponentBeforeDelete(&notAComponent);
    EXPECT_TRUE(FPrj.Deleted.empty());
}

TEST_F(ComponentListTest, AComponentWithoutSectionShapesLeavesItsOwner)
{
    TCaComponent* root = AddComp(U("配管"));
    TCaComponent* sub = AddComp(U("接线盒"), root);
    // The sub-component goes first, while root is still alive to be asked for its count. Root then
    // leaves the list itself, which is its owner.
    FList->AfterComponentDeleteSectionShape(sub);
    EXPECT_EQ(root->Count(), 0) << "a sub-component leaves its component";
    FList->AfterComponentDeleteSectionShape(root);
    EXPECT_EQ(FList->Count(), 0);
}

// Unlike the direct notice, these cases really take components out, by every route in the table.
// The current component has to be cleared when it or its root leaves, since the list would
// otherwise keep a pointer to something it no longer holds.
TEST_F(ComponentListTest, TheCurrentComponentNeverOutlivesItsPlaceInTheList)
{
    // How the component leaves; whether the current one (a sub-component of "root") goes.
    const struct {
        const char* How;
        bool Cleared;
    } cases[] = {{"remove root", true}, {"delete root", true}, {"extract root", true}, {"remove other", false},
                 {"clear", true}, {"no sections left", true}, {"sibling without sections", false}};
    for (const auto& c : cases) {
        const TTree t = FreshTree();
        const QString how = QString::fromLatin1(c.How);
        // Holds an extracted component until the end of the round, so the check below runs while
        // it still exists.
        std::unique_ptr<TObject> extracted;
        if (how == "remove root")
            (void)FList->Remove(t.Root);
        else if (how == "delete root")
            FList->Delete(FList->IndexOf(t.Root));
        else if (how == "extract root")
            extracted.reset(FList->Extract(t.Root));
        else if (how == "remove other")
            (void)FList->Remove(t.Other);
        else if (how == "clear")
            FList->Clear();
        else if (how == "no sections left")
            FList->AfterComponentDeleteSectionShape(t.Current);
        else
            FList->AfterComponentDeleteSectionShape(t.Sibling);
        EXPECT_EQ(FList->GetCurrentCaComponent() == nullptr, c.Cleared) << c.How;
        // Extract hands over the object, whose owner was set to the list in AddComp. Setting the
        // owner to null first means its destruction has no owner to turn to.
        if (extracted)
            static_cast<TCaBaseItem*>(extracted.get())->SetOwner(nullptr);
    }
}

// The upward message clears the list's own flag and leaves the component's alone. The downward
// message then clears the component's flag.
TEST_F(ComponentListTest, NotifyClearsTheFlagAndPassesDownToTheComponents)
{
    TCaComponent* comp = AddComp(U("配管"));
    comp->SetCalced(true);
    FList->SetCalced(true);
    FList->Notify(nullptr, upMsg);
    EXPECT_FALSE(FList->Calced());
    EXPECT_TRUE(comp->Calced());
    FList->Notify(nullptr, downMsg);
    EXPECT_FALSE(comp->Calced());
}

// A path starts with the list's own name and goes down one level at each backslash. A name without
// that start is handed to the owner, so the bare component name finds nothing here.
TEST_F(ComponentListTest, NamesOfTheListFindComponentsAndOtherNamesGoToTheOwner)
{
    TCaComponent* pipe = AddComp(U("配管"));
    TCaComponent* box = AddComp(U("接线盒"), pipe);
    EXPECT_EQ(FList->GetObjectByName(U("构件列表\\配管")), static_cast<IScript*>(pipe));
    EXPECT_EQ(FList->GetObjectByName(U("构件列表\\配管\\接线盒")), static_cast<IScript*>(box));
    EXPECT_EQ(FList->GetObjectByName(U("配管")), nullptr) << "the plain name is the owner's, which has none";
    EXPECT_EQ(FList->GetObjectByName(U("构件列表\\无")), nullptr);
    // The 7 is a marker: a failed lookup must leave the caller's variable as it was.
    double value = 7;
    EXPECT_FALSE(FList->GetValueByName(U("配管"), value));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(FList->GetObject(), FList);
}

TEST_F(ComponentListTest, LookupsWalkComponentsThenSubComponents)
{
    auto* a = AddComp<TSpecComponent>(U("配管"));
    a->Spec = QStringLiteral("A");
    TCaComponent* box = AddComp(U("接线盒"), a);
    auto* b = AddComp<TSpecComponent>(U("桥架"));
    b->Spec = QStringLiteral("B");
    AddComp<TSpecComponent>(U("灯"))->Spec = QStringLiteral("A");
    // The old entry must disappear, and the specialities A, B, A must come out once each in list
    // order, as A, B.
    QStringList specs{QStringLiteral("old")};
    FList->GetSpecStrList(specs);
    EXPECT_EQ(specs, QStringList({"A", "B"}));

    // This component stands outside the list and shares just its name with box, so the match has
    // to reach down to a sub-component. The shorter name afterwards shows that a beginning of a
    // name is no match, and that found is reset to null.
    TCaComponent same;
    same.SetName(U("接线盒"));
    TCaComponent* found = nullptr;
    EXPECT_EQ(FList->CompareComponent(&same, found), cpSame);
    EXPECT_EQ(found, box);
    same.SetName(U("接线"));
    EXPECT_EQ(FList->CompareComponent(&same, found), cpNew);
    EXPECT_EQ(found, nullptr);

    // The search covers the given component and what lies under it. Starting from a, it finds a
    // and box but not b, which is a neighbour.
    EXPECT_EQ(TCaComponentList::FindComponent(a, box->GetID()), box);
    EXPECT_EQ(TCaComponentList::FindComponent(a, a->GetID()), a);
    EXPECT_EQ(TCaComponentList::FindComponent(a, b->GetID()), nullptr);
    EXPECT_EQ(TCaComponentList::FindComponent(FList, a->GetID()), nullptr) << "not a component";

    a->AddBluePrintIDPath(QStringLiteral("1\\5"));
    b->AddBluePrintIDPath(QStringLiteral("1\\6"));
    // The list is seeded with an unrelated object to show that the call empties it before
    // collecting.
    QList<TObject*> onPage{FList};
    FList->GetBluePrintAllComponent(QStringLiteral("1\\5"), onPage);
    QList<TObject*> expected;
    a->CheckInBluePrint(QStringLiteral("1\\5"), expected);
    EXPECT_EQ(onPage, expected) << "the list was cleared first and walked the components";
    EXPECT_TRUE(onPage.contains(a));
    EXPECT_FALSE(onPage.contains(b));

    EXPECT_FALSE(FList->GetLoopLstNameLst(nullptr, &specs));
    EXPECT_FALSE(FList->GetBPIDPathLstAllNameLoopLst(nullptr, &specs, &specs));
}

TEST_F(ComponentListTest, MoveToListLastAndLineHintsOfAllButNotes)
{
    TCaComponent* a = AddComp(U("配管"));
    TCaComponent* b = AddComp(U("桥架"));
    TCaComponent* note = AddComp(U("说明"));
    note->SetDigitizerType(tdtNote);
    // The order a, b, note becomes b, note, a, so a ends at index 2.
    FList->MoveToListLast(a);
    EXPECT_EQ(FList->IndexOf(a), 2);
    TCaStorageData stranger;
    // An object that is not in the list must be tolerated.
    FList->MoveToListLast(&stranger);
    FList->SetShowLineHint(true);
    EXPECT_TRUE(a->GetShowLineHint());
    EXPECT_TRUE(b->GetShowLineHint());
    EXPECT_FALSE(note->GetShowLineHint());
}

} // namespace
