/*
 * Lays out a grid of points from two lists of spacing strings and draws, picks, saves and reloads
 * it as crosses. SetAxisParam stores the lists and GenAxisNetwork turns them into points in the
 * shape's point list, which drawing and hit testing then walk. The lists have to be set before the
 * first click, because AddPoint builds the grid from whatever is stored; ReGenAxisNetwork does
 * both steps in that order.
 */
#include "BusiModel/shapes/unCaShapeOrthogonalAxis.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaShapeFactory.h"
#include <QStringBuilder>
#include <cmath>

namespace {
constexpr float kHitPixels = 12;
constexpr int kArmPixels = 4;
} // namespace

void TCaShapeOrthogonalAxis::SetAxisParam(const QStringList& AHorizDistList, const QStringList& AVertDistList)
{
    // Points already laid out stay as they are; they follow the new lists only once GenAxisNetwork
    // runs.
    FHorizDistList = AHorizDistList;
    FVertDistList = AVertDistList;
}

void TCaShapeOrthogonalAxis::ReGenAxisNetwork(double AStartX, double AStartY, const QStringList& AHorizDistList,
                                              const QStringList& AVertDistList)
{
    SetAxisParam(AHorizDistList, AVertDistList);
    GenAxisNetwork(AStartX, AStartY);
}

// Spacings "6000", "3000" across and "5000" down from (0, 0) at scale 1 give six points: x = 0,
// 6000, 9000 at y = 0 and again at y = 5000.
void TCaShapeOrthogonalAxis::GenAxisNetwork(double AStartX, double AStartY)
{
    TCaPointList* list = GetPointList();
    if (!list)
        return;
    list->Clear();
    double hs = 1, vs = 1;
    // Dividing by the blueprint's scale turns real units into drawing units: 6000 at scale 50
    // advances x by 120. Without a blueprint the spacings are used as they are.
    if (const ICaBluePrint* bp = GetBluePrint()) {
        hs = bp->GetHorizontalScale();
        vs = bp->GetVerticalScale();
    }
    const int rows = int(FVertDistList.size()), columns = int(FHorizDistList.size());
    double y = AStartY;
    // N spacings bound N + 1 lines, hence the <=; the last pass has no spacing to read and adds 0.
    // Two empty lists therefore still give one point, at the origin.
    for (int i = 0; i <= rows; ++i) {
        double rowSpacing = 0;
        // A spacing that is no number counts as absent.
        if (i < rows && !TryStrToFloat(FVertDistList[i], rowSpacing))
            continue;
        double x = AStartX;
        for (int j = 0; j <= columns; ++j) {
            double columnSpacing = 0;
            if (j < columns && !TryStrToFloat(FHorizDistList[j], columnSpacing))
                continue;
            (void)list->AddPoint(x, y, TCaPoint::StaticClass());
            x += columnSpacing / hs;
        }
        y += rowSpacing / vs;
    }
    FStartX = AStartX;
    FStartY = AStartY;
}

int TCaShapeOrthogonalAxis::AddPoint(double X, double Y, TCaPointClass)
{
    // Any later click only resets the state: with points present the grid is neither moved nor
    // rebuilt.
    SetShapeState(csNone);
    if (GetPointCount() == 0)
        GenAxisNetwork(X, Y);
    return -1;
}

TCaPointHitState TCaShapeOrthogonalAxis::PointHit(double APointX, double APointY, double AMagnification)
{
    GetLastHitCoord()->SetX(APointX);
    GetLastHitCoord()->SetY(APointY);
    FPointHitState = phNone;
    const float x = float(APointX), y = float(APointY);
    // Pixels become drawing units here, so the target keeps its size on screen: 6 units at
    // magnification 2, 24 at 0.5.
    const float reach = kHitPixels / float(AMagnification);
    const TCaPointList* list = GetPointList();
    const int n = list ? list->Count() : 0;
    for (int i = 0; i < n; ++i) {
        const TCaPoint* p = list->GetPoint(i);
        if (std::abs(float(p->GetX()) - x) <= reach && std::abs(float(p->GetY()) - y) <= reach) {
            FPointHitState = phShape;
            break;
        }
    }
    return FPointHitState;
}

void TCaShapeOrthogonalAxis::DrawToBuffer(const TRect&, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                                          double CurOffsetX, double CurOffsetY, double Magnification, double HScale,
                                          double VScale, bool bDrawOverview)
{
    if (!GetVisible() || bDrawOverview)
        return;
    const TCaPointList* list = GetPointList();
    const int n = list ? list->Count() : 0;
    for (int i = 0; i < n; ++i) {
        const TCaPoint* p = list->GetPoint(i);
        // The view scales are not applied: the crosses stand on drawing units.
        const float bx = float(std::trunc((OriOffsetX + float(p->GetX())) * Magnification) - CurOffsetX);
        const float by = float(std::trunc((OriOffsetY + float(p->GetY())) * Magnification) - CurOffsetY);
        const int x = int(std::trunc(bx)), y = int(std::trunc(by));
        // For x = 100 the horizontal arms run from 96 to 100 and from 101 to 105; the vertical
        // pair is split the same way.
        Buffer.LineTS(x - kArmPixels, y, x, y, FCrossColor);
        Buffer.LineTS(x + 1, y, x + 1 + kArmPixels, y, FCrossColor);
        Buffer.LineTS(x, y - kArmPixels, x, y, FCrossColor);
        Buffer.LineTS(x, y + 1, x, y + 1 + kArmPixels, FCrossColor);
    }
    if (GetSelected())
        DrawPointNodes(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale);
}

int TCaShapeOrthogonalAxis::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(QStringLiteral("ShapeGraphic"));
    // The colours are widened to 64 bits so that a high alpha byte can't turn them negative:
    // 0xFFFF0000 goes out as 4294901760.
    WriteText(Stream, QString(QLatin1Char('<') % name % XMLAttrText("Visible", BoolToXMLStr(FVisible)) %
                              XMLAttrText("GraphicType", ClassName()) %
                              XMLAttrText("CCo", Int64ToXMLStr(qint64(FCrossColor))) %
                              XMLAttrText("LCo", Int64ToXMLStr(qint64(FLineColor))) % QLatin1String("></") % name %
                              QLatin1Char('>')));
    return 0;
}

int TCaShapeOrthogonalAxis::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (SameText(Name, SelfAttrMarker)) {
        FCrossColor = ReadColor32Attr(Attrs, "CCo", DefaultCrossColor);
        FLineColor = ReadColor32Attr(Attrs, "LCo", DefaultLineColor);
        QString visible;
        // A missing Visible attribute reads as false, although a newly made object starts visible.
        FVisible = Attrs.TryGetValueFromName("Visible", visible) && XMLStrToBool(visible);
        return 0;
    }
    // The shape data read a point list the same way: emptied, then read as the current object.
    if (SameText(Name, QStringLiteral("PointList")) && FShapeData)
        return FShapeData->StartElement(Name, Attrs, Child);
    return 0;
}

void RegisterOrthogonalAxisGraphicClasses()
{
    TCaShapeGraphicFactory::GetInstance().RegisterOwnClasses<TCaShapeOrthogonalAxis>();
}
