#pragma once
// The vertical-pipe rules of the fire-fighting speciality ("消防").
#include "BusiModel/components/unCaVerticalPipe.h"

class TCaBaseComponent;
class TCaBasePrjComp;

// Laying-method kinds of "敷设方式".
enum TFireLayModeKind : quint8 { flmCeiling, flmFloor, flmOther };

class TCaFireControlVerticalPipe : public TCaBaseVerticalPipe {
    CA_CLASS(TCaFireControlVerticalPipe, TCaBaseVerticalPipe)
public:
    static QString Speciality() { return QStringLiteral("消防"); }
    static TFireLayModeKind GetLayModeKind(const QString& ALayCode);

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
    // Nothing at all without the current speciality's rules.
    void SetResvLen(TObject* ADevice, TObject* AVerSubComp, QStringList& AResvLen) override;

protected:
    void CopyFromPipe(TCaBaseComponent* APipeComp, TCaBaseComponent* AVerticalComp) override;
    double GetVerticalLength(TCaBaseComponent* AVerticalComp) override;
    void BeforeVerticalDropped(TCaBaseComponent* APipeComp, TCaBaseComponent* AVerticalComp) override;

public:
    // The line is a fire pipe ("消防管") drawn as a line.
    static bool LineIsFirePipe(TObject* APipeComp, TObject* ALineShape);
    // The set is of fire pipes drawn as lines, horizontal or slanted.
    static bool LineIsFirePipe(TObject* APipeCompSet);
    // A hydrant box or indoor hydrant drawn as a point.
    static bool DeviceIsFireHydrant(TObject* ADeviceComp, TObject* ADeviceShape);
    static bool CanCreateFireVerticalPipe(TObject* APipeComp, TObject* ADeviceComp);

    // The reserved length a dropped vertical pipe hands to its line: empty for a pipe
    // component (AIsPipe), else the result of "预留长度" (marked "{箱体半周长预留}" when its
    // expression is so marked), else the first sub-component's that gives one.
    static QString GetVerSubCompResvLen(const TCaBaseComponent* AComp, bool AIsPipe = false);
    // Appends AText (as "+0.3") to the reserved length of AComp and its sub-components.
    static void AddResvLenToLineComp(TCaBaseComponent* AComp, const QString& AText);
    // The reserved-length text once AText is added onto AOld: "0" counts as empty, a leading "+"
    // goes, a text starting with "-" becomes "0".
    static QString AddResvLenText(const QString& AOld, const QString& AText);
};
