#pragma once
// The one-key identification dialog "一键识别设备": one row for each kind of device block of the
// page, bound to a component set by hand or by the text rules; on OK the bound sets become the
// project's and their block names are recorded, so that later pages open already bound.
#include <QDialog>
#include <functional>
#include <map>
#include <memory>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;
class QRadioButton;
class TCaCADMainEquipmentMsg;
class TCaComponentSet;
class TCaComponentSetList;
class TCaImageCADOper;
class TCaLoopList;
class TCaOneKeyEquip;
class TCaOneKeyEquipList;
class TCaProject;
class TCaTxt2Expr;
class TfrmLoopEditor;
class TPlainDataView;
class TZephraDataProvider;
class TZephraGrid;

class TfrmOneKeyIdentify : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOneKeyIdentify(QWidget* AParent = nullptr);
    ~TfrmOneKeyIdentify() override;

    // Refills from the page AImage shows and the project; rows of an earlier opening are gone.
    void InitData(TCaImageCADOper* AImage, TCaProject* APrj);
    void actDeleteRowExecute();
    void actAutoBindCompSetExecute();
    void btnOKClick();
    // The ellipsis of "关联构件类": the current row bound to the set chosen in the picker.
    void ChooseRowCompSet();
    // The set the picker returned bound to the row: a working copy of a project set, or the
    // new library set itself (taken over).
    void BindChosenSet(TCaOneKeyEquip* ARow, TCaComponentSet* AChosen, std::unique_ptr<TCaComponentSet> ANew);

    // Read by the main window after OK.
    int FDistinguishMode = 0;
    bool FIsDuplicate = true;
    TCaCADMainEquipmentMsg* CadMainEquipment() const { return FCadMainEquipment.get(); }
    TCaOneKeyEquipList* Rows() const { return FOneKeyEquipList.get(); }
    // The row of a data row (0-based); none outside the rows.
    TCaOneKeyEquip* Row(int ADataRow) const;
    TCaOneKeyEquip* FSelectedSet = nullptr;
    int FSelectedRow = 0;
    int FSelectedCol = 0;

    // Runs the set picker modally; tests answer in its place.
    std::function<int(TfrmLoopEditor& APicker)> OnShowPicker;

    QAction* actDeleteRow;
    QAction* actAutoBindCompSet;
    QComboBox* cbbSpec;
    QButtonGroup* RadioGroup;
    QRadioButton* rbWholePage;
    QRadioButton* rbRegion;
    QCheckBox* CheckBox;
    QComboBox* cbLoop;
    TZephraGrid* zqgMainEquip;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QMenu* PopupMenu;

    void done(int r) override;

private:
    void ConnectGrid();
    void FillLoops();
    void FillSpecs();
    void FillRows(const QStringList& ANames);
    void Rebind();
    void GoToTitleRow();
    void TakeCurrentCell();
    void UpdateActions();
    // A working copy of the project set, with the ID path it came from.
    std::unique_ptr<TCaComponentSet> WorkingCopy(TCaComponentSet* AProjectSet) const;
    // The row keeps ASet (owned by the dialog until OK) as its binding.
    void Bind(TCaOneKeyEquip* ARow, std::unique_ptr<TCaComponentSet> ASet);
    // A library set bound with the row's earlier non-empty model, height and position kept.
    void BindKeepingRowValues(TCaOneKeyEquip* ARow, std::unique_ptr<TCaComponentSet> ASet);
    void RemoveRow(int ADataRow);
    static bool HasInstallPosition(const TCaComponentSet* ASet);
    void HandOver();

    TCaImageCADOper* FImageForm = nullptr;
    TCaProject* FProject = nullptr;
    TCaComponentSetList* FCompSetList = nullptr;
    TCaLoopList* FLoopList = nullptr;
    // The block names of the groups, parallel to them.
    std::unique_ptr<QStringList> FNameList;
    std::unique_ptr<TCaCADMainEquipmentMsg> FCadMainEquipment;
    std::unique_ptr<TCaOneKeyEquipList> FOneKeyEquipList;
    // The sets the rows are bound to, until OK hands them over.
    std::map<const TCaOneKeyEquip*, std::unique_ptr<TCaComponentSet>> FRowSets;
    std::unique_ptr<TPlainDataView> FMainEquipDataView;
    std::unique_ptr<TZephraDataProvider> zdpMainEquip;
    std::unique_ptr<TCaTxt2Expr> FTxt2Expr;
    bool FAccepting = false;
};
