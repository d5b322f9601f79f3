#include "BusiModel/geometry/unCaShapeList.h"

std::vector<TCaShapeIndex::TCandidate> TCaShapeList::CandidatesInRect(double ALeft, double ATop, double ARight,
                                                                      double ABottom) const
{
    std::vector<TCaShapeIndex::TCandidate> candidates;
    std::lock_guard<std::mutex> lock(FIndexLock);
    // Extents hold their points at any magnification, so the index of the last pick or redraw
    // serves as it is; its pixel reach only widens the answer.
    const double magnification = FIndexMagnification > 0 ? FIndexMagnification : 1;
    FIndex.Update(FItems, TCaShapeIndex::CurrentContext(this, magnification));
    FIndex.Query(ALeft, ATop, ARight, ABottom, 1 / magnification, 1 / magnification, candidates);
    return candidates;
}
