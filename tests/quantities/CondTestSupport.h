#pragma once
// Components with hand-made parameter lists for the conditions, system summaries, remark texts
// and filters: project components in a test project, library components in library sets.
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "TestProject.h"
#include "TestSupport.h"
#include <QBuffer>
#include <gtest/gtest.h>

namespace condtest {

inline QString U(const char* AText) { return QString::fromUtf8(AText); }

// A parameter named as its code; characteristic parameters are input parameters.
inline TCaCompParam* AddParam(TCaBaseComponent* AComp, const QString& ACode, const QString& AExpr,
                              const QString& AUnits = QString(), const QString& AGroup = U("属性"),
                              bool ACharacter = false, bool AChecked = false)
{
    TCaCompParamList* params = AComp->GetParamList();
    const int index = params->AddTestParam(ACode, AExpr, AUnits, AGroup, ptText, ACharacter ? pitInput : pitCommon,
                                           etEditBox);
    EXPECT_GE(index, 0) << ACode.toStdString();
    TCaCompParam* param = params->GetParam(index);
    param->SetName(ACode);
    param->SetIsChecked(AChecked);
    return param;
}

inline TCaCompParam* AddResult(TCaBaseComponent* AComp, const QString& ACode, const QString& AExpr,
                               const QString& AUnits, bool AChecked = true)
{
    TCaCompParam* param = AddParam(AComp, ACode, AExpr, AUnits, ParamGroupCalcResult, false, AChecked);
    param->SetParamType(ptNumber);
    return param;
}

// A sub-component with a ticked length result.
inline TCaSysComponent* AddSubComp(TCaSysComponent* AParent, const QString& AName)
{
    auto sub = std::make_unique<TCaSysComponent>();
    sub->SetOwner(AParent);
    sub->SetFName(AName);
    AddResult(sub.get(), U("长度"), U("1"), U("m"));
    TCaSysComponent* raw = sub.get();
    EXPECT_GE(AParent->IOwningList::Add(std::move(sub)), 0);
    return raw;
}

inline QByteArray WriteXML(TObject* AItem)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EXPECT_EQ(SaveToXMLStream(AItem, &buf), 0);
    return buf.data();
}

// Reads the bytes into a new T and writes it again.
template <class T> QByteArray ReadWrite(const QByteArray& ABytes)
{
    T item;
    SAXReadBytes(ABytes, &item);
    return WriteXML(&item);
}

class CondTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterGeometryClasses();
        RegisterShapeClasses();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterQuantitiesClasses();
    }

    TCaComponent* NewComp(const QString& AName)
    {
        auto comp = std::make_unique<TCaComponent>();
        comp->SetName(AName);
        return FPrj.AddNew(std::move(comp));
    }

    // A library set of a speciality holding one library component of the set's name.
    TCaSysComponent* NewLibComp(const QString& AName, const QString& ASpec)
    {
        auto set = std::make_unique<TCaSysComponentSet>();
        set->SetName(AName);
        set->SetCompSpec(ASpec);
        auto comp = std::make_unique<TCaSysComponent>();
        comp->SetOwner(set.get());
        comp->SetFName(AName);
        TCaSysComponent* raw = comp.get();
        EXPECT_GE(set->Add(std::move(comp)), 0);
        FSets.push_back(std::move(set));
        return raw;
    }

    TTestProject FPrj;
    std::vector<std::unique_ptr<TCaSysComponentSet>> FSets;
};

} // namespace condtest
