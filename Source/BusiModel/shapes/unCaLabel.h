#pragma once
// The label of a component: a note beside the component's shape that shows the component's
// label text, takes the label look of the drawing settings, places itself on its shape and is
// visible only while its shape is. Labels are never saved.
#include "BusiModel/shapes/unCaNote.h"

// A graphic that draws a point symbol (the point component graphic): the half side of the
// symbol in drawing units at a magnification.
struct ICaPointSymbolGraphic {
    virtual ~ICaPointSymbolGraphic() = default;
    virtual double GetSideLength(double AMagnification) const = 0;
};

class TCaLabel : public TCaNote {
    Q_GADGET
    CA_CLASS(TCaLabel, TCaNote)

public:
    // The label look of the drawing settings.
    TCaLabel();

    // Tells the blueprint, then unlinks the label from its shape.
    void BeforeDele(TObject* Sender) override;
    TObject* QueryRelativeObject(TObject*) override { return nullptr; }
    // A new label in the destination, placed by the destination list or by the owner.
    TObject* AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj) override;
    // Its own flag, and only while its shape is visible.
    bool GetVisible() const override;
    // The label section of the drawing settings, AutoCenter included.
    void InitFromSetting() override;
    // The label text of the shape's component; empty without one.
    QString GetDrawText() const override;
    // Centres the box on the shape's region; beside the symbol of a point component.
    void AutoCenterRect(TFloatRect& ARect, int AWidth, int AHeight, double AMagnification) override;
    // The drawing option LabelEnlargeNormal.
    bool GetEnlargeNormal() const override;

    // The shape whose label path is this label's ID path, found through the blueprint above
    // the label on every call, so that a deleted shape is never answered.
    TObject* GetBaseShape() const;

protected:
    bool ShowsHandles() const override;
};
