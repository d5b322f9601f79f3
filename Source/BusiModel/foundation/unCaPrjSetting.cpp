/*
 * Maps typed variants to entries of an ini file and back. KindOf sorts the type a variant holds
 * into text, integer, float or boolean, and both ReadValue and WriteValue choose the ini call from
 * that, so a caller must give the variant its type before reading. Values pass through the ini
 * object, which SaveSetting, or at the latest the destructor, writes out.
 */
#include "BusiModel/foundation/unCaPrjSetting.h"
#include <limits>

namespace {

enum TValueKind : qint8 { vkText, vkInteger, vkFloat, vkBoolean };

TValueKind KindOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool: return vkBoolean;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Char: return vkInteger;
    case QMetaType::Double:
    case QMetaType::Float: return vkFloat;
    // An invalid variant lands here too, so reading into one yields a text.
    default: return vkText;
    }
}

// The number in the integer type of the variant; 0 when it does not fit there.
QVariant IntegerOfType(qint64 v, const QVariant& like)
{
    const QMetaType type = like.metaType();
    QVariant r = QVariant::fromValue(v);
    // Converting back catches numbers that change in the narrower type: 300 read for a UChar
    // variant does not come back as 300, so the result is 0 in that type.
    if (r.convert(type) && r.toLongLong() == v)
        return r;
    r = QVariant::fromValue(qint64(0));
    r.convert(type);
    return r;
}

} // namespace

TCaPrjSetting::TCaPrjSetting(const QString& iniFileName) : FIniFile(std::make_unique<TCaIniFile>(iniFileName)) {}

// Freeing has no one to tell of a failed write; SaveSetting is the checked way.
TCaPrjSetting::~TCaPrjSetting() { (void)FIniFile->UpdateFile(); }

void TCaPrjSetting::ReadValue(const QString& section, const QString& key, QVariant& value) const
{
    switch (KindOf(value)) {
    case vkBoolean: value = FIniFile->ReadBool(section, key, true); break;
    case vkInteger:
        value = IntegerOfType(value.typeId() == QMetaType::Int ? FIniFile->ReadInteger(section, key, 0)
                                                                : FIniFile->ReadInt64(section, key, 0),
                              value);
        break;
    case vkFloat: {
        const double v = FIniFile->ReadFloat(section, key, 0);
        // Assigning the double directly would turn a Float variant into a Double one.
        if (value.typeId() == QMetaType::Float)
            value = float(v);
        else
            value = v;
        break;
    }
    case vkText: value = FIniFile->ReadString(section, key, QString()); break;
    }
}

void TCaPrjSetting::WriteValue(const QString& section, const QString& key, const QVariant& value)
{
    switch (KindOf(value)) {
    case vkBoolean: FIniFile->WriteBool(section, key, value.toBool()); break;
    case vkInteger: FIniFile->WriteInteger(section, key, value.toLongLong()); break;
    case vkFloat: FIniFile->WriteFloat(section, key, value.toDouble()); break;
    // A type that QVariant cannot turn into text is stored as an empty string.
    case vkText: FIniFile->WriteString(section, key, value.toString()); break;
    }
}

bool TCaPrjSetting::SaveSetting() { return FIniFile->UpdateFile(); }
