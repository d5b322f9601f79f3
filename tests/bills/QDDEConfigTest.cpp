// Configurations, conditions and entries of the binding templates: the condition tests against
// a component's characteristics, the texts, copies, list operations and their XML elements.
#include "BusiModel/bills/unCaQDDEConfig.h"
#include "BusiModel/foundation/unCaXMLDocFile.h"
#include <QDomDocument>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Operators, characteristic names and values contain non-ASCII characters, so the literals are
// decoded as UTF-8 here before they are set or compared.
QString U(const char* AText) { return QString::fromUtf8(AText); }

// A component as the templates see it: its classification, its parameters as (code, name,
// result) in list order, and whether it is laid exposed.
struct TFakeComp : ICaQDDEMatchComp {
    // DefinedFindPath hands these three out together. The computed characteristics below are
    // chosen by SubClass or Category; Spec stays empty in these tests.
    QString Spec, Category, SubClass;
    struct TParam { QString Code, Name, Result; };
    // The order counts and names may repeat: conditions try parameters of one name from the front.
    std::vector<TParam> Params;
    bool OutLay = false;

    // The arguments come as name, result, code, while TParam stores code, name, result. Without a
    // code the name serves as the code too. Returning the object lets calls be chained.
    TFakeComp& Param(const char* AName, const char* AResult, const char* ACode = nullptr)
    {
        Params.push_back({U(ACode ? ACode : AName), U(AName), U(AResult)});
        return *this;
    }
    int ParamCount() const override { return int(Params.size()); }
    // The index is not checked here or in ParamResult, so it must lie between 0 and ParamCount() -
    // 1.
    QString ParamName(int i) const override { return Params[size_t(i)].Name; }
    QString ParamResult(int i) const override { return Params[size_t(i)].Result; }
    QString GetParamResultByCode(const QString& c) const override
    {
        // The first parameter with the code wins. An unknown code gives a null text, which looks
        // like an empty result; HasParamCode tells the two apart.
        for (const auto& p : Params)
            if (p.Code == c)
                return p.Result;
        return QString();
    }
    bool HasParamCode(const QString& c) const override
    {
        for (const auto& p : Params)
            if (p.Code == c)
                return true;
        return false;
    }
    void DefinedFindPath(QString& s, QString& c, QString& u) const override
    {
        s = Spec;
        c = Category;
        u = SubClass;
    }
    bool GetIsOutLay() const override { return OutLay; }
};

// The field order is the order of the brace initialisers in the tables below. Fields left out at
// the end become empty texts, which mean "not given": {"x", "", "", ">", "20"} has a lower bound
// only.
struct TCond {
    const char* Charact;
    const char* EqualOper = "";
    const char* EqualValue = "";
    const char* DownOper = "";
    const char* Down = "";
    const char* UpOper = "";
    const char* Up = "";
};

std::unique_ptr<TCaQDDECondition> MakeCondition(const TCond& c)
{
    auto cond = std::make_unique<TCaQDDECondition>();
    cond->SetCharactType(U(c.Charact));
    cond->SetEqualOper(U(c.EqualOper));
    cond->SetEqualValue(U(c.EqualValue));
    cond->SetRangeOperDown(U(c.DownOper));
    cond->SetRangeDown(U(c.Down));
    cond->SetRangeOperUp(U(c.UpOper));
    cond->SetRangeUp(U(c.Up));
    return cond;
}

// The condition is a temporary that is freed after the match; only the answer leaves the function.
bool Holds(const TCond& c, const TFakeComp& comp) { return MakeCondition(c)->MatchCompCharact(&comp); }

// StringValueCompare is called directly with a number, so no component or parameter lookup takes
// part.
TEST(QDDECondition, NumberTestOfRanges)
{
    // Without an equality operator each bound that is given must hold: 50 passes "> 20, ≤ 50" but
    // fails "≥ 20, < 50". A missing bound is not tested, yet a condition with no operator at all
    // fails. In the row with "2O" the last character is a letter, so the condition fails although
    // 30 is below the upper bound.
    const struct {
        TCond Cond;
        double Value;
        bool Holds;
    } cases[] = {
        {{"x", "", "", "≥", "20", "≤", "50"}, 20, true},
        {{"x", "", "", "≥", "20", "≤", "50"}, 50, true},
        {{"x", "", "", "≥", "20", "≤", "50"}, 19.999, false},
        {{"x", "", "", "≥", "20", "≤", "50"}, 50.001, false},
        {{"x", "", "", ">", "20", "<", "50"}, 20, false},
        {{"x", "", "", ">", "20", "<", "50"}, 49.9, true},
        {{"x", "", "", ">", "20", "≤", "50"}, 50, true},
        {{"x", "", "", "≥", "20", "<", "50"}, 50, false},
        {{"x", "", "", ">", "20"}, 20, false},
        {{"x", "", "", ">", "20"}, 20.001, true},
        {{"x", "", "", "≥", "20"}, 20, true},
        {{"x", "", "", "", "", "<", "5"}, 5, false},
        {{"x", "", "", "", "", "≤", "5"}, 5, true},
        // A bound that is not a number, an operator of the other side, no operator at all.
        {{"x", "", "", "≥", "2O", "≤", "50"}, 30, false},
        {{"x", "", "", "<", "20", "≤", "50"}, 30, false},
        {{"x", "", "", "<", "20"}, 10, false},
        {{"x"}, 10, false},
        // Equality on numbers.
        {{"x", "=", "25"}, 25, true},
        {{"x", "=", "25.0"}, 25, true},
        {{"x", "≠", "25"}, 25, false},
        {{"x", "≠", "25"}, 26, true},
        {{"x", "=", "DN25"}, 25, false},
        {{"x", "≥", "25"}, 25, false},
        // The bounds are not consulted by an equality condition.
        {{"x", "=", "25", ">", "100"}, 25, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeCondition(c.Cond)->StringValueCompare(c.Value), c.Holds)
            << c.Cond.EqualOper << c.Cond.EqualValue << " " << c.Cond.DownOper << c.Cond.Down << " " << c.Cond.UpOper
            << c.Cond.Up << " for " << c.Value;
}

TEST(QDDECondition, TextTestsWithParts)
{
    // The component's value decides which test runs: "BV-铜芯 2.5" is no number and is compared as
    // text, while "20" goes to the number test.
    TFakeComp comp;
    comp.Param("规格", "BV-铜芯 2.5").Param("管径", "20");
    // The value wanted is split into parts at blanks and "*". With several parts each must occur
    // somewhere in the component's text, so "铜芯*BV" holds for "BV-铜芯 2.5". A single part must
    // equal the whole text, so "BV" fails while "BV*" holds. In the rows that try both operators
    // on a text, "≠" gives the opposite of "=".
    const struct {
        TCond Cond;
        bool Holds;
    } cases[] = {
        {{"规格", "=", "BV-铜芯 2.5"}, true},        // two parts (split at the blank), both occur
        {{"规格", "=", "\"BV-铜芯 2.5\""}, false},   // one quoted part: compared as the whole text with quotes
        {{"规格", "=", "铜芯*BV"}, true},            // parts in any order
        {{"规格", "=", "BV*铝芯"}, false},
        {{"规格", "=", "BV"}, false},                // one part: the whole value must equal it
        {{"规格", "=", ""}, true},                   // no part: every text holds
        {{"规格", "=", "BV*"}, true},                // the trailing empty part takes no part
        {{"规格", "≠", "BV*铝芯"}, true},            // one part missing
        {{"规格", "≠", "BV*铜芯"}, false},
        {{"规格", "≠", "BV"}, true},
        {{"规格", "≠", ""}, false},
        {{"规格", "", "BV", ">", "1"}, false},       // a range on a text never holds
        {{"规格", "≥", "BV"}, false},                // an operator that is no equality
        {{"管径", "=", "DN20"}, false},              // the value is a number: the number test decides
        {{"管径", "=", ""}, false},                  // an empty value fails for numbers
        {{"管径[mm]", "", "", "≥", "20"}, true},     // units after "[" are not part of the name
        {{"管径[mm]", "", "", ">", "20"}, false},
        {{"管", "=", ""}, false},                    // names are compared whole
        {{"口径", "=", ""}, false},                  // no parameter of that name
    };
    for (const auto& c : cases)
        EXPECT_EQ(Holds(c.Cond, comp), c.Holds) << c.Cond.Charact << " " << c.Cond.EqualOper << " " << c.Cond.EqualValue;
    // The quoted whole text keeps its blank and "*" as one part.
    comp.Param("型号", "A*B C");
    // The value splits into the quoted piece and "A". With two parts each needs only to occur in
    // the text, so the condition holds although neither piece with its quotes equals "A*B C".
    EXPECT_TRUE(Holds({"型号", "=", "\"A*B C\"*A"}, comp));
    // The two blanks inside the quotes are kept, and that piece does not occur in "A*B C".
    EXPECT_FALSE(Holds({"型号", "=", "\"A*B  C\"*A"}, comp));
}

TEST(QDDECondition, ParametersOfOneNameAreTriedInOrder)
{
    TFakeComp comp;
    // Both parameters carry the same name and differ in code, so the lookup by name meets them
    // both.
    comp.Param("材质", "钢", "c1").Param("材质", "铜铝", "c2");
    // The first does not equal, the second does.
    EXPECT_TRUE(Holds({"材质", "=", "铜铝"}, comp));
    // Several parts: the first parameter that misses a part fails the whole condition.
    EXPECT_FALSE(Holds({"材质", "=", "铜*铝"}, comp));
    // One holding parameter is enough: "钢" fails the test for "≠ 钢", then "铜铝" passes it.
    EXPECT_TRUE(Holds({"材质", "≠", "钢"}, comp));
    TFakeComp numbers;
    numbers.Param("长度", "5", "a").Param("长度", "15", "b");
    // The 5 fails the bound and the search goes on to the 15.
    EXPECT_TRUE(Holds({"长度", "", "", ">", "10"}, numbers));
}

// These characteristics are not parameters of the component. The value is worked out from a width
// and a height found by their codes, and the subclass or category decides which codes are read.
TEST(QDDECondition, ComputedCharacteristics)
{
    TFakeComp box;
    box.SubClass = U("配电箱");
    box.Param("宽", "600", "构件宽度").Param("高", "400", "构件高度");
    // Half the perimeter is taken in metres: (600 + 400) / 1000 = 1. The three conditions pin the
    // value, as "≤ 1" and "= 1" hold and "< 1" does not.
    EXPECT_TRUE(Holds({"半周长(m)", "", "", "", "", "≤", "1"}, box));
    EXPECT_FALSE(Holds({"半周长(m)", "", "", "", "", "<", "1"}, box));
    EXPECT_TRUE(Holds({"半周长(m)", "=", "1"}, box));
    // The subclass is compared whole. This name only ends with the earlier one, so nothing is
    // computed, and the box has no parameter called "半周长(m)" to fall back on.
    box.SubClass = U("照明配电箱");
    EXPECT_FALSE(Holds({"半周长(m)", "", "", "", "", "≤", "1"}, box));

    TFakeComp tray;
    tray.SubClass = U("电缆桥架");
    tray.Param("宽", "300", "桥架宽度").Param("高", "100", "桥架高度");
    // Here the sum stays in the unit of the parameters: 300 + 100 = 400. Equal inclusive bounds
    // accept that value alone.
    EXPECT_TRUE(Holds({"高 + 宽", "", "", "≥", "400", "≤", "400"}, tray));

    // The duct is recognised by its category; its subclass stays empty.
    TFakeComp duct;
    duct.Category = U("矩形风管");
    duct.Param("宽", "500", "风管宽度").Param("高", "320", "风管高度");
    // The perimeter is 2 * (500 + 320) = 1640.
    EXPECT_TRUE(Holds({"周长", "=", "1640"}, duct));
    // The long side is the greater of width and height, so 500 is compared and 320 is not.
    EXPECT_TRUE(Holds({"长边", "=", "500"}, duct));
    EXPECT_FALSE(Holds({"长边", "=", "320"}, duct));
    // The height no longer reads as a number. The long side then fails even for 500, although the
    // width alone would give it: both sides must be numbers.
    duct.Params[1].Result = U("高");
    EXPECT_FALSE(Holds({"长边", "=", "500"}, duct)) << "a value that is no number";
}

TEST(QDDECondition, ExposedOrConcealed)
{
    // The conduit gets no parameter named "明暗配"; the answer comes from GetIsOutLay.
    TFakeComp conduit;
    conduit.SubClass = U("电气配管");
    conduit.OutLay = true;
    // The operator is not consulted.
    for (const char* op : {"=", "≠", ""})
        EXPECT_TRUE(Holds({"明暗配", op, "明配"}, conduit)) << op;
    // The value wanted decides: an exposed conduit matches "明配" and not "暗配", and the answers swap
    // once OutLay is false.
    EXPECT_FALSE(Holds({"明暗配", "=", "暗配"}, conduit));
    conduit.OutLay = false;
    EXPECT_TRUE(Holds({"明暗配", "=", "暗配"}, conduit));
    EXPECT_FALSE(Holds({"明暗配", "=", "明配"}, conduit));

    // An earthing device counts only with a laying environment.
    TFakeComp earth;
    earth.SubClass = U("接地装置");
    earth.OutLay = true;
    // OutLay is true, yet the condition fails because the component lacks the parameter with the
    // code "敷设环境".
    EXPECT_FALSE(Holds({"明暗配", "=", "明配"}, earth));
    // The parameter is named "环境", so it can be recognised only by its code.
    earth.Param("环境", "室外", "敷设环境");
    EXPECT_TRUE(Holds({"明暗配", "=", "明配"}, earth));

    // Elsewhere the ordinary test runs on a parameter of that name.
    TFakeComp other;
    other.SubClass = U("灯具");
    other.OutLay = true;
    // For this subclass OutLay is not consulted, and there is no parameter to compare.
    EXPECT_FALSE(Holds({"明暗配", "=", "明配"}, other));
    other.Param("明暗配", "明配");
    EXPECT_TRUE(Holds({"明暗配", "=", "明配"}, other));
}

TEST(QDDECondition, CoreCountOfControlCables)
{
    TFakeComp cable;
    cable.SubClass = U("电缆");
    // The core count is the number before the "*": "4*2.5" gives 4. "≥ 4" holding and "> 4"
    // failing pin it.
    cable.Param("规格", "4*2.5", "电缆规格");
    EXPECT_TRUE(Holds({"控制电缆芯数", "", "", "≥", "4"}, cable));
    EXPECT_FALSE(Holds({"控制电缆芯数", "", "", ">", "4"}, cable));
    // Without "*" the ordinary test runs and fails without a parameter of that name ...
    cable.Params[0].Result = U("YJV-4");
    EXPECT_FALSE(Holds({"控制电缆芯数", "", "", "≥", "4"}, cable));
    // ... and holds through one.
    cable.Param("控制电缆芯数", "7");
    EXPECT_TRUE(Holds({"控制电缆芯数", "", "", "≥", "4"}, cable));
}

TEST(QDDECondition, TextsAndClearing)
{
    // One bound is written after the name. With two bounds the lower one moves in front and its
    // operator is turned round: "> 10" becomes "10 <". An equality operator takes precedence, so
    // the row with "> 10" beside an empty equality shows only "材质 = ", trailing blank included.
    // Without an operator the text is empty.
    const struct {
        TCond Cond;
        const char* Text;
    } cases[] = {
        {{"管径", "", "", ">", "10"}, "管径 > 10"},
        {{"管径", "", "", "", "", "≤", "50"}, "管径 ≤ 50"},
        {{"管径", "", "", ">", "10", "≤", "50"}, "10 < 管径 ≤ 50"},
        {{"管径", "", "", "≥", "10", "<", "50"}, "10 ≤ 管径 < 50"},
        {{"材质", "≠", "钢*铜"}, "材质 ≠ 钢*铜"},
        {{"材质", "=", "", ">", "10"}, "材质 = "},
        {{"材质"}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeCondition(c.Cond)->GetConditionStr(), U(c.Text));

    TCaQDDEConfigItem config;
    // Rows 0 and 4 of the table are reused here, and the joined text expected below depends on
    // their positions.
    config.GetConditionList()->Add(MakeCondition(cases[0].Cond));
    config.GetConditionList()->Add(MakeCondition(cases[4].Cond));
    // The text is derived from the conditions, joined with ";", so a value set by hand is not read
    // back.
    config.SetConditionStr(U("手写"));
    EXPECT_EQ(config.GetConditionStr(), U("管径 > 10;材质 ≠ 钢*铜"));
    config.SetExistStr(U("x"));
    // The value set just before is not read back here either.
    EXPECT_EQ(config.GetExistStr(), U("★"));
    EXPECT_EQ(config.GetConditionList()->GetConditionByCharactType(U("材质")), config.GetConditionList()->Item(1));
    // The name is compared exactly: a trailing blank is not trimmed, and an unknown name gives
    // null.
    EXPECT_EQ(config.GetConditionList()->GetConditionByCharactType(U("材质 ")), nullptr);

    auto cond = MakeCondition({"管径", "=", "1", ">", "2", "<", "3"});
    // The name of the characteristic survives the clearing; the three operators and three values
    // are emptied.
    cond->ClearPropertyValue();
    EXPECT_EQ(cond->GetCharactType(), U("管径"));
    for (const QString& f : {cond->GetEqualOper(), cond->GetEqualValue(), cond->GetRangeOperDown(), cond->GetRangeDown(),
                             cond->GetRangeOperUp(), cond->GetRangeUp()})
        EXPECT_TRUE(f.isEmpty());
}

// The bill code serves as a label: tests read it from Item(0) of the matched configuration to see
// which one won. No conditions at all make a configuration that holds for any component.
std::unique_ptr<TCaQDDEConfigItem> MakeConfig(std::initializer_list<TCond> AConds, const char* ABill)
{
    auto config = std::make_unique<TCaQDDEConfigItem>();
    for (const auto& c : AConds)
        config->GetConditionList()->Add(MakeCondition(c));
    auto listing = std::make_unique<TCaQDDEListing>();
    listing->SetDispCode(U(ABill));
    config->Add(std::move(listing));
    return config;
}

TEST(QDDEConfigList, FirstHoldingConfigurationWins)
{
    TFakeComp comp;
    comp.Param("管径", "25");
    TCaQDDEConfigList list;
    // The order makes the case: 25 fails "> 30" in A and passes B, C and D, and B is the first of
    // those three.
    list.Add(MakeConfig({{"管径", "", "", ">", "30"}}, "A"));
    list.Add(MakeConfig({{"管径", "", "", ">", "20"}}, "B"));
    list.Add(MakeConfig({{"管径", "", "", ">", "10"}}, "C"));
    list.Add(MakeConfig({}, "D"));
    ASSERT_NE(list.MatchCompCharact(&comp), nullptr);
    EXPECT_EQ(list.MatchCompCharact(&comp)->Item(0)->GetDispCode(), U("B"));
    comp.Params[0].Result = U("5");
    EXPECT_EQ(list.MatchCompCharact(&comp)->Item(0)->GetDispCode(), U("D")) << "the last one without conditions catches";
    // The order becomes D, A, B, C.
    list.Move(3, 0);
    comp.Params[0].Result = U("25");
    EXPECT_EQ(list.MatchCompCharact(&comp)->Item(0)->GetDispCode(), U("D")) << "placed first it hides the others";
    // Without D each configuration left asks for more than 10, so 5 matches none and the result is
    // null.
    list.Delete(0);
    comp.Params[0].Result = U("5");
    EXPECT_EQ(list.MatchCompCharact(&comp), nullptr);

    // All conditions of a configuration must hold.
    TCaQDDEConfigItem both;
    both.GetConditionList()->Add(MakeCondition({"管径", "", "", ">", "1"}));
    // An equality with an empty value accepts any text but still needs the parameter to exist.
    // With 管径 at 5 the first condition holds, so the missing 材质 alone fails the configuration.
    both.GetConditionList()->Add(MakeCondition({"材质", "=", ""}));
    EXPECT_FALSE(both.MatchCompCharact(&comp));
    comp.Param("材质", "钢");
    EXPECT_TRUE(both.MatchCompCharact(&comp));
}

TEST(QDDELists, ListOperationsTakeTheirChildClassOnly)
{
    TCaQDDEConfigList list;
    // This object lives on the stack, so a list must not take it over. The refused adds leave the
    // count at 0.
    TCaQDDEListing wrong;
    EXPECT_EQ(list.Add(nullptr), -1);
    EXPECT_EQ(list.Add(&wrong), -1);
    // Insert reports nothing, so only the count shows that the item was refused.
    list.Insert(0, &wrong);
    EXPECT_EQ(list.Count(), 0);
    // The list owns these raw objects once they are added. The order becomes a, b, c, because an
    // index outside the list appends.
    auto* a = new TCaQDDEConfigItem;
    auto* b = new TCaQDDEConfigItem;
    auto* c = new TCaQDDEConfigItem;
    EXPECT_EQ(list.Add(a), 0);
    list.Insert(-1, b);   // appends
    list.Insert(7, c);    // appends
    EXPECT_EQ(list.IndexOf(b), 1);
    EXPECT_EQ(list.IndexOf(c), 2);
    EXPECT_EQ(list.GetItem(3), nullptr);
    EXPECT_EQ(list.GetItem(-1), nullptr);
    // An index past the end is ignored.
    list.Delete(5);
    EXPECT_EQ(list.Count(), 3);
    // Extract takes the item out without freeing it, so the caller must own the result; here the
    // unique_ptr does.
    std::unique_ptr<TObject> taken(list.Extract(b));
    EXPECT_EQ(taken.get(), b);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Extract(b), nullptr);
    // After b has left, c stands at index 1, and Remove returns the index the item had. A second
    // call no longer finds it and returns -1.
    EXPECT_EQ(list.Remove(c), 1);
    EXPECT_EQ(list.Remove(c), -1);
    list.Sort({}, {});
    EXPECT_EQ(list.Item(0), a);

    // The other lists take their own child class; the condition takes anything.
    TCaQDDEConfigItem config;
    TCaQDDEListing listing;
    TCaQDDEConditionList conditions;
    TCaQDDECondition condition;
    EXPECT_EQ(config.Add(std::make_unique<TCaQDDEQuota>()), -1);
    EXPECT_EQ(config.Add(std::make_unique<TCaQDDEListing>()), 0);
    EXPECT_EQ(listing.Add(std::make_unique<TCaQDDEListing>()), -1);
    EXPECT_EQ(listing.Add(std::make_unique<TCaQDDEQuota>()), 0);
    EXPECT_EQ(conditions.Add(std::make_unique<TCaQDDEQuota>()), -1);
    EXPECT_EQ(conditions.Add(std::make_unique<TCaQDDECondition>()), 0);
    EXPECT_EQ(condition.Add(std::make_unique<TCaQDDEQuota>()), 0);
    EXPECT_EQ(condition.Add(std::make_unique<TCaQDDEConfigList>()), 1);
}

// The element is copied into a document of its own, which leaves the caller's tree as it was. The
// name list fixes the order of the attributes in the text, because QDom promises none; without it
// the comparisons with literal texts would not be stable.
QString ElementText(const QDomElement& AElement)
{
    QDomDocument doc;
    doc.appendChild(doc.importNode(AElement, true));
    return XMLDocumentText(doc, -1, {U("CharactType"), U("EqualOper"), U("RangeOperDown"), U("RangeOperUp"),
                                     U("EqualValue"), U("RangeDown"), U("RangeUp"), U("QDCode"), U("DECode"),
                                     U("Coef"), U("Name"), U("Units"), U("SumCode"), U("QDinfo"), U("Adjust"),
                                     U("MainEquip")});
}

// The result is a handle into the tree of ADoc, not a copy. Malformed XML records a failure but
// does not stop the test.
QDomElement Parse(QDomDocument& ADoc, const char* AXml)
{
    EXPECT_TRUE(bool(ADoc.setContent(QString::fromUtf8(AXml)))) << AXml;
    return ADoc.documentElement();
}

QString SavedConfig(TCaQDDEConfigItem& AConfig)
{
    QDomDocument doc;
    // The caller creates and names the element; SaveToXMLNode fills it and returns 0 on success.
    QDomElement e = doc.createElement(U("Config"));
    doc.appendChild(e);
    EXPECT_EQ(AConfig.SaveToXMLNode(e), 0);
    return ElementText(e);
}

TEST(QDDEConfigXml, ElementsReadAndWritten)
{
    QDomDocument doc;
    // The input holds two condition lists, an element of an unknown name beside the bill item and
    // another inside it. The first unknown one adds nothing; the second becomes a quota entry with
    // the code "2-1002".
    const QDomElement e = Parse(doc, R"(<Config>
        <ConditionList><Condition CharactType="甲" EqualOper="="/></ConditionList>
        <Other/>
        <QD QDCode="030411001" Coef="1" Name="配管" Units="m" SumCode="工程量" QDinfo="i">
          <DE DECode="2-1001" Name="敷设" Adjust="adj" MainEquip="主材"/>
          <Anything DECode="2-1002"/>
        </QD>
        <ConditionList><Condition CharactType="管径" RangeOperDown="&gt;" RangeDown="10"/></ConditionList>
      </Config>)");
    TCaQDDEConfigItem config;
    ASSERT_EQ(config.ReadFromXMLNode(e), 0);
    // The later condition list replaces the earlier one.
    ASSERT_EQ(config.GetConditionList()->Count(), 1);
    EXPECT_EQ(config.GetConditionStr(), U("管径 > 10"));
    ASSERT_EQ(config.Count(), 1);
    TCaQDDEListing* listing = config.Item(0);
    EXPECT_EQ(listing->GetOwner(), &config);
    EXPECT_EQ(listing->GetDispCode(), U("030411001"));
    EXPECT_EQ(listing->GetName(), U("配管"));
    EXPECT_EQ(listing->GetQDinfo(), U("i"));
    ASSERT_EQ(listing->Count(), 2) << "every child of a bill item entry is a quota entry";
    EXPECT_EQ(listing->Item(0)->GetOwner(), listing);
    EXPECT_EQ(listing->Item(0)->GetMainEquipInfo(), U("主材"));
    EXPECT_TRUE(listing->HasExistQuota(U("2-1002")));
    // "2-100" is the beginning of both codes present, so this fails only because whole codes are
    // compared.
    EXPECT_FALSE(listing->HasExistQuota(U("2-100")));
    EXPECT_TRUE(config.HasExistListing(U("030411001")));
    EXPECT_FALSE(config.HasExistListing(U("030411001 ")));

    // Every attribute is written, in order, empty ones too.
    EXPECT_EQ(SavedConfig(config),
              U("<Config><ConditionList><Condition CharactType=\"管径\" EqualOper=\"\" RangeOperDown=\">\" "
                "RangeOperUp=\"\" EqualValue=\"\" RangeDown=\"10\" RangeUp=\"\"/></ConditionList>"
                "<QD QDCode=\"030411001\" Coef=\"1\" Name=\"配管\" Units=\"m\" SumCode=\"工程量\" QDinfo=\"i\">"
                "<DE DECode=\"2-1001\" Coef=\"\" Name=\"敷设\" Units=\"\" SumCode=\"\" Adjust=\"adj\" MainEquip=\"主材\"/>"
                "<DE DECode=\"2-1002\" Coef=\"\" Name=\"\" Units=\"\" SumCode=\"\" Adjust=\"\" MainEquip=\"\"/>"
                "</QD></Config>"));

    // A copy into a new configuration saves the same element; copies append.
    TCaQDDEConfigItem copy;
    copy.Assign(&config);
    EXPECT_EQ(SavedConfig(copy), SavedConfig(config));
    copy.Assign(&config);
    // Assign does not empty its target: one bill item and one condition from each call make two of
    // both.
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.GetConditionList()->Count(), 2);

    // Reading again frees what was read before.
    ASSERT_EQ(config.ReadFromXMLNode(e), 0);
    // Unlike Assign, a new read starts from an empty configuration, so the count stays 1.
    EXPECT_EQ(config.Count(), 1);
}

TEST(QDDEConfigXml, AssignConfigItemReplacesTheList)
{
    QDomDocument doc;
    // The second child is neither named Config nor has a condition list, and it is still read as a
    // configuration.
    const QDomElement e = Parse(doc, R"(<ConfigList>
        <Config><ConditionList><Condition CharactType="a" EqualOper="=" EqualValue="1"/></ConditionList></Config>
        <X><QD QDCode="q"/></X>
      </ConfigList>)");
    TCaQDDEConfigList list;
    ASSERT_EQ(list.ReadFromXMLNode(e), 0);
    ASSERT_EQ(list.Count(), 2) << "every child is a configuration";
    EXPECT_EQ(list.Item(1)->Item(0)->GetDispCode(), U("q"));

    TCaQDDEConfigList other;
    other.Add(MakeConfig({}, "old"));
    // A null source is ignored; the old configuration stays.
    other.AssignConfigItem(nullptr);
    EXPECT_EQ(other.Count(), 1);
    other.AssignConfigItem(&list);
    // The old configuration is gone: the two copies would otherwise make three.
    ASSERT_EQ(other.Count(), 2);
    // The items are different objects, so equality of content is checked through the saved texts
    // below.
    EXPECT_NE(other.Item(0), list.Item(0));
    QDomDocument a, b;
    QDomElement ea = a.createElement(U("ConfigList")), eb = b.createElement(U("ConfigList"));
    a.appendChild(ea);
    b.appendChild(eb);
    ASSERT_EQ(list.SaveToXMLNode(ea), 0);
    ASSERT_EQ(other.SaveToXMLNode(eb), 0);
    EXPECT_EQ(ElementText(ea), ElementText(eb));
}

} // namespace
