// Pipe runs found by their marker text: the picked line and label find every line of the same
// kind with the same label, shown as a preview the user trims before the runs are made.
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/recognition/unCaRecognitionRun.h"
#include <limits>

using recognition_run::Inform;
using recognition_run::TPrjStatusKeeper;

// Gives the text of a single or multiline text entity, and an empty string for anything else, null
// included.
QString TCaImageCADOper::GetText(const TObject* AEntity)
{
    if (const auto* text = dynamic_cast<const TsgDXFText*>(AEntity))
        return text->Text;
    const auto* mtext = dynamic_cast<const TsgDXFMText*>(AEntity);
    TsgDXFBlock* block = mtext ? mtext->Block() : nullptr;
    if (!block)
        return QString();
    QString out;
    // Joins the leading text parts and stops at the first part of another kind: the texts A and B,
    // a line and the text C give AB.
    for (int i = 0; i < block->Count(); ++i) {
        const auto* part = dynamic_cast<const TsgDXFText*>(block->Entities(i));
        if (!part)
            break;
        out += part->Text;
    }
    return out;
}

// Distance from a point to the nearest segment of a line or polyline, or -1 when the entity has
// none to measure. Callers must test for the negative value before comparing.
double TCaImageCADOper::PToLineDistance(const TGPointF& APoint, const TsgDXFEntity* AEntity)
{
    TGPointF nearest;
    if (const auto* line = dynamic_cast<const TsgDXFLine*>(AEntity))
        return PointToLineSegDistance(
            APoint, TGLineSeg{{line->Point.X, line->Point.Y}, {line->Point1.X, line->Point1.Y}}, nearest);
    const auto* poly = dynamic_cast<const TsgCADBasePolyline*>(AEntity);
    if (!poly || poly->PolyPointCount() < 2)
        return -1;
    double best = std::numeric_limits<double>::infinity();
    for (int i = 1; i < poly->PolyPointCount(); ++i) {
        const TFPoint a = poly->GetPolyPoint(i - 1), b = poly->GetPolyPoint(i);
        best = std::min(best, PointToLineSegDistance(APoint, TGLineSeg{{a.X, a.Y}, {b.X, b.Y}}, nearest));
    }
    return best;
}

// Lets each marker claim its nearest line and puts the claimed lines into FLineEntities. A claimed
// line leaves ALines, so two markers never share one: if both are closest to the same line, the
// marker later in the list gets it and the other takes its next nearest. There is no upper limit
// on the distance.
void TCaImageCADOper::MatchMarkersToLines(TEntityList& ALines, TEntityList& AMarkers)
{
    if (ALines.empty() || AMarkers.empty())
        return;
    while (!AMarkers.empty() && !ALines.empty()) {
        const TFRect& box = AMarkers.back()->FBoxRect();
        const TGPointF centre{box.Left + (box.Right - box.Left) / 2, box.Bottom + (box.Top - box.Bottom) / 2};
        AMarkers.pop_back();
        int nearest = -1;
        double best = 0;
        for (size_t i = 0; i < ALines.size(); ++i) {
            const double d = PToLineDistance(centre, ALines[i]);
            // A line that gives no distance can be no one's nearest.
            if (d >= 0 && (nearest < 0 || d < best)) {
                nearest = int(i);
                best = d;
            }
        }
        // No line gave a distance for this marker; it is dropped and the next one is tried.
        if (nearest < 0)
            continue;
        FLineEntities.push_back(ALines[size_t(nearest)]);
        ALines.erase(ALines.begin() + nearest);
    }
    AMarkers.clear();
}

// Finds all runs that resemble a picked sample and leaves them in FList as a preview;
// FixUpLinePickWithMarker makes the components later.
void TCaImageCADOper::LinePickWithMarker(TsgCADImage* ACadImage)
{
    TCaImageMediator* mediator = CaImageMediator();
    TCaProject* prj = mediator ? mediator->GetDataObj() : nullptr;
    ShowBusyProgress(QStringLiteral("正在识别线构件，请稍候...."), false, true);
    SetBusyProgressMax(5);
    {
        TPrjStatusKeeper status(prj);
        // The sample line is expected first and its marker second. With fewer than two picks both
        // stay null, which leads to an empty text and the message below.
        TsgDXFEntity* sample = FLineEntities.size() >= 2 ? dynamic_cast<TsgDXFEntity*>(FLineEntities[0]) : nullptr;
        TsgDXFEntity* marker = FLineEntities.size() >= 2 ? dynamic_cast<TsgDXFEntity*>(FLineEntities[1]) : nullptr;
        // Emptied once the two picks are read, because MatchMarkersToLines fills it again with the
        // lines found.
        FLineEntities.clear();
        StepBusyProgressBy(1);
        const QString text = GetText(marker);
        TsgDXFConverter* drawing = ACadImage ? ACadImage->Converter() : nullptr;
        if (text.isEmpty()) {
            HideBusyProgress(true);
            Inform(QStringLiteral("无法解析的标识!"));
        } else if (sample && drawing) {
            const bool byLayer = IsIdentifyByLayer();
            TEntityList lines, markers;
            const int n = drawing->GetCount(csEntities);
            for (int i = 0; i < n; ++i) {
                TsgDXFEntity* e = drawing->GetEntity(csEntities, i);
                if (!e || !e->Visible())
                    continue;
                // The class is compared first, so an entity counts as a line or as a marker but
                // never as both. The layer matters only when identifying by layer is on.
                if (e->ClassName() == sample->ClassName() && (!byLayer || e->Layer() == sample->Layer()))
                    lines.push_back(e);
                else if (GetText(e) == text)
                    markers.push_back(e);
            }
            StepBusyProgressBy(1);
            MatchMarkersToLines(lines, markers);
            StepBusyProgressBy(1);
            FList.clear();
            (void)BuildLinePointLists(FList);
            StepBusyProgressBy(1);
            MergeBrokenLines(FList);
            StepBusyProgressBy(1);
        }
    }
    HideBusyProgress(true);
    if (mediator)
        mediator->SetPickupMetafileState(pmAfterLinePickWithMarker);
}

// Second half of the marker pick: makes components from FList as the user left it, without a
// progress step per run.
int TCaImageCADOper::FixUpLinePickWithMarker()
{
    return CreateRunComps(QStringLiteral("正在布置线构件，请稍候...."), 5, false);
}

// Handles a click in the preview. A click on a run switches it off or on again; it stays in FList,
// so a second click brings it back. A click that hits no run adds the entity as a new one.
void TCaImageCADOper::UpdateMergeLinePointList(const TGPointF& ABitmapPoint, TsgDXFEntity* AEntity)
{
    // The reach is 12 units each way around the click, so (100, 200) spans (88, 188) to (112,
    // 212). It is measured before the conversion to CAD coordinates and so does not change with
    // the drawing's scale.
    const TFPoint a = CanvasToCADCoords(ABitmapPoint.x - 12, ABitmapPoint.y - 12);
    const TFPoint b = CanvasToCADCoords(ABitmapPoint.x + 12, ABitmapPoint.y + 12);
    for (const std::unique_ptr<TCaEntityPointLists>& run : FList)
        if (run->CheckInLine({a.X, a.Y}, {b.X, b.Y})) {
            run->FIsNeedShow = !run->FIsNeedShow;
            // Only the first run hit is switched, even where several overlap.
            return;
        }
    if (!IsLine(AEntity) && !IsPolyline(AEntity))
        return;
    auto run = std::make_unique<TCaEntityPointLists>();
    // A polyline without points is not added.
    if (AddEntityRunPoints(AEntity, *run) && run->Count() > 0)
        FList.push_back(std::move(run));
}

bool TCaImageCADOper::HasLinePickWithMarkerHint() const
{
    return PickMode() == pmLinePickWithMarker && CadPage() && CurrentBluePrint();
}

QString TCaImageCADOper::GetLinePickWithMarkerHint()
{
    return QStringLiteral("左键选择一根管线和对应的一个标识，右键确认，ESC取消");
}

// The marker preview and the colour preview share one hint; both need a CAD page and a blueprint.
bool TCaImageCADOper::HasLinePreviewHint() const
{
    const int mode = PickMode();
    return (mode == pmAfterLinePickWithMarker || mode == pmLinePickWithColorPreview) && CadPage() && CurrentBluePrint();
}

QString TCaImageCADOper::GetLinePreviewHint()
{
    return QStringLiteral("右键开始布构件，ESC取消(可点选去除或恢复识别的管线)");
}
