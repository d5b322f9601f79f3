/*
 * Turns a fixed table of crash rules into an XML rule file. The table nests three levels, Spec,
 * Category and SubClass, and the writer walks it in order, opening and closing the two outer
 * elements itself and handing each innermost entry to a TCaCrashRuleItem, which writes its own
 * element. Output goes through a QSaveFile, so the target path changes only when the final commit
 * succeeds. The table is the sole source of the content, so a change of a default rule is made
 * there.
 */
#include "RuleData.h"
#include "unCaCrashRuleList.h"
#include <QSaveFile>

namespace ruledata {
namespace {

// One SubClass element. The strings are UTF-8 literals that live as long as the program, so
// nothing here is owned or freed. Especial holds subclass names joined by ASCII commas without
// blanks, or an empty text when there are none.
struct TCrashDef {
    const char* SubClass;
    bool CrashWithOther;
    bool SelfCrash;
    const char* Especial;
};
struct TCategoryDef {
    const char* Category;
    std::vector<TCrashDef> SubClasses;
};
struct TSpecDef {
    const char* Spec;
    std::vector<TCategoryDef> Categories;
};

// Runs (pipes, ducts, trays, cables) are tested against each other; wires inside conduits,
// cables inside trays and devices mounted on their run are exempt from what carries them.
const std::vector<TSpecDef>& CrashDefs()
{
    // Built once, at the first call, and shared by reference afterwards. The order of the entries
    // is the order of the elements in the file, so even a mere reordering changes the bytes and
    // makes the comparison with the shipped file fail until that file is written anew.
    static const std::vector<TSpecDef> defs{
        {"电气",
         {{"配管、配线",
           {{"电气配线", false, false, "电气配管,导线-导管"},
            {"电气配管", true, true, "电气配线,导线-导管"},
            {"导线-导管", true, true, "电气配线,电气配管"}}},
          {"电缆",
           {{"电缆", true, false, "电缆桥架,电缆井,电缆导管"},
            {"电缆导管", true, true, "电缆,电缆桥架"},
            {"电缆桥架", true, true, "电缆,电缆导管,电缆井"},
            {"电缆井", false, false, "电缆,电缆桥架"}}},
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
            {"电缆桥架", true, true, "电气配线,射频传输电缆,金属线槽,塑料线槽"},
            {"金属线槽", true, true, "电气配线,射频传输电缆,电缆桥架"},
            {"塑料线槽", true, true, "电气配线,射频传输电缆,电缆桥架"},
            {"接线箱", true, false, "电气配线,射频传输电缆,钢管,硬质PVC管,组合管线"}}}}},
        {"消防",
         {{"消防设备",
           {{"点型探测器", true, false, "消防导线,配管,组合管线"},
            {"按钮", true, false, "消防导线,配管,组合管线"},
            {"模块", true, false, "消防导线,配管,组合管线"},
            {"消防通讯", true, false, "消防导线,配管,组合管线"}}},
          {"管线",
           {{"消防导线", false, false, "配管,组合管线,电缆桥架"},
            {"配管", true, true, "消防导线"},
            {"组合管线", true, true, "消防导线,配管"},
            {"电缆", true, false, "电缆桥架,电缆导管"},
            {"电缆导管", true, true, "电缆"},
            {"电缆桥架", true, true, "消防导线,电缆"}}},
          {"水灭火系统",
           {{"消防管", true, true, "喷头,室内消火栓,消火栓箱"},
            {"喷头", true, false, "消防管"},
            {"室内消火栓", true, false, "消防管,消火栓箱"},
            {"消火栓箱", true, false, "消防管,室内消火栓"}}}}},
        {"给排水",
         {{"给排水、采暖管道", {{"给水管", true, true, "卫生器具,阀门"}, {"排水管", true, true, "卫生器具,地漏"}}},
          {"器具", {{"卫生器具", true, false, "给水管,排水管"}, {"地漏", true, false, "排水管"}}},
          {"阀门", {{"阀门", true, false, "给水管"}}},
          {"给排水、采暖设备", {{"给排水、采暖设备", true, false, "给水管,排水管"}}}}},
        {"通风空调",
         {{"通风管道", {{"风管", true, true, "风口,风阀,软风管"}, {"软风管", true, false, "风管,风口"}}},
          {"风口及风阀", {{"风口", true, false, "风管,软风管"}, {"风阀", true, false, "风管"}}},
          {"通风空调设备", {{"空调器", true, false, "风管,软风管,空调水管"}, {"风机", true, false, "风管,软风管"}}},
          {"空调水管", {{"空调水管", true, true, "空调器"}}}}},
    };
    return defs;
}

} // namespace

bool WriteCrashRuleFile(const QString& Path)
{
    // QSaveFile collects the output in a temporary file, so a write that breaks off leaves an
    // existing file at Path as it was.
    QSaveFile file(Path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The rule items write their own elements; the file around them has no writer of its own.
    TCaCrashRuleItem writer;
    writer.WriteText(&file, u"<CrashRule>");
    for (const TSpecDef& spec : CrashDefs()) {
        // The name lands inside a quoted attribute, hence the escaping. The first table entry
        // gives <Spec Code="电气">, then <Category Code="配管、配线">, then three SubClass elements.
        writer.WriteText(&file, QStringLiteral("<Spec Code=\"%1\">").arg(XMLEncodeStr(QString::fromUtf8(spec.Spec))));
        for (const TCategoryDef& cat : spec.Categories) {
            writer.WriteText(&file, QStringLiteral("<Category Code=\"%1\">").arg(XMLEncodeStr(QString::fromUtf8(cat.Category))));
            for (const TCrashDef& d : cat.SubClasses) {
                // A new item for each entry, so no setting carries over from the rule before.
                TCaCrashRuleItem rule;
                rule.SetCode(QString::fromUtf8(d.SubClass));
                rule.SetCrashWithOther(d.CrashWithOther);
                rule.SetSelfCrash(d.SelfCrash);
                rule.SetEspecial(QString::fromUtf8(d.Especial));
                writer.WriteChild(&file, &rule, QStringLiteral("SubClass"));
            }
            writer.WriteText(&file, u"</Category>");
        }
        writer.WriteText(&file, u"</Spec>");
    }
    writer.WriteText(&file, u"</CrashRule>");
    // The check for failed writes comes first and short-circuits: after a failure commit is not
    // reached, and the destructor of the QSaveFile discards the temporary file.
    return !StreamWriteFailed(&file) && file.commit();
}

} // namespace ruledata
