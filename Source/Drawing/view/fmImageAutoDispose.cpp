// The ribbon's batch calculations that the drawing view runs on its pages: automatic pipe
// fittings ("自动布管件"), conduit box counts ("计算接线盒") and duct end-cap areas
// ("计算风管堵头"), each after the question of TfrmAskForDispose.
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaUnitExchanger.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/fittings/unCaImageIntelligentce.h"
#include "Drawing/view/fmAskForDispose.h"
#include "Drawing/view/fmImage.h"
#include <QCoreApplication>
#include <QLabel>
#include <QList>
#include <QRadioButton>
#include <QCheckBox>

namespace {

const QString CrLf = QStringLiteral("\n\r");

// Goes through the mediator's single instance, so it also works in code that has no view at hand.
// The result can be null, and the callers here test for that before using it.
TCaComponent* ComponentOf(TCaBaseShape* AShape) { return TCaImageMediator::GetInstance().GetCaComponent(AShape); }

// Hides the progress window however the calculation ends.
class TBusyProgressGuard {
public:
    // Opens the progress window on construction. The object must be a named local, since an
    // unnamed temporary would close the window again in the same statement.
    TBusyProgressGuard(const QString& AText) { ShowBusyProgress(AText, false, true); }
    ~TBusyProgressGuard() { HideBusyProgress(true); }
    // Copying is ruled out because each copy would hide the window again in its own destructor.
    TBusyProgressGuard(const TBusyProgressGuard&) = delete;
    TBusyProgressGuard& operator=(const TBusyProgressGuard&) = delete;
};

} // namespace

// Created on first use and then kept by the view, so later runs reuse the same object. The
// mediator is handed over once, at creation.
TCaImageIntelligentce* TfrmImage::ImageIntelligentce()
{
    if (!FCaImageIntelligentce) {
        FCaImageIntelligentce = std::make_shared<TCaImageIntelligentce>();
        FCaImageIntelligentce->SetCaImageMediator(&CaImageMediator());
    }
    return FCaImageIntelligentce.get();
}

// Gives either the current page or the pages of the whole project. The result is empty when there
// is no current page, no project or no page list of the expected type, and null pages are left
// out, so callers can use each entry directly. The pointers do not pass ownership.
std::vector<TCaBluePrint*> TfrmImage::DisposeBluePrints(bool AAllProject) const
{
    std::vector<TCaBluePrint*> result;
    TCaImageMediator& m = CaImageMediator();
    if (!AAllProject) {
        if (TCaBluePrint* page = m.GetCurBluePrint())
            result.push_back(page);
        return result;
    }
    TCaProject* prj = m.GetDataObj();
    auto* pages = prj ? dynamic_cast<TCaBluePrintList*>(prj->GetBluePrintList()) : nullptr;
    // pages is tested in the loop condition, so a missing project or a failed cast simply gives no
    // passes.
    for (int i = 0; pages && i < pages->Count(); ++i)
        if (TCaBluePrint* page = pages->GetBluePrint(i))
            result.push_back(page);
    return result;
}

// Asks first, then collects the pages and passes them to the generator in one list. Cancelling the
// dialog leaves before anything is changed.
void TfrmImage::AutoDispose()
{
    auto form = std::make_unique<TfrmAskForDispose>(this);
    form->Label1->setText(QStringLiteral("该功能只计算平面上管道的三通、四通、弯头、大小头、卡箍、接头。") + CrLf +
                          QStringLiteral("立面上的管道产生的管件，请您在图纸上绘制构件!确定开始计算？") + CrLf + CrLf +
                          QStringLiteral("注：重新布置管件会覆盖原有管件"));
    // These two options are shown for this calculation; the other two users of the dialog do not
    // call show on them.
    form->cbBudget->show();
    form->cbLoop->show();
    if (form->exec() != QDialog::Accepted)
        return;
    SetCurrentActiveForm(this);
    const std::vector<TCaBluePrint*> pages = DisposeBluePrints(form->allProject->isChecked());
    QList<TObject*> list;
    for (TCaBluePrint* page : pages)
        list.append(page);
    TCaImageIntelligentce* generator = ImageIntelligentce();
    // Both options must be set before AutoDispose starts. The generator is kept between runs, so
    // they are written each time to replace the values of the previous run.
    generator->SetIsBudget(form->cbBudget->isChecked());
    generator->SetLoopFromPipe(form->cbLoop->isChecked());
    generator->AutoDispose(list);
    CaImageMediator().ShowLabelAfterCADPick();
}

void TfrmImage::PipeCalcResult()
{
    auto form = std::make_unique<TfrmAskForDispose>(this);
    form->Label1->setText(QStringLiteral("该功能计算导管的开关盒、插座盒、灯头盒、过路盒的数量。") + CrLf +
                          QStringLiteral("确定开始计算？"));
    if (form->exec() != QDialog::Accepted)
        return;
    const std::vector<TCaBluePrint*> pages = DisposeBluePrints(form->allProject->isChecked());
    // The vector is built anew because a vector of page pointers does not convert to one of
    // TObject pointers, although each single pointer does.
    CaImageMediator().SetPipeCalcResultOnCurBluePrint(std::vector<TObject*>(pages.begin(), pages.end()));
}

void TfrmImage::CalcDuctArea()
{
    auto form = std::make_unique<TfrmAskForDispose>();
    form->Label1->setText(QStringLiteral("该功能计算风管的堵头面积。") + CrLf + QStringLiteral("确定开始计算？"));
    if (form->exec() != QDialog::Accepted)
        return;
    TCaImageMediator& m = CaImageMediator();
    // Counts ducts, not ends: a duct open at both ends adds 1.
    int count = 0;
    {
        // The inner block ends the guard's life before the message at the bottom, so the progress
        // window is gone when the result is shown.
        TBusyProgressGuard progress(QStringLiteral("正在计算风管堵头面积，请稍候...."));
        if (form->curBP->isChecked()) {
            // One step out of two puts the bar at half for a single page, which has no smaller
            // steps to report.
            SetBusyProgressMax(2);
            StepBusyProgressBy(1);
            if (TCaBluePrint* page = m.GetCurBluePrint())
                count = CalcBluePrintDuctArea(page);
        } else {
            const std::vector<TCaBluePrint*> pages = DisposeBluePrints(true);
            SetBusyProgressMax(int(pages.size()));
            for (TCaBluePrint* page : pages) {
                count += CalcBluePrintDuctArea(page);
                // Lets Qt handle waiting events between pages, so the window can repaint during a
                // long run.
                QCoreApplication::processEvents();
                StepBusyProgressBy(1);
            }
        }
        // Runs once after all pages have been handled, so the project is recalculated with the new
        // cap areas and not once per duct.
        m.CalcProject();
    }
    MessageDlg(QStringLiteral("计算完毕！共") + QString::number(count) + QStringLiteral("个风管增加算堵头面积！"),
               mtInformation, MsgDlgButtons({mbOK}));
}

int TfrmImage::CalcBluePrintDuctArea(TCaBluePrint* ABluePrint)
{
    int count = 0;
    TCaDigitizerShapeList* shapes = ABluePrint->GetDigitizerShapeList();
    for (int i = 0; i < shapes->Count(); ++i) {
        // Shapes of another type fail the cast and are passed over without being counted.
        if (auto* shape = dynamic_cast<TCaDigitizerShape*>(shapes->GetShape(i)))
            CalcShapeDuctArea(ABluePrint, shape, count);
        QCoreApplication::processEvents();
    }
    return count;
}

// Takes only line shapes whose category contains "风管", which covers both "矩形风管" and "圆形风管", and
// leaves out the subclass "柔性风管". The component is notified after its ends were checked, whether
// or not one was open.
void TfrmImage::CalcShapeDuctArea(TCaBluePrint* ABluePrint, TCaDigitizerShape* AShape, int& ACount)
{
    TCaComponent* comp = ComponentOf(AShape);
    if (!comp || !dynamic_cast<TCaShapeLine*>(AShape->ShapeGraphic()) ||
        !comp->GetCompCategory().contains(QStringLiteral("风管")) || comp->GetCompSubClass() == QStringLiteral("柔性风管"))
        return;
    CheckDuctEnds(ABluePrint, AShape, ACount);
    comp->Notify(comp, upMsg);
}

// Looks at the first and last point only; bends in between do not matter. With fewer than two
// points there are no two ends, and the cap area keeps its former value.
void TfrmImage::CheckDuctEnds(TCaBluePrint* ABluePrint, TCaDigitizerShape* AShape, int& ACount)
{
    TCaPointList* points = AShape->GetPointList();
    if (points->Count() < 2)
        return;
    TCaPoint* first = points->GetPoint(0);
    TCaPoint* last = points->GetPoint(points->Count() - 1);
    // Each true counts as 1, so open is 0, 1 or 2 and later multiplies the area of one cap. It is
    // passed on even when 0, so that an earlier area is reset.
    const int open = int(IsDuctEndOpen(ABluePrint, AShape, first->GetX(), first->GetY())) +
                     int(IsDuctEndOpen(ABluePrint, AShape, last->GetX(), last->GetY()));
    SetDuctEndCapArea(ComponentOf(AShape), open);
    if (open > 0)
        ++ACount;
}

// An end is open if no line shape is found at the point and whatever else is found there is an air
// outlet. A single other device closes the end, and the line search is then skipped.
bool TfrmImage::IsDuctEndOpen(TCaBluePrint* ABluePrint, TCaDigitizerShape* AShape, double X, double Y)
{
    TCaImageMediator& m = CaImageMediator();
    const double scale = m.GetImageScale();
    TCaShapeRefList devices;
    (void)m.PickShapePointByPoint(X, Y, scale, devices, ABluePrint);
    if (!IsAllAirOutlet(devices))
        return false;
    TCaShapeRefList lines;
    return !m.PickShapeLineByPoint(AShape, X, Y, scale, lines, ABluePrint);
}

// An empty list gives true, so an end with nothing on it passes this test. A shape without a
// component gives false, as does a category that is not exactly "风口".
bool TfrmImage::IsAllAirOutlet(const TCaShapeRefList& AShapes)
{
    for (TCaBaseShape* shape : AShapes) {
        TCaComponent* comp = ComponentOf(shape);
        if (!comp || comp->GetCompCategory() != QStringLiteral("风口"))
            return false;
    }
    return true;
}

void TfrmImage::SetDuctEndCapArea(TCaComponent* AComp, int AOpenEnds)
{
    if (!AComp)
        return;
    TCaCompParamList* params = AComp->GetParamList();
    TCaCompParam* cap = params->GetItemByCode(QStringLiteral("风管堵头面积"));
    // Without an open end the parameter is set to "0", which removes the area left from an earlier
    // run; a component that lacks the parameter is left as it is.
    if (AOpenEnds == 0) {
        if (cap) {
            cap->SetParamExpr(QStringLiteral("0"));
            cap->Calc();
        }
        return;
    }
    AComp->Notify(AComp, downMsg);
    // Doubles as the sign that an area was worked out. It stays null for another category or a
    // missing parameter, and the cap expression is then not touched.
    TCaCompParam* size = nullptr;
    double area = 0;
    if (AComp->GetCompCategory() == QStringLiteral("矩形风管")) {
        TCaCompParam* width = params->GetItemByCode(QStringLiteral("风管宽度"));
        TCaCompParam* height = params->GetItemByCode(QStringLiteral("风管高度"));
        if (width && height && cap) {
            size = width;
            // Width times height times the number of open ends: 500 by 300 with two open ends
            // gives 300000, in the square of the width's unit.
            area = width->GetParamValue() * height->GetParamValue() * AOpenEnds;
        }
    } else if (AComp->GetCompCategory() == QStringLiteral("圆形风管")) {
        TCaCompParam* diameter = params->GetItemByCode(QStringLiteral("风管直径"));
        if (diameter && cap) {
            size = diameter;
            const double d = diameter->GetParamValue();
            // Circle area from the radius: a diameter of 200 with one open end gives 100 *
            // 3.14159... * 100, about 31416.
            area = (d / 2) * 3.141592653589793 * (d / 2) * AOpenEnds;
        }
    }
    if (size) {
        // Builds the name of the area unit from the length unit, so "mm" becomes "mm2". The factor
        // leads from there to the cap parameter's own unit; with a factor of 0.000001, 300000
        // becomes 0.3. Without an exchanger the factor is 1 and the number stays in the source
        // unit.
        const QString from = size->GetUnits() + QStringLiteral("2");
        const double factor = UnitExchanger ? UnitExchanger->UnitsExchange(from, cap->GetUnits()) : 1;
        cap->SetParamExpr(FloatToStr(RoundFloat(area * factor, -6)));
        cap->Calc();
    }
    // Comes after the cap's own Calc, so the component is calculated with the new value already in
    // place.
    AComp->Calc();
}
