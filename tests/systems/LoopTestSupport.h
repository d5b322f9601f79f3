#pragma once
// What the loop tests stand on: a speciality, a project that counts its loop-change events, a
// component that moves between loops as its loop path changes, and a component set.
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/systems/unCaLoop.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "ComponentStandIn.h"
#include "TestProject.h"
#include <QBuffer>
#include <gtest/gtest.h>

namespace looptest {

class TTestSpec : public TTestItemList, public ICaCompSpec {
public:
    QString GetSpecCode() const override { return GetCode(); }
};

class TLoopProject : public TTestProject, public ICaLoopChangeEvent {
public:
    void DoLoopChangeEvent() override { ++LoopChanges; }
    int LoopChanges = 0;
};

// Joins and leaves loops through its loop path, as project components do.
class TLoopComp : public TCaBasePrjComp, public TComponentStandIn {
public:
    bool GetVisible() const override { return Shown; }
    void SetVisible(bool Value) override { Shown = Value; }
    void SetLoopIDPath(const QString& Value) override
    {
        if (auto* old = Supports<ICaLoop>(GetLoopObj()))
            old->RemoveComp(this);
        TCaBasePrjComp::SetLoopIDPath(Value);
        if (auto* now = Supports<ICaLoop>(GetLoopObj()))
            now->AddComp(this);
    }
    bool Shown = true;
};

class TTemplateParams : public ICaParamExprList {
public:
    QString GetParamExprByCode(const QString& ACode) const override
    {
        return ACode == QStringLiteral("敷设方式") ? LayType : QString();
    }
    QString LayType;
};

// Keeps the ID paths of its loops; template 0 and 1 give laying methods.
class TLoopCompSet : public TTestItemList, public ICaLoopCompSet {
public:
    QString GetCompSpec() const override { return Spec; }
    void AddLoop(TObject* ALoop) override { Loops << Supports<ICaIDItem>(ALoop)->GetIDPath(); }
    void RemoveLoop(TObject* ALoop) override { Loops.removeAll(Supports<ICaIDItem>(ALoop)->GetIDPath()); }
    ICaParamExprList* GetTemplateParamList(int AIndex) override
    {
        return AIndex >= 0 && AIndex < 2 ? &Templates[AIndex] : nullptr;
    }
    QString Spec;
    QStringList Loops;
    TTemplateParams Templates[2];
};

inline QStringList CodesOf(const TCaLoopList& AList)
{
    QStringList codes;
    for (int i = 0; i < AList.Count(); ++i)
        codes << AList.GetLoop(i)->GetCode();
    return codes;
}

inline QByteArray Written(TObject* AObj)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EXPECT_EQ(SaveToXMLStream(AObj, &buf), 0);
    return buf.data();
}

// A project with a speciality 电气 holding a loop list and a component list.
class LoopFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterComponentClasses();
        RegisterSystemsClasses();
        FPrj = std::make_unique<TLoopProject>();
        FSpec = AddSpec(*FPrj, QStringLiteral("电气"));
        FList = FSpec->AddNew(std::make_unique<TCaLoopList>());
        FComps = FPrj->AddNew(std::make_unique<TTestItemList>());
    }
    void TearDown() override { FPrj.reset(); }

    static TTestSpec* AddSpec(TTestProject& APrj, const QString& ACode)
    {
        auto spec = std::make_unique<TTestSpec>();
        spec->SetCode(ACode);
        return APrj.AddNew(std::move(spec));
    }
    TLoopComp* AddComp(const QString& ALoopIDPath = QString())
    {
        TLoopComp* comp = FComps->AddNew(std::make_unique<TLoopComp>());
        if (!ALoopIDPath.isEmpty())
            comp->SetLoopIDPath(ALoopIDPath);
        return comp;
    }

    std::unique_ptr<TLoopProject> FPrj;
    TTestSpec* FSpec = nullptr;
    TCaLoopList* FList = nullptr;
    TTestItemList* FComps = nullptr;
};

} // namespace looptest
