#pragma once
// The shapes built above the geometry (digitised, shadow and region shapes) as the points,
// point lists and graphics here see them.
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "BusiModel/foundation/unObject.h"
#include <QString>

// Told by a template shape's points when the template changes, so that its shadow copies
// follow.
struct ICaNotifyShadowShape {
    virtual ~ICaNotifyShadowShape() = default;
    virtual void NotifyShadowShapeCenterOffSet(double ACenterOffSetX, double ACenterOffSetY) = 0;
    virtual void NotifyShadowShapeMasterShapeMove(double DX, double DY) = 0;
    virtual void NotifyShadowShapeRotateSelf(double X0, double Y0, double ARotateAngle) = 0;
    virtual void NotifyShadowShapeMasterShapeRotateVer(double CenterY) = 0;
    virtual void NotifyShadowShapeMasterShapeRotateHor(double CenterX) = 0;
    virtual void NotifyShadowShapeRefreshPointList() = 0;
};

// Told when an end vertex of the shape's run was added or removed.
struct ICaNotifyPointListChange {
    virtual ~ICaNotifyPointListChange() = default;
    virtual void NotifyPointListChanged(TObject* Sender, double APointX, double APointY, TOperator AOperator) = 0;
};

// The host shape, told by a parasitic point before the point is deleted.
struct ICaParasiticPointListener {
    virtual ~ICaParasiticPointListener() = default;
    virtual void ParasiticPointBeforeDelete(TObject* AParasiticPoint) = 0;
};

// Answered by a parasitic point: the shape it hangs on.
struct ICaHostShape {
    virtual ~ICaHostShape() = default;
    virtual TObject* GetHostShape() = 0;
};

// The drawn part of one component on one page.
struct ICaDigitizerShape {
    virtual ~ICaDigitizerShape() = default;
    virtual QString GetComponentIdPath() const = 0;
    virtual QString GetSectionShapeIdPath() const = 0;
    virtual void SetSectionShapeIdPath(const QString& Value) = 0;
    // Removes the point from the shape's point list and frees it.
    virtual void RemovePoint(TObject* APoint) = 0;
};

// What the parasitic points ask of the digitised shape they hang on beyond ICaDigitizerShape.
struct ICaParasiticHost {
    virtual ~ICaParasiticHost() = default;
    // A parasitic point of the shape has APoint as its first or second host point.
    virtual bool IsHostPoint(const TObject* APoint) = 0;
    // The runs attached to the shape changed: its component recomputes its duct data.
    virtual void NotifyOwnerCompDuctChange() = 0;
};

// A shadow copy of a template shape.
struct ICaShadowShape {
    virtual ~ICaShadowShape() = default;
    virtual QString GetComponentIdPath() const = 0;
};

// A named region of a page; its owner list frees it.
struct ICaRegionShape {
    virtual ~ICaRegionShape() = default;
    // Shows the region, or hides it behind its picture.
    virtual void SetVisible(bool Value) = 0;
    // The region's name: the location of the points and components inside it.
    virtual QString GetLocation() = 0;
};
