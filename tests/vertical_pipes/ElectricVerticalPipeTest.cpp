// The electric and weak-current vertical-pipe rules on real components of real sets in a real
// project with the shipped rules.
#include "BusiModel/systems/vertical_pipes/unCaElectricVerticalPipe.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "Drawing/controller/unCaAutoDisposeLineForBridgeCommand.h"
#include "VerticalPipesTestSupport.h"

namespace {

// The line's height converted by the unit factor. It is the fixed end of the pipe in the expected
// elevations, and the other end is this text plus or minus the length.
const QString cH = QStringLiteral("[关联管!安装高度]/[单位换算系数]");

// Holds both rule objects side by side, so one test can run the electric and the weak-current
// rules on the same components and compare them.
class ElectricVerticalPipeTest : public VerticalPipesTest {
protected:
    // A socket of the speciality (or a distribution box), heights in AUnits.
    TCaComponent* Device(const QString& ASpec = QStringLiteral("电气"), const QString& AUnits = QStringLiteral("m"),
        const QString& APosition = QString(), bool ABox = false)
    {
        // AUnits applies to the mounting height only. The rules look at that unit when they decide
        // whether the height needs converting.
        std::vector<TTemplateParam> params { { QStringLiteral("安装高度"), QStringLiteral("0.3"), AUnits },
            { QStringLiteral("构件高度"), QStringLiteral("0.1") }, { QStringLiteral("构件宽度"), QStringLiteral("0.2") } };
        // An empty position leaves the parameter out, so by default a device says nothing about
        // where it is mounted.
        if (!APosition.isEmpty())
            params.push_back({ QStringLiteral("安装部位"), APosition, QString() });
        // ABox changes category and sub-class together, which turns the socket into a distribution
        // box with the same dimensions.
        TCaComponentSet* set = NewSet(QStringLiteral("器具") + QString::number(Sets()->Count()), ASpec,
            ABox ? QStringLiteral("控制设备及低压电器") : QStringLiteral("插座"),
            ABox ? QStringLiteral("配电箱") : QStringLiteral("插座"), { { cdHorizontal, params } });
        set->GetTemplateComponent(0)->SetDigitizerType(tdtPoint);
        return Place(set);
    }
    // A wiring run (no conduit): its vertical pipes are wires with a reserved length of 300.
    TCaComponentSet* WireSet(const QString& ALay, const QString& ASpec = QStringLiteral("电气"))
    {
        // The two templates differ on purpose. The line's wiring form is "WC" and the vertical one
        // is empty, so "WC" on a vertical pipe must have been copied from the line. In the same
        // way 300 marks the pipe's reserved length, and "是" for the pipe clips shows whether the
        // rules reset it.
        return NewSet(QStringLiteral("配线") + QString::number(Sets()->Count()), ASpec, QStringLiteral("配管、配线"),
            QStringLiteral("电气配线"),
            { { cdHorizontal,
                  { { QStringLiteral("敷设方式"), ALay, QString() }, { QStringLiteral("安装高度"), QStringLiteral("3") },
                      { QStringLiteral("预留长度"), QStringLiteral("0") }, { QStringLiteral("导线型号"), QStringLiteral("BV"), QString() },
                      { QStringLiteral("配线形式"), QStringLiteral("WC"), QString() } } },
                { cdVertical,
                    { { QStringLiteral("管线长度"), QString() }, { QStringLiteral("起点标高"), QString() },
                        { QStringLiteral("终点标高"), QString() }, { QStringLiteral("预留长度"), QStringLiteral("300") },
                        { QStringLiteral("导线型号"), QStringLiteral("BV"), QString() },
                        { QStringLiteral("配线形式"), QString(), QString() },
                        { QStringLiteral("是否计算管卡"), QStringLiteral("是"), QString() },
                        { QStringLiteral("是否竖直通道"), QString(), QString() } } } });
    }
    // A conduit run whose automatic name comes from its material and size.
    TCaComponentSet* ConduitSet()
    {
        // Shared by both templates. The count of 3 and the size 20 are there to be told apart from
        // the values of a soft pipe, and the mounting height is left out.
        const std::vector<TTemplateParam> params { { QStringLiteral("导管材质"), QStringLiteral("JDG"), QString() },
            { QStringLiteral("导管规格"), QStringLiteral("20"), QString() }, { QStringLiteral("预留长度"), QStringLiteral("0") },
            { QStringLiteral("管线长度"), QString() }, { QStringLiteral("根数"), QStringLiteral("3"), QString() },
            { QStringLiteral("工程量"), QStringLiteral("2") } };
        return NewSet(QStringLiteral("照明配管"), QStringLiteral("电气"), QStringLiteral("配管、配线"),
            QStringLiteral("电气配管"), { { cdHorizontal, params }, { cdVertical, params } });
    }
    bool Add(TCaBaseVerticalPipe& ARules, TObject* ASet, TCaComponent* ADevice, TCaComponent* ALine, bool AAllowZero,
        bool AOnlyOne, QString* AErrMsg = nullptr)
    {
        // The out-parameters start with stale values, as they might in a caller that reuses its
        // variables. A test that asks for the message can then see whether it was replaced and not
        // merely appended to. The stop flag is not handed back.
        bool stop = true;
        QString errMsg = QStringLiteral("old");
        const bool done = ARules.AddVerticalSubCompForPipe(ASet, ADevice, ALine, nullptr, stop, errMsg, AAllowZero, AOnlyOne);
        if (AErrMsg)
            *AErrMsg = errMsg;
        return done;
    }
    TCaElectricVerticalPipe Electric;
    TCaWeakCurrentVerticalPipe WeakCurrent;
};

TEST_F(ElectricVerticalPipeTest, LengthsAndElevationsFollowTheLayingMethod)
{
    // Length, Start and End are the exact texts expected on the vertical pipe, and an empty one
    // means that nothing was written there.
    struct TCase {
        QString Lay, DeviceUnits;
        TCaCompDirection Direction;
        QString Length, Start, End;
    } cases[] = {
        { QStringLiteral("CC"), QStringLiteral("m"), cdHorizontal,
            QStringLiteral("_ABS([关联管!安装高度]/[单位换算系数]-[父构件!安装高度]-[父构件!构件高度])"),
            cH + QStringLiteral("-[管线长度]*1"), cH },
        { QStringLiteral("SCE"), QStringLiteral("mm"), cdHorizontal,
            QStringLiteral("_ABS([关联管!安装高度]/[单位换算系数]-[父构件!安装高度]/[单位换算系数]-[父构件!构件高度])"),
            cH + QStringLiteral("-[管线长度]*1"), cH },
        { QStringLiteral("FC"), QStringLiteral("m"), cdHorizontal,
            QStringLiteral("_ABS([父构件!安装高度]-[关联管!安装高度]/[单位换算系数])"), cH,
            cH + QStringLiteral("+[管线长度]*1") },
        // Compared exactly: lower case is no ceiling code, yet the elevations are the ceiling's.
        { QStringLiteral("cc"), QStringLiteral("m"), cdHorizontal, QString(), cH + QStringLiteral("-[管线长度]*1"), cH },
        { QStringLiteral("FC"), QStringLiteral("m"), cdSlant, QStringLiteral("_ABS([终点标高]-[起点标高])/[单位换算系数]"),
            QStringLiteral("[父构件!安装高度]"), QString() },
    };
    // A ceiling line is the upper end: the pipe ends at the line and starts one length below. A
    // floor line is the lower end: the pipe starts at the line and ends one length above. For a
    // slanted line the direction outweighs the laying code, and without drawn shapes the end stays
    // empty.
    for (const TCase& c : cases) {
        // The unit matters in the second row: a device height in "mm" gets its own division by the
        // unit factor, while one in "m" is used as it is.
        TCaComponent* device = Device(QStringLiteral("电气"), c.DeviceUnits);
        TCaComponentSet* set = WireSet(c.Lay);
        TCaComponent* line = Place(set);
        line->SetCompDirect(c.Direction);
        // The unique_ptr keeps this pipe, which is never added to the device. The plain pointer
        // taken from it is valid only until the end of the pass.
        std::unique_ptr<TCaBaseItem> item = set->CreateComponent(cdVertical, false);
        auto* vertical = dynamic_cast<TCaComponent*>(item.get());
        ASSERT_NE(vertical, nullptr);
        Electric.SetVerticalPipeRelativeParamExpr(line, device, vertical);
        EXPECT_EQ(Expr(vertical, QStringLiteral("管线长度")), c.Length) << c.Lay.toStdString();
        EXPECT_EQ(Expr(vertical, QStringLiteral("起点标高")), c.Start) << c.Lay.toStdString();
        EXPECT_EQ(Expr(vertical, QStringLiteral("终点标高")), c.End) << c.Lay.toStdString();
        // The template leaves the wiring form empty, so this value was taken over from the line.
        EXPECT_EQ(Expr(vertical, QStringLiteral("配线形式")), QStringLiteral("WC"));
        // The weak-current rules write the same texts.
        EXPECT_EQ(WeakCurrent.GetPipeLengthExpr(device, line, QStringLiteral("m")), c.Length);
    }
}

TEST_F(ElectricVerticalPipeTest, AZeroLengthPipeFoldsIntoTheLineOnlyAutomatically)
{
    // A reserved length of "0" is replaced by the pipe's 300, while any other is extended as an
    // expression. 500 becomes the text "500+300" and is not added up to 800.
    const std::pair<QString, QString> cases[] = { { QStringLiteral("0"), QStringLiteral("300") },
        { QStringLiteral("500"), QStringLiteral("500+300") } };
    for (const auto& [before, after] : cases) {
        TCaComponent* device = Device();
        TCaComponentSet* set = WireSet(QStringLiteral("WC"));
        TCaComponent* line = Place(set);
        SetExpr(line, QStringLiteral("预留长度"), before);
        // Zero pipes are not allowed here, and the set passed is the line's own. The heights
        // differ, 3 against 0.3, but on a "WC" line the pipe still counts as having no length.
        ASSERT_TRUE(Add(Electric, set, device, line, false, true));
        EXPECT_EQ(device->Count(), 0);
        EXPECT_EQ(Expr(line, QStringLiteral("预留长度")), after);
        // A pipe that was folded away must not leave an entry in the line's list, which would
        // point to a component that does not exist.
        EXPECT_TRUE(line->GetVerticalSubCompList().isEmpty());
    }
    // Kept interactively: the vertical pipe stays and the line lists it.
    TCaComponent* device = Device();
    TCaComponent* line = Place(WireSet(QStringLiteral("WC")));
    // With zero length allowed, the same kind of pipe is kept as a component of its own.
    ASSERT_TRUE(Add(Electric, nullptr, device, line, true, false));
    ASSERT_EQ(device->Count(), 1);
    auto* vertical = dynamic_cast<TCaComponent*>(device->GetSubComp(0));
    // The link runs both ways by ID path: the line lists the pipe and the pipe names the line.
    // Code that removes or moves either one has to keep both sides in step.
    EXPECT_EQ(line->GetVerticalSubCompList(), QStringList { vertical->GetIDPath() });
    EXPECT_EQ(vertical->GetPipeCompIDPath(), line->GetIDPath());
    EXPECT_EQ(vertical->GetDigitizerType(), tdtNone);
    // The template says "是", so the rules switch this off actively. The next field starts empty
    // and also has to be set to "否".
    EXPECT_EQ(Expr(vertical, QStringLiteral("是否计算管卡")), QStringLiteral("否"));
    EXPECT_EQ(Expr(vertical, QStringLiteral("是否竖直通道")), QStringLiteral("否"));
    EXPECT_EQ(Expr(vertical, QStringLiteral("配线形式")), QStringLiteral("WC"));
    // The pipe keeps its own 300 here. Adding it to the line as well would count it twice.
    EXPECT_EQ(Expr(line, QStringLiteral("预留长度")), QStringLiteral("0"));
}

TEST_F(ElectricVerticalPipeTest, ASetWithoutVerticalTemplateIsRefusedWithTheMessage)
{
    TCaComponent* device = Device();
    // Only a horizontal template is given, so there is nothing a vertical pipe could be created
    // from.
    TCaComponentSet* flat = NewSet(QStringLiteral("平管"), QStringLiteral("电气"), QStringLiteral("配管、配线"),
        QStringLiteral("电气配线"), { { cdHorizontal, { { QStringLiteral("预留长度"), QStringLiteral("0") } } } });
    TCaComponent* line = Place(flat);
    QString errMsg;
    EXPECT_FALSE(Add(Electric, nullptr, device, line, true, false, &errMsg));
    // The message names the set and contains a line break. It must match in full, which also shows
    // that the stale text passed in was replaced.
    EXPECT_EQ(errMsg, QStringLiteral("构件分类“平管”不存在垂直走向管线，\r\n无法新增！"));
    EXPECT_EQ(device->Count(), 0);
}

TEST_F(ElectricVerticalPipeTest, OnlyWeakCurrentTakesALineOfAnotherSpeciality)
{
    TCaComponent* weakDevice = Device(QStringLiteral("弱电"));
    TCaComponent* electricDevice = Device(QStringLiteral("电气"));
    TCaComponent* weakLine = Place(WireSet(QStringLiteral("WC"), QStringLiteral("弱电")));
    TCaComponent* electricLine = Place(WireSet(QStringLiteral("WC"), QStringLiteral("电气")));
    // Mind the argument order: this check takes the line first and then the device, whereas
    // AddVerticalSubCompForPipe takes the device before the line.
    EXPECT_TRUE(WeakCurrent.CanCreateVerticalPipe(electricLine, weakDevice));
    // The weak-current exception works in one direction only: a weak-current device may use an
    // electric line, but an electric device may not use a weak-current line.
    EXPECT_FALSE(WeakCurrent.CanCreateVerticalPipe(weakLine, electricDevice));
    EXPECT_TRUE(Electric.CanCreateVerticalPipe(electricLine, electricDevice));
    EXPECT_FALSE(Electric.CanCreateVerticalPipe(weakLine, electricDevice));
    // Adding applies the same speciality check as the query above, so a caller that skips the
    // query is still refused.
    EXPECT_FALSE(Add(Electric, nullptr, electricDevice, weakLine, true, false));
    EXPECT_TRUE(Add(WeakCurrent, nullptr, weakDevice, electricLine, true, false));
    EXPECT_EQ(weakDevice->Count(), 1);
}

TEST_F(ElectricVerticalPipeTest, ADeviceInASuspendedCeilingGetsOneSoftPipe)
{
    TCaComponentSet* conduit = ConduitSet();
    TCaComponent* line = Place(conduit);
    // "吊顶" is the position that triggers the soft pipe. Without it the device would be an ordinary
    // socket.
    TCaComponent* device = Device(QStringLiteral("电气"), QStringLiteral("m"), QStringLiteral("吊顶"));
    EXPECT_TRUE(TCaElectricVerticalPipe::IsNeedChangeSoftPipe(device, line));
    EXPECT_TRUE(TCaElectricVerticalPipe::IsNeedSynchronismSoftPipe(device, line));
    // The device's and the conduit's sets are already counted, so any increase comes from the call
    // to Add.
    const int sets = Sets()->Count();
    ASSERT_TRUE(Add(Electric, nullptr, device, line, true, true));
    // The soft-pipe set, and no terminal set for a socket.
    ASSERT_EQ(Sets()->Count(), sets + 1);
    // Sets are numbered from 0, so the former count is the index of the first set added since.
    TCaComponentSet* soft = Sets()->GetSet(sets);
    // The name is made up of the material and the size 15. The line's conduit has size 20, so the
    // soft pipe does not take over the line's size.
    EXPECT_EQ(soft->GetName(), QStringLiteral("金属软管15"));
    ASSERT_EQ(device->Count(), 1);
    EXPECT_EQ(Expr(device->GetSubComp(0), QStringLiteral("导管材质")), QStringLiteral("金属软管"));
    // The soft pipe keeps its single pipe: the line's count is not copied.
    EXPECT_EQ(Expr(device->GetSubComp(0), QStringLiteral("根数")), QStringLiteral("1"));
    // One soft pipe per device, and the set is found again for the next device.
    EXPECT_FALSE(Add(Electric, nullptr, device, line, true, true));
    EXPECT_EQ(device->Count(), 1);
    TCaComponent* second = Device(QStringLiteral("电气"), QStringLiteral("m"), QStringLiteral("吊顶"));
    // Read after the second device was made, since that device brought a set of its own. An equal
    // count afterwards means the soft-pipe set was reused.
    const int setsNow = Sets()->Count();
    ASSERT_TRUE(Add(Electric, nullptr, second, line, true, true));
    EXPECT_EQ(Sets()->Count(), setsNow);
    EXPECT_EQ(Expr(second->GetSubComp(0), QStringLiteral("导管材质")), QStringLiteral("金属软管"));
    // Not in single-pipe mode: the line's own set.
    TCaComponent* third = Device(QStringLiteral("电气"), QStringLiteral("m"), QStringLiteral("吊顶"));
    // The device is in a ceiling again and only the last argument differs, so the conduit's "JDG"
    // shows that the soft pipe depends on that mode.
    ASSERT_TRUE(Add(Electric, nullptr, third, line, true, false));
    EXPECT_EQ(Expr(third->GetSubComp(0), QStringLiteral("导管材质")), QStringLiteral("JDG"));
    // Elsewhere than in a ceiling: no soft pipe.
    TCaComponent* wall = Device(QStringLiteral("电气"), QStringLiteral("m"), QStringLiteral("墙面"));
    EXPECT_FALSE(TCaElectricVerticalPipe::IsNeedChangeSoftPipe(wall, line));
}

TEST_F(ElectricVerticalPipeTest, TrayModeTakesTheCommandsSetWithoutTheWiringForm)
{
    TCaComponentSet* other = WireSet(QStringLiteral("WC"));
    // Template 1 is the vertical one. "RVV" sets this set apart from the line's "BV", so the wire
    // type tells which set was used.
    other->GetTemplateComponent(1)->GetParamList()->SetParamExpr(QStringLiteral("导线型号"), QStringLiteral("RVV"));
    // The command is a local object, and the mediator, a process-wide singleton, is given its
    // address. It has to be taken out again before this function ends.
    TCaAutoDisposeLineForBridgeCommand command;
    command.SetContainerSubClass(QStringLiteral("桥架"));
    command.SetOldCompSet(other);
    TCaImageMediator::GetInstance().SetCommand(&command);
    TCaComponent* device = Device();
    TCaComponent* line = Place(WireSet(QStringLiteral("WC")));
    const bool done = Add(Electric, nullptr, device, line, true, false);
    // Cleared before the assertion on purpose: a failing ASSERT returns from the test at once and
    // would leave the mediator with a pointer to a destroyed command.
    TCaImageMediator::GetInstance().SetCommand(nullptr);
    ASSERT_TRUE(done);
    ASSERT_EQ(device->Count(), 1);
    EXPECT_EQ(Expr(device->GetSubComp(0), QStringLiteral("导线型号")), QStringLiteral("RVV"));
    // In normal mode the line's "WC" would be copied here. In tray mode the field stays as empty
    // as the template has it.
    EXPECT_EQ(Expr(device->GetSubComp(0), QStringLiteral("配线形式")), QString());

    // A device holding a piece of the tray's kind is no tray run: the line's set and wiring form.
    TCaComponent* held = Device();
    // The category "桥架" is the same text the command was given as its container sub-class, and
    // this match is what takes the device out of tray mode.
    TCaComponentSet* trays = NewSet(QStringLiteral("托盘"), QStringLiteral("电气"), QStringLiteral("桥架"),
        QStringLiteral("钢制桥架"), { { cdHorizontal, {} } });
    auto* tray = dynamic_cast<TCaComponent*>(trays->CreateComponent(cdHorizontal, false).release());
    tray->SetOwner(held);
    // The tray is added first and so takes index 0. The vertical pipe made below becomes index 1.
    held->Add(tray);
    // Same command as before, so the tray under the device is the only thing that changes the
    // outcome.
    TCaImageMediator::GetInstance().SetCommand(&command);
    const bool heldDone = Add(Electric, nullptr, held, line, true, false);
    TCaImageMediator::GetInstance().SetCommand(nullptr);
    ASSERT_TRUE(heldDone);
    ASSERT_EQ(held->Count(), 2);
    EXPECT_EQ(Expr(held->GetSubComp(1), QStringLiteral("导线型号")), QStringLiteral("BV"));
    EXPECT_EQ(Expr(held->GetSubComp(1), QStringLiteral("配线形式")), QStringLiteral("WC"));
}

TEST_F(ElectricVerticalPipeTest, DrawnPointsAndLinesOfTheSpecialityQualify)
{
    TCaComponent* line = Place(WireSet(QStringLiteral("CC")));
    // The line is drawn from 0 to 10 and the devices are points at 5. Both the component and the
    // kind of shape drawn for it are put to the rules.
    TCaDigitizerShape* lineShape = Draw(line, TCaShapeLine::StaticClass(), { { 0, 0 }, { 10, 0 } });
    TCaComponent* weak = Device(QStringLiteral("弱电"));
    TCaDigitizerShape* weakShape = Draw(weak, TCaShapePoint::StaticClass(), { { 5, 0 } });
    TCaComponent* electric = Device(QStringLiteral("电气"));
    TCaDigitizerShape* electricShape = Draw(electric, TCaShapePoint::StaticClass(), { { 5, 0 } });
    EXPECT_TRUE(Electric.LineCanCreateVerticalPipe(line, lineShape));
    // The line itself qualifies, but it is asked about with a point shape, and that alone makes
    // the answer false.
    EXPECT_FALSE(Electric.LineCanCreateVerticalPipe(line, weakShape));
    EXPECT_TRUE(Electric.DeviceCanCreateVerticalPipe(electric, electricShape));
    // The electric rules accept a weak-current device here, while the weak-current rules further
    // down refuse an electric one. The two checks are not mirror images.
    EXPECT_TRUE(Electric.DeviceCanCreateVerticalPipe(weak, weakShape));
    EXPECT_FALSE(Electric.DeviceCanCreateVerticalPipe(electric, lineShape));
    EXPECT_TRUE(WeakCurrent.DeviceCanCreateVerticalPipe(weak, weakShape));
    EXPECT_FALSE(WeakCurrent.DeviceCanCreateVerticalPipe(electric, electricShape));
    // A device that runs vertically is not accepted even with the right shape. The change stays on
    // the component, so this is tried last.
    electric->SetCompDirect(cdVertical);
    EXPECT_FALSE(Electric.DeviceCanCreateVerticalPipe(electric, electricShape));
    // The line a drawn shape belongs to.
    EXPECT_EQ(TCaBaseVerticalPipe::GetPipeCompByLineShape(lineShape), line);
}

TEST_F(ElectricVerticalPipeTest, AWireUnderTheVerticalPipeTakesTheBoxRuleOfTheShippedRules)
{
    TCaComponent* box = Device(QStringLiteral("电气"), QStringLiteral("m"), QString(), true);
    TCaComponentSet* conduit = ConduitSet();
    // The conduit goes directly under the box and the wire goes under the conduit. This nesting is
    // needed because the expected rule reaches the box as the parent's parent.
    std::unique_ptr<TCaBaseItem> item = conduit->CreateComponent(cdVertical, false);
    auto* vertical = dynamic_cast<TCaComponent*>(item.release());
    ASSERT_NE(vertical, nullptr);
    vertical->SetOwner(box);
    box->Add(vertical);
    TCaComponentSet* wires = WireSet(QStringLiteral("WC"));
    auto* wire = dynamic_cast<TCaComponent*>(wires->CreateComponent(cdHorizontal, false).release());
    ASSERT_NE(wire, nullptr);
    wire->SetOwner(vertical);
    vertical->Add(wire);
    // Half the box's perimeter, height plus width, each converted by the unit factor. With a
    // factor of 1 this box would give 0.1 + 0.2 = 0.3. The braces carry a marker that other code
    // looks for in the expression.
    const QString boxRule = QStringLiteral(
        "([父构件!父构件!构件高度]/[单位换算系数]+[父构件!父构件!构件宽度]/[单位换算系数]){箱体半周长预留}");
    QStringList operList;
    // The call names the box and the conduit, but the value is written to the wire below the
    // conduit.
    Electric.SetResvLen(box, vertical, operList);
    EXPECT_EQ(Expr(wire, QStringLiteral("预留长度")), boxRule);
    EXPECT_EQ(Expr(vertical, QStringLiteral("预留长度")), QStringLiteral("0")) << "a conduit is no wire";

    // Without rules of the current speciality the electric rules leave the wires alone.
    SetExpr(wire, QStringLiteral("预留长度"), QStringLiteral("0"));
    Project->SetCurPrjSepc(QStringLiteral("其它"));
    Electric.SetResvLen(box, vertical, operList);
    EXPECT_EQ(Expr(wire, QStringLiteral("预留长度")), QStringLiteral("0"));
}

TEST_F(ElectricVerticalPipeTest, TheCableMarkerTestComparesNumbersAsNumbers)
{
    // Two numbers are compared by value, so 300 equals 300.0. Anything else is compared as text
    // and case counts, so "abc" differs from "ABC". An empty rule is not taken as 0, which is why
    // "0" against an empty text differs.
    struct TCase {
        QString Result, Rule;
        bool Differs;
    } cases[] = {
        { QStringLiteral("300"), QStringLiteral("300.0"), false },
        { QStringLiteral("300"), QStringLiteral("0.3"), true },
        { QStringLiteral("abc"), QStringLiteral("abc"), false },
        { QStringLiteral("abc"), QStringLiteral("ABC"), true },
        { QStringLiteral("0"), QString(), true },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TCaElectricVerticalPipe::CableResultDiffers(c.Result, c.Rule), c.Differs) << c.Result.toStdString();
    // The distance is written with at most two decimals: 1.2549 becomes 1.25.
    EXPECT_EQ(TCaElectricVerticalPipe::SlantEndHeightExpr(1.2549),
        QStringLiteral("[关联管!安装高度]+1.25*_TAN(_DTOR([关联管!水平夹角]))"));
}

} // namespace

namespace {

TEST_F(ElectricVerticalPipeTest, APointOnALineAddsOrRemovesTheVerticalPipeOfSocketsAndEvacuationLights)
{
    TCaComponentSet* wires = WireSet(QStringLiteral("CC"));
    TCaComponent* line = Place(wires);
    // The line runs along y = 50 from 0 to 200, so every position used below lies on it and only
    // the devices make the difference.
    Draw(line, TCaShapeLine::StaticClass(), { { 0, 50 }, { 200, 50 } });
    TCaComponent* socket = Device();
    Draw(socket, TCaShapePoint::StaticClass(), { { 100, 50 } });
    TCaComponent* light = Device();
    SetExpr(light, QStringLiteral("安装高度"), QStringLiteral("0.3"));
    light->GetParamList()->AddParam(QStringLiteral("构件类型"), QStringLiteral("构件类型"), QStringLiteral(" 安全出口疏散指示灯 "),
        false, QStringLiteral("属性"), ptText, pitInput, etEditBox);
    Draw(light, TCaShapePoint::StaticClass(), { { 150, 50 } });
    TCaComponent* lamp = Device();
    // The set's sub-class is changed after creation, so this device is no socket any more. It is
    // drawn at the socket's point, which means that a choice by position alone would give it a
    // pipe too.
    static_cast<TCaComponentSet*>(lamp->GetComponentSet())->SetCompSubClass(QStringLiteral("灯具"));
    lamp->GetParamList()->AddParam(QStringLiteral("构件类型"), QStringLiteral("构件类型"), QStringLiteral("吸顶灯"), false,
        QStringLiteral("属性"), ptText, pitInput, etEditBox);
    Draw(lamp, TCaShapePoint::StaticClass(), { { 100, 50 } });

    // Without the page's default vertical-pipe set nothing happens.
    Project->NotifyCompVerticalPipeChange(line, 100, 50, optAdd);
    EXPECT_EQ(socket->Count(), 0);
    // The default set belongs to the page, not to the line or the device. The call before this one
    // was identical and had no effect without it.
    Page()->SetDefaultVertPipe(wires);
    Project->NotifyCompVerticalPipeChange(line, 100, 50, optAdd);
    EXPECT_EQ(socket->Count(), 1);
    EXPECT_EQ(lamp->Count(), 0) << "a lamp is no socket";
    // Only the light is drawn at 150, so the socket at 100 must not receive a second pipe.
    Project->NotifyCompVerticalPipeChange(line, 150, 50, optAdd);
    EXPECT_EQ(light->Count(), 1);
    // Nothing is picked off the devices.
    Project->NotifyCompVerticalPipeChange(line, 20, 50, optAdd);
    EXPECT_EQ(socket->Count() + light->Count() + lamp->Count(), 2);
    // Removal goes by position as well: the socket at 100 loses its pipe and the light at 150
    // keeps its own.
    Project->NotifyCompVerticalPipeChange(line, 100, 50, optDel);
    EXPECT_EQ(socket->Count(), 0);
    EXPECT_EQ(light->Count(), 1);
}

TEST_F(ElectricVerticalPipeTest, ASlantedEndElevationNeedsTheLineToSnapTheDevice)
{
    // The line runs from (0,0) to (100,0), so DevicePt.y is the distance off the line. The number
    // in the expected text is the straight distance from the line's start: (30,4) gives the root
    // of 916, about 30.27, and (50,10) the root of 2600, about 50.99. "old" means that the end was
    // left alone.
    struct TCase {
        TGPointF DevicePt;
        double Scale;
        QString ElectricEnd, WeakEnd;
    } cases[] = {
        { { 30, 4 }, 1, QStringLiteral("[关联管!安装高度]+30.27*_TAN(_DTOR([关联管!水平夹角]))"), QStringLiteral("old") },
        { { 60, 0 }, 1, QStringLiteral("[关联管!安装高度]+60*_TAN(_DTOR([关联管!水平夹角]))"),
            QStringLiteral("[关联管!安装高度]+60*_TAN(_DTOR([关联管!水平夹角]))") },
        // 10 drawing units off the line: within 15 pixels at scale 1, beyond them at scale 2.
        { { 50, 10 }, 1, QStringLiteral("[关联管!安装高度]+50.99*_TAN(_DTOR([关联管!水平夹角]))"), QStringLiteral("old") },
        { { 50, 10 }, 2, QStringLiteral("old"), QStringLiteral("old") },
    };
    TCaImageProxy proxy;
    // The snapping test works in pixels and needs the current scale, which it gets through this
    // proxy. The proxy is local, so the mediator is reset after the loop.
    TCaImageMediator::GetInstance().SetImageProxy(&proxy);
    for (const TCase& c : cases) {
        TCaComponentSet* wires = WireSet(QStringLiteral("CC"));
        TCaComponent* line = Place(wires);
        line->SetCompDirect(cdSlant);
        Draw(line, TCaShapeLine::StaticClass(), { { 0, 0 }, { 100, 0 } });
        TCaComponent* device = Device(QStringLiteral("弱电"));
        Draw(device, TCaShapePoint::StaticClass(), { c.DevicePt });
        // The scale turns drawing units into pixels. At scale 2 the 10 units become 20 pixels,
        // more than the 15 within which the electric rules still snap.
        proxy.SetScale(c.Scale);
        // Both rule objects get a fresh pipe under the same device, so the only difference is the
        // rules. The weak-current ones are stricter: of these points they accept only the one
        // lying exactly on the line.
        for (TCaBaseVerticalPipe* rules : std::initializer_list<TCaBaseVerticalPipe*> { &Electric, &WeakCurrent }) {
            auto* vertical = dynamic_cast<TCaComponent*>(wires->CreateComponent(cdVertical, false).release());
            vertical->SetOwner(device);
            device->Add(vertical);
            // A known text in the end elevation tells "not written" apart from "written as empty".
            SetExpr(vertical, QStringLiteral("终点标高"), QStringLiteral("old"));
            rules->SetVerticalPipeRelativeParamExpr(line, device, vertical);
            EXPECT_EQ(Expr(vertical, QStringLiteral("起点标高")), QStringLiteral("[父构件!安装高度]"));
            EXPECT_EQ(Expr(vertical, QStringLiteral("终点标高")), rules == &Electric ? c.ElectricEnd : c.WeakEnd)
                << c.DevicePt.x << "," << c.DevicePt.y << " scale " << c.Scale;
            // Start and length are written whether or not the line snaps the device. Only the end
            // elevation depends on the drawing.
            EXPECT_EQ(Expr(vertical, QStringLiteral("管线长度")), QStringLiteral("_ABS([终点标高]-[起点标高])/[单位换算系数]"));
        }
    }
    TCaImageMediator::GetInstance().SetImageProxy(nullptr);
}

} // namespace

namespace {

TEST_F(ElectricVerticalPipeTest, WithoutCurrentRulesOnlyTheDefaultFallsBackOnTheFormerSpeciality)
{
    const QString boxRule = QStringLiteral(
        "([父构件!父构件!构件高度]/[单位换算系数]+[父构件!父构件!构件宽度]/[单位换算系数]){箱体半周长预留}");
    // The box's set was copied from "电气"; the project has no rules of its current speciality.
    Project->SetCurPrjSepc(QStringLiteral("其它"));
    for (TCaBaseVerticalPipe* rules : std::initializer_list<TCaBaseVerticalPipe*> { &Electric, &WeakCurrent }) {
        TCaComponent* box = Device(QStringLiteral("弱电"), QStringLiteral("m"), QString(), true);
        // The box counts as weak-current now but remembers "电气". That memory is the only remaining
        // way to the box rule.
        static_cast<TCaComponentSet*>(box->GetComponentSet())->SetOriCompSpec(QStringLiteral("电气"));
        TCaComponentSet* conduit = ConduitSet();
        auto* vertical = dynamic_cast<TCaComponent*>(conduit->CreateComponent(cdVertical, false).release());
        vertical->SetOwner(box);
        box->Add(vertical);
        // The wire sits under the vertical conduit, two levels below the box, as the rule text
        // with its doubled parent requires.
        auto* wire = dynamic_cast<TCaComponent*>(WireSet(QStringLiteral("WC"))->CreateComponent(cdHorizontal, false).release());
        wire->SetOwner(vertical);
        vertical->Add(wire);
        QStringList operList;
        rules->SetResvLen(box, vertical, operList);
        // The electric rules do not look at the former speciality and leave "0". The weak-current
        // rules keep the default behaviour and find the box rule through it.
        EXPECT_EQ(Expr(wire, QStringLiteral("预留长度")), rules == &Electric ? QStringLiteral("0") : boxRule);
    }
}

} // namespace

namespace {

TEST_F(ElectricVerticalPipeTest, TheSharedProcedureWritesSlantedElevationsFromTheDrawnShapes)
{
    // The vertical template uses "垂直长度" and brings both elevation fields, which start empty, so
    // the texts checked at the end were written during the add.
    TCaComponentSet* pipes = NewSet(QStringLiteral("消防管"), QStringLiteral("消防"), QStringLiteral("管道"),
        QStringLiteral("消防管"),
        { { cdHorizontal, { { QStringLiteral("安装高度"), QStringLiteral("3") }, { QStringLiteral("预留长度"), QStringLiteral("0") } } },
            { cdVertical,
                { { QStringLiteral("垂直长度"), QString() }, { QStringLiteral("起点标高"), QString() },
                    { QStringLiteral("终点标高"), QString() } } } });
    TCaComponent* line = Place(pipes);
    line->SetCompDirect(cdSlant);
    Draw(line, TCaShapeLine::StaticClass(), { { 0, 0 }, { 100, 0 } });
    TCaComponent* hydrant = Device(QStringLiteral("消防"));
    // The point lies exactly on the line, 60 units from its start, so the distance in the expected
    // text is 60 and no snapping tolerance comes into play.
    Draw(hydrant, TCaShapePoint::StaticClass(), { { 60, 0 } });
    // The factory hands over ownership of the rule object. It is taken by speciality name, so the
    // test does not depend on a particular class.
    std::unique_ptr<TCaBaseVerticalPipe> fire
        = TCaVerticalPipeFactory::GetInstance().CreateVerticalPipeInstanceBySpeciality(QStringLiteral("消防"));
    ASSERT_NE(fire, nullptr);
    // Goes through the complete adding procedure instead of calling the elevation step directly,
    // so the drawn shapes must be found from the components themselves.
    ASSERT_TRUE(Add(*fire, nullptr, hydrant, line, true, true));
    ASSERT_EQ(hydrant->Count(), 1);
    EXPECT_EQ(Expr(hydrant->GetSubComp(0), QStringLiteral("起点标高")), QStringLiteral("[父构件!安装高度]"));
    EXPECT_EQ(Expr(hydrant->GetSubComp(0), QStringLiteral("终点标高")),
        QStringLiteral("[关联管!安装高度]+60*_TAN(_DTOR([关联管!水平夹角]))"));
}

} // namespace

namespace {

TEST_F(ElectricVerticalPipeTest, ACablesBoxMarkerGoesOnlyWhenItDiffersFromTheCableHeadRule)
{
    // The list belongs to the project's current speciality. The assertion stops the test early,
    // because the calls below are given this pointer.
    TCaResvLenRuleList* rules = Project->GetCurResvLenRuleList();
    ASSERT_NE(rules, nullptr);
    struct TCase {
        QString SubClass, Expr, Result;
    } cases[] = {
        // The shipped cable-head rule of "电缆" is 1.5.
        { QStringLiteral("电缆"), QStringLiteral("1.5{箱体半周长预留}"), QStringLiteral("1.5") },
        { QStringLiteral("电缆"), QStringLiteral("2{箱体半周长预留}"), QStringLiteral("2{箱体半周长预留}") },
        { QStringLiteral("电气配线"), QStringLiteral("1.5{箱体半周长预留}"), QStringLiteral("1.5{箱体半周长预留}") },
        { QStringLiteral("电缆"), QStringLiteral("2"), QStringLiteral("2") },
    };
    // With the rule at 1.5, the cable with 1.5 loses the marker and keeps the plain number, while
    // the cable with 2 keeps its marker. "电气配线" keeps the marker even at 1.5, since this treatment
    // is for cables only. An expression without a marker comes back unchanged.
    for (const TCase& c : cases) {
        // Sub-class and expression together form the name, so each row gets a set with a different
        // name.
        TCaComponentSet* set = NewSet(c.SubClass + c.Expr, QStringLiteral("电气"), QStringLiteral("电缆"), c.SubClass,
            { { cdHorizontal, { { QStringLiteral("预留长度"), c.Expr }, { QStringLiteral("电缆型号"), QStringLiteral("YJV"), QString() } } } });
        TCaComponent* cable = Place(set);
        cable->Calc();
        EXPECT_EQ(TCaElectricVerticalPipe::GetVerSubCompResvLen(cable, rules), c.Result) << c.Expr.toStdString();
    }
}

} // namespace
