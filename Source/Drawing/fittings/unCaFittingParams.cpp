/*
 * Reads component parameters as text or numbers and supplies the size texts, name tests and vertex
 * copies that the fitting generator builds on. The parameter readers accept a null component.
 */
#include "Drawing/fittings/unCaFittingParams.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaBaseShape.h"
#include "BusiModel/geometry/unCaPointList.h"

namespace fittings {

const QStringList& CountCodes()
{
    static const QStringList codes{ParamElbowCount, ParamReducerCount, ParamTeeCount,
                                   ParamCrossCount, ParamJointCount, ParamClampCount};
    return codes;
}

bool HasParam(const TCaComponent* AComp, const QString& ACode)
{
    return AComp && AComp->GetParamList()->GetItemByCode(ACode) != nullptr;
}

QString ResultOf(const TCaComponent* AComp, const QString& ACode)
{
    return AComp ? AComp->GetParamList()->GetParamResultByCode(ACode) : QString();
}

QString ExprOf(const TCaComponent* AComp, const QString& ACode)
{
    return AComp ? AComp->GetParamList()->GetParamExprByCode(ACode) : QString();
}

double NumberOf(const QString& AText)
{
    double v = 0;
    // Surrounding blanks are dropped before parsing, so " 100 " reads as 100.
    return TryStrToFloat(AText.trimmed(), v) ? v : 0;
}

QString SizeText(double D1, double D2)
{
    // Equality is exact. With unequal diameters the larger goes first, so (80, 100) and (100, 80)
    // both give 100*80 and a caller need not order its pipes.
    if (D1 == D2)
        return FloatToStr(D1);
    return D1 > D2 ? FloatToStr(D1) + QLatin1Char('*') + FloatToStr(D2) : FloatToStr(D2) + QLatin1Char('*') + FloatToStr(D1);
}

bool IsThreadedName(const QString& AName)
{
    return AName.contains(QStringLiteral("螺纹")) || AName.contains(QStringLiteral("丝扣"));
}

bool IsGroovedName(const QString& AName) { return AName.contains(QStringLiteral("沟槽式")); }

std::vector<TGPointF> ShapeVertices(const TCaBaseShape* AShape)
{
    // The vertices are copied by value, so the result stays as it is when the shape's point list
    // changes later. A null shape gives an empty list.
    std::vector<TGPointF> points;
    if (!AShape)
        return points;
    TCaPointList* list = AShape->GetPointList();
    points.reserve(size_t(list->Count()));
    for (int i = 0; i < list->Count(); ++i)
        points.push_back({list->GetPoint(i)->GetX(), list->GetPoint(i)->GetY()});
    return points;
}

} // namespace fittings
