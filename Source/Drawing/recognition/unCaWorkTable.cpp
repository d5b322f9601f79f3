/*
 * Copies a table read off a drawing into columns and rows, and lets a row answer property reads
 * and writes from its cells. Cells point at shared column objects and are found through the
 * column's PropName, so the columns are made before the rows. FillWorkTable sets up both lists,
 * puts the role row first, then drops blank rows and blank columns; AddWorkColumn later widens
 * both lists at one position. Both leave the index of a cell in its row equal to the index of its
 * column.
 */
#include "Drawing/recognition/unCaWorkTable.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "Drawing/recognition/unCaCADMainEquipmentMsg.h"

namespace {
const QString NoRole = QStringLiteral("空");
}

// --- Cells ---------------------------------------------------------------------------------------

void TCaWorkCell::Assign(const TObject* Src)
{
    TCaBaseItem::Assign(Src);
    if (const auto* cell = dynamic_cast<const TCaWorkCell*>(Src)) {
        WorkCol = cell->WorkCol;
        Value = cell->Value;
    }
}

int TCaWorkCellList::IndexOfColPropName(const QString& APropName) const
{
    try {
        for (int i = 0; i < Count(); ++i)
            if (const TCaWorkCell* cell = Cell(i); cell && cell->GetColPropName() == APropName)
                return i;
    } catch (...) {
    }
    return -1;
}

QString TCaWorkCellList::GetCellValue(int AIndex) const
{
    // The test for a negative index lets callers pass the -1 of IndexOfColPropName straight on, as
    // GetValueByName does.
    const TCaWorkCell* cell = AIndex < 0 ? nullptr : Cell(AIndex);
    return cell ? cell->Value : QString();
}

void TCaWorkCellList::SetCellValue(int AIndex, const QString& AValue)
{
    if (TCaWorkCell* cell = AIndex < 0 ? nullptr : Cell(AIndex))
        cell->Value = AValue;
}

// --- Rows ----------------------------------------------------------------------------------------

TCaWorkRow::TCaWorkRow() : FNewCompSet(std::make_unique<TCaComponentSet>()), FWorkCellList(std::make_unique<TCaWorkCellList>())
{
    FWorkCellList->SetOwner(this);
}

// The related set is left to the dialog that filled it (it hands it on or frees it).
TCaWorkRow::~TCaWorkRow() { FRelatedCompSet = nullptr; }

// Published properties hide cells: with a column whose PropName is "SubClass" the row's own
// SubClass answers. Where neither has the name, the base class's status is returned unchanged.
int TCaWorkRow::GetEditProp(const QString& PropName, QVariant& value) const
{
    const int status = TCaBaseItem::GetProp(PropName, value);
    if (status == 0)
        return status;
    const int index = FWorkCellList->IndexOfColPropName(PropName);
    if (index < 0)
        return status;
    value = FWorkCellList->GetCellValue(index);
    return 0;
}

int TCaWorkRow::GetProp(const QString& PropName, QVariant& value) const
{
    // "Index" stops at the base class, so a cell of that PropName is reached through GetEditProp
    // but not from here.
    if (PropName == QLatin1String("Index"))
        return TCaBaseItem::GetProp(PropName, value);
    return GetEditProp(PropName, value);
}

int TCaWorkRow::SetProp(const QString& PropName, const QVariant& value)
{
    const int status = TCaBaseItem::SetProp(PropName, value);
    if (status == 0)
        return status;
    const int index = FWorkCellList->IndexOfColPropName(PropName);
    if (index < 0)
        return status;
    FWorkCellList->SetCellValue(index, value.toString());
    return 0;
}

void TCaWorkRow::Assign(const TObject* Src)
{
    TCaBaseItem::Assign(Src);
    const auto* row = dynamic_cast<const TCaWorkRow*>(Src);
    if (!row)
        return;
    for (int i = 0; i < row->FWorkCellList->Count(); ++i) {
        auto cell = std::make_unique<TCaWorkCell>();
        cell->SetOwner(FWorkCellList.get());
        cell->Assign(row->FWorkCellList->Cell(i));
        (void)FWorkCellList->Add(std::move(cell));
    }
    // The related set stays out: SetRelatedCompSet frees the set it replaces, and two rows holding
    // the same one could free it twice.
    CompSetObj = row->CompSetObj;
    SetFNewCompSet(row->FNewCompSet.get());
    FIsRelation = row->FIsRelation;
    FSubClass = row->FSubClass;
    FAllSelected = row->FAllSelected;
}

QString TCaWorkRow::GetValueByName(const QString& AName) const
{
    return FWorkCellList->GetCellValue(FWorkCellList->IndexOfColPropName(AName));
}

TCaWorkCell* TCaWorkRow::FindPropItemByFieldName(const QString& AName) const
{
    const int index = FWorkCellList->IndexOfColPropName(AName);
    return index < 0 ? nullptr : FWorkCellList->Cell(index);
}

int TCaWorkRow::SetPropItemSelStateByFieldName(const QString& AFieldName, bool ASelState)
{
    TCaWorkCell* cell = FindPropItemByFieldName(AFieldName);
    if (!cell)
        return -1;
    cell->SetSelected(ASelState);
    return 0;
}

bool TCaWorkRow::GetSelStateByFieldName(const QString& AFieldName) const
{
    const TCaWorkCell* cell = FindPropItemByFieldName(AFieldName);
    return cell && cell->GetSelected();
}

void TCaWorkRow::ClearAllPropItemSelState()
{
    for (int i = 0; i < FWorkCellList->Count(); ++i)
        FWorkCellList->Cell(i)->SetSelected(false);
}

int TCaWorkRow::GetSelFieldNameList(QStringList* Alist) const
{
    if (!Alist)
        return 0;
    Alist->clear();
    // The result 0 stands for no selection as well as for cell 0, and the list tells them apart.
    // With cells 1 and 3 selected the list gets two names and the result is 3.
    int last = 0;
    for (int i = 0; i < FWorkCellList->Count(); ++i)
        if (const TCaWorkCell* cell = FWorkCellList->Cell(i); cell->GetSelected()) {
            *Alist << cell->GetColPropName();
            last = i;
        }
    return last;
}

bool TCaWorkRow::HasContinueSelField() const
{
    for (int i = 1; i < FWorkCellList->Count(); ++i)
        if (FWorkCellList->Cell(i - 1)->GetSelected() && FWorkCellList->Cell(i)->GetSelected())
            return true;
    return false;
}

void TCaWorkRow::ClearProps(const QStringList& Alist)
{
    for (const QString& name : Alist) {
        // Looked up anew for each name, because a deletion shifts the cells behind it. A name
        // without a cell is passed over.
        const int index = FWorkCellList->IndexOfColPropName(name);
        if (index >= 0)
            FWorkCellList->Delete(index);
    }
}

bool TCaWorkRow::IsEmptyRow() const
{
    for (int i = 0; i < FWorkCellList->Count(); ++i)
        if (!FWorkCellList->Cell(i)->Value.isEmpty())
            return false;
    return true;
}

void TCaWorkRow::SetFNewCompSet(const TCaComponentSet* ASet)
{
    if (ASet && ASet != FNewCompSet.get())
        FNewCompSet->Assign(ASet);
}

void TCaWorkRow::SetRelatedCompSet(TCaComponentSet* ASet)
{
    // Without this test, setting the held set again would free it and leave the field pointing at
    // it.
    if (ASet == FRelatedCompSet)
        return;
    std::unique_ptr<TCaComponentSet> old(FRelatedCompSet);
    FRelatedCompSet = ASet;
}

TCaComponentSet* TCaWorkRow::TakeRelatedCompSet()
{
    TCaComponentSet* set = FRelatedCompSet;
    FRelatedCompSet = nullptr;
    return set;
}

QString TCaWorkRow::GetRelatedCompSetName() const { return FRelatedCompSet ? FRelatedCompSet->GetName() : QString(); }

// --- Columns and rows ----------------------------------------------------------------------------

void TCaWorkColList::InitWorkColList(int AColCount)
{
    Clear();
    for (int i = 1; i <= AColCount; ++i) {
        auto col = std::make_unique<TCaWorkCol>();
        col->SetOwner(this);
        // Names count from 1, indices from 0: the column at index 2 is "Prop3". FieldName and
        // PropName start equal, and FillWorkTable needs that when it uses field names to find
        // cells.
        col->FieldName = col->PropName = QStringLiteral("Prop") + QString::number(i);
        (void)Add(std::move(col));
    }
}

void TCaWorkColList::ClearColsByFieldNameList(const QStringList& Alist)
{
    // Backwards, so that a deletion does not shift the columns still to be checked.
    for (int i = Count() - 1; i >= 0; --i)
        if (Alist.contains(Col(i)->FieldName))
            Delete(i);
}

QString TCaWorkColList::NextFreeName() const
{
    // After a fresh table of "Prop1" to "Prop3" the first free name is "Prop0", the next "Prop4".
    // The search ends, since n columns can take at most n of the names.
    for (int k = 0;; ++k) {
        const QString name = QStringLiteral("Prop") + QString::number(k);
        bool taken = false;
        for (int i = 0; i < Count() && !taken; ++i)
            taken = Col(i)->FieldName.compare(name, Qt::CaseInsensitive) == 0;
        if (!taken)
            return name;
    }
}

int TCaWorkRowList::GetSelFieldNameList(QStringList* Alist) const
{
    if (!Alist || Count() == 0)
        return -1;
    return Row(0)->GetSelFieldNameList(Alist);
}

bool TCaWorkRowList::HasContinueSelField() const { return Count() > 0 && Row(0)->HasContinueSelField(); }

void TCaWorkRowList::DelFields(const QStringList* AList)
{
    if (!AList || Count() == 0)
        return;
    // The roles are read before the loop below, which removes the very role cells they come from.
    bool nameRole = false;
    bool modelRole = false;
    for (const QString& field : *AList) {
        QVariant role;
        if (Row(0)->GetProp(field, role) != 0)
            continue;
        nameRole = nameRole || role.toString().compare(QStringLiteral("构件名称"), Qt::CaseInsensitive) == 0;
        modelRole = modelRole || role.toString().compare(QStringLiteral("规格型号"), Qt::CaseInsensitive) == 0;
    }
    for (int i = 0; i < Count(); ++i) {
        TCaWorkRow* row = Row(i);
        row->ClearProps(*AList);
        if (nameRole)
            row->NewCompSet()->SetName(QString());
        if (modelRole)
            row->NewCompSet()->SetCompModel(QString());
    }
}

// --- Filling -------------------------------------------------------------------------------------

namespace {

// Adds one cell per column in column order, with the text AValue gives for the column index. The
// returned pointer is taken before the move, and the row belongs to the list from then on.
TCaWorkRow* AppendRow(TCaWorkColList& ACols, TCaWorkRowList& ARows, const std::function<QString(int)>& AValue)
{
    auto row = std::make_unique<TCaWorkRow>();
    row->SetOwner(&ARows);
    for (int c = 0; c < ACols.Count(); ++c) {
        auto cell = std::make_unique<TCaWorkCell>();
        cell->SetOwner(row->WorkCellList());
        cell->WorkCol = ACols.Col(c);
        cell->Value = AValue(c);
        (void)row->WorkCellList()->Add(std::move(cell));
    }
    TCaWorkRow* raw = row.get();
    (void)ARows.Add(std::move(row));
    return raw;
}

} // namespace

void FillWorkTable(const TCaCADMainEquipmentMsg& AMsg, TCaWorkColList& ACols, TCaWorkRowList& ARows,
                   const std::function<QString(const QString&)>& AConvert, const std::function<void(int)>& ARowRemoved)
{
    ACols.InitWorkColList(AMsg.ColCount());
    ARows.Clear();
    AppendRow(ACols, ARows, [](int) { return NoRole; });
    for (int r = 0; r < AMsg.RowCount(); ++r)
        AppendRow(ACols, ARows, [&](int c) {
            const QString text = AMsg.GetItemByIndex(r, c);
            return (AConvert ? AConvert(text) : text).trimmed();
        });
    // From the last row up, so the rows still to be tested keep their indices and r - 1, the role
    // row being row 0, is still the record's index in the result. With records 1 and 3 of five
    // empty, rows 4 and 2 go and ARowRemoved gets 3, then 1.
    for (int r = ARows.Count() - 1; r >= 1; --r)
        if (ARows.Row(r)->IsEmptyRow()) {
            ARows.Delete(r);
            if (ARowRemoved)
                ARowRemoved(r - 1);
        }
    QStringList empty;
    // The role row is left out, as with its "空" no column would be blank. Without data rows every
    // column counts as blank and goes.
    for (int c = 0; c < ACols.Count(); ++c) {
        bool blank = true;
        for (int r = 1; r < ARows.Count() && blank; ++r)
            blank = ARows.Row(r)->WorkCellList()->GetCellValue(c).isEmpty();
        if (blank)
            empty << ACols.Col(c)->FieldName;
    }
    if (!empty.isEmpty()) {
        // Cells first: DelFields finds them through their columns' PropName, so the column objects
        // must still exist.
        ARows.DelFields(&empty);
        ACols.ClearColsByFieldNameList(empty);
    }
}

TCaWorkCol* AddWorkColumn(TCaWorkColList& ACols, TCaWorkRowList& ARows, int APos)
{
    auto col = std::make_unique<TCaWorkCol>();
    col->SetOwner(&ACols);
    col->FieldName = col->PropName = ACols.NextFreeName();
    TCaWorkCol* raw = col.get();
    // A negative or too large position becomes the end, so 7 with three columns becomes 3. The
    // same position then serves the column list and the rows, which keeps cell and column indices
    // equal.
    if (APos < 0 || APos > ACols.Count())
        APos = ACols.Count();
    ACols.Insert(APos, std::move(col));
    for (int r = 0; r < ARows.Count(); ++r) {
        auto cell = std::make_unique<TCaWorkCell>();
        cell->SetOwner(ARows.Row(r)->WorkCellList());
        cell->WorkCol = raw;
        if (r == 0)
            cell->Value = NoRole;
        ARows.Row(r)->WorkCellList()->Insert(APos, std::move(cell));
    }
    return raw;
}
