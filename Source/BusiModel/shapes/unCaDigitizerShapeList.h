#pragma once
// A page's digitised shapes in drawing order (the last one lies on top), with the picks the
// drawing controller and view use: point components win over the runs and areas they sit on,
// a pick can keep to the shapes of the last redraw and skip selected ones, and devices are
// found on a run or at an exact position. Parasitic shapes stay out of group turns because
// they follow their hosts.
#include "BusiModel/geometry/unCaShapeList.h"

class TCaDigitizerShapeList : public TCaShapeList {
    Q_GADGET
    CA_CLASS(TCaDigitizerShapeList, TCaShapeList)

public:
    // <ShapeList ID=".." NM=".."><Shape .../>...</ShapeList>; auto-deleted shapes are not saved.
    int WriteToStream(QIODevice* Stream) override;
    // The own element reads "ID" only; each "Shape" becomes a digitised shape whatever its
    // "ShapeType" says.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    // Ends at "ShapeList" or "AssShapeList".
    int EndElement(const QString& Name, int& PopAction) override;

    // The topmost visible shape hit (with OnlyInRegion among those of the last redraw), but a
    // point component hit anywhere wins and has its hit state recorded.
    TCaBaseShape* PickShape(float APointX, float APointY, float AMagnification, bool OnlyInRegion) override;
    // The same among the unselected shapes; with OnlyInRegion a device wins over a run, a run
    // over an area, an area over a note, wherever they lie in the drawing order.
    virtual TCaBaseShape* PickNonSelectedShape(float APointX, float APointY, float AMagnification,
                                               bool OnlyInRegion);
    // The line and segment shapes hit, topmost first, hidden ones too, except ASrcShape.
    TCaShapeRefList PickAllShape(TCaBaseShape* ASrcShape, float APointX, float APointY,
                                 float AMagnification) override;
    // Appends every visible shape hit, topmost first.
    void PickShapes(float APointX, float APointY, float AMagnification, TCaShapeRefList& AShapeList);
    // The point components whose reference point is (X, Y) to 6 decimals.
    void PickDeviceShapeByPoint(double X, double Y, float AMagnification, TCaShapeRefList* ADeviceShapeList);
    // The point components whose reference point APipeShape hits.
    void PickAllDeviceShape(TCaBaseShape* APipeShape, TCaShapeRefList* ADeviceList, float AMagnification);
    // Every point component, topmost first.
    void GetPointShapeList(TCaShapeRefList* APointShapeList);
    // Brings a held shape to the top, without the insert hooks and without marking the project.
    void MoveToListLast(TObject* ABaseShape);
    // Unselects the shapes with their points and hit states.
    void ClearSelectState() override;
    // From the first shape: each is told BeforeDele, then freed.
    void Clear() override;

    void RotateByPoint(double X0, double Y0, double Angle, double DX, double DY) override;
    // Nothing about the centre (0, 0).
    void RotateSelectedShape(const TFloatPoint& ACenterPoint, double Angle) override;
    void RotateSelectedShapeFlipVert(double ACenterY) override;
    void RotateSelectedShapeFlipHorz(double ACenterX) override;
    void RotateVertically(double CenterY) override;
    void RotateHorizontally(double CenterX) override;

    // A point component's only point, else its last picked point; none without either.
    static TCaPoint* DeviceReferencePoint(TCaBaseShape* AShape);
    static bool IsPointComponent(const TCaBaseShape* AShape);

private:
    // Every shape but the parasitic ones, which follow their hosts.
    template <class F> void ForEachTurning(bool OnlySelected, F&& AFunc);
};
