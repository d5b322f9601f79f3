#pragma once
// The library panels and windows the main window creates and wires at start-up. Each is a
// stand-in that keeps the operations other windows call; it is completed in place.
#include "BusiModel/components/unCaComponentIntf.h"
#include "BusiModel/foundation/ui/unCaObserverPanel.h"
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unBaseItem.h"
#include "Forms/library_forms/unFrmCompSetPropShow.h"
#include "Forms/library_forms/unFrmEstimating.h"
#include "Forms/library_forms/unFrmImportModel.h"
#include "Forms/library_forms/unFrmMainEquipment.h"
#include "Shell/docking/fmAutoHide.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include <QString>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class TCaComponentSet;
class TCaCustomHint;
class TfrmCompInputParamEdit;
class TfrmCurSysLoop;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;
class QPushButton;
class QToolButton;
class TCaComponentSetList;
class TCaComponentStore;
class TCaCompStoreClipBoard;
class TCaPartsBaseViewItem;
class TCaPartsTreeView;
class TCaSysComponent;
class TCaSysComponentMemenTo;
class TCaSysComponentSet;
class TZephraDataProvider;
class TZephraGrid;
class TCaLoopList;
class TCaProject;
class TObject;
struct IImageForm;

// The component parameter edge panel "构件参数设置": while the user draws, the layout parameters
// of the current set and the current system number in one small window that parks at a screen
// edge, collapses to its header a while after the mouse left it, and is dragged by its header
// or its bare background. The two hosted windows belong to the main window.
class TfrmCompParamSetting : public TfrmAutoHide, public ICaAssitantFrm {
    Q_OBJECT
public:
    static constexpr int CaptionHeight = 18;
    static constexpr int TileHeight = 20;
    // How long the mouse must stay away before the panel collapses by itself.
    static constexpr int CollapseDelay = 1500;
    static constexpr int SlideAfterCounts = 5;

    explicit TfrmCompParamSetting(QWidget* AParent = nullptr);
    ~TfrmCompParamSetting() override;

    // Rebuilds the panel for the project's current set, unless that set is shown already.
    void InitializeData(TObject* AProject, int AIndex);
    // The next InitializeData rebuilds.
    void Reset() { FLastCompSet = nullptr; }
    void SetInputParamForm(TfrmCompInputParamEdit* Value);
    void SetCurSysLoop(TfrmCurSysLoop* Value);
    TfrmCompInputParamEdit* GetInputParamForm() const;
    TfrmCurSysLoop* GetCurSysLoop() const;
    bool GetInitialized() const { return FLastCompSet != nullptr; }
    int GetListIndex() const { return FListIndex; }
    bool GetNeedExpand() const { return FNeedExpand; }
    bool GetHadShowed() const { return FHadShowed; }
    bool GetCanAbort() const { return FCanAbort; }
    int GetDownCount() const { return FDownCount; }
    int GetOperImageIndex() const { return FOperImageIndex; }
    TCaCustomHint* GetOperHint() const { return FHint.get(); }

    void ShowForm() override;
    void HideForm() override;
    void ShowFromScreenEdge() override;
    // The client area, without the 1-pixel border.
    int ClientHeight() const { return height() - 2; }
    int ClientWidth() const { return width() - 2; }

    // Collapses to the header, or expands again.
    void ibtnOperClick();
    // One tick of the count timer.
    void tmrCountTimer();
    // The auto-collapse request the main window sends after the mouse left the panel.
    void AutoCollapse();

    // Milliseconds of a monotonic clock; the auto-collapse wait reads it.
    std::function<qint64()> OnTickCount;

    QWidget* HPnlCaption;
    QLabel* lblCaption;
    QToolButton* iBtnClose;
    QToolButton* ibtnOper;
    QCheckBox* XPchkClps;
    QWidget* cplInputParam;
    QLabel* pnlTile;
    QWidget* cplSysCode;
    QTimer tmrCount;

protected:
    bool event(QEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void paintEvent(QPaintEvent* AEvent) override;

private:
    void Collapse();
    void Expand();
    void SetClientHeight(int AHeight);
    // Lays the visible areas out from the top, as high as each is.
    void Realign();
    void SetOperImage(int AIndex);
    void RouteMouseMove(QWidget* AWidget);

    // The main window may free them first.
    QPointer<TfrmCompInputParamEdit> FInputParamForm;
    QPointer<TfrmCurSysLoop> FCurSysLoopForm;
    TCaComponentSet* FLastCompSet = nullptr;
    TCaCompDirection FDirection = cdNone;
    bool FNeedExpand = false;
    bool FHadShowed = false;
    bool FCanAbort = false;
    bool FWaiting = false;
    int FDownCount = 0;
    int FListIndex = -1;
    int FOperImageIndex = 0;
    std::unique_ptr<TCaCustomHint> FHint;
};

// The component library window "构件库": one store (the system or the custom library) as a tree
// grid of classification, sets, components and sub-components, with new, delete, moves, search,
// copy and paste, bill guidance and the package window; every change is saved at once. The
// system library is read-only until unlocked for this window. Shown modally by the main window,
// or docked at start-up without a store.
class TfrmComponentStore : public QWidget, public ICaFrmObserver {
    Q_OBJECT
public:
    explicit TfrmComponentStore(QWidget* AParent = nullptr);
    ~TfrmComponentStore() override;
    // Takes the store of the source, opens it wholly and binds the grid.
    void InitShowParts();
    // The system library is read-only; the user library can be edited.
    void ChangeAble(TCompSetSoure AType);
    void DisableAction(bool AReadOnly);
    bool getIsReadOnly() const { return IsReadOnly; }
    TCompSetSoure GetStoreType() const { return FStoreType; }
    bool GetPartsShown() const { return FPartsShown; }
    TCaComponentStore* GetComponentStore() const { return FCaComponentStore; }
    TCaCompStoreClipBoard* GetClipBoard() const { return FClipBoard.get(); }
    TCaPartsTreeView* GetDataView() const { return FBaseItemCompDataView.get(); }
    int GetSelectedRow() const { return FSelectedRow; }
    // The view node of a grid row and its data object; none outside the rows.
    TCaPartsBaseViewItem* NodeOfRow(int ARawRow) const;
    TObject* ObjectOfRow(int ARawRow) const;
    // The library component of a grid row; none for another row.
    TCaSysComponent* ComponentOfRow(int ARawRow) const;
    TCaSysComponentSet* SetOfRow(int ARawRow) const;
    // A speciality, category or subclass row.
    bool IsClassRow(int ARawRow) const;
    TCaSysComponent* SelectedComponent() const;
    // The properties procedure: snapshot, the dialog, the snapshot back unless OK; true for OK.
    bool EditComponentProperties(TCaSysComponent* AComp);
    void UpdateActions();
    // The copy and paste rules, as the context menu opens.
    void UpdatePopupActions();

    void AcNewItemExecute();
    void actNewSubItemExecute();
    void AcPropertiesExecute();
    void AcDeleteItemExecute();
    void actDeleteTypeExecute();
    void actMoveUpExecute() { MoveSelected(-1); }
    void actMoveDownExecute() { MoveSelected(1); }
    void AcCopyExecute();
    void AcPasteExecute();
    void actQDDEGuidExecute();
    void actAddFromSysCompStoreExecute();
    void actLibManagerExecute();
    // The chosen system sets copied into the custom store, asking for each namesake.
    void AddSysCompSets(const QList<TCaSysComponentSet*>& ASets);
    void edtSearchChange(const QString& AText);
    // Ctrl+Alt+Backspace on a locked system library: the password box until right or cancelled.
    void UnlockStore();

    void UpdateFrm() override;
    bool NeedRefresh() override { return FNeedRefresh; }
    void NotifyUpdate() { }
    void Clear() { }

    TZephraGrid* zqgComponentStore;
    std::unique_ptr<TZephraDataProvider> zdpComponentStore;
    QToolBar* tbTools;
    QMenu* popMenu;
    QAction* actAddFromSysCompStore;
    QAction* AcNewItem;
    QAction* actNewSubItem;
    QAction* AcProperties;
    QAction* AcDeleteItem;
    QAction* actDeleteType;
    QAction* actQDDEGuid;
    QAction* actLibManager;
    QAction* actMoveUp;
    QAction* actMoveDown;
    QAction* AcCopy;
    QAction* AcPaste;
    QAction* actExit;
    QToolButton* btnProperties;
    QLineEdit* edtSearch;
    QLabel* lblNotice;
    QPushButton* btnExit;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void Rebind();
    // Rebinds and puts the grid back on the row (or the last one).
    void RebindAt(int ARawRow);
    // The busy message while the store is written; a failed save is told with the file's name.
    void SaveStore();
    void MoveSelected(int ADelta);
    // The owner's child list of a row's object and the object's place in it (-1: none).
    int IndexInOwner(int ARawRow, IList** AList = nullptr) const;
    void GridCellParams(int ACol, int ARow, const QString& AField, QFont& AFont, QColor& AFontColor, QColor& ABackground);
    void GridDrawCell(int ACol, int ARow, const QRect& ARect);
    void RemoveFromOwner(TObject* AObj);

    TCompSetSoure FStoreType = ctSysStore;
    bool FPartsShown = false;
    bool IsReadOnly = true;
    bool FNeedRefresh = false;
    int FSelectedRow = -1;
    TCaComponentStore* FCaComponentStore = nullptr;
    std::unique_ptr<TCaPartsTreeView> FBaseItemCompDataView;
    std::unique_ptr<TCaSysComponentMemenTo> FComponentMemenTo;
    std::unique_ptr<TCaCompStoreClipBoard> FClipBoard;
};

