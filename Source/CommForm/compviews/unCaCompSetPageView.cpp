/*
 * Builds a tree of rows from a project's component sets and flattens its expanded part into the
 * list on view. A bind indexes the expand records by set ID, hangs each shown set under its
 * category and subclass rows, orders the finished tree and only then walks it for the rows. Open
 * states are read and written through a row's data object, so a row needs its data object and code
 * before that walk. Visibility set on a category row travels down through the subclass rows to the
 * sets in the model.
 */
#include "CommForm/compviews/unCaCompSetPageView.h"
#include "BusiModel/component_sets/unCaCompTypeExpand.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include <vector>

namespace unCaCompSetPageView {

namespace {

const QString ElectricalName = QStringLiteral("电气");
const QString OtherName = QStringLiteral("其它");
const QString OtherVariant = QStringLiteral("其他");
// The rows only ever hold rows (AddRow): the hot loops of a bind need no checked cast.
TCaBasePageViewItem* RowAt(const TCaBasePageViewItem& ARow, int AIndex)
{
    return static_cast<TCaBasePageViewItem*>(ARow.GetItem(AIndex));
}

// Holds "其它" or "其他"; a plain scan, as the tree asks it of every row.
bool IsOtherName(const QString& AName)
{
    // Both spellings share their first character, so one test covers it. Names shorter than two
    // characters never match; "电气其他" matches at index 2.
    const QChar first = OtherName.at(0);
    for (qsizetype i = 0; i + 1 < AName.size(); ++i)
        if (AName.at(i) == first && (AName.at(i + 1) == OtherName.at(1) || AName.at(i + 1) == OtherVariant.at(1)))
            return true;
    return false;
}

// Electrical first, the "other" rows last in their order, "其它" itself at the very end; the
// child rows are ordered before their parent's row list.
void OrderRows(TCaBasePageViewItem& ARow)
{
    const int count = ARow.Count();
    int electrical = -1;
    bool anyOther = false;
    for (int i = 0; i < count; ++i) {
        TCaBasePageViewItem* child = RowAt(ARow, i);
        if (child->Count() > 0)
            OrderRows(*child);
        const QString name = child->GetName();
        if (electrical < 0 && name == ElectricalName)
            electrical = i;
        anyOther = anyOther || IsOtherName(name);
    }
    // Index 0 is already in place and -1 means there is no such row. This comes before the "other"
    // moves, which take rows to the end and so leave the first place alone.
    if (electrical > 0)
        ARow.Move(electrical, 0);
    if (!anyOther)
        return;
    // Collects the row pointers before anything moves, since every move shifts the indexes a
    // running scan would rely on.
    const auto rowsWhere = [&ARow](const auto& AMatch) {
        std::vector<TObject*> rows;
        for (int i = 0; i < ARow.Count(); ++i)
            if (AMatch(RowAt(ARow, i)->GetName()))
                rows.push_back(ARow.GetItem(i));
        return rows;
    };
    const auto moveLast = [&ARow](const std::vector<TObject*>& ARows) {
        for (TObject* row : ARows)
            ARow.Move(ARow.IndexOf(row), ARow.Count() - 1);
    };
    // Two passes: "其它", "照明", "其他设备" become "照明", "其它", "其他设备" after the first, which keeps the
    // order among the "other" rows, and "照明", "其他设备", "其它" after the second.
    moveLast(rowsWhere(IsOtherName));
    moveLast(rowsWhere([](const QString& AName) { return AName == OtherName; }));
}

// Pre-order: the children of an expanded row, each followed by its own rows.
void AppendRows(const TCaBasePageViewItem& ARow, QList<TObject*>& ARows)
{
    // A collapsed row hides its whole subtree, including descendants whose own flags say expanded.
    if (ARow.Count() == 0 || !ARow.GetExpanded())
        return;
    for (int i = 0; i < ARow.Count(); ++i) {
        TCaBasePageViewItem* child = RowAt(ARow, i);
        ARows.append(child);
        AppendRows(*child, ARows);
    }
}

} // namespace

// --- Rows ----------------------------------------------------------------------------------------

TCaBasePageViewItem* TCaBasePageViewItem::GetItemByName(const QString& AName) const
{
    for (int i = 0; i < Count(); ++i)
        if (TCaBasePageViewItem* row = GetRow(i); row && row->GetName() == AName)
            return row;
    return nullptr;
}

bool TCaBasePageViewItem::GetExpanded() const
{
    TObject* data = GetDataObj();
    // A category row and a subclass row can share one expand record; the row's code selects which
    // of its flags is meant.
    if (auto* record = dynamic_cast<TCaCompTypeExpand*>(data))
        return record->GetExpandedByCode(GetCode());
    if (auto* item = dynamic_cast<TCaBaseItem*>(data))
        return item->GetExpanded();
    return true;
}

void TCaBasePageViewItem::ExpandTo(bool AExpand, bool Recurse)
{
    // Writes to the same object that GetExpanded reads, in the same order of tests; the two must
    // stay in step, or a row would not show the state it was given.
    TObject* data = GetDataObj();
    if (auto* record = dynamic_cast<TCaCompTypeExpand*>(data))
        record->SetExpandedByCode(GetCode(), AExpand);
    else if (auto* item = dynamic_cast<TCaBaseItem*>(data))
        AExpand ? item->Expand(Recurse) : item->Collapse(Recurse);
    if (!Recurse)
        return;
    for (int i = 0; i < Count(); ++i)
        if (TCaBasePageViewItem* row = GetRow(i))
            AExpand ? row->Expand(true) : row->Collapse(true);
}

void TCaBasePageViewItem::Expand(bool Recurse) { ExpandTo(true, Recurse); }

void TCaBasePageViewItem::Collapse(bool Recurse) { ExpandTo(false, Recurse); }

void TCaTypePageViewItem::SetVisible(bool Value)
{
    FVisible = Value;
    // The call is virtual: from a category it reaches the subclass rows, from there the set rows,
    // and those write to their sets.
    for (int i = 0; i < Count(); ++i)
        if (TCaBasePageViewItem* row = GetRow(i))
            row->SetVisible(Value);
}

TCaCategoryPageViewItem::TCaCategoryPageViewItem()
{
    SetLevel(0);
    // The code is also the key under which the expand record keeps this row's open flag, so it
    // must differ from the subclass code.
    SetCode(QStringLiteral("构件大类"));
}

TCaSubClassPageViewItem::TCaSubClassPageViewItem()
{
    SetLevel(1);
    SetCode(QStringLiteral("构件小类"));
}

TCaComponentSetPageViewItem::TCaComponentSetPageViewItem()
{
    SetLevel(2);
    SetCode(QStringLiteral("构件分类"));
}

void TCaComponentSetPageViewItem::SetVisible(bool Value)
{
    FVisible = Value;
    if (auto* set = dynamic_cast<TCaComponentSet*>(GetDataObj()))
        set->SetVisible(Value);
}

TCaComponentPageViewItem::TCaComponentPageViewItem()
{
    SetLevel(3);
    SetCode(QStringLiteral("构件"));
}

} // namespace unCaCompSetPageView

// --- The view ------------------------------------------------------------------------------------

using namespace unCaCompSetPageView;

// The root has no data object, so it is always expanded.
TCaCompSetPageView::TCaCompSetPageView() : FTreeData(std::make_unique<TCaBasePageViewItem>()) { }

TCaCompSetPageView::~TCaCompSetPageView()
{
    // The rows go before the tree that owns them.
    FObjectViewList.clear();
}

int TCaCompSetPageView::DataViewBind()
{
    // The list points to rows that the tree owns, so it is emptied before the tree destroys them.
    FObjectViewList.clear();
    FTreeData->Clear();
    FCompTypeExpandList = nullptr;
    auto* project = Supports<ICaProject>(FDataObject);
    auto* sets = project ? dynamic_cast<TCaComponentSetList*>(project->GetComponentSetList()) : nullptr;
    // Without a project or a set list the view stays empty, and the result is still 0.
    if (!sets)
        return 0;
    FCompTypeExpandList = sets->GetCompTypeExpandList();
    // The records by set ID, the first of each ID, so that a bind reads each once.
    FRecordIndex.clear();
    FRecordIndex.reserve(FCompTypeExpandList->Count() + 1);
    // Backwards, because insert replaces an earlier entry: with records A1, B, A2, where both A
    // records have one ID, A1 is inserted last and stays.
    for (int i = FCompTypeExpandList->Count() - 1; i >= 0; --i)
        FRecordIndex.insert(FCompTypeExpandList->GetExpand(i)->GetComponentID(), FCompTypeExpandList->GetExpand(i));
    const QString spec = project->GetCurPrjSpec();
    // The speciality is compared first, so OnAskSetShown or IsCompSetShow is asked only about sets
    // of the current one.
    for (int i = 0; i < sets->Count(); ++i)
        if (TCaComponentSet* set = sets->GetSet(i);
            set && set->GetCompSpec() == spec && (OnAskSetShown ? OnAskSetShown(set) : set->IsCompSetShow()))
            AddCompSet(set);
    // Both indexes hold plain pointers, and the next bind destroys the rows that FChildIndex is
    // keyed by; entries left here could then answer for rows that are gone.
    FRecordIndex.clear();
    FChildIndex.clear();
    OrderRows(*FTreeData);
    AppendRows(*FTreeData, FObjectViewList);
    return 0;
}

TCaBasePageViewItem* TCaCompSetPageView::IndexedChild(TCaBasePageViewItem* AParent, const QString& AName)
{
    // Makes an empty entry for a parent not seen before, so a first lookup simply finds nothing.
    auto& children = FChildIndex[AParent];
    // Sets of one class mostly follow each other.
    if (children.Last && children.LastName == AName)
        return children.Last;
    TCaBasePageViewItem* child = children.ByName.value(AName);
    if (child) {
        children.Last = child;
        children.LastName = AName;
    }
    return child;
}

void TCaCompSetPageView::IndexChild(TCaBasePageViewItem* AParent, TCaBasePageViewItem* AChild)
{
    // The name is read from the row, so the row must be named before it is indexed.
    auto& children = FChildIndex[AParent];
    children.ByName.insert(AChild->GetName(), AChild);
    children.Last = AChild;
    children.LastName = AChild->GetName();
}

void TCaCompSetPageView::AddCompSet(TCaComponentSet* ASet)
{
    // Checked before any row is made, so a filtered set leaves no empty category or subclass row
    // behind.
    if (FFilterMainEquipment && !ASet->GetIsMainEquipment())
        return;
    const QString id = ASet->GetID();
    TCaCompTypeExpand* record = FRecordIndex.value(id);
    // A set whose ID is not indexed takes the answer of GetItemByCompID, which is stored for later
    // sets of that ID.
    if (!record)
        record = FRecordIndex.insert(id, FCompTypeExpandList->GetItemByCompID(id)).value();
    const QString setSpec = ASet->GetCompSpec();
    const QString setCategory = ASet->GetCompCategory();
    const QString setSubClass = ASet->GetCompSubClass();
    const bool setVisible = ASet->GetVisible();
    const auto describe = [&](TCaBasePageViewItem& ARow) {
        ARow.SetSpec(setSpec);
        ARow.SetCategory(setCategory);
    };

    TCaBasePageViewItem* category = IndexedChild(FTreeData.get(), setCategory);
    if (!category) {
        category = FTreeData->AddRow(std::make_unique<TCaCategoryPageViewItem>());
        category->SetName(setCategory);
        // The record is that of the first set filed here, so that set's record holds the open
        // state of the whole category row.
        category->SetDataObj(record);
        describe(*category);
        IndexChild(FTreeData.get(), category);
    }
    // The row starts invisible and turns visible with its first visible set: flags false, true,
    // false give false, true, true. SetVisibleFlag is needed here, as SetVisible would pass the
    // value down and overwrite the flags of sets already filed.
    category->SetVisibleFlag(category->GetVisible() || setVisible);

    TCaBasePageViewItem* subClass = IndexedChild(category, setSubClass);
    if (!subClass) {
        subClass = category->AddRow(std::make_unique<TCaSubClassPageViewItem>());
        subClass->SetName(setSubClass);
        subClass->SetDataObj(record);
        describe(*subClass);
        subClass->SetSubClass(setSubClass);
        IndexChild(category, subClass);
    }
    subClass->SetVisibleFlag(subClass->GetVisible() || setVisible);

    // Set rows are not looked up by name, so two sets of equal name get a row each.
    TCaBasePageViewItem* setRow = subClass->AddRow(std::make_unique<TCaComponentSetPageViewItem>());
    const TCompSetSoure source = ASet->GetCompSetSoure();
    const auto describeSet = [&](TCaBasePageViewItem& ARow, TObject* AData, const QString& AName, bool AVisible) {
        ARow.SetName(AName);
        ARow.SetDataObj(AData);
        describe(ARow);
        ARow.SetSubClass(setSubClass);
        ARow.SetCompSetSoure(source);
        ARow.SetVisibleFlag(AVisible);
    };
    // Set and component rows refer to the model item itself, so their open state is that item's
    // and not an expand record's.
    describeSet(*setRow, ASet, ASet->GetName(), setVisible);
    if (!FShowComponent)
        return;
    for (int i = 0; i < ASet->Count(); ++i) {
        auto* comp = dynamic_cast<TCaComponent*>(ASet->GetItem(i));
        if (!comp)
            continue;
        TCaBasePageViewItem* compRow = setRow->AddRow(std::make_unique<TCaComponentPageViewItem>());
        describeSet(*compRow, comp, comp->GetDispName(), comp->GetVisible());
    }
}

// Changes the open flags only; the rows on view follow at the next DataViewBind.
void TCaCompSetPageView::Expand(bool Recurse) { FTreeData->Expand(Recurse); }

void TCaCompSetPageView::Collapse(bool Recurse) { FTreeData->Collapse(Recurse); }

TCaBasePageViewItem* TCaCompSetPageView::GetSpecItem(const QString& ASpec) const
{
    return FTreeData->GetItemByName(ASpec);
}
