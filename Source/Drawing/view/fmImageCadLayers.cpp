// Layers and entities of a CAD page shown alone, hidden, or all shown again; the picks of the
// entities whose layers or selves change, and the page drawn anew afterwards. Nothing here
// enters the undo history.
#include "BusiModel/components/unCaLayersItem.h"
#include "BusiModel/geometry/unCaBaseImage.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/fmLookupText.h"
#include "Drawing/view/fmOverview.h"

namespace {

// Shows or hides layers and entities in the page's CAD drawing and has the page rendered again. A
// pick command sets its mode through StartLayerPick, LayerPick passes on the entity found at a
// click, and ConfirmLayerPick has FCaImageCADOper apply the choice; that object reaches the
// drawing and the page's lists through the callbacks of HookCadLayers. The show-all and hide-all
// commands change the drawing directly. Both paths use CadLayersChanged for the redraw.
TsgDXFConverter* DrawingOf(TCaCadImage* ACad)
{
    TsgCADImage* img = ACad && ACad->CadGraphic() ? ACad->CadGraphic()->GetCadImg() : nullptr;
    return img ? img->Converter() : nullptr;
}

} // namespace

// The target is looked up at each call rather than stored, so it follows a change of page; without
// a page or drawing it stays as default-built. The callbacks hold a raw this and must not be
// called after the view is gone.
void TfrmImage::HookCadLayers()
{
    FCaImageCADOper->GetCADLayerTarget = [this] {
        TCaImageCADOper::TCADLayerTarget target;
        TCaBluePrint* page = CaImageMediator().GetCurBluePrint();
        TsgDXFConverter* drawing = DrawingOf(ShownCadImage());
        if (!page || !drawing)
            return target;
        target.Drawing = drawing;
        target.LayerItems = page->GetLayersItemList();
        // A pointer to the page's own list, so changes made through it are kept by the page.
        target.HiddenHandles = &page->GetEntitiesItemList();
        return target;
    };
    FCaImageCADOper->AfterCADLayEvent = [this] { CadLayersChanged(); };
}

bool TfrmImage::HasLayersItem(const TCaLayersItemList* AList, const QString& AName)
{
    return AList && !AName.isEmpty() && AList->GetLayersItemByName(AName) != nullptr;
}

// Touches the drawing's layers that the page lists by name and leaves the others as they are.
// Frozen and IsOff get the same value, so a layer shown again is both thawed and switched on.
// False means there was no page or CAD drawing to work on.
bool TfrmImage::SetListedLayersHidden(bool AHidden)
{
    TCaBluePrint* page = CaImageMediator().GetCurBluePrint();
    TsgDXFConverter* drawing = DrawingOf(ShownCadImage());
    if (!page || !drawing || !IsCAD())
        return false;
    const TCaLayersItemList* items = page->GetLayersItemList();
    for (int i = 0; i < drawing->LayersCount(); ++i) {
        TsgDXFLayer* layer = drawing->Layers(i);
        if (!layer || !HasLayersItem(items, layer->Name))
            continue;
        layer->Frozen = AHidden;
        layer->IsOff = AHidden;
    }
    return true;
}

bool TfrmImage::SetAllEntitiesVisible(bool AVisible)
{
    TCaBluePrint* page = CaImageMediator().GetCurBluePrint();
    TsgDXFConverter* drawing = DrawingOf(ShownCadImage());
    if (!page || !drawing || !IsCAD())
        return false;
    for (int i = 0; i < drawing->GetCount(csEntities); ++i) {
        TsgDXFEntity* e = drawing->GetEntity(csEntities, i);
        if (e && e->Visible() != AVisible)
            e->SetVisible(AVisible);
    }
    return true;
}

// Has to follow a change of visibility, since setting the flags redraws nothing. The view data and
// the validity marks are reset before RefreshView, so that it does not paint from what was made
// before the change.
void TfrmImage::CadLayersChanged()
{
    if (!CaImageMediator().GetCurBluePrint() || !ShownCadImage())
        return;
    FDrawingRect = false;
    if (TCaBaseImageLoad* load = FCaImageProxy->GetCaBaseImageLoad())
        load->UnLoadViewData();
    if (TCaCadGraphic* graphic = ShownCadImage()->CadGraphic())
        graphic->DrawingEdited();
    FCaImageProxy->InvalidateLoad();
    ++FRefreshCount;
    FPageLayerValid = false;
    RefreshView(true);
    if (FOverviewForm)
        FOverviewForm->InitOverview(Image, FCaImageProxy.get());
    // An open search window searches the changed drawing again; a hidden one is left alone.
    if (TfrmLookupText* search = LookupTextForm(); search && search->isVisible())
        search->ReFind();
}

namespace {

void StartLayerPick(TfrmImage* AView, TPickupMetafile AMode)
{
    if (!AView->ShownCadImage())
        return;
    TCaImageMediator& m = TfrmImage::CaImageMediator();
    m.StopDrawing(false);
    // Picks left from an earlier command are dropped, or confirming could apply this one to them
    // as well.
    AView->CaImageCADOper()->LayerEntityList().clear();
    m.SetPickupMetafileState(AMode);
    AView->RefreshView();
}

} // namespace

void TfrmImage::actDisplaySelectedLayerExecute() { StartLayerPick(this, pmOnlyShowLayer); }

void TfrmImage::actHideSelectedLayerExecute() { StartLayerPick(this, pmHideLayer); }

void TfrmImage::actHideCADEntityExecute() { StartLayerPick(this, pmHideEntity); }

namespace {

// Every listed layer shown and thawed, or hidden and frozen; the layer history goes.
void SetAllLayers(TfrmImage* AView, bool AHide)
{
    TCaBluePrint* page = TfrmImage::CaImageMediator().GetCurBluePrint();
    if (!page)
        return;
    if (TCaLayersItemList* items = page->GetLayersItemList())
        items->SetAllLayersItemVisible(AHide);
    AView->SetListedLayersHidden(AHide);
    AView->CaImageCADOper()->PerdueLayerList().clear();
    AView->CadLayersChanged();
}

} // namespace

void TfrmImage::actDisplayAllLayerExecute() { SetAllLayers(this, false); }

void TfrmImage::actHideAllLayerExecute() { SetAllLayers(this, true); }

void TfrmImage::actDisplayAllCADEntityExecute()
{
    TCaBluePrint* page = CaImageMediator().GetCurBluePrint();
    if (!page)
        return;
    SetAllEntitiesVisible(true);
    // Both records are emptied before the redraw: the list kept for restoring entities and the
    // page's hidden handles, which would otherwise still name entities that are visible now.
    FCaImageCADOper->PerdueEntityList().clear();
    page->GetEntitiesItemList().clear();
    CadLayersChanged();
}

void TfrmImage::actRestoreLastLayerExecute()
{
    if (CaImageMediator().GetCurBluePrint())
        FCaImageCADOper->RestorePerdueLayerList();
}

void TfrmImage::actRestoreLastEntityExecute()
{
    if (CaImageMediator().GetCurBluePrint())
        FCaImageCADOper->RestorePerdueEntityList();
}

void TfrmImage::LayerPick(int X, int Y)
{
    TCaCadImage* cad = ShownCadImage();
    if (!cad || !cad->CadGraphic())
        return;
    // The click goes from screen pixels to drawing units and on to CAD coordinates, which the
    // entity search takes.
    const TGPointF p = ScreenToDrawing(X, Y);
    double cx = 0;
    double cy = 0;
    cad->CanvasToCADCoords(p.x, p.y, cx, cy);
    FCaImageCADOper->UpdateLayerSelEntities(cad->CadGraphic()->FindEntityCADCoord(cx, cy));
    RefreshView();
}

// Any mode other than pmOnlyShowLayer and pmHideLayer is treated as hiding entities. When
// StartLayerDoing returns false, the mode is not reset here and picking can go on.
void TfrmImage::ConfirmLayerPick(TPickupMetafile AMode)
{
    if (!CaImageMediator().GetCurBluePrint() || !ShownCadImage())
        return;
    const TCaImageCADOper::TLayerDoing doing = AMode == pmOnlyShowLayer ? TCaImageCADOper::ldOnlyShowLayer
                                              : AMode == pmHideLayer    ? TCaImageCADOper::ldHideLayer
                                                                        : TCaImageCADOper::ldHideEntity;
    // The re-render runs after the mode is left, as the pick outlines go with it.
    auto after = std::move(FCaImageCADOper->AfterCADLayEvent);
    bool done = false;
    // This temporary handler notes the call instead of redrawing. It refers to a local variable,
    // so the real one must be back in place before the method returns.
    FCaImageCADOper->AfterCADLayEvent = [&done] { done = true; };
    const bool applied = FCaImageCADOper->StartLayerDoing(doing);
    FCaImageCADOper->AfterCADLayEvent = std::move(after);
    if (!applied)
        return;
    CaImageMediator().SetPickupMetafileState(pmNone);
    if (done)
        CadLayersChanged();
}
