#pragma once
// The properties frame of one template of a project component set, as the class editor embeds
// it: the template's parameters in a grouped grid with a tool bar, its classification and its
// pictures. It works on the live template: every accepted edit changes the template at once
// and is recorded in the template's view item, so that OK can spread the edit to the drawn
// components and Cancel give the template back from the snapshot of the first binding.
#include "BusiModel/components/unCaParamTypes.h"
#include "Forms/component_forms/unFrmCompPropertiesBase.h"
#include <QStringList>
#include <QVariant>

class QAction;
class QColorDialog;
class QComboBox;
class QGroupBox;
class QMenu;
class QTabWidget;
class QToolButton;
class TBaseDB;
class TCaBaseItemList;
class TCaBasePrjComp;
class TCaComponentMemenTo;
class TCaCompParam;
class TCaCompParamList;
class TCaCompParamTreeView;
class TCaProject;
class TObject;
class TZephraDataProvider;
class TZephraGrid;
class TfrmComponentPicture;
namespace unCaCompViewItem {
class TCaCompViewItem;
class TCaParamViewItem;
} // namespace unCaCompViewItem

class TfrmCompPropertiesFromPrj : public TfrmCompPropertiesBase {
    Q_OBJECT
public:
    // Opens the hardware handbook ("打开五金手册出错" when it cannot).
    explicit TfrmCompPropertiesFromPrj(QWidget* AParent = nullptr);
    ~TfrmCompPropertiesFromPrj() override;

    // Binds the frame to the component and its view item (neither owned). ABackFlag takes the
    // snapshot Cancel restores (only the first one is kept); AEditCompType shows the
    // classification. False for a missing component or view item: nothing is bound.
    bool InitData(unCaCompViewItem::TCaCompViewItem* ACaCompViewItem, TCaBasePrjComp* ACaComponent, bool ABackFlag,
                  bool AEditCompType);
    // The classification and the pictures written back.
    void Save();
    // The snapshot restored, the sets that appeared without templates removed.
    void Cancel();
    void BeforeDestroy();

    TCaBasePrjComp* GetCaComponent() const { return FCaComponent; }
    unCaCompViewItem::TCaCompViewItem* GetCompViewItem() const { return FCaCompViewItem; }
    // The object of the selected row (a parameter or a group); none while FSelectRow is 0 or less.
    TObject* GetSelectItem() const;
    TModifyType ModifyType() const { return FModifyType; }
    int GetSelectRow() const { return FSelectRow; }
    TCaCompParam* GetSelectedParam() const { return FCaCompParam; }
    const QStringList& GetDuctBHLst() const { return FDuctBHLst; }
    const QStringList& GetLoopCodeList() const { return FLoopCodeList; }
    const QStringList& GetCompSetNameList() const { return FCompSetNameList; }

    // Parameter rules.
    bool IsFixedParam(TCaCompParam* AParam) const;
    bool CanDeleteParam(TCaCompParam* AParam) const;
    void UpdateButtonStates();

    void btnAddPropertiesClick() override;
    void btnInsertPropertiesClick() override;
    void btnEditPropertyClick() override;
    void btnDelPropertiesClick() override;
    void btnEditFormulaClick() override;
    void btnMoveUpClick() override;
    void btnMoveDownClick() override;
    void actCopyExecute();
    void ActPasteExecute();
    void btnCopyClick() override { actCopyExecute(); }
    void btnPasteClick() override { ActPasteExecute(); }
    // The ellipsis button of the expression cell of the selected parameter; AValue is the cell's
    // text, which the cell takes back.
    void zqgPropertiesEditButtonClick(const QString& AField, QString& AValue);
    void zdpPropertiesBeforeSetProviderEidtText(int ARow, const QString& FieldName, QVariant& Value, int& HRValue);
    void zdpPropertiesAfterSetProviderEidtText(int ARow, const QString& FieldName, const QVariant& Value);
    // The expression editor on the selected parameter; true when it stored a result.
    bool EditParamExpr();
    // True after OK.
    bool PickDuctMaterial(TCaCompParam* AParam);
    bool PickPipeMaterial(TCaCompParam* AParam);
    void LoadDuctThicknessList();
    void BuildLayingModeList();

    QAction* actCopy;
    QAction* ActPaste;
    // Without a handler.
    QAction* actCancel;

protected:
    void pmMenuPopup() override;

private:
    void BuildGrid();
    void OpenHardwareHandbook();
    void Recalculate();
    // Leaves the cell editor (storing what it holds) and binds the rows again.
    void Rebind();
    // Binds the rows again, an open cell editor left be.
    void RefreshRows();
    // The row of the grid selected, the current column kept.
    void SelectRow(int ARow);
    TCaCompParamList* ParamList() const;
    TCaCompParam* ParamOf(const QString& ACode) const;
    // The expression as the cell shows it: the name parameter gives the edited component's name.
    QString ExprText(TCaCompParam* AParam) const;
    bool Refuse(const QString& AMessage);
    // The three name checks; false after the message was shown.
    bool CheckCompName(const QString& AName);
    void FillClassCombos();
    void BindPictures();
    void LoadLoopList();
    QString LayingDescription(const QString& ACode) const;
    void AddParameter(bool AInsert);
    void MoveSelected(int ADelta);
    void AfterPasteParamAssign(TObject* ACopySrcItem, TObject* APasteItem);
    bool ClipBoardHoldsItems() const;
    // After a picker or the colour dialog changed the component.
    void AfterPick(TCaCompParam* AParam);

    // --- Change marking -------------------------------------------------------------------
    static void MarkParam(TCaCompParam* AParam, TStateType AState);
    void MarkTemplate(TStateType AState);
    void MarkParamView(TCaCompParam* AParam, TStateType AState);
    void AddParamView(TCaCompParam* AParam);
    void MarkEditedRow(int ARow, TStateType AState);
    void MarkAll(TCaCompParam* AParam);
    unCaCompViewItem::TCaParamViewItem* ParamViewOf(const TCaCompParam* AParam) const;

    TCaBasePrjComp* FCaComponent = nullptr;
    unCaCompViewItem::TCaCompViewItem* FCaCompViewItem = nullptr;
    TCaProject* FCaProject = nullptr;
    QStringList FCompSetIdList;
    std::unique_ptr<TCaComponentMemenTo> FComponentMemenTo;
    TCaBasePrjComp* FCaComponentOld = nullptr;
    QString FOldCompName;
    int FSelectRow = -1;
    TCaCompParam* FCaCompParam = nullptr;
    qint32 FGridColor = 0;
    TModifyType FModifyType = mtNone;
    int FPasteLocate = 0;
    QStringList FLoopCodeList;
    QStringList FLoopIDPathList;
    QStringList FCompSetNameList;
    QStringList FDuctBHLst;
    QStringList Slst;
    TBaseDB* FWJCon = nullptr;
    bool FBinding = false;
};
