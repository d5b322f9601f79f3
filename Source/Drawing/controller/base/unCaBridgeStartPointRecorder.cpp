#include "Drawing/controller/base/unCaBridgeStartPointRecorder.h"

void TCaBridgeStartPointRecorder::RecordBridge(const QString& APageIdPath, const QString& ABridgeIdPath,
                                               const QPointF& AStartPoint)
{
    FPages[APageIdPath].insert(ABridgeIdPath, AStartPoint);
}

bool TCaBridgeStartPointRecorder::FindBridge(const QString& APageIdPath, const QString& ABridgeIdPath,
                                             QPointF& AStartPoint) const
{
    const auto page = FPages.constFind(APageIdPath);
    if (page == FPages.cend())
        return false;
    const auto point = page->constFind(ABridgeIdPath);
    if (point == page->cend())
        return false;
    AStartPoint = *point;
    return true;
}

void TCaBridgeStartPointRecorder::DeleteBridge(const QString& APageIdPath, const QString& ABridgeIdPath)
{
    const auto page = FPages.find(APageIdPath);
    if (page == FPages.end())
        return;
    page->remove(ABridgeIdPath);
    if (page->isEmpty())
        FPages.erase(page);
}
