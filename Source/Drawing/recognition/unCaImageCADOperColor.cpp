// Lines of one layer (and colour) gathered from a picked sample line for the preview of the
// line recognition.
#include "BusiModel/foundation/unBusyProgress.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaImageCADOper.h"

// Returns the number of entities gathered, or -1 when there is no sample, image or converter; the
// sample only supplies the layer and colour to compare with.
int TCaImageCADOper::LinePickWithColor(TsgDXFEntity* AEntity, bool IsSameLayer, bool IsSameColor)
{
    // Cleared before the checks, so a -1 return leaves this list empty while FList keeps its
    // earlier content.
    FLineEntities.clear();
    TsgCADImage* image = GetCADImage();
    if (!AEntity || !image || !image->Converter())
        return -1;
    const TsgDXFLayer* layer = AEntity->Layer();
    const TsgColorCAD color = AEntity->Color();
    TsgDXFConverter* conv = image->Converter();
    for (int i = 0; i < conv->GetCount(csEntities); ++i) {
        TsgDXFEntity* e = conv->GetEntity(csEntities, i);
        if (!IsLine(e) && !IsPolyline(e))
            continue;
        // A flag that is off drops its condition: with both off, every line and polyline passes.
        // Layers are compared by pointer, so a null layer matches other null layers.
        if ((!IsSameLayer || e->Layer() == layer) && (!IsSameColor || e->Color() == color))
            FLineEntities.push_back(e);
    }
    FList.clear();
    BuildLinePointLists(FList);
    // Without a handler the merge is skipped, even with FIsMerge set.
    if (FIsMerge && MergeBrokenLinesEvent) {
        // Joining many runs takes a while: the user sees that it works.
        const bool showProgress = FList.size() > 1000;
        if (showProgress) {
            ShowBusyProgress(QStringLiteral("正在生成预览，请稍等..."), false, true);
            SetBusyProgressMax(int(FList.size()));
            ProcessPaintMessages();
        }
        try {
            MergeBrokenLinesEvent();
        } catch (...) {
            // The progress must be closed here too, since the rethrow skips the normal hide and
            // the mediator state below.
            if (showProgress)
                HideBusyProgress(true);
            throw;
        }
        if (showProgress) {
            ProcessPaintMessages();
            HideBusyProgress(true);
        }
    }
    if (TCaImageMediator* mediator = CaImageMediator())
        mediator->SetPickupMetafileState(pmLinePickWithColorPreview);
    // Counts source entities, not the point lists in FList, so merging does not change it.
    return int(FLineEntities.size());
}
