// Copy and paste of shapes on the current page: the actions, the filling of the view's
// clipboard, the handlers of its events and the placement of each pasted shape.
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaNote.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "Drawing/controller/unCaClipBoard.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/view/fmImage.h"
#include <QCheckBox>

namespace {

TCaComponent* ComponentOf(TCaDigitizerShape* AShape)
{
    return AShape ? dynamic_cast<TCaComponent*>(AShape->GetOwnerComponent()) : nullptr;
}

void ForgetPickedPoint(TCaBaseShape* AShape)
{
    if (AShape && AShape->GetPointList())
        AShape->GetPointList()->ClearLastPickPoint();
}

} // namespace

void TfrmImage::actCopyExecute()
{
    std::unique_ptr<TCaBaseUndoCommand> undo =
        TCaUndoCommandFactory::GetInstance().CreateCommandByName(QStringLiteral("TCaCopyShapeUndoCommand"));
    CaImageMediator().StartPrePaste();
    ClearSelectionPickPoints();
    if (undo)
        TCaUndoCommandList::GetInstance().AddCommand(std::move(undo));
}

void TfrmImage::actPasteExecute()
{
    TCaImageMediator& m = CaImageMediator();
    m.StopDrawing(false);
    if (!IsLoadedBitmap())
        return;
    m.StartPaste();
    m.SetOperationState(opsDoing);
}

void TfrmImage::actPatchCopyExecute()
{
    if (!IsLoadedBitmap())
        return;
    FCaClipBoard->ClearInfo();
    CaImageMediator().StartPatchCopy();
    CopySelectionToClipboard(2);
    ClearSelectionPickPoints();
}

void TfrmImage::actStopPasteExecute()
{
    CaImageMediator().Clear();
    FCaClipBoard->CopyItemList().Clear();
    RefreshView();
}

void TfrmImage::actFlipCopyObjectsExecute()
{
    TCaImageMediator& m = CaImageMediator();
    m.StopDrawing(false);
    if (IsLoadedBitmap())
        m.StartFlipCopy();
}

void TfrmImage::ClearSelectionPickPoints()
{
    TCaBluePrint* page = CaImageMediator().GetCurBluePrint();
    if (!page)
        return;
    for (const TCaShapeRefList* list :
         {&page->CurSelectedShapeList(), &page->CurSelectedNoteList(), &page->CurSelectedRegionShapeList()})
        for (TCaBaseShape* shape : *list)
            ForgetPickedPoint(shape);
}

void TfrmImage::HookClipBoard()
{
    TCaClipBoard& clip = *FCaClipBoard;
    clip.OnAfterCopyItemAssign = [this](TCaClipBoard*, TObject* ASrc, TObject* ADest) {
        ClipboardAfterCopyItemAssign(ASrc, ADest);
    };
    clip.OnAfterCopyItem = [this](TCaClipBoard*, TObject* ASrc, TObject* ADest) { ClipboardAfterCopyItem(ASrc, ADest); };
    clip.OnAfterCopyAllItem = [this](TCaClipBoard*, TObjectList* AList) { ClipboardAfterCopyAllItem(AList); };
    clip.OnAfterPasteItemAssign = [this](TCaClipBoard*, TObject* ASrc, TObject* AOwner, TObject* APasted) {
        ClipboardAfterPasteItem(ASrc, AOwner, APasted);
    };
    clip.OnAfterPasteAllItem = [this](TCaClipBoard*, TObjectList* AList) { ClipboardAfterPasteAllItem(AList); };
}

void TfrmImage::CopySelectionToClipboard(int AMode)
{
    TCaImageMediator& m = CaImageMediator();
    HookClipBoard();
    FCaClipBoard->ClearInfo();
    TCaBluePrint* page = m.GetCurBluePrint();
    if (!page)
        return;
    TObjectList items(false);
    if (AMode == 1) {
        for (TCaBaseShape* shape : page->CurSelectedShapeList())
            items.Add(shape);
        for (TCaBaseShape* shape : page->CurSelectedRegionShapeList())
            items.Add(shape);
        FCaClipBoard->CopyItems(&items);
        return;
    }
    for (TCaBaseShape* shape : page->CurSelectedShapeList()) {
        shape->CleanPointSelected();
        items.Add(shape);
    }
    for (TCaBaseShape* note : page->CurSelectedNoteList())
        items.Add(note);
    for (TCaBaseShape* shape : page->CurSelectedRegionShapeList())
        items.Add(shape);
    FCaClipBoard->CopyItems(&items);
    if (m.GetOpFunc() == opCopy)
        m.Clear();
}

void TfrmImage::CopySelectedToClipBoard() { CopySelectionToClipboard(0); }

// --- The clipboard's events ------------------------------------------------------------------

void TfrmImage::ClipboardAfterCopyItemAssign(TObject*, TObject* ACopyDestItem)
{
    // A copy carries no label.
    if (auto* shape = dynamic_cast<TCaDigitizerShape*>(ACopyDestItem)) {
        shape->SetSelected(false);
        shape->SetLabelIdPath(QString());
    }
}

void TfrmImage::ClipboardAfterCopyItem(TObject*, TObject* ACopyDestItem)
{
    if (auto* shape = dynamic_cast<TCaDigitizerShape*>(ACopyDestItem))
        CaImageMediator().CheckHostShapeInProject(shape, true);
}

void TfrmImage::ClipboardAfterCopyAllItem(TObjectList* ACopyItemList)
{
    for (int i = 0; ACopyItemList && i < ACopyItemList->Count(); ++i)
        if (auto* shape = dynamic_cast<TCaDigitizerShape*>(ACopyItemList->Items(i)))
            CaImageMediator().ReCreateVerSubCompRelation(shape);
}

void TfrmImage::ClipboardAfterPasteItem(TObject* ACopySrcItem, TObject*, TObject* APasteItem)
{
    TCaImageMediator& m = CaImageMediator();
    auto* pasted = dynamic_cast<TCaBaseShape*>(APasteItem);
    auto* shape = dynamic_cast<TCaDigitizerShape*>(APasteItem);
    TCaComponent* comp = ComponentOf(shape);
    TCaProject* prj = m.GetDataObj();
    TCaBluePrint* page = m.GetCurBluePrint();
    // The component is looked at before the placement, which may remove the shape.
    if (comp && prj && page) {
        for (const QString& path : comp->GetBluePrintIDPathList())
            comp->RemoveBluePrintIDPath(path);
        comp->AddBluePrintIDPath(page->GetIDPath());
        if (prj->PrjIsBudget())
            comp->UpdateCompSummary(true, true);
        if (prj->GetCurPrjSpec() != comp->GetCompSpec())
            prj->SetCurPrjSepc(comp->GetCompSpec());
        comp->SetLoopVisible(true);
    }
    if (dynamic_cast<TCaNote*>(pasted) || dynamic_cast<TCaDrawingShape*>(pasted))
        PlacePastedShape(dynamic_cast<TCaBaseShape*>(ACopySrcItem), pasted, 0);
}

void TfrmImage::ClipboardAfterPatchPasteItem(TObject* ACopySrcItem, TObject*, TObject* APasteItem)
{
    auto* pasted = dynamic_cast<TCaBaseShape*>(APasteItem);
    if (dynamic_cast<TCaNote*>(pasted) || dynamic_cast<TCaDrawingShape*>(pasted))
        PlacePastedShape(dynamic_cast<TCaBaseShape*>(ACopySrcItem), pasted, 2);
}

void TfrmImage::ClipboardAfterFlipPasteItem(TObject* ACopySrcItem, TObject*, TObject* APasteItem)
{
    auto* pasted = dynamic_cast<TCaBaseShape*>(APasteItem);
    if (dynamic_cast<TCaDrawingShape*>(pasted) && !dynamic_cast<TCaNote*>(pasted))
        PlacePastedShape(dynamic_cast<TCaBaseShape*>(ACopySrcItem), pasted, 1);
}

void TfrmImage::ClipboardAfterPasteAllItem(TObjectList* ACopyItemList)
{
    TCaImageMediator& m = CaImageMediator();
    TCaBluePrint* page = m.GetCurBluePrint();
    if (!page || !ACopyItemList)
        return;
    const bool showLabel = FRemarkShowStatus == rstPoint || FRemarkShowStatus == rstAll;
    for (int i = 0; i < ACopyItemList->Count(); ++i) {
        try {
            auto* shape = dynamic_cast<TCaDigitizerShape*>(ACopyItemList->Items(i));
            TCaComponent* comp = ComponentOf(shape);
            if (!comp)
                continue;
            m.ReCreateVerSubCompRelation(shape);
            if (comp->GetDigitizerType() == tdtPoint) {
                if (comp->GetCompDirect() == cdHorizontal)
                    page->RemoveShapeLabel(shape);
                shape->SetLabelIdPath(QString());
                m.ShowLabel(page, shape, showLabel);
            }
            comp->SetShowLingXingRemark(comp->GetHasSpreadComp() && chkShowLXRemark && chkShowLXRemark->isChecked());
        } catch (const std::exception&) {
            // One shape that cannot be finished leaves the others to go on.
        }
    }
}

// --- Pasting ---------------------------------------------------------------------------------

int TfrmImage::PasteClipboardToCurrentPage(bool AIsFlip)
{
    TCaImageMediator& m = CaImageMediator();
    TCaProject* prj = m.GetDataObj();
    TCaBluePrint* page = m.GetCurBluePrint();
    if (!prj || !page)
        return -1;
    TObjectList& items = FCaClipBoard->CopyItemList();
    for (int i = 0; i < items.Count(); ++i) {
        auto* shape = dynamic_cast<TCaBaseShape*>(items.Items(i));
        if (shape && shape->GetIsNeedScale()) {
            if (!m.BluePrintIsScaleSetted(page, opCopy, shape, tdtNone))
                return -2;
            break;
        }
    }
    page->ClearSelectState();
    HookClipBoard();
    if (AIsFlip)
        FCaClipBoard->OnAfterPasteItemAssign = [this](TCaClipBoard*, TObject* ASrc, TObject* AOwner, TObject* APasted) {
            ClipboardAfterFlipPasteItem(ASrc, AOwner, APasted);
        };
    else if (m.GetOpFunc() == opPatchCopy)
        FCaClipBoard->OnAfterPasteItemAssign = [this](TCaClipBoard*, TObject* ASrc, TObject* AOwner, TObject* APasted) {
            ClipboardAfterPatchPasteItem(ASrc, AOwner, APasted);
        };
    FCaClipBoard->PasteItems(prj, page);
    HookClipBoard();
    if (const QString msg = FCaClipBoard->GetClipBoardMsg(); !msg.isEmpty()) {
        RefreshView(true);
        MessageDlg(msg, mtInformation, MsgDlgButtons({mbOK}));
    }
    FCaClipBoard->ClearClipBoardMsg();
    prj->ClearMark();
    m.CalcProject();
    // Pasted pipes take the line hints of the label mode as drawn ones do.
    m.ShowLabelAfterCADPick();
    m.DoSetWiringSituationVisible();
    RefreshView();
    return 0;
}

bool TfrmImage::PasteClipBoardBy(double, double) { return PasteClipboardToCurrentPage(false) == 0; }

void TfrmImage::FlipCopySelection(int X, int Y)
{
    FFlipCopyEnd = QPoint(X, Y);
    CopySelectionToClipboard(1);
    PasteClipboardToCurrentPage(true);
    FCaClipBoard->CopyItemList().Clear();
}

void TfrmImage::PlacePastedShape(TCaBaseShape* S, TCaBaseShape* P, int AMode)
{
    TCaImageMediator& m = CaImageMediator();
    TCaBluePrint* page = m.GetCurBluePrint();
    if (!S || !P || !page)
        return;
    auto* digitizer = dynamic_cast<TCaDigitizerShape*>(P);
    TCaBaseShape* label = digitizer ? digitizer->GetCaLabel() : nullptr;
    const auto moveLabel = [label](double DX, double DY) {
        if (label)
            label->MoveShape(DX, DY);
    };
    if (AMode == 0) {
        // The scales of the page the copy came from: the copy's own page, else its source's.
        ICaBluePrint* source = S->GetBluePrint();
        if (!source)
            if (auto* original = dynamic_cast<TCaBaseShape*>(FCaClipBoard->GetSrcObj(S)))
                source = original->GetBluePrint();
        const double sx = source ? source->GetHorizontalScale() : 1;
        const double sy = source ? source->GetVerticalScale() : 1;
        if (!m.IsNoteShape(P))
            P->ScaleTransForm(sx, sy, FCopyDownSnapPoint.x, FCopyDownSnapPoint.y);
        const double scale = FCaImageProxy->GetScale();
        const double k = scale != 0 && FLastBluePrintScale != 0 ? FLastBluePrintScale / scale : 1;
        const double dx = FPasteDownSnapPoint.x - k * FCopyDownSnapPoint.x;
        const double dy = FPasteDownSnapPoint.y - k * FCopyDownSnapPoint.y;
        P->MoveShape(dx, dy);
        moveLabel(dx, dy);
    } else if (AMode == 2) {
        const TGPointF from = FPatchCopyDownIsHasSnap ? FPatchCopyDownSnapPoint : TGPointF{FBitMapX, FBitMapY};
        const TGPointF to = FPatchCopyUpIsHasSnap ? FPatchCopyUpSnapPoint : FMouseUpPoint;
        P->MoveShape(to.x - from.x, to.y - from.y);
    } else {
        const TFloatRect r0 = P->GetShapeRegion();
        const TGPointF end = ScreenToDrawing(FFlipCopyEnd.x(), FFlipCopyEnd.y());
        const std::vector<TObject*> list{P};
        BeginWaitCursor();
        try {
            TCaImageProxy::FlipObjectsByLine(&list, int(FBitMapX), int(FBitMapY), int(end.x), int(end.y));
            const TFloatRect r1 = P->GetShapeRegion();
            moveLabel(r1.Left - r0.Left, r1.Top - r0.Top);
        } catch (const std::exception&) {
            EndWaitCursor();
            FCaImageProxy->LoadBluePrint(page);
            MessageDlg(QStringLiteral("图纸文件太大，目前版本无法操作!\r\n%1").arg(page->GetImageFile()), mtInformation,
                       MsgDlgButtons({mbOK}));
            return;
        }
        EndWaitCursor();
    }
    if (ComponentOf(digitizer))
        m.UpdateAllCompRegionShapeIDPathList();
    if (m.CheckCanPaste(P, FCaClipBoard.get(), true, 0, 0)) {
        m.DoSpecialDeal(P);
    } else {
        // Removing frees the shape: the list of pasted items must not keep it.
        (void)FCaClipBoard->LastPastedObjList().Extract(P);
        page->RemoveShape(P);
    }
}
