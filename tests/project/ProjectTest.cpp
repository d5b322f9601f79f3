// The project root: defaults, status, observers, names, lookups, deletion hooks, copying.
#include "ProjectTestSupport.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/expressions/unCaCrashRuleList.h"
#include "BusiModel/components/unCaLoopIntf.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaHashTable.h"
#include "BusiModel/foundation/unCaPrjSetting.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/foundation/unCaThreadIntf.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "Drawing/controller/base/unAddObjectList.h"
#include "Drawing/controller/base/unCaBridgeStartPointRecorder.h"
#include <QFile>
#include <QTemporaryDir>
#include <type_traits>

namespace {

// Counts its refreshes. It claims to need one whenever asked, so a count that stands still is the
// notifier's decision and not the observer's.
class TObserver : public ICaFrmObserver {
public:
    void UpdateFrm() override { ++Updates; }
    bool NeedRefresh() override { return true; }
    int Updates = 0;
};

// Attached like any other observer, but it also has the thread interface, through which the
// project can tell it to stop.
class TThreadObserver : public TObserver, public ICaThread {
public:
    void StopUpdate() override { ++Stops; }
    int Stops = 0;
};


class ProjectRootTest : public ProjectTest {
protected:
    // The name and the owner are set before the component joins the list, which then owns it. The
    // returned pointer is borrowed and ends with the component. EXPECT is used because ASSERT
    // cannot stand in a function that returns a value.
    template <class T = TCaComponent> T* AddComp(TCaProject& APrj, const QString& AName)
    {
        auto comp = std::make_unique<T>();
        comp->SetName(AName);
        comp->SetOwner(APrj.GetCaComponentList());
        T* raw = comp.get();
        EXPECT_GE(APrj.GetCaComponentList()->IOwningList::Add(std::move(comp)), 0);
        return raw;
    }
};

TEST_F(ProjectRootTest, ANewProjectHasItsDefaults)
{
    TCaProject prj;
    EXPECT_EQ(prj.GetID(), QStringLiteral("1"));
    EXPECT_EQ(prj.GetPrjStatus(), psRunning);
    EXPECT_FALSE(prj.GetDirty());
    EXPECT_FALSE(prj.Calced());
    EXPECT_FALSE(prj.GetCanBackup());
    EXPECT_FALSE(prj.IsOldPrjFile());
    EXPECT_FALSE(prj.GetExpandAllExpr());
    // Texts are gathered in a table so that a failure names the property, which the bare values
    // would not show.
    const struct {
        const char* Name;
        QString Value;
        QString Expected;
    } texts[] = {
        {"file version", prj.GetFileVer(), QStringLiteral("1.00.0022")},
        {"file version (second name)", prj.GetFileVersion(), QStringLiteral("1.00.0022")},
        {"unit", prj.GetPrjUnits(), U("毫米")},
        {"cost pattern", prj.GetCostPattern(), U("清单")},
        {"template", prj.GetAutoQDDEFileName(), QStringLiteral("Default1312")},
        {"print zero items", prj.GetPrjPrintZeroItem(), U("是")},
        {"current speciality", prj.GetCurPrjSpec(), QString()},
        {"program version", prj.GetEXEVer(), QString()},
        {"folder", prj.GetPrjPath(), QString()},
    };
    for (const auto& t : texts)
        EXPECT_EQ(t.Value, t.Expected) << t.Name;
    const TCaProject::TSwitches& s = prj.Switches;
    // The two vectors match by position: a switch added to one needs its default at the same place
    // in the other.
    EXPECT_EQ(std::vector<bool>({s.IsSorting, s.NotifyExprClearScript, s.bBatchSpec, s.bBatchFloor, s.bBatchType,
                                 s.bBatchSubType, s.bCharactorName, s.bCharactorNo, s.AutoSysJZAndPrjListing,
                                 s.AutoUpdateNotes, s.AutoAdjustQuota, s.ShowZeroQtyStat, s.AutoGenLQ,
                                 s.CBNotesShowQty, s.HasImportCompSet}),
              std::vector<bool>({true, true, false, false, false, true, true, true, true, true, true, true, true,
                                 true, false}));
    EXPECT_EQ(prj.GetDesignElevation(), 0);
    EXPECT_EQ(prj.GetNaturalElevation(), 0);

    // The owned lists hang below the project and sit in its index.
    for (TCaBaseItem* list : {static_cast<TCaBaseItem*>(prj.GetCaComponentList()),
                              static_cast<TCaBaseItem*>(prj.GetCaQDDEItemList()),
                              static_cast<TCaBaseItem*>(prj.GetCompSummaryListObj()),
                              static_cast<TCaBaseItem*>(prj.GetPrjSurvey())}) {
        // Stops before the owner and the path are read through a null pointer. The ID path must
        // lead back to the very same object, which shows that the list was entered in the
        // project's index.
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetOwner(), &prj) << list->ClassName().toStdString();
        EXPECT_EQ(prj.FindItemByIDPath(list->GetIDPath()), list) << list->ClassName().toStdString();
    }
    // The general and the concrete getter must hand out one object, not two lists that could drift
    // apart.
    EXPECT_EQ(prj.GetComponentList(), prj.GetCaComponentList());
    EXPECT_EQ(prj.GetCompTypeList(), prj.GetCompBusiType());
    EXPECT_EQ(prj.GetCurrentComponent(), nullptr);
    EXPECT_EQ(static_cast<TCaBaseItem*>(prj.GetCaComponentList())->GetProject(), &prj);
}

// A new project is running but may not back up, as the defaults show; it is the call to
// SetPrjStatus that decides, even when it sets the running status again.
TEST_F(ProjectRootTest, TheStatusIsWrittenAndDecidesWhetherSavesMayBackUp)
{
    QTemporaryDir dir;
    TCaProject prj;
    prj.SetLoadSavePath(dir.path() + QLatin1Char('/'));
    const struct {
        TPrjStatus Status;
        // The order of the rows matters: the error in the second row withdraws the permission, and
        // the third row shows that a later status grants it again.
        bool CanBackup;
    } cases[] = {{psSaving, true}, {psError, false}, {psBackUp, true}, {psRunning, true}};
    for (const auto& c : cases) {
        prj.SetPrjStatus(c.Status);
        EXPECT_EQ(prj.GetPrjStatus(), c.Status);
        EXPECT_EQ(prj.GetCanBackup(), c.CanBackup) << int(c.Status);
        // The file holds the status as a decimal number with a line end. Comparing the whole
        // content also shows that each status replaces the one before instead of being added
        // behind it.
        EXPECT_EQ(ReadFileBytes(dir.path() + QStringLiteral("/TmpData/PrjStatus.mf")),
                  QByteArray::number(int(c.Status)) + "\r\n");
    }
}

// The setters compare with the present value first, so listeners are not called for a value that
// is already set; the loop notice has no value and fires on the call itself.
TEST_F(ProjectRootTest, DirtyUnitAndLoopEventsFireOnChangesOnly)
{
    TCaProject prj;
    std::vector<bool> dirty;
    QStringList units;
    int loops = 0;
    prj.OnCheckDirty = [&](bool v) { dirty.push_back(v); };
    prj.OnPrjUnitChangeEvent = [&](const QString& u) { units << u; };
    prj.OnLoopChangeEvent = [&] { ++loops; };
    prj.SetDirty(true);
    prj.SetDirty(true);
    prj.SetDirty(false);
    // Three calls, two events: the second true changes nothing.
    EXPECT_EQ(dirty, std::vector<bool>({true, false}));
    // Millimetres are the default unit, so this call must stay silent and metres are the one
    // change reported.
    prj.SetPrjUnits(U("毫米"));
    prj.SetPrjUnits(U("米"));
    EXPECT_EQ(units, QStringList({U("米")}));
    prj.NotifyLoopChange();
    EXPECT_EQ(loops, 1);
}

// Calculation goes down to the component list, while a message goes up or down according to its
// kind.
TEST_F(ProjectRootTest, CalcAndNotifyGoThroughTheComponentList)
{
    TCaProject prj;
    TCaComponent* comp = AddComp(prj, U("配管"));
    EXPECT_EQ(prj.Calc(), 0);
    EXPECT_TRUE(prj.Calced());
    EXPECT_TRUE(prj.GetCaComponentList()->Calced());
    // Set by hand, so that the flag can be seen to survive the upward message and to fall with the
    // downward one.
    comp->SetCalced(true);
    // An upward message makes the project dirty and no longer calculated, without touching what
    // lies below it.
    prj.Notify(nullptr, upMsg);
    EXPECT_FALSE(prj.Calced());
    EXPECT_TRUE(prj.GetDirty());
    EXPECT_TRUE(comp->Calced()) << "an upward message stays at the project";
    prj.Notify(nullptr, downMsg);
    EXPECT_FALSE(comp->Calced());

    EXPECT_EQ(prj.ScriptExecute(&prj, QStringLiteral("x")), 1) << "without a handler";
    // With a handler its result is passed through unchanged: the length of abc gives 3, which
    // cannot be mistaken for the 1 answered without one.
    prj.OnRunScript = [](TObject*, const QString& s) { return qint32(s.size()); };
    EXPECT_EQ(prj.ScriptExecute(&prj, QStringLiteral("abc")), 3);
}

TEST_F(ProjectRootTest, ObserversAreToldExceptTheSenderAndThreadedOnesStop)
{
    TCaProject prj;
    TObserver a, c;
    TThreadObserver b;
    prj.Attach(&a);
    prj.Attach(&b);
    // Attaching a second time must not add a second entry: a would be refreshed twice a round, and
    // the count below would be 4.
    prj.Attach(&a);
    prj.Attach(&c);
    EXPECT_EQ(prj.ObserverCount(), 3);
    // The sender is left out because it caused the change; a and c go to 1 while b stays at 0.
    prj.NotifyObservers(&b);
    EXPECT_EQ(std::vector<int>({a.Updates, b.Updates, c.Updates}), std::vector<int>({1, 0, 1}));
    // A notice to the observers also marks the summary list, so that its quantities are calculated
    // again.
    EXPECT_TRUE(prj.GetCompSummaryListObj()->GetCalcQtyFlag());
    // Without a sender nobody is left out, so b gets its first refresh here.
    prj.NotifyObservers(nullptr);
    EXPECT_EQ(std::vector<int>({a.Updates, b.Updates, c.Updates}), std::vector<int>({2, 1, 2}));
    prj.NotifyStopUpdateFrm();
    EXPECT_EQ(b.Stops, 1);
    prj.Detach(&a);
    // Detaching an observer that is already gone is allowed and leaves the others attached.
    prj.Detach(&a);
    EXPECT_EQ(prj.ObserverCount(), 2);
    // Empties the list without deleting the observers, which here live on the stack.
    prj.FreeObservers();
    EXPECT_EQ(prj.ObserverCount(), 0);
}

// Scripts and expressions ask the project for names: for itself under a few spellings, and for its
// two elevations as numbers.
TEST_F(ProjectRootTest, TheNameEnvironmentAnswersTheProjectAndTheElevations)
{
    TCaProject prj;
    prj.SetDesignElevation(-0.45);
    prj.SetNaturalElevation(1.5);
    const struct {
        const char* Name;
        // The Latin name is matched in any mix of case, the Chinese one as a whole, so one further
        // character already makes it unknown; an empty name is unknown too.
        bool IsProject;
    } objects[] = {{"xm", true}, {"XM", true}, {"Xm", true}, {"项目", true}, {"项目x", false}, {"x", false}, {"", false}};
    // The project is cast to the interface so that both sides are compared as the same base; with
    // several bases its address can differ from that of the project.
    for (const auto& o : objects)
        EXPECT_EQ(prj.GetObjectByName(U(o.Name)) == static_cast<IScript*>(&prj), o.IsProject) << o.Name;

    double v = 0;
    EXPECT_TRUE(prj.GetValueByName(U("室外设计地坪标高"), v));
    EXPECT_EQ(v, -0.45);
    EXPECT_TRUE(prj.GetValueByName(U("自然地坪标高"), v));
    EXPECT_EQ(v, 1.5);
    EXPECT_FALSE(prj.GetValueByName(U("标高"), v));

    // The kind of token decides, not the text alone. A parameter name that the project knows
    // becomes its number, so the natural elevation gives 1.5; an unknown one is kept in square
    // brackets for later. The same elevation name as a function name, and an operator, pass
    // unchanged.
    const struct {
        const char* Token;
        TCaExprType Type;
        const char* Expected;
    } exprs[] = {{"自然地坪标高", etParamName, "1.5"},
                 {"室外设计地坪标高", etParamName, "-0.45"},
                 {"管长", etParamName, "[管长]"},
                 {"自然地坪标高", etFuncName, "自然地坪标高"},
                 {"+", etOperator, "+"}};
    for (const auto& e : exprs)
        EXPECT_EQ(prj.GetCaMathExpr(U(e.Token), e.Type, false, nullptr), U(e.Expected)) << e.Token;
    EXPECT_EQ(prj.GetObject(), &prj);
}

// The shallow lookup compares a few lists of the project, the deep one also finds the project
// itself and the components below it.
TEST_F(ProjectRootTest, FindItemByIDAnswersTheListsOnlyAndDeepFindSearchesBelow)
{
    TCaProject prj;
    TCaComponent* comp = AddComp(prj, U("配管"));
    struct TCase {
        QString ID;
        TObject* Found;
        TObject* DeepFound;
    };
    // Neither lookup covers the other: the summary list is known to the shallow one and missed by
    // the deep one, and the survey is found by neither.
    const TCase cases[] = {
        {prj.GetCaComponentList()->GetID(), prj.GetCaComponentList(), prj.GetCaComponentList()},
        {prj.GetCaQDDEItemList()->GetID(), prj.GetCaQDDEItemList(), prj.GetCaQDDEItemList()},
        {prj.GetCompSummaryListObj()->GetID(), prj.GetCompSummaryListObj(), nullptr},
        {prj.GetID(), nullptr, &prj},
        {comp->GetID(), nullptr, comp},
        {prj.GetPrjSurvey()->GetID(), nullptr, nullptr},
        {QStringLiteral("99999"), nullptr, nullptr},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(prj.FindItemByID(c.ID), c.Found) << c.ID.toStdString();
        EXPECT_EQ(prj.DeepFindItemByID(c.ID), c.DeepFound) << c.ID.toStdString();
    }
    // The path lookup reaches the component which FindItemByID does not, and answers null for a
    // path that leads nowhere.
    EXPECT_EQ(prj.FindItemByIDPath(comp->GetIDPath()), comp);
    EXPECT_EQ(prj.FindItemByIDPath(QStringLiteral("1\\424242")), nullptr);

    QList<TObject*> found;
    EXPECT_TRUE(prj.FindItemByClassName(QStringLiteral("TCaComponent"), found));
    EXPECT_TRUE(found.contains(comp));
}

// GetProp looks at the project first and passes names it lacks on to the survey; both ways report
// success with 0, so the caller cannot tell them apart.
TEST_F(ProjectRootTest, PropertiesTheProjectLacksComeFromTheSurvey)
{
    TCaProject prj;
    prj.GetPrjSurvey()->SetPrjType(U("V2.7.0版本及以后"));
    QVariant value;
    EXPECT_EQ(prj.GetProp(QStringLiteral("CostPattern"), value), 0);
    EXPECT_EQ(value.toString(), U("清单"));
    EXPECT_EQ(prj.GetProp(QStringLiteral("PrjType"), value), 0);
    EXPECT_EQ(value.toString(), U("V2.7.0版本及以后"));
    EXPECT_TRUE(prj.PrjIsBudget());
    // One trailing blank is enough to stop the project from counting as a budget, so the type text
    // has to be stored exactly.
    prj.GetPrjSurvey()->SetPrjType(U("V2.7.0版本及以后 "));
    EXPECT_FALSE(prj.PrjIsBudget()) << "exactly that text";
}

// The current component may lie below the one being deleted, so the check has to look through the
// whole branch and not compare the root alone.
TEST_F(ProjectRootTest, DeletingTheCurrentComponentsRootClearsItAndStopsThreadedForms)
{
    TCaProject prj;
    TThreadObserver form;
    prj.Attach(&form);
    TCaComponent* root = AddComp(prj, U("配管"));
    auto sub = std::make_unique<TCaComponent>();
    sub->SetOwner(root);
    TCaComponent* current = sub.get();
    ASSERT_GE(root->IOwningList::Add(std::move(sub)), 0);
    // The sub-component is made current, not the root, which is the harder case for the hook.
    prj.GetCaComponentList()->SetCurrentCaComponent(current);
    EXPECT_EQ(prj.GetCurrentComponent(), current);
    // The hook is called by itself and nothing is deleted here, so root and current are still
    // valid; in use it has to run before the deletion, while the branch can still be walked.
    prj.GetCaComponentList()->ComponentBeforeDelete(root);
    EXPECT_EQ(prj.GetCurrentComponent(), nullptr);
    EXPECT_EQ(form.Stops, 1) << "the list passed the notice to the project";
}

// The set reaches project components in two ways, as its own members and through its templates,
// and both links have to be cut before it goes.
TEST_F(ProjectRootTest, DeletingASetTakesItsComponentsOutOfTheList)
{
    TCaProject prj;
    TCaComponent* a = AddComp<TCaComponent>(prj, U("配管"));
    TCaComponent* keep = AddComp<TCaComponent>(prj, U("桥架"));
    TCaComponent* b = AddComp<TCaComponent>(prj, U("配线"));
    TCaComponentSet set;
    // A component in the set stays in the project's list as well, so a and b are now held in two
    // places, and the hook must clear both.
    ASSERT_GE(set.Add(a), 0);
    ASSERT_GE(set.Add(b), 0);
    // A sub-component made from one of the set's templates leaves its component too.
    auto subComp = std::make_unique<TCaComponent>();
    subComp->SetOwner(keep);
    TCaComponent* sub = subComp.get();
    ASSERT_GE(keep->IOwningList::Add(std::move(subComp)), 0);
    auto temp = std::make_unique<TCaTemplateComponent>();
    temp->SetOwner(set.GetTemplateComponentList());
    TCaTemplateComponent* tempRaw = temp.get();
    ASSERT_GE(set.GetTemplateComponentList()->IOwningList::Add(std::move(temp)), 0);
    // Links the sub-component to the template; through this link the hook finds it below keep,
    // which is itself no member of the set.
    tempRaw->AddPrjComp(sub);

    // From here on a, b and sub are not used any more; the checks go through the set, the list,
    // keep and the template.
    prj.ComponentSetBeforeDelete(&set);
    EXPECT_EQ(set.Count(), 0);
    ASSERT_EQ(prj.GetCaComponentList()->Count(), 1);
    EXPECT_EQ(prj.GetCaComponentList()->GetComp(0), keep);
    EXPECT_EQ(keep->Count(), 0);
    EXPECT_EQ(tempRaw->PrjCompCount(), 0);
    prj.ComponentSetBeforeDelete(keep);   // not a set: nothing
    EXPECT_EQ(prj.GetCaComponentList()->Count(), 1);
}

// Two notices sent ahead of a deletion, so that whoever still refers to the object can let go of
// it.
TEST_F(ProjectRootTest, CadPictureAndLibrarySummaryHooks)
{
    TCaProject prj;
    TObject* sender = nullptr;
    prj.OnBeforeCadPictureDelete = [&](TObject* s) { sender = s; };
    prj.CadPictureBeforeDelete(nullptr);
    // The project names itself as the sender, whatever argument the hook was given.
    EXPECT_EQ(sender, &prj);

    auto summary = std::make_unique<TCaCompSummary>();
    TCaCompSummary* raw = summary.get();
    raw->SetOwner(prj.GetCompSummaryListObj());
    prj.GetCompSummaryListObj()->Insert(-1, std::move(summary));
    TCaStorageData library;
    raw->SetSysSummary(&library);
    // The library object goes away while the summaries live on, so they must drop their pointer to
    // it or be left with a dangling one.
    prj.BeforeSysCompSummartDel();
    EXPECT_EQ(raw->GetSysSummary(), nullptr);
}

// The kind of the object decides on its list. A placed object is answered back, and null means
// that it was refused and still belongs to the caller.
TEST_F(ProjectRootTest, AddToProjectPlacesEachKindInItsList)
{
    TCaProject src, dst;
    auto comp = std::make_unique<TCaComponent>();
    EXPECT_EQ(src.AddToProject(&dst, nullptr, comp.get()), comp.get());
    EXPECT_EQ(comp->GetOwner(), dst.GetCaComponentList());
    // The list has held the component since AddToProject, so the unique_ptr gives it up here;
    // without release() it would be deleted twice.
    EXPECT_EQ(dst.GetCaComponentList()->IndexOf(comp.release()), 0);

    auto spec = std::make_unique<TCaCompSpec>();
    spec->SetCode(U("给排水"));
    EXPECT_EQ(src.AddToProject(&dst, nullptr, spec.get()), spec.get());
    EXPECT_GE(dst.GetCompBusiType()->GetCompSpecListObj()->IndexOf(spec.release()), 0);

    // Lives on the stack, so a refusal without taking ownership is the one correct outcome for it.
    TCaStorageData other;
    EXPECT_EQ(src.AddToProject(&dst, nullptr, &other), nullptr) << "any other item";
    // Not released, unlike the component above: the target is no project, so the component was not
    // placed and the unique_ptr still has to delete it.
    auto comp2 = std::make_unique<TCaComponent>();
    EXPECT_EQ(src.AddToProject(&other, nullptr, comp2.get()), nullptr) << "no project";

    // The copy/paste map.
    TCaStorageData a, b;
    // The first argument is the source and the second its copy: Exists goes from source to copy,
    // GetSrcObj the other way.
    dst.AddMark(&a, &b);
    EXPECT_EQ(dst.Exists(&a), &b);
    EXPECT_EQ(dst.GetSrcObj(&b), &a);
    dst.ClearMark();
    EXPECT_EQ(dst.Exists(&a), nullptr);

    dst.ClipPrjClear();
    EXPECT_EQ(dst.GetCaComponentList()->Count(), 0);
    EXPECT_EQ(dst.GetCompBusiType()->GetCompSpecListObj()->IndexOf(&other), -1);
}

// Assign, AssignPrjEnv and Equals cover different sets of fields, and no column follows from
// another. The password is copied by both but not compared; the bill library is compared and
// copied with the environment, but not by Assign.
TEST_F(ProjectRootTest, AssignAssignPrjEnvAndEqualsFollowTheirTable)
{
    // What each field does: copied by Assign, by AssignPrjEnv, and compared by Equals.
    struct TCase {
        const char* Field;
        // Has to move the field away from its default. Source and target would otherwise agree
        // before anything was copied, and the row would prove nothing.
        std::function<void(TCaProject&)> Change;
        std::function<bool(const TCaProject&, const TCaProject&)> Same;
        // A new field of the project needs a decision in these three columns, and a row that
        // records it.
        bool Assign, Env, Compared;
    };
    // Turns a getter into a comparison of two projects. The getter is captured by value, because
    // the parameter is gone by the time the comparison is called.
    const auto sameText = [](auto get) {
        return [get](const TCaProject& x, const TCaProject& y) { return get(x) == get(y); };
    };
    const TCase cases[] = {
        {"name", [](TCaProject& p) { p.SetName(QStringLiteral("n")); }, sameText([](const TCaProject& p) { return p.GetName(); }), true, true, true},
        {"password", [](TCaProject& p) { p.PrjPassword = QStringLiteral("pw"); }, sameText([](const TCaProject& p) { return p.PrjPassword; }), true, true, false},
        {"batch switch", [](TCaProject& p) { p.Switches.bBatchFloor = true; }, sameText([](const TCaProject& p) { return p.Switches.bBatchFloor; }), true, true, true},
        {"survey", [](TCaProject& p) { p.GetPrjSurvey()->SetPrjAddress(QStringLiteral("t")); }, sameText([](const TCaProject& p) { return p.GetPrjSurvey()->GetPrjAddress(); }), true, true, true},
        {"stone type", [](TCaProject& p) { p.StoneType = QStringLiteral("s"); }, sameText([](const TCaProject& p) { return p.StoneType; }), true, true, true},
        {"cost pattern", [](TCaProject& p) { p.SetCostPattern(QStringLiteral("定额")); }, sameText([](const TCaProject& p) { return p.GetCostPattern(); }), true, false, true},
        {"sorting", [](TCaProject& p) { p.Switches.IsSorting = false; }, sameText([](const TCaProject& p) { return p.Switches.IsSorting; }), true, false, true},
        {"zero quantities", [](TCaProject& p) { p.Switches.ShowZeroQtyStat = false; }, sameText([](const TCaProject& p) { return p.Switches.ShowZeroQtyStat; }), true, false, false},
        {"natural elevation", [](TCaProject& p) { p.SetNaturalElevation(2); }, sameText([](const TCaProject& p) { return p.GetNaturalElevation(); }), true, false, true},
        {"speciality", [](TCaProject& p) { p.SetCurPrjSepc(QStringLiteral("电气")); }, sameText([](const TCaProject& p) { return p.GetCurPrjSpec(); }), true, true, true},
        {"bill library", [](TCaProject& p) { p.SetListLib(QStringLiteral("L")); }, sameText([](const TCaProject& p) { return p.GetListLib(); }), false, true, true},
        {"rule name", [](TCaProject& p) { p.SetResvLenRuleName(QStringLiteral("R")); }, sameText([](const TCaProject& p) { return p.GetResvLenRuleName(); }), false, true, true},
        {"calculated", [](TCaProject& p) { p.SetCalced(true); }, sameText([](const TCaProject& p) { return p.Calced(); }), false, false, true},
        {"components", [](TCaProject& p) { auto c = std::make_unique<TCaComponent>(); c->SetOwner(p.GetCaComponentList()); (void)p.GetCaComponentList()->IOwningList::Add(std::move(c)); },
         sameText([](const TCaProject& p) { return p.GetCaComponentList()->Count(); }), true, false, true},
    };
    for (const TCase& c : cases) {
        TCaProject src;
        c.Change(src);
        {
            TCaProject dst;
            // Asked before Assign, while the changed field is the one difference between the two
            // projects, so the answer shows whether Equals looks at it.
            EXPECT_EQ(dst.Equals(&src), !c.Compared) << c.Field;
            dst.Assign(&src);
            EXPECT_EQ(c.Same(dst, src), c.Assign) << c.Field << " by Assign";
        }
        // A second fresh target, since the first already holds what Assign copied and would hide a
        // field that AssignPrjEnv leaves out.
        TCaProject dst;
        dst.AssignPrjEnv(&src);
        EXPECT_EQ(c.Same(dst, src), c.Env) << c.Field << " by AssignPrjEnv";
    }
    TCaProject a, b;
    EXPECT_TRUE(a.Equals(&b));
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_FALSE(a.Equals(a.GetPrjSurvey()));
    a.Assign(a.GetPrjSurvey());   // not a project: nothing
    EXPECT_TRUE(a.Equals(&b));
}

// The program's settings file serves as a template: it is copied into the project folder when
// there is none, and from then on the project's own copy counts.
TEST_F(ProjectRootTest, TheSettingsFileIsCopiedFromTheProgramOnlyWhenMissing)
{
    QTemporaryDir program, folder;
    const QString oldApp = AppPath();
    SetAppPath(program.path() + QLatin1Char('/'));
    // The program path is shared by the whole process; the guard puts it back even when the test
    // leaves early, so later tests do not look into a deleted folder.
    auto restore = qScopeGuard([&] { SetAppPath(oldApp); });
    WriteFileBytes(program.path() + U("/工程设置.ini"), "[A]\r\nx=1\r\n");

    TCaProject bare;
    // Setting the directory name is the step that fetches the settings, and with no folder set
    // there is nowhere to copy them.
    bare.SetSaveDirName(QStringLiteral("p"));
    EXPECT_EQ(bare.GetPrjSetting(), nullptr) << "no folder, no settings";

    TCaProject prj;
    // The folder comes before the directory name, because the next call already needs it. It is
    // given without a final separator, which the project adds.
    prj.SetLoadSavePath(folder.path());
    prj.SetSaveDirName(QStringLiteral("p"));
    EXPECT_EQ(prj.GetSaveDirName(), QStringLiteral("p"));
    EXPECT_EQ(prj.GetPrjPath(), folder.path() + QLatin1Char('/')) << "the folder with its separator";
    EXPECT_EQ(ReadFileBytes(folder.path() + U("/工程设置.ini")), QByteArray("[A]\r\nx=1\r\n"));
    EXPECT_NE(prj.GetPrjSetting(), nullptr);

    // Different content makes an unwanted second copy visible; with the same text on both sides it
    // would go unnoticed.
    WriteFileBytes(folder.path() + U("/工程设置.ini"), "[B]\r\n");
    TCaProject again;
    again.SetLoadSavePath(folder.path());
    again.SetSaveDirName(QStringLiteral("p"));
    EXPECT_EQ(ReadFileBytes(folder.path() + U("/工程设置.ini")), QByteArray("[B]\r\n")) << "never over the project's file";
}

TEST_F(ProjectRootTest, InitLoopListMakesTheElectricSpecialityCurrent)
{
    TCaProject prj;
    // The speciality must be in the tree before InitLoopList runs, since loop lists belong to
    // specialities. A new project has no current speciality, so the one found afterwards was set
    // by that call.
    prj.GetCompBusiType()->AddCompSpec(U("电气"));
    prj.InitLoopList();
    EXPECT_EQ(prj.GetCurPrjSpec(), U("电气"));
    EXPECT_NE(prj.CurLoopList(), nullptr);
    EXPECT_EQ(prj.GetSpecLoopList(U("电气")), prj.CurLoopList());
}

// Identifiers rise and do not repeat, also after the counter was moved forward from outside.
TEST_F(ProjectRootTest, IdentifiersTimeAndGuid)
{
    TCaProject prj;
    const qint64 next = prj.GenUniqueID();
    // The project itself has the ID 1, so generated ones must lie above it.
    EXPECT_GT(next, 1);
    // The value set counts as used and the next ID is one higher: if next were 50, the counter is
    // set to 51 and the following ID is 52.
    prj.SetIDBit(next + 1);
    EXPECT_EQ(prj.GenUniqueID(), next + 2);
    prj.SetCostTime(100);
    // Compared as a lower bound, because working time can pass between the two calls.
    EXPECT_GE(prj.GetCostTime(), 100);
    const QString guid = prj.GetGUID();
    EXPECT_FALSE(guid.isEmpty());
    // The identifier must stay the same from call to call, or it could not be used to recognise
    // the project.
    EXPECT_EQ(prj.GetGUID(), guid);
}

// The level name chooses the depth in the tree and the parent is the name one level up, so the
// subclasses are asked for with their category alone, without the speciality.
TEST_F(ProjectRootTest, HierarchyListsComeFromTheBusinessTypeTree)
{
    TCaProject prj;
    TCaCompBusiType* tree = prj.GetCompBusiType();
    tree->AddCompSpec(U("电气"));
    tree->AddCompCategory(U("电气"), U("管线"));
    tree->AddCompSubClass(U("电气"), U("管线"), U("配管"));
    const struct {
        const char* Level;
        const char* Parent;
        QStringList Expected;
    } cases[] = {
        {"专业", "", {U("电气"), U("其它")}},
        {"构件大类", "电气", {U("管线"), U("其它")}},
        {"构件小类", "管线", {U("配管"), U("其它")}},
        {"其它名称", "", {QStringLiteral("untouched")}},
    };
    for (const auto& c : cases) {
        // The entry set beforehand tells replacing from leaving alone: a known level clears it and
        // ends with the general entry, which the test did not add, while an unknown level keeps
        // the list.
        QStringList list{QStringLiteral("untouched")};
        // The result is 0 for an unknown level as well, so it does not tell a caller whether the
        // list was filled.
        EXPECT_EQ(prj.GetHiberarchyStrLst(U(c.Level), U(c.Parent), list), 0);
        EXPECT_EQ(list, c.Expected) << c.Level;
    }
}

// With no rule file loaded the lookups give their defaults instead of failing: the smallest wire
// size is 6, the old list is emptied, and the standard for no component is -1.
TEST_F(ProjectRootTest, RuleLookupsAnswerAsWithoutRuleLists)
{
    TCaProject prj;
    qint32 norm = 0;
    EXPECT_FALSE(prj.GetRuleGenTerminalsMinWireNorm(norm, U("电气")));
    EXPECT_EQ(norm, 6);
    QStringList sizes{QStringLiteral("old")};
    prj.GetRuleGenTerminalsNeedCalculateWireSize(sizes, U("电气"));
    EXPECT_TRUE(sizes.isEmpty());
    EXPECT_EQ(prj.GetRuleGenOverHeightStandard(nullptr), -1);
    EXPECT_EQ(prj.GetRuleDuctAutoDecWindValue(U("风管"), QStringLiteral("1")), QString());
}

// The plain getter does not create the list and answers null until it was requested. A second
// request gives the same object, so rules already in the list are kept.
TEST_F(ProjectRootTest, CollisionRulesAreMadeOnceOnRequest)
{
    TCaProject prj;
    EXPECT_EQ(prj.GetCrashRuleList(), nullptr);
    TCaCrashRuleList* rules = prj.CreateCrashRuleList();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(prj.CreateCrashRuleList(), rules);
}

// Has no checks on the destruction itself: a wrong order or a double deletion shows as a crash or
// in a memory checker. The rounds are repeated so that damage left by one project can surface in
// the next.
TEST_F(ProjectRootTest, FullProjectsAreMadeAndFreedCleanly)
{
    for (int round = 0; round < 3; ++round) {
        auto prj = std::make_unique<TCaProject>();
        TCaComponent* root = AddComp(*prj, U("配管"));
        auto sub = std::make_unique<TCaComponent>();
        sub->SetOwner(root);
        ASSERT_GE(root->IOwningList::Add(std::move(sub)), 0);
        // The project goes down while this pointer is still set, so the list has to cope with
        // deleting its own current component.
        prj->GetCaComponentList()->SetCurrentCaComponent(root);
        prj->GetCompBusiType()->AddCompSpec(U("电气"));
        prj->InitLoopList();
        TObserver form;
        prj->Attach(&form);
        prj->GetBridgeRecorder()->AddBridge(QStringLiteral("1\\2"), root->GetIDPath());
        // Freed explicitly while the observer is still alive. At the end of the block the
        // observer, declared later, would go first and leave the project with a dangling pointer.
        prj.reset();
    }
}

} // namespace

namespace {

// The recorder keeps one entry for a page and remembers the tray recorded last as the active one;
// a start point index of -1 means that a tray has no start point.
TEST_F(ProjectRootTest, TheStartPointRecorderKeepsOneTrayAPageAndTheActiveOneLosesItsPoint)
{
    TCaProject prj;
    TCaComponent* first = AddComp(prj, U("桥架"));
    TCaComponent* second = AddComp(prj, U("桥架"));
    // Both trays get an index other than -1, so that a reset can be seen. Zero is a valid start
    // point and must not be taken for none.
    first->SetStartPointIndex(2);
    second->SetStartPointIndex(0);
    TCaBridgeStartPointRecorder& rec = *prj.GetBridgeRecorder();
    const QString page = QStringLiteral("1\\2");
    EXPECT_FALSE(rec.HasStartPointInBluePrint(page));
    rec.AddBridge(page, first->GetIDPath());
    EXPECT_TRUE(rec.HasStartPointInBluePrint(page));
    EXPECT_EQ(rec.GetActiveBridgeIDPath(), first->GetIDPath());
    // The same page again: the second tray takes the place of the first, which loses its point, so
    // a page does not show two starts.
    rec.AddBridge(page, second->GetIDPath());
    EXPECT_EQ(first->GetStartPointIndex(), -1) << "the page's earlier tray";
    EXPECT_EQ(second->GetStartPointIndex(), 0);
    // An entry is the page path and the tray path joined by an equals sign, and the earlier entry
    // of the page is gone rather than kept beside it.
    EXPECT_EQ(rec.GetBridgeList(), QStringList{page + QLatin1Char('=') + second->GetIDPath()});
    // Another page adds a second entry and makes the first tray active again, on which the two
    // deletions below depend.
    rec.AddBridge(QStringLiteral("1\\3"), first->GetIDPath());
    EXPECT_EQ(rec.GetBridgeList().size(), 2);

    rec.DeleteBridge(page, first->GetIDPath()); // no such entry
    EXPECT_EQ(rec.GetBridgeList().size(), 2);
    second->SetStartPointIndex(4);
    // The entry goes, but the tray keeps its index 4, because the point is taken from the active
    // tray alone.
    rec.DeleteBridge(page, second->GetIDPath()); // not the active tray
    EXPECT_EQ(second->GetStartPointIndex(), 4);
    first->SetStartPointIndex(1);
    // Now the tray is the active one: its index falls back to -1, and the active path is cleared
    // with the last entry.
    rec.DeleteBridge(QStringLiteral("1\\3"), first->GetIDPath());
    EXPECT_EQ(first->GetStartPointIndex(), -1);
    EXPECT_TRUE(rec.GetActiveBridgeIDPath().isEmpty());
    EXPECT_TRUE(rec.GetBridgeList().isEmpty());

    // Without an owner there is no project in which the paths could be looked up, so the call
    // records nothing and does not fail.
    TCaBridgeStartPointRecorder ownerless;
    ownerless.AddBridge(page, first->GetIDPath());
    EXPECT_FALSE(ownerless.HasStartPointInBluePrint(page));
}

// The first copy stays valid for a source, so that references already pointed at it are not split
// over two copies.
TEST(AddObjectListTest, ASourceCopiedAgainKeepsItsFirstCopy)
{
    TAddObjectList map;
    // These objects live on the stack, so the map must hold plain pointers and delete nothing when
    // it is cleared.
    TCaStorageData src, first, second;
    map.Add(&src, &first);
    map.Add(&src, &second);
    EXPECT_EQ(map.Exists(&src), &first);
    EXPECT_EQ(map.GetSrcObj(&first), &src);
    EXPECT_EQ(map.GetSrcObj(&second), nullptr) << "the refused copy was never recorded";
    EXPECT_EQ(map.Count(), 1);
    map.Clear();
    EXPECT_EQ(map.GetSrcObj(&first), nullptr);
    EXPECT_EQ(map.Count(), 0);
}

// A source has one entry, but several sources may share a copy; the way back from the copy then
// follows the order in which the entries were added.
TEST(AddObjectListTest, LookupsAnswerTheFirstEntryAndRemoveDropsEverySourceEntry)
{
    TAddObjectList map;
    TCaStorageData a, b, c, shared;
    map.Add(&a, &shared);
    map.Add(&b, &shared);
    map.Add(&c, &c);
    EXPECT_EQ(map.GetSrcObj(&shared), &a) << "two sources of one copy: the first recorded answers";
    // Removal goes by the source and drops the entry of a alone; b still leads to the shared copy
    // and now answers for it.
    map.Remove(&a);
    EXPECT_EQ(map.Exists(&a), nullptr);
    EXPECT_EQ(map.GetSrcObj(&shared), &b) << "the next entry of that copy answers once the first is gone";
    EXPECT_EQ(map.Count(), 2);
    map.Remove(&a); // nothing left of it
    EXPECT_EQ(map.Count(), 2);
    // After its removal a counts as new and may get another copy. Its entry goes to the end,
    // behind that of c, which therefore still answers for the copy c.
    map.Add(&a, &c);
    EXPECT_EQ(map.Exists(&a), &c);
    EXPECT_EQ(map.GetSrcObj(&c), &c) << "the older entry of that copy still comes first";
}

} // namespace
