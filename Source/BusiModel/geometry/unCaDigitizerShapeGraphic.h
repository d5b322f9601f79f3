#pragma once
// The base of the graphics that draw components: it finds the component through the ID path
// its shape reports and takes colour, name and visibility from it, writes the prompts while
// the component is drawn, chooses the kind of extended data of the shape data and turns arc
// points into polylines. And the empty graphic every drawing shape starts with.
#include "BusiModel/geometry/unCaBufferDraw.h"
#include "BusiModel/geometry/unCaDigitizerShapeData.h"
#include "BusiModel/geometry/unCaShapeComponentIntf.h"
#include "BusiModel/geometry/unCaShapeGraphic.h"
#include "BusiModel/geometry/unCaIDPathLink.h"
#include <atomic>
#include <memory>

class TCaDigitizerShapeGraphic : public TCaComplexShapeGraphic {
    Q_GADGET
    CA_CLASS(TCaDigitizerShapeGraphic, TCaComplexShapeGraphic)

public:
    TCaDigitizerShapeGraphic();
    explicit TCaDigitizerShapeGraphic(TCaShapeData* AShapeData);
    ~TCaDigitizerShapeGraphic() override;

    // Outside loading, digitizer shape data get the extended data of this graphic's kind
    // (CreateExtendShapeData); while the project loads they keep what is read.
    void SetShapeData(TCaShapeData* AShapeData) override;
    // The extended data that suit the graphic; a plain block here.
    virtual std::unique_ptr<TCaExtendShapeData> CreateExtendShapeData() const;
    // The shape data's extended data; none for shape data of another class.
    TCaExtendShapeData* GetExtendShapeData() const;

    // The component whose ID path the owner (a digitised or a shadow shape) reports, found
    // through the project root and kept while the project's index files it under that path.
    TCaBaseItem* GetOwnerComponent() const;
    ICaComponent* GetOwnerComponentIntf() const;

    QString GetDrawingHint() const override;
    // The drawing distance as "#,##0.00" followed by the length units; empty for 0.
    QString GetDrawingDigitalHint() const override;
    // The page has a selection and the component is of the type of the project's current
    // component.
    bool GetMultiSelected() const override;
    // The component set's colour, opaque; 0xFF007F00 without a component.
    TColor32 GetDigitizerColor32() const override;
    // Empty without a component.
    QString GetDigitizerName() const override;
    // True without a component.
    bool GetVisible() const override;
    void SetVisible(bool Value) override;
    // A digitizer arc point that is neither first nor last counts the points of its arc.
    int GetOutlinePointCount() const override;
    TArrayOfFloatPoint GetArcPoints(int AIndex) const override;

protected:
    TCaBufferDraw& BufferDraw() const { return *FBufferDraw; }

private:
    mutable TCaIDPathLinkCache FOwnerComponent{nullptr};
    std::unique_ptr<TCaBufferDraw> FBufferDraw;
};

// Draws, hits and measures nothing.
class TCaShapeNone : public TCaDigitizerShapeGraphic {
    Q_GADGET
    CA_CLASS(TCaShapeNone, TCaDigitizerShapeGraphic)

public:
    using TCaDigitizerShapeGraphic::TCaDigitizerShapeGraphic;

    void DrawToBuffer(const TRect&, TBitmap32&, double, double, double, double, double, double, double, bool) override { }
    TCaPointHitState PointHit(double, double, double) override { return phNone; }
    TCaPointHitState PointHitShape(double, double, double) override { return phNone; }
    int GetPointCount() const override { return 0; }
    int GetSegmentCount() const override { return 0; }
    double GetLinearTotal() override { return 0; }
    double GetDrawingLinearTotal() override { return 0; }
    double GetArea() override { return 0; }
    double GetDrawingArea() override { return 0; }
    double GetDigitizerValue() override { return 0; }
    double GetDrawingDistance() override { return 0; }
};

// Registers the digitizer points, the empty graphic and the plain extended data (once).
void RegisterDigitizerShapeClasses();
