#pragma once
// The drawing splitter "拆分图纸": a drawing in a view of its own (own image proxy and progressive
// drawer), where the user frames the floors of a combined drawing by rectangle or polygon, names
// them (typed, or picked from a text of the drawing) and hands them to the preview of one piece
// or to the batch save. Opened empty for any file, or on the current blueprint of a project.
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include "Drawing/cad/unCaSplitPiece.h"
#include "Drawing/splitter/fmSplitPieceName.h"
#include <QDialog>
#include <QEvent>
#include <QStringList>
#include <memory>

class QAction;
class QButtonGroup;
class QKeyEvent;
class QMouseEvent;
class QRadioButton;
class QToolBar;
class QWheelEvent;
class QWidget;
class TCaBluePrint;
class TCaBluePrintList;
class TCaCadImage;
class TCaGoogleViewCAD;
class TCaImageProxy;
class TFrmLinkImageError;
class TImgView32;
class TfrmSplitPreview;
class TfrmBatchSave;

class TfrmSpliter : public QDialog, public ICaSplitPieceNameOwner {
    Q_OBJECT
public:
    explicit TfrmSpliter(QWidget* AParent = nullptr);
    ~TfrmSpliter() override;

    bool IsSplitting() const { return FIsSplitting; }
    // True disables the shape choice.
    void SetIsSplitting(bool Value);
    TSplitState SplitState() const { return FSplitState; }
    // ssNone enables the six actions, anything else disables them.
    void SetSplitState(TSplitState AState) override;
    bool IsCurrentImage() const override { return FIsCurrentImage; }
    void SetIsCurrentImage(bool Value) { FIsCurrentImage = Value; }
    TCaBluePrintList* BluePrintList() const override { return FBluePrintList; }
    void SetBluePrintList(TCaBluePrintList* Value) { FBluePrintList = Value; }
    const QStringList& SplitPieceNames() const override { return FStringList; }
    void SetSplitPieceName(const QString& AName) override;
    void CancelSetName() override;

    // Loads the blueprint's drawing into this window's view; the error box on failure.
    void LoadBluePrint(TCaBluePrint* ABluePrint);

    void actOpenFileExecute();
    void actCloseExecute();
    void actSplitExecute();
    void actBatchSplitExecute();
    void actZoomExecute();
    void actExitExecute();

    // The prompt the view shows at the cursor now; empty when none is shown.
    QString PromptText() const;
    // Whether a drawing is loaded and shown.
    bool IsLoaded() const;
    bool IsRegionMode() const;
    TCaImageProxy* CaImageProxy() const { return FCaImageProxy.get(); }
    TCaGoogleViewCAD* GoogleViewCad() const { return FGoogleViewCad.get(); }
    TCaCadImage* CadImage() const;
    const TCaSplitPieceList& SplitPieceList() const { return FSplitPieceList; }
    const TCaSplitPiece& SplitPiece() const { return *FSplitPiece; }
    QString FileName() const { return FFileName; }
    QString CutPictureName() const { return FCutPictureName; }
    bool MouseZoomArmed() const { return FMouseZoom; }
    bool IsSingleSplit() const { return FIsSingleSplit; }
    bool IsMutiSplit() const { return FIsMutiSplit; }
    bool PrepareToSplit() const { return FPrepareToSplit; }
    bool NeedDrawCross() const { return FNeedDrawCross; }
    // The view pixel of a drawing point, and back.
    QPoint BluePrintPointToMouse(double X, double Y) const;
    TGPointF MouseToBluePrintPoint(const QPointF& APoint) const;
    // The drawing layer was drawn again (not taken from the last paint's).
    int DrawingLayerDraws() const { return FLayerDraws; }

    QToolBar* ToolBar;
    QAction* actOpenFile;
    QAction* actClose;
    QAction* actSplit;
    QAction* actBatchSplit;
    QAction* actZoom;
    QAction* actExit;
    QWidget* SplitMode;
    QButtonGroup* SplitModeGroup;
    QRadioButton* rbRect;
    QRadioButton* rbRegion;
    TImgView32* Image;
    TfrmSplitPieceName* frmSplitPieceName;

protected:
    bool event(QEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;

private:
    void ClearSplitFlags();
    void ClearPieces();
    void NewSplitPiece();
    void ShowPieceNameForm();
    void ClosePieceNameForm();
    void EnableDrawingActions(bool AEnabled);
    bool HasKitImage() const;
    void RepaintView();
    void UpdateCursor();
    QPoint CursorPos() const;
    void GoogleStep();

    // The view (fmSpliterView.cpp).
    void FitDrawing();
    void ProxyScaleChanged();
    void ProxyScrolled();
    void ScrollBarMoved();
    void ImageResize();
    void ImageMouseWheel(QWheelEvent* AEvent);
    void ImageMouseDown(QMouseEvent* AEvent);
    void ImageMouseMove(QMouseEvent* AEvent);
    void ImageMouseUp(QMouseEvent* AEvent);
    void ImageKeyDown(QKeyEvent* AEvent);
    void ImageEntered();
    void LeftUp(const QPointF& APoint);
    void RightUp();
    void ZoomToFramed(const QPointF& APoint);
    void PickName();
    void EscapeSplit();
    void PaintStage(TBitmap32& ABuffer, int AStage);
    void PaintDrawing(TBitmap32& ABuffer);
    void PaintPrompt(TBitmap32& ABuffer);
    void PaintCross(TBitmap32& ABuffer);
    void PaintDashRect(TBitmap32& ABuffer, double X1, double Y1, double X2, double Y2);
    void PaintPieces(TBitmap32& ABuffer);

    // The preview of the first piece, and the end of a batch (fmSpliterRun.cpp).
    void PreviewFirstPiece(bool APolygon);
    void EndBatch(bool APolygon);
    void AfterPieceWindow();

    QString FFileName;
    std::unique_ptr<TCaImageProxy> FCaImageProxy;
    std::unique_ptr<TCaGoogleViewCAD> FGoogleViewCad;
    TGPointF FMouseDownPoint;
    TGPointF FMousePoint;
    TGPointF FMouseMovePoint;
    int FOldX = 0;
    int FOldY = 0;
    bool FIsSplitting = false;
    bool FIsSingleSplit = false;
    bool FIsMutiSplit = false;
    bool FStartSplitting = false;
    bool FContinueSplitting = false;
    bool FPrepareToSplit = false;
    bool FMouseZoom = false;
    bool FStartMouseZoom = false;
    bool FIsPicMove = false;
    bool FCanPopUp = true;
    bool FIsCanDrawHint = false;
    bool FInMouseWheelScale = false;
    bool FNeedDrawCross = true;
    bool FCursorInView = false;
    bool FFitPending = false;
    std::unique_ptr<TCaSplitPiece> FSplitPiece;
    TCaSplitPieceList FSplitPieceList;
    QStringList FStringList;
    QString FCutPictureName;
    TSplitState FSplitState = ssNone;
    int FCurCADLayoutIndex = 0;
    bool FIsCurrentImage = false;
    TCaBluePrintList* FBluePrintList = nullptr;
    std::unique_ptr<TFrmLinkImageError> FrmLinkImageError;

    // The drawing as last drawn, and the view it was drawn for: the overlays follow the cursor
    // without the drawing being drawn again.
    TBitmap32 FDrawingLayer;
    struct TLayerKey {
        quint64 Stamp = 0;
        int Width = 0, Height = 0;
        double Scale = 0, OffsetHorz = 0, OffsetVert = 0;
        int Refresh = 0;
        bool operator==(const TLayerKey&) const = default;
    };
    TLayerKey FLayerKey;
    bool FLayerValid = false;
    int FLayerRefresh = 0;
    int FLayerDraws = 0;
};
