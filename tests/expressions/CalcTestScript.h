#pragma once
// A name environment for evaluator tests: values by name, child environments by object name.
#include "BusiModel/expressions/unCalcObj.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMessageHook.h"
#include <QHash>
#include <QStringList>
#include <functional>

class TTestScript : public TObject, public IScript {
public:
    QHash<QString, double> Values;
    QHash<QString, TTestScript*> Children;
    QStringList Asked;
    // Answers before Values when set; returns false to fall through to Values.
    std::function<bool(const QString&, double&)> OnValue;

    TObject* GetObject() override { return this; }
    bool GetValueByName(const QString& Name, double& Value) override
    {
        Asked.append(Name);
        if (OnValue && OnValue(Name, Value))
            return true;
        const auto it = Values.constFind(Name);
        if (it == Values.constEnd())
            return false;
        Value = it.value();
        return true;
    }
    IScript* GetObjectByName(const QString& Name) override { return Children.value(Name, nullptr); }
};

// Collects the message boxes shown while it exists.
class TMessageCatcher {
public:
    QStringList Texts;
    TMessageCatcher()
    {
        FPrev = SetMessageBoxProc([this](const QString& text, const QString&, TMsgBoxIcon) { Texts.append(text); });
    }
    ~TMessageCatcher() { SetMessageBoxProc(FPrev); }
    TMessageCatcher(const TMessageCatcher&) = delete;
    TMessageCatcher& operator=(const TMessageCatcher&) = delete;

private:
    TMessageBoxProc FPrev;
};
