// The legend dialog's rows linked to library sets, the project sets composed from them, and OK.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/expressions/unCaCompSysInputView.h"
#include "BusiModel/foundation/regexpr/unRegExpr.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include "Drawing/recognition/forms/unCaTxt2Expr.h"
#include "Drawing/recognition/unCaCADMainEquipmentMsg.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/recognition/unCaMainLineCompSet.h"
#include "Drawing/view/fmLibrarySetLink.h"
#include "Drawing/view/fmPickCADMainEquipmentMsg.h"
#include "Drawing/view/fmPickLineGranularitySet.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unFrmCompSetProperties.h"
#include "CommForm/compviews/unCaCompSetPageView.h"
#include "Forms/component_forms/unFrmSelCompSetView.h"
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QTableWidget>

namespace {

const QString GName = QStringLiteral("构件名称");
const QString GModel = QStringLiteral("规格型号");
const QString GHeight = QStringLiteral("安装高度(mm)");

void Inform(const QString& AText) { MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

bool Ask(const QString& AText) { return MessageDlg(AText, mtConfirmation, MsgDlgButtons({mbYes, mbNo})) == mrYes; }

// The height column may hold one of these words instead of a number. They say where a component is
// mounted, so they are stored as its position and not as its height.
bool IsPositionWord(const QString& AText)
{
    return AText == QStringLiteral("其它") || AText == QStringLiteral("吸顶") || AText == QStringLiteral("吊顶");
}

// The name is tried before the code, so a parameter whose name matches wins over one whose code
// does. Null if neither matches.
TCaCompParam* ParamNamed(const TCaCompParamList& AList, const QString& AName)
{
    int i = AList.IndexOfName(AName);
    if (i < 0)
        i = AList.IndexOfCode(AName);
    return i >= 0 ? AList.GetParam(i) : nullptr;
}

void SetParamAndDefault(TCaCompParam& AParam, const QString& AExpr)
{
    AParam.SetParamExpr(AExpr);
    AParam.SetDefExpr(AExpr);
}

// The height rule on one template's parameters.
void ApplyTemplateHeight(TCaCompParamList& AList, const QString& AHeight)
{
    // Without a height parameter nothing is written, not even a position word, and an empty text
    // leaves the template's own values in place.
    TCaCompParam* height = ParamNamed(AList, QStringLiteral("安装高度"));
    if (!height || AHeight.isEmpty())
        return;
    // With a position parameter the text goes to one of the two: "吸顶" to the position, "1500" to
    // the height.
    if (TCaCompParam* position = ParamNamed(AList, QStringLiteral("安装部位"))) {
        SetParamAndDefault(IsPositionWord(AHeight) ? *position : *height, AHeight);
        return;
    }
    double v = 0;
    // Without a position parameter a word has nowhere to go, so just a number is accepted: "1500"
    // is written and "吸顶" is dropped.
    if (TryStrToFloat(AHeight, v))
        SetParamAndDefault(*height, AHeight);
}

} // namespace

// Finds the first column of each role, with -1 for a missing one. The quiet form shows no message
// and returns true even if the name column is missing or doubled, so its callers test the indexes
// themselves. The loud form guarantees a name column when it returns true.
bool TfrmPickCADMainEquipmentMsg::CheckRoles(int& AName, int& AModel, int& AHeight, bool AQuiet) const
{
    AName = AModel = AHeight = -1;
    int names = 0, models = 0, heights = 0;
    for (int c = 0; c < WorkColCount(); ++c) {
        const QString role = Role(c);
        if (role.compare(GName, Qt::CaseInsensitive) == 0 && names++ == 0)
            AName = c;
        else if (role.compare(GModel, Qt::CaseInsensitive) == 0 && models++ == 0)
            AModel = c;
        else if (role.compare(GHeight, Qt::CaseInsensitive) == 0 && heights++ == 0)
            AHeight = c;
    }
    if (AQuiet)
        return true;
    const QString message = names == 0  ? QStringLiteral("没有设置构件名称一列，请设置！")
                            : names > 1  ? QStringLiteral("构件名称只能有一列！")
                            : models > 1 ? QStringLiteral("规格型号只能有一列！")
                            : heights > 1 ? QStringLiteral("安装高度只能有一列！")
                                          : QString();
    if (message.isEmpty())
        return true;
    Inform(message);
    return false;
}

// Remembers the last library set picked. With nothing selected now, the earlier one is returned;
// null means that none has been picked yet.
TCaSysComponentSet* TfrmPickCADMainEquipmentMsg::PickedLibrarySet()
{
    if (TCaSysComponentSet* set = frmSelCompSetView->GetSelectCompSet())
        FNewCaSysComponentSet = set;
    return FNewCaSysComponentSet;
}

// Linked means three things together: the flag, a caption and the library object. LinkRow sets
// them as a group.
bool TfrmPickCADMainEquipmentMsg::RowLinked(int ADataRow) const
{
    const TCaWorkRow* row = Row(ADataRow);
    return row && row->GetIsRelation() && !row->GetSubClass().isEmpty() && row->CompSetObj;
}

TCaSysComponentSet* TfrmPickCADMainEquipmentMsg::RowLibrarySet(int ADataRow) const
{
    return RowLinked(ADataRow) ? dynamic_cast<TCaSysComponentSet*>(Row(ADataRow)->CompSetObj) : nullptr;
}

// An unlinked row may have a set object too, so callers that want composed sets come through here,
// where such a row gives null.
TCaComponentSet* TfrmPickCADMainEquipmentMsg::RowCompSet(int ADataRow) const
{
    return RowLinked(ADataRow) ? Row(ADataRow)->NewCompSet() : nullptr;
}

// The two grid columns after the work columns show the link: "1" or nothing for the flag, then the
// library set's caption.
void TfrmPickCADMainEquipmentMsg::ShowRowLinks()
{
    const int isRelation = GridColumn(WorkColCount());
    for (int r = 0; r < DataRowCount(); ++r) {
        const TCaWorkRow* row = Row(r);
        if (!row)
            continue;
        if (QTableWidgetItem* item = FGrid->item(r + 1, isRelation))
            item->setText(row->GetIsRelation() ? QStringLiteral("1") : QString());
        if (QTableWidgetItem* item = FGrid->item(r + 1, isRelation + 1))
            item->setText(row->GetSubClass());
    }
}

// Shows a row's set in the property frame. Callers pass -1 to empty the frame, for there is no
// such row.
void TfrmPickCADMainEquipmentMsg::ShowRowSet(int ADataRow)
{
    // An unlinked row's own set is empty and nameless: the frame is emptied for it.
    TCaComponentSet* set = Row(ADataRow) ? Row(ADataRow)->NewCompSet() : nullptr;
    if (set && !set->GetName().isEmpty())
        frmTempCompSetProperties->InitData(set);
    else
        frmTempCompSetProperties->Clear();
    // Automatic naming is offered just for a set whose template has a naming rule. Without one, or
    // with the box unchecked, the hook is let go, so that it does not rename whatever the frame
    // shows next.
    const bool rule = frmTempCompSetProperties->GetCompSet() && frmTempCompSetProperties->DataView()->HasRule();
    chkAutoName->setVisible(rule);
    if (!rule || !chkAutoName->isChecked())
        ReleaseAutoNameHook();
}

// Null leaves the picker showing what it did before.
void TfrmPickCADMainEquipmentMsg::ShowLibrarySet(TCaSysComponentSet* ASet)
{
    if (ASet)
        ShowLibrarySetInPicker(*frmSelCompSetView, ASet, FDataObj);
}

void TfrmPickCADMainEquipmentMsg::ReleaseAutoNameHook() { FAutoNameHook.Release(); }

void TfrmPickCADMainEquipmentMsg::chkAutoNameClick()
{
    // Whoever turns naming off empties the one slot.
    FAutoNameHook.Clear();
    TCaCompSysInputView* view = frmTempCompSetProperties->DataView();
    if (chkAutoName->isChecked() && frmTempCompSetProperties->GetCompSet() && view) {
        // Compared afterwards so that the row is written just if the rule gave a different name; a
        // change of case alone does not count.
        const QString old = frmTempCompSetProperties->GetCompName();
        view->SetAutoName();
        frmTempCompSetProperties->zqgParamExpr->RefreshView();
        if (frmTempCompSetProperties->GetCompName().compare(old, Qt::CaseInsensitive) != 0)
            TakeFrameIntoRow();
        // The callback runs later, when the box may be unchecked or the frame empty, so it tests
        // both again before naming.
        FAutoNameHook.Hold([this] {
            if (!chkAutoName->isChecked() || !frmTempCompSetProperties->DataView())
                return;
            frmTempCompSetProperties->DataView()->SetAutoName();
            frmTempCompSetProperties->zqgParamExpr->RefreshView();
            TakeFrameIntoRow();
        });
    }
    frmTempCompSetProperties->zqgParamExpr->RefreshView();
}

// One naming run for a row outside the hook. The frame must be showing that very set, as the name
// is computed from the frame's data. TakeFrameIntoRow writes to the current row, so ADataRow has
// to be the current one.
void TfrmPickCADMainEquipmentMsg::NamingPass(int ADataRow)
{
    TCaComponentSet* set = RowCompSet(ADataRow);
    if (!chkAutoName->isChecked() || !set || frmTempCompSetProperties->GetCompSet() != set)
        return;
    const QString old = frmTempCompSetProperties->GetCompName();
    frmTempCompSetProperties->DataView()->SetAutoName();
    if (frmTempCompSetProperties->GetCompName().compare(old, Qt::CaseInsensitive) != 0)
        TakeFrameIntoRow();
    frmTempCompSetProperties->zqgParamExpr->RefreshView();
}

// Carries the frame's values back into the current row: first the parameters into its set, then
// name and model into both the set and the cells, so that table and set agree.
void TfrmPickCADMainEquipmentMsg::TakeFrameIntoRow()
{
    const int row = CurrentDataRow();
    int name = -1, model = -1, height = -1;
    (void)CheckRoles(name, model, height, true);
    TCaTemplateParamList* list = frmTempCompSetProperties->TemplateParamList();
    TCaComponentSet* set = RowCompSet(row);
    // The frame may still hold another row's set. Without this test that set's values would be
    // written into the current row.
    if (name < 0 || !list || !set || frmTempCompSetProperties->GetCompSet() != set)
        return;
    set->UpdateAllSysInputParam(list);
    set->SetName(list->GetParamExpr());
    SetCellText(row, name, list->GetParamExpr());
    if (model >= 0) {
        set->SetCompModel(list->GetCompModel());
        SetCellText(row, model, list->GetCompModel());
    }
}

// Checks a new name against the sets of the linked rows and then those of the project, exactly and
// with case. The first clash is reported and ends the search. Without a project just the rows are
// compared.
bool TfrmPickCADMainEquipmentMsg::FrameNameAccepted(const QString& AName) const
{
    if (AName.isEmpty()) {
        MessageDlg(QStringLiteral("名称不能为空!"), mtError, MsgDlgButtons({mbOK}));
        return false;
    }
    for (int r = 0; r < DataRowCount(); ++r)
        if (const TCaComponentSet* set = RowCompSet(r); set && set->GetName() == AName) {
            Inform(QStringLiteral("已有和[") + AName + QStringLiteral("]同名的临时工程构件类，请重新命名!"));
            return false;
        }
    auto* sets = FDataObj ? dynamic_cast<TCaComponentSetList*>(FDataObj->GetComponentSetList()) : nullptr;
    for (int k = 0; sets && k < sets->Count(); ++k)
        if (sets->GetSet(k)->GetName() == AName) {
            Inform(QStringLiteral("已有和[") + AName + QStringLiteral("]同名的工程构件类，请重新命名!"));
            return false;
        }
    return true;
}

// Writes the height into each template of the set and recalculates that template afterwards, so
// that expressions depending on the height follow it.
void TfrmPickCADMainEquipmentMsg::ApplyHeight(TCaComponentSet& ASet, const QString& AHeight)
{
    for (int t = 0; t < ASet.GetTemplateCount(); ++t)
        if (TCaTemplateComponent* tc = ASet.GetTemplateComponent(t)) {
            ApplyTemplateHeight(*tc->GetParamList(), AHeight);
            RecalcParamList(*tc->GetParamList());
        }
}

// Ties a row to a library set and builds its own set from it at once. Both callers empty the frame
// beforehand and refresh the link columns once after their last row.
void TfrmPickCADMainEquipmentMsg::LinkRow(int ADataRow, TCaSysComponentSet* ALibrary)
{
    TCaWorkRow* row = Row(ADataRow);
    if (!row)
        return;
    // These three must be set before ComposeRowSet is called, which finds the library set through
    // RowLinked and would otherwise return without doing anything.
    row->SetSubClass(LibrarySetCaption(ALibrary));
    row->SetIsRelation(true);
    row->CompSetObj = ALibrary;
    // The tick has served its purpose as a selection, so a later apply does not include this row
    // again by itself.
    if (QTableWidgetItem* tick = FGrid->item(ADataRow + 1, 1))
        tick->setCheckState(Qt::Unchecked);
    ComposeRowSet(ADataRow);
}

// Builds a temporary project set from the library set, lays the row's name, model and height over
// it, and gives its contents to the row's own set. A row that is not linked is left alone.
void TfrmPickCADMainEquipmentMsg::ComposeRowSet(int ADataRow)
{
    TCaSysComponentSet* library = RowLibrarySet(ADataRow);
    if (!library)
        return;
    auto set = std::make_unique<TCaComponentSet>();
    set->SetOwner(FDataObj ? FDataObj->GetComponentSetList() : nullptr);
    // The library's contents come first, so that the row's values written below are not
    // overwritten by them.
    set->AssignSysCompSet(library);
    set->SetIsMainEquipment(true);
    set->SetCompColor(qint32(TColorBuild::GetRandomColor()));
    int name = -1, model = -1, height = -1;
    (void)CheckRoles(name, model, height, true);
    set->SetName(name >= 0 ? Cell(ADataRow, name) : QString());
    // Written back from the set, so that the cell shows the name as the set holds it.
    if (name >= 0)
        SetCellText(ADataRow, name, set->GetName());
    const QString modelText = model >= 0 ? Cell(ADataRow, model) : QString();
    set->SetCompModel(modelText);
    const QString heightText = height >= 0 ? Cell(ADataRow, height) : QString();
    if (!heightText.isEmpty()) {
        // The set itself stores a word as its position and other text as its height. The templates
        // get their values separately in the loop below.
        if (IsPositionWord(heightText))
            set->SetInstallPosition(heightText);
        else
            set->SetInstallHeight(heightText);
    }
    for (int t = 0; t < set->GetTemplateCount(); ++t) {
        TCaTemplateComponent* tc = set->GetTemplateComponent(t);
        if (!tc)
            continue;
        TCaCompParamList& params = *tc->GetParamList();
        // The model is looked for under two names. If the template has neither parameter, one is
        // added, so that the row's model is present in each template.
        TCaCompParam* modelParam = ParamNamed(params, GModel);
        if (!modelParam)
            modelParam = ParamNamed(params, QStringLiteral("构件规格"));
        if (modelParam)
            modelParam->SetParamExpr(modelText);
        else
            params.AddParam(GModel, GModel, modelText, true, QStringLiteral("描述"), ptText, pitInput, etEditBox);
        ApplyTemplateHeight(params, heightText);
        // Comes after model and height are written, so that expressions using them see the new
        // values.
        RecalcParamList(params);
        if (TCaCompParam* kind = ParamNamed(params, QStringLiteral("构件类型")))
            kind->SetParamExpr(tc->GetName());
    }
    // The row keeps its one set and takes the composed one's contents: the frame must let go of
    // the templates being replaced.
    TCaWorkRow* row = Row(ADataRow);
    // The frame shows just one set, so it is emptied only if that is the one about to change.
    if (frmTempCompSetProperties->GetCompSet() == row->NewCompSet())
        frmTempCompSetProperties->Clear();
    if (row->NewCompSet()->GetOwner() != set->GetOwner())
        row->NewCompSet()->SetOwner(set->GetOwner());
    // The temporary set still belongs to the unique_ptr and is destroyed at the end of this
    // method, so the row must not keep this pointer.
    row->SetFNewCompSet(set.get());
}

// Carries the cell texts into the sets of the linked rows, the opposite direction to
// TakeFrameIntoRow. Without a name column the sets lose their names, and ShowRowSet then empties
// the frame for them.
void TfrmPickCADMainEquipmentMsg::UpdateLinkedRows()
{
    int name = -1, model = -1, height = -1;
    (void)CheckRoles(name, model, height, true);
    for (int r = 0; r < DataRowCount(); ++r) {
        TCaComponentSet* linked = RowCompSet(r);
        if (!linked)
            continue;
        TCaComponentSet& set = *linked;
        set.SetName(name >= 0 ? Cell(r, name) : QString());
        set.SetCompModel(model >= 0 ? Cell(r, model) : QString());
        // Without a height column the templates keep their heights; ApplyHeight treats an empty
        // cell the same way.
        if (height >= 0)
            ApplyHeight(set, Cell(r, height));
        if (name >= 0)
            SetCellText(r, name, set.GetName());
    }
    // The frame has to show the current row's set again before NamingPass, which does nothing
    // while it shows another one.
    ShowRowSet(CurrentDataRow());
    NamingPass(CurrentDataRow());
}

// Links the picked library set to the ticked rows or, through TickedOrCurrentRows, the current
// one. The checks for a set, the roles and the rows come first, so a refusal leaves the table
// unchanged.
void TfrmPickCADMainEquipmentMsg::btnApplyClick()
{
    TCaSysComponentSet* library = PickedLibrarySet();
    if (!library) {
        Inform(QStringLiteral("请选择要关联的构件类！"));
        return;
    }
    int name = -1, model = -1, height = -1;
    if (!CheckRoles(name, model, height))
        return;
    const QList<int> rows = TickedOrCurrentRows(CurrentDataRow());
    if (rows.isEmpty()) {
        Inform(QStringLiteral("请选择要关联的数据！"));
        return;
    }
    // The rows' sets are about to get new templates, so the frame lets go of the old ones before
    // the loop.
    frmTempCompSetProperties->Clear();
    for (const int r : rows)
        LinkRow(r, library);
    // Newly linked rows keep the names from the table. With the box unchecked, ShowRowSet below
    // also releases the naming hook.
    chkAutoName->setChecked(false);
    ShowRowLinks();
    ShowRowSet(CurrentDataRow());
}

// Links rows by their names: each name is translated by FTxt2Expr into a library name, which is
// then looked up in the store under the specialty chosen in the picker. Rows without a translation
// or a match keep their present link.
void TfrmPickCADMainEquipmentMsg::actRelationCompSetExecute()
{
    int name = -1, model = -1, height = -1;
    if (!CheckRoles(name, model, height))
        return;
    if (!Ask(QStringLiteral("自动关联右侧所选专业的构件类，是否关联？")))
        return;
    TCaComponentStore* store = CurSysCompStore();
    if (!store)
        return;
    const QString spec = frmSelCompSetView->cbbSpec->currentText();
    FTxt2Expr->ClearItems();
    frmTempCompSetProperties->Clear();
    // A faulty expression ends the run at that row. Rows linked before it stay linked, and the
    // refresh after the handler shows them.
    try {
        FTxt2Expr->InitData(QStringLiteral("ComponentSet"), spec);
        for (int r = 0; r < DataRowCount(); ++r) {
            QString mapped;
            FTxt2Expr->Transfer(Cell(r, name), mapped);
            const int found = mapped.isEmpty() ? -1 : store->IndexOfNameAndSpec(mapped, spec);
            if (found < 0)
                continue;
            LinkRow(r, store->GetSet(found));
            // The last set found becomes the remembered pick, which PickedLibrarySet falls back
            // on.
            FNewCaSysComponentSet = store->GetSet(found);
        }
    } catch (const ERegExprError& e) {
        Inform(e.Message());
    }
    chkAutoName->setChecked(false);
    ShowRowLinks();
    ShowRowSet(CurrentDataRow());
}

// Checks the linked rows' names, asks about unlinked rows, and then adds a copy of each linked
// row's set to the project. The checks are finished before the first set is added, so stopping at
// one leaves the project as it was.
void TfrmPickCADMainEquipmentMsg::btnOKClick()
{
    int name = -1, model = -1, height = -1;
    if (!CheckRoles(name, model, height))
        return;
    auto* sets = FDataObj ? dynamic_cast<TCaComponentSetList*>(FDataObj->GetComponentSetList()) : nullptr;
    // Ticks the rows concerned and goes back to the role row, so that the user sees what to
    // correct.
    const auto stop = [this](const QList<int>& ARows) {
        TickRows(ARows);
        GoToRoleRow();
    };
    QList<int> tableClashes, projectClashes, unlinked;
    for (int i = 0; i < DataRowCount(); ++i) {
        const TCaComponentSet* own = RowCompSet(i);
        // Unlinked rows produce no set, so their names are not checked.
        if (!own) {
            unlinked << i;
            continue;
        }
        // An empty name stops at once with its own row number, counted from 1. Clashes are
        // collected first and reported together.
        if (Cell(i, name).isEmpty()) {
            Inform(QStringLiteral("第%1行的“构件名称”列的值为空，请填写！").arg(i + 1));
            stop({i});
            return;
        }
        const QString setName = own->GetName();
        bool clash = false;
        // Compares the names held in the sets, not the cell texts. Both rows of a clashing pair
        // end up in the list.
        for (int k = 0; k < DataRowCount() && !clash; ++k)
            clash = k != i && RowCompSet(k) && RowCompSet(k)->GetName() == setName;
        if (clash) {
            tableClashes << i;
            continue;
        }
        for (int k = 0; sets && k < sets->Count(); ++k)
            if (sets->GetSet(k)->GetName() == setName) {
                projectClashes << i;
                break;
            }
    }
    if (!tableClashes.isEmpty()) {
        Inform(QStringLiteral("行 ") + RowNumbers(tableClashes) + QStringLiteral(" 的构件名称重复，请修改！"));
        stop(tableClashes);
        return;
    }
    if (!projectClashes.isEmpty()) {
        Inform(QStringLiteral("行 ") + RowNumbers(projectClashes) + QStringLiteral(" 的构件名称和工程中已有的构件重名，请修改！"));
        stop(projectClashes);
        return;
    }
    // Asked just if some rows are linked and others not. If none is linked, no set is created and
    // the question at the end takes its place.
    if (!unlinked.isEmpty() && unlinked.size() < DataRowCount()
        && !Ask(QStringLiteral("记录行 ") + RowNumbers(unlinked) + QStringLiteral(" 没有设置参照构件类，是否确定退出？"))) {
        stop(unlinked);
        frmTempCompSetProperties->Clear();
        return;
    }
    int created = 0;
    TCaHashTableObject* blocks = sets ? sets->GetMainEquipHashTableList() : nullptr;
    for (int i = 0; sets && i < DataRowCount(); ++i) {
        const TCaComponentSet* own = RowCompSet(i);
        if (!own)
            continue;
        // The project gets its own copy, and the row keeps its set while the dialog is open.
        auto copy = std::make_unique<TCaComponentSet>();
        copy->SetOwner(sets);
        copy->Assign(own);
        // Taken before the move and used just after Add has succeeded, as a refused set may
        // already be destroyed.
        TCaComponentSet* added = copy.get();
        if (sets->IOwningList::Add(std::move(copy)) < 0)
            continue;
        ++created;
        // Row i of the table is matched with entry i of the insert list, and its first object
        // names the block. Rows beyond the list, or with an empty entry, add their set without a
        // block.
        const QList<TObject*>* row = FMsg && i < FMsg->InsertRowList().size() ? &FMsg->InsertRowList()[i] : nullptr;
        const auto* insert = row && !row->isEmpty() ? dynamic_cast<const TsgDXFInsert*>(row->first()) : nullptr;
        if (!insert || !blocks)
            continue;
        const QString block = TCaImageCADOper::InsertBlockName(insert);
        // The first set to claim a block keeps it; a later row with the same block still adds its
        // set but is not tied to the block.
        if (!block.isEmpty() && !blocks->Find(block)) {
            added->SetRelatedInsertName(block);
            blocks->Add(block, added);
        }
    }
    if (FDataObj)
        FDataObj->NotifyObservers(nullptr);
    // With at least one set created the dialog closes without asking. Otherwise just an explicit
    // no keeps it open.
    if (created > 0 || MessageDlg(QStringLiteral("没有设置参照构件类，是否确定退出？"), mtConfirmation,
                                  MsgDlgButtons({mbYes, mbNo})) != mrNo)
        close();
}
