#pragma once
// The work table of the table dialogs: the columns, and rows of one cell per column, that a
// legend or system-number table read off a drawing is copied into. Row 0 is the role row, its
// cells the columns' meanings ("空" for none); the data rows follow. Lives with its dialog.
#include "BusiModel/foundation/unCaBaseItem.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include <QStringList>
#include <functional>
#include <memory>

class TCaCADMainEquipmentMsg;
class TCaComponentSet;

class TCaWorkCol : public TCaBaseItem {
    Q_GADGET
    CA_CLASS(TCaWorkCol, TCaBaseItem)
public:
    QString FieldName;
    QString PropName;
};

class TCaWorkCell : public TCaBaseItem {
    Q_GADGET
    CA_CLASS(TCaWorkCell, TCaBaseItem)
public:
    void Assign(const TObject* Src) override;
    // The PropName of the cell's column; empty without one.
    QString GetColPropName() const { return WorkCol ? WorkCol->PropName : QString(); }
    TCaWorkCol* WorkCol = nullptr;   // not owned
    QString Value;
};

class TCaWorkCellList : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaWorkCellList, TCaBaseItemList)
public:
    TCaWorkCell* Cell(int AIndex) const { return dynamic_cast<TCaWorkCell*>(GetItem(AIndex)); }
    // The first cell whose column has that PropName; -1 for none or when the search fails.
    int IndexOfColPropName(const QString& APropName) const;
    // Empty for -1.
    QString GetCellValue(int AIndex) const;
    // Nothing for -1.
    void SetCellValue(int AIndex, const QString& AValue);
};

class TCaWorkRow : public TCaBaseItem {
    Q_GADGET
    CA_CLASS(TCaWorkRow, TCaBaseItem)
    Q_PROPERTY(bool AllSelected READ GetAllSelected WRITE SetAllSelected)
    Q_PROPERTY(bool IsRelation READ GetIsRelation WRITE SetIsRelation)
    Q_PROPERTY(QString SubClass READ GetSubClass WRITE SetSubClass)
    Q_PROPERTY(QString RelatedCompSetName READ GetRelatedCompSetName)
public:
    TCaWorkRow();
    // Frees the new set and the cells; a related set is the filling dialog's to hand on.
    ~TCaWorkRow() override;

    // Published properties first; then, but for "Index", the cell of the column of that PropName.
    int GetProp(const QString& PropName, QVariant& value) const override;
    // The same, "Index" included.
    int GetEditProp(const QString& PropName, QVariant& value) const override;
    // Published properties first; then the text into the cell of that PropName.
    int SetProp(const QString& PropName, const QVariant& value) override;
    // Cells copied (same columns), the set reference and the new set copied, not the related set.
    void Assign(const TObject* Src) override;

    QString GetValueByName(const QString& AName) const;
    TCaWorkCell* FindPropItemByFieldName(const QString& AName) const;
    // 0, or -1 without such a cell.
    int SetPropItemSelStateByFieldName(const QString& AFieldName, bool ASelState);
    bool GetSelStateByFieldName(const QString& AFieldName) const;
    void ClearAllPropItemSelState();
    // The PropNames of the selected cells in column order; the index of the last selected cell,
    // 0 when none is selected or without a list.
    int GetSelFieldNameList(QStringList* Alist) const;
    // Two neighbouring cells selected.
    bool HasContinueSelField() const;
    // The cells of the named columns removed.
    void ClearProps(const QStringList& Alist);
    bool IsEmptyRow() const;

    TCaWorkCellList* WorkCellList() const { return FWorkCellList.get(); }
    TCaComponentSet* NewCompSet() const { return FNewCompSet.get(); }
    // The given set copied into the own one; the reference never changes.
    void SetFNewCompSet(const TCaComponentSet* ASet);
    TCaComponentSet* RelatedCompSet() const { return FRelatedCompSet; }
    // Owned while held: another set (or none) frees the current one.
    void SetRelatedCompSet(TCaComponentSet* ASet);
    // Hands the related set on without freeing it.
    TCaComponentSet* TakeRelatedCompSet();
    QString GetRelatedCompSetName() const;
    bool GetAllSelected() const { return FAllSelected; }
    void SetAllSelected(bool Value) { FAllSelected = Value; }
    bool GetIsRelation() const { return FIsRelation; }
    void SetIsRelation(bool Value) { FIsRelation = Value; }
    QString GetSubClass() const { return FSubClass; }
    void SetSubClass(const QString& Value) { FSubClass = Value; }
    TObject* CompSetObj = nullptr;   // not owned

private:
    bool FIsRelation = false;
    QString FSubClass;
    std::unique_ptr<TCaComponentSet> FNewCompSet;
    TCaComponentSet* FRelatedCompSet = nullptr;
    std::unique_ptr<TCaWorkCellList> FWorkCellList;
    bool FAllSelected = false;
};

class TCaWorkColList : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaWorkColList, TCaBaseItemList)
public:
    TCaWorkCol* Col(int AIndex) const { return dynamic_cast<TCaWorkCol*>(GetItem(AIndex)); }
    // AColCount columns "Prop1" up to "Prop" + AColCount.
    void InitWorkColList(int AColCount);
    void ClearColsByFieldNameList(const QStringList& Alist);
    // The first "Prop" + k (k from 0) that no column bears as FieldName, letter case aside.
    QString NextFreeName() const;
};

class TCaWorkRowList : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaWorkRowList, TCaBaseItemList)
public:
    TCaWorkRow* Row(int AIndex) const { return dynamic_cast<TCaWorkRow*>(GetItem(AIndex)); }
    // The role row's selected columns; -1 without a list or rows.
    int GetSelFieldNameList(QStringList* Alist) const;
    bool HasContinueSelField() const;
    // The named columns' cells out of every row; a removed name or model role clears the
    // names or models of the rows' new sets.
    void DelFields(const QStringList* AList);
};

// The columns and rows of a table pick result: the role row of "空", one row per record with
// the converted texts trimmed, empty rows (each told to ARowRemoved with its index in the result,
// from the last to the first) and columns empty in every data row removed.
void FillWorkTable(const TCaCADMainEquipmentMsg& AMsg, TCaWorkColList& ACols, TCaWorkRowList& ARows,
                   const std::function<QString(const QString&)>& AConvert = {},
                   const std::function<void(int)>& ARowRemoved = {});
// A column with the next free name at APos (beyond the end appends), a cell in every row, "空"
// in the role row; the new column.
TCaWorkCol* AddWorkColumn(TCaWorkColList& ACols, TCaWorkRowList& ARows, int APos);

// One ruled line of a legend reading.
class TCaSegment : public TObject {
    CA_CLASS(TCaSegment, TObject)
public:
    TGLineSeg GetLineSeg() const { return FLineSeg; }
    void SetLineSeg(const TGLineSeg& Value) { FLineSeg = Value; }

private:
    TGLineSeg FLineSeg{};
};
