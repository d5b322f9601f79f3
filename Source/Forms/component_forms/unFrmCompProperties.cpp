/*
 * Edits one component's parameters, classification and pictures directly on the live object.
 * InitData binds the component and, when asked to, takes a memento; changes made afterwards are
 * noted with MarkModified. A cell edit passes a before-handler that checks and converts the text
 * and an after-handler that applies the consequences, with FSetCode carrying the parameter's code
 * between them. Save passes the changes on to dependent components and recalculates the project,
 * while Cancel restores the memento and drops the empty sets that arose since binding. FBinding
 * marks the time in which combo boxes are filled by code, so that their signals change no
 * component.
 */
#include "Forms/component_forms/unFrmCompProperties.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaComponentMemenTo.h"
#include "BusiModel/components/unCaDigitizerParam.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unCaParamTypes.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unCaUnitExchanger.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/unCaLoop.h"
#include "CommForm/compviews/unCaCompParamTreeView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unCaRowGlyphs.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/base/unCaItemClipBoardIntf.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include "Forms/component_forms/unFrmComponentPicture.h"
#include "Forms/component_forms/unFrmModiExpr.h"
#include "Forms/component_forms/unFrmPropertyDlg.h"
#include "Forms/component_forms/unSysOptionCodes.h"
#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString FieldCode = QStringLiteral("Code");
const QString FieldParamExpr = QStringLiteral("ParamExpr");
const QString FieldAdjTag = QStringLiteral("AdjTag");
const QString FieldISLock = QStringLiteral("ISLock");
const QString FieldParamResult = QStringLiteral("ParamResult");
const QString FieldNotes = QStringLiteral("Notes");
const QString CodeHasTrap = QStringLiteral("是否带存水弯");
const QString CodeTrapLength = QStringLiteral("存水弯长度");
const QString CodeVertChannel = QStringLiteral("是否竖直通道");
const QString CodeWallThickness = QStringLiteral("管道壁厚H");
const QString CodeInsulation = QStringLiteral("保温厚度");
const QString No = QStringLiteral("否");
const QString OtherFloorName = QStringLiteral("其它层");
const QString VirtualPipe = QStringLiteral("虚拟管道");

bool IsDigitizer(const TCaCompParam* AParam) { return dynamic_cast<const TCaDigitizerParam*>(AParam) != nullptr; }

bool IsFloorLayCode(const QString& ACode) { return ACode == LayCodeFC || ACode == LayCodeFE; }

TCaComponentSetList* SetListOf(TCaProject* AProject)
{
    return AProject ? dynamic_cast<TCaComponentSetList*>(AProject->GetComponentSetList()) : nullptr;
}

} // namespace

TfrmCompProperties::TfrmCompProperties(QWidget* AParent)
    : TfrmCompPropertiesBase(AParent, QStringLiteral("frmCompProperties"), 143), FChangeData(std::make_unique<TDataType>())
{
    acCopy = pmMenu->addAction(QStringLiteral("复制"));
    pmMenu->addSeparator();
    acPaste = pmMenu->addAction(QStringLiteral("粘贴"));
    connect(acCopy, &QAction::triggered, this, [this] { btnCopyClick(); });
    connect(acPaste, &QAction::triggered, this, [this] { btnPasteClick(); });
    // A picture the user added is a change, which Save then writes; the picture frame's own
    // handler has run by now.
    connect(frmComponentPicture->actPicAdd, &QAction::triggered, this, [this] {
        if (frmComponentPicture->GetOutFIsPicModify())
            MarkModified();
    });
    connect(frmComponentPicture->actThumbAdd, &QAction::triggered, this, [this] {
        if (frmComponentPicture->GetOutFIsThumbModify())
            MarkModified();
    });
    connect(frmComponentPicture->actIconAdd, &QAction::triggered, this, [this] {
        if (frmComponentPicture->GetOutFIsIconModify())
            MarkModified();
    });
    // The image is refreshed each time its page is opened, so it follows changes made on the other
    // pages.
    connect(pgcProperties, &QTabWidget::currentChanged, this, [this](int AIndex) {
        if (pgcProperties->widget(AIndex) == tsPicture)
            frmComponentPicture->RefreshComponentImage();
    });
    // This box reports user choices only. The two below use currentTextChanged, which also fires
    // when code fills them, and so depend on the FBinding test in their handlers.
    connect(cbbSpec, QOverload<int>::of(&QComboBox::activated), this, [this] { cbbSpecCloseUp(); });
    connect(cbbCategory, &QComboBox::currentTextChanged, this, [this] { cbbCategoryChange(); });
    connect(cbbSubClass, &QComboBox::currentTextChanged, this, [this] { cbbSubClassChange(); });
    // Opening or closing a group moves other rows under the current one.
    zdpProperties->OnAfterSetProviderRowExpanded = [this](TObject*, int, int&, int&) {
        // Queued, so that the buttons are judged after the provider has finished moving its rows
        // and not halfway through.
        QMetaObject::invokeMethod(this, [this] { UpdateButtons(); }, Qt::QueuedConnection);
    };
    zqgProperties->OnGetCellParams = ApplyGridColorRules;
    FpdvCompParams->OnBeforeDataItemBind = [this](TObject* AItem, bool& CanBind) {
        auto* param = dynamic_cast<TCaCompParam*>(AItem);
        if (!param) {
            CanBind = false;
        } else if (param->GetCode() == ParamCodeOverHeight) {
            // The over-height parameter ignores its checked flag: it appears by the project type
            // in the survey, and not for virtual pipes or crossing components. Without a project
            // or survey it stays out.
            TCaProject* project = Project();
            auto* survey = project ? project->GetPrjSurvey() : nullptr;
            const QString name = FCaComponent ? FCaComponent->GetName() : QString();
            CanBind = survey && survey->GetPrjType() == QStringLiteral("V2.7.0版本及以后") && name != VirtualPipe &&
                      name != QStringLiteral("跨越组合构件");
        } else {
            CanBind = param->GetIsChecked();
        }
    };

    zdpProperties->OnGetProviderText = [this](TObject*, int ARow, const QString& FieldName, QString& Value, int&) {
        TCaCompParam* param = GetCompParam(ARow);
        if (!param || FieldName != FieldParamExpr)
            return;
        // The description after a laying mode is for display only. The row being edited gets the
        // bare code, so the editor does not start with text that is no part of the value. The
        // colour row shows no text at all.
        if (param->GetCode() == ParamCodeLayMode &&
            !(zqgProperties->EditorMode() && zqgProperties->RawToProviderRow(zqgProperties->Row()) == ARow))
            Value = param->GetParamExpr() + LayingDescription(param->GetParamExpr());
        else if (IsDigitizer(param) && param->GetCode() == ParamCodeDigitizerColor)
            Value.clear();
    };
    zdpProperties->OnBeforeSetProviderEidtText = [this](TObject* S, int R, const QString& F, QVariant& V, int& H) {
        zdpPropertiesBeforeSetProviderEidtText(S, R, F, V, H);
    };
    zdpProperties->OnAfterSetProviderEidtText = [this](TObject* S, int R, const QString& F, QVariant& V, int& H) {
        zdpPropertiesAfterSetProviderEidtText(S, R, F, V, H);
    };
    zqgProperties->OnGetCellCanEdit = [this](TZephraGrid* S, int, int ARow, const QString& F, bool& B) {
        // The grid counts raw rows while GetCompParam counts provider rows, so each grid handler
        // has to convert first. The provider handlers above already receive provider rows.
        TCaCompParam* param = GetCompParam(S->RawToProviderRow(ARow));
        // The lock column opens no editor because a mouse click toggles it in OnMouseDown. Code
        // and result are display only.
        if (!param || IsDisabled(param) || F == FieldCode || F == FieldParamResult || F == FieldISLock) {
            B = false;
            return;
        }
        const QString code = param->GetCode();
        // The spacing needs both support and clamp calculation switched on, and the trap fields
        // need a trap. IsDisabled holds the same conditions, so a change has to be made in both
        // places.
        if (F == FieldParamExpr && code == ParamCodeSpacing &&
            (ParamExprOf(ParamCodeCalcSupport) == No || ParamExprOf(ParamCodeCalcClamp) == No))
            B = false;
        else if (F == FieldParamExpr && (code == ParamCodeTrapType || code == CodeTrapLength) && ParamExprOf(CodeHasTrap) == No)
            B = false;
        else
            B = !param->GetISLock();
    };
    zqgProperties->OnGetCellIsReadOnly = [this](TZephraGrid* S, int, int ARow, const QString& F, bool& B) {
        TCaCompParam* param = GetCompParam(S->RawToProviderRow(ARow));
        if (!param)
            return;
        const QString code = param->GetCode();
        // The name can be typed only on a root component. Most of the codes named below also stand
        // in the drop-down list of OnGetCellButtonStyle: their value is picked, not typed. The
        // adjustment tag is open to number parameters alone.
        if (F == FieldParamExpr && code == ParamCodeCompName)
            B = FCaComponent && !FCaComponent->IsRootComp();
        else if (F == FieldParamExpr &&
                 (IsLoopParamCode(code) || param->GetParamEditType() == etReadOnlyItem ||
                  QStringList{ParamCodeDigitizerType, ParamCodeWiringForm, ParamCodeInstallPos, ParamCodeCalcSupport,
                              ParamCodeCalcClamp, ParamCodeOverHeight, CodeVertChannel, CodeHasTrap}
                      .contains(code)))
            B = true;
        else if (F == FieldAdjTag)
            B = param->GetParamType() != ptNumber;
    };
    zqgProperties->OnGetCellButtonStyle = [this](TZephraGrid* S, int, int ARow, const QString& F, TZephraButtonStyle& B) {
        TCaCompParam* param = GetCompParam(S->RawToProviderRow(ARow));
        // CommonCellButton has the first word. The lines below read param without a test and so
        // rely on it having answered for a row without a parameter.
        if (CommonCellButton(F, param, !FCompSetNameList.isEmpty(), B))
            return;
        if (QStringList{ParamCodeCalcSupport, ParamCodeCalcClamp, CodeVertChannel, ParamCodeOverHeight, CodeHasTrap,
                        ParamCodeWiringForm, ParamCodeInstallPos, ParamCodeCraft}
                .contains(param->GetCode()))
            B = tgbsDropDown;
        else
            B = EditTypeButton(param);
    };
    zqgProperties->OnPickListGetOption = [this](TZephraGrid* S, int, int ARow, const QString& F, QStringList& L, quint32& N) {
        N = 20;
        TCaCompParam* param = GetCompParam(S->RawToProviderRow(ARow));
        const QString code = param ? param->GetCode() : QString();
        if (CommonPickList(F, param, FLoopCodeList, FCompSetNameList, L)) {
            // The component's present system number is offered even when the loop list no longer
            // holds it, so opening the list does not hide the current value.
            const QString own = param && F == FieldParamExpr ? param->GetParamResult() : QString();
            if (IsLoopParamCode(code) && !own.isEmpty() && !L.contains(own))
                L << own;
        } else if (QStringList{ParamCodeCalcSupport, ParamCodeCalcClamp, ParamCodeFloorCountLinked, CodeVertChannel,
                               ParamCodeOverHeight, CodeHasTrap}
                       .contains(code)) {
            L = QStringList{QStringLiteral("是"), No};
        } else if (code == ParamCodeWiringForm) {
            L = QStringList{QStringLiteral("管内穿线"), QStringLiteral("线槽配线"), QStringLiteral("其它")};
        } else if (code == ParamCodeInstallPos) {
            L = QStringList{QStringLiteral("吸顶"), QStringLiteral("吊顶"), QStringLiteral("其它")};
        } else if (code == ParamCodeCraft) {
            L = QStringList{QStringLiteral("焊铜"), QStringLiteral("压铜"), QStringLiteral("压铝")};
        } else if (param->GetParamEditType() == etCanEditItem || param->GetParamEditType() == etReadOnlyItem) {
            // Laying modes are listed together with their description. The before-handler cuts a
            // picked entry at the first bracket, so only the code is stored.
            L = SysOptionCodes(param->GetDropDownItem());
            if (code == ParamCodeLayMode)
                for (QString& entry : L)
                    entry += LayingDescription(entry);
        }
    };
    InstallCellPainting([this](TCaCompParam* AParam) { return IsDisabled(AParam); }, [this] { return FGridColor; });
    zqgProperties->OnMouseDown = [this](TZephraBaseGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
        const TGridCoord cell = zqgProperties->MouseCoord(X, Y);
        TCaCompParam* param = GetCompParam(zqgProperties->RawToProviderRow(cell.Y));
        // Column 0 and rows without a parameter are left alone.
        if (cell.X <= 0 || !param)
            return;
        const TZephraColumn* column = zqgProperties->GetColumn(cell.X);
        const QString field = column ? column->FieldName() : QString();
        // A click in the lock column switches the lock at once. The editor is closed because a
        // locked parameter must not stay open for input, and the edit button follows the new
        // state.
        if (field == FieldISLock && !IsDisabled(param)) {
            param->SetISLock(!param->GetISLock());
            zqgProperties->SetEditorMode(false);
            btnEditProperty->setEnabled(!param->GetISLock() && FIsBtnEnabled);
            MarkModified();
        }
        if (IsDigitizer(param) || param->GetISLock()) {
            btnEditFormula->setEnabled(false);
            btnDelProperties->setEnabled(false);
        } else {
            // The formula button depends on the column that was clicked as well: it is offered
            // only for a click into the expression.
            btnEditFormula->setEnabled(CanEditExpr(param) && field == FieldParamExpr);
            btnDelProperties->setEnabled(CanDelete(param));
        }
        zqgProperties->InvalidateGrid();
    };
    zqgProperties->OnEditButtonClick = [this](TZephraGrid*, int, int, const QString& F, QString&, bool&) {
        if (F == FieldParamExpr)
            zqgPropertiesEditButtonClick();
    };
    // The grid calls this while the selection is still being decided. UpdateButtons reads the
    // current row, so it is queued until the move is complete.
    zqgProperties->OnSelectCell = [this](TZephraGrid*, int, int, bool&) { QMetaObject::invokeMethod(this, [this] { UpdateButtons(); }, Qt::QueuedConnection); };
    UpdateButtons();
}

TfrmCompProperties::~TfrmCompProperties() { BeforeDestroy(); }

void TfrmCompProperties::BeforeDestroy()
{
    // Hooks that lead back into this frame go first: the clipboard holds a paste handler for it,
    // and the view shows the component's parameters. The plain pointers are cleared last.
    frmComponentPicture->BeforeDestroy();
    if (ICaItemClipBoard* clip = TCaItemClipBoardAccess::Get())
        clip->ReleasePasteItemHandler(this);
    ReleaseParamView();
    FComponentMemenTo.reset();
    FCaComponent = nullptr;
    FCaComponentOld = nullptr;
    FCaProject = nullptr;
}

void TfrmCompProperties::pmMenuPopup()
{
    acCopy->setEnabled(btnCopy->isEnabled());
    acPaste->setEnabled(btnPaste->isEnabled());
}

TCaProject* TfrmCompProperties::Project() const
{
    // A component whose root is no project still gets its lists from the open document's project.
    // Save and Cancel use FCaProject itself and so leave that other project alone.
    return FCaProject ? FCaProject : dynamic_cast<TCaProject*>(GetDocProject());
}

void TfrmCompProperties::SetIsBtnEnabled(bool Value)
{
    FIsBtnEnabled = Value;
    ApplyComboEnabling();
    UpdateButtons();
}

bool TfrmCompProperties::InitData(TCaBasePrjComp* AComponent, bool ABackFlag, bool AEditCompType)
{
    if (!AComponent || !FpdvCompParams)
        return false;
    // Stays set until the combos are filled and the grid is bound; without it, filling the
    // category box would write its texts into the component.
    FBinding = true;
    FCaComponent = AComponent;
    FCaProject = dynamic_cast<TCaProject*>(AComponent->GetRoot());
    // The sets that exist now. Cancel compares against this list to find those created during
    // editing.
    FCompSetIdList.clear();
    if (TCaComponentSetList* sets = SetListOf(FCaProject))
        sets->GetCompSetIdList(&FCompSetIdList);
    // Only a binding with ABackFlag records a state to return to. The memento has to be taken
    // here, before any edit reaches the component.
    if (ABackFlag) {
        FComponentMemenTo = std::make_unique<TCaComponentMemenTo>();
        FComponentMemenTo->MemenTo(AComponent);
        FCaComponentOld = AComponent;
    }
    // SaveVerticalSubComps needs the name from before editing to tell which sub-components still
    // follow this one.
    FOldCompName = AComponent->GetName();
    grp1->setVisible(AEditCompType);
    FGridColor = AComponent->GetDigitizerColor();
    cbbFloor->clear();
    cbbFloor->addItem(Trim(AComponent->GetFloor()).isEmpty() ? QStringLiteral("其它") : AComponent->GetFloor());
    cbbFloor->setEnabled(false);
    FillClassCombos(AComponent);
    ApplyComboEnabling();
    auto* comp = dynamic_cast<TCaBaseComponent*>(AComponent);
    // Pictures need both a folder to load from and an image object; otherwise the page is taken
    // away.
    if (!AComponent->GetLoadSavePath().isEmpty() && comp && comp->GetComponentImage()) {
        CompleteComponentImages(AComponent);
        frmComponentPicture->InitComponentImage(comp->GetComponentImage(), AComponent->GetLoadSavePath(),
                                                AComponent->GetGUID(), QStringLiteral("构件"));
    } else {
        // Only hidden here: a host that hid the page keeps it hidden.
        pgcProperties->setTabVisible(pgcProperties->indexOf(tsPicture), false);
    }
    LoadLoopList(AComponent->GetCompSpec());
    // These names serve twice: as the pick list for the component name and as an argument of the
    // name check in CheckParamValue.
    FCompSetNameList.clear();
    if (TCaComponentSetList* sets = SetListOf(Project()))
        sets->GetOption(FCompSetNameList, AComponent);
    FCompSetNameList.removeAll(QStringLiteral("跨越组合构件"));
    InstallPasteHandler();
    // Must come before Rebind, because the text of the laying mode row is composed from Slst as
    // soon as the grid reads it.
    LoadSlst();
    Rebind();
    FBinding = false;
    UpdateButtons();
    return true;
}

// Fills two parallel lists: the number at index i belongs to the ID path at index i. Edits
// translate one into the other by index, so neither may be sorted or filtered alone. An object of
// another type leaves both as they were.
bool TfrmCompProperties::InitLoopList(TObject* ALoopList)
{
    auto* loops = dynamic_cast<TCaLoopList*>(ALoopList);
    if (!loops)
        return false;
    FLoopCodeList.clear();
    FLoopIDPathList.clear();
    loops->GetRecordList(FLoopCodeList, FLoopIDPathList);
    return true;
}

void TfrmCompProperties::LoadLoopList(const QString& ASpec)
{
    // Emptied first, so that a speciality without loops does not go on offering those of the
    // previous one.
    FLoopCodeList.clear();
    FLoopIDPathList.clear();
    if (TCaProject* project = Project())
        InitLoopList(project->GetLoopList(ASpec));
}

void TfrmCompProperties::LoadSlst() { (void)LayingModeNameValues(Slst); }

QString TfrmCompProperties::LayingDescription(const QString& ACode) const { return LayingModeValue(Slst, ACode); }

void TfrmCompProperties::ApplyComboEnabling()
{
    bool enabled = FIsBtnEnabled;
    auto* comp = dynamic_cast<TCaComponent*>(FCaComponent);
    if (FCaComponent) {
        // A component nested in another takes its classification from its place there, so the
        // boxes are locked, except on a root component or under an owner of the note type.
        auto* owner = dynamic_cast<TCaBaseComponent*>(FCaComponent->GetOwner());
        if (owner && dynamic_cast<TCaBaseComponent*>(owner) && owner->GetDigitizerType() != tdtNote && !FCaComponent->IsRootComp())
            enabled = false;
        // Crossing pipes and components that stem from a system component are locked whatever
        // their owner is.
        if ((comp && comp->GetIsCrossingPipe()) || FCaComponent->GetFromSysComp())
            enabled = false;
    }
    for (QComboBox* box : {cbbSpec, cbbCategory, cbbSubClass})
        box->setEnabled(enabled);
}

void TfrmCompProperties::Rebind()
{
    // The editor is closed before its parameter list is exchanged. The after-handler repeats the
    // other steps without this one, since it runs while the editor is closing by itself.
    if (zqgProperties->EditorMode())
        zqgProperties->SetEditorMode(false);
    FpdvCompParams->SetDataObject(FCaComponent ? FCaComponent->GetParamList() : nullptr);
    zdpProperties->DataBind();
    zqgProperties->RefreshView();
}

void TfrmCompProperties::Recalculate()
{
    if (!FCaComponent)
        return;
    // The notification goes down to dependent items before the component calculates. Only this
    // component is calculated; Save and RunExprEditor take on the whole project.
    FCaComponent->Notify(nullptr, downMsg);
    FCaComponent->Calc();
}

QString TfrmCompProperties::ParamExprOf(const QString& ACode) const
{
    return FCaComponent ? FCaComponent->GetParamList()->GetParamExprByCode(ACode) : QString();
}

TCaCompParam* TfrmCompProperties::GetSelectItem() const
{
    return GetCompParam(zqgProperties->RawToProviderRow(zqgProperties->Row()));
}

// --- Rules -------------------------------------------------------------------------------------

bool TfrmCompProperties::IsDisabled(TCaCompParam* AParam) const
{
    // No parameter counts as disabled, so handlers can pass the result of GetCompParam straight
    // in.
    if (!AParam)
        return true;
    const QString code = AParam->GetCode();
    // A parameter belongs to a list and the list to a component. The rules ask that component, and
    // fall back on the bound one when the chain does not lead to any.
    auto* list = dynamic_cast<TCaBaseItem*>(AParam->GetOwner());
    auto* owner = dynamic_cast<TCaBasePrjComp*>(list ? list->GetOwner() : nullptr);
    if (!owner)
        owner = FCaComponent;
    // Of the digitizer's own parameters only the colour can be changed.
    if (IsDigitizer(AParam))
        return code != ParamCodeDigitizerColor;
    // The name always counts as an input of the set: whether it may change decides alone.
    if (code == ParamCodeCompName)
        return owner && !owner->CanEditCompName();
    if (IsLoopParamCode(code) && owner && !owner->CanEditCompLoop())
        return true;
    if (code == ParamCodeLocation && owner && !owner->CanEditLocation())
        return true;
    if (code == ParamCodeWiringForm && FCaComponent && !FCaComponent->IsRootComp())
        return true;
    if (code == ParamCodeSpacing && (ParamExprOf(ParamCodeCalcSupport) == No || ParamExprOf(ParamCodeCalcClamp) == No))
        return true;
    if ((code == ParamCodeTrapType || code == CodeTrapLength) && ParamExprOf(CodeHasTrap) == No)
        return true;
    // Reached only when no rule above has decided; a parameter of input type pitInput is then
    // closed.
    return AParam->GetParamInputType() == pitInput;
}

bool TfrmCompProperties::CanCopy(TCaCompParam* AParam) const
{
    // AParam must not be null here, nor in the two rules that follow. Names, locations and loop
    // numbers are not copied, as each belongs to one particular component.
    const QString code = AParam->GetCode();
    return code != ParamCodeCompName && code != ParamCodeLocation && !IsDigitizer(AParam) && !IsDisabled(AParam) &&
           !IsLoopParamCode(code);
}

bool TfrmCompProperties::CanDelete(TCaCompParam* AParam) const
{
    const QString code = AParam->GetCode();
    // Tested for the button and again in btnDelPropertiesClick, because the selection can change
    // between the two.
    return code != ParamCodeCompName && !IsLoopParamCode(code) && AParam->GetParamInputType() != pitInput &&
           AParam->GetParamInputType() != pitDispose && !IsDisabled(AParam) && FIsBtnEnabled;
}

bool TfrmCompProperties::CanEditExpr(TCaCompParam* AParam) const
{
    return !IsLoopParamCode(AParam->GetCode()) && FIsBtnEnabled && !IsDisabled(AParam);
}

void TfrmCompProperties::UpdateButtons()
{
    // Everything starts switched off and is then allowed step by step. A locked or digitizer
    // parameter thus keeps the formula and delete buttons off without a branch of its own.
    for (QToolButton* b : {btnAddProperties, btnEditProperty, btnInsertProperties, btnDelProperties, btnEditFormula})
        b->setEnabled(false);
    TCaCompParam* param = GetSelectItem();
    // Marked rows take precedence; without any, the current row is the one that would be copied.
    QList<TCaCompParam*> collected = SelectedParams();
    if (collected.isEmpty() && param)
        collected << param;
    bool copy = FIsBtnEnabled && !GroupRowMarked();
    // A single parameter that cannot be copied bars the whole selection, so a copy is never
    // partial.
    for (TCaCompParam* p : collected)
        copy = copy && CanCopy(p);
    btnCopy->setEnabled(copy);
    btnPaste->setEnabled(param && FIsBtnEnabled && ClipBoardHoldsParams());
    if (!param) {
        btnMoveUp->setEnabled(false);
        btnMoveDown->setEnabled(false);
        return;
    }
    const int row = zqgProperties->RawToProviderRow(zqgProperties->Row());
    btnAddProperties->setEnabled(FIsBtnEnabled);
    btnInsertProperties->setEnabled(FIsBtnEnabled);
    btnEditProperty->setEnabled(!param->GetISLock() && !IsDisabled(param) && FIsBtnEnabled);
    // A move needs a parameter in the neighbouring row. At either end, or next to a row that holds
    // none, GetCompParam gives null and the button stays off.
    btnMoveUp->setEnabled(FIsBtnEnabled && GetCompParam(row - 1));
    btnMoveDown->setEnabled(FIsBtnEnabled && GetCompParam(row + 1));
    if (!IsDigitizer(param) && !param->GetISLock()) {
        btnEditFormula->setEnabled(CanEditExpr(param));
        btnDelProperties->setEnabled(CanDelete(param));
    }
}

// --- Tool bar ------------------------------------------------------------------------------------

void TfrmCompProperties::AddParameter(bool AInsert)
{
    zqgProperties->SetEditorMode(false);
    if (!FCaComponent)
        return;
    TCaCompParamList* list = FCaComponent->GetParamList();
    TCaCompParam* selected = GetSelectItem();
    // The new parameter is owned here until the list accepts it, and a cancelled dialog frees it
    // on return. Its owner is set beforehand, so the dialog works on a parameter that already
    // knows its list.
    auto param = std::make_unique<TCaCompParam>();
    param->SetOwner(list);
    TfrmPropertyDlg dialog(this);
    dialog.InitData(param.get(), fmpAdd);
    const bool ok = dialog.exec() == mrOk;
    if (ok) {
        (void)TakeNewParam(list, param, selected, AInsert);
        // An emptied pointer means that the list has taken the parameter over. If it is still set,
        // nothing was added and there is nothing to calculate.
        if (!param) {
            FCaComponent->Calc();
            Rebind();
        }
    }
    // An insert counts as a change even when the dialog was cancelled.
    if ((ok && !param) || AInsert)
        MarkModified();
    UpdateButtons();
}

void TfrmCompProperties::btnAddPropertiesClick() { AddParameter(false); }
void TfrmCompProperties::btnInsertPropertiesClick() { AddParameter(true); }

void TfrmCompProperties::btnEditPropertyClick()
{
    zqgProperties->SetEditorMode(false);
    TCaCompParam* param = GetSelectItem();
    if (!param || !FCaComponent)
        return;
    // The dialog edits the parameter in place, so code and type are noted first for comparison
    // afterwards.
    const QString oldCode = param->GetCode();
    const TCaParamType oldType = param->GetParamType();
    TfrmPropertyDlg dialog(this);
    dialog.InitData(param, fmpEdit);
    if (dialog.exec() != mrOk)
        return;
    // The comparison ignores case, so changing only the case of a code is no rename. On a real
    // rename the old and new codes are announced before the recalculation, so that it meets them
    // already updated.
    if (!SameText(oldCode, param->GetCode())) {
        param->ParamCodeChangedNotify(nullptr, oldCode, param->GetCode(), upMsg);
        Recalculate();
    } else if (oldType != param->GetParamType()) {
        Recalculate();
    }
    if (auto* comp = dynamic_cast<TCaComponent*>(FCaComponent))
        comp->CompSummaryParamChanged();
    Rebind();
    MarkModified();
    UpdateButtons();
}

void TfrmCompProperties::btnDelPropertiesClick()
{
    zqgProperties->SetEditorMode(false);
    TCaCompParam* param = GetSelectItem();
    if (!param || !FCaComponent || !CanDelete(param))
        return;
    if (MessageDlgOwned(QStringLiteral("确定要删除该参数？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo}), this) != mrYes)
        return;
    // Copied while the parameter still exists: after Remove it must not be read, yet the callback
    // at the end needs its code.
    const QString code = param->GetCode();
    FCaComponent->GetParamList()->Remove(param);
    FCaComponent->Calc();
    Rebind();
    UpdateButtons();
    MarkModified();
    if (OnAfterParamDelete)
        OnAfterParamDelete(code);
}

void TfrmCompProperties::MoveSelected(int ADelta)
{
    zqgProperties->SetEditorMode(false);
    const int row = zqgProperties->RawToProviderRow(zqgProperties->Row());
    TCaCompParam* param = GetCompParam(row);
    TCaCompParam* other = GetCompParam(row + ADelta);
    if (!param || !other || !FCaComponent)
        return;
    TCaCompParamList* list = FCaComponent->GetParamList();
    // Grid rows and list positions differ, since the row filter leaves parameters out. Rows 2 and
    // 3 may stand at positions 2 and 5, so the positions are looked up and not computed from the
    // row.
    const int from = list->IndexOf(param);
    const int to = list->IndexOf(other);
    if (from < 0 || to < 0)
        return;
    const int col = zqgProperties->Col();
    list->Move(from, to);
    Rebind();
    // The selection moves along with the parameter, so repeated clicks carry the same one further.
    zqgProperties->MoveColRow(col, zqgProperties->ProviderToRawRow(row + ADelta), true, true);
    UpdateButtons();
    MarkModified();
}

void TfrmCompProperties::btnMoveUpClick() { MoveSelected(-1); }
void TfrmCompProperties::btnMoveDownClick() { MoveSelected(1); }

void TfrmCompProperties::btnEditFormulaClick()
{
    zqgProperties->SetEditorMode(false);
    TCaCompParam* param = GetSelectItem();
    if (!param || !FCaComponent)
        return;
    // Code and old expression are copied because a new name can replace the parameter list and
    // param with it. The callback runs after a cancelled editor too, so a host has to compare the
    // values; its last argument is false here and true for the button in the cell.
    const QString code = param->GetCode();
    const QString old = param->GetParamExpr();
    RunExprEditor(param);
    if (OnAfterExprEdit)
        OnAfterExprEdit(code, old, false);
}

bool TfrmCompProperties::RunExprEditor(TCaCompParam* AParam)
{
    TCaCompParam* param = AParam;
    TfrmModiExpr editor(this);
    editor.setWindowTitle(QStringLiteral("编辑表达式"));
    editor.InitData(FCaComponent, param->GetParamExpr(), false);
    if (editor.exec() != QDialog::Accepted)
        return false;
    // CheckParamValue may rewrite this text, for instance a count typed with spaces around it
    // becomes the bare number. What is stored is the checked form, and a refused text leaves the
    // parameter untouched.
    QString text = editor.GetExpr();
    if (!CheckParamValue(param, text))
        return false;
    // A new name may replace the parameter list, this parameter among it.
    param->SetParamExpr(text);
    // From here on param is not read again. The change is reported upwards, and the whole project
    // is calculated when there is one, as other components may depend on it.
    FCaComponent->Notify(nullptr, upMsg);
    if (TCaProject* project = Project())
        project->Calc();
    else
        FCaComponent->Calc();
    MarkModified();
    Rebind();
    return true;
}

void TfrmCompProperties::zqgPropertiesEditButtonClick()
{
    TCaCompParam* param = GetSelectItem();
    if (!param || !FCaComponent)
        return;
    // The colour parameter alone opens the colour dialog; every other one gets the expression
    // editor and returns from this branch.
    if (!IsDigitizer(param) || param->GetCode() != ParamCodeDigitizerColor) {
        zqgProperties->SetEditorMode(false);
        const QString code = param->GetCode();
        const QString old = param->GetParamExpr();
        auto* comp = dynamic_cast<TCaComponent*>(FCaComponent);
        // RunExprEditor stands first in the condition, so it runs for every code. The rest only
        // decides whether a confirmed installation height updates the over-height state, which
        // slanted lines are exempt from.
        if (RunExprEditor(param) && code == ParamCodeInstallHeight && comp &&
            !(comp->GetDigitizerType() == tdtLines && comp->GetCompDirect() == cdSlant))
            comp->NotifySetIsOverHeight();
        if (OnAfterExprEdit)
            OnAfterExprEdit(code, old, true);
        return;
    }
    // The low byte is red, the next green, the third blue: 0x8040FF gives red 255, green 64 and
    // blue 128.
    const quint32 bgr = quint32(FGridColor);
    dlgColor->setCurrentColor(QColor(int(bgr & 0xFF), int(bgr >> 8 & 0xFF), int(bgr >> 16 & 0xFF)));
    // The component is tested again because the dialog runs its own event loop, in which the
    // binding can be released.
    if (dlgColor->exec() != QDialog::Accepted || !FCaComponent)
        return;
    const QColor chosen = dlgColor->selectedColor().isValid() ? dlgColor->selectedColor() : dlgColor->currentColor();
    // The colour's number, which reads back as the same colour.
    FGridColor = qint32(quint32(chosen.red()) | quint32(chosen.green()) << 8 | quint32(chosen.blue()) << 16);
    zqgProperties->SetEditorMode(false);
    FCaComponent->SetDigitizerColor(FGridColor);
    MarkModified();
    zqgProperties->InvalidateGrid();
}

// --- Classification ------------------------------------------------------------------------------
// Each change marks the frame modified, so that Cancel gives the classification back.

void TfrmCompProperties::cbbSpecCloseUp()
{
    // A host that installs this handler replaces the built-in one completely: the component, the
    // category list and the loops are then its business.
    if (OnSpecCloseUp) {
        OnSpecCloseUp();
        return;
    }
    const QString text = Trim(cbbSpec->currentText());
    if (FBinding || !FCaComponent || text == FCaComponent->GetCompSpec())
        return;
    // The component changes first, then the lists that depend on the speciality. The category text
    // is kept over the refill, so the category itself is not altered by this step.
    FCaComponent->SetCompSpec(text);
    FillCategoryCombo(text);
    LoadLoopList(text);
    MarkModified();
}

void TfrmCompProperties::RefillComboKeepingText(QComboBox* ABox, const QStringList& AItems)
{
    // Refilling changes no component's classification.
    const bool binding = FBinding;
    // The previous value is put back at the end and not simply false, because InitData also comes
    // through here and needs the flag to stay set.
    FBinding = true;
    const QString text = ABox->currentText();
    ABox->clear();
    ABox->addItems(AItems);
    // An editable box takes any text back. One that is not editable selects it only if it is in
    // the new list.
    ABox->setCurrentText(text);
    FBinding = binding;
}

void TfrmCompProperties::FillCategoryCombo(const QString& ASpec)
{
    QStringList list;
    if (TCaProject* project = Project())
        if (TCaCompBusiType* types = project->GetCompBusiType())
            types->GetCompCategoryList(ASpec, list);
    RefillComboKeepingText(cbbCategory, list);
}

void TfrmCompProperties::FillSubClassCombo(const QString& ACategory)
{
    QStringList list;
    if (TCaProject* project = Project())
        if (TCaCompBusiType* types = project->GetCompBusiType())
            types->GetCompSubClassList(ACategory, list);
    RefillComboKeepingText(cbbSubClass, list);
}

void TfrmCompProperties::FillClassCombos(TCaBasePrjComp* AComponent)
{
    TCaProject* project = Project();
    TCaCompBusiType* types = project ? project->GetCompBusiType() : nullptr;
    QStringList specs;
    if (types)
        types->GetCompSpecList(specs);
    // A speciality unknown to the project is added for display, so the index looked up below is
    // always found.
    if (!specs.contains(AComponent->GetCompSpec()))
        specs << AComponent->GetCompSpec();
    cbbSpec->clear();
    cbbSpec->addItems(specs);
    cbbSpec->setCurrentIndex(int(specs.indexOf(AComponent->GetCompSpec())));
    // Cleared before the refill, because RefillComboKeepingText would otherwise carry over the
    // text of the previously bound component. The caller must have set FBinding, as clearing
    // already fires the change signal.
    cbbCategory->clear();
    FillCategoryCombo(AComponent->GetCompSpec());
    cbbCategory->setCurrentText(AComponent->GetCompCategory());
    cbbSubClass->clear();
    FillSubClassCombo(AComponent->GetCompCategory());
    cbbSubClass->setCurrentText(AComponent->GetCompSubClass());
}

void TfrmCompProperties::cbbCategoryChange()
{
    const QString text = Trim(cbbCategory->currentText());
    // The comparison with the component's own value also stops signals that bring nothing new, so
    // the frame is not marked modified without a change.
    if (FBinding || !FCaComponent || text == FCaComponent->GetCompCategory())
        return;
    FCaComponent->SetCompCategory(text);
    FillSubClassCombo(text);
    MarkModified();
}

void TfrmCompProperties::cbbSubClassChange()
{
    const QString text = Trim(cbbSubClass->currentText());
    if (FBinding || !FCaComponent || text == FCaComponent->GetCompSubClass())
        return;
    FCaComponent->SetCompSubClass(text);
    MarkModified();
}

// --- Value checks and consequences ------------------------------------------------------------

bool TfrmCompProperties::Refuse(const QString& AMessage)
{
    // Always gives false, so that a check can show its message and fail in one return statement.
    MessageDlgOwned(AMessage, mtInformation, MsgDlgButtons({mbOK}), this);
    return false;
}

// Decides by the parameter's code, not by its type. For counts, angles and heights AValue is
// replaced by the text of the parsed number; codes without a rule are accepted as they are. The
// grid and the expression editor share it, so both enforce the same limits.
bool TfrmCompProperties::CheckParamValue(TCaCompParam* AParam, QString& AValue)
{
    const QString code = AParam->GetCode();
    const QString text = Trim(AValue);
    double number = 0;
    if (code == ParamCodeCompName) {
        if (text.isEmpty())
            return Refuse(QStringLiteral("构件名称不能为空！"));
        TCaComponentSetList* sets = SetListOf(Project());
        // The name must be allowed within the component's speciality. Without a project or a bound
        // component only the test for an empty name applies.
        if (sets && FCaComponent && !sets->CanChangeCompName(text, FCaComponent->GetCompSpec(), &FCompSetNameList))
            return Refuse(QStringLiteral("同专业已存在相同的构件名称，构件名称不合法！"));
        return true;
    }
    if (code == ParamCodeWireCount) {
        qint32 count = 0;
        if (!TryStrToInt(text, count) || count < 1)
            return Refuse(QStringLiteral("根数要是整数且大于0!"));
        return true;
    }
    // Zero is refused along with negative values, and a formula does not pass either: the text
    // itself must read as a number.
    if (QStringList{ParamCodeInnerDia, ParamCodeOuterDia, ParamCodeNominalDia, CodeWallThickness, CodeInsulation}.contains(code)) {
        if (!TryStrToFloat(text, number) || number <= 0)
            return Refuse(code + QStringLiteral("要是数字且大于0!"));
        return true;
    }
    if (code == ParamCodeSpacing) {
        if (!TryStrToFloat(text, number) || number <= 0)
            return Refuse(QStringLiteral("间距要是数字且大于0!"));
        return true;
    }
    if (code == ParamCodeCount) {
        qint32 count = 0;
        if (!TryStrToInt(text, count) || count < 1)
            return Refuse(QStringLiteral("个数要是整数且大于0!"));
        AValue = QString::number(count);
        return true;
    }
    if (code == ParamCodeHorAngle) {
        if (!TryStrToFloat(text, number))
            return Refuse(QStringLiteral("水平夹角请输入-90至90之间的数字!"));
        // Rounded to two decimals before the range test, so that no stored value can reach the
        // limit: 89.996 becomes 90 and is refused, 89.994 becomes 89.99 and passes. Both limits
        // are excluded.
        number = RoundTo(number, -2);
        if (number <= -90 || number >= 90)
            return Refuse(QStringLiteral("水平夹角请输入-90至90之间的数字！"));
        AValue = FloatToStr(number);
        return true;
    }
    // Heights have no lower limit: zero and negative values are accepted, as long as they are
    // numbers.
    if (code == ParamCodeEndHeight || code == ParamCodeStartHeight || code == ParamCodeInstallHeight) {
        if (!TryStrToFloat(text, number))
            return Refuse(code + QStringLiteral("请输入数字!"));
        AValue = FloatToStr(number);
        return true;
    }
    return true;
}

void TfrmCompProperties::zdpPropertiesBeforeSetProviderEidtText(TObject*, int ARow, const QString& FieldName,
                                                                QVariant& Value, int& HRValue)
{
    QString text = Trim(Value.toString());
    Value = text;
    TCaCompParam* param = GetCompParam(ARow);
    // Cleared before anything else, so that an edit in another column cannot leave an old code for
    // the after-handler.
    FSetCode.clear();
    if (FieldName != FieldParamExpr || !param)
        return;
    const QString code = param->GetCode();
    FSetCode = code;
    if (IsLoopParamCode(code)) {
        // The cell shows a system number but the parameter stores the loop's ID path, found at the
        // same index of the parallel list.
        const qsizetype at = FLoopCodeList.indexOf(text);
        // A text that is no listed system number would store a path to nothing: the old value stays.
        if (at < 0)
            HRValue = -1;
        else
            Value = FLoopIDPathList.value(at);
        return;
    }
    // A negative HRValue tells the provider to reject the value.
    if (!CheckParamValue(param, text))
        HRValue = -1;
    // Removes the description that the pick list appended: a text such as X(abc) is stored as X.
    if (code == ParamCodeLayMode && text.contains(QLatin1Char('(')))
        text = text.left(text.indexOf(QLatin1Char('(')));
    auto* comp = dynamic_cast<TCaComponent*>(FCaComponent);
    // Components spanned by this one need to know what changed. The old name, diameter and
    // material have to be read here, before the new name is stored; the after-handler adds the new
    // values and Save sends both.
    if (code == ParamCodeCompName && comp && !comp->GetSpanCompIDPathList().isEmpty()) {
        TCaCompParamList* params = comp->GetParamList();
        FChangeData->OldCompName = params->GetParamResultByCode(ParamCodeCompName);
        FChangeData->OldDiameter = StrToFloatDef(params->GetParamResultByCode(ParamCodeNominalDia), 0);
        FChangeData->OldTextures = params->GetParamResultByCode(ParamCodeRunPipeMaterial);
        FChangeData->DefExpr = text;
        FChangeData->AllChange = false;
    }
    Value = text;
}

void TfrmCompProperties::ApplyLayingHeight(const QString& ACode)
{
    // The cast is not tested here: the caller must have made sure that the bound object is a
    // TCaComponent.
    auto* comp = dynamic_cast<TCaComponent*>(FCaComponent);
    comp->NotifyResetTrenchesExpr();
    // The height follows the laying mode for components drawn as lines; others only have their
    // trench expressions reset.
    if (comp->GetDigitizerType() != tdtLines)
        return;
    TCaCompParam* height = comp->GetParamList()->GetItemByCode(ParamCodeInstallHeight);
    if (!height)
        return;
    ICaFloor* floor = comp->GetCompFloor();
    // The floor named 其它层 is treated like no floor at all, so its height is not used.
    const bool onFloor = floor && floor->GetFloorName() != OtherFloorName;
    double value = GetLayTypeDefaultInstallHeight(ACode, onFloor);
    // Modes other than the two floor-laid ones put a line at the height of its floor. That height
    // is in metres and is converted to the parameter's unit: 3 m becomes 3000 for millimetres. In
    // the remaining cases the default for the laying mode stands.
    if (!IsFloorLayCode(ACode) && onFloor) {
        const QString units = height->GetUnits();
        const QString metre = QStringLiteral("m");
        // The exchanger is used only if it knows this pair of units; otherwise the fixed
        // conversion rate applies.
        const double factor = UnitExchanger && UnitExchanger->MatchUnits(metre, units)
                                  ? UnitExchanger->UnitsExchange(metre, units)
                                  : UnitConvertRate(metre, units);
        value = floor->GetHeight() * factor;
    }
    height->SetParamExpr(FloatToStr(value));
    // The over-height state is derived from the result, so the recalculation has to come before
    // the notification.
    Recalculate();
    comp->NotifySetIsOverHeight();
}

void TfrmCompProperties::zdpPropertiesAfterSetProviderEidtText(TObject*, int ARow, const QString& FieldName, QVariant&,
                                                               int&)
{
    if (!FCaComponent)
        return;
    FGridColor = FCaComponent->GetDigitizerColor();
    if (FieldName == FieldParamExpr) {
        // The row's parameter may be gone: a new name can replace the whole parameter list. Only
        // a store that skipped the check asks the row.
        QString code = FSetCode;
        // Taken once and cleared, so that a later store cannot act on this code again.
        FSetCode.clear();
        if (code.isEmpty())
            if (TCaCompParam* param = GetCompParam(ARow))
                code = param->GetCode();
        if (code.isEmpty())
            return;
        auto* comp = dynamic_cast<TCaComponent*>(FCaComponent);
        if (code == ParamCodeCompName && comp)
            ApplyTemplateResultFlags(comp);
        // Completes the record begun in the before-handler. By now the name is stored, so the
        // results read here are those that go with it.
        if (code == ParamCodeCompName && comp && !comp->GetSpanCompIDPathList().isEmpty()) {
            TCaCompParamList* params = comp->GetParamList();
            FChangeData->NewDiameter = StrToFloatDef(params->GetParamResultByCode(ParamCodeNominalDia), 0);
            FChangeData->NewTextures = params->GetParamResultByCode(ParamCodeRunPipeMaterial);
            FChangeData->CompName = comp->GetName();
            FChangeData->ConnectMode = params->GetParamResultByCode(QStringLiteral("连接方式"));
        }
        // At most one of these branches runs: renamed air outlets announce that vertical pipes may
        // be needed or not, a laying mode sets the height, and a height typed by hand updates the
        // over-height state.
        if (code == ParamCodeCompName && comp && comp->GetCompSpec() == QStringLiteral("通风空调") &&
            comp->GetCompCategory() == QStringLiteral("风口")) {
            comp->NotifyVerticalPipeNeedChanged(QString(), true);
        } else if (code == ParamCodeLayMode && comp) {
            ApplyLayingHeight(ParamExprOf(code));
        } else if (code == ParamCodeInstallHeight && comp) {
            Recalculate();
            if (!(comp->GetDigitizerType() == tdtLines && comp->GetCompDirect() == cdSlant))
                comp->NotifySetIsOverHeight();
        }
    }
    // Applies to every column, since an adjustment tag or a changed lock can also alter results.
    Recalculate();
    MarkModified();
    // Called while the cell editor closes: the view takes the list again, the editor is left be.
    FpdvCompParams->SetDataObject(FCaComponent->GetParamList());
    zdpProperties->DataBind();
    zqgProperties->RefreshView();
    if (FCaProject)
        FCaProject->NotifyObservers(nullptr);
}

// A new name may bind the component to another set: the results its template shows are the
// ones the component shows.
void TfrmCompProperties::ApplyTemplateResultFlags(TCaComponent* AComp)
{
    auto* set = dynamic_cast<TCaComponentSet*>(AComp->GetComponentSet());
    TCaTemplateComponent* temp = set ? set->GetCurrentTemplate() : nullptr;
    // Without a set or a current template the component keeps the results it shows now.
    if (!temp)
        return;
    QList<TObject*> results;
    TCaCompParamList* params = temp->GetParamList();
    // The collected entries still belong to the template; the list only points to them for the
    // update that follows.
    for (int i = 0; i < params->Count(); ++i)
        if (TCaCompParam* p = params->GetParam(i); p->GetGroup() == ParamGroupCalcResult)
            results << p;
    AComp->UpdateParamList(results);
    AComp->UpdateCompSummary(true, true);
}

// --- Save and cancel -----------------------------------------------------------------------------

void TfrmCompProperties::SaveVerticalSubComps(TCaComponent* AComp)
{
    TCaProject* project = Project();
    if (!project)
        return;
    // Spaces are removed from both names before they are compared, so A 1 and A1 count as the same
    // name.
    const QString oldName = QString(FOldCompName).remove(QLatin1Char(' '));
    TCaCompParamList* params = AComp->GetParamList();
    for (const QString& path : AComp->GetVerticalSubCompList()) {
        auto* sub = dynamic_cast<TCaComponent*>(project->FindItemByIDPath(path));
        // A sub-component that was given a name of its own keeps it.
        if (!sub || sub == AComp || QString(sub->GetName()).remove(QLatin1Char(' ')) != oldName)
            continue;
        // Has to follow the comparison above, which needs the sub-component's old name.
        sub->SetName(AComp->GetName());
        for (const QString& code : {ParamCodeSysNumber, ParamCodeLoop}) {
            const QString expr = params->GetParamExprByCode(code);
            // The expression is looked up among the system numbers and the matching path is
            // stored, as in the before-handler. An empty, unchanged or unlisted number leaves the
            // sub-component's own value in place.
            const qsizetype at = FLoopCodeList.indexOf(expr);
            if (!Trim(expr).isEmpty() && expr != sub->GetParamList()->GetParamExprByCode(code) && at >= 0)
                sub->GetParamList()->SetParamExpr(code, FLoopIDPathList.value(at));
        }
        // The wire count is handed down only if the parent has one whose input type is not
        // pitCommon.
        if (TCaCompParam* count = params->GetItemByCode(ParamCodeWireCount); count && count->GetParamInputType() != pitCommon)
            sub->GetParamList()->SetParamExpr(ParamCodeWireCount, count->GetParamExpr());
        sub->ReGetResvlen();
    }
}

void TfrmCompProperties::Save()
{
    // Without a modification nothing is written or calculated, so confirming an untouched page has
    // no effect on the project.
    if (!FHasModifiedParam || !FCaComponent)
        return;
    auto* comp = dynamic_cast<TCaComponent*>(FCaComponent);
    if (comp)
        SaveVerticalSubComps(comp);
    // A subclass entered here becomes known to the project under its speciality and category, and
    // can be offered for other components.
    if (FCaProject)
        if (TCaCompBusiType* types = FCaProject->GetCompBusiType())
            types->AddCompSubClass(FCaComponent->GetCompSpec(), FCaComponent->GetCompCategory(),
                                   FCaComponent->GetCompSubClass());
    if (!FCaComponent->GetLoadSavePath().isEmpty() && frmComponentPicture->GetComponentImage())
        frmComponentPicture->UpdateComponentImage(FCaComponent->GetLoadSavePath());
    if (comp)
        comp->NotifySpanCompChange(comp->GetIDPath(), *FChangeData, true, QString());
    if (FCaProject) {
        if (comp)
            FCaComponent->Notify(nullptr, upMsg);
        // Observers are told last, so that whatever they redraw comes from the new results.
        FCaProject->Calc();
        FCaProject->NotifyObservers(nullptr);
    }
}

// Unlike Save it does not ask for a modification, and it writes pictures only: parameters are
// neither passed on nor recalculated.
void TfrmCompProperties::SaveImageIcon()
{
    if (FCaComponent && !FCaComponent->GetLoadSavePath().isEmpty() && frmComponentPicture->GetComponentImage())
        frmComponentPicture->UpdateComponentImage(FCaComponent->GetLoadSavePath());
    if (FCaProject)
        FCaProject->NotifyObservers(nullptr);
}

void TfrmCompProperties::Cancel()
{
    // Done even if nothing was modified, because the picture frame has to let go in either case.
    frmComponentPicture->BeforeDestroy();
    if (!FHasModifiedParam)
        return;
    if (FComponentMemenTo && FCaComponentOld) {
        // The memento is used once and then dropped, so a second Cancel cannot restore the old
        // state over later work.
        FComponentMemenTo->RestoreTo(FCaComponentOld);
        FComponentMemenTo.reset();
    }
    if (!FCaProject)
        return;
    // Runs after the restore, since only sets that are empty by then are removed. Counting down
    // keeps the remaining indices valid while entries are deleted.
    if (TCaComponentSetList* sets = SetListOf(FCaProject))
        for (int i = sets->Count() - 1; i >= 0; --i) {
            TCaComponentSet* set = sets->GetSet(i);
            // Both conditions are needed: an empty set that was there before editing stays, and so
            // does a new one that is in use.
            if (!FCompSetIdList.contains(set->GetID()) && set->Count() == 0)
                sets->Delete(i);
        }
    // The restored component becomes the current one again, or none if it is not a TCaComponent.
    if (TCaComponentList* comps = FCaProject->GetCaComponentList())
        comps->SetCurrentCaComponent(dynamic_cast<TCaComponent*>(FCaComponentOld));
    FCaProject->Calc();
    FCaProject->NotifyObservers(nullptr);
}

void TfrmCompProperties::NoteCancel()
{
    // Restores whether or not a change was marked, and leaves the project alone: no sets are
    // removed, nothing is recalculated and no observer is told. A caller that needs this has to do
    // it or use Cancel.
    frmComponentPicture->BeforeDestroy();
    if (FComponentMemenTo && FCaComponentOld)
        FComponentMemenTo->RestoreTo(FCaComponentOld);
    FComponentMemenTo.reset();
}
