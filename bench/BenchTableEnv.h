#pragma once
// The environment of the bare-evaluator baselines: values kept by name in a table, a parent
// reached through "父构件" and asked for the names the table lacks.
#include "BusiModel/expressions/unCalcObj.h"
#include <QHash>

namespace bench {

class TTableEnv : public TObject, public IScript {
public:
    TObject* GetObject() override { return this; }
    bool GetValueByName(const QString& Name, double& Value) override
    {
        const auto it = Values.constFind(Name);
        if (it == Values.constEnd())
            return Parent && Parent->GetValueByName(Name, Value);
        Value = *it;
        return true;
    }
    IScript* GetObjectByName(const QString& Name) override { return Name == QStringLiteral("父构件") ? Parent : nullptr; }
    QHash<QString, double> Values;
    TTableEnv* Parent = nullptr;
};

} // namespace bench
