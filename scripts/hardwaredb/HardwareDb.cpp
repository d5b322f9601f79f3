/*
 * Generates the rows of the hardware tables from compact arrays and writes them into a new
 * database file. The row functions build their lists once, on the first call, and hand out
 * references to them; CreateHardwareDatabase takes such lists as arguments and does not call the
 * row functions itself. It creates the tables first and then inserts the three lists in one
 * transaction, so a bad row in any of them leaves no rows behind. Errors are returned as text,
 * with an empty string for success.
 */
#include "HardwareDb.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QFileInfo>

namespace {
// The conduit diameters (steel "SC", PVC "PC", thin-wall "JDG") for 2..8 wires of a section.
struct TSection {
    const char* Section;
    // Indexed by the number of wires minus 2, as is PC. Seven wires of section 2.5 read entry 5:
    // "25" for SC and "32" for PC.
    const char* SC[7];
    const char* PC[7];
};
const TSection Sections[] = {
    {"1.5", {"15", "15", "15", "20", "20", "25", "25"}, {"16", "16", "16", "20", "20", "25", "25"}},
    {"2.5", {"15", "15", "20", "20", "25", "25", "32"}, {"16", "16", "20", "20", "25", "32", "32"}},
    {"4", {"15", "20", "20", "25", "25", "32", "32"}, {"16", "20", "25", "25", "32", "32", "40"}},
    {"6", {"20", "20", "25", "25", "32", "32", "40"}, {"20", "25", "25", "32", "32", "40", "40"}},
    {"10", {"25", "25", "32", "32", "40", "40", "50"}, {"25", "32", "32", "40", "40", "50", "50"}},
};
} // namespace

// Expands the sections into one row per wire type, section, wire count and conduit type: 2 * 5 * 7
// * 3 = 210 rows. Level is not given here, so it keeps its default of 1.
const std::vector<THardwarePipeRow>& HardwarePipeRows()
{
    static const std::vector<THardwarePipeRow> rows = [] {
        std::vector<THardwarePipeRow> out;
        for (const char* wire : {"BV", "ZR-BV"})
            for (const TSection& s : Sections)
                for (int n = 2; n <= 8; ++n) {
                    const QString section = QString::fromLatin1(s.Section);
                    out.push_back({QString::fromLatin1(wire), section, n, QStringLiteral("SC"), QString::fromLatin1(s.SC[n - 2])});
                    // JDG takes its diameters from the SC array, so a change to SC changes the
                    // rows of both conduit types.
                    out.push_back({QString::fromLatin1(wire), section, n, QStringLiteral("JDG"), QString::fromLatin1(s.SC[n - 2])});
                    out.push_back({QString::fromLatin1(wire), section, n, QStringLiteral("PC"), QString::fromLatin1(s.PC[n - 2])});
                }
        return out;
    }();
    return rows;
}

// One row per material and thickness, so a material name repeats; 镀锌钢板 has six rows.
const std::vector<THardwareDuctRow>& HardwareDuctRows()
{
    static const std::vector<THardwareDuctRow> rows = {
        {QStringLiteral("镀锌钢板"), 0.5}, {QStringLiteral("镀锌钢板"), 0.6}, {QStringLiteral("镀锌钢板"), 0.75},
        {QStringLiteral("镀锌钢板"), 1.0}, {QStringLiteral("镀锌钢板"), 1.2}, {QStringLiteral("镀锌钢板"), 1.5},
        {QStringLiteral("不锈钢板"), 0.5}, {QStringLiteral("不锈钢板"), 0.75}, {QStringLiteral("不锈钢板"), 1.0},
        {QStringLiteral("玻璃钢"), 3.0}, {QStringLiteral("玻璃钢"), 4.0}, {QStringLiteral("玻璃钢"), 5.0},
    };
    return rows;
}

namespace {
// Plastic water pipes by DN 15 to 150: the outer diameter and the walls of PP-R, PVC-U for
// supply and PVC-U for drainage.
struct TPlasticSize {
    // DN becomes StandartDia of the finished row. The three walls below share the one outer
    // diameter of the size.
    double DN;
    double OutDia;
    double PPR;
    double SupplyPVC;
    double DrainPVC;
};
const TPlasticSize PlasticSizes[] = {
    {15, 20, 2.0, 2.0, 1.6},    {20, 25, 2.3, 2.0, 1.6},    {25, 32, 2.9, 2.0, 2.0},   {32, 40, 3.7, 2.0, 2.0},
    {40, 50, 4.6, 2.4, 2.0},    {50, 63, 5.8, 3.0, 2.5},    {65, 75, 6.8, 3.6, 2.3},   {80, 90, 8.2, 4.3, 3.2},
    {100, 110, 10.0, 4.2, 3.2}, {125, 140, 12.7, 5.4, 4.0}, {150, 160, 14.6, 6.2, 4.0},
};
} // namespace

const std::vector<THardwarePipeSizeRow>& HardwarePipeSizeRows()
{
    static const std::vector<THardwarePipeSizeRow> rows = [] {
        // These rows give the inner diameter as a literal that must agree with the outer diameter
        // less two walls: 21.3 - 2 * 2.75 = 15.8. The PPR管 rows use the outer diameter as
        // StandartDia too, unlike the derived plastic rows, where DN 15 has the outer diameter 20.
        std::vector<THardwarePipeSizeRow> out = {
        {QStringLiteral("焊接钢管"), 15, 21.3, 2.75, 15.8},  {QStringLiteral("焊接钢管"), 20, 26.8, 2.75, 21.3},
        {QStringLiteral("焊接钢管"), 25, 33.5, 3.25, 27.0},  {QStringLiteral("焊接钢管"), 32, 42.3, 3.25, 35.8},
        {QStringLiteral("焊接钢管"), 40, 48.0, 3.5, 41.0},   {QStringLiteral("焊接钢管"), 50, 60.0, 3.5, 53.0},
        {QStringLiteral("镀锌钢管"), 15, 21.3, 2.75, 15.8},  {QStringLiteral("镀锌钢管"), 20, 26.8, 2.75, 21.3},
        {QStringLiteral("镀锌钢管"), 25, 33.5, 3.25, 27.0},  {QStringLiteral("镀锌钢管"), 32, 42.3, 3.25, 35.8},
        {QStringLiteral("PPR管"), 20, 20.0, 2.3, 15.4},      {QStringLiteral("PPR管"), 25, 25.0, 2.8, 19.4},
        {QStringLiteral("PPR管"), 32, 32.0, 2.9, 26.2},      {QStringLiteral("PPR管"), 40, 40.0, 3.7, 32.6},
        };
        // Pairs each material with the member of TPlasticSize that holds its wall, so one loop
        // serves all three. The names are not Latin-1 and have to go through fromUtf8.
        const std::pair<const char*, double TPlasticSize::*> plastics[] = {
            {"给水用PP-R", &TPlasticSize::PPR}, {"给水用PVC-U", &TPlasticSize::SupplyPVC},
            {"排水用PVC-U", &TPlasticSize::DrainPVC}};
        // Adds 3 * 11 = 33 rows and works out the inner diameter. PP-R at DN 20 has the outer
        // diameter 25 and the wall 2.3, which gives 25 - 4.6 = 20.4.
        for (const auto& [material, wall] : plastics)
            for (const TPlasticSize& size : PlasticSizes)
                out.push_back({QString::fromUtf8(material), size.DN, size.OutDia, size.*wall,
                               size.OutDia - 2 * (size.*wall)});
        return out;
    }();
    return rows;
}

QString CreateHardwareDatabase(const QString& APath, const std::vector<THardwarePipeRow>& ARows,
                               const std::vector<THardwareDuctRow>& ADuctRows,
                               const std::vector<THardwarePipeSizeRow>& APipeSizeRows)
{
    // Checked before anything is created, so an existing database is left as it is and the caller
    // gets a message instead.
    if (QFileInfo::exists(APath))
        return QStringLiteral("the file exists: ") + APath;
    if (const QString error = CreateEmbeddedDatabase(APath, 4096); !error.isEmpty())
        return error;
    TBaseDB* base = TUniDACFactory::GetInstance()->OpenDB(APath);
    if (!base)
        return QStringLiteral("cannot open ") + APath;
    if (!base->ExecSql(QStringLiteral("CREATE TABLE \"TEquPipeFromLead\" (\"WireType\" VARCHAR(20), \"WireSection\" "
                                      "VARCHAR(20), \"Number\" INTEGER, \"PipeType\" VARCHAR(20), \"Level\" SMALLINT, \"Diameter\" "
                                      "DOUBLE PRECISION)")))
        return base->LastError();
    if (!base->ExecSql(QStringLiteral("CREATE TABLE \"TEquMtWindPipe\" (\"MaterCode\" VARCHAR(60), \"StandSize\" DOUBLE PRECISION)")))
        return base->LastError();
    if (!base->ExecSql(QStringLiteral("CREATE TABLE \"TEquMtPipeLine\" (\"MaterCode\" VARCHAR(60), \"StandartDia\" DOUBLE "
                                      "PRECISION, \"OutDia\" DOUBLE PRECISION, \"StandSize\" DOUBLE PRECISION, \"InDia\" "
                                      "DOUBLE PRECISION)")))
        return base->LastError();
    // The three loops below share this transaction, and each failure in them rolls it back before
    // returning.
    if (base->BeginTrans() != 0)
        return base->LastError();
    for (const THardwarePipeRow& row : ARows) {
        double diameter = 0;
        // Diameter is text in the row but a floating-point column in the table. Text that does not
        // convert stops the run here, and the message quotes it.
        if (!TryStrToFloat(row.Diameter, diameter)) {
            (void)base->RollbackTrans();
            return QStringLiteral("a diameter that is no number: ") + row.Diameter;
        }
        // The columns are named because Level comes before Diameter in the table, while the row
        // type declares them the other way round. The values follow the order of this list.
        if (!base->ExecSql(QStringLiteral("INSERT INTO \"TEquPipeFromLead\" (\"WireType\", \"WireSection\", \"Number\", "
                                          "\"PipeType\", \"Level\", \"Diameter\") VALUES (?, ?, ?, ?, ?, ?)"),
                           {row.WireType, row.WireSection, row.Number, row.PipeType, row.Level, diameter})) {
            (void)base->RollbackTrans();
            return base->LastError();
        }
    }
    // An empty list, the default for this argument and the next, inserts nothing and leaves its
    // table empty.
    for (const THardwareDuctRow& row : ADuctRows)
        if (!base->ExecSql(QStringLiteral("INSERT INTO \"TEquMtWindPipe\" VALUES (?, ?)"), {row.MaterCode, row.StandSize})) {
            (void)base->RollbackTrans();
            return base->LastError();
        }
    for (const THardwarePipeSizeRow& row : APipeSizeRows)
        if (!base->ExecSql(QStringLiteral("INSERT INTO \"TEquMtPipeLine\" VALUES (?, ?, ?, ?, ?)"),
                           {row.MaterCode, row.StandartDia, row.OutDia, row.StandSize, row.InDia})) {
            (void)base->RollbackTrans();
            return base->LastError();
        }
    if (!base->CommitTrans())
        return base->LastError();
    return QString();
}
