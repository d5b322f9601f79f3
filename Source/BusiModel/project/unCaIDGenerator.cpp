#include "BusiModel/project/unCaIDGenerator.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unSysUtils.h"

quint32 TCaIDGenerator::GetNewID()
{
    if (FMaxID >= MaxIDLimit)
        return 0;
    return ++FMaxID;
}

void TCaIDGenerator::LoadFromString(const QString& str)
{
    qint64 value = 0;
    // Values above the signed range are what SaveToString writes for a counter past 2^31.
    if (ValInt(str, value) != 0 || value < -0x80000000LL || value > 0xFFFFFFFFLL) {
        ResetMaxID();
        throw EConvertError(QStringLiteral("TRdIDGenerator LoadFromString Type Error: Not A Integer."));
    }
    FMaxID = quint32(value);
}
