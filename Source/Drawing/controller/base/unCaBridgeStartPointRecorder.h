#pragma once
// The start points of the cable trays drawn on each page, by page ID path and tray
// component ID path.
#include "BusiModel/foundation/unCaBaseItem.h"
#include <QHash>
#include <QPointF>

class TCaBridgeStartPointRecorder : public TCaBaseItem {
    Q_GADGET
    CA_CLASS(TCaBridgeStartPointRecorder, TCaBaseItem)

public:
    void RecordBridge(const QString& APageIdPath, const QString& ABridgeIdPath, const QPointF& AStartPoint);
    bool FindBridge(const QString& APageIdPath, const QString& ABridgeIdPath, QPointF& AStartPoint) const;
    // Forgets the tray's start point; a page left without trays is dropped.
    void DeleteBridge(const QString& APageIdPath, const QString& ABridgeIdPath);
    int PageCount() const { return int(FPages.size()); }

private:
    QHash<QString, QHash<QString, QPointF>> FPages;
};
