// Automatic naming of the panel "构件输入参数", the edit in a dialog, and the crossing pipes that
// re-fit after the set changed.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/expressions/unCaCompSysInputView.h"
#include "BusiModel/expressions/unComponentNameGenerator.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Forms/component_forms/unFrmCompSetProperties.h"
#include "Forms/library_forms/unFrmCompSetPropShow.h"
#include <QAction>
#include <QCheckBox>
#include <set>

namespace {

// Null for a missing template or parameter; the two readers below turn that into 0 and an empty
// text.
TCaCompParam* TemplateParam(TCaTemplateComponent* ATemplate, const QString& ACode)
{
    return ATemplate ? ATemplate->GetParamList()->GetItemByCode(ACode) : nullptr;
}

// The expression counts when it is a plain number, otherwise the parameter's value does: "100"
// gives 100, while a formula falls back to GetParamValue.
double TemplateNumber(TCaTemplateComponent* ATemplate, const QString& ACode)
{
    TCaCompParam* p = TemplateParam(ATemplate, ACode);
    return p ? StrToFloatDef(p->GetParamExpr(), p->GetParamValue()) : 0;
}

QString TemplateText(TCaTemplateComponent* ATemplate, const QString& ACode)
{
    TCaCompParam* p = TemplateParam(ATemplate, ACode);
    return p ? p->GetParamExpr() : QString();
}

// Compares pointers, not codes, so parameters with equal codes in different lists are not mixed
// up.
bool Holds(const TCaTemplateParamList* AList, const TCaCompSysInputParam* AParam)
{
    for (int i = 0; AList && i < AList->ParamCount(); ++i)
        if (AList->GetInputParam(i) == AParam)
            return true;
    return false;
}

} // namespace

// The grid counts rows differently from the provider, so the row is converted before the lookup.
// The constructor's handlers use this answer both to block editing and to colour the cell.
bool TfrmCompSetPropShow::IsAutoNamedRow(int AGridRow) const
{
    if (!chkAutoName->isChecked())
        return false;
    TZephraGrid* grid = frmCompSetProperties->zqgParamExpr;
    TCaBasePageViewItem* row = frmCompSetProperties->ProviderRowItem(grid->RawToProviderRow(AGridRow));
    return row && row->NameRowList() && row->GetCanAutoName();
}

// Tries the rule on a local list filled from the current template, so a name can be tested before
// an edit is accepted. AChange puts the tried value into that list and may return false to give
// up. The result is empty without a template, after a false from AChange or when the generator
// fails.
QString TfrmCompSetPropShow::RuleNameFor(const std::function<bool(TCaTemplateParamList&)>& AChange) const
{
    TCaComponentSet* set = frmCompSetProperties->GetCompSet();
    TCaTemplateComponent* current = set ? set->GetCurrentTemplate() : nullptr;
    if (!current)
        return QString();
    TCaTemplateParamList temp;
    temp.AddCompSysInputParam(current);
    if (AChange && !AChange(temp))
        return QString();
    const TComponentNameGenerator generator;
    return generator.GenComponentNameExpr(&temp) ? temp.GetAutoName() : QString();
}

// The top list is searched first, then its direct children, no deeper; null means the parameter
// belongs to neither.
TCaTemplateParamList* TfrmCompSetPropShow::ListHolding(const TCaCompSysInputParam* AParam) const
{
    TCaTemplateParamList* top = frmCompSetProperties->TemplateParamList();
    if (!top || !AParam)
        return nullptr;
    if (Holds(top, AParam))
        return top;
    for (int i = 0; i < top->ChildCount(); ++i)
        if (Holds(top->GetChildList(i), AParam))
            return top->GetChildList(i);
    return nullptr;
}

// True means refused, with the message already shown. Rows that are not input parameters of a
// known list pass, and so does an edit for which the rule gives no name.
bool TfrmCompSetPropShow::RefuseByNaming(TCaBasePageViewItem* ARow, const QString& AValue)
{
    auto* input = dynamic_cast<TCaCompSysInputParam*>(ARow->GetDataObj());
    TCaTemplateParamList* holder = input ? ListHolding(input) : nullptr;
    if (!holder)
        return false;
    QWidget* owner = frmCompSetProperties->zqgParamExpr;
    // A blank value is accepted only while another parameter of the same list has text. With "100"
    // and "PE", clearing "100" passes this test; with "100" and a blank one it is refused.
    if (AValue.trimmed().isEmpty()) {
        bool another = false;
        for (int i = 0; i < holder->ParamCount() && !another; ++i) {
            TCaCompSysInputParam* other = holder->GetInputParam(i);
            another = other != input && !other->GetParamExpr().trimmed().isEmpty();
        }
        if (!another) {
            MessageDlgOwned(QStringLiteral("该输入参数不能为空或者全为空格！"), mtWarning, MsgDlgButtons({mbOK}), owner);
            return true;
        }
    }
    const QString code = input->GetParamCode();
    if (holder == frmCompSetProperties->TemplateParamList()) {
        // For a parameter of the set itself the code is enough to find its counterpart in the
        // trial list. If it is not there, the trial goes on with the unchanged values.
        const QString name = RuleNameFor([&](TCaTemplateParamList& ATemp) {
            if (TCaCompSysInputParam* p = ATemp.FindParamByCode(code))
                p->SetParamExpr(AValue);
            return true;
        });
        if (!name.isEmpty() && NameTakenBySet(name)) {
            MessageDlgOwned(QStringLiteral("构件名称已存在，请重输！"), mtWarning, MsgDlgButtons({mbOK}), owner);
            return true;
        }
        return false;
    }
    const QString part = holder->GetCompName();
    // The trial list has its own child lists, so the edited parameter is found again by
    // sub-component name and code, both without case. When no child has it, the false ends the
    // trial with an empty name and nothing is refused.
    const QString name = RuleNameFor([&](TCaTemplateParamList& ATemp) {
        for (int i = 0; i < ATemp.ChildCount(); ++i) {
            TCaTemplateParamList* child = ATemp.GetChildList(i);
            if (child->GetCompName().compare(part, Qt::CaseInsensitive) != 0)
                continue;
            for (int k = 0; k < child->ParamCount(); ++k)
                if (child->GetInputParam(k)->GetParamCode().compare(code, Qt::CaseInsensitive) == 0) {
                    child->GetInputParam(k)->SetParamExpr(AValue);
                    return true;
                }
        }
        return false;
    });
    // Although a sub-component was edited, the name tested is that of the whole set, since the
    // rule may use the values of its parts.
    if (!name.isEmpty() && NameTakenBySet(name)) {
        MessageDlgOwned(QStringLiteral("根据参数自动命名的构件名称已存在!"), mtWarning, MsgDlgButtons({mbOK}), owner);
        return true;
    }
    return false;
}

void TfrmCompSetPropShow::actAutoNameExecute()
{
    if (!chkAutoName->isVisible())
        return;
    // The box has already changed when this runs, so each failure below has to untick it again.
    // Unticking by the user needs no test and goes straight on to ApplyAutoNameState.
    const bool wanted = chkAutoName->isChecked();
    if (wanted) {
        const QString name = RuleNameFor({});
        if (name.isEmpty()) {
            chkAutoName->setChecked(false);
            return;
        }
        // The name is tested before anything is written, so a clash leaves the set as it was and
        // skips the recalculation.
        if (NameTakenBySet(name)) {
            chkAutoName->setChecked(false);
            MessageDlgOwned(QStringLiteral("构件名称已存在，请重输！"), mtWarning, MsgDlgButtons({mbOK}),
                            frmCompSetProperties->zqgParamExpr);
            return;
        }
    }
    actAutoName->setChecked(wanted);
    ApplyAutoNameState();
    if (TCaProject* prj = Project()) {
        prj->Calc();
        prj->NotifyObservers(this);
    }
}

void TfrmCompSetPropShow::ApplyAutoNameState()
{
    if (chkAutoName->isChecked()) {
        // The name is generated before WriteIntoSet, so that the set receives it together with the
        // other values.
        frmCompSetProperties->DataView()->SetAutoName();
        frmCompSetProperties->zqgParamExpr->RefreshView();
        WriteIntoSet();
        // The callback names and redraws but does not write into the set. It tests the box at each
        // call, so unticking stops the naming even while the callback is still installed.
        CompSysInputChangeNotify = [this] {
            if (chkAutoName->isChecked()) {
                frmCompSetProperties->DataView()->SetAutoName();
                frmCompSetProperties->zqgParamExpr->RefreshView();
            }
        };
    } else {
        CompSysInputChangeNotify = nullptr;
    }
    frmCompSetProperties->zqgParamExpr->RefreshView();
}

// Drawing and in-place editing are ended before the dialog opens. The old values must be recorded
// before it, since it changes the set directly; that is also why WriteIntoSet is not called here.
// A cancelled dialog returns without re-fitting or recalculating.
void TfrmCompSetPropShow::actEditExecute()
{
    if (IImageForm* view = GetImageForm())
        view->StopDrawing(false);
    frmCompSetProperties->zqgParamExpr->SetEditorMode(false);
    TCaComponentSet* set = frmCompSetProperties->GetCompSet();
    if (!set || !EditCompSetDialog)
        return;
    FillOldData();
    if (!EditCompSetDialog(this, set))
        return;
    FillNewData();
    ReFitCrossingPipes();
    if (TCaProject* prj = Project()) {
        prj->Calc();
        prj->NotifyObservers(this);
    }
}

// Fills only the old side and resets AllChange; the new side keeps its earlier values until
// FillNewData runs. Without a current template nothing changes.
void TfrmCompSetPropShow::FillOldData()
{
    TCaComponentSet* set = frmCompSetProperties->GetCompSet();
    TCaTemplateComponent* current = set ? set->GetCurrentTemplate() : nullptr;
    if (!current)
        return;
    FDataChange.OldCompName = current->GetName();
    FDataChange.OldDiameter = TemplateNumber(current, QStringLiteral("公称管径D_0"));
    FDataChange.OldTextures = TemplateText(current, QStringLiteral("管道材质"));
    FDataChange.AllChange = false;
}

// Reads the template again, so it must run after the edit has reached the set. CompName and
// DefExpr both receive the template's name.
void TfrmCompSetPropShow::FillNewData()
{
    TCaComponentSet* set = frmCompSetProperties->GetCompSet();
    TCaTemplateComponent* current = set ? set->GetCurrentTemplate() : nullptr;
    if (!current)
        return;
    FDataChange.NewDiameter = TemplateNumber(current, QStringLiteral("公称管径D_0"));
    FDataChange.NewTextures = TemplateText(current, QStringLiteral("管道材质"));
    FDataChange.CompName = current->GetName();
    FDataChange.DefExpr = current->GetName();
    FDataChange.ConnectMode = TemplateText(current, QStringLiteral("连接方式"));
}

// Looks for crossing pipes that join components of this set and has them re-fitted with
// FDataChange, which must be complete by now. A crossing pipe whose other components all belong to
// other sets is left alone.
void TfrmCompSetPropShow::ReFitCrossingPipes()
{
    TCaComponentSet* set = frmCompSetProperties->GetCompSet();
    TCaProject* prj = Project();
    if (!set || !prj)
        return;
    // An empty path, an unknown item and an item of another type all give null, which the loops
    // skip.
    const auto componentAt = [prj](const QString& APath) -> TCaComponent* {
        return APath.isEmpty() ? nullptr : dynamic_cast<TCaComponent*>(prj->FindItemByIDPath(APath));
    };
    QString remembered;
    std::set<QString> handled;
    for (int i = 0; i < set->Count(); ++i) {
        auto* comp = dynamic_cast<TCaComponent*>(set->GetItem(i));
        if (!comp || comp->GetSpanCompIDPathList().isEmpty() || comp->GetIDPath() == remembered)
            continue;
        remembered = comp->GetIDPath();
        // The loop runs over a copy, so it stays valid even if UpdateMixComp changes the
        // component's list.
        const QStringList spans = comp->GetSpanCompIDPathList();
        for (const QString& path : spans) {
            TCaComponent* crossing = componentAt(path);
            // A path enters handled only once, so a second component that meets the same crossing
            // pipe skips it.
            if (!crossing || !crossing->GetIsCrossingPipe() || !handled.insert(path).second)
                continue;
            const QStringList others = crossing->GetSpanCompIDPathList();
            for (const QString& other : others) {
                if (other == remembered)
                    continue;
                TCaComponent* pipe = componentAt(other);
                if (!pipe || pipe->GetComponentSet() != set)
                    continue;
                // Take X listing P1 and then P2, both of this set: at P1 the entry P1 is skipped
                // as remembered, P2 passes the set test, and P1 re-fits X. P2 is then remembered,
                // so the outer loop passes over it.
                comp->UpdateMixComp(crossing, FDataChange);
                remembered = other;
            }
        }
    }
}
