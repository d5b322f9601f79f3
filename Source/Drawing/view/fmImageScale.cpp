// Setting a page's scale, starting a ruler and creating an axis grid from the view.
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmCreateAxis.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/fmScale.h"
#include <QLineEdit>
#include <memory>

// Returns the code of the button pressed, so callers compare it with mrYes rather than treating it
// as a bool.
int TfrmImage::AskYesNo(const QString& AText) { return MessageDlg(AText, mtConfirmation, MsgDlgButtons({mbYes, mbNo})); }

bool TfrmImage::QueryBluePrintScale()
{
    if (AskYesNo(QStringLiteral("当前图纸还没有设置比例尺, \r\n是否现在设置比例尺？")) != mrYes)
        return false;
    // The result is false both when the user declines the question and when the scale dialog is
    // cancelled or there is no page.
    return CreateBluePrintScale();
}

bool TfrmImage::CreateBluePrintScale()
{
    TCaImageMediator& m = CaImageMediator();
    TCaBluePrint* page = m.GetCurBluePrint();
    if (!page)
        return false;
    auto dialog = std::make_unique<TfrmScale>(window());
    dialog->InitData(page);
    if (dialog->exec() != QDialog::Accepted)
        return false;
    // The dialog supplies the scale, the units and both flags. CreateRuler makes the same call
    // without a dialog, with scale 0, the page's own length units and both flags false.
    m.NewDimension(page, dialog->GetScale(), dialog->GetUnits(), dialog->AutoDeleted(), dialog->ApplyAllPages());
    SetCurrentActiveForm(this);
    return true;
}

bool TfrmImage::CreateRuler()
{
    TCaImageMediator& m = CaImageMediator();
    TCaBluePrint* page = m.GetCurBluePrint();
    if (!page)
        return false;
    m.NewDimension(page, 0, page->GetLengthUnits(), false, false);
    SetCurrentActiveForm(this);
    return true;
}

void TfrmImage::CreateAxis()
{
    TCaImageMediator& m = CaImageMediator();
    TCaBluePrint* page = m.GetCurBluePrint();
    // The scale check comes before the dialog, so no grid is entered for a page that fails it.
    if (!page || !m.BluePrintIsScaleSetted(page, opDraw, nullptr, tdtNone))
        return;
    auto dialog = std::make_unique<TfrmCreateAxis>(window());
    dialog->InitData(page);
    if (dialog->exec() != QDialog::Accepted)
        return;
    // The name and both lists are read from the dialog after it has closed, so it has to stay
    // alive until this call is done.
    m.NewAxis(page, dialog->edtAxisName->text(), dialog->HorizontalList(), dialog->VerticalList());
    SetCurrentActiveForm(this);
}
