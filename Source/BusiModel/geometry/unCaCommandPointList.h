#pragma once
// The clicks an interactive command collected: for each, the mouse position in view pixels
// and the point on the page in drawing units. Commands that edit a CAD drawing store theirs
// as "OperPointList" and replay the edits from it after the drawing is loaded again.
#include "BusiModel/foundation/unCaPersistent.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include <memory>
#include <vector>

struct TCommandPoint {
    double MouseX = 0;
    double MouseY = 0;
    double BitmapX = 0;
    double BitmapY = 0;
};
using PCommandPoint = TCommandPoint*;

// Owns its records; a record's address stays the same while it is in the list. The list has
// no identifier in the file.
class TCaCommandPointList : public TCaPersistentBaseItem {
    Q_GADGET
    CA_CLASS(TCaCommandPointList, TCaPersistentBaseItem)

public:
    TCaCommandPointList() = default;

    // Appends a copy of the record; its index.
    int Add(const TCommandPoint* APoint);
    int AddCommandPoint(int X, int Y, TGPointF ABmpPoint);
    // Nothing for an index outside the list.
    void Delete(int index);
    void Clear() { FItems.clear(); }
    int Count() const { return int(FItems.size()); }
    // None outside the list.
    PCommandPoint GetItem(int index) const;

    // <OperPointList><OperPoint MX=".." MY=".." BX=".." BY=""/>...</OperPointList>
    int WriteToStream(QIODevice* Stream) override;
    // Each "OperPoint" appends a record; all four attributes are required numbers (the read
    // fails otherwise). Other elements are skipped. 0.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    // Done at "OperPointList".
    int EndElement(const QString& Name, int& PopAction) override;

private:
    std::vector<std::unique_ptr<TCommandPoint>> FItems;
};
