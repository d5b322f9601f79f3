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

QString CreateHardwareDatabase(const QString& APath, const std::vector<THardwarePipeRow>& ARows)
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
    if (base->BeginTrans() != 0)
        return base->LastError();
    for (const THardwarePipeRow& row : ARows)
        if (!base->ExecSql(QStringLiteral("INSERT INTO \"TEquPipeFromLead\" VALUES (?, ?, ?, ?, ?)"),
                           {row.WireType, row.WireSection, row.Number, row.PipeType, row.Diameter})) {
            (void)base->RollbackTrans();
            return base->LastError();
        }
    if (!base->CommitTrans())
        return base->LastError();
    return QString();
}
