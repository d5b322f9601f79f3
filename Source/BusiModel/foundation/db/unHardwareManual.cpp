/*
 * Finds the handbook file for a project and reads one conduit diameter from it. The cheap checks,
 * file and wire count, come before the database is opened, and an empty string stands for a failed
 * check, a failed query or no matching row alike.
 */
#include "BusiModel/foundation/db/unHardwareManual.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/db/unDBDataSet.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QFileInfo>
#include <memory>

QString HardwareManualFileName(const QString& AProjectFolder)
{
    static const QString fileName = QStringLiteral("五金手册.FDB");
    if (!AProjectFolder.isEmpty()) {
        const QString local = IncludeTrailingPathDelimiter(AProjectFolder) + CaConsts::HardwareManualDir + fileName;
        if (QFileInfo::exists(local))
            return local;
    }
    return SysDataPath() + fileName;
}

QString ReadPipeSpecFromHardwareManual(const QString& AProjectFolder, const QString& ALeadType,
                                       const QString& ALeadSpec, const QString& ALeadAmount,
                                       const QString& APipeMaterial)
{
    const QString path = HardwareManualFileName(AProjectFolder);
    qint32 count = 0;
    // The count is parsed because it is bound as an integer: " 3 " queries for 3, while "abc" ends
    // here.
    if (!QFileInfo::exists(path) || !TryStrToInt(ALeadAmount.trimmed(), count))
        return QString();
    TBaseDB* db = TUniDACFactory::GetInstance()->OpenDB(path);
    if (!db)
        return QString();
    // The data set is owned here, so every return below destroys it and thereby detaches it from
    // the database.
    std::unique_ptr<TDBDataSet> rows = db->Query(
        QStringLiteral("SELECT * FROM \"TEquPipeFromLead\" WHERE \"WireType\" = ? AND \"WireSection\" = ? AND \"Number\" = ? "
                       "AND \"PipeType\" = ?"),
        {ALeadType, ALeadSpec, count, APipeMaterial});
    // Both cases must be ruled out first, since FieldByName raises when there is no current
    // record.
    if (!rows || rows->Eof())
        return QString();
    // The column holds floats; the size is answered as its number text ("20", not "20.0").
    const QVariant diameter = rows->FieldByName(QStringLiteral("Diameter"));
    if (diameter.isNull())
        return QString();
    return diameter.typeId() == QMetaType::Double ? FloatToStr(diameter.toDouble()) : diameter.toString();
}
