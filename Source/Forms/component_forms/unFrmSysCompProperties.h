#pragma once
// The modal dialog "构件属性" that edits one library component in place: its parameters in the
// grouped grid, its classification, direction, parasitic flag with host categories, and its
// pictures. Read-only while the component's library is. The caller takes a snapshot of the
// component first and restores it after Cancel.
#include <QDialog>
#include <QVariant>
#include <functional>

class QAction;
class QColorDialog;
class QComboBox;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;
class TCaBaseItem;
class TCaCompParam;
class TCaComponentStore;
class TCaSysComponent;
class TObject;
class TZephraDataProvider;
class TZephraGrid;
class TfrmComponentPicture;

class TfrmSysCompProperties : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool IsChildComp READ GetIsChildComp WRITE SetIsChildComp)

public:
    explicit TfrmSysCompProperties(QWidget* AParent = nullptr);
    ~TfrmSysCompProperties() override;

    // Binds the dialog to the component (not owned); false for none.
    bool InitData(TCaSysComponent* AComponent);
    TCaSysComponent* GetCaComponent() const { return FCaComponent; }
    // Binds the component, its classification lists and its parameters.
    void SetCaComponent(TCaSysComponent* Value);
    bool GetIsChildComp() const { return FIsChildComp; }
    void SetIsChildComp(bool Value) { FIsChildComp = Value; }
    bool GetIsReadOnly() const { return IsReadOnly; }
    // The library of the component's set source; none outside both.
    TCaComponentStore* GetComponentStore() const;

    // The item of the selected row (a group or a parameter); none for the title row.
    TCaBaseItem* GetSelectItem() const;
    // The parameter of a grid row; none for a group row.
    TCaCompParam* ParamOfRow(int ARawRow) const;
    void InitCompStoreView(bool AEnabled);
    void InitBtnEnable();
    void SetParasiticEnabled(bool AEnabled);
    void SetPasteEnabled(bool AEnabled);
    void UpdateParasiticState();
    void UpdateButtonState();

    // --- Grid rules ----------------------------------------------------------------------------
    bool IsParamLockedByRule(const TCaCompParam* AParam) const;
    // The tool-bar image the lock cell shows: 35 locked by rule, 15 locked, 16 unlocked.
    int LockImageIndex(const TCaCompParam* AParam) const;
    // Whether another set of the library (of the speciality chosen) or another sub-component of
    // the owner already has the name.
    bool ExistsCompSetName(const QString& AName) const;
    // The expression editor on the parameter; true when it changed it.
    bool EditParamExpr(TCaCompParam* AParam);

    // --- Tool bar and buttons --------------------------------------------------------------------
    void btnAddPropertiesClick();
    void btnInsertPropertiesClick();
    void btnEditPropertyClick();
    void btnDeleteClick();
    void btnEditFormulaClick();
    void btnCopyClick();
    void btnPasteClick();
    void btnMoveUpClick();
    void btnMoveDownClick();
    void BtnOKClick();
    void actHostExecute();
    void cbbSpecChange();
    void cbbCategoryChange();
    void zqgPropertiesEditButtonClick();
    void zdpPropertiesBeforeSetProviderEidtText(int ARow, const QString& FieldName, QVariant& Value, int& HRValue);
    void zdpPropertiesAfterSetProviderEidtText(int ARow, const QString& FieldName);
    void AfterPasteParam(TObject* ACopySrcItem, TObject* AOwnerItem, TObject* APasteItem);
    // Cancel, Escape and the close button end with mrCancel; nothing is undone here.
    void reject() override;

    QWidget* pnlTop;
    QToolButton* btnAddProperties;
    QToolButton* btnEditProperty;
    QToolButton* btnInsertProperties;
    QToolButton* btnDelete;
    QToolButton* btnEditFormula;
    QToolButton* btnCopy;
    QToolButton* btnPaste;
    QToolButton* btnMoveUp;
    QToolButton* btnMoveDown;
    QTabWidget* pgcProperties;
    QWidget* tsProperties;
    QWidget* tsPicture;
    TfrmComponentPicture* frmComponentPicture;
    TZephraGrid* zqgProperties;
    TZephraDataProvider* zdpProperties;
    QWidget* pnlBottom;
    QComboBox* cbbSpec;
    QComboBox* cbbCategory;
    QComboBox* cbbSubClass;
    QComboBox* cbbCompDir;
    QComboBox* cbbParasitic;
    QPushButton* btnHost;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QColorDialog* dlgColor;
    QAction* actHost;
    QMenu* pmMenu;
    QAction* acCopy;
    QAction* acPaste;

private:
    class TParamFrame;

    void InitClassification();
    // The codes the system library lists, then those of the custom library it lacks for a
    // component of the custom library.
    QStringList MergedCodes(const std::function<void(TCaComponentStore*, QStringList&)>& AList) const;
    void Rebind();
    void RebindAfterStore();
    void RecalcComponent();
    QString ExprOf(const QString& ACode) const;
    bool NoSupportCalc() const;
    bool Refuse(const QString& AMessage);
    bool CanCopyParam(const TCaCompParam* AParam) const;
    // The marked parameters in row order.
    QList<TCaCompParam*> MarkedParams() const;
    bool ClipBoardHoldsItems() const;
    void AddParameter(bool AInsert);
    void MoveSelected(int ADelta);
    void ApplyClassification();
    void ApplyLockToggle(int X, int Y);
    void DrawCell(int ACol, int ARow, const QRect& ARect);
    int SelectedProviderRow() const;

    TParamFrame* FFrame;
    TCaSysComponent* FCaComponent = nullptr;
    TCaCompParam* FCaCompParam = nullptr;
    int FSelectRow = -1;
    qint32 FGridColor = 0;
    bool FIsChildComp = false;
    int FPasteLocate = 0;
    bool IsReadOnly = false;
    bool FBinding = false;
};
