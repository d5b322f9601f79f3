#pragma once
// Base and project components inside a small project, and the stand-ins of what lies above
// the components: the blueprint list with a blueprint on a floor, and the template component.
#include "BusiModel/components/unCaBaseComponentList.h"
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BluePrintStandIn.h"
#include "TestProject.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <memory>

using TTestFloor = TStandInFloor;
using TTestPage = TStandInPage;
using TTestPageList = TStandInPageList;

// The least template component: a project component that writes and reads its name and
// template GUID as the element its list names.
class TCaTemplateComponent : public TCaBasePrjComp, public ICaTemplateComponent {
    Q_GADGET
    CA_CLASS(TCaTemplateComponent, TCaBasePrjComp)
public:
    void FixedCompDirect() override { ++FixedCount; }
    void AddPrjComp(TObject* AComp) override
    {
        if (!PrjComps.contains(AComp))
            PrjComps.append(AComp);
    }
    void RemovePrjComp(TObject* AComp) override { PrjComps.removeOne(AComp); }
    int WriteToStream(QIODevice* Stream) override;
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    QString GetElementName() const override { return QStringLiteral("Comp"); }
    int FixedCount = 0;
    QList<TObject*> PrjComps;
};

// A project with a component list named as the project names it.
class BaseComponentTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A new project component under AOwner (a component or a component list).
    TCaBasePrjComp* AddComp(TObject* AOwner, const QString& AName);
    static TCaCompParam* AddParam(TCaBaseComponent* AComp, const QString& ACode, const QString& AExpr,
                                  TCaParamType AType = ptNumber);

    std::unique_ptr<TTestProject> FPrj;
    TCaBaseComponentList* FList = nullptr;
};
