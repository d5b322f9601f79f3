// The HVAC and other-speciality vertical-pipe rules on real components of real sets.
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/systems/vertical_pipes/unCaAirConditionVerticalPipe.h"
#include "BusiModel/systems/vertical_pipes/unCaOtherVerticalPipe.h"
#include "VerticalPipesTestSupport.h"

namespace {

// Goes into both the project's current speciality and each HVAC set's speciality, so the two
// always agree in these tests.
const QString cHvac = QStringLiteral("通风空调");

// Builds ducts and air devices on top of the shared fixture. DuctSet makes the set a line is
// placed from, Outlet places the device, and Add runs the rules on the pair.
class AirVerticalPipeTest : public VerticalPipesTest {
protected:
    void SetUp() override
    {
        // The base fixture has to run first, because the next line already uses Project.
        VerticalPipesTest::SetUp();
        Project->SetCurPrjSepc(cHvac);
    }
    // A rectangular duct run whose vertical template has ALengthCode.
    TCaComponentSet* DuctSet(const QString& AName = QStringLiteral("镀锌风管320*250"),
        const QString& ALengthCode = QStringLiteral("垂直长度"))
    {
        // The horizontal parameters are also the start of the vertical ones, so the order of this
        // list matters: the reserved length must stay at index 6.
        const std::vector<TTemplateParam> duct { { QStringLiteral("风管材质"), QStringLiteral("镀锌钢板"), QString() },
            { QStringLiteral("风管宽度"), QStringLiteral("320"), QStringLiteral("mm") },
            { QStringLiteral("风管高度"), QStringLiteral("250"), QStringLiteral("mm") },
            { QStringLiteral("风管壁厚H"), QStringLiteral("0.75"), QStringLiteral("mm") },
            { QStringLiteral("构件名称"), QString(), QString() }, { QStringLiteral("安装高度"), QStringLiteral("3") },
            { QStringLiteral("预留长度"), QStringLiteral("0") } };
        // The vertical template starts as a copy, so both templates carry width, height and
        // material, and sizing a duct set has to reach both of them.
        std::vector<TTemplateParam> vertical = duct;
        // Passing a code other than "垂直长度" gives a duct without that field, which makes the rules
        // write the length elsewhere.
        vertical.push_back({ ALengthCode, QString() });
        vertical.push_back({ QStringLiteral("起点标高"), QString() });
        vertical.push_back({ QStringLiteral("终点标高"), QString() });
        // Index 6 is "预留长度". Only the vertical template gets 300 while the horizontal one keeps 0,
        // so a 300 found on a line can only have come from its vertical pipe.
        vertical[6].Expr = QStringLiteral("300");
        // The horizontal template comes first and the vertical one second. Tests below rely on
        // that when they take template 1 as the vertical duct.
        return NewSet(AName, cHvac, QStringLiteral("矩形风管"), QStringLiteral("风管"), { { cdHorizontal, duct }, { cdVertical, vertical } });
    }
    // Places a point device at height 3. With another category it also stands in for equipment,
    // which has no outlet size. Each call creates a set of its own, so a test that counts sets
    // must allow one for each device.
    TCaComponent* Outlet(const QString& ASize, const QString& ACategory = QStringLiteral("风口"))
    {
        std::vector<TTemplateParam> params { { QStringLiteral("安装高度"), QStringLiteral("3") },
            { QStringLiteral("构件高度"), QStringLiteral("0") } };
        // A null size leaves the parameter out altogether, whereas an empty but non-null string
        // would still add it.
        if (!ASize.isNull())
            params.push_back({ QStringLiteral("风口规格"), ASize, QString() });
        // The current set count goes into the name, so devices made one after another get sets
        // with different names.
        TCaComponentSet* set = NewSet(QStringLiteral("风口") + QString::number(Sets()->Count()), cHvac, ACategory,
            QStringLiteral("风口"), { { cdHorizontal, params } });
        set->GetTemplateComponent(0)->SetDigitizerType(tdtPoint);
        return Place(set);
    }
    // ASet is the set offered to the rules, and null offers none. The stop flag and the message
    // are dropped, so these tests judge by the return value and the components only.
    bool Add(TObject* ASet, TCaComponent* ADevice, TCaComponent* ALine, bool AAllowZero)
    {
        bool stop = false;
        QString errMsg;
        return Rules.AddVerticalSubCompForPipe(ASet, ADevice, ALine, nullptr, stop, errMsg, AAllowZero, true);
    }
    TCaAirConditionVerticalPipe Rules;
};

TEST_F(AirVerticalPipeTest, TheLengthIsAlwaysTheCeilingForm)
{
    // DuctSet gives the line no laying method, so the loop below can add its own on each pass.
    TCaComponent* line = Place(DuctSet());
    TCaComponent* outlet = Outlet(QStringLiteral("400*200"));
    // Floor code, ceiling code and an empty value must all lead to one text. The electric rules,
    // by contrast, turn the subtraction round for "FC".
    for (const QString& lay : { QStringLiteral("FC"), QStringLiteral("CC"), QString() }) {
        line->GetParamList()->AddParam(QStringLiteral("敷设方式"), QStringLiteral("敷设方式"), lay, false,
            QStringLiteral("属性"), ptText, pitInput, etEditBox);
        EXPECT_EQ(Rules.GetPipeLengthExpr(outlet, line, QStringLiteral("m")),
            QStringLiteral("_ABS([关联管!安装高度]/[单位换算系数]-[父构件!安装高度]-[父构件!构件高度])"));
        // Removed again so that the next pass does not end up with two laying methods in the list.
        line->GetParamList()->Delete(line->GetParamList()->IndexOfCode(QStringLiteral("敷设方式")));
    }
    // A slanted line is the exception: its length is the difference of the pipe's two elevations.
    // This comes last because the direction stays changed.
    line->SetCompDirect(cdSlant);
    EXPECT_EQ(Rules.GetPipeLengthExpr(outlet, line, QString()), QStringLiteral("_ABS([终点标高]-[起点标高])/[单位换算系数]"));
}

TEST_F(AirVerticalPipeTest, AnOutletsDuctSetIsSizedNamedAndReused)
{
    TCaComponentSet* ducts = DuctSet();
    TCaComponent* line = Place(ducts);
    // Counted before the outlet exists. Of the two extra sets expected below, one is the outlet's
    // own and the other is the new duct set.
    const int sets = Sets()->Count();
    TCaComponent* outlet = Outlet(QStringLiteral("400*200"));
    TCaComponentSet* sized = TCaAirConditionVerticalPipe::GetAirOutletDuctSet(outlet, line);
    ASSERT_NE(sized, nullptr);
    ASSERT_NE(sized, ducts);
    EXPECT_EQ(Sets()->Count(), sets + 2);
    EXPECT_EQ(sized->GetName(), TCaDeviceVerticalPipe::AutoNameOf(sized));
    // The outlet writes its size with "*", while the automatic name joins width and height with
    // "×".
    EXPECT_TRUE(sized->GetName().contains(QStringLiteral("400×200"))) << sized->GetName().toStdString();
    // Both the horizontal and the vertical template must carry the new size, since either one may
    // serve to create a duct later.
    for (int i = 0; i < sized->GetTemplateCount(); ++i) {
        EXPECT_EQ(Expr(sized->GetTemplateComponent(i), QStringLiteral("风管宽度")), QStringLiteral("400"));
        EXPECT_EQ(Expr(sized->GetTemplateComponent(i), QStringLiteral("风管高度")), QStringLiteral("200"));
    }
    // A second outlet of the size finds the set by its name; adding puts the sized duct under it.
    TCaComponent* second = Outlet(QStringLiteral("400.9*200"));
    // The fraction is cut off: 400.9 becomes 400, which leads to the same automatic name. Rounding
    // to 401 would make one more set, and the count below would be 4 above the start instead of 3.
    ASSERT_TRUE(Add(nullptr, second, line, true));
    EXPECT_EQ(Sets()->Count(), sets + 3);
    ASSERT_EQ(second->Count(), 1);
    EXPECT_EQ(Expr(second->GetSubComp(0), QStringLiteral("风管宽度")), QStringLiteral("400"));
    // Round: width and height both the diameter.
    TCaComponent* round = Outlet(QStringLiteral("250"));
    // A new set takes 250 for both sides. Refreshing ducts that already exist treats a single size
    // differently and writes 0 as the height.
    TCaComponentSet* roundSet = TCaAirConditionVerticalPipe::GetAirOutletDuctSet(round, line);
    ASSERT_NE(roundSet, nullptr);
    EXPECT_EQ(Expr(roundSet->GetTemplateComponent(0), QStringLiteral("风管宽度")), QStringLiteral("250"));
    EXPECT_EQ(Expr(roundSet->GetTemplateComponent(0), QStringLiteral("风管高度")), QStringLiteral("250"));
    // Without a size there is no set and nothing is added.
    TCaComponent* bare = Outlet(QString());
    EXPECT_EQ(TCaAirConditionVerticalPipe::GetAirOutletDuctSet(bare, line), nullptr);
    // Zero length is allowed here, so the refusal comes from the absent size and not from the
    // pipe's length.
    EXPECT_FALSE(Add(nullptr, bare, line, true));
}

TEST_F(AirVerticalPipeTest, ASizeThatIsNoNumberRaisesBeforeAnythingIsMade)
{
    TCaComponent* line = Place(DuctSet());
    TCaComponent* outlet = Outlet(QStringLiteral("大号"));
    // Taken after the outlet's own set was made, so an unchanged count proves that no duct set was
    // left behind by the failed call.
    const int sets = Sets()->Count();
    // The size text reaches the number conversion inside Add, and the exception passes through to
    // the caller instead of becoming a false result.
    EXPECT_THROW(Add(nullptr, outlet, line, true), EConvertError);
    EXPECT_EQ(Sets()->Count(), sets);
    EXPECT_EQ(outlet->Count(), 0);
}

TEST_F(AirVerticalPipeTest, ARefreshFitsTheDevicesDuctsToTheOutlet)
{
    TCaComponent* line = Place(DuctSet());
    TCaComponent* outlet = Outlet(QStringLiteral("400*200"));
    // Made into their sets, as the program's components are.
    const auto addSub = [&](TCaComponentSet* ASet, TCaCompDirection ADirect = cdHorizontal) {
        // release() gives up the unique_ptr's hold on the new component, which is then tied to the
        // outlet by SetOwner and Add.
        auto* sub = dynamic_cast<TCaComponent*>(ASet->CreateComponent(ADirect, true).release());
        sub->SetOwner(outlet);
        outlet->Add(sub);
        return sub;
    };
    TCaComponent* rect = addSub(DuctSet(QStringLiteral("镀锌风管320*250")));
    // This duct has a diameter but neither width nor height, so it shows which of the two outlet
    // numbers a round duct takes.
    TCaComponent* round = addSub(NewSet(QStringLiteral("圆管160"), cHvac, QStringLiteral("圆形风管"), QStringLiteral("风管"),
        { { cdHorizontal,
            { { QStringLiteral("风管直径"), QStringLiteral("160"), QStringLiteral("mm") },
                { QStringLiteral("构件名称"), QString(), QString() } } } }));
    TCaComponent* vertical = addSub(DuctSet(), cdVertical);
    // Only the vertical duct is passed in, yet the refresh resizes the rectangular and the round
    // duct under the same outlet too.
    Rules.SetVerticalPipeRelativeParamExpr(line, outlet, vertical);
    EXPECT_EQ(Expr(rect, QStringLiteral("风管宽度")), QStringLiteral("400"));
    EXPECT_EQ(Expr(rect, QStringLiteral("风管高度")), QStringLiteral("200"));
    // A round duct takes the first number of "400*200" and ignores the second.
    EXPECT_EQ(Expr(round, QStringLiteral("风管直径")), QStringLiteral("400"));
    EXPECT_EQ(rect->GetName(), QStringLiteral("镀锌风管400*200"));
    // The renamed duct needs a set of the same name in its speciality, so the refresh has to
    // provide one as well as change the text.
    EXPECT_NE(Sets()->FindItemByNameAndSpec(QStringLiteral("镀锌风管400*200"), cHvac), nullptr);
    // The move re-binds the vertical duct to its new set's template; the next refresh
    // writes its length again, and its name no longer changes.
    Rules.SetVerticalPipeRelativeParamExpr(line, outlet, vertical);
    EXPECT_FALSE(Expr(vertical, QStringLiteral("垂直长度")).isEmpty());
    // A single size: width and diameter take it, the height 0.
    SetExpr(outlet, QStringLiteral("风口规格"), QStringLiteral("250"));
    // Called directly, without a line or a vertical duct: sizing depends on the outlet and the
    // ducts under it alone.
    TCaAirConditionVerticalPipe::ApplyAirOutletSize(outlet);
    EXPECT_EQ(Expr(rect, QStringLiteral("风管宽度")), QStringLiteral("250"));
    EXPECT_EQ(Expr(rect, QStringLiteral("风管高度")), QStringLiteral("0"));
    EXPECT_EQ(Expr(round, QStringLiteral("风管直径")), QStringLiteral("250"));
    // A refresh with a size that is no number raises after the length was written.
    SetExpr(outlet, QStringLiteral("风口规格"), QStringLiteral("x*y"));
    // Cleared first, so that a filled length after the exception can only have been written by the
    // failing call. Callers must therefore expect a half-finished refresh when the size is bad.
    SetExpr(vertical, QStringLiteral("垂直长度"), QString());
    EXPECT_THROW(Rules.SetVerticalPipeRelativeParamExpr(line, outlet, vertical), EConvertError);
    EXPECT_FALSE(Expr(vertical, QStringLiteral("垂直长度")).isEmpty());
}

TEST(AirDuctNameTest, TheOldSizeInTheNameBecomesTheNewOne)
{
    // Name holds the old size as text, given by Width and Height, while A and B are the new
    // numbers. The separator found in the name is kept, be it "*" or "×". A name without the old
    // size, or a call without old values, returns the name unchanged.
    struct TCase {
        QString Name, Width, Height;
        int A, B;
        QString Result;
    } cases[] = {
        { QStringLiteral("镀锌风管320*250"), QStringLiteral("320"), QStringLiteral("250"), 400, 200, QStringLiteral("镀锌风管400*200") },
        { QStringLiteral("风管320×250"), QStringLiteral("320"), QStringLiteral("250"), 400, 200, QStringLiteral("风管400×200") },
        { QStringLiteral("风管250*250"), QStringLiteral("250"), QStringLiteral("250"), 250, 0, QStringLiteral("风管250*0") },
        { QStringLiteral("风管"), QStringLiteral("320"), QStringLiteral("250"), 400, 200, QStringLiteral("风管") },
        { QStringLiteral("风管"), QString(), QString(), 400, 200, QStringLiteral("风管") },
    };
    // The row "250*250" to 250 and 0 guards against replacing by value: turning each 250 into 250
    // and then each 250 into 0 would give "0*0". Width and height must be replaced by their place
    // in the name.
    for (const TCase& c : cases)
        EXPECT_EQ(TCaAirConditionVerticalPipe::ResizedDuctName(c.Name, c.Width, c.Height, c.A, c.B), c.Result)
            << c.Name.toStdString();
}

TEST_F(AirVerticalPipeTest, EquipmentTakesTheLinesSetAndAZeroPipeReplacesTheReservedLength)
{
    TCaComponentSet* ducts = DuctSet();
    TCaComponent* line = Place(ducts);
    // This set calls its length "管长", so the field name alone tells which set a new duct came
    // from.
    TCaComponentSet* other = DuctSet(QStringLiteral("其它风管"), QStringLiteral("管长"));
    TCaComponent* unit = Outlet(QString(), QStringLiteral("空调设备"));
    ASSERT_TRUE(Add(other, unit, line, true));
    ASSERT_EQ(unit->Count(), 1);
    // "垂直长度" exists only in the line's set, so finding it shows that the offered set was passed
    // over.
    EXPECT_NE(unit->GetSubComp(0)->GetParamList()->GetItemByCode(QStringLiteral("垂直长度")), nullptr);
    EXPECT_EQ(Expr(line, QStringLiteral("预留长度")), QStringLiteral("0"));

    // Zero length (both at height 0), not allowed: the pipe's 300 replaces the line's reserved length.
    SetExpr(line, QStringLiteral("安装高度"), QStringLiteral("0"));
    // Line height, device height and component height are all 0, so the length is 0 whatever the
    // unit factor is.
    const auto zeroDevice = [&] {
        TCaComponent* device = Outlet(QString(), QStringLiteral("空调设备"));
        SetExpr(device, QStringLiteral("安装高度"), QStringLiteral("0"));
        return device;
    };
    // Both starting values must end as 300, because the HVAC rules overwrite the reserved length.
    // The electric rules would turn 500 into "500+300".
    for (const QString& before : { QStringLiteral("0"), QStringLiteral("500") }) {
        SetExpr(line, QStringLiteral("预留长度"), before);
        TCaComponent* device = zeroDevice();
        // Folding the pipe into the line counts as success: the result is true although the device
        // stays empty.
        ASSERT_TRUE(Add(nullptr, device, line, false));
        EXPECT_EQ(device->Count(), 0);
        EXPECT_EQ(Expr(line, QStringLiteral("预留长度")), QStringLiteral("300"));
    }
    // A "0" result leaves the line as it was.
    ducts->GetTemplateComponent(1)->GetParamList()->SetParamExpr(QStringLiteral("预留长度"), QStringLiteral("0"));
    // The start value has to differ from 0, or an overwritten line would look the same as an
    // untouched one.
    SetExpr(line, QStringLiteral("预留长度"), QStringLiteral("500"));
    TCaComponent* device = zeroDevice();
    ASSERT_TRUE(Add(nullptr, device, line, false));
    EXPECT_EQ(device->Count(), 0);
    EXPECT_EQ(Expr(line, QStringLiteral("预留长度")), QStringLiteral("500"));
}

TEST_F(AirVerticalPipeTest, ADuctWithoutVerticalLengthUsesPipeLengthAndTheDevicesHeight)
{
    TCaComponentSet* ducts = DuctSet(QStringLiteral("风管A"), QStringLiteral("管长"));
    TCaComponent* line = Place(ducts);
    TCaComponent* unit = Outlet(QString(), QStringLiteral("空调设备"));
    ASSERT_TRUE(Add(nullptr, unit, line, true));
    TCaBaseComponent* vertical = unit->GetSubComp(0);
    EXPECT_EQ(Expr(vertical, QStringLiteral("管长")),
        QStringLiteral("_ABS([关联管!安装高度]/[单位换算系数]-[父构件!安装高度]-[父构件!构件高度])"));
    // Start is the device's height and end is the line's height. Neither refers to the length
    // field, so these texts do not depend on which field holds the length.
    EXPECT_EQ(Expr(vertical, QStringLiteral("起点标高")), QStringLiteral("[父构件!安装高度]/[单位换算系数]"));
    EXPECT_EQ(Expr(vertical, QStringLiteral("终点标高")), QStringLiteral("[关联管!安装高度]/[单位换算系数]"));
}

// Covers the rules for lines of the speciality "其它", whose sets may remember another speciality
// they were taken from.
class OtherVerticalPipeTest : public VerticalPipesTest {
protected:
    TCaComponentSet* LineSet(const QString& AFormer, const QString& AResv = QStringLiteral("300"))
    {
        // Both length fields are present and empty, so the one that gets filled reveals the choice
        // made by the rules.
        std::vector<TTemplateParam> vertical { { QStringLiteral("管线长度"), QString() }, { QStringLiteral("垂直长度"), QString() },
            { QStringLiteral("起点标高"), QString() }, { QStringLiteral("终点标高"), QString() } };
        // Null means a vertical template without any reserved length, which is a different case
        // from a value of "0".
        if (!AResv.isNull())
            vertical.push_back({ QStringLiteral("预留长度"), AResv });
        TCaComponentSet* set = NewSet(QStringLiteral("线") + QString::number(Sets()->Count()), QStringLiteral("其它"),
            QStringLiteral("管线"), QStringLiteral("管线"),
            { { cdHorizontal,
                  { { QStringLiteral("敷设方式"), QStringLiteral("CC"), QString() }, { QStringLiteral("安装高度"), QStringLiteral("3") },
                      { QStringLiteral("预留长度"), QStringLiteral("0") } } },
                { cdVertical, vertical } });
        // The set's own speciality stays "其它". Only this remembered one varies, and the length
        // field is chosen by it.
        set->SetOriCompSpec(AFormer);
        return set;
    }
    // The device stands at height 3 like the line and has no component height, so a pipe between
    // them has zero length.
    TCaComponent* Device(const QString& ASpec = QStringLiteral("其它"))
    {
        return Place(NewSet(QStringLiteral("器") + QString::number(Sets()->Count()), ASpec, QStringLiteral("器具"),
            QStringLiteral("器具"), { { cdHorizontal, { { QStringLiteral("安装高度"), QStringLiteral("3") } } } }));
    }
    bool Add(TCaComponent* ADevice, TCaComponent* ALine, bool AAllowZero)
    {
        bool stop = false;
        QString errMsg;
        return Rules.AddVerticalSubCompForPipe(nullptr, ADevice, ALine, nullptr, stop, errMsg, AAllowZero, true);
    }
    TCaOtherVerticalPipe Rules;
};

TEST_F(OtherVerticalPipeTest, TheLengthFieldFollowsTheSpecialityTheSetCameFrom)
{
    const std::pair<QString, QString> cases[] = { { QStringLiteral("给排水"), QStringLiteral("垂直长度") },
        { QStringLiteral("通风空调"), QStringLiteral("垂直长度") }, { QStringLiteral("电气"), QStringLiteral("管线长度") },
        { QString(), QStringLiteral("管线长度") } };
    for (const auto& [former, field] : cases) {
        TCaComponent* line = Place(LineSet(former));
        EXPECT_EQ(TCaOtherVerticalPipe::GetOtherPipeLengthFieldName(line), field) << former.toStdString();
        TCaComponent* device = Device();
        ASSERT_TRUE(Add(device, line, true));
        // The field that was not chosen must stay empty, otherwise the pipe would carry two
        // lengths.
        const QString other = field == QStringLiteral("垂直长度") ? QStringLiteral("管线长度") : QStringLiteral("垂直长度");
        EXPECT_FALSE(Expr(device->GetSubComp(0), field).isEmpty());
        EXPECT_TRUE(Expr(device->GetSubComp(0), other).isEmpty());
        // The chosen field's name also appears inside the elevation, so a change of field must
        // reach this text as well. The line is laid "CC", hence the pipe starts one length below
        // it.
        EXPECT_EQ(Expr(device->GetSubComp(0), QStringLiteral("起点标高")),
            QStringLiteral("[关联管!安装高度]/[单位换算系数]-[") + field + QStringLiteral("]*1"));
        EXPECT_EQ(Expr(line, QStringLiteral("预留长度")), QStringLiteral("0"));
    }
    // A component that belongs to no set gets an empty field name, so callers have to be ready for
    // that.
    TCaComponent loose;
    EXPECT_EQ(TCaOtherVerticalPipe::GetOtherPipeLengthFieldName(&loose), QString());
}

TEST_F(OtherVerticalPipeTest, AZeroPipeWritesItsReservedLengthEvenWhenEmpty)
{
    // In the second row the vertical template has no reserved length. The line's 500 is then
    // replaced by nothing, whereas the HVAC rules leave the line alone when the result is "0".
    const std::pair<QString, QString> cases[] = { { QStringLiteral("300"), QStringLiteral("300") }, { QString(), QString() } };
    for (const auto& [resv, after] : cases) {
        TCaComponent* line = Place(LineSet(QString(), resv));
        SetExpr(line, QStringLiteral("预留长度"), QStringLiteral("500"));
        TCaComponent* device = Device();
        ASSERT_TRUE(Add(device, line, false));
        EXPECT_EQ(device->Count(), 0);
        EXPECT_EQ(Expr(line, QStringLiteral("预留长度")), after);
    }
}

TEST_F(OtherVerticalPipeTest, ADeviceOfAnotherSpecialityIsRefused)
{
    TCaComponent* line = Place(LineSet(QString()));
    TCaComponent* device = Device(QStringLiteral("电气"));
    // Zero length is allowed, so only the differing speciality can cause the refusal.
    EXPECT_FALSE(Add(device, line, true));
    EXPECT_EQ(device->Count(), 0);
    // A null line with a null shape must give false and not crash.
    EXPECT_FALSE(Rules.LineCanCreateVerticalPipe(nullptr, nullptr));
}

} // namespace
