#pragma once
// The component and its section shape as the shapes see them. The component library builds
// on the geometry, so the shapes reach the component only through these interfaces; the
// component classes implement them.
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unCaShapeIntf.h"
#include <QString>

// The parameter expressions of a component by parameter code.
struct ICaParamExprList {
    virtual ~ICaParamExprList() = default;
    // The expression text of the parameter with that code; empty when there is none.
    virtual QString GetParamExprByCode(const QString& ACode) const = 0;
};

// How a component is drawn.
enum TDigitizerType : quint8 { tdtNone, tdtPoint, tdtLines, tdtSegment, tdtArea, tdtNote, tdtUnDefine };

class TObjectList;

// The project component (and the template component), in the order its users know it. Its
// shadow notices (the six of ICaNotifyShadowShape) are passed on to its shadow sections.
// The shape lists keep extents built from the icon's size (GetIconFile), GetIsWiderLine,
// GetShapeLineWidth and GetIsCrossingPipe: an implementation moves the geometry generation
// (BumpGeometryGeneration, unCaGeometryGeneration.h) whenever one of those answers changes.
struct ICaComponent : ICaNotifyShadowShape {
    // The colour of the component set (a Windows colour); 0 without one.
    virtual TColor GetDigitizerColor() const = 0;
    virtual QString GetDigitizerName() const = 0;
    virtual QString GetID() const = 0;
    virtual TDigitizerType GetDigitizerType() const = 0;
    virtual bool GetVisible() const = 0;
    virtual void SetVisible(bool Value) = 0;
    virtual void SetDigitizerColor(TColor Value) = 0;
    // The current component of its component list.
    virtual bool IsCurrent() = 0;
    // The height of the component's floor in metres, 0 without a floor.
    virtual double GetFloorHeight() = 0;
    // What the point graphic draws (not owned; none when there is none).
    virtual TBitmap32* GetIconFile() = 0;
    virtual QString GetName() const = 0;
    virtual bool IsCurrentCompSet() = 0;
    virtual bool HasSameOwnerComponentSet(TObject* AComp) const = 0;
    // A parameter that is part of the summary key changed.
    virtual void CompSummaryParamChanged() = 0;
    // The hint text.
    virtual QString GetComponentInfo() = 0;
    virtual bool HasVerticalSubItem() = 0;
    virtual qint32 VerticalSubItemCount() = 0;
    virtual TBitmap32* GetPictureFile() = 0;
    virtual TBitmap32* GetVerticalIconFile() = 0;
    virtual void ClearShadowShapeList() = 0;

    virtual TObject* GetShadowShapeTemplet() const = 0;
    virtual qint32 GetShadowCount() const = 0;
    // The component is drawn on another component (its points are parasitic points).
    virtual bool GetIsParasitic() const = 0;
    // Adds a blueprint's ID path to the component's blueprints, once.
    virtual void AddBluePrintIDPath(const QString& AIDPath) = 0;
    virtual void ResetLocation() = 0;
    virtual QString GetCompSpec() const = 0;
    virtual QString GetCompCategory() const = 0;
    virtual QString GetCompSubClass() const = 0;
    virtual void SetLoopVisible(bool Value) = 0;
    // The component's parameters; none without a list.
    virtual ICaParamExprList* FetchParamList() = 0;
    virtual bool GetIsShowLineHint() = 0;
    virtual bool GetHasSpreadComp() = 0;
    virtual void NotifyVerticalPipeNeedChanged(const QString& ANewLayType, bool ASelfChange) = 0;
    virtual void UpdateVerSubCompParamExpr(TObject* Sender, const QString& ANewLayType) = 0;
    // Clears the list and fills it with the drawn shapes of the component (not owned).
    virtual void GetShapeList(TObjectList* AShapeList) = 0;

    // False when the new install height does not suit the laying method.
    virtual bool NotifyStdHeightChanged(const QString& ANewValue) = 0;
    virtual qint32 GetLineNums() = 0;
    virtual bool CanShowLineNums() = 0;
    virtual void DeleteNoteShape() = 0;
    virtual void MoveToListLast() = 0;
    // The component is left out of the quantity summaries.
    virtual bool IsnonSummaryQty() = 0;
    virtual void NotifyHostCompDuctChange() = 0;
    // Recomputes the duct data and line width.
    virtual void NotifyCompDuctChange() = 0;
    virtual bool GetAllowShowShadowMemu() = 0;
    // The component's summary line; none when it has none.
    virtual TObject* GetCompSummaryByIDPath() = 0;
    virtual bool GetIsWiderLine() = 0;
    // The real band width of a duct.
    virtual double GetShapeLineWidth() = 0;
    // The point of the shape where the run starts; -1 for none.
    virtual qint32 GetStartPointIndex() const = 0;
    virtual void SetStartPointIndex(qint32 Value) = 0;
    virtual void NotifyRelationTerminalsNeedChanged(qint32 ANewMinNorm) = 0;
    virtual void NotifyTerminateVerticalnameChange() = 0;
    virtual void NotifyTerminalsUpdateWireInfo() = 0;
    virtual void NotifyTerminalsDel() = 0;
    virtual void NotifyTerminalsLoopChange(const QString& Value) = 0;
    virtual bool GetIsCrossingPipe() = 0;
    virtual void UpdateCompSummary(bool WithSubItem, bool CanRemoveSummary) = 0;
    virtual void NotifySetIsOverHeight() = 0;
    virtual void NotifyPointListChanged(TObject* Sender, double APointX, double APointY, TOperator AOperator) = 0;
    virtual bool GetIsSlantComp() = 0;
    virtual QString GetAngleFromSlantComp() = 0;
    virtual bool CanShowSpreadComp() = 0;
    // The first of the root component's blueprints; empty without one.
    virtual QString GetFirstBluePrintIDPath() = 0;

    // --- What the graphics and the digitised shape further ask ---------------------------------
    // The graphic class for the component's digitizer type.
    virtual QString GetDigitizerShapeClassName() const = 0;
    virtual QString GetQtyCalcExprInLine() = 0;
    virtual QString GetLabelText() = 0;
    virtual void SetShadowShapeTemplet(TObject* AShape) = 0;
    // A new shadow section owned by the component; sets the shadow-master flag.
    virtual TObject* CreateShadowSectionShape() = 0;
    virtual void UpdateCompRegionShapeList() = 0;
    virtual double GetRegionCoefficientCount() = 0;
    virtual bool GetRegionShapeIsSumQty() = 0;
    // The digitised shape of the component's first section shape; none without one.
    virtual TObject* GetFirstSectionDigitizerShape() = 0;
};

// The part of a component drawn on one page, as its digitised shape sees it. It leaves its
// component through the owner list's Remove.
struct ICaSectionShape {
    virtual ~ICaSectionShape() = default;
    // The component that owns the section list holding the section; none otherwise.
    virtual TObject* GetOwnerComponent() = 0;
    // The ID path of the digitised shape; setting another path drops the cached shape.
    virtual QString GetDrawShapeIdPath() const = 0;
    virtual void SetDrawShapeIdPath(const QString& Value) = 0;
};

// Told after a digitised shape removed its section shape from a component (the component list).
struct ICaSectionShapeListener {
    virtual ~ICaSectionShapeListener() = default;
    virtual void AfterComponentDeleteSectionShape(TObject* AComponent) = 0;
};
