#pragma once
// The pages panel "图纸": the project's pages as an owner-drawn list, each page unfoldable into
// the component sets drawn on it with their quantity there, a floor filter above, and the
// commands that rename, reorder, fold and start new items. A click on a page loads it into
// the drawing view; a click on a set row makes that set the drawing target.
#include "BusiModel/foundation/unBaseDataView.h"
#include <QListWidget>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QColorDialog;
class QComboBox;
class QMenu;
class QToolBar;
class TCaBluePrint;
class TCaBluePrintList;
class TCaBluePrintPageView;
class TCaCopyBluePrint;
class TCaCustomHint;
class TCaProject;
class TfrmImage;
struct ICaImageMainForm;

class TfrmPages : public QWidget, public ICaFrmObserver {
    Q_OBJECT
public:
    explicit TfrmPages(QWidget* AParent = nullptr);
    ~TfrmPages() override;

    // --- Wiring by the main window ------------------------------------------------------------
    void SetImageForm(TfrmImage* Value) { FImageForm = Value; }
    void SetPrincipleImageForm(QWidget* Value) { FPrincipleImageForm = Value; }
    void SetEstimatingForm(ICaFrmObserver* Value) { FEstimatingForm = Value; }
    ICaFrmObserver* GetEstimatingForm() const { return FEstimatingForm; }
    QWidget* GetPrincipleImageForm() const { return FPrincipleImageForm; }
    // The main window's busy flag and status bar; none leaves the panel never busy.
    void SetMainForm(ICaImageMainForm* Value) { FMainForm = Value; }
    TCaBluePrintPageView* BluePrintView() const { return FBluePrintView.get(); }
    bool GetCanRefresh() const { return FCanRefresh; }
    void SetCanRefresh(bool Value);
    QString GetCurFloor() const;
    void SetCurFloor(const QString& Value);
    // The floor filter's value: "所有图纸", "其它图纸" or a floor code.
    QString GetFloor() const { return FFloor; }

    // --- ICaFrmObserver -----------------------------------------------------------------------
    void UpdateFrm() override;
    bool NeedRefresh() override { return FNeedRefresh; }

    // Empties the list and the floor filter (a project was closed).
    void Clear();
    // Rebuilds the rows when NeedRecreate, else only repaints.
    void CreateListItem(bool NeedRecreate, TObject* ASelectedObj = nullptr);
    // The page property dialog for the page.
    void PageRename(TCaBluePrint* ABluePrint);
    void GetDropDownList();
    void ComboBox1Change();
    void GetDropDownLst(QStringList& AList) const;

    // The dialogs of the page-floor relation (true after OK) and of the page export; the panel
    // fills them with ShowFloorRelation and ShowPageExport, and another window may take them.
    std::function<bool()> OnShowFloorRelation;
    std::function<void()> OnShowPageExport;
    // The schematic panel rebuilds its drawing box after a rename.
    std::function<void()> OnPrincipleRefresh;
    // The main window's floor settings action (popup item "楼层设置").
    void SetFloorSettingAction(QAction* AAction);

    // --- Controls -----------------------------------------------------------------------------
    QListWidget* lbList = nullptr;
    QToolBar* PagesToolbar = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QMenu* PageListPopup = nullptr;
    QColorDialog* dlgColor = nullptr;

    QAction* actPageAdd = nullptr;
    QAction* actCopyPaste = nullptr;
    QAction* actPageDelete = nullptr;
    QAction* actShowPagesAdmin = nullptr;
    QAction* actPageExport = nullptr;
    QAction* actPageProperty = nullptr;
    QAction* actPageReplace = nullptr;
    QAction* actMoveUp = nullptr;
    QAction* actMoveDown = nullptr;
    QAction* actExpandAll = nullptr;
    QAction* actCollapseAll = nullptr;
    QAction* actFloor = nullptr;
    QAction* actAreaNew = nullptr;
    QAction* actLinearNew = nullptr;
    QAction* actSegmentNew = nullptr;
    QAction* actCountNew = nullptr;
    QAction* actDeleteSection = nullptr;
    QAction* actGotoItem = nullptr;
    QAction* actApplyScaleToAllPage = nullptr;
    QAction* actShowLegend = nullptr;
    QAction* actSortByName = nullptr;
    QAction* actAdjustPageOrder = nullptr;
    QAction* ExportToCSVAction = nullptr;
    QAction* actOverlayNew = nullptr;
    QAction* actOverlayAlign = nullptr;
    QAction* actOverlayDelete = nullptr;
    QAction* actLayers = nullptr;
    QAction* miFloor = nullptr;
    QMenu* miNewDigitizerItem = nullptr;

    void UpdateActionStates();
    bool ShowBluePrint(TCaBluePrint* ABluePrint);
    // The click in the list at the row point, as the mouse-down handler sees it.
    void lbListMouseDown(const QPoint& APos);
    void UpdateItemHint(const QPoint& APos);
    void PageListPopupPopup();
    void actMoveUpExecute();
    void actMoveDownExecute();

    // --- Page commands: adding, copying, deleting and replacing pages, deleting a set's shapes
    void actPageAddExecute();
    void actCopyPasteExecute();
    void actPageDeleteExecute();
    void actPageReplaceExecute();
    void actDeleteSectionExecute();
    // "图纸管理": the administration dialog (made once, found again by its name) and, after OK
    // with changes, its items applied to the project.
    void actShowPagesAdminExecute();
    void ApplyPagesAdmin(const QList<TObject*>& AItems);
    // "楼层关系" and "导出图纸" as the panel shows them when no other window took the hooks.
    bool ShowFloorRelation();
    void ShowPageExport();
    // "Export To Exel": the digitizer export form, which does nothing.
    void ExportToCSVActionExecute();
    // The page copy with its own clipboard, made on first use over the drawing controller.
    TCaCopyBluePrint* CopyBluePrint();
    // A dialog shown modally (the add-pages wizard); the file picked for a replacement
    // (empty: cancelled); the main window's switch to the drawing dock; the schematic panel's
    // reload of its page. Tests answer here; without a hook the dialog runs, nothing else.
    std::function<int(QDialog& ADialog)> OnShowModal;
    std::function<QString(const QString& AFilter)> OnSelectReplaceFile;
    std::function<void()> OnToImageDock;
    std::function<void()> OnPrincipleReload;
    // The main window's floor settings action, run after a copy with components.
    std::function<void()> OnFloorSettings;
    // The main window's save of the project (0 saved; it says "保存出错！" itself); without
    // one the panel saves the open document under the progress window and says it.
    std::function<int()> OnSaveProject;
    // Deletes the file unless some page still has exactly that path as its image file.
    void DeleteOrphanImageFile(const QString& APath);
    static bool IsReplaceFormatCompatible(const QString& AOldExt, const QString& ANewExt);
    // Sets the root's "BPFileName" of the page file when it has one; true when written.
    static bool WriteBPFileName(const QString& AFile, const QString& AName);

    // Recorded while drawing: the right edges of the note, shape, colour and visibility icons.
    int FLabelRight = 0;
    int FShapeRight = 0;
    int FColorRight = 0;
    int FHideRight = 0;
    int CurrIndex() const { return FCurrIndex; }
    TCaCustomHint* CustomHint() const { return FCustomHint.get(); }
    // Rebuilds so far (for the tests of the deferred rebuild).
    int RecreateCount() const { return FRecreateCount; }
    // The pixmap of the panel's image list at AIndex.
    static QPixmap ToolBarImage(int AIndex);

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    friend class TPagesRowDelegate;
    TCaProject* Project() const;
    TCaBluePrintList* Pages() const;
    bool InDoing() const;
    void SetInDoing(bool Value);
    bool IsPanelShowing() const;
    void RefreshAndNotify();
    // After a page's shapes or notes were shown or hidden: no current set, modified, refreshed.
    void AfterVisibilityToggle(TCaProject* APrj);
    void ApplyFloorFilter();
    void GetFloorBluePrints(QList<TCaBluePrint*>& AList) const;
    void FilterPageItem(TObject* AItem, bool& CanBind) const;
    void SetFileNameStatus(TCaBluePrint* ACurrent);
    bool IsPageRow() const;
    void CreateActions();
    void CreatePopup();

    void actPagePropertyExecute();
    // One place up (-1) or down (1); AAtEnd when it cannot go further, AFailed when it raises.
    void MovePage(int ADelta, const QString& AAtEnd, const QString& AFailed);
    void actExpandAllExecute(bool AExpand);
    void actFloorExecute();
    void actPageExportExecute();
    void NewDigitizerItem(int AType);

    TfrmImage* FImageForm = nullptr;
    QWidget* FPrincipleImageForm = nullptr;
    ICaFrmObserver* FEstimatingForm = nullptr;
    ICaImageMainForm* FMainForm = nullptr;
    std::unique_ptr<TCaBluePrintPageView> FBluePrintView;
    bool FMouseDown = false;
    bool FNeedRecreate = false;
    QString FFloor;
    bool FNeedRefresh = false;
    bool FCanRefresh = true;
    std::unique_ptr<TCaCustomHint> FCustomHint;
    int FCurrIndex = -1;
    int FRecreateCount = 0;

    // Page commands
    void CopyPageShapes(TCaBluePrint* ASource);
    void PastePageShapes(TCaBluePrint* ATarget);
    void SavePagesProject();
    // The page taken out of the list with its sub-file and its image when no page shares it;
    // with AThenSave the rows are rebuilt and the project calculated and saved.
    void RemovePageWithFiles(TCaBluePrint* APage, bool AThenSave = true);
    std::unique_ptr<TCaCopyBluePrint> FCaCopyBluePrint;
};
