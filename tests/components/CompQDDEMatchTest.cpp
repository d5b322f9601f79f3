// Project components as the binding templates test them: classification, parameters by name
// and code, exposed laying, and the template conditions run on real components.
#include "BusiModel/bills/unCaQDDEConfig.h"
#include "BusiModel/components/unCaCompQDDEMatch.h"
#include "ComponentCalcSupport.h"

namespace {

QString U(const char* AText) { return QString::fromUtf8(AText); }

class CompQDDEMatchTest : public ComponentCalcTest {
protected:
    // The component gets no name of its own; its classification sits in a fresh root template.
    // Parameters go in one by one and Param recalculates after each, so a code that an expression
    // refers to should stand earlier in the list.
    TCaComponent* Make(const char* ASpec, const char* ACategory, const char* ASubClass,
                       std::initializer_list<std::pair<const char*, const char*>> AParams)
    {
        TCaComponent* comp = CompOf(RootTemplate(U(ASpec), U(ACategory), U(ASubClass), U("件")), QString());
        for (const auto& [code, expr] : AParams)
            Param(comp, U(code), U(expr));
        return comp;
    }
    // Builds an equality part, an upper bound, or both; a part left out is set to an empty string.
    // No lower bound is set.
    static std::unique_ptr<TCaQDDECondition> Cond(const char* ACharact, const char* AEqualOper, const char* AEqualValue,
                                                  const char* AUpOper = "", const char* AUp = "")
    {
        auto c = std::make_unique<TCaQDDECondition>();
        c->SetCharactType(U(ACharact));
        c->SetEqualOper(U(AEqualOper));
        c->SetEqualValue(U(AEqualValue));
        c->SetRangeOperUp(U(AUpOper));
        c->SetRangeUp(U(AUp));
        return c;
    }
};

TEST_F(CompQDDEMatchTest, TheComponentAnswersWhatTheTemplatesAsk)
{
    TCaComponent* box = Make("电气", "配电箱柜", "配电箱", {{"构件宽度", "600"}, {"构件高度", "400"}});
    TCaCompQDDEMatch match(box);
    ASSERT_GE(match.ParamCount(), 2);
    // CompOf initialises the list before Make adds to it, so the test assumes no fixed index. The
    // -1 survives when nothing matches, and the ASSERT below then stops before it is used as an
    // index.
    int width = -1;
    for (int i = 0; i < match.ParamCount(); ++i)
        if (match.ParamName(i) == U("构件宽度"))
            width = i;
    ASSERT_GE(width, 0);
    EXPECT_EQ(match.ParamResult(width), U("600"));
    EXPECT_EQ(match.GetParamResultByCode(U("构件高度")), U("400"));
    EXPECT_TRUE(match.HasParamCode(U("构件高度")));
    EXPECT_FALSE(match.HasParamCode(U("敷设环境")));
    // An absent code reads as an empty string and not as an error, so HasParamCode is what tells
    // it from a parameter whose result is empty.
    EXPECT_EQ(match.GetParamResultByCode(U("敷设环境")), QString());
    QString spec, category, subClass;
    match.DefinedFindPath(spec, category, subClass);
    EXPECT_EQ(spec + U("/") + category + U("/") + subClass, U("电气/配电箱柜/配电箱"));
    EXPECT_FALSE(match.GetIsOutLay());

    // The half perimeter of a 600 x 400 box is 1.0 m.
    EXPECT_TRUE(Cond("半周长(m)", "", "", "≤", "1")->MatchCompCharact(&match));
    // The value lies exactly on the bound, the one place where ≤ and < give different answers.
    EXPECT_FALSE(Cond("半周长(m)", "", "", "<", "1")->MatchCompCharact(&match));
    // The unit in brackets is no part of the parameter code: the value compared with 600 is that
    // of 构件宽度.
    EXPECT_TRUE(Cond("构件宽度[mm]", "=", "600")->MatchCompCharact(&match));
}

TEST_F(CompQDDEMatchTest, ExposedConduitsMatchTheirLayingCondition)
{
    TCaComponent* conduit = Make("电气", "配管", "电气配管", {{"敷设方式", "CE"}, {"导管材质", "SC"}});
    TCaCompQDDEMatch match(conduit);
    EXPECT_TRUE(match.GetIsOutLay());
    EXPECT_TRUE(Cond("明暗配", "≠", "明配")->MatchCompCharact(&match));
    EXPECT_FALSE(Cond("明暗配", "=", "暗配")->MatchCompCharact(&match));
    // The laying mode is the one difference from the first conduit, so the changed answer to 暗配
    // comes from WC in place of CE.
    TCaComponent* hidden = Make("电气", "配管", "电气配管", {{"敷设方式", "WC"}, {"导管材质", "SC"}});
    TCaCompQDDEMatch hiddenMatch(hidden);
    EXPECT_TRUE(Cond("明暗配", "=", "暗配")->MatchCompCharact(&hiddenMatch));
    EXPECT_TRUE(Cond("导管材质", "=", "SC")->MatchCompCharact(&hiddenMatch));
}

} // namespace
