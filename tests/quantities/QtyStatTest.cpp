// Quantity lines: a summary's sums carried into real bill and quota items of the project,
// their texts, calculation, messages and the "QS"/"QSL" elements.
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/expressions/unCaExprTransMaker.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include "BusiModel/foundation/unCaUnitExchanger.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "CondTestSupport.h"
#include <QMetaProperty>

using namespace condtest;

namespace {

// Fixture for quantity lines. SetUp puts a summary list and a bill list into the project and hands
// the unit table to the line class. Summary and Bill fill those lists, and NewLine adds a line
// that is not yet bound to an item. The tests bind lines to bill items, calculate, and read the
// result from both sides. The raw pointers kept here refer to objects handed over through AddNew.
class QtyStatTest : public CondTest {
protected:
    void SetUp() override
    {
        // A failed ASSERT here leaves SetUp and skips the test body, but TearDown still runs.
        TCaStbFile file;
        ASSERT_EQ(file.ReadFromXMLFile(testsupport::DataDir() + U("/系统数据/SysData.stb")), 0);
        FUnits.ReadOptionFromStbFile(&file);
        // The exchanger is registered for the whole class by address, so FUnits must be filled
        // first and must outlive its registration.
        TCaCompQtyStat::SetUnitExchanger(&FUnits);
        FSummaries = Build(FPrj);
        FBills = FPrj.AddNew(std::make_unique<TCaQDDEItemList>());
        // The bill list is registered by name for the tests in general. The summary list is not;
        // the first test registers it itself before it asks for a recalculation.
        FPrj.FLists.insert(U("QDDEItemList"), FBills);
    }
    // Takes the address of FUnits out of the class before this fixture is destroyed, so that a
    // later test does not reach a dead object.
    void TearDown() override { TCaCompQtyStat::SetUnitExchanger(nullptr); }
    static TCaCompSummaryList* Build(TTestProject& APrj)
    {
        return APrj.AddNew(std::make_unique<TCaCompSummaryList>());
    }
    TCaComponent* Comp(const QString& AName, const QString& AQty)
    {
        // The quantity parameter gets the unit m and is calculated at once, so the component has
        // its value before it is filed in a summary.
        TCaComponent* comp = NewComp(AName);
        AddResult(comp, ParamCodeQuantity, AQty, U("m"));
        (void)comp->Calc();
        return comp;
    }
    // A summary of components with the given quantities.
    TCaCompSummary* Summary(const QString& AName, std::initializer_list<const char*> AQtys, TCaCompSummaryList* AList = nullptr)
    {
        TCaCompSummaryList* list = AList ? AList : FSummaries;
        for (const char* qty : AQtys)
            list->UpdateData(Comp(AName, U(qty)), true);
        // This is the last summary of the list, not a search by name. Components of one name share
        // a summary, so a test passes a new name in each call; an empty AQtys on an empty list
        // would ask for index -1.
        return list->GetSummary(list->Count() - 1);
    }
    // A bill item of the project's bill list with its quotas.
    TCaListing* Bill(const QString& ACode, const QString& AUnits, int AQuotas = 0)
    {
        auto bill = std::make_unique<TCaListing>();
        bill->SetCode(ACode);
        bill->SetUnits(AUnits);
        TCaListing* raw = bill.get();
        // The raw pointer is taken before release gives the item away, so the caller can go on
        // using it.
        EXPECT_GE(FBills->AddListing(bill.release()), 0);
        for (int i = 0; i < AQuotas; ++i) {
            auto quota = std::make_unique<TCaQuota>();
            quota->SetCode(U("2-%1").arg(i));
            // The quotas take the bill item's units and are therefore divided by the same unit
            // coefficient as the bill item, as the 0.155 in the first test shows.
            quota->SetUnits(AUnits);
            quota->SetOwner(raw);
            // The qualified name selects the Add that takes a unique_ptr, as opposed to the Add
            // with a plain object pointer.
            EXPECT_GE(raw->IOwningList::Add(std::move(quota)), 0);
        }
        return raw;
    }
    // Adds a line without CreateNewCompQtyStatByListing, so it starts with no bill item and no sub
    // lines. The owner may be a line list or another line, in which case the result is a sub line.
    static TCaCompQtyStat* NewLine(TCaBaseItemList* AOwner)
    {
        auto line = std::make_unique<TCaCompQtyStat>();
        line->SetOwner(AOwner);
        TCaCompQtyStat* raw = line.get();
        EXPECT_GE(AOwner->IOwningList::Add(std::move(line)), 0);
        return raw;
    }

    TCaUnitExchanger FUnits;
    TCaCompSummaryList* FSummaries = nullptr;
    TCaQDDEItemList* FBills = nullptr;
};

} // namespace

TEST_F(QtyStatTest, ASummaryBoundThroughALineGivesItsBillItemTheSumTimesCoefficientOverUnitCoefficient)
{
    TCaCompSummary* summary = Summary(U("管"), {"12.5", "3"});
    ASSERT_EQ(summary->CompCount(), 2);
    TCaListing* bill = Bill(U("030411001"), U("100m"), 2);
    // Creates the line together with one sub line per quota and binds each of them.
    TCaCompQtyStat* line = summary->GetCompQtyStatList()->CreateNewCompQtyStatByListing(bill);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->Count(), 2);
    EXPECT_EQ(line->GetSubStat(1)->GetStatItem(), bill->GetQuota(1)) << "in the bill item's quota order";
    EXPECT_EQ(summary->GetCompQtyStatList()->CreateNewCompQtyStatByListing(bill), nullptr) << "a bill item once";
    QList<TObject*> all;
    // The collected items must include the line itself, since nothing else in this test gives it a
    // sum code.
    line->GetAllQtyStatItems(all);
    for (TObject* obj : all)
        static_cast<TCaCompQtyStat*>(obj)->AssignSumCode(ParamCodeQuantity);
    // The coefficient belongs to this line alone. The sub lines keep 1, which is why the quota
    // below ends at 15.5 / 100 = 0.155.
    line->SetAdjCoefExpr(U("1.05"));
    EXPECT_EQ(summary->UpdateQtyStat(), 0);

    EXPECT_DOUBLE_EQ(line->GetUnitCoef(), 100) << "from the unit table: 100m against m";
    EXPECT_EQ(line->GetQtyExprWithCoef(), U("((12.5+3)*1.05)/100"));
    // 12.5 + 3 = 15.5, times 1.05 is 16.275, over the unit coefficient 100 is 0.16275.
    EXPECT_DOUBLE_EQ(line->GetQty(), 0.16275);
    EXPECT_EQ(line->GetDisPlayQty(), U("0.16275"));
    EXPECT_DOUBLE_EQ(bill->GetQty(), 0.16275);
    EXPECT_DOUBLE_EQ(static_cast<TCaStatItem*>(bill->GetQuota(0))->GetQty(), 0.155) << "its own coefficient 1";
    EXPECT_EQ(line->GetStatID(), bill->GetStatID());

    // A component edit reaches the bill item after recalculation.
    TCaComponent* first = Supports<TCaComponent>(summary->GetComp(0));
    FPrj.FLists.insert(U("CompSummaryList"), FSummaries);
    first->GetParamList()->GetItemByCode(ParamCodeQuantity)->SetParamExpr(U("27"));
    (void)first->Calc();
    // Setting the flag is enough: UpdateQtyStat is not called again, yet the reads below see the
    // edit. 27 + 3 = 30, times 1.05 is 31.5, over 100 is 0.315.
    FSummaries->SetCalcQtyFlag();
    EXPECT_EQ(line->GetDisPlayQty(), U("0.315"));
    EXPECT_DOUBLE_EQ(bill->GetQty(), 0.315);

    // Deleting the last line bound to the bill item removes the item.
    summary->GetCompQtyStatList()->Delete(0);
    EXPECT_EQ(FBills->Count(), 0);
}

TEST_F(QtyStatTest, ABillItemAddsItsLinesAndListsTheirExpressionsLastFirst)
{
    TCaListing* bill = Bill(U("030412001"), U("m"));
    std::vector<TCaCompQtyStat*> lines;
    // Two summaries with one line each are bound to the same bill item, so its quantity has to be
    // gathered across summaries.
    for (const auto& [name, qty] : {std::pair{"A", "1.0000004"}, std::pair{"B", "2"}}) {
        TCaCompSummary* s = Summary(U(name), {qty});
        TCaCompQtyStat* line = NewLine(s->GetCompQtyStatList());
        line->SetStatItem(bill);
        line->AssignSumCode(ParamCodeQuantity);
        lines.push_back(line);
    }
    FPrj.FPrecisions.insert(U("ParamValue"), -7);
    // The plain sum is 3.0000004; the expected 3 needs the small tail to be rounded away.
    EXPECT_DOUBLE_EQ(bill->GetQty(), 3);

    // Three lines of one summary, told apart by their coefficients.
    TCaListing* other = Bill(U("030412002"), U("m"));
    TCaCompSummary* c = Summary(U("C"), {"4"});
    // Emptied so that the indexes 0 to 2 below mean the three lines of the second bill item.
    lines.clear();
    for (const char* coef : {"1", "2", "3"}) {
        TCaCompQtyStat* line = NewLine(c->GetCompQtyStatList());
        line->SetStatItem(other);
        line->AssignSumCode(ParamCodeQuantity);
        line->SetAdjCoefExpr(U(coef));
        (void)line->Calc();
        lines.push_back(line);
    }
    // The expected text is put together from the lines' own getter, so this checks the order
    // (coefficients 3, 2, 1) and the plus signs between the parts, not the wording of each part.
    EXPECT_EQ(other->GetTotalQtyExpr(), lines[2]->GetQtyExprWithCoefErr() + U("+") + lines[1]->GetQtyExprWithCoefErr() +
                                            U("+") + lines[0]->GetQtyExprWithCoefErr());
}

TEST_F(QtyStatTest, ALineWithoutSummaryOrItem)
{
    // The list stands outside any project and summary, so each getter below has to answer from its
    // fallback.
    TCaCompQtyStatList loose;
    TCaCompQtyStat* line = NewLine(&loose);
    line->SetName(U("自有"));
    EXPECT_DOUBLE_EQ(line->GetQty(), 0);
    // The message appears in the display texts only. The number stays 0 and the expression "0", so
    // code that calculates with them still gets valid input.
    EXPECT_EQ(line->GetDisPlayQty(), U("未找到合计项名"));
    EXPECT_EQ(line->GetDisPlayMathExpr(), U("未找到合计项名"));
    EXPECT_EQ(line->GetQtyExprWithCoef(), U("0"));
    // Without units the coefficient falls back to 1, which leaves a quantity unchanged when
    // divided by it.
    EXPECT_DOUBLE_EQ(line->GetUnitCoef(), 1);
    EXPECT_EQ(line->GetUnits(), QString());
    EXPECT_EQ(line->GetCode(), QString());
    EXPECT_EQ(line->GetName(), U("自有"));
    EXPECT_EQ(line->GetDisplayName(), U("自有"));
    // The result 0 does not mean that anything was calculated; Calced stays false and tells the
    // two cases apart.
    EXPECT_EQ(loose.Calc(), 0) << "a list not under a summary calculates nothing";
    EXPECT_FALSE(loose.Calced());
}

TEST_F(QtyStatTest, QuotaLinesFallBackToTheQuantitySumAndSubLinesToTheirParentsCode)
{
    TCaCompSummary* summary = Summary(U("灯"), {"2"});
    TCaListing* bill = Bill(U("030412001"), U("m"), 1);
    TCaCompQtyStat* line = summary->GetCompQtyStatList()->CreateNewCompQtyStatByListing(bill);
    line->AssignSumCode(ParamCodeQuantity);
    TCaCompQtyStat* sub = line->GetSubStat(0);
    EXPECT_EQ(sub->GetParSumCode(), ParamCodeQuantity);
    // The code is stored as given and resolved only when it is used. As the summary cannot answer
    // for 长度, GetSumCode falls back to the quantity code and GetQty gives the sum 2.
    sub->SetSumCode(U("长度"));
    EXPECT_EQ(sub->GetStoredSumCode(), U("长度"));
    EXPECT_EQ(sub->GetSumCode(), ParamCodeQuantity) << "no such condition with units in the summary";
    EXPECT_DOUBLE_EQ(sub->GetQty(), 2);
}

TEST_F(QtyStatTest, NotesAreCentredForTheirColumn)
{
    TCaCompQtyStat line;
    // Blanks depend on the width left over. Two characters in a column of seven leave five, giving
    // two blanks on each side; one left over gives one on each side, so the result is wider than
    // the column. With nothing left over, or with notes longer than the column, a single trailing
    // blank remains.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"ab", "1234567", "  ab  "},
        {"abcde", "123456", " abcde "},
        {"abc", "abc", "abc "},
        {"abcd", "ab", "abcd "},
    };
    for (const auto& [notes, text, expected] : cases) {
        line.SetSysNotes(U(notes));
        EXPECT_EQ(line.GetOffSetNotes(U(text)), U(expected)) << notes << " in " << text;
    }
    // Four calls of SetSysNotes have left the flag off, while a single SetNotes turns it on. The
    // flag thus separates notes set by the system from edited ones.
    EXPECT_FALSE(line.GetNotesModify());
    line.SetNotes(U("x"));
    EXPECT_TRUE(line.GetNotesModify());
}

TEST_F(QtyStatTest, EditsInOtherCaseChangeNothingAndNewExpressionsDropTheSumCode)
{
    TCaCompSummary* summary = Summary(U("灯"), {"2"});
    TCaCompQtyStat* line = NewLine(summary->GetCompQtyStatList());
    line->AssignSumCode(ParamCodeQuantity);
    // A real change of the script drops the stored sum code, so code that wants both must set the
    // script first and the sum code afterwards.
    line->SetCalcScript(U("abc"));
    EXPECT_EQ(line->GetStoredSumCode(), QString());
    line->SetSumCode(ParamCodeQuantity);
    line->SetCalcScript(U("ABC"));
    EXPECT_EQ(line->GetStoredSumCode(), ParamCodeQuantity) << "same script in other letter case";
    // A new line already holds the coefficient expression 1, so this edit changes nothing and the
    // sum code stays.
    line->SetAdjCoefExpr(U("1"));
    EXPECT_EQ(line->GetStoredSumCode(), ParamCodeQuantity);
    // A new quantity expression replaces the sum as the source of the quantity, and the sum code
    // goes with it.
    line->SetQtyExpr(U("5"));
    EXPECT_EQ(line->GetStoredSumCode(), QString());
}

TEST_F(QtyStatTest, AScriptWithoutHandlerCannotRun)
{
    TCaCompSummary* summary = Summary(U("灯"), {"2"});
    TCaCompQtyStat* line = NewLine(summary->GetCompQtyStatList());
    line->AssignSumCode(ParamCodeQuantity);
    // The fixture's project is a plain TTestProject without the ICaScriptExe that TScriptProject
    // adds further down, so there is nothing to run the script.
    line->SetCalcScript(U("Result := 1;"));
    (void)line->Calc();
    EXPECT_EQ(line->ErrType(), ceScriptCantRun);
    EXPECT_EQ(line->ErrProp(), U("CalcScript"));
    EXPECT_FALSE(line->Calced());
    // The error does not stick: once the script is gone, the next Calc resets the error type and
    // marks the line as calculated.
    line->SetCalcScript(QString());
    EXPECT_EQ(line->Calc(), 0);
    EXPECT_EQ(line->ErrType(), ceCorrect);
    EXPECT_TRUE(line->Calced());
}

namespace {

// Runs "ok" and raises for "boom".
class TScriptProject : public TTestProject, public ICaScriptExe {
public:
    // Offers the three outcomes a script can have: 0 for success, an exception, and 1 for other
    // texts.
    qint32 ScriptExecute(TObject*, const QString& vScript) override
    {
        if (vScript == U("boom"))
            throw ECaException(U("脚本失败"));
        return vScript == U("ok") ? 0 : 1;
    }
};

} // namespace

TEST_F(QtyStatTest, AListWhoseMiddleLineRaisesStillCalculatesTheLastAndAnswersMinusOne)
{
    // The handler belongs to the project, so this test needs a project of its own. The list and
    // the component are built here by hand because the fixture's helpers work with FPrj.
    TScriptProject prj;
    TCaCompSummaryList* list = prj.AddNew(std::make_unique<TCaCompSummaryList>());
    auto comp = std::make_unique<TCaComponent>();
    comp->SetName(U("灯"));
    AddResult(comp.get(), ParamCodeQuantity, U("2"), U("m"));
    TCaComponent* raw = prj.AddNew(std::move(comp));
    (void)raw->Calc();
    list->UpdateData(raw, true);
    TCaCompQtyStatList* lines = list->GetSummary(0)->GetCompQtyStatList();
    std::vector<TCaCompQtyStat*> made;
    for (const char* script : {"ok", "boom", ""}) {
        made.push_back(NewLine(lines));
        made.back()->AssignSumCode(ParamCodeQuantity);
        // For "ok" and "boom" this also drops the sum code just assigned; the empty text is no
        // change and leaves it in place.
        made.back()->SetCalcScript(U(script));
    }
    // The exception of the second line does not leave Calc. It turns the answer into -1 and keeps
    // the list uncalculated, although the first and third lines are done.
    EXPECT_EQ(lines->Calc(), -1);
    EXPECT_FALSE(lines->Calced());
    EXPECT_TRUE(made[0]->Calced());
    EXPECT_EQ(made[0]->ErrType(), ceCorrect);
    EXPECT_FALSE(made[1]->Calced());
    EXPECT_TRUE(made[2]->Calced()) << "the line after the failing one";
}

TEST_F(QtyStatTest, WrongChildrenAreRefusedWithTheirMessages)
{
    TCaCompQtyStat line;
    TCaListing notALine;
    // Runs the call and gives back the text of the exception. If nothing is raised, the empty
    // string fails the comparison, so a missing raise is noticed too.
    const auto message = [](auto&& AFunc) {
        try {
            AFunc();
        } catch (const ECaException& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    EXPECT_EQ(message([&] { (void)line.Remove(&notALine); }), U("TCaCompQtyStat的子项必须是TCaCompQtyStat!"));
    EXPECT_EQ(message([&] { (void)line.Extract(&notALine); }),
              U("TCaCompQtyStat的子项必须是TCaCompQtyStat或其派生类!"));
    // Add refuses a wrong type through its result -1, where Remove and Extract raise.
    EXPECT_EQ(line.Add(&notALine), -1);
    TCaCompQtyStatList list;
    TObject plain;
    // The list's message names the wider base class TCaBaseItem, yet its Add below still refuses a
    // bill item, which is not a quantity line.
    EXPECT_EQ(message([&] { (void)list.Remove(&plain); }), U("TCaComponentList的子项必须是TCaBaseItem或其派生类!"));
    EXPECT_EQ(list.Add(&notALine), -1);
    EXPECT_EQ(line.Count(), 0);
}

TEST_F(QtyStatTest, TheElementsReadBackToTheSameBytes)
{
    TCaCompSummary* summary = Summary(U("灯"), {"2"});
    TCaListing* bill = Bill(U("030412001"), U("m"), 1);
    TCaCompQtyStat* line = summary->GetCompQtyStatList()->CreateNewCompQtyStatByListing(bill);
    line->AssignSumCode(ParamCodeQuantity);
    line->SetAdjCoefExpr(U("1.5"));
    // Quotation marks would end an XML attribute early unless they are escaped.
    line->SetNotes(U("说明 \"引号\""));
    // The blank, line break and comma test how the script is encoded. A raw line break in an XML
    // attribute reads back as a blank, so the text would not survive unescaped.
    line->GetSubStat(0)->SetCalcScript(U("a b\nc,d"));
    (void)line->Calc();
    const QByteArray first = WriteXML(summary->GetCompQtyStatList());
    EXPECT_TRUE(first.startsWith("<QSL ID=\"")) << first.constData();

    // The reading side is a fresh project without the bill item, so the statistic ID compared
    // below has to come from the element itself.
    TTestProject other;
    TCaCompQtyStatList& read = *other.AddNew(std::make_unique<TCaCompQtyStatList>());
    SAXReadBytes(first, &read);
    ASSERT_EQ(read.Count(), 1);
    ASSERT_EQ(read.GetStat(0)->Count(), 1);
    EXPECT_EQ(read.GetStat(0)->GetStatID(), bill->GetStatID());
    EXPECT_EQ(read.GetStat(0)->GetSubStat(0)->GetCalcScript(), U("a b\nc,d"));
    EXPECT_DOUBLE_EQ(read.GetStat(0)->GetAdjCoef(), 1.5) << "calculated after reading";
    // Writing again must give identical bytes, which also covers attribute order, escaping and
    // values that no getter above compares.
    EXPECT_EQ(WriteXML(&read), first);
    EXPECT_TRUE(read.Equals(summary->GetCompQtyStatList()));

    TCaCompQtyStat bare;
    // The element has no attribute for the coefficient or for an error, so the reader must leave
    // the defaults: expression 1, value 1, no error.
    SAXReadBytes(U("<QS ID=\"7\" CA=\"true\" CD=\"\" NM=\"n\" SC=\"工程量\" NT=\"\" SID=\"\" CS=\"\"></QS>").toUtf8(), &bare);
    EXPECT_EQ(bare.GetAdjCoefExpr(), U("1"));
    EXPECT_DOUBLE_EQ(bare.GetAdjCoef(), 1);
    EXPECT_TRUE(bare.Calced());
    EXPECT_EQ(bare.ErrType(), ceCorrect);
    EXPECT_EQ(bare.ErrProp(), QString());

    for (const char* missing : {"CA", "CD", "NM", "SC", "NT", "SID", "CS"}) {
        QByteArray text = "<QS ID=\"7\" CA=\"T\" CD=\"\" NM=\"n\" SC=\"\" NT=\"\" SID=\"\" CS=\"\"></QS>";
        // The leading blank and the trailing =" tie the match to a whole attribute name. For SC
        // the text SC=" becomes XSC=", so the element stays well-formed and lacks just that one
        // attribute.
        text.replace(QByteArray(" ") + missing + "=\"", QByteArray(" X") + missing + "=\"");
        TCaCompQtyStat damaged;
        EXPECT_THROW(SAXReadBytes(text, &damaged), ECaException) << missing;
    }
}

TEST_F(QtyStatTest, LinesRelinkByTheirStatisticIDsAndFillTheViewList)
{
    TCaCompSummary* summary = Summary(U("灯"), {"2", "3"});
    TCaListing* bill = Bill(U("030412001"), U("m"), 2);
    bill->SetName(U("普通灯具"));
    TCaCompQtyStat* line = summary->GetCompQtyStatList()->CreateNewCompQtyStatByListing(bill);
    QList<TObject*> all;
    line->GetAllQtyStatItems(all);
    for (TObject* obj : all)
        static_cast<TCaCompQtyStat*>(obj)->AssignSumCode(ParamCodeQuantity);

    TCaListingQuotaViewList view;
    summary->GenQDEViewList(&view);
    // The view has one entry for the bill line, and beneath it one for each of its two quota
    // lines.
    ASSERT_EQ(view.Count(), 1);
    auto* first = dynamic_cast<TCaListingQuotaViewList*>(view.GetItem(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), U("普通灯具"));
    // The sum of the two components, 2 + 3.
    EXPECT_DOUBLE_EQ(first->FQty, 5);
    EXPECT_EQ(first->FSumCode, ParamCodeQuantity);
    EXPECT_EQ(first->Count(), 2) << "a view list per quota line";

    // Unlinked by hand, the lines find their items again by their statistic IDs.
    for (TObject* obj : all)
        static_cast<TCaCompQtyStat*>(obj)->LinkStatItem(nullptr);
    // Removing the links has left the statistic IDs on the lines, and the items still sit in the
    // bill list. The search needs both, and it goes down to the sub lines.
    summary->GetCompQtyStatList()->ResetStatItem();
    EXPECT_EQ(line->GetStatItem(), bill);
    EXPECT_EQ(line->GetSubStat(1)->GetStatItem(), bill->GetQuota(1));
    TCaCompQtyStatList loose;
    loose.ResetStatItem();   // no project: nothing
}

TEST_F(QtyStatTest, TheLighterFilingNeitherLinksBackNorRemoves)
{
    // A second list, kept apart from FSummaries, so that the count of 1 below comes from the
    // simple filing alone.
    TCaCompSummaryList& list = *FPrj.AddNew(std::make_unique<TCaCompSummaryList>());
    TCaComponent* a = Comp(U("灯"), U("1"));
    TCaComponent* b = Comp(U("灯"), U("2"));
    list.UpdateDataSimple(a);
    list.UpdateDataSimple(b);
    // A null component is ignored and makes no summary.
    list.UpdateDataSimple(nullptr);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetSummary(0)->CompCount(), 2);
    EXPECT_TRUE(a->GetCompSummaryIDPath().isEmpty());
    // 1 + 2 = 3; the text ends with a blank after the unit.
    EXPECT_EQ(list.GetSummary(0)->TotalQty(), U("工程量:3m "));
}

TEST_F(QtyStatTest, ScriptOperationsReadTheOwningComponentsParameters)
{
    TCaComponent* comp = Comp(U("管"), U("2.5+1"));
    // The component holds its own line list, and a line added there finds the parameters through
    // its owner.
    auto* compLines = Supports<TCaBaseItemList>(comp->GetCompQtyStatList());
    ASSERT_NE(compLines, nullptr);
    TCaCompQtyStat* line = NewLine(compLines);
    ASSERT_EQ(line->GetParamList(), comp->GetParamList());
    EXPECT_DOUBLE_EQ(line->GetPaVal(ParamCodeQuantity), 3.5);
    EXPECT_EQ(line->GetPaExpr(ParamCodeQuantity), U("2.5+1"));
    // An unknown code gives 0 and "0", not an error, so a script cannot tell a missing parameter
    // from one that is zero.
    EXPECT_DOUBLE_EQ(line->GetPaVal(U("无此参数")), 0);
    EXPECT_EQ(line->GetPaExpr(U("无此参数")), U("0"));
    double value = -1;
    EXPECT_EQ(line->CalcExpr(U("(1+2)*4"), value), 0);
    EXPECT_DOUBLE_EQ(value, 12);
    EXPECT_NE(line->CalcExpr(U("(1+"), value), 0) << "the evaluator's own code for a bad text";

    // A summary's line has no parameters.
    TCaCompSummary* summary = Summary(U("灯"), {"2"});
    TCaCompQtyStat* sumLine = NewLine(summary->GetCompQtyStatList());
    EXPECT_EQ(sumLine->GetParamList(), nullptr);
    EXPECT_DOUBLE_EQ(sumLine->GetPaVal(ParamCodeQuantity), 0);
    EXPECT_EQ(sumLine->GetPaExpr(ParamCodeQuantity), U("0"));
    // A start value the expression cannot produce: 1+1 would give 2, so a 7 afterwards proves that
    // the failing call left the variable alone.
    value = 7;
    // Even an expression that uses no parameter is refused when the line has no parameter list.
    EXPECT_EQ(sumLine->CalcExpr(U("1+1"), value), -1);
    EXPECT_DOUBLE_EQ(value, 7);
}

TEST_F(QtyStatTest, ACreatorCannotBeSetAndTheTranslatorWorksForTheLine)
{
    TCaCompSummary* summary = Summary(U("灯"), {"2"});
    TCaCompQtyStat* line = NewLine(summary->GetCompQtyStatList());
    IItemCreator* before = line->GetCreator();
    EXPECT_EQ(line->GetCreatorInstance(), Supports<TObject>(before)) << "none without a business-item table";
    TCaItemCreator other;
    try {
        // The setter raises and keeps the creator; ADD_FAILURE catches the case where it returns
        // normally.
        line->SetCreator(&other);
        ADD_FAILURE() << "no raise";
    } catch (const ECaException& e) {
        EXPECT_EQ(e.Message(), U("不支持设置Creator"));
    }
    EXPECT_EQ(line->GetCreator(), before);
    ASSERT_NE(line->GetExprTransMaker(), nullptr);
    EXPECT_EQ(line->GetExprTransMaker()->GetOwner(), line);
}

TEST_F(QtyStatTest, TheDottedIDPathRunsFromTheProjectToTheLine)
{
    TCaCompSummary* summary = Summary(U("灯"), {"2"});
    TCaCompQtyStatList* lines = summary->GetCompQtyStatList();
    TCaCompQtyStat* line = NewLine(lines);
    TCaCompQtyStat* sub = NewLine(line);
    // Each level gets a different number, so a level that is skipped or doubled shows up in the
    // path. The line list counts as a level of its own, here 33.
    FPrj.SetID(3);
    FSummaries->SetID(11);
    summary->SetID(22);
    lines->SetID(33);
    line->SetID(44);
    sub->SetID(55);
    EXPECT_EQ(sub->ChangeIDPathSeparator(), U("3.11.22.33.44.55"));
    EXPECT_EQ(line->ChangeIDPathSeparator(), U("3.11.22.33.44"));

    // Owners above the project are not part of it.
    TTestItemList outer;
    outer.SetID(99);
    FPrj.SetOwner(&outer);
    // The ID is set again after the change of owner, so the expected path does not depend on what
    // SetOwner does to it.
    FPrj.SetID(3);
    EXPECT_EQ(line->ChangeIDPathSeparator(), U("3.11.22.33.44"));
    // outer is a local object while FPrj belongs to the fixture and lives longer, so the link must
    // be cut before the test ends.
    FPrj.SetOwner(nullptr);

    TCaCompQtyStat loose;
    loose.SetID(7);
    EXPECT_EQ(loose.ChangeIDPathSeparator(), U("7"));
}

TEST_F(QtyStatTest, ItemTextsComeFromTheBoundItemAndQuotaTextsOnlyFromQuotas)
{
    TCaCompSummary* summary = Summary(U("管"), {"12.5", "3"});
    TCaListing* bill = Bill(U("030411001"), U("m"), 1);
    TCaCompQtyStat* line = summary->GetCompQtyStatList()->CreateNewCompQtyStatByListing(bill);
    ASSERT_NE(line, nullptr);
    TCaCompQtyStat* quotaLine = line->GetSubStat(0);
    auto* quota = Supports<TCaQuota>(bill->GetQuota(0));
    ASSERT_NE(quota, nullptr);
    line->AssignSumCode(ParamCodeQuantity);
    EXPECT_EQ(summary->UpdateQtyStat(), 0);

    // Published, and the all-floor forms equal the plain ones.
    const QMetaObject& meta = TCaCompQtyStat::staticMetaObject;
    for (const char* name : {"QtyAllFloor", "QtyExprAllFloor", "MathExprAllFloor", "ChsExprAllFloor", "Concrete",
                             "AdjustInfo", "MainEquipInfo"})
        EXPECT_GE(meta.indexOfProperty(name), 0) << name;
    EXPECT_DOUBLE_EQ(line->GetQtyAllFloor(), line->GetQty());
    EXPECT_DOUBLE_EQ(line->GetQtyAllFloor(), 15.5);
    EXPECT_EQ(line->GetQtyExprAllFloor(), line->GetQtyExprWithCoef());
    EXPECT_EQ(line->GetMathExprAllFloor(), line->GetQtyExprWithCoef());
    EXPECT_EQ(line->GetChsExprAllFloor(), line->GetChsExpr());

    bill->SetConcrete(U("C30"));
    // The line keeps no text of its own here: the getter reads the bound bill item, and the setter
    // leaves that item unchanged.
    EXPECT_EQ(line->GetConcrete(), U("C30"));
    line->SetConcrete(U("C20"));
    EXPECT_EQ(bill->GetConcrete(), U("C30")) << "writing does nothing";

    // Unlike the concrete text, this one is written through to the bound quota.
    quotaLine->SetAdjustInfo(U("人工×1.2"));
    quotaLine->SetMainEquipInfo(U("ZC"));
    EXPECT_EQ(quota->GetAdjustInfo(), U("人工×1.2"));
    EXPECT_EQ(quotaLine->GetAdjustInfo(), U("人工×1.2"));
    // The code ZC is written but its display name is read back, so the getter's text is not the
    // text that was set.
    EXPECT_EQ(quotaLine->GetMainEquipInfo(), U("主材"));
    line->SetAdjustInfo(U("x"));
    line->SetMainEquipInfo(U("SB"));
    EXPECT_EQ(line->GetAdjustInfo(), QString()) << "a bill item's line";
    EXPECT_EQ(line->GetMainEquipInfo(), QString());

    // With no item bound, the setter has no target and the getters answer with empty texts.
    TCaCompQtyStat* loose = NewLine(summary->GetCompQtyStatList());
    loose->SetAdjustInfo(U("x"));
    EXPECT_EQ(loose->GetAdjustInfo(), QString());
    EXPECT_EQ(loose->GetConcrete(), QString());
}

// A new line holds the coefficient 1 without having evaluated it: its quantity and texts are
// those of a line whose coefficient was edited and evaluated back to 1.
TEST_F(QtyStatTest, ANewLinesCoefficientOfOneAnswersAsAnEvaluatedOne)
{
    TCaCompSummary* summary = Summary(U("灯"), {"2", "3"});
    TCaListing* bill = Bill(U("030412001"), U("m"));
    TCaCompQtyStat* fresh = summary->GetCompQtyStatList()->CreateNewCompQtyStatByListing(bill);
    ASSERT_NE(fresh, nullptr);
    fresh->AssignSumCode(ParamCodeQuantity);
    EXPECT_EQ(fresh->GetAdjCoefExpr(), U("1"));
    EXPECT_DOUBLE_EQ(fresh->GetAdjCoef(), 1);
    // Both values are read before Calc, so they rest on the coefficient as it stands in a new
    // line.
    const double qty = fresh->GetQty();
    const QString display = fresh->GetDisPlayQty();
    EXPECT_DOUBLE_EQ(qty, 5);
    EXPECT_EQ(display, U("5"));
    (void)fresh->Calc();
    const QByteArray written = WriteXML(fresh);

    fresh->SetAdjCoefExpr(U("1.5"));
    (void)fresh->Calc();
    EXPECT_DOUBLE_EQ(fresh->GetQty(), 7.5);
    fresh->SetAdjCoefExpr(U("1"));
    (void)fresh->Calc();
    EXPECT_DOUBLE_EQ(fresh->GetAdjCoef(), 1);
    EXPECT_DOUBLE_EQ(fresh->GetQty(), qty);
    EXPECT_EQ(fresh->GetDisPlayQty(), display);
    // The written element must not show whether the coefficient 1 was ever evaluated.
    EXPECT_EQ(WriteXML(fresh), written);
}

// The has-concrete flag of the linked items, on the line itself and anywhere below it.
TEST_F(QtyStatTest, ConcreteLinesAreFoundOnTheLineAndAnywhereBelowIt)
{
    TCaCompSummary* summary = Summary(U("灯"), {"2"});
    TCaCompQtyStatList* lines = summary->GetCompQtyStatList();
    TCaListing* bill = Bill(U("030412001001"), U("套"), 2);
    TCaCompQtyStat* line = lines->CreateNewCompQtyStatByListing(bill);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->Count(), 2);
    TCaCompQtyStat* unlinked = NewLine(lines);
    // New items carry the flag.
    EXPECT_TRUE(line->IsConcreteQtyStatItem());
    EXPECT_TRUE(lines->ContainConcreteQtyStatItem());
    bill->SetHasConcrete(false);
    // The quotas' flags have to go as well; one flag left below the line would keep the Contain
    // answers true.
    for (int i = 0; i < 2; ++i)
        Supports<TCaStatItem>(line->GetSubStat(i)->GetStatItem())->SetHasConcrete(false);
    EXPECT_FALSE(line->IsConcreteQtyStatItem());
    EXPECT_FALSE(line->ContainConcreteQtyStatItem());
    EXPECT_FALSE(lines->ContainConcreteQtyStatItem());
    // A line without an item answers false and must not reach for the missing item.
    EXPECT_FALSE(unlinked->IsConcreteQtyStatItem());
    EXPECT_FALSE(unlinked->ContainConcreteQtyStatItem());

    // With the flag on the second quota alone, the two questions part: IsConcreteQtyStatItem looks
    // at the line's own item, ContainConcreteQtyStatItem at the line and what lies below it.
    Supports<TCaStatItem>(line->GetSubStat(1)->GetStatItem())->SetHasConcrete(true);
    EXPECT_FALSE(line->IsConcreteQtyStatItem());
    EXPECT_TRUE(line->GetSubStat(1)->IsConcreteQtyStatItem());
    EXPECT_FALSE(line->GetSubStat(0)->ContainConcreteQtyStatItem());
    EXPECT_TRUE(line->ContainConcreteQtyStatItem());
    EXPECT_TRUE(lines->ContainConcreteQtyStatItem());
    EXPECT_FALSE(TCaCompQtyStatList().ContainConcreteQtyStatItem());
}

TEST_F(QtyStatTest, AParameterGivesTheLineItsExpressionScriptAndSumCode)
{
    TCaComponent* comp = Comp(U("管"), U("2.5+1"));
    TCaCompParam* param = comp->GetParamList()->GetItemByCode(ParamCodeQuantity);
    ASSERT_NE(param, nullptr);
    param->SetCalcScript(U("a := 1\nb := 2"));
    TCaCompSummary* summary = Summary(U("灯"), {"2"});
    TCaCompQtyStatList* lines = summary->GetCompQtyStatList();
    TCaCompQtyStat* line = NewLine(lines);
    // An expression that differs from the parameter's, so that taking it over can be seen.
    line->SetQtyExpr(U("7"));
    // The list must be calculated first; otherwise a false Calced after the assignment would prove
    // nothing.
    lines->Calc();
    ASSERT_TRUE(lines->Calced());
    line->AssignCeParam(param);
    EXPECT_EQ(line->GetQtyExprText(), U("2.5+1"));
    EXPECT_EQ(line->GetCalcScript(), U("a := 1\nb := 2"));
    // The parameter's code has to remain stored although setting an expression or a script by
    // itself drops the sum code.
    EXPECT_EQ(line->GetStoredSumCode(), ParamCodeQuantity);
    EXPECT_FALSE(lines->Calced()) << "the owners are told";
    // Anything but a parameter changes nothing.
    line->AssignCeParam(comp);
    line->AssignCeParam(nullptr);
    EXPECT_EQ(line->GetQtyExprText(), U("2.5+1"));
    EXPECT_EQ(line->GetStoredSumCode(), ParamCodeQuantity);
}

// The published properties that hold no state of their own.
TEST_F(QtyStatTest, PublishedPropertiesOfALineReadAsTheirGetters)
{
    TCaCompSummary* summary = Summary(U("灯"), {"2", "3"});
    TCaCompQtyStat* line = summary->GetCompQtyStatList()->CreateNewCompQtyStatByListing(Bill(U("0304"), U("m")));
    ASSERT_NE(line, nullptr);
    line->AssignSumCode(ParamCodeQuantity);
    const QMetaObject& meta = TCaCompQtyStat::staticMetaObject;
    // An unknown name gives an invalid QVariant, which converts to an empty text or false and
    // would pass for Floor and MultiFloorNum. The check on the index is what reports it.
    const auto read = [&](const char* AName) {
        const int index = meta.indexOfProperty(AName);
        EXPECT_GE(index, 0) << AName;
        return index < 0 ? QVariant() : meta.property(index).readOnGadget(line);
    };
    EXPECT_EQ(read("MathExpr").toString(), line->GetQtyExprWithCoef());
    EXPECT_EQ(read("ChsExpr").toString(), line->GetChsExpr());
    EXPECT_EQ(read("Qty").toDouble(), 5.0);
    EXPECT_EQ(read("MultiFloorNum").toBool(), false);
    EXPECT_EQ(read("FloorNum").toInt(), 1);
    EXPECT_EQ(read("Floor").toString(), QString());
    EXPECT_EQ(read("UnitCoef").toDouble(), 1.0);
    EXPECT_EQ(read("Units").toString(), U("m"));
    EXPECT_EQ(read("AdjCoef").toDouble(), 1.0);
    EXPECT_EQ(line->GetQtyExprObj()->GetExpr(), line->GetQtyExprText());
    const int floor = meta.indexOfProperty("Floor");
    ASSERT_GE(floor, 0);
    // The write counts as successful because the property has a setter, but the setter stores
    // nothing.
    EXPECT_TRUE(meta.property(floor).writeOnGadget(line, U("3层")));
    EXPECT_EQ(line->GetFloor(), QString()) << "a line counts one floor";
    line->SetNotes(U("备注"));
    EXPECT_TRUE(read("NotesModify").toBool());
    // The flag can be taken back by itself while the notes stay as they are.
    line->SetNotesModify(false);
    EXPECT_FALSE(line->GetNotesModify());
}
