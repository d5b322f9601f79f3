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

class TCaComponentSetList;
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

// Stand-in of the component library window "构件库".
class TfrmComponentStore : public QWidget {
    Q_OBJECT
public:
    explicit TfrmComponentStore(QWidget* AParent = nullptr);
    void InitShowParts() { FPartsShown = true; }
    // The system library is read-only; the user library can be edited.
    void ChangeAble(TCompSetSoure AType) { FStoreType = AType; }
    TCompSetSoure GetStoreType() const { return FStoreType; }
    bool GetPartsShown() const { return FPartsShown; }

private:
    TCompSetSoure FStoreType = ctSysStore;
    bool FPartsShown = false;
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
