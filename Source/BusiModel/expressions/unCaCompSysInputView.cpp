/*
 * Flattens a tree of parameter lists into rows and carries text both ways between rows and lists.
 * Binding comes first, since the naming methods walk the rows it built and reach a list through
 * its name row. A row caches its shown text, so code that changes a list directly must also
 * refresh the row. The view owns the row objects; the base class's list only points at them.
 */
#include "BusiModel/expressions/unCaCompSysInputView.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/expressions/unCaTemplateParamIntf.h"
#include "BusiModel/expressions/unComponentNameGenerator.h"
#include <QScopeGuard>

std::function<void()> CompSysInputChangeNotify;

namespace {

const QString NameRowCode = QStringLiteral("构件名称");

bool IsPipeList(const ICaTemplateParamList* List)
{
    // Both parameters must come from the same pair: 配管材质 with 导管规格 alone is not enough.
    const auto has = [List](const char* code) { return List->FindParam(QString::fromUtf8(code)) != nullptr; };
    return (has("配管材质") && has("配管规格")) || (has("导管材质") && has("导管规格"));
}

} // namespace

// --- TCaBasePageViewItem -------------------------------------------------------------------

void TCaBasePageViewItem::SetDataObj(TObject* Value)
{
    FDataObj = Value;
    FHasParamExpr = false;
}

ICaTemplateParamList* TCaBasePageViewItem::NameRowList() const { return Supports<ICaTemplateParamList>(FDataObj); }

QString TCaBasePageViewItem::GetParamExpr() const
{
    if (!FHasParamExpr) {
        if (auto* param = Supports<ICaCompSysInputParam>(FDataObj))
            FParamExpr = param->GetParamExpr();
        else if (auto* list = Supports<ICaTemplateParamList>(FDataObj))
            FParamExpr = list->GetParamExpr();
        // Set even when the object is neither a parameter nor a list, so the lookup runs once
        // until SetDataObj clears the flag.
        FHasParamExpr = true;
    }
    return FParamExpr;
}

void TCaBasePageViewItem::SetViewText(const QString& Value)
{
    FParamExpr = Value;
    FHasParamExpr = true;
}

void TCaBasePageViewItem::SetParamExpr(const QString& Value)
{
    // The cache is filled before the callback runs, so a dialog that reads this row during the
    // notification already gets the new text.
    SetViewText(Value);
    auto* param = Supports<ICaCompSysInputParam>(FDataObj);
    auto* list = Supports<ICaTemplateParamList>(FDataObj);
    if (param)
        param->SetParamExpr(Value);
    else if (list)
        list->SetParamExpr(Value);
    if (CompSysInputChangeNotify)
        CompSysInputChangeNotify();
    // The dialog may have renamed the list from its parameters meanwhile; the typed name wins.
    if (list && GetCode() == NameRowCode)
        list->SetParamExpr(Value);
}

// --- TCaCompSysInputView -------------------------------------------------------------------

TCaCompSysInputView::~TCaCompSysInputView()
{
    // The rows go before the base lets go of the provider and the row list.
    FObjectViewList.clear();
    FRows.clear();
}

void TCaCompSysInputView::Clear()
{
    TBaseDataView::Clear();
    FRows.clear();
}

TCaBasePageViewItem* TCaCompSysInputView::Row(int Index) const
{
    return dynamic_cast<TCaBasePageViewItem*>(GetItem(Index));
}

TCaBasePageViewItem* TCaCompSysInputView::AddRow(const QString& ACode, qint32 ALevel, TObject* ADataObj)
{
    auto row = std::make_unique<TCaBasePageViewItem>();
    row->SetCode(ACode);
    row->SetLevel(ALevel);
    row->SetDataObj(ADataObj);
    TCaBasePageViewItem* raw = row.get();
    FRows.push_back(std::move(row));
    Add(-1, raw);
    return raw;
}

void TCaCompSysInputView::AddListRows(ICaTemplateParamList* AList, qint32 ALevel)
{
    // With ALevel 0 the name row gets level 0, its parameters 1, a child list's name row 1 and
    // that child's parameters 2.
    AddRow(NameRowCode, ALevel, AList->GetObject());
    for (int i = 0; i < AList->ParamCount(); ++i) {
        ICaCompSysInputParam* param = AList->GetParam(i);
        if (!param)
            continue;
        const QString units = param->GetUnits();
        // A parameter 长度 with units m is shown as 长度(m).
        const QString code = units.isEmpty() ? param->GetParamCode()
                                             : param->GetParamCode() + QLatin1Char('(') + units + QLatin1Char(')');
        AddRow(code, ALevel + 1, param->GetObject());
    }
    for (int i = 0; i < AList->ChildCount(); ++i)
        if (ICaTemplateParamList* child = AList->GetChild(i))
            AddListRows(child, ALevel + 1);
}

int TCaCompSysInputView::DataViewBind()
{
    Clear();
    auto* list = Supports<ICaTemplateParamList>(FDataObject);
    if (!list)
        return 0;
    // The conduit or pipe of a combined pipeline comes after its wires.
    const int n = list->ChildCount();
    // Going from the end down keeps the indexes still to visit valid, because a move to the end
    // shifts nothing below i. With children pipe, wire A, wire B, the step at i = 0 moves the pipe
    // to index 2. The data list itself is reordered, not just its rows.
    for (int i = n - 1; i >= 0; --i)
        if (i != n - 1 && list->GetChild(i) && IsPipeList(list->GetChild(i)))
            list->MoveChild(i, n - 1);
    AddListRows(list, 0);
    return 0;
}

bool TCaCompSysInputView::HasRule()
{
    const TComponentNameGenerator generator;
    // A list's row precedes those of its parts, so walking backwards handles the parts first.
    for (int i = Count() - 1; i >= 0; --i) {
        TCaBasePageViewItem* row = Row(i);
        ICaTemplateParamList* list = row ? row->NameRowList() : nullptr;
        if (!list)
            continue;
        row->SetCanAutoName(false);
        list->SetHasRule(false);
        if (generator.GenComponentNameExpr(list)) {
            row->SetCanAutoName(true);
            list->SetHasRule(true);
        }
    }
    TCaBasePageViewItem* first = Row(0);
    return first && first->NameRowList() && first->GetCanAutoName();
}

void TCaCompSysInputView::SetAutoName()
{
    // More than a test: this call also runs the name generator on the lists and refreshes their
    // rule flags.
    if (!HasRule())
        return;
    for (int i = 0; i < Count(); ++i) {
        TCaBasePageViewItem* row = Row(i);
        ICaTemplateParamList* list = row ? row->NameRowList() : nullptr;
        if (!list)
            continue;
        if (list->ChildCount() == 0) {
            const QString name = list->GetAutoName();
            if (!name.isEmpty())
                list->SetParamExpr(name);
            row->SetViewText(list->GetParamExpr());
            continue;
        }
        QStringList parts;
        for (int c = 0; c < list->ChildCount(); ++c)
            if (ICaTemplateParamList* child = list->GetChild(c))
                parts << child->GetAutoNameBy();
        const QString joined = JoinStrings(parts, QStringLiteral("+"), false);
        // When the parts supply no name, the list's stored automatic name stays and is the one
        // written below.
        if (!joined.isEmpty())
            list->SetAutoNameBy(joined);
        list->SetParamExpr(list->GetAutoNameBy());
        row->SetViewText(list->GetAutoNameBy());
    }
}

bool TCaCompSysInputView::CanRenameNow() const
{
    for (int i = 0; i < Count(); ++i) {
        const TCaBasePageViewItem* row = Row(i);
        const ICaTemplateParamList* list = row ? row->NameRowList() : nullptr;
        // Compares the list's own text, not the row's cached one. A view without name rows answers
        // true.
        if (list && list->GetParamExpr() != list->GetAutoNameBy())
            return false;
    }
    return true;
}

void TCaCompSysInputView::SetCompNameManual(const QString& AName)
{
    TCaBasePageViewItem* first = Row(0);
    if (!first)
        return;
    // The callback is moved out, so SetParamExpr finds it empty and skips the call. The guard puts
    // it back on every way out, an exception included.
    const auto restore = qScopeGuard(
        [notify = std::exchange(CompSysInputChangeNotify, nullptr)]() mutable {
            CompSysInputChangeNotify = std::move(notify);
        });
    first->SetParamExpr(AName);
}
