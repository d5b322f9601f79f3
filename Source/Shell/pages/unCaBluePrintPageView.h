#pragma once
// The rows of the pages panel: one row per page of the project's page list, followed, when
// the page is unfolded, by one row per component set drawn on it. Rows do not survive a bind;
// fold state, visibility and colours live in the pages and sets themselves.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include <memory>
#include <vector>

class TCaBaseShape;
class TCaBluePrint;
class TCaComponentSet;
class TCaImageMediator;

enum TScaleMode : quint8 { mdNone, mdHorz, mdVert, mdAll };

// The expressions and component-set views have row classes of the same name; this one's
// class name carries the namespace, as its meta-object's does.
namespace unCaBluePrintPageView {

// A row wrapping a page or a component set. Its child list does not own its children.
class TCaBasePageViewItem : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(unCaBluePrintPageView::TCaBasePageViewItem, TCaBaseItemList)
public:
    TCaBasePageViewItem() : TCaBaseItemList(false) { }
    virtual TObject* GetDataObj() const { return FDataObj; }
    virtual void SetDataObj(TObject* Value) { FDataObj = Value; }

protected:
    TObject* FDataObj = nullptr;
};

} // namespace unCaBluePrintPageView
using TCaPageViewItem = unCaBluePrintPageView::TCaBasePageViewItem;

// A page row; every property answers empty, false or mdNone when the wrapped object is no page.
class TCaBluePrintPageViewItem : public TCaPageViewItem {
    Q_GADGET
    CA_CLASS(TCaBluePrintPageViewItem, TCaPageViewItem)
    Q_PROPERTY(QString BluePrintID READ GetBluePrintID)
    Q_PROPERTY(QString BluePrintName READ GetBluePrintName)
    Q_PROPERTY(QString ImageFile READ GetImageFile)
    Q_PROPERTY(bool HasShape READ GetHasShape)
    Q_PROPERTY(bool HasNote READ GetHasNote)
    Q_PROPERTY(bool Expanded READ GetExpanded WRITE SetExpanded)
    Q_PROPERTY(bool Selected READ GetSelected WRITE SetSelected)
    Q_PROPERTY(quint8 ScaleMode READ GetScaleModeValue)
    Q_PROPERTY(bool ShowShape READ GetShowShape WRITE SetShowShape)
    Q_PROPERTY(bool ShowLabel READ GetShowLabel WRITE SetShowLabel)
public:
    TCaBluePrint* BluePrint() const;
    QString GetBluePrintID() const;
    QString GetBluePrintName() const;
    QString GetImageFile() const;
    bool GetHasShape() const;
    bool GetHasNote() const;
    bool GetExpanded() const override;
    // True unfolds the page, false folds it (its children stay as they are).
    void SetExpanded(bool Value);
    bool GetSelected() const override;
    // Clears the selected flag of every page of the page's list first.
    void SetSelected(bool Value) override;
    TScaleMode GetScaleMode() const;
    quint8 GetScaleModeValue() const { return GetScaleMode(); }
    bool GetShowShape() const;
    void SetShowShape(bool Value);
    bool GetShowLabel() const;
    void SetShowLabel(bool Value);
};

// A component-set row under a page; its children are the set's section shapes on that page.
class TCaComponentSetPageViewItem : public TCaPageViewItem {
    Q_GADGET
    CA_CLASS(TCaComponentSetPageViewItem, TCaPageViewItem)
    Q_PROPERTY(QString DigitizerName READ GetDigitizerName)
    Q_PROPERTY(qint32 DigitizerColor READ GetDigitizerColor WRITE SetDigitizerColor)
    Q_PROPERTY(double DigitizerValue READ GetDigitizerValue)
    Q_PROPERTY(bool Visible READ GetVisible WRITE SetVisible)
    Q_PROPERTY(bool Selected READ GetSelected WRITE SetSelected)
    Q_PROPERTY(QString ComponentID READ GetComponentID)
    Q_PROPERTY(bool IsCombin READ GetIsCombin)
public:
    TCaImageMediator* ImageMediator = nullptr;

    TCaBluePrint* GetBluePrint() const { return FBluePrint; }
    void SetBluePrint(TCaBluePrint* Value) { FBluePrint = Value; }
    TCaComponentSet* GetComponentSet() const;
    QString GetDigitizerName() const;
    qint32 GetDigitizerColor() const;
    void SetDigitizerColor(qint32 Value);
    // Always tdtNone.
    quint8 GetDigitizerType() const { return 0; }
    // The set's summed quantity on the page: per section shape its value times (shadow
    // count + 1) plus the vertical lengths of its same-named vertical sub-components in mm,
    // all times the region count.
    double GetDigitizerValue() const;
    bool GetVisible() const;
    void SetVisible(bool Value);
    // The set is the current set of its list.
    bool GetSelected() const override;
    // Selects the row's first drawn shape; nothing without one.
    void SetSelected(bool Value) override;
    // The owner component of the first child section shape; none without one.
    TCaBaseItem* GetComponent() const;
    QString GetComponentID() const;
    // The drawn shape of the first child section shape that has one.
    TCaBaseShape* GetBaseShape() const;
    bool GetIsCombin() const;
    // Deletes the set's shapes on the row's page with one undo step, and takes the page off
    // every component of the set.
    void DeleteSectionShape();

private:
    TCaBluePrint* FBluePrint = nullptr;
};

class TCaBluePrintPageView : public TBaseDataView {
    CA_CLASS(TCaBluePrintPageView, TBaseDataView)
public:
    TCaBluePrintPageView() = default;
    ~TCaBluePrintPageView() override;

    QString GetDataViewName() const override { return ClassName(); }
    // 0, or -1 (and no rows) when the data object is no page list of a project or building raised.
    int DataViewBind() override;
    QString GetViewDataString() const override { return QString(); }
    int SetViewDataString(const QString&) override { return -1; }
    // Frees the rows.
    void Clear() override;

    TCaPageViewItem* GetPageItem(int Index) const { return dynamic_cast<TCaPageViewItem*>(GetItem(Index)); }

private:
    bool Accept(TCaPageViewItem* AItem) const;
    void AddRow(std::unique_ptr<TCaPageViewItem> AItem);
    void AddSetRows(TCaBluePrint* APage, TObject* ASetList);

    std::vector<std::unique_ptr<TCaPageViewItem>> FOwnedItems;
};
