#pragma once
// The vertical-pipe rules of the speciality "其它": the length field follows the speciality the
// line's set was copied from.
#include "BusiModel/systems/vertical_pipes/unCaDeviceVerticalPipe.h"

class TCaOtherVerticalPipe : public TCaDeviceVerticalPipe {
    CA_CLASS(TCaOtherVerticalPipe, TCaDeviceVerticalPipe)
public:
    static QString Speciality() { return QStringLiteral("其它"); }

    // A drawn line of an existing component.
    bool LineCanCreateVerticalPipe(TObject* ALine, TObject* AShape) override;
    using TCaDeviceVerticalPipe::LineCanCreateVerticalPipe;
    // "垂直长度" for a line whose set was copied from "通风空调" or "给排水", else "管线长度";
    // empty for a line without a set.
    static QString GetOtherPipeLengthFieldName(TCaBaseComponent* APipeComp);

protected:
    QString LengthFieldFor(TCaBaseComponent* APipeComp) override { return GetOtherPipeLengthFieldName(APipeComp); }
    void AfterVerticalKept(TCaBaseComponent* APipeComp, TCaBaseComponent* AVerticalComp) override;
    void BeforeVerticalDropped(TCaBaseComponent* APipeComp, TCaBaseComponent* AVerticalComp) override;
};
