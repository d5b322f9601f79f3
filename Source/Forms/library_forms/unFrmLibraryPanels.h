#pragma once
// The library panels and windows the main window creates and wires at start-up. Each is a
// stand-in that keeps the operations other windows call; it is completed in place.
#include "BusiModel/components/unCaComponentIntf.h"
#include "BusiModel/foundation/ui/unCaObserverPanel.h"
#include "Forms/library_forms/unFrmCompSetPropShow.h"
#include "Forms/library_forms/unFrmEstimating.h"
#include <QString>
#include <QWidget>
#include <memory>

class QAction;
class QLabel;
class QPushButton;
class QToolButton;
class TCaComponentSetList;
class TCaComponentStore;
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
// grid of classification, sets, components and sub-components; "属性" edits a set's component in
// the library component dialog (a set's pictures on a set row), read-only for the system store,
// and the store is saved after an accepted edit. Shown modally by the main window, or docked at start-up without a store.
class TfrmComponentStore : public QWidget {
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
    // The library component of a grid row; none for another row.
    TCaSysComponent* ComponentOfRow(int ARawRow) const;
    TCaSysComponentSet* SetOfRow(int ARawRow) const;
    TCaSysComponent* SelectedComponent() const;
    void AcPropertiesExecute();
    // The properties procedure: snapshot, the dialog, the snapshot back unless OK; true for OK.
    bool EditComponentProperties(TCaSysComponent* AComp);
    void UpdateActions();

    TZephraGrid* zqgComponentStore;
    std::unique_ptr<TZephraDataProvider> zdpComponentStore;
    QAction* AcProperties;
    QToolButton* btnProperties;
    QLabel* lblNotice;
    QPushButton* btnExit;

private:
    void Rebind();
    // A failed save is told with the file's name.
    void SaveStore();

    TCompSetSoure FStoreType = ctSysStore;
    bool FPartsShown = false;
    bool IsReadOnly = true;
    TCaComponentStore* FCaComponentStore = nullptr;
    std::unique_ptr<TCaPartsTreeView> FBaseItemCompDataView;
    std::unique_ptr<TCaSysComponentMemenTo> FComponentMemenTo;
};

// Stand-in of the main-equipment table "主要设备选用表".
class TfrmMainEquipment : public TCaObserverPanel {
    Q_OBJECT
public:
    explicit TfrmMainEquipment(QWidget* AParent = nullptr);
    // Stores the drawing view.
    void GetImageForm(IImageForm* AForm) { SetImageForm(AForm); }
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
