/*
 * Builds the shipped binding templates from one static table and saves them as XML files.
 * WriteShippedQDDETemplates walks the list of templates and, for each, has
 * BuildShippedQDDETemplate turn the table rows into a tree of speciality, category and subclass
 * nodes, with a configuration list under each subclass. NodeOf merges rows that share a parent,
 * and MakeConfig turns a row's conditions and entries into owned objects. The templates differ
 * only in name, in which of the two bill codes an entry gets, and in whether the configuration
 * lists are filled.
 */
#include "QDDETemplates.h"
#include "BusiModel/foundation/unCaConsts.h"
#include <QDir>

namespace {

// The literals in the tables hold Chinese text, so they have to reach this as UTF-8 bytes.
QString U(const char* AText) { return QString::fromUtf8(AText); }

const QString Lib2008 = QStringLiteral("2008版建设工程工程量清单");
const QString Lib2013 = QStringLiteral("2013版建设工程工程量清单");

// An empty string marks a part the condition does not use. {"管径[mm]", "", "", ">", "20", "≤",
// "25"} has no equality part and covers diameters above 20 up to and including 25.
struct TCondRow {
    const char* Charact;
    const char* EqualOper;
    const char* EqualValue;
    const char* DownOper;
    const char* Down;
    const char* UpOper;
    const char* Up;
};

// One bill item with its code in both libraries, so a single row serves the 2008 and the 2013
// templates. Quotas carry no unit of their own.
struct TEntryRow {
    const char* Code2008;
    const char* Code2013;
    const char* Name;
    const char* Units;
    std::vector<std::pair<const char*, const char*>> Quotas;   // number, name
};

struct TConfigRow {
    std::vector<TCondRow> Conds;
    std::vector<TEntryRow> Entries;
};

// Empty Configs still yield the subclass node. Mind the braces: {} means no configuration, while
// {{{}, {Wire}}} is one configuration without conditions.
struct TSubClassRow {
    const char* Spec;
    const char* Category;
    const char* SubClass;
    std::vector<TConfigRow> Configs;
};

const TEntryRow Conduit20 = {"030212001", "030411001", "配管", "m", {{"4-1101", "砖、混凝土结构暗配 钢管 公称口径(mm以内) 20"}}};
const TEntryRow Conduit25 = {"030212001", "030411001", "配管", "m", {{"4-1102", "砖、混凝土结构暗配 钢管 公称口径(mm以内) 25"}}};
const TEntryRow Wire = {"030212003", "030411004", "配线", "m", {{"4-1201", "管内穿照明线 铜芯 导线截面(mm2以内) 2.5"}}};
const TEntryRow Lamp = {"030213001", "030412001", "普通灯具", "套", {{"4-1301", "吸顶灯具安装 灯罩直径(mm以内) 300"}}};
const TEntryRow WaterPipe = {"030801001", "031001001", "镀锌钢管", "m", {{"10-101", "室内镀锌钢管(螺纹连接) 公称直径(mm以内) 20"}}};

// The classification names are those components are bound by; the later configurations of a
// subclass catch what the earlier ones leave.
const std::vector<TSubClassRow>& Rows()
{
    // The conduit ranges meet without overlapping: 20 fits only "≤ 20", 25 fits only "> 20, ≤ 25".
    // The configuration without conditions has to stay last, as it takes larger sizes such as 32.
    static const std::vector<TSubClassRow> rows = {
        {"电气", "配管、配线", "电气配管",
         {{{{"管径[mm]", "", "", "", "", "≤", "20"}}, {Conduit20}},
          {{{"管径[mm]", "", "", ">", "20", "≤", "25"}}, {Conduit25}},
          {{}, {Conduit25}}}},
        {"电气", "配管、配线", "电气配线", {{{}, {Wire}}}},
        {"电气", "照明器具", "普通灯具", {{{{"灯具类型", "≠", "应急*疏散", "", "", "", ""}}, {Lamp}}}},
        {"电气", "电缆", "电缆", {}},
        {"电气", "零星构件", "支架", {}},
        {"弱电", "综合布线", "钢管", {{{}, {Conduit20}}}},
        {"弱电", "综合布线", "硬质PVC管", {}},
        {"弱电", "综合布线", "电缆", {}},
        {"弱电", "综合布线", "电气配线", {{{}, {Wire}}}},
        {"消防", "管线", "配管", {{{}, {Conduit20}}}},
        {"消防", "管线", "消防导线", {{{}, {Wire}}}},
        {"消防", "管网", "喷淋管", {}},
        {"给排水", "给排水、采暖管道", "给水管",
         {{{{"管道材质", "=", "镀锌钢管", "", "", "", ""}, {"公称直径[mm]", "", "", "", "", "≤", "20"}}, {WaterPipe}}}},
        {"给排水", "零星构件", "管道支架", {}},
        {"通风空调", "矩形风管", "风管", {}},
        {"通风空调", "零星构件", "风管支架", {}},
    };
    return rows;
}

// Makes new objects on each call, because the lists take ownership; Conduit20 is used under three
// subclasses and gets separate objects in each.
std::unique_ptr<TCaQDDEConfigItem> MakeConfig(const TConfigRow& ARow, bool A2013)
{
    auto config = std::make_unique<TCaQDDEConfigItem>();
    for (const TCondRow& c : ARow.Conds) {
        auto cond = std::make_unique<TCaQDDECondition>();
        cond->SetCharactType(U(c.Charact));
        cond->SetEqualOper(U(c.EqualOper));
        cond->SetEqualValue(U(c.EqualValue));
        cond->SetRangeOperDown(U(c.DownOper));
        cond->SetRangeDown(U(c.Down));
        cond->SetRangeOperUp(U(c.UpOper));
        cond->SetRangeUp(U(c.Up));
        config->GetConditionList()->Add(std::move(cond));
    }
    for (const TEntryRow& e : ARow.Entries) {
        auto listing = std::make_unique<TCaQDDEListing>();
        // Wire, for example, becomes 030411004 with A2013 set and 030212003 without.
        listing->SetDispCode(U(A2013 ? e.Code2013 : e.Code2008));
        listing->SetAdjCoefExpr(QStringLiteral("1"));
        listing->SetName(U(e.Name));
        listing->SetUnits(U(e.Units));
        listing->SetSumCode(QStringLiteral("工程量"));
        for (const auto& [no, name] : e.Quotas) {
            auto quota = std::make_unique<TCaQDDEQuota>();
            quota->SetDispCode(U(no));
            quota->SetAdjCoefExpr(QStringLiteral("1"));
            quota->SetName(U(name));
            // The quota takes the unit of its bill item.
            quota->SetUnits(U(e.Units));
            quota->SetSumCode(QStringLiteral("工程量"));
            listing->Add(std::move(quota));
        }
        config->Add(std::move(listing));
    }
    return config;
}

// The node of the list with the code, appended when there is none yet.
template <class TNode> TNode* NodeOf(TCaQDDEOwnedList<TNode>& AList, const QString& ACode)
{
    // Only the direct children of this list are searched, so "电气配线" under "电气" and under "弱电"
    // remain two nodes.
    for (const auto& n : AList.Items())
        if (n->GetCode() == ACode)
            return n.get();
    auto node = std::make_unique<TNode>();
    node->SetCode(ACode);
    // Taken before the move empties the unique_ptr; the list then owns the node.
    TNode* result = node.get();
    AList.Add(std::move(node));
    return result;
}

} // namespace

const std::vector<TShippedQDDETemplate>& ShippedQDDETemplates()
{
    static const std::vector<TShippedQDDETemplate> templates = {
        {QStringLiteral("Default2008"), Lib2008, false},   {QStringLiteral("Default1317"), Lib2013, false},
        {QStringLiteral("Default1312"), Lib2013, false},   {QStringLiteral("DefaultEmpty13"), Lib2013, true},
        {QStringLiteral("DefaultEmpty08"), Lib2008, true},
    };
    return templates;
}

// Whatever AList held before is dropped, so one list can be reused for several templates.
void BuildShippedQDDETemplate(const TShippedQDDETemplate& ATemplate, TCaAutoQDDEList& AList)
{
    AList.Clear();
    const bool is2013 = ATemplate.ListLib == Lib2013;
    for (const TSubClassRow& row : Rows()) {
        // The five "电气" rows share one speciality node: the first creates it, the others find it.
        TCaQDDECategory* category = NodeOf(*NodeOf(AList, U(row.Spec)), U(row.Category));
        TCaQDDESubClass* subClass = NodeOf(*category, U(row.SubClass));
        auto configs = std::make_unique<TCaQDDEConfigList>();
        // An empty template still gets a configuration list for each subclass, just with nothing
        // in it.
        if (!ATemplate.Empty)
            for (const TConfigRow& c : row.Configs)
                configs->Add(MakeConfig(c, is2013));
        subClass->Add(std::move(configs));
    }
}

// Stops at the first failure; templates written before it stay on disk.
QString WriteShippedQDDETemplates(const QString& ADataFolder)
{
    const QString folder = QDir(ADataFolder).filePath(CaConsts::ListQuotaLibDir + CaConsts::AutoQDDEDir);
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot make ") + folder;
    for (const TShippedQDDETemplate& t : ShippedQDDETemplates()) {
        TCaAutoQDDEList list;
        BuildShippedQDDETemplate(t, list);
        const QString file = QDir(folder).filePath(t.Name + QStringLiteral(".xml"));
        // SaveToFile reports success as 0.
        if (list.SaveToFile(file, t.ListLib) != 0)
            return QStringLiteral("cannot write ") + file;
    }
    return QString();
}
