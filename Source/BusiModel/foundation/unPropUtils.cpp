#include "BusiModel/foundation/unPropUtils.h"
#include "BusiModel/foundation/unBaseItem.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unPropSortKeys.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QHash>
#include <QMetaProperty>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct PropTable {
    QHash<QString, int> byUpperName;
};

// Lookup tables per meta-object; thread_local because the data-bind worker thread reads
// items while the main thread may too.
const PropTable& TableOf(const QMetaObject* mo)
{
    thread_local QHash<const QMetaObject*, PropTable> tables;
    auto it = tables.find(mo);
    if (it != tables.end())
        return *it;
    PropTable t;
    for (int i = 0; i < mo->propertyCount(); ++i)
        t.byUpperName.insert(UpperCaseAscii(QString::fromLatin1(mo->property(i).name())), i);
    return *tables.insert(mo, std::move(t));
}

bool FindProp(const TObject* obj, const QString& name, QMetaProperty& prop)
{
    if (!obj || name.isEmpty())
        return false;
    const QMetaObject* mo = obj->GetMetaObject();
    if (!mo)
        return false;
    const PropTable& t = TableOf(mo);
    auto it = t.byUpperName.constFind(UpperCaseAscii(name));
    if (it == t.byUpperName.constEnd())
        return false;
    prop = mo->property(*it);
    return true;
}

void* Gadget(const TObject* obj) { return const_cast<void*>(static_cast<const void*>(obj)); }

TPropKind KindOf(const QMetaProperty& p)
{
    if (p.isFlagType())
        return pkSet;
    if (p.isEnumType())
        return pkEnumeration;
    const QMetaType t = p.metaType();
    switch (t.id()) {
    case QMetaType::Bool: return pkEnumeration;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar: return pkInteger;
    case QMetaType::Char: return pkChar;
    case QMetaType::QChar: return pkWChar;
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return pkInt64;
    case QMetaType::Double:
    case QMetaType::Float: return pkFloat;
    case QMetaType::QString: return pkUString;
    case QMetaType::QByteArray: return pkLString;
    case QMetaType::QVariant: return pkVariant;
    default: break;
    }
    if (t == QMetaType::fromType<TObject*>())
        return pkClass;
    return pkUnknown;
}

QString TypeNameOf(const QMetaProperty& p)
{
    switch (p.metaType().id()) {
    case QMetaType::Bool: return QStringLiteral("Boolean");
    case QMetaType::Int: return QStringLiteral("Integer");
    case QMetaType::UInt: return QStringLiteral("Cardinal");
    case QMetaType::Short: return QStringLiteral("SmallInt");
    case QMetaType::UShort: return QStringLiteral("Word");
    case QMetaType::UChar: return QStringLiteral("Byte");
    case QMetaType::SChar: return QStringLiteral("ShortInt");
    case QMetaType::Char: return QStringLiteral("AnsiChar");
    case QMetaType::QChar: return QStringLiteral("Char");
    case QMetaType::LongLong: return QStringLiteral("Int64");
    case QMetaType::ULongLong: return QStringLiteral("UInt64");
    case QMetaType::Double: return QStringLiteral("Double");
    case QMetaType::Float: return QStringLiteral("Single");
    case QMetaType::QString: return QStringLiteral("string");
    case QMetaType::QByteArray: return QStringLiteral("AnsiString");
    case QMetaType::QVariant: return QStringLiteral("Variant");
    default: break;
    }
    if (p.isEnumType() || p.isFlagType())
        return QString::fromLatin1(p.enumerator().name());
    if (p.metaType() == QMetaType::fromType<TObject*>())
        return QStringLiteral("TObject");
    return QString::fromLatin1(p.typeName());
}

bool IsBooleanProp(const QMetaProperty& p) { return p.metaType().id() == QMetaType::Bool; }

qint32 VariantToInt32(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QString: return StrToInt(v.toString());
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (!std::isfinite(d) || d < std::numeric_limits<qint32>::min() || d > std::numeric_limits<qint32>::max())
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(FloatToStr(d)));
        return qint32(std::nearbyint(d));
    }
    default: break;
    }
    bool ok = false;
    const qlonglong l = v.toLongLong(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
    return qint32(l);
}

bool VariantToBool(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (SameText(s, QStringLiteral("True")))
            return true;
        if (SameText(s, QStringLiteral("False")))
            return false;
        double d;
        if (TryStrToFloat(s, d))
            return d != 0;
        throw EConvertError(QStringLiteral("Could not convert variant of type (String) into type (Boolean)"));
    }
    if (v.canConvert<bool>())
        return v.toBool();
    throw EConvertError(QStringLiteral("Could not convert variant into type (Boolean)"));
}

double VariantToDouble(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString)
        return StrToFloat(v.toString());
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("Could not convert variant into type (Double)"));
    return d;
}

} // namespace

QString VariantToText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return FloatToStr(v.toDouble());
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return v.toString();
    }
}

bool GetPropInfoByName(const TObject* obj, const QString& name, TFieldInfo& info)
{
    QMetaProperty p;
    if (!FindProp(obj, name, p))
        return false;
    info.PropID = p.propertyIndex();
    info.PropName = QString::fromLatin1(p.name());
    info.DataType = KindOf(p);
    info.DataTypeName = TypeNameOf(p);
    info.ReadOnly = !p.isWritable();
    return true;
}

bool HasPropByName(const TObject* obj, const QString& name)
{
    QMetaProperty p;
    return FindProp(obj, name, p);
}

int GetPropValue(const TObject* obj, const QString& propName, QVariant& value)
{
    value = QVariant();
    QMetaProperty p;
    if (!FindProp(obj, propName, p))
        return 1;
    const QVariant raw = p.readOnGadget(Gadget(obj));
    switch (KindOf(p)) {
    case pkInteger:
    case pkChar:
    case pkInt64: value = QVariant(qint32(raw.toLongLong())); return 0;
    case pkWChar: value = QVariant(qint32(raw.value<QChar>().unicode())); return 0;
    case pkEnumeration:
        if (IsBooleanProp(p))
            value = QVariant(raw.toBool());
        else
            value = QVariant(qint32(raw.toInt()));
        return 0;
    case pkFloat: value = QVariant(raw.toDouble()); return 0;
    case pkString:
    case pkLString:
    case pkWString:
    case pkUString: value = QVariant(raw.toString()); return 0;
    case pkClass: value = raw; return 0;
    case pkVariant: value = raw; return 0;
    default: return 1;
    }
}

int SetPropValue(TObject* obj, const QString& propName, const QVariant& value)
{
    QMetaProperty p;
    if (!FindProp(obj, propName, p) || !p.isWritable())
        return 1;
    QVariant out;
    switch (KindOf(p)) {
    case pkInteger:
    case pkChar:
    case pkInt64: {
        const qint32 i = VariantToInt32(value);
        out = QVariant(i);
        if (!out.convert(p.metaType()))
            return 1;
        break;
    }
    case pkWChar: out = QVariant::fromValue(QChar(char16_t(VariantToInt32(value)))); break;
    case pkEnumeration:
        if (IsBooleanProp(p))
            out = QVariant(VariantToBool(value));
        else {
            out = QVariant(VariantToInt32(value));
            if (!out.convert(p.metaType()))
                return 1;
        }
        break;
    case pkFloat:
        out = QVariant(VariantToDouble(value));
        if (!out.convert(p.metaType()))
            return 1;
        break;
    case pkString:
    case pkLString:
    case pkWString:
    case pkUString:
        out = QVariant(VariantToText(value));
        if (!out.convert(p.metaType()))
            return 1;
        break;
    case pkClass:
        try {
            TObject* o = nullptr;
            if (value.isValid() && value.metaType() == QMetaType::fromType<TObject*>())
                o = value.value<TObject*>();
            out = QVariant::fromValue(o);
        } catch (...) {
            return 1;
        }
        break;
    case pkVariant: out = value; break;
    default: return 1;
    }
    return p.writeOnGadget(Gadget(obj), out) ? 0 : 1;
}

#define CA_PROP_GETTER(fn, T, conv)                                                         \
    bool fn(const TObject* obj, const QString& name, T& value)                              \
    {                                                                                       \
        QVariant v;                                                                         \
        QMetaProperty p;                                                                    \
        if (!FindProp(obj, name, p))                                                        \
            return false;                                                                   \
        try {                                                                               \
            if (GetPropValue(obj, name, v) == 0)                                            \
                value = conv;                                                               \
        } catch (...) {                                                                     \
        }                                                                                   \
        return true;                                                                        \
    }

CA_PROP_GETTER(GetStrPropByName, QString, v.toString())
CA_PROP_GETTER(GetIntPropByName, qint32, v.toInt())
CA_PROP_GETTER(GetBoolPropByName, bool, (v.toInt() & 0xFF) != 0)
CA_PROP_GETTER(GetFloatPropByName, double, v.toDouble())
CA_PROP_GETTER(GetVariantPropByName, QVariant, v)
CA_PROP_GETTER(GetObjectPropByName, TObject*, v.value<TObject*>())
#undef CA_PROP_GETTER

static bool SetIfPresent(TObject* obj, const QString& name, const QVariant& value)
{
    if (!HasPropByName(obj, name))
        return false;
    SetPropValue(obj, name, value);
    return true;
}

bool SetStrPropByName(TObject* obj, const QString& name, const QString& value) { return SetIfPresent(obj, name, QVariant(value)); }
bool SetIntPropByName(TObject* obj, const QString& name, qint32 value) { return SetIfPresent(obj, name, QVariant(value)); }
bool SetBoolPropByName(TObject* obj, const QString& name, qint32 value)
{
    return SetIfPresent(obj, name, QVariant((value & 0xFF) != 0));
}
bool SetFloatPropByName(TObject* obj, const QString& name, double value) { return SetIfPresent(obj, name, QVariant(value)); }
bool SetVariantPropByName(TObject* obj, const QString& name, const QVariant& value) { return SetIfPresent(obj, name, value); }
bool SetObjectPropByName(TObject* obj, const QString& name, TObject* value)
{
    return SetIfPresent(obj, name, QVariant::fromValue(value));
}

int GetPublishedPropsText(const TObject* obj, TEPropertyList* proplst)
{
    if (!proplst || !obj || !obj->GetMetaObject())
        return 0;
    const QMetaObject* mo = obj->GetMetaObject();
    std::vector<QMetaProperty> props;
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        switch (KindOf(p)) {
        case pkInteger:
        case pkChar:
        case pkEnumeration:
        case pkFloat:
        case pkString:
        case pkSet:
        case pkClass:
        case pkLString: props.push_back(p); break;
        default: break;
        }
    }
    std::sort(props.begin(), props.end(),
              [](const QMetaProperty& a, const QMetaProperty& b) { return std::strcmp(a.name(), b.name()) < 0; });
    for (const QMetaProperty& p : props) {
        auto e = std::make_unique<TEProperty>();
        e->TypeInfo = TypeNameOf(p);
        const QString name = QString::fromLatin1(p.name());
        const QString upper = UpperCaseAscii(name);
        const QVariant raw = p.readOnGadget(Gadget(obj));
        switch (KindOf(p)) {
        case pkInteger:
            if (upper.contains(QLatin1String("COLOR"))) {
                e->EType = 7;
                e->PValue = QStringLiteral("$%1").arg(quint32(raw.toLongLong()), 8, 16, QLatin1Char('0')).toUpper();
            } else if (upper.contains(QLatin1String("CURSOR"))) {
                e->EType = 8;
                e->PValue = QString::number(raw.toLongLong());
            } else {
                e->EType = 2;
                e->PValue = QString::number(raw.toLongLong());
                switch (p.metaType().id()) {
                case QMetaType::SChar: e->MaxChars = 4; e->MinVal = -128; e->MaxVal = 127; break;
                case QMetaType::UChar: e->MaxChars = 3; e->MinVal = 0; e->MaxVal = 255; break;
                case QMetaType::Short: e->MaxChars = 6; e->MinVal = -32768; e->MaxVal = 32767; break;
                case QMetaType::UShort: e->MaxChars = 5; e->MinVal = 0; e->MaxVal = 65535; break;
                case QMetaType::UInt: e->MaxChars = 11; e->MinVal = 0; e->MaxVal = -1; break;
                default:
                    e->MaxChars = 11;
                    e->MinVal = std::numeric_limits<qint32>::min();
                    e->MaxVal = std::numeric_limits<qint32>::max();
                    break;
                }
            }
            break;
        case pkChar: {
            e->EType = 5;
            e->MaxChars = 4;
            const int c = raw.toInt() & 0xFF;
            e->PValue = (c < 32 || c > 127) ? QStringLiteral("#%1").arg(c) : QString(QChar(c));
            break;
        }
        case pkEnumeration:
            if (IsBooleanProp(p)) {
                e->EType = 4;
                e->PValue = raw.toBool() ? QStringLiteral("True") : QStringLiteral("False");
            } else {
                e->EType = 6;
                const QMetaEnum me = p.enumerator();
                e->PValue = QString::fromLatin1(me.valueToKey(raw.toInt()));
                if (me.keyCount() > 0) {
                    e->MinVal = me.value(0);
                    e->MaxVal = me.value(me.keyCount() - 1);
                }
            }
            break;
        case pkFloat:
            e->EType = 3;
            e->MaxChars = 22;
            e->PValue = FloatToStrG(raw.toDouble(), p.metaType().id() == QMetaType::Float ? 8 : 16);
            break;
        case pkString:
        case pkLString:
            e->EType = 1;
            e->PValue = raw.toString();
            if (name == QLatin1String("Name"))
                e->MaxChars = 63;
            if (upper == QLatin1String("LOOKUPFIELD") || upper == QLatin1String("LOOKUPDISPLAY"))
                e->EType = 15;
            break;
        case pkSet: {
            e->EType = 9;
            const QMetaEnum me = p.enumerator();
            QStringList names;
            const int bits = raw.toInt();
            for (int k = 0; k < me.keyCount(); ++k)
                if (me.value(k) >= 0 && me.value(k) < 32 && (bits & (1 << me.value(k))))
                    names << QString::fromLatin1(me.key(k));
            e->PValue = QLatin1Char('[') + names.join(QLatin1Char(',')) + QLatin1Char(']');
            break;
        }
        case pkClass: {
            e->EType = 10;
            TObject* o = raw.value<TObject*>();
            e->ClassAddr = o;
            e->PValue = QStringLiteral("(%1)").arg(e->TypeInfo);
            if (!o || !o->GetMetaObject() || o->GetMetaObject()->propertyCount() == 0) {
                e->EType = 0;
                e->PValue = QStringLiteral("*%1*").arg(e->TypeInfo);
            }
            break;
        }
        default: break;
        }
        proplst->push_back(TEPropertyEntry{name, std::move(e)});
    }
    return int(props.size());
}

int ComparePropValues(TPropKind kind, const QVariant& vx, const QVariant& vy)
{
    switch (kind) {
    case pkInteger:
    case pkChar:
    case pkEnumeration:
    case pkFloat:
    case pkWChar:
    case pkInt64: {
        bool okx = false, oky = false;
        const double dx = vx.toDouble(&okx);
        const double dy = vy.toDouble(&oky);
        if (okx && oky)
            return dx < dy ? -1 : (dx > dy ? 1 : 0);
        return 0;
    }
    case pkString:
    case pkLString:
    case pkWString:
    case pkUString: return CompareStr(vx.toString(), vy.toString());
    default: return 0;
    }
}

int ComparePropKeys(const TObject* a, const TObject* b, const QStringList& keys, const QList<quint32>& options)
{
    try {
        for (int k = 0; k < keys.size(); ++k) {
            const bool desc = k < options.size() && (options[k] & 1u);
            const TObject* x = desc ? b : a;
            const TObject* y = desc ? a : b;
            TFieldInfo fi;
            if (!SortKeyInfo(a, keys[k], fi))
                continue;
            QVariant vx, vy;
            if (SortKeyValue(x, keys[k], vx) != 0 || SortKeyValue(y, keys[k], vy) != 0)
                continue;
            const int r = ComparePropValues(fi.DataType, vx, vy);
            if (r != 0)
                return r;
        }
    } catch (...) {
        return 0;
    }
    return 0;
}
