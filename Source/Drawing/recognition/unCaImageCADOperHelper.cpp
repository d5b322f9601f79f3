// The recognition helper's own state: conversions between the page's canvas and its drawing,
// the entity under a point, the ruler and the hints of the picks.
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include "BusiModel/geometry/unCaBaseImage.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/cad/unCaCadBuffer.h"
#include "Drawing/cad/unCaCadGraphic.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaBaseCADCommand.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/recognition/unCaImageCADOperLookups.h"
#include <QImage>
#include <cmath>

// Tests only the straight segment from the first to the last point; points between them are
// ignored. For (0,0), (5,9), (10,0) that is the segment (0,0)-(10,0), so a rectangle around (5,9)
// alone is not hit.
bool TCaEntityPointLists::CheckInLine(const TGPointF& ALeftTop, const TGPointF& ARightBottom) const
{
    if (FPoints.size() < 2)
        return false;
    // The corners follow the rectangle's outline in order; swapping two neighbours would make the
    // polygon cross itself.
    const TArrayGPointF polygon{{ALeftTop.x, ALeftTop.y},
                                {ARightBottom.x, ALeftTop.y},
                                {ARightBottom.x, ARightBottom.y},
                                {ALeftTop.x, ARightBottom.y}};
    return IsLineSegCrossPolygon(TGLineSeg{FPoints.front(), FPoints.back()}, polygon, 1e-6, 1e-6);
}

TCaImageCADOper::TCaImageCADOper(TObject* AImageProxy, TObject* AMediator)
    : FImageProxy(AImageProxy), FMediator(AMediator)
{
    // The colour pick's preview joins its broken pieces as the line pick does.
    MergeBrokenLinesEvent = [this] { MergeBrokenLines(FList); };
}

// The mediator, if one was given, must still exist at this point, because it is asked for its
// current command.
TCaImageCADOper::~TCaImageCADOper()
{
    // A recognition command still current keeps no pointer to this helper.
    if (TCaImageMediator* mediator = CaImageMediator())
        if (auto* command = dynamic_cast<TCaBaseCADCommand*>(mediator->GetCommand()))
            command->ForgetImageCADOper(this);
    ClearAssistantList();
    ClearSplashNetwork();
}

// The owners are held as plain TObject pointers and cast on every call. The result is null when
// none was given or it has another type, so callers have to test it.
TCaImageProxy* TCaImageCADOper::CaImageProxy() const { return dynamic_cast<TCaImageProxy*>(FImageProxy); }
TCaImageMediator* TCaImageCADOper::CaImageMediator() const { return dynamic_cast<TCaImageMediator*>(FMediator); }

TCaCadImage* TCaImageCADOper::CadPage() const
{
    const TCaImageProxy* proxy = CaImageProxy();
    return proxy ? dynamic_cast<TCaCadImage*>(proxy->GetCaBaseImage()) : nullptr;
}

TCaBluePrint* TCaImageCADOper::CurrentBluePrint() const
{
    const TCaImageMediator* mediator = CaImageMediator();
    return mediator ? mediator->GetCurBluePrint() : nullptr;
}

// Without a mediator the mode counts as pmNone, which turns off all the pick hints below.
int TCaImageCADOper::PickMode() const
{
    const TCaImageMediator* mediator = CaImageMediator();
    return mediator ? mediator->GetPickupMetafileState() : pmNone;
}

// More than a getter: if the loader does not hold the real blueprint, the page is reloaded first.
// Page pointers fetched before this call may therefore be out of date after it. Null means there
// is no CAD page or no graphic on it.
TsgCADImage* TCaImageCADOper::GetCADImage()
{
    TCaImageProxy* proxy = CaImageProxy();
    TCaCadImage* page = CadPage();
    if (!page)
        return nullptr;
    if (TCaBaseImageLoad* loader = proxy->GetCaBaseImageLoad(); loader && !loader->GetIsRealBluePrint()) {
        if (ReloadBufferChangedPageEvent)
            ReloadBufferChangedPageEvent();
        // Passing on where the page came from, so that the buffer list reloads that one.
        const TCaImageMediator* mediator = CaImageMediator();
        TCaProject* project = mediator ? mediator->GetDataObj() : nullptr;
        if (!proxy->GetLastCadBluePrintIdPath().isEmpty() && project && project->GetCadBufferListObj()) {
            // The path is handed over once and then emptied, so a later call does not pass the
            // same origin on again.
            project->GetCadBufferListObj()->SetLastImgBluePrintIdPath(proxy->GetLastCadBluePrintIdPath());
            proxy->SetLastCadBluePrintIdPath(QString());
        }
        // The reload may have replaced the page.
        page = CadPage();
        if (!page)
            return nullptr;
    }
    return page->CadGraphic() ? page->CadGraphic()->GetCadImg() : nullptr;
}

// Without a CAD page the coordinates come back unchanged, here and in CanvasToCADCoords, so
// callers cannot tell from the result whether a conversion took place.
QPointF TCaImageCADOper::CADToCanvasCoords(double X, double Y) const
{
    TCaCadImage* page = CadPage();
    if (!page)
        return {X, Y};
    double x = X, y = Y;
    page->CADToCanvasCoords(X, Y, x, y);
    return {x, y};
}

TFPoint TCaImageCADOper::CanvasToCADCoords(double X, double Y) const
{
    TFPoint p{X, Y, 0};
    if (TCaCadImage* page = CadPage())
        page->CanvasToCADCoords(X, Y, p.X, p.Y);
    return p;
}

// The original offset is in canvas units and is scaled like X, while the horizontal offset is
// added unscaled. With X = 100, scale 2, horizontal offset 30 and original offset 5 the result is
// 200 + 30 + 10 = 240.
int TCaImageCADOper::CanvasToBufferX(double X) const
{
    const TCaImageProxy* proxy = CaImageProxy();
    if (!proxy)
        return int(X);
    const double s = proxy->GetScale();
    return int(X * s + proxy->GetOffsetHorz() + proxy->GetOriOffsetX() * s);
}

int TCaImageCADOper::CanvasToBufferY(double Y) const
{
    const TCaImageProxy* proxy = CaImageProxy();
    if (!proxy)
        return int(Y);
    const double s = proxy->GetScale();
    return int(Y * s + proxy->GetOffsetVert() + proxy->GetOriOffsetY() * s);
}

// GetCADImage is called first because it may reload the page; the page and its graphic are fetched
// only afterwards, so that the search runs on the current one.
TsgDXFEntity* TCaImageCADOper::PickupEntity(double X, double Y)
{
    if (!GetCADImage())
        return nullptr;
    TCaCadGraphic* graphic = CadPage()->CadGraphic();
    return graphic ? graphic->FindEntityBitmapCoord(X, Y) : nullptr;
}

// Renders the part of the page under the entity's box, whose corners are first converted to canvas
// coordinates. The caller owns the image; null means that something needed was missing or the
// proxy could not draw it.
std::unique_ptr<QImage> TCaImageCADOper::CreateBitmapIcon(const TsgDXFEntity* AEntity)
{
    TCaImageProxy* proxy = CaImageProxy();
    if (!AEntity || !proxy || !CadPage())
        return nullptr;
    const TFRect& b = AEntity->FBoxRect();
    const QPointF p1 = CADToCanvasCoords(b.Left, b.Top);
    const QPointF p2 = CADToCanvasCoords(b.Right, b.Bottom);
    auto image = std::make_unique<QImage>();
    if (!proxy->CreateBitmapIcon(p1.x(), p1.y(), p2.x(), p2.y(), *image))
        return nullptr;
    return image;
}

// Reads the system settings file anew on each call. A file that cannot be read, a missing table or
// property, and any value other than "是" all count as no.
bool TCaImageCADOper::IsIdentifyByLayer()
{
    TCaStbFile file;
    if (file.ReadFromXMLFile(SysDataPath() + CaConsts::SysStbFileName) != 0)
        return false;
    const TCaStbRecordSet* table = file.TableByName(CaConsts::SysDefCode);
    QVariant value;
    if (!table || table->GetProp(QStringLiteral("IdentifyByLayer"), value) != 0)
        return false;
    return value.toString() == QStringLiteral("是");
}

void TCaImageCADOper::ClearAssistantList() { FAssistantList.clear(); }

// Ends whatever pick is going on and forgets everything picked. The mode is reset even if nothing
// was being picked.
void TCaImageCADOper::StopPicking()
{
    // Noted before the lists are emptied, since it decides whether a repaint is needed at the end.
    const bool wasPicking = FPicking || !FSelectedEntities.empty();
    FPicking = false;
    if (TCaImageMediator* mediator = CaImageMediator()) {
        mediator->SetPickupMetafileState(pmNone);
        mediator->ClearDuctCompList();
    }
    FSelectedEntities.clear();
    FLayerEntityList.clear();
    FLineEntities.clear();
    FDuctSides.clear();
    FSpecification = nullptr;
    FList.clear();
    if (wasPicking && RepaintImageEvent)
        RepaintImageEvent();
}

// Works in two calls: the first keeps the point and returns -1, the second returns the distance
// and empties the list for the next measurement. The distance is taken in drawing coordinates, so
// it does not depend on the zoom: points at (0,0) and (3000,4000) give 5000.
double TCaImageCADOper::MeasureDistance(const QPointF& APoint)
{
    QPointF point = APoint;
    // A snap point of the page, if there is one, takes the place of the point clicked.
    if (TCaBluePrint* page = CurrentBluePrint(); page && page->GetIsDrawSnapPoint()) {
        double x = 0, y = 0;
        if (page->GetSnapPoint(x, y))
            point = {x, y};
    }
    if (FMeasurePointList.empty()) {
        FMeasurePointList.push_back(point);
        return -1;
    }
    if (FMeasurePointList.size() != 1)
        return -1;
    // Hides the measuring hint, as HasMeasureDistanceHint requires this flag, until it is set
    // again.
    FHasPaintedMergeDtc = false;
    const TFPoint a = CanvasToCADCoords(FMeasurePointList.front().x(), FMeasurePointList.front().y());
    const TFPoint b = CanvasToCADCoords(point.x(), point.y());
    FMeasurePointList.clear();
    return PointDistanceXY(a.X, a.Y, b.X, b.Y);
}

bool TCaImageCADOper::HasMeasureDistanceHint() const
{
    const int mode = PickMode();
    return (mode == pmRuler || mode == pmColorRuler || mode == pmMinLineRuler) && CadPage() && CurrentBluePrint()
           && FHasPaintedMergeDtc;
}

// The number of points kept by MeasureDistance chooses the text: none asks for the start, one asks
// for the end, otherwise AText is shown.
QString TCaImageCADOper::GetMeasureDistanceHint(const QString& AText) const
{
    if (FMeasurePointList.empty())
        return QStringLiteral("请选择量取的起点");
    if (FMeasurePointList.size() == 1)
        return QStringLiteral("请选择量取的终点");
    return AText;
}

bool TCaImageCADOper::HasMultiplePickPointHint() const
{
    return CurrentBluePrint() && PickMode() == pmMultiPoint && CadPage();
}

QString TCaImageCADOper::GetMultiplePickHint() { return QStringLiteral("请点选要识别的块图形，右击开始识别，ESC取消"); }

bool TCaImageCADOper::HasLinePickHint() const { return PickMode() == pmLinePick && CadPage() && CurrentBluePrint(); }

QString TCaImageCADOper::GetLinePickHint() { return QStringLiteral("左键选择或框选要识别的管线，右键确认，ESC取消"); }

bool TCaImageCADOper::HasLinePickWithColorHint() const
{
    const int mode = PickMode();
    return (mode == pmLinePickWithColor || mode == pmLinePickWithColorPreview) && CadPage() && CurrentBluePrint();
}

// Every mode other than pmLinePickWithColor gets the preview text, so HasLinePickWithColorHint has
// to be asked first.
QString TCaImageCADOper::GetLinePickWithColorHint() const
{
    return PickMode() == pmLinePickWithColor ? QStringLiteral("请选择一根管线，ESC取消")
                                             : QStringLiteral("右键开始布构件，ESC取消(可点选去除或恢复识别的管线)");
}

bool TCaImageCADOper::HasLinePickWithSplashHeadHint() const
{
    return PickMode() == pmLinePickWithSplashHead && CadPage() && CurrentBluePrint();
}

QString TCaImageCADOper::GetLinePickWithSplashHeadHint()
{
    return QStringLiteral("请选择作为干管识别的CAD线和喷淋头，右键开始识别，ESC取消");
}

bool TCaImageCADOper::HasLinePickWithSplashHeadMarkHint() const
{
    return PickMode() == pmLinePickWithSplashHeadMark && CadPage() && CurrentBluePrint();
}

QString TCaImageCADOper::GetLinePickWithSplashHeadMarkHint()
{
    return QStringLiteral("右键开始识别，ESC取消(可点选去除或恢复识别的管线)");
}

bool TCaImageCADOper::HasDuctPickHint() const { return PickMode() == pmDuctPick && CadPage() && CurrentBluePrint(); }

QString TCaImageCADOper::GetDuctPickHint() { return QStringLiteral("左键选择风管的两条边和规格，右键确认，ESC取消"); }
