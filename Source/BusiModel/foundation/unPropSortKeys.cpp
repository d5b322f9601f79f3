#include "BusiModel/foundation/unPropSortKeys.h"
#include "BusiModel/foundation/unBaseItem.h"

// Items answer through their own (possibly overridden) property operations.
bool SortKeyInfo(const TObject* o, const QString& name, TFieldInfo& out)
{
    if (auto* op = dynamic_cast<const IObjOperate*>(o)) {
        out = op->GetPropInfo(name);
        return !out.PropName.isEmpty();
    }
    return GetPropInfoByName(o, name, out);
}

int SortKeyValue(const TObject* o, const QString& name, QVariant& out)
{
    if (auto* op = dynamic_cast<const IObjOperate*>(o))
        return op->GetProp(name, out);
    return GetPropValue(o, name, out);
}

TPropSortKeys::TPropSortKeys(const QStringList& keys, const QList<quint32>& options) : FKeys(keys), FOptions(options) { }

void TPropSortKeys::Add(const TObject* obj)
{
    for (const QString& name : FKeys) {
        TKey key;
        try {
            TFieldInfo fi;
            key.HasInfo = SortKeyInfo(obj, name, fi);
            key.Kind = fi.DataType;
        } catch (...) {
            key.InfoRaised = true;
        }
        try {
            key.HasValue = SortKeyValue(obj, name, key.Value) == 0;
        } catch (...) {
            key.ValueRaised = true;
        }
        FRead.push_back(std::move(key));
    }
}

// The steps of ComparePropKeys on the values read: a read that raised ends the comparison
// as equal where ComparePropKeys would have met it.
int TPropSortKeys::Compare(int a, int b) const
{
    const qsizetype n = FKeys.size();
    for (qsizetype k = 0; k < n; ++k) {
        const bool desc = k < FOptions.size() && (FOptions[k] & 1u);
        const TKey& ka = FRead[size_t(a * n + k)];
        const TKey& kx = FRead[size_t((desc ? b : a) * n + k)];
        const TKey& ky = FRead[size_t((desc ? a : b) * n + k)];
        if (ka.InfoRaised)
            return 0;
        if (!ka.HasInfo)
            continue;
        if (kx.ValueRaised)
            return 0;
        if (!kx.HasValue)
            continue;
        if (ky.ValueRaised)
            return 0;
        if (!ky.HasValue)
            continue;
        int r = 0;
        try {
            r = ComparePropValues(ka.Kind, kx.Value, ky.Value);
        } catch (...) {
            return 0;
        }
        if (r != 0)
            return r;
    }
    return 0;
}
