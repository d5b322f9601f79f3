#pragma once
// Which tray holds the start point on each page (entries page ID path "=" tray ID path, one a
// page), and the tray whose start point was set last. The trays are found by ID path in the
// owner, the project; the start point index itself lives on the tray component.
#include "BusiModel/foundation/unCaBaseItem.h"
#include <QStringList>

class TCaBridgeStartPointRecorder : public TCaBaseItem {
    Q_GADGET
    CA_CLASS(TCaBridgeStartPointRecorder, TCaBaseItem)

public:
    // A page's entry now names the tray; the tray it named before loses its start point.
    // The tray becomes the active one.
    void AddBridge(const QString& ABluePrintIDPath, const QString& ABridgeIDPath);
    // Drops the exact entry; when it names the active tray, that tray loses its start point
    // and no tray is active.
    void DeleteBridge(const QString& ABluePrintIDPath, const QString& ABridgeIDPath);
    // Whether the tray recorded for the page is found in the owner.
    bool HasStartPointInBluePrint(const QString& ABluePrintIDPath);
    QString GetActiveBridgeIDPath() const { return FActiveBridgeIDPath; }
    void SetActiveBridgeIDPath(const QString& Value) { FActiveBridgeIDPath = Value; }
    const QStringList& GetBridgeList() const { return FItems; }
    // The tray ID path recorded for the page; empty without an entry.
    QString BridgeOf(const QString& ABluePrintIDPath) const;

private:
    int IndexOfPage(const QString& ABluePrintIDPath) const;
    TObject* FindInOwner(const QString& AIDPath) const;
    void ClearStartPoint(const QString& ABridgeIDPath) const;

    QString FActiveBridgeIDPath;
    QStringList FItems;
};
