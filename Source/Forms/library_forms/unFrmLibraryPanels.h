#pragma once
// The library panels and windows the main window creates and wires at start-up. Each is a
// stand-in that keeps the operations other windows call; it is completed in place.
#include "BusiModel/components/unCaComponentIntf.h"
#include "BusiModel/foundation/ui/unCaObserverPanel.h"
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unBaseItem.h"
#include "Forms/library_forms/unFrmCompSetPropShow.h"
#include "Forms/library_forms/unFrmEstimating.h"
#include "Forms/library_forms/unFrmMainEquipment.h"
#include <QString>
#include <QWidget>
#include <memory>

class QAction;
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

// Stand-in of the floating component parameter window "构件参数设置": it holds the input-parameter
// editor and the current-system-number window.
class TfrmCompParamSetting : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCompParamSetting(QWidget* AParent = nullptr);
    void InitializeData(TObject* AProject, int AIndex);
    // The next InitializeData rebuilds.
    void Reset() { FInitialized = false; }
    void SetInputParamForm(QWidget* AForm);
    void SetCurSysLoop(QWidget* AForm);
    QWidget* GetInputParamForm() const { return FInputParamForm; }
    QWidget* GetCurSysLoop() const { return FCurSysLoop; }
    bool GetInitialized() const { return FInitialized; }
    int GetListIndex() const { return FListIndex; }

private:
    QWidget* FInputParamForm = nullptr;
    QWidget* FCurSysLoop = nullptr;
    bool FInitialized = false;
    int FListIndex = -1;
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

// Stand-in of the system-number template panel: its loop list holds the default system numbers
// of "电气", so that a new project can be drawn on at once.
class TFrmImportLoopModel : public QWidget {
    Q_OBJECT
public:
    explicit TFrmImportLoopModel(QWidget* AParent = nullptr);
    ~TFrmImportLoopModel() override;
    TCaLoopList* GetLoopList() const { return FCaLoopList.get(); }
    std::unique_ptr<TCaLoopList> FCaLoopList;
};

// Stand-in of the component-type template panel: its set list holds the current system
// library's sets.
class TFrmImportCompSetModel : public QWidget {
    Q_OBJECT
public:
    explicit TFrmImportCompSetModel(QWidget* AParent = nullptr);
    ~TFrmImportCompSetModel() override;
    // Reloads the sets of the current system library.
    void DoAfterComboxChange();
    TCaComponentSetList* GetComponentSetList() const { return FSysComponentSetList.get(); }
    std::unique_ptr<TCaComponentSetList> FSysComponentSetList;
    QString FListLib;
};
