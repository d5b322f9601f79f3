// The quantity texts, totals and quantity expressions of a project component, with the shadow
// and floor factors.
#include "SectionTestSupport.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include <cstring>
#include <thread>
#include <gtest/gtest.h>

namespace {

class TLikeFloor : public ICaFloor {
public:
    QString GetFloor() const override { return QStringLiteral("2"); }
    QString GetFloorName() const override { return QStringLiteral("2层"); }
    double GetHeight() const override { return 3; }
    qint32 GetNum() const override { return Num; }
    qint32 Num = 3;
};

// A page on a floor of like floors.
class TFloorPage : public TSectionPage {
    Q_GADGET
    CA_CLASS(TFloorPage, TSectionPage)
public:
    // The interface returns a pointer that is not const from a const method, hence the cast. The
    // floor is a member of the page and lives as long as the page does.
    ICaFloor* GetFloor() const override { return const_cast<TLikeFloor*>(&Floor); }
    TLikeFloor Floor;
};

// Fixture for quantities: a component whose quantities are all set by the test, a helper that adds
// them, and one that calculates them.
class ComponentQtyTest : public SectionTest {
protected:
    // Makes a component and unchecks every parameter it came with. An unchecked parameter is no
    // quantity, so only those added by AddQty show up in the texts.
    TCaComponent* NewQtyComp(const QString& ADigitizerType = QStringLiteral("点"))
    {
        TCaComponent* comp = NewComp(QStringLiteral("配管"), ADigitizerType);
        // The standard parameters bring quantities of their own; these tests set their own.
        for (int i = 0; i < comp->GetParamList()->Count(); ++i)
            comp->GetParamList()->GetParam(i)->SetIsChecked(false);
        return comp;
    }
    // Adds a parameter that counts as a quantity by default: a checked number in the result group.
    // Passing another type or group gives one that does not. It is returned so that a test can
    // uncheck or change it.
    TCaCompParam* AddQty(TCaComponent* AComp, const QString& ACode, const QString& AExpr, const QString& AUnits,
                         TCaParamType AType = ptNumber, const QString& AGroup = QStringLiteral("计算结果"))
    {
        TCaCompParam* param = AComp->GetParamList()->AddParam(ACode, ACode + QStringLiteral("名"), AExpr, false, AGroup,
                                                              AType, pitCommon, etEditBox);
        EXPECT_NE(param, nullptr);
        // The name differs from the code by a suffix, so the expected texts show that the name is
        // written while the lookups go by code.
        param->SetName(ACode + QStringLiteral("名"));
        param->SetUnits(AUnits);
        param->SetIsChecked(true);
        return param;
    }
    static void Recalc(TCaComponent* AComp)
    {
        // The flag is cleared first so that the calculation takes in the expressions set since the
        // last one.
        AComp->GetParamList()->SetCalced(false);
        (void)AComp->GetParamList()->Calc();
    }
};

// The only added parameter is a checked number but lies in another group, so it is no quantity.
// Totals then read 0 and expressions are empty, and so do those for an unknown code.
TEST_F(ComponentQtyTest, WithoutQuantitiesEverythingIsZero)
{
    TCaComponent* comp = NewQtyComp();
    AddQty(comp, QStringLiteral("备用"), QStringLiteral("5"), QStringLiteral("m"), ptNumber, QStringLiteral("计算参数"));
    EXPECT_EQ(comp->GetQty(), QStringLiteral("0"));
    EXPECT_EQ(comp->GetDisPlayQty(), QStringLiteral("0"));
    EXPECT_EQ(comp->GetTotalQty(), QStringLiteral("0"));
    EXPECT_EQ(comp->GetDisPlayTotalQty(), QStringLiteral("0"));
    EXPECT_EQ(comp->GetQtyCalcExpr(), QString());
    EXPECT_EQ(comp->GetTotalCalcResult(QStringLiteral("none")), QStringLiteral("0"));
    EXPECT_EQ(comp->GetQtyCalcExprByCode(QStringLiteral("none")), QString());
}

// Each quantity becomes a segment of name, colon, value and unit, joined by a slash. The unchecked
// parameter and the text one are left out.
TEST_F(ComponentQtyTest, TwoQuantitiesAreTwoSegmentsInListOrder)
{
    TCaComponent* comp = NewQtyComp();
    AddQty(comp, QStringLiteral("长度"), QStringLiteral("12.5"), QStringLiteral("m"));
    AddQty(comp, QStringLiteral("个数"), QStringLiteral("3"), QStringLiteral("个"));
    AddQty(comp, QStringLiteral("未选"), QStringLiteral("4"), QStringLiteral("个"))->SetIsChecked(false);
    AddQty(comp, QStringLiteral("文字"), QStringLiteral("abc"), QString(), ptText);
    Recalc(comp);
    EXPECT_TRUE(comp->CanSummary());
    EXPECT_EQ(comp->GetQty(), QStringLiteral("长度名:12.5m/个数名:3个"));
    EXPECT_EQ(comp->GetTotalQty(), QStringLiteral("长度名:12.5m/个数名:3个"));
    // The expression without a code is that of the first quantity, not a sum of both.
    EXPECT_EQ(comp->GetQtyCalcExpr(), QStringLiteral("12.5"));
    EXPECT_EQ(comp->GetTotalCalcResult(QStringLiteral("未选")), QStringLiteral("0"));
    // The two result methods treat special cases differently: for an unchecked parameter one gives
    // 0 and this one the value 4.
    EXPECT_EQ(comp->GetTotalCalcResultErr(QStringLiteral("未选")), QStringLiteral("4"));
    EXPECT_EQ(comp->GetTotalCalcResult(QStringLiteral("文字")), QStringLiteral("错误"));
    // For a text parameter it is the other way round: the plain method gives the error word and
    // this one gives 0.
    EXPECT_EQ(comp->GetTotalCalcResultErr(QStringLiteral("文字")), QStringLiteral("0"));
    EXPECT_EQ(comp->GetEathFloorCalcResult(QStringLiteral("文字")), QStringLiteral("错误"));
    EXPECT_EQ(comp->GetParamUnit(QStringLiteral("个数")), QStringLiteral("个"));
    EXPECT_EQ(comp->GetParamUnit(QStringLiteral("none")), QString());
}

// One failed quantity puts the error word, without a unit, into its own segment and leaves its
// neighbour as it is.
TEST_F(ComponentQtyTest, AResultThatIsNoNumberShowsTheError)
{
    TCaComponent* comp = NewQtyComp();
    // The expression refers to a parameter that does not exist, so it has no numeric result.
    AddQty(comp, QStringLiteral("长度"), QStringLiteral("[不存在]*2"), QStringLiteral("m"));
    AddQty(comp, QStringLiteral("个数"), QStringLiteral("2"), QStringLiteral("个"));
    Recalc(comp);
    EXPECT_EQ(comp->GetQty(), QStringLiteral("长度名:错误/个数名:2个"));
    EXPECT_EQ(comp->GetDisPlayTotalQty(), QStringLiteral("长度名:错误/个数名:2个"));
    EXPECT_EQ(comp->GetTotalCalcResult(QStringLiteral("长度")), QStringLiteral("错误"));
    // Unlike a text parameter, which gives 0 here, a failed number gives the error word from both
    // methods.
    EXPECT_EQ(comp->GetTotalCalcResultErr(QStringLiteral("长度")), QStringLiteral("错误"));
}

// The factor is the number of shadows plus one, so a single shadow makes it 2.
TEST_F(ComponentQtyTest, OneShadowDoublesEveryQuantityAndTheExpression)
{
    TCaComponent* comp = NewQtyComp();
    AddQty(comp, QStringLiteral("个数"), QStringLiteral("3"), QStringLiteral("个"));
    AddQty(comp, QStringLiteral("长度"), QStringLiteral("[个数]+1.5"), QStringLiteral("m"));
    (void)comp->CreateShadowSectionShape();
    Recalc(comp);
    ASSERT_EQ(comp->GetShadowCount(), 1);
    // The factor is put on at the end: the count is 3 × 2 = 6 and the length (3 + 1.5) × 2 = 9.
    // The length reads the plain 3, not the doubled 6.
    EXPECT_EQ(comp->GetQty(), QStringLiteral("个数名:6个/长度名:9m"));
    EXPECT_EQ(comp->GetTotalQty(), QStringLiteral("个数名:6个/长度名:9m"));
    EXPECT_EQ(comp->GetEathFloorCalcResult(QStringLiteral("长度")), QStringLiteral("9"));
    // A lone number takes the factor without brackets; a compound expression, as below, has to be
    // bracketed first.
    EXPECT_EQ(comp->GetQtyCalcExpr(), QStringLiteral("3×2"));
    const QString lengthExpr = comp->GetParamList()->GetItemByCode(QStringLiteral("长度"))->GetParamMathExpr();
    EXPECT_EQ(comp->GetQtyCalcExprByCode(QStringLiteral("长度")), QLatin1Char('(') + lengthExpr + QStringLiteral(")×2"));
    // The display name carries the factor, not the number of shadows.
    EXPECT_TRUE(comp->GetDispName().endsWith(QStringLiteral("(2)")));
}

// A component drawn on a page of three like floors gives its total for all of them, while the
// value per floor stays as it was.
TEST_F(ComponentQtyTest, LikeFloorsMultiplyTheTotalAndTheExpression)
{
    auto* page = FPrj->AddNew(std::make_unique<TFloorPage>());
    TCaComponent* comp = NewQtyComp();
    // Drawing on the page enters the page's path in the component, and the floor number is found
    // through it.
    DrawLine(comp, 1000, page);
    ASSERT_TRUE(comp->GetBluePrintIDPathList().contains(page->GetIDPath()));
    AddQty(comp, QStringLiteral("个数"), QStringLiteral("3"), QStringLiteral("个"));
    AddQty(comp, QStringLiteral("长度"), QStringLiteral("[个数]+1.5"), QStringLiteral("m"));
    Recalc(comp);
    EXPECT_EQ(comp->GetFloorNum(), 3);
    EXPECT_FALSE(comp->GetIsSummaryQty());
    // (3 + 1.5) × 3 = 13.5 for all floors; the next line gives the 4.5 of one floor.
    EXPECT_EQ(comp->GetTotalCalcResult(QStringLiteral("长度")), QStringLiteral("13.5"));
    EXPECT_EQ(comp->GetEathFloorCalcResult(QStringLiteral("长度")), QStringLiteral("4.5"));
    EXPECT_EQ(comp->GetQtyCalcExprByCode(QStringLiteral("个数")), QStringLiteral("3×3"));
    EXPECT_TRUE(comp->GetQtyCalcExprByCode(QStringLiteral("长度")).endsWith(QStringLiteral(")×3")));
    // The total expression carries no floor factor.
    EXPECT_EQ(comp->GetQtyCalcExpr(), QStringLiteral("3"));
    // The number of floors changes without a new calculation, and both expression and total
    // follow. A factor of 1 is not written out.
    page->Floor.Num = 1;
    EXPECT_EQ(comp->GetQtyCalcExprByCode(QStringLiteral("个数")), QStringLiteral("3"));
    EXPECT_EQ(comp->GetTotalCalcResult(QStringLiteral("长度")), QStringLiteral("4.5"));
}

// The number of a total is what its text reads as, bit for bit, whatever the precision, the
// shadow and floor factors, and the kind of result.
TEST_F(ComponentQtyTest, ATotalsNumberIsWhatItsTextReadsAs)
{
    auto* page = FPrj->AddNew(std::make_unique<TFloorPage>());
    TCaComponent* comp = NewQtyComp();
    DrawLine(comp, 1000, page);
    TCaCompParam* length = AddQty(comp, QStringLiteral("长度"), QStringLiteral("1"), QStringLiteral("m"));
    AddQty(comp, QStringLiteral("文字"), QStringLiteral("abc"), QString(), ptText);
    AddQty(comp, QStringLiteral("数字文字"), QStringLiteral("12.5"), QString(), ptText);
    AddQty(comp, QStringLiteral("错"), QStringLiteral("[不存在]*2"), QStringLiteral("m"));
    AddQty(comp, QStringLiteral("未选"), QStringLiteral("4"), QStringLiteral("个"))->SetIsChecked(false);
    // The codes cover a number, a text, a text that reads as a number, a failed result, an
    // unchecked quantity and a code that does not exist.
    const QStringList codes{QStringLiteral("长度"), QStringLiteral("文字"), QStringLiteral("数字文字"),
                            QStringLiteral("错"),   QStringLiteral("未选"), QStringLiteral("none")};
    // The values are chosen for rounding and conversion: endless and binary fractions, a tie in
    // the third decimal, large numbers and a tiny negative one that most precisions round to zero.
    const QStringList exprs{QStringLiteral("1.23456789"),      QStringLiteral("-98765.43219876"),
                            QStringLiteral("1/3"),             QStringLiteral("2.675"),
                            QStringLiteral("123456789012.345"), QStringLiteral("1E15+0.5"),
                            QStringLiteral("-0.0000004"),      QStringLiteral("0.1+0.2")};
    int checked = 0;
    for (int precision = 0; precision <= 6; ++precision) {
        // The precision is stored with a minus sign: -2 stands for two decimals.
        FPrj->FPrecisions.insert(QStringLiteral("ParamValue"), -precision);
        for (int floors : {1, 3}) {
            page->Floor.Num = floors;
            for (const QString& expr : exprs) {
                length->SetParamExpr(expr);
                // Only the expression needs a new calculation; the order of the loops keeps this
                // to one for each expression.
                Recalc(comp);
                for (const QString& code : codes) {
                    for (bool withFloor : {true, false}) {
                        const QString text = withFloor ? comp->GetTotalCalcResult(code)
                                                       : comp->GetEathFloorCalcResult(code);
                        double parsed = 0;
                        // The text is parsed back here and is the yardstick: the numeric method
                        // must agree on whether it is a number and on its value.
                        const bool textIsNumber = TryStrToFloat(text, parsed);
                        double value = -1;
                        const bool isNumber = withFloor ? comp->GetTotalCalcValue(code, value)
                                                        : comp->GetEathFloorCalcValue(code, value);
                        const std::string what = (code + QLatin1Char(' ') + expr + QLatin1Char(' ') + text).toStdString();
                        // A hard assertion, as the comparison below makes sense only if both
                        // agree. The text names the code, expression and result of the failing
                        // case.
                        ASSERT_EQ(isNumber, textIsNumber) << what;
                        if (isNumber) {
                            // Comparing the bytes is stricter than ==, which takes 0.0 and -0.0 as
                            // equal.
                            EXPECT_EQ(std::memcmp(&value, &parsed, sizeof value), 0) << what;
                        }
                        ++checked;
                    }
                    // Both totals fetched in one call must match the two single calls, in the
                    // flags as well as in the numbers.
                    const TCaComponent::TTotalValues both = comp->GetTotalCalcValues(code);
                    double total = 0;
                    double eachFloor = 0;
                    EXPECT_EQ(both.TotalIsNumber, comp->GetTotalCalcValue(code, total)) << code.toStdString();
                    EXPECT_EQ(both.EachFloorIsNumber, comp->GetEathFloorCalcValue(code, eachFloor)) << code.toStdString();
                    // This is compared for results that are no number too, so the combined call
                    // must leave the same value there as the single one does with a start of 0.
                    EXPECT_EQ(std::memcmp(&both.Total, &total, sizeof total), 0) << code.toStdString();
                    EXPECT_EQ(std::memcmp(&both.EachFloor, &eachFloor, sizeof eachFloor), 0) << code.toStdString();
                    // The reports' number of the total: what the text reads as, 0 for no number.
                    const QString errText = comp->GetTotalCalcResultErr(code);
                    double errValue = -1;
                    // This method fails only if its text contains the error word; a text that
                    // cannot be read as a number otherwise counts as 0.
                    ASSERT_EQ(comp->GetTotalCalcResultErrValue(code, errValue), !errText.contains(QStringLiteral("错误")))
                        << code.toStdString();
                    if (!errText.contains(QStringLiteral("错误"))) {
                        const double parsed = StrToFloatDef(errText, 0);
                        EXPECT_EQ(std::memcmp(&errValue, &parsed, sizeof parsed), 0) << (code + u' ' + errText).toStdString();
                    }
                }
            }
        }
    }
    // 7 precisions × 2 floor counts × 8 expressions × 6 codes × 2 kinds make 1344 comparisons. The
    // count shows that no loop was cut short.
    EXPECT_EQ(checked, 7 * 2 * 8 * 6 * 2);
    // Every parameter of the component, the measured ones of the drawing too.
    for (int i = 0; i < comp->GetParamList()->Count(); ++i) {
        TCaCompParam* param = comp->GetParamList()->GetParam(i);
        double parsed = 0;
        const bool textIsNumber = TryStrToFloat(param->GetParamResult(), parsed);
        double value = -1;
        // The same agreement is asked of a single parameter's result, before any shadow or floor
        // factor.
        ASSERT_EQ(param->GetParamResultValue(value), textIsNumber) << param->GetCode().toStdString();
        if (textIsNumber) {
            EXPECT_EQ(std::memcmp(&value, &parsed, sizeof value), 0) << param->GetCode().toStdString();
        }
    }
    // The table reached rounding, large values, and the error and text results.
    FPrj->FPrecisions.insert(QStringLiteral("ParamValue"), -2);
    page->Floor.Num = 3;
    length->SetParamExpr(QStringLiteral("1.23456789"));
    Recalc(comp);
    double value = 0;
    ASSERT_TRUE(comp->GetTotalCalcValue(QStringLiteral("长度"), value));
    // Rounding comes before the factor: 1.23 × 3 = 3.69, whereas 1.23456789 × 3 rounded afterwards
    // would be 3.7.
    EXPECT_EQ(value, 3.69) << "1.23 on three like floors";
    EXPECT_EQ(comp->GetTotalCalcResult(QStringLiteral("长度")), QStringLiteral("3.69"));
    EXPECT_FALSE(comp->GetTotalCalcValue(QStringLiteral("错"), value));
    EXPECT_FALSE(comp->GetTotalCalcValue(QStringLiteral("文字"), value)) << "a text parameter totals \"错误\"";
    // An unchecked quantity is a valid number, 0, and not a failure like the two above.
    ASSERT_TRUE(comp->GetTotalCalcValue(QStringLiteral("未选"), value));
    EXPECT_EQ(value, 0.0);
    // The floor count is read at every call.
    page->Floor.Num = 2;
    ASSERT_TRUE(comp->GetTotalCalcValue(QStringLiteral("长度"), value));
    // There was no new calculation: 1.23 × 2 = 2.46.
    EXPECT_EQ(value, 2.46);
    // So is the precision of a project that keeps no answers.
    FPrj->FPrecisions.insert(QStringLiteral("ParamValue"), -1);
    ASSERT_TRUE(comp->GetTotalCalcValue(QStringLiteral("长度"), value));
    // Again without a new calculation, one decimal gives 1.2 × 2 = 2.4, so the rounding takes
    // place when the total is read.
    EXPECT_EQ(value, 2.4);
}

// Totals handed on answer for their code and components on their thread while they live,
// in any order of asking; anything else, and everything afterwards, is read anew.
TEST_F(ComponentQtyTest, KnownTotalsAnswerOnlyTheirCodeAndComponentsWhileTheyLive)
{
    TCaComponent* a = NewQtyComp();
    TCaComponent* b = NewQtyComp();
    TCaComponent* c = NewQtyComp();
    const QString code = QStringLiteral("长度");
    // All three really total 2, and 5 for the other code. The totals handed on below differ from
    // these, so each answer tells where it came from.
    for (TCaComponent* comp : {a, b, c}) {
        AddQty(comp, code, QStringLiteral("2"), QStringLiteral("m"));
        AddQty(comp, QStringLiteral("另一量"), QStringLiteral("5"), QStringLiteral("m2"));
        Recalc(comp);
    }
    AddQty(c, QStringLiteral("错"), QStringLiteral("[不存在]*2"), QStringLiteral("m"));
    Recalc(c);
    // Returns the total, or -1 if it is no number; no expected total in this test is negative.
    const auto totalOf = [](TCaComponent* AComp, const QString& ACode) {
        double value = -1;
        return AComp->GetTotalCalcValue(ACode, value) ? value : -1.0;
    };
    {
        // The totals hold for this code and for the life of this object, so the inner blocks
        // decide when they apply.
        TCaComponent::TKnownTotals known(code);
        known.Add(a, {true, 7, true, 7});
        known.Add(b, {true, 8, true, 8});
        // The first flag says that this total is no number, so the 9 is not used and the component
        // is read instead.
        known.Add(c, {false, 9, true, 9});
        // The order jumps back and forth and repeats itself, so answers must not depend on asking
        // in the order of adding.
        for (TCaComponent* comp : {a, b, a, b, b, a})
            EXPECT_EQ(totalOf(comp, code), comp == a ? 7 : 8) << "kept totals answer in any order";
        EXPECT_EQ(totalOf(c, code), 2) << "a total that is no number is read anew";
        EXPECT_EQ(totalOf(a, QStringLiteral("另一量")), 5) << "another code is read anew";
        double value = -1;
        EXPECT_FALSE(c->GetTotalCalcValue(QStringLiteral("错"), value));
        // Only the numeric method uses the totals handed on; the text still comes from the
        // component.
        EXPECT_EQ(c->GetTotalCalcResult(code), QStringLiteral("2")) << "the texts are read as ever";
        {
            // While this inner object lives it hides the outer one completely, even for the code
            // that only the outer one knows.
            TCaComponent::TKnownTotals inner(QStringLiteral("另一量"));
            inner.Add(a, {true, 50, true, 50});
            EXPECT_EQ(totalOf(a, QStringLiteral("另一量")), 50);
            EXPECT_EQ(totalOf(a, code), 2) << "only the innermost totals answer";
        }
        // The inner object is gone at the end of its block, and the outer one takes effect again.
        EXPECT_EQ(totalOf(a, code), 7) << "the outer ones answer again";
        int fromOtherThread = 0;
        // The thread is joined at once, so the variable is safely written before it is read, and
        // the outer totals are still alive while the thread asks.
        std::thread([&] { fromOtherThread = int(totalOf(a, code)); }).join();
        EXPECT_EQ(fromOtherThread, 2) << "another thread reads the component";
    }
    EXPECT_EQ(totalOf(a, code), 2) << "nothing is kept afterwards";
    EXPECT_EQ(totalOf(b, code), 2);
}

// A part of a note looks to the note's parameter on the floor link to decide whether its quantity
// is multiplied by the like floors.
TEST_F(ComponentQtyTest, ANoteChildNotLinkedToTheFloorsIsASummaryQuantity)
{
    auto* page = FPrj->AddNew(std::make_unique<TFloorPage>());
    TCaComponent* note = NewComp(QStringLiteral("说明"), QStringLiteral("说明"));
    // The note has no drawing here; its path to the page is entered directly, and the part gets
    // its floor through the note.
    note->AddBluePrintIDPath(page->GetIDPath());
    note->SetDigitizerType(tdtNote);
    note->GetParamList()->AddParam(QStringLiteral("是否与楼层数关联"), QStringLiteral("是否与楼层数关联"),
                                   QStringLiteral("否"), false, QStringLiteral("属性"), ptText, pitCommon, etEditBox);
    auto sub = std::make_unique<TCaComponent>();
    sub->SetOwner(note);
    TCaComponent* child = sub.get();
    ASSERT_GE(note->IOwningList::Add(std::move(sub)), 0);
    AddQty(child, QStringLiteral("个数"), QStringLiteral("2.5"), QStringLiteral("个"));
    Recalc(child);
    EXPECT_TRUE(child->GetIsSummaryQty());
    // The page stands for 3 floors, but a summary quantity already holds for all of them, so the
    // factor is 1.
    EXPECT_EQ(child->GetFloorNum(), 1);
    EXPECT_EQ(child->GetTotalCalcResult(QStringLiteral("个数")), QStringLiteral("2.5"));
    // Only wrapped: a number stays as it is.
    EXPECT_EQ(child->GetQtyCalcExprByCode(QStringLiteral("个数")), QStringLiteral("2.5"));
    // Changing the note's parameter is enough: without a new calculation of the part, 2.5 becomes
    // 2.5 × 3 = 7.5.
    note->GetParamList()->SetParamExpr(QStringLiteral("是否与楼层数关联"), QStringLiteral("是"));
    EXPECT_FALSE(child->GetIsSummaryQty());
    EXPECT_EQ(child->GetTotalCalcResult(QStringLiteral("个数")), QStringLiteral("7.5"));
    EXPECT_EQ(child->GetQtyCalcExprByCode(QStringLiteral("个数")), QStringLiteral("2.5×3"));
}

// The reserved length is written as an expression of its own for each quantity that uses it, with
// the factor of shadows plus one: 1.5 with one shadow gives 1.5×2, and 2 with two gives 2×3. A
// length of 0 stays 0 without a factor.
TEST_F(ComponentQtyTest, ReservedLengthExpression)
{
    struct Case {
        const char* resvLen;
        int shadows;
        const char* expr;
    } cases[] = {
        {"1.5", 1, "1.5×2"}, {"1.5", 0, "1.5"}, {"0", 1, "0"}, {"2", 2, "2×3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resvLen);
        TCaComponent* comp = NewQtyComp();
        // Sets the reserved length if the component already has that parameter; if it does not,
        // the parameter is added below.
        comp->GetParamList()->SetParamExpr(QStringLiteral("预留长度"), QString::fromLatin1(c.resvLen));
        if (!comp->GetParamList()->GetItemByCode(QStringLiteral("预留长度")))
            AddQty(comp, QStringLiteral("预留长度"), QString::fromLatin1(c.resvLen), QStringLiteral("m"), ptNumber,
                   QStringLiteral("计算参数"));
        AddQty(comp, QStringLiteral("长度"), QStringLiteral("10+[预留长度]"), QStringLiteral("m"));
        AddQty(comp, QStringLiteral("个数"), QStringLiteral("1"), QStringLiteral("个"));
        Recalc(comp);
        for (int i = 0; i < c.shadows; ++i)
            (void)comp->CreateShadowSectionShape();
        EXPECT_EQ(comp->GetReversedLenQtyCalcExprBySumCode(QStringLiteral("长度")), QString::fromUtf8(c.expr));
        // The count does not refer to the reserved length, so it has no expression for it.
        EXPECT_EQ(comp->GetReversedLenQtyCalcExprBySumCode(QStringLiteral("个数")), QString());
        // This value carries neither unit nor factor, whatever the number of shadows.
        EXPECT_EQ(comp->GetResvLenNoUnit(), QString::fromLatin1(c.resvLen));
    }
}

// Both factors are in play, one shadow and three like floors, yet no empty brackets or lone factor
// are written.
TEST_F(ComponentQtyTest, AnEmptyExpressionStaysEmptyWhateverTheFactors)
{
    auto* page = FPrj->AddNew(std::make_unique<TFloorPage>());
    TCaComponent* comp = NewQtyComp();
    DrawLine(comp, 1000, page);
    (void)comp->CreateShadowSectionShape();
    AddQty(comp, QStringLiteral("空"), QString(), QStringLiteral("m"));
    EXPECT_EQ(comp->GetQtyCalcExpr(), QString());
    EXPECT_EQ(comp->GetQtyCalcExprByCode(QStringLiteral("空")), QString());
    EXPECT_EQ(comp->GetQtyCalcExprInLine(QStringLiteral("空")), QString());
}

// The in-line form writes segment lengths of a drawn run. This component has only a shadow and no
// line, so it falls back to the expression by code.
TEST_F(ComponentQtyTest, APointDeviceWithoutALineGivesTheExpressionByCode)
{
    TCaComponent* comp = NewQtyComp(QStringLiteral("点"));
    AddQty(comp, QStringLiteral("个数"), QStringLiteral("1+1"), QStringLiteral("个"));
    (void)comp->CreateShadowSectionShape();
    EXPECT_EQ(comp->GetQtyCalcExprInLine(QStringLiteral("个数")), comp->GetQtyCalcExprByCode(QStringLiteral("个数")));
    EXPECT_EQ(comp->GetQtyCalcExprInLine(QStringLiteral("个数")), QStringLiteral("(1+1)×2"));
}

// For a quantity that refers to the run's length, the in-line form writes the total followed by
// the lengths of the segments in braces.
TEST_F(ComponentQtyTest, ADrawnRunWritesItsSegmentLengths)
{
    TCaComponent* run = NewQtyComp(QStringLiteral("线"));
    // The length lies in a parameter group and not among the results, so it is no quantity itself;
    // the quantity below reads it.
    AddQty(run, QStringLiteral("管线长度"), QStringLiteral("7"), QStringLiteral("m"), ptNumber, QStringLiteral("计算参数"));
    AddQty(run, QStringLiteral("配管长"), QStringLiteral("[管线长度]"), QStringLiteral("m"));
    // Two legs of 3000 and 4000 in the drawing are written as 3 and 4 metres, which make up the 7.
    Draw(run, TCaShapeLine::StaticClass(), {{0, 0}, {3000, 0}, {3000, 4000}});
    ASSERT_EQ(run->Calc(), 0);
    EXPECT_EQ(run->GetQtyCalcExprInLine(QStringLiteral("配管长")), QStringLiteral("7{3＋4}"));

    // A sub-component without a drawing of its own takes its owner's run.
    auto made = std::make_unique<TCaComponent>();
    TCaComponent* sub = made.get();
    // The part's owner is set before it is added, and through this owner it finds the run it has
    // no drawing for.
    sub->SetOwner(run);
    ASSERT_GE(run->IOwningList::Add(std::move(made)), 0);
    AddQty(sub, QStringLiteral("管线长度"), QStringLiteral("7"), QStringLiteral("m"), ptNumber, QStringLiteral("计算参数"));
    AddQty(sub, QStringLiteral("线长"), QStringLiteral("[管线长度]"), QStringLiteral("m"));
    ASSERT_EQ(sub->Calc(), 0);
    EXPECT_EQ(sub->GetQtyCalcExprInLine(QStringLiteral("线长")), QStringLiteral("7{3＋4}"));

    // A shadow doubles the written run.
    (void)run->CreateShadowSectionShape();
    // The whole text with its braces is bracketed before the factor, so the doubling covers the
    // total and not just the last segment.
    EXPECT_EQ(run->GetQtyCalcExprInLine(QStringLiteral("配管长")), QStringLiteral("(7{3＋4})×2"));
    // Unchecked, nothing is written.
    run->GetParamList()->GetItemByCode(QStringLiteral("配管长"))->SetIsChecked(false);
    EXPECT_EQ(run->GetQtyCalcExprInLine(QStringLiteral("配管长")), QString());
}

} // namespace

#include "ComponentQtyTest.moc"
