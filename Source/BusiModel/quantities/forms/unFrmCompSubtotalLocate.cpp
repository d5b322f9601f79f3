// Locating a detail row's component on its blueprint.
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/quantities/forms/unFrmCompSubtotal.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaSubTotalTreeView.h"
#include "BusiModel/quantities/unCaSubTotalTreeViewEx.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/ui/unCaLocateShapeCommand.h"
#include "Drawing/controller/unCaImageMediator.h"

// Turns a click in the detail grid's locate column into a jump to that row's component on the
// drawing. DetailMouseUp filters the click, readies the locate command when the grid has several
// rows, then asks the image form to find the shape. NoteImageForm supplies the drawing view's
// extra interface: one set explicitly wins, otherwise the image form is cast, and the result is
// null when neither offers it.
ICaNoteImageForm* TfrmCompSubtotal::NoteImageForm() const
{
    return FNoteImageForm ? FNoteImageForm : dynamic_cast<ICaNoteImageForm*>(FImageForm);
}

void TfrmCompSubtotal::DetailMouseUp(int ACol, int ARow)
{
    if (!FImageForm || ACol < 0 || ARow < zqgComp->TitleRows())
        return;
    TZephraColumn* column = zqgComp->GetColumn(ACol);
    if (!column || column->FieldName().compare(QLatin1String("ConvLocate"), Qt::CaseInsensitive) != 0)
        return;
    // Grid rows and provider rows are numbered differently, so the row is converted once and used
    // both for the lookup here and for the command below.
    const int providerRow = zqgComp->RawToProviderRow(ARow);
    auto* row = dynamic_cast<TSimpleViewComp*>(zdpComp->GetRowDataObj(providerRow));
    if (!row)
        return;
    if (ICaNoteImageForm* view = NoteImageForm())
        view->ShowImageDock();
    TCaImageMediator& mediator = TCaImageMediator::GetInstance();
    mediator.Clear();
    TCaImageProxy* proxy = mediator.GetImageProxy();
    // The command form needs a loaded image and at least two rows; with a single row the click
    // goes straight to LocateShapeBy.
    if (proxy && proxy->GetIsLoaded() && zdpComp->GetRowCount() > 1) {
        auto* command = dynamic_cast<TCaLocateShapeCommand*>(TCaCommandList::GetInstance().GetCommand(QStringLiteral("TCaLocateShapeCommand")));
        if (command) {
            command->SetIFrmImage(FImageForm);
            command->SetImageMediator(&mediator);
            command->Reset();
            command->Start();
            QString name = FSelSTViewItem ? FSelSTViewItem->GetName() : QString();
            // In the show-all view a calculation-result line is titled with its summary's display
            // name instead of the node's own name.
            if (FSelSTViewItem && frmSubTotalReportFrameX->ActiveView() == static_cast<TCaSubTotalTreeView*>(FSubTotalViewShowAll.get()) &&
                FSelSTViewItem->GetCode() == SubTotalCodeCalcResult && FSelSTViewItem->GetCompSum())
                name = FSelSTViewItem->GetCompSum()->GetDisplayName();
            command->InitData(name, FPlainDataView->GetDataObject(), FImageForm, providerRow);
            if (ICaCommandForm* form = command->CommandForm())
                form->ShowForm(true);
            mediator.SetCommand(command);
        }
    }
    auto* comp = dynamic_cast<TCaComponent*>(row->GetRelateCaComponent());
    // A row without a component and a shape that is not found end the same way: the command set
    // above is taken off the mediator again.
    if (!comp || !FImageForm->LocateShapeBy(comp, false, true)) {
        mediator.SetCommand(nullptr);
        MessageDlgOwned(QStringLiteral("该构件找不到对应的图形！"), mtInformation, MsgDlgButtons({mbOK}), this);
    }
}
