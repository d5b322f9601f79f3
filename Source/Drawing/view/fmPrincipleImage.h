#pragma once
// The schematic drawings panel "原理图": one of the project's pages flagged as a schematic
// drawing at a time, in a view of its own (own image proxy, zoom and scroll) beside the drawing
// view. The combo box chooses the drawing; "增加原理图"/"移除原理图" flag and unflag pages; the
// wheel zooms, the right or middle button pans; a CAD drawing in "模型" can be searched for
// texts through the panel's own search window.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "Drawing/view/unLookupOperIntf.h"
#include <QPointer>
#include <QWidget>
#include <memory>

class QAction;
class QComboBox;
class QMenu;
class QMouseEvent;
class QToolButton;
class QWheelEvent;
class QKeyEvent;
class TCaBluePrint;
class TCaImageProxy;
class TCaProject;
class TFrmLinkImageError;
class TImgView32;
class TfrmLookupText;
struct IImageForm;

class TfrmPrincipleImage : public QWidget, public ICaFrmObserver, public ILookupOper {
    Q_OBJECT
public:
    explicit TfrmPrincipleImage(QWidget* AParent = nullptr);
    ~TfrmPrincipleImage() override;

    void InitPrincipleImage();
    void CreateComboBox();
    // ICaFrmObserver and ILookupOper: refills and repaints while shown, else remembers it.
    void UpdateFrm() override;
    bool NeedRefresh() override { return FNeedRefresh; }
    void Clear();
    void CloseImage();
    void ReLoadBlueprint();
    void RepaintImage();
    void SetImageForm(IImageForm* Value) { FImageFormIntf = Value; }
    IImageForm* ImageForm() const { return FImageFormIntf; }

    // --- ILookupOper -----------------------------------------------------------------------
    TCaEntityRect LocateEntity(TsgDXFEntity* AEntity) override;
    void FindText(const QString& AText, QList<TsgDXFEntity*>& AEntityList, bool AIsWhole) override;
    void ClearPickState() override { }
    void LookupTextWithRegion() override { }

    // The corners of the rectangle (drawing units) blink four times.
    void Wink(const TCaEntityRect& ARect);
    // Visible, and its dock and the dock's site visible too.
    bool IsShown() const;
    // The search window hidden (the dock was closed).
    void HideTextSearch();

    void actAddExecute();
    void actDeleteExecute();
    void ComboBoxChange();
    // Ctrl+F and "查找CAD文字".
    void LookupTextExecute();

    TCaBluePrint* BluePrint() const { return FBluePrint; }
    QString BluePrintName() const { return FBluePrintName; }
    TCaImageProxy* CaImageProxy() const { return FCaImageProxy.get(); }
    TFrmLinkImageError* LinkImageError() const { return FrmLinkImageError.get(); }
    TfrmLookupText* LookupTextForm() const;
    // The fit scale of the last load.
    double FitScale() const { return FFitScale; }

    QWidget* RzToolbar1;
    QToolButton* tbAdd;
    QToolButton* tbDelete;
    QComboBox* ComboBox;
    TImgView32* PrincipleImage;
    QMenu* popMenu;
    QAction* LookupText;
    QAction* actAdd;
    QAction* actDelete;

private:
    TCaProject* Project() const;
    // Looks the page up by name and loads it; the error box on failure.
    void LoadByName(const QString& AName);
    bool PageLoaded() const;
    bool IsCADModel() const;
    void StopViewDrawing();
    // "增加原理图" (AAdd) or "移除原理图"; the box refilled after OK.
    void RunFlagDialog(bool AAdd);
    void PaintStage(TBitmap32& ABuffer, int AStage);
    void FitPage();
    void ScaleChanged();
    void ProxyScrolled();
    void ImageResize();
    void ImageMouseWheel(QWheelEvent* AEvent);
    void ImageMouseDown(QMouseEvent* AEvent);
    void ImageMouseMove(QMouseEvent* AEvent);
    void ImageMouseUp(QMouseEvent* AEvent);
    void ImageKeyDown(QKeyEvent* AEvent);
    void popMenuPopup();
    void ScrollBarMoved();

    TCaBluePrint* FBluePrint = nullptr;
    QString FBluePrintName;
    QString FBluePrintID;
    bool FFitPending = false;
    std::unique_ptr<TCaImageProxy> FCaImageProxy;
    std::unique_ptr<TFrmLinkImageError> FrmLinkImageError;
    QPointer<TfrmLookupText> frmLookupText;
    IImageForm* FImageFormIntf = nullptr;
    bool FInMouseWheelScale = false;
    bool FNeedRefresh = false;
    bool FCanPopUp = true;
    int FOldX = 0;
    int FOldY = 0;
    double FFitScale = 0;
};
