#include "BusiModel/foundation/unNumberRange.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include <cmath>
#include <limits>

qint32 TruncToInt32(double AValue)
{
    if (std::isnan(AValue))
        return 0;
    if (AValue >= 2147483647.0)
        return std::numeric_limits<qint32>::max();
    if (AValue <= -2147483648.0)
        return std::numeric_limits<qint32>::min();
    return qint32(std::trunc(AValue));
}

double CheckedXMLNumber(double AValue, double AMin, double AMax, const char* AAttr, const QString& AText)
{
    if (!std::isfinite(AValue) || AValue < AMin || AValue > AMax)
        throw EXMLError(QStringLiteral("属性 %1 的值“%2”超出允许范围 [%3, %4]")
                            .arg(QLatin1String(AAttr), AText, QString::number(AMin, 'g', 15), QString::number(AMax, 'g', 15)));
    return AValue;
}
