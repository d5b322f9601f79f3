// Labels, remarks, information texts and summary keys of project components.
#include "ComponentCalcSupport.h"
#include <QLocale>

namespace {

// Fixture for the label, remark and key tests. SetUp runs before each test, so every test starts
// with a new FRoot and builds its components under it.
class ComponentLabelTest : public ComponentCalcTest {
protected:
    void SetUp() override
    {
        // The default locale is state of the whole process. Without a fixed one, the machine's own
        // settings could change the comma and point that the label cases compare as text.
        ComponentCalcTest::SetUp();
        // Digit groups and decimal point of the label as the program writes them.
        QLocale::setDefault(QLocale::c());
        // The tests rely on two of these texts: the last one, "配管", starts the expected labels,
        // and the first one, "电气", ends each entry of the result key.
        FRoot = RootTemplate(QStringLiteral("电气"), QStringLiteral("配管、配线"), QStringLiteral("电气配管"), QStringLiteral("配管"));
    }
    TCalcTemplate* FRoot = nullptr;
};

// Separates the component's name from what follows in a label. It stays when nothing follows, so a
// point without a remark gives "配管\r\n".
const QString CRLF = QStringLiteral("\r\n");

TEST_F(ComponentLabelTest, TheLabelShowsTheDrawnTotalWithItsUnitSymbolAndNoEmptyDecimals)
{
    // Second is the expected text after the line break. A whole total drops its decimals (1234
    // gives "1,234mm"), while a fraction always gets two (1234.5 gives "1,234.50mm", 0.5 gives
    // "0.50m").
    struct Case {
        const char* Kind;
        double Length;
        const char* Unit;
        const char* Second;
    } const cases[] = {
        {"线", 12, "米", "12m"},
        {"线", 1234.5, "毫米", "1,234.50mm"},
        {"线", 1234, "毫米", "1,234mm"},
        {"线", 0.5, "米", "0.50m"},
        {"点", 12, "米", ""},   // a point shows its remark alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Second);
        // The drawn totals are measured in the project's unit.
        FPrj->FPrjUnits = QString::fromUtf8(c.Unit);
        // Each case draws on a component of its own, so lengths of earlier cases can't add to its
        // total.
        TCaComponent* comp = CompOf(FRoot, QString());
        comp->GetParamList()->SetParamExpr(ParamCodeDigitizerType, QString::fromUtf8(c.Kind));
        // The parameter holds the kind as text. Resetting the component's own type value after
        // that change keeps an earlier kind from staying in force.
        comp->SetDigitizerType(tdtUnDefine);
        DrawLine(comp, c.Length);
        EXPECT_EQ(comp->GetLabelText(), QStringLiteral("配管") + CRLF + QString::fromUtf8(c.Second));
    }
}

TEST_F(ComponentLabelTest, RemarksJoinTheirPiecesWithTheirOwnSeparators)
{
    TCaComponent* comp = CompOf(FRoot, QString(), QStringLiteral("点"));
    Param(comp, ParamCodeResvLen, QStringLiteral("0.3"), QStringLiteral("米"));
    // The coefficient has no unit here; the percent sign in the expected remark is added by the
    // remark itself.
    Param(comp, ParamCodeAddCoefficient, QStringLiteral("5"), QString(), ptNumber);
    EXPECT_EQ(comp->GetLabelRemark(), QStringLiteral("(预留长度:0.3米;附加系数:5%)"));
    EXPECT_EQ(comp->GetLabelText(), QStringLiteral("配管") + CRLF + QStringLiteral("(预留长度:0.3米;附加系数:5%)"));

    Param(comp, ParamCodeVerticalLength, QStringLiteral("1.2"), QStringLiteral("m"));
    // The vertical length was set last but stands first, so the order of the pieces doesn't follow
    // the order of setting. Its separator also differs: "; " with a blank, where the other pieces
    // use ";" alone.
    EXPECT_EQ(comp->GetLabelRemark(), QStringLiteral("(垂直长度:1.2m; 预留长度:0.3米;附加系数:5%)"));

    Param(comp, ParamCodeAddLen, QStringLiteral("2.50"), QStringLiteral("m"), ptNumber);
    // The additional length goes between reserve and coefficient, and its number is written anew:
    // "2.50" becomes "2.5".
    EXPECT_EQ(comp->GetLabelRemark(), QStringLiteral("(垂直长度:1.2m; 预留长度:0.3米;附加长度:2.5m;附加系数:5%)"));

    // Texts that are no numbers leave their pieces out.
    Param(comp, ParamCodeVerticalLength, QStringLiteral("高"), QStringLiteral("m"));
    Param(comp, ParamCodeAddCoefficient, QStringLiteral("多"));
    Param(comp, ParamCodeAddLen, QStringLiteral(" "));
    EXPECT_EQ(comp->GetLabelRemark(), QStringLiteral("(预留长度:0.3米)"));
    Param(comp, ParamCodeResvLen, QString());
    EXPECT_EQ(comp->GetLabelRemark(), QString());
    // With all pieces gone the brackets go too, and only the name and its line break are left.
    EXPECT_EQ(comp->GetLabelText(), QStringLiteral("配管") + CRLF);
}

TEST_F(ComponentLabelTest, ARemarkWithoutOwnValuesTakesThoseOfSubComponentsOfSubTemplates)
{
    TCalcTemplate* wire = SubTemplate(FRoot, QStringLiteral("导线"));
    TCaComponent* comp = CompOf(FRoot, QString());
    TCaComponent* a = SubOf(comp, wire, QStringLiteral("导线A"));
    TCaComponent* b = SubOf(comp, wire, QStringLiteral("导线B"));
    Param(a, ParamCodeResvLen, QStringLiteral("0.3"), QStringLiteral("m"));
    Param(b, ParamCodeResvLen, QStringLiteral("0.5"), QStringLiteral("m"));
    // Values of the same parameter share one heading and are joined by a comma, each with its own
    // unit: 0.3m and 0.5m.
    EXPECT_EQ(comp->GetLabelRemark(), QStringLiteral("(预留长度:0.3m,0.5m)"));

    // Its own value wins.
    Param(comp, ParamCodeResvLen, QStringLiteral("1"), QStringLiteral("m"));
    // The own value replaces the collected ones and isn't joined to them: "1m", not
    // "1m,0.3m,0.5m".
    EXPECT_EQ(comp->GetLabelRemark(), QStringLiteral("(预留长度:1m)"));
}

TEST_F(ComponentLabelTest, SubComponentsOfRootTemplatesAddTheirLabelsAndStopTheRemarkPieces)
{
    TCalcTemplate* other = RootTemplate(QStringLiteral("电气"), QStringLiteral("配管、配线"), QStringLiteral("电气配线"),
                                        QStringLiteral("导线"));
    TCalcTemplate* wire = SubTemplate(FRoot, QStringLiteral("子线"));
    TCaComponent* comp = CompOf(FRoot, QString(), QStringLiteral("点"));
    TCaComponent* own = SubOf(comp, other, QString());
    own->GetParamList()->SetParamExpr(ParamCodeDigitizerType, QStringLiteral("点"));
    TCaComponent* plain = SubOf(comp, wire, QStringLiteral("子线"));
    // A sub-component without a template must be tolerated; it adds nothing to the label expected
    // below.
    SubOf(comp, nullptr, QStringLiteral("无模板"));
    Param(own, ParamCodeResvLen, QStringLiteral("0.3"), QStringLiteral("m"));
    Param(plain, ParamCodeResvLen, QStringLiteral("0.5"), QStringLiteral("m"));
    // The 0.5m of the plain sub-component would show if it stood alone, as in the test before. The
    // sub-component of the other root template is what suppresses it.
    EXPECT_EQ(comp->GetLabelRemark(), QString()) << "a sub-component of a root template stops the pieces";
    // Traced: the name, a line break, the empty remark, another line break, then the full label of
    // the sub-component, which is a point and so shows its name and remark.
    EXPECT_EQ(comp->GetLabelText(), QStringLiteral("配管") + CRLF + CRLF + QStringLiteral("导线") + CRLF + QStringLiteral("(预留长度:0.3m)"));
}

TEST_F(ComponentLabelTest, TheInformationTextDependsOnTheKind)
{
    TCaComponent* point = CompOf(FRoot, QString(), QStringLiteral("点"));
    Param(point, QStringLiteral("构件宽度"), QStringLiteral("300"), QStringLiteral("mm"));
    Param(point, ParamCodeInstallHeight, QStringLiteral("1500"), QStringLiteral("mm"));
    // A point lists its width and installation height, one per line, with a full-width colon.
    EXPECT_EQ(point->GetComponentInfo(), QStringLiteral("配管\r\n构件宽度：300mm\r\n安装高度：1500mm"));

    TCaComponent* run = CompOf(FRoot, QString());
    EXPECT_EQ(run->GetComponentInfo(), QStringLiteral("配管"));
    Param(run, ParamCodeLayMode, QStringLiteral("CC"));
    Param(run, ParamCodeInstallHeight, QStringLiteral("2800"), QStringLiteral("mm"));
    // A run puts laying method and height on the name's own line, the height in brackets. Without
    // them it shows the bare name, as checked above.
    EXPECT_EQ(run->GetComponentInfo(), QStringLiteral("配管 CC(2800mm)"));

    TCaComponent* area = CompOf(FRoot, QString(), QStringLiteral("面"));
    Param(area, ParamCodeLayMode, QStringLiteral("CC"));
    // The same laying method that a run shows is ignored for an area.
    EXPECT_EQ(area->GetComponentInfo(), QStringLiteral("配管"));
}

TEST_F(ComponentLabelTest, SummaryKeysDoNotDependOnTheOrderOfTheParameters)
{
    const auto build = [this](bool AReversed) {
        TCaComponent* comp = CompOf(FRoot, QString());
        // Keeps the component's other parameters from entering the key, so that the expected text
        // below can be spelled out in full.
        KeepOutOfKeys(comp);
        QList<std::tuple<QString, QString, QString>> params = {
            {QStringLiteral("规格"), QStringLiteral("SC20"), QString()},
            {QStringLiteral("材质"), QStringLiteral("钢管"), QString()},
            {QStringLiteral("口径"), QStringLiteral("20"), QStringLiteral("mm")}};
        if (AReversed)
            std::reverse(params.begin(), params.end());
        for (const auto& [code, expr, unit] : params)
            Param(comp, code, expr, unit)->SetIsSumCharacter(true);
        return comp;
    };
    TCaComponent* a = build(false);
    // In the expected key each entry is code, expression and unit run together, as in "口径" + "20"
    // + "mm". The entries stand in code point order, which makes both build orders give the same
    // text.
    TCaComponent* b = build(true);
    // The name always enters the key.
    EXPECT_EQ(a->GetInputCondKeyValue(), QStringLiteral("口径20mm,材质钢管,构件名称配管,规格SC20"));
    EXPECT_EQ(a->GetSummaryUniqueKey(), b->GetSummaryUniqueKey());

    // The key is kept until a change empties it.
    Param(a, QStringLiteral("规格"), QStringLiteral("SC25"));
    // The comparison above already made both keys, so the new SC25 doesn't show yet. Only emptying
    // the kept key makes the next call build it again.
    EXPECT_EQ(a->GetSummaryUniqueKey(), b->GetSummaryUniqueKey());
    a->SetSummaryUniqueKey(QString());
    EXPECT_NE(a->GetSummaryUniqueKey(), b->GetSummaryUniqueKey());
}

TEST_F(ComponentLabelTest, TheResultKeyTakesCheckedResultsWithTheSpeciality)
{
    TCaComponent* comp = CompOf(FRoot, QString());
    KeepOutOfKeys(comp);
    TCaCompParamList* list = comp->GetParamList();
    list->AddParam(QStringLiteral("管长"), QStringLiteral("管长"), QStringLiteral("1"), false, QStringLiteral("计算结果"), ptNumber,
                   pitCommon, etEditBox)
        ->SetUnits(QStringLiteral("m"));
    list->AddParam(QStringLiteral("个数"), QStringLiteral("个数"), QStringLiteral("1"), false, QStringLiteral("计算结果"), ptNumber,
                   pitCommon, etEditBox)
        ->SetUnits(QStringLiteral("个"));
    TCaCompParam* hidden = list->AddParam(QStringLiteral("重量"), QStringLiteral("重量"), QStringLiteral("1"), false,
                                          QStringLiteral("计算结果"), ptNumber, pitCommon, etEditBox);
    // An unchecked result stays out of the key, so the weight is missing from the text expected
    // below.
    hidden->SetIsChecked(false);
    // Each entry is name, unit and speciality: "个数" + "个" + "电气". The entries are sorted, not in
    // the order they were added.
    EXPECT_EQ(comp->GetSumCondKeyValue(), QStringLiteral("个数个电气,管长m电气"));
}

TEST_F(ComponentLabelTest, TheLayingMethodEntersTheKeyAsOpenOrConcealed)
{
    TCalcTemplate* conduit = SubTemplate(FRoot, QStringLiteral("导管"));
    TCaComponent* run = CompOf(FRoot, QString());
    Param(run, ParamCodeLayMode, QStringLiteral("CC"))->SetIsSumCharacter(true);
    TCaComponent* pipe = SubOf(run, conduit, QStringLiteral("导管"));
    KeepOutOfKeys(pipe);
    // The material is what lets a laying method enter the pipe's key; the last step of this test
    // empties it again.
    Param(pipe, ParamCodeConduitMaterial, QStringLiteral("SC"));
    // The run's laying method, with the pipe's own open laying ("0": concealed).
    EXPECT_EQ(pipe->GetInputCondKeyValue(), QStringLiteral("敷设方式0,构件名称导管"));
    // A laying method of its own enters as the pipe's open laying ("-1": open).
    Param(pipe, ParamCodeLayMode, QStringLiteral("CE"))->SetIsSumCharacter(true);
    // The pipe's own CE now takes precedence over the run's CC, which turns the 0 into -1.
    EXPECT_EQ(pipe->GetInputCondKeyValue(), QStringLiteral("敷设方式-1,构件名称导管"));
    // Without a material the laying method is left out.
    Param(pipe, ParamCodeConduitMaterial, QString());
    EXPECT_EQ(pipe->GetInputCondKeyValue(), QStringLiteral("构件名称导管"));
}

TEST_F(ComponentLabelTest, ValvesOnADuctDeductTheirRuleFromIt)
{
    TCalcTemplate* ductTemp = RootTemplate(QStringLiteral("通风空调"), QStringLiteral("矩形风管"), QStringLiteral("风管"), QStringLiteral("风管"));
    TCalcTemplate* valveTemp = RootTemplate(QStringLiteral("通风空调"), QStringLiteral("风阀类"), QStringLiteral("风阀"), QStringLiteral("防火阀"));
    TCaComponent* duct = CompOf(ductTemp, QString());
    Param(duct, ParamCodeDuctHeight, QStringLiteral("320"), QStringLiteral("mm"), ptNumber);
    Param(duct, ParamCodeValveDeduct, QString());
    TCaSectionShape* run = DrawLine(duct, 5000);

    // Both valves are placed with the same arguments, yet each counts for itself in the deduction.
    const auto placeValve = [&]() {
        TCaComponent* valve = CompOf(valveTemp, QString(), QStringLiteral("点"));
        Param(valve, ParamCodeCompType, QStringLiteral("防火阀"));
        HostOn(valve, run, 100);
        return valve;
    };
    // No rule: nothing is deducted.
    placeValve();
    duct->UpdateDuctValveDeductLength();
    EXPECT_EQ(duct->GetParamList()->GetParamExprByCode(ParamCodeValveDeduct), QString());

    // The rule is looked up by the duct's type and the valve's type, joined by "|". Its text is an
    // expression that can name the duct's parameters, here the duct height.
    FPrj->FRuleTexts.insert(QStringLiteral("矩形风管|防火阀"), QStringLiteral("风管高度"));
    duct->UpdateDuctValveDeductLength();
    // The height of 320 mm enters in metres: 320 / 1000 = 0.32, written with a minus sign.
    EXPECT_EQ(duct->GetParamList()->GetParamExprByCode(ParamCodeValveDeduct), QStringLiteral("-0.32"));
    placeValve();
    duct->UpdateDuctValveDeductLength();
    // The terms are kept as an expression, one for each valve, and not summed to -0.64. The text
    // is built anew on each update, or the earlier "-0.32" would make a third term.
    EXPECT_EQ(duct->GetParamList()->GetParamExprByCode(ParamCodeValveDeduct), QStringLiteral("-0.32+-0.32"));

    // A rule the evaluator rejects deducts nothing.
    FPrj->FRuleTexts.insert(QStringLiteral("矩形风管|防火阀"), QStringLiteral("风管高度*("));
    duct->UpdateDuctValveDeductLength();
    // The terms of the earlier update are gone too; a failing rule doesn't leave the old deduction
    // standing.
    EXPECT_EQ(duct->GetParamList()->GetParamExprByCode(ParamCodeValveDeduct), QString());
}

TEST_F(ComponentLabelTest, ACalculatedComponentIsCalculatedAgainOnlyAfterANotice)
{
    TCaComponent* comp = CompOf(FRoot, QString());
    TCaCompParam* a = Param(comp, QStringLiteral("A"), QStringLiteral("1"), QString(), ptNumber);
    TCaCompParam* b = Param(comp, QStringLiteral("B"), QStringLiteral("[A]*2"), QString(), ptNumber);
    EXPECT_EQ(comp->Calc(), 0);
    EXPECT_TRUE(comp->Calced());
    EXPECT_EQ(b->GetParamValue(), 2);
    // Changes the expression without telling the component, so it still counts as calculated and
    // the next Calc returns 0 without working.
    a->SetParamExprWithOutNotify(QStringLiteral("5"));
    EXPECT_EQ(comp->Calc(), 0);
    EXPECT_EQ(b->GetExprValue(), 2) << "nothing was calculated again";
    comp->Notify(comp, downMsg);
    EXPECT_FALSE(comp->Calced());
    EXPECT_EQ(comp->Calc(), 0);
    // Only now does the 5 set before the notice reach B: 5 * 2 = 10.
    EXPECT_EQ(b->GetParamValue(), 10);
}

TEST_F(ComponentLabelTest, TheFloorHeightIsANameOfTheComponent)
{
    // The page is given the address of this local, so it has to outlive the height lookups below.
    TCalcFloor floor;
    floor.Height = 3.3;
    TFloorPage* page = FloorPage(QStringLiteral("二层"), &floor);
    TCaComponent* comp = CompOf(FRoot, QString());
    // Without a floor page the height is "0" and not an empty text, so an expression that uses it
    // still has a number.
    EXPECT_EQ(comp->GetCaMathExpr(QStringLiteral("层高"), etParamName, false, nullptr), QStringLiteral("0"));
    comp->AddBluePrintIDPath(page->GetIDPath());
    double value = 0;
    EXPECT_TRUE(comp->GetValueByName(QStringLiteral("层高"), value));
    EXPECT_EQ(value, 3.3);
    EXPECT_EQ(comp->GetCaMathExpr(QStringLiteral("层高"), etParamName, false, nullptr), QStringLiteral("3.3"));
    // An unknown name gives an empty text, unlike the floor height without a floor, which gives
    // "0".
    EXPECT_EQ(comp->GetCaMathExpr(QStringLiteral("X"), etParamName, false, comp), QString());
}

} // namespace
