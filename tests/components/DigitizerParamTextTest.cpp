// A measured parameter known to give a number without measuring: the answer agrees with the text
// it gives, and the adjust expressions end as reading the text leaves them, errors included.
#include "SectionTestSupport.h"
#include "BusiModel/components/unCaAdjustExpr.h"
#include "BusiModel/components/unCaDigitizerParam.h"
#include "BusiModel/shapes/unCaShapeSegment.h"

namespace {

class DigitizerParamTextTest : public SectionTest {
protected:
    // A component of the kind with two sections drawn as that kind, the second one's adjust
    // expression set to AAdjust.
    TCaComponent* NewDrawn(const QString& AKind, const QString& AAdjust)
    {
        TCaComponent* comp = NewComp(QStringLiteral("构件"), AKind);
        for (int i = 0; i < 2; ++i) {
            TCaSectionShape* s =
                AKind == QStringLiteral("点")   ? Draw(comp, TCaShapePoint::StaticClass(), {{0, 0}, {5, 0}})
                : AKind == QStringLiteral("面") ? Draw(comp, TCaShapeArea::StaticClass(), {{0, 0}, {10, 0}, {10, 10}})
                                                : DrawLine(comp, 100 + 50 * i);
            EXPECT_EQ(s->GetAdjustExprList()->Count(), 1);
            if (i == 1) {
                s->GetAdjustExprList()->GetAdjust(0)->SetParamExpr(AAdjust);
                s->GetAdjustExprList()->GetAdjust(0)->SetCalced(false);
            }
        }
        return comp;
    }
    // What the adjust expressions of the component hold after a calculation or a read.
    static QStringList AdjustStates(TCaComponent* AComp)
    {
        QStringList states;
        TCaSectionShapeList* sections = AComp->GetSectionShapeList();
        for (int i = 0; i < sections->Count(); ++i) {
            TCaAdjustExprList* adjusts = sections->GetSection(i)->GetAdjustExprList();
            for (int k = 0; k < adjusts->Count(); ++k) {
                TCaAdjustExpr* a = adjusts->GetAdjust(k);
                states << QStringLiteral("%1 calced %2 err %3 value %4")
                              .arg(a->GetCode())
                              .arg(a->Calced())
                              .arg(int(a->ErrType()))
                              .arg(a->GetParamExprObj()->GetValue());
            }
        }
        return states;
    }
};

} // namespace

TEST_F(DigitizerParamTextTest, ANumberIsKnownWithoutMeasuringAndTheAdjustmentsEndAsAReadLeavesThem)
{
    FPrj->FPrjUnits = QStringLiteral("米");
    struct TCase {
        const char* Kind;
        const char* Code;   // the component's parameter
        bool Number;
    };
    const TCase cases[] = {
        {"线", "总线长", true},     {"线", "面积", true},      {"线", "顶点数", true},
        {"线", "线段数", true},     {"面", "面积", true},      {"面", "总线长", true},
        {"点", "顶点数", true},     {"点", "总线长", true},    {"线", "数字化类型", false},
        {"线", "图形颜色", false},
    };
    // "10^400" is calculated with an error that a second calculation clears.
    for (const char* adjust : {"10^400", "2.5", "[长度]"})
        for (const TCase& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2 adjust %3").arg(c.Kind, c.Code, adjust).toStdString());
            TCaComponent* read = NewDrawn(QString::fromUtf8(c.Kind), QString::fromUtf8(adjust));
            TCaComponent* known = NewDrawn(QString::fromUtf8(c.Kind), QString::fromUtf8(adjust));
            auto* readParam = dynamic_cast<TCaDigitizerParam*>(read->GetParamList()->GetItemByCode(QString::fromUtf8(c.Code)));
            auto* knownParam = dynamic_cast<TCaDigitizerParam*>(known->GetParamList()->GetItemByCode(QString::fromUtf8(c.Code)));
            ASSERT_TRUE(readParam && knownParam);
            ASSERT_EQ(AdjustStates(read), AdjustStates(known));
            for (int pass = 0; pass < 2; ++pass) {
                const QString text = readParam->GetParamExpr();
                EXPECT_EQ(knownParam->TextIsMeasuredNumber(), c.Number) << pass;
                if (c.Number) {
                    bool isNumber = false;
                    (void)text.toDouble(&isNumber);
                    EXPECT_TRUE(isNumber) << text.toStdString();
                    EXPECT_EQ(AdjustStates(read), AdjustStates(known)) << pass;
                }
            }
            EXPECT_EQ(readParam->GetParamExpr(), knownParam->GetParamExpr());
        }
}

TEST_F(DigitizerParamTextTest, WithoutSectionsOrAsTextNoNumberIsMeasured)
{
    TCaComponent* comp = NewComp(QStringLiteral("桥架"));
    auto* length = dynamic_cast<TCaDigitizerParam*>(comp->GetParamList()->GetItemByCode(QStringLiteral("总线长")));
    ASSERT_TRUE(length);
    EXPECT_TRUE(length->TextIsMeasuredNumber()) << "no section measures 0";
    EXPECT_EQ(length->GetParamExpr(), "0");

    // A parameter that stands outside any component measures nothing and gives no text.
    TCaDigitizerParam loose;
    loose.SetParamType(ptNumber);
    loose.SetDigitizerCode(QStringLiteral("LinearTotal"));
    EXPECT_TRUE(loose.TextIsMeasuredNumber());
    EXPECT_EQ(loose.GetParamExpr(), QString());

    // As a text the parameter gives its own expression, which may name others.
    length->SetParamType(ptText);
    length->SetParamExpr(QStringLiteral("[长度]"));
    EXPECT_FALSE(length->TextIsMeasuredNumber());
    EXPECT_EQ(length->GetParamExpr(), "[长度]");
    // An unknown measure is read through the list's properties.
    length->SetParamType(ptNumber);
    length->SetDigitizerCode(QStringLiteral("Name"));
    EXPECT_FALSE(length->TextIsMeasuredNumber());
}

// The four totals the section list answers are known numbers in any case of their names; a name
// of the same length, a longer or a shorter one is not one of them.
TEST_F(DigitizerParamTextTest, OnlyTheFourTotalsInAnyCaseAreKnownNumbers)
{
    TCaComponent* comp = NewDrawn(QStringLiteral("线"), QStringLiteral("2.5"));
    auto* length = dynamic_cast<TCaDigitizerParam*>(comp->GetParamList()->GetItemByCode(QStringLiteral("总线长")));
    ASSERT_TRUE(length);
    struct TCase {
        const char* Code;
        bool Number;
    };
    const TCase cases[] = {
        {"LinearTotal", true},   {"lineartotal", true},  {"AREA", true},          {"Area", true},
        {"pointCount", true},    {"SegmentCOUNT", true}, {"SegmentCount", true},  {"PointCount", true},
        {"LinearTotals", false}, {"LinearTota", false},  {"PointCounts", false},  {"Arex", false},
        {"Name", false},         {"Are", false},         {"SegmentCoun", false},  {"PointCoun", false},
        {"", false},             {"SegmentCount ", false},
        // Only the ASCII letters fold: other letters of the same length are other names.
        {"ArEa", true},          {"ＡＲＥＡ", false},    {"Ārea", false},         {"ARÉA", false},
        {"`REA", false},         {"ARE{", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Code);
        length->SetDigitizerCode(QString::fromUtf8(c.Code));
        EXPECT_EQ(length->TextIsMeasuredNumber(), c.Number);
    }
}

// The measured parameters of one component asked in one go, the kinds of its sections found
// once: each adjustment is calculated by the total that adds it, in the order a read does it.
TEST_F(DigitizerParamTextTest, TheTotalsOfOneComponentAskedTogetherAdjustAsReadsInTurn)
{
    FPrj->FPrjUnits = QStringLiteral("米");
    auto drawMixed = [this]() {
        TCaComponent* comp = NewComp(QStringLiteral("构件"));
        const TCaSectionShape* sections[] = {
            DrawLine(comp, 120),
            Draw(comp, TCaShapePoint::StaticClass(), {{0, 0}, {5, 0}}),
            Draw(comp, TCaShapeArea::StaticClass(), {{0, 0}, {10, 0}, {10, 10}}),
            Draw(comp, TCaShapeSegment::StaticClass(), {{0, 0}, {7, 0}, {7, 3}}),
        };
        for (const TCaSectionShape* s : sections) {
            s->GetAdjustExprList()->GetAdjust(0)->SetParamExpr(QStringLiteral("10^400"));
            s->GetAdjustExprList()->GetAdjust(0)->SetCalced(false);
        }
        return comp;
    };
    TCaComponent* read = drawMixed();
    TCaComponent* known = drawMixed();
    std::vector<TDigitizerType> kinds;
    for (int pass = 0; pass < 2; ++pass)
        for (const char* code : {"面积", "总线长", "顶点数", "线段数", "数字化类型"}) {
            SCOPED_TRACE(code);
            auto* readParam = dynamic_cast<TCaDigitizerParam*>(read->GetParamList()->GetItemByCode(QString::fromUtf8(code)));
            auto* knownParam = dynamic_cast<TCaDigitizerParam*>(known->GetParamList()->GetItemByCode(QString::fromUtf8(code)));
            ASSERT_TRUE(readParam && knownParam);
            (void)readParam->GetParamExpr();
            (void)knownParam->TextIsMeasuredNumber(&kinds);
            EXPECT_EQ(AdjustStates(read), AdjustStates(known)) << pass;
        }
    EXPECT_EQ(kinds, (std::vector<TDigitizerType>{tdtLines, tdtPoint, tdtArea, tdtSegment}));
}
