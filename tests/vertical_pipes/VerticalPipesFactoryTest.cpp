// The four specialities' rules in the vertical-pipe factory.
#include "BusiModel/systems/unCaFireControlVerticalPipe.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "BusiModel/systems/vertical_pipes/unCaAirConditionVerticalPipe.h"
#include "BusiModel/systems/vertical_pipes/unCaElectricVerticalPipe.h"
#include "BusiModel/systems/vertical_pipes/unCaOtherVerticalPipe.h"
#include "BusiModel/systems/vertical_pipes/unVerticalPipesRegistry.h"
#include <gtest/gtest.h>

namespace {

// Compares the exact class, so a derived or substitute rule class does not pass; a speciality
// without rules gives false.
template <class T> bool Makes(const QString& ASpec)
{
    auto rules = TCaVerticalPipeFactory::GetInstance().CreateVerticalPipeInstanceBySpeciality(ASpec);
    return rules && rules->ClassType() == T::StaticClass();
}

// The factory is a process-wide singleton, so registering must be repeatable without changing what
// it holds.
TEST(VerticalPipesFactoryTest, EachSpecialityGetsItsRulesOnce)
{
    RegisterSystemsClasses();
    RegisterVerticalPipesClasses();
    // The repeat is deliberate: the count below must still be 6.
    RegisterVerticalPipesClasses();
    EXPECT_TRUE(Makes<TCaElectricVerticalPipe>(QStringLiteral("电气")));
    EXPECT_TRUE(Makes<TCaWeakCurrentVerticalPipe>(QStringLiteral("弱电")));
    EXPECT_TRUE(Makes<TCaAirConditionVerticalPipe>(QStringLiteral("通风空调")));
    EXPECT_TRUE(Makes<TCaOtherVerticalPipe>(QStringLiteral("其它")));
    EXPECT_TRUE(Makes<TCaFireControlVerticalPipe>(QStringLiteral("消防")));
    TCaVerticalPipeFactory& factory = TCaVerticalPipeFactory::GetInstance();
    EXPECT_EQ(factory.Count(), 6);
    // A taken speciality is refused with -1, even for "其它", where the class is the same one again.
    for (const QString& spec : { QStringLiteral("电气"), QStringLiteral("弱电"), QStringLiteral("通风空调"),
             QStringLiteral("其它") })
        EXPECT_EQ(factory.RegisterVerticalPipe<TCaOtherVerticalPipe>(spec), -1) << spec.toStdString();
    // Strictly ascending order also rules out duplicates. Starting at 1 keeps i - 1 inside the
    // list.
    for (int i = 1; i < factory.Count(); ++i)
        EXPECT_LT(factory.GetSpeciality(i - 1), factory.GetSpeciality(i));
    // No class-wide abstract answer: every rule names a length field.
    for (int i = 0; i < factory.Count(); ++i)
        EXPECT_FALSE(factory.CreateVerticalPipeInstanceBySpeciality(factory.GetSpeciality(i))->GetPipeLengthFieldName().isEmpty());
    // Pins the actual text for one speciality, where the loop above just asks for something
    // non-empty.
    EXPECT_EQ(factory.CreateVerticalPipeInstanceBySpeciality(QStringLiteral("其它"))->GetPipeLengthFieldName(),
        QStringLiteral("管线长度"));
}

} // namespace
