#pragma once
// What makes a component a tray for start points and wiring along trays, and the few
// readings of a tray the wiring needs.
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/geometry/unCaComplexPoint.h"
#include <QString>

namespace traykinds {

// A cable tray ("桥架"), a trunking ("线槽") or a virtual pipe ("虚拟管道").
inline bool IsTray(const TCaComponent* AComp)
{
    if (!AComp)
        return false;
    const QString subClass = AComp->GetCompSubClass();
    return subClass.contains(QStringLiteral("桥架")) || subClass.contains(QStringLiteral("线槽")) ||
           AComp->GetName().contains(QStringLiteral("虚拟管道"));
}

inline QString HeightOf(TCaComponent* AComp)
{
    return AComp ? AComp->GetParamList()->GetParamResultByCode(ParamCodeInstallHeight) : QString();
}

inline QString LayTypeOf(TCaComponent* AComp)
{
    return AComp ? AComp->GetParamList()->GetParamResultByCode(ParamCodeLayMode) : QString();
}

inline bool IsArcVertex(const TCaPoint* APoint)
{
    auto* complex = dynamic_cast<const TCaComplexPoint*>(APoint);
    return complex && complex->GetIsArcPoint();
}

} // namespace traykinds
