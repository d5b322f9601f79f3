// What a project component is: the kind tests, its special name, the classification for bill
// matching, names, floors and loop texts.
#include "ComponentCalcSupport.h"
#include "BusiModel/components/unCaLoopIntf.h"
#include <functional>
#include <map>

namespace {

using TParams = std::vector<std::pair<const char*, const char*>>;

// Each call of Make adds a component with a root template of its own, so table rows do not share a
// classification. FOwnerParams is the one input that reaches Make through the fixture instead of
// an argument.
class ComponentKindsTest : public ComponentCalcTest {
protected:
    // A component of that classification with the parameters given (ptText), made from a root
    // template; under an owner of AOwnerCategory when one is given.
    TCaComponent* Make(const char* ASpec, const char* ACategory, const char* ASubClass, const char* AName, const char* AKind,
                       const TParams& AParams, const char* AOwnerCategory = nullptr)
    {
        TCalcTemplate* temp = RootTemplate(QString::fromUtf8(ASpec), QString::fromUtf8(ACategory), QString::fromUtf8(ASubClass),
                                           QString::fromUtf8(AName));
        TCaComponent* comp = nullptr;
        if (AOwnerCategory) {
            // The owner shares the speciality but has an empty subclass and a neutral name, so an
            // answer that depends on the owner comes from its category or from FOwnerParams.
            TCalcTemplate* ownerTemp = RootTemplate(QString::fromUtf8(ASpec), QString::fromUtf8(AOwnerCategory), QString(),
                                                    QStringLiteral("主体"));
            TCaComponent* owner = CompOf(ownerTemp, QString());
            // The owner is complete before the sub-component exists, so the first calculation of
            // the sub-component already finds these parameters above it.
            for (const auto& [code, expr] : FOwnerParams)
                Param(owner, QString::fromUtf8(code), QString::fromUtf8(expr));
            comp = SubOf(owner, temp, QString::fromUtf8(AName));
        } else {
            comp = CompOf(temp, QString(), QString::fromUtf8(AKind));
        }
        // SubOf takes no drawing type, so the kind is written here for both branches; after CompOf
        // it repeats the value already given.
        comp->GetParamList()->SetParamExpr(ParamCodeDigitizerType, QString::fromUtf8(AKind));
        // The type goes back to undefined after the text has changed, so that no type settled
        // earlier is kept.
        comp->SetDigitizerType(tdtUnDefine);
        for (const auto& [code, expr] : AParams)
            Param(comp, QString::fromUtf8(code), QString::fromUtf8(expr));
        return comp;
    }
    // Read only when Make gets an owner category, and it must be set before that call. It keeps
    // its value between calls, so a loop has to assign it for every row, the empty ones included.
    TParams FOwnerParams;
};

struct TKindCase {
    // Has to be a key of the map in the test below; at() throws for any other text and so fails
    // the test.
    const char* Predicate;
    const char* Spec;
    const char* Category;
    const char* SubClass;
    const char* Name;
    // The text of the drawing type parameter, such as 线 or 点; it is not the type constant itself.
    const char* Kind;
    TParams Params;
    bool Expected;
};

TEST_F(ComponentKindsTest, EveryKindTestAnswersByClassificationAndParameters)
{
    // The keys let a row name its test as text, which also goes into the trace. A new kind test
    // needs an entry here before a row can use it.
    const std::map<std::string, std::function<bool(TCaComponent*)>> tests = {
        {"Cable", [](TCaComponent* c) { return c->GetIsCable(); }},
        {"Pipe", [](TCaComponent* c) { return c->GetIsPipe(); }},
        {"LeadWire", [](TCaComponent* c) { return c->GetIsLeadWire(); }},
        {"DrainPlug", [](TCaComponent* c) { return c->GetIsDrainPlug(); }},
        {"FloorDrain", [](TCaComponent* c) { return c->GetIsFloorDrain(); }},
        {"Trap", [](TCaComponent* c) { return c->IsHasTrap(); }},
        {"VertChannels", [](TCaComponent* c) { return c->CableIsVertChannels(); }},
        {"OverHeight", [](TCaComponent* c) { return c->IsOverHeight(); }},
        {"DarkLay", [](TCaComponent* c) { return c->GetIsHorizontalDarkLay(); }},
        {"Shadow", [](TCaComponent* c) { return c->GetAllowShowShadowMemu(); }},
        {"FireWater", [](TCaComponent* c) { return c->GetIsFireWater(); }},
        {"AirWater", [](TCaComponent* c) { return c->GetIsAirConditionWater(); }},
        {"Cabinets", [](TCaComponent* c) { return c->IsCabinets(); }},
        {"PointEquipment", [](TCaComponent* c) { return c->GetIsPointEquipment(); }},
        {"Measurement", [](TCaComponent* c) { return c->IsMeasurementExist(); }},
        {"Model", [](TCaComponent* c) { return c->IsCompModelExist(); }},
        {"AirHose", [](TCaComponent* c) { return c->IsAirHoseComp(); }},
    };
    // Neighbouring rows often differ in one input, which shows what decides. A pipe needs 预留长度 and
    // a material: SC alone answers false, both together true, and the material may stand under
    // 导管材质 or 配管材质. The presence of 预留长度 counts and not its value, as 0 is enough in the DarkLay
    // rows. For cabinets the name can decide alone: under 照明器具/吸顶灯 the name 配电柜 answers true and 灯
    // false.
    const TKindCase cases[] = {
        {"Cable", "电气", "电缆", "电力电缆", "电缆", "线", {{"电缆型号", "YJV"}}, true},
        {"Cable", "电气", "电缆", "电力电缆", "电缆", "线", {{"导线型号", "BV"}}, false},
        {"Pipe", "电气", "配管", "电气配管", "配管", "线", {{"预留长度", "0.3"}, {"导管材质", "SC"}}, true},
        {"Pipe", "电气", "配管", "电气配管", "配管", "线", {{"预留长度", "0.3"}, {"配管材质", "PC"}}, true},
        {"Pipe", "电气", "配管", "电气配管", "配管", "线", {{"导管材质", "SC"}}, false},
        {"LeadWire", "电气", "配线", "电气配线", "导线", "线", {{"预留长度", "0.3"}, {"导线型号", "BV"}}, true},
        {"LeadWire", "电气", "配线", "电气配线", "导线", "线", {{"预留长度", "0.3"}, {"配线型号", "BV"}}, true},
        {"LeadWire", "电气", "配线", "电气配线", "导线", "线", {{"导线型号", "BV"}}, false},
        {"DrainPlug", "给排水", "卫生器具", "排水", "栓", "点", {{"构件类型", "铜排水栓"}}, true},
        {"DrainPlug", "给排水", "卫生器具", "排水", "栓", "点", {{"构件类型", "地漏"}}, false},
        {"FloorDrain", "给排水", "卫生器具", "排水", "地漏", "点", {{"构件类型", "防臭地漏"}}, true},
        {"FloorDrain", "给排水", "卫生器具", "排水", "地漏", "点", {}, false},
        {"Trap", "给排水", "卫生器具", "排水", "地漏", "点", {{"是否带存水弯", "是"}}, true},
        {"Trap", "给排水", "卫生器具", "排水", "地漏", "点", {{"是否带存水弯", "否"}}, false},
        {"VertChannels", "电气", "电缆", "电力电缆", "电缆", "线", {{"是否竖直通道", "是"}}, true},
        {"VertChannels", "电气", "电缆", "电力电缆", "电缆", "线", {{"是否竖直通道", "否"}}, false},
        {"OverHeight", "电气", "灯具", "普通灯具", "灯", "点", {{"是否超高", "是"}}, true},
        {"OverHeight", "电气", "灯具", "普通灯具", "灯", "点", {}, false},
        {"DarkLay", "电气", "配管", "电气配管", "配管", "线", {{"预留长度", "0"}, {"导管材质", "SC"}, {"敷设方式", "CC"}}, true},
        {"DarkLay", "电气", "配管", "电气配管", "配管", "线", {{"预留长度", "0"}, {"导管材质", "SC"}, {"敷设方式", "CE"}}, false},
        {"DarkLay", "电气", "配管", "电气配管", "配管", "线", {{"敷设方式", "CC"}}, false},
        {"Shadow", "通风空调", "风阀类", "风阀", "阀", "点", {}, false},
        {"Shadow", "通风空调", "风口", "散流器", "风口", "点", {}, true},
        {"FireWater", "消防", "喷头", "闭式喷头", "喷头", "点", {}, true},
        {"FireWater", "消防", "附件", "接线端子", "端子", "点", {}, false},
        {"FireWater", "消防", "附件", "信号阀", "阀", "点", {}, true},
        {"FireWater", "消防", "消防设备", "灭火器", "灭火器", "点", {}, true},
        {"FireWater", "消防", "消防设备", "报警器", "报警器", "点", {}, false},
        {"FireWater", "给排水", "喷头", "闭式喷头", "喷头", "点", {}, false},
        {"AirWater", "通风空调", "水管", "冷冻水管", "水管", "线", {}, true},
        {"AirWater", "通风空调", "零星构件", "风管支架", "支架", "点", {}, false},
        {"AirWater", "通风空调", "零星构件", "套管", "套管", "点", {}, true},
        {"AirWater", "通风空调", "风管", "矩形风管", "风管", "线", {}, false},
        {"Cabinets", "电气", "控制设备及低压电器", "开关柜", "柜", "点", {}, true},
        {"Cabinets", "电气", "控制设备及低压电器", "控制箱", "箱", "点", {}, false},
        {"Cabinets", "电气", "小电器", "插座", "插座", "点", {}, true},
        {"Cabinets", "电气", "照明器具", "一般路灯", "路灯", "点", {}, true},
        {"Cabinets", "电气", "照明器具", "吸顶灯", "配电柜", "点", {}, true},
        {"Cabinets", "电气", "配电箱柜", "配电箱", "箱", "点", {}, true},
        {"Cabinets", "电气", "照明器具", "吸顶灯", "灯", "点", {}, false},
        {"PointEquipment", "电气", "照明器具", "吸顶灯", "灯", "点", {}, true},
        {"PointEquipment", "电气", "附件", "接线端子", "接线端子", "无", {}, false},
        {"PointEquipment", "电气", "配管", "电气配管", "配管", "线", {}, false},
        {"Measurement", "电气", "配电箱柜", "配电箱", "箱", "点", {{"构件高度", "500"}}, true},
        {"Measurement", "电气", "配电箱柜", "配电箱", "箱", "点", {{"构件宽度", "500"}}, false},
        {"Model", "电气", "配电箱柜", "配电箱", "箱", "点", {{"规格型号", "AL1"}}, true},
        {"AirHose", "通风空调", "矩形风管", "风管", "风管", "线", {{"风管形状", "矩形"}}, true},
        {"AirHose", "通风空调", "水管", "冷冻水管", "水管", "线", {}, false},
    };
    for (const TKindCase& c : cases) {
        // The check itself compares two booleans, so without this trace a failure would not tell
        // which row it came from.
        SCOPED_TRACE(std::string(c.Predicate) + " " + c.Category + "/" + c.SubClass + " " + c.Name);
        // Components of earlier rows stay in the project. The template list per row matters here:
        // two templates in one list would turn the point equipment answers to false.
        TCaComponent* comp = Make(c.Spec, c.Category, c.SubClass, c.Name, c.Kind, c.Params);
        EXPECT_EQ(tests.at(c.Predicate)(comp), c.Expected);
    }
}

TEST_F(ComponentKindsTest, KindsThatDependOnOwnersTemplatesAndSets)
{
    // A template list of two templates (two directions) makes no point equipment.
    auto* list = FPrj->AddNew(std::make_unique<TCaTemplateComponentList>());
    // Classification, name and drawing type are those of the row that answers true for
    // PointEquipment in the table above; only the second template in the list is new.
    TCalcTemplate* hor = RootTemplate(QStringLiteral("电气"), QStringLiteral("照明器具"), QStringLiteral("吸顶灯"), QStringLiteral("灯"), list);
    RootTemplate(QStringLiteral("电气"), QStringLiteral("照明器具"), QStringLiteral("吸顶灯"), QStringLiteral("灯"), list);
    EXPECT_FALSE(CompOf(hor, QString(), QStringLiteral("点"))->GetIsPointEquipment());

    // A sub-template's point is equipment when it carries a branch pipe length.
    TCalcTemplate* basin = RootTemplate(QStringLiteral("给排水"), QStringLiteral("卫生器具"), QStringLiteral("洗脸盆"), QStringLiteral("洗脸盆"));
    TCalcTemplate* branch = SubTemplate(basin, QStringLiteral("支管"));
    TCaComponent* owner = CompOf(basin, QString(), QStringLiteral("点"));
    TCaComponent* sub = SubOf(owner, branch, QStringLiteral("支管"));
    // SubOf sets no drawing type, and without this line the part would not be a point.
    sub->GetParamList()->SetParamExpr(ParamCodeDigitizerType, QStringLiteral("点"));
    // Being a point is not enough for a part. The same component answers true once 给水支管管长 is
    // there, so the first answer is not kept.
    EXPECT_FALSE(sub->GetIsPointEquipment());
    Param(sub, QStringLiteral("给水支管管长"), QStringLiteral("1"));
    EXPECT_TRUE(sub->GetIsPointEquipment());

    // A sprinkler's water pipe is a branch pipe.
    TCalcTemplate* head = RootTemplate(QStringLiteral("消防"), QStringLiteral("喷头"), QStringLiteral("水喷头"), QStringLiteral("喷头"));
    TCalcTemplate* pipeTemp = SubTemplate(head, QStringLiteral("管"));
    TCaComponent* headComp = CompOf(head, QString(), QStringLiteral("点"));
    TCaComponent* pipe = SubOf(headComp, pipeTemp, QStringLiteral("管"));
    // The sprinkler as owner does not suffice; material and nominal diameter are added before the
    // answer changes.
    EXPECT_FALSE(pipe->GetIsBranchWaterPipe());
    Param(pipe, QStringLiteral("管道材质"), QStringLiteral("镀锌钢管"));
    Param(pipe, ParamCodeNominalDia, QStringLiteral("DN25"));
    EXPECT_TRUE(pipe->GetIsBranchWaterPipe());

    // A note's parts know it.
    TCaComponent* note = CompOf(head, QString(), QStringLiteral("便签"));
    // Made from the same template as pipe, so the different answers of the two come from the
    // owner, which is drawn as 便签.
    TCaComponent* part = SubOf(note, pipeTemp, QStringLiteral("字"));
    EXPECT_TRUE(part->IsNoteChildComp());
    EXPECT_FALSE(pipe->IsNoteChildComp());

    // The set decides crossing pipes, colour and the speciality of fire water.
    TCalcCompSet* set = FPrj->AddNew(std::make_unique<TCalcCompSet>());
    TCaComponent* water = CompOf(RootTemplate(QStringLiteral("给排水"), QStringLiteral("管网"), QStringLiteral("喷淋"), QStringLiteral("管")),
                                 QString());
    // These three answers are the defaults of a component without a set: no crossing pipe, the
    // speciality of its template, and the project as source.
    EXPECT_FALSE(water->GetIsCrossingPipe());
    EXPECT_FALSE(water->GetIsFireWater());
    EXPECT_EQ(water->GetCompSetSoure(), ctProject);
    water->SetComponentSetIDPath(set->GetIDPath());
    // Changed after the link was made and still seen by the component, which therefore asks the
    // set at each call and keeps no copy.
    set->CrossingPipe = true;
    set->OriSpec = QStringLiteral("消防");
    EXPECT_TRUE(water->GetIsCrossingPipe());
    EXPECT_TRUE(water->GetIsFireWater()) << "made from a fire-fighting library set";
    EXPECT_EQ(water->GetCompSetSoure(), ctSysStore);
    water->SetDigitizerColor(0x123456);
    // The colour is stored in the set and read back through it, so colouring one component colours
    // the set.
    EXPECT_EQ(set->Color, 0x123456);
    EXPECT_EQ(water->GetDigitizerColor(), 0x123456);
}

// A row has no category, since the test passes the same one for all rows; the name must not depend
// on it.
struct TNameCase {
    const char* Spec;
    const char* SubClass;
    const char* Name;
    TParams Params;
    // Applied after Make as a bare flag; no host is drawn, as the name needs none.
    bool Parasitic;
    const char* Expected;
};

TEST_F(ComponentKindsTest, SpecialNamesAddWhatTheParametersTell)
{
    // The size is added in two ways: 50 gives 闸阀-DN50 in water systems, while 320×200 follows a
    // space in ventilation. Sizes that hold no usable figure, such as 错误 or φ, add nothing, and an
    // electrical sleeve never shows its size here. Laying reads CE as 明配 and CC as 暗配, but not for
    // 金属软管, and for 接地母线 only with 户内. A 排水栓 without the trap parameter is named as having none,
    // so a missing value counts as no.
    const TNameCase cases[] = {
        {"给排水", "阀门", "闸阀", {{"构件规格D_0", "50"}}, false, "闸阀-DN50"},
        {"给排水", "给水附件", "截止阀门", {{"构件规格D_0", "50"}}, false, "截止阀门-DN50"},
        {"给排水", "阀门", "闸阀", {{"构件规格D_0", "错误"}}, false, "闸阀"},
        {"给排水", "阀门", "闸阀", {{"构件规格D_0", "0"}}, true, "闸阀"},
        {"消防", "系统组件", "湿式报警阀", {{"构件规格D_0", "100"}}, false, "湿式报警阀-DN100"},
        {"给排水", "套管", "套管", {{"构件规格D_0", "80"}}, false, "套管-DN80"},
        {"电气", "套管", "套管", {{"构件规格D_0", "80"}}, false, "套管"},
        {"通风空调", "风阀", "防火阀", {{"构件规格D_0", "320×200"}}, false, "防火阀 320×200"},
        {"通风空调", "风阀", "防火阀", {{"构件规格D_0", "φ"}}, false, "防火阀"},
        {"电气", "配管配线", "配线", {{"配线形式", "穿管"}}, false, "配线(穿管)"},
        {"电气", "配管配线", "配线", {{"配线形式", "其它"}}, false, "配线"},
        {"电气", "电缆", "电缆", {{"是否竖直通道", "是"}}, false, "电缆(竖直通道)"},
        {"电气", "电气配管", "配管", {{"导管材质", "SC"}, {"敷设方式", "CE"}}, false, "配管(明配)"},
        {"电气", "电气配管", "配管", {{"导管材质", "SC"}, {"敷设方式", "CC"}}, false, "配管(暗配)"},
        {"电气", "电气配管", "配管", {{"导管材质", "金属软管"}, {"敷设方式", "CE"}}, false, "配管"},
        {"电气", "接地装置", "接地母线", {{"构件类型", "接地母线"}, {"敷设环境", "户内"}, {"敷设方式", "CE"}}, false, "接地母线(明配)"},
        {"电气", "接地装置", "接地母线", {{"构件类型", "接地母线"}, {"敷设环境", "户外"}}, false, "接地母线"},
        {"给排水", "排水", "地漏", {{"构件类型", "地漏"}, {"是否带存水弯", "是"}}, false, "地漏(带存水弯)"},
        {"给排水", "排水", "排水栓", {{"构件类型", "排水栓"}}, false, "排水栓(不带存水弯)"},
        {"电气", "照明器具", "灯", {{"是否超高", "是"}}, false, "灯(超高)"},
        {"电气", "接线端子", "端子", {{"箱柜名称", "AL1"}, {"施工工艺", "压接"}}, false, "AL1 压接端子"},
    };
    for (const TNameCase& c : cases) {
        // The expected names differ from row to row less than the inputs do, but they are enough
        // to find the rule that failed.
        SCOPED_TRACE(c.Expected);
        TCaComponent* comp = Make(c.Spec, "类", c.SubClass, c.Name, "点", c.Params);
        comp->SetIsParasitic(c.Parasitic);
        EXPECT_EQ(comp->GetSpecialName(), QString::fromUtf8(c.Expected));
    }
    // A terminal block names its conductor section when it has one.
    TCaComponent* terminal = Make("电气", "类", "接线端子", "端子", "点", {{"箱柜名称", "AL1"}, {"施工工艺", "压接"}});
    // The number and its unit are joined without a space, 4 and mm2 giving 4mm2. Without this
    // parameter the same terminal ends at 端子, as in the table.
    Param(terminal, ParamCodeWireSection, QStringLiteral("4"), QStringLiteral("mm2"), ptNumber);
    EXPECT_EQ(terminal->GetSpecialName(), QStringLiteral("AL1 压接端子 导线截面4mm2"));
    // A combined run is named by the laying of its first conduit.
    TCalcTemplate* run = RootTemplate(QStringLiteral("电气"), QStringLiteral("类"), QStringLiteral("导线-导管"), QStringLiteral("管线"));
    TCalcTemplate* conduit = SubTemplate(run, QStringLiteral("导管"));
    TCaComponent* line = CompOf(run, QString());
    // The hose comes first on purpose. It is made from the conduit template too, yet its material
    // keeps it from deciding the name, so the run stays plain.
    TCaComponent* hose = SubOf(line, conduit, QStringLiteral("软管"));
    Param(hose, ParamCodeConduitMaterial, QStringLiteral("金属软管"));
    EXPECT_EQ(line->GetSpecialName(), QStringLiteral("管线"));
    TCaComponent* pipe = SubOf(line, conduit, QStringLiteral("导管"));
    Param(pipe, ParamCodeConduitMaterial, QStringLiteral("SC"));
    // The second part decides now, although the hose still stands before it: the search passes
    // over the hose and takes CE from the first part that counts.
    Param(pipe, ParamCodeLayMode, QStringLiteral("CE"));
    EXPECT_EQ(line->GetSpecialName(), QStringLiteral("管线(明配)"));
}

struct TFindPathCase {
    const char* Spec;
    const char* Category;
    const char* SubClass;
    TParams Params;
    // Null gives a component directly in the project list; any text makes it a part of an owner
    // with that category.
    const char* OwnerCategory;
    TParams OwnerParams;
    const char* Expected;
};

TEST_F(ComponentKindsTest, TheFindPathReclassifiesRunsAndSupports)
{
    // A support, known by 单体质量, is classed by its owner: under a 桥架 with 桥架材质 it moves to 零星构件,
    // under a plain 配管 it keeps its path. A support under a 线槽 even changes from 弱电 to 电气.
    // Weak-current conduits are split by material: JDG becomes 钢管, PVC becomes 硬质PVC管, and FPC
    // keeps the subclass it came with. A row that fits no rule, like the last one, returns its own
    // classification.
    const TFindPathCase cases[] = {
        {"电气", "线缆", "电力", {{"电缆型号", "YJV"}}, nullptr, {}, "电气/电缆/电缆"},
        {"电气", "线缆", "电力", {{"预留长度", "0"}, {"导线型号", "BV"}}, nullptr, {}, "电气/配管、配线/电气配线"},
        {"电气", "线缆", "电力", {{"预留长度", "0"}, {"导管材质", "SC"}}, nullptr, {}, "电气/配管、配线/电气配管"},
        {"电气", "附件", "支架", {{"单体质量", "1"}}, "桥架", {{"桥架材质", "钢"}}, "电气/零星构件/支架"},
        {"电气", "附件", "支架", {{"单体质量", "1"}}, "配管", {}, "电气/附件/支架"},
        {"弱电", "线缆", "网线", {{"电缆型号", "UTP"}}, nullptr, {}, "弱电/综合布线/电缆"},
        {"弱电", "线缆", "网线", {{"预留长度", "0"}, {"配线型号", "RVS"}}, nullptr, {}, "弱电/综合布线/电气配线"},
        {"弱电", "配管", "管", {{"预留长度", "0"}, {"导管材质", "JDG"}}, nullptr, {}, "弱电/综合布线/钢管"},
        {"弱电", "配管", "管", {{"预留长度", "0"}, {"配管材质", "PVC"}}, nullptr, {}, "弱电/综合布线/硬质PVC管"},
        {"弱电", "配管", "管", {{"预留长度", "0"}, {"导管材质", "FPC"}}, nullptr, {}, "弱电/综合布线/管"},
        {"弱电", "附件", "支架", {{"单体质量", "1"}}, "线槽", {{"线槽材质", "钢"}}, "电气/零星构件/支架"},
        {"消防", "线缆", "电缆", {{"电缆型号", "NH"}}, nullptr, {}, "消防/管线/电缆"},
        {"消防", "线缆", "线", {{"预留长度", "0"}, {"导线型号", "NH-BV"}}, nullptr, {}, "消防/管线/消防导线"},
        {"消防", "配管", "管", {{"预留长度", "0"}, {"导管材质", "SC"}}, nullptr, {}, "消防/管线/配管"},
        {"消防", "附件", "支架", {{"单体质量", "1"}}, "管网", {}, "消防/零星构件/管道支架"},
        {"消防", "喷头", "水喷头", {{"管道材质", "镀锌钢管"}, {"公称管径D_0", "DN25"}}, "喷头", {}, "消防/管网/喷淋管"},
        {"给排水", "附件", "支架", {{"单体质量", "1"}}, "给排水、采暖管道", {}, "给排水/零星构件/管道支架"},
        {"通风空调", "附件", "支架", {{"单体质量", "1"}}, "水管", {}, "通风空调/零星构件/管道支架"},
        {"通风空调", "附件", "支架", {{"单体质量", "1"}}, "圆形风管", {}, "通风空调/零星构件/风管支架"},
        {"通风空调", "风口", "散流器", {}, nullptr, {}, "通风空调/风口/散流器"},
    };
    for (const TFindPathCase& c : cases) {
        SCOPED_TRACE(c.Expected);
        // Must come before Make, which reads it while building the owner; assigning it for each
        // row also clears what the row before left.
        FOwnerParams = c.OwnerParams;
        // Name and drawing type are the same for all rows, so neither can explain a difference
        // between two paths.
        TCaComponent* comp = Make(c.Spec, c.Category, c.SubClass, "件", "线", c.Params, c.OwnerCategory);
        QString spec, category, subClass;
        comp->DefinedFindPath(spec, category, subClass);
        // Joining the three parts checks them together, and a failure shows the whole path.
        EXPECT_EQ(spec + QLatin1Char('/') + category + QLatin1Char('/') + subClass, QString::fromUtf8(c.Expected));
    }
}

TEST_F(ComponentKindsTest, NamesComeFromTheRootTemplateOrTheComponent)
{
    TCalcTemplate* root = RootTemplate(QStringLiteral("电气"), QStringLiteral("灯具"), QStringLiteral("吸顶灯"), QStringLiteral("吸顶灯"));
    TCalcTemplate* part = SubTemplate(root, QStringLiteral("灯泡"));
    TCaComponent* lamp = CompOf(root, QString(), QStringLiteral("点"));
    // The sub-component has a name of its own, unlike lamp, whose empty name lets the root
    // template answer.
    TCaComponent* bulb = SubOf(lamp, part, QStringLiteral("灯泡1"));
    EXPECT_EQ(lamp->GetName(), QStringLiteral("吸顶灯"));
    EXPECT_EQ(lamp->GetDigitizerName(), QStringLiteral("吸顶灯"));
    EXPECT_EQ(bulb->GetName(), QStringLiteral("灯泡1"));
    // A new name moves the component to the set of that name; the template keeps its own, and
    // without a component set there is none to move to.
    lamp->SetName(QStringLiteral("筒灯"));
    EXPECT_EQ(root->GetName(), QStringLiteral("吸顶灯"));
    EXPECT_EQ(lamp->GetName(), QStringLiteral("吸顶灯"));
    // A sub-component is simply renamed, without a set, and the template it was made from keeps
    // its name.
    bulb->SetName(QStringLiteral("灯泡2"));
    EXPECT_EQ(bulb->GetName(), QStringLiteral("灯泡2"));
    EXPECT_EQ(part->GetName(), QStringLiteral("灯泡"));
    // Classification is the template's, and is set there.
    lamp->SetCompSubClass(QStringLiteral("筒灯"));
    // The setter writes through to the template, so any other component made from root would
    // change its subclass too.
    EXPECT_EQ(root->SubClass, QStringLiteral("筒灯"));
    // SubTemplate copied the classification when part was made, so part still has the old subclass
    // here; the speciality was not touched.
    EXPECT_EQ(bulb->GetCompSpec(), QStringLiteral("电气"));
    // Lookups among the sub-components.
    EXPECT_EQ(lamp->GetItemByName(QStringLiteral("灯泡2")), bulb);
    EXPECT_EQ(lamp->GetItemByNameAndSpec(QStringLiteral("灯泡2"), QStringLiteral("电气")), bulb);
    // Both conditions must hold: the name is found, but with the wrong speciality the result is
    // null.
    EXPECT_EQ(lamp->GetItemByNameAndSpec(QStringLiteral("灯泡2"), QStringLiteral("消防")), nullptr);
    // The component asked is itself among the names looked at, so its own name answers true. A
    // caller that checks a new name should ask before setting it.
    EXPECT_TRUE(bulb->IsCompNameExistInBrothers(QStringLiteral("灯泡2")));
    EXPECT_FALSE(bulb->IsCompNameExistInBrothers(QStringLiteral("灯泡")));
    bulb->SetCompCode(QStringLiteral("Ab1"));
    // The code was stored as Ab1 and is found as AB1, so case does not matter. The result is an
    // index among the sub-components, with -1 for none.
    EXPECT_EQ(lamp->IndexOfCompCode(QStringLiteral("AB1")), 0);
    EXPECT_EQ(lamp->IndexOfCompCode(QStringLiteral("AB2")), -1);
}

TEST_F(ComponentKindsTest, AnUnknownDrawingTypeStaysUndefined)
{
    // 圆 is no drawing type the component knows. The type then stays undefined without an error,
    // and everything derived from it is an empty text.
    TCaComponent* comp = CompOf(nullptr, QStringLiteral("件"), QStringLiteral("圆"));
    EXPECT_EQ(comp->GetDigitizerType(), tdtUnDefine);
    EXPECT_EQ(comp->GetDigitizerShapeClassName(), QString());
    EXPECT_EQ(comp->GetDigitalResult(), QString());
    EXPECT_EQ(comp->GetDigitalResultUnit(), QString());
}

TEST_F(ComponentKindsTest, TheFloorIsThatOfTheFirstBlueprintWithOne)
{
    // The pages keep plain pointers to these floors, so the floors must exist as long as a page is
    // asked for one.
    TCalcFloor second;
    second.Code = QStringLiteral("2");
    second.Height = 3.6;
    second.Num = 4;
    TCalcFloor third;
    third.Code = QStringLiteral("3");
    TFloorPage* none = FloorPage(QStringLiteral("无楼层"), nullptr);
    TFloorPage* two = FloorPage(QStringLiteral("二层"), &second);
    TFloorPage* three = FloorPage(QStringLiteral("三层"), &third);
    TCaComponent* comp = CompOf(nullptr, QStringLiteral("件"));
    EXPECT_EQ(comp->GetFloor(), QString());
    EXPECT_EQ(comp->GetFloorHeight(), 0);
    // Without a blueprint the number is 1 and not 0, while the code is empty and the height is 0.
    EXPECT_EQ(comp->GetFloorNum(), 1);
    // The page without a floor goes in first, to show that it is passed over and does not end the
    // search.
    comp->AddBluePrintIDPath(none->GetIDPath());
    comp->AddBluePrintIDPath(two->GetIDPath());
    // A later floor does not replace the first one found: the order of adding decides, so code,
    // height and number below are all those of second.
    comp->AddBluePrintIDPath(three->GetIDPath());
    EXPECT_EQ(comp->GetFloor(), QStringLiteral("2"));
    EXPECT_EQ(comp->GetFloorHeight(), 3.6);
    EXPECT_EQ(comp->GetFloorNum(), 4);
}

// A loop list of one speciality with its loops.
class TCalcLoop : public TCaBaseItem, public ICaLoop {
    Q_GADGET
    CA_CLASS(TCalcLoop, TCaBaseItem)
public:
    QString FullLoopCode() const override { return Code; }
    // The path of the item also serves as the path of the loop, and it is the value a component
    // stores to find the loop again.
    QString GetIDPath() const override { return TCaBaseItem::GetIDPath(); }
    // The loop texts need only the code and the path, so the other members do nothing or give a
    // fixed answer.
    void AddComp(TObject*) override { }
    void RemoveComp(TObject*) override { }
    bool GetVisible() const override { return true; }
    void SetVisible(bool) override { }
    void SetMainMaterial(TObject*) override { }
    QString GetSpec() const override { return QString(); }
    // Changed by the test while a component is linked; the new text shows at the next call of
    // GetLoop.
    QString Code;
};

class TCalcLoopList : public TTestItemList, public ICaLoopList {
    Q_GADGET
    CA_CLASS(TCalcLoopList, TTestItemList)
public:
    TObject* GetCurLoop() const override { return nullptr; }
    void SetCurLoop(TObject*) override { }
    QString GetSpec() const override { return Spec; }
    // The lookups by code or likeness find nothing, so a component reaches its loop only through
    // the ID path.
    TObject* GetLoopByFullLoopCode(const QString&) const override { return nullptr; }
    TObject* GetSameLoop(TObject*) const override { return nullptr; }
    void GetRecordList(QStringList&, QStringList&) const override { }
    void CreateCompRelation() override { }
    void FixLoopCompIDPath() override { }
    void InitElectricLoopList() override { }
    void InitWaterLoopList() override { }
    void InitFireControlLoopList() override { }
    void InitAirConditionLoopList() override { }
    void InitWeakElectricLoopList() override { }
    void InitOtherLoopList() override { }
    // Empty is a case of its own: the speciality of the component then takes its place.
    QString Spec;
};

TEST_F(ComponentKindsTest, LoopTextsLeaveOutTheNotes)
{
    TCalcLoopList* loops = FPrj->AddNew(std::make_unique<TCalcLoopList>());
    loops->Spec = QStringLiteral("电气");
    TCalcLoop* loop = loops->AddNew(std::make_unique<TCalcLoop>());
    // The template says 弱电 and the loop list 电气, so the first part of the text shows which of the
    // two was used.
    TCaComponent* comp = CompOf(RootTemplate(QStringLiteral("弱电"), QString(), QString(), QStringLiteral("线")), QString());
    // Without a loop path the text is empty; the speciality is not shown alone.
    EXPECT_EQ(comp->GetLoop(), QString());
    comp->SetLoopIDPath(loop->GetIDPath());
    // The note in round brackets is dropped, but slashes inside the code stay: AL1/WL2(插座) gives
    // 电气/AL1/WL2. A code without a note reads the same both ways.
    const struct {
        const char* Code;
        const char* Loop;
        const char* WithoutNotes;
    } cases[] = {
        {"N1(照明)", "电气/N1(照明)", "电气/N1"},
        {"AL1/WL2(插座)", "电气/AL1/WL2(插座)", "电气/AL1/WL2"},
        {"N1 (照明)", "电气/N1 (照明)", "电气/N1/"},
        {"N3", "电气/N3", "电气/N3"},
    };
    for (const auto& c : cases) {
        loop->Code = QString::fromUtf8(c.Code);
        EXPECT_EQ(comp->GetLoop(), QString::fromUtf8(c.Loop));
        EXPECT_EQ(comp->GetLoopSpecNameWithoutNotes(), QString::fromUtf8(c.WithoutNotes));
    }
    EXPECT_EQ(comp->GetLoopSpecName(), QStringLiteral("电气"));
    // Without the list's speciality the component's own is used.
    loops->Spec.clear();
    loop->Code = QStringLiteral("N1");
    EXPECT_EQ(comp->GetLoop(), QStringLiteral("弱电/N1"));
}

TEST_F(ComponentKindsTest, DimensionsSetTheirParametersAndRecalculate)
{
    TCaComponent* box = CompOf(nullptr, QStringLiteral("箱"), QStringLiteral("点"));
    Param(box, QStringLiteral("构件高度"), QStringLiteral("500"), QStringLiteral("mm"), ptNumber);
    // Added after the height, because Param calculates at once and the expression refers to that
    // code.
    TCaCompParam* area = Param(box, QStringLiteral("面板"), QStringLiteral("[构件高度]*2"), QString(), ptNumber);
    EXPECT_EQ(box->GetCompHeight(), QStringLiteral("500"));
    EXPECT_EQ(box->GetCompHeightUnit(), QStringLiteral("mm"));
    box->SetCompHeight(QStringLiteral("600"));
    // No Calc is called here: setting the height has done it, and the dependent parameter follows
    // from 500 * 2 = 1000 to 600 * 2 = 1200.
    EXPECT_TRUE(box->Calced());
    EXPECT_EQ(area->GetParamValue(), 1200);
    EXPECT_EQ(box->GetCompWidth(), QString()) << "no such parameter";
    EXPECT_EQ(box->GetCompWidthUnit(), QString());
}

TEST_F(ComponentKindsTest, LocationIsTheShapesUntilSet)
{
    TCalcTemplate* root = RootTemplate(QStringLiteral("电气"), QString(), QString(), QStringLiteral("箱"));
    TCaComponent* box = CompOf(root, QString(), QStringLiteral("点"));
    box->SetLocation(QStringLiteral("A-1轴"));
    EXPECT_EQ(box->GetLocation(), QStringLiteral("A-1轴"));
    // Dropping the location set by hand clears the modified state as well, and the shapes answer
    // again.
    box->ResetLocation();
    EXPECT_FALSE(box->GetLocationModified());
    // Compared with the answer of the shape list and not with a fixed text, since nothing has been
    // drawn.
    EXPECT_EQ(box->GetLocation(), box->GetSectionShapeList()->GetShapeLocation());
}

TEST_F(ComponentKindsTest, DuctsAreDrawnAsWideAsTheirWidthOrDiameter)
{
    TCalcTemplate* root = RootTemplate(QStringLiteral("通风空调"), QStringLiteral("矩形风管"), QString(), QStringLiteral("风管"));
    TCaComponent* duct = CompOf(root, QString());
    TCalcCompSet* set = FPrj->AddNew(std::make_unique<TCalcCompSet>());
    duct->SetComponentSetIDPath(set->GetIDPath());
    // The link to a set alone changes nothing; the answer follows the flag of the set.
    EXPECT_FALSE(duct->GetIsWiderLine());
    set->WiderLine = true;
    EXPECT_TRUE(duct->GetIsWiderLine());

    // Without the width parameter the width stays.
    const double standard = duct->GetShapeLineWidth();
    Param(duct, QStringLiteral("风管宽度"), QStringLiteral("500"), QString(), ptNumber);
    Param(duct, QStringLiteral("风管直径"), QStringLiteral("320"), QString(), ptNumber);
    // The calculated state is cleared first so that Calc works the list through again and both
    // figures are ready before a width is read.
    duct->GetParamList()->SetCalced(false);
    (void)duct->GetParamList()->Calc();
    // The order of the rows matters. 风口 has no width rule and leaves the last width in place:
    // first that is the standard one, and at the end it is the 320 left by 圆形风管. The 矩形风管 row
    // takes 500 from 风管宽度, the round one 320 from 风管直径.
    struct Case {
        const char* category;
        double width;
    } cases[] = {{"风口", standard}, {"矩形风管", 500}, {"圆形风管", 320}, {"风口", 320}};
    for (const Case& c : cases) {
        // Changing the template switches the category under the same component, which is how a
        // width can carry over from row to row.
        root->Category = QString::fromUtf8(c.category);
        EXPECT_EQ(duct->GetShapeLineWidth(), c.width) << c.category;
    }
}

TEST_F(ComponentKindsTest, QuantitiesOfPointDevicesAndTheTemplatesResultParameters)
{
    TCalcTemplate* root = RootTemplate(QStringLiteral("电气"), QStringLiteral("灯具"), QString(), QStringLiteral("灯"));
    TCaComponent* lamp = CompOf(root, QString(), QStringLiteral("点"));
    // The parameters present so far are taken out of the summary, so they cannot stand in for the
    // result parameters in the answers below.
    KeepOutOfKeys(lamp);
    auto dropResults = [](TCaCompParamList* AList) {
        // Runs from the end, because Delete moves the later parameters down and a forward loop
        // would skip the one after each deletion.
        for (int i = AList->Count() - 1; i >= 0; --i)
            if (SameText(AList->GetParam(i)->GetGroup(), ParamGroupCalcResult))
                AList->Delete(i);
    };
    dropResults(lamp->GetParamList());
    // A point device without a result parameter has no summary quantity; a run never says so.
    EXPECT_TRUE(lamp->IsnonSummaryQty());
    TCaComponent* run = CompOf(RootTemplate(QStringLiteral("电气"), QStringLiteral("配管"), QString(), QStringLiteral("管")),
                               QString());
    // The same removal as for the lamp, so the different answer comes from the kind of component
    // and not from its parameters.
    dropResults(run->GetParamList());
    EXPECT_FALSE(run->IsnonSummaryQty());

    // The template's result parameters come back once.
    (void)root->GetParamList()->AddTestParam(QStringLiteral("数量"), QStringLiteral("1"), QStringLiteral("个"),
                                             QStringLiteral("计算结果"), ptNumber, pitCommon, etEditBox);
    (void)root->GetParamList()->AddTestParam(QStringLiteral("型号"), QStringLiteral("X"), QString(), QStringLiteral("属性"),
                                             ptText, pitCommon, etEditBox);
    // The template now has two new parameters, but only 数量 belongs to the result group, so the
    // count may grow by one and not by two; 型号 stays behind.
    const int before = lamp->GetParamList()->Count();
    EXPECT_TRUE(lamp->RestorepgCalcResParam());
    EXPECT_EQ(lamp->GetParamList()->Count(), before + 1);
    EXPECT_EQ(lamp->GetParamList()->GetParamExprByCode(QStringLiteral("数量")), QStringLiteral("1"));
    EXPECT_FALSE(lamp->IsnonSummaryQty());
    // With the parameter already there the second call adds nothing and says so by returning
    // false, so repeated calls make no duplicates.
    EXPECT_FALSE(lamp->RestorepgCalcResParam());
    EXPECT_EQ(lamp->GetParamList()->Count(), before + 1);
    // Without a template there is nothing to take parameters from, and the call answers false
    // instead of failing.
    TCaComponent* loose = CompOf(nullptr, QStringLiteral("散件"), QStringLiteral("点"));
    EXPECT_FALSE(loose->RestorepgCalcResParam());

    // A list given to the component replaces its own and tells the next insertion to pass.
    auto list = std::make_unique<TCaCompParamList>();
    (void)list->AddTestParam(QStringLiteral("新"), QStringLiteral("2"), QString(), QStringLiteral("属性"), ptNumber, pitCommon,
                             etEditBox);
    // Taken before the move, which empties list; the checks below compare this address.
    TCaCompParamList* given = list.get();
    lamp->SetParamList(std::move(list));
    EXPECT_EQ(lamp->GetParamList(), given);
    // The component makes itself the owner of the list it is given; the caller does not set it.
    EXPECT_EQ(given->GetOwner(), lamp);
    EXPECT_TRUE(lamp->GetIsParamListSetted());
    lamp->SetParamList(nullptr);
    // Null is ignored, so the component is not left without a list.
    EXPECT_EQ(lamp->GetParamList(), given);
    // Handed back, the list is the caller's; the component keeps an empty one.
    std::unique_ptr<TCaCompParamList> back = lamp->DisconParamList();
    EXPECT_EQ(back.get(), given);
    ASSERT_NE(lamp->GetParamList(), nullptr);
    EXPECT_EQ(lamp->GetParamList()->Count(), 0);
    // The replacement list is new and already has its owner set, so parameters can be added to it
    // straight away.
    EXPECT_EQ(lamp->GetParamList()->GetOwner(), lamp);
}

// A blueprint that places every point in the regions it is given.
class TRegionPage : public TSectionPage {
public:
    // Answers the same for any component. The list passed in is replaced and not extended, and
    // false means that no region was found.
    bool GetCompRegionShapeList(TObject*, QStringList& AStrList) override
    {
        AStrList = Regions;
        return !Regions.isEmpty();
    }
    QStringList Regions;
};

TEST_F(ComponentKindsTest, AGuestFindsItsHostAgainAndItsRegionsComeFromItsFirstSection)
{
    TCaComponent* run = CompOf(nullptr, QStringLiteral("管"));
    TCaSectionShape* section = DrawLine(run, 1000);
    TCaComponent* valve = CompOf(nullptr, QStringLiteral("阀"), QStringLiteral("点"));
    HostOn(valve, section, 100);
    TCaParasiticPointList* hosted = section->GetDigitizerShape()->GetParasiticPointList();
    // An ASSERT, because GetItem(0) below needs an entry.
    ASSERT_EQ(hosted->Count(), 1);
    // Cuts the tie from the side of the host only; the guest keeps its mark as parasitic and its
    // drawn point, from which the relation is built again.
    hosted->ClearParasiticRelation(hosted->GetItem(0));
    ASSERT_EQ(hosted->Count(), 0);
    valve->ReBuildHostShapeRelation();
    EXPECT_EQ(hosted->Count(), 1);

    auto* page = FPrj->AddNew(std::make_unique<TRegionPage>());
    page->Regions = QStringList{QStringLiteral("1\\5"), QStringLiteral("1\\6")};
    TCaComponent* lamp = CompOf(nullptr, QStringLiteral("灯"), QStringLiteral("点"));
    lamp->UpdateCompRegionShapeList();
    // The page has regions, but the lamp has no section on it yet, so the list stays empty.
    EXPECT_TRUE(lamp->GetRegionShapeIDPathList().isEmpty());
    Draw(lamp, TCaShapePoint::StaticClass(), {{5, 5}}, page);
    // Drawing alone is not relied on to refresh the regions; the update is called again, and now
    // the first section leads to the page.
    lamp->UpdateCompRegionShapeList();
    EXPECT_EQ(lamp->GetRegionShapeIDPathList(), page->Regions);
}

} // namespace

#include "ComponentKindsTest.moc"
