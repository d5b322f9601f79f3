#pragma once
// Overlap detection: components drawn more than once at one place of a page. The records of a
// page's point, line and area shapes, the rules by which two of them match, and the grouping
// of the matches into group rows (one per place) with name rows (one per component name).
// Candidates are found through an index made for each run, giving exactly the results of
// comparing every record with every other one in the list's order.
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unObjectList.h"
#include <memory>
#include <vector>

class TCaBluePrint;
class TCaComponent;
class TCaComponentSet;
class TCaPointList;

// One vertex in drawing units.
class TPurePoint : public TObject {
    CA_CLASS(TPurePoint, TObject)
public:
    TPurePoint() = default;
    TPurePoint(double AX, double AY) : X(AX), Y(AY) { }
    double X = 0;
    double Y = 0;
};

// One drawn point component at the first point of its shape.
class TCaPointShapeItem : public TObject {
    CA_CLASS(TCaPointShapeItem, TObject)
public:
    TCaComponent* FComponent = nullptr;
    TCaComponentSet* FComponetSet = nullptr;
    double FX = 0;
    double FY = 0;
};

// One drawn line or area component with its simplified outline.
class TCaLineShapeItem : public TObject {
    CA_CLASS(TCaLineShapeItem, TObject)
public:
    // Takes the point; a null point is ignored.
    void AddPoint(std::unique_ptr<TPurePoint> APoint);
    // Frees the vertex; an index outside 0..Count-1 is ignored.
    void Delete(int AIndex);
    void Clear() { FPointList.clear(); }
    int Count() const { return int(FPointList.size()); }
    // None for an index outside 0..Count-1.
    TPurePoint* GetPoint(int AIndex) const;

    TCaComponent* FComponent = nullptr;
    std::vector<std::unique_ptr<TPurePoint>> FPointList;
    TCaComponentSet* FComponetSet = nullptr;
};

using TCaPointShapeItemList = std::vector<std::unique_ptr<TCaPointShapeItem>>;
using TCaLineShapeItemList = std::vector<std::unique_ptr<TCaLineShapeItem>>;

// A row of the overlap result: a group row (one place, its name rows as children) or a name
// row (the components of one name at that place). Owns its children and its component list,
// not the components.
class TCaRepeatCompItem : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaRepeatCompItem, TCaBaseItemList)
    Q_PROPERTY(QString BlueprintName READ GetBlueprintName WRITE SetBlueprintName)
    Q_PROPERTY(QString CompName READ GetCompName WRITE SetCompName)
    Q_PROPERTY(qint32 RepeatCount READ GetRepeatCount WRITE SetRepeatCount)
    Q_PROPERTY(QString ItemIndex READ GetItemIndex WRITE SetItemIndex)

public:
    TCaRepeatCompItem() : TCaBaseItemList(true) { }
    ~TCaRepeatCompItem() override;

    // Child i (from 1) is numbered APrefix + "." + i, then numbers its own children from that.
    void ResetItemIndex(const QString& APrefix);
    TCaRepeatCompItem* GetChild(int AIndex) const { return static_cast<TCaRepeatCompItem*>(GetItem(AIndex)); }
    // Sets the owner and appends.
    void AddChild(std::unique_ptr<TCaRepeatCompItem> AChild);

    QString GetBlueprintName() const { return FBlueprintName; }
    void SetBlueprintName(const QString& Value) { FBlueprintName = Value; }
    QString GetCompName() const { return FCompName; }
    void SetCompName(const QString& Value) { FCompName = Value; }
    qint32 GetRepeatCount() const { return FRepeatCount; }
    void SetRepeatCount(qint32 Value) { FRepeatCount = Value; }
    QString GetItemIndex() const { return FItemIndex; }
    void SetItemIndex(const QString& Value) { FItemIndex = Value; }
    TObject* GetDataObject() const { return FDataObject; }
    void SetDataObject(TObject* Value) { FDataObject = Value; }
    // The components of a name row; none for a group row.
    TObjectList* GetDataObjectList() const { return FDataObjectList.get(); }
    void SetDataObjectList(std::unique_ptr<TObjectList> Value) { FDataObjectList = std::move(Value); }

private:
    QString FBlueprintName;
    QString FCompName;
    qint32 FRepeatCount = 0;
    TObject* FDataObject = nullptr;
    std::unique_ptr<TObjectList> FDataObjectList;
    QString FItemIndex;
};

// The group rows of one page, named after the page. Made owning it owns them; made
// non-owning it only gathers rows owned elsewhere.
class TCaRepeatCompView : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaRepeatCompView, TCaBaseItemList)

public:
    explicit TCaRepeatCompView(bool AOwnsObjects = true) : TCaBaseItemList(AOwnsObjects) { }

    // "1", "1.1", "1.2", "2", ...
    void ResetItemIndex();
    // By the CompName of each row's first child (only a-z folded to upper case; rows without
    // children compare equal), then renumbered.
    void SortParentItemByFirstCompName();
    // The first row whose BlueprintName is AName exactly; none when no row's is.
    TCaRepeatCompItem* FindItemByBlueprintName(const QString& AName) const;
    TCaRepeatCompItem* GetRow(int AIndex) const { return static_cast<TCaRepeatCompItem*>(GetItem(AIndex)); }
    // An owning view sets itself as the row's owner and takes it.
    void AddRow(std::unique_ptr<TCaRepeatCompItem> ARow);
    // A non-owning view gathers a row owned elsewhere.
    void AddRowRef(TCaRepeatCompItem* ARow) { (void)Add(ARow); }
};

// The checker: the scope of a match and the running number of the group rows.
class TCaCheckRepeatCompSet : public TObject {
    CA_CLASS(TCaCheckRepeatCompSet, TObject)
public:
    bool CheckRepeatInPointShapeList(const TCaPointShapeItemList& AList) const;
    bool CheckRepeatInLineShapeList(const TCaLineShapeItemList& AList) const;
    bool CheckRepeatInAreaShapeList(const TCaLineShapeItemList& AList) const;
    // Append the group rows of the list's overlaps to the view, consuming the list until at
    // most one record remains.
    void GenRepeatCompListInPointShapeList(TCaPointShapeItemList& AList, TCaRepeatCompView* AView);
    void GenRepeatCompListInLineShapeList(TCaLineShapeItemList& AList, TCaRepeatCompView* AView);
    void GenRepeatCompListInAreaShapeList(TCaLineShapeItemList& AList, TCaRepeatCompView* AView);
    void ResetItemIndex() { FItemIndex = 0; }

    // The rules of a match, for the checker and its tests.
    bool PointItemsMatch(const TCaPointShapeItem& A, const TCaPointShapeItem& B) const;
    bool LineItemsMatch(const TCaLineShapeItem& A, const TCaLineShapeItem& B) const;
    bool SameScope(const TCaComponentSet* A, const TCaComponentSet* B) const;

    // The group row of the matches of R (in the order given) and R itself; appended to the view.
    void AddGroupRow(const std::vector<TCaComponent*>& AMatched, TCaComponent* AR, TCaRepeatCompView* AView);

    qint32 FItemIndex = 0;
    // 0: the same component set; any other value: sets of the same speciality.
    quint8 FCheckScope = 0;
};

// Fills the three lists with the page's records in the order of its digitised shapes;
// nothing when any argument is missing.
void GetShapeItemsOfBluePrint(TCaBluePrint* ABluePrint, TCaLineShapeItemList* AAreaList,
                              TCaLineShapeItemList* ALineList, TCaPointShapeItemList* APointList);
// The simplified outline of the shape's points into the record.
void FillLineShapeItem(const TCaPointList* APointList, TCaLineShapeItem* AItem);
// True when the page has at least one overlap.
bool CheckRepeatInBluePrint(const TCaCheckRepeatCompSet& AChecker, TCaBluePrint* ABluePrint);
// Clears the view and fills it with the page's group rows: points, then lines, then areas;
// nothing when the page or the view is missing.
void GenRepeatCompListOfBluePrint(TCaCheckRepeatCompSet& AChecker, TCaBluePrint* ABluePrint, TCaRepeatCompView* AView);
