// The drawing view's side of the CAD text search: opening the search window, the search over
// the page's texts (whole page or inside a drawn region), the region drawing and the pick of a
// single CAD text.
#include "BusiModel/geometry/unCaShapeIndex.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/fmLookupText.h"
#include "Drawing/view/unImgView32.h"
#include "BusiModel/foundation/unMsgDlg.h"

namespace {

// The search operations the window reaches, handed on to the view.
class TViewLookupOper : public ILookupOper {
public:
    // AView is kept as a bare pointer, so the view must outlive this object; the view holds it in
    // FLookupOper.
    explicit TViewLookupOper(TfrmImage* AView) : FView(AView) { }
    TCaEntityRect LocateEntity(TsgDXFEntity* AEntity) override { return FView->LocateEntity(AEntity); }
    void UpdateFrm() override { FView->UpdateFrm(); }
    void FindText(const QString& AText, QList<TsgDXFEntity*>& AEntityList, bool AIsWhole) override
    {
        FView->FindText(AText, AEntityList, AIsWhole);
    }
    void ClearPickState() override { FView->ClearPickState(); }
    void LookupTextWithRegion() override { FView->LookupTextWithRegion(); }

private:
    TfrmImage* FView;
};

} // namespace

// The cast relies on the pointer holding nothing but a TfrmLookupText, which is what
// actLookupTextExecute stores there. While no window is held the result is null, so callers test
// it.
TfrmLookupText* TfrmImage::LookupTextForm() const { return static_cast<TfrmLookupText*>(frmLookupText.data()); }

// On false AText keeps its former content. A caller that reuses one string must test the result
// before reading the text, as FindText does.
bool TfrmImage::EntityText(const TsgDXFEntity* AEntity, QString& AText)
{
    if (auto* mtext = dynamic_cast<const TsgDXFMText*>(AEntity)) {
        TsgDXFBlock* block = mtext->Block();
        if (!block || block->Count() == 0)
            return false;
        AText = mtext->GetText();
        return true;
    }
    // The cast also accepts classes derived from TsgDXFText, so the type test keeps just those
    // that report ceText.
    if (auto* text = dynamic_cast<const TsgDXFText*>(AEntity); text && text->EntType() == ceText) {
        AText = text->Text;
        return true;
    }
    return false;
}

// Matches are appended; the list is not cleared here. An empty AText matches each visible text,
// since every string contains the empty one.
void TfrmImage::FindText(const QString& AText, QList<TsgDXFEntity*>& AEntityList, bool AIsWhole)
{
    // Stored before the drawing is looked for, so the text is offered again at the next opening
    // even if nothing could be searched.
    FLastSearchText = AText;
    TCaCadImage* cad = ShownCadImage();
    TsgCADImage* img = cad && cad->CadGraphic() ? cad->CadGraphic()->GetCadImg() : nullptr;
    if (!img)
        return;
    // Fewer than three points enclose no area, so the search then covers the whole page even with
    // AIsWhole false.
    const bool inRegion = !AIsWhole && FLookupList.size() >= 3;
    // Both sides are lowered, so "Pump" also finds "PUMP-2".
    const QString wanted = AText.toLower();
    TsgDXFConverter* conv = img->Converter();
    const size_t count = size_t(conv->GetCount(csEntities));
    // The texts are compared on several threads (reading only); the region is checked after,
    // in drawing order, for the few that match.
    std::vector<quint8> matched(count, 0);
    // Each call writes only the bytes of its own range, AFrom included and ATo excluded. Whole
    // bytes are separate objects for the threads, which the packed bits of a vector<bool> would
    // not be.
    ShareOut(count, 16384, [&](size_t AFrom, size_t ATo) {
        QString text;
        for (size_t i = AFrom; i < ATo; ++i) {
            const TsgDXFEntity* e = conv->GetEntity(csEntities, int(i));
            matched[i] = e && e->Visible() && EntityText(e, text) && text.toLower().contains(wanted);
        }
    });
    for (size_t i = 0; i < count; ++i) {
        if (!matched[i])
            continue;
        TsgDXFEntity* e = conv->GetEntity(csEntities, int(i));
        if (inRegion) {
            // The region is compared in canvas coordinates, so two opposite corners of the box are
            // converted first. Both must lie inside; a text with one of them outside is left out.
            const TFRect& box = e->FBoxRect();
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            cad->CADToCanvasCoords(box.Left, box.Top, x1, y1);
            cad->CADToCanvasCoords(box.Right, box.Bottom, x2, y2);
            if (!PointInRegion(QPointF(x1, y1), FLookupList) || !PointInRegion(QPointF(x2, y2), FLookupList))
                continue;
        }
        AEntityList.append(e);
    }
}

void TfrmImage::LookupTextWithRegion() { CaImageMediator().SetPickupMetafileState(pmBeforeLookupText); }

void TfrmImage::ConfirmLookupRegion()
{
    if (FLookupList.size() > 2) {
        if (TfrmLookupText* search = LookupTextForm()) {
            search->show();
            search->SetVoluntaryHide(false);
        }
        CaImageMediator().SetPickupMetafileState(pmLookupText);
    } else {
        MessageDlg(QStringLiteral("请绘制区域"), mtInformation, MsgDlgButtons({mbOK}));
    }
}

void TfrmImage::actLookupTextExecute()
{
    if (!ShownCadImage())
        return;
    // Clearing the region first makes the next search cover the whole page until a new region is
    // drawn.
    FLookupList.clear();
    TCaBluePrint* page = CaImageMediator().GetCurBluePrint();
    if (!page || page->GetLayout() != QStringLiteral("模型"))
        return;
    TfrmLookupText* search = LookupTextForm();
    if (search) {
        search->ResetData();
    } else {
        search = new TfrmLookupText(this);
        frmLookupText = search;
    }
    if (search->isVisible())
        return;
    // The window gets a raw pointer to this object, so it is made once and kept by the view for
    // later openings.
    if (!FLookupOper)
        FLookupOper = std::make_unique<TViewLookupOper>(this);
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    // Puts the window at the lower left of the drawing. With the view's top at 100, Image 800 high
    // and the window 300 high, its top is at 600 and its lower edge at 900.
    search->move(origin.x(), origin.y() + Image->height() - search->height());
    search->InitData(FLookupOper.get(), FLastSearchText);
    search->show();
}

void TfrmImage::actPickCADWordExecute() { FCaImageCADOper->SetPickCADWordCommand(false); }
