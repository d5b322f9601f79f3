// The content of the shipped precision, colour, naming and collision rule files.
#include "RuleDataRules.h"
#include "BusiModel/expressions/unCaAutoNameRuleList.h"
#include "BusiModel/expressions/unCaColorList.h"
#include "BusiModel/expressions/unCaCrashRuleList.h"
#include "BusiModel/expressions/unCaPrecisionList.h"
#include "BusiModel/expressions/unCaRule.h"
#include "BusiModel/foundation/unCaConsts.h"
#include <QSaveFile>

namespace {

// Turns constant tables into precision, colour, naming and collision rules. The tables sit in
// function-local statics, built on first use and handed out by const reference. The Build
// functions fill a list that the caller passes in and later saves, while the Write functions
// produce their whole file themselves and report success as a bool. Nested tables become nested
// rule branches: a condition name and a value lead to each branch, and the settings hang on the
// last one.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// --- Precisions ------------------------------------------------------------------------

// Parameter values by unit: lengths and weights in two decimals, millimetres and counted
// pieces whole, volumes and tonnes in three decimals; everything else two decimals.
const std::vector<std::pair<const char*, const char*>>& UnitPrecisions()
{
    // The text gives the power of ten that is kept: "-3" keeps steps of 0.001 and "0" keeps whole
    // numbers. The last entry stands for units not named before it.
    static const std::vector<std::pair<const char*, const char*>> units{
        {"m", "-2"}, {"mm", "0"}, {"m2", "-2"}, {"m3", "-3"}, {"kg", "-2"}, {"t", "-3"},
        {"个", "0"}, {"台", "0"}, {"套", "0"}, {"根", "0"}, {"组", "0"}, {"处", "0"},
        {"ELSECONDVAL", "-2"},
    };
    return units;
}

// Code and name go both on the item and on the rule inside it. release() gives the item away to
// the list, so the returned pointer is only borrowed and must not be deleted by the caller.
TCaPrecisionItem* AddPrecision(TCaPrecisionList& list, const char* code, const char* name)
{
    auto item = std::make_unique<TCaPrecisionItem>();
    item->SetCode(U(code));
    item->SetName(U(name));
    item->GetPreRule()->SetCode(U(code));
    item->GetPreRule()->SetName(U(name));
    TCaPrecisionItem* raw = item.get();
    list.AddItem(item.release());
    return raw;
}

// Gives the default and the current value the same text, so a shipped rule starts out at its
// default. The leaf must not be null.
void SetLeaf(TRuleBranch* leaf, const char* value)
{
    leaf->SetDefValue(U(value));
    leaf->SetValue(U(value));
}

// --- Colours ---------------------------------------------------------------------------

struct TColorDef {
    const char* Code;
    const char* Name;
    // Both colours are plain numbers here and are written in decimal by BuildColorRules.
    qint32 Background;
    qint32 FontColor;
    // Ends up after "FtStyle=" in the rule text; an empty string leaves that part blank.
    const char* Style;
};

// Windows colours: red in the lowest byte.
const std::vector<TColorDef>& ColorDefs()
{
    // Read the hex digits as blue, green, red: lightBlue 0xFFE0C0 is red 192, green 224, blue 255,
    // and darkRed 0x0000C0 is red 192 alone.
    constexpr qint32 white = 0xFFFFFF, black = 0, face = 0xF0F0F0, grey = 0x808080, lightGreen = 0xF0FFF0,
                     lightBlue = 0xFFE0C0, highlight = 0xD77800, lightRed = 0xC0C0FF, darkRed = 0x0000C0,
                     groupBlue = 0xFFF0E0;
    static const std::vector<TColorDef> defs{
        {"caption", "标题行", face, black, "fsBold"},
        {"Index", "序号列", face, black, ""},
        {"Default", "默认", white, black, ""},
        {"NoEdit", "不可编辑", 0xEEEEEE, grey, ""},
        {"CurCell", "当前单元格", lightBlue, black, ""},
        {"selected", "选中行", highlight, white, ""},
        {"TDigitizerColor", "图形颜色", white, black, ""},
        {"TDigitizerType", "图形类型", lightGreen, grey, ""},
        {"TCaDigitizerParam", "图形参数", lightGreen, black, ""},
        {"ErrorParam", "计算错误的参数", lightRed, darkRed, "fsBold"},
        {"TCaCompParam", "构件参数", white, black, ""},
        {"TCaSectionShapeDigitizerParam", "分段图形参数", lightGreen, black, ""},
        {"TCaSectionShapeParam", "分段参数", white, black, ""},
        {"ErrorCalcExpr", "计算式错误", lightRed, darkRed, "fsBold"},
        {"ShapeParamGroup", "图形参数组", groupBlue, black, "fsBold"},
        {"AdjustGroup", "调整值组", groupBlue, black, "fsBold"},
        {"ModulusGroup", "数字化系数组", groupBlue, black, "fsBold"},
        {"Decription", "描述组", groupBlue, black, "fsBold"},
        {"CalcRes", "计算结果组", groupBlue, black, "fsBold"},
        {"CalcParam", "计算参数组", groupBlue, black, "fsBold"},
        {"ShapeInfo", "图形信息组", groupBlue, black, "fsBold"},
        {"OtherGroup", "其它组", groupBlue, black, "fsBold"},
    };
    return defs;
}

// --- Naming rules ----------------------------------------------------------------------

// A naming entry: its value and either parameter items (code and the sign after it) or
// entries of the next level under the condition name.
struct TNameDef {
    const char* Value;
    // Takes precedence: when this is not empty, AddNameEntries does not look at ChildCond or
    // Children.
    std::vector<std::pair<const char*, const char*>> Items;
    const char* ChildCond = "";
    // A vector of the type being defined is allowed since C++17, provided the type is complete
    // before the vector's members are used.
    std::vector<TNameDef> Children;
};

// Makes an entry that ends in parameters. The order of the items is the order in which their
// branches are added.
TNameDef Items(const char* value, std::vector<std::pair<const char*, const char*>> items)
{
    return TNameDef{value, std::move(items), "", {}};
}
// Makes an entry that leads to a further level. Items stays empty, which is what sends
// AddNameEntries on to the children. The condition belongs to the children, not to this entry,
// whose own condition comes from the level above.
TNameDef Level(const char* value, const char* cond, std::vector<TNameDef> children)
{
    return TNameDef{value, {}, cond, std::move(children)};
}

// The parts of combined pipelines and cable conduits, counts included.
std::vector<TNameDef> PipelineParts()
{
    // Each sign follows its parameter, so the last one is empty. With model BV, count 3 and size
    // 2.5 the first entry gives "BV-3×2.5".
    return {
        Items("导线", {{"导线型号", "-"}, {"根数", "×"}, {"导线规格", ""}}),
        Items("配线", {{"配线型号", "-"}, {"根数", "×"}, {"配线规格", ""}}),
        Items("导管", {{"导管材质", ""}, {"导管规格", ""}}),
        Items("配管", {{"配管材质", ""}, {"配管规格", ""}}),
    };
}
std::vector<TNameDef> CableConduitParts()
{
    return {
        Items("电缆", {{"电缆型号", "-"}, {"根数", "("}, {"电缆规格", ""}}),
        Items("导管", {{"导管材质", ""}, {"导管规格", ""}}),
        Items("配管", {{"配管材质", ""}, {"配管规格", ""}}),
    };
}

// The categories and subclasses are those of the remark rules; the condition names too.
const char* const CategoryCond = "构件大类";
const char* const SubClassCond = "构件小类";
// The condition below combined entries such as "导线-导管" or "电缆导管", whose children are the part
// lists above.
const char* const PartCond = "管线类型";

const std::vector<std::pair<const char*, std::vector<TNameDef>>>& NameDefs()
{
    // The depth varies by category: "管网" carries its parameters directly, "电缆" goes on to
    // subclasses, and "电缆桥架" has one more level for the tray type. A sign can also serve as the
    // prefix of the next value: " δ" after the duct height stands before the wall thickness, so
    // 800, 400 and 1.0 end in "800×400 δ1.0".
    static const std::vector<std::pair<const char*, std::vector<TNameDef>>> defs{
        {"电气",
         {Level("配管、配线", SubClassCond,
                {Items("电气配线", {{"导线型号", "-"}, {"导线规格", ""}}),
                 Items("RV配线", {{"配线型号", "-"}, {"配线规格", ""}}),
                 Items("电气配管", {{"导管材质", ""}, {"导管规格", ""}}),
                 Level("导线-导管", PartCond, PipelineParts())}),
          Level("电缆", SubClassCond,
                {Items("电缆", {{"电缆型号", "-"}, {"根数", "("}, {"电缆规格", ""}}),
                 Level("电缆导管", PartCond, CableConduitParts())}),
          Level("电缆桥架", SubClassCond,
                {Level("桥架", "桥架类型",
                       {Items("托盘", {{"构件类型", " "}, {"托盘宽度", "×"}, {"托盘高度", ""}}),
                        Items("桥架", {{"构件类型", " "}, {"桥架宽度", "×"}, {"桥架高度", ""}})})})}},
        {"弱电",
         {Level("综合布线", SubClassCond,
                {Items("电气配线", {{"配线型号", "-"}, {"配线规格", ""}}),
                 Items("RV配线", {{"配线型号", "-"}, {"配线规格", ""}}),
                 Items("射频传输电缆", {{"配线型号", "-"}, {"配线规格", ""}}),
                 Items("钢管", {{"配管材质", ""}, {"配管规格", ""}}),
                 Items("硬质PVC管", {{"配管材质", ""}, {"配管规格", ""}}),
                 Items("金属软管", {{"配管材质", ""}, {"配管规格", ""}}),
                 Level("组合管线", PartCond, PipelineParts())})}},
        {"消防",
         {Items("管网", {{"管道材质", "DN"}, {"公称管径D_0", ""}}),
          Level("配管、配线", SubClassCond,
                {Items("消防导线", {{"导线型号", "-"}, {"导线规格", ""}}),
                 Items("RV配线", {{"配线型号", "-"}, {"配线规格", ""}}),
                 Items("配管", {{"导管材质", ""}, {"导管规格", ""}}),
                 Items("电缆", {{"电缆型号", "-"}, {"根数", "("}, {"电缆规格", ""}}),
                 Level("组合管线", PartCond, PipelineParts()),
                 Level("电缆导管", PartCond, CableConduitParts())})}},
        {"给排水", {Items("管道", {{"管道材质", "DN"}, {"公称管径D_0", ""}})}},
        {"通风空调",
         {Items("矩形风管", {{"风管材质", " "}, {"风管宽度", "×"}, {"风管高度", " δ"}, {"风管壁厚H", ""}}),
          Items("圆形风管", {{"风管材质", " φ"}, {"风管直径", " δ"}, {"风管壁厚H", ""}}),
          Items("水管", {{"管道材质", "DN"}, {"公称管径D_0", ""}})}},
    };
    return defs;
}

// --- Collision rules -------------------------------------------------------------------

struct TCrashDef {
    const char* SubClass;
    bool CrashWithOther;
    bool SelfCrash;
    // Subclass names joined by commas without spaces. Each one is a subclass listed under the same
    // speciality, though perhaps in another category, so renaming a subclass means changing the
    // lists that mention it too.
    const char* Especial;
};
struct TCrashCategory {
    const char* Category;
    std::vector<TCrashDef> SubClasses;
};
struct TCrashSpec {
    const char* Spec;
    std::vector<TCrashCategory> Categories;
};

// Runs (pipes, ducts, trays, conduits, cables) are tested against each other; wires inside
// their conduits, cables inside their trays and devices mounted on their runs are exempt from
// what carries them; wires never clash themselves.
const std::vector<TCrashSpec>& CrashDefs()
{
    // The two flags are set separately: "电缆" has CrashWithOther without SelfCrash, "电气配管" has both
    // and "电气配线" neither. No entry has SelfCrash alone.
    static const std::vector<TCrashSpec> defs{
        {"电气",
         {{"配管、配线",
           {{"电气配线", false, false, "电气配管,导线-导管"},
            {"电气配管", true, true, "电气配线,导线-导管"},
            {"导线-导管", true, true, "电气配线,电气配管"}}},
          {"电缆",
           {{"电缆", true, false, "电缆桥架,电缆井,电缆导管"},
            {"电缆导管", true, true, "电缆,电缆桥架"},
            {"电缆井", false, false, "电缆,电缆桥架"}}},
          {"电缆桥架", {{"电缆桥架", true, true, "电缆,电缆导管,电缆井"}}},
          {"控制设备及低压电器", {{"配电箱", true, false, "电气配线,电气配管,导线-导管,电缆,电缆导管,电缆桥架"}}},
          {"小电器", {{"开关", true, false, "电气配线,电气配管,导线-导管"}, {"插座", true, false, "电气配线,电气配管,导线-导管"}}},
          {"照明器具", {{"灯具", true, false, "电气配线,电气配管,导线-导管"}}},
          {"防雷及接地装置", {{"避雷装置", false, false, ""}, {"接地装置", false, false, ""}}}}},
        {"弱电",
         {{"综合布线",
           {{"电气配线", false, false, "钢管,硬质PVC管,金属软管,组合管线,金属线槽,塑料线槽,电缆桥架"},
            {"射频传输电缆", false, false, "钢管,硬质PVC管,金属软管,组合管线,金属线槽,塑料线槽,电缆桥架"},
            {"钢管", true, true, "电气配线,射频传输电缆,组合管线"},
            {"硬质PVC管", true, true, "电气配线,射频传输电缆,组合管线"},
            {"金属软管", false, false, "电气配线,射频传输电缆"},
            {"组合管线", true, true, "电气配线,射频传输电缆,钢管,硬质PVC管"},
            {"接线箱", true, false, "电气配线,射频传输电缆,钢管,硬质PVC管,组合管线"}}},
          {"线槽桥架",
           {{"电缆桥架", true, true, "电气配线,射频传输电缆,金属线槽,塑料线槽"},
            {"金属线槽", true, true, "电气配线,射频传输电缆,电缆桥架"},
            {"塑料线槽", true, true, "电气配线,射频传输电缆,电缆桥架"}}}}},
        {"消防",
         {{"管网",
           {{"消防管", true, true, "喷头,室内消火栓,消火栓箱"},
            {"喷头", true, false, "消防管"},
            {"室内消火栓", true, false, "消防管,消火栓箱"},
            {"消火栓箱", true, false, "消防管,室内消火栓"}}},
          {"配管、配线",
           {{"消防导线", false, false, "配管,组合管线,电缆桥架"},
            {"配管", true, true, "消防导线"},
            {"组合管线", true, true, "消防导线,配管"},
            {"电缆", true, false, "电缆桥架,电缆导管"},
            {"电缆导管", true, true, "电缆"},
            {"电缆桥架", true, true, "消防导线,电缆"}}},
          {"消防设备",
           {{"点型探测器", true, false, "消防导线,配管,组合管线"},
            {"按钮", true, false, "消防导线,配管,组合管线"},
            {"模块", true, false, "消防导线,配管,组合管线"},
            {"消防通讯", true, false, "消防导线,配管,组合管线"}}}}},
        {"给排水",
         {{"管道", {{"给水管", true, true, "卫生器具,阀门"}, {"排水管", true, true, "卫生器具,地漏"}}},
          {"器具", {{"卫生器具", true, false, "给水管,排水管"}, {"地漏", true, false, "排水管"}}},
          {"阀门", {{"阀门", true, false, "给水管"}}},
          {"给排水、采暖设备", {{"给排水、采暖设备", true, false, "给水管,排水管"}}}}},
        {"通风空调",
         {{"矩形风管", {{"矩形风管", true, true, "风口,风阀,软风管"}}},
          {"圆形风管", {{"圆形风管", true, true, "风口,风阀,软风管"}}},
          {"软风管", {{"软风管", true, false, "矩形风管,圆形风管,风口"}}},
          {"风口及风阀", {{"风口", true, false, "矩形风管,圆形风管,软风管"}, {"风阀", true, false, "矩形风管,圆形风管"}}},
          {"通风空调设备", {{"空调器", true, false, "矩形风管,圆形风管,软风管,水管"}, {"风机", true, false, "矩形风管,圆形风管,软风管"}}},
          {"水管", {{"水管", true, true, "空调器"}}}}},
    };
    return defs;
}

// Adds one branch per definition below parent and calls itself for deeper levels, until a
// definition has parameters or no children. For the conduit part of a cable conduit the path is
// 构件大类=电缆, 构件小类=电缆导管, 管线类型=导管, and then one 参数项目 branch for each parameter.
void AddNameEntries(IRuleBranch* parent, const char* cond, const std::vector<TNameDef>& defs)
{
    for (const TNameDef& def : defs) {
        // parent must belong to a naming rule: the cast result is used directly, so AddBranch has
        // to yield a TCaAutoNameRuleBranch.
        auto* entry = dynamic_cast<TCaAutoNameRuleBranch*>(parent->AddBranch(U(cond), U(def.Value)));
        entry->SetDispName(U(def.Value));
        if (!def.Items.empty()) {
            for (const auto& [code, sign] : def.Items) {
                auto* leaf = dynamic_cast<TCaAutoNameRuleBranch*>(entry->AddBranch(U("参数项目"), U(code)));
                leaf->SetDispName(U(code));
                leaf->SetConnectSign(U(sign));
                // The value of a leaf is the parameter code itself, the same text as its condition
                // value and shown name.
                leaf->SetValue(U(code));
            }
        } else {
            AddNameEntries(entry, def.ChildCond, def.Children);
        }
    }
}

} // namespace

void BuildPrecisionRules(TCaPrecisionList& List)
{
    // The rule is part of the item that the list has just been given, so branches can still be
    // added through this pointer.
    TCaRule* value = AddPrecision(List, "ParamValue", "参数值")->GetPreRule();
    TRuleBranch* param = value->AddBranch(U("ClassName"), U("TCaCompParam"));
    for (const auto& [unit, precision] : UnitPrecisions())
        SetLeaf(param->AddBranch(U("UnitName"), U(unit)), precision);
    // Classes other than TCaCompParam get two decimals at once, with no level for units.
    SetLeaf(value->AddBranch(U("ClassName"), ElseCondVal), "-2");
    // Quantities have just this one fallback branch, so neither class nor unit changes their two
    // decimals.
    SetLeaf(AddPrecision(List, "Qty", "工程量")->GetPreRule()->AddBranch(U("ClassName"), ElseCondVal), "-2");
}

void BuildColorRules(TCaColorList& List)
{
    for (const TColorDef& def : ColorDefs()) {
        auto item = std::make_unique<TCaColorItem>();
        item->SetCode(U(def.Code));
        item->SetName(U(def.Name));
        // For "caption" this gives "BGC=15790320;FGC=0;FtStyle=fsBold;FtName=宋体;FtSize=9", the
        // background being 0xF0F0F0 in decimal. The last arg call fills %3 and %4 together, in one
        // pass.
        const QString text = QStringLiteral("BGC=%1;FGC=%2;FtStyle=%3;FtName=%4;FtSize=9")
                                 .arg(def.Background)
                                 .arg(def.FontColor)
                                 .arg(U(def.Style), U("宋体"));
        item->GetPreRule()->SetDefValue(text);
        item->GetPreRule()->SetValue(text);
        // Has to come last, because item is null once it has been moved into the list.
        List.Add(std::move(item));
    }
}

void BuildAutoNameRules(TCaAutoNameRuleList& List)
{
    for (const auto& [spec, categories] : NameDefs()) {
        // The speciality's name serves as both code and name, and the new rule is itself the
        // parent of the category branches.
        TRule* rule = List.AddItem(U(spec), U(spec));
        AddNameEntries(rule, CategoryCond, categories);
    }
}

bool WriteCrashRuleFile(const QString& FileName)
{
    // Until commit() the bytes go to a temporary file, so returning early leaves an existing rule
    // file as it was.
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The rules write their own elements; the file around them has no writer of its own.
    TCaCrashRuleItem writer;
    writer.WriteText(&file, u"<CrashRule>");
    for (const TCrashSpec& spec : CrashDefs()) {
        // The name lands inside an attribute, so it is encoded first to keep markup characters
        // from breaking the element.
        writer.WriteText(&file, QStringLiteral("<Spec Code=\"%1\">").arg(XMLEncodeStr(U(spec.Spec))));
        for (const TCrashCategory& cat : spec.Categories) {
            writer.WriteText(&file, QStringLiteral("<Category Code=\"%1\">").arg(XMLEncodeStr(U(cat.Category))));
            for (const TCrashDef& d : cat.SubClasses) {
                // A fresh object for each subclass, so no flag or exemption carries over from the
                // one before.
                TCaCrashRuleItem rule;
                rule.SetCode(U(d.SubClass));
                rule.SetCrashWithOther(d.CrashWithOther);
                rule.SetSelfCrash(d.SelfCrash);
                rule.SetEspecial(U(d.Especial));
                writer.WriteChild(&file, &rule, QStringLiteral("SubClass"));
            }
            writer.WriteText(&file, u"</Category>");
        }
        writer.WriteText(&file, u"</Spec>");
    }
    writer.WriteText(&file, u"</CrashRule>");
    // The single writes are not tested; a failure among them is picked up here. The order matters:
    // after a failed write commit() is not reached, and the temporary file is dropped.
    return !StreamWriteFailed(&file) && file.commit();
}

bool WriteSelectedRuleFile(const QString& FileName)
{
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Encoded to UTF-8 before writing because write() counts bytes, and a Chinese name has more
    // bytes than characters. The rule file is named without its folder.
    const QByteArray bytes = (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SelectRule>") +
                              XMLEncodeStr(CaConsts::DefaultResvLenRuleFile) + QStringLiteral("</SelectRule>\n"))
                                 .toUtf8();
    // A short write or an error result of -1 differs from the size, so commit() is skipped and
    // false is returned.
    return file.write(bytes) == bytes.size() && file.commit();
}
