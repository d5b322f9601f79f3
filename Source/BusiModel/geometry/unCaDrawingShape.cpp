/*
 * Holds a drawing shape as two cooperating halves: shape data, which the shape owns, and a
 * replaceable graphic bound to that data. Hit tests, snapping, selection and painting are passed
 * to the graphic, while moving, rotating and flipping go straight to the point list. The kind of
 * graphic can change at run time or while a file is read; the data outlive the change, the old
 * graphic does not. Scaling rewrites the point coordinates so that a given centre stays put. A
 * memento class at the end records the points of a shape together with the position of its first
 * point.
 */
#include "BusiModel/geometry/unCaDrawingShape.h"
#include "BusiModel/geometry/unCaDigitizerShapeGraphic.h"
#include "BusiModel/geometry/unCaParasiticPoint.h"
#include <QStringBuilder>
#include <cfloat>
#include <cmath>

// --- TCaDrawingShape -------------------------------------------------------------------------

TCaDrawingShape::TCaDrawingShape() : TCaDrawingShape(std::make_unique<TCaShapeData>()) { }

// AShapeData must not be null, since it is used at once. The shape starts with a TCaShapeNone, so
// the calls that go through the graphic have a target before a real kind is chosen.
TCaDrawingShape::TCaDrawingShape(std::unique_ptr<TCaShapeData> AShapeData) : FShapeData(std::move(AShapeData))
{
    FShapeData->SetOwner(this);
    FShapeGraphic = std::make_unique<TCaShapeNone>(FShapeData.get());
}

TCaDrawingShape::~TCaDrawingShape()
{
    // The graphic's helper points belong to the shape data: the graphic goes first.
    FShapeGraphic.reset();
    FShapeData.reset();
}

void TCaDrawingShape::SetOwner(TObject* AOwner)
{
    TCaBaseShape::SetOwner(AOwner);
    // The data stay owned by this shape, whatever AOwner is; only the shape itself moves to the
    // new owner.
    FShapeData->SetOwner(this);
}

std::unique_ptr<TCaShapeData> TCaDrawingShape::CreateShapeData() const { return std::make_unique<TCaShapeData>(); }

void TCaDrawingShape::Assign(const TObject* Src)
{
    TCaBaseShape::Assign(Src);
    auto* src = dynamic_cast<const TCaDrawingShape*>(Src);
    // A source of another type, or the shape itself, ends here with just the base part assigned.
    if (!src || src == this)
        return;
    // The data are copied first, because a change of graphic class binds the new graphic to
    // FShapeData. When both shapes already have the same class the present graphic is kept, and
    // only its contents are assigned.
    FShapeData->Assign(src->FShapeData.get());
    SetGraphicClassType(src->GetGraphicClassType());
    ShapeGraphic()->Assign(src->ShapeGraphic());
}

// A hidden shape reports itself as unselected although its graphic may keep the selection, so
// making it visible again can bring the selection back.
bool TCaDrawingShape::GetSelected() const { return GetVisible() && ShapeGraphic()->GetSelected(); }

void TCaDrawingShape::SetSelected(bool val) { ShapeGraphic()->SetSelected(val); }

// Does not return null: a missing graphic is made here on demand, even from const callers. The
// pointer is good only until the graphic class changes, as that destroys the object.
TCaShapeGraphic* TCaDrawingShape::ShapeGraphic() const
{
    if (!FShapeGraphic)
        FShapeGraphic = std::make_unique<TCaShapeNone>(FShapeData.get());
    return FShapeGraphic.get();
}

TCaShapeGraphicClass TCaDrawingShape::GetGraphicClassType() const { return ShapeGraphic()->ClassType(); }

void TCaDrawingShape::SetGraphicClassType(TCaShapeGraphicClass Value)
{
    // Null or a class that is not a shape graphic counts as TCaShapeNone, which is how an unknown
    // type name from a file ends up without a real graphic.
    if (!Value || !Value->InheritsFrom(TCaShapeGraphic::StaticClass()))
        Value = TCaShapeNone::StaticClass();
    // The same class again keeps the present graphic with its state, and the geometry generation
    // does not advance.
    if (ShapeGraphic()->ClassType() == Value)
        return;
    // The old graphic leaves before the new one takes the shape data: a digitizer graphic
    // gives the data extended data of its own kind when it takes them.
    FShapeGraphic.reset();
    FShapeGraphic = NewShapeGraphic(Value);
    // Another graphic measures and hits the same points otherwise.
    BumpGeometryGeneration();
}

std::unique_ptr<TCaShapeGraphic> TCaDrawingShape::NewShapeGraphic(TCaShapeGraphicClass AClass)
{
    std::unique_ptr<TCaShapeGraphic> graphic = NewInstanceAs<TCaShapeGraphic>(AClass);
    // A class that yields no instance falls back to TCaShapeNone, so the caller gets a graphic
    // bound to FShapeData in either case.
    if (!graphic)
        graphic = std::make_unique<TCaShapeNone>();
    graphic->SetShapeData(FShapeData.get());
    return graphic;
}

int TCaDrawingShape::ReadShapeGraphicElement(const TCaSAXAttributes& Attrs, TObject*& Child)
{
    const QString type = Attrs.GetValueFromName("GraphicType");
    const TCaShapeGraphicClass cls = TCaShapeGraphicFactory::GetInstance().GetClassByName(type);
    // The class is set before the attributes are read, so that they reach a graphic of the kind
    // the file names.
    SetGraphicClassType(cls);
    // For an unknown type the skipper becomes the child and swallows the element's contents; the
    // result 0 lets reading go on with the rest of the shape.
    if (!cls) {
        FSkipper.Reset();
        Child = &FSkipper;
        return 0;
    }
    TCaShapeGraphic* graphic = ShapeGraphic();
    TObject* none = nullptr;
    // SelfAttrMarker stands in place of an element name, so the graphic takes Attrs as its own
    // attributes. No child is expected from this call, hence the discarded variable.
    const int result = graphic->StartElement(SelfAttrMarker, Attrs, none);
    Child = graphic;
    return result;
}

int TCaDrawingShape::ReadShapeDataElement(const TCaSAXAttributes& Attrs, TObject*& Child)
{
    TObject* none = nullptr;
    const int result = FShapeData->StartElement(SelfAttrMarker, Attrs, none);
    Child = FShapeData.get();
    return result;
}

// Names are compared without regard to case. For any other name Child is left as it was and the
// result is 0, so a caller has to look at Child to learn whether the element was taken.
int TCaDrawingShape::ReadShapePart(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (SameText(Name, QStringLiteral("ShapeData")))
        return ReadShapeDataElement(Attrs, Child);
    if (SameText(Name, QStringLiteral("ShapeGraphic")))
        return ReadShapeGraphicElement(Attrs, Child);
    return 0;
}

void TCaDrawingShape::WriteShapeChildren(QIODevice* Stream)
{
    // The data go out before the graphic, so reading in file order fills the data first and then
    // builds the graphic on them.
    WriteChild(Stream, FShapeData.get(), QStringLiteral("ShapeData"));
    WriteChild(Stream, ShapeGraphic(), QStringLiteral("ShapeGraphic"));
}

void TCaDrawingShape::WriteShapeParts(QIODevice* Stream, const QString& AName, const QString& AAttributes)
{
    const QString name = ElementNameOr(AName);
    // AAttributes follows the name directly and must bring its own leading space: "Shape" with the
    // text ' a="1"' gives '<Shape a="1">'.
    WriteText(Stream, QString(QLatin1Char('<') % name % AAttributes % QLatin1Char('>')));
    WriteShapeChildren(Stream);
    WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>')));
}

// Gives the middle of the bounding box, not the mean of the points: X values 0, 0 and 10 give 5,
// not 3.33. Without points the result is 0, 0.
void TCaDrawingShape::GetCenter(double& ACenterX, double& ACenterY) const
{
    // Each limit starts at the opposite extreme, so the first point sets all four.
    double maxX = -DBL_MAX, maxY = -DBL_MAX, minX = DBL_MAX, minY = DBL_MAX;
    const TCaPointList* list = GetPointList();
    const int n = list ? list->Count() : 0;
    if (n == 0) {
        ACenterX = 0;
        ACenterY = 0;
        return;
    }
    for (int i = 0; i < n; ++i) {
        const TCaPoint* p = list->GetPoint(i);
        maxX = std::max(maxX, p->GetX());
        minX = std::min(minX, p->GetX());
        maxY = std::max(maxY, p->GetY());
        minY = std::min(minY, p->GetY());
    }
    ACenterX = (maxX + minX) / 2;
    ACenterY = (maxY + minY) / 2;
}

int TCaDrawingShape::PtInLine(double& APointX, double& APointY, double AMagnification)
{
    return ShapeGraphic()->PtInLine(APointX, APointY, AMagnification);
}

int TCaDrawingShape::AddPoint(double X, double Y, TCaPointClass APointType)
{
    return ShapeGraphic()->AddPoint(X, Y, APointType);
}

bool TCaDrawingShape::ModifyPointCoord(int Index, float X, float Y)
{
    TCaPoint* point = GetPointList()->GetPoint(Index);
    if (!point)
        return false;
    point->SetX(X);
    point->SetY(Y);
    return true;
}

// Goes directly to the point list, unlike AddPoint, which lets the graphic decide how a point is
// added.
int TCaDrawingShape::InsertPoint(int AIndex, double X, double Y, TCaPointClass APointType)
{
    return GetPointList()->InsertPoint(AIndex, X, Y, APointType);
}

void TCaDrawingShape::DeletePoint(int AIndex)
{
    TCaPointList* list = GetPointList();
    // An index outside the list is ignored.
    if (AIndex >= 0 && AIndex < list->Count())
        list->Delete(AIndex);
}

void TCaDrawingShape::RemovePoint(TObject* APoint) { (void)GetPointList()->Remove(APoint); }

TCaPoint* TCaDrawingShape::GetLastPickPoint() const
{
    const TCaPointList* list = GetPointList();
    return list ? list->GetLastPickPoint() : nullptr;
}

void TCaDrawingShape::RotateByPoint(double X0, double Y0, double Angle, double DX, double DY)
{
    GetPointList()->RotateByPoint(X0, Y0, Angle, DX, DY);
    // The angle adds up over successive calls and is not wrapped here. The other rotations and the
    // flips below only call the point list and do not set this angle themselves.
    FShapeData->SetRotateAngle(FShapeData->GetRotateAngle() + Angle);
}

void TCaDrawingShape::RotateSelf(double Angle) { GetPointList()->RotateSelf(Angle); }
void TCaDrawingShape::RotateSelfVertically() { GetPointList()->RotateSelfVertically(); }
void TCaDrawingShape::RotateSelfHorizontally() { GetPointList()->RotateSelfHorizontally(); }
void TCaDrawingShape::RotateVertically(double CenterY) { GetPointList()->RotateVertically(CenterY); }
void TCaDrawingShape::RotateHorizontally(double CenterX) { GetPointList()->RotateHorizontally(CenterX); }
void TCaDrawingShape::FlipByLine(double k, double b) { GetPointList()->FlipByLine(k, b); }

TCaPointHitState TCaDrawingShape::PointHitTest(double APointX, double APointY, double AMagnification)
{
    return ShapeGraphic()->PointHitTest(APointX, APointY, AMagnification);
}

bool TCaDrawingShape::PtInRegion(float APointX, float APointY, float AMagnification)
{
    return ShapeGraphic()->PtInRegion(APointX, APointY, AMagnification);
}

TCaPoint* TCaDrawingShape::PtInPoint(float APointX, float APointY, float AMagnification)
{
    TCaPoint* point = GetPointList()->PickPointTest(APointX, APointY, AMagnification);
    // A hit on a point that is not selected counts as no hit.
    return point && point->GetSelected() ? point : nullptr;
}

int TCaDrawingShape::CheckInsertPoint(float APointX, float APointY, float AMagnification)
{
    return ShapeGraphic()->CheckInsertPoint(APointX, APointY, AMagnification);
}

TCaPointHitState TCaDrawingShape::PointHit(float APointX, float APointY, float AMagnification)
{
    return ShapeGraphic()->PointHit(APointX, APointY, AMagnification);
}

TCaPointHitState TCaDrawingShape::PointHitShape(float APointX, float APointY, float AMagnification)
{
    return ShapeGraphic()->PointHitShape(APointX, APointY, AMagnification);
}

bool TCaDrawingShape::MoveShape(double DX, double DY) { return GetPointList()->MovePoints(DX, DY); }

bool TCaDrawingShape::MovePoint(int AIndex, double DX, double DY) { return GetPointList()->MovePoint(AIndex, DX, DY); }

bool TCaDrawingShape::SnapPoint(double OrgX, double OrgY, double& ARadius, double& NewX, double& NewY,
                                QString& APointType)
{
    return ShapeGraphic()->SnapPoint(OrgX, OrgY, ARadius, NewX, NewY, APointType);
}

bool TCaDrawingShape::MoveShapeTest(double DX, double DY) { return GetPointList()->MovePointsTest(DX, DY); }

// Finds the nearest point within a square around the origin, not a circle: with radius 5 a point 4
// away in both X and Y qualifies, though its distance is about 5.66. The sign of ARadius is
// ignored, and of equally near points the first in the list wins. Null when nothing qualifies.
TCaPoint* TCaDrawingShape::PickPoint(double OrgX, double OrgY, double ARadius)
{
    const double r = std::abs(ARadius);
    const TCaPointList* list = GetPointList();
    // With an empty list in the drawing state this becomes -1, and the loop simply does not run.
    int n = list->Count();
    const TCaPoint* skip = nullptr;
    if (GetShapeState() == csDrawing)
        --n;   // the point that follows the mouse
    else
        skip = list->GetLastPickPoint();
    TCaPoint* best = nullptr;
    double bestDistance = 0;
    for (int i = 0; i < n; ++i) {
        TCaPoint* p = list->GetPoint(i);
        if (p == skip || std::abs(p->GetX() - OrgX) > r || std::abs(p->GetY() - OrgY) > r)
            continue;
        const double d = std::hypot(p->GetX() - OrgX, p->GetY() - OrgY);
        if (!best || d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

bool TCaDrawingShape::IsPointSelected()
{
    const TCaPointList* list = GetPointList();
    for (int i = 0; i < list->Count(); ++i)
        if (list->GetPoint(i)->GetSelected())
            return true;
    return false;
}

void TCaDrawingShape::DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX,
                                   double OriOffsetY, double CurOffsetX, double CurOffsetY, double Magnification,
                                   double HScale, double VScale, bool bDrawOverview)
{
    const TRect rect = ViewPortRect;
    ShapeGraphic()->DrawToBuffer(rect, Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale,
                                 VScale, bDrawOverview);
}

void TCaDrawingShape::DrawDistanceHintToBuffer(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                                               double CurOffsetX, double CurOffsetY, double Magnification,
                                               bool bDrawOverview)
{
    ShapeGraphic()->DrawDistanceHintToBuffer(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification,
                                             bDrawOverview);
}

// Scales about the coordinate origin and then shifts by centre - k * centre, which leaves the
// centre where it was. With k = 2 and centre 10, a point at 12 goes to 24, DX is -10 and the point
// ends at 14; the centre itself goes to 20 and back to 10. DX and DY return that shift to the
// caller.
void TCaDrawingShape::ScalePointsAbout(double kx, double ky, double ACenterX, double ACenterY, double& DX, double& DY)
{
    TCaPointList* list = GetPointList();
    for (int i = 0; i < list->Count(); ++i) {
        TCaPoint* p = list->GetPoint(i);
        p->SetX(kx * p->GetX());
        p->SetY(ky * p->GetY());
    }
    DX = ACenterX - kx * ACenterX;
    DY = ACenterY - ky * ACenterY;
    MoveShape(DX, DY);
}

// Expects the shape to report its new scales already: the factor is old / current, so going from
// 100 to 50 doubles the coordinates. A zero old scale leaves the points alone and fires no event.
void TCaDrawingShape::ScaleTransForm(double AOldHScale, double AOldVScale, double AOldRegCenterX,
                                     double AOldRegCenterY)
{
    if (AOldHScale == 0 || AOldVScale == 0)
        return;
    double dx = 0, dy = 0;
    ScalePointsAbout(AOldHScale / GetHorizontalScale(), AOldVScale / GetVerticalScale(), AOldRegCenterX,
                     AOldRegCenterY, dx, dy);
    // The handler gets the shift, not the factors; it runs after the points have reached their
    // final place.
    if (FOnAfterScaleTranForm)
        FOnAfterScaleTranForm(this, dx, dy);
}

// The counterpart for a shape that still reports its old scales: the factor is current / new, so
// 100 to 50 again gives 2. The new scales are divisors here, hence the test for zero.
// FOnAfterScaleTranForm is not called.
void TCaDrawingShape::ScaleTrans(double ANewHScale, double ANewVScale, double AOldRegCenterX, double AOldRegCenterY)
{
    if (ANewHScale == 0 || ANewVScale == 0)
        return;
    double dx = 0, dy = 0;
    ScalePointsAbout(GetHorizontalScale() / ANewHScale, GetVerticalScale() / ANewVScale, AOldRegCenterX,
                     AOldRegCenterY, dx, dy);
}

// Clears the flags of the points only; the selection that SetSelected hands to the graphic is not
// addressed here.
void TCaDrawingShape::CleanPointSelected()
{
    TCaPointList* list = GetPointList();
    for (int i = 0; i < list->Count(); ++i)
        list->GetPoint(i)->SetSelected(false);
}

// --- TCaDrawingShapeMemoTo -------------------------------------------------------------------

TCaDrawingShapeMemoTo::TCaDrawingShapeMemoTo() : FPointListMemenTo(std::make_unique<TCaParasiticPointListMemenTo>()) { }

TCaDrawingShapeMemoTo::~TCaDrawingShapeMemoTo() = default;

void TCaDrawingShapeMemoTo::MemenTo(TObject* ADataItem)
{
    if (!ADataItem)
        return;
    TCaBaseItemMemoTo::MemenTo(ADataItem);
    // Drawing shapes and notes: every shape that keeps a point list.
    auto* shape = dynamic_cast<TCaBaseShape*>(ADataItem);
    // An item that is no shape, or a shape without a point list, keeps just what the base class
    // recorded.
    TCaPointList* list = shape ? shape->GetPointList() : nullptr;
    if (!list)
        return;
    FPointListMemenTo->MemenTo(list);
    // With an empty list FX and FY keep their previous values.
    if (const TCaPoint* first = list->GetPoint(0)) {
        FX = first->GetX();
        FY = first->GetY();
    }
}

void TCaDrawingShapeMemoTo::RestoreTo(TObject* ADataItem)
{
    if (ADataItem)
        TCaBaseItemMemoTo::RestoreTo(ADataItem);
}
