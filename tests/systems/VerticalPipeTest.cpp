// The vertical-pipe rules: the factory by speciality, the shared expression pieces, the
// procedure that adds a vertical pipe, the fire-fighting and the water rules on real components
// and component sets.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/expressions/unCaResvLenRule.h"
#include "BusiModel/expressions/unCaSpecialityResvLenRule.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QFile>
#include <QTemporaryDir>
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaVerticalPipe.h"
#include "BusiModel/systems/unCaFireControlVerticalPipe.h"
#include "BusiModel/systems/unCaWaterVerticalPipe.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "BusiModel/systems/unCaVerticalSubComp.h"
#include "BluePrintStandIn.h"
#include "ComponentStandIn.h"
#include "TestProject.h"
#include "TestSupport.h"
#include <gtest/gtest.h>

namespace {

// An own subclass lets dynamic_cast show that the factory made the class that was registered, and
// not merely its base.
class TRulesA : public TCaFireControlVerticalPipe {
    CA_CLASS(TRulesA, TCaFireControlVerticalPipe)
};

// A component with the class texts the rules read.
class TRulesComp : public TCaBasePrjComp, public TComponentStandIn {
public:
    // The class texts come straight from public fields, so a case sets them by assignment. Spec
    // starts as 消防, which suits the fire rules; a test that wants a refused pair changes it on one
    // side only.
    QString GetCompSubClass() const override { return SubClass; }
    QString GetCompCategory() const override { return Category; }
    QString GetCompSpec() const override { return Spec; }
    bool GetVisible() const override { return true; }
    void SetVisible(bool) override { }
    // Adds a numeric parameter with an expression and units, and returns the component so that
    // calls can be chained. Only the text is set here: where a rule needs the value, the test
    // calls Calc first. A parameter that holds words needs its type switched to ptText afterwards.
    TRulesComp& Param(const QString& ACode, const QString& AExpr, const QString& AUnits = QStringLiteral("m"))
    {
        TCaCompParam* param = GetParamList()->AddParam(
            ACode, ACode, AExpr, false, QStringLiteral("计算参数"), ptNumber, pitCommon, etEditBox);
        param->SetUnits(AUnits);
        return *this;
    }
    QString Expr(const QString& ACode) const { return GetParamList()->GetParamExprByCode(ACode); }
    // The parameter must exist, since the result of the lookup is used without a check.
    QString DefExpr(const QString& ACode) const { return GetParamList()->GetItemByCode(ACode)->GetDefExpr(); }
    QString SubClass, Category, Spec = QStringLiteral("消防");
};

TEST(VerticalPipeFactoryTest, RegistrationsStaySortedAndASecondOneIsRefused)
{
    // QString compares by code unit, so the sorted order is 其它, 弱电, 消防, 电气, 给排水. The first list
    // therefore inserts in the middle (电气 between 消防 and 给排水), the second at the front, and the
    // third puts 弱电 at index 1 after three insertions at the front.
    const QStringList orders[]
        = { { QStringLiteral("消防"), QStringLiteral("给排水"), QStringLiteral("电气") },
              { QStringLiteral("电气"), QStringLiteral("消防"), QStringLiteral("给排水") },
              { QStringLiteral("给排水"), QStringLiteral("电气"), QStringLiteral("消防"),
                  QStringLiteral("其它"), QStringLiteral("弱电") } };
    for (const QStringList& order : orders) {
        TCaVerticalPipeFactory factory;
        for (const QString& spec : order)
            EXPECT_GE(factory.RegisterVerticalPipe<TRulesA>(spec), 0) << spec.toStdString();
        // The refused registration returns -1 and must not leave an entry behind, which the count
        // on the next line shows.
        EXPECT_EQ(factory.RegisterVerticalPipe<TRulesA>(QStringLiteral("消防")), -1);
        ASSERT_EQ(factory.Count(), order.size());
        for (int i = 1; i < factory.Count(); ++i)
            EXPECT_LT(factory.GetSpeciality(i - 1), factory.GetSpeciality(i));
        // Looks each speciality up and reads it back by its index, so an entry that was put in the
        // wrong place shows up here as well.
        for (const QString& spec : order)
            EXPECT_EQ(factory.GetSpeciality(factory.IndexOfSpeciality(spec)), spec);
    }
}

TEST(VerticalPipeFactoryTest, MakesRulesOnlyForARegisteredSpeciality)
{
    TCaVerticalPipeFactory factory;
    EXPECT_EQ(factory.CreateVerticalPipeInstanceBySpeciality(QStringLiteral("消防")), nullptr);
    EXPECT_EQ(factory.RegisterVerticalPipe<TRulesA>(QStringLiteral("消防")), 0);
    // TRulesComp is a component and not a set of vertical-pipe rules, so the class is refused with
    // -1 and 电气 stays unregistered.
    EXPECT_EQ(factory.RegisterClass(TRulesComp::StaticClass(), QStringLiteral("电气")), -1);
    EXPECT_NE(
        dynamic_cast<TRulesA*>(factory.CreateVerticalPipeInstanceBySpeciality(QStringLiteral("消防")).get()),
        nullptr);
    // Compared exactly: no rules for a speciality that differs by a blank.
    EXPECT_EQ(factory.CreateVerticalPipeInstanceBySpeciality(QStringLiteral("消防 ")), nullptr);
    factory.UnregisterClass(QStringLiteral("消防"));
    // 电气 was never registered here. Removing it does nothing, and the count of 0 comes from
    // removing 消防 alone.
    factory.UnregisterClass(QStringLiteral("电气"));
    EXPECT_EQ(factory.Count(), 0);
    EXPECT_EQ(factory.IndexOfSpeciality(QStringLiteral("消防")), -1);
}

TEST(VerticalPipeFactoryTest, TheSystemsRegisterTheFireRulesOnce)
{
    // Called twice on purpose, since the registration has to bear repetition. It fills the factory
    // shared by the whole process, and the entries remain for later tests. The tests above use a
    // local factory so that their counts don't depend on this.
    RegisterSystemsClasses();
    RegisterSystemsClasses();
    TCaVerticalPipeFactory& factory = TCaVerticalPipeFactory::GetInstance();
    auto rules = factory.CreateVerticalPipeInstanceBySpeciality(QStringLiteral("消防"));
    ASSERT_NE(dynamic_cast<TCaFireControlVerticalPipe*>(rules.get()), nullptr);
    EXPECT_EQ(rules->GetPipeLengthFieldName(), QStringLiteral("垂直长度"));
    EXPECT_NE(dynamic_cast<TCaWaterVerticalPipe*>(
                  factory.CreateVerticalPipeInstanceBySpeciality(QStringLiteral("给排水")).get()),
        nullptr);
    for (const QString& spec : { QStringLiteral("电气"), QStringLiteral("弱电"), QStringLiteral("通风空调"),
             QStringLiteral("其它") })
        EXPECT_EQ(factory.CreateVerticalPipeInstanceBySpeciality(spec), nullptr) << spec.toStdString();
}

TEST(VerticalPipeExprTest, ReservedLengthRuleTexts)
{
    // A plain number passes through unchanged. 高 and 宽 become the height and width of the owning
    // component, each divided by the unit factor. Levels says how many times the prefix 父构件! is
    // repeated, so 宽 with 2 levels reads [父构件!父构件!构件宽度].
    struct TCase {
        QString Rule;
        int Levels;
        QString Expr;
    } cases[] = {
        { QStringLiteral("高+宽"), 1,
            QStringLiteral(
                "([父构件!构件高度]/[单位换算系数]+[父构件!构件宽度]/[单位换算系数]){箱体半周长预留}") },
        { QStringLiteral("0.3"), 1, QStringLiteral("0.3") },
        { QStringLiteral("宽"), 2,
            QStringLiteral("[父构件!父构件!构件宽度]/[单位换算系数]){箱体半周长预留}") },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TCaBaseVerticalPipe::ResvLenRuleToExpr(c.Rule, c.Levels), c.Expr) << c.Rule.toStdString();
}

TEST(VerticalPipeExprTest, ReservedLengthClimbsOneLevelPerOwner)
{
    TRulesComp device;
    // The children are made with new because they are handed to their owner by Add. SetOwner gives
    // the link upwards that the levels are counted along, and Add gives the link downwards.
    auto* vertical = new TRulesComp;
    vertical->SetOwner(&device);
    device.Add(vertical);
    auto* wire = new TRulesComp;
    wire->SetOwner(vertical);
    vertical->Add(wire);
    wire->Param(QStringLiteral("预留长度"), QStringLiteral("0"));
    // From vertical to device is one step, which is the count asked for here. The wire hangs below
    // vertical and is one step further away, so its expression climbs twice with 父构件!父构件!.
    EXPECT_EQ(TCaBaseVerticalPipe::OwnerLevelsTo(vertical, &device), 1);
    EXPECT_TRUE(TCaBaseVerticalPipe::ApplyResvLenRuleText(&device, wire, QStringLiteral("高")));
    EXPECT_EQ(
        wire->Expr(QStringLiteral("预留长度")), QStringLiteral("([父构件!父构件!构件高度]/[单位换算系数]"));
    // The vertical component has no 预留长度 parameter to write to, so nothing is applied. On the next
    // line the wire has the parameter, but the empty rule text is refused.
    EXPECT_FALSE(TCaBaseVerticalPipe::ApplyResvLenRuleText(&device, vertical, QStringLiteral("高")));
    EXPECT_FALSE(TCaBaseVerticalPipe::ApplyResvLenRuleText(&device, wire, QString()));
}

TEST(VerticalPipeExprTest, SlantedPipeElevations)
{
    // The pipe runs from x = 0 to x = 10. A device at the first point takes the pipe's mounting
    // height, and one at the second point takes its end elevation. In between, the distance times
    // the tangent of the slope is added, with the distance cut to two decimals: 1.2549 gives 1.25.
    // A device beside the pipe (5, 1) or past its end (11, 0) gets no end elevation.
    const TGPointF p1 { 0, 0 }, p2 { 10, 0 };
    struct TCase {
        TGPointF Device;
        double Distance;
        QString End;
    } cases[] = {
        { { 0, 0 }, 0, QStringLiteral("[关联管!安装高度]/[单位换算系数]") },
        { { 10, 0 }, 10, QStringLiteral("[关联管!终点标高]/[单位换算系数]") },
        { { 5, 0 }, 1.2549, QStringLiteral("[关联管!安装高度]+1.25*_TAN(_DTOR([关联管!水平夹角]))") },
        { { 5, 1 }, 1.25, QString() },
        { { 11, 0 }, 11, QString() },
    };
    for (const TCase& c : cases) {
        TRulesComp vertical;
        // The end elevation starts as "old", so the two cases without a result show that the text
        // was left alone and not emptied.
        vertical.Param(QStringLiteral("起点标高"), QString())
            .Param(QStringLiteral("终点标高"), QStringLiteral("old"));
        TCaBaseVerticalPipe::SetSlantStartEndPointHeightExpr(c.Device, p1, p2, c.Distance, &vertical);
        // The start elevation is the owner's mounting height in all five cases, even where the end
        // is not set. It is written both as the expression and as the default expression.
        EXPECT_EQ(vertical.Expr(QStringLiteral("起点标高")), QStringLiteral("[父构件!安装高度]"));
        EXPECT_EQ(vertical.DefExpr(QStringLiteral("起点标高")), QStringLiteral("[父构件!安装高度]"));
        const QString end = c.End.isEmpty() ? QStringLiteral("old") : c.End;
        EXPECT_EQ(vertical.Expr(QStringLiteral("终点标高")), end) << c.Device.x << "," << c.Device.y;
    }
}

TEST(VerticalPipeExprTest, CableHeadCounts)
{
    // An empty text counts as no cable head and becomes 1, a number goes up by one, and a text
    // that is no number stays as it is.
    const std::pair<QString, QString> cases[] = { { QString(), QStringLiteral("1") },
        { QStringLiteral("3"), QStringLiteral("4") }, { QStringLiteral("abc"), QStringLiteral("abc") },
        { QStringLiteral("0"), QStringLiteral("1") } };
    for (const auto& [before, after] : cases)
        EXPECT_EQ(TCaBaseVerticalPipe::IncCableHeadText(before), after) << before.toStdString();
}

TEST(VerticalPipeExprTest, CableHeadsGoToTheCableOrTheConduitsCable)
{
    TRulesComp device, cable, conduit, other;
    cable.SubClass = QStringLiteral("电缆");
    conduit.SubClass = QStringLiteral("电缆导管");
    other.SubClass = QStringLiteral("导线");
    TRulesComp target;
    target.Param(QStringLiteral("电缆头"), QStringLiteral("3"), QString());
    target.Calc();
    // A cable counts on the target itself, so 3 becomes 4. The 导线 two lines down is no cable: the
    // call returns false and the count stays 4.
    EXPECT_TRUE(TCaBaseVerticalPipe::AddCableHeadCount(&device, &cable, &target));
    EXPECT_EQ(target.Expr(QStringLiteral("电缆头")), QStringLiteral("4"));
    EXPECT_FALSE(TCaBaseVerticalPipe::AddCableHeadCount(&device, &other, &target));
    EXPECT_EQ(target.Expr(QStringLiteral("电缆头")), QStringLiteral("4"));

    // For a conduit the cable head belongs to the cable inside it. The target's child with a 电缆型号
    // parameter is found, and its empty count becomes 1 while the target keeps 4.
    auto* sub = new TRulesComp;
    sub->SetOwner(&target);
    target.Add(sub);
    sub->Param(QStringLiteral("电缆型号"), QString()).Param(QStringLiteral("电缆头"), QString(), QString());
    EXPECT_TRUE(TCaBaseVerticalPipe::AddCableHeadCount(&device, &conduit, &target));
    EXPECT_EQ(sub->Expr(QStringLiteral("电缆头")), QStringLiteral("1"));
    EXPECT_EQ(target.Expr(QStringLiteral("电缆头")), QStringLiteral("4"));
}

TEST(VerticalPipeExprTest, WiresThatNeedTerminals)
{
    // The wire has to pass two tests. Its model must be in the list, compared without regard to
    // case ("bv" matches BV), and its size must be at least 2, so 2 passes and 1.5 doesn't. A wire
    // with no model parameter at all is judged by size alone. A missing size, or one that is no
    // number such as "abc", needs no terminal.
    struct TCase {
        QString ModelCode, Model, SpecCode, Spec;
        bool Needs;
    } cases[] = {
        { QStringLiteral("导线型号"), QStringLiteral("bv"), QStringLiteral("导线规格"), QStringLiteral("2.5"),
            true },
        { QStringLiteral("导线型号"), QStringLiteral("BV"), QStringLiteral("导线规格"), QStringLiteral("1.5"),
            false },
        { QStringLiteral("导线型号"), QStringLiteral("BV"), QStringLiteral("导线规格"), QStringLiteral("2"),
            true },
        { QStringLiteral("配线型号"), QStringLiteral("YJV"), QStringLiteral("配线规格"), QStringLiteral("4"),
            false },
        { QString(), QString(), QStringLiteral("配线规格"), QStringLiteral("4"), true },
        { QStringLiteral("导线型号"), QStringLiteral("RVV"), QStringLiteral("导线规格"),
            QStringLiteral("abc"), false },
        { QStringLiteral("导线型号"), QStringLiteral("RVV"), QString(), QString(), false },
    };
    const QStringList models { QStringLiteral("BV"), QStringLiteral("RVV") };
    for (const TCase& c : cases) {
        TRulesComp wire;
        // An empty code leaves the parameter out altogether. That differs from a parameter with an
        // empty text, and the row without a model depends on it.
        if (!c.ModelCode.isEmpty())
            wire.Param(c.ModelCode, c.Model, QString());
        if (!c.SpecCode.isEmpty())
            wire.Param(c.SpecCode, c.Spec, QString());
        TCaCompParam* spec = nullptr;
        EXPECT_EQ(TCaBaseVerticalPipe::WireNeedTerminal(&wire, 2, models, &spec), c.Needs)
            << c.Spec.toStdString();
        // The size parameter handed back is checked only when the answer is true. It must be the
        // wire's own object, whichever of the codes 导线规格 and 配线规格 it was found under.
        if (c.Needs) {
            EXPECT_EQ(spec, wire.GetParamList()->GetItemByCode(c.SpecCode));
        }
    }
    TRulesComp wire, terminal;
    wire.Param(QStringLiteral("根数"), QStringLiteral("3"), QString());
    terminal.Param(QStringLiteral("导线数量"), QStringLiteral("1"), QString());
    // The wire count 根数 is copied over the terminal's 导线数量, so the old 1 is replaced by 3 and not
    // added to.
    TCaBaseVerticalPipe::CopyWireCount(&wire, &terminal);
    EXPECT_EQ(terminal.Expr(QStringLiteral("导线数量")), QStringLiteral("3"));
}

TEST(FireVerticalPipeTest, LayingKinds)
{
    // The code need not match as a whole: ACC is a ceiling code like CC. Case matters, since "cc"
    // is flmOther.
    const std::pair<QString, TFireLayModeKind> cases[] = { { QStringLiteral("CC"), flmCeiling },
        { QStringLiteral("ACC"), flmCeiling }, { QStringLiteral("SCE"), flmCeiling },
        { QStringLiteral("FC"), flmFloor }, { QStringLiteral("FE"), flmFloor },
        { QStringLiteral("cc"), flmOther }, { QString(), flmOther }, { QStringLiteral("WC"), flmOther } };
    for (const auto& [code, kind] : cases)
        EXPECT_EQ(TCaFireControlVerticalPipe::GetLayModeKind(code), kind) << code.toStdString();
}

TEST(FireVerticalPipeTest, LengthExpressions)
{
    // Ceiling laying takes pipe height minus device height, and floor laying swaps the two. A
    // device height in mm is also divided by the unit factor, and a device with its own 构件高度 has
    // that subtracted too. With another or no laying code, a 消火栓箱 or a 消防设备 still gets the ceiling
    // form, while a 喷头 gets an empty text. A slanted pipe ignores the CC code and uses the start
    // and end elevations of the vertical part.
    struct TCase {
        QString Lay;
        bool PipeHeight;
        QString DeviceSubClass, DeviceCategory, DeviceHeightUnits;
        bool DeviceCompHeight;
        TCaCompDirection PipeDirection;
        QString Expr;
    } cases[] = {
        { QStringLiteral("CC"), true, QString(), QString(), QStringLiteral("m"), false, cdHorizontal,
            QStringLiteral("_ABS([关联管!安装高度]/[单位换算系数]-[父构件!安装高度])") },
        { QStringLiteral("CC"), true, QString(), QString(), QStringLiteral("mm"), true, cdHorizontal,
            QStringLiteral("_ABS([关联管!安装高度]/[单位换算系数]-[父构件!安装高度]/"
                           "[单位换算系数]-[父构件!构件高度])") },
        { QStringLiteral("CC"), false, QString(), QString(), QStringLiteral("m"), false, cdHorizontal,
            QStringLiteral("_ABS(0-[父构件!安装高度])") },
        { QStringLiteral("FC"), true, QString(), QString(), QStringLiteral("m"), false, cdHorizontal,
            QStringLiteral("_ABS([父构件!安装高度]-[关联管!安装高度]/[单位换算系数])") },
        { QString(), true, QStringLiteral("消火栓箱"), QString(), QStringLiteral("m"), false, cdHorizontal,
            QStringLiteral("_ABS([关联管!安装高度]/[单位换算系数]-[父构件!安装高度])") },
        { QStringLiteral("WC"), true, QString(), QStringLiteral("消防设备"), QStringLiteral("m"), false,
            cdHorizontal, QStringLiteral("_ABS([关联管!安装高度]/[单位换算系数]-[父构件!安装高度])") },
        { QStringLiteral("WC"), true, QStringLiteral("喷头"), QString(), QStringLiteral("m"), false,
            cdHorizontal, QString() },
        { QStringLiteral("CC"), true, QString(), QString(), QStringLiteral("m"), false, cdSlant,
            QStringLiteral("_ABS([终点标高]-[起点标高])/[单位换算系数]") },
    };
    TCaFireControlVerticalPipe rules;
    for (const TCase& c : cases) {
        TRulesComp pipe, device;
        pipe.SetCompDirect(c.PipeDirection);
        pipe.Param(QStringLiteral("敷设方式"), c.Lay, QString());
        // Without this parameter the pipe's term becomes 0 in the expression, as the third case
        // expects: _ABS(0-[父构件!安装高度]).
        if (c.PipeHeight)
            pipe.Param(QStringLiteral("安装高度"), QStringLiteral("3"));
        device.SubClass = c.DeviceSubClass;
        device.Category = c.DeviceCategory;
        device.Param(QStringLiteral("安装高度"), QStringLiteral("1.5"), c.DeviceHeightUnits);
        if (c.DeviceCompHeight)
            device.Param(QStringLiteral("构件高度"), QStringLiteral("0.5"));
        EXPECT_EQ(rules.GetPipeLengthExpr(&device, &pipe, QString()), c.Expr) << c.Lay.toStdString();
    }
}

TEST(FireVerticalPipeTest, ElevationsFollowTheLayingAndTheHeights)
{
    const QString p = QStringLiteral("[关联管!安装高度]/[单位换算系数]");
    // The heights decide before the laying code does. With CC and the pipe at 3 above a device at
    // 1.5, the vertical ends at the pipe and starts one length below. With CC and the pipe at 0.3
    // it starts at the pipe and rises, just as with FC. If there is no 垂直长度, the ceiling case
    // starts at the device's height, and the floor case has no end elevation.
    struct TCase {
        QString Lay;
        QString PipeHeight, DeviceHeight;
        bool HasLength;
        QString Start, End;
    } cases[] = {
        { QStringLiteral("FC"), QStringLiteral("0.3"), QStringLiteral("1.5"), true, p,
            p + QStringLiteral("+[垂直长度]*1") },
        { QStringLiteral("CC"), QStringLiteral("3"), QStringLiteral("1.5"), true,
            p + QStringLiteral("-[垂直长度]*1"), p },
        { QStringLiteral("CC"), QStringLiteral("0.3"), QStringLiteral("1.5"), true, p,
            p + QStringLiteral("+[垂直长度]*1") },
        { QStringLiteral("CC"), QStringLiteral("3"), QStringLiteral("1.5"), false,
            QStringLiteral("[父构件!安装高度]/[单位换算系数]"), p },
        { QStringLiteral("FC"), QStringLiteral("0.3"), QStringLiteral("1.5"), false, p, QString() },
    };
    TCaFireControlVerticalPipe rules;
    for (const TCase& c : cases) {
        TRulesComp pipe, device, vertical;
        pipe.SubClass = QStringLiteral("消防管");
        pipe.Param(QStringLiteral("敷设方式"), c.Lay, QString())
            .Param(QStringLiteral("安装高度"), c.PipeHeight);
        device.Param(QStringLiteral("安装高度"), c.DeviceHeight);
        // The two heights are compared as numbers, so both sides are calculated before the rules
        // are asked.
        pipe.Calc();
        device.Calc();
        // Both elevations start as "x". An expected empty text must therefore have been written by
        // the rules and can't be a leftover.
        vertical.Param(QStringLiteral("起点标高"), QStringLiteral("x"))
            .Param(QStringLiteral("终点标高"), QStringLiteral("x"));
        if (c.HasLength)
            vertical.Param(QStringLiteral("垂直长度"), QStringLiteral("0"));
        rules.SetStartEndPointHeightExpr(&pipe, &device, &vertical);
        EXPECT_EQ(vertical.Expr(QStringLiteral("起点标高")), c.Start) << c.Lay.toStdString() << c.HasLength;
        EXPECT_EQ(vertical.Expr(QStringLiteral("终点标高")), c.End) << c.Lay.toStdString() << c.HasLength;
    }
}

TEST(FireVerticalPipeTest, ReservedLengthOfADroppedPipeMovesToTheLine)
{
    // The texts are joined, not summed: 0.5 and +0.3 give "0.5+0.3". An old value of 0, even with
    // blanks around it, is replaced, and the leading plus is dropped. A negative addition to an
    // empty text gives 0, not a negative length.
    const std::tuple<QString, QString, QString> cases[] = {
        { QStringLiteral("0"), QStringLiteral("+0.3"), QStringLiteral("0.3") },
        { QStringLiteral(" 0 "), QStringLiteral("+0.3"), QStringLiteral("0.3") },
        { QStringLiteral("0.5"), QStringLiteral("+0.3"), QStringLiteral("0.5+0.3") },
        { QString(), QStringLiteral("-0.2"), QStringLiteral("0") },
    };
    for (const auto& [old, add, result] : cases)
        EXPECT_EQ(TCaFireControlVerticalPipe::AddResvLenText(old, add), result) << old.toStdString();

    TRulesComp vertical, line;
    vertical.Param(QStringLiteral("预留长度"), QStringLiteral("0.3"));
    // The reserved length is read from the vertical part after it is calculated, and it comes back
    // as text. With the second argument true the same component gives an empty text.
    vertical.Calc();
    line.Param(QStringLiteral("预留长度"), QStringLiteral("0"));
    const QString resv = TCaFireControlVerticalPipe::GetVerSubCompResvLen(&vertical);
    EXPECT_EQ(resv, QStringLiteral("0.3"));
    EXPECT_EQ(TCaFireControlVerticalPipe::GetVerSubCompResvLen(&vertical, true), QString());
    // The plus sign is added by the caller, as AddResvLenText expects. The line holds 0, so the
    // result is plain 0.3 and not 0+0.3.
    TCaFireControlVerticalPipe::AddResvLenToLineComp(&line, QStringLiteral("+") + resv);
    EXPECT_EQ(line.Expr(QStringLiteral("预留长度")), QStringLiteral("0.3"));
}

TEST(WaterVerticalPipeTest, LengthExpressionsByPipeAndDevice)
{
    const QString p = QStringLiteral("[关联管!安装高度]/[单位换算系数]");
    const QString aMinusP = QStringLiteral("_ABS([父构件!安装高度]-") + p + QStringLiteral(")");
    // For drainage the device and its trap choose the form. A 排水栓 with trap s takes fixed amounts,
    // with trap P the height difference, and without a trap only the pipe's height. 地漏 and the
    // squat 蹲式 subtract the trap length, but the 坐式 toilet doesn't, although its case has that
    // parameter too. An unlisted device with trap P gets a fixed 0.5, or 500 when the unit is mm.
    // A 水箱 goes by its subclass despite the type 地漏. A supply pipe takes the height difference
    // even for a basin.
    struct TCase {
        QString PipeSubClass, DeviceName, DeviceSubClass, DeviceType, Trap, HasTrap, Unit;
        bool TrapLength;
        QString Expr;
    } cases[] = {
        { QStringLiteral("排水管"), QStringLiteral("排水栓"), QString(), QStringLiteral("排水栓"),
            QStringLiteral("s"), QStringLiteral("是"), QString(), false,
            QStringLiteral("_ABS(") + p + QStringLiteral("-0.1)+0.15") },
        { QStringLiteral("排水管"), QStringLiteral("排水栓"), QString(), QStringLiteral("排水栓"),
            QStringLiteral("P"), QStringLiteral("是"), QString(), false, aMinusP },
        { QStringLiteral("排水管"), QStringLiteral("排水栓"), QString(), QStringLiteral("排水栓"),
            QStringLiteral("S"), QStringLiteral("否"), QString(), false,
            QStringLiteral("_ABS(") + p + QStringLiteral(")") },
        { QStringLiteral("排水管"), QStringLiteral("地漏"), QString(), QStringLiteral("地漏"), QString(),
            QStringLiteral("是"), QString(), true,
            QStringLiteral("_ABS(") + p + QStringLiteral(")-[父构件!存水弯长度]") },
        { QStringLiteral("排水管"), QStringLiteral("洗脸盆"), QString(), QStringLiteral("台式洗脸盆"),
            QStringLiteral("S"), QString(), QString(), false,
            QStringLiteral("_ABS(") + p + QStringLiteral(")") },
        { QStringLiteral("排水管"), QStringLiteral("坐便器"), QString(), QStringLiteral("坐式"), QString(),
            QString(), QString(), true, QStringLiteral("_ABS(") + p + QStringLiteral(")") },
        { QStringLiteral("雨水管"), QStringLiteral("大便器"), QString(), QStringLiteral("蹲式"), QString(),
            QString(), QString(), true,
            QStringLiteral("_ABS(") + p + QStringLiteral(")-[父构件!存水弯长度]") },
        { QStringLiteral("排水管"), QStringLiteral("器具"), QString(), QStringLiteral("其他"),
            QStringLiteral("P"), QString(), QStringLiteral("m"), false, QStringLiteral("0.5") },
        { QStringLiteral("排水管"), QStringLiteral("器具"), QString(), QStringLiteral("其他"),
            QStringLiteral("P"), QString(), QStringLiteral("mm"), false, QStringLiteral("500") },
        { QStringLiteral("排水管"), QStringLiteral("水箱"), QStringLiteral("水箱"), QStringLiteral("地漏"),
            QString(), QString(), QString(), false, aMinusP },
        { QStringLiteral("给水管"), QStringLiteral("洗脸盆"), QString(), QStringLiteral("洗脸盆"),
            QStringLiteral("S"), QString(), QString(), false, aMinusP },
    };
    TCaWaterVerticalPipe rules;
    for (const TCase& c : cases) {
        TRulesComp pipe, device;
        pipe.SubClass = c.PipeSubClass;
        pipe.Param(QStringLiteral("安装高度"), QStringLiteral("-0.5"));
        device.SetName(c.DeviceName);
        device.SubClass = c.DeviceSubClass;
        device.Param(QStringLiteral("安装高度"), QStringLiteral("0.8"))
            .Param(QStringLiteral("构件类型"), c.DeviceType, QString())
            .Param(QStringLiteral("存水弯类型"), c.Trap, QString())
            .Param(QStringLiteral("是否带存水弯"), c.HasTrap, QString());
        // Param makes numbers, but these two parameters hold words such as 地漏 and 是. Their type is
        // switched before Calc below evaluates them.
        device.GetParamList()->GetItemByCode(QStringLiteral("构件类型"))->SetParamType(ptText);
        device.GetParamList()->GetItemByCode(QStringLiteral("是否带存水弯"))->SetParamType(ptText);
        if (c.TrapLength)
            device.Param(QStringLiteral("存水弯长度"), QStringLiteral("0.1"));
        device.Calc();
        EXPECT_EQ(rules.GetPipeLengthExpr(&device, &pipe, c.Unit), c.Expr)
            << c.DeviceName.toStdString() << " " << c.DeviceType.toStdString() << " " << c.Trap.toStdString();
    }
}

TEST(WaterVerticalPipeTest, ElevationsRiseFromThePipe)
{
    TCaWaterVerticalPipe rules;
    TRulesComp pipe, device, vertical, bare;
    pipe.Param(QStringLiteral("安装高度"), QStringLiteral("-0.5"));
    vertical.Param(QStringLiteral("起点标高"), QString()).Param(QStringLiteral("终点标高"), QString());
    // The length is in mm while elevations are in metres, so the end elevation multiplies it by
    // 0.001. With a length in m, the fire rules above show a factor of 1.
    vertical.Param(QStringLiteral("垂直长度"), QString(), QStringLiteral("mm"));
    rules.SetStartEndPointHeightExpr(&pipe, &device, &vertical);
    EXPECT_EQ(vertical.Expr(QStringLiteral("起点标高")), QStringLiteral("[关联管!安装高度]/[单位换算系数]"));
    EXPECT_EQ(vertical.Expr(QStringLiteral("终点标高")),
        QStringLiteral("[关联管!安装高度]/[单位换算系数]+[垂直长度]*0.001"));
    bare.Param(QStringLiteral("起点标高"), QStringLiteral("x"))
        .Param(QStringLiteral("终点标高"), QStringLiteral("x"));
    // The device stands in for the pipe here and has no 安装高度. Both elevations are emptied, so the
    // "x" texts don't survive.
    rules.SetStartEndPointHeightExpr(&device, &device, &bare);
    EXPECT_EQ(bare.Expr(QStringLiteral("起点标高")), QString());
    EXPECT_EQ(bare.Expr(QStringLiteral("终点标高")), QString());
}

TEST(WaterVerticalPipeTest, NominalDiametersAndTheirSetNames)
{
    // On a drainage pipe a toilet needs 110 and a basin 50. A drainage accessory takes the number
    // from its own specification: DN75 gives 75, DN without a number falls back to 50, and an
    // empty one gives nothing. On supply pipes, hot or cold, the toilet needs 20 and the basin 15.
    // A 水嘴 and a gas pipe get no diameter, shown by an empty text.
    struct TCase {
        QString PipeSubClass, DeviceName, DeviceSubClass, Spec, Diameter;
    } cases[] = {
        { QStringLiteral("排水管"), QStringLiteral("坐便器"), QString(), QString(), QStringLiteral("110") },
        { QStringLiteral("排水管"), QStringLiteral("洗脸盆"), QString(), QString(), QStringLiteral("50") },
        { QStringLiteral("排水管"), QStringLiteral("存水弯"), QStringLiteral("排水附件"),
            QStringLiteral("DN75"), QStringLiteral("75") },
        { QStringLiteral("排水管"), QStringLiteral("存水弯"), QStringLiteral("排水附件"),
            QStringLiteral("DN"), QStringLiteral("50") },
        { QStringLiteral("排水管"), QStringLiteral("存水弯"), QStringLiteral("排水附件"), QString(),
            QString() },
        { QStringLiteral("给水管"), QStringLiteral("大便器"), QString(), QString(), QStringLiteral("20") },
        { QStringLiteral("热给水管"), QStringLiteral("洗脸盆"), QString(), QString(), QStringLiteral("15") },
        { QStringLiteral("给水管"), QStringLiteral("水嘴"), QStringLiteral("水嘴"), QString(), QString() },
        { QStringLiteral("燃气管"), QStringLiteral("灶"), QString(), QString(), QString() },
    };
    for (const TCase& c : cases) {
        TRulesComp pipe, device;
        pipe.SubClass = c.PipeSubClass;
        device.SetName(c.DeviceName);
        device.SubClass = c.DeviceSubClass;
        device.Param(QStringLiteral("构件规格"), c.Spec, QString());
        EXPECT_EQ(TCaWaterVerticalPipe::GetDeviceNominalDiameter(&device, &pipe), c.Diameter)
            << c.Spec.toStdString();
    }
    // The old diameter inside the name is replaced by the new one. The match ignores case, and the
    // new text is taken as given, so dn50 becomes DN110. A name that doesn't contain the old
    // diameter gives an empty text, and the caller has to find a name in another way.
    EXPECT_EQ(TCaWaterVerticalPipe::DiameterSetName(
                  QStringLiteral("排水管De50"), QStringLiteral("50"), QStringLiteral("110")),
        QStringLiteral("排水管De110"));
    EXPECT_EQ(TCaWaterVerticalPipe::DiameterSetName(
                  QStringLiteral("排水管dn50"), QStringLiteral("DN50"), QStringLiteral("DN110")),
        QStringLiteral("排水管DN110"));
    EXPECT_EQ(TCaWaterVerticalPipe::DiameterSetName(
                  QStringLiteral("排水管"), QStringLiteral("50"), QStringLiteral("110")),
        QString());
}

TEST(WaterVerticalPipeTest, ReservedLengthOfTheLine)
{
    TRulesComp vertical, line;
    // The vertical part has no reserved length of its own, so the 0.3 must have come from its
    // child.
    auto* sub = new TRulesComp;
    sub->SetOwner(&vertical);
    vertical.Add(sub);
    sub->Param(QStringLiteral("预留长度"), QStringLiteral("0.3"));
    vertical.Calc();
    EXPECT_EQ(TCaWaterVerticalPipe::GetVerSubCompResvLen(&vertical), QStringLiteral("0.3"));
    line.Param(QStringLiteral("预留长度"), QStringLiteral("1"));
    // The value is set and not added: 1 becomes 0. The fire rules above join the new length to the
    // old one instead.
    TCaWaterVerticalPipe::SetLineCompResvLen(&line, QStringLiteral("0"));
    EXPECT_EQ(line.Expr(QStringLiteral("预留长度")), QStringLiteral("0"));
}

} // namespace

namespace {

// Fire rules whose vertical sub-components are made here, with a reserved length of 0.3.
class TMadeHereFireRules : public TCaFireControlVerticalPipe {
public:
    // Replaces the step that would take the vertical part from a component set, so that the rest
    // of the procedure runs without any sets. It keeps the contract seen in the water rules below:
    // the message is cleared on entry, a missing pipe gives null, the pipe's loop path goes out
    // through ALoopIDPath, and the caller owns the result.
    std::unique_ptr<TCaBaseComponent> CreateVerticalSubComponent(TObject*, TCaBaseComponent*, TCaBaseComponent* APipeComp,
                                                                 const TQuerySameSubHandleMode&, bool& AStop,
                                                                 QString& ALoopIDPath, QString& AErrMsg, bool) override
    {
        AStop = false;
        AErrMsg.clear();
        if (!APipeComp)
            return nullptr;
        auto made = std::make_unique<TRulesComp>();
        made->Param(QStringLiteral("垂直长度"), QString())
            .Param(QStringLiteral("预留长度"), QStringLiteral("0.3"))
            .Param(QStringLiteral("起点标高"), QString())
            .Param(QStringLiteral("终点标高"), QString())
            .Param(QStringLiteral("是否计算管卡"), QStringLiteral("是"), QString());
        ALoopIDPath = APipeComp->GetLoopIDPath();
        return made;
    }
};

TEST(VerticalPipeProcedureTest, ZeroLengthIsDroppedAutomaticallyAndKeptInteractively)
{
    // Neither component has a 安装高度, so both terms drop out of the ceiling form and the length is
    // _ABS(0). The same zero is then handled in both ways: dropped when zero isn't allowed, kept
    // when it is.
    for (const bool allowZero : {false, true}) {
        TMadeHereFireRules rules;
        TRulesComp device, pipe;
        pipe.SubClass = QStringLiteral("消防管");
        pipe.Param(QStringLiteral("敷设方式"), QStringLiteral("CC"), QString()).Param(QStringLiteral("预留长度"), QStringLiteral("0"));
        pipe.SetLoopIDPath(QStringLiteral("7"));
        // Both outputs start with stale values, so the checks below prove that the call resets
        // them.
        bool stop = true;
        QString errMsg = QStringLiteral("old");
        ASSERT_TRUE(rules.AddVerticalSubCompForPipe(nullptr, &device, &pipe, nullptr, stop, errMsg, allowZero, true));
        EXPECT_FALSE(stop);
        EXPECT_EQ(errMsg, QString());
        if (allowZero) {
            ASSERT_EQ(device.Count(), 1);
            auto* vertical = static_cast<TRulesComp*>(device.GetSubComp(0));
            EXPECT_EQ(vertical->GetLoopIDPath(), QStringLiteral("7"));
            // The part was made with 是, and the procedure turns it to 否 for the kept part of
            // length zero. The line's reserved length stays 0 in this branch, because the vertical
            // part still carries its own 0.3.
            EXPECT_EQ(vertical->Expr(QStringLiteral("是否计算管卡")), QStringLiteral("否"));
            EXPECT_EQ(vertical->Expr(QStringLiteral("垂直长度")), QStringLiteral("_ABS(0)"));
            EXPECT_EQ(pipe.Expr(QStringLiteral("预留长度")), QStringLiteral("0"));
        } else {
            EXPECT_EQ(device.Count(), 0);
            // The dropped pipe's reserved length moves to the line, replacing its "0".
            EXPECT_EQ(pipe.Expr(QStringLiteral("预留长度")), QStringLiteral("0.3"));
        }
    }
}

TEST(VerticalPipeProcedureTest, RefusedPairsAndMissingPipesAddNothing)
{
    TMadeHereFireRules rules;
    TRulesComp device, pipe;
    // The device keeps the default 消防, so the two specialities differ and the pair is refused. The
    // next call fails for another reason, as it has no pipe at all.
    pipe.Spec = QStringLiteral("给排水");
    bool stop = false;
    QString errMsg;
    EXPECT_FALSE(rules.AddVerticalSubCompForPipe(nullptr, &device, &pipe, nullptr, stop, errMsg, true, true));
    EXPECT_FALSE(rules.AddVerticalSubCompForPipe(nullptr, &device, nullptr, nullptr, stop, errMsg, true, true));
    // A line shape that leads to no component.
    EXPECT_FALSE(rules.AddVerticalSubCompToDeviceComp(nullptr, &device, nullptr, true));
    EXPECT_EQ(device.Count(), 0);
}

} // namespace


namespace {

class WaterDiameterSetTest : public ::testing::Test {
protected:
    // Runs once, before the first test of this fixture. The tests copy sets and make components
    // from templates, so the classes of both modules are registered here.
    static void SetUpTestSuite()
    {
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
    }
    // A drainage set with a vertical and a horizontal template of the diameter.
    TCaComponentSet* AddSet(const QString& AName, const QString& ADiameter, bool AVertical = true)
    {
        // The set is filled first and then released to the list, which owns it from there on. The
        // pointer returned is only for the test to compare and read.
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(AName);
        set->SetCompSpec(QStringLiteral("给排水"));
        // Both directions get a template of the same diameter. Leaving out the vertical one gives
        // the set from which no vertical part can be made.
        for (const TCaCompDirection direct : {cdHorizontal, cdVertical}) {
            if (direct == cdVertical && !AVertical)
                continue;
            auto temp = std::make_unique<TCaTemplateComponent>();
            temp->SetName(AName);
            temp->SetCompDirect(direct);
            // The template's drawing kind is one of its parameters.
            temp->GetParamList()->AddParam(QStringLiteral("数字化类型"), QStringLiteral("数字化类型"), QString(), false,
                                           QStringLiteral("属性"), ptText, pitCommon, etEditBox);
            temp->GetParamList()->AddParam(QStringLiteral("公称管径D_0"), QStringLiteral("公称管径D_0"), ADiameter, false,
                                           QStringLiteral("属性"), ptNumber, pitInput, etEditBox);
            set->AddTemplateComponent(std::move(temp));
        }
        TCaComponentSet* raw = set.get();
        set->SetOwner(&Sets);
        Sets.Add(set.release());
        return raw;
    }
    QStringList Names() const
    {
        QStringList names;
        for (int i = 0; i < Sets.Count(); ++i)
            names << Sets.GetSet(i)->GetName();
        return names;
    }
    // Each test gets a new fixture, so the list starts empty and the counts below include only the
    // sets of that test.
    TCaComponentSetList Sets;
    TRulesComp Toilet, Basin, DrainPipe;
    void SetUp() override
    {
        // These texts pick the diameters used below: on a drainage pipe the toilet needs 110 and
        // the basin 50.
        Toilet.SetName(QStringLiteral("坐便器"));
        Basin.SetName(QStringLiteral("洗脸盆"));
        DrainPipe.SubClass = QStringLiteral("排水管");
    }
};

TEST_F(WaterDiameterSetTest, AToiletUsesOrMakesTheSetOfDiameter110)
{
    TCaComponentSet* de50 = AddSet(QStringLiteral("排水管De50"), QStringLiteral("50"));
    EXPECT_EQ(TCaWaterVerticalPipe::GetTemplateDiameter(de50), QStringLiteral("50"));
    // A basin needs 50: the set itself.
    EXPECT_EQ(TCaWaterVerticalPipe::GetDiameterCompSet(de50, &Basin, &DrainPipe), de50);

    // The toilet needs 110 and the set has 50. The name becomes 排水管De110, no set of that name
    // exists, and so a copy is added with its diameter changed. The list grows from 1 to 2.
    TCaComponentSet* made = TCaWaterVerticalPipe::GetDiameterCompSet(de50, &Toilet, &DrainPipe);
    ASSERT_NE(made, de50);
    EXPECT_EQ(made->GetName(), QStringLiteral("排水管De110"));
    EXPECT_EQ(TCaWaterVerticalPipe::GetTemplateDiameter(made), QStringLiteral("110"));
    EXPECT_EQ(Sets.Count(), 2);
    // Asked again, the made set is found, not copied once more.
    EXPECT_EQ(TCaWaterVerticalPipe::GetDiameterCompSet(de50, &Toilet, &DrainPipe), made);
    EXPECT_EQ(Sets.Count(), 2);
}

TEST_F(WaterDiameterSetTest, ASetNamedForTheDiameterButOfAnotherGetsAUniqueCopy)
{
    TCaComponentSet* de50 = AddSet(QStringLiteral("排水管De50"), QStringLiteral("50"));
    // The wanted name is taken by a set of diameter 75. That set is neither used nor changed: the
    // copy gets another name, and the list grows to 3. A matching name alone is thus not enough;
    // the diameter is checked too.
    AddSet(QStringLiteral("排水管De110"), QStringLiteral("75"));
    TCaComponentSet* made = TCaWaterVerticalPipe::GetDiameterCompSet(de50, &Toilet, &DrainPipe);
    EXPECT_EQ(Sets.Count(), 3);
    EXPECT_NE(made->GetName(), QStringLiteral("排水管De110"));
    EXPECT_EQ(TCaWaterVerticalPipe::GetTemplateDiameter(made), QStringLiteral("110"));
}

TEST_F(WaterDiameterSetTest, ANameWithoutTheDiameterGetsOneMoreMarkUntilFree)
{
    // The name has no 50 to replace, so [1] is appended. 排水管[1] exists with diameter 75 and
    // doesn't fit, so a second [1] is appended and that name is free. Asked again, the search runs
    // along the same names and stops at 排水管[1][1], which now has 110.
    TCaComponentSet* plain = AddSet(QStringLiteral("排水管"), QStringLiteral("50"));
    AddSet(QStringLiteral("排水管[1]"), QStringLiteral("75"));
    TCaComponentSet* made = TCaWaterVerticalPipe::GetDiameterCompSet(plain, &Toilet, &DrainPipe);
    EXPECT_EQ(made->GetName(), QStringLiteral("排水管[1][1]"));
    EXPECT_EQ(TCaWaterVerticalPipe::GetDiameterCompSet(plain, &Toilet, &DrainPipe), made);
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("排水管"), QStringLiteral("排水管[1]"), QStringLiteral("排水管[1][1]")}));
}

TEST_F(WaterDiameterSetTest, ASetWithoutVerticalTemplateGivesTheMessage)
{
    TCaComponentSet* flat = AddSet(QStringLiteral("排水管De50"), QStringLiteral("50"), false);
    // Without a vertical template there is no diameter to adapt, so the set itself comes back
    // although the toilet needs 110. The message below therefore names the original set, and no
    // copy is left in the list.
    EXPECT_EQ(TCaWaterVerticalPipe::GetDiameterCompSet(flat, &Toilet, &DrainPipe), flat);
    TCaWaterVerticalPipe rules;
    bool stop = true;
    QString loop, errMsg;
    EXPECT_EQ(rules.CreateVerticalSubComponent(flat, &Toilet, &DrainPipe, nullptr, stop, loop, errMsg, true), nullptr);
    EXPECT_FALSE(stop);
    EXPECT_EQ(errMsg, QStringLiteral("构件分类“排水管De50”不存在垂直走向管线，\r\n无法新增！"));
    // A missing pipe also gives null but has no message. The text of the previous call is cleared,
    // so a caller can't show a stale one.
    EXPECT_EQ(rules.CreateVerticalSubComponent(flat, &Toilet, nullptr, nullptr, stop, loop, errMsg, true), nullptr);
    EXPECT_EQ(errMsg, QString());
}

TEST_F(WaterDiameterSetTest, TheVerticalComponentComesFromTheSetOfTheNeededDiameter)
{
    TCaComponentSet* de50 = AddSet(QStringLiteral("排水管De50"), QStringLiteral("50"));
    DrainPipe.SetLoopIDPath(QStringLiteral("12"));
    TCaWaterVerticalPipe rules;
    bool stop = false;
    QString loop, errMsg;
    // The set passed in has 50, but the toilet needs 110, so the part comes from the adapted copy,
    // as its diameter shows. The loop path 12 is taken from the pipe and handed out separately.
    // The new part is vertical and has no drawing kind, and the caller owns it.
    std::unique_ptr<TCaBaseComponent> vertical =
        rules.CreateVerticalSubComponent(de50, &Toilet, &DrainPipe, nullptr, stop, loop, errMsg, true);
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(errMsg, QString());
    EXPECT_EQ(loop, QStringLiteral("12"));
    EXPECT_EQ(vertical->GetCompDirect(), cdVertical);
    EXPECT_EQ(vertical->GetDigitizerType(), tdtNone);
    EXPECT_EQ(vertical->GetParamList()->GetParamExprByCode(QStringLiteral("公称管径D_0")), QStringLiteral("110"));
}

} // namespace

namespace {

TEST_F(WaterDiameterSetTest, SetsThatFeedVerticalPipes)
{
    // A set feeds vertical pipes when it is horizontal and drawn as lines. The subclass doesn't
    // matter for that, so the fire rules accept a 给水管 and the water rules a 消防管. LineIsFirePipe
    // asks for the same two things and for the subclass 消防管 as well.
    struct TCase {
        TCaCompDirection Direction;
        TDigitizerType Type;
        QString SubClass;
        bool Feeds, FirePipe;
    } cases[] = {
        {cdHorizontal, tdtLines, QStringLiteral("消防管"), true, true},
        {cdHorizontal, tdtLines, QStringLiteral("给水管"), true, false},
        {cdVertical, tdtLines, QStringLiteral("消防管"), false, false},
        {cdHorizontal, tdtPoint, QStringLiteral("消防管"), false, false},
    };
    TCaFireControlVerticalPipe fire;
    TCaWaterVerticalPipe water;
    for (const TCase& c : cases) {
        TCaComponentSet* set = AddSet(QStringLiteral("管"), QStringLiteral("50"));
        // The drawing kind is held by the templates, so it is set on each of them, while direction
        // and subclass are set on the set itself.
        for (int i = 0; i < set->GetTemplateCount(); ++i)
            set->GetTemplateComponent(i)->SetDigitizerType(c.Type);
        set->SetDirection(c.Direction);
        set->SetCompSubClass(c.SubClass);
        EXPECT_EQ(fire.LineCanCreateVerticalPipe(set), c.Feeds) << c.SubClass.toStdString() << int(c.Direction);
        EXPECT_EQ(water.LineCanCreateVerticalPipe(set), c.Feeds);
        EXPECT_EQ(TCaFireControlVerticalPipe::LineIsFirePipe(set), c.FirePipe);
    }
    // The argument is a plain object, so a component that is no set must be answered with false
    // and not be misread as one. The next line asks the same of a null pointer.
    EXPECT_FALSE(fire.LineCanCreateVerticalPipe(static_cast<TObject*>(&Toilet)));
    EXPECT_FALSE(TCaFireControlVerticalPipe::LineIsFirePipe(nullptr));
}

} // namespace

namespace {

TEST(VerticalPipeResvLenTest, WiresUnderACabinetTakeTheRuleTextOfTheirKeys)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("rules.rul"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text is converted to the ANSI bytes that the GB2312 header announces; written as UTF-8
    // the Chinese keys would not be read back. The nesting is the search path: wire class 导线,
    // cabinet category 配电箱柜, cabinet subclass 照明配电箱, and at the end the rule 高+宽.
    file.write(StringToAnsi(QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<Spec><ResvLenRuleList CODE=\"电气\">"
        "<RULE CODE=\"导线\" NAME=\"n\"><DECIDE CONDNAME=\"c\"><CONDVAL VAL=\"配电箱柜\" DISP=\"配电箱柜\">"
        "<DECIDE CONDNAME=\"s\"><CONDVAL VAL=\"照明配电箱\" DISP=\"照明配电箱\"><DECIDE CONDNAME=\"\" DEFARATE=\"\">高+宽"
        "</DECIDE></CONDVAL></DECIDE></CONDVAL></DECIDE></RULE></ResvLenRuleList></Spec>")));
    // Closed before loading, so that the buffered text is on disk when the list reads the file.
    file.close();
    TCaSpecResvLenRuleList spec;
    ASSERT_EQ(spec.LoadFromFile(path), 0);
    TCaResvLenRuleList* rules = spec.GetResvRuleListByCode(QStringLiteral("电气"));
    ASSERT_NE(rules, nullptr);

    TRulesComp cabinet;
    // Category and subclass are the keys of the rule in the file. A difference in either would
    // leave the wire without a rule text.
    cabinet.Category = QStringLiteral("配电箱柜");
    cabinet.SubClass = QStringLiteral("照明配电箱");
    auto* vertical = new TRulesComp;
    vertical->SubClass = QStringLiteral("导管");
    vertical->SetOwner(&cabinet);
    cabinet.Add(vertical);
    vertical->Param(QStringLiteral("预留长度"), QStringLiteral("0")).Param(QStringLiteral("导管材质"), QString(), QString());
    auto* wire = new TRulesComp;
    wire->SubClass = QStringLiteral("导线");
    wire->SetOwner(vertical);
    vertical->Add(wire);
    wire->Param(QStringLiteral("预留长度"), QStringLiteral("0")).Param(QStringLiteral("导线型号"), QStringLiteral("BV"), QString());

    QStringList operList;
    // The walk starts at the vertical part and goes down to its children, while the sizes are
    // taken from the cabinet. Both reserved lengths are 0 before the call, so it is plain which
    // one was written.
    TCaBaseVerticalPipe::SetResvLenByRules(rules, &cabinet, vertical, operList);
    // The conduit is no wire and keeps its reserved length; the wire two levels down climbs twice.
    EXPECT_EQ(vertical->Expr(QStringLiteral("预留长度")), QStringLiteral("0"));
    EXPECT_EQ(wire->Expr(QStringLiteral("预留长度")),
              QStringLiteral("([父构件!父构件!构件高度]/[单位换算系数]+[父构件!父构件!构件宽度]/[单位换算系数]){箱体半周长预留}"));
    EXPECT_EQ(TCaBaseVerticalPipe::GetResvLenRuleText(nullptr, QStringLiteral("导线"), QString(), QString(), operList), QString());
    EXPECT_TRUE(TCaBaseVerticalPipe::IsWireComp(wire));
    EXPECT_FALSE(TCaBaseVerticalPipe::IsWireComp(vertical));
    EXPECT_TRUE(TCaBaseVerticalPipe::IsPipeComp(vertical));
}

} // namespace

namespace {

// The two scales differ, so swapping the axes or using one scale for both would change the
// measured distance.
class TScaledPage : public TStandInPage {
public:
    double GetHorizontalScale() const override { return 2; }
    double GetVerticalScale() const override { return 3; }
};

TEST(VerticalPipeExprTest, SlantDistanceIsScaledByTheCurrentPage)
{
    TTestProject project;
    TStandInPageList pages;
    TScaledPage page;
    // The page list is reached through the project under this name, so the pipe must belong to the
    // project. The loose pipe at the end doesn't, and its distance is 0.
    project.FLists.insert(QStringLiteral("BluePrintList"), &pages);
    auto* pipe = project.AddNew(std::make_unique<TRulesComp>());
    const TGPointF p1{1, 1}, p2{4, 5};
    // No current page: nothing to measure by.
    EXPECT_EQ(TCaBaseVerticalPipe::GetSlantDistance(pipe, &p1, &p2), 0);
    pages.Current = &page;
    // The differences are 3 and 4. Scaled by 2 and 3 they become 6 and 12, and the distance is the
    // hypotenuse of those. Scaling the unscaled length of 5 afterwards would give another result.
    EXPECT_DOUBLE_EQ(TCaBaseVerticalPipe::GetSlantDistance(pipe, &p1, &p2), std::hypot(6.0, 12.0));
    EXPECT_EQ(TCaBaseVerticalPipe::GetSlantDistance(pipe, &p1, nullptr), 0);
    TRulesComp loose;
    EXPECT_EQ(TCaBaseVerticalPipe::GetSlantDistance(&loose, &p1, &p2), 0);
}

} // namespace

namespace {

TEST_F(WaterDiameterSetTest, CabinetTerminalsForTheWiresThatNeedThem)
{
    TTestProject project;
    project.FCurPrjSpec = QStringLiteral("电气");
    // The project supplies the limits for the speciality: a smallest size of 2 and the model list
    // with BV alone. They take the place of the arguments that the test of WireNeedTerminal passes
    // by hand.
    project.FMinWireNorms.insert(QStringLiteral("电气"), QStringLiteral("2"));
    project.FWireSizes.insert(QStringLiteral("电气"), {QStringLiteral("BV")});
    auto* sets = project.AddNew(std::make_unique<TCaComponentSetList>());
    project.FLists.insert(QStringLiteral("ComponentSetList"), sets);
    auto terminalSet = std::make_unique<TCaComponentSet>();
    terminalSet->SetName(QStringLiteral("接线端子"));
    terminalSet->SetCompSpec(QStringLiteral("电气"));
    auto temp = std::make_unique<TCaTemplateComponent>();
    temp->SetCompDirect(cdHorizontal);
    // The terminal is made from this template, and the four values checked below are written into
    // these parameters, so the template must have them.
    for (const char16_t* code : {u"单根导线截面", u"导线数量", u"施工工艺", u"箱柜名称"})
        temp->GetParamList()->AddParam(QString::fromUtf16(code), QString::fromUtf16(code), QString(), false,
                                       QStringLiteral("属性"), ptText, pitInput, etEditBox);
    terminalSet->AddTemplateComponent(std::move(temp));
    terminalSet->SetOwner(sets);
    sets->Add(terminalSet.release());

    auto* pipe = project.AddNew(std::make_unique<TRulesComp>());
    TRulesComp cabinet;
    cabinet.SetName(QStringLiteral("AL1"));
    cabinet.Spec = QStringLiteral("电气");
    cabinet.SetLoopIDPath(QStringLiteral("3"));
    auto* vertical = new TRulesComp;
    vertical->SetOwner(&cabinet);
    cabinet.Add(vertical);
    struct TWire {
        const char16_t* Model;
        const char16_t* Spec;
    } wires[] = {{u"BV", u"2.5"}, {u"BV", u"1.5"}, {u"YJV", u"4"}};
    for (const TWire& w : wires) {
        auto* wire = new TRulesComp;
        wire->SetOwner(vertical);
        vertical->Add(wire);
        wire->Param(QStringLiteral("导线型号"), QString::fromUtf16(w.Model), QString())
            .Param(QStringLiteral("导线规格"), QString::fromUtf16(w.Spec), QString())
            .Param(QStringLiteral("根数"), QStringLiteral("4"), QString());
    }

    // One wire qualifies, so one terminal is made. It goes into the cabinet beside the vertical
    // part, not below it, hence the count of 2 and the index 1.
    EXPECT_EQ(CreateCabinetTerminals(nullptr, &cabinet, vertical, pipe), 1);
    ASSERT_EQ(cabinet.Count(), 2);
    auto* terminal = cabinet.GetSubComp(1);
    const auto expr = [&](const char16_t* ACode) { return terminal->GetParamList()->GetParamExprByCode(QString::fromUtf16(ACode)); };
    // Size and count come from the wire that qualified, 2.5 and its 4 strands in 根数. The cabinet
    // gives its name AL1 and its loop path 3.
    EXPECT_EQ(expr(u"单根导线截面"), QStringLiteral("2.5"));
    EXPECT_EQ(expr(u"导线数量"), QStringLiteral("4"));
    EXPECT_EQ(expr(u"施工工艺"), QStringLiteral("焊铜"));
    EXPECT_EQ(expr(u"箱柜名称"), QStringLiteral("AL1"));
    EXPECT_EQ(terminal->GetLoopIDPath(), QStringLiteral("3"));
    // Without a project nothing is made.
    TRulesComp loosePipe;
    EXPECT_EQ(CreateCabinetTerminals(nullptr, &cabinet, vertical, &loosePipe), 0);
}

} // namespace
