/*
 * Supplies the three fixed group names and the position of a new group among its siblings, judged
 * from the first sibling's name alone.
 */
#include "Forms/reports/unReportRowOrder.h"

namespace reportrows {

const QString& UnderGround()
{
    static const QString s = QStringLiteral("地下工程");
    return s;
}

const QString& AboveGround()
{
    static const QString s = QStringLiteral("地上工程");
    return s;
}

const QString& OtherGround()
{
    static const QString s = QStringLiteral("其它工程");
    return s;
}

bool IsSpaceType(const QString& AName) { return AName == UnderGround() || AName == AboveGround() || AName == OtherGround(); }

size_t SpaceTypeInsertIndex(size_t ACount, const QString& AFirstName, const QString& ASpaceType)
{
    if (ASpaceType == OtherGround())
        return ACount;
    // With "地下工程" already first, "地上工程" goes to 1; without it, to 0.
    if (ASpaceType == AboveGround() && ACount > 0 && AFirstName == UnderGround())
        return 1;
    return 0;
}

} // namespace reportrows
