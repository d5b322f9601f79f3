#pragma once
// The vertical-pipe rules of water supply and drainage ("给排水").
#include "BusiModel/components/unCaVerticalPipe.h"

class TCaBaseComponent;
class TCaComponentSet;

enum TWaterTrapKind : quint8 { wtkS, wtkP, wtkOther };
enum TWaterToiletKind : quint8 { wtkSquat, wtkSeated, wtkOtherToilet };

class TCaWaterVerticalPipe : public TCaBaseVerticalPipe {
    CA_CLASS(TCaWaterVerticalPipe, TCaBaseVerticalPipe)
public:
    static QString Speciality() { return QStringLiteral("给排水"); }

    bool LineCanCreateVerticalPipe(TObject* ALine, TObject* AShape) override;
    bool LineCanCreateVerticalPipe(TObject* APipeCompSet) override;
    bool DeviceCanCreateVerticalPipe(TObject* ADevice, TObject* AShape) override;
    bool CanCreateVerticalPipe(TObject* APipeComp, TObject* ADeviceComp) override;
    QString GetPipeLengthFieldName() const override { return QStringLiteral("垂直长度"); }
    QString GetPipeLengthExpr(
        TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp, const QString& ABaseUnit) override;
    std::unique_ptr<TCaBaseComponent> CreateVerticalSubComponent(TObject* ACompSet,
        TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp, const TQuerySameSubHandleMode& AQuery,
        bool& AStop, QString& ALoopIDPath, QString& AErrMsg, bool AIsDoOnlyOnePipe) override;
    void SetVerticalPipeLengthExpr(TObject* APipeComp, TObject* ADeviceComp, TObject* AVerticalComp) override;
    void SetStartEndPointHeightExpr(TObject* APipeComp, TObject* ADevComp, TObject* AVerticalComp) override;
    void SetVerticalPipeRelativeParamExpr(
        TObject* APipeComp, TObject* ADeviceComp, TObject* AVerticalComp) override;

protected:
    void AfterVerticalKept(TCaBaseComponent* APipeComp, TCaBaseComponent* AVerticalComp) override;
    void BeforeVerticalDropped(TCaBaseComponent* APipeComp, TCaBaseComponent* AVerticalComp) override;

public:
    // Pipe and device tests.
    static bool IsDrainPipe(const TCaBaseComponent* APipe);
    static bool IsSupplyPipe(const TCaBaseComponent* APipe);
    static bool IsGasPipe(const TCaBaseComponent* APipe);
    static bool IsWaterEquipment(const TCaBaseComponent* ADevice);
    static bool IsDrainAccessory(const TCaBaseComponent* ADevice);
    static bool IsToilet(const TCaBaseComponent* ADevice);
    // Whether the result of the device's "构件类型" contains one of AWords.
    static bool DeviceTypeContains(const TCaBaseComponent* ADevice, const QStringList& AWords);
    static TWaterTrapKind GetTrapKind(const TCaBaseComponent* ADevice);
    static TWaterToiletKind GetToiletKind(const TCaBaseComponent* ADevice);
    // The result of "是否带存水弯" is "是".
    static bool HasTrap(const TCaBaseComponent* ADevice);

    // The nominal diameter the device needs on the pipe; empty when any will do.
    static QString GetDeviceNominalDiameter(const TCaBaseComponent* ADevice, const TCaBaseComponent* APipe);
    // The name of the set of diameter ANeeded made from a set named ASetName whose template has
    // diameter AHas: every AHas replaced (any case); empty when AHas is empty or not in the name.
    static QString DiameterSetName(const QString& ASetName, const QString& AHas, const QString& ANeeded);

    // The set whose templates have the diameter the device needs: ASet itself, a set of its
    // list named for that diameter, or a new copy of ASet under that name.
    static TCaComponentSet* GetDiameterCompSet(TCaComponentSet* ASet, const TCaBaseComponent* ADevice,
                                               const TCaBaseComponent* APipe);
    // The calculated "公称管径D_0" of the set's vertical template; empty without one.
    static QString GetTemplateDiameter(const TCaComponentSet* ASet);

    // Empty for a pipe (AIsPipe); else the result of "预留长度", else the first sub-component's.
    static QString GetVerSubCompResvLen(const TCaBaseComponent* AComp, bool AIsPipe = false);
    // AText as "预留长度" of AComp and its sub-components.
    static void SetLineCompResvLen(TCaBaseComponent* AComp, const QString& AText);
};
