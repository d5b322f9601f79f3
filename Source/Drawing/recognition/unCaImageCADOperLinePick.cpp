#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/recognition/unCaMergeBrokenLines.h"

void TCaImageCADOper::MergeBrokenLines(std::vector<std::unique_ptr<TCaEntityPointLists>>& AList)
{
    if (!FIsMerge)
        return;
    const TCaBluePrint* page = CurrentBluePrint();
    const double distance = page ? page->GetMaxMergeDistance() : 0;
    std::vector<std::vector<TGPointF>*> runs;
    runs.reserve(AList.size());
    for (const std::unique_ptr<TCaEntityPointLists>& run : AList)
        runs.push_back(&run->FPoints);
    const std::vector<char> joined = MergeBrokenRunPoints(
        runs, distance, [this](const TGPointF& P) { return FindInsertAtPoint(TFPoint{P.x, P.y, 0}) != nullptr; },
        [] {
            StepBusyProgressBy(100);
            ProcessAppMessages();
        });
    size_t kept = 0;
    for (size_t r = 0; r < AList.size(); ++r)
        if (!joined[r])
            AList[kept++] = std::move(AList[r]);
    AList.resize(kept);
}
