/*
 * Supplies the line test, the length field and the reserved-length handover for vertical pipes of
 * the remaining speciality.
 */
#include "BusiModel/systems/vertical_pipes/unCaOtherVerticalPipe.h"
#include "BusiModel/component_sets/unCaComponentSet.h"

bool TCaOtherVerticalPipe::LineCanCreateVerticalPipe(TObject* ALine, TObject* AShape)
{
    return dynamic_cast<TCaBaseComponent*>(ALine) && IsLineShape(AShape);
}

QString TCaOtherVerticalPipe::GetOtherPipeLengthFieldName(TCaBaseComponent* APipeComp)
{
    TCaComponentSet* set = CompSetOf(APipeComp);
    if (!set)
        return QString();
    // The choice rests on the speciality recorded as the set's origin, not on its present one.
    const QString former = set->GetOriCompSpec();
    return former == QStringLiteral("通风空调") || former == QStringLiteral("给排水") ? QStringLiteral("垂直长度")
                                                                                       : QStringLiteral("管线长度");
}

void TCaOtherVerticalPipe::AfterVerticalKept(TCaBaseComponent* APipeComp, TCaBaseComponent*)
{
    // A kept vertical pipe leaves the line a reserved length of 0; a dropped one passes its own
    // length on below.
    SetLineResvLen(APipeComp, QStringLiteral("0"));
}

void TCaOtherVerticalPipe::BeforeVerticalDropped(TCaBaseComponent* APipeComp, TCaBaseComponent* AVerticalComp)
{
    SetLineResvLen(APipeComp, FirstResvLenResult(AVerticalComp, false));
}
