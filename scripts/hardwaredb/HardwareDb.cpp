#include "HardwareDb.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include <QFileInfo>

namespace {
// The conduit diameters (steel "SC", PVC "PC", thin-wall "JDG") for 2..6 wires of a section.
struct TSection {
    const char* Section;
    const char* SC[5];
    const char* PC[5];
};
const TSection Sections[] = {
    {"1.5", {"15", "15", "15", "20", "20"}, {"16", "16", "16", "20", "20"}},
    {"2.5", {"15", "15", "20", "20", "25"}, {"16", "16", "20", "20", "25"}},
    {"4", {"15", "20", "20", "25", "25"}, {"16", "20", "25", "25", "32"}},
    {"6", {"20", "20", "25", "25", "32"}, {"20", "25", "25", "32", "32"}},
    {"10", {"25", "25", "32", "32", "40"}, {"25", "32", "32", "40", "40"}},
};
} // namespace

const std::vector<THardwarePipeRow>& HardwarePipeRows()
{
    static const std::vector<THardwarePipeRow> rows = [] {
        std::vector<THardwarePipeRow> out;
        for (const char* wire : {"BV", "ZR-BV"})
            for (const TSection& s : Sections)
                for (int n = 2; n <= 6; ++n) {
                    const QString section = QString::fromLatin1(s.Section);
                    out.push_back({QString::fromLatin1(wire), section, n, QStringLiteral("SC"), QString::fromLatin1(s.SC[n - 2])});
                    out.push_back({QString::fromLatin1(wire), section, n, QStringLiteral("JDG"), QString::fromLatin1(s.SC[n - 2])});
                    out.push_back({QString::fromLatin1(wire), section, n, QStringLiteral("PC"), QString::fromLatin1(s.PC[n - 2])});
                }
        return out;
    }();
    return rows;
}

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

const std::vector<THardwarePipeSizeRow>& HardwarePipeSizeRows()
{
    static const std::vector<THardwarePipeSizeRow> rows = {
        {QStringLiteral("焊接钢管"), 15, 21.3, 2.75, 15.8},  {QStringLiteral("焊接钢管"), 20, 26.8, 2.75, 21.3},
        {QStringLiteral("焊接钢管"), 25, 33.5, 3.25, 27.0},  {QStringLiteral("焊接钢管"), 32, 42.3, 3.25, 35.8},
        {QStringLiteral("焊接钢管"), 40, 48.0, 3.5, 41.0},   {QStringLiteral("焊接钢管"), 50, 60.0, 3.5, 53.0},
        {QStringLiteral("镀锌钢管"), 15, 21.3, 2.75, 15.8},  {QStringLiteral("镀锌钢管"), 20, 26.8, 2.75, 21.3},
        {QStringLiteral("镀锌钢管"), 25, 33.5, 3.25, 27.0},  {QStringLiteral("镀锌钢管"), 32, 42.3, 3.25, 35.8},
        {QStringLiteral("PPR管"), 20, 20.0, 2.3, 15.4},      {QStringLiteral("PPR管"), 25, 25.0, 2.8, 19.4},
        {QStringLiteral("PPR管"), 32, 32.0, 2.9, 26.2},      {QStringLiteral("PPR管"), 40, 40.0, 3.7, 32.6},
    };
    return rows;
}

QString CreateHardwareDatabase(const QString& APath, const std::vector<THardwarePipeRow>& ARows,
                               const std::vector<THardwareDuctRow>& ADuctRows,
                               const std::vector<THardwarePipeSizeRow>& APipeSizeRows)
{
    if (QFileInfo::exists(APath))
        return QStringLiteral("the file exists: ") + APath;
    if (const QString error = CreateEmbeddedDatabase(APath, 4096); !error.isEmpty())
        return error;
    TBaseDB* base = TUniDACFactory::GetInstance()->OpenDB(APath);
    if (!base)
        return QStringLiteral("cannot open ") + APath;
    if (!base->ExecSql(QStringLiteral("CREATE TABLE \"TEquPipeFromLead\" (\"WireType\" VARCHAR(20), \"WireSection\" "
                                      "VARCHAR(20), \"Number\" INTEGER, \"PipeType\" VARCHAR(20), \"Diameter\" VARCHAR(20))")))
        return base->LastError();
    if (!base->ExecSql(QStringLiteral("CREATE TABLE \"TEquMtWindPipe\" (\"MaterCode\" VARCHAR(60), \"StandSize\" DOUBLE PRECISION)")))
        return base->LastError();
    if (!base->ExecSql(QStringLiteral("CREATE TABLE \"TEquMtPipeLine\" (\"MaterCode\" VARCHAR(60), \"StandartDia\" DOUBLE "
                                      "PRECISION, \"OutDia\" DOUBLE PRECISION, \"StandSize\" DOUBLE PRECISION, \"InDia\" "
                                      "DOUBLE PRECISION)")))
        return base->LastError();
    if (base->BeginTrans() != 0)
        return base->LastError();
    for (const THardwarePipeRow& row : ARows)
        if (!base->ExecSql(QStringLiteral("INSERT INTO \"TEquPipeFromLead\" VALUES (?, ?, ?, ?, ?)"),
                           {row.WireType, row.WireSection, row.Number, row.PipeType, row.Diameter})) {
            (void)base->RollbackTrans();
            return base->LastError();
        }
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
