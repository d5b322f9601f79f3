/*
 * Keeps one text entry per page, joining the page's path and the tray's path with an equals sign,
 * and resolves tray paths through the owner only when needed. Replacing an entry, or deleting the
 * active one, also resets the start point index on the tray component itself.
 */
#include "Drawing/controller/base/unCaBridgeStartPointRecorder.h"
#include "BusiModel/geometry/unCaShapeComponentIntf.h"

namespace {

QString NameOf(const QString& AEntry) { return AEntry.section(QLatin1Char('='), 0, 0); }

// Takes everything after the first equals sign, so "a=b=c" gives "b=c".
QString ValueOf(const QString& AEntry) { return AEntry.section(QLatin1Char('='), 1); }

} // namespace

int TCaBridgeStartPointRecorder::IndexOfPage(const QString& ABluePrintIDPath) const
{
    for (int i = 0; i < FItems.size(); ++i)
        if (NameOf(FItems[i]) == ABluePrintIDPath)
            return i;
    return -1;
}

TObject* TCaBridgeStartPointRecorder::FindInOwner(const QString& AIDPath) const
{
    auto* owner = dynamic_cast<ICaIDItem*>(GetOwner());
    // A missing owner, or one that cannot look up ID paths, gives null just as an empty path does.
    return owner && !AIDPath.isEmpty() ? owner->FindItemByIDPath(AIDPath) : nullptr;
}

void TCaBridgeStartPointRecorder::ClearStartPoint(const QString& ABridgeIDPath) const
{
    // A tray that is not found, or is no component, is passed over silently.
    if (auto* comp = dynamic_cast<ICaComponent*>(FindInOwner(ABridgeIDPath)))
        comp->SetStartPointIndex(-1);
}

QString TCaBridgeStartPointRecorder::BridgeOf(const QString& ABluePrintIDPath) const
{
    const int i = IndexOfPage(ABluePrintIDPath);
    return i < 0 ? QString() : ValueOf(FItems[i]);
}

void TCaBridgeStartPointRecorder::AddBridge(const QString& ABluePrintIDPath, const QString& ABridgeIDPath)
{
    const int i = IndexOfPage(ABluePrintIDPath);
    if (i < 0) {
        FItems << ABluePrintIDPath + QLatin1Char('=') + ABridgeIDPath;
    } else {
        // Must run before the entry is overwritten, while it still names the old tray. Recording
        // the same tray again resets its index too.
        ClearStartPoint(ValueOf(FItems[i]));
        FItems[i] = ABluePrintIDPath + QLatin1Char('=') + ABridgeIDPath;
    }
    FActiveBridgeIDPath = ABridgeIDPath;
}

void TCaBridgeStartPointRecorder::DeleteBridge(const QString& ABluePrintIDPath, const QString& ABridgeIDPath)
{
    // Matches page and tray together, so a page that now names another tray keeps its entry.
    const int i = int(FItems.indexOf(ABluePrintIDPath + QLatin1Char('=') + ABridgeIDPath));
    if (i < 0)
        return;
    if (ABridgeIDPath == FActiveBridgeIDPath && dynamic_cast<ICaIDItem*>(GetOwner())) {
        ClearStartPoint(FActiveBridgeIDPath);
        FActiveBridgeIDPath.clear();
    }
    FItems.removeAt(i);
}

bool TCaBridgeStartPointRecorder::HasStartPointInBluePrint(const QString& ABluePrintIDPath)
{
    if (!GetOwner())
        return false;
    const int i = IndexOfPage(ABluePrintIDPath);
    // An entry alone is not enough: once its tray is gone from the owner, the answer is false.
    return i >= 0 && FindInOwner(ValueOf(FItems[i]));
}
