#pragma once
// A real project of 5,000 component summaries, each with two results ("长度", "根数"), whose
// names arrive in no order: the rows of the plain summary report, about 10,000 of them.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/quantities/unCaCompSumCond.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/systems/unSystemsRegistry.h"

namespace benchplain {

constexpr int kSummaries = 5000;

inline TCaProject& Project()
{
    static TCaProject* prj = [] {
        RegisterGeometryClasses();
        RegisterShapeClasses();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterSystemsClasses();
        RegisterBillsClasses();
        RegisterQuantitiesClasses();
        RegisterProjectClasses();
        auto* p = new TCaProject;
        SetDocProject(p);
        TCaComponentList* list = p->GetCaComponentList();
        TCaCompSummaryList* summaries = p->GetCompSummaryListObj();
        for (int i = 0; i < kSummaries; ++i) {
            auto comp = std::make_unique<TCaComponent>();
            comp->SetOwner(list);
            TCaCompParamList* params = comp->GetParamList();
            for (const QString& name : {QStringLiteral("长度"), QStringLiteral("根数")}) {
                const int at = params->AddTestParam(name, QString::number(1 + i % 7), QStringLiteral("m"),
                                                    ParamGroupCalcResult, ptNumber, pitCommon, etEditBox);
                params->GetParam(at)->SetName(name);
                params->GetParam(at)->SetIsChecked(true);
            }
            // Names arrive in no order, so that every row is placed among the others.
            comp->SetName(QStringLiteral("构件%1").arg((i * 7919) % kSummaries, 4, 10, QLatin1Char('0')));
            comp->SetSummaryUniqueKey(QStringLiteral("key"));
            (void)comp->Calc();
            TCaComponent* raw = comp.get();
            (void)list->IOwningList::Add(std::move(comp));
            summaries->UpdateData(raw, false);
        }
        return p;
    }();
    return *prj;
}

} // namespace benchplain
