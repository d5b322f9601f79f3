#pragma once
// The project and the blueprint as the model items see them. The project root itself is
// built with the project; items reach it only through these interfaces of their root.
#include "BusiModel/foundation/unObject.h"
#include <QString>
#include <QStringList>
#include <vector>

enum TPrjStatus : quint8 { psRunning, psLoading, psSaving, psBackUp, psBusy, psError };

struct ICaProject {
    virtual ~ICaProject() = default;
    // Stores the dirty flag and fires the project's dirty-changed event when it changes.
    virtual void SetDirty(bool Value) = 0;
    virtual TPrjStatus GetPrjStatus() const = 0;
    // Stores the status and writes its number to "TmpData/PrjStatus.mf" of the project folder.
    virtual void SetPrjStatus(TPrjStatus Value) = 0;
    // File-format version of the project file being read or last read ("1.00.0022").
    virtual QString GetFileVer() const = 0;
    // The ID-path index (a TCaItemIDPathHash).
    virtual TObject* GetHashObject() = 0;
    // Marks an identifier as used so that the generator never hands it out.
    virtual void SetIDBit(qint64 id) = 0;
    virtual QString GetPrjName() const = 0;
    virtual void SetPrjName(const QString& Value) = 0;
    virtual QString GetListLib() const = 0;
    virtual QString GetResvLenLib() const = 0;
    // The business-type tree (its floor list gives the floor counts).
    virtual TObject* GetCompTypeList() const = 0;

    // --- What the component model asks of its project ---------------------------------
    // The project type text ("V2.7.0版本及以后" for projects of the newer rules).
    virtual QString GetPrjType() const = 0;
    // True when the project was read from an old project file.
    virtual bool IsOldPrjFile() const = 0;
    // The project folder (the load/save path) with a trailing "/".
    virtual QString GetPrjPath() const = 0;
    // The project's length unit name ("毫米" in a new project).
    virtual QString GetPrjUnits() const = 0;
    // The code of the current speciality.
    virtual QString GetCurPrjSpec() const = 0;
    // The project's lists; none while the project has no such list.
    virtual TObject* GetBluePrintList() const = 0;
    virtual TObject* GetComponentList() const = 0;
    virtual TObject* GetComponentSetList() const = 0;
    virtual TObject* GetCompSummaryList() const = 0;
    virtual TObject* GetQDDEItemList() const = 0;
    // The loop list of a speciality; none for a speciality without one.
    virtual TObject* GetLoopList(const QString& ASpec) const = 0;
    // The classification of the business-type tree (speciality codes compared ignoring the
    // case of A to Z); none when there is no such element.
    virtual TObject* GetSameCompSpec(const QString& ASpec) const = 0;
    virtual TObject* GetSameCompCategory(const QString& ASpec, const QString& ACategory) const = 0;
    virtual TObject* GetSameCompSubClass(const QString& ASpec, const QString& ACategory,
                                         const QString& ASubClass) const = 0;
    // The project's set of the same name (ignoring case) with the same templates; none when none.
    virtual TObject* GetSameCompSet(TObject* ACompSet) const = 0;
    // A component's points changed (AOperator: a TOperator value), so that its vertical pipes follow.
    virtual void NotifyCompVerticalPipeChange(TObject* AComponent, double APointX, double APointY,
                                              quint8 AOperator) = 0;
    // The reserved-length rules the components read.
    virtual QString GetRuleDuctAutoDecWindValue(const QString& HostCategory, const QString& Value) = 0;
    // AMinWireNorm is set to 6 first; false when there is no rule list or no integer rule.
    virtual bool GetRuleGenTerminalsMinWireNorm(qint32& AMinWireNorm, const QString& ASpec) = 0;
    virtual void GetRuleGenTerminalsNeedCalculateWireSize(QStringList& AWireSizes, const QString& ASpec) = 0;
    // Metres; -1 without a rule list for the component's speciality or outside a budget project.
    virtual double GetRuleGenOverHeightStandard(TObject* AComponent) = 0;
    // The reserved-length rule list (a TCaResvLenRuleList) of the speciality, of the current one
    // when ASpec is empty; none without rules.
    virtual TObject* GetResvLenRuleListOf(const QString& ASpec) const
    {
        (void)ASpec;
        return nullptr;
    }

    // While a file is read: AItem, an item directly under the project, read AID. Answers the
    // other item directly under the project that read the same ID in this read; none when none.
    virtual TObject* NoteRootItemID(quint32 AID, TObject* AItem)
    {
        (void)AID;
        (void)AItem;
        return nullptr;
    }

    // The component current in the drawing view; none when there is none.
    virtual TObject* GetCurrentComponent() const = 0;

    // --- The rest of the project's operations ------------------------------------------
    // The version of the program that wrote the file read.
    virtual QString GetEXEVer() const = 0;
    // The file version (as GetFileVer).
    virtual QString GetFileVersion() const = 0;
    // True when the project type is exactly "V2.7.0版本及以后".
    virtual bool PrjIsBudget() const = 0;
    // The speciality list's loop equal to ALoop; none when none.
    virtual TObject* GetSameLoop(TObject* ALoop) const = 0;
    virtual void SetCurPrjSepc(const QString& Value) = 0;
    // Every summary loses its link to a library summary.
    virtual void BeforeSysCompSummartDel() = 0;
    // Fires the project's loop-change event.
    virtual void NotifyLoopChange() = 0;
    virtual TObject* GetCaPrjSurvey() const = 0;
    virtual TObject* GetCADBufferList() const = 0;
    // The loop list of a speciality code (as GetLoopList).
    virtual TObject* GetSpecLoopList(const QString& ASpec) const = 0;
    virtual QString GetCostPattern() const = 0;
    // Tells every attached form that binds its data in a worker thread to stop.
    virtual void NotifyStopUpdateFrm() = 0;
};

class TCaBaseItem;

// The file version text of the project that is the item's root; empty without a root or when
// the root is no project.
QString GetProjectVersionText(TCaBaseItem* AItem);

// One floor of the project.
struct ICaFloor {
    virtual ~ICaFloor() = default;
    // The floor code text.
    virtual QString GetFloor() const = 0;
    // "其它层" names the floor of other items.
    virtual QString GetFloorName() const = 0;
    // Metres.
    virtual double GetHeight() const = 0;
    // The number of storeys the floor stands for.
    virtual qint32 GetNum() const = 0;
};

// Told before a component is deleted (the component list and the project).
struct ICaComponentListener {
    virtual ~ICaComponentListener() = default;
    virtual void ComponentBeforeDelete(TObject* AComponent) = 0;
};

// The floor counts of the business-type tree that GetCompTypeList gives, from its floor list.
struct ICaFloorCounts {
    virtual ~ICaFloorCounts() = default;
    // Storeys of all floors (a floor "3-9" counts 7).
    virtual int FetchFloors() const = 0;
    // Storeys below 0 among them.
    virtual int FetchBaseMentFloors() const = 0;
};

// The floor list of the business-type tree (a TCaFloorList) as the tree uses it.
struct ICaFloorList {
    virtual ~ICaFloorList() = default;
    // An empty list takes a copy of the source floor list; otherwise copies of the source's
    // floors whose codes it lacks are appended.
    virtual void MergeProperties(const TObject* Src) = 0;
};

// The project's blueprint list (GetBluePrintList).
struct ICaBluePrintList {
    virtual ~ICaBluePrintList() = default;
    // The blueprint shown in the drawing view (an ICaBluePrint); none when none.
    virtual TObject* GetCurBluePrint() const = 0;
    // The names of the blueprints with those ID paths, in that order; a path of no blueprint
    // gives no name.
    virtual QStringList IDPathLstToNameLst(const QStringList& AIDPathLst) const = 0;
};

struct ICaBluePrint {
    virtual ~ICaBluePrint() = default;
    virtual double GetHorizontalScale() const = 0;
    virtual double GetVerticalScale() const = 0;
    virtual double UpdateToNewFileVer(double AVal, bool IsScale) const = 0;

    // --- The blueprint's floor ----------------------------------------------------------
    // None when the blueprint has no floor.
    virtual ICaFloor* GetFloor() const = 0;
    // The floor's height in metres, 0 without a floor.
    virtual double GetFloorHeight() const = 0;

    virtual void SetHorizontalScale(double Value) = 0;
    virtual void SetVerticalScale(double Value) = 0;
    // Whether the scale was set (a new page has none).
    virtual bool IsHorizontalScaleSetted() const = 0;
    virtual bool IsVerticalScaleSetted() const = 0;
    virtual QString GetLengthUnits() const = 0;
    virtual QString GetAreaUnits() const = 0;
    // The decimal exponent to which real lengths and areas are rounded.
    virtual int GetPrecision() const = 0;
    // The page is a CAD drawing.
    virtual bool IsCAD() const = 0;
    virtual TObject* GetCurShape() const = 0;
    virtual bool HasSelectedShape() const = 0;
    // The first digitised shape of the page whose label has that ID path; none when none.
    virtual TObject* GetBaseShapeByLabelIdPath(const QString& ALabelIdPath) const = 0;
    // After a point of one of the page's shapes was deleted: a digitised shape left without
    // points leaves the page.
    virtual void BaseShapeAfterDeletePoint(TObject* AShape) = 0;
    // The location name of the region picked at the point's position; empty when none.
    virtual QString GetPointLocation(TObject* APointObj, double AMagnification) = 0;
    // The name and location of a point component at the position, else the name of the
    // region holding it, else "-".
    virtual QString GetLocationAndCompName(double AX, double AY) = 0;
    // Fills AStrList with the ID paths of the page's regions that hold every point of
    // APointList (inside or on the edge); whether it found any.
    virtual bool GetCompRegionShapeList(TObject* APointList, QStringList& AStrList) = 0;
};
