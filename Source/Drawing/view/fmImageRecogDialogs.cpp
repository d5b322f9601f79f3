// The dialogs the CAD picks open: the colour options of a line pick, the sprinkler sizes, the
// check of symbols without a component, and the two tables read off the drawing.
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaPoint.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/geometry/unCaBaseShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaCADMainEquipmentMsg.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/view/fmColorOption.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/fmPickCADLoopMsg.h"
#include "Drawing/view/fmPickCADMainEquipmentMsg.h"
#include "Drawing/view/fmPickLineGranularitySet.h"
#include "Drawing/view/fmSpecSetting.h"
#include "Forms/checks/unFrmCheckForms.h"
#include <QApplication>
#include <QRadioButton>
#include <QTableWidget>
#include <cmath>

namespace {

void Inform(const QString& AText) { MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

// The progress of a short pick: shown, stepped, and hidden however the pick ends.
class TPickProgress {
public:
    TPickProgress(const QString& AText, int AMax)
    {
        ShowBusyProgress(AText, false, true);
        SetBusyProgressMax(AMax);
    }
    ~TPickProgress() { HideBusyProgress(true); }
    // Repaints after the step because the pick keeps this thread busy; without it the bar would
    // stand still until the pick ended.
    void Step(int ADelta)
    {
        StepBusyProgressBy(ADelta);
        ProcessPaintMessages();
    }
};

} // namespace

TfrmColorOption* TfrmImage::ColorOptionForm() const { return FfrmColorOption.data(); }

TfrmPickCADMainEquipmentMsg* TfrmImage::MainEquipmentMsgForm() const { return FfrmPickCADMainEquipmentMsg.data(); }

// Returns the entity under the last mouse-down point, or null when nothing is hit. The bar runs to
// 4, so a caller stepping 2 and then 1 leaves it at 3. A zero AStepBefore skips the first step.
// The bar is hidden on return, so a caller's message box never shows together with it.
TsgDXFEntity* TfrmImage::EntityAtMouseDownWithProgress(const QString& AText, int AStepBefore, int AStepAfter, bool AMark)
{
    TPickProgress progress(AText, 4);
    if (AStepBefore > 0)
        progress.Step(AStepBefore);
    TsgDXFEntity* e = GetEntityAtMouseDown();
    progress.Step(AStepAfter);
    if (e && AMark)
        MarkEntityRect(e);
    return e;
}

void TfrmImage::ColorLinePick()
{
    if (!PickNeedsCAD())
        return;
    TsgDXFEntity* e = EntityAtMouseDownWithProgress(QStringLiteral("正在拾取图形，请稍候...."), 2, 1, false);
    if (!e)
        return;
    if (!TCaImageCADOper::IsLine(e) && !TCaImageCADOper::IsPolyline(e)) {
        Inform(QStringLiteral("请选择线图形!"));
        return;
    }
    // The line joins those of earlier picks, as nothing here empties the list.
    FCaImageCADOper->LineEntities().push_back(e);
    // The dialog is made on the first pick and reused later. It is a child of this form, and the
    // window flag gives it a frame of its own in spite of that parent. Setting the flag hides a
    // visible widget, so it comes before show().
    if (!FfrmColorOption) {
        FfrmColorOption = new TfrmColorOption(this);
        FfrmColorOption->setWindowFlag(Qt::Window);
    }
    FfrmColorOption->InitData(&CaImageMediator(), FCaImageCADOper.get(), e);
    FfrmColorOption->show();
}

// The page's joint type preselects the radio button, true meaning NoAdjust, and an accepted dialog
// writes it back for the next opening. Cancelling leaves both settings alone but still ends any
// running pick mode.
void TfrmImage::LinePickWithSplashHead()
{
    TCaImageMediator& m = CaImageMediator();
    TCaBluePrint* page = m.GetCurBluePrint();
    if (!page)
        return;
    TfrmSpecSetting dialog(window());
    dialog.InitData(m.GetDataObj());
    (page->GetJointType() ? dialog.NoAdjust : dialog.Adjust)->setChecked(true);
    if (dialog.exec() == QDialog::Accepted) {
        m.SetPickupMetafileState(pmLinePickWithSplashHead);
        FCaImageCADOper->SetAutoAdjust(dialog.FAutoAdjust);
        page->SetJointType(dialog.NoAdjust->isChecked());
    } else {
        m.SetPickupMetafileState(pmNone);
    }
}

// Tells whether a point component already stands on the entity, by comparing the first point of
// each such shape with the entity's box in canvas coordinates. With a centre at x 120 and corners
// at 100 and 140, the half width is 20, so a point at 140 gives 20 - 20 = 0 and still counts. A
// missing page, shape list or CAD image also gives false, which reads as "not drawn".
bool TfrmImage::HasPointCompInBox(const TsgDXFEntity* AEntity)
{
    TCaBluePrint* page = CaImageMediator().GetCurBluePrint();
    auto* cad = dynamic_cast<TCaCadImage*>(FCaImageProxy->GetCaBaseImage());
    if (!page || !page->GetDigitizerShapeList() || !cad || !AEntity)
        return false;
    const TFRect& b = AEntity->FBoxRect();
    double cx = 0, cy = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cad->CADToCanvasCoords((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2, cx, cy);
    cad->CADToCanvasCoords(b.Left, b.Top, x1, y1);
    cad->CADToCanvasCoords(b.Right, b.Bottom, x2, y2);
    // The absolute value is needed because a canvas axis may run against the CAD axis, which would
    // make the difference negative.
    const double w = std::abs(x2 - x1) / 2, h = std::abs(y2 - y1) / 2;
    // Absorbs rounding at the box edge: a point 0.0000005 outside becomes 0 and passes the <= 0
    // test.
    const auto snap = [](double V) { return V > -1e-6 && V < 1e-6 ? 0.0 : V; };
    TCaDigitizerShapeList* shapes = page->GetDigitizerShapeList();
    for (int i = 0; i < shapes->Count(); ++i) {
        // Shapes of other kinds and shapes without points are passed over before GetPoint(0) is
        // reached.
        auto* shape = dynamic_cast<TCaBaseShape*>(shapes->GetItem(i));
        if (!shape || !TCaDigitizerShapeList::IsPointComponent(shape) || !shape->GetPointList()
            || shape->GetPointList()->Count() == 0)
            continue;
        const TCaPoint* p = shape->GetPointList()->GetPoint(0);
        if (snap(std::abs(p->GetX() - cx) - w) <= 0 && snap(std::abs(p->GetY() - cy) - h) <= 0)
            return true;
    }
    return false;
}

// Collects the entities like the sample that carry no point component. AList is cleared only once
// like entities are found; on the earlier returns it keeps its old content, so pass an empty list.
// Each like entity scans the page's shapes, so the cost grows with both counts.
void TfrmImage::GetUnDrawPointCompEntityList(TsgDXFEntity* ASample, std::vector<TsgDXFEntity*>* AList)
{
    auto* cad = dynamic_cast<TCaCadImage*>(FCaImageProxy->GetCaBaseImage());
    if (!ASample || !AList || !cad || !cad->CadGraphic() || !cad->CadGraphic()->GetCadImg())
        return;
    const std::vector<TsgDXFEntity*> like =
        TCaImageCADOper::SelectLikeEntities(*cad->CadGraphic()->GetCadImg()->Converter(), ASample);
    if (like.empty())
        return;
    AList->clear();
    for (TsgDXFEntity* e : like)
        if (!HasPointCompInBox(e))
            AList->push_back(e);
}

void TfrmImage::CheckUnDrawPointComp()
{
    if (FSelectedEntities.empty()) {
        Inform(QStringLiteral("没有选中图元!"));
        return;
    }
    if (FSelectedEntities.size() > 1) {
        Inform(QStringLiteral("选中的图元多于一个!"));
        return;
    }
    FDrawingRect = false;
    TCaImageMediator& m = CaImageMediator();
    std::vector<TsgDXFEntity*> list;
    TfrmCheckUnDrawPointComp* check = nullptr;
    {
        // The inner block hides the progress before the check window is shown.
        TPickProgress progress(QStringLiteral("正在检查底图上的块或线圈图形上有没有画点构件，请稍候...."), 4);
        progress.Step(1);
        GetUnDrawPointCompEntityList(FSelectedEntities.front(), &list);
        progress.Step(1);
        m.SetPickupMetafileState(pmNone);
        // The window is looked up among the open widgets, not created; if several exist the last
        // one found is used, and without one nothing is shown.
        for (QWidget* w : QApplication::allWidgets())
            if (auto* found = qobject_cast<TfrmCheckUnDrawPointComp*>(w))
                check = found;
        if (check) {
            QList<TObject*> entities;
            for (TsgDXFEntity* e : list)
                entities.append(e);
            check->InitData(m.GetDataObj(), FSelectedEntities.front(), entities);
        }
        progress.Step(1);
    }
    if (check)
        check->show();
}

// Ends a block pick by the number of picked entities. Several give a message and leave selection
// and mode as they are. A single block goes to the legend form and ends the mode, while a single
// entity of another kind is dropped and the mode stays on for another try. None ends the mode and
// brings the legend form back.
void TfrmImage::PickInsertRightRelease()
{
    std::vector<TObject*>& picked = FCaImageCADOper->SelectedEntities();
    TCaImageMediator& m = CaImageMediator();
    if (picked.size() > 1) {
        Inform(QStringLiteral("选中的图元多于一个!"));
        return;
    }
    TfrmPickCADMainEquipmentMsg* legend = FfrmPickCADMainEquipmentMsg.data();
    if (picked.size() == 1) {
        auto* e = dynamic_cast<TsgDXFEntity*>(picked.front());
        // The second test rejects any MText that IsInsert lets through.
        const bool block = e && TCaImageCADOper::IsInsert(e) && !TCaImageCADOper::IsMText(e);
        if (block && legend) {
            legend->ReplaceInsert(e);
            legend->show();
        }
        if (block)
            m.SetPickupMetafileState(pmNone);
        picked.clear();
    } else {
        if (legend)
            legend->show();
        m.SetPickupMetafileState(pmNone);
    }
    // Keeps the row and moves to its first column; currentRow() is -1 when no cell is current.
    if (legend && legend->Grid()->currentRow() >= 0)
        legend->Grid()->setCurrentCell(legend->Grid()->currentRow(), 0);
    RefreshView();
}

// Shows the recognised table in a form that is kept between picks and doesn't block the drawing.
// An empty table opens nothing.
void TfrmImage::ShowMainEquipmentMsgForm(double X1, double Y1, double X2, double Y2, TShiftState AShift)
{
    TCaCADMainEquipmentMsg& msg = *FCADMainEquipmentMsg;
    if (msg.RowCount() < 1 || msg.ColCount() < 1)
        return;
    if (!FfrmPickCADMainEquipmentMsg) {
        FfrmPickCADMainEquipmentMsg = new TfrmPickCADMainEquipmentMsg(this);
        FfrmPickCADMainEquipmentMsg->setWindowFlag(Qt::Window);
    }
    TCaImageMediator& m = CaImageMediator();
    FfrmPickCADMainEquipmentMsg->GetImageForm(this);
    FfrmPickCADMainEquipmentMsg->InitData(&msg, m.GetDataObj(), nullptr, FCaImageProxy->GetCaBaseImage(), true, X1,
                                          Y1, X2, Y2, AShift);
    FfrmPickCADMainEquipmentMsg->show();
    FfrmPickCADMainEquipmentMsg->RefreshGrid();
}

// Unlike the equipment table this dialog is modal and made anew each time. The block destroys it
// before the observers are told, and they are told however it was closed.
void TfrmImage::ShowPickLoopMsgForm(int X, int Y, TShiftState AShift)
{
    TCaCADMainEquipmentMsg& msg = *FCADMainEquipmentMsg;
    if (msg.RowCount() < 1 || msg.ColCount() < 1)
        return;
    TCaImageMediator& m = CaImageMediator();
    {
        TfrmPickCADLoopMsg dialog(this);
        dialog.setWindowFlag(Qt::Window);
        dialog.GetImageForm(this);
        dialog.InitData(&msg, &m, X, Y, AShift);
        dialog.exec();
    }
    m.SetShowLoopAdminForm(true);
    if (TCaProject* prj = m.GetDataObj())
        prj->NotifyObservers(this);
}

// The result says whether the measurement belonged to an open dialog, not whether a distance was
// delivered. A negative distance means there is none to hand over, yet the click still counts as
// handled.
bool TfrmImage::MeasureForRecognitionDialog(TPickupMetafile AMode)
{
    TfrmColorOption* colour = FfrmColorOption.data();
    // This form is reached through the equipment form, so it is null whenever that one is absent.
    TfrmPickLineGranularitySet* length =
        FfrmPickCADMainEquipmentMsg ? FfrmPickCADMainEquipmentMsg->LineGranularityForm() : nullptr;
    if (!(AMode == pmColorRuler && colour) && !(AMode == pmMinLineRuler && length))
        return false;
    const double d = FCaImageCADOper->MeasureDistance({FMouseDownPoint.x, FMouseDownPoint.y});
    if (d < 0)
        return true;
    // The guard above leaves two cases, so the else branch has the minimum line mode and a
    // non-null length form.
    if (AMode == pmColorRuler)
        colour->SetMeasuredDistance(d);
    else
        length->SetMeasuredDistance(d);
    return true;
}
