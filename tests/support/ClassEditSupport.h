#pragma once
// What the class-edit tests share: a set given a second template of another direction, and
// the text a component or template writes, for comparing a whole object before and after.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include <QBuffer>
#include <QRegularExpression>
#include <functional>
#include <memory>

namespace classedit {

// A copy of the current template for ADirect joins the set under template GUIDs of its own;
// the set then knows both directions and keeps ACurrent. Every template writes its own GUID,
// so that two writings of one template are alike.
inline void AddTemplateOfDirection(TCaComponentSet* ASet, TCaCompDirection ADirect, TCaCompDirection ACurrent)
{
    auto other = std::make_unique<TCaTemplateComponent>();
    other->Assign(ASet->GetCurrentTemplate());
    other->SetCompDirect(ADirect);
    other->GenerateTemplateGUID();
    ASet->AddTemplateComponent(std::move(other));
    TCaComponentSet copy;
    copy.Assign(ASet);
    ASet->Assign(&copy);
    ASet->SetDirection(ACurrent);
    std::function<void(TCaTemplateComponent*)> keepGuid = [&keepGuid](TCaTemplateComponent* ATemp) {
        ATemp->SetGUID(ATemp->GetGUID());
        for (int i = 0; i < ATemp->Count(); ++i)
            keepGuid(ATemp->GetSubTemplate(i));
    };
    for (int i = 0; i < ASet->GetTemplateCount(); ++i)
        keepGuid(ASet->GetTemplateComponent(i));
}

// The element the component or template writes, without the marks of what was calculated.
inline QString Written(TCaBasePrjComp* AComp)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    AComp->WriteToStream(&buffer);
    static const QRegularExpression calced(QStringLiteral(" CA=\"[TF]\""));
    return QString::fromUtf8(buffer.data()).remove(calced);
}

} // namespace classedit
