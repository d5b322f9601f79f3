#pragma once
// The properties frame of one component: every parameter in a seven-column tree grid, under
// the groups "描述", "计算结果", "计算参数", "图形信息" and "其它", with its checks and consequences, a tool bar to add, edit, delete, move and copy parameters, the
// component's classification, and its pictures. A snapshot taken at binding lets the host
// give everything back on Cancel.
#include "Forms/component_forms/unFrmCompPropertiesBase.h"
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QColorDialog;
class QComboBox;
class QGroupBox;
class QMenu;
class QRect;
class QAction;
class QTabWidget;
class QToolButton;
class TCaBasePrjComp;
class TCaComponent;
class TCaComponentMemenTo;
class TCaCompParam;
class TCaProject;
class TObject;
struct TDataType;
class TCaBaseItemList;
class TCaCompParamTreeView;
class TZephraDataProvider;
class TZephraGrid;
class TfrmComponentPicture;

// Fills the component's empty pictures from its template's files, for a drawn component from
// its set's where the template has none.
void CompleteComponentImages(TCaBasePrjComp* AComponent);

class TfrmCompProperties : public TfrmCompPropertiesBase {
    Q_OBJECT
public:
    explicit TfrmCompProperties(QWidget* AParent = nullptr);
    ~TfrmCompProperties() override;

    // ABackFlag takes a snapshot for Cancel; AEditCompType shows the classification box.
    // False for none.
    bool InitData(TCaBasePrjComp* AComponent, bool ABackFlag, bool AEditCompType);
    bool InitLoopList(TObject* ALoopList);
    void BeforeDestroy();
    TCaBasePrjComp* GetCaComponent() const { return FCaComponent; }
    // The parameter of the selected row; none when none.
    TCaCompParam* GetSelectItem() const;
    const QStringList& GetLoopCodes() const { return FLoopCodeList; }
    const QStringList& GetLoopIDPaths() const { return FLoopIDPathList; }
    bool GetIsBtnEnabled() const { return FIsBtnEnabled; }
    void SetIsBtnEnabled(bool Value);
    bool GetHasModifiedParam() const { return FHasModifiedParam; }

    void Save();
    void SaveImageIcon();
    void Cancel();
    // Puts the snapshot back, with no other step.
    void NoteCancel();

    // The value check of a parameter; false after its message was shown. AValue may be
    // rewritten into the stored form.
    bool CheckParamValue(TCaCompParam* AParam, QString& AValue);
    // Parameter rules.
    bool IsDisabled(TCaCompParam* AParam) const;
    bool CanCopy(TCaCompParam* AParam) const;
    bool CanDelete(TCaCompParam* AParam) const;
    bool CanEditExpr(TCaCompParam* AParam) const;

    void btnAddPropertiesClick() override;
    void btnInsertPropertiesClick() override;
    void btnCopyClick() override;
    void btnPasteClick() override;
    void btnDelPropertiesClick() override;
    void btnEditFormulaClick() override;
    void btnEditPropertyClick() override;
    void btnMoveUpClick() override;
    void btnMoveDownClick() override;
    void cbbSpecCloseUp();
    void cbbCategoryChange();
    void cbbSubClassChange();
    void zdpPropertiesBeforeSetProviderEidtText(TObject* Sender, int ARow, const QString& FieldName, QVariant& Value,
                                                int& HRValue);
    void zdpPropertiesAfterSetProviderEidtText(TObject* Sender, int ARow, const QString& FieldName, QVariant& Value,
                                               int& HRValue);
    void zqgPropertiesEditButtonClick();
    // Applies the enabling of the tool-bar buttons to the selected row.
    void UpdateButtons();
    // The categories of the speciality from the open project's business types, into cbbCategory.
    void FillCategoryCombo(const QString& ASpec);
    // The subclasses of the category (in every speciality), into cbbSubClass; its text stays.
    void FillSubClassCombo(const QString& ACategory);
    // The system numbers offered: those of the speciality in the open project.
    void LoadLoopList(const QString& ASpec);

    // --- What a hosting dialog adds to, or puts in place of, the frame's own handling ---
    // In place of the frame's speciality change.
    std::function<void()> OnSpecCloseUp;
    // After the parameter of that code was deleted.
    std::function<void(const QString& ACode)> OnAfterParamDelete;
    // After the expression editor closed on the parameter of that code, whose expression was
    // AOldExpr; AFromEditButton for the cell's edit button, else the tool bar's "表达式".
    std::function<void(const QString& ACode, const QString& AOldExpr, bool AFromEditButton)> OnAfterExprEdit;

    QAction* acCopy;
    QAction* acPaste;

protected:
    void pmMenuPopup() override;

private:
    TCaProject* Project() const;
    QString ParamExprOf(const QString& ACode) const;
    void Rebind();
    void Recalculate();
    void MarkModified() { FHasModifiedParam = true; }
    void LoadSlst();
    // The expression-editor step on the parameter; true when it changed it.
    bool RunExprEditor(TCaCompParam* AParam);
    void FillClassCombos(TCaBasePrjComp* AComponent);
    void RefillComboKeepingText(QComboBox* ABox, const QStringList& AItems);
    QString LayingDescription(const QString& ACode) const;
    void ApplyComboEnabling();
    void ApplyLayingHeight(const QString& ACode);
    void MoveSelected(int ADelta);
    void AddParameter(bool AInsert);
    void SaveVerticalSubComps(TCaComponent* AComp);
    void ApplyTemplateResultFlags(TCaComponent* AComp);
    bool Refuse(const QString& AMessage);
    // The parameters of the rows whose selected flag is set, in row order.
    QList<TCaCompParam*> SelectedParams() const;
    bool ClipBoardHoldsParams() const;
    void InstallPasteHandler();
    void ClipBoardAfterPasteItemAssign(TObject* ACopySrcItem, TObject* APasteItem);

    // True when a group row is marked: a marked row that is no parameter stops the copy.
    bool GroupRowMarked() const;

    TCaBasePrjComp* FCaComponent = nullptr;
    TCaBasePrjComp* FCaComponentOld = nullptr;
    TCaProject* FCaProject = nullptr;
    std::unique_ptr<TCaComponentMemenTo> FComponentMemenTo;
    QStringList FLoopCodeList;
    QStringList FLoopIDPathList;
    QStringList FCompSetNameList;
    QStringList FCompSetIdList;
    QString FOldCompName;
    qint32 FGridColor = 0;
    QStringList Slst;
    bool FIsBtnEnabled = true;
    bool FHasModifiedParam = false;
    bool FBinding = false;
    // Parameters inserted by the paste in progress, and the row they follow.
    qint32 FPasteLocate = 0;
    // The code of the parameter whose value is being stored.
    QString FSetCode;
    TCaCompParam* FPasteAfter = nullptr;
    // The pipe change handed to the crossing pipes on Save.
    std::unique_ptr<TDataType> FChangeData;
};
