#include "RuleDataRules.h"
#include "BusiModel/expressions/unCaRemarkRule.h"
#include "BusiModel/expressions/unCaSpecialityResvLenRule.h"

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// A parameter item of a remark rule: its code, its shown name and "T" (shown) or "F".
struct TItem { const char* code; const char* disp; const char* show; };

TCaRemarkRuleBranch* Level(IRuleBranch* owner, const char* condName, const char* value, const char* disp)
{
    auto* b = dynamic_cast<TCaRemarkRuleBranch*>(owner->AddBranch(U(condName), U(value)));
    b->SetDispName(U(disp));
    return b;
}

// The shipped conclusion is also the default the editor restores.
void Items(IRuleBranch* owner, std::initializer_list<TItem> items)
{
    for (const TItem& item : items) {
        TCaRemarkRuleBranch* b = Level(owner, "参数项目", item.code, item.disp);
        b->SetDefValue(U(item.show));
        b->SetValue(U(item.show));
    }
}

// A reserved length: the last key and its expression.
struct TLength { const char* last; const char* length; };

TCaResvLenRuleBranch* Entry(IRuleBranch* owner, const char* condName, const char* value)
{
    auto* b = dynamic_cast<TCaResvLenRuleBranch*>(owner->AddBranch(U(condName), U(value)));
    b->SetDispName(U(value));
    return b;
}

void Lengths(IRuleBranch* owner, const char* condName, std::initializer_list<TLength> lengths, bool sum = false,
             qint32 subStract = -1)
{
    for (const TLength& l : lengths) {
        TCaResvLenRuleBranch* b = Entry(owner, condName, l.last);
        b->SetDefValue(U(l.length));
        b->SetValue(U(l.length));
        b->SetSum(sum);
        b->SetSubStract(subStract);
    }
}

TCaResvLenRule* Rule(TCaResvLenRuleList* list, const char* code, const char* name)
{
    return dynamic_cast<TCaResvLenRule*>(list->AddItem(U(code), U(name)));
}

// Wires end at a box or cabinet with its half perimeter, at a switch or starter mounted
// alone with 0.5 m, at small devices with 0.3 m, at a motor (from the floor outlet) with 1 m.
void WiresAtBoxes(TCaResvLenRule* r)
{
    Lengths(Entry(r, "构件大类", "控制设备及低压电器"), "构件小类",
            {{"配电箱", "高+宽"}, {"配电柜", "高+宽"}, {"控制箱", "高+宽"}, {"开关箱", "高+宽"}, {"端子箱", "高+宽"},
             {"铁壳开关", "0.5"}, {"闸刀开关", "0.5"}, {"启动器", "0.5"}, {"变阻器", "0.5"}});
    Lengths(Entry(r, "构件大类", "小电器"), "构件小类",
            {{"继电器", "0.3"}, {"控制开关", "0.3"}, {"按钮", "0.3"}, {"信号灯", "0.3"}, {"熔断器", "0.3"}});
    Lengths(Entry(r, "构件大类", "设备"), "构件小类", {{"电动机", "1"}});
}

// Cables get the length into the equipment plus that of their termination head (SUM with
// the Especial entry): 2 m at boxes and switchgear, the half perimeter at control boxes,
// 3 m at transformers, 0.5 m at motors, 1.5 m per termination.
void CablesAtEquipment(TCaResvLenRule* r)
{
    r->SetSum(true);
    r->SetEspecial(U("电力电缆终端头-电力电缆终端头"));
    Lengths(Entry(r, "构件大类", "控制设备及低压电器"), "构件小类",
            {{"配电箱", "2"}, {"配电柜", "2"}, {"控制箱", "高+宽"}, {"端子箱", "高+宽"}}, true);
    Lengths(Entry(r, "构件大类", "配电装置"), "构件小类", {{"高压开关柜", "2"}, {"低压开关柜", "2"}}, true);
    Lengths(Entry(r, "构件大类", "变压器"), "构件小类", {{"变压器", "3"}}, true);
    Lengths(Entry(r, "构件大类", "设备"), "构件小类", {{"电动机", "0.5"}}, true);
    Lengths(Entry(r, "构件大类", "电力电缆终端头"), "构件小类", {{"电力电缆终端头", "1.5"}}, true);
}

// The rule "计算规则": setting groups with their settings.
void Settings(TCaResvLenRuleList* list, std::initializer_list<std::pair<const char*, std::initializer_list<TLength>>> groups)
{
    TCaResvLenRule* r = Rule(list, "计算规则", "计算规则");
    for (const auto& [group, settings] : groups)
        Lengths(Entry(r, "规则分类", group), "规则项目", settings);
}

// The length of a valve body taken off the duct; a fire damper is the duct's size + 0.24 m.
void ValvesOnDuct(TCaResvLenRuleList* list, const char* duct, const char* size)
{
    TCaResvLenRule* r = Rule(list, duct, duct);
    const QByteArray fireDamper = QByteArray(size) + "+0.24";
    Lengths(Entry(r, "扣减项目", "风管自动扣风阀的长度"), "风阀类型",
            {{"*蝶阀*", "0.15"}, {"*止回阀*", "0.3"}, {"*多叶调节阀*", "0.21"}, {"*防火阀*", fireDamper.constData()}},
            false, 1);
}

} // namespace

void BuildRemarkRules(TCaRemarkRuleList& List)
{
    // Per speciality the categories of runs; where a category's subclasses differ, a second
    // level of subclasses. The items are parameter codes; "T" shows the parameter.
    {
        TRule* r = List.AddItem(U("电气"), U("电气"));
        Items(Level(r, "构件大类", "配管、配线", "配管、配线"),
              {{"构件名称", "构件名称", "T"}, {"导线型号", "导线型号", "F"}, {"导线规格", "导线规格", "T"}, {"根数", "根数", "T"},
               {"导管规格", "导管规格", "T"}, {"敷设方式", "敷设方式", "T"}, {"分段长度", "分段长度", "F"}});
        Items(Level(r, "构件大类", "电缆", "电缆"),
              {{"构件名称", "构件名称", "T"}, {"电缆型号", "电缆型号", "T"}, {"电缆规格", "电缆规格", "T"},
               {"导管规格", "导管规格", "F"}, {"敷设方式", "敷设方式", "T"}, {"分段长度", "分段长度", "F"}});
        Items(Level(r, "构件大类", "线槽桥架", "线槽桥架"),
              {{"构件名称", "构件名称", "T"}, {"桥架宽度", "桥架宽度", "T"}, {"桥架高度", "桥架高度", "T"},
               {"桥架材质", "桥架材质", "F"}, {"分段长度", "分段长度", "F"}});
    }
    {
        TRule* r = List.AddItem(U("弱电"), U("弱电"));
        Items(Level(r, "构件大类", "综合布线", "综合布线"),
              {{"构件名称", "构件名称", "T"}, {"导线型号", "导线型号", "T"}, {"根数", "根数", "T"},
               {"导管规格", "导管规格", "T"}, {"敷设方式", "敷设方式", "T"}, {"分段长度", "分段长度", "F"}});
        Items(Level(r, "构件大类", "线槽桥架", "线槽桥架"),
              {{"构件名称", "构件名称", "T"}, {"桥架宽度", "桥架宽度", "T"}, {"桥架高度", "桥架高度", "T"},
               {"分段长度", "分段长度", "F"}});
    }
    {
        TRule* r = List.AddItem(U("消防"), U("消防"));
        Items(Level(r, "构件大类", "管网", "管网"),
              {{"构件名称", "构件名称", "T"}, {"公称管径D_0", "公称管径", "T"}, {"管道材质", "管道材质", "F"},
               {"分段长度", "分段长度", "F"}});
        Items(Level(r, "构件大类", "配管、配线", "配管、配线"),
              {{"构件名称", "构件名称", "T"}, {"导线型号", "导线型号", "F"}, {"导线规格", "导线规格", "T"}, {"根数", "根数", "T"},
               {"导管规格", "导管规格", "T"}, {"敷设方式", "敷设方式", "T"}});
    }
    {
        TRule* r = List.AddItem(U("给排水"), U("给排水"));
        TCaRemarkRuleBranch* pipes = Level(r, "构件大类", "管道", "管道");
        Items(Level(pipes, "构件小类", "给水管", "给水管"),
              {{"构件名称", "构件名称", "T"}, {"公称管径D_0", "公称管径", "T"}, {"管道材质", "管道材质", "F"}});
        Items(Level(pipes, "构件小类", "排水管", "排水管"),
              {{"构件名称", "构件名称", "T"}, {"公称管径D_0", "公称管径", "T"}, {"管道材质", "管道材质", "F"}});
    }
    {
        TRule* r = List.AddItem(U("通风空调"), U("通风空调"));
        Items(Level(r, "构件大类", "矩形风管", "矩形风管"),
              {{"构件名称", "构件名称", "F"}, {"风管宽度*风管高度", "风管宽度*风管高度", "T"}, {"风管材质", "风管材质", "F"},
               {"分段长度", "分段长度", "F"}});
        Items(Level(r, "构件大类", "圆形风管", "圆形风管"),
              {{"构件名称", "构件名称", "F"}, {"风管直径", "风管直径", "T"}, {"风管材质", "风管材质", "F"},
               {"分段长度", "分段长度", "F"}});
        Items(Level(r, "构件大类", "水管", "水管"),
              {{"构件名称", "构件名称", "T"}, {"公称管径D_0", "公称管径", "T"}, {"管道材质", "管道材质", "F"}});
    }
}

void BuildResvLenRules(TCaSpecResvLenRuleList& Spec)
{
    // Wires and cables at boxes and equipment (a box: its half perimeter "高+宽"), cables
    // with their termination, pipes rising to sanitary fixtures, ducts shortened at air
    // valves, and the calculation settings ("计算规则") that other parts of the program read.
    {
        TCaResvLenRuleList* l = Spec.GetResvRuleListByCode(U("电气"));
        WiresAtBoxes(Rule(l, "电气配线", "电气配线"));
        WiresAtBoxes(Rule(l, "导线-导管", "导线-导管"));
        CablesAtEquipment(Rule(l, "电缆", "电缆"));
        CablesAtEquipment(Rule(l, "电缆导管", "电缆导管"));
        Settings(l, {{"计算接线端子", {{"最小导线规格(mm2)", "6"}, {"需要计算的导线型号", "BV,BVR"}}},
                     {"超高标准", {{"电气专业超高标准(以上)", "5"}}},
                     {"电缆敷设弛度、波形弯度、交叉", {{"附加系数(%)", "2.5"}}},
                     {"接地母线、避雷线敷设附加长度", {{"附加系数(%)", "3.9"}}},
                     {"自动生成过路盒", {{"默认间距", "30"}}},
                     {"穿墙套管规格型号设置", {{"生成套管最大穿墙距离(mm)", "300"}, {"电管道穿墙套管规格型号设置", "大于管道1个规格型号的管径"}}}});
    }
    {
        TCaResvLenRuleList* l = Spec.GetResvRuleListByCode(U("弱电"));
        TCaResvLenRule* r = Rule(l, "弱电配线", "弱电配线");
        Lengths(Entry(r, "构件大类", "综合布线"), "构件小类", {{"机柜", "高+宽"}, {"弱电箱", "高+宽"}, {"配线架", "0.5"}, {"信息插座", "0.2"}});
        Settings(l, {{"超高标准", {{"弱电专业超高标准(以上)", "5"}}},
                     {"自动生成过路盒", {{"默认间距", "30"}}},
                     {"穿墙套管规格型号设置", {{"生成套管最大穿墙距离(mm)", "300"}, {"电管道穿墙套管规格型号设置", "大于管道1个规格型号的管径"}}}});
    }
    {
        TCaResvLenRuleList* l = Spec.GetResvRuleListByCode(U("消防"));
        TCaResvLenRule* r = Rule(l, "消防导线", "消防导线");
        Lengths(Entry(r, "构件大类", "消防设备"), "构件小类",
               {{"火灾报警控制器", "高+宽"}, {"联动控制器", "高+宽"}, {"端子箱", "高+宽"}, {"模块箱", "高+宽"}});
        Lengths(Entry(r, "构件大类", "控制设备及低压电器"), "构件小类", {{"配电箱", "高+宽"}});
        Settings(l, {{"超高标准", {{"消防专业水工程超高标准(以上)", "3.6"}, {"消防专业电工程超高标准(以上)", "5"}, {"消防专业超高标准(以上)", "5"}}},
                     {"消防管连接到室内消火栓或消火栓箱", {{"垂直消防管管长调整值", "0"}}},
                     {"自动生成接头管件", {{"默认间距", "6"}}},
                     {"穿墙套管规格型号设置", {{"生成套管最大穿墙距离(mm)", "300"}, {"水管道穿墙套管规格型号设置", "大于管道2个规格型号的管径"}, {"电管道穿墙套管规格型号设置", "大于管道1个规格型号的管径"}}}});
    }
    {
        TCaResvLenRuleList* l = Spec.GetResvRuleListByCode(U("给排水"));
        Lengths(Entry(Rule(l, "给水管", "给水管"), "构件大类", "卫生器具"), "构件小类",
               {{"洗脸盆", "0.45"}, {"洗涤盆", "0.45"}, {"坐便器", "0.25"}, {"蹲便器", "0.8"}, {"小便器", "1.13"}, {"淋浴器", "1.15"}, {"拖布池", "0.8"}});
        Lengths(Entry(Rule(l, "排水管", "排水管"), "构件大类", "卫生器具"), "构件小类",
               {{"洗脸盆", "0.5"}, {"洗涤盆", "0.5"}, {"坐便器", "0.5"}, {"蹲便器", "0.5"}, {"小便器", "0.5"}, {"拖布池", "0.5"}, {"地漏", "0.3"}});
        Settings(l, {{"超高标准", {{"给排水专业超高标准(以上)", "3.6"}}},
                     {"自动生成接头管件", {{"默认间距", "6"}}},
                     {"穿墙套管规格型号设置", {{"生成套管最大穿墙距离(mm)", "300"}, {"水管道穿墙套管规格型号设置", "大于管道2个规格型号的管径"}}}});
    }
    {
        TCaResvLenRuleList* l = Spec.GetResvRuleListByCode(U("通风空调"));
        ValvesOnDuct(l, "矩形风管", "风管高度");
        ValvesOnDuct(l, "圆形风管", "风管直径");
        Settings(l, {{"超高标准", {{"通风空调专业水工程超高标准(以上)", "3.6"}, {"通风空调专业通风工程超高标准(以上)", "6"}, {"通风空调专业超高标准(以上)", "6"}}},
                     {"自动生成接头管件", {{"默认间距", "6"}}},
                     {"穿墙套管规格型号设置", {{"生成套管最大穿墙距离(mm)", "300"}, {"圆形风管穿墙套管规格型号设置", "按圆形风管管径+100"}, {"矩形风管穿墙套管规格型号设置", "按矩形风管宽高+100"}, {"水管道穿墙套管规格型号设置", "大于管道2个规格型号的管径"}}}});
    }
}
