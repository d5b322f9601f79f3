// The class edit of the component-set panel: "构件类属性" on the set's current template, then
// the spread of the recorded changes to the set's other templates and to the drawn components
// made from any of them.
#include "Forms/library_forms/unFrmComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "Forms/component_forms/unCaCompViewItem.h"
#include "Forms/component_forms/unFrmCompInputParamEdit.h"
#include "Forms/component_forms/unFrmZudPropertiesEdit.h"
#include <vector>

using namespace unCaCompViewItem;

namespace {

const QString PipeConnect = QStringLiteral("连接方式");

// Gives null for a null view as well as for a view whose data object is not a template, so callers
// test the result before they use it.
TCaTemplateComponent* TemplateOf(const TCaBaseView* AView)
{
    return AView ? dynamic_cast<TCaTemplateComponent*>(AView->GetDataObject()) : nullptr;
}

TCaCompViewItem* ChildView(const TCaCompViewItem* AView, int AIndex) { return dynamic_cast<TCaCompViewItem*>(AView->GetView(AIndex)); }

// A parameter the component doesn't have counts as 0; the presence test comes first so that the
// value is asked for only when the code exists.
double ParamNumber(const TCaBasePrjComp* AComp, const QString& ACode)
{
    return AComp->GetParamList()->GetItemByCode(ACode) ? AComp->GetParamList()->GetParamValueByCode(ACode) : 0;
}

QString ParamText(const TCaBasePrjComp* AComp, const QString& ACode)
{
    return AComp->GetParamList()->GetParamResultByCode(ACode);
}

// The sub-component of the component named so, ignoring case; -1 when none.
int ChildIndex(const TCaBasePrjComp* AComp, const QString& AName)
{
    // The first match wins, so of two sub-components with the same name only the one at the lower
    // index is found. An empty slot is passed over but still counts in the index.
    for (int i = 0; i < AComp->Count(); ++i)
        if (TCaBaseComponent* sub = AComp->GetSubComp(i); sub && SameText(sub->GetName(), AName))
            return i;
    return -1;
}

// The index must be valid. A child that is a TCaComponent gives up its summary relation while it
// still exists; deleting it first would leave nothing to call that on.
void RemoveChild(TCaBasePrjComp* AComp, int AIndex)
{
    if (auto* comp = dynamic_cast<TCaComponent*>(AComp->GetSubComp(AIndex)))
        comp->ClearSummaryCompRelation(true, true);
    AComp->Delete(AIndex);
}

// The deleted children of the view whose sub-component exists are removed from the component.
void RemoveDeletedChildren(TCaBasePrjComp* AComp, const TCaCompViewItem* AView)
{
    for (int i = 0; i < AView->Count(); ++i) {
        const TCaBaseView* child = AView->GetView(i);
        if (!child || child->GetState() != stDel)
            continue;
        // The position is looked up by name for each deleted child and not taken from the view,
        // because every removal shifts the rest: with 4 children, deleting index 1 moves the one
        // at 3 to 2. A name not found is skipped.
        const int index = ChildIndex(AComp, child->GetOldName());
        if (index >= 0)
            RemoveChild(AComp, index);
    }
}

// A new sub-component of the component made from the template; owned by the component.
TCaComponent* AddChildFrom(TCaBasePrjComp* AComp, TCaTemplateComponent* ATemplate)
{
    // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. It stays
    // usable for the caller as long as the component keeps the child.
    auto made = std::make_unique<TCaComponent>();
    made->SetOwner(AComp);
    made->AssignTemplateComponent(ATemplate);
    TCaComponent* raw = made.get();
    (void)AComp->IOwningList::Add(std::move(made));
    return raw;
}

void NotifyBothWays(TCaBasePrjComp* AComp)
{
    AComp->Notify(AComp, downMsg);
    AComp->Notify(AComp, upMsg);
}

} // namespace

// Fills the "new" half of the shared change record from the given template. The "old" half is
// written once, in EditComponentSetProperties, before the editor opens, and stays that of the
// edited template even when this runs again for the set's other templates.
void TfrmComponentSet::FillDataChange(TCaTemplateComponent* ATemplate)
{
    FDataChange.NewDiameter = ParamNumber(ATemplate, ParamCodeNominalDia);
    FDataChange.NewTextures = ParamText(ATemplate, ParamCodeRunPipeMaterial);
    FDataChange.CompName = ATemplate->GetName();
    FDataChange.DefExpr = ATemplate->GetName();
    FDataChange.ConnectMode = ParamText(ATemplate, PipeConnect);
}

// Runs the edit as snapshot, modal dialog, then either restore or spread. The dialog gets the
// template itself, not a copy, so the snapshot and the old values must be taken before InitData.
// Without a set or a current template nothing happens.
void TfrmComponentSet::EditComponentSetProperties(TCaComponentSet* ASet)
{
    TCaTemplateComponent* temp = ASet ? ASet->GetCurrentTemplate() : nullptr;
    if (!temp)
        return;
    FCaTempLateComponentMemenTo = std::make_unique<TCaTemplateComponentMemenTo>();
    FCaTempLateComponentMemenTo->MemenTo(temp);
    FDataChange.OldCompName = temp->GetName();
    FDataChange.OldDiameter = ParamNumber(temp, ParamCodeNominalDia);
    FDataChange.OldTextures = ParamText(temp, ParamCodeRunPipeMaterial);
    FDataChange.AllChange = false;

    auto editor = std::make_unique<TfrmZudPropertiesEdit>(this);
    if (!editor->InitData(temp))
        return;
    const int result = editor->exec();
    // The model changes below; the panels built in the background stop reading it first.
    if (FProject)
        FProject->NotifyStopUpdateFrm();
    // Cancelling first lets the editor undo its own steps and then puts the snapshot back, so the
    // snapshot has the last word on the template's state. The views are refreshed here too, as
    // after an accepted edit.
    if (result != QDialog::Accepted) {
        editor->CancelRollBack();
        FCaTempLateComponentMemenTo->RestoreTo(temp);
        FCaTempLateComponentMemenTo.reset();
        AfterClassEdit(ASet, temp);
        return;
    }
    // The view tree with the recorded changes comes from the editor, which therefore has to
    // outlive this call; the unique_ptr keeps it until the function ends.
    SpreadClassEdit(ASet, temp, editor->CaCompViewItem(), editor->NeedUpdate(), editor->ModifyType());
    FCaTempLateComponentMemenTo.reset();
}

// Order matters here. The input pass over the edited template's components comes first, then the
// other templates, then their components, which read the GUIDs and paths that UpdateOtherTemplates
// leaves on the view. Items marked stDel are purged from the edited template last, after the
// passes that walk the view. The set's name and the calculations follow, so they work on the
// purged template.
void TfrmComponentSet::SpreadClassEdit(TCaComponentSet* ASet, TCaTemplateComponent* ATemplate, TCaCompViewItem* AView,
                                       bool ANeedUpdate, TModifyType AModifyType)
{
    ShowBusyProgress(QStringLiteral("正在更新数据，请稍候...."), false, true);
    SetBusyProgressMax(6);
    StepBusyProgressBy(1);
    // Stored before the passes because ApplyParamViewChanges reads it to choose how a slanted
    // component is recalculated.
    FModifyType = AModifyType;
    UpdatePrjCompsOfTemplate(AView, true);
    UpdateOtherTemplates(AView);
    StepBusyProgressBy(1);
    UpdateOtherTemplatesPrjComps(AView);
    StepBusyProgressBy(1);
    RemoveDeletedSubTemplates(AView);
    if (ANeedUpdate) {
        UpdatePrjCompsOfTemplate(AView, false);
        StepBusyProgressBy(1);
    }
    PurgeDeletedItems(ATemplate);
    StepBusyProgressBy(1);
    ASet->SetName(ATemplate->GetName());
    ATemplate->Notify(ATemplate, downMsg);
    ATemplate->Calc();
    if (FProject)
        FProject->Calc();
    AfterClassEdit(ASet, ATemplate);
    HideBusyProgress(true);
}

void TfrmComponentSet::AfterClassEdit(TCaComponentSet* ASet, TCaTemplateComponent* ATemplate)
{
    RefreshAndNotify(true, ASet);
    // An input editor that is open is loaded again, as its set or template may have just been
    // changed or restored; a hidden one is left alone.
    if (FCompInputParamEdit && FCompInputParamEdit->isVisible())
        FCompInputParamEdit->InitData(ASet, ATemplate, 1);
}

// Carries the recorded changes to the drawn components of the edited template. One call handles
// one kind of parameter: with AInputOnly true the input ones, with false the rest. Components
// whose direction differs from the set's are passed over.
void TfrmComponentSet::UpdatePrjCompsOfTemplate(TCaCompViewItem* AView, bool AInputOnly)
{
    TCaTemplateComponent* temp = TemplateOf(AView);
    TCaComponentSet* set = temp ? temp->GetComponentSet() : nullptr;
    if (!set)
        return;
    FillDataChange(temp);
    // A local copy of the list, so the loop's bounds hold even if the template's own list changes
    // while components are updated.
    const std::vector<TObject*> comps = temp->GetPrjCompList();
    TPaintPacer pacer;
    for (TObject* obj : comps) {
        auto* comp = Supports<TCaComponent>(obj);
        if (comp && comp->GetCompDirect() == set->GetDirection()) {
            comp->NotifyCrossingPipeUpdateForModifiedCompSet(FDataChange);
            ApplyParamViewChanges(comp, AView, AInputOnly);
            if (AView->Count() > 0)
                SyncSubComponents(comp, AView, AInputOnly);
            // The summary is rebuilt after parameters and sub-components are in place, and the
            // notifications go out last, so that receivers meet the finished component.
            comp->RebuildCompSummary(true, true);
            NotifyBothWays(comp);
        }
        pacer.Step();
    }
    StepBusyProgressBy(1);
}

// Replays the states recorded in the parameter views on one component, going by code because the
// component has parameter objects of its own. Views of the kind not asked for are skipped; a view
// without a parameter list changes nothing, though the slant step at the end still runs.
void TfrmComponentSet::ApplyParamViewChanges(TCaBasePrjComp* AComp, TCaCompViewItem* AView, bool AInputOnly)
{
    TCaCompParamList* own = AComp->GetParamList();
    const TCaParamViewItemList* views = AView->GetParamViewItemList();
    for (int i = 0; views && i < views->Count(); ++i) {
        const TCaParamViewItem* view = views->GetParamView(i);
        auto* param = Supports<TCaCompParam>(view->GetDataObject());
        // A parameter that is gone with its revived template has no input type left: its
        // removal belongs to the input pass.
        const bool input = param ? param->GetParamInputType() == pitInput : true;
        if (input != AInputOnly)
            continue;
        switch (view->GetState()) {
        case stEdit: {
            // The present name is tried first, then the one before the edit. If a parameter was
            // renamed from A to B, the component has no B yet, so A is found and Assign brings the
            // new definition over.
            TCaCompParam* target = own->GetItemByCode(view->GetName());
            if (!target)
                target = own->GetItemByCode(view->GetOldName());
            if (target && param) {
                target->Assign(param);
                target->SetState(stNone);
            }
            break;
        }
        case stDel: {
            // Goes by the old name and needs no data object, so it also works when the parameter
            // behind the view no longer exists.
            const int index = own->GetItemIndexByCode(view->GetOldName());
            if (index >= 0)
                own->Delete(index);
            break;
        }
        case stAdd:
            if (param && !own->GetItemByCode(param->GetCode())) {
                // Made as the same runtime class as the template's parameter, so a derived kind is
                // kept. The unique_ptr holds it until Add has returned; if Add throws, the copy is
                // destroyed and the loop goes on with the next view.
                std::unique_ptr<TCaCompParam> made = NewInstanceAs<TCaCompParam>(param->ClassType());
                made->Assign(param);
                made->SetState(stNone);
                made->SetOwner(own);
                // A component whose own parameter bears the new one's name keeps its own.
                try {
                    own->Add(made.get());
                    (void)made.release();   // the list owns it
                } catch (const ECaException&) {
                }
            }
            break;
        default: break;
        }
    }
    // Done after the loop, so the slant calculation sees the parameters just applied. The kind of
    // edit picks which value is passed on: the angle or the end height.
    auto* comp = Supports<TCaComponent>(AComp);
    if (comp && comp->GetIsSlantComp()) {
        if (FModifyType == mtModifyCompAngle)
            comp->UpdateSlantCompAngleAndEndHeight(ParamCodeHorAngle);
        else if (FModifyType == mtModifyCompEndHeight)
            comp->UpdateSlantCompAngleAndEndHeight(ParamCodeEndHeight);
    }
}

// Brings the sub-components in line with the view's children, level by level. Deletions come
// first, so a sub-component about to go can't be taken for an existing match below.
void TfrmComponentSet::SyncSubComponents(TCaBasePrjComp* AComp, TCaCompViewItem* AView, bool AInputOnly)
{
    RemoveDeletedChildren(AComp, AView);
    for (int i = 0; i < AView->Count(); ++i) {
        TCaCompViewItem* child = ChildView(AView, i);
        if (!child || child->GetState() == stDel)
            continue;
        TCaTemplateComponent* sub = TemplateOf(child);
        if (!sub)
            continue;
        const int index = ChildIndex(AComp, child->GetOldName());
        // An added child is made only when no sub-component bears its old name, so a component
        // that already has one gets no second.
        if (child->GetState() == stAdd) {
            if (index < 0)
                AddChildFrom(AComp, sub);
        } else if (index >= 0) {
            auto* existing = dynamic_cast<TCaBasePrjComp*>(AComp->GetSubComp(index));
            if (!existing)
                continue;
            existing->SetName(sub->GetName());
            ApplyParamViewChanges(existing, child, AInputOnly);
            if (child->Count() > 0)
                SyncSubComponents(existing, child, AInputOnly);
        }
    }
}

// Unlike ApplyParamViewChanges, this doesn't replay single changes but hands the whole edited list
// to CopyInputParam. When the view has no such list, just the name is copied.
void TfrmComponentSet::CopyNameAndInputParams(TCaBasePrjComp* AComp, TCaCompViewItem* AView)
{
    AComp->SetName(AView->GetName());
    const TCaParamViewItemList* views = AView->GetParamViewItemList();
    if (auto* edited = views ? dynamic_cast<TCaCompParamList*>(views->GetDataObject()) : nullptr) {
        AComp->GetParamList()->CopyInputParam(edited);
        AComp->NotifyResetTrenchesExpr();
    }
}

// Brings the set's remaining templates in line with the edited one. Children marked as deleted
// stay in them for now; RemoveDeletedSubTemplates takes them out later.
void TfrmComponentSet::UpdateOtherTemplates(TCaCompViewItem* AView)
{
    TCaTemplateComponent* temp = TemplateOf(AView);
    TCaComponentSet* set = temp ? temp->GetComponentSet() : nullptr;
    for (int i = 0; set && i < set->GetTemplateCount(); ++i) {
        TCaTemplateComponent* other = set->GetTemplateComponent(i);
        if (!other || other == temp)
            continue;
        // Called while the template still has its previous name, which CopyNameAndInputParams
        // overwrites on the next line.
        other->UpdateOldName();
        CopyNameAndInputParams(other, AView);
        if (AView->Count() > 0)
            SyncSubTemplates(other, AView);
        other->Notify(other, downMsg);
        other->Calc();
    }
}

void TfrmComponentSet::SyncSubTemplates(TCaTemplateComponent* ATemplate, TCaCompViewItem* AView)
{
    for (int i = 0; i < AView->Count(); ++i) {
        TCaCompViewItem* child = ChildView(AView, i);
        if (!child || child->GetState() == stDel)
            continue;
        TCaTemplateComponent* sub = TemplateOf(child);
        if (!sub)
            continue;
        TCaTemplateComponent* existing = ATemplate->GetItemByName(child->GetOldName());
        if (child->GetState() == stAdd) {
            if (existing)
                continue;
            auto made = std::make_unique<TCaTemplateComponent>();
            // The GUID is read before the assignment and put back after it, so the new
            // sub-template keeps its own identity whatever the source brings along, and serves as
            // its own template GUID.
            const QString guid = made->GetGUID();
            made->AssignWithoutItems(sub);
            made->SetGUID(guid);
            made->SetTemplateGUID(guid);
            made->SetState(stNone);
            // The direction comes from the receiving template, not from the source, since the
            // templates of a set can differ in it.
            made->SetCompDirect(ATemplate->GetCompDirect());
            made->SetOwner(ATemplate);
            TCaTemplateComponent* raw = made.get();
            (void)ATemplate->IOwningList::Add(std::move(made));
            raw->NotifyResetTrenchesExpr();
            child->SetRightAboutTemplateGUID(guid);
            child->SetRightAboutTempCompIdPath(raw->GetIDPath());
        } else if (existing) {
            existing->SetName(sub->GetName());
            CopyNameAndInputParams(existing, child);
            if (child->Count() > 0)
                SyncSubTemplates(existing, child);
        }
    }
}

// A single pass does here, as input parameters are copied whole and not split by kind. It must
// follow UpdateOtherTemplates, because FillDataChange reads the new values from the other template
// itself.
void TfrmComponentSet::UpdateOtherTemplatesPrjComps(TCaCompViewItem* AView)
{
    TCaTemplateComponent* temp = TemplateOf(AView);
    TCaComponentSet* set = temp ? temp->GetComponentSet() : nullptr;
    for (int t = 0; set && t < set->GetTemplateCount(); ++t) {
        TCaTemplateComponent* other = set->GetTemplateComponent(t);
        if (!other || other == temp)
            continue;
        FillDataChange(other);
        const std::vector<TObject*> comps = other->GetPrjCompList();
        TPaintPacer pacer;
        for (TObject* obj : comps) {
            auto* comp = dynamic_cast<TCaComponent*>(obj);
            // Compared with this template's own direction, where UpdatePrjCompsOfTemplate compares
            // with the set's.
            if (comp && comp->GetCompDirect() == other->GetCompDirect()) {
                comp->NotifyCrossingPipeUpdateForModifiedCompSet(FDataChange);
                CopyNameAndInputParams(comp, AView);
                if (AView->Count() > 0)
                    SyncPrjSubComponents(comp, AView);
                comp->RebuildCompSummary(true, true);
                NotifyBothWays(comp);
            }
            pacer.Step();
        }
    }
}

// The counterpart of SyncSubComponents for components of the other templates: the same matching by
// old name and the same deletions first, but existing children get their input parameters copied
// whole.
void TfrmComponentSet::SyncPrjSubComponents(TCaBasePrjComp* AComp, TCaCompViewItem* AView)
{
    RemoveDeletedChildren(AComp, AView);
    for (int i = 0; i < AView->Count(); ++i) {
        TCaCompViewItem* child = ChildView(AView, i);
        if (!child || child->GetState() == stDel)
            continue;
        TCaTemplateComponent* sub = TemplateOf(child);
        if (!sub)
            continue;
        const int index = ChildIndex(AComp, child->GetOldName());
        if (child->GetState() == stAdd) {
            if (index >= 0)
                continue;
            TCaComponent* made = AddChildFrom(AComp, sub);
            // AddChildFrom assigns from the edited template's child; the GUID and path are then
            // replaced by those SyncSubTemplates recorded on the view, and the direction by the
            // parent's.
            made->SetTemplateGUID(child->GetRightAboutTemplateGUID());
            made->SetTempCompIdPath(child->GetRightAboutTempCompIdPath());
            made->SetCompDirect(AComp->GetCompDirect());
            made->NotifyResetTrenchesExpr();
        } else if (index >= 0) {
            auto* existing = dynamic_cast<TCaBasePrjComp*>(AComp->GetSubComp(index));
            if (!existing)
                continue;
            existing->SetName(sub->GetName());
            CopyNameAndInputParams(existing, child);
            if (child->Count() > 0)
                SyncPrjSubComponents(existing, child);
        }
    }
}

void TfrmComponentSet::RemoveDeletedSubTemplates(TCaCompViewItem* AView)
{
    TCaTemplateComponent* temp = TemplateOf(AView);
    TCaComponentSet* set = temp ? temp->GetComponentSet() : nullptr;
    for (int t = 0; set && t < set->GetTemplateCount(); ++t) {
        TCaTemplateComponent* other = set->GetTemplateComponent(t);
        if (!other || other == temp)
            continue;
        for (int i = 0; i < AView->Count(); ++i) {
            const TCaBaseView* child = AView->GetView(i);
            if (!child || child->GetState() != stDel)
                continue;
            TCaTemplateComponent* sub = other->GetItemByName(child->GetOldName());
            // Deletes the match only if this template owns it directly, because IndexOf is asked
            // on this template and must yield a valid index.
            if (sub && sub->GetOwner() == other)
                other->Delete(other->IndexOf(sub));
        }
        other->Notify(other, downMsg);
        other->Calc();
    }
}

// Deletes for good what was merely marked, going down through the surviving sub-templates. A
// template that is itself marked is left untouched here, as its parent's loop deletes it whole.
void TfrmComponentSet::PurgeDeletedItems(TCaTemplateComponent* ATemplate)
{
    if (!ATemplate || ATemplate->GetState() == stDel)
        return;
    TCaCompParamList* params = ATemplate->GetParamList();
    // Runs backwards so that a deletion doesn't shift entries still to be tested: going forward
    // over 3, deleting index 1 would move the last one to 1 and skip it.
    for (int i = params->Count() - 1; i >= 0; --i)
        if (params->GetParam(i)->GetState() == stDel)
            params->Delete(i);
    for (int i = ATemplate->Count() - 1; i >= 0; --i) {
        TCaTemplateComponent* sub = ATemplate->GetSubTemplate(i);
        if (!sub)
            continue;
        if (sub->GetState() == stDel)
            ATemplate->Delete(i);
        else
            PurgeDeletedItems(sub);
    }
}
