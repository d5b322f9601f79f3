#pragma once
// The vertical-pipe rules of the specialities as the components use them: an abstract rules
// object per speciality and the factory that makes one by speciality. The rules hold no data:
// an instance only carries its class and lives for one caller's use. The systems' rules
// register their classes; nothing is registered here.
#include "BusiModel/foundation/unClassRegistry.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TCaBaseComponent;
class TCaDigitizerShape;
class TCaCompParam;
class TCaResvLenRuleList;

// Asks the user a question; true means yes. Setting AStop asks the caller to end a series.
using TQuerySameSubHandleMode = std::function<bool(const QString& AMsg, bool& AStop)>;

class TCaBaseVerticalPipe : public TObject {
    CA_CLASS(TCaBaseVerticalPipe, TObject)
    CA_ABSTRACT(TCaBaseVerticalPipe)
public:
    virtual bool LineCanCreateVerticalPipe(TObject* ALine, TObject* AShape) = 0;
    virtual bool DeviceCanCreateVerticalPipe(TObject* ADevice, TObject* AShape) = 0;
    // Whether components of the component set can feed vertical pipes; none by default.
    virtual bool LineCanCreateVerticalPipe(TObject*) { return false; }
    // Whether this pipe and device may be joined.
    virtual bool CanCreateVerticalPipe(TObject* APipeComp, TObject* ADeviceComp)
    {
        return APipeComp && ADeviceComp;
    }
    // The code of the pipe-length parameter.
    virtual QString GetPipeLengthFieldName() const = 0;
    // The length expression in ABaseUnit (empty: "m"); empty when the rules give none.
    virtual QString GetPipeLengthExpr(TCaBaseComponent*, TCaBaseComponent*, const QString&)
    {
        return QString();
    }
    // A new vertical sub-component owned by the caller from ACompSet (none: the pipe's set),
    // with ALoopIDPath set to the pipe's loop; none with the reason in AErrMsg.
    virtual std::unique_ptr<TCaBaseComponent> CreateVerticalSubComponent(TObject* ACompSet,
        TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp, const TQuerySameSubHandleMode& AQuery,
        bool& AStop, QString& ALoopIDPath, QString& AErrMsg, bool AIsDoOnlyOnePipe)
        = 0;

    // Adds at most one vertical sub-component to the device for the pipe of the line shape.
    // True when the pair was processed (also when the pipe was dropped for zero length).
    bool AddVerticalSubCompToDeviceComp(TObject* ACompSet, TCaBaseComponent* ADeviceComp, TObject* ALineShape,
        const TQuerySameSubHandleMode& AQuery, bool& AStop, QString& AErrMsg, bool AAllowZeroLength,
        bool AIsDoOnlyOnePipe);
    // Interactive: the pipe's own set, zero lengths kept.
    bool AddVerticalSubCompToDeviceComp(TCaBaseComponent* ADeviceComp, TObject* ALineShape,
        const TQuerySameSubHandleMode& AQuery, bool& AStop, QString& AErrMsg, bool AIsDoOnlyOnePipe);
    // Automatic: no questions, zero lengths dropped, messages discarded.
    bool AddVerticalSubCompToDeviceComp(
        TObject* ACompSet, TCaBaseComponent* ADeviceComp, TObject* ALineShape, bool AIsDoOnlyOnePipe);
    // The same for a known pipe component (what the overloads do once the line shape gave it).
    virtual bool AddVerticalSubCompForPipe(TObject* ACompSet, TCaBaseComponent* ADeviceComp,
        TCaBaseComponent* APipeComp, const TQuerySameSubHandleMode& AQuery, bool& AStop, QString& AErrMsg,
        bool AAllowZeroLength, bool AIsDoOnlyOnePipe);
    // The component of a drawn line: its section shape's owner's owner; none at a missing step.
    static TCaBaseComponent* GetPipeCompByLineShape(TObject* ALineShape);
    virtual void SetVerticalPipeLengthExpr(TObject* ALine, TObject* ADevice, TObject* AVerSubComp) = 0;
    virtual void SetStartEndPointHeightExpr(TObject* ALine, TObject* ADevice, TObject* AVerSubComp) = 0;
    virtual void SetVerticalPipeRelativeParamExpr(TObject* ALine, TObject* ADevice, TObject* AVerSubComp) = 0;
    // The wires under the device take the rule texts of the project's current speciality, else
    // of the speciality the device's set was copied from; nothing without a project.
    virtual void SetResvLen(TObject* ADevice, TObject* AVerSubComp, QStringList& AResvLen);
    // The project's reserved-length rules of the current speciality; none without them.
    static TCaResvLenRuleList* CurrentResvLenRules(TObject* AComp);

protected:
    // The steps of the procedure that differ per speciality.
    virtual void CopyFromPipe(TCaBaseComponent*, TCaBaseComponent*) { }
    virtual void AdjustLength(TCaBaseComponent*, TCaBaseComponent*) { }
    // The vertical length; 0 without the length parameter.
    virtual double GetVerticalLength(TCaBaseComponent* AVerticalComp);
    virtual void AfterVerticalKept(TCaBaseComponent*, TCaBaseComponent*) { }
    // What a dropped vertical pipe leaves on its pipe.
    virtual void BeforeVerticalDropped(TCaBaseComponent*, TCaBaseComponent*) { }

public:
    // --- Expression pieces ------------------------------------------------------------------
    // [关联管!X]
    static QString PipeRef(const QString& ACode);
    // [父构件!X], with one more "父构件!" per further level.
    static QString ParentRef(const QString& ACode, int ALevels = 1);
    // /[单位换算系数]
    static QString UnitDivision();
    // The device's parameter X in ABaseUnit (empty: "m"): empty without the parameter; the
    // unit division follows unless the rate from ABaseUnit to its units is within 0.01 of 1.
    static QString GetDeviceParamRef(
        const TCaBaseComponent* ADeviceComp, const QString& ACode, const QString& ABaseUnit);

    // --- Shared operations ------------------------------------------------------------------
    // The reserved-length rule text as an expression: every "高" and "宽" becomes the device's
    // height and width references, climbing ALevels owners; other texts stay unchanged.
    static QString ResvLenRuleToExpr(const QString& ARuleText, int ALevels);
    // Owner levels from ALineComp up to ADeviceComp: 1 for a direct sub-component.
    static int OwnerLevelsTo(const TCaBaseComponent* ALineComp, const TCaBaseComponent* ADeviceComp);
    // The reserved-length rule text for the three keys: the operation value when the rules give
    // operations for AKeyFirst (filling AOperList), else the table's text; empty without rules.
    static QString GetResvLenRuleText(TCaResvLenRuleList* ARules, const QString& AKeyFirst, const QString& AKeyMiddle,
                                      const QString& AKeyLast, QStringList& AOperList);
    // The reserved lengths from ARules: a wire under the device gets the rule text of (its
    // sub-class, the device's category, the device's sub-class), then its sub-components alike.
    static void SetResvLenByRules(TCaResvLenRuleList* ARules, TCaBaseComponent* ADeviceComp, TCaBaseComponent* ALineComp,
                                  QStringList& AOperList);
    // A wire: the component's own test; for other kinds "预留长度" and a wire, cable or busbar
    // parameter, or sub-class "滑触线".
    static bool IsWireComp(const TCaBaseComponent* AComp);
    // Writes ARuleText (as rewritten above) to ALineComp's "预留长度"; false without the parameter
    // or with an empty rule text.
    static bool ApplyResvLenRuleText(
        TCaBaseComponent* ADeviceComp, TCaBaseComponent* ALineComp, const QString& ARuleText);

    // The elevations by the pipe's direction: the slanted form for a slanted pipe, else the
    // straight one.
    void SetElevationExprs(TObject* APipeComp, TObject* ADeviceComp, TObject* AVerticalComp);
    // Elevations on a slanted pipe from the drawn shapes: the first point of the device's and the
    // first segment of the pipe's (as below); only "起点标高" without drawn shapes.
    virtual void SetSlantStartEndPointHeightExpr(TObject* ADeviceComp, TObject* APipeComp, TObject* AVerticalComp);
    // The drawn shape of the component's first section; none when none.
    static TCaDigitizerShape* FirstShapeOf(TCaBaseComponent* AComp);
    // The first point of the device's drawn shape and the first (and second) of the pipe's;
    // false when one is missing.
    static bool FirstPoints(TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp, TGPointF& ADevicePt,
        TGPointF& ALineP1, TGPointF* ALineP2 = nullptr);
    // Elevations of a vertical pipe on a slanted pipe: "起点标高" is the device's install height;
    // "终点标高" is written only when the device point lies on the pipe's first segment (AP1-AP2).
    // ADistance is the scaled plane distance from AP1 to the device point.
    static void SetSlantStartEndPointHeightExpr(const TGPointF& ADevicePt, const TGPointF& AP1,
        const TGPointF& AP2, double ADistance, TCaBaseComponent* AVerticalComp);
    // The end-elevation text of the above; empty when the device point is off the segment.
    static QString SlantEndPointHeightExpr(
        const TGPointF& ADevicePt, const TGPointF& AP1, const TGPointF& AP2, double ADistance);

    // The plane distance of AP1 and AP2 with x and y scaled by the current blueprint of the
    // pipe's project; 0 without a point, a project or a current blueprint.
    static double GetSlantDistance(TCaBaseComponent* APipeComp, const TGPointF* AP1, const TGPointF* AP2);

    // Cable heads: an integer n becomes n + 1, an empty text "1", any other text stays.
    static QString IncCableHeadText(const QString& AText);
    // Counts one more cable head on ATarget (pipe sub-class "电缆") or on ATarget's first
    // sub-component with "电缆型号" (sub-class "电缆导管"); false for other sub-classes.
    static bool AddCableHeadCount(
        TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp, TCaBaseComponent* ATarget);

    // Whether a wire needs a terminal block: its model ("导线型号", else "配线型号"), when it has
    // one, upper-cased in AModels, and its size ("导线规格", else "配线规格") a number
    // at least AMinNorm and above 0. ASpec gets the size parameter found.
    static bool WireNeedTerminal(const TCaBaseComponent* AWire, double AMinNorm, const QStringList& AModels,
        TCaCompParam** ASpec = nullptr);
    // The wire's "根数" expression into the terminal's "导线数量", silently.
    static void CopyWireCount(const TCaBaseComponent* AWire, TCaBaseComponent* ATerminal);

    // A vertical pipe counts no pipe clips ("是否计算管卡" "否"), and its first sub-component
    // loses "工程量" (its summary entry, owners and project follow).
    static void ClearPipeClipAndQuantity(TCaBaseComponent* AVerticalComp);

    // The shape is a digitizer shape drawn as a line.
    static bool IsLineShape(TObject* AShape);
    // The shape is drawn as a point and the device lies horizontally.
    static bool IsPointDevice(TObject* ADeviceComp, TObject* AShape);
    // Both components given, their specialities equal without regard to case.
    static bool SameSpeciality(TObject* APipeComp, TObject* ADeviceComp);

    // --- Reading and writing the components' parameters -----------------------------------------
    static TCaCompParam* ParamOf(const TCaBaseComponent* AComp, const QString& ACode);
    // Empty without the parameter.
    static QString ExprOf(const TCaBaseComponent* AComp, const QString& ACode);
    static QString SubClassOf(const TCaBaseComponent* AComp);
    static QString CategoryOf(const TCaBaseComponent* AComp);
    // A conduit: the component's own test; for other kinds "预留长度" and "导管材质" or "配管材质".
    static bool IsPipeComp(const TCaBaseComponent* AComp);
    // Sets a parameter's expression (and default expression), when the component has it.
    static bool SetExprIfHas(
        TCaBaseComponent* AComp, const QString& ACode, const QString& AExpr, bool AAlsoDefault = false);
};

// One registration of the factory.
struct TVerticalPipeFormat {
    QString Speciality;
    const TClassRef* VerticalPipeClass = nullptr;
};

// Rules classes by the speciality each serves, sorted by character code.
class TCaVerticalPipeFactory : public TObject {
public:
    static TCaVerticalPipeFactory& GetInstance();
    // The sorted index of the new registration; -1 when the speciality is registered already
    // (nothing changes) or AClass is not a rules class.
    int RegisterClass(const TClassRef* AClass, const QString& ASpeciality);
    template <class T> int RegisterVerticalPipe(const QString& ASpeciality)
    {
        return RegisterClass(T::StaticClass(), ASpeciality);
    }
    void UnregisterClass(const QString& ASpeciality);
    int Count() const { return int(FClassList.size()); }
    // -1 when absent.
    int IndexOfSpeciality(const QString& ASpeciality) const;
    QString GetSpeciality(int AIndex) const;
    // A new rules object of the class registered for the speciality (compared exactly);
    // none when no class serves it.
    std::unique_ptr<TCaBaseVerticalPipe> CreateVerticalPipeInstanceBySpeciality(
        const QString& ASpeciality) const;

private:
    // The index by halving search, or -1 with AInsertAt set to the sorted place.
    int Search(const QString& ASpeciality, int& AInsertAt) const;
    std::vector<TVerticalPipeFormat> FClassList;
};
