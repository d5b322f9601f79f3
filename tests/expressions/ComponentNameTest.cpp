/*
 * Checks how a component's name is put together from its parameters by naming rules, and how the
 * input view shows and applies that name. A rule belongs to a speciality and branches by category
 * and subclass down to entries, whose items pair a parameter name with the sign that follows its
 * value. GenComponentNameExpr finds the entry for a parameter list, BuildName joins the values,
 * and the result lands in the list's FAutoName and FAutoNameBy. The rules are reached through the
 * global AutoNameRuleList, so they must be in place before anything is named.
 */
#include "NamingRuleBuilder.h"
#include "TemplateParamDoubles.h"
#include "TestSupport.h"
#include "BusiModel/expressions/unCaCompSysInputView.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/expressions/unComponentNameGenerator.h"
#include <gtest/gtest.h>

using namespace naming;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The three texts are speciality, category and subclass, in the order in which the rules branch.
std::unique_ptr<TTestParamList> List(const char* spec, const char* category, const char* subClass)
{
    return std::make_unique<TTestParamList>(U(spec), U(category), U(subClass));
}

// The process-wide naming rules for the length of a test.
class NamingTest : public ::testing::Test {
protected:
    // Each test starts with an empty rule list and fills it itself, by hand or from the shipped
    // file.
    void SetUp() override { AutoNameRuleList = std::make_unique<TCaAutoNameRuleList>(); }
    void TearDown() override
    {
        AutoNameRuleList.reset();
        // A test may install a callback that refers to its own local variables; left in place, it
        // would be called after they are gone.
        CompSysInputChangeNotify = nullptr;
    }
    TCaAutoNameRuleList& Rules() { return *AutoNameRuleList; }

    // A new generator for each call, so the rules and the list are what one call shares with the
    // next.
    bool Name(TTestParamList& list) { return TComponentNameGenerator().GenComponentNameExpr(&list); }
};

// 电气
//   电缆 (category, items directly): 电缆型号 "-", 根数 "(", 电缆规格 ""
//   配管、配线
//     电气配线: 导线型号 "-", 导线规格 ""
//     RV配线:   配线型号 "/", 配线规格 ""
//     导线-导管 / 组合管线 -> 导线: 导线型号 "-", 根数 "×", 导线规格 ""; 导管: 导管材质 "", 导管规格 ""
//     导线 (kind under the category, for combined lists without parts): 导线型号 "=", 导线规格 ""
//   电缆桥架
//     桥架 -> 托盘: 构件类型 " ", 托盘宽度 "×", 托盘高度 ""; 桥架: 构件类型 " ", 桥架宽度 "×", 桥架高度 ""
// 通风空调
//   矩形风管: 风管材质 " ", 风管宽度 "×", 风管高度 " ", 风管壁厚H ""
void FillRules(TCaAutoNameRuleList& rules)
{
    // Entry adds a branch for one condition and value and returns it, so deeper levels are built
    // by passing that branch on. Items fills the branch that ends the path.
    TCaAutoNameRule* elec = Rule(rules, "电气");
    Items(Entry(elec, "类别", "电缆"), {{"电缆型号", "-"}, {"根数", "("}, {"电缆规格", ""}});
    TCaAutoNameRuleBranch* wiring = Entry(elec, "类别", "配管、配线");
    Items(Entry(wiring, "小类", "电气配线"), {{"导线型号", "-"}, {"导线规格", ""}});
    // Reached through the model, not through a subclass of this name: a list of subclass "配线" with
    // the model "rvs" is named "rvs/2×1.5", and the "/" occurs in no other entry here.
    Items(Entry(wiring, "小类", "RV配线"), {{"配线型号", "/"}, {"配线规格", ""}});
    // Both combined subclasses get the same entries. The next level asks for the kind of the part,
    // "管线", in place of a further subclass.
    for (const char* sub : {"导线-导管", "组合管线"}) {
        TCaAutoNameRuleBranch* combined = Entry(wiring, "小类", sub);
        Items(Entry(combined, "管线", "导线"), {{"导线型号", "-"}, {"根数", "×"}, {"导线规格", ""}});
        Items(Entry(combined, "管线", "导管"), {{"导管材质", ""}, {"导管规格", ""}});
    }
    // The "=" is used in this entry alone, so a name like "BV=2.5" shows which entry was taken.
    Items(Entry(wiring, "小类", "导线"), {{"导线型号", "="}, {"导线规格", ""}});
    TCaAutoNameRuleBranch* tray = Entry(Entry(elec, "类别", "电缆桥架"), "小类", "桥架");
    // Pallets have size parameters of their own. A component type such as "托盘式" leads here, "槽式"
    // to the entry below.
    Items(Entry(tray, "桥架类型", "托盘"), {{"构件类型", " "}, {"托盘宽度", "×"}, {"托盘高度", ""}});
    Items(Entry(tray, "桥架类型", "桥架"), {{"构件类型", " "}, {"桥架宽度", "×"}, {"桥架高度", ""}});
    TCaAutoNameRule* air = Rule(rules, "通风空调");
    Items(Entry(air, "类别", "矩形风管"), {{"风管材质", " "}, {"风管宽度", "×"}, {"风管高度", " "}, {"风管壁厚H", ""}});
}

} // namespace

// Tests the joining step alone. BuildName gets its entry directly, so neither the search through
// the rules nor the stored names play a part.
TEST_F(NamingTest, BuildingANameFromTheItemsOfAnEntry)
{
    TCaAutoNameRule* rule = Rule(Rules(), "X");
    // No item holds a closing bracket. BuildName adds it itself when a count has opened one, as in
    // "YJV-2(4×25)".
    TCaAutoNameRuleBranch* cable = Items(Entry(rule, "c", "电缆"), {{"电缆型号", "-"}, {"根数", "("}, {"电缆规格", ""}});
    TCaAutoNameRuleBranch* wiring = Items(Entry(rule, "c", "配线"), {{"配线型号", "-"}, {"根数", "×"}, {"配线规格", ""}});
    TCaAutoNameRuleBranch* wire = Items(Entry(rule, "c", "导线"), {{"导线型号", "-"}, {"根数", "×"}, {"导线规格", ""}});
    // Three neutral parameters make the handling of signs visible. With all values set the result
    // is "a-b/cmm": the last sign follows the last value like a unit.
    TCaAutoNameRuleBranch* signs = Items(Entry(rule, "c", "signs"), {{"A", "-"}, {"B", "/"}, {"C", "mm"}});
    TCaAutoNameRuleBranch* duct = Items(Entry(rule, "c", "duct"), {{"风管壁厚H", "+"}, {"保温厚度", ""}});
    TCaAutoNameRuleBranch* notItems = Entry(rule, "c", "notItems");
    // The branch has a child, but that child is a further condition and not a parameter item, so
    // no name can come from it.
    Entry(notItems, "小类", "x")->SetValue(QStringLiteral("A"));

    const auto cableList = [](const char* count) {
        auto l = List("电气", "电缆", "电缆");
        l->With({{"电缆型号", "YJV"}, {"根数", count}, {"电缆规格", "4×25"}});
        return l;
    };
    const auto wiringList = [](const char* count) {
        auto l = List("弱电", "x", "x");
        l->With({{"配线型号", "RVS"}, {"根数", count}, {"配线规格", "2×1.0"}});
        return l;
    };
    const auto wireList = [](const char* count) {
        auto l = List("电气", "x", "x");
        l->With({{"导线型号", "BV"}, {"根数", count}, {"导线规格", "2.5"}});
        return l;
    };
    const auto abc = [](const char* a, const char* b, const char* c) {
        auto l = List("X", "x", "x");
        l->With({{"A", a}, {"B", b}, {"C", c}});
        return l;
    };
    // The count parameter is absent altogether, which is allowed. The next list lacks the cable
    // size, and a missing parameter other than the count makes the naming fail.
    auto noCount = List("电气", "电缆", "电缆");
    noCount->With({{"电缆型号", "YJV"}, {"电缆规格", "4×25"}});
    auto missing = List("电气", "电缆", "电缆");
    missing->With({{"电缆型号", "YJV"}, {"根数", "2"}});
    // The parameter names carry their unit after "|", while the rule items name them without it.
    // The unit is added to these two values: 0.75 and 30 become "0.75mm+30mm".
    auto ductList = List("通风空调", "x", "x");
    ductList->With({{"风管壁厚H|mm", "0.75"}, {"保温厚度|mm", "30"}});
    auto ductEmpty = List("通风空调", "x", "x");
    ductEmpty->With({{"风管壁厚H|mm", ""}, {"保温厚度|mm", "30"}});

    // The case owns its list, while the entry belongs to the rules. The expected name matters just
    // where ok is true.
    struct Case { const char* what; std::unique_ptr<TTestParamList> list; TRuleBranch* entry; bool counts; bool ok; const char* name; };
    // A count that is left out takes its own sign with it: "YJV", "-", no count, "4×25" gives
    // "YJV-4×25" and not "YJV(4×25)". Other empty values work the other way round: with B empty,
    // its "/" replaces the pending "-" and the name is "a/cmm". A count of 1 is dropped for the
    // "配线型号" wiring but kept for cables and wires, while 0 is dropped for cables and wires.
    Case cases[] = {
        {"cable with counts", cableList("2"), cable, true, true, "YJV-2(4×25)"},
        {"cable without counts", cableList("2"), cable, false, true, "YJV-4×25"},
        {"cable count 1 kept", cableList("1"), cable, true, true, "YJV-1(4×25)"},
        {"cable count 0 left out", cableList("0"), cable, true, true, "YJV-4×25"},
        {"cable count empty left out", cableList(""), cable, true, true, "YJV-4×25"},
        {"list without a count", std::move(noCount), cable, true, true, "YJV-4×25"},
        {"wiring count 1 left out", wiringList("1"), wiring, true, true, "RVS-2×1.0"},
        {"wiring count 2", wiringList("2"), wiring, true, true, "RVS-2×2×1.0"},
        {"wire count 1 kept", wireList("1"), wire, true, true, "BV-1×2.5"},
        {"wire count 0 left out", wireList("0"), wire, true, true, "BV-2.5"},
        {"no kind keeps every count", abc("a", "b", "c"), signs, true, true, "a-b/cmm"},
        {"empty value: its sign replaces the pending one", abc("a", "", "c"), signs, true, true, "a/cmm"},
        {"blank value adds nothing", abc("a", "  ", "c"), signs, true, true, "a/cmm"},
        {"last sign only after a text", abc("a", "b", ""), signs, true, true, "a-b"},
        {"first empty", abc("", "b", "c"), signs, true, true, "b/cmm"},
        {"a named parameter missing", std::move(missing), cable, true, false, ""},
        {"units of duct thickness and insulation", std::move(ductList), duct, true, true, "0.75mm+30mm"},
        {"empty thickness gets no unit", std::move(ductEmpty), duct, true, true, "30mm"},
        {"entry without parameter items", abc("a", "b", "c"), notItems, true, false, ""},
        {"no entry", abc("a", "b", "c"), nullptr, true, false, ""},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString name = QStringLiteral("unchanged");
        EXPECT_EQ(TComponentNameGenerator::BuildName(c.list.get(), c.entry, c.counts, name), c.ok);
        // On failure just the return value is checked, not what happened to the output text.
        if (c.ok) {
            EXPECT_EQ(name, U(c.name));
        }
    }
    QString name;
    // The entry is a good one, so the refusal comes from the missing list.
    EXPECT_FALSE(TComponentNameGenerator::BuildName(nullptr, cable, true, name));
}

// Runs the whole way from speciality, category and subclass to the stored name, for components
// without parts.
TEST_F(NamingTest, NamesOfComponentTypes)
{
    FillRules(Rules());
    struct Case {
        const char* what;
        std::unique_ptr<TTestParamList> list;
        bool ok;
        const char* name;
    };
    const auto make = [](const char* spec, const char* cat, const char* sub,
                         std::initializer_list<std::pair<const char*, const char*>> params) {
        auto l = List(spec, cat, sub);
        l->With(params);
        return l;
    };
    // A single cable is named without its count: 根数 is "2", yet the name is "YJV-4×25". Counts
    // appear when a cable or wire is a part of a combined list. In the pallet case the tray sizes
    // of 1 are decoys that would show up if the wrong entry were used.
    Case cases[] = {
        {"items under the category, subclass not looked at", make("电气", "电缆", "不存在", {{"电缆型号", "YJV"}, {"根数", "2"}, {"电缆规格", "4×25"}}), true, "YJV-4×25"},
        {"subclass entry", make("电气", "配管、配线", "电气配线", {{"导线型号", "BV"}, {"导线规格", "2.5"}}), true, "BV-2.5"},
        {"rv in the wiring model", make("电气", "配管、配线", "配线", {{"配线型号", "rvs"}, {"配线规格", "2×1.5"}}), true, "rvs/2×1.5"},
        {"tray", make("电气", "电缆桥架", "桥架", {{"构件类型", "槽式"}, {"桥架宽度", "200"}, {"桥架高度", "100"}}), true, "槽式 200×100"},
        {"tray as pallet", make("电气", "电缆桥架", "桥架", {{"构件类型", "托盘式"}, {"托盘宽度", "300"}, {"托盘高度", "150"}, {"桥架宽度", "1"}, {"桥架高度", "1"}}), true, "托盘式 300×150"},
        {"tray without its sizes", make("电气", "电缆桥架", "桥架", {{"构件类型", "槽式"}}), false, ""},
        {"duct", make("通风空调", "矩形风管", "风管", {{"风管材质", "镀锌钢板"}, {"风管宽度", "630"}, {"风管高度", "320"}, {"风管壁厚H|mm", "0.75"}}), true, "镀锌钢板 630×320 0.75mm"},
        {"speciality without a rule", make("弱电", "综合布线", "钢管", {{"配管材质", "SC"}}), false, ""},
        {"unknown category", make("电气", "照明", "灯", {}), false, ""},
        {"unknown subclass", make("电气", "配管、配线", "母线", {}), false, ""},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Old names are set first, because a failed search has to leave both of them as they were.
        c.list->FAutoName = QStringLiteral("old");
        c.list->FAutoNameBy = QStringLiteral("oldBy");
        EXPECT_EQ(Name(*c.list), c.ok);
        EXPECT_EQ(c.list->FAutoName, c.ok ? U(c.name) : QStringLiteral("old"));
        EXPECT_EQ(c.list->FAutoNameBy, c.ok ? U(c.name) : QStringLiteral("oldBy"));
    }
    // Without the process-wide rules nothing is named.
    auto cable = make("电气", "电缆", "电缆", {{"电缆型号", "YJV"}, {"电缆规格", "4×25"}});
    // This cable has what the rules ask for, so the failure below comes from the missing rule
    // list. A list that is null is refused as well.
    AutoNameRuleList.reset();
    EXPECT_FALSE(Name(*cable));
    EXPECT_FALSE(TComponentNameGenerator().GenComponentNameExpr(nullptr));
}

// A combined list gets its name from its children: each one is named by its kind, and the results
// are joined with "+".
TEST_F(NamingTest, CombinedPipelinesAreNamedByTheirParts)
{
    FillRules(Rules());
    auto combined = List("电气", "配管、配线", "组合管线");
    // The subclass of the child marks it as a wire, but its items come from the "导线" entry below
    // the parent's subclass. That entry includes the count, hence "BV-3×2.5".
    combined->AddChild(List("电气", "配管、配线", "电气配线"))->With({{"导线型号", "BV"}, {"根数", "3"}, {"导线规格", "2.5"}});
    combined->AddChild(List("电气", "配管、配线", "电气配管"))->With({{"导管材质", "SC"}, {"导管规格", "20"}});
    combined->AddChild(List("电气", "配管、配线", "x"))->With({{"其它", "1"}}); // of no kind: left out
    ASSERT_TRUE(Name(*combined));
    EXPECT_EQ(combined->FAutoName, U("BV-3×2.5+SC20"));
    EXPECT_EQ(combined->FAutoNameBy, U("BV-3×2.5+SC20"));
    // Named parts keep their own piece of the name, and the part of no known kind ends up with an
    // empty one.
    EXPECT_EQ(combined->Child(0)->FAutoNameBy, U("BV-3×2.5"));
    EXPECT_EQ(combined->Child(1)->FAutoNameBy, U("SC20"));
    EXPECT_EQ(combined->Child(2)->FAutoNameBy, QString());

    // "导线-导管" is combined too, and an "rv" model does not change that.
    auto wireConduit = List("电气", "配管、配线", "导线-导管");
    // A count of 1 stays in a wire's name, and with a single part there is no "+".
    wireConduit->AddChild(List("电气", "配管、配线", "电气配线"))->With({{"导线型号", "BV"}, {"根数", "1"}, {"导线规格", "4"}});
    ASSERT_TRUE(Name(*wireConduit));
    EXPECT_EQ(wireConduit->FAutoName, U("BV-1×4"));

    // Without parts the list itself is named by its kind under the category; AutoNameBy
    // stays empty on this path.
    auto alone = List("电气", "配管、配线", "组合管线");
    // The count is given but does not appear, since the entry used here has no item for it.
    alone->With({{"导线型号", "BV"}, {"根数", "2"}, {"导线规格", "2.5"}});
    // Set to a text first so that the emptying can be seen.
    alone->FAutoNameBy = QStringLiteral("old");
    ASSERT_TRUE(Name(*alone));
    EXPECT_EQ(alone->FAutoName, U("BV=2.5"));
    EXPECT_EQ(alone->FAutoNameBy, QString());

    // No part named: false, with the names emptied.
    auto none = List("电气", "配管、配线", "组合管线");
    none->AddChild(List("电气", "配管、配线", "x"))->With({{"其它", "1"}});
    none->FAutoName = QStringLiteral("old");
    // This differs from a failed search for a single component, which keeps the old name: here the
    // name is emptied before the parts are tried.
    EXPECT_FALSE(Name(*none));
    EXPECT_EQ(none->FAutoName, QString());
}

// Follows one combined list through the input view: binding builds the rows, automatic naming
// fills the name, and edits in the rows go back into the list.
TEST_F(NamingTest, InputViewRowsAndAutomaticNames)
{
    FillRules(Rules());
    auto combined = List("电气", "配管、配线", "组合管线");
    // The unit after "|" is shown in brackets in the row, as "安装高度(m)".
    combined->With({{"安装高度|m", "3"}});
    // Pieces of subclasses without rules of their own, showing the names of the parts.
    TTestParamList* conduit = combined->AddChild(List("电气", "配管、配线", "配管部分"));
    conduit->With({{"导管材质", "SC"}, {"导管规格", "20"}});
    conduit->FParamExpr = QStringLiteral("SC20");
    // Added after the conduit on purpose, so that the reordering done by the binding can be seen.
    // The returned pointers are views; the combined list owns its children.
    TTestParamList* wire = combined->AddChild(List("电气", "配管、配线", "配线部分"));
    wire->With({{"导线型号", "BV"}, {"根数", "3"}, {"导线规格", "2.5"}});
    wire->FParamExpr = QStringLiteral("BV-3×2.5");
    combined->FParamExpr = QStringLiteral("typed");

    TCaCompSysInputView view;
    EXPECT_EQ(view.GetDataViewName(), QStringLiteral("TCaCompSysInputView"));
    // Binding without a data object succeeds and yields no rows.
    EXPECT_EQ(view.DataViewBind(), 0);
    EXPECT_EQ(view.Count(), 0);
    // Setting the object comes first; the call to DataViewBind then builds the rows from it.
    view.SetDataObject(combined.get());
    ASSERT_EQ(view.DataViewBind(), 0);

    // The conduit part moved behind the wire.
    EXPECT_EQ(combined->Child(0), wire);
    struct RowCase { const char* code; qint32 level; const char* text; };
    // Level 0 is the name of the whole list, level 1 holds its own parameters and the names of the
    // parts, and level 2 holds the parameters of the parts.
    const RowCase rows[] = {
        {"构件名称", 0, "typed"}, {"安装高度(m)", 1, "3"},
        {"构件名称", 1, "BV-3×2.5"}, {"导线型号", 2, "BV"}, {"根数", 2, "3"}, {"导线规格", 2, "2.5"},
        {"构件名称", 1, "SC20"}, {"导管材质", 2, "SC"}, {"导管规格", 2, "20"},
    };
    // Has to stop the test on a mismatch, because the loop indexes the expected rows by the view's
    // count.
    ASSERT_EQ(view.Count(), int(std::size(rows)));
    for (int i = 0; i < view.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(view.Row(i)->GetCode(), U(rows[i].code));
        EXPECT_EQ(view.Row(i)->GetLevel(), rows[i].level);
        EXPECT_EQ(view.Row(i)->GetParamExpr(), U(rows[i].text));
    }
    // A name row stands for a parameter list and the other rows for a single parameter. This
    // decides where an edit is written.
    EXPECT_EQ(view.Row(0)->GetDataObj(), combined.get());
    EXPECT_EQ(view.Row(1)->GetDataObj(), combined->Param(0));

    EXPECT_FALSE(view.CanRenameNow()); // "typed" is not what automatic naming gave
    // After this call the list is marked as having a rule, which the name row reports through
    // GetCanAutoName.
    ASSERT_TRUE(view.HasRule());
    EXPECT_TRUE(combined->FHasRule);
    EXPECT_TRUE(view.Row(0)->GetCanAutoName());
    EXPECT_FALSE(view.Row(2)->GetCanAutoName()); // the parts have no rules of their own
    // The parts have their automatic names by now, although this test did not call the generator
    // itself.
    EXPECT_EQ(wire->FAutoNameBy, U("BV-3×2.5"));
    view.SetAutoName();
    EXPECT_EQ(combined->FParamExpr, U("BV-3×2.5+SC20"));
    EXPECT_EQ(view.Row(0)->GetParamExpr(), U("BV-3×2.5+SC20"));
    // The shown name now equals the automatic one, so a later automatic rename would not overwrite
    // anything typed by hand.
    EXPECT_TRUE(view.CanRenameNow());

    // Editing a value goes into the parameter and tells the dialog; the name row's text goes
    // into the list again after the notification.
    int notified = 0;
    // The callback overwrites the name on purpose. If the view wrote the typed text just before
    // notifying, "mine" would be lost below.
    CompSysInputChangeNotify = [&] {
        ++notified;
        combined->FParamExpr = QStringLiteral("renamed by the dialog");
    };
    // Row 3 is the first parameter of the wire, which is child 0 since the binding moved it to the
    // front.
    view.Row(3)->SetParamExpr(QStringLiteral("BVR"));
    EXPECT_EQ(combined->Child(0)->Param(0)->FExpr, QStringLiteral("BVR"));
    EXPECT_EQ(notified, 1);
    view.Row(0)->SetParamExpr(QStringLiteral("mine"));
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(combined->FParamExpr, QStringLiteral("mine"));
    EXPECT_FALSE(view.CanRenameNow());
    // Unlike an edit in the name row, this does not notify: the counter stays at 2 and the
    // callback remains installed.
    view.SetCompNameManual(QStringLiteral("manual"));
    EXPECT_EQ(notified, 2);
    EXPECT_TRUE(CompSysInputChangeNotify != nullptr);
    EXPECT_EQ(combined->FParamExpr, QStringLiteral("manual"));
    EXPECT_EQ(view.Row(0)->GetParamExpr(), QStringLiteral("manual"));

    // The view takes no text form of its data; the attempt is refused with -1 and the nine rows
    // stay.
    EXPECT_EQ(view.SetViewDataString(QStringLiteral("x")), -1);
    EXPECT_EQ(view.GetViewDataString(), QString());
    EXPECT_EQ(view.Count(), 9);
}

// The opposite case: no rule matches, so asking for the automatic name must not touch the list.
TEST_F(NamingTest, ViewOfAListWithoutRule)
{
    auto plain = List("电气", "照明", "灯");
    plain->With({{"型号", "X"}});
    plain->FParamExpr = QStringLiteral("灯具");
    TCaCompSysInputView view;
    view.SetDataObject(plain.get());
    view.DataViewBind();
    EXPECT_FALSE(view.HasRule());
    view.SetAutoName();
    EXPECT_EQ(plain->FParamExpr, QStringLiteral("灯具"));
    // Counts writes, because writing the same text again would go unnoticed in the comparison
    // above.
    EXPECT_EQ(plain->FParamExprWrites, 0);
    EXPECT_FALSE(view.CanRenameNow());
}

// Runs the rules file delivered with the program, so a change to that file that alters a common
// name shows up here.
TEST_F(NamingTest, ShippedRulesNameTheUsualRuns)
{
    const QString shipped = testsupport::DataDir() + QLatin1Char('/') + CaConsts::SysDataDir + CaConsts::StrShowRuleDir +
                            CaConsts::AutoNameRuleFile;
    // 0 means success. Without the rules every case below would fail for the same reason, so the
    // test stops here.
    ASSERT_EQ(Rules().LoadFromFile(shipped), 0);
    const auto make = [](const char* spec, const char* cat, const char* sub,
                         std::initializer_list<std::pair<const char*, const char*>> params) {
        auto l = List(spec, cat, sub);
        l->With(params);
        return l;
    };
    struct Case { const char* what; std::unique_ptr<TTestParamList> list; const char* name; };
    // The values show details of the shipped rules: the water pipe's 25 appears as "DN25" and the
    // duct's 300 as "φ300". The empty wall thickness of the duct leaves neither a unit nor a blank
    // at the end. The model "rvs" keeps its lower case.
    Case cases[] = {
        {"cable", make("电气", "电缆", "电缆", {{"电缆型号", "YJV"}, {"根数", "2"}, {"电缆规格", "4×25"}}), "YJV-4×25"},
        {"wire", make("电气", "配管、配线", "电气配线", {{"导线型号", "BV"}, {"导线规格", "2.5"}}), "BV-2.5"},
        {"rv wiring", make("电气", "配管、配线", "电气配线", {{"配线型号", "rvs"}, {"配线规格", "2×1.5"}}), "rvs-2×1.5"},
        {"conduit", make("电气", "配管、配线", "电气配管", {{"导管材质", "SC"}, {"导管规格", "20"}}), "SC20"},
        {"weak-current pipe", make("弱电", "综合布线", "钢管", {{"配管材质", "SC"}, {"配管规格", "15"}}), "SC15"},
        {"fire wire", make("消防", "配管、配线", "消防导线", {{"导线型号", "ZR-BV"}, {"导线规格", "1.5"}}), "ZR-BV-1.5"},
        {"water pipe", make("给排水", "管道", "给水管", {{"管道材质", "PPR"}, {"公称管径D_0", "25"}}), "PPRDN25"},
        {"round duct", make("通风空调", "圆形风管", "风管", {{"风管材质", "镀锌钢板"}, {"风管直径", "300"}, {"风管壁厚H|mm", ""}}), "镀锌钢板 φ300"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Name(*c.list));
        EXPECT_EQ(c.list->FAutoName, U(c.name));
    }

    // As a part of a combined list the cable shows its count in brackets, "YJV-2(4×25)", while the
    // same parameters gave "YJV-4×25" in the first case above.
    auto cable = make("电气", "电缆", "电缆导管", {});
    cable->AddChild(make("电气", "电缆", "电缆", {{"电缆型号", "YJV"}, {"根数", "2"}, {"电缆规格", "4×25"}}));
    cable->AddChild(make("电气", "电缆", "电气配管", {{"导管材质", "SC"}, {"导管规格", "50"}}));
    ASSERT_TRUE(Name(*cable));
    EXPECT_EQ(cable->FAutoName, U("YJV-2(4×25)+SC50"));

    // In "RVS-2×2×1.0" the first 2 is the count and "2×1.0" is the size, joined by the sign of the
    // count item.
    auto pipeline = make("弱电", "综合布线", "组合管线", {});
    pipeline->AddChild(make("弱电", "综合布线", "电气配线", {{"配线型号", "RVS"}, {"根数", "2"}, {"配线规格", "2×1.0"}}));
    pipeline->AddChild(make("弱电", "综合布线", "钢管", {{"配管材质", "SC"}, {"配管规格", "15"}}));
    ASSERT_TRUE(Name(*pipeline));
    EXPECT_EQ(pipeline->FAutoName, U("RVS-2×2×1.0+SC15"));
}
