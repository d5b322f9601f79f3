/*
 * Saves a proxy's view values together with snapshots that its image and loader create for
 * themselves, and restores them in the same order.
 */
#include "Drawing/cad/unCaImageProxyMemenTo.h"

TCaImageProxyMemenTo::TCaImageProxyMemenTo() = default;
TCaImageProxyMemenTo::~TCaImageProxyMemenTo() = default;

void TCaImageProxyMemenTo::MemenTo(TObject* ADataItem)
{
    auto* proxy = dynamic_cast<ICaImageProxyData*>(ADataItem);
    if (!proxy)
        return;
    FData = proxy->GetViewData();
    // An existing snapshot is refilled, not replaced; a proxy without an image at this call leaves
    // the earlier one as it was.
    if (TCaBaseImage* image = proxy->GetCaBaseImage()) {
        if (!FCaBaseImageMemenTo)
            FCaBaseImageMemenTo = image->CreateMemenTo();
        if (FCaBaseImageMemenTo)
            FCaBaseImageMemenTo->MemenTo(image);
    }
    if (TCaBaseImageLoad* load = proxy->GetCaBaseImageLoad()) {
        if (!FCaBaseImageLoadMemenTo)
            FCaBaseImageLoadMemenTo = load->CreateMemenTo();
        // Folder and page name go in before MemenTo below, because the page name names the cache
        // files of the loader's snapshot; SetFileName therefore has to come before this call.
        if (auto* loadMemo = dynamic_cast<TCaBaseImageLoadMemenTo*>(FCaBaseImageLoadMemenTo.get())) {
            loadMemo->SetFilePath(proxy->GetTmpJpgFilePathForBuffer());
            loadMemo->SetFileName(FFileName);
        }
        if (FCaBaseImageLoadMemenTo)
            FCaBaseImageLoadMemenTo->MemenTo(load);
    }
}

void TCaImageProxyMemenTo::RestoreTo(TObject* ADataItem)
{
    auto* proxy = dynamic_cast<ICaImageProxyData*>(ADataItem);
    if (!proxy)
        return;
    proxy->SetViewData(FData);
    if (FCaBaseImageMemenTo && proxy->GetCaBaseImage())
        FCaBaseImageMemenTo->RestoreTo(proxy->GetCaBaseImage());
    if (FCaBaseImageLoadMemenTo && proxy->GetCaBaseImageLoad())
        FCaBaseImageLoadMemenTo->RestoreTo(proxy->GetCaBaseImageLoad());
}
