#pragma once
// The vertical-pipe rules of the electric ("电气") and weak-current ("弱电") specialities: the
// weak-current rules are the electric ones without the soft pipes of suspended ceilings, the
// own slanted elevations and reserved lengths, and the cable test of the box marker.
#include "BusiModel/systems/vertical_pipes/unCaDeviceVerticalPipe.h"

class TCaElectricVerticalPipe : public TCaDeviceVerticalPipe {
    CA_CLASS(TCaElectricVerticalPipe, TCaDeviceVerticalPipe)
public:
    static QString Speciality() { return QStringLiteral("电气"); }

    // One soft pipe per device in a suspended ceiling, from the soft-pipe set.
    std::unique_ptr<TCaBaseComponent> CreateVerticalSubComponent(TObject* ACompSet,
        TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp, const TQuerySameSubHandleMode& AQuery,
        bool& AStop, QString& ALoopIDPath, QString& AErrMsg, bool AIsDoOnlyOnePipe) override;
    // "终点标高" only when the line snaps the device point within 15 screen pixels.
    void SetSlantStartEndPointHeightExpr(TObject* ADeviceComp, TObject* APipeComp, TObject* AVerticalComp) override;
    using TCaBaseVerticalPipe::SetSlantStartEndPointHeightExpr;
    // Nothing without the current speciality's rules.
    void SetResvLen(TObject* ADevice, TObject* AVerSubComp, QStringList& AOperList) override;

    // An electric line of a wired conduit or wiring run to a device in a suspended ceiling.
    static bool IsNeedChangeSoftPipe(TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp);
    // The soft pipe follows the line's wire count only when this is false.
    static bool IsNeedSynchronismSoftPipe(TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp);
    // The soft-pipe set of a line's set: a copy for suspended ceilings named by the naming rules,
    // found in ASet's list by that name or added to it.
    static TCaComponentSet* GetSoftPipeCompSet(TCaComponentSet* ASet);
    // The end-elevation text for a device point at ADistance along the line.
    static QString SlantEndHeightExpr(double ADistance);
    // Whether the box marker goes with a cable's reserved length AResult: only when it differs
    // from the rule value ARuleValue (as numbers when both are numbers, else as texts).
    static bool CableResultDiffers(const QString& AResult, const QString& ARuleValue);
    // The reserved length a dropped vertical pipe hands to its line (with the box marker; for
    // cables only when it differs from the cable-head rule of ARules).
    static QString GetVerSubCompResvLen(TCaBaseComponent* AComp, TCaResvLenRuleList* ARules);

protected:
    bool ChooseCompSet(TObject*& ACompSet, TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp,
        bool& ATrayMode) override;
    void AfterVerticalAdded(TCaBaseComponent* APipeComp, TCaBaseComponent* AVerticalComp) override;
    bool CopiesWireCount(TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp, bool AIsDoOnlyOnePipe) override;
    void BeforeVerticalDropped(TCaBaseComponent* APipeComp, TCaBaseComponent* AVerticalComp) override;
    // The cable test of the box marker.
    virtual bool TestsCableMarker() const { return true; }
};

class TCaWeakCurrentVerticalPipe : public TCaElectricVerticalPipe {
    CA_CLASS(TCaWeakCurrentVerticalPipe, TCaElectricVerticalPipe)
public:
    static QString Speciality() { return QStringLiteral("弱电"); }

    // A weak-current device drawn as a point.
    bool DeviceCanCreateVerticalPipe(TObject* ADevice, TObject* AShape) override;
    // Any line, to a weak-current device.
    bool CanCreateVerticalPipe(TObject* APipeComp, TObject* ADeviceComp) override;
    std::unique_ptr<TCaBaseComponent> CreateVerticalSubComponent(TObject* ACompSet,
        TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp, const TQuerySameSubHandleMode& AQuery,
        bool& AStop, QString& ALoopIDPath, QString& AErrMsg, bool AIsDoOnlyOnePipe) override;
    void SetSlantStartEndPointHeightExpr(TObject* ADeviceComp, TObject* APipeComp, TObject* AVerticalComp) override;
    using TCaBaseVerticalPipe::SetSlantStartEndPointHeightExpr;
    void SetResvLen(TObject* ADevice, TObject* AVerSubComp, QStringList& AOperList) override;

protected:
    bool CopiesWireCount(TCaBaseComponent*, TCaBaseComponent*, bool) override { return true; }
    bool TestsCableMarker() const override { return false; }
};
