// Point components from like symbols of a CAD page: the sample's like blocks, circles or
// polylines become one component each, the whole drawing or a region at a time, as one undo step.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "BusiModel/geometry/unCaParasiticPoint.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/recognition/forms/unFrmDistinguishOption.h"
#include "Drawing/recognition/forms/unFrmPullInPoint.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/view/fmImage.h"
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <cmath>

namespace {

void Inform(const QString& AText) { MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

// Puts the project's status back however the recognition ends.
class TPrjStatusGuard {
public:
    // A null project is accepted; the guard then does nothing at all.
    explicit TPrjStatusGuard(TCaProject* APrj) : FPrj(APrj)
    {
        if (FPrj) {
            FOld = FPrj->GetPrjStatus();
            FPrj->SetPrjStatus(psBusy);
        }
    }
    ~TPrjStatusGuard() { Restore(); }
    // Can be called early to end the busy state before the scope does. FDone makes the later call
    // from the destructor do nothing, so a status set in between is not overwritten.
    void Restore()
    {
        if (FPrj && !FDone)
            FPrj->SetPrjStatus(FOld);
        FDone = true;
    }

private:
    TCaProject* FPrj;
    TPrjStatus FOld = psRunning;
    bool FDone = false;
};

} // namespace

// Works only from exactly one selected entity and replaces that selection with the entities like
// it. On each false return FSelectedEntities is unchanged, so the user's sample stays selected.
bool TfrmImage::SelectLikeOfSample()
{
    if (FSelectedEntities.empty()) {
        Inform(QStringLiteral("没有选中图元!"));
        return false;
    }
    if (FSelectedEntities.size() > 1) {
        Inform(QStringLiteral("选中的图元多于一个!"));
        return false;
    }
    auto* cad = dynamic_cast<TCaCadImage*>(FCaImageProxy->GetCaBaseImage());
    if (!cad || !cad->CadGraphic() || !cad->CadGraphic()->GetCadImg())
        return false;
    std::vector<TsgDXFEntity*> like =
        TCaImageCADOper::SelectLikeEntities(*cad->CadGraphic()->GetCadImg()->Converter(), FSelectedEntities.front());
    if (like.empty())
        return false;
    FSelectedEntities = std::move(like);
    return true;
}

// ARange and ADuplicate are written only when the user accepts. The pull-in choices are not
// returned but stored in FCaImageCADOper, where the later placing finds them.
bool TfrmImage::OpenDistinguishForm(TsgDXFEntity* AEntity, int& ARange, bool& ADuplicate, bool ADuplicateDefault)
{
    TfrmDistinguishOption dialog(window());
    dialog.CheckBox->setChecked(ADuplicateDefault);
    dialog.RzCheckBox1->setVisible(TCaImageCADOper::IsInsert(AEntity));
    // The last region can be chosen only while a polygon from an earlier pick is still held.
    dialog.rbLastRegion->setEnabled(!FAreaPointList.empty());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QApplication::processEvents();
    ARange = dialog.DistinguishMode();
    ADuplicate = dialog.IsDuplicate();
    FCaImageCADOper->SetIsPullIn(dialog.IsPullIn());
    if (dialog.IsPullIn()) {
        TfrmPullInPoint pullIn(window());
        const TCaBluePrint* page = CaImageMediator().GetCurBluePrint();
        pullIn.InitData(page ? page->GetImageFile() : QString(), AEntity);
        // Cancelling the second dialog drops only the pull-in; the recognition itself goes on, and
        // the method still returns true.
        if (pullIn.exec() == QDialog::Accepted) {
            FCaImageCADOper->SetAngle(pullIn.FAngle);
            FCaImageCADOper->SetLength(pullIn.FDistance);
        } else {
            FCaImageCADOper->SetIsPullIn(false);
        }
    }
    return true;
}

// Range 1 waits for a new region, range 2 reuses the last one, and any other value recognizes the
// whole drawing at once. For the first two only the pick state is set here.
bool TfrmImage::PickPointComp()
{
    if (!SelectLikeOfSample())
        return false;
    int range = 0;
    bool duplicate = false;
    if (!OpenDistinguishForm(FSelectedEntities.front(), range, duplicate, false)) {
        FDrawingRect = false;
        return false;
    }
    // Held back until RunPointRecognition clears it, which for a region happens only after the
    // pick.
    FRetardUpdate = true;
    // Kept in a field because a region is recognized after this method has returned;
    // DisposePointComps reads it then.
    FIsDuplicate = duplicate;
    TCaImageMediator& m = CaImageMediator();
    switch (range) {
    case 1:
        // The old polygon must go before a new one is picked. Range 2 skips this step because it
        // needs those points.
        TCaImageCADOper::ClearList(FAreaPointList);
        m.SetPickupMetafileState(pmDoing);
        FCaImageCADOper->SetLastPickState(pmPoint);
        break;
    case 2:
        m.SetPickupMetafileState(pmLastArea);
        FCaImageCADOper->SetLastPickState(pmPoint);
        break;
    default:
        RecognizePointComps();
        m.ShowLabelAfterCADPick();
        break;
    }
    FDrawingRect = false;
    return true;
}

// Gives one canvas position per entity with a valid box, so the result can be shorter than the
// selection. An image that is not CAD gives an empty list.
std::vector<QPointF> TfrmImage::PointCompPositions(bool AInRegion)
{
    std::vector<QPointF> result;
    auto* cad = dynamic_cast<TCaCadImage*>(FCaImageProxy->GetCaBaseImage());
    if (!cad)
        return result;
    for (TsgDXFEntity* e : FSelectedEntities) {
        if (!TCaImageCADOper::IsValidBox(e))
            continue;
        const TFRect& b = e->FBoxRect();
        // The centre of the box, before the adjustment: Left 10 and Right 30 give 10 + 20 / 2 =
        // 20.
        const QPointF c = FCaImageCADOper->AdjustPosition(e, {b.Left + (b.Right - b.Left) / 2, b.Top + (b.Bottom - b.Top) / 2});
        QPointF p;
        cad->CADToCanvasCoords(c.x(), c.y(), p.rx(), p.ry());
        // The region test comes after the conversion because it takes the canvas position p, not
        // the CAD one.
        if (!AInRegion || PointInRegion(p, FAreaPointList))
            result.push_back(p);
    }
    return result;
}

void TfrmImage::RecognizePointComps() { RunPointRecognition(false); }
void TfrmImage::RecognizePointCompsInRegion() { RunPointRecognition(true); }

// Both entry points share this run; AInRegion decides the filter and when the observers hear of
// the result.
void TfrmImage::RunPointRecognition(bool AInRegion)
{
    TCaImageMediator& m = CaImageMediator();
    if (AInRegion && !GetIsCAD()) {
        Inform(QStringLiteral("此操作只针对CAD图纸!"));
        m.SetPickupMetafileState(pmNone);
        return;
    }
    TCaProject* prj = m.GetDataObj();
    ShowBusyProgress(QStringLiteral("正在识别点构件，请稍候...."), false, true);
    // Declared before the work starts, so an exception that leaves this method still puts the
    // status back.
    TPrjStatusGuard status(prj);
    if (AInRegion)
        m.SetPickupMetafileState(pmNone);
    const std::vector<QPointF> positions = PointCompPositions(AInRegion);
    const int n = int(positions.size());
    int ignored = 0;
    bool placed = false;
    bool failed = false;
    try {
        placed = DisposePointComps(positions, ignored);
        StopDrawing(false);
    } catch (const std::exception&) {
        // A failure is only noted here, so that the updates and the restoring below still run.
        failed = true;
    }
    FRetardUpdate = false;
    UpdateAllRelativeForm();
    m.SetPickupMetafileState(pmNone);
    const auto notify = [&] {
        if (prj) {
            prj->NotifyObservers(this);
            m.CalcProject();
        }
    };
    // For the whole drawing the notice goes out while the project is still busy, and not after a
    // failure. For a region it follows once the status is restored and the progress is hidden.
    if (!AInRegion && !failed)
        notify();
    status.Restore();
    HideBusyProgress(true);
    if (AInRegion)
        notify();
    if (failed || !placed)
        return;
    // The first number is what was placed, the second what was found: 12 positions with 2 ignored
    // report 10 and 12.
    QString text = QStringLiteral("已被识别并成功布置的构件数为%1个！\r\n其中，识别出的构件数为%2个").arg(n - ignored).arg(n);
    text += ignored == 0 ? QStringLiteral("。") : QStringLiteral("；因存在没有宿主的拾取位置，已自动忽略%1个！").arg(ignored);
    Inform(text);
}

// AIgnored comes back with the number of positions left out, which the closing message subtracts.
// The maximum equals the number of positions, and the callback moves the progress by one each
// time.
bool TfrmImage::DisposePointComps(const std::vector<QPointF>& APositions, int& AIgnored)
{
    TCaImageMediator& m = CaImageMediator();
    SetBusyProgressMax(int(APositions.size()));
    FCaImageCADOper->SetIsDuplicate(FIsDuplicate);
    return FCaImageCADOper->DrawToGraphic32(
        APositions, AIgnored, nullptr,
        [] {
            StepBusyProgressBy(1);
            // Lets the progress repaint during a long run; it also means that other pending events
            // are handled in the middle of the placing.
            QApplication::processEvents();
        },
        m.GetImageScale());
}

void TfrmImage::RemoveSamePlacePointComps(TCaBaseShape* ANewShape, double X, double Y)
{
    FCaImageCADOper->RemoveShapesAtSamePosition(ANewShape, X, Y);
}

void TfrmImage::HookPointRecognition()
{
    // The same dialog as in PickPointComp, but here the duplicate box starts checked. The mode
    // goes back to the caller, so this handler only clears the old polygon for a new region.
    FCaImageCADOper->OpenDistinguishEvent = [this](TsgDXFEntity* AEntity, int& AMode, bool& ADuplicate) {
        if (!OpenDistinguishForm(AEntity, AMode, ADuplicate, true))
            return false;
        if (AMode == 1)
            TCaImageCADOper::ClearList(FAreaPointList);
        return true;
    };
    FCaImageCADOper->AfterDistiguishEvent = [this] { UpdateAllRelativeForm(); };
}
