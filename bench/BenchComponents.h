#pragma once
// The components of the expression benchmarks: 20 parameter values each, a parent reached
// through "父构件", and the 20 parameter expressions of one component kind.
#include "BusiModel/expressions/unCalcObj.h"
#include <QHash>
#include <QStringList>

namespace bench {

// Parameter names shared by all components of a kind; each component holds its values.
const QStringList ParamNames = {
    QStringLiteral("长度"), QStringLiteral("管径"), QStringLiteral("数量"), QStringLiteral("高度"),
    QStringLiteral("宽度"), QStringLiteral("厚度"), QStringLiteral("间距"), QStringLiteral("标高"),
    QStringLiteral("回路数"), QStringLiteral("功率"), QStringLiteral("系数"), QStringLiteral("损耗"),
    QStringLiteral("附加长度"), QStringLiteral("预留长度"), QStringLiteral("根数"), QStringLiteral("层高"),
    QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
};

inline const QHash<QString, int>& ParamIndex()
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (int i = 0; i < ParamNames.size(); ++i)
            h.insert(ParamNames[i], i);
        return h;
    }();
    return index;
}

class TBenchComponent : public TObject, public IScript {
public:
    double Values[20] = {};
    TBenchComponent* Parent = nullptr;
    TObject* GetObject() override { return this; }
    bool GetValueByName(const QString& Name, double& Value) override
    {
        const auto it = ParamIndex().constFind(Name);
        if (it == ParamIndex().constEnd())
            return false;
        Value = Values[it.value()];
        return true;
    }
    IScript* GetObjectByName(const QString& Name) override
    {
        return Name == QLatin1String("父构件") ? Parent : nullptr;
    }
};

// One expression for each of the 20 parameters of a component kind.
const QStringList RecalcExprs = {
    QStringLiteral("[长度]*2+[父构件!管径]/1000-[数量]"),
    QStringLiteral("1500"),
    QStringLiteral("[长度]/1000"),
    QStringLiteral("[高度]-[标高]"),
    QStringLiteral("([宽度]+[厚度]*2)*[长度]/1000000"),
    QStringLiteral("_IIF([长度]-1000,[长度],1000)"),
    QStringLiteral("_ROUNDTO([数量]/2)"),
    QStringLiteral("[回路数]*[功率]*[系数]"),
    QStringLiteral("[长度]*(1+[损耗]%)"),
    QStringLiteral("[附加长度]+[预留长度]"),
    QStringLiteral("[根数]*([层高]+0.5)"),
    QStringLiteral("[A]+[B]*[C]-[D]"),
    QStringLiteral("_MAX([A],[B])"),
    QStringLiteral("[父构件!长度]*0.5"),
    QStringLiteral("2^3+[A]"),
    QStringLiteral("{说明}[间距]*3"),
    QStringLiteral("[PI]*[管径]^2/4"),
    QStringLiteral("[数量]"),
    QStringLiteral("0"),
    QStringLiteral("[长度]*[宽度]/1000000"),
};

inline void FillValues(TBenchComponent& c, int seed)
{
    for (int i = 0; i < 20; ++i)
        c.Values[i] = 1 + (seed * 31 + i * 7) % 2000;
}

} // namespace bench
