// Deleting the selection of the current page, the current section alone, and the question
// which vertical pipes of deleted pipes go too.
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaNote.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/view/fmDeleteVerPipeList.h"
#include "Drawing/view/fmImage.h"
#include <algorithm>

// Asks the user, then removes the selection of the current page in a fixed order: listed shapes,
// the current shape, shadow shapes, region shapes and notes, followed by one recalculation and one
// redraw. While pipes go, the page can call back into the view, which shows a dialog over the list
// of vertical pipes. Deleting the current section is a separate path that goes through the
// mediator and records an undo command.
void TfrmImage::actDeleteObjectsExecute() { DeleteSelectedObjects(); }

void TfrmImage::DeleteSelectedObjects()
{
    TCaImageMediator& m = CaImageMediator();
    if (TCaProject* prj = m.GetDataObj())
        prj->NotifyStopUpdateFrm();
    TCaBluePrint* page = m.GetCurBluePrint();
    if (!page)
        return;
    if (MessageDlg(QStringLiteral("是否删除选中的构件？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes)
        return;
    m.DeleteShape();

    // Set before the first RemoveShape, so that the page has the handler by the time pipes are
    // removed.
    page->SetOnBeforeDeletePipeEvent(
        [this](TObject* Sender, std::vector<std::unique_ptr<TObject>>& AList) { ConfirmDeleteVerticalPipes(Sender, AList); });
    TCaShapeRefList shapes = page->CurSelectedShapeList();
    TCaBaseShape* const current = page->GetCurBaseShape();
    // The current shape is removed on its own only when the list did not already take it.
    const bool currentListed = std::find(shapes.begin(), shapes.end(), current) != shapes.end();
    page->BeforeDeleteSelectedDigitizerShape(shapes);
    for (auto it = shapes.rbegin(); it != shapes.rend(); ++it)
        page->RemoveShape(*it);
    if (current && !currentListed)
        page->RemoveShape(current);

    // Asked for only after the main shapes are gone, so the list holds the shadows still selected
    // at this point.
    const TCaShapeRefList shadows = page->CurSelectedShadowShapeList();
    for (auto it = shadows.rbegin(); it != shadows.rend(); ++it)
        page->RemoveShape(*it);

    const TCaShapeRefList regions = page->CurSelectedRegionShapeList();
    for (auto it = regions.rbegin(); it != regions.rend(); ++it)
        page->RemoveShape(*it);
    m.UpdateAllCompRegionShapeIDPathList();

    const TCaShapeRefList notes = page->CurSelectedNoteList();
    for (auto it = notes.rbegin(); it != notes.rend(); ++it) {
        auto* note = dynamic_cast<TCaNote*>(*it);
        if (!note)
            continue;
        // The page must not keep a removed note as its current one, so the reference is cleared
        // before RemoveNote.
        if (page->GetCurNote() == note)
            page->SetCurNote(nullptr);
        page->RemoveNote(note);
    }
    m.CalcProject();
    RefreshView();
}

void TfrmImage::actDeleteSectionExecute()
{
    TCaImageMediator& m = CaImageMediator();
    if (!m.AllowDeleteSection(m.GetCurBaseShape()))
        return;
    // Created while the section still exists, and put on the undo list only after the deletion.
    std::unique_ptr<TCaBaseUndoCommand> undo =
        TCaUndoCommandFactory::GetInstance().CreateCommandByName(QStringLiteral("TCaDeleteShapeUndoCommand"));
    m.DeleteBaseShape();
    if (undo)
        TCaUndoCommandList::GetInstance().AddCommand(std::move(undo));
    RefreshView();
}

void TfrmImage::ConfirmDeleteVerticalPipes(TObject*, std::vector<std::unique_ptr<TObject>>& AList)
{
    TfrmDeleteVerPipeList dialog(this);
    dialog.SetImageFormIntf(this);
    // The dialog receives the address of the caller's list and the result of exec is not read, so
    // the list is the only way back to the caller. Its entries are owning pointers: erasing one
    // destroys the object.
    dialog.InitRelationList(&AList);
    dialog.exec();
}
