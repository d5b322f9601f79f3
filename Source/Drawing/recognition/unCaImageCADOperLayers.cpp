// Layers and entities of the CAD page hidden and shown again from the entities the user
// picked; each hidden group is remembered so that it can be restored, most recent first.
#include "BusiModel/components/unCaLayersItem.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <algorithm>

namespace {

// The third value is the opposite of IsOff: it says that the layer is on.
TCaCadLayerInfo LayerInfo(const TsgDXFLayer* ALayer)
{
    return {ALayer->Name, ALayer->RGBColor(), !ALayer->IsOff, ALayer->Frozen, ALayer->IsPlotting};
}

// The layer shown or hidden, and its item told.
void SetLayerShown(TsgDXFLayer* ALayer, bool AShown, TCaLayersItemList* AItems)
{
    if (!ALayer)
        return;
    // Both flags are set together, so showing a layer also thaws it, even if it was frozen before
    // it was hidden.
    ALayer->IsOff = !AShown;
    ALayer->Frozen = !AShown;
    if (AItems)
        AItems->ChangeLayersItemByLayer(LayerInfo(ALayer));
}

} // namespace

// Picking works as a switch: an entity picked a second time is taken out again, so the list holds
// no entity twice.
void TCaImageCADOper::UpdateLayerSelEntities(TsgDXFEntity* AEntity)
{
    if (!AEntity)
        return;
    auto it = std::find(FLayerEntityList.begin(), FLayerEntityList.end(), AEntity);
    if (it != FLayerEntityList.end())
        FLayerEntityList.erase(it);
    else
        FLayerEntityList.push_back(AEntity);
}

// Applies the action to the picked entities and then empties the selection. When it returns false
// the selection is kept and nothing in the drawing has changed.
bool TCaImageCADOper::StartLayerDoing(TLayerDoing ADoing)
{
    if (FLayerEntityList.empty()) {
        MessageDlg(ADoing == ldHideEntity ? QStringLiteral("请选择要隐藏的图元!") : QStringLiteral("请选择要进行操作的图层!"),
                   mtInformation, MsgDlgButtons({mbOK}));
        return false;
    }
    // Without a handler the target is empty, its Drawing is null and the action is not carried
    // out.
    const TCADLayerTarget target = GetCADLayerTarget ? GetCADLayerTarget() : TCADLayerTarget{};
    if (!target.Drawing)
        return false;
    switch (ADoing) {
    case ldOnlyShowLayer:
        if (target.LayerItems)
            target.LayerItems->SetAllLayersItemVisible(true);
        // All layers go off before the picked ones are shown again; the other order would hide
        // those too.
        for (int i = 0; i < target.Drawing->LayersCount(); ++i) {
            if (TsgDXFLayer* layer = target.Drawing->Layers(i)) {
                layer->Frozen = true;
                layer->IsOff = true;
            }
        }
        for (TsgDXFEntity* e : FLayerEntityList)
            SetLayerShown(e->Layer(), true, target.LayerItems);
        // The remembered groups no longer fit the new state of the layers, so they cannot be
        // restored after this.
        FPerdueLayerList.clear();
        break;
    case ldHideLayer:
        for (TsgDXFEntity* e : FLayerEntityList)
            SetLayerShown(e->Layer(), false, target.LayerItems);
        // A copy is remembered, since the selection itself is emptied below.
        FPerdueLayerList.push_back(FLayerEntityList);
        break;
    case ldHideEntity:
        for (TsgDXFEntity* e : FLayerEntityList)
            if (e->Visible())
                e->SetVisible(false);
        FPerdueEntityList.push_back(FLayerEntityList);
        // Handles are noted as decimal text and only once each: handle 0x1F is noted as "31".
        // RestorePerdueEntityList must build the same text to find them.
        if (target.HiddenHandles) {
            for (TsgDXFEntity* e : FLayerEntityList) {
                const QString handle = QString::number(e->Handle());
                if (!target.HiddenHandles->contains(handle))
                    target.HiddenHandles->append(handle);
            }
        }
        break;
    }
    FLayerEntityList.clear();
    if (AfterCADLayEvent)
        AfterCADLayEvent();
    return true;
}

// Shows the group hidden last and forgets it: after hiding A and then B, the first call brings
// back B and the second A. A layer belonging to both is visible after the first call.
bool TCaImageCADOper::RestorePerdueLayerList()
{
    const TCADLayerTarget target = GetCADLayerTarget ? GetCADLayerTarget() : TCADLayerTarget{};
    if (FPerdueLayerList.empty() || !target.Drawing)
        return false;
    for (TsgDXFEntity* e : FPerdueLayerList.back())
        SetLayerShown(e->Layer(), true, target.LayerItems);
    FPerdueLayerList.pop_back();
    if (AfterCADLayEvent)
        AfterCADLayEvent();
    return true;
}

// Every entity of the last group becomes visible, including one that was already hidden when it
// was picked. Its handle also leaves the list of hidden ones, so the two stay in step.
bool TCaImageCADOper::RestorePerdueEntityList()
{
    const TCADLayerTarget target = GetCADLayerTarget ? GetCADLayerTarget() : TCADLayerTarget{};
    if (FPerdueEntityList.empty() || !target.Drawing)
        return false;
    for (TsgDXFEntity* e : FPerdueEntityList.back()) {
        e->SetVisible(true);
        if (target.HiddenHandles)
            target.HiddenHandles->removeAll(QString::number(e->Handle()));
    }
    FPerdueEntityList.pop_back();
    if (AfterCADLayEvent)
        AfterCADLayEvent();
    return true;
}
