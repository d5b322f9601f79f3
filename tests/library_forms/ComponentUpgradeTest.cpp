// The component upgrade over real upgrade databases made by the test, on a project of sets with
// template components and components made from them.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "Forms/library_forms/unCaComponentUpgrade.h"
#include "TestSupport.h"
#include "UpgradeDb.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Describes one set for AddSet. It is an aggregate, so the last two members may be left out: {"灯",
// "电气", "灯具", "荧光灯"} gives a horizontal set without an original speciality.
struct TSetSpec {
    const char* Name;
    const char* Spec;
    const char* Category;
    const char* SubClass;
    TCaCompDirection Direction = cdHorizontal;
    const char* OriSpec = "";
};

// Fixture with its own temporary folder and project per test. The upgrade finds its database
// through the application path, so a test first chooses a folder, then writes a database there,
// then runs the upgrade.
class ComponentUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterGeometryClasses();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        ASSERT_TRUE(FDir.isValid());
        // The application path and the message box are shared by the whole process. Both old
        // values are kept for TearDown, because the hook set here captures this fixture and must
        // not outlive it.
        FOldAppPath = AppPath();
        FOldBox = SetMessageBoxProc([this](const QString& AText, const QString&, TMsgBoxIcon) { Messages << AText; });
        UseFolder();
        Prj = std::make_unique<TCaProject>();
        // With the default version rows of MakeDb, 1.00.0010 lies below this project and 1.00.0021
        // and 1.00.0022 above it, so a row of 1.00.0021 is due to run.
        Prj->SetPrjVersion(U("1.00.0020"));
    }
    void TearDown() override
    {
        Prj.reset();
        SetMessageBoxProc(FOldBox);
        SetAppPath(FOldAppPath);
    }
    // A fresh program folder: every database file is its own.
    void UseFolder()
    {
        // The counter gives /app1/, /app2/ and so on, so a test that needs several databases does
        // not meet the file of an earlier case. A failed ASSERT leaves this helper, not the test
        // that called it.
        const QString folder = FDir.path() + QStringLiteral("/app%1/").arg(++FFolders);
        ASSERT_TRUE(QDir().mkpath(folder + U("系统数据")));
        SetAppPath(folder);
    }
    void MakeDb(const std::vector<TUpgradeScriptRow>& ARows,
                const std::vector<TUpgradeVersionRow>& AVersions = {{U("1.00.0010"), U("1.00.0010")},
                                                                    {U("1.00.0021"), U("1.00.0021")},
                                                                    {U("1.00.0022"), U("1.00.0022")}})
    {
        // The file goes into the folder chosen last by UseFolder. CreateUpgradeDatabase answers
        // with a text that is empty on success, so a failure prints its reason.
        ASSERT_EQ(CreateUpgradeDatabase(SysDataPath() + U("UpgradeDB.FDB"), AVersions, ARows), QString());
    }
    // A row of 1.00.0021 without filters.
    static TUpgradeScriptRow Row(const char* AScript, int AID = 1, const char* AVersion = "1.00.0021")
    {
        // The six empty fields are the filter columns, and with none filled in the row is meant
        // for every set. AID orders the rows within one version.
        return {AID, U(AVersion), U(AScript), {}, {}, {}, {}, {}, {}};
    }
    TCaComponentSetList* Sets() const { return dynamic_cast<TCaComponentSetList*>(Prj->GetComponentSetList()); }

    // A set whose one template has "H" (3, m) and "L" (H*2), with one component made from it.
    TCaComponentSet* AddSet(const TSetSpec& A)
    {
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(U(A.Name));
        set->SetCompSpec(U(A.Spec));
        set->SetOriCompSpec(U(A.OriSpec));
        set->SetCompCategory(U(A.Category));
        set->SetCompSubClass(U(A.SubClass));
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(U(A.Name));
        // The template takes the same direction that Place asks for further down, so the component
        // made from the set matches it.
        temp->SetCompDirect(A.Direction);
        temp->SetDigitizerType(tdtPoint);
        AddParams(temp->GetParamList());
        set->AddTemplateComponent(std::move(temp));
        set->SetDigitizerType(tdtPoint);
        // The plain pointer is taken before release() hands the set to the project's list. It is
        // what the tests work with, and it is valid as long as the project keeps the set.
        TCaComponentSet* raw = set.get();
        set->SetOwner(Sets());
        EXPECT_GE(Sets()->Add(set.release()), 0);
        Place(raw, A.Direction);
        return raw;
    }
    static void AddParams(TCaCompParamList* AParams)
    {
        // "H" is a plain value with units, "L" a formula without them. That gives unit changes
        // something to act on, and Replace a text such as "*2" to find.
        AParams->AddParam(U("H"), U("H"), U("3"), false, U("计算参数"), ptNumber, pitInput, etEditBox)->SetUnits(U("m"));
        AParams->AddParam(U("L"), U("L"), U("H*2"), false, U("计算参数"), ptNumber, pitInput, etEditBox);
    }
    TCaComponent* Place(TCaComponentSet* ASet, TCaCompDirection ADirection)
    {
        // Ownership moves in steps: the cast only looks at the item, release() gives it up without
        // deleting it, and a new unique_ptr of the component type hands it to the project's list.
        // The owner is set before the component is added.
        std::unique_ptr<TCaBaseItem> item = ASet->CreateComponent(ADirection, true);
        auto* comp = dynamic_cast<TCaComponent*>(item.get());
        EXPECT_NE(comp, nullptr);
        (void)item.release();
        comp->SetOwner(Prj->GetCaComponentList());
        EXPECT_GE(Prj->GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp)), 0);
        return comp;
    }
    static TCaBasePrjComp* Template(TCaComponentSet* ASet) { return ASet->GetTemplateComponent(0); }
    static TCaBasePrjComp* Comp(TCaComponentSet* ASet) { return dynamic_cast<TCaBasePrjComp*>(ASet->GetItem(0)); }
    static QString Expr(TCaBasePrjComp* AComp, const char* ACode)
    {
        TCaCompParam* p = AComp->GetParamList()->GetItemByCode(U(ACode));
        return p ? p->GetRealParamExpr() : U("<none>");
    }
    static QString Units(TCaBasePrjComp* AComp, const char* ACode)
    {
        TCaCompParam* p = AComp->GetParamList()->GetItemByCode(U(ACode));
        return p ? p->GetUnits() : U("<none>");
    }
    int Upgrade()
    {
        // A new object for each run, because the database is opened on construction: a missing
        // file is already reported there. MakeDb therefore has to come before this call.
        TCaComponentUpgrade upgrade;
        return upgrade.Upgrade(Prj.get());
    }

    std::unique_ptr<TCaProject> Prj;
    QStringList Messages;

private:
    QTemporaryDir FDir;
    QString FOldAppPath;
    TMessageBoxProc FOldBox;
    int FFolders = 0;
};

TEST(UpgradeStatementTest, FieldsSplitAsADelimitedTextWithQuotesAndBlanks)
{
    // A closing semicolon leaves an empty last field, so "Update;H;" has three fields and ";" two,
    // while an empty or blank text has none. Within quotes a doubled quote stands for one, and an
    // unclosed quote takes the rest of the text, semicolon included.
    const struct {
        const char* Text;
        QStringList Fields;
    } cases[] = {
        {"Update;H;5", {"Update", "H", "5"}},
        {"  Update ; H ;5  ", {"Update", "H", "5"}},
        {"Update;H;", {"Update", "H", ""}},
        {"Add;K;;b", {"Add", "K", "", "b"}},
        {";", {"", ""}},
        {"Replace;H;\"a b\";\"say \"\"x\"\"\"", {"Replace", "H", "a b", "say \"x\""}},
        // Outside quotes a blank ends the field and begins the next one.
        {"Update;H;a b", {"Update", "H", "a", "b"}},
        {"\"unclosed;x", {"unclosed;x"}},
        {"", {}},
        {" \t ", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TCaUpgrade::SplitStatement(U(c.Text)), c.Fields) << c.Text;
}

TEST_F(ComponentUpgradeTest, AStatementRunsOnlyWithAKeywordAndRaisesWhenItLacksFields)
{
    TCaComponentSet* set = AddSet({"灯", "电气", "灯具", "荧光灯"});
    // Execute runs a single statement on a single component and needs no database. It gives 0 when
    // the statement applied and -1 when it did not, and raises when fields are missing.
    TCaUpgrade upgrade;
    EXPECT_EQ(upgrade.Execute(nullptr, U("Update;H;5")), -1);
    EXPECT_EQ(upgrade.Execute(Template(set), QString()), -1);
    EXPECT_EQ(upgrade.Execute(Template(set), U("Change;H;5")), -1);
    EXPECT_EQ(upgrade.Execute(Template(set), U("update;H;5")), -1) << "the keyword keeps its case";
    EXPECT_EQ(upgrade.Execute(Template(set), U("Update;NONE;5")), -1);
    // The refused statements above must have left the parameter as it was.
    EXPECT_EQ(Expr(Template(set), "H"), U("3"));
    // "Alter" is tried before "Update".
    EXPECT_EQ(upgrade.Execute(Template(set), U("UpdateAlter;H;W")), 0);
    // Had "Update" been taken, H would now hold the expression W and no parameter W would exist.
    // Instead H itself was renamed and kept its 3.
    EXPECT_EQ(Expr(Template(set), "W"), U("3"));
    EXPECT_EQ(Template(set)->GetParamList()->GetItemByCode(U("W"))->GetName(), U("W"));
    // Blanks raise, unlike the empty text above, which gives -1. The Add here has eight fields,
    // against the ten of the statements that work in the tests below. W exists by now, so the
    // Replace does not fail for want of its parameter.
    for (const char* bad : {"   ", "Update", "Alter;W", "Replace;W;3", "Add;K;1;False;g;1;1;0"})
        EXPECT_THROW(upgrade.Execute(Template(set), U(bad)), ECaException) << bad;
}

TEST_F(ComponentUpgradeTest, VersionsBoundTheRowsWhichRunInOrderOnEverySetAndTheirComponents)
{
    // Record 2 is handed in before record 1. Run by their numbers, H becomes 7 and then 8; run in
    // the order of insertion, it would end at 7.
    MakeDb({Row("Update;H;5", 1, "1.00.0019"), Row("Update;H;6", 1, "1.00.0010"), Row("Update;H;8", 2),
            Row("Update;H;7", 1)});
    TCaComponentSet* lamp = AddSet({"灯", "电气", "灯具", "荧光灯"});
    TCaComponentSet* pipe = AddSet({"管", "给排水", "管道", "给水管"});
    EXPECT_EQ(Upgrade(), 0);
    // 1.00.0019 has no version row and 1.00.0010 lies below the project's 1.00.0020; the rows
    // of 1.00.0021 run by their order.
    for (TCaComponentSet* set : {lamp, pipe}) {
        EXPECT_EQ(Expr(Template(set), "H"), U("8")) << set->GetName().toStdString();
        EXPECT_EQ(Expr(Comp(set), "H"), U("8")) << set->GetName().toStdString();
    }
    // The finished upgrade stamps the project with the current version, whatever the version of
    // the last row that ran.
    EXPECT_EQ(Prj->GetFileVersion(), CurrentCompVersion);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(U("|")).toStdString();
}

TEST_F(ComponentUpgradeTest, FilterColumnsChooseTheSetsAndTheSubComponent)
{
    struct TCase {
        // The filter row and the names of the sets it should change, in the order of the project's
        // list.
        TUpgradeScriptRow Row;
        QStringList Changed;
    };
    // The statement is the same in each case, so H turning to 9 marks a set that the filters let
    // through.
    const auto row = [](const char* AListLib, const char* ASpec, const char* ACategory, const char* ASubClass,
                        const char* AName, const char* ASub) {
        return TUpgradeScriptRow{1, U("1.00.0021"), U("Update;H;9"), U(AListLib), U(ASpec), U(ACategory), U(ASubClass), U(AName), U(ASub)};
    };
    // Category is compared as a whole, since "灯" does not match "灯具", but the name by a part of
    // it, since "顶灯" finds "吸顶灯". "水管" belongs to "给排水" with "电气" as its original speciality, so a
    // filter on "电气" takes it and one on "给排水" finds nothing.
    const TCase cases[] = {
        {row("", "", "", "", "", ""), {"吸顶灯", "筒灯", "水管"}},
        {row("2008版", "", "", "", "", ""), {"吸顶灯", "筒灯", "水管"}},
        {row("2013版", "", "", "", "", ""), {}},
        // The original speciality counts where a set has one.
        {row("", "电气", "", "", "", ""), {"吸顶灯", "水管"}},
        {row("", "给排水", "", "", "", ""), {}},
        {row("", "", "灯具", "", "", ""), {"吸顶灯", "筒灯"}},
        {row("", "", "灯", "", "", ""), {}},
        {row("", "", "", "筒灯类", "", ""), {"筒灯"}},
        {row("", "", "", "", "顶灯", ""), {"吸顶灯"}},
        {row("", "", "", "", "吸顶灯X", ""), {}},
    };
    for (const TCase& c : cases) {
        // Folder, database and project are new for each case, because a 9 left from an earlier
        // case would count as a change.
        UseFolder();
        MakeDb({c.Row});
        Prj = std::make_unique<TCaProject>();
        Prj->SetPrjVersion(U("1.00.0020"));
        AddSet({"吸顶灯", "电气", "灯具", "吸顶灯类"});
        AddSet({"筒灯", "消防", "灯具", "筒灯类"});
        AddSet({"水管", "给排水", "管道", "给水管", cdHorizontal, "电气"});
        // The result is 0 as soon as a statement applied somewhere, and -1 when the filters left
        // no set to change.
        EXPECT_EQ(Upgrade(), c.Changed.isEmpty() ? -1 : 0);
        QStringList changed;
        // A set counts as changed when its template and the component made from it both did. A
        // change that stopped at the template would leave the set out of the list and fail the
        // comparison.
        for (int i = 0; i < Sets()->Count(); ++i)
            if (Expr(Template(Sets()->GetSet(i)), "H") == U("9") && Expr(Comp(Sets()->GetSet(i)), "H") == U("9"))
                changed << Sets()->GetSet(i)->GetName();
        EXPECT_EQ(changed, c.Changed) << c.Row.ListLib.toStdString() << c.Row.CompSpec.toStdString()
                                      << c.Row.CompCategory.toStdString() << c.Row.CompName.toStdString();
    }

    // A sub-component filter acts on the last direct sub-component whose name holds the text.
    UseFolder();
    MakeDb({row("", "", "", "", "", "灯管")});
    Prj = std::make_unique<TCaProject>();
    Prj->SetPrjVersion(U("1.00.0020"));
    TCaComponentSet* lamp = AddSet({"吸顶灯", "电气", "灯具", "吸顶灯类"});
    TCaComponentSet* plain = AddSet({"筒灯", "电气", "灯具", "筒灯类"});
    // Two of the three names hold "灯管", at index 0 and 2, so index 2 is the one to change. The
    // component of the set was placed before these were added, which is why the checks look at the
    // template.
    for (const char* name : {"灯管1", "灯座", "灯管2"}) {
        auto sub = std::make_unique<TCaTemplateComponent>();
        sub->SetName(U(name));
        AddParams(sub->GetParamList());
        sub->SetOwner(Template(lamp));
        ASSERT_GE(Template(lamp)->IOwningList::Add(std::move(sub)), 0);
    }
    EXPECT_EQ(Upgrade(), 0);
    const auto sub = [&](int AIndex) { return dynamic_cast<TCaBasePrjComp*>(Template(lamp)->GetSubComp(AIndex)); };
    // The last match alone has the 9. The first match and the lamp's own template keep their 3, so
    // the filter moves the statement to the sub-component instead of adding a target.
    EXPECT_EQ(Expr(sub(2), "H"), U("9"));
    EXPECT_EQ(Expr(sub(0), "H"), U("3"));
    EXPECT_EQ(Expr(Template(lamp), "H"), U("3"));
    EXPECT_EQ(Expr(Template(plain), "H"), U("3")) << "no sub-component: no target";
}

TEST_F(ComponentUpgradeTest, TheHandlersChangeWhatTheirOperandsSay)
{
    struct TCase {
        const char* Script;
        bool Applies;
        const char* HExpr;
        const char* HUnits;
        const char* LExpr;
    };
    // "不修改" in place of an expression keeps the old one, so that Update changes the units alone.
    // Units count in a statement of four fields: an empty fourth field, or a fifth one, leaves the
    // "m". A new code that differs from the old in case alone does not apply, nor does a Replace
    // with nothing to look for, while "*2" to "*4" turns H*2 into H*4.
    const TCase cases[] = {
        {"Update;H;不修改;mm", true, "3", "mm", "H*2"},
        {"Update;H;5;mm;x", true, "5", "m", "H*2"},
        {"Update;H;5;", true, "5", "m", "H*2"},
        {"Update;H;5", true, "5", "m", "H*2"},
        // A taken code: the old parameter goes, the other stays.
        {"Alter;H;L", true, "<none>", "<none>", "H*2"},
        {"Alter;H;h", false, "3", "m", "H*2"},
        {"Delete;L", true, "3", "m", "<none>"},
        {"Delete;X", false, "3", "m", "H*2"},
        {"Replace;L;*2;*4", true, "3", "m", "H*4"},
        {"Replace;L;;x", false, "3", "m", "H*2"},
    };
    for (const TCase& c : cases) {
        // A new project for each case, as some of the statements remove parameters the next one
        // needs.
        Prj = std::make_unique<TCaProject>();
        TCaComponentSet* set = AddSet({"灯", "电气", "灯具", "荧光灯"});
        TCaUpgrade upgrade;
        EXPECT_EQ(upgrade.Execute(Comp(set), U(c.Script)), c.Applies ? 0 : -1) << c.Script;
        EXPECT_EQ(Expr(Comp(set), "H"), U(c.HExpr)) << c.Script;
        EXPECT_EQ(Units(Comp(set), "H"), U(c.HUnits)) << c.Script;
        EXPECT_EQ(Expr(Comp(set), "L"), U(c.LExpr)) << c.Script;
    }
}

TEST_F(ComponentUpgradeTest, AddRunsOnlyOnComponentsOfItsDirection)
{
    // The last field is the direction: with 3 the statement reaches the set of cdNone and passes
    // over the horizontal one. The second row adds a code that is already there.
    MakeDb({Row("Add;K;1;False;描述;1;1;0;kg;3"), Row("Add;H;1;False;描述;1;1;0;kg;3", 2)});
    TCaComponentSet* level = AddSet({"灯", "电气", "灯具", "荧光灯", cdHorizontal});
    TCaComponentSet* none = AddSet({"箱", "电气", "配电箱柜", "配电箱", cdNone});
    // Template and component are counted apart and before the upgrade, since their lists need not
    // be of equal length. Each may grow by one, for K; the second row must add nothing.
    const int templateCount = Template(none)->GetParamList()->Count();
    const int compCount = Comp(none)->GetParamList()->Count();
    EXPECT_EQ(Upgrade(), 0);
    for (TCaBasePrjComp* comp : {Template(none), Comp(none)}) {
        TCaCompParam* k = comp->GetParamList()->GetItemByCode(U("K"));
        // Ends the test before a missing parameter is read through a null pointer.
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->GetName(), U("K"));
        EXPECT_EQ(k->GetRealParamExpr(), U("1"));
        EXPECT_EQ(k->GetUnits(), U("kg"));
        EXPECT_EQ(k->GetParamType(), ptNumber);
        EXPECT_EQ(k->GetParamInputType(), pitInput);
        EXPECT_EQ(comp->GetParamList()->Count(), (comp == Template(none) ? templateCount : compCount) + 1)
            << "an existing code is not added again";
    }
    // The horizontal set gets K neither on its template nor on its component.
    for (TCaBasePrjComp* comp : {Template(level), Comp(level)})
        EXPECT_EQ(comp->GetParamList()->GetItemByCode(U("K")), nullptr);
}

TEST_F(ComponentUpgradeTest, AStatementFailingOnATemplateLeavesItsComponentsAlone)
{
    // The first statement cannot apply to the template, which has no Z. The second finds no 7 in
    // the template's 3, yet finds one in the component.
    MakeDb({Row("Update;Z;9"), Row("Replace;H;7;8", 2)});
    TCaComponentSet* set = AddSet({"灯", "电气", "灯具", "荧光灯"});
    // The component is made to differ from its template: it has a Z of its own, and its H is 7
    // instead of 3. Either statement could thus apply to the component taken by itself.
    Comp(set)->GetParamList()->AddParam(U("Z"), U("Z"), U("1"), false, U("计算参数"), ptNumber, pitInput, etEditBox);
    Comp(set)->GetParamList()->SetParamExpr(U("H"), U("7"));
    EXPECT_EQ(Upgrade(), 0);
    // Z would be 9 if components were visited without regard to what happened on their template.
    EXPECT_EQ(Expr(Comp(set), "Z"), U("1"));
    // A Replace the template's expression has no text for still reaches its components.
    EXPECT_EQ(Expr(Template(set), "H"), U("3"));
    EXPECT_EQ(Expr(Comp(set), "H"), U("8"));
}

TEST_F(ComponentUpgradeTest, TheStampComesWhateverAppliedAndTheCurrentVersionRunsAgain)
{
    MakeDb({Row("Update;H;不修改;cm", 1, "1.00.0022")});
    TCaComponentSet* set = AddSet({"灯", "电气", "灯具", "荧光灯"});
    // The project already has the current version and the row still runs, so the lower bound takes
    // in the project's own version.
    Prj->SetPrjVersion(CurrentCompVersion);
    EXPECT_EQ(Upgrade(), 0);
    EXPECT_EQ(Units(Template(set), "H"), U("cm"));

    UseFolder();
    MakeDb({Row("Update;NONE;1")});
    // The upgrade above has stamped the project, so its version is set back to bring the row of
    // 1.00.0021 into reach again.
    Prj->SetPrjVersion(U("1.00.0010"));
    // No statement applied, which gives -1, and still the stamp is set. The result tells whether
    // something changed, not whether the upgrade ran to its end.
    EXPECT_EQ(Upgrade(), -1);
    EXPECT_EQ(Prj->GetFileVersion(), CurrentCompVersion);
    TCaComponentUpgrade upgrade;
    EXPECT_EQ(upgrade.Upgrade(nullptr), -1);
}

TEST_F(ComponentUpgradeTest, AFieldThatDoesNotConvertEndsTheUpgradeUnstamped)
{
    // Each statement has the full ten fields with one that does not convert: the flag "Maybe", the
    // number "x" or the direction "z".
    for (const char* bad : {"Add;K;1;Maybe;描述;1;1;0;kg;0", "Add;K;1;False;描述;x;1;0;kg;0", "Add;K;1;False;描述;1;1;0;kg;z"}) {
        UseFolder();
        // The bad row stands between two good ones. H becomes 5, the second row raises, and L
        // keeps H*2 because the third is not reached. The project keeps its old version, so these
        // rows are due again on a later run.
        MakeDb({Row("Update;H;5"), Row(bad, 2), Row("Update;L;6", 3)});
        Prj = std::make_unique<TCaProject>();
        Prj->SetPrjVersion(U("1.00.0020"));
        TCaComponentSet* set = AddSet({"灯", "电气", "灯具", "荧光灯"});
        EXPECT_THROW(Upgrade(), ECaException) << bad;
        EXPECT_EQ(Prj->GetFileVersion(), U("1.00.0020")) << bad;
        EXPECT_EQ(Expr(Template(set), "H"), U("5")) << "what applied stays applied";
        EXPECT_EQ(Expr(Template(set), "L"), U("H*2")) << "the rows after it do not run";
    }
    // A name another parameter has is refused by the list.
    UseFolder();
    MakeDb({Row("Add;Q;1;0;描述;1;1;0;kg;0")});
    // The project is still the last one of the loop. It needs no new version, since its failed
    // upgrade left it at 1.00.0020.
    TCaComponentSet* set = AddSet({"管", "电气", "灯具", "荧光灯"});
    // L keeps its code and takes the name "Q". No parameter has the code Q, so the Add goes ahead
    // and meets the clash at the name.
    Template(set)->GetParamList()->GetItemByCode(U("L"))->SetName(U("Q"));
    EXPECT_THROW(Upgrade(), ECaException);
    EXPECT_EQ(Prj->GetFileVersion(), U("1.00.0020"));
}

TEST_F(ComponentUpgradeTest, WithoutTheDatabaseTheUpgradeSaysSoAndChangesNothing)
{
    // No database was made in this test's folder. The constructor reports that once and does not
    // raise, so the object can still be used for the calls below.
    TCaComponentUpgrade upgrade;
    EXPECT_EQ(Messages, QStringList{U("打开工程构件升级脚本库出错！")});
    // Without a project the call ends with -1 before the missing database matters; with one it
    // raises.
    EXPECT_EQ(upgrade.Upgrade(nullptr), -1);
    EXPECT_THROW(upgrade.Upgrade(Prj.get()), EDatabaseError);
    EXPECT_EQ(Prj->GetFileVersion(), U("1.00.0020"));
}

TEST_F(ComponentUpgradeTest, TheShippedDatabaseHoldsTheShippedRows)
{
    // The test works on a copy, as the database is opened and the upgrade run on it further down.
    // A copied file takes over the permissions of its source, so write access is set explicitly.
    const QString copy = SysDataPath() + U("UpgradeDB.FDB");
    ASSERT_TRUE(QFile::copy(testsupport::DataDir() + U("/系统数据/UpgradeDB.FDB"), copy));
    ASSERT_TRUE(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner));
    TBaseDB* db = TUniDACFactory::GetInstance()->OpenDB(copy);
    ASSERT_NE(db, nullptr);
    // The rows are compared one by one with the shipped list, so both must have the same order.
    // Versions such as 1.00.0021 sort correctly as text because their parts have a fixed width.
    std::unique_ptr<TDBDataSet> rows = db->Query(U("SELECT * FROM \"UpgradeScript\" ORDER BY \"CompVersion\", \"RecordID\""));
    ASSERT_NE(rows, nullptr);
    const auto& shipped = ShippedUpgradeScripts();
    // Equal counts are asserted first, so the loop below does not step past the last record.
    ASSERT_EQ(rows->GetRecordCount(), int(shipped.size()));
    for (const TUpgradeScriptRow& row : shipped) {
        EXPECT_EQ(rows->FieldByName(U("CompVersion")).toString(), row.CompVersion);
        EXPECT_EQ(rows->FieldByName(U("ScriptText")).toString(), row.ScriptText);
        EXPECT_EQ(rows->FieldByName(U("CompCategory")).toString(), row.CompCategory);
        rows->Next();
    }
    std::unique_ptr<TDBDataSet> versions = db->Query(U("SELECT * FROM \"Version\""));
    ASSERT_NE(versions, nullptr);
    EXPECT_EQ(versions->GetRecordCount(), int(ShippedUpgradeVersions().size()));

    // The shipped statements run again on a project already upgraded without changing it.
    TCaComponentSet* box = AddSet({"照明配电箱", "电气", "配电箱柜", "配电箱", cdNone});
    Prj->SetPrjVersion(U("1.00.0020"));
    const int count = Comp(box)->GetParamList()->Count();
    // The first run applies and adds "安装方式" to the box. Its expression and the units of H are kept
    // in one text, to be compared after the second run.
    EXPECT_EQ(Upgrade(), 0);
    const QString once = Units(Comp(box), "H") + Expr(Comp(box), "安装方式");
    EXPECT_EQ(Expr(Comp(box), "安装方式"), U("明装"));
    // The stamp would keep rows of older versions from running, so the version is set back. The
    // second run gives -1 because no statement finds anything left to do, and the parameter count
    // has grown by one over both runs.
    Prj->SetPrjVersion(U("1.00.0020"));
    EXPECT_EQ(Upgrade(), -1);
    EXPECT_EQ(Units(Comp(box), "H") + Expr(Comp(box), "安装方式"), once);
    EXPECT_EQ(Comp(box)->GetParamList()->Count(), count + 1);
}

} // namespace
