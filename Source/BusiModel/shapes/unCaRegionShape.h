#pragma once
// The named regions of a page: region shapes (arc-capable vertices drawn by the region
// graphic) and the page's list of them, which finds the region at a point (hidden regions
// too), shows a hidden region whose picture is clicked and hides or shows them all.
#include "BusiModel/geometry/unCaComplexShapeData.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include <memory>
#include <mutex>
#include <vector>

// Written as the "ShapeData" of arc-capable shape data.
class TCaRegionShapeData : public TCaComplexShapeData {
    Q_GADGET
    CA_CLASS(TCaRegionShapeData, TCaComplexShapeData)

public:
    TCaRegionShapeData() = default;
    // From other region shape data only: the points and the lock.
    void Assign(const TObject* Src) override;
};

class TCaRegionShape : public TCaDrawingShape, public ICaRegionShape {
    Q_GADGET
    CA_CLASS(TCaRegionShape, TCaDrawingShape)

public:
    TCaRegionShape();

    // Copies the region into DstProject through its owner list, once per destination; none
    // when the owner list cannot take it.
    TObject* AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj) override;
    // <RegionShape ID=".."><ShapeData/><ShapeGraphic/></RegionShape>
    int WriteToStream(QIODevice* Stream) override;
    // The own element reads "ID"; "ShapeData" and "ShapeGraphic" are read, other children
    // ignored.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;
    void SetVisible(bool Value) override { TCaDrawingShape::SetVisible(Value); }
    bool GetIsNeedScale() const override { return true; }
    bool AllowDeletePoint() override { return !GetLocked(); }
    std::unique_ptr<TCaShapeData> CreateShapeData() const override;

    // The region's name.
    QString GetLocation() override;
    // Any answer but phNone is a hit; hidden regions are hit too.
    TCaPointHitState RegionPointHitTest(float APointX, float APointY, float AMagnification);
    // phPoint when the picture of a hidden region is hit (the region is shown then).
    TCaPointHitState PickRegionFirstPointHit(float APointX, float APointY, float AMagnification);
};

class TCaRegionShapeList : public TCaShapeList {
    Q_GADGET
    CA_CLASS(TCaRegionShapeList, TCaShapeList)

public:
    // From another region list only: the own regions are freed and each source region is
    // copied, in order.
    void Assign(const TObject* Src) override;
    // <RegionShapeList ID=".."><RegionShape/>...</RegionShapeList>
    int WriteToStream(QIODevice* Stream) override;
    // The own element reads "ID"; each "RegionShape" becomes a region, other children are
    // ignored.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;

    // Shows or hides every region.
    void SetRegionShapeVisible(bool Value);
    // The topmost hidden region whose picture is hit, which is shown then; none when none.
    TCaRegionShape* PickRegionFirstPointHit(float APointX, float APointY, float AMagnification);
    // The topmost region at the point, hidden ones too; none when none.
    TCaRegionShape* PickRegionShape(float APointX, float APointY, float AMagnification);
    TCaRegionShape* GetRegionShape(int index) const { return Supports<TCaRegionShape>(GetShape(index)); }

private:
    // Per position, the box of a region graphic's vertices and outline, its outline and the
    // outline's heights, so that a point far from a room is ruled out and a point near it is
    // counted without building the outline again.
    struct TRoomBox {
        bool Bounded = false;
        double Left = 0, Top = 0, Right = 0, Bottom = 0;
        // What the tests against the box allow beyond the tolerance, for the float rounding.
        double Rounding = 0;
        std::vector<double> Heights;
        TArrayGPointF Outline;
    };
    static bool MayHitRoom(const TRoomBox& ABox, double X, double Y, double ATolerance);
    // The boxes for the geometry generation as it stands; kept while it stands still.
    std::shared_ptr<const std::vector<TRoomBox>> RoomBoxes() const;

    mutable std::mutex FRoomBoxLock;
    mutable quint64 FRoomBoxGeneration = 0;
    mutable std::shared_ptr<const std::vector<TRoomBox>> FRoomBoxes;
};

// A new region shape with the region graphic, owned by and appended to the page's region list.
TCaRegionShape* NewRegionShape(TCaRegionShapeList& AList);

// Registers the region shape (once).
void RegisterRegionShapeClasses();
