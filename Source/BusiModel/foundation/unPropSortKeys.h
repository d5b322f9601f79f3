#pragma once
// Sort keys read by property name, once per object, for the sorts of the item lists.
#include "BusiModel/foundation/unPropUtils.h"
#include <vector>

// A sort key's property information and value as the item lists' sorts read them: through the
// object's own property operations when it has them, else by the published property.
bool SortKeyInfo(const TObject* o, const QString& name, TFieldInfo& out);
int SortKeyValue(const TObject* o, const QString& name, QVariant& out);

// The sort keys of many objects, read once each: comparing two added objects gives what
// ComparePropKeys gives for them, without reading their properties on every comparison.
class TPropSortKeys {
public:
    TPropSortKeys(const QStringList& keys, const QList<quint32>& options);
    // Reads the keys of the object; the objects are numbered from 0 in the order added.
    void Add(const TObject* obj);
    int Compare(int a, int b) const;

private:
    struct TKey {
        bool InfoRaised = false;
        bool HasInfo = false;
        TPropKind Kind = pkUnknown;
        bool ValueRaised = false;
        bool HasValue = false;
        QVariant Value;
    };
    QStringList FKeys;
    QList<quint32> FOptions;
    std::vector<TKey> FRead; // FKeys.size() per object
};
