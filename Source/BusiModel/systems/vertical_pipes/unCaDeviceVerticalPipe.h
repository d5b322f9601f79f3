#pragma once
// What the vertical-pipe rules of the electric, weak-current, HVAC and other specialities
// share: the procedure that adds a vertical sub-component to a device, the length and
// elevation expressions by laying method, the reserved lengths by the project's rules. Each
// speciality's class changes the steps named below.
#include "BusiModel/components/unCaVerticalPipe.h"

class TCaComponentSet;
class TCaProject;

class TCaDeviceVerticalPipe : public TCaBaseVerticalPipe {
    CA_CLASS(TCaDeviceVerticalPipe, TCaBaseVerticalPipe)
    CA_ABSTRACT(TCaDeviceVerticalPipe)
public:
    bool LineCanCreateVerticalPipe(TObject* ALine, TObject* AShape) override;
    bool LineCanCreateVerticalPipe(TObject* APipeCompSet) override;
    bool DeviceCanCreateVerticalPipe(TObject* ADevice, TObject* AShape) override;
    bool CanCreateVerticalPipe(TObject* APipeComp, TObject* ADeviceComp) override;
    QString GetPipeLengthFieldName() const override { return QStringLiteral("管线长度"); }
    // By the laying method of the line: ceiling, floor, or empty for other methods.
    QString GetPipeLengthExpr(
        TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp, const QString& ABaseUnit) override;
    // From the set (none: the line's), not yet owned by the device.
    std::unique_ptr<TCaBaseComponent> CreateVerticalSubComponent(TObject* ACompSet,
        TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp, const TQuerySameSubHandleMode& AQuery,
        bool& AStop, QString& ALoopIDPath, QString& AErrMsg, bool AIsDoOnlyOnePipe) override;
    void SetVerticalPipeLengthExpr(TObject* APipeComp, TObject* ADeviceComp, TObject* AVerticalComp) override;
    void SetStartEndPointHeightExpr(TObject* APipeComp, TObject* ADevComp, TObject* AVerticalComp) override;
    void SetVerticalPipeRelativeParamExpr(
        TObject* APipeComp, TObject* ADeviceComp, TObject* AVerticalComp) override;

    bool AddVerticalSubCompForPipe(TObject* ACompSet, TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp,
        const TQuerySameSubHandleMode& AQuery, bool& AStop, QString& AErrMsg, bool AAllowZeroLength,
        bool AIsDoOnlyOnePipe) override;

    // --- Shared pieces --------------------------------------------------------------------------
    // The open project: the drawing controller's, else the component's root; none without one.
    static TCaProject* ProjectOf(TCaBaseComponent* AComp);
    // The component set a component was made from; none when none.
    static TCaComponentSet* CompSetOf(TCaBaseComponent* AComp);
    // The reserved-length text that a dropped vertical pipe hands to its line: of the first
    // non-pipe component, depth first, with a result; with the box marker when AWithMarker and
    // its expression has one.
    static QString FirstResvLenResult(TCaBaseComponent* AComp, bool AWithMarker);
    // Appends AText ("+0.3") to the reserved length of the line and its sub-components; a pipe
    // is left alone.
    static void AddResvLenToLine(TCaBaseComponent* AComp, const QString& AText);
    // The reserved length of the line and its sub-components becomes AText; a pipe is left alone.
    static void SetLineResvLen(TCaBaseComponent* AComp, const QString& AText);
    // The automatic name of a set by the naming rules, from its first template; empty when no
    // rule names it.
    static QString AutoNameOf(TCaComponentSet* ASet);
    // A copy of ASet without components (the caller owns it).
    static std::unique_ptr<TCaComponentSet> CopyCompSet(TCaComponentSet* ASet);
    // The vertical pipe's "配线形式" takes the line's.
    static void CopyWiringForm(TCaBaseComponent* APipeComp, TCaBaseComponent* AVerticalComp);

protected:
    // The steps that differ per speciality.
    // The length field the line's vertical pipes use.
    virtual QString LengthFieldFor(TCaBaseComponent*) { return GetPipeLengthFieldName(); }
    // The length parameter of the vertical pipe; none when none.
    virtual TCaCompParam* LengthParamOf(TCaBaseComponent* AVerticalComp, TCaBaseComponent* APipeComp);
    // "起点标高" above the device when the vertical pipe has no length parameter.
    virtual QString StartHeightWithoutLength(TCaBaseComponent*) { return QString(); }
    // Whether the pair is taken; a refused pair makes nothing.
    virtual bool AcceptPair(TCaBaseComponent* APipeComp, TCaBaseComponent* ADeviceComp);
    // The set to make the vertical pipe from; false to refuse. ATrayMode: laid along a tray.
    virtual bool ChooseCompSet(TObject*& ACompSet, TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp,
        bool& ATrayMode);
    // Right after the vertical pipe joined the device (not in tray mode).
    virtual void AfterVerticalAdded(TCaBaseComponent*, TCaBaseComponent*) { }
    // After the elevations were written.
    virtual void AfterHeightsSet(TCaBaseComponent*, TCaBaseComponent*) { }
    // Whether the line's wire count is copied.
    virtual bool CopiesWireCount(TCaBaseComponent*, TCaBaseComponent*, bool) { return true; }
    // At the end of a refresh, after the elevations.
    virtual void AfterRefresh(TCaBaseComponent* APipeComp, TCaBaseComponent* ADeviceComp,
        TCaBaseComponent* AVerticalComp);
};
