#pragma once
// What the controller and the interactive commands see of the drawing window and of the small
// forms and objects around it. Implementers are forms and owned objects that their owners
// free; holding one of these pointers never keeps it alive. Asked for with dynamic_cast.
#include <QtGlobal>

class TObject;
class TCaComponent;

// Which component labels the view shows.
enum TCaRemarkShowType : quint8 { rstNone, rstPoint, rstLine, rstAll };

// The drawing window.
struct IImageForm {
    virtual ~IImageForm() = default;
    // Opens the page of the component's first blueprint, selects its shape (with its kindred
    // shapes when asked), makes it current, centres and blinks it; true when it was found.
    virtual bool LocateShapeBy(TCaComponent* AComp, bool SelectKindred, bool Notify) = 0;
    // The same with every other selection of the page cleared first.
    virtual bool LocateShapeAndShowClear(TCaComponent* AComp, bool SelectKindred, bool Notify) = 0;
    // Opens that page, shows the component and blinks its shape without selecting it; false
    // when the component or the page is missing.
    virtual bool GlitterShapeBy(TCaComponent* AComp) = 0;
    // Ends the controller's drawing and, unless it is the shape-locate command, the current
    // command; repaints.
    virtual void StopDrawing(bool blDoubleClick) = 0;
    // The magnifier glass is shown: commands widen their pick tolerance.
    virtual bool HasMagGlass() = 0;
    virtual double GetMagGlassZoom() = 0;
    // Starts drawing a new component of the current set; ReInit shows the assistant forms
    // again. False when the new-component mode could not start.
    virtual bool CreateNewComponent(bool ReInit) = 0;
    // Vertical pipes are created automatically.
    virtual bool AutoCreateVerticalPipe() = 0;
    // Repaints and notifies every observer form of the project.
    virtual void UpdateAllRelativeForm() = 0;
    // The component set taken as default pipe for automatic vertical pipes; none while the
    // automatic option is off.
    virtual TObject* GetDefaultPipe() = 0;
    // The page is a CAD drawing and the drawing itself has been drawn into the view.
    virtual bool GetIsRealBluePrint() = 0;
    virtual void RefreshImage(bool AValue) = 0;
    virtual void FocusImage() = 0;
    virtual TCaRemarkShowType GetRemarkShowStatus() = 0;
    // Pops up at the cursor the menu that replaces the size of the component being drawn.
    virtual void ShowReplaceSizePopMenu() = 0;
    // The remarks of sloped components are shown.
    virtual bool GetCanShowSpreadComp() = 0;
    // Reloads the current blueprint's image when its CAD buffer was marked changed.
    virtual void ReloadChangedBluePrint() = 0;
    // Point components connected to a line take the line's system number.
    virtual bool GetIsUseLineLoop() = 0;
    // A CAD page is loaded; otherwise the user is told and the answer is false.
    virtual bool CheckCanEditCADEntity() = 0;
    // Where the image view lies on the screen: the sums of its and its parents' positions.
    virtual void GetImageOffset(int& ALeft, int& ATop) = 0;
    // Ends the drawing of a new component.
    virtual void StopCreateNewComponent() = 0;
};

// The floating form a command may own.
struct ICaCommandForm {
    virtual ~ICaCommandForm() = default;
    virtual void ShowForm(bool AShow) = 0;
    virtual void SetOwnerCommand(TObject* Value) = 0;
};

// Drawing (CAD) coordinates to bitmap coordinates of the current view.
struct ICaCoordTranslation {
    virtual ~ICaCoordTranslation() = default;
    virtual void TranCADToBitmapCoord(double X, double Y, double& ABitmapX, double& ABitmapY) = 0;
    // X times the page's horizontal scale.
    virtual double GetScaleX(double X) = 0;
    // Y times the page's vertical scale.
    virtual double GetScaleY(double Y) = 0;
    // TranCADToBitmapCoord, then GetScaleX and GetScaleY on the results.
    virtual void TranCADToBitmapScaleCoord(double X, double Y, double& ABitmapX, double& ABitmapY) = 0;
};

// A docked form hidden while the user draws and shown again afterwards.
struct ICaAssitantFrm {
    virtual ~ICaAssitantFrm() = default;
    virtual void ShowForm() = 0;
    virtual void HideForm() = 0;
};

// The owner link of an owned object.
struct ICaOwner {
    virtual ~ICaOwner() = default;
    virtual void SetOwner(TObject* AOwner) = 0;
    virtual TObject* GetOwner() = 0;
};

// --- What the quantity pages ask of the drawing window around it -----------------------------
// Its dock shown and made the active one, a page loaded, a note component started and the
// view's own left-button press and release at a pixel of its image control.
struct ICaNoteImageForm {
    virtual ~ICaNoteImageForm() = default;
    // The main window selects the drawing view's dock and shows it.
    virtual void ShowImageDock() = 0;
    virtual void SetCurrentActiveForm() = 0;
    // False when the page could not be loaded (the view has told the user).
    virtual bool LoadBluePrint(TObject* ABluePrint) = 0;
    // Starts placing a note component: finds or makes the set "便签构件" of "其它".
    virtual void CreateNoteComponent() = 0;
    virtual void ImageLeftButtonDown(int X, int Y) = 0;
    virtual void ImageLeftButtonUp(int X, int Y) = 0;
};
