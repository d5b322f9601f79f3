// The tree of the provincial bill file: how bill items are filed into sections, the body of
// each file variant as a receiver parses it, the budget unit projects and the valuation XML.
#include "BillFileTestSupport.h"
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/bills/unCaSZGCWJ.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unGB2312Stream.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unPropUtils.h"
#include "TestProject.h"
#include "TestQDDELibs.h"
#include <QBuffer>
#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

using billfile::FixtureOutline;
using billfile::ReadBack;

// The summary and quantity line behind a bill item: they give its floor type.
class TFloorSummary : public TCaBaseItem, public ICaStatCompSummary {
    Q_GADGET
    CA_CLASS(TFloorSummary, TCaBaseItem)
    Q_PROPERTY(QString SpaceType MEMBER SpaceType)
public:
    QStringList GetCompIDPathList() override { return {}; }
    QString SpaceType;
};

// A quantity line with one fixed quantity, whatever specification is asked for, and no sub lines.
// Its use is to attach itself to a bill item and to lead from there to the summary that carries
// the floor type.
class TFloorLine : public TCaBaseItem, public ICaStatQtyLine {
    Q_GADGET
    CA_CLASS(TFloorLine, TCaBaseItem)
public:
    double GetQty() override { return Qty; }
    double GetQtyBySpec(const QString&) override { return Qty; }
    QString GetQtyExprWithCoefErr() override { return QString(); }
    QString GetQtyExpr() override { return QString(); }
    void UnitsChange(const QString&) override { }
    void SetStatItem(TObject* AItem) override
    {
        // The quantity is filed under the ID path of this line. An object that is not a
        // TCaStatItem is left untouched.
        if (auto* item = Supports<TCaStatItem>(AItem))
            item->SetCompStatQty(GetIDPath(), Qty);
    }
    bool IsExistSpec(const QString&) override { return true; }
    QString GetPrjSpec() override { return QString(); }
    TObject* GetOwnerCompSummary() override { return Summary; }
    QString GetStatID() override { return QString(); }
    void LinkStatItem(TObject*) override { }
    int SubLineCount() override { return 0; }
    TObject* GetSubLine(int) override { return nullptr; }
    double Qty = 1;
    // Not owned: it points into the Summaries of the fixture.
    TObject* Summary = nullptr;
};

// SetUp creates the library under this name and also selects it by this name, so both uses must
// stay the same.
const QString Lib = QStringLiteral("2008版建设工程工程量清单");

// Gives each test a fresh project with a bill item list, a quantity line list and a small bill
// library. A test adds its items, exports them through Body and reads the result with ReadBack.
// The selected library is a global, which SetUp sets and TearDown clears.
class BillFileTreeTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, and not again for each fixture.
    static void SetUpTestSuite() { RegisterBillsClasses(); }

    void SetUp() override
    {
        List = Project.AddNew(std::make_unique<TCaQDDEItemList>());
        Lines = Project.AddNew(std::make_unique<TTestItemList>());
        // The list is also entered by name. List itself is a plain pointer to the object handed to
        // the project.
        Project.FLists.insert(QStringLiteral("QDDEItemList"), List);
        Project.SetName(QStringLiteral("工程A"));
        // The item codes of the tests begin with these type codes: 030411001 belongs to 0304 and
        // CS0100001 to CS01. The last row is in lower case on purpose, to go with the item
        // cs0200001.
        Libs.MakeListLib(Lib, {QStringLiteral("INSERT INTO \"ListType\" VALUES ('0304', '电气设备安装工程')"),
                               QStringLiteral("INSERT INTO \"ListType\" VALUES ('0305', '智能化安装工程')"),
                               QStringLiteral("INSERT INTO \"ListType\" VALUES ('CS01', '安全文明施工')"),
                               QStringLiteral("INSERT INTO \"ListType\" VALUES ('cs02', '夜间施工')")});
        CurListLibName = Lib;
        // The position in this list is the number SetFloorType takes, so the order must not
        // change.
        for (const char* type : {"地下工程", "地上工程", "其它工程"}) {
            auto summary = std::make_unique<TFloorSummary>();
            summary->SpaceType = QString::fromUtf8(type);
            Summaries.push_back(std::move(summary));
        }
    }
    void TearDown() override { CurListLibName.clear(); }

    // Appends a bill item at the end of the list, so the order of the calls is the order of the
    // items. APrint sets the flag that decides whether the item is exported.
    TCaListing* AddListing(const QString& ACode, const QString& AName, bool APrint = true)
    {
        auto listing = std::make_unique<TCaListing>();
        // Taken before the move below, which leaves the unique_ptr empty. The list owns the item
        // from then on.
        TCaListing* raw = listing.get();
        raw->SetOwner(List);
        raw->SetCode(ACode);
        raw->SetName(AName);
        raw->SetUnits(QStringLiteral("m"));
        raw->SetPrintSelect(APrint);
        EXPECT_GE(List->IOwningList::Add(std::move(listing)), 0);
        return raw;
    }
    // Works like AddListing, one level down: the quota goes into the bill item, and its name is
    // derived from the code.
    TCaQuota* AddQuota(TCaListing* AListing, const QString& ACode, bool APrint = true)
    {
        auto quota = std::make_unique<TCaQuota>();
        TCaQuota* raw = quota.get();
        raw->SetOwner(AListing);
        raw->SetCode(ACode);
        raw->SetName(QStringLiteral("定额") + ACode);
        raw->SetPrintSelect(APrint);
        EXPECT_GE(AListing->IOwningList::Add(std::move(quota)), 0);
        return raw;
    }
    // Binds a quantity line of the floor type (0 underground, 1 above ground, 2 other).
    void SetFloorType(TCaListing* AListing, int AType)
    {
        auto line = std::make_unique<TFloorLine>();
        // The summary must be set before SetStatItem binds the line, as the floor type of the item
        // is found through it.
        line->Summary = Summaries[size_t(AType)].get();
        Lines->AddNew(std::move(line))->SetStatItem(AListing);
    }

    // The body in a root of its own, written in the raw code page as the export writes it.
    QByteArray Body(const std::function<void(TCaSZPrjocet&, QIODevice*)>& AWrite, int AMode = 0)
    {
        // The write mode is a global shared with the other tests, so its value is kept here and
        // put back after the export.
        const int before = XMLWriteMode;
        XMLWriteMode = AMode;
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        TGB2312Stream gb2312(&buf);
        // Mode 0 passes through the GB2312 stream. Any other mode writes straight into the buffer;
        // the valuation tests use mode 1 and read the result as UTF-8.
        QIODevice& stream = AMode == 0 ? static_cast<QIODevice&>(gb2312) : buf;
        TCaSZPrjocet exporter;
        // An export may write several elements side by side, while a parser accepts one root only.
        // The wrapper supplies that root.
        WriteXMLText(&stream, u"<GCZJWJ>", AMode);
        AWrite(exporter, &stream);
        WriteXMLText(&stream, u"</GCZJWJ>", AMode);
        XMLWriteMode = before;
        return buf.data();
    }
    billfile::TParsed Parse08(bool AAutoFB, const QString& AName = QStringLiteral("专业分部L01"))
    {
        // SetData has to come first, as it tells the new exporter which project to write, whether
        // to form the sections by itself and which section name to use otherwise.
        auto parsed = ReadBack(Body([&](TCaSZPrjocet& e, QIODevice* s) {
            e.SetData(&Project, AAutoFB, AName);
            e.ExportSZWJ(s);
        }),
                               "gb2312");
        // EXPECT and not ASSERT, because an ASSERT returns without a value and does not compile in
        // a function that returns one.
        EXPECT_TRUE(parsed.Ok) << parsed.Error.toStdString();
        return parsed;
    }
    // Collects one attribute over all elements of a tag, in document order. An element without the
    // attribute still takes its place, with the marker text of Attr, so the length is the number
    // of elements.
    static QStringList Names(const billfile::TParsed& AParsed, const char* ATag, const char* AAttr)
    {
        QStringList names;
        for (const auto* e : AParsed.All(QString::fromLatin1(ATag)))
            names << e->Attr(QString::fromLatin1(AAttr));
        return names;
    }

    // Declared before Project and therefore destroyed after it.
    testsupport::TTestQDDELibs Libs;
    TTestProject Project;
    TCaQDDEItemList* List = nullptr;
    TTestItemList* Lines = nullptr;
    // The lines keep plain pointers to these objects. Holding them by unique_ptr keeps their
    // addresses fixed while the vector grows.
    std::vector<std::unique_ptr<TFloorSummary>> Summaries;
};

TEST_F(BillFileTreeTest, NoFlaggedItemGivesThePlaceholdersOfEachVersion)
{
    // An item that is there but not flagged, rather than an empty list, shows that the print flag
    // alone keeps it out of the file.
    AddListing(QStringLiteral("030411001"), QStringLiteral("配管"), false);
    const auto p08 = Parse08(true);
    EXPECT_EQ(p08.Outline(), FixtureOutline("empty08.outline"));
    const auto p06 = ReadBack(Body([&](TCaSZPrjocet& e, QIODevice* s) {
        e.SetData(&Project, true, QString());
        e.ExportSZWJ_06(s);
    }),
                              "gb2312");
    ASSERT_TRUE(p06.Ok) << p06.Error.toStdString();
    EXPECT_EQ(p06.Outline(), FixtureOutline("empty06.outline"));
    // Fixed values of the 2008 file.
    const auto& gcms = p08.Elements[p08.IndexOf(QStringLiteral("GCMS"))];
    EXPECT_EQ(gcms.Attr(QStringLiteral("GCMC")), QStringLiteral("工程A"));
    EXPECT_EQ(gcms.Attr(QStringLiteral("JJLX")), QStringLiteral("工程量清单计价"));
    const auto& dwgc = p08.Elements[p08.IndexOf(QStringLiteral("DWGC"))];
    EXPECT_EQ(dwgc.Attr(QStringLiteral("DWGCMC")), QStringLiteral("安装单位工程"));
    EXPECT_EQ(dwgc.Attr(QStringLiteral("ZYLB")), QStringLiteral("安装工程"));
    const auto& dwgc06 = p06.Elements[p06.IndexOf(QStringLiteral("DWGC"))];
    EXPECT_EQ(dwgc06.Attr(QStringLiteral("XH")), QStringLiteral("U01"));
    EXPECT_EQ(dwgc06.Attr(QStringLiteral("ZYLB")), QStringLiteral("安装"));
}

TEST_F(BillFileTreeTest, TheEmptyBodiesAreTheExpectedBytes)
{
    // Pointers to the two export methods let both versions run through the same comparison.
    const struct {
        void (TCaSZPrjocet::*Write)(QIODevice*);
        const char* Expected;
    } cases[] = {{&TCaSZPrjocet::ExportSZWJ, "empty08.body"}, {&TCaSZPrjocet::ExportSZWJ_06, "empty06.body"}};
    for (const auto& c : cases) {
        // The exporter of no project: the name, compiler and date are empty.
        const QByteArray body = Body([&](TCaSZPrjocet& e, QIODevice* s) { (e.*c.Write)(s); });
        const QString expected =
            QString::fromUtf8(testsupport::ReadFileBytes(testsupport::FixtureDir() + QStringLiteral("/bills/") + QLatin1String(c.Expected)));
        // With an empty fixture the comparison would cover the wrapper alone, so the test stops
        // here.
        ASSERT_FALSE(expected.isEmpty());
        QStringEncoder gb2312("GB2312");
        // The fixture is kept in UTF-8 and encoded here. Comparing bytes also covers attribute
        // values and spacing, which an outline leaves out.
        EXPECT_EQ(body, "<GCZJWJ>" + QByteArray(gb2312.encode(expected)) + "</GCZJWJ>") << c.Expected;
    }
}

TEST_F(BillFileTreeTest, ItemsAreFiledBySectionInOrderOfTheirFirstItem)
{
    // WorkSizes holds the number of bill items in each section of Works, in the same order.
    struct TCase {
        bool AutoFB;
        QStringList Works, Measures;
        QList<int> WorkSizes;
    } cases[] = {
        {true,
         {QStringLiteral("智能化安装工程"), QStringLiteral("电气设备安装工程"), QStringLiteral("补充清单分部")},
         {QStringLiteral("安全文明施工"), QStringLiteral("夜间施工")},
         {1, 2, 2}},
        {false, {QStringLiteral("我的分部")}, {QStringLiteral("安全文明施工"), QStringLiteral("夜间施工")}, {5}},
    };
    // With AutoFB the first item opens the 0305 section, which keeps one item. 030411001 and
    // 030412001 share the 0304 section. 990000001 and cs9900001 match no type and go to the
    // supplementary section, which gives 1, 2, 2. Without AutoFB the same five items fill the one
    // named section. The two measure items are filed apart in both cases.
    AddListing(QStringLiteral("030501001"), QStringLiteral("网络"));
    AddListing(QStringLiteral("030411001"), QStringLiteral("配管"));
    AddListing(QStringLiteral("CS0100001"), QStringLiteral("文明"));
    AddListing(QStringLiteral("030412001"), QStringLiteral("灯具"));
    AddListing(QStringLiteral("990000001"), QStringLiteral("无类型"));
    AddListing(QStringLiteral("cs0200001"), QStringLiteral("夜间"));
    // "cs" without a bill-type row is no measure item.
    AddListing(QStringLiteral("cs9900001"), QStringLiteral("无行"));
    // Its type 0304 has a section already, so if the flag were ignored the size of that section
    // would be 3 instead of 2.
    AddListing(QStringLiteral("030413001"), QStringLiteral("未选"), false);
    for (const TCase& c : cases) {
        const auto parsed = Parse08(c.AutoFB, QStringLiteral("我的分部"));
        EXPECT_EQ(Names(parsed, "FXGC", "FXGCMC"), c.Works);
        EXPECT_EQ(Names(parsed, "CSFXGC", "FXGCMC"), c.Measures);
        QList<int> sizes;
        // IndexOf gives Elements.size() when no further section follows, which ends the loop.
        // Searching from i + 1 keeps it from finding the same section again.
        for (size_t i = parsed.IndexOf(QStringLiteral("FXGC")); i < parsed.Elements.size();
             i = parsed.IndexOf(QStringLiteral("FXGC"), i + 1)) {
            int n = 0;
            // Counts the items at any depth below the section and stops at the first element that
            // is not deeper. The comparison adds 1 for a match and 0 otherwise.
            for (size_t k = i + 1; k < parsed.Elements.size() && parsed.Elements[k].Depth > parsed.Elements[i].Depth; ++k)
                n += parsed.Elements[k].Tag == QStringLiteral("QDXM");
            sizes << n;
        }
        EXPECT_EQ(sizes, c.WorkSizes);
        EXPECT_TRUE(Names(parsed, "QDXM", "XMMC").contains(QStringLiteral("网络")));
        EXPECT_FALSE(Names(parsed, "QDXM", "XMMC").contains(QStringLiteral("未选")));
    }
}

TEST_F(BillFileTreeTest, SectionsAndTheirItemsInBothVersions)
{
    // The name holds characters that XML reserves. It can come back unchanged below only if the
    // export escapes them.
    TCaListing* lamp = AddListing(QStringLiteral("030412001"), QStringLiteral("灯具&开关<1>"));
    // The second entry contains a blank, and so it comes out in quotes in the comma-separated
    // GCNR.
    lamp->WorkContent() = {QStringLiteral("安装"), QStringLiteral("接 线")};
    lamp->CharactorList()->AddCharactorItem(QStringLiteral("型号"))->SetContent(QStringLiteral("A1"));
    // A characteristic without content is left out and takes no number: the third one is expected
    // as 2, not 3.
    lamp->CharactorList()->AddCharactorItem(QStringLiteral("空"));
    lamp->CharactorList()->AddCharactorItem(QStringLiteral("规格"))->SetContent(QStringLiteral("B2"));
    TCaQuota* quota = AddQuota(lamp, QStringLiteral("T123"));
    quota->SetSpec(QStringLiteral("安装"));
    // Not flagged, so DEBH is expected from the first quota alone in both versions.
    AddQuota(lamp, QStringLiteral("2-9"), false);
    AddListing(QStringLiteral("CS0100001"), QStringLiteral("文明"));
    Project.SetName(QStringLiteral("A&B"));
    // The option list is a global. It is moved aside and replaced by one whose only entry maps the
    // specification 安装 to 03, the specification the quota above was given.
    std::unique_ptr<TOptionList> saved = std::move(SysOptionList);
    SysOptionList = std::make_unique<TOptionList>();
    SysOptionList->AddItem(QStringLiteral("定额专业编号"))->AddItem(QStringLiteral("安装"), QStringLiteral("03"));

    const auto p08 = Parse08(true);
    const auto p06 = ReadBack(Body([&](TCaSZPrjocet& e, QIODevice* s) {
        e.SetData(&Project, true, QString());
        e.ExportSZWJ_06(s);
    }),
                              "gb2312");
    // Put back before the first ASSERT, because a failing ASSERT leaves the test at once and the
    // replacement would stay in place for the tests that follow.
    SysOptionList = std::move(saved);
    ASSERT_TRUE(p06.Ok) << p06.Error.toStdString();
    EXPECT_EQ(p08.Outline(p08.IndexOf(QStringLiteral("FXGC"))), FixtureOutline("section08.outline"));
    EXPECT_EQ(p06.Outline(p06.IndexOf(QStringLiteral("FXGC"))), FixtureOutline("section06.outline"));
    EXPECT_EQ(p08.Outline(p08.IndexOf(QStringLiteral("CSFXGC"))), FixtureOutline("measure08.outline"));
    EXPECT_EQ(p06.Outline(p06.IndexOf(QStringLiteral("CSFXGC"))), FixtureOutline("measure06.outline"));
    EXPECT_EQ(p08.Elements[p08.IndexOf(QStringLiteral("GCMS"))].Attr(QStringLiteral("GCMC")), QStringLiteral("A&B"));
    const auto& item = p08.Elements[p08.IndexOf(QStringLiteral("QDXM"))];
    // The nine-digit code of the item is followed by a three-digit number, here 001.
    EXPECT_EQ(item.Attr(QStringLiteral("XMBM")), QStringLiteral("030412001001"));
    EXPECT_EQ(item.Attr(QStringLiteral("XMMC")), QStringLiteral("灯具&开关<1>"));
    EXPECT_EQ(item.Attr(QStringLiteral("GCNR")), QStringLiteral("安装,\"接 线\""));
    EXPECT_EQ(item.Attr(QStringLiteral("XMTZ")), QStringLiteral("1.型号:A1//2.规格:B2"));
    // In the 2008 file the leading T of T123 gives way to the 03 from the option list. The 06 file
    // keeps the code as it was entered.
    EXPECT_EQ(Names(p08, "DEXM", "DEBH"), QStringList{QStringLiteral("03123")});
    EXPECT_EQ(Names(p06, "DEXM", "DEBH"), QStringList{QStringLiteral("T123")});
}

TEST_F(BillFileTreeTest, WithoutUsableLibraryTheUnitProjectStaysEmpty)
{
    // The item is flagged and its code has a type in the usual library, so only the library chosen
    // below can be the reason for an empty unit.
    AddListing(QStringLiteral("030411001"), QStringLiteral("配管"));
    // The first name gets a library without rows, made with the last argument false; the second is
    // never created. Both must lead to the same outline as a project without flagged items.
    for (const QString& lib : {QStringLiteral("无INI"), QStringLiteral("不存在")}) {
        if (lib == QStringLiteral("无INI"))
            Libs.MakeListLib(lib, {}, false);
        CurListLibName = lib;
        const auto parsed = Parse08(true);
        EXPECT_EQ(parsed.Outline(), FixtureOutline("empty08.outline")) << lib.toStdString();
    }
}

TEST_F(BillFileTreeTest, BudgetUnitProjectsPerFloorType)
{
    TCaListing* other = AddListing(QStringLiteral("030411001"), QStringLiteral("配管"));
    SetFloorType(other, 2);
    // This item has the type above ground but is not flagged. It must not bring about a unit of
    // that type.
    TCaListing* notPrinted = AddListing(QStringLiteral("030412001"), QStringLiteral("灯具"), false);
    SetFloorType(notPrinted, 1);
    // Checks the set-up itself: the type must be reachable from the item through its line and
    // summary, or the units below would prove nothing.
    ASSERT_EQ(other->GetFloorTypes(0), QStringLiteral("其它工程"));
    // Exports the units of one floor type, or of every type for 全部, with A06 choosing the version.
    const auto budget = [&](const QString& AType, bool A06) {
        auto parsed = ReadBack(Body([&](TCaSZPrjocet& e, QIODevice* s) {
            e.SetDataForBudget(&Project, true, QString(), AType);
            A06 ? e.ExportSZWJ_06ForBudget(s) : e.ExportSZWJForBudget(s);
        }),
                               "gb2312");
        EXPECT_TRUE(parsed.Ok) << parsed.Error.toStdString();
        return parsed;
    };
    // Above ground without such items: the fee block and SBF alone.
    const auto above = budget(QStringLiteral("地上工程"), false);
    EXPECT_EQ(above.Outline(above.IndexOf(QStringLiteral("DXGC"))),
              QStringLiteral("DXGC XH DXGCMC JE AQWMF GF\n DXGCF\n SBF\n"));
    for (bool is06 : {false, true}) {
        const auto all = budget(QStringLiteral("全部"), is06);
        // Two items with different types exist, but only one of them is flagged, hence a single
        // unit.
        ASSERT_EQ(all.All(QStringLiteral("DWGC")).size(), 1u);
        const auto* unit = all.All(QStringLiteral("DWGC")).front();
        EXPECT_EQ(unit->Attr(QStringLiteral("XH")), is06 ? QStringLiteral("U01") : QStringLiteral("1"));
        EXPECT_EQ(unit->Attr(QStringLiteral("DWGCMC")), QStringLiteral("其它工程"));
        // The list is in document order, so the element right behind DXGCF is its first child, the
        // fee row of the only unit. Its number must agree with that of the unit.
        const auto& fee = all.Elements[all.IndexOf(QStringLiteral("DXGCF")) + 1];
        EXPECT_EQ(fee.Attrs, (QList<std::pair<QString, QString>>{{"XH", unit->Attr(QStringLiteral("XH"))},
                                                                 {"XMMC", QStringLiteral("其它工程")},
                                                                 {"FL", "0"},
                                                                 {"JE", "0"},
                                                                 {"JSBF", ""}}));
        // The item and the measure placeholder.
        EXPECT_EQ(Names(all, "QDXM", "XMMC"), (QStringList{QStringLiteral("配管"), QString()}));
        // Version's own tail.
        EXPECT_EQ(all.IndexOf(QStringLiteral("LXXM")) < all.Elements.size(), is06);
        // IndexOf looks at tags only, so the attribute GF of DXGC does not count here. An index
        // below the size means that the element is present.
        EXPECT_EQ(all.IndexOf(QStringLiteral("GF")) < all.Elements.size(), !is06);
    }
    // Units follow the floor-type order, whatever the order of the items.
    TCaListing* under = AddListing(QStringLiteral("030413001"), QStringLiteral("接地"));
    // Added last, yet its type comes first, so the new unit takes U01 and the earlier one moves on
    // to U02.
    SetFloorType(under, 0);
    const auto two = budget(QStringLiteral("全部"), true);
    EXPECT_EQ(Names(two, "DWGC", "DWGCMC"), (QStringList{QStringLiteral("地下工程"), QStringLiteral("其它工程")}));
    EXPECT_EQ(Names(two, "DWGC", "XH"), (QStringList{QStringLiteral("U01"), QStringLiteral("U02")}));
    // A type that no item has gives no unit at all, and the file still parses.
    EXPECT_TRUE(budget(QStringLiteral("别的"), false).All(QStringLiteral("DWGC")).empty());
}

TEST_F(BillFileTreeTest, ValuationXmlOfTheTree)
{
    TCaListing* lamp = AddListing(QStringLiteral("030412001"), QStringLiteral("灯具"));
    lamp->CharactorList()->AddCharactorItem(QStringLiteral("型号"))->SetContent(QStringLiteral("A1"));
    TCaQuota* quota = AddQuota(lamp, QStringLiteral("2-1"));
    AddQuota(lamp, QStringLiteral("2-2"), false);
    // One row for each kind of adjustment. Only the first gives an autoAdj, with the input 5 above
    // the base 2. The others have an input below the base, an equal input with Minus set, or a
    // type other than A.
    struct TAdj {
        const char* Type;
        const char* Base;
        const char* Input;
        bool Minus;
    } adjusts[] = {{"A", "2", "5", false}, {"A", "5", "2", false}, {"A", "5", "5", true}, {"S", "", "", false},
                   {"X", "1", "9", false}};
    for (const TAdj& a : adjusts) {
        auto adjust = std::make_unique<TCaAdjust>();
        adjust->SetAdjustType(QString::fromLatin1(a.Type));
        adjust->SetName(QStringLiteral("调整") + QString::fromLatin1(a.Base));
        adjust->SetBase(QString::fromLatin1(a.Base));
        adjust->SetInput(QString::fromLatin1(a.Input));
        adjust->SetMinus(a.Minus);
        // The owner is the adjustment list of the quota, the same object that takes the adjustment
        // in the next step.
        adjust->SetOwner(quota->AdjustList());
        ASSERT_GE(quota->AdjustList()->IOwningList::Add(std::move(adjust)), 0);
    }
    // The measure item is the second Listing of the file. It has no characteristics, so its
    // character attribute is expected to be empty.
    AddListing(QStringLiteral("CS0100001"), QStringLiteral("文明"));
    const QByteArray bytes = Body(
        [&](TCaSZPrjocet& e, QIODevice* s) {
            e.SetData(&Project, true, QString());
            e.ExportToValuation(s);
        },
        1);
    // The opening tag written by Body has 8 characters and the closing one 9, so the cut below
    // starts at 8 and drops 17 in total. A change to the root name in Body must be followed there.
    const QString text = QString::fromUtf8(bytes);
    // The wrapper of Body is not part of it.
    const auto parsed = ReadBack(text.mid(8, text.size() - 17).toUtf8(), "utf-8");
    ASSERT_TRUE(parsed.Ok) << parsed.Error.toStdString() << text.toStdString();
    EXPECT_EQ(parsed.Outline(), FixtureOutline("valuation.outline"));
    EXPECT_EQ(parsed.Elements[0].Attr(QStringLiteral("name")), QStringLiteral("工程A"));
    EXPECT_EQ(Names(parsed, "UnitProject", "name"), QStringList{QStringLiteral("单位工程")});
    EXPECT_EQ(Names(parsed, "SpecListing", "name"), QStringList{QStringLiteral("电气设备安装工程")});
    EXPECT_EQ(Names(parsed, "autoAdj", "base"), QStringList{QStringLiteral("2")});
    // Tags are compared with case: SpecListing above is the section of the work items, while
    // Speclisting is the one under StepCost and has an empty name.
    EXPECT_EQ(Names(parsed, "Speclisting", "name"), QStringList{QString()});
    // The valuation file joins name and content with an equals sign and without a number, unlike
    // XMTZ in the bill file.
    EXPECT_EQ(Names(parsed, "Listing", "character"), (QStringList{QStringLiteral("型号=A1"), QString()}));
}

TEST_F(BillFileTreeTest, NoFlaggedItemGivesAnEmptyValuationUnit)
{
    // No item is added here at all. The containers GroupListing, StepCost and Speclisting are
    // still expected, in exactly these bytes.
    const QByteArray bytes = Body(
        [&](TCaSZPrjocet& e, QIODevice* s) {
            e.SetData(&Project, true, QString());
            e.ExportToValuation(s);
        },
        1);
    EXPECT_EQ(QString::fromUtf8(bytes),
              QStringLiteral("<GCZJWJ><Project name=\"工程A\" type=\"清单计价\"><SubProject name=\"单项工程S01\">"
                             "<UnitProject name=\"单位工程\" type=\"安装\"><GroupListing></GroupListing><StepCost>"
                             "<Speclisting name=\"\"></Speclisting></StepCost></UnitProject></SubProject></Project>"
                             "</GCZJWJ>"));
}

// A device that takes a number of bytes and then fails.
class TFullDevice : public QIODevice {
public:
    // Opens itself, since QIODevice refuses to write to a device that is not open.
    explicit TFullDevice(qint64 ARoom) : FRoom(ARoom) { open(QIODevice::WriteOnly); }
    // Holds the accepted bytes only; its size is what counts against the room.
    QByteArray Data;

protected:
    // QIODevice declares it pure virtual, so it has to exist even though the device is only
    // written to.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* AData, qint64 ALen) override
    {
        // A block that does not fit is refused as a whole. With room for 10 and 8 bytes stored, a
        // block of 5 would make 13, so the write fails and the 8 bytes stay.
        if (Data.size() + ALen > FRoom)
            return -1;
        Data.append(AData, ALen);
        return ALen;
    }

private:
    qint64 FRoom;
};

TEST_F(BillFileTreeTest, AFailedWriteRaisesAndLeavesTheProjectAlone)
{
    // The codes run from 030411000 to 030411019. The many items make the file long enough for even
    // the largest room below to run out.
    for (int i = 0; i < 20; ++i)
        AddQuota(AddListing(QStringLiteral("030411%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("配管")),
                 QStringLiteral("2-1"));
    // The three sizes let the write fail at different places, from the very start of the file to
    // well inside it.
    for (qint64 room : {qint64(10), qint64(3000), qint64(9000)}) {
        TFullDevice full(room);
        TCaSZPrjocet exporter;
        exporter.SetData(&Project, true, QString());
        EXPECT_THROW(exporter.ExportSZWJ(&full), EWriteError) << room;
        // The exception must not leave the project in another status than the one it had while
        // running.
        EXPECT_EQ(Project.GetPrjStatus(), psRunning);
    }
}

TEST(GB2312StreamTest, CharactersGB2312LacksBecomeQuestionMarks)
{
    // Each character that is replaced gives one question mark: two for the two traditional forms,
    // and also just one for the emoji, although it takes two UTF-16 units.
    const struct {
        QString Text;
        QString Expected;
    } cases[] = {
        {QStringLiteral("配管abc"), QStringLiteral("配管abc")},
        // Traditional forms are in code page 936 but not in GB2312; the emoji is in neither.
        {QStringLiteral("電纜x"), QStringLiteral("??x")},
        {QStringLiteral("a😀b"), QStringLiteral("a?b")},
        {QStringLiteral("ⅰ·—"), QStringLiteral("?·—")},
    };
    for (const auto& c : cases) {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        TGB2312Stream stream(&buf);
        WriteXMLText(&stream, c.Text, 0);
        QStringDecoder gb2312("GB2312");
        (void)gb2312.decode(buf.data());
        EXPECT_FALSE(gb2312.hasError()) << c.Text.toStdString();
        // GBK contains all of GB2312 and more. A character that slipped through the filter would
        // show up here as itself instead of as a question mark.
        const QString back = QStringDecoder("GBK").decode(buf.data());
        EXPECT_EQ(back, c.Expected) << c.Text.toStdString();
    }
}

TEST(GB2312StreamTest, EveryCellItKeepsIsReadByAStrictGB2312Reader)
{
    QByteArray cells = "<a b=\"";
    int count = 0;
    // Tries all 94 by 94 cells and puts the accepted ones into a single attribute value. Both
    // bytes are 0xA1 or higher, so none of them can be taken for a quote or an angle bracket.
    for (int lead = 0xA1; lead <= 0xFE; ++lead)
        for (int trail = 0xA1; trail <= 0xFE; ++trail)
            if (TGB2312Stream::IsGB2312Pair(quint8(lead), quint8(trail))) {
                cells.append(char(lead)).append(char(trail));
                ++count;
            }
    cells += "\"/>";
    // GB2312 has 7445 characters.
    EXPECT_GE(count, 7400);
    EXPECT_LE(count, 7445);
    // The bounds above catch a filter that refuses too much. This catches one that accepts too
    // much, since a single pair unknown to the strict decoder makes the whole reading fail.
    const auto parsed = ReadBack(cells, "gb2312");
    EXPECT_TRUE(parsed.Ok) << parsed.Error.toStdString();
}

} // namespace
#include "BillFileTreeTest.moc"
