#pragma once
// A component that owns a parameter list and records what the list and its parameters tell
// it, inside a small project, for the tests of the parameters.
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponentIntf.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "ComponentStandIn.h"
#include "TestProject.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>

class TTestComponent : public TCaBaseItem,
                       public ICaBaseComponent,
                       public TComponentStandIn,
                       public IScript,
                       public ICaTextScript,
                       public ICaSummary,
                       public IMessage {
    Q_GADGET
    CA_CLASS(TTestComponent, TCaBaseItem)
public:
    // The item answers its identifier and name.
    using TCaBaseItem::GetID;
    using TCaBaseItem::GetName;
    TTestComponent();
    ~TTestComponent() override;
    TCaCompParamList& Params() { return *FParams; }

    qint32 AddToCalcPool(TObject* AItem) override
    {
        Pool.push_back(AItem);
        return qint32(Pool.size()) - 1;
    }
    void ParamCodeChangedNotify(TObject*, const QString& OldCode, const QString& NewCode, TMsgType Msg) override
    {
        CodeChanges.push_back(OldCode + QStringLiteral("->") + NewCode + (Msg == upMsg ? QStringLiteral(" up") : QStringLiteral(" down")));
    }
    TCaCompDirection GetCompDirect() const override { return Direction; }

    double GetFloorHeight() override { return FloorHeight; }
    void CompSummaryParamChanged() override { ++SummaryChanges; }
    void NotifyHostCompDuctChange() override { ++HostDuctChanges; }
    void NotifyCompDuctChange() override { ++DuctChanges; }

    TObject* GetObject() override { return this; }
    bool GetValueByName(const QString& Name, double& Value) override;
    IScript* GetObjectByName(const QString& Name) override;
    bool GetTextByName(const QString& Name, QString& Text) override;
    ICaTextScript* GetTextScriptIntfByName(const QString&) override { return nullptr; }

    bool Calced() const override { return IsCalced; }
    int Calc() override { return 0; }
    void Notify(TObject* Src, TMsgType Msg) override { Messages.push_back({Src, Msg}); }

    std::vector<TObject*> Pool;
    std::vector<QString> CodeChanges;
    std::vector<std::pair<TObject*, TMsgType>> Messages;
    int SummaryChanges = 0;
    int HostDuctChanges = 0;
    int DuctChanges = 0;
    TCaCompDirection Direction = cdHorizontal;
    double FloorHeight = 3;
    bool IsCalced = true;
    // Names of the parent component ("父构件!管线长度").
    QHash<QString, double> ParentValues;

private:
    std::unique_ptr<TCaCompParamList> FParams;
};

// A component whose script runner answers ScriptAnswer (or raises when RaiseInScript is set).
class TTestScriptComponent : public TTestComponent, public ICaScriptExe {
    Q_GADGET
    CA_CLASS(TTestScriptComponent, TTestComponent)
public:
    qint32 ScriptExecute(TObject* Sender, const QString& vScript) override;
    qint32 ScriptAnswer = 0;
    bool RaiseInScript = false;
    // Set as the script result of the sender when not 0.
    qint32 SetScriptResult = 0;
    std::vector<QString> Scripts;
};

// The fixture of the parameter tests: the component classes registered, a project with a
// component in it.
class ComponentTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Adds a parameter of the component's list (name = code).
    TCaCompParam* AddNumber(const QString& ACode, const QString& AExpr);
    TCaCompParam* AddText(const QString& ACode, const QString& AExpr);
    // Fails when the code index does not hold the codes of the list in order.
    static void ExpectIndexInStep(const TCaCompParamList& AList);

    std::unique_ptr<TTestProject> FPrj;
    TTestComponent* FComp = nullptr;
    TCaCompParamList* FList = nullptr;
};

// The list's parameter codes in order.
QStringList CodesOf(const TCaCompParamList& AList);
