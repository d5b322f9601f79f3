/*
 * Builds small in-memory projects, turns them into the grade content document with
 * BuildGradeContent, and checks the resulting XML tree. A test first fills the model through the
 * fixture's helpers, then calls Build, then looks elements up by their NM attribute. Loaded
 * settings live in the fixture and reach the builder through a callback, so a rebuild depends on
 * Load, or an assignment to the same field, having run before it. In these tests the flag pair
 * true/true makes first settings, true/false rebuilds settings from loaded ones, and false/false
 * makes the answer.
 */
#include "Forms/reports/unGradeContent.h"
#include "GradeTestSupport.h"
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaLoadOrSavePrjResultData.h"
#include "BusiModel/systems/unCaLoop.h"
#include <QDomDocument>
#include <QFile>
#include <functional>

using namespace reporttest;
using summarytreetest::U;

namespace {
// Joins the list into one std::string, so a failed comparison prints both outlines as readable
// text.
std::string J(const QStringList& AList) { return AList.join(u'|').toStdString(); }
}

namespace {

class GradeContentTest : public GradeProjectTest {
protected:
    void SetUp() override
    {
        GradeProjectTest::SetUp();
        // The callback reads FLoaded at the time of each call, so replacing the settings later
        // needs no new registration. Until something is loaded it returns null.
        SetGradeSettingsSource([this] { return FLoaded.get(); });
    }
    // Adds a loop under the given parent, or at the top level of the 电气 speciality when there is
    // none, and fetches it back by code. The checks are EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    TCaLoop* Loop(const QString& ACode, TCaLoop* AParent = nullptr)
    {
        if (AParent) {
            AParent->AddLoop(ACode);
            EXPECT_NE(AParent->GetLoopByCode(ACode), nullptr);
            return AParent->GetLoopByCode(ACode);
        }
        auto* loops = dynamic_cast<TCaLoopList*>(Tree()->GetCompSpecListObj()->GetItemByCode(U("电气"))->Looplist());
        loops->AddLoop(ACode);
        EXPECT_NE(loops->GetLoopByCode(ACode), nullptr);
        return loops->GetLoopByCode(ACode);
    }
    // Components with the same name share one set through SetOf. A null page is allowed and files
    // the component under 其它层.
    TCaComponent* Lamp(TCaLoop* ALoop, const char* AQty, TCaBluePrint* APage, const char* AName = "灯具")
    {
        return CompWith(SetOf(U(AName), U("电气")), {{"工程量", AQty}}, APage, U("个"), ALoop);
    }
    TCaComponentSet* SetOf(const QString& AName, const QString& ASpec)
    {
        // The speciality is part of the key, so equal names in two specialities give two sets,
        // while a repeated request returns the set already made.
        const QString key = ASpec + u'/' + AName;
        if (!FSets.contains(key))
            FSets.insert(key, AddSet(AName, ASpec));
        return FSets.value(key);
    }
    // A sub-component of the owner with a quantity result.
    static TCaComponent* SubComp(TCaComponent* AOwner, const QString& AName, const QString& AQty)
    {
        auto sub = std::make_unique<TCaComponent>();
        sub->SetName(AName);
        sub->SetOwner(AOwner);
        // The plain pointer has to be taken before the move, since the unique_ptr gives up the
        // component when it is handed to the owner.
        TCaComponent* raw = sub.get();
        EXPECT_GE(AOwner->IOwningList::Add(std::move(sub)), 0);
        // The returned index is what finds the parameter again to set its name, and the name must
        // be in place before Calc runs.
        const int at = raw->GetParamList()->AddTestParam(U("工程量"), AQty, U("m"), ParamGroupCalcResult, ptNumber,
                                                        pitCommon, etEditBox);
        EXPECT_GE(at, 0);
        raw->GetParamList()->GetParam(at)->SetName(U("工程量"));
        (void)raw->Calc();
        return raw;
    }

    QDomDocument Build(bool ASaveAll, bool ABySelf, const QString& ADegree = QString())
    {
        // Every call starts from a fresh data object, so nothing carries over between builds
        // except FLoaded. The returned document shares its nodes by reference count and stays
        // usable after this object is gone.
        TCaLoadOrSavePrjResultData data;
        data.SetIsStandardAnswer(true);
        if (!ADegree.isEmpty())
            data.Degree = ADegree;
        EXPECT_TRUE(BuildGradeContent(&data, ASaveAll, ABySelf));
        return data.xmlDoc();
    }
    // The loaded settings a rebuild reads, made from a document.
    void Load(const QDomDocument& ADoc)
    {
        FLoaded = std::make_unique<TCaLoadOrSavePrjResultData>();
        FLoaded->SetIsStandardAnswer(true);
        // Copying a QDomDocument only shares its nodes, so a deep clone is taken. Later edits to
        // the test's own document then do not reach the loaded settings until Load is called
        // again.
        FLoaded->xmlDoc() = ADoc.cloneNode(true).toDocument();
    }
    // "Tag NM" of the element and its descendants, a blank per level.
    static QStringList Outline(const QDomElement& AElement, int ALevel = 0)
    {
        // A parent's line comes before those of its children, and siblings keep document order, so
        // comparing outlines checks order as well as nesting. A QS element three levels down gives
        // three blanks, then "QS 1层".
        QStringList lines{QString(ALevel, u' ') + AElement.tagName() + u' ' + AElement.attribute(U("NM"))};
        for (QDomElement c = AElement.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            lines += Outline(c, ALevel + 1);
        return lines;
    }
    static QDomElement Path(const QDomDocument& ADoc, const QStringList& ANMs)
    {
        // Walks down from the root one NM per step, ignoring tag names and taking the first match
        // among siblings. A step that finds nothing leaves a null element, and the remaining steps
        // then stay null instead of failing.
        QDomElement e = ADoc.documentElement();
        for (const QString& nm : ANMs) {
            QDomElement found;
            for (QDomElement c = e.firstChildElement(); !c.isNull() && found.isNull(); c = c.nextSiblingElement())
                if (c.attribute(U("NM")) == nm)
                    found = c;
            e = found;
        }
        return e;
    }
    static void ForAll(const QDomElement& AElement, const std::function<void(const QDomElement&, int)>& AVisit,
                       int ALevel = 0)
    {
        // Visits parents before children. The root is level 0 and the sections are level 1.
        AVisit(AElement, ALevel);
        for (QDomElement c = AElement.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            ForAll(c, AVisit, ALevel + 1);
    }

    std::unique_ptr<TCaLoadOrSavePrjResultData> FLoaded;
    // Keyed by speciality, a slash and the set name.
    QHash<QString, TCaComponentSet*> FSets;
};

TEST(GradeStoreysTest, FloorCodesBecomeStoreyNamesAndOrderKeys)
{
    // A leading minus and a leading B both give a basement storey. Commas separate entries and a
    // dash spans an inclusive range, so "B2-B1,2" yields B2, B1 and 2. Text that is no number is
    // kept as the storey name.
    const struct {
        const char* Code;
        QStringList Storeys;
    } cases[] = {
        {"1", {U("1层")}},
        {"-1", {U("B1层")}},
        {"B2", {U("B2层")}},
        {"B2-B1,2", {U("B2层"), U("B1层"), U("2层")}},
        {"0", {U("基础层")}},
        {"", {U("其它层")}},
        {"1-3", {U("1层"), U("2层"), U("3层")}},
        {"1,3", {U("1层"), U("3层")}},
        {"屋面层", {U("屋面层")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GradeStoreys(U(c.Code)), c.Storeys) << c.Code;
    // The foundation sorts below every basement and 其它层 above the numbered storeys. The basement
    // letter may be lower case, and a name without a number gets 0, which puts it between B1 and
    // 1.
    const struct {
        const char* Storey;
        int Key;
    } keys[] = {{"基础层", -1000}, {"其它层", 1000}, {"B1层", -1}, {"b2层", -2}, {"12层", 12}, {"屋面层", 0}, {"顶", 0}};
    for (const auto& k : keys)
        EXPECT_EQ(StoreyOrder(U(k.Storey)), k.Key) << k.Storey;
}

TEST_F(GradeContentTest, FirstSettingsTickEveryElementWithDefaultScoresInTheFixedAttributeOrder)
{
    TCaBluePrint* page = AddFloor(U("1"));
    TCaLoop* wl1 = Loop(U("WL1"));
    Loop(U("WL1-1"), wl1);
    Loop(U("WL2"));
    Lamp(wl1, "2", page);
    // The two specialities take different paths: the 电气 lamp appears under CompTotalList by storey
    // and loop, the 给排水 pipe under CompSumList by space type.
    TCaCompSummary* water = SummaryOf(CompWith(SetOf(U("给水管"), U("给排水")), {{"工程量", "5"}}, page));

    const QDomDocument doc = Build(true, true);
    const QDomElement root = doc.documentElement();
    EXPECT_EQ(root.attribute(U("Point")), U("100"));
    // Loop N1 is expected although this test never adds it; it is already in the 电气 speciality.
    EXPECT_EQ(J(Outline(root)), J(QStringList{U("GradeContent 标准答案"), U(" FloorSetting 楼层设置"), U("  LCS 楼层数"),
                                          U("  FloorList 楼层列表"), U("   QS 1层"), U(" LoopInfo 回路设置"),
                                          U("  Loop N1"), U("  Loop WL1"), U("   SL WL1/WL1-1"), U("  Loop WL2"),
                                          U(" CompTotalList 构件小计"), U("  Floor 1层"), U("   SpecLoop 电气/WL1"),
                                          U("    Comp 灯具"), U(" CompSumList 构件汇总"), U("  Spec 给排水"),
                                          U("   SpaceType ") + water->GetSpaceType(),
                                          U("    CompSum ") + water->GetDisplayName()}));
    ForAll(root, [](const QDomElement& AElement, int ALevel) {
        EXPECT_EQ(AElement.attribute(U("NDC")), U("T")) << AElement.tagName().toStdString();
        // Single entries score 1 each, while the sections at level 1 carry larger scores of their
        // own, such as 10 and 30.
        if (ALevel >= 2) {
            EXPECT_EQ(AElement.attribute(U("Point")), U("1")) << AElement.tagName().toStdString();
        }
    });
    EXPECT_EQ(Path(doc, {U("楼层设置"), U("楼层数")}).attribute(U("Value")), U("1"));
    EXPECT_EQ(Path(doc, {U("回路设置"), U("WL2")}).attribute(U("Value")), U("WL2"));
    // A loop that has sub-loops carries no Value of its own; only the leaves do. A sub-loop's NM
    // is its full path, but its Value is just its own code.
    EXPECT_FALSE(Path(doc, {U("回路设置"), U("WL1")}).hasAttribute(U("Value")));
    EXPECT_EQ(Path(doc, {U("回路设置"), U("WL1"), U("WL1/WL1-1")}).attribute(U("Value")), U("WL1-1"));

    // Attribute order cannot be seen through lookups by name, so it is checked on the written
    // bytes.
    const QString text = QString::fromUtf8(GradeDocumentBytes(doc));
    EXPECT_TRUE(text.startsWith(U("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GradeContent NM=\"标准答案\" "
                                  "PrjType=\"示例工程\" Point=\"100\" NDC=\"T\">\n <FloorSetting NM=\"楼层设置\" "
                                  "Point=\"10\" NDC=\"T\">\n  <LCS NM=\"楼层数\" Point=\"1\" NDC=\"T\" Value=\"1\"/>")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(U("<CompTotalList NM=\"构件小计\" Point=\"30\" NDC=\"T\" Degree=\"3%;5%;10%;15%\">")));
    EXPECT_TRUE(text.contains(U("<QS NM=\"1层\" Point=\"1\" NDC=\"T\" Value=\"3\"/>")));
}

TEST_F(GradeContentTest, SubtotalSplitsSummaryQuantitiesOverStoreysAndAddsOthersToEach)
{
    // One page stands for three storeys. The socket's 6 shows as 6 on each of them, while the
    // note's child is spread out: 10 / 3 gives 3.33, rounded to two decimals.
    TCaBluePrint* range = AddFloor(U("1-3"));
    TCaLoop* wl1 = Loop(U("WL1"));
    Lamp(wl1, "6", range, "插座");
    // A note's child not linked to the floor count counts its quantity once over the storeys.
    TCaComponent* note = Lamp(wl1, "0", range, "便签");
    note->SetDigitizerType(tdtNote);
    TCaComponent* child = SubComp(note, U("标注管"), U("10"));
    ASSERT_TRUE(child->GetIsSummaryQty());
    // Hands the child to the summaries before the build, which takes its subtotals from them.
    Summaries()->UpdateData(child, true);

    const QDomDocument doc = Build(true, true);
    for (const char* storey : {"1层", "2层", "3层"}) {
        EXPECT_EQ(Path(doc, {U("构件小计"), U(storey), U("电气/WL1"), U("插座")}).attribute(U("Value")), U("6")) << storey;
        EXPECT_EQ(Path(doc, {U("构件小计"), U(storey), U("电气/WL1"), U("标注管")}).attribute(U("Value")), U("3.33"))
            << storey;
    }
    // The count is of storeys, not pages: the single page 1-3 gives 3.
    EXPECT_EQ(Path(doc, {U("楼层设置"), U("楼层数")}).attribute(U("Value")), U("3"));
}

TEST_F(GradeContentTest, StoreysAreOrderedByKeyAndSpecialitiesAndCombinedPartsFileApart)
{
    TCaLoop* wl1 = Loop(U("WL1"));
    TCaLoop* wl2 = Loop(U("WL2"));
    // Made in the order 3层, 基础层, B1层, 其它层 (no page), 1层.
    Lamp(wl1, "1", AddFloor(U("3")));
    Lamp(wl1, "1", AddFloor(U("0")));
    Lamp(wl1, "1", AddFloor(U("B1")));
    Lamp(wl1, "1", nullptr);
    TCaBluePrint* first = AddFloor(U("1"));
    Lamp(wl1, "2", first);
    Lamp(wl2, "3", first);
    TCaComponentSet* combined = SetOf(U("配电箱组合"), U("电气"));
    auto part = std::make_unique<TCaTemplateComponent>();
    part->SetName(U("箱体"));
    // The set counts as combined only once its template holds a part, which the assertion below
    // confirms before any component is made from it.
    TCaTemplateComponent* temp = combined->GetCurrentTemplate();
    part->SetOwner(temp);
    ASSERT_GE(temp->IOwningList::Add(std::move(part)), 0);
    ASSERT_TRUE(combined->GetIsCombinedComp());
    // The box's own 100 must not show up in the subtotal. Its parts stand in its place under the
    // box's storey and loop, including 端子, which the template does not list.
    TCaComponent* box = Lamp(wl2, "100", first, "配电箱组合");
    SubComp(box, U("箱体"), U("4"));
    SubComp(box, U("端子"), U("7"));

    const QDomDocument doc = Build(true, true);
    QStringList storeys;
    for (QDomElement f = Path(doc, {U("构件小计")}).firstChildElement(); !f.isNull(); f = f.nextSiblingElement())
        storeys << f.attribute(U("NM"));
    // The sort keys are -1000, -1, 1, 3 and 1000, whatever the order in which the pages were made.
    EXPECT_EQ(J(storeys), J(QStringList{U("基础层"), U("B1层"), U("1层"), U("3层"), U("其它层")}));
    EXPECT_EQ(Outline(Path(doc, {U("构件小计"), U("1层")})),
              (QStringList{U("Floor 1层"), U(" SpecLoop 电气/WL1"), U("  Comp 灯具"), U(" SpecLoop 电气/WL2"),
                           U("  Comp 灯具"), U("  Comp 箱体"), U("  Comp 端子")}));
    // Each part counts once, though the summaries hold it beside its combined component.
    EXPECT_EQ(Path(doc, {U("构件小计"), U("1层"), U("电气/WL2"), U("端子")}).attribute(U("Value")), U("7"));
    EXPECT_EQ(Path(doc, {U("构件小计"), U("1层"), U("电气/WL2"), U("箱体")}).attribute(U("Value")), U("4"));
}

TEST_F(GradeContentTest, SummariesOfOtherSpecialitiesAddUpAndOneWithoutComponentsHasAnEmptySpec)
{
    TCaBluePrint* page = AddFloor(U("1"));
    TCaComponent* pipe = CompWith(SetOf(U("给水管"), U("给排水")), {{"工程量", "2.5"}}, page);
    // Same set and same page as the first pipe, so both fall into one summary: 2.5 + 10 = 12.5.
    CompWith(SetOf(U("给水管"), U("给排水")), {{"工程量", "10"}}, page);
    TCaCompSummary* summary = SummaryOf(pipe);
    const QString space = summary->GetSpaceType();
    const QString name = summary->GetDisplayName();
    // A summary left without components still belongs to the list.
    TCaComponent* lone = CompWith(SetOf(U("排水管"), U("给排水")), {{"工程量", "1"}}, page);
    TCaCompSummary* empty = SummaryOf(lone);
    // Name and space type are read while the component is still attached, since they form the path
    // looked up after its removal.
    const QString emptyName = empty->GetDisplayName();
    const QString emptySpace = empty->GetSpaceType();
    empty->RemoveRelatedComp(lone);
    ASSERT_EQ(empty->CompCount(), 0);

    const QDomDocument doc = Build(true, true);
    EXPECT_EQ(Path(doc, {U("构件汇总"), U("给排水"), space, name}).attribute(U("Value")), U("12.5"));
    EXPECT_EQ(Path(doc, {U("构件汇总"), U(""), emptySpace, emptyName}).attribute(U("Value")), U("0"));
    // One line for the section, plus Spec, SpaceType and CompSum for each of the two summaries: 1
    // + 3 + 3 = 7. The empty summary therefore has a Spec apart from 给排水.
    EXPECT_EQ(Outline(Path(doc, {U("构件汇总")})).size(), 7);
}

TEST_F(GradeContentTest, TheAnswerDropsUntickedSubtreesAndKeepsNewElementsWithScoreOne)
{
    TCaBluePrint* page = AddFloor(U("1"));
    TCaLoop* wl1 = Loop(U("WL1"));
    Loop(U("WL2"));
    Lamp(wl1, "2", page);
    QDomDocument settings = Build(true, true);
    Path(settings, {U("回路设置"), U("WL2")}).setAttribute(U("NDC"), U("F"));
    Path(settings, {U("构件小计"), U("1层")}).setAttribute(U("NDC"), U("F"));
    Path(settings, {U("构件小计")}).setAttribute(U("Point"), U("35"));
    Load(settings);
    // Added after the settings were built, so they hold no entry for WL3 and it counts as new in
    // both builds that follow.
    Loop(U("WL3"));

    const QDomDocument answer = Build(false, false);
    // Unticking 1层 also removes the loops and components below it, but its section stays, now
    // without children.
    EXPECT_EQ(Outline(answer.documentElement()),
              (QStringList{U("GradeContent 标准答案"), U(" FloorSetting 楼层设置"), U("  LCS 楼层数"),
                           U("  FloorList 楼层列表"), U("   QS 1层"), U(" LoopInfo 回路设置"), U("  Loop N1"),
                           U("  Loop WL1"), U("  Loop WL3"), U(" CompTotalList 构件小计"), U(" CompSumList 构件汇总")}));
    EXPECT_EQ(Path(answer, {U("回路设置"), U("WL3")}).attribute(U("Point")), U("1"));
    // The root's score follows the section scores: raising 构件小计 from 30 to 35 turns 100 into 105.
    EXPECT_EQ(answer.documentElement().attribute(U("Point")), U("105"));
    ForAll(answer.documentElement(), [](const QDomElement& AElement, int) {
        EXPECT_FALSE(AElement.hasAttribute(U("NDC"))) << AElement.tagName().toStdString();
    });

    // Rebuilt as settings, the new loop comes ticked and ticks its ancestors.
    Path(settings, {U("回路设置")}).setAttribute(U("NDC"), U("F"));
    // The root and the loop section are both unticked here, so the ticks found on them after the
    // rebuild must come from the build itself. WL2 was unticked by hand and has to stay so.
    settings.documentElement().setAttribute(U("NDC"), U("F"));
    Load(settings);
    const QDomDocument rebuilt = Build(true, false);
    EXPECT_EQ(Path(rebuilt, {U("回路设置"), U("WL2")}).attribute(U("NDC")), U("F"));
    EXPECT_EQ(Path(rebuilt, {U("回路设置"), U("WL3")}).attribute(U("NDC")), U("T"));
    EXPECT_EQ(Path(rebuilt, {U("回路设置")}).attribute(U("NDC")), U("T"));
    EXPECT_EQ(rebuilt.documentElement().attribute(U("NDC")), U("T"));
}

TEST_F(GradeContentTest, SettingsSavedLoadedAndRebuiltGiveEqualBytes)
{
    TCaBluePrint* page = AddFloor(U("1-2"));
    TCaLoop* wl1 = Loop(U("WL1"));
    Loop(U("WL1-1"), wl1);
    Lamp(wl1, "1.5", page);
    CompWith(SetOf(U("风管"), U("通风空调")), {{"工程量", "3"}}, page);
    QDomDocument first = Build(true, true);
    // An unticked section above ticked loops must survive the round trip. Only a new element ticks
    // its ancestors, and nothing is added to the project here.
    Path(first, {U("回路设置")}).setAttribute(U("NDC"), U("F"));
    // A fractional score has to come back as the same text.
    Path(first, {U("构件小计"), U("1层")}).setAttribute(U("Point"), U("2.5"));
    const QString file = FDir.filePath(U("评分内容.xml"));
    ASSERT_TRUE(SaveGradeDocument(first, file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    f.close();

    FLoaded = std::make_unique<TCaLoadOrSavePrjResultData>();
    FLoaded->SetIsStandardAnswer(true);
    // Goes through the real file instead of the Load helper, so parsing is part of the round trip.
    ASSERT_TRUE(FLoaded->LoadFromFile(file));
    TCaLoadOrSavePrjResultData again;
    again.SetIsStandardAnswer(true);
    // The degree is held by the data object beside the document, so it is carried over to the new
    // object before building.
    again.Degree = FLoaded->Degree;
    ASSERT_TRUE(BuildGradeContent(&again, true, false));
    EXPECT_EQ(GradeDocumentBytes(again.xmlDoc()), written);
}

TEST_F(GradeContentTest, DamagedOrTooDeepSettingsAreRefusedWithAReason)
{
    const QString broken = FDir.filePath(U("broken.xml"));
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<GradeContent><FloorSetting></GradeContent>");
    f.close();
    const QString deep = FDir.filePath(U("deep.xml"));
    QFile g(deep);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    // Each of the 3000 nested elements is closed again, so this file is well formed, unlike the
    // first one, whose tags do not match.
    for (int i = 0; i < 3000; ++i)
        g.write("<SL NM=\"x\">");
    for (int i = 0; i < 3000; ++i)
        g.write("</SL>");
    // Closing flushes the buffered text to disk before LoadFromFile opens the file by name.
    g.close();
    for (const QString& file : {broken, deep}) {
        TCaLoadOrSavePrjResultData data;
        QString error;
        EXPECT_FALSE(data.LoadFromFile(file, &error)) << file.toStdString();
        EXPECT_FALSE(error.isEmpty());
        // A refused file must leave the document empty, not half filled, along with a message for
        // the caller.
        EXPECT_TRUE(data.xmlDoc().documentElement().isNull());
    }
}

TEST_F(GradeContentTest, NoDataBuildsNothingAndNoProjectLeavesTheDocument)
{
    EXPECT_FALSE(BuildGradeContent(nullptr, true, true));
    // Without a project the build still reports success but adds no root element; only missing
    // data makes it return false.
    SetDocProject(nullptr);
    TCaLoadOrSavePrjResultData data;
    data.SetIsStandardAnswer(true);
    EXPECT_TRUE(BuildGradeContent(&data, true, true));
    EXPECT_TRUE(data.xmlDoc().documentElement().isNull());
}

} // namespace
