/*
 * Builds two table files in memory from literals: the system option tables and the settings table.
 * NewTable makes each table and hands it to the file, then Row checks and stores one record at a
 * time by field position. ListTable and CodeNameTable are short forms for one-field and code/name
 * tables; tables with other fields or flags call NewTable and Row themselves. Rows keep the order
 * in which they are listed. A wrong count or a refused value leaves as an ECaException with the
 * file only partly filled, so the caller must not save it.
 */
#include "StbDataTables.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include <memory>

namespace {

// The position of a definition in its list becomes the field index that Row uses, so reordering
// the definitions means reordering the values of every row.
struct TFieldDef {
    const char* Name;
    bool Unique;
    bool Null;
};

// The returned pointer is borrowed: it is for adding rows while File exists and must not be
// deleted by the caller. Inverted goes straight to the table; only SYSDEF passes true.
TCaStbRecordSet* NewTable(TCaStbFile& File, const char* Name, const char* Caption, bool Inverted,
                          std::initializer_list<TFieldDef> Fields)
{
    auto table = std::make_unique<TCaStbRecordSet>();
    // Names and captions contain Chinese text in narrow literals, so they are decoded as UTF-8.
    // The literals must stay UTF-8 encoded, or the stored names come out garbled.
    table->SetName(QString::fromUtf8(Name));
    table->SetCaption(QString::fromUtf8(Caption));
    table->SetInverted(Inverted);
    for (const TFieldDef& f : Fields)
        table->AddField(QString::fromUtf8(f.Name), f.Unique, f.Null);
    // The order matters for ownership. Until Append has returned, the unique_ptr still owns the
    // table and frees it if AddField or Append throws; releasing it earlier would leak the table
    // in that case.
    TCaStbRecordSet* raw = table.get();
    File.Append(raw);
    table.release();   // the file holds it now
    return raw;
}

// One record; every value goes through the table's unique and required checks, so that a
// repeated or missing value stops the build.
void Row(TCaStbRecordSet* Table, std::initializer_list<const char*> Values)
{
    // Checked before Append, so a row of the wrong length adds no record and GetField below stays
    // within the fields. For example, three values for the four fields of UNITEXCHANGE throw here.
    if (int(Values.size()) != Table->FieldCount())
        throw ECaException(QStringLiteral("%1: wrong number of values").arg(Table->GetName()));
    // The record joins the table before its values are set. If a later value is refused, the
    // record stays behind partly filled, which is harmless only as long as the exception ends the
    // build.
    TCaStbRecord* rec = Table->Append();
    int i = 0;
    for (const char* v : Values) {
        const QString text = QString::fromUtf8(v);
        // The value's position picks the field: {"1:10", "1"} puts "1:10" into 图纸比例尺 and "1" into
        // 网格精度. Any result other than 0 counts as a refusal.
        if (rec->SetProp(Table->GetField(i)->GetFieldName(), text) != 0)
            throw ECaException(QStringLiteral("%1: value \"%2\" refused").arg(Table->GetName(), text));
        ++i;
    }
}

// A table of one field whose values are both code and name.
void ListTable(TCaStbFile& File, const char* Name, const char* Caption, const char* Field,
               std::initializer_list<const char*> Values)
{
    // The field is unique and required, so listing 木门 twice in DOORNAMELIST stops the build. The
    // check is per table: bill item 030704001 stands in both UNIQUELISTING and MANUALLISTING.
    TCaStbRecordSet* table = NewTable(File, Name, Caption, false, {{Field, true, false}});
    for (const char* v : Values)
        Row(table, {v});
}

void CodeNameTable(TCaStbFile& File, const char* Name, const char* Caption,
                   std::initializer_list<std::pair<const char*, const char*>> Rows)
{
    // Code and name are each unique on their own, so a new code cannot reuse an old name. 其他 is
    // code 12 in BUILD and code 8 in STRUCT, which is allowed because the tables are separate.
    TCaStbRecordSet* table = NewTable(File, Name, Caption, false, {{"编号", true, false}, {"名称", true, false}});
    for (const auto& [code, name] : Rows)
        Row(table, {code, name});
}

} // namespace

// Expects a new, empty File: it only appends and does not look for tables that are already there.
void BuildSysDataFile(TCaStbFile& File)
{
    File.SetCaption(QStringLiteral("系统数据"));

    ListTable(File, "DOORNAMELIST", "门名称列表", "名称",
              {"木门", "夹板门", "镶板门", "玻璃门", "铝合金门", "塑钢门", "钢质门", "防盗门", "防火门",
               "甲级防火门", "乙级防火门", "丙级防火门", "防火卷帘门", "卷帘门", "推拉门", "平开门",
               "弹簧门", "旋转门", "自动门", "人防门", "隔声门", "防辐射门", "检修门"});
    ListTable(File, "WINDOWNAMELIST", "窗名称列表", "名称",
              {"铝合金窗", "断桥铝合金窗", "塑钢窗", "木窗", "钢窗", "推拉窗", "平开窗", "悬窗", "固定窗",
               "百叶窗", "防火窗", "甲级防火窗", "乙级防火窗", "凸窗", "天窗", "高窗"});
    ListTable(File, "WINDOWDOORNAMELIST", "连窗门名称列表", "名称",
              {"门连窗", "铝合金门连窗", "断桥铝合金门连窗", "塑钢门连窗", "木门连窗", "钢门连窗"});
    CodeNameTable(File, "BUILD", "建筑类别",
                  {{"1", "住宅"}, {"2", "办公楼"}, {"3", "商业建筑"}, {"4", "宾馆酒店"}, {"5", "医院"},
                   {"6", "学校"}, {"7", "体育场馆"}, {"8", "影剧院"}, {"9", "工业厂房"}, {"10", "仓库"},
                   {"11", "地下车库"}, {"12", "其他"}});
    CodeNameTable(File, "STRUCT", "结构质式",
                  {{"1", "砖混结构"}, {"2", "框架结构"}, {"3", "框架-剪力墙结构"}, {"4", "剪力墙结构"},
                   {"5", "框架-核心筒结构"}, {"6", "钢结构"}, {"7", "排架结构"}, {"8", "其他"}});
    CodeNameTable(File, "BZTYPE", "编制类型",
                  {{"1", "招标控制价"}, {"2", "投标报价"}, {"3", "施工图预算"}, {"4", "竣工结算"}});
    // Bill items that a project holds once: the measure items and the ventilation test.
    ListTable(File, "UNIQUELISTING", "工程唯一性清单", "清单编码",
              {"030704001", "031301017", "031302001", "031302002", "031302003", "031302004", "031302005",
               "031302006", "031302007"});
    // Bill items counted, not measured from the drawings: the system tests and adjustments.
    ListTable(File, "MANUALLISTING", "默认手填量清单", "清单编码",
              {"030414002", "030414011", "030704001", "030905001", "030905002", "030905003", "031009001",
               "031009002"});
    ListTable(File, "FLOORTYPELIST", "楼层性质列表", "楼层性质",
              {"基础层", "地下室", "首层", "普通层", "标准层", "设备层", "避难层", "屋面层"});
    // Each unit here also has a row in UNITEXCHANGE below. A unit added only here would have no
    // conversion factor.
    ListTable(File, "UNITLIST", "单位列表", "单位",
              {"m", "m2", "m3", "km", "mm", "kg", "t", "个", "台", "套", "组", "根", "只", "块", "副", "樘",
               "处", "系统", "项", "点", "回路", "部", "座", "支", "条", "对", "面", "片"});
    ListTable(File, "IMAGECFGLIST", "图形加载配置列表", "配置", {"普通", "高级"});
    {
        // Kept ascending by precision; the program adds rows of its own.
        TCaStbRecordSet* table = NewTable(File, "GRIDLINEPRECLIST", "网格线精度列表", false,
                                          {{"图纸比例尺", false, false}, {"网格精度", false, false}});
        // Nothing sorts these rows, so a new one has to be inserted at its place by number, not by
        // text: "5" comes before "10". Each precision is the scale's denominator divided by ten,
        // as 1:150 gives 15.
        for (const auto& [scale, precision] :
             std::initializer_list<std::pair<const char*, const char*>>{
                 {"1:10", "1"}, {"1:20", "2"}, {"1:50", "5"}, {"1:100", "10"}, {"1:150", "15"},
                 {"1:200", "20"}, {"1:300", "30"}, {"1:500", "50"}, {"1:1000", "100"}})
            Row(table, {scale, precision});
    }
    // The first horizontal and the fourth vertical mode are the defaults of new loops.
    ListTable(File, "HORLAYMODELIST", "水平敷设方式", "方式",
              {"CC(暗敷设在屋面或顶板内)", "FC(暗敷设在地面或地板内)", "CE(沿天棚或顶板面敷设)",
               "SCE(吊顶内敷设)", "ACC(暗敷设在不能进入的吊顶内)", "ACE(在能进入的吊顶内敷设)",
               "BC(暗敷设在梁内)", "BE(沿屋架或跨屋架敷设)", "FE(沿地面明敷设)", "WS(沿墙面敷设)",
               "WC(暗敷设在墙内)"});
    // Position carries meaning here: WC has to stay the fourth entry, so a new mode belongs after
    // it. In the horizontal list above, CC has to stay first for the same reason.
    ListTable(File, "VERLAYMODELIST", "垂直敷设方式", "方式",
              {"CLC(暗敷设在柱内)", "CLE(沿柱或跨柱敷设)", "WS(沿墙面敷设)", "WC(暗敷设在墙内)"});
    {
        // Written out instead of using CodeNameTable because the fields have their own names and
        // the order is reversed: the name comes first, then the number.
        TCaStbRecordSet* table = NewTable(File, "QUOTASPEC", "定额专业编号", false,
                                          {{"专业名称", true, false}, {"专业编号", true, false}});
        for (const auto& [spec, number] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"机械设备安装工程", "1"},
                 {"电气设备安装工程", "2"},
                 {"热力设备安装工程", "3"},
                 {"炉窑砌筑工程", "4"},
                 {"静置设备与工艺金属结构制作安装工程", "5"},
                 {"工业管道工程", "6"},
                 {"消防及安全防范设备安装工程", "7"},
                 {"给排水、采暖、燃气工程", "8"},
                 {"通风空调工程", "9"},
                 {"自动化控制仪表安装工程", "10"},
                 {"刷油、防腐蚀、绝热工程", "11"},
                 {"通信设备及线路工程", "12"},
                 {"建筑智能化系统设备安装工程", "13"}})
            Row(table, {spec, number});
    }
    ListTable(File, "PIPELINETRAPTYPE", "存水弯类型", "类型", {"S", "P"});

    // Only the spelling in the first field is unique. The symbol repeats because several spellings
    // share it: mm and 毫米 both show mm. A quantity times the factor gives the quantity in the base
    // unit: 250 cm * 0.01 = 2.5 m.
    TCaStbRecordSet* units = NewTable(
        File, "UNITEXCHANGE", "单位转化", false,
        {{"单位", true, false}, {"符号", false, true}, {"国际单位", false, false}, {"换算系数", false, false}});
    // Units of one kind share one base unit (m, m2, m3 or kg), so they can be compared through it.
    // Area factors are the square of the length factor: 0.001 * 0.001 = 0.000001 for mm2, so 120
    // mm2 is 0.00012 m2. The spellings m2, m² and ㎡ are three different texts and pass the unique
    // check as separate rows.
    const std::initializer_list<const char*> rows[] = {
        // lengths
        {"mm", "mm", "m", "0.001"}, {"cm", "cm", "m", "0.01"}, {"dm", "dm", "m", "0.1"},
        {"m", "m", "m", "1"}, {"km", "km", "m", "1000"},
        {"毫米", "mm", "m", "0.001"}, {"厘米", "cm", "m", "0.01"}, {"分米", "dm", "m", "0.1"},
        {"米", "m", "m", "1"}, {"千米", "km", "m", "1000"}, {"公里", "km", "m", "1000"},
        // areas (cable cross-sections are written mm2 or mm²)
        {"mm2", "mm²", "m2", "0.000001"}, {"mm²", "mm²", "m2", "0.000001"},
        {"cm2", "cm²", "m2", "0.0001"}, {"dm2", "dm²", "m2", "0.01"},
        {"m2", "m²", "m2", "1"}, {"m²", "m²", "m2", "1"}, {"㎡", "m²", "m2", "1"},
        {"km2", "km²", "m2", "1000000"},
        {"平方毫米", "mm²", "m2", "0.000001"}, {"平方厘米", "cm²", "m2", "0.0001"},
        {"平方分米", "dm²", "m2", "0.01"}, {"平方米", "m²", "m2", "1"}, {"平方公里", "km²", "m2", "1000000"},
        // volumes
        {"cm3", "cm³", "m3", "0.000001"}, {"dm3", "dm³", "m3", "0.001"},
        {"m3", "m³", "m3", "1"}, {"m³", "m³", "m3", "1"},
        {"L", "L", "m3", "0.001"}, {"mL", "mL", "m3", "0.000001"},
        {"立方厘米", "cm³", "m3", "0.000001"}, {"立方分米", "dm³", "m3", "0.001"},
        {"立方米", "m³", "m3", "1"}, {"升", "L", "m3", "0.001"}, {"毫升", "mL", "m3", "0.000001"},
        // weights
        {"g", "g", "kg", "0.001"}, {"kg", "kg", "kg", "1"}, {"t", "t", "kg", "1000"},
        {"克", "g", "kg", "0.001"}, {"千克", "kg", "kg", "1"}, {"公斤", "kg", "kg", "1"},
        {"吨", "t", "kg", "1000"},
        // counts: each converts only into itself
        {"个", "个", "个", "1"}, {"台", "台", "台", "1"}, {"套", "套", "套", "1"}, {"组", "组", "组", "1"},
        {"根", "根", "根", "1"}, {"只", "只", "只", "1"}, {"块", "块", "块", "1"}, {"副", "副", "副", "1"},
        {"樘", "樘", "樘", "1"}, {"处", "处", "处", "1"}, {"系统", "系统", "系统", "1"},
        {"项", "项", "项", "1"}, {"点", "点", "点", "1"}, {"回路", "回路", "回路", "1"},
        {"部", "部", "部", "1"}, {"座", "座", "座", "1"}, {"支", "支", "支", "1"}, {"条", "条", "条", "1"},
        {"对", "对", "对", "1"}, {"面", "面", "面", "1"}, {"片", "片", "片", "1"},
    };
    // The compiler accepts lists of any length in this array; a row that lacks its factor is
    // caught only when Row counts the values.
    for (const auto& r : rows)
        Row(units, r);

    // The system parameters the expression editor offers: the name shown and the text it
    // inserts in square brackets.
    TCaStbRecordSet* sysParams = NewTable(File, "SYSCOMPPARAM", "系统构件参数", false, {{"名称", true, false}, {"表达式", true, false}});
    // Name and expression may be equal, since uniqueness is checked within a field, not across
    // fields. The text is stored without the square brackets.
    Row(sysParams, {"层高", "层高"});
}

void BuildSettingsFile(TCaStbFile& File)
{
    File.SetCaption(QStringLiteral("系统参数"));
    // PropName is the key and the only unique field, so values such as 是 and 否 may repeat. Numbers
    // are stored as text too, as "30" for AutoBackUpInterval.
    TCaStbRecordSet* table = NewTable(File, "SYSDEF", "系统设置", true,
                                      {{"PropName", true, false},
                                       {"Caption", false, true},
                                       {"Value", false, true},
                                       {"GridType", false, true}});
    // Each switch holds the value that the program takes when the row is missing.
    const std::initializer_list<const char*> rows[] = {
        {"VerifyPoint", "校准顶点", "否", "1"},
        {"SnapPoint", "捕捉顶点", "是", "1"},
        {"OrthoLine", "自动取直", "是", "1"},
        {"OrthoAdjustAngle", "自动取直角度范围(度)", "5", "1"},
        {"GridLine", "显示网格线", "是", "1"},
        {"GridLineLength", "网格线精度", "10", "1"},
        {"SnapAngleHorz", "水平方向自动取直", "是", "1"},
        {"SnapAngleVert", "垂直方向自动取直", "是", "1"},
        {"SnapAngle45", "45度方向自动取直", "是", "1"},
        {"Zoom", "构件图标随图纸缩放", "否", "1"},
        {"LineHint", "显示线构件标注", "是", "1"},
        {"Distance", "组合识别距离(厘米)", "10", "1"},
        {"PromptAutoDispose", "自动布线前提示", "是", "1"},
        {"AutoDispose", "使用自动布线", "否", "1"},
        {"IsGoogleDrawCAD", "CAD图纸渐进显示", "是", "1"},
        {"LineAutoCreatePipe", "线构件自动生成立管", "是", "1"},
        {"IsPromptCancel", "取消操作时提示", "否", "1"},
        {"AutoFillQD", "新汇总构件自动套用清单", "否", "1"},
        {"LoadLayout", "启动时加载界面布局", "是", "1"},
        {"LoadFormUI", "启动时加载表格布局", "是", "1"},
        {"AutoBackUp", "自动备份工程", "是", "1"},
        {"AutoBackUpInterval", "自动备份时间间隔(分钟)", "30", "1"},
        {"AutoBackUpDirectory", "自动备份路径", "工程备份\\", "3"},
        {"AutoBackUpCount", "自动备份副本数量", "3", "1"},
        {"IdentifyByLayer", "按图层识别", "否", "1"},
        {"DefSavePath", "默认保存路径", "", "3"},
        {"DefBzType", "默认编制类型", "招标控制价", "4"},
        {"ComponentCount", "构件缓冲数量", "3000", "1"},
        {"IsBufferChangeCAD", "CAD图纸缓冲切换", "否", "1"},
    };
    // DefBzType holds the name 招标控制价 and not its code 1 from BZTYPE, so a rename there has to be
    // repeated in this table.
    for (const auto& r : rows)
        Row(table, r);
}
