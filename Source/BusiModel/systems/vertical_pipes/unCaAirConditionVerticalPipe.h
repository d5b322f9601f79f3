#pragma once
// The vertical-pipe rules of the HVAC speciality ("通风空调"): vertical ducts and pipes to
// equipment and air outlets, an outlet's duct sized to the outlet.
#include "BusiModel/systems/vertical_pipes/unCaDeviceVerticalPipe.h"

class TCaAirConditionVerticalPipe : public TCaDeviceVerticalPipe {
    CA_CLASS(TCaAirConditionVerticalPipe, TCaDeviceVerticalPipe)
public:
    static QString Speciality() { return QStringLiteral("通风空调"); }

    bool DeviceCanCreateVerticalPipe(TObject* ADevice, TObject* AShape) override;
    QString GetPipeLengthFieldName() const override { return QStringLiteral("垂直长度"); }
    // Always the ceiling form: the line above the device.
    QString GetPipeLengthExpr(
        TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp, const QString& ABaseUnit) override;

    // A device drawn as a point.
    static bool DeviceIsAirPoint(TObject* ADeviceComp, TObject* ADeviceShape);
    // A duct or water pipe drawn as a line.
    static bool LineIsAirPipe(TObject* APipeComp, TObject* ALineShape);
    // A set of ducts or water pipes drawn as lines, horizontal or slanted.
    static bool LineIsAirPipe(TObject* APipeCompSet);
    // The outlet's size: one number (round) or width "*" height, each truncated; a text that is no
    // number raises EConvertError. AHeight is ARoundHeight for a single number.
    static void ParseOutletSize(const QString& AText, int ARoundHeight, int& AWidth, int& AHeight);
    // The duct set of an air outlet: a copy of the line's set sized to "风口规格", found in the
    // project's sets by its automatic name or added to them; none without the size or a set.
    static TCaComponentSet* GetAirOutletDuctSet(TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp);
    // A rectangular duct's name for its new size: "320*250" in it becomes "400*200", else the
    // width and then the height are replaced one by one (first occurrences, case-sensitive).
    static QString ResizedDuctName(
        const QString& AName, const QString& AWidth, const QString& AHeight, int AWidthNew, int AHeightNew);
    // The device's ducts take the outlet's size in their parameters and names.
    static void ApplyAirOutletSize(TCaBaseComponent* ADeviceComp);

protected:
    QString LengthFieldFor(TCaBaseComponent*) override { return GetPipeLengthFieldName(); }
    // "垂直长度", else "管长".
    TCaCompParam* LengthParamOf(TCaBaseComponent* AVerticalComp, TCaBaseComponent* APipeComp) override;
    QString StartHeightWithoutLength(TCaBaseComponent* APipeComp) override;
    bool AcceptPair(TCaBaseComponent*, TCaBaseComponent*) override { return true; }
    bool ChooseCompSet(TObject*& ACompSet, TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp,
        bool& ATrayMode) override;
    void AfterHeightsSet(TCaBaseComponent* APipeComp, TCaBaseComponent* AVerticalComp) override;
    void AfterVerticalKept(TCaBaseComponent* APipeComp, TCaBaseComponent* AVerticalComp) override;
    void BeforeVerticalDropped(TCaBaseComponent* APipeComp, TCaBaseComponent* AVerticalComp) override;
    void AfterRefresh(TCaBaseComponent* APipeComp, TCaBaseComponent* ADeviceComp,
        TCaBaseComponent* AVerticalComp) override;
};
