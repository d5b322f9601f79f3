#pragma once
// Sets with the templates risers need, components placed at install heights, and devices on
// runs, on the drawing fixture's real project.
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/systems/unCaFireControlVerticalPipe.h"
#include "DrawingTestSupport.h"
#include <vector>

namespace controllertest {

// Fire rules whose vertical pipes always have a length, so the automatic path keeps them.
inline const QString kLongFire = QStringLiteral("长管消防");
class TLongFireRules : public TCaFireControlVerticalPipe {
    CA_CLASS(TLongFireRules, TCaFireControlVerticalPipe)
protected:
    double GetVerticalLength(TCaBaseComponent*) override { return 1.5; }
};
// Registered once for the whole program (a second registration changes nothing).
inline void RegisterLongFireRules() { TCaVerticalPipeFactory::GetInstance().RegisterVerticalPipe<TLongFireRules>(kLongFire); }

class RiserFixture : public DrawingFixture {
protected:
    // A set of the speciality drawn as AType, with a template for each direction.
    TCaComponentSet* MakeSet(const QString& AName, const QString& ASpec, const QString& ASubClass, TDigitizerType AType,
                             std::initializer_list<TCaCompDirection> ADirects)
    {
        auto owned = std::make_unique<TCaComponentSet>();
        TCaComponentSet* set = owned.get();
        set->SetName(AName);
        set->SetCompSpec(ASpec);
        set->SetCompSubClass(ASubClass);
        set->SetOwner(Sets());
        Sets()->Add(owned.release());
        for (TCaCompDirection direct : ADirects) {
            auto temp = std::make_unique<TCaTemplateComponent>();
            temp->SetName(AName);
            temp->SetCompDirect(direct);
            temp->SetDigitizerType(AType);
            TCaCompParamList* params = temp->GetParamList();
            params->AddParam(ParamCodeDigitizerType, ParamCodeDigitizerType,
                             TCaCompParam::ChsDigitizerTypeList().value(int(AType)), false, QStringLiteral("属性"),
                             ptText, pitInput, etEditBox);
            const QStringList codes = direct == cdVertical
                                          ? QStringList{QStringLiteral("起点标高"), QStringLiteral("终点标高"),
                                                        QStringLiteral("垂直长度")}
                                          : direct == cdSlant ? QStringList{QStringLiteral("安装高度"),
                                                                            QStringLiteral("终点标高")}
                                                              : QStringList{QStringLiteral("安装高度")};
            params->AddParam(QStringLiteral("单位换算系数"), QStringLiteral("单位换算系数"), QStringLiteral("1"), false,
                             QStringLiteral("计算参数"), ptNumber, pitCommon, etEditBox);
            for (const QString& code : codes)
                params->AddParam(code, code, QStringLiteral("0"), false, QStringLiteral("计算参数"), ptNumber,
                                 pitCommon, etEditBox);
            set->AddTemplateComponent(std::move(temp));
        }
        return set;
    }
    // A component of the set in the direction, in the project's list, on the page.
    TCaComponent* PlaceIn(TCaComponentSet* ASet, TCaCompDirection ADirect)
    {
        auto* comp = dynamic_cast<TCaComponent*>(ASet->CreateComponent(ADirect, true).release());
        EXPECT_NE(comp, nullptr);
        comp->SetOwner(FPrj->GetCaComponentList());
        EXPECT_GE(FPrj->GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp)), 0);
        comp->AddBluePrintIDPath(FPage->GetIDPath());
        return comp;
    }
    // A run of the set at the height (and, slanted, the end height) through the points.
    TCaDigitizerShape* Run(TCaComponentSet* ASet, double AHeight, std::initializer_list<TGPointF> APoints,
                           const QString& ALoop = QStringLiteral("L1"), TCaCompDirection ADirect = cdHorizontal,
                           double AEndHeight = 0)
    {
        TCaComponent* comp = PlaceIn(ASet, ADirect);
        comp->GetParamList()->SetParamExpr(QStringLiteral("安装高度"), FloatToStr(AHeight));
        if (ADirect == cdSlant)
            comp->GetParamList()->SetParamExpr(QStringLiteral("终点标高"), FloatToStr(AEndHeight));
        comp->SetLoopIDPath(ALoop);
        (void)comp->Calc();
        return Draw(comp, TCaShapeLine::StaticClass(), APoints);
    }
    TCaDigitizerShape* Device(TCaComponentSet* ASet, TGPointF APoint, const QString& ALoop = QString())
    {
        TCaComponent* comp = PlaceIn(ASet, cdHorizontal);
        comp->SetLoopIDPath(ALoop);
        return Draw(comp, TCaShapePoint::StaticClass(), {APoint});
    }
    TCaComponent* CompOf(TCaBaseShape* AShape) const { return Mediator().GetCaComponent(AShape); }
    // The components of the project drawn with the vertical template.
    std::vector<TCaComponent*> Risers() const
    {
        std::vector<TCaComponent*> result;
        for (int i = 0; i < Components(); ++i)
            if (Component(i)->GetCompDirect() == cdVertical)
                result.push_back(Component(i));
        return result;
    }
    static QString Expr(TCaComponent* AComp, const QString& ACode)
    {
        return AComp->GetParamList()->GetParamExprByCode(ACode);
    }
};

} // namespace controllertest
