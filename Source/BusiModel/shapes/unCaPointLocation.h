#pragma once
// The eight anchors of a text box by which it is resized, and the anchor points of a box.
#include "BusiModel/geometry/unBitmap32.h"

enum TPointLocation : quint8 {
    plLeftTop,
    plRightTop,
    plLeftBottom,
    plRightBottom,
    plLeftCenter,
    plTopCenter,
    plRightCenter,
    plBottomCenter
};

inline constexpr TPointLocation PointLocations[] = {plLeftTop, plRightTop, plLeftBottom, plRightBottom,
                                                    plLeftCenter, plTopCenter, plRightCenter, plBottomCenter};

// Set of anchors: bit n stands for the anchor of ordinal n.
using TPointLocations = quint8;

constexpr TPointLocations PointLocationBit(TPointLocation ALocation) { return TPointLocations(1u << ALocation); }
constexpr bool HasPointLocation(TPointLocations ASet, TPointLocation ALocation)
{
    return (ASet & PointLocationBit(ALocation)) != 0;
}

// The anchor point of the rectangle for the anchor.
inline TFloatPoint GetNotePoint(const TFloatRect& ARect, TPointLocation ALocation)
{
    const float cx = (ARect.Left + ARect.Right) / 2, cy = (ARect.Top + ARect.Bottom) / 2;
    switch (ALocation) {
    case plLeftTop: return {ARect.Left, ARect.Top};
    case plRightTop: return {ARect.Right, ARect.Top};
    case plLeftBottom: return {ARect.Left, ARect.Bottom};
    case plRightBottom: return {ARect.Right, ARect.Bottom};
    case plLeftCenter: return {ARect.Left, cy};
    case plTopCenter: return {cx, ARect.Top};
    case plRightCenter: return {ARect.Right, cy};
    case plBottomCenter: return {cx, ARect.Bottom};
    }
    return {cx, ARect.Bottom};
}
