// The page and shape transforms of the view: levelling, colour inversion, crops into a new page
// or an icon, pictures of CAD inserts, mirroring and rotating the page, and turning or mirroring
// the selected shapes. Every transform ends the undo history with a barrier entry.
#include "BusiModel/foundation/ui/unMsgForm.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/unCaClipBoard.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/fmRenamePage.h"
#include "Drawing/view/fmRotateByPoint.h"
#include "Drawing/view/unCaImageMainFormIntf.h"
#include <QImage>
#include <cmath>

namespace {

// Created before the work and added after it, whatever happened: the barrier classes cannot
// be undone, so adding one empties the history.
class TBarrier {
public:
    explicit TBarrier(const char* AClassName)
        : FUndo(TCaUndoCommandFactory::GetInstance().CreateCommandByName(QString::fromLatin1(AClassName)))
    {
    }
    // Adds the entry when the scope is left, on a return and on an exception alike. If the factory
    // gave no command, the history stays as it is.
    ~TBarrier()
    {
        if (FUndo)
            TCaUndoCommandList::GetInstance().AddCommand(std::move(FUndo));
    }
    TBarrier(const TBarrier&) = delete;
    TBarrier& operator=(const TBarrier&) = delete;

private:
    std::unique_ptr<TCaBaseUndoCommand> FUndo;
};

} // namespace

// --- The frame of the page transforms --------------------------------------------------------

void TfrmImage::RunPageTransform(const char* AUndoClass, bool AClearLoaded, bool ADisableForms,
                                 const std::function<void()>& AWork)
{
    // A transform already running blocks a second one: the call returns without running AWork and
    // without a barrier. With no main form there is no such check.
    if (FMainForm && FMainForm->GetInDoing())
        return;
    struct TEnd {
        TfrmImage* View;
        bool Forms;
        ~TEnd()
        {
            if (View->FMainForm)
                View->FMainForm->SetInDoing(false);
            View->EndWaitCursor();
            if (Forms)
                SetAllFormsEnabled(true);
        }
    };
    if (FMainForm)
        FMainForm->SetInDoing(true);
    BeginWaitCursor();
    if (ADisableForms)
        SetAllFormsEnabled(false);
    // Built after the three states are set, so its destructor undoes just what was done, however
    // AWork ends.
    TEnd end{this, ADisableForms};
    // Declared after end and so destroyed before it: the barrier enters the history while the view
    // is still marked as busy.
    TBarrier barrier(AUndoClass);
    // An ECaException is handled here by loading the page again and then telling the user.
    // Exceptions of other types pass on to the caller, with barrier and end still doing their work
    // on the way out.
    try {
        AWork();
    } catch (const ECaException& e) {
        if (TCaBluePrint* page = CaImageMediator().GetCurBluePrint()) {
            // With AClearLoaded the page is marked as not loaded before it goes to LoadBluePrint;
            // otherwise its mark is left alone.
            if (AClearLoaded)
                page->SetIsLoaded(false);
            LoadBluePrint(page);
        }
        ShowInfoMessage(e.Message());
    }
}

void TfrmImage::PageTransformLoaded()
{
    // The page is asked for after the work, not passed in, so the after-load steps run for
    // whichever page is current now.
    if (TCaBluePrint* page = CaImageMediator().GetCurBluePrint(); page && IsLoadedBitmap())
        AfterBluePrintLoaded(page);
    UpdateAllRelativeForm();
}

// --- Levelling and inversion -----------------------------------------------------------------

void TfrmImage::LevelImage()
{
    if (IsLoadedBitmap())
        CaImageMediator().StartLevelImage();
}

void TfrmImage::FinishLevelImage(int X, int Y)
{
    RunPageTransform("TCaLevelImageUndoCommand", true, false, [&] {
        // The first point is stored in drawing coordinates, while X and Y are view pixels.
        // CreateLevelImage gets both in pixels, so the first one is converted.
        TCaImageProxy* proxy = FCaImageProxy.get();
        const int x1 = proxy->BluePrintPointToMouseX(float(FBitMapX));
        const int y1 = proxy->BluePrintPointToMouseY(float(FBitMapY));
        proxy->CreateLevelImage(x1, y1, X, Y, [this](TCaBluePrint* APage) { return QuerySaveLevel(APage); });
    });
}

bool TfrmImage::QuerySaveLevel(TCaBluePrint* ABluePrint)
{
    // The whole page is brought into view first, so the user has it in sight while answering.
    ZoomToFit();
    const QString file = ABluePrint ? ABluePrint->GetImageFile() : QString();
    return AskYesNo(QStringLiteral("是否保存水平校准后的图纸？\r\n%1").arg(file)) == mrYes;
}

void TfrmImage::InvertImage()
{
    // Saves the scale and offsets in the page, and a CAD page in its buffer, while the proxy still
    // holds the picture as it was before the inversion.
    if (TCaBluePrint* page = CaImageMediator().GetCurBluePrint())
        CurrentBluePrintChanged(page);
    RunPageTransform("TCaMergeShapeUndoCommand", false, false, [this] { FCaImageProxy->CreateInvertImage(); });
}

// --- Crops -----------------------------------------------------------------------------------

namespace {

// A raster page, or a CAD page whose drawing is read.
bool CanCrop(TCaImageProxy* AProxy)
{
    if (!AProxy->GetIsLoaded())
        return false;
    TCaBaseImage* image = AProxy->GetCaBaseImage();
    return !AProxy->IsCAD() || (image && image->Loaded());
}

} // namespace

void TfrmImage::CropAsNewImage()
{
    if (CanCrop(FCaImageProxy.get()))
        CaImageMediator().StartCropAsNewImage();
}

void TfrmImage::FinishCropAsNewImage(int X, int Y)
{
    TCaProject* prj = CaImageMediator().GetDataObj();
    RunPageTransform("TCaMergeShapeUndoCommand", true, false, [&] {
        // Its destructor marks the project as changed however the crop ends, a declined dialog or
        // an exception included. A null project is passed over.
        struct TDirty {
            TCaProject* Prj;
            ~TDirty()
            {
                if (Prj)
                    Prj->SetDirty(true);
            }
        } dirty{prj};
        TCaImageProxy* proxy = FCaImageProxy.get();
        // The reverse of levelling: the stored corner is used as it is and the mouse corner is
        // converted, so the crop gets drawing coordinates. The casts cut off the fraction, so 12.9
        // becomes 12.
        const int x1 = int(FBitMapX), y1 = int(FBitMapY);
        const int x2 = int(proxy->MouseToBluePrintPointX(float(X)));
        const int y2 = int(proxy->MouseToBluePrintPointY(float(Y)));
        proxy->CreateCropNewImage(
            x1, y1, x2, y2, [this](TCaBluePrint* APage) { return QuerySaveCrop(APage); },
            [this](TCaBaseImage* AImage, TCaBaseImageLoad* ALoad, const QRect& ARect, TCaBluePrint* AOld,
                   QString& AName, QString& AExt) { return QueryCadCrop(AImage, ALoad, ARect, AOld, AName, AExt); });
    });
    PageTransformLoaded();
}

bool TfrmImage::QuerySaveCrop(TCaBluePrint* ABluePrint)
{
    if (!ABluePrint)
        return false;
    TfrmRenamePage dialog(this);
    dialog.SetOldBluePrint(ABluePrint);
    BeforeModalDialog();
    const int result = dialog.exec();
    // Called before the result is looked at, so both outcomes pair it with BeforeModalDialog.
    AfterModalDialog();
    if (result != QDialog::Accepted)
        return false;
    const QString name = dialog.GetPageName();
    // The proposed name kept: the picture already has it.
    if (name == ABluePrint->GetName())
        return true;
    // The result of the rename is the answer, so a rename that fails counts as a refusal.
    return TCaImageProxy::RenameImageFile(ABluePrint, name);
}

bool TfrmImage::QueryCadCrop(TCaBaseImage* ACaBaseImage, TCaBaseImageLoad* ACaBaseImageLoad, const QRect& ARect,
                             TCaBluePrint* AOldBluePrint, QString& APageName, QString& AExt)
{
    TfrmRenamePage dialog(this);
    dialog.InitData(ACaBaseImage, ACaBaseImageLoad, ARect);
    dialog.SetCaCadImage(dynamic_cast<TCaCadImage*>(FCaImageProxy->GetCaBaseImage()));
    dialog.SetClientHeight(180);
    dialog.SetOldBluePrint(AOldBluePrint);
    dialog.SetPageName(APageName);
    BeforeModalDialog();
    const int result = dialog.exec();
    AfterModalDialog();
    if (result != QDialog::Accepted)
        return false;
    // APageName comes in as the proposed name. It and AExt are written on acceptance alone, so a
    // cancelled dialog leaves the caller's values as they were.
    APageName = dialog.GetPageName();
    AExt = dialog.SaveAsCad() ? QStringLiteral(".dxf") : QStringLiteral(".jpg");
    return true;
}

void TfrmImage::CropAsNewIcon(std::function<void(const QString& AIconFile)> ACallBack)
{
    // When nothing can be cropped, ACallBack is neither stored nor called.
    if (!CanCrop(FCaImageProxy.get()))
        return;
    CaImageMediator().StartCropAsNewIcon();
    // Kept for the end of the crop. FinishCropAsNewIcon returns the file name and does not call
    // this itself.
    ONCropIconCallBack = std::move(ACallBack);
}

QString TfrmImage::FinishCropAsNewIcon(int X, int Y)
{
    BeginWaitCursor();
    QString file;
    try {
        TCaImageProxy* proxy = FCaImageProxy.get();
        file = proxy->CreateCropNewIcon(int(FBitMapX), int(FBitMapY), int(proxy->MouseToBluePrintPointX(float(X))),
                                        int(proxy->MouseToBluePrintPointY(float(Y))), {});
    } catch (...) {
        // Any exception ends here, so EndWaitCursor below is reached on both paths and the caller
        // knows a failure by the empty name.
        file.clear();
        ShowInfoMessage(QStringLiteral("截取图标失败!"));
    }
    EndWaitCursor();
    return file;
}

void TfrmImage::CreateBitmapIcon(const std::vector<std::vector<TsgDXFEntity*>>& AInsertList,
                                 std::vector<std::unique_ptr<QImage>>& ABitmapList, bool IsAll)
{
    // The result gets one entry for each list, in the same order, and null where no picture can be
    // made. Three lists of which the second is empty give picture, null, picture.
    ABitmapList.clear();
    auto* cad = dynamic_cast<TCaCadImage*>(FCaImageProxy->GetCaBaseImage());
    for (const std::vector<TsgDXFEntity*>& list : AInsertList) {
        QRectF box;
        // Without IsAll the first entity alone counts, and if it is not an insert the box stays
        // null. With IsAll the boxes of the inserts are joined and other entities are skipped.
        for (size_t i = 0; i < list.size() && (IsAll || i == 0); ++i)
            if (dynamic_cast<const TsgDXFInsert*>(list[i]))
                box = box.isNull() ? list[i]->Box() : box.united(list[i]->Box());
        if (list.empty() || box.isNull() || !cad) {
            ABitmapList.push_back(nullptr);
            continue;
        }
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        cad->CADToCanvasCoords(box.left(), box.top(), x1, y1);
        cad->CADToCanvasCoords(box.right(), box.bottom(), x2, y2);
        auto bitmap = std::make_unique<QImage>();
        // The mapping to the canvas can swap the order of the corners, so they are sorted: y
        // values 80 and 20 give top 20 and bottom 80.
        if (FCaImageProxy->CreateBitmapIcon(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2),
                                            *bitmap))
            ABitmapList.push_back(std::move(bitmap));
        else
            ABitmapList.push_back(nullptr);
    }
}

// --- Mirroring and rotating the page ---------------------------------------------------------

void TfrmImage::FlipHorzImage()
{
    RunPageTransform("TCaFlipHorzUndoCommand", true, false, [this] { FCaImageProxy->FlipHorzImage(); });
}

void TfrmImage::FlipVertImage()
{
    RunPageTransform("TCaFlipVertUndoCommand", true, false, [this] { FCaImageProxy->FlipVertImage(); });
}

namespace {

// Takes the turn as a member pointer, so the three rotations share the step that follows it.
void TurnPage(TfrmImage& AView, void (TCaImageProxy::*ATurn)())
{
    (AView.CaImageProxy()->*ATurn)();
    // A CAD page is not turned: it shows the drawing now loaded.
    if (TCaBluePrint* page = TfrmImage::CaImageMediator().GetCurBluePrint(); page && AView.IsCAD())
        page->SetCaBaseImage(AView.CaImageProxy()->GetCaBaseImage());
}

} // namespace

void TfrmImage::RotateImage180()
{
    // The last argument disables the forms while the page turns, which the flips do not do;
    // RunPageTransform enables them again at its end.
    RunPageTransform("TCaRotate180UndoCommand", true, true, [this] { TurnPage(*this, &TCaImageProxy::RotateImage180); });
}

void TfrmImage::RotateImageLeft()
{
    RunPageTransform("TCaRotateLeftUndoCommand", true, true, [this] { TurnPage(*this, &TCaImageProxy::RotateImageLeft); });
}

void TfrmImage::RotateImageRight()
{
    RunPageTransform("TCaRotateRightUndoCommand", true, true,
                     [this] { TurnPage(*this, &TCaImageProxy::RotateImageRight); });
}

// --- The selected shapes ---------------------------------------------------------------------

void TfrmImage::RotateSelectedShapeLeft()
{
    // The barrier lives to the end of the method, so it is added after the turn and the redraw,
    // even if nothing was selected. The next three methods follow the same pattern.
    TBarrier barrier("TCaRotateSelectedShapeLeftUndoCommand");
    CaImageMediator().RotateSelectedShapeLeft();
    RefreshView();
}

void TfrmImage::RotateSelectedShapeRight()
{
    TBarrier barrier("TCaRotateSelectedShapeRightUndoCommand");
    CaImageMediator().RotateSelectedShapeRight();
    RefreshView();
}

void TfrmImage::RotateSelectedShapeFlipVert()
{
    TBarrier barrier("TCaRotateSelectedShapeFlipVertUndoCommand");
    CaImageMediator().RotateSelectedShapeFlipVert();
    RefreshView();
}

void TfrmImage::RotateSelectedShapeFlipHorz()
{
    TBarrier barrier("TCaRotateSelectedShapeFlipHorzUndoCommand");
    CaImageMediator().RotateSelectedShapeFlipHorz();
    RefreshView();
}

void TfrmImage::RotateSelectedShapeByThreePoints()
{
    TBarrier barrier("TCaRotateShapeByThreePointsUndoCommand");
    CaImageMediator().actRotateSelShapeByThreePointsCommand();
}

void TfrmImage::RotateSelectedShapeByPoint()
{
    TfrmRotateByPoint dialog;
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The angle waits in FRotateAngle until the user has picked the point, when
    // RotateSelectedAtPoint uses it. A cancelled dialog keeps the former angle.
    FRotateAngle = dialog.Angle();
    if (IsLoadedBitmap()) {
        CaImageMediator().StartRotateByPoint();
        RefreshView();
    }
}

void TfrmImage::FinishRotateByPoint(int X, int Y) { RotateSelectedAtPoint(ScreenToDrawing(X, Y)); }

void TfrmImage::RotateSelectedAtPoint(const TGPointF& P)
{
    TBarrier barrier("TCaRotateSelectedShapeByPointUndoCommand");
    TCaImageMediator& m = CaImageMediator();
    // The order matters: the shapes turn first, then the picking mode and its snap point are
    // ended, CalcProject works on the turned shapes, and the redraw comes last to show the result.
    m.RotateSelectedShapeByPoint(P.x, P.y, FRotateAngle);
    m.StopRotateByPoint();
    m.ClearSnapPoint();
    m.CalcProject();
    RefreshView();
}

void TfrmImage::FlipCopy()
{
    if (!IsLoadedBitmap())
        return;
    FCaClipBoard->ClearInfo();
    CaImageMediator().StartFlipCopy();
}

bool TfrmImage::CanFlipShape()
{
    TCaBluePrint* page = CaImageMediator().GetCurBluePrint();
    return page && page->HasFlipShape();
}

QString TfrmImage::GetCurImageFile()
{
    TCaBluePrint* page = CaImageMediator().GetCurBluePrint();
    return page ? page->GetImageFile() : QString();
}
