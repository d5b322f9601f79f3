// Parameter expressions read and set by code through the project component, and the display
// and line-quantity forms.
#include "ComponentCalcSupport.h"
#include "ParamOrderSupport.h"
#include "BusiModel/components/unCaSpreadCompView.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include <QScopeGuard>
#include <algorithm>

namespace {

class ParamExprRoutingTest : public ComponentCalcTest {
protected:
    void SetUp() override
    {
        ComponentCalcTest::SetUp();
        FRoot = RootTemplate(QStringLiteral("电气"), QStringLiteral("配管、配线"), QStringLiteral("电气配管"), QStringLiteral("配管"));
        FComp = CompOf(FRoot, QString());
        SetMessageDlgHook([this](const QString& AText, TMsgDlgType AType, TMsgDlgButtons AButtons) {
            Messages.append(AText);
            EXPECT_EQ(AType, mtWarning);
            EXPECT_EQ(AButtons, MsgDlgButtons({mbOK}));
            return qint32(mrOk);
        });
    }
    void TearDown() override
    {
        SetMessageDlgHook(nullptr);
        ComponentCalcTest::TearDown();
    }
    TCaCompParam* Get(const QString& ACode) { return FComp->GetParamList()->GetItemByCode(ACode); }

    TCalcTemplate* FRoot = nullptr;
    TCaComponent* FComp = nullptr;
    QStringList Messages;
};

TEST_F(ParamExprRoutingTest, NameLoopAndLocationAreTheComponents)
{
    TCaCompParam* name = Param(FComp, ParamCodeCompName, QStringLiteral("旧"));
    EXPECT_EQ(name->GetParamExpr(), QStringLiteral("配管")) << "read from the component";

    TCaCompParam* loop = Param(FComp, ParamCodeLoop, QStringLiteral("N1"));
    loop->SetParamExpr(QStringLiteral("9\\8"));
    EXPECT_EQ(FComp->GetLoopIDPath(), QStringLiteral("9\\8"));
    EXPECT_EQ(loop->GetRealParamExpr(), QStringLiteral("N1")) << "nothing is stored";
    EXPECT_EQ(loop->GetParamExpr(), FComp->GetLoop());

    TCaCompParam* location = Param(FComp, ParamCodeLocation, QString());
    location->SetParamExpr(QStringLiteral("A轴"));
    EXPECT_EQ(location->GetRealParamExpr(), QString());
    EXPECT_EQ(location->GetParamExpr(), QStringLiteral("A轴"));
    EXPECT_TRUE(FComp->GetLocationModified());

    // A new component's location parameter leaves the location to its shapes; so does the
    // text already shown.
    TCaComponent* fresh = CompOf(FRoot, QStringLiteral("新"));
    fresh->GetParamList()->InitCompParam();
    ASSERT_NE(fresh->GetParamList()->GetItemByCode(ParamCodeLocation), nullptr);
    EXPECT_FALSE(fresh->GetLocationModified());
    fresh->GetParamList()->SetParamExpr(ParamCodeLocation, fresh->GetLocation());
    EXPECT_FALSE(fresh->GetLocationModified());

    // A parameter outside any list stores what it is given.
    TCaCompParam alone;
    alone.SetCode(ParamCodeCompName);
    alone.SetParamExpr(QStringLiteral("x"));
    EXPECT_EQ(alone.GetParamExpr(), QString());
}

// Only the four routed codes ask the component; codes of their length and first letter, or
// holding them, keep their own text.
TEST_F(ParamExprRoutingTest, OnlyTheRoutedCodesAskTheComponent)
{
    FComp->SetLocation(QStringLiteral("一层"));
    const QString own = QStringLiteral("自身");
    struct TCase {
        QString Code;
        bool Routed;
    };
    const TCase cases[] = {
        {ParamCodeCompName, true},          {ParamCodeLocation, true},          {ParamCodeLoop, true},
        {ParamCodeSysNumber, true},         {QStringLiteral("构件编号"), false}, {QStringLiteral("位移"), false},
        {QStringLiteral("回"), false},      {QStringLiteral("回路号"), false},   {QStringLiteral("系统名称"), false},
        {QStringLiteral("系统编号2"), false}, {QStringLiteral("置位"), false},   {QStringLiteral("ab"), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Code.toStdString());
        TCaCompParam* p = Param(FComp, c.Code, QString());
        p->SetParamExprWithOutNotify(own);
        EXPECT_EQ(p->ShowsOwnExpr(), !c.Routed);
        EXPECT_EQ(p->GetParamExpr() == own, !c.Routed);
    }
    EXPECT_EQ(FComp->GetParamList()->GetItemByCode(ParamCodeCompName)->GetParamExpr(), QStringLiteral("配管"));
    EXPECT_EQ(FComp->GetParamList()->GetItemByCode(ParamCodeLocation)->GetParamExpr(), QStringLiteral("一层"));
    EXPECT_EQ(FComp->GetParamList()->GetItemByCode(ParamCodeLoop)->GetParamExpr(), FComp->GetLoop());
}

TEST_F(ParamExprRoutingTest, TheInstallHeightMustBeANumberAndAnEqualTextDoesNothing)
{
    TCaCompParam* height = Param(FComp, ParamCodeInstallHeight, QStringLiteral("2800"), QStringLiteral("mm"), ptNumber);
    (void)FComp->Calc();
    height->SetParamExpr(QStringLiteral("高处"));
    EXPECT_EQ(height->GetParamExpr(), QStringLiteral("2800"));
    EXPECT_FALSE(height->GetCanChange());
    height->SetParamExpr(QStringLiteral("3000"));
    EXPECT_EQ(height->GetParamExpr(), QStringLiteral("3000"));
    EXPECT_TRUE(height->GetCanChange());
    EXPECT_FALSE(FComp->Calced()) << "a number parameter tells the component";

    (void)FComp->Calc();
    height->SetParamExpr(QStringLiteral("3000"));
    EXPECT_TRUE(FComp->Calced()) << "an equal text sends nothing";
}

TEST_F(ParamExprRoutingTest, NumbersTooLongAreRefusedWithTheirLimit)
{
    TCaCompParam* count = Param(FComp, QStringLiteral("个数"), QStringLiteral("1"), QString(), ptNumber);
    struct Case {
        const char* Value;
        const char* Message;
        const char* Stored;
    } const cases[] = {
        {"1234567890123456", "数值长度不可超过15！", "1"},
        {"1234567890123", "整数长度不可超过12！", "1"},
        {"123456789012.5", "", "123456789012.5"},
        {"[A]+1", "", "[A]+1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        Messages.clear();
        count->SetParamExpr(QString::fromUtf8(c.Value));
        EXPECT_EQ(Messages.join(QLatin1Char('|')), QString::fromUtf8(c.Message));
        EXPECT_EQ(count->GetParamExpr(), QString::fromUtf8(c.Stored));
    }
    // An equal text is not checked again.
    Messages.clear();
    count->SetParamExpr(QStringLiteral("[A]+1"));
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(ParamExprRoutingTest, ANewNominalDiameterRenamesOnlyTheSubItemsThatNameTheOldOne)
{
    TCalcTemplate* pipe = RootTemplate(QStringLiteral("给排水"), QStringLiteral("管道"), QStringLiteral("给水管"), QStringLiteral("给水管"));
    TCalcTemplate* elbow = SubTemplate(pipe, QStringLiteral("DN25弯头"));
    TCalcTemplate* tee = SubTemplate(pipe, QStringLiteral("dn25三通"));
    TCalcTemplate* joint = SubTemplate(pipe, QStringLiteral("直接头"));
    TCaCompParam* dia = pipe->GetParamList()->AddParam(ParamCodeNominalDia, ParamCodeNominalDia, QStringLiteral("DN25"), false,
                                                       QStringLiteral("计算参数"), ptText, pitCommon, etEditBox);
    dia->SetParamExprWithOutNotify(QStringLiteral("DN25"));
    dia->SetParamExpr(QStringLiteral("DN32"));
    EXPECT_EQ(elbow->GetName(), QStringLiteral("DN32弯头"));
    EXPECT_EQ(tee->GetName(), QStringLiteral("DN32三通"));
    EXPECT_EQ(joint->GetName(), QStringLiteral("直接头"));
    dia->SetParamExpr(QString());
    EXPECT_EQ(elbow->GetName(), QStringLiteral("DN32弯头")) << "an empty value renames nothing";
    EXPECT_EQ(dia->GetParamExpr(), QString());
}

TEST_F(ParamExprRoutingTest, SupportsSwitchTheQuantityParameterOfTheSubComponents)
{
    TCalcTemplate* bracket = SubTemplate(FRoot, QStringLiteral("支架"));
    bracket->GetParamList()->AddParam(ParamCodeQuantity, ParamCodeQuantity, QStringLiteral("2"), false, QStringLiteral("结果"),
                                      ptNumber, pitCommon, etEditBox);
    TCaComponent* sub = SubOf(FComp, bracket, QStringLiteral("支架"));
    TCaCompParam* calc = Param(FComp, ParamCodeCalcSupport, QStringLiteral("否"));
    const auto shown = qScopeGuard([] { SetCanShowSpreadCompHook(nullptr); });
    SetCanShowSpreadCompHook([] { return true; });

    calc->SetParamExpr(QStringLiteral("也许"));
    EXPECT_EQ(calc->GetParamExpr(), QStringLiteral("也许"));
    EXPECT_EQ(sub->ParamByCode(ParamCodeQuantity), nullptr);
    EXPECT_FALSE(FComp->GetShowLingXingRemark());

    calc->SetParamExpr(QStringLiteral("是"));
    ASSERT_NE(sub->ParamByCode(ParamCodeQuantity), nullptr);
    EXPECT_EQ(sub->ParamByCode(ParamCodeQuantity)->GetParamExpr(), QStringLiteral("2"));
    EXPECT_TRUE(FComp->GetShowLingXingRemark()) << "the view's setting";
    EXPECT_TRUE(FComp->GetHasSpreadComp());

    calc->SetParamExpr(QStringLiteral("否"));
    EXPECT_EQ(sub->ParamByCode(ParamCodeQuantity), nullptr);
    EXPECT_FALSE(FComp->GetHasSpreadComp());
}

TEST_F(ParamExprRoutingTest, TheDisplayFormNamesEarlierParametersAndShowsDisplaySigns)
{
    TCaCompParam* length = Param(FComp, QStringLiteral("L"), QStringLiteral("2*3"), QString(), ptNumber);
    length->SetName(QStringLiteral("长度"));
    TCaCompParam* total = Param(FComp, QStringLiteral("T"), QStringLiteral("[L]*2-1"), QString(), ptNumber);
    EXPECT_EQ(length->GetParamChsExpr(), QStringLiteral("2×3"));
    EXPECT_EQ(total->GetParamChsExpr(), QStringLiteral("长度×2－1"));
    total->SetParamChsExpr(QStringLiteral("L＋1"));
    EXPECT_EQ(total->GetParamExpr(), QStringLiteral("[L]+1"));
    total->SetParamChsExpr(QStringLiteral("[L]÷2"));
    EXPECT_EQ(total->GetParamExpr(), QStringLiteral("[L]/2"));
    TCaCompParam alone;
    alone.SetParamChsExpr(QStringLiteral("1＋1"));
    EXPECT_EQ(alone.GetParamExpr(), QString()) << "a parameter without a list ignores it";
}

TEST_F(ParamExprRoutingTest, TheLineQuantityWritesTheCountAndTheMarkedLengthInBothOrders)
{
    Param(FComp, QStringLiteral("管线长度"), QStringLiteral("12.5"), QString(), ptNumber);
    Param(FComp, ParamCodeWireCount, QStringLiteral("3"), QString(), ptNumber);
    TCaCompParam* qty = Param(FComp, QStringLiteral("数量"), QStringLiteral("[管线长度]*[根数]"), QString(), ptNumber);
    (void)FComp->Calc();
    EXPECT_EQ(qty->GetSpecExpr(QStringLiteral("5+7.5"), 1, 12.5), QStringLiteral("3×12.5{5+7.5}"));
    qty->SetParamExpr(QStringLiteral("[根数]*[管线长度]"));
    EXPECT_EQ(qty->GetSpecExpr(QStringLiteral("5+7.5"), 1, 12.5), QStringLiteral("3×12.5{5+7.5}"));
    qty->SetParamExpr(QStringLiteral("[管线长度]"));
    EXPECT_EQ(qty->GetSpecExpr(QStringLiteral("5+7.5"), 1, 12.5), QStringLiteral("12.5{5+7.5}"));

    // A drawn length far from the term's value keeps the plain translation.
    qty->SetParamExpr(QStringLiteral("[管线长度]*[根数]"));
    EXPECT_EQ(qty->GetSpecExpr(QStringLiteral("x"), 1, 500), QStringLiteral("12.5×3"));
    // Without a length term the expression is translated alone.
    qty->SetParamExpr(QStringLiteral("[根数]+1"));
    EXPECT_EQ(qty->GetSpecExpr(QStringLiteral("x"), 1, 12.5), QStringLiteral("3+1"));
}

TEST_F(ParamExprRoutingTest, ALengthTermThatIsNoNumberKeepsThePlainTranslation)
{
    // A length shown as its expression translates to "(5+7.5)", no plain number.
    Param(FComp, QStringLiteral("A"), QStringLiteral("5"), QString(), ptNumber);
    Param(FComp, QStringLiteral("B"), QStringLiteral("7.5"), QString(), ptNumber);
    Param(FComp, QStringLiteral("管线长度"), QStringLiteral("[A]+[B]"), QString(), ptNumber)->SetDispExprType(deDisp);
    TCaCompParam* qty = Param(FComp, QStringLiteral("数量"), QStringLiteral("[管线长度]*2"), QString(), ptNumber);
    QString result;
    (void)FComp->Calc();
    EXPECT_NO_THROW(result = qty->GetSpecExpr(QStringLiteral("x"), 1, 12.5));
    EXPECT_EQ(result, QStringLiteral("(5+7.5)×2"));
}

TEST_F(ParamExprRoutingTest, ReservedLengthFormsLeaveOutOrTakeOnlyTheReservedTerm)
{
    Param(FComp, ParamCodeResvLen, QStringLiteral("0.3"), QString(), ptNumber);
    Param(FComp, QStringLiteral("管长"), QStringLiteral("10"), QString(), ptNumber);
    TCaCompParam* qty = Param(FComp, QStringLiteral("数量"), QStringLiteral("[管长]+[预留长度]"), QString(), ptNumber);
    (void)FComp->Calc();
    EXPECT_EQ(qty->GetParamMathExprNoReservedLen(), QStringLiteral("10"));
    EXPECT_EQ(qty->GetReservedLenParamMathExpr(), QStringLiteral("0.3{预留长度}"));
    qty->SetParamExpr(QStringLiteral("[管长]"));
    EXPECT_EQ(qty->GetReservedLenParamMathExpr(), QString());
}

TEST_F(ParamExprRoutingTest, TheCalculationOrderFollowsChangedReferences)
{
    // Listed so that the list order is never the calculation order.
    TCaCompParam* a = Param(FComp, QStringLiteral("A"), QStringLiteral("[B]+1"), QString(), ptNumber);
    TCaCompParam* b = Param(FComp, QStringLiteral("B"), QStringLiteral("1"), QString(), ptNumber);
    TCaCompParam* c = Param(FComp, QStringLiteral("C"), QStringLiteral("5"), QString(), ptNumber);
    (void)FComp->Calc();
    EXPECT_EQ(a->GetParamValue(), 2);
    b->SetParamExpr(QStringLiteral("[C]*2"));
    (void)FComp->Calc();
    EXPECT_EQ(b->GetParamValue(), 10);
    EXPECT_EQ(a->GetParamValue(), 11);
    // Texts set without a notice are sorted again too.
    c->SetParamExprWithOutNotify(QStringLiteral("[A]"));
    a->SetParamExprWithOutNotify(QStringLiteral("3"));
    FComp->Notify(FComp, downMsg);
    (void)FComp->Calc();
    EXPECT_EQ(c->GetParamValue(), 3);
    EXPECT_EQ(b->GetParamValue(), 6);
}

TEST_F(ParamExprRoutingTest, TheCalculationOrderFollowsTheTextsTheComponentGives)
{
    // The location's text is the component's: no expression changes when it does.
    TCaCompParam* location = Param(FComp, ParamCodeLocation, QString());
    TCaCompParam* b = Param(FComp, QStringLiteral("B"), QStringLiteral("1"), QString(), ptNumber);
    TCaCompParamList* list = FComp->GetParamList();
    const auto before = [list](const TCaCompParam* AFirst, const TCaCompParam* ALater) {
        std::vector<qint32> order(size_t(list->Count()), -1);
        list->GetSortIndexArray(order);
        const auto at = [&order](int AIndex) { return std::find(order.begin(), order.end(), AIndex) - order.begin(); };
        return at(list->IndexOf(AFirst)) < at(list->IndexOf(ALater));
    };
    FComp->SetLocation(QStringLiteral("一层"));
    EXPECT_TRUE(before(location, b));
    FComp->SetLocation(QStringLiteral("[B]"));
    EXPECT_TRUE(before(b, location));
}

// Components of one kind whose locations and names differ take the order the texts they show
// give, brackets and all, as a sort over those texts gives it; and they calculate alike.
TEST_F(ParamExprRoutingTest, ComponentsOfOneKindOrderAsTheirShownTextsSay)
{
    struct TCase {
        const char* Name;
        const char* Location;
    };
    const TCase cases[] = {
        {"配管1", "一层"}, {"配管2", "二层"}, {"配管[B]", "三层"}, {"配管3", "[A]轴"}, {"配管4", ""}, {"配管5", "[B"},
    };
    std::vector<TCaComponent*> comps;
    for (const TCase& c : cases) {
        TCaComponent* comp = CompOf(FRoot, QString::fromUtf8(c.Name));
        Param(comp, ParamCodeCompName, QString());
        Param(comp, ParamCodeLocation, QString());
        Param(comp, QStringLiteral("A"), QStringLiteral("[B]+1"), QString(), ptNumber);
        Param(comp, QStringLiteral("B"), QStringLiteral("2"), QString(), ptNumber);
        if (*c.Location)
            comp->SetLocation(QString::fromUtf8(c.Location));
        comps.push_back(comp);
    }
    auto check = [&](const char* AStage) {
        SCOPED_TRACE(AStage);
        for (TCaComponent* comp : comps) {
            SCOPED_TRACE(comp->GetName().toStdString());
            TCaCompParamList* list = comp->GetParamList();
            const TParamOrders orders = ParamOrdersOf(*list);
            EXPECT_EQ(orders.Held, orders.Plain);
            comp->Notify(comp, downMsg);
            (void)comp->Calc();
            EXPECT_EQ(list->GetItemByCode(QStringLiteral("A"))->GetParamValue(), 3);
        }
    };
    check("as made");
    comps[0]->SetLocation(QStringLiteral("[A]"));
    comps[2]->SetName(QStringLiteral("配管6"));
    comps[3]->SetLocation(QStringLiteral("四层"));
    check("after the texts changed");
}

} // namespace
