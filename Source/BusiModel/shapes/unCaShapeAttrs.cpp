/*
 * Each reader fetches the attribute text by name, converts it and hands back a plain value; where
 * a conversion can fail, the failure becomes an EXMLError that quotes the text, so no default
 * slips in unnoticed.
 */
#include "BusiModel/shapes/unCaShapeAttrs.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unSysUtils.h"

qint32 ReadIntAttr(const TCaSAXAttributes& Attrs, const char* AName)
{
    const QString text = Attrs.GetValueFromName(AName);
    qint32 value = 0;
    if (!TryStrToInt(text, value))
        throw EXMLError(QStringLiteral("\"%1\" is not a valid integer value").arg(text));
    return value;
}

qint32 ReadIntAttrIn(const TCaSAXAttributes& Attrs, const char* AName, qint32 ALow, qint32 AHigh)
{
    const qint32 value = ReadIntAttr(Attrs, AName);
    // Both bounds are allowed values: with 0..255, 255 passes and 256 throws.
    if (value < ALow || value > AHigh)
        throw EXMLError(QStringLiteral("属性\"%1\"的值%2超出范围").arg(QString::fromLatin1(AName)).arg(value));
    return value;
}

TColor32 ReadColorAttr(const TCaSAXAttributes& Attrs, const char* AName)
{
    const QString text = Attrs.GetValueFromName(AName);
    // Parsed as 64 bits because an opaque colour such as 4278190080 (0xFF000000) does not fit a
    // qint32. The mask also accepts negative spellings: -1 becomes 0xFFFFFFFF.
    qint64 value = 0;
    if (!TryStrToInt64(text, value))
        throw EXMLError(QStringLiteral("\"%1\" is not a valid integer value").arg(text));
    return TColor32(quint64(value) & 0xFFFFFFFFu);
}

float ReadFloatAttr(const TCaSAXAttributes& Attrs, const char* AName)
{
    const QString text = Attrs.GetValueFromName(AName);
    double value = 0;
    if (!TryXMLStrToFloat(text, value))
        throw EXMLError(QStringLiteral("\"%1\" is not a valid floating point value").arg(text));
    return float(value);
}

bool ReadBoolAttr(const TCaSAXAttributes& Attrs, const char* AName) { return XMLStrToBool(Attrs.GetValueFromName(AName)); }
