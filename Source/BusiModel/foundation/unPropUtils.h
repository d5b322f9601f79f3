#pragma once
// Published properties read and written by name, over the gadget meta-object of a TObject.
#include "BusiModel/foundation/unObject.h"
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

enum TPropKind : quint8 {
    pkUnknown, pkInteger, pkChar, pkEnumeration, pkFloat, pkString, pkSet, pkClass, pkMethod,
    pkWChar, pkLString, pkWString, pkVariant, pkInt64, pkUString
};

struct TFieldInfo {
    qint32 PropID = -1;
    QString PropName;
    TPropKind DataType = pkUnknown;
    QString DataTypeName;
    bool ReadOnly = false;
};

// One listed property of EnumProperties / GetPublishedPropsText.
struct TEProperty {
    quint16 EType = 0;
    quint16 SubType = 0;
    quint16 MaxChars = 0;
    qint32 MinVal = 0;
    qint32 MaxVal = 0;
    TObject* ClassAddr = nullptr;
    QString PValue;
    QString TypeInfo;
};
struct TEPropertyEntry {
    QString Name;
    std::unique_ptr<TEProperty> Prop;
};
using TEPropertyList = std::vector<TEPropertyEntry>;

// Object-valued properties are declared with the type TObject*.
Q_DECLARE_METATYPE(TObject*)

bool GetPropInfoByName(const TObject* obj, const QString& name, TFieldInfo& info);
bool HasPropByName(const TObject* obj, const QString& name);
bool GetStrPropByName(const TObject* obj, const QString& name, QString& value);
bool GetIntPropByName(const TObject* obj, const QString& name, qint32& value);
bool GetBoolPropByName(const TObject* obj, const QString& name, bool& value);
bool GetFloatPropByName(const TObject* obj, const QString& name, double& value);
bool GetVariantPropByName(const TObject* obj, const QString& name, QVariant& value);
bool GetObjectPropByName(const TObject* obj, const QString& name, TObject*& value);
bool SetStrPropByName(TObject* obj, const QString& name, const QString& value);
bool SetIntPropByName(TObject* obj, const QString& name, qint32 value);
bool SetBoolPropByName(TObject* obj, const QString& name, qint32 value);
bool SetFloatPropByName(TObject* obj, const QString& name, double value);
bool SetVariantPropByName(TObject* obj, const QString& name, const QVariant& value);
bool SetObjectPropByName(TObject* obj, const QString& name, TObject* value);

// Lists the published properties of the listed kinds, sorted by name; returns their count.
int GetPublishedPropsText(const TObject* obj, TEPropertyList* proplst);

// The text of a value: floats with 15 significant digits, booleans "True"/"False".
QString VariantToText(const QVariant& v);

// The generic GetProp / SetProp of the item roots: status 0 success, 1 failure.
// SetProp raises EConvertError when the value cannot be converted to the property's type.
int GetPropValue(const TObject* obj, const QString& propName, QVariant& value);
int SetPropValue(TObject* obj, const QString& propName, const QVariant& value);

// Compares two values of a sort key: numeric kinds as numbers, texts ordinally, other kinds
// (and values that cannot be compared) as equal.
int ComparePropValues(TPropKind kind, const QVariant& x, const QVariant& y);
// Compares two objects on several properties (bit 0 of an option word: descending); the
// first unequal key decides. Used by the sorts of the item lists.
int ComparePropKeys(const TObject* a, const TObject* b, const QStringList& keys, const QList<quint32>& options);
