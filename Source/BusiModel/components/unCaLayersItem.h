#pragma once
// The layer state of the CAD drawing on the current page: one item per drawing layer (the
// item's name is the layer's name), filled when the drawing is loaded and changed by the layer
// dialog and by recognition, apart from the drawing object itself.
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unCaCadDrawingData.h"

class TCaLayersItem : public TCaBaseItem {
    Q_GADGET
    CA_CLASS(TCaLayersItem, TCaBaseItem)
    Q_PROPERTY(qint32 Color READ GetColor WRITE SetColor)
    Q_PROPERTY(bool Frozen READ GetFrozen WRITE SetFrozen)
    Q_PROPERTY(bool IsPlotting READ GetIsPlotting WRITE SetIsPlotting)
    Q_PROPERTY(bool Visible READ GetVisible WRITE SetVisible)

public:
    TCaLayersItem() = default;
    // From another layer item only: name, colour and the three states.
    void Assign(const TObject* Src) override;

    TColor GetColor() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    bool GetFrozen() const { return FFrozen; }
    void SetFrozen(bool Value) { FFrozen = Value; }
    bool GetIsPlotting() const { return FIsPlotting; }
    void SetIsPlotting(bool Value) { FIsPlotting = Value; }
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }

private:
    TColor FColor = clNone;
    bool FFrozen = false;
    bool FIsPlotting = false;
    bool FVisible = false;
};

class TCaLayersItemList : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaLayersItemList, TCaBaseItemList)
    Q_PROPERTY(bool LayerVisible READ GetLayerVisible)

public:
    TCaLayersItemList() = default;
    ~TCaLayersItemList() override;

    // From another layer list only: the items are copied as new items of this list.
    void Assign(const TObject* Src) override;
    // Frees the items from the last to the first.
    void Clear() override;

    TCaLayersItem* GetLayersItem(int AIndex) const { return dynamic_cast<TCaLayersItem*>(GetItem(AIndex)); }
    // Names compare exactly, letter case included; none when no item has the name.
    TCaLayersItem* GetLayersItemByName(const QString& AName) const;
    // The item of the same name takes over colour and states; false for none, an empty
    // list or no item of that name.
    bool ChangeLayersItemByItem(const TCaLayersItem* AItem);
    bool ChangeLayersItemByLayer(const TCaCadLayerInfo& ALayer);
    // Hiding freezes every item, showing thaws it; false for an empty list.
    bool SetAllLayersItemVisible(bool AHide);
    // At least one item is not frozen.
    bool GetLayerVisible() const;
    // The layers of ADrawing in its order, each that is shown and not frozen; the list is
    // emptied first.
    void FillFromDrawing(const ICaCadDrawing* ADrawing);
};
