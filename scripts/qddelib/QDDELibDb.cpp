/*
 * Builds bill and quota databases as new files, fills the sample libraries and lists a database as
 * text. The table descriptions tie this together: the same TQDDETable list creates the tables,
 * sets the number and order of inserted values and tells the dump what to select.
 * CreateQDDEDatabase lies under both ways of making a library: the two Make functions add the
 * caller's statements, while WriteSampleQDDELibs adds the sample rows through WriteSampleLib.
 * Errors travel as text, empty for success, and the first one ends the run. Sample rows refer to
 * each other by code across both kinds of library, so change them together.
 */
#include "QDDELibDb.h"
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/bills/unCaStatItem.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unIniFile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringBuilder>
#include <algorithm>

namespace {

// The column types shared by the table descriptions. A value in a Code column can have 40
// characters and one in a Text column 250; Number keeps four decimal places.
const QString Code = QStringLiteral("VARCHAR(40)");
const QString Text = QStringLiteral("VARCHAR(250)");
const QString Int = QStringLiteral("INTEGER");
const QString Flag = QStringLiteral("SMALLINT");
const QString Number = QStringLiteral("NUMERIC(15, 4)");

// A link row joins a bill item, a quota and a work content, in this order, as in "030212001",
// "4-1101", "W01".
TQDDETable LinkTable(const QString& AName) { return {AName, {{"LNo", Code}, {"Qno", Code}, {"WNo", Code}}}; }

// Joins the quoted column names and their types in the order of the description, which the inserts
// then rely on. No keys or constraints are declared, so the database itself checks neither
// duplicates nor links between tables. Names are quoted, and their spelling differs between tables
// (Qno here, QNO there), so statements have to use the spelling of the table they address.
QString CreateTableSQL(const TQDDETable& ATable)
{
    QStringList columns;
    for (const TQDDEColumn& column : ATable.Columns)
        columns.append(QuoteSQLIdent(column.Name) % QLatin1Char(' ') % column.Type);
    return QLatin1String("CREATE TABLE ") % QuoteSQLIdent(ATable.Name) % QLatin1String(" (") %
           columns.join(QStringLiteral(", ")) % QLatin1Char(')');
}

using TRow = QVariantList;

// Inserts the rows into the table, all columns in order, values bound.
QString InsertRows(TBaseDB* ADB, const TQDDETable& ATable, const std::vector<TRow>& ARows)
{
    // One placeholder per column. The statement names no columns, so the values of a row have to
    // stand in the order of ATable.Columns.
    QStringList marks;
    for (size_t i = 0; i < ATable.Columns.size(); ++i)
        marks.append(QStringLiteral("?"));
    const QString sql = QLatin1String("INSERT INTO ") % QuoteSQLIdent(ATable.Name) % QLatin1String(" VALUES (") %
                        marks.join(QStringLiteral(", ")) % QLatin1Char(')');
    for (const TRow& row : ARows) {
        // Rows are untyped value lists that the compiler cannot compare with the table. A row with
        // a value too many or too few is reported here with the table's name before it reaches the
        // engine.
        if (row.size() != qsizetype(ATable.Columns.size()))
            return QStringLiteral("row of %1 has %2 values").arg(ATable.Name).arg(row.size());
        if (!ADB->ExecSql(sql, row))
            return ADB->LastError();
    }
    return QString();
}

// Compares names exactly and gives null when none matches. The result points into ATables, so it
// holds only until that vector is changed or destroyed.
const TQDDETable* FindTable(const std::vector<TQDDETable>& ATables, const QString& AName)
{
    for (const TQDDETable& table : ATables)
        if (table.Name == AName)
            return &table;
    return nullptr;
}

// --- The sample libraries ----------------------------------------------------------------------

struct TSampleRows {
    // Must be the name of a table in the list given to WriteSampleLib, which otherwise stops with
    // "no table".
    QString Table;
    std::vector<TRow> Rows;
};

// The shared rows of both bill libraries; the codes of the items differ by edition.
std::vector<TSampleRows> ListLibRows(bool A2013)
{
    // The item codes chosen here come back as literals in QuotaLibRows: the 2013 ones under
    // List13Quota, the others under ListQuota. A code changed in one place only would leave its
    // quotas linked to an item that does not exist.
    const QString pipe = A2013 ? QStringLiteral("030411001") : QStringLiteral("030212001");
    const QString wire = A2013 ? QStringLiteral("030411004") : QStringLiteral("030212003");
    const QString lamp = A2013 ? QStringLiteral("030412001") : QStringLiteral("030213001");
    const QString water = A2013 ? QStringLiteral("031001001") : QStringLiteral("030801001");
    const QString elec = A2013 ? QStringLiteral("0304") : QStringLiteral("0302");
    const QString plumb = A2013 ? QStringLiteral("0310") : QStringLiteral("0308");
    // The first six digits of an item are its type code: "030411001" gives "030411". The
    // four-digit codes above must be prefixes of these, as "0304" is of "030411", so that the
    // levels of ListType fit together.
    const QString pipeType = pipe.left(6), lampType = lamp.left(6), waterType = water.left(6);
    // The tables refer to each other by code: ListWork to the W codes with a sequence number that
    // starts at 1 for each item, ListCharacter to the C codes, ListMeasureRule to the M codes.
    // CharacterContent offers several values for one character, such as three for C02, and none
    // for C01, C03 and C05. The item 010101001 has just a measure rule, without works, characters
    // or a guide.
    return {
        {QStringLiteral("Listing"),
         {{QStringLiteral("010101001"), QStringLiteral("平整场地"), QStringLiteral("m2"), QStringLiteral("010101"), QStringLiteral("PZCD")},
          {pipe, QStringLiteral("配管"), QStringLiteral("m"), pipeType, QStringLiteral("PG")},
          {wire, QStringLiteral("配线"), QStringLiteral("m"), pipeType, QStringLiteral("PX")},
          {lamp, QStringLiteral("普通灯具"), QStringLiteral("套"), lampType, QStringLiteral("PTDJ")},
          {water, QStringLiteral("镀锌钢管"), QStringLiteral("m"), waterType, QStringLiteral("DXGG")}}},
        {QStringLiteral("ListType"),
         {{QStringLiteral("01"), QStringLiteral("房屋建筑与装饰工程")},
          {QStringLiteral("0101"), QStringLiteral("土石方工程")},
          {QStringLiteral("010101"), QStringLiteral("土方工程")},
          {QStringLiteral("03"), QStringLiteral("通用安装工程")},
          {elec, QStringLiteral("电气设备安装工程")},
          {pipeType, QStringLiteral("配管、配线")},
          {lampType, QStringLiteral("照明器具安装")},
          {plumb, QStringLiteral("给排水、采暖、燃气工程")},
          {waterType, QStringLiteral("给排水、采暖、燃气管道")}}},
        {QStringLiteral("ListGuide"),
         {{pipe, QStringLiteral("闽安装2017")},
          {wire, QStringLiteral("闽安装2017")},
          {lamp, QStringLiteral("闽安装2017")},
          {water, QStringLiteral("闽安装2017")}}},
        {QStringLiteral("WorkContent"),
         {{QStringLiteral("W01"), QStringLiteral("电线管路敷设")},
          {QStringLiteral("W02"), QStringLiteral("钢索架设(拉紧装置安装)")},
          {QStringLiteral("W03"), QStringLiteral("预留沟槽")},
          {QStringLiteral("W04"), QStringLiteral("接地")},
          {QStringLiteral("W05"), QStringLiteral("配线")},
          {QStringLiteral("W06"), QStringLiteral("本体安装")},
          {QStringLiteral("W07"), QStringLiteral("管道安装")},
          {QStringLiteral("W08"), QStringLiteral("压力试验")}}},
        {QStringLiteral("ListWork"),
         {{pipe, QStringLiteral("W01"), 1},
          {pipe, QStringLiteral("W02"), 2},
          {pipe, QStringLiteral("W03"), 3},
          {pipe, QStringLiteral("W04"), 4},
          {wire, QStringLiteral("W05"), 1},
          {lamp, QStringLiteral("W06"), 1},
          {water, QStringLiteral("W07"), 1},
          {water, QStringLiteral("W08"), 2}}},
        {QStringLiteral("Character"),
         {{QStringLiteral("C01"), QStringLiteral("名称")},
          {QStringLiteral("C02"), QStringLiteral("材质")},
          {QStringLiteral("C03"), QStringLiteral("规格")},
          {QStringLiteral("C04"), QStringLiteral("配置形式")},
          {QStringLiteral("C05"), QStringLiteral("型号")},
          {QStringLiteral("C06"), QStringLiteral("安装部位")}}},
        {QStringLiteral("CharacterContent"),
         {{QStringLiteral("C02"), QStringLiteral("钢管")},
          {QStringLiteral("C02"), QStringLiteral("PVC管")},
          {QStringLiteral("C02"), QStringLiteral("紧定式薄壁钢管")},
          {QStringLiteral("C04"), QStringLiteral("暗配")},
          {QStringLiteral("C04"), QStringLiteral("明配")},
          {QStringLiteral("C06"), QStringLiteral("室内")},
          {QStringLiteral("C06"), QStringLiteral("室外")}}},
        {QStringLiteral("ListCharacter"),
         {{pipe, QStringLiteral("C01")},
          {pipe, QStringLiteral("C02")},
          {pipe, QStringLiteral("C03")},
          {pipe, QStringLiteral("C04")},
          {wire, QStringLiteral("C01")},
          {wire, QStringLiteral("C05")},
          {wire, QStringLiteral("C03")},
          {lamp, QStringLiteral("C01")},
          {lamp, QStringLiteral("C05")},
          {water, QStringLiteral("C06")},
          {water, QStringLiteral("C02")},
          {water, QStringLiteral("C03")}}},
        {QStringLiteral("MeasureRule"),
         {{QStringLiteral("M01"), QStringLiteral("按设计图示尺寸以长度计算")},
          {QStringLiteral("M02"), QStringLiteral("按设计图示尺寸以单线长度计算(含预留长度)")},
          {QStringLiteral("M03"), QStringLiteral("按设计图示数量计算")},
          {QStringLiteral("M04"), QStringLiteral("按设计图示尺寸以建筑物首层建筑面积计算")}}},
        {QStringLiteral("ListMeasureRule"),
         {{QStringLiteral("010101001"), QStringLiteral("M04")},
          {pipe, QStringLiteral("M01")},
          {wire, QStringLiteral("M02")},
          {lamp, QStringLiteral("M03")},
          {water, QStringLiteral("M01")}}},
    };
}

std::vector<TSampleRows> QuotaLibRows()
{
    // The same text stands in the ListGuide rows of the bill libraries and is what
    // SampleQuotaLibCode returns for the ini file. Keep the three alike.
    const QString spec = QStringLiteral("闽安装2017");
    // Puts the values into the column order of the quota table. The sort number becomes text
    // because SQno is a Code column, and the section code is given twice, for SectionCode and for
    // WorkCode.
    auto quota = [](const char* no, const char* name, const char* unit, int sort, const char* spell, const char* section) {
        return TRow{QString::fromUtf8(no), QString::fromUtf8(name), QString::fromUtf8(unit), QString::number(sort),
                    QString::fromUtf8(spell), QString::fromUtf8(section), QString::fromUtf8(section)};
    };
    // Quota, ListQuota and List13Quota must equal the names that TCaQDDELibrary yields in
    // QuotaLibTables, or WriteSampleLib finds no table for the rows. The two link tables hold the
    // same quotas and works and differ only in the item codes. The AutoAdjust row leads from
    // 4-1201 to 4-1202: the base 2.5 plus one increment of 1.5 gives 4, the section named in
    // 4-1202.
    return {
        {QStringLiteral("Quota"),
         {quota("4-1101", "砖、混凝土结构暗配 钢管 公称口径(mm以内) 20", "100m", 1, "ZHNTJGAPGG", "041101"),
          quota("4-1102", "砖、混凝土结构暗配 钢管 公称口径(mm以内) 25", "100m", 2, "ZHNTJGAPGG", "041101"),
          quota("4-1201", "管内穿照明线 铜芯 导线截面(mm2以内) 2.5", "100m单线", 3, "GNCZMX", "041102"),
          quota("4-1202", "管内穿照明线 铜芯 导线截面(mm2以内) 4", "100m单线", 4, "GNCZMX", "041102"),
          quota("4-1301", "吸顶灯具安装 灯罩直径(mm以内) 300", "10套", 5, "XDDJAZ", "041201"),
          quota("10-101", "室内镀锌钢管(螺纹连接) 公称直径(mm以内) 20", "10m", 6, "SNDXGG", "100101")}},
        {QStringLiteral("Section"),
         {{QStringLiteral("04"), QStringLiteral("电气设备安装工程")},
          {QStringLiteral("0411"), QStringLiteral("配管、配线")},
          {QStringLiteral("041101"), QStringLiteral("配管")},
          {QStringLiteral("041102"), QStringLiteral("管内穿线")},
          {QStringLiteral("0412"), QStringLiteral("照明器具安装")},
          {QStringLiteral("041201"), QStringLiteral("普通灯具安装")},
          {QStringLiteral("10"), QStringLiteral("给排水、采暖、燃气工程")},
          {QStringLiteral("1001"), QStringLiteral("管道安装")},
          {QStringLiteral("100101"), QStringLiteral("室内镀锌钢管")}}},
        {QStringLiteral("ListQuota"),
         {{QStringLiteral("030212001"), QStringLiteral("4-1101"), QStringLiteral("W01")},
          {QStringLiteral("030212001"), QStringLiteral("4-1102"), QStringLiteral("W01")},
          {QStringLiteral("030212003"), QStringLiteral("4-1201"), QStringLiteral("W05")},
          {QStringLiteral("030213001"), QStringLiteral("4-1301"), QStringLiteral("W06")},
          {QStringLiteral("030801001"), QStringLiteral("10-101"), QStringLiteral("W07")}}},
        {QStringLiteral("List13Quota"),
         {{QStringLiteral("030411001"), QStringLiteral("4-1101"), QStringLiteral("W01")},
          {QStringLiteral("030411001"), QStringLiteral("4-1102"), QStringLiteral("W01")},
          {QStringLiteral("030411004"), QStringLiteral("4-1201"), QStringLiteral("W05")},
          {QStringLiteral("030412001"), QStringLiteral("4-1301"), QStringLiteral("W06")},
          {QStringLiteral("031001001"), QStringLiteral("10-101"), QStringLiteral("W07")}}},
        {QStringLiteral("Adjust"),
         {{1, QStringLiteral("在钢结构支架上配管"), QStringLiteral("R*1.2")},
          {2, QStringLiteral("超高作业"), QStringLiteral("R*1.1")}}},
        {QStringLiteral("QAdjust"),
         {{QStringLiteral("4-1101"), 1},
          {QStringLiteral("4-1101"), 2},
          {QStringLiteral("4-1102"), 1},
          {QStringLiteral("4-1102"), 2},
          {QStringLiteral("4-1301"), 2}}},
        {QStringLiteral("AutoAdjust"),
         {{QStringLiteral("4-1201"), QStringLiteral("4-1202"), QStringLiteral("导线截面"), 2.5, 1.5, QStringLiteral("mm2"),
           QStringLiteral("靠上取整"), QStringLiteral("2.5"), QStringLiteral("{d}"), 0}}},
        {QStringLiteral("QuotaList"),
         {{QStringLiteral("4-1101"), spec},
          {QStringLiteral("4-1102"), spec},
          {QStringLiteral("4-1201"), spec},
          {QStringLiteral("4-1202"), spec},
          {QStringLiteral("4-1301"), spec},
          {QStringLiteral("10-101"), spec}}},
    };
}

// Has CreateQDDEDatabase make the folder, the file and the empty tables, then opens the path again
// to insert the rows. An existing file therefore ends the call before any row is written.
QString WriteSampleLib(const QString& APath, const std::vector<TQDDETable>& ATables, const std::vector<TSampleRows>& ARows)
{
    if (const QString error = CreateQDDEDatabase(APath, ATables); !error.isEmpty())
        return error;
    TBaseDB* db = TUniDACFactory::GetInstance()->OpenDB(APath);
    if (!db)
        return QStringLiteral("cannot open ") + APath;
    if (db->BeginTrans() != 0)
        return db->LastError();
    // All tables are filled in one transaction. An unknown table name or a failed row undoes the
    // rows of the tables before it as well, though the new file itself remains.
    for (const TSampleRows& rows : ARows) {
        const TQDDETable* table = FindTable(ATables, rows.Table);
        const QString error = table ? InsertRows(db, *table, rows.Rows) : QStringLiteral("no table ") + rows.Table;
        if (!error.isEmpty()) {
            (void)db->RollbackTrans();
            return error;
        }
    }
    if (!db->CommitTrans())
        return db->LastError();
    return QString();
}

} // namespace

// Built once, on the first call. Column order matters as much as the names, because ListLibRows
// gives its values by position; a new column needs a value in each sample row of its table.
const std::vector<TQDDETable>& ListLibTables()
{
    static const std::vector<TQDDETable> tables = {
        {QStringLiteral("Listing"), {{"No", Code}, {"Name", Text}, {"Unit", Code}, {"LTCode", Code}, {"Spell", Code}}},
        {QStringLiteral("ListType"), {{"Code", Code}, {"Name", Text}}},
        {QStringLiteral("ListGuide"), {{"LNo", Code}, {"Spec", Code}}},
        {QStringLiteral("ListWork"), {{"No", Code}, {"Code", Code}, {"SNO", Int}}},
        {QStringLiteral("WorkContent"), {{"Code", Code}, {"Name", Text}}},
        {QStringLiteral("Character"), {{"Code", Code}, {"Name", Text}}},
        {QStringLiteral("CharacterContent"), {{"Code", Code}, {"CharContent", Text}}},
        {QStringLiteral("ListCharacter"), {{"No", Code}, {"Code", Code}}},
        {QStringLiteral("ListMeasureRule"), {{"ListNo", Code}, {"MeasureRuleCode", Code}}},
        {QStringLiteral("MeasureRule"), {{"Code", Code}, {"Name", Text}}},
    };
    return tables;
}

// Takes the library's name because the names of the quota table and the link tables depend on it.
// The list is therefore built anew for each call, and the caller owns it.
std::vector<TQDDETable> QuotaLibTables(const QString& AQuotaLib)
{
    std::vector<TQDDETable> tables = {
        {TCaQDDELibrary::QuotaTableName(AQuotaLib),
         {{"Qno", Code}, {"QName", Text}, {"Unit", Code}, {"SQno", Code}, {"Spell", Code}, {"SectionCode", Code}, {"WorkCode", Code}}},
        {QStringLiteral("Section"), {{"SectionCode", Code}, {"SectionName", Text}}},
    };
    // The link tables of the library with either kind of bill library.
    for (const QString& listLib : {ListLib2008, ListLib2013}) {
        const QString link = TCaQDDELibrary::ListQuotaTableName(listLib, AQuotaLib);
        // Both bill libraries may lead to the same link table name. Adding it twice would make the
        // second CREATE TABLE fail, so a name already in the list is skipped.
        if (!FindTable(tables, link))
            tables.push_back(LinkTable(link));
    }
    tables.push_back({QStringLiteral("QAdjust"), {{"QNO", Code}, {"ID", Int}}});
    tables.push_back({QStringLiteral("Adjust"), {{"ID", Int}, {"Name", Text}, {"Expr", Text}}});
    // The sample row for this table gives ten values by position, with numbers for BASEQTY, INCQTY
    // and ISCALC and text for the others.
    tables.push_back({QStringLiteral("AutoAdjust"),
                      {{"QNO", Code}, {"EXP", Text}, {"NAME", Text}, {"BASEQTY", Number}, {"INCQTY", Number}, {"UNIT", Code},
                       {"APPROACH", Code}, {"BEFNAME", Text}, {"AFTNAME", Text}, {"ISCALC", Flag}}});
    // QuotaLibRows has no rows for this table, so it stays empty in the sample library.
    tables.push_back({QStringLiteral("AutoConver"),
                      {{"QuatoDef", Code}, {"QuatoCode", Code}, {"ConverQuato", Text}, {"ConverName", Text},
                       {"BaseQuantity", Number}, {"Increment", Number}, {"vUnit", Code}, {"Mode", Code},
                       {"NameBefore", Text}, {"NameAfter", Text}, {"ConverMinus", Flag}}});
    tables.push_back({QStringLiteral("QuotaList"), {{"No", Code}, {"Spec", Code}}});
    return tables;
}

// Runs in a fixed order: refuse an existing file, make the folder, create the file, create the
// tables, then run the caller's statements. Statements can thus rely on the tables being there,
// and the first failure ends the call.
QString CreateQDDEDatabase(const QString& APath, const std::vector<TQDDETable>& ATables, const QStringList& AStatements)
{
    if (QFileInfo::exists(APath))
        return QStringLiteral("the file exists: ") + APath;
    // Makes the missing parent folders too and succeeds when the folder is already there. Callers
    // count on this and write their ini file into the folder afterwards.
    if (!QDir().mkpath(QFileInfo(APath).absolutePath()))
        return QStringLiteral("cannot make the folder of ") + APath;
    if (const QString error = CreateEmbeddedDatabase(APath, 4096); !error.isEmpty())
        return error;
    TBaseDB* db = TUniDACFactory::GetInstance()->OpenDB(APath);
    if (!db)
        return QStringLiteral("cannot open ") + APath;
    for (const TQDDETable& table : ATables)
        if (!db->ExecSql(CreateTableSQL(table)))
            return db->LastError();
    // The statements come from the caller, so an error is prefixed with the one that failed; the
    // engine's message alone would not tell which it was.
    for (const QString& sql : AStatements)
        if (!db->ExecSql(sql))
            return sql % QLatin1String(": ") % db->LastError();
    return QString();
}

// Tells a null code from an empty one. QString() writes just the section header, while an empty
// but non-null string still goes through the ini writer and sets CODE.
bool WriteQDDELibIni(const QString& AFolder, const QString& ACode)
{
    const QString path = QDir(AFolder).filePath(QStringLiteral("Default.INI"));
    if (ACode.isNull()) {
        QFile file(path);
        // The header is nine characters plus CR and LF, so 11 bytes must be written; a shorter
        // count is reported as failure. Change the number along with the text.
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write("[Default]\r\n") == 11;
    }
    TCaIniFile ini(path);
    ini.WriteString(QStringLiteral("Default"), QStringLiteral("CODE"), ACode);
    return ini.UpdateFile();
}

// Makes a bill library with empty tables, apart from what AStatements inserts. The folder AName
// under ARoot comes into being inside CreateQDDEDatabase, so the ini file has to follow it.
QString MakeListLibFolder(const QString& ARoot, const QString& AName, const QStringList& AStatements, bool AWithIni)
{
    const QString folder = QDir(ARoot).filePath(AName);
    if (const QString error = CreateQDDEDatabase(QDir(folder).filePath(CaConsts::ListDBFile), ListLibTables(), AStatements);
        !error.isEmpty())
        return error;
    // The null code gives an ini file with the section header only, as for the sample bill
    // libraries.
    if (AWithIni && !WriteQDDELibIni(folder, QString()))
        return QStringLiteral("cannot write Default.INI in ") + folder;
    return QString();
}

// AName serves twice, as the folder and as the library name from which QuotaLibTables derives its
// table names. A null ACode leaves the CODE entry out of the ini file.
QString MakeQuotaLibFolder(const QString& ARoot, const QString& AName, const QString& ACode, const QStringList& AStatements,
                           bool AWithIni)
{
    const QString folder = QDir(ARoot).filePath(AName);
    if (const QString error =
            CreateQDDEDatabase(QDir(folder).filePath(CaConsts::QuotaDBFile), QuotaLibTables(AName), AStatements);
        !error.isEmpty())
        return error;
    if (AWithIni && !WriteQDDELibIni(folder, ACode))
        return QStringLiteral("cannot write Default.INI in ") + folder;
    return QString();
}

// Gives a heading line per table, followed by its rows indented by two spaces with the values
// joined by "|". Only the tables and columns of ATables are read, so others in the database do not
// show. When the database cannot be opened, the list holds that message alone.
QStringList DumpQDDEDatabase(const QString& APath, const std::vector<TQDDETable>& ATables)
{
    QStringList out;
    TBaseDB* db = TUniDACFactory::GetInstance()->OpenDB(APath);
    if (!db)
        return {QStringLiteral("cannot open ") + APath};
    for (const TQDDETable& table : ATables) {
        QStringList columns;
        for (const TQDDEColumn& column : table.Columns)
            columns.append(QuoteSQLIdent(column.Name));
        out.append(table.Name % QLatin1String(": ") % columns.join(QStringLiteral(", ")));
        std::unique_ptr<TDBDataSet> ds =
            db->Query(QLatin1String("SELECT ") % columns.join(QStringLiteral(", ")) % QLatin1String(" FROM ") % QuoteSQLIdent(table.Name));
        // Without a data set the table is marked as missing and the dump goes on with the next
        // one.
        if (!ds) {
            out.append(QStringLiteral("  missing"));
            continue;
        }
        QStringList rows;
        for (ds->First(); !ds->Eof(); ds->Next()) {
            QStringList values;
            for (int i = 0; i < int(table.Columns.size()); ++i) {
                const QVariant value = ds->Field(i);
                // Null is spelled out so that it can be told from an empty text, which leaves
                // nothing between the bars.
                values.append(value.isNull() ? QStringLiteral("<null>") : value.toString());
            }
            rows.append(QStringLiteral("  ") + values.join(QLatin1Char('|')));
        }
        // The query has no ORDER BY, so its row order is not fixed. Sorting makes dumps of equal
        // contents equal. It sorts as text, which puts "10-101" before "4-1101".
        std::sort(rows.begin(), rows.end());
        out.append(rows);
    }
    return out;
}

// WriteSampleQDDELibs uses these names as folder names and compares them with ListLib2013 to
// choose the item codes.
QStringList SampleListLibNames() { return {ListLib2008, ListLib2013}; }

QStringList SampleQuotaLibNames() { return {QuotaLibFujian2017}; }

// For a name other than the sample library the result is null, which makes WriteQDDELibIni write
// the section header without CODE.
QString SampleQuotaLibCode(const QString& AQuotaLib)
{
    return AQuotaLib == QuotaLibFujian2017 ? QStringLiteral("闽安装2017") : QString();
}

// Writes the bill libraries first, then the quota libraries, each as a database followed by its
// ini file. It stops at the first error and keeps the libraries finished so far. Since existing
// databases are refused, ADataFolder must not hold these libraries yet.
QString WriteSampleQDDELibs(const QString& ADataFolder)
{
    const QString root = QDir(ADataFolder).filePath(CaConsts::ListQuotaLibDir);
    for (const QString& name : SampleListLibNames()) {
        // The directory constants are joined as plain text, so they have to bring their own
        // separators; only the one after the library name is added here.
        const QString folder = root + CaConsts::ListLibDir + name + QLatin1Char('/');
        if (const QString error = WriteSampleLib(folder + CaConsts::ListDBFile, ListLibTables(), ListLibRows(name == ListLib2013));
            !error.isEmpty())
            return error;
        // Comes after the database because creating that also creates the folder.
        if (!WriteQDDELibIni(folder, QString()))
            return QStringLiteral("cannot write Default.INI in ") + folder;
    }
    for (const QString& name : SampleQuotaLibNames()) {
        const QString folder = root + CaConsts::QuotaLibDir + name + QLatin1Char('/');
        // The tables depend on the library's name but the rows do not. A second name in
        // SampleQuotaLibNames would get the same rows and would need table names that match them.
        if (const QString error = WriteSampleLib(folder + CaConsts::QuotaDBFile, QuotaLibTables(name), QuotaLibRows());
            !error.isEmpty())
            return error;
        if (!WriteQDDELibIni(folder, SampleQuotaLibCode(name)))
            return QStringLiteral("cannot write Default.INI in ") + folder;
    }
    return QString();
}
