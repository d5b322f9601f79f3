/*
 * Hooks four clipboard events to repair shapes as they cross from one page to another. While
 * copying, each digitizer shape has its host checked, and once the list is complete the relations
 * between shapes are rebuilt. While pasting, notes and drawing shapes are rescaled and may be
 * rejected, and the component of a digitizer shape is moved to the current page. A last pass over
 * the pasted list rebuilds the relations again. The mediator is not owned and must outlive the
 * calls the clipboard makes.
 */
#include "Shell/pages/unCaCopyBluePrint.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/geometry/unCaDrawingShape.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaNote.h"
#include "Drawing/controller/unCaClipBoard.h"
#include "Drawing/controller/unCaImageMediator.h"

TCaCopyBluePrint::TCaCopyBluePrint(TCaImageMediator* AMediator)
    : FCaImageMediator(AMediator), FCaClipBoard(std::make_unique<TCaClipBoard>())
{
    // The callbacks capture this, which holds because the clipboard is owned here and the class
    // cannot be copied.
    FCaClipBoard->OnAfterCopyItem = [this](TCaClipBoard*, TObject* ASrc, TObject* ADest) { AfterCopyItem(ASrc, ADest); };
    FCaClipBoard->OnAfterCopyAllItem = [this](TCaClipBoard*, TObjectList* AList) { AfterCopyAllItem(AList); };
    FCaClipBoard->OnAfterPasteItemAssign = [this](TCaClipBoard*, TObject* ASrc, TObject* AOwner, TObject* APasted) {
        AfterPasteItemAssign(ASrc, AOwner, APasted);
    };
    FCaClipBoard->OnAfterPasteAllItem = [this](TCaClipBoard*, TObjectList* AList) { AfterPasteAllItem(AList); };
}

TCaCopyBluePrint::~TCaCopyBluePrint() = default;

void TCaCopyBluePrint::AfterCopyItem(TObject*, TObject* ACopyDestItem)
{
    if (auto* shape = dynamic_cast<TCaDigitizerShape*>(ACopyDestItem))
        FCaImageMediator->CheckHostShapeInProject(shape, true);
}

void TCaCopyBluePrint::AfterCopyAllItem(TObjectList* ACopyItemList)
{
    for (int i = 0; ACopyItemList && i < ACopyItemList->Count(); ++i)
        if (auto* shape = dynamic_cast<TCaDigitizerShape*>(ACopyItemList->Items(i)))
            FCaImageMediator->ReCreateVerSubCompRelation(shape);
}

// Runs once per pasted item, in two stages: fitting notes and drawing shapes to the page, then
// binding the component of a digitizer shape to it. A rejected item returns from the first stage,
// since the shape no longer exists for the second.
void TCaCopyBluePrint::AfterPasteItemAssign(TObject* ACopySrcItem, TObject*, TObject* APasteItem)
{
    auto* pasted = dynamic_cast<TCaBaseShape*>(APasteItem);
    TCaBluePrint* current = FCaImageMediator->GetCurBluePrint();
    if (!pasted || !current)
        return;
    if (dynamic_cast<TCaNote*>(pasted) || dynamic_cast<TCaDrawingShape*>(pasted)) {
        // The scales of the page the copy came from: the copy's own page, else its source's.
        ICaBluePrint* source = nullptr;
        if (auto* copy = dynamic_cast<TCaBaseShape*>(ACopySrcItem)) {
            source = copy->GetBluePrint();
            if (!source)
                if (auto* original = dynamic_cast<TCaBaseShape*>(FCaClipBoard->GetSrcObj(copy)))
                    source = original->GetBluePrint();
        }
        // With no source page both scales go in as 0.
        const double hScale = source ? source->GetHorizontalScale() : 0;
        const double vScale = source ? source->GetVerticalScale() : 0;
        // The centre is taken over the whole copy list, not the pasted shape, so that each shape
        // of one paste is transformed about the same point.
        TCaShapeRefList copies;
        for (int i = 0; i < FCaClipBoard->CopyItemList().Count(); ++i)
            if (auto* shape = dynamic_cast<TCaBaseShape*>(FCaClipBoard->CopyItemList().Items(i)))
                copies.push_back(shape);
        const TFloatPoint centre = TCaBluePrint::GetObjectsCenter(copies);
        pasted->ScaleTransForm(hScale, vScale, centre.X, centre.Y);
        if (FCaImageMediator->CheckCanPaste(pasted, FCaClipBoard.get(), true, 0, 0)) {
            FCaImageMediator->DoSpecialDeal(pasted);
        } else {
            // Removing frees the shape: neither the list of pasted items nor the project's
            // copy marks, through which the items pasted after it find it, may keep it.
            (void)FCaClipBoard->LastPastedObjList().Extract(pasted);
            if (TCaProject* prj = FCaImageMediator->GetDataObj())
                prj->RemoveMark(ACopySrcItem);
            current->RemoveShape(pasted);
            return;
        }
    }
    auto* shape = dynamic_cast<TCaDigitizerShape*>(pasted);
    TCaProject* prj = FCaImageMediator->GetDataObj();
    if (!shape || !prj || !shape->GetOwnerComponentIntf())
        return;
    auto* comp = dynamic_cast<TCaComponent*>(shape->GetOwnerComponent());
    if (!comp)
        return;
    // The list is held by value, so removing paths from the component does not disturb the loop. A
    // component with pages A and B pasted on C ends up with C alone.
    const QStringList pages = comp->GetBluePrintIDPathList();
    for (const QString& path : pages)
        comp->RemoveBluePrintIDPath(path);
    comp->AddBluePrintIDPath(current->GetIDPath());
    // The project's current specification follows the pasted component and is set only when it
    // differs.
    if (prj->GetCurPrjSpec() != comp->GetCompSpec())
        prj->SetCurPrjSepc(comp->GetCompSpec());
    comp->SetLoopVisible(true);
}

void TCaCopyBluePrint::AfterPasteAllItem(TObjectList* APasteItemList)
{
    for (int i = 0; APasteItemList && i < APasteItemList->Count(); ++i) {
        // The try sits inside the loop so that a failure costs one item, not the rest of the list.
        try {
            if (auto* shape = dynamic_cast<TCaDigitizerShape*>(APasteItemList->Items(i)))
                FCaImageMediator->ReCreateVerSubCompRelation(shape);
        } catch (const std::exception&) {
            // One item that cannot be re-bound leaves the others to go on.
        }
    }
}
