// The vertex confirmation the controller asks for before it adds a point, and the length of a
// picked segment.
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/fmSegmentEdit.h"
#include "Drawing/view/fmVerifyEntry.h"
#include <memory>

// AMousePoint is both input and result: the dialog starts from it, and it is overwritten only
// after the user accepts, so a false return leaves the caller's value as it was.
bool TfrmImage::VerifyEntryPoint(TCaBaseShape* AShape, double P1X, double P1Y, int X, int Y, TGPointF& AMousePoint)
{
    auto* shape = dynamic_cast<TCaDigitizerShape*>(AShape);
    // A null or foreign shape fails the cast and ends here too, as does a digitizer shape that has
    // no point yet.
    if (!shape || !shape->GetPointList() || shape->GetPointList()->Count() < 1)
        return false;
    auto dialog = std::make_unique<TfrmVerifyEntry>(this);
    dialog->move(X, Y);
    dialog->SetLastPoint({P1X, P1Y});
    dialog->SetMousePoint(AMousePoint);
    if (TCaBluePrint* page = CaImageMediator().GetCurBluePrint()) {
        dialog->SetHorizontalScale(page->GetHorizontalScale());
        dialog->SetVerticalScale(page->GetVerticalScale());
        dialog->SetLengthUnit(page->GetLengthUnits());
    }
    if (dialog->exec() != QDialog::Accepted)
        return false;
    AMousePoint = dialog->GetMousePoint();
    return true;
}

// True means only that the dialog was accepted. Without both ends of a segment it returns false
// and no dialog is shown.
bool TfrmImage::ShowSegmentEditDialog(TCaDigitizerShape* AShape)
{
    TCaImageMediator& m = CaImageMediator();
    TCaPoint* first = m.GetSegmentFirstPoint(AShape);
    TCaPoint* second = m.GetSegmentSecondPoint(AShape);
    if (!first || !second)
        return false;
    TfrmSegmentEdit dialog(this);
    dialog.SetFirstPoint(first);
    dialog.SetSecondPoint(second);
    // Without a current page the dialog keeps its own scales and unit.
    if (TCaBluePrint* page = m.GetCurBluePrint()) {
        dialog.SetHorizontalScale(page->GetHorizontalScale());
        dialog.SetVerticalScale(page->GetVerticalScale());
        dialog.SetLengthUnit(page->GetLengthUnits());
    }
    // The two calls must stay a pair around exec, since the first turns the cross off and the
    // second turns it on again.
    BeforeModalDialog();
    const bool ok = dialog.exec() == QDialog::Accepted;
    AfterModalDialog();
    return ok;
}
