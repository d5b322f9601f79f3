// Copying and pasting parameters through the application's component clipboard, so that the
// copies can be pasted into another component's properties later.
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unObjectList.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/base/unCaItemClipBoardIntf.h"
#include "Forms/component_forms/unFrmCompProperties.h"
#include <QToolButton>

// Group rows drop out because GetCompParam gives none for them. The result follows the order of
// the provider rows, so the copies reach the clipboard in the order the user sees.
QList<TCaCompParam*> TfrmCompProperties::SelectedParams() const
{
    QList<TCaCompParam*> result;
    for (int row = 0; row < zdpProperties->GetRowCount(); ++row)
        if (TCaCompParam* param = GetCompParam(row); param && param->GetSelected())
            result << param;
    return result;
}

bool TfrmCompProperties::GroupRowMarked() const
{
    for (int row = 0; row < zdpProperties->GetRowCount(); ++row)
        if (TCaBaseItemList* group = GetGroupRow(row); group && group->GetSelected())
            return true;
    return false;
}

// A missing clipboard and an empty one both answer false. One entry of another class is enough to
// refuse the whole content, so paste is not offered for a mixed selection.
bool TfrmCompProperties::ClipBoardHoldsParams() const
{
    ICaItemClipBoard* clip = TCaItemClipBoardAccess::Get();
    TObjectList* copies = clip ? clip->GetCopyItemList() : nullptr;
    if (!copies || copies->Count() == 0)
        return false;
    for (int i = 0; i < copies->Count(); ++i)
        if (!dynamic_cast<TCaCompParam*>(copies->Items(i)))
            return false;
    return true;
}

void TfrmCompProperties::InstallPasteHandler()
{
    if (ICaItemClipBoard* clip = TCaItemClipBoardAccess::Get())
        clip->SetPasteItemHandler(this, [this](TObject* ASrc, TObject*, TObject* APasted) {
            ClipBoardAfterPasteItemAssign(ASrc, APasted);
        });
}

void TfrmCompProperties::btnCopyClick()
{
    zqgProperties->SetEditorMode(false);
    QList<TCaCompParam*> params = SelectedParams();
    // Without marked rows the current row stands in for the selection.
    if (params.isEmpty())
        if (TCaCompParam* param = GetSelectItem())
            params << param;
    if (params.isEmpty()) {
        MessageDlgOwned(QStringLiteral("请选择要复制的构件参数！"), mtInformation, MsgDlgButtons({mbOK}), this);
        return;
    }
    // The check runs over the whole selection before anything is copied, so one refused parameter
    // stops the copy and the clipboard keeps what it had.
    for (TCaCompParam* param : params)
        if (!CanCopy(param)) {
            MessageDlgOwned(param->GetName() + QStringLiteral(" 属性不允许复制！"), mtInformation, MsgDlgButtons({mbOK}),
                            this);
            return;
        }
    if (!CopyToClipBoard(params))
        return;
    MarkModified();
    btnPaste->setEnabled(GetSelectItem() && FIsBtnEnabled && ClipBoardHoldsParams());
}

void TfrmCompProperties::btnPasteClick()
{
    zqgProperties->SetEditorMode(false);
    TCaCompParam* selected = GetSelectItem();
    ICaItemClipBoard* clip = TCaItemClipBoardAccess::Get();
    if (!selected || !FCaComponent || !FIsBtnEnabled || !clip || !ClipBoardHoldsParams())
        return;
    // Another frame bound later may have taken the handler over.
    InstallPasteHandler();
    // ClipBoardAfterPasteItemAssign reads both fields while PasteItems runs, so they are set
    // first: the count of copies placed so far, and the parameter they go after.
    FPasteLocate = 0;
    FPasteAfter = selected;
    const int row = zqgProperties->Row();
    const int col = zqgProperties->Col();
    clip->PasteItems(nullptr, FCaComponent->GetParamList());
    // Without an anchor the handler returns at once, so a paste started elsewhere puts nothing
    // into this component.
    FPasteAfter = nullptr;
    TCaCompParamList* list = FCaComponent->GetParamList();
    for (int i = 0; i < list->Count(); ++i)
        list->GetParam(i)->SetSelected(false);
    for (int row = 0; row < zdpProperties->GetRowCount(); ++row)
        if (TCaBaseItemList* group = GetGroupRow(row))
            group->SetSelected(false);
    Rebind();
    // The row was read before the rebind. With row 5 current and two copies placed, the selection
    // lands on row 7, the last copy.
    zqgProperties->MoveColRow(col, row + FPasteLocate, true, true);
    UpdateButtons();
    MarkModified();
}

// Runs for a pasted object and places it behind the ones before it. With the anchor at index 4 the
// first copy goes to 5 and the second to 6, which keeps their order. A refused copy does not
// advance the count, so no gap arises.
void TfrmCompProperties::ClipBoardAfterPasteItemAssign(TObject* ACopySrcItem, TObject* APasteItem)
{
    auto* pasted = dynamic_cast<TCaCompParam*>(APasteItem);
    if (!pasted || !FCaComponent || !FPasteAfter)
        return;
    TCaCompParamList* list = FCaComponent->GetParamList();
    // A copy the list already holds needs no placing.
    if (list->IndexOf(pasted) >= 0)
        return;
    if (PlacePastedParam(list, pasted, dynamic_cast<TCaCompParam*>(ACopySrcItem), FPasteAfter,
                         list->IndexOf(FPasteAfter) + FPasteLocate + 1))
        ++FPasteLocate;
}
