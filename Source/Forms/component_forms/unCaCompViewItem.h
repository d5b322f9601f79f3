#pragma once
// The change tree of a class edit: while the class editor changes a template and its
// sub-templates in place, these items record which sub-templates and parameters were added,
// edited or deleted, and under which names they were known before and after. After OK the
// edit is spread to the set's other templates and to the drawn components by walking it.
// The summary tree has an unrelated TCaCompViewItem; these live in the unit's namespace.
#include "BusiModel/components/unCaParamTypes.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include <memory>

class TCaTemplateComponent;

namespace unCaCompViewItem {

// One item of the tree: the name after the edit, the one it had when made, the model object it
// stands for (not owned) and what happened to that object. Owns its child items.
class TCaBaseView : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(unCaCompViewItem::TCaBaseView, TCaBaseItemList)
    Q_PROPERTY(QString OldName READ GetOldName WRITE SetOldName)
    Q_PROPERTY(QString RightAboutTemplateGUID READ GetRightAboutTemplateGUID WRITE SetRightAboutTemplateGUID)
    Q_PROPERTY(QString RightAboutTempCompIdPath READ GetRightAboutTempCompIdPath WRITE SetRightAboutTempCompIdPath)
    Q_PROPERTY(qint32 State READ GetStateOrd WRITE SetStateOrd)

public:
    QString GetOldName() const { return FOldName; }
    void SetOldName(const QString& Value) { FOldName = Value; }
    QString GetRightAboutTemplateGUID() const { return FRightAboutTemplateGUID; }
    void SetRightAboutTemplateGUID(const QString& Value) { FRightAboutTemplateGUID = Value; }
    QString GetRightAboutTempCompIdPath() const { return FRightAboutTempCompIdPath; }
    void SetRightAboutTempCompIdPath(const QString& Value) { FRightAboutTempCompIdPath = Value; }
    TObject* GetDataObject() const { return FDataObject; }
    void SetDataObject(TObject* Value) { FDataObject = Value; }
    TStateType GetState() const { return FState; }
    void SetState(TStateType Value) { FState = Value; }
    // The child item at that position; none outside the list.
    TCaBaseView* GetView(int AIndex) const;
    // Takes the item over as the last child.
    TCaBaseView* AddView(std::unique_ptr<TCaBaseView> AItem);

protected:
    TObject* FDataObject = nullptr;

private:
    qint32 GetStateOrd() const { return FState; }
    void SetStateOrd(qint32 Value) { FState = TStateType(Value); }

    QString FOldName;
    QString FRightAboutTemplateGUID;
    QString FRightAboutTempCompIdPath;
    TStateType FState = stNone;
};

// One parameter; Name and OldName are parameter codes.
class TCaParamViewItem : public TCaBaseView {
    Q_GADGET
    CA_CLASS(unCaCompViewItem::TCaParamViewItem, TCaBaseView)
};

// The parameter list of a template; its children are the parameters' items.
class TCaParamViewItemList : public TCaBaseView {
    Q_GADGET
    CA_CLASS(unCaCompViewItem::TCaParamViewItemList, TCaBaseView)

public:
    // One item per parameter of the data object, in list order, each parameter's own state
    // reset to stNone. Items made earlier stay: it runs once per list.
    void GenSubItems();
    TCaParamViewItem* GetParamView(int AIndex) const;
    // The item standing for the parameter; none when none.
    TCaParamViewItem* FindByDataObject(const TObject* AParam) const;
};

// One template: its children are the items of its sub-templates, in their order.
class TCaCompViewItem : public TCaBaseView {
    Q_GADGET
    CA_CLASS(unCaCompViewItem::TCaCompViewItem, TCaBaseView)

public:
    TCaCompViewItem();
    ~TCaCompViewItem() override;

    // Names, state stNone, data object and the parameter items from the component; nothing
    // for none.
    void InitData(TObject* AComp);
    TCaParamViewItemList* GetParamViewItemList() const { return FParamViewItemList.get(); }
    TCaCompViewItem* GetCompView(int AIndex) const;

private:
    std::unique_ptr<TCaParamViewItemList> FParamViewItemList;
};

// The tree of the template, depth first: every sub-template's state reset to stNone and its item
// made and added under its parent's; every parameter's state reset by its list's items.
std::unique_ptr<TCaCompViewItem> BuildCompViewTree(TCaTemplateComponent* ATemplate);

} // namespace unCaCompViewItem
