// The content of "预留长度规则/手动定额规则.xml": the named reserved lengths offered for wires
// and conduits, for every type code the drawing view passes.
#include "RuleDataRules.h"
#include "BusiModel/expressions/unCaManualResvRule.h"

namespace {

// Holds a fixed table of named lengths, which BuildManualRules copies entry by entry into the
// caller's TCaManualRuleFile, turning each UTF-8 literal into a QString on the way.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

struct TManualItems {
    const char* Kind;
    const char* Code;
    // Pairs of entry name and length. The length stays text, such as "0.5", and is passed on
    // unparsed.
    std::vector<std::pair<const char*, const char*>> Items;
};

const std::vector<TManualItems>& ManualItems()
{
    static const std::vector<TManualItems> items{
        {"导线", "leadwire",
         {{"各种开关箱、柜、板", "0.5"}, {"单独安装的开关、启动器、变阻器", "0.5"}, {"继电器、电磁阀", "0.3"},
          {"分支接头", "0.2"}, {"出户线", "1.5"}}},
        {"导线", "cable",
         {{"电缆进入建筑物", "2"}, {"电缆进入沟内或吊架时引上(下)", "1.5"}, {"变电所进线、出线", "1.5"},
          {"电力电缆终端头", "1.5"}, {"电缆中间接头盒", "2"}, {"高压开关柜及低压配电盘、箱", "2"}, {"电缆至电动机", "0.5"},
          {"厂用变压器", "3"}}},
        {"导线", "weakcable", {{"机柜", "1"}, {"配线架", "0.5"}, {"信息插座", "0.2"}, {"分线箱", "0.5"}}},
        {"导线", "softbusbar", {{"耐张绝缘子串连接", "2.5"}, {"跳线", "0.8"}, {"引下线、设备连接线", "0.6"}}},
        {"导线", "hardbusbar",
         {{"带形母线终端", "0.3"}, {"带形母线与分支线连接", "0.5"}, {"带形母线与设备连接", "0.5"}, {"接地母线", "0.5"}}},
        {"导线", "trolleyconductor", {{"滑触线终端", "0.5"}, {"滑触线与设备连接", "0.2"}, {"伸缩器连接", "0.3"}}},
        {"导管", "CableProtectionPipe", {{"进出配电箱", "0.15"}, {"进出接线盒", "0.1"}, {"引出地面", "0.2"}}},
    };
    return items;
}

} // namespace

void BuildManualRules(TCaManualRuleFile& File)
{
    const QString ruleSet = U("默认计算规则");
    // Groups can share a kind, so kind and code together tell them apart: "导线" covers leadwire to
    // trolleyconductor, while "导管" has only CableProtectionPipe.
    for (const TManualItems& group : ManualItems())
        for (const auto& [name, value] : group.Items)
            File.SetItem(ruleSet, U(group.Kind), U(group.Code), U(name), U(value));
}
