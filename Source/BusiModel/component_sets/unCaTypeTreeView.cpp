/*
 * Turns a project's classification into a tree of rows and flattens the open part of it into the
 * list the view shows. DataViewBind does both: it empties the old rows, adds a row per speciality,
 * category and subclass, moves the "其它" rows last and then lists what is open. Each row owns its
 * child rows, while FObjectViewList merely points at them, so that list must be emptied before
 * rows are freed. The open state sits in the data objects, not in the rows, and so survives a
 * rebuild. Opening or closing a row does not itself change the flat list.
 */
#include "BusiModel/component_sets/unCaTypeTreeView.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/unObjectList.h"
#include <QVariant>

namespace {

const QString OtherName = QStringLiteral("其它");
const QString SpecCode = QStringLiteral("专业");
const QString CategoryCode = QStringLiteral("构件大类");
const QString SubClassCode = QStringLiteral("构件小类");

// The rows named "其它" go last, depth first; the other rows keep their order.
void MoveOthersLast(TCaBaseViewItem* ARow)
{
    // The loop runs over a copy of the row pointers because Move changes positions on the way. For
    // "其它", A, B it leaves A, B, "其它"; looping by index would skip the row that slides into the
    // freed place.
    std::vector<TCaBaseViewItem*> rows;
    for (int i = 0; i < ARow->Count(); ++i)
        rows.push_back(ARow->GetRow(i));
    for (TCaBaseViewItem* row : rows) {
        MoveOthersLast(row);
        if (row->GetName() == OtherName)
            ARow->Move(ARow->IndexOf(row), ARow->Count() - 1);
    }
}

void AppendOpenRows(TCaBaseViewItem* ARow, QList<TObject*>& ARows)
{
    // A closed row has already been listed by its parent; just its descendants are left out, even
    // those that are open themselves.
    if (!ARow->HasChild() || !ARow->GetExpanded())
        return;
    for (int i = 0; i < ARow->Count(); ++i) {
        TCaBaseViewItem* child = ARow->GetRow(i);
        // Parent before children: with A open over A1 and A2, and B closed, the rows come out as
        // A, A1, A2, B.
        ARows.append(child);
        AppendOpenRows(child, ARows);
    }
}

} // namespace

const QString& HiberarchyCode()
{
    static const QString code = QStringLiteral("Hiberarchy");
    return code;
}

const QString& ComponentRowCode()
{
    static const QString code = QStringLiteral("构件");
    return code;
}

// --- Rows ----------------------------------------------------------------------------------------

TCaBaseViewItem::TCaBaseViewItem() = default;

TCaBaseViewItem::~TCaBaseViewItem() = default;

int TCaBaseViewItem::Add(TObject* AObj)
{
    auto* row = dynamic_cast<TCaBaseViewItem*>(AObj);
    if (!row)
        return -1;
    // From here the vector deletes the row, so it must not still belong to another parent; take it
    // out there with Extract first. On -1 the caller keeps the object.
    FItems.emplace_back(row);
    row->SetOwner(this);
    return Count() - 1;
}

void TCaBaseViewItem::Insert(int index, TObject* AObj)
{
    auto* row = dynamic_cast<TCaBaseViewItem*>(AObj);
    if (!row)
        return;
    if (index < 0 || index > Count())
        index = Count();
    FItems.emplace(FItems.begin() + index, row);
    row->SetOwner(this);
}

void TCaBaseViewItem::Delete(int index)
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    // Frees the row with everything beneath it, so pointers to those rows held elsewhere, such as
    // in a flat list, end here.
    FItems.erase(FItems.begin() + index);
}

int TCaBaseViewItem::Remove(TObject* AObj)
{
    // Gives the position the row had before it was freed, or -1 when it is not a child of this
    // row.
    const int index = IndexOf(AObj);
    if (index >= 0)
        Delete(index);
    return index;
}

TObject* TCaBaseViewItem::Extract(TObject* AObj)
{
    const int index = IndexOf(AObj);
    if (index < 0)
        return nullptr;
    // The pointer is released before the erase, which would otherwise delete the row. The caller
    // owns it afterwards.
    TCaBaseViewItem* row = FItems[size_t(index)].release();
    FItems.erase(FItems.begin() + index);
    return row;
}

void TCaBaseViewItem::Move(int CurIndex, int NewIndex)
{
    MoveOwned(FItems, CurIndex, NewIndex);
}

void TCaBaseViewItem::Clear()
{
    FItems.clear();
}

int TCaBaseViewItem::IndexOf(const TObject* AObj) const
{
    return IndexOfOwned(FItems, AObj);
}

TObject* TCaBaseViewItem::GetItem(int index) const
{
    return index >= 0 && index < Count() ? FItems[size_t(index)].get() : nullptr;
}

TCaBaseViewItem* TCaBaseViewItem::GetItemByName(const QString& AName) const
{
    for (const auto& row : FItems) {
        // Stopping here means a component that bears the name of a type is never returned.
        if (row->GetCode() == ComponentRowCode())
            break;
        if (row->GetName() == AName)
            return row.get();
    }
    return nullptr;
}

void TCaBaseViewItem::SetDataObject(TObject* AObject)
{
    if (!AObject)
        return;
    FDataObject = AObject;
    auto* comp = dynamic_cast<TCaBasePrjComp*>(AObject);
    if (!comp)
        return;
    // Replaces the name and code set before; in AddRow these are set first, so a component's own
    // texts win over the ones passed in.
    TakeComponentTexts(*comp);
    // Quantity text and digitised result come with the component's calculation, when it has them.
    QVariant value;
    // A result of 0 means the property was read. With any other result the text stays as it was.
    if (comp->GetProp(QStringLiteral("QtyText"), value) == 0)
        FQty = value.toString();
    if (comp->GetProp(QStringLiteral("DigitalResult"), value) == 0)
        FDigitalResult = value.toString();
}

bool TCaBaseViewItem::GetExpanded() const
{
    auto* item = dynamic_cast<IBaseItem*>(FDataObject);
    // Open by default, so that rows without a data object, such as the root as DataViewBind builds
    // it, do not hide their children.
    return item ? item->GetExpanded() : true;
}

void TCaBaseViewItem::Expand(bool Recurse)
{
    if (auto* item = dynamic_cast<IBaseItem*>(FDataObject))
        item->Expand(Recurse);
}

void TCaBaseViewItem::Collapse(bool Recurse)
{
    if (auto* item = dynamic_cast<IBaseItem*>(FDataObject))
        item->Collapse(Recurse);
}

QString TCaBaseViewItem::GetDigitizerTypeText() const
{
    static const char16_t* const texts[] = {u"无", u"点", u"线", u"线段", u"面积"};
    // The kind indexes the table: 1 gives "点", while the initial -1 fails the range check and
    // gives an empty text.
    return FDigitizerType >= 0 && FDigitizerType < 5 ? QString::fromUtf16(texts[FDigitizerType]) : QString();
}

// --- The view ------------------------------------------------------------------------------------

TCaTypeTreeView::TCaTypeTreeView() : FTreeData(std::make_unique<TCaBaseViewItem>()) { }

TCaTypeTreeView::~TCaTypeTreeView()
{
    // The rows go before the tree that owns them.
    FObjectViewList.clear();
}

int TCaTypeTreeView::DataViewBind()
{
    // The flat list goes first because Clear frees the rows it points at.
    FObjectViewList.clear();
    FTreeData->Clear();
    // Without a data object the view stays empty, without even the root row.
    if (!FDataObject)
        return 0;
    if (auto* prj = Supports<ICaProject>(FDataObject)) {
        FPrjObj = FDataObject;
        // A type list of another class gives null here, and the view then shows the root row
        // alone.
        FCompBusiType = dynamic_cast<TCaCompBusiType*>(prj->GetCompTypeList());
    }
    FTreeData->SetName(QStringLiteral("类别层次结构"));
    FTreeData->SetCode(HiberarchyCode());
    if (FCompBusiType) {
        QStringList specs;
        FCompBusiType->GetCompSpecList(specs);
        for (const QString& spec : specs) {
            // When no element is found for the name, the row stays without a data object and
            // counts as open.
            TCaBaseViewItem* specRow = FTreeData->AddRow(spec, SpecCode, FCompBusiType->GetItemByCode(SpecCode, spec));
            QStringList categories;
            FCompBusiType->GetCompCategoryList(spec, categories);
            for (const QString& category : categories) {
                TCaBaseViewItem* categoryRow =
                    specRow->AddRow(category, CategoryCode, FCompBusiType->GetItemByCode(CategoryCode, category));
                QStringList subClasses;
                // Subclasses are asked for by category name alone and elements by level code and
                // name; the speciality above plays no part in either.
                FCompBusiType->GetCompSubClassList(category, subClasses);
                for (const QString& subClass : subClasses)
                    categoryRow->AddRow(subClass, SubClassCode, FCompBusiType->GetItemByCode(SubClassCode, subClass));
            }
        }
        // Has to come before the flattening, which copies the order of the tree.
        MoveOthersLast(FTreeData.get());
    }
    // The root is added by hand because AppendOpenRows lists what lies below the row it is given,
    // not the row itself.
    FObjectViewList.append(FTreeData.get());
    AppendOpenRows(FTreeData.get(), FObjectViewList);
    return 0;
}
