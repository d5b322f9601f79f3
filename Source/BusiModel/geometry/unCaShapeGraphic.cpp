#include "BusiModel/geometry/unCaShapeGraphic.h"
#include "BusiModel/geometry/unBitmapText.h"
#include "BusiModel/geometry/unCaBufferDraw.h"
#include "BusiModel/geometry/unCaComplexPoint.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QStringBuilder>
#include <cmath>

namespace {
constexpr TColor32 kNodeGrey = 0xFF7F7F7F;
constexpr TColor32 kNodeWhite = 0xFFFFFFFF;

TGPointF AsGPoint(const TCaPoint* APoint) { return TGPointF{APoint->GetX(), APoint->GetY()}; }
} // namespace

// --- TCaShapeGraphic ---------------------------------------------------------------------

TCaShapeGraphic::TCaShapeGraphic() : TCaShapeGraphic(nullptr) { }

TCaShapeGraphic::TCaShapeGraphic(TCaShapeData* AShapeData) { SetShapeData(AShapeData); }

TCaShapeGraphic::~TCaShapeGraphic()
{
    // Numbered helpers leave the index through their owner, the shape data; the others have
    // nothing to tell it on their way out.
    if (FHelpers)
        for (TCaPoint* p : {&FHelpers->LastHitCoord, &FHelpers->MousePoint})
            if (p->GetIDValue() == 0)
                p->SetOwnerUnindexed(nullptr);
}

TCaShapeGraphic::THelperPoints& TCaShapeGraphic::Helpers() const
{
    // Drawing asks from several threads at once.
    std::call_once(FHelpersMade, [this] {
        auto helpers = std::make_unique<THelperPoints>();
        for (TCaPoint* p : {&helpers->LastHitCoord, &helpers->MousePoint}) {
            // Hits and mouse moves leave the shape lists' index standing; a shape being drawn
            // (the only reader of the mouse position) has no extent.
            p->SetOutsideGeometry();
            p->SetOwnerUnindexed(FShapeData);
        }
        FHelpers = std::move(helpers);
    });
    return *FHelpers;
}

namespace {

// Whether an item that AData comes to own takes a number: AData lies in a project that is not
// being read.
bool NumbersNewItems(TCaShapeData* AData)
{
    ICaProject* prj = AData ? AData->GetProject() : nullptr;
    return prj && prj->GetPrjStatus() != psLoading;
}

} // namespace

void TCaShapeGraphic::SetShapeData(TCaShapeData* AShapeData)
{
    // Numbered helpers leave the index under the old shape data's path before they move.
    if (FHelpers && FShapeData)
        for (TCaPoint* p : {&FHelpers->LastHitCoord, &FHelpers->MousePoint})
            p->RemoveFromIDPathHash();
    FShapeData = AShapeData;
    FBluePrint.store(nullptr, std::memory_order_relaxed);
    if (NumbersNewItems(AShapeData)) {
        // A graphic given data of a placed shape numbers its helpers there and then, as every
        // item made in a project takes its number: the numbers of what is made after it, and so
        // the files saved, do not depend on whether the helpers were asked for.
        THelperPoints& helpers = Helpers();
        helpers.LastHitCoord.SetOwner(AShapeData);
        helpers.MousePoint.SetOwner(AShapeData);
    } else if (FHelpers) {
        // A numbered helper gives its number up as any item does on a new owner outside a project.
        for (TCaPoint* p : {&FHelpers->LastHitCoord, &FHelpers->MousePoint})
            if (p->GetIDValue() != 0)
                p->SetOwner(AShapeData);
            else
                p->SetOwnerUnindexed(AShapeData);
    }
}

void TCaShapeGraphic::Assign(const TObject* Src)
{
    TCaPersistentBaseItem::Assign(Src);
    if (auto* src = dynamic_cast<const TCaShapeGraphic*>(Src))
        FDigitizerColor32 = src->FDigitizerColor32;
}

TObject* TCaShapeGraphic::GetOwner() const { return FShapeData ? FShapeData->GetOwner() : nullptr; }

void TCaShapeGraphic::SetSelected(bool Value)
{
    TCaPersistentBaseItem::SetSelected(Value);
    if (!Value)
        if (TCaPointList* list = GetPointList())
            list->ClearLastPickPoint();
}

int TCaShapeGraphic::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(QStringLiteral("ShapeGraphic"));
    WriteText(Stream, QString(QLatin1Char('<') % name % QLatin1String(" GraphicType=\"") % XMLEncodeStr(ClassName()) %
                              QLatin1String("\" DGC=\"") % IntToStr(qint64(FDigitizerColor32)) %
                              QLatin1String("\"></") % name % QLatin1Char('>')));
    return 0;
}

int TCaShapeGraphic::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*&)
{
    if (!SameText(Name, SelfAttrMarker))
        return 0;
    FDigitizerColor32 = ReadColor32Attr(Attrs, "DGC", DefaultDigitizerColor32);
    return 0;
}

TColor32 TCaShapeGraphic::ReadColor32Attr(const TCaSAXAttributes& Attrs, const char* AName, TColor32 AFallback)
{
    QString text;
    qint64 colour = 0;
    if (Attrs.TryGetValueFromName(AName, text) && TryStrToInt64(text, colour))
        return TColor32(quint64(colour) & 0xFFFFFFFFu);
    return AFallback;
}

int TCaShapeGraphic::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, QStringLiteral("ShapeGraphic")))
        PopAction = 1;
    return 0;
}

QString TCaShapeGraphic::GetDrawingHint() const { return QStringLiteral("单击下一个数字化点"); }

TCaPointList* TCaShapeGraphic::GetPointList() const { return FShapeData ? FShapeData->GetPointList() : nullptr; }

bool TCaShapeGraphic::GetLocked() const { return FShapeData && FShapeData->GetLocked(); }

void TCaShapeGraphic::SetLocked(bool Value)
{
    if (FShapeData)
        FShapeData->SetLocked(Value);
}

QString TCaShapeGraphic::GetLengthUnits() const
{
    const ICaBluePrint* bp = GetBluePrint();
    return bp ? bp->GetLengthUnits() : QString();
}

QString TCaShapeGraphic::GetAreaUnits() const
{
    const ICaBluePrint* bp = GetBluePrint();
    return bp ? bp->GetAreaUnits() : QString();
}

TCaPoint* TCaShapeGraphic::GetLastPickPoint() const
{
    const TCaPointList* list = GetPointList();
    return list ? list->GetLastPickPoint() : nullptr;
}

double TCaShapeGraphic::GetDistance(const TCaPoint* APoint1, const TCaPoint* APoint2) const
{
    if (!APoint1 || !APoint2)
        return 0;
    return RoundFloat(APoint1->GetScaleDistance(APoint2), qint8(GetPrecision()));
}

ICaBluePrint* TCaShapeGraphic::GetBluePrint() const
{
    ICaBluePrint* bp = FBluePrint.load(std::memory_order_acquire);
    if (!bp && FShapeData) {
        bp = FindBluePrintFrom(FShapeData->GetOwner());
        if (bp)
            FBluePrint.store(bp, std::memory_order_release);
    }
    return bp;
}

int TCaShapeGraphic::GetPrecision() const
{
    const ICaBluePrint* bp = GetBluePrint();
    return bp ? bp->GetPrecision() : -2;
}

void TCaShapeGraphic::PutOutlinePoint(TArrayGPointF& APoints, int& ACount, double X, double Y)
{
    // A caller that sized the array too small gets it grown rather than written past.
    if (ACount >= APoints.size())
        APoints.resize(ACount + 1);
    APoints[ACount] = TGPointF{X, Y};
    ++ACount;
}

void TCaShapeGraphic::AppendDrawingPoint(TArrayGPointF& APoints, int& ACount, int AIndex) const
{
    const TCaPointList* list = GetPointList();
    if (const TCaPoint* p = list ? list->GetPoint(AIndex) : nullptr)
        PutOutlinePoint(APoints, ACount, p->GetX(), p->GetY());
}

void TCaShapeGraphic::AppendScalePoint(TArrayGPointF& APoints, int& ACount, int AIndex) const
{
    const TCaPointList* list = GetPointList();
    const TCaPoint* p = list ? list->GetPoint(AIndex) : nullptr;
    if (!p)
        return;
    // GetScaleX and GetScaleY with one walk up to the blueprint: a run is measured at every
    // calculation.
    const ICaBluePrint* bp = FindBluePrintFrom(p->GetOwner());
    PutOutlinePoint(APoints, ACount, p->GetX() * (bp ? bp->GetHorizontalScale() : 1.0),
                    p->GetY() * (bp ? bp->GetVerticalScale() : 1.0));
}

int TCaShapeGraphic::AddPoint(double X, double Y, TCaPointClass APointType)
{
    TCaPointList* list = GetPointList();
    return list ? list->AddPoint(X, Y, APointType) : -1;
}

int TCaShapeGraphic::GetPointCount() const
{
    const TCaPointList* list = GetPointList();
    return list ? list->Count() : 0;
}

int TCaShapeGraphic::GetSegmentCount() const
{
    const int n = GetPointCount();
    return n >= 2 ? n - 1 : 0;
}

TFloatRect TCaShapeGraphic::GetShapeRegion() const
{
    TFloatRect r{2147483648.0f, 2147483648.0f, -2147483648.0f, -2147483648.0f};
    const TCaPointList* list = GetPointList();
    const int n = list ? list->Count() : 0;
    for (int i = 0; i < n; ++i) {
        const TCaPoint* p = list->GetPoint(i);
        const float x = float(p->GetX()), y = float(p->GetY());
        r.Left = std::min(r.Left, x);
        r.Top = std::min(r.Top, y);
        r.Right = std::max(r.Right, x);
        r.Bottom = std::max(r.Bottom, y);
    }
    return r;
}

bool TCaShapeGraphic::IsShadowShape() const { return Supports<ICaShadowShape>(GetOwner()) != nullptr; }

bool TCaShapeGraphic::GetCompRegionShapeList(QStringList& AStrList)
{
    AStrList.clear();
    return false;
}

bool TCaShapeGraphic::SnapPoint(double OrgX, double OrgY, double& ARadius, double& NewX, double& NewY,
                                QString& APointType)
{
    ARadius = std::abs(ARadius);
    const TCaPointList* list = GetPointList();
    if (!list)
        return false;
    const TCaPoint* skip = FShapeState == csDrawing ? nullptr : list->GetLastPickPoint();
    const TCaPoint* best = nullptr;
    double bestDistance = 0;
    const int n = list->Count();
    for (int i = 0; i < n; ++i) {
        const TCaPoint* p = list->GetPoint(i);
        if (p == skip || std::abs(p->GetX() - OrgX) > ARadius || std::abs(p->GetY() - OrgY) > ARadius)
            continue;
        const double d = PointDistanceXY(p->GetX(), p->GetY(), OrgX, OrgY);
        if (!best || d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    if (!best)
        return false;
    NewX = best->GetX();
    NewY = best->GetY();
    APointType = QStringLiteral("TCaSnapDrawingRect");
    return true;
}

void TCaShapeGraphic::EndDraw()
{
    if (FShapeState == csNone)
        return;
    FShapeState = csNone;
    SetSelected(false);
}

void TCaShapeGraphic::DrawPointNodes(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                                     double CurOffsetY, double Magnification, double HScale, double VScale) const
{
    const TCaPointList* list = GetPointList();
    const int n = list ? list->Count() : 0;
    for (int i = 0; i < n; ++i) {
        const TCaPoint* p = list->GetPoint(i);
        const TGPointF at{DrawingToBufferX(p->GetX(), OriOffsetX, CurOffsetX, Magnification, HScale),
                          DrawingToBufferY(p->GetY(), OriOffsetY, CurOffsetY, Magnification, VScale)};
        DrawPointNode(Buffer, at, p->GetSelected() ? kNodeGrey : kNodeWhite);
    }
}

void TCaShapeGraphic::DrawSelectedPointNodes(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                                             double CurOffsetX, double CurOffsetY, double Magnification,
                                             double HScale, double VScale) const
{
    const TCaPointList* list = GetPointList();
    const int n = list ? list->Count() : 0;
    for (int i = 0; i < n; ++i) {
        const TCaPoint* p = list->GetPoint(i);
        const TGPointF at{DrawingToBufferX(p->GetX(), OriOffsetX, CurOffsetX, Magnification, HScale),
                          DrawingToBufferY(p->GetY(), OriOffsetY, CurOffsetY, Magnification, VScale)};
        DrawPointNode(Buffer, at, kNodeGrey);
    }
}

void TCaShapeGraphic::DrawPointNode(TBitmap32& Buffer, const TGPointF& APosition, TColor32 AColor)
{
    const double s = TCaPoint::GetNodeSize();
    const double x = APosition.x, y = APosition.y;
    const TArrayGPointF square{{x - s, y - s}, {x - s, y + s}, {x + s, y + s}, {x + s, y - s}};
    TCaBufferDraw draw;
    draw.SetBorderChecked(true);
    draw.SetOverFlowUsedGdiPlusDraw(true);
    draw.DrawArea(Buffer, square, 4, clBlack32, SetAlpha(AColor, 0xFF));
}

void TCaShapeGraphic::DrawDistanceText(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                                       double CurOffsetY, double Magnification, const TCaPoint* APoint1,
                                       const TCaPoint* APoint2, int AFontSize, TColor AFontColor,
                                       const QString& AFontName) const
{
    if (!APoint1 || !APoint2)
        return;
    const QString text = FloatToStr(GetDistance(APoint1, APoint2)) + QStringLiteral("mm");
    DrawTextAlongLine(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, AsGPoint(APoint1),
                      AsGPoint(APoint2), text, AFontSize, AFontColor, AFontName, 2, 0, 5);
}

void TCaShapeGraphic::DrawStarMark(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                                   double CurOffsetY, double Magnification, const TCaPoint* APoint1,
                                   const TCaPoint* APoint2, int, TColor AFontColor, const QString& AFontName)
{
    if (!APoint1 || !APoint2)
        return;
    DrawTextAlongLine(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, AsGPoint(APoint1),
                      AsGPoint(APoint2), QStringLiteral("★"), 7, AFontColor, AFontName, 0, 0, 5);
}

void TCaShapeGraphic::DrawAngleText(const QString& AText, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                                    double CurOffsetX, double CurOffsetY, double Magnification,
                                    const TCaPoint* APoint1, const TCaPoint* APoint2, int AFontSize,
                                    TColor AFontColor, const QString& AFontName)
{
    if (!APoint1 || !APoint2)
        return;
    DrawTextAlongLine(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, AsGPoint(APoint1),
                      AsGPoint(APoint2), QStringLiteral("∠") + AText + QStringLiteral("°"), AFontSize, AFontColor,
                      AFontName, 0, 10, 5);
}

void TCaShapeGraphic::DrawCountMark(int ACount, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                                    double CurOffsetX, double CurOffsetY, double Magnification,
                                    const TCaPoint* APoint1, const TCaPoint* APoint2, int AFontSize,
                                    TColor AFontColor, const QString& AFontName)
{
    if (!APoint1 || !APoint2)
        return;
    const QString mark = QStringLiteral("*/");
    Buffer.Font.Name = AFontName;
    Buffer.Font.Size = AFontSize;
    Buffer.Font.Color = AFontColor;
    const int w = int(std::trunc(Buffer.TextWidth(mark) / 1.5));
    const int h = int(std::trunc(Buffer.TextHeight(mark) / 2.0));
    const TGPointF p1 = AsGPoint(APoint1), p2 = AsGPoint(APoint2);
    DrawTextAtLineMiddle(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, p1, p2,
                         IntToStr(ACount), AFontSize, AFontColor, AFontName, 2, h, w - 2);
    DrawTextAlongLine(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, p1, p2, mark, AFontSize,
                      AFontColor, AFontName, 2, 0, -w);
}

double TCaShapeGraphic::LineAngleDegree(double X1, double Y1, double X2, double Y2)
{
    return LineAngleDegrees(X1, Y1, X2, Y2);
}

void TCaShapeGraphic::ScalePointsByBluePrint(TArrayOfFloatPoint& APoints) const
{
    const ICaBluePrint* bp = GetBluePrint();
    if (!bp)
        return;
    const double h = bp->GetHorizontalScale(), v = bp->GetVerticalScale();
    for (TFloatPoint& p : APoints) {
        p.X = float(p.X * h);
        p.Y = float(p.Y * v);
    }
}

quint8 TCaShapeGraphic::GetShadowShapeTransparency()
{
    return TCaDrawSetting::GetInstance().GetGraphicsSetting()->GetShadowShapeTransparency();
}

// --- TCaComplexShapeGraphic --------------------------------------------------------------

bool TCaComplexShapeGraphic::AppendArcPoints(TArrayGPointF& APoints, int& ACount, int AIndex, bool AScale) const
{
    const TCaPointList* list = GetPointList();
    const TCaComplexPoint* point = Supports<const TCaComplexPoint>(list ? list->GetPoint(AIndex) : nullptr);
    if (!point)
        return true;
    if (!point->GetIsArcPoint())
        return false;
    TArrayOfFloatPoint arc = GetArcPoints(AIndex);
    if (arc.isEmpty())
        return false;
    if (AScale)
        ScalePointsByBluePrint(arc);
    for (const TFloatPoint& p : arc)
        PutOutlinePoint(APoints, ACount, p.X, p.Y);
    return true;
}

void TCaComplexShapeGraphic::AppendDrawingPoint(TArrayGPointF& APoints, int& ACount, int AIndex) const
{
    if (!AppendArcPoints(APoints, ACount, AIndex, false))
        TCaShapeGraphic::AppendDrawingPoint(APoints, ACount, AIndex);
}

void TCaComplexShapeGraphic::AppendScalePoint(TArrayGPointF& APoints, int& ACount, int AIndex) const
{
    if (!AppendArcPoints(APoints, ACount, AIndex, true))
        TCaShapeGraphic::AppendScalePoint(APoints, ACount, AIndex);
}

double TCaShapeGraphic::SumSegmentLengths(const TArrayGPointF& APoints, int ACount, int APrecision)
{
    double sum = 0;
    for (int k = 0; k + 1 < ACount; ++k)
        sum += RoundFloat(GPointDistance(APoints[k], APoints[k + 1]), qint8(APrecision));
    return sum;
}

bool TCaShapeGraphic::GetExtent(double, TCaShapeExtent&) { return false; }

bool TCaShapeGraphic::OutlineExtent(TCaShapeExtent& AExtent, double APixels) const
{
    const TCaPointList* list = GetPointList();
    if (!list || list->Count() == 0 || IsDrawing())
        return false;
    AExtent = TCaShapeExtent();
    // A coordinate that is no finite number leaves no box to trust.
    bool finite = true;
    auto include = [&](double X, double Y) {
        finite = finite && std::isfinite(X) && std::isfinite(Y);
        AExtent.Include(X, Y);
    };
    for (int i = 0; i < list->Count(); ++i)
        if (const TCaPoint* p = list->GetPoint(i))
            include(p->GetX(), p->GetY());
    for (const TGPointF& p : DrawingOutline())
        include(p.x, p.y);
    AExtent.Pixels = std::max(APixels, double(TCaPoint::GetNodeSize())) + 2;
    return finite && std::isfinite(AExtent.Pixels) && !AExtent.IsEmpty();
}

TArrayGPointF TCaShapeGraphic::DrawingOutline(QList<int>* AEnds) const
{
    TArrayGPointF points(GetOutlinePointCount());
    int count = 0;
    const int n = GetPointCount();
    for (int i = 0; i < n; ++i) {
        AppendDrawingPoint(points, count, i);
        if (AEnds)
            AEnds->append(count);
    }
    points.resize(count);
    return points;
}

TArrayGPointF TCaShapeGraphic::ScaleOutline() const
{
    TArrayGPointF points(GetOutlinePointCount());
    int count = 0;
    const int n = GetPointCount();
    for (int i = 0; i < n; ++i)
        AppendScalePoint(points, count, i);
    points.resize(count);
    return points;
}
