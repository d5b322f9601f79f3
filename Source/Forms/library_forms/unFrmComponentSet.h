#pragma once
// The component-set panel "工程构件": the sets of the project's current speciality as rows of
// categories, subclasses, sets and (optionally) drawn components, and a page that searches
// them by a key word. A press on a set row makes it current, fits its laying method to the
// current system number and asks the drawing view to start a new component of it.
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unBaseDataView.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include <QEvent>
#include <QHash>
#include "Forms/component_forms/unFrmCompInputParamEdit.h"
#include "Forms/component_forms/unFrmCurSysLoop.h"
#include <QListWidget>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QMenu;
class TfrmCompSetPicture;
enum TPickupMetafile : quint8;
class QPushButton;
class QToolButton;
class QTabWidget;
class TCaComponent;
class TCaComponentSet;
class TCaComponentSetList;
class TCaCompSetPageView;
class TCaCustomHint;
class TCaTemplateComponent;
class TCaTemplateComponentMemenTo;
class TCaBasePrjComp;
namespace unCaCompViewItem {
class TCaCompViewItem;
}
class TCaProject;
class QAction;
class TfrmComponentSet;
class TObject;
struct ICaCompSetImageForm;
namespace unCaCompSetPageView {
class TCaBasePageViewItem;
}

// The panel's messages. To the main window: 1125 (WParam 1, LParam the selected row) after a
// drawing start, 1128 (LParam 0 or -1) to rebuild the component tools, 1130 to hide them. To
// the panel: 1131 after the quick add added sets.
constexpr QEvent::Type WM_CompSetShowParamSetting = QEvent::Type(1125);
constexpr QEvent::Type WM_CompSetUpdateCompTools = QEvent::Type(1128);
constexpr QEvent::Type WM_CompSetHideCompTools = QEvent::Type(1130);
constexpr QEvent::Type WM_CompSetAfterFastAdd = QEvent::Type(1131);

// Indexes of the panel's row images.
enum TCompSetGlyph : quint8 {
    cgHorizontal = 5, cgVertical = 6, cgExpanded = 7, cgCollapsed = 8, cgVisible = 9, cgHidden = 10, cgSlant = 27
};
// 16 by 16 pixels, drawn once per process; a null pixmap for an index without an image.
const QPixmap& CompSetGlyph(int AIndex);

// One of the panel's two lists (fixed 18-pixel rows); presses, double clicks and moves go to
// the panel, which hit-tests them through its rows.
class TCompSetListBox : public QListWidget {
    Q_OBJECT
public:
    TCompSetListBox(TfrmComponentSet* APanel, bool ASearch);
    bool IsSearch() const { return FSearch; }
    static constexpr int RowHeight = 18;

protected:
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void leaveEvent(QEvent* AEvent) override;
    // The popup opens when the right button is released over the list.
    void mouseReleaseEvent(QMouseEvent* AEvent) override;

private:
    TfrmComponentSet* FPanel;
    bool FSearch;
};

// Paints a row of either list from its row object and records the column edges.
class TCompSetRowDelegate : public QStyledItemDelegate {
public:
    TCompSetRowDelegate(TfrmComponentSet* APanel, bool ASearch);
    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;
    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;

private:
    TfrmComponentSet* FPanel;
    bool FSearch;
};

class TfrmComponentSet : public QWidget, public ICaFrmObserver, public ICaAssitantFrm {
    Q_OBJECT
public:
    explicit TfrmComponentSet(QWidget* AParent = nullptr);
    ~TfrmComponentSet() override;

    // False without a project. Binds the project's sets, lists no drawn components, rebuilds
    // the list page, empties the key word, lists every shown set on the search page and shows
    // the list page.
    bool InitData(TCaProject* AProject);
    void UpdateFrm() override;
    bool NeedRefresh() override { return FNeedRefresh; }
    void Clear();
    void SetImageForm(IImageForm* AForm);
    void SetComponentSetPropForm(ICaFrmObserver* AForm) { FComponentSetPropForm = AForm; }
    void SetCompInputParamForm(TfrmCompInputParamEdit* AForm);
    void SetCurSysLoopForm(TfrmCurSysLoop* AForm);
    IImageForm* GetImageForm() const { return FImageForm; }
    ICaFrmObserver* GetComponentSetPropForm() const { return FComponentSetPropForm; }
    TfrmCompInputParamEdit* GetCompInputParamForm() const { return FCompInputParamEdit; }
    TfrmCurSysLoop* GetCurSysLoopForm() const { return FCurSysLoop; }

    // Starts drawing a component of the set (the current set when none is given); false
    // without a project or when the view refuses.
    virtual bool StartNewComponent(TObject* ACompSet);
    bool DrawNewComponentSet(TObject* ACompSet);
    void SelectedCurSpecItem();
    virtual void ShowCurSpecItem();
    // Shows the list page with the set's row selected.
    virtual void ShowCompSet(TObject* ACompSet);
    void ShowForm() override;
    void HideForm() override;
    // The view's after-start-new-component event.
    void AfterNewComponent();

    // The drawing controller's current set; without a project the one given last.
    TObject* GetCurCompSet() const;
    void SetCurCompSet(TObject* Value);
    TCaProject* GetProject() const { return FProject; }
    void SetProject(TCaProject* AProject);
    TCaCompSetPageView* ComponentSetView() const { return FComponentSetView.get(); }
    TCaCustomHint* CustomHint() const { return FCustomHint.get(); }
    // The search page's list: one row per shown set of the current speciality.
    QListWidget* GetSetList() const { return lbSearch; }
    TObject* GetShownCompSet() const { return FShownCompSet; }
    TObject* GetStartedCompSet() const { return FStartedCompSet; }
    int GetCurrIndex() const { return FCurrIndex; }
    bool GetShowComponent() const { return FShowComponent; }
    void SetShowComponent(bool Value) { FShowComponent = Value; }
    bool GetFilterMainEquipment() const { return FFilterMainEquipment; }
    void SetFilterMainEquipment(bool Value) { FFilterMainEquipment = Value; }
    bool IsSearchPage() const;

    // The column edges of the last painted rows (-2147483647 while none was painted).
    static constexpr int NoEdge = -2147483647;
    int VisibleEdge() const { return FVisibleEdge; }
    int ColorEdge() const { return FColorEdge; }
    int SetDirectEdge() const { return FSetDirectEdge; }
    int CompDirectEdge() const { return FCompDirectEdge; }
    int TypeVisibleEdge() const { return FTypeVisibleEdge; }
    // A mark ending at AEdge is hit strictly between AEdge - 16 and AEdge.
    static bool HitsMark(int X, int AEdge) { return AEdge != NoEdge && X > AEdge - 16 && X < AEdge; }

    // The search: the shown sets of the current speciality whose trimmed name holds the key
    // word (ignoring case), in list order; row 0 selected.
    void Search(const QString& AKeyWord);
    // The set a search row stands for; none outside the list or when no set matches.
    TCaComponentSet* SearchRowSet(int ARow) const;
    // The set the search put in the row; none outside the list.
    TCaComponentSet* SearchRowObject(int ARow) const;
    // The row object of a list-page row; none outside the rows.
    unCaCompSetPageView::TCaBasePageViewItem* ListRow(int ARow) const;
    // Rebuilds the list page choosing the row to select (see the .cpp), or only repaints.
    void RefreshCompSetList(bool ARecreate, TObject* ASelectedObj);
    // The row text of a set: "[" prefix "]" before its name when it has a size prefix.
    static QString SetRowText(const TCaComponentSet* ASet);

    // Hooks, each run where the panel would open its window: the set's property edit and the
    // component property dialog (the panel's own when empty), and the quick-add window's release.
    std::function<void(TCaComponentSet* ASet)> OnEditCompSetProperty;
    std::function<void(TCaComponent* AComp)> OnShowComponentProperty;
    std::function<void()> OnClearFastAdd;

    // --- Actions, tool bar and menus (unFrmComponentSetActions.cpp) ----------------------------
    // Every action runs after the view stopped its drawing, except the automatic wiring.
    QAction* actAdd = nullptr;
    QAction* actDelete = nullptr;
    QAction* actProperty = nullptr;
    QAction* actExpand = nullptr;
    QAction* actCollapse = nullptr;
    QAction* actCopyPaste = nullptr;
    QAction* actConvLocate = nullptr;
    QAction* actExpandComp = nullptr;
    QAction* actAddToCustomCompStore = nullptr;
    QAction* actFilterMainEquipment = nullptr;
    QAction* actChangeIcon = nullptr;
    QAction* actExImportCompSet = nullptr;
    QAction* actPropertiesEdit = nullptr;
    QAction* actAutoDisposeLine = nullptr;
    QAction* actNewNoteComponent = nullptr;
    QAction* actNewVirtualPipe = nullptr;
    QAction* actShowCompsetAdmin = nullptr;
    // The image index of an action or button (property "ImageIndex").
    static int ImageIndex(const QObject* AObj);

    QToolButton* btnAdd = nullptr;
    QToolButton* btnProperty = nullptr;
    QToolButton* btnPageProperty = nullptr;
    QToolButton* btnCompSetAdmin = nullptr;
    QToolButton* btnShowComponent = nullptr;
    QToolButton* btnConvLocate = nullptr;
    QToolButton* btnFilterMainEquipments1 = nullptr;
    QToolButton* btnDistinguishLineName = nullptr;
    QToolButton* btnExImport = nullptr;
    QToolButton* BtnNewNoteComponent = nullptr;
    QToolButton* btnNewVirtualPipe = nullptr;
    QToolButton* btnExpand = nullptr;
    QToolButton* btnCollapse = nullptr;
    QToolButton* btnShowOrHide = nullptr;
    // The popup of the list page, of the search page, and the menu of 展开 and 折叠.
    QMenu* pmComponentSet = nullptr;
    QMenu* EditCompSetPropertiesPopMenu = nullptr;
    QMenu* pm1 = nullptr;
    // The hidden plain item "属性" of the list popup and "更改图标" of the search popup.
    QAction* miProperty = nullptr;
    QAction* miChangeIcon = nullptr;

    // Enables the actions and shows the recognitions that fit the selected set.
    void UpdateActions();

    void actAddExecute();
    void actDeleteExecute();
    void actPropertyExecute();
    void actExpandExecute();
    void actCollapseExecute();
    void actCopyPasteExecute();
    void actConvLocateExecute();
    void actExpandCompExecute();
    void actFilterMainEquipmentExecute();
    void actAddToCustomCompStoreExecute();
    void actChangeIconExecute();
    void miChangeIconClick();
    void actPropertiesEditExecute();
    void actExImportCompSetExecute();
    void actShowCompsetAdminExecute();
    void actNewNoteComponentExecute();
    void actNewVirtualPipeExecute();
    void actAutoDisposeLineExecute();
    void btnShowOrHideClick();
    // The component property dialog "构件属性" of a drawn component.
    void ShowComponentProperty(TCaComponent* AComp);
    // The selected set: the list page's selected set row, or the search page's selected set.
    TCaComponentSet* SelectedSet() const;
    // The panel's picture window, made on first use.
    TfrmCompSetPicture* CompSetPicture() const { return FCompSetPicture; }

    // --- The class edit and its spread (unFrmComponentSetClassEdit.cpp) ------------------------
    // Opens "构件类属性" on the set's current template; after OK spreads the edit to the set's
    // other templates and to the drawn components, after Cancel gives the template back.
    void EditComponentSetProperties(TCaComponentSet* ASet);
    // Steps 1 to 11 after OK: the edit recorded in AView spread, the set renamed, the project
    // recalculated, the panel and the layout parameters refreshed.
    void SpreadClassEdit(TCaComponentSet* ASet, TCaTemplateComponent* ATemplate, unCaCompViewItem::TCaCompViewItem* AView,
                         bool ANeedUpdate, TModifyType AModifyType);
    const TDataType& DataChange() const { return FDataChange; }
    TModifyType GetModifyType() const { return FModifyType; }
    void UpdatePrjCompsOfTemplate(unCaCompViewItem::TCaCompViewItem* AView, bool AInputOnly);
    void ApplyParamViewChanges(TCaBasePrjComp* AComp, unCaCompViewItem::TCaCompViewItem* AView, bool AInputOnly);
    void SyncSubComponents(TCaBasePrjComp* AComp, unCaCompViewItem::TCaCompViewItem* AView, bool AInputOnly);
    void UpdateOtherTemplates(unCaCompViewItem::TCaCompViewItem* AView);
    void UpdateOtherTemplatesPrjComps(unCaCompViewItem::TCaCompViewItem* AView);
    void RemoveDeletedSubTemplates(unCaCompViewItem::TCaCompViewItem* AView);
    void CopyNameAndInputParams(TCaBasePrjComp* AComp, unCaCompViewItem::TCaCompViewItem* AView);
    void SyncSubTemplates(TCaTemplateComponent* ATemplate, unCaCompViewItem::TCaCompViewItem* AView);
    void SyncPrjSubComponents(TCaBasePrjComp* AComp, unCaCompViewItem::TCaCompViewItem* AView);
    void PurgeDeletedItems(TCaTemplateComponent* ATemplate);

    // --- The recognitions (unFrmComponentSetPicks.cpp) -----------------------------------------
    // Their data is 999: the main window mirrors the shown ones on its component tools.
    static constexpr int RecognitionTag = 999;
    QAction* actPickupFormCAD = nullptr;
    QAction* actMultiplePick = nullptr;
    QAction* actDistinguishLineName = nullptr;
    QAction* actLinePick = nullptr;
    QAction* actLinePickWithMarker = nullptr;
    QAction* actLinePickWithColor = nullptr;
    QAction* actDuctPick = nullptr;
    QAction* actPickWithSplashHead = nullptr;
    QAction* actIdentifyCircuit = nullptr;
    QAction* actIdentifyWaterCircuit = nullptr;
    QAction* actIdentifyAirHose = nullptr;
    QAction* actIdentifyAirHoseCircuit = nullptr;
    QAction* actIdentifyCasing = nullptr;
    // The actions with data 999.
    QList<QAction*> RecognitionActions() const;
    // Shows the recognitions that fit the set X on a CAD page in model space (AModelSpace).
    void UpdateRecognitionActions(TCaComponentSet* X, bool AModelSpace);
    // The current page is a CAD drawing in model space.
    bool IsModelSpace() const;
    // --- end of the pick actions ---------------------------------------------------------------

    // Controls.
    QTabWidget* pgcCompSet;
    QWidget* tsCompSet;
    QWidget* tsSearch;
    TCompSetListBox* lbCompSet;
    QLineEdit* edtKeyWord;
    QPushButton* btnReset;
    TCompSetListBox* lbSearch;

protected:
    bool event(QEvent* AEvent) override;

private:
    void CreatePickActions();
    void CreateActions();
    void InitFastAdd();
    void CreateMenus();
    QWidget* CreateToolBar();
    // A new action of the panel; a negative image index for none. The action runs ARun after
    // the execute step.
    QAction* NewAction(const char* AName, const QString& ACaption, const QString& AHint, int AImage, bool ARecognition,
                       std::function<void()> ARun);
    QToolButton* NewButton(const char* AName, QAction* AAction);
    // Loads the real drawing when the page shows only its preview (message 1132 to the view).
    void LoadRealDrawing();
    void StartPick(TPickupMetafile AMode);
    void StartRecognitionCommand(const QString& AName);
    void DeleteCompSet(TCaComponentSet* ASet);
    void DeleteComponent(TCaComponent* AComp, const QString& AName);
    void SaveToCustomStore(TCaComponentSet* ASet);
    void EditSetProperties(TCaComponentSet* ASet);
    void ShowPicture(TCaComponentSet* ASet);
    void PopupFor(bool ASearch, const QPoint& AGlobalPos);
    void UpdateStateImages();
    friend class TCompSetListBox;
    friend class TCompSetRowDelegate;

    TCaComponentSetList* Sets() const;
    QObject* MainTarget() const;
    void SendToMain(QEvent::Type AType, int AWParam, int ALParam, bool APost);
    void HideAssistants();
    void PlaceAssistants();
    void EndParamEdit();
    // The sets of the project, sorted by name ignoring ASCII case, stable.
    void SortSets();
    void ListMouseDown(Qt::MouseButton AButton, const QPoint& APos);
    void SearchMouseDown(Qt::MouseButton AButton, const QPoint& APos);
    void ListDblClick(const QPoint& APos);
    void SearchDblClick();
    // The visible, colour and direction marks of a set row; true when one was hit.
    bool SetMarksHit(TCaComponentSet* ASet, int X);
    void ChooseColor(TCaComponentSet* ASet);
    void ComponentRowPressed(TCaComponent* AComp);
    void RefreshAndNotify(bool ARecreate, TObject* ASelectedObj);
    void PageChanged();
    void KeyWordChanged(const QString& AText);
    void ResetClicked();
    void RepeatSearch(TObject* ASelectSet, int AOldIndex);
    void ExpandSpecRow(const QString& ASpec);
    void ListMouseMove(TCompSetListBox* AList, const QPoint& APos);
    void ListMouseLeave();
    int ActiveRowIndex() const;

    TCaComponentSetList* FComponentSetList = nullptr;
    std::unique_ptr<TCaCompSetPageView> FComponentSetView;
    std::unique_ptr<TCaCompSetPageView> FResultsComponentSetView;
    IImageForm* FImageForm = nullptr;
    ICaCompSetImageForm* FImageFormEx = nullptr;
    QMetaObject::Connection FImageFormGone;
    ICaFrmObserver* FComponentSetPropForm = nullptr;
    bool FDblClick = false;
    // Not owned; either may go first.
    QPointer<TfrmCompInputParamEdit> FCompInputParamEdit;
    QPointer<TfrmCurSysLoop> FCurSysLoop;
    bool FNeedRecreate = true;
    TObject* FSelectedObj = nullptr;
    bool FNeedRefresh = false;
    bool FShowComponent = true;
    bool FFilterMainEquipment = false;
    std::unique_ptr<TCaCustomHint> FCustomHint;
    int FCurrIndex = -1;

    TCaProject* FProject = nullptr;
    TObject* FCurCompSet = nullptr;
    TObject* FShownCompSet = nullptr;
    TObject* FStartedCompSet = nullptr;
    // Painting writes them; hit tests and the hint read them. Shared by both lists.
    mutable int FVisibleEdge = NoEdge;
    mutable int FColorEdge = NoEdge;
    mutable int FSetDirectEdge = NoEdge;
    mutable int FCompDirectEdge = NoEdge;
    mutable int FTypeVisibleEdge = NoEdge;
    // The set of each search row, in row order.
    std::vector<TCaComponentSet*> FSearchSets;
    // Whether the set list shows a set, asked once between two observer updates: typing a key
    // word searches again, and the list page is rebuilt, without asking each set's template.
    QHash<const TCaComponentSet*, bool> FShownSets;
    bool IsSetShown(const TCaComponentSet* ASet);

    // The class edit: the pipe change of the last edit, the slant correction the editor chose
    // and the snapshot of the edited template while the editor is open.
    void FillDataChange(TCaTemplateComponent* ATemplate);
    void AfterClassEdit(TCaComponentSet* ASet, TCaTemplateComponent* ATemplate);
    TDataType FDataChange;
    TModifyType FModifyType = mtNone;
    std::unique_ptr<TCaTemplateComponentMemenTo> FCaTempLateComponentMemenTo;
    // Owned by the panel as its child; made on first use and kept.
    TfrmCompSetPicture* FCompSetPicture = nullptr;
};
