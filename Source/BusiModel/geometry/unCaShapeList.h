#pragma once
// The owning lists of a page's shapes in drawing order (the last one lies on top), with
// picking from the top, snapping, group turns and the shapes the last redraw found in the
// buffer; and the page's list of assistant shapes (rulers, axis grids).
#include "BusiModel/geometry/unCaDrawingShape.h"
#include "BusiModel/geometry/unCaShapeIndex.h"
#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

using TCaShapeRefList = std::vector<TCaBaseShape*>;

class TCaShapeList : public TCaPersistentBaseItem, public IOwningList {
    Q_GADGET
    CA_CLASS(TCaShapeList, TCaPersistentBaseItem)

public:
    TCaShapeList() = default;
    ~TCaShapeList() override;

    // From another shape list: the base item data, then a copy of each source shape made
    // through the shape registry (a shape of a class the registry lacks is left out), appended
    // without the insert hooks.
    void Assign(const TObject* Src) override;
    bool HasChild() const override { return Count() > 0; }

    // The first shape whose ID text is ShapeId.
    virtual TCaBaseShape* GetItemById(const QString& ShapeId) const;
    // Draws the unselected shapes in order; selected ones go to ASelShapeList (drawn on top by
    // the caller). Counts the selected shapes and the drawn ones that are visible and in the
    // buffer. The three steps below in one.
    virtual void DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                              double CurOffsetX, double CurOffsetY, double Magnification, double HScale,
                              double VScale, TCaShapeRefList* ASelShapeList, bool bDrawOverview);

    // A redraw in steps, for drawing in bands. BeginRedraw, on the redrawing thread before the
    // bands start: hands every selected shape to ASelShapeList and finds, through the index,
    // the unselected shapes that may lie in the view (the others are not visited). DrawBegun,
    // from each band: draws those that may lie in ViewPortRect, in the list's order, reading the
    // model only. EndRedraw, after the bands: the in-rectangle list and count, and the shapes
    // left out are marked out of the buffer, as their own drawing would have marked them.
    // With AClip (buffer pixels inside the view port) only the shapes that may paint there are
    // prepared and drawn: a pan that redraws the strip it uncovers. The others keep the in-view
    // mark of their last drawing; a shape meets the strip when its extent, widened by the rows
    // the last whole redraw at this magnification found labels painting beyond extents, does.
    void BeginRedraw(const TRect& ViewPortRect, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                     double CurOffsetY, double Magnification, double HScale, double VScale,
                     TCaShapeRefList* ASelShapeList, const TRect* AClip = nullptr);
    void DrawBegun(const TRect& ViewPortRect, TBitmap32& Buffer, bool bDrawOverview) const;
    // DrawBegun for a band: only the shapes whose extent, widened by the rows their labels paint,
    // reaches rows ABandTop..ABandBottom of the buffer, each drawn for the whole ViewPortRect (so that every band that draws a
    // shape marks it alike). Bands whose rows together cover the view draw every shape that
    // DrawBegun would.
    void DrawBegunInBand(const TRect& ViewPortRect, double ABandTop, double ABandBottom, TBitmap32& Buffer,
                         bool bDrawOverview) const;
    void EndRedraw();
    // Adds to ACosts[r - ATop] a share of drawing row r for every shape BeginRedraw found, over
    // the rows it paints (ACosts holds rows ATop on), for bands that take a like share each.
    void AddRowCosts(int ATop, std::vector<double>& ACosts) const;
    // The topmost visible shape that PointHit hits.
    virtual TCaBaseShape* PickShape(float APointX, float APointY, float AMagnification, bool OnlyInRegion);
    // The topmost visible shape that PointHitTest hits; with OnlyInRegion among those of the
    // last redraw.
    virtual TCaBaseShape* PickShapeTest(float APointX, float APointY, float AMagnification, bool OnlyInRegion);
    // Every shape but ASrcShape that PointHitTest hits, topmost first, hidden ones too.
    virtual TCaShapeRefList PickAllShape(TCaBaseShape* ASrcShape, float APointX, float APointY, float AMagnification);
    virtual void ClearSelectState();
    // The topmost selected shape.
    virtual TCaBaseShape* GetFirstSelectedShape() const;
    // The nearest snap of the visible shapes (with OnlyInRegion those of the last redraw,
    // otherwise those in the buffer); one radius is handed from shape to shape.
    virtual bool SnapPoint(double OrgX, double OrgY, double ARadius, double& NewX, double& NewY, QString& APointType,
                           bool OnlyInRegion);
    virtual void RotateByPoint(double X0, double Y0, double Angle, double DX, double DY);
    // Nothing about the centre (0, 0).
    virtual void RotateSelectedShape(const TFloatPoint& ACenterPoint, double Angle);
    virtual void RotateSelectedShapeFlipVert(double ACenterY);
    virtual void RotateSelectedShapeFlipHorz(double ACenterX);
    virtual void RotateVertically(double CenterY);
    virtual void RotateHorizontally(double CenterX);

    using IOwningList::Add;
    using IOwningList::Insert;
    // -1 for anything but a shape. The shape's owner must be the list already.
    int Add(TObject* AObj) override;
    // Appends for an index outside 0..Count.
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    // Raises for anything but a base item; the former index (-1 when not held).
    int Remove(TObject* AObj) override;
    // Hands the shape to the caller.
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override;
    TObject* GetItem(int index) const override { return GetShape(index); }
    // Shapes keep their drawing order.
    void Sort(const QStringList&, const QList<quint32>&) override { }

    TCaBaseShape* GetShape(int index) const
    {
        return index < 0 || index >= Count() ? nullptr : FItems[size_t(index)].get();
    }
    // The positions, ascending, of the shapes whose selection mark is set (hidden ones too):
    // every selected shape is among them. Kept until the selection or the generation moves.
    const std::vector<int>& SelectionMarked() const;
    // The selection generation the kept marks were taken or brought up to date at.
    quint64 SelectionMarksGeneration() const { return FSelectedSelection; }
    // After writes of the selection of the shapes at APositions (any order), when no other shape
    // of the list had its selection written since the kept marks held at ASelection and the
    // geometry did not move: the marks are brought up to date by asking those shapes only, so
    // that a box or a clearing does not make the next use visit a large page again. When the
    // marks did not hold at ASelection, the next SelectionMarked visits every shape.
    void SelectionWrittenAt(quint64 ASelection, std::vector<int> APositions) const;
    int VisibledCountInBufferRect() const { return FInRectCount; }
    const TCaShapeRefList& GetShapeListInRect() const
    {
        SettleInRect();
        return FInRect;
    }

    // --- Box queries (unCaShapeListBox.cpp) ---
    // The shapes, ascending by position, whose extent may meet the rectangle in drawing units,
    // every shape without an extent among them: a shape with a point or outline in the
    // rectangle is always one. Through the index as the last pick or redraw left it.
    std::vector<TCaShapeIndex::TCandidate> CandidatesInRect(double ALeft, double ATop, double ARight,
                                                            double ABottom) const;

    // A shape the list's redraws pass over (null for none): the view draws the shape being
    // drawn over its kept page layer itself.
    void SetLeftOut(const TCaBaseShape* AShape) { FLeftOut = AShape; }

    // --- Removals in a batch (unCaShapeListForget.cpp) ---
    // While a batch is open, the shapes taken out are noted, and the in-view list drops them all
    // at once when it is next read, rebuilt or when the last batch closes: taking thousands of
    // shapes out one after another no longer walks the in-view list for each.
    class TForgetBatch {
    public:
        explicit TForgetBatch(TCaShapeList* AList);
        ~TForgetBatch();
        TForgetBatch(const TForgetBatch&) = delete;
        TForgetBatch& operator=(const TForgetBatch&) = delete;

    private:
        TCaShapeList* FList;
    };

private:
    // Drops the noted shapes from the in-view list; the list is otherwise as ForgetInRect for
    // each of them would have left it.
    void SettleInRect() const;
    // The rebuilt in-view list holds only shapes of the list: nothing noted is left to drop.
    void InRectRebuilt() { FForgotten.clear(); }
    int FForgetBatch = 0;
    mutable std::vector<const TObject*> FForgotten;

public:

protected:
    // The base item that Remove and Extract accept; raises for anything else.
    static TCaBaseItem* CheckListItem(TObject* AObj);
    void ForgetInRect(const TObject* AObj);
    void FreeItems();
    // <AOwnName ID=".." NM=".."><Shape .../>...</AOwnName>, or the node name when set; with
    // SkipAutoDeleted the auto-deleted shapes are left out. The items' element name and
    // whether the list writes its name can be chosen.
    void WriteShapes(QIODevice* Stream, const QString& AOwnName, bool SkipAutoDeleted,
                     const QString& AItemName = QStringLiteral("Shape"), bool AWithName = true);
    // A "Shape" element read into AShape, which is owned by the list, becomes the reader's
    // current object and is appended.
    int ReadShape(std::unique_ptr<TCaBaseShape> AShape, const TCaSAXAttributes& Attrs, TObject*& Child);
    // The own element reads "ID"; each AItemName element becomes a new TShape of the list;
    // other elements are ignored.
    template <class TShape>
    int ReadListElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, const QString& AItemName)
    {
        if (SameText(Name, SelfAttrMarker)) {
            ReadStoredID(Attrs);
            return 0;
        }
        if (!SameText(Name, AItemName))
            return 0;
        return ReadShape(std::make_unique<TShape>(), Attrs, Child);
    }
    // The own shapes are freed; each shape of ASrc is copied, in order, into a new TShape of
    // the list.
    template <class TShape> void AssignCopies(const TCaShapeList& ASrc)
    {
        if (&ASrc == this)
            return;
        FreeItems();
        for (const auto& item : ASrc.FItems) {
            auto shape = std::make_unique<TShape>();
            shape->SetOwner(this);
            TShape* raw = shape.get();
            FItems.push_back(std::move(shape));
            raw->Assign(item.get());
        }
    }

    // The positions, ascending, of the shapes that may hold (X, Y) at AMagnification: every
    // shape that PointHitTest or PointHit would hit there is among them.
    std::vector<int> CandidatesAt(float X, float Y, float AMagnification) const;
    // The positions, ascending, of the shapes whose snap point may lie within ARadius of
    // (X, Y): a snap point lies on its shape's outline, inside the extent's box.
    std::vector<int> SnapCandidates(double X, double Y, double ARadius) const;

    TGeometryItems<TCaBaseShape> FItems;
    TCaShapeRefList FInRect;
    int FInRectCount = 0;
    // The positions of FInRect's shapes as EndRedraw left them, valid while the generation
    // stays at FInRectGeneration and FInRect keeps their number.
    std::vector<int> FInRectPositions;
    quint64 FInRectGeneration = 0;

private:
    // A rectangle in drawing units, ordered.
    struct TCaDrawingRect {
        double Left = 0, Top = 0, Right = 0, Bottom = 0;
    };
    // --- Strip redraws (unCaShapeListStrip.cpp) ---
    // Buffer pixels of the redraw begun to drawing units: Pixel = (Ori + X * Scale) * Magnification - Cur.
    TCaDrawingRect DrawingRect(double ALeft, double ATop, double ARight, double ABottom) const;
    // Whether a redraw of AClip only keeps the marks right: the marks stand as the last redraw
    // at this magnification left them, and what it did not see of the view lies in the clip.
    bool CanRedrawClipped(const TRect& AClip) const;
    // EndRedraw of a clipped redraw: the shapes passed over keep their marks while they meet
    // the view; those that left it are unmarked.
    void EndClippedRedraw();

    struct TRedraw {
        double OriOffsetX = 0, OriOffsetY = 0, CurOffsetX = 0, CurOffsetY = 0, Magnification = 1, HScale = 1,
               VScale = 1;
        // Drawing units per buffer pixel, and the view port in drawing units.
        double UnitsX = 1, UnitsY = 1;
        TCaDrawingRect View;
        // The unselected candidates with their extents in buffer pixels, and the rows their
        // drawing paints (labels beyond the extent: the view test keeps to the extent).
        struct TItem {
            TCaBaseShape* Shape;
            int Position;
            bool Bounded;
            double Left, Top, Right, Bottom, DrawTop, DrawBottom;
            // False for a shape a clipped redraw passes over.
            bool Drawn = true;
        };
        std::vector<TItem> Items;
        // Whether some items were passed over (TItem::Drawn).
        bool Clipped = false;
        // Per item, what its drawing worked out for every band (null for none); kept after the
        // redraw, so that the next one takes over what still holds of it.
        std::vector<std::unique_ptr<TCaPreparedDraw>> Prepared;
        // The places in the list of the shapes Prepared was prepared for, ascending.
        std::vector<int> PreparedPlaces;
        // Room of the hand-over from one redraw to the next.
        std::vector<std::unique_ptr<TCaPreparedDraw>> Kept;
        // Each item's rows widened outwards to floats (all rows for one without an extent):
        // what a band reads first, to pass over the items far from it quickly.
        std::vector<std::pair<float, float>> Rows;
        // Every selected shape, ascending.
        std::vector<int> Selected;
        // The index's answer for the view.
        std::vector<TCaShapeIndex::TCandidate> Candidates;
        // Per item, whether it is visible and in the buffer as a band that drew it found it
        // just after (every band finds the same), or kUnknown when no band drew it. Only
        // these are written while the bands draw, each by whole atomic stores.
        static constexpr unsigned char kUnknown = 2;
        std::unique_ptr<std::atomic<unsigned char>[]> InView;
        size_t InViewRoom = 0;
        void Clear()
        {
            Items.clear();
            Rows.clear();
            Selected.clear();
            Candidates.clear();
        }
    };
    // The index is built by whoever asks first, once, under the lock; bands only read
    // FRedraw, which BeginRedraw filled before they started.
    mutable std::mutex FIndexLock;
    mutable TCaShapeIndex FIndex;
    // The magnification the index was last brought up to date for.
    mutable double FIndexMagnification = 1;
    const TCaBaseShape* FLeftOut = nullptr;
    TRedraw FRedraw;
    // How far the last whole redraw found labels painting above and below the extents, at
    // which magnification and scales (a clipped redraw at others prepares every shape).
    struct TLabelRows {
        bool Valid = false;
        double Magnification = 0, HScale = 0, VScale = 0, Up = 0, Down = 0;
    } FLabelRows;
    // The view the marks were last left for.
    struct TMarksView {
        bool Valid = false;
        double Magnification = 0, HScale = 0, VScale = 0;
        TCaDrawingRect View;
    } FMarksView;
    // The shapes whose in-buffer mark a redraw may have left set: all of them when the
    // generation or the selection moved since FMarkedGeneration/FMarkedSelection.
    std::vector<int> FMarked;
    quint64 FMarkedGeneration = 0;
    quint64 FMarkedSelection = 0;
    // The shapes with an extent whose graphic is selected (even hidden ones), as of
    // FSelectedGeneration and FSelectedSelection.
    mutable std::vector<int> FSelectedCache;
    mutable quint64 FSelectedGeneration = 0;
    mutable quint64 FSelectedSelection = 0;

    // --- Lookups by shape ---
    // Where IndexOf found a shape last: runs add at the end and remove one shape after another,
    // so the next shape asked for mostly stands there, next to it or at the end. Atomic, as
    // drawing threads ask too.
    mutable std::atomic<int> FIndexHint{0};
};

class TCaAssistantShapeList : public TCaShapeList {
    Q_GADGET
    CA_CLASS(TCaAssistantShapeList, TCaShapeList)

public:
    // <AssShapeList ID=".." NM=".."><Shape .../>...</AssShapeList>
    int WriteToStream(QIODevice* Stream) override;
    // The own element reads "ID" only; each "Shape" becomes an assistant shape.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    // Ends at "AssShapeList" or "ShapeList".
    int EndElement(const QString& Name, int& PopAction) override;
};

// A drawing shape that belongs to no component.
class TCaAssistantShape : public TCaDrawingShape {
    Q_GADGET
    CA_CLASS(TCaAssistantShape, TCaDrawingShape)

public:
    // <Shape ID=".." ShapeType="TCaAssistantShape" Name=".."><ShapeData/><ShapeGraphic/></Shape>
    int WriteToStream(QIODevice* Stream) override;
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;
};

// Registers the assistant shape (once).
void RegisterShapeListClasses();
