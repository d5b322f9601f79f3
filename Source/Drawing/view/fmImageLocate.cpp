// Locating components and CAD entities on the drawing: the right page shown, the view centred
// on the object and the object blinked by inverting cross marks drawn over the picture on
// screen, so that an even number of passes leaves it as it was.
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaCorePipeItem.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cmath>

namespace {

constexpr int MarkPenWidth = 4;

TCaBluePrintList* PagesOf(TCaProject* APrj)
{
    return APrj ? dynamic_cast<TCaBluePrintList*>(APrj->GetBluePrintList()) : nullptr;
}

// Runs AStep; an error ends only that step.
template <typename F>
void Guarded(F AStep)
{
    try {
        AStep();
    } catch (...) {
    }
}

// User input is handled too, so handlers of the view can run in the middle of a locate.
void ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

// The root component above the component (itself for a root).
TCaComponent* RootOf(TCaComponent* AComp)
{
    // Climbs while the owner is itself a component, and stops at the first owner of another type
    // or none. Null gives null.
    TCaComponent* comp = AComp;
    while (comp) {
        auto* owner = dynamic_cast<TCaComponent*>(comp->GetOwner());
        if (!owner)
            break;
        comp = owner;
    }
    return comp;
}

} // namespace

// Waits at least the given time while events, and so repaints, keep running. The sleep of 1 ms
// keeps the loop from using a whole processor core.
void TfrmImage::DelayWithMessages(int AMilliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() <= AMilliseconds) {
        ProcessMessages();
        QThread::msleep(1);
    }
}

// Scrolls so that the drawing point lies in the middle of the screen. With X 100, scale 2, no
// original offset and a width of 800, h is 400 - 200 = 200, and the point appears at 200 + 100 * 2
// = 400.
void TfrmImage::CentreOn(double X, double Y)
{
    TCaImageProxy& proxy = *FCaImageProxy;
    const double s = proxy.GetScale();
    const double h = -proxy.GetOriOffsetX() * s - X * s + double(proxy.GetScreenWidth() / 2);
    const double v = -proxy.GetOriOffsetY() * s - Y * s + double(proxy.GetScreenHeight() / 2);
    proxy.ScrollTo(float(h), float(v));
}

// Calls nest: FMouseDetached counts them and only the first one disconnects. Each call needs one
// AttachMouseHandlers, or clicks on the image stay without effect.
void TfrmImage::DetachMouseHandlers()
{
    if (FMouseDetached++ > 0)
        return;
    disconnect(Image, &TImgView32::MouseDown, this, qOverload<QMouseEvent*>(&TfrmImage::ImageMouseDown));
    disconnect(Image, &TImgView32::MouseUp, this, qOverload<QMouseEvent*>(&TfrmImage::ImageMouseUp));
}

void TfrmImage::AttachMouseHandlers()
{
    // A call without a matching detach is ignored, and only the last one reconnects. Connecting
    // earlier would leave two connections, and each click would be handled twice.
    if (FMouseDetached == 0 || --FMouseDetached > 0)
        return;
    connect(Image, &TImgView32::MouseDown, this, qOverload<QMouseEvent*>(&TfrmImage::ImageMouseDown));
    connect(Image, &TImgView32::MouseUp, this, qOverload<QMouseEvent*>(&TfrmImage::ImageMouseUp));
}

// Draws a cross whose arms are lengths in screen pixels, so its size does not follow the zoom.
void TfrmImage::SplintAtScreen(QPoint P, double AUp, double ALeft, double ARight)
{
    Guarded([&] {
        const int up = int(std::lround(AUp));
        Image->CanvasInvertLine(QPoint(P.x(), P.y() - up), QPoint(P.x(), P.y() + up), MarkPenWidth);
        Image->CanvasInvertLine(QPoint(P.x() - int(std::lround(ALeft)), P.y()),
                                QPoint(P.x() + int(std::lround(ARight)), P.y()), MarkPenWidth);
    });
}

// Draws a cross with arms in drawing units, 10 up and down, 11 left and 9 right, so it grows with
// the zoom. A second call erases the first only if the view has not moved or been repainted in
// between.
void TfrmImage::Splint(double X, double Y)
{
    const QPoint up = DrawingToScreen(X, Y - 10);
    const QPoint down = DrawingToScreen(X, Y + 10);
    const QPoint left = DrawingToScreen(X - 11, Y);
    const QPoint right = DrawingToScreen(X + 9, Y);
    Guarded([&] {
        Image->CanvasInvertLine(up, down, MarkPenWidth);
        Image->CanvasInvertLine(left, right, MarkPenWidth);
    });
}

void TfrmImage::ClearLastEntity()
{
    // Entity and page id are cleared together, because repeating the last locate relies on both.
    FLastEntity = nullptr;
    FLastBluePrintID.clear();
    // A page is loaded or the view cleared: entities kept by others belong to the drawing gone.
    ++FDrawingSerial;
}

// Null unless a CAD page is shown and its image is of this class.
TCaCadImage* TfrmImage::ShownCadImage() const
{
    return IsCAD() ? dynamic_cast<TCaCadImage*>(FCaImageProxy->GetCaBaseImage()) : nullptr;
}

// --- Components ---------------------------------------------------------------------------------

TCaDigitizerShape* TfrmImage::LocateShape(TCaComponent* AComp, bool SelectKindred)
{
    if (!AComp)
        return nullptr;
    // Selection works on the root component, so locating a part selects the shapes of all the
    // root's sections.
    TCaComponent* comp = RootOf(AComp);
    TCaDigitizerShape* last = nullptr;
    TCaSectionShapeList* sections = comp->GetSectionShapeList();
    for (int i = 0; sections && i < sections->Count(); ++i) {
        TCaSectionShape* section = sections->GetSection(i);
        last = section ? section->GetDigitizerShape() : nullptr;
        if (last) {
            last->SetSelectKindred(SelectKindred);
            last->SetSelected(true);
        }
    }
    return last;
}

// Brings the page to the front with old selections cleared. APage must not be null. The page is
// loaded only if it is not the current one, since a load replaces the picture.
void TfrmImage::ShowPageForLocate(TCaBluePrint* APage, TCaComponent* AComp)
{
    TCaProject* prj = CaImageMediator().GetDataObj();
    // The whole component is made visible, even if it was hidden before.
    if (AComp)
        RootOf(AComp)->SetVisible(true);
    APage->ClearSelectState();
    TCaBluePrintList* pages = PagesOf(prj);
    if (pages)
        pages->ClearSelectState();
    SetCurrentActiveForm(this);
    if (pages && CaImageMediator().GetCurBluePrint() != APage) {
        pages->SetCurrentID(APage->GetID());
        LoadBluePrint(APage);
    }
}

bool TfrmImage::LocateShapeBy(TCaComponent* AComp, bool SelectKindred, bool Notify)
{
    return LocateShapeByImpl(AComp, SelectKindred, Notify, false);
}

// Differs from LocateShapeBy only in bringing the display scale to 1 before centring.
bool TfrmImage::LocateShapeAndShowClear(TCaComponent* AComp, bool SelectKindred, bool Notify)
{
    return LocateShapeByImpl(AComp, SelectKindred, Notify, true);
}

// Shows the component's page, selects and centres its shape and blinks the shape's points. The
// result is true only if a shape was found; the page may have been switched even when it is false.
bool TfrmImage::LocateShapeByImpl(TCaComponent* AComp, bool SelectKindred, bool Notify, bool AShowClear)
{
    TCaImageMediator& m = CaImageMediator();
    TCaProject* prj = m.GetDataObj();
    if (!AComp || !prj || AComp->GetBluePrintIDPathList().isEmpty())
        return false;
    auto* page = dynamic_cast<TCaBluePrint*>(prj->FindItemByIDPath(AComp->GetFirstBluePrintIDPath()));
    DetachMouseHandlers();
    // The destructor attaches the handlers again on every way out, including the early return and
    // an exception.
    struct TAttach {
        TfrmImage* View;
        ~TAttach() { View->AttachMouseHandlers(); }
    } attach{this};
    if (!page)
        return false;
    ShowPageForLocate(page, AComp);
    // Clearing the current shape first means that a locate without a result does not blink the
    // shape chosen before.
    m.SetCurBaseShape(nullptr);
    m.SetCurComponent(nullptr);
    bool result = false;
    if (TCaDigitizerShape* shape = LocateShape(AComp, SelectKindred)) {
        m.SetCurBaseShape(shape);
        m.SetCurComponent(shape);
        double x = 0;
        double y = 0;
        // Notes have a centre of their own; other shapes compute it themselves.
        if (m.IsNoteShape(shape))
            m.GetNoteCenter(shape, x, y);
        else
            shape->GetCenter(x, y);
        // Dividing by the display scale brings it to 1: scale 0.5 shown at 0.25 becomes 2. This
        // must precede CentreOn, whose offsets depend on the scale. It is left out while the
        // magnifier is shown.
        if (AShowClear && !FHasMagGlass && IsLoadedBitmap()) {
            const double dsp = FCaImageProxy->GetDispScale();
            if (dsp > 0)
                FCaImageProxy->SetScale(FCaImageProxy->GetScale() / dsp);
        }
        Guarded([&] { CentreOn(x, y); });
        result = true;
    }
    // The repaint has to come before the marks, since they are drawn on the screen picture and a
    // repaint would wipe them.
    RefreshView(true);
    if (Notify)
        prj->NotifyObservers(this);
    DelayWithMessages(100);
    // Six passes show the marks three times, with about 100 ms between changes.
    for (int pass = 0; pass < 6; ++pass) {
        Guarded([&] {
            // The current shape is read anew on each pass, because events handled during the wait
            // may have changed it.
            TCaBaseShape* shape = m.GetCurBaseShape();
            TCaPointList* points = shape ? shape->GetPointList() : nullptr;
            for (int i = 0; points && i < points->Count(); ++i) {
                ProcessMessages();
                const TCaPoint* p = points->GetPoint(i);
                Splint(p->GetX(), p->GetY());
            }
        });
        DelayWithMessages(100);
    }
    return result;
}

// Blinks the first section's shape without selecting it or making it current. The result is true
// once the page is found, even if the component has no shape there.
bool TfrmImage::GlitterShapeBy(TCaComponent* AComp)
{
    TCaImageMediator& m = CaImageMediator();
    TCaProject* prj = m.GetDataObj();
    if (!AComp || !prj || AComp->GetBluePrintIDPathList().isEmpty())
        return false;
    auto* page = dynamic_cast<TCaBluePrint*>(prj->FindItemByIDPath(AComp->GetFirstBluePrintIDPath()));
    if (!page)
        return false;
    ShowPageForLocate(page, AComp);
    auto* shape = dynamic_cast<TCaBaseShape*>(RootOf(AComp)->GetFirstSectionDigitizerShape());
    if (shape) {
        double x = 0;
        double y = 0;
        shape->GetPointList()->GetCenter(x, y);
        Guarded([&] { CentreOn(x, y); });
    }
    RefreshView(true);
    DelayWithMessages(100);
    DetachMouseHandlers();
    const bool cad = IsCAD();
    for (int pass = 0; pass < 6; ++pass) {
        try {
            TCaPointList* points = shape ? shape->GetPointList() : nullptr;
            for (int i = 0; points && i < points->Count(); ++i) {
                ProcessMessages();
                const TCaPoint* p = points->GetPoint(i);
                // On CAD pages the marks keep the same pixel size at any zoom; on other pages they
                // scale with the picture.
                if (cad)
                    SplintAtScreen(DrawingToScreen(p->GetX(), p->GetY()), 10, 11, 9);
                else
                    Splint(p->GetX(), p->GetY());
            }
        } catch (...) {
            AttachMouseHandlers();
            DetachMouseHandlers();
        }
        DelayWithMessages(100);
    }
    AttachMouseHandlers();
    return true;
}

// --- CAD entities --------------------------------------------------------------------------------

TCaEntityRect TfrmImage::LocateEntity(TsgDXFEntity* AEntity)
{
    TCaEntityRect result;
    if (!AEntity)
        return result;
    // The entity is kept with the id of its page, so that actGoogleLastEntityExecuteExecute can
    // repeat the locate on that page only.
    FLastEntity = AEntity;
    TCaBluePrint* page = CaImageMediator().GetCurBluePrint();
    FLastBluePrintID = page ? page->GetID() : QString();
    if (TCaCadImage* cad = ShownCadImage()) {
        // The box corners are turned from CAD coordinates into drawing units, which CentreOn and
        // Splint expect. A left of 10 and a right of 30 centre the view on 20.
        const TFRect& box = AEntity->FBoxRect();
        cad->CADToCanvasCoords(box.Left, box.Top, result.Left, result.Top);
        cad->CADToCanvasCoords(box.Right, box.Bottom, result.Right, result.Bottom);
    }
    Guarded([&] { CentreOn((result.Left + result.Right) / 2, (result.Top + result.Bottom) / 2); });
    UpdateFrm();
    // Half a second of event handling lets pending repaints finish before the marks are drawn over
    // the picture.
    DelayWithMessages(500);
    Wink(result);
    return result;
}

// Blinks the four corners of the box; four passes show them twice and leave the picture as before.
void TfrmImage::Wink(const TCaEntityRect& ARect)
{
    DelayWithMessages(100);
    for (int pass = 0; pass < 4; ++pass) {
        ProcessMessages();
        Splint(ARect.Left, ARect.Top);
        Splint(ARect.Right, ARect.Top);
        Splint(ARect.Right, ARect.Bottom);
        Splint(ARect.Left, ARect.Bottom);
        DelayWithMessages(100);
    }
}

void TfrmImage::actGoogleLastEntityExecuteExecute(QObject*)
{
    TCaBluePrint* page = CaImageMediator().GetCurBluePrint();
    // The remembered entity belongs to one drawing, so it is used only while the page with the
    // stored id is current.
    if (!FImageGoogleMode || !FLastEntity || !page || page->GetID() != FLastBluePrintID)
        return;
    QAction* action = Action(QStringLiteral("actGoogleLastEntityExecute"));
    // LocateEntity handles events while it waits, so an enabled action could be started again
    // inside itself. Guarded makes sure that the action is enabled again after an error.
    if (action)
        action->setEnabled(false);
    Guarded([&] { LocateEntity(FLastEntity); });
    if (action)
        action->setEnabled(true);
}

void TfrmImage::actGoogleLastEntityExecute() { actGoogleLastEntityExecuteExecute(this); }

// Searches the entities section from the start and returns the first visible entity with the
// handle, or null. The result points into the loaded drawing and is not owned by the caller.
TsgDXFEntity* TfrmImage::FindEntityByHandle(quint64 AHandle)
{
    TCaCadImage* cad = ShownCadImage();
    TsgCADImage* img = cad && cad->CadGraphic() ? cad->CadGraphic()->GetCadImg() : nullptr;
    if (!img)
        return nullptr;
    // The search also empties the selection of entities, whether or not it finds one.
    FCaImageCADOper->SelectedEntities().clear();
    TsgDXFConverter* conv = img->Converter();
    for (int i = 0; i < conv->GetCount(csEntities); ++i) {
        TsgDXFEntity* e = conv->GetEntity(csEntities, i);
        if (e && e->Visible() && e->Handle() == AHandle)
            return e;
    }
    return nullptr;
}

namespace {

// The points of a core pipe entity that blink, in drawing units: a line's two ends, a
// polyline's vertices; none for other entities.
std::vector<TGPointF> CorePipePoints(TCaCadImage* ACad, TsgDXFEntity* AEntity, bool AFirstOnly)
{
    std::vector<TGPointF> result;
    // Converts a CAD point to drawing units before storing it.
    auto add = [&](const TFPoint& P) {
        double x = 0;
        double y = 0;
        ACad->CADToCanvasCoords(P.X, P.Y, x, y);
        result.push_back(TGPointF{x, y});
    };
    if (!ACad)
        return result;
    // The type is tested as well as the class, so an object of the line class with another entity
    // type yields no points here.
    if (auto* line = dynamic_cast<TsgDXFLine*>(AEntity); line && line->EntType() == ceLine) {
        add(line->Point);
        if (!AFirstOnly)
            add(line->Point1);
    } else if (auto* poly = dynamic_cast<TsgDXFPolyline*>(AEntity)) {
        for (int i = 0; i < poly->PolyPointCount(); ++i) {
            add(poly->PolyPoints.at(i));
            if (AFirstOnly)
                break;
        }
    }
    return result;
}

} // namespace

// Shows the pipe's page if needed, finds the entity by its handle, centres on its first point and
// blinks all its points. FCurCorePipe keeps the entity found, or null.
void TfrmImage::LocateCorePipe(const TCaCorePipeItem* AItem)
{
    TCaImageMediator& m = CaImageMediator();
    TCaProject* prj = m.GetDataObj();
    if (!AItem || !prj)
        return;
    TCaBluePrintList* pages = PagesOf(prj);
    if (pages)
        pages->ClearSelectState();
    SetCurrentActiveForm(this);
    TCaBluePrint* cur = m.GetCurBluePrint();
    if (!cur || cur->GetID() != AItem->FBlueprintID) {
        // The old entity belongs to the drawing about to be replaced, so the pointer is dropped
        // before the load.
        FCurCorePipe = nullptr;
        // The page is a child of the page list, which is what the project's own search finds.
        auto* page = pages ? dynamic_cast<TCaBluePrint*>(pages->FindItemByID(AItem->FBlueprintID)) : nullptr;
        if (page) {
            pages->SetCurrentID(page->GetID());
            LoadBluePrint(page);
        }
        // Observers are told even if the page was not found; the search then goes on only if a CAD
        // page is shown.
        prj->NotifyObservers(this);
        if (!IsCAD())
            return;
    }
    TsgDXFEntity* entity = FindEntityByHandle(AItem->FCorePipeHandle);
    FCurCorePipe = entity;
    if (!entity)
        return;
    const std::vector<TGPointF> first = CorePipePoints(ShownCadImage(), entity, true);
    const TGPointF target = first.empty() ? TGPointF{-1, -1} : first.front();
    Guarded([&] { CentreOn(target.x, target.y); });
    RefreshView(true);
    WinkCorePipe(entity);
}

void TfrmImage::WinkCorePipe(TsgDXFEntity* AEntity)
{
    // The points are collected once in drawing units; Splint maps them to the screen anew on each
    // pass.
    const std::vector<TGPointF> points = CorePipePoints(ShownCadImage(), AEntity, false);
    if (points.empty())
        return;
    DelayWithMessages(100);
    for (int pass = 0; pass < 3; ++pass) {
        ProcessMessages();
        for (const TGPointF& p : points)
            Splint(p.x, p.y);
        DelayWithMessages(100);
    }
}

// Centres on one point of the shape, selects both and blinks the point. An index outside the list
// or a missing shape changes nothing.
void TfrmImage::LocateIsolatedLine(TCaBaseShape* AShape, int AIndex, bool AExtension)
{
    TCaPointList* points = AShape ? AShape->GetPointList() : nullptr;
    if (!points || AIndex < 0 || AIndex >= points->Count())
        return;
    TCaImageMediator& m = CaImageMediator();
    const TCaPoint* p = points->GetPoint(AIndex);
    // The coordinates are copied, so the blinking below does not touch the point list while events
    // are being handled.
    const double x = p->GetX();
    const double y = p->GetY();
    Guarded([&] { CentreOn(x, y); });
    // The page's old selection is cleared first, so that the shape and point selected next stay
    // selected.
    if (TCaBluePrint* page = m.GetCurBluePrint())
        page->ClearSelectState();
    if (auto* shape = dynamic_cast<TCaDrawingShape*>(AShape)) {
        shape->SetSelected(true);
        points->GetPoint(AIndex)->SetSelected(true);
    }
    // For an extension the point is made ready to be moved with its line; otherwise the pick mode
    // and the current command are ended.
    if (AExtension) {
        if (auto* line = dynamic_cast<TCaDigitizerShape*>(AShape))
            m.PrepareToMoveIsolatedLine(points->GetPoint(AIndex), line);
    } else {
        m.SetPickupMetafileState(pmNone);
        m.SetCommand(nullptr);
    }
    RefreshView(true);
    DelayWithMessages(100);
    for (int pass = 0; pass < 6; ++pass) {
        ProcessMessages();
        Splint(x, y);
        DelayWithMessages(100);
    }
}
