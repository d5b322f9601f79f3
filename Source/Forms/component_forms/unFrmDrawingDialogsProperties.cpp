// TfrmUserCompProperties: the properties frame of the new class wizard.
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaDigitizerParam.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unCaParamTypes.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/unCaLoop.h"
#include "CommForm/compviews/unCaCompParamTreeView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "CommForm/unZephraGridInplaceEdit.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include "Forms/component_forms/unFrmComponentPicture.h"
#include "Forms/component_forms/unFrmDrawingDialogs.h"
#include "Forms/component_forms/unFrmModiExpr.h"
#include "Forms/component_forms/unFrmSysPropertyDlg.h"
#include "Forms/component_forms/unSysOptionCodes.h"
#include <QColorDialog>
#include <QGroupBox>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Shows one component's parameters in a grid and writes each accepted edit straight into that
// component. InitData binds the component and fills the pick lists, while the callbacks wired in
// the constructor decide what a cell shows, offers and accepts. Typed text goes through
// BeforeSetText, which checks or translates it, and then AfterSetText, which recalculates and
// binds the grid again. Dialog and tool bar actions change the parameters directly and finish with
// Rebind. The selection is kept as a raw grid row in FSelectRow, and UpdateButtons derives
// FCaCompParam from it, so code that changes the row or the list calls it afterwards.
const QString FieldCode = QStringLiteral("Code");
const QString FieldParamExpr = QStringLiteral("ParamExpr");
const QString FieldAdjTag = QStringLiteral("AdjTag");
const QString FieldISLock = QStringLiteral("ISLock");
const QString FieldParamResult = QStringLiteral("ParamResult");

bool IsDigitizer(const TCaCompParam* AParam) { return dynamic_cast<const TCaDigitizerParam*>(AParam) != nullptr; }

bool IsColorParam(const TCaCompParam* AParam)
{
    // The type test comes first, so an ordinary parameter that happens to have this code is not
    // taken for the colour, and a null parameter gives false before GetCode is reached.
    return IsDigitizer(AParam) && AParam->GetCode() == ParamCodeDigitizerColor;
}

TCaProject* DocProject() { return dynamic_cast<TCaProject*>(GetDocProject()); }

TCaComponentSetList* SetListOf(TCaProject* AProject)
{
    return AProject ? dynamic_cast<TCaComponentSetList*>(AProject->GetComponentSetList()) : nullptr;
}

} // namespace

TfrmUserCompProperties::TfrmUserCompProperties(QWidget* AParent)
    : TfrmCompPropertiesBase(AParent, QStringLiteral("frmUserCompProperties"), 143)
{
    btnCopy->hide();
    btnPaste->hide();
    grp1->hide();
    zqgProperties->OnGetCellParams = ApplyGridColorRules;

    // Changes only the text handed to the grid; the parameter keeps its expression. The colour
    // shows no number, an empty template name falls back to the component's own name, and a
    // system-number parameter of a non-root component shows the component's GetLoop. Other texts
    // pass through unchanged.
    zdpProperties->OnGetProviderText = [this](TObject*, int ARow, const QString& FieldName, QString& Value, int&) {
        TCaCompParam* param = GetCompParam(ARow);
        if (!param || FieldName != FieldParamExpr)
            return;
        if (IsColorParam(param))
            Value.clear();
        else if (param->GetCode() == ParamCodeCompName && Value.isEmpty() && dynamic_cast<TCaTemplateComponent*>(FCaComponent))
            Value = FCaComponent->GetName();
        else if (IsLoopParamCode(param->GetCode()) && FCaComponent && !FCaComponent->IsRootComp())
            Value = FCaComponent->GetLoop();
    };
    zdpProperties->OnBeforeSetProviderEidtText = [this](TObject*, int ARow, const QString& F, QVariant& V, int& H) {
        BeforeSetText(ARow, F, V, H);
    };
    zdpProperties->OnAfterSetProviderEidtText = [this](TObject*, int, const QString&, QVariant&, int&) { AfterSetText(); };
    // A fixed or locked parameter closes its whole row. The lock column is closed to the editor as
    // well, because OnMouseDown toggles it.
    zqgProperties->OnGetCellCanEdit = [this](TZephraGrid* S, int, int ARow, const QString& F, bool& B) {
        TCaCompParam* param = GetCompParam(S->RawToProviderRow(ARow));
        B = param && !IsFixedParam(param) && F != FieldISLock && F != FieldParamResult && F != FieldCode &&
            !param->GetISLock();
    };
    // A second, narrower test than OnGetCellCanEdit: a system number can pass there and still be
    // read-only here, its values coming from the pick list. For fields not named here B keeps the
    // value it came with.
    zqgProperties->OnGetCellIsReadOnly = [this](TZephraGrid* S, int, int ARow, const QString& F, bool& B) {
        TCaCompParam* param = GetCompParam(S->RawToProviderRow(ARow));
        if (!param)
            return;
        const QString code = param->GetCode();
        if (F == FieldParamExpr)
            B = (code == ParamCodeCompName && FCaComponent && !FCaComponent->IsRootComp()) || IsLoopParamCode(code) ||
                param->GetParamEditType() == etReadOnlyItem || code == ParamCodeDigitizerType;
        else if (F == FieldAdjTag)
            B = param->GetParamType() != ptNumber;
    };
    zqgProperties->OnGetCellButtonStyle = [this](TZephraGrid* S, int, int ARow, const QString& F, TZephraButtonStyle& B) {
        TCaCompParam* param = GetCompParam(S->RawToProviderRow(ARow));
        if (!CommonCellButton(F, param, !FCompSetNameList.isEmpty(), B))
            B = EditTypeButton(param);
    };
    zqgProperties->OnPickListGetOption = [this](TZephraGrid* S, int, int ARow, const QString& F, QStringList& L, quint32& N) {
        N = 20;
        TCaCompParam* param = GetCompParam(S->RawToProviderRow(ARow));
        // The common lists have precedence; the system options are looked up only when
        // CommonPickList does not handle the cell.
        if (CommonPickList(F, param, FLoopCodeList, FCompSetNameList, L))
            return;
        if (param->GetParamEditType() == etCanEditItem || param->GetParamEditType() == etReadOnlyItem)
            L = SysOptionCodes(param->GetDropDownItem());
    };
    InstallCellPainting([this](TCaCompParam* AParam) { return IsFixedParam(AParam); }, [this] { return FGridColor; });
    // Toggles the lock without going through BeforeSetText and AfterSetText, so nothing is
    // recalculated. The buttons are set from the clicked parameter instead of by UpdateButtons,
    // since the selection follows in a queued call and FSelectRow may still name the previous row.
    zqgProperties->OnMouseDown = [this](TZephraBaseGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
        const TGridCoord cell = zqgProperties->MouseCoord(X, Y);
        TCaCompParam* param = GetCompParam(zqgProperties->RawToProviderRow(cell.Y));
        const TZephraColumn* column = zqgProperties->GetColumn(cell.X);
        if (cell.X <= 0 || !param || !column || column->FieldName() != FieldISLock || IsFixedParam(param))
            return;
        param->SetISLock(!param->GetISLock());
        zqgProperties->SetEditorMode(false);
        const bool open = !IsDigitizer(param) && !param->GetISLock();
        btnEditFormula->setEnabled(open);
        btnDelProperties->setEnabled(open);
        zqgProperties->InvalidateGrid();
    };
    zqgProperties->OnEditButtonClick = [this](TZephraGrid*, int, int, const QString& F, QString&, bool&) {
        TCaCompParam* param = GetCaCompParam();
        if (F != FieldParamExpr || !param || !FCaComponent)
            return;
        if (IsColorParam(param)) {
            PickColor();
            return;
        }
        // An open cell editor may hold text not yet stored, so the expression dialog starts from
        // that text rather than from the parameter.
        TZephraGridInplaceEdit* editor = zqgProperties->EditorMode() ? zqgProperties->GetInplaceEditor() : nullptr;
        EditExpression(param, editor ? editor->text() : param->GetParamExpr());
    };
    // With this frame as context object, a queued call still pending when the frame is destroyed
    // is dropped.
    zqgProperties->OnSelectCell = [this](TZephraGrid*, int, int ARow, bool&) {
        // The grid moves its current row after asking.
        QMetaObject::invokeMethod(this, [this, ARow] { SelectRow(ARow); }, Qt::QueuedConnection);
    };
    UpdateButtons();
}

TfrmUserCompProperties::~TfrmUserCompProperties()
{
    frmComponentPicture->BeforeDestroy();
    ReleaseParamView();
}

// Keeps a plain pointer and takes no ownership, so the component must outlive its use here. On
// false the previous binding is left as it was.
bool TfrmUserCompProperties::InitData(TCaBasePrjComp* ACaComponent)
{
    if (!ACaComponent || !FpdvCompParams)
        return false;
    FCaComponent = ACaComponent;
    // The old selection belongs to the previous component and is dropped before the new rows are
    // bound.
    FCaCompParam = nullptr;
    FSelectRow = -1;
    // Null when the component's root is no project; the set names then stay empty and AfterSetText
    // skips the project's observers.
    FCaProject = dynamic_cast<TCaProject*>(ACaComponent->GetRoot());
    Rebind();
    FGridColor = ACaComponent->GetDigitizerColor();
    auto* comp = dynamic_cast<TCaBaseComponent*>(ACaComponent);
    const bool pictures = !ACaComponent->GetLoadSavePath().isEmpty() && comp && comp->GetComponentImage();
    if (pictures)
        frmComponentPicture->InitComponentImage(comp->GetComponentImage(), ACaComponent->GetLoadSavePath(),
                                                ACaComponent->GetGUID(), QStringLiteral("构件"));
    pgcProperties->setTabVisible(pgcProperties->indexOf(tsPicture), pictures);
    // The two lists run in parallel: the code at an index belongs to the ID path at the same
    // index, which BeforeSetText relies on. Clearing both first keeps entries of an earlier
    // component from surviving when no list is found for this speciality.
    FLoopCodeList.clear();
    FLoopIDPathList.clear();
    if (TCaProject* doc = DocProject())
        if (auto* loops = dynamic_cast<TCaLoopList*>(doc->GetLoopList(ACaComponent->GetCompSpec())))
            loops->GetRecordList(FLoopCodeList, FLoopIDPathList);
    FCompSetNameList.clear();
    if (TCaComponentSetList* sets = SetListOf(FCaProject))
        sets->GetOption(FCompSetNameList, ACaComponent);
    UpdateButtons();
    return true;
}

TCaBaseItem* TfrmUserCompProperties::GetSelectItem() const
{
    // Raw row 0 is the title and -1 means nothing has been selected yet.
    if (FSelectRow <= 0)
        return nullptr;
    const int row = zqgProperties->RawToProviderRow(FSelectRow);
    if (row < 0 || row >= zdpProperties->GetRowCount())
        return nullptr;
    return dynamic_cast<TCaBaseItem*>(zdpProperties->GetRowDataObj(row));
}

// Of the digitizer parameters only the colour is open. Name and system number depend on what the
// component permits, and without a component they do not count as fixed. Null counts as fixed.
bool TfrmUserCompProperties::IsFixedParam(TCaCompParam* AParam) const
{
    if (!AParam)
        return true;
    if (IsDigitizer(AParam))
        return AParam->GetCode() != ParamCodeDigitizerColor;
    if (AParam->GetCode() == ParamCodeCompName)
        return FCaComponent && !FCaComponent->CanEditCompName();
    return IsLoopParamCode(AParam->GetCode()) && FCaComponent && !FCaComponent->CanEditCompLoop();
}

// Closes an open cell editor before the rows under it are replaced. Without a component the view
// is bound to null.
void TfrmUserCompProperties::Rebind()
{
    if (zqgProperties->EditorMode())
        zqgProperties->SetEditorMode(false);
    FpdvCompParams->SetDataObject(FCaComponent ? FCaComponent->GetParamList() : nullptr);
    zdpProperties->DataBind();
    zqgProperties->RefreshView();
}

void TfrmUserCompProperties::SelectRow(int ARow)
{
    if (ARow <= 0)
        return;
    FSelectRow = ARow;
    UpdateButtons();
}

// Reads the parameter anew from FSelectRow, so a pointer from before a rebind is not reused. A
// group row or no selection leaves only Add enabled; a locked parameter can still be edited in its
// dialog and moved, but not deleted or given a formula.
void TfrmUserCompProperties::UpdateButtons()
{
    FCaCompParam = dynamic_cast<TCaCompParam*>(GetSelectItem());
    for (QToolButton* b : {btnInsertProperties, btnEditProperty, btnDelProperties, btnEditFormula, btnMoveUp, btnMoveDown})
        b->setEnabled(false);
    btnAddProperties->setEnabled(true);
    if (!FCaCompParam)
        return;
    for (QToolButton* b : {btnInsertProperties, btnEditProperty, btnMoveUp, btnMoveDown})
        b->setEnabled(true);
    const bool open = !IsDigitizer(FCaCompParam) && !FCaCompParam->GetISLock();
    btnEditFormula->setEnabled(open);
    btnDelProperties->setEnabled(open);
}

// The constant false lets a check show its message and fail in one return statement.
bool TfrmUserCompProperties::Refuse(const QString& AMessage)
{
    MessageDlgOwned(AMessage, mtInformation, MsgDlgButtons({mbOK}), this);
    return false;
}

// AValue is rewritten only on success. For the wire count " 3 " is trimmed, parsed and stored as
// "3", while "0" or "abc" is refused and AValue stays as typed. Codes without a rule of their own
// are merely trimmed and accepted.
bool TfrmUserCompProperties::CheckParamValue(TCaCompParam* AParam, QString& AValue)
{
    const QString code = AParam->GetCode();
    const QString text = Trim(AValue);
    if (code == ParamCodeCompName) {
        if (text.isEmpty())
            return Refuse(QStringLiteral("构件名称不能为空！"));
        TCaComponentSetList* sets = SetListOf(DocProject());
        // Without a set list or a component this check is skipped, and any name that is not empty
        // passes.
        if (sets && FCaComponent && !sets->CanChangeCompName(text, FCaComponent->GetCompSpec(), &FCompSetNameList))
            return Refuse(QStringLiteral("构件名称不合法！"));
        AValue = text;
        return true;
    }
    if (code == ParamCodeWireCount) {
        qint32 count = 0;
        if (!TryStrToInt(text, count) || count < 1)
            return Refuse(QStringLiteral("根数要是整数且大于0!"));
        AValue = QString::number(count);
        return true;
    }
    if (code == ParamCodeInnerDia || code == ParamCodeOuterDia) {
        double number = 0;
        if (!TryStrToFloat(text, number) || number <= 0)
            return Refuse(code + QStringLiteral("要是数字且大于0!"));
        AValue = FloatToStr(number);
        return true;
    }
    AValue = text;
    return true;
}

// An AResult of -1 refuses the edit. Fields other than the expression are only trimmed.
void TfrmUserCompProperties::BeforeSetText(int ARow, const QString& AField, QVariant& AValue, int& AResult)
{
    QString text = Trim(AValue.toString());
    AValue = text;
    TCaCompParam* param = GetCompParam(ARow);
    if (AField != FieldParamExpr || !param)
        return;
    if (IsLoopParamCode(param->GetCode())) {
        // The user picks a code but the ID path is stored: with codes A and B, choosing B gives
        // index 1 and so the second path. The match is exact, including case, and an unlisted code
        // is refused without a message.
        const qsizetype at = FLoopCodeList.indexOf(text);
        if (at < 0)
            AResult = -1;
        else
            AValue = FLoopIDPathList.value(at);
        return;
    }
    if (!CheckParamValue(param, text)) {
        AResult = -1;
        return;
    }
    AValue = text;
    // A template's name is its own text beside the parameter: the class takes the name typed.
    if (param->GetCode() == ParamCodeCompName)
        if (auto* temp = dynamic_cast<TCaTemplateComponent*>(FCaComponent))
            temp->SetName(text);
}

void TfrmUserCompProperties::AfterSetText()
{
    if (!FCaComponent)
        return;
    // The order matters: the component is notified, then recalculated, and only then is its colour
    // read, so FGridColor reflects the new state.
    FCaComponent->Notify(nullptr, downMsg);
    FCaComponent->Calc();
    FGridColor = FCaComponent->GetDigitizerColor();
    if (FCaProject)
        FCaProject->NotifyObservers(nullptr);
    // Called while the cell editor closes: the editor is left be.
    FpdvCompParams->SetDataObject(FCaComponent->GetParamList());
    zdpProperties->DataBind();
    zqgProperties->RefreshView();
}

void TfrmUserCompProperties::PickColor()
{
    // The colour number holds red in the lowest byte, then green, then blue, so 255 is pure red.
    // The unsigned copy keeps the shifts free of sign bits.
    const quint32 bgr = quint32(FGridColor);
    dlgColor->setCurrentColor(QColor(int(bgr & 0xFF), int(bgr >> 8 & 0xFF), int(bgr >> 16 & 0xFF)));
    if (dlgColor->exec() != QDialog::Accepted || !FCaComponent)
        return;
    const QColor chosen = dlgColor->selectedColor().isValid() ? dlgColor->selectedColor() : dlgColor->currentColor();
    // Packs in the same byte order: red 255, green 128 and blue 0 give 255 + 128 * 256 = 33023.
    FGridColor = qint32(quint32(chosen.red()) | quint32(chosen.green()) << 8 | quint32(chosen.blue()) << 16);
    // The colour's number, which reads back as the same colour.
    if (TZephraGridInplaceEdit* editor = zqgProperties->EditorMode() ? zqgProperties->GetInplaceEditor() : nullptr)
        editor->setText(QString::number(FGridColor));
    zqgProperties->SetEditorMode(false);
    // Sets the colour on the component directly, so the choice also takes effect when no cell
    // editor was open.
    FCaComponent->SetDigitizerColor(FGridColor);
    zqgProperties->InvalidateGrid();
}

void TfrmUserCompProperties::EditExpression(TCaCompParam* AParam, const QString& AText)
{
    TfrmModiExpr editor(this);
    editor.InitData(FCaComponent, AText, false);
    if (editor.exec() != QDialog::Accepted)
        return;
    QString text = editor.GetExpr();
    const QString code = AParam->GetCode();
    // Only these numeric codes are checked here. A refused value leaves the old expression in
    // place, and the recalculation below still runs.
    if (code == ParamCodeWireCount || code == ParamCodeInnerDia || code == ParamCodeOuterDia) {
        if (CheckParamValue(AParam, text))
            AParam->SetParamExpr(text);
    } else {
        AParam->SetParamExpr(text);
    }
    zqgProperties->SetEditorMode(false);
    FCaComponent->Notify(nullptr, upMsg);
    // When the parameter's root is a project the whole project is recalculated, otherwise just
    // this component.
    if (auto* project = dynamic_cast<TCaProject*>(AParam->GetRoot()))
        project->Calc();
    else
        FCaComponent->Calc();
    Rebind();
}

// --- Tool bar ------------------------------------------------------------------------------------

void TfrmUserCompProperties::AddParameter(bool AInsert)
{
    zqgProperties->SetEditorMode(false);
    if (!FCaComponent)
        return;
    TCaCompParamList* list = FCaComponent->GetParamList();
    TCaCompParam* selected = GetCaCompParam();
    // The new parameter stays owned here until TakeNewParam takes it over; on cancel or refusal it
    // is freed on return. The dialog is declared later and so is destroyed first, never outliving
    // the parameter it edits.
    auto param = std::make_unique<TCaCompParam>();
    param->SetOwner(list);
    TfrmSysPropertyDlg dialog(this);
    dialog.InitData(param.get(), fmpAdd);
    if (dialog.exec() == mrOk && TakeNewParam(list, param, selected, AInsert)) {
        FCaComponent->Calc();
        Rebind();
    }
    UpdateButtons();
}

void TfrmUserCompProperties::btnAddPropertiesClick() { AddParameter(false); }
void TfrmUserCompProperties::btnInsertPropertiesClick()
{
    if (GetCaCompParam())
        AddParameter(true);
}

void TfrmUserCompProperties::btnEditPropertyClick()
{
    zqgProperties->SetEditorMode(false);
    TCaCompParam* param = GetCaCompParam();
    if (!param || !FCaComponent)
        return;
    // The dialog edits the parameter itself, so the old code and type must be saved before it
    // opens.
    const QString oldCode = param->GetCode();
    const TCaParamType oldType = param->GetParamType();
    TfrmSysPropertyDlg dialog(this);
    dialog.InitData(param, fmpEdit);
    if (dialog.exec() != mrOk)
        return;
    // SameText ignores case, so changing "abc" to "ABC" is no rename and triggers neither the
    // notification nor a recalculation. A real rename is announced before Calc runs; a mere change
    // of type only recalculates.
    if (!SameText(oldCode, param->GetCode()))
        param->ParamCodeChangedNotify(nullptr, oldCode, param->GetCode(), upMsg);
    if (!SameText(oldCode, param->GetCode()) || oldType != param->GetParamType()) {
        FCaComponent->Notify(nullptr, downMsg);
        FCaComponent->Calc();
    }
    Rebind();
    UpdateButtons();
}

void TfrmUserCompProperties::btnDelPropertiesClick()
{
    zqgProperties->SetEditorMode(false);
    TCaCompParam* param = GetCaCompParam();
    // Digitizer and locked parameters are refused here too, whatever state the button is in.
    if (!param || !FCaComponent || IsDigitizer(param) || param->GetISLock())
        return;
    if (MessageDlgOwned(QStringLiteral("确定要删除该参数？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo}), this) != mrYes)
        return;
    // Cleared before the removal so that GetCaCompParam cannot hand out the removed parameter
    // while Remove and Calc run. UpdateButtons later picks up whatever now stands in the selected
    // row.
    FCaCompParam = nullptr;
    FCaComponent->GetParamList()->Remove(param);
    FCaComponent->Calc();
    Rebind();
    UpdateButtons();
}

void TfrmUserCompProperties::btnEditFormulaClick()
{
    TCaCompParam* param = GetCaCompParam();
    if (!param || !FCaComponent || IsDigitizer(param) || param->GetISLock())
        return;
    TZephraGridInplaceEdit* editor = zqgProperties->EditorMode() ? zqgProperties->GetInplaceEditor() : nullptr;
    EditExpression(param, editor ? editor->text() : param->GetParamExpr());
}

// The neighbour is sought by grid row but the move is made by list index, since group rows take up
// grid rows as well. With a group in provider row 0 and parameters in rows 1 and 2, moving row 2
// up moves list index 1 to 0. At the edge of a group the neighbour is no parameter and nothing
// moves.
void TfrmUserCompProperties::MoveSelected(int ADelta)
{
    zqgProperties->SetEditorMode(false);
    const int row = zqgProperties->RawToProviderRow(FSelectRow);
    TCaCompParam* param = GetCompParam(row);
    TCaCompParam* other = GetCompParam(row + ADelta);
    if (!param || !other || !FCaComponent)
        return;
    TCaCompParamList* list = FCaComponent->GetParamList();
    const int from = list->IndexOf(param);
    const int to = list->IndexOf(other);
    if (from < 0 || to < 0)
        return;
    const int col = zqgProperties->Col();
    list->Move(from, to);
    Rebind();
    // Follows the moved parameter to its new row, turned back into a raw row after the rebind, so
    // that repeated clicks keep moving the same one.
    FSelectRow = zqgProperties->ProviderToRawRow(row + ADelta);
    zqgProperties->MoveColRow(col, FSelectRow, true, true);
    UpdateButtons();
}

void TfrmUserCompProperties::btnMoveUpClick() { MoveSelected(-1); }
void TfrmUserCompProperties::btnMoveDownClick() { MoveSelected(1); }
