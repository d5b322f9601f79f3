#pragma once
// The component windows the drawing view opens while components are drawn and edited: the
// new component class wizard with its properties frame, the edit of several components' name
// and system number, the batch selection of components by kind, and the choice of the pipe a
// merge keeps.
#include "BusiModel/component_sets/unTreeViewItem.h"
#include "BusiModel/foundation/unCaBaseItem.h"
#include "BusiModel/geometry/unCaShapeComponentIntf.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include "Forms/component_forms/unFrmCompProperties.h"
#include "Forms/component_forms/unFrmCompPropertiesBase.h"
#include <QDialog>
#include <QStringList>
#include <QWizard>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWizardPage;
class QWidget;
class TCaBaseItemList;
class TCaBasePrjComp;
class TCaBluePrint;
class TCaCompBusiType;
class TCaComponent;
class TCaComponentSet;
class TCaCompParam;
class TCaProject;
class TObject;
class TPlainDataView;
class TZephraDataProvider;
class TZephraGrid;

// --- The properties frame of the new class wizard ---------------------------------------------

// The parameters of one project-side component in the grouped tree grid; every edit goes
// straight into the component.
class TfrmUserCompProperties : public TfrmCompPropertiesBase {
    Q_OBJECT
public:
    explicit TfrmUserCompProperties(QWidget* AParent = nullptr);
    ~TfrmUserCompProperties() override;

    // False without a component.
    bool InitData(TCaBasePrjComp* ACaComponent);
    TCaBasePrjComp* GetCaComponent() const { return FCaComponent; }
    // The data object of the last selected grid row; none for the title row or before.
    TCaBaseItem* GetSelectItem() const;
    // The parameter of the selected row; none on a group row.
    TCaCompParam* GetCaCompParam() const { return FCaCompParam; }
    const QStringList& GetLoopCodeList() const { return FLoopCodeList; }
    const QStringList& GetCompSetNameList() const { return FCompSetNameList; }
    qint32 GetGridColor() const { return FGridColor; }

    // Never editable in the grid.
    bool IsFixedParam(TCaCompParam* AParam) const;
    // The check of a typed value; false after its message. AValue takes the stored form.
    bool CheckParamValue(TCaCompParam* AParam, QString& AValue);

    void btnAddPropertiesClick() override;
    void btnEditPropertyClick() override;
    void btnInsertPropertiesClick() override;
    void btnDelPropertiesClick() override;
    void btnEditFormulaClick() override;
    void btnCopyClick() override { }
    void btnPasteClick() override { }
    void btnMoveUpClick() override;
    void btnMoveDownClick() override;

protected:
    void pmMenuPopup() override { }

private:
    void Rebind();
    void UpdateButtons();
    void SelectRow(int ARow);
    void AddParameter(bool AInsert);
    void MoveSelected(int ADelta);
    void EditExpression(TCaCompParam* AParam, const QString& AText);
    void PickColor();
    bool Refuse(const QString& AMessage);
    void BeforeSetText(int ARow, const QString& AField, QVariant& AValue, int& AResult);
    void AfterSetText();

    TCaBasePrjComp* FCaComponent = nullptr;
    TCaCompParam* FCaCompParam = nullptr;
    int FSelectRow = -1;
    qint32 FGridColor = 0;
    TCaProject* FCaProject = nullptr;
    QStringList FLoopCodeList;
    QStringList FLoopIDPathList;
    QStringList FCompSetNameList;
};

// --- The new component class wizard ------------------------------------------------------------

class TfrmNewDigitizerWizard : public QWizard {
    Q_OBJECT
public:
    explicit TfrmNewDigitizerWizard(QWidget* AParent = nullptr);
    ~TfrmNewDigitizerWizard() override;
    bool InitData(TDigitizerType ADigitizerType);
    // The set built by the wizard; it is freed with the wizard.
    TCaComponentSet* GetComponentSet() const { return FNewCompSet.get(); }
    qint32 GetColor() const { return FColor; }
    void SetColor(qint32 AColor);

    bool validateCurrentPage() override;
    void initializePage(int AId) override;

    QWizardPage* WelcomePage;
    QWizardPage* PropertiesPage;
    QLineEdit* edtName;
    QPushButton* edtColor;
    QPlainTextEdit* memNotes;
    QComboBox* cbbSpec;
    QComboBox* cbbCategory;
    QComboBox* cbbSubClass;
    TfrmUserCompProperties* frmUserCompProperties;

private:
    void FillSpecs();
    void FillCategories();
    void FillSubClasses();
    static void PickFirst(QComboBox* ABox);
    bool Refuse(const QString& AMessage);
    bool NameIsTaken(const QString& AName, const QString& ASpec);
    bool CheckWelcome();
    void BuildCompSet();
    bool CheckFinish();

    TCaProject* FCaProject = nullptr;
    TCaCompBusiType* FCompBusiType = nullptr;
    TDigitizerType FDigitizerType = tdtNone;
    std::unique_ptr<TCaComponentSet> FNewCompSet;
    qint32 FColor = 0;
};

// --- "编辑属性" ----------------------------------------------------------------------------------

// One name and one system number for the components of the selected shapes; "?" stands for
// differing values and changes nothing.
class TfrmEditeComps : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditeComps(QWidget* AParent = nullptr);
    // False without a project or shapes, or when the project has no current system-number list.
    bool InitData(TCaProject* AProject, const TCaShapeRefList& AShapes);
    bool GetIsNameChange() const { return FIsNameChange; }
    bool GetIsLoopChange() const { return FIsLoopChange; }
    QString GetCompName() const { return FCompName; }
    QString GetCompLoop() const { return FCompLoop; }
    // The ID path of the chosen system number; "" (and no change) when it is not listed.
    QString GetCompLoopIDPath();
    bool GetCanEditName() const { return FCanEditName; }
    void actOkExecute();

    QComboBox* cbbCompName;
    QLabel* lblLoop;
    QComboBox* cbbCompLoop;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void NameChanged(const QString& AText);
    void LoopChanged(const QString& AText);
    void FillFromSelection(const QList<TCaComponent*>& AComps);

    TCaProject* FProject = nullptr;
    QString FCompName = QStringLiteral("?");
    QString FCompLoop = QStringLiteral("?");
    QString FCompSpec;
    bool FIsNameChange = false;
    bool FIsLoopChange = false;
    bool FCanEditName = false;
    bool FFilling = false;
    QStringList FLoopCodeList;
    QStringList FLoopIDPathList;
};

// --- "批量选中构件" --------------------------------------------------------------------------------

// The component sets have a tree node of the same name with other content.
namespace fmSelComponents {

// A node of the batch selection tree: a speciality, category, subclass or component name.
class TTreeViewItem : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(fmSelComponents::TTreeViewItem, TCaBaseItemList)

public:
    TTreeViewItem() = default;

    QString GetSpec() const { return FSpec; }
    void SetSpec(const QString& Value) { FSpec = Value; }
    QString GetCategory() const { return FCategory; }
    void SetCategory(const QString& Value) { FCategory = Value; }
    QString GetSubClass() const { return FSubClass; }
    void SetSubClass(const QString& Value) { FSubClass = Value; }
    TNodeType GetNodeType() const { return FNodeType; }
    void SetNodeType(TNodeType Value) { FNodeType = Value; }
    bool GetChecked() const { return FChecked; }
    void SetChecked(bool Value) { FChecked = Value; }

    void Assign(const TObject* Src) override;
    // The first direct child of exactly that name; none when none.
    TTreeViewItem* FindItemByName(const QString& AName) const;
    // Speciality, category and subclass of the component.
    void SetData(TCaComponent* AComponent);
    TTreeViewItem* GetChild(int AIndex) const { return dynamic_cast<TTreeViewItem*>(GetItem(AIndex)); }
    // Whether the node (or, for ntCompSet, a component of these texts and name) is what this
    // node stands for, texts compared ignoring case.
    bool Matches(const QString& ASpec, const QString& ACategory, const QString& ASubClass, const QString& AName) const;

private:
    QString FSpec;
    QString FCategory;
    QString FSubClass;
    TNodeType FNodeType = ntNone;
    bool FChecked = false;
};

} // namespace fmSelComponents

class TfrmSelComponents : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelComponents(QWidget* AParent = nullptr);
    ~TfrmSelComponents() override;
    // ALastSelList: the drawing view's remembered nodes, rewritten by OK; may be none.
    bool InitData(TCaBluePrint* ABluePrint, TCaBaseItemList* ALastSelList);
    void actOKExecute();
    fmSelComponents::TTreeViewItem* GetObjectList() const { return FObjectList.get(); }

    QTreeWidget* CtBusiType;
    QPushButton* btnOK;
    QPushButton* BitBtn1;

private:
    void BuildTree();
    bool IsRemembered(const fmSelComponents::TTreeViewItem* ANode) const;
    void AddTreeNodes(QTreeWidgetItem* AParent, fmSelComponents::TTreeViewItem* ANode);

    TCaBluePrint* FCurBluePrint = nullptr;
    std::unique_ptr<fmSelComponents::TTreeViewItem> FObjectList;
    QList<fmSelComponents::TTreeViewItem*> FCheckItemList;
    TCaBaseItemList* FLastSelList = nullptr;
};

// --- "合并管线" ----------------------------------------------------------------------------------

// One row of the merge choice: a shape's digitizer name and result.
class TMergePipeItem : public TCaBaseItem {
    Q_GADGET
    CA_CLASS(TMergePipeItem, TCaBaseItem)
    Q_PROPERTY(QString DigitizerName READ GetDigitizerName WRITE SetDigitizerName)
    Q_PROPERTY(double DigitizerValue READ GetDigitizerValue WRITE SetDigitizerValue)

public:
    QString GetDigitizerName() const { return FDigitizerName; }
    void SetDigitizerName(const QString& Value) { FDigitizerName = Value; }
    double GetDigitizerValue() const { return FDigitizerValue; }
    void SetDigitizerValue(double Value) { FDigitizerValue = Value; }

private:
    QString FDigitizerName;
    double FDigitizerValue = 0;
};

class TfrmMergePipe : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMergePipe(QWidget* AParent = nullptr);
    ~TfrmMergePipe() override;
    // One row per shape, the first list's then the last list's; true for exactly two rows.
    bool InitData(const TCaShapeRefList& AFirstList, const TCaShapeRefList& ALastList);
    // The provider row of the current grid row; -1 when none.
    int GetReserveShape() const;
    void btnOKClick();

    TZephraGrid* zqgMergePipe;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    std::unique_ptr<TCaBaseItemList> FAllPipe;
    std::unique_ptr<TPlainDataView> FDataView;
    std::unique_ptr<TZephraDataProvider> zdpMergePipe;
};
