#pragma once
// The estimating benchmarks' project: 100,000 components on 20 floors (a page each) in two
// classes of the electric speciality, filed by floor, speciality, category and subclass.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include <QStringList>
#include <memory>
#include <tuple>
#include <vector>

namespace benchest {
inline constexpr int kComponents = 100000;
inline constexpr int kFloors = 20;

inline TCaProject& Project()
{
    static TCaProject* prj = [] {
        RegisterGeometryClasses();
        RegisterShapeClasses();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterBillsClasses();
        RegisterQuantitiesClasses();
        RegisterProjectClasses();
        RegisterSystemsClasses();
        auto* p = new TCaProject;
        TCaCompBusiType* types = p->GetCompBusiType();
        types->SetHiberarchyList({QStringLiteral("楼层"), QStringLiteral("专业"), QStringLiteral("构件大类"),
                                  QStringLiteral("构件小类")});
        types->AddCompSpec(QStringLiteral("电气"));
        types->AddCompCategory(QStringLiteral("电气"), QStringLiteral("配管"));
        types->AddCompSubClass(QStringLiteral("电气"), QStringLiteral("配管"), QStringLiteral("电线管"));
        types->AddCompCategory(QStringLiteral("电气"), QStringLiteral("灯具"));
        types->AddCompSubClass(QStringLiteral("电气"), QStringLiteral("灯具"), QStringLiteral("吸顶灯"));
        auto* floors = static_cast<TCaFloorList*>(types->GetFloorList());
        auto* pages = static_cast<TCaBluePrintList*>(p->GetBluePrintList());
        std::vector<QString> pagePaths;
        for (int f = 0; f < kFloors; ++f) {
            auto floor = std::make_unique<TCaFloor>();
            floor->SetFloor(QString::number(f + 1));
            floor->SetFloorName(QString::number(f + 1));
            TCaFloor* rawFloor = floor.get();
            (void)floors->Add(std::move(floor));
            auto page = std::make_unique<TCaBluePrint>();
            TCaBluePrint* raw = page.get();
            raw->SetOwner(pages);
            (void)pages->IOwningList::Add(std::move(page));
            raw->SetFloor(rawFloor);
            pagePaths.push_back(raw->GetIDPath());
        }
        auto* sets = dynamic_cast<TCaComponentSetList*>(p->GetComponentSetList());
        std::vector<TCaComponentSet*> kinds;
        for (const auto& [name, category, subClass] :
             {std::tuple{"配管", "配管", "电线管"}, std::tuple{"吸顶灯", "灯具", "吸顶灯"}}) {
            auto set = std::make_unique<TCaComponentSet>();
            set->SetOwner(sets);
            TCaComponentSet* raw = set.get();
            (void)sets->IOwningList::Add(std::move(set));
            raw->SetName(QString::fromUtf8(name));
            auto temp = std::make_unique<TCaTemplateComponent>();
            temp->SetName(QString::fromUtf8(name));
            raw->AddTemplateComponent(std::move(temp));
            raw->SetCompSpec(QStringLiteral("电气"));
            raw->SetCompCategory(QString::fromUtf8(category));
            raw->SetCompSubClass(QString::fromUtf8(subClass));
            kinds.push_back(raw);
        }
        TCaComponentList* list = p->GetCaComponentList();
        for (int i = 0; i < kComponents; ++i) {
            std::unique_ptr<TCaBaseItem> made = kinds[size_t(i % 2)]->CreateComponent(cdHorizontal, true);
            auto* comp = dynamic_cast<TCaComponent*>(made.get());
            // Named and placed before it joins the list: a change of a listed component's name
            // looks up its set.
            comp->SetName(QStringLiteral("构件%1").arg(i + 1));
            comp->AddBluePrintIDPath(pagePaths[size_t(i % kFloors)]);
            comp->SetOwner(list);
            (void)made.release();
            (void)list->IOwningList::Add(std::unique_ptr<TCaComponent>(comp));
        }
        return p;
    }();
    return *prj;
}

} // namespace benchest
