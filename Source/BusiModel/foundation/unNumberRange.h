#pragma once
// Numbers that come from files and end up in quantities or integers: a NaN, an infinity or a
// value beyond what the quantity can be is refused or held in range, never turned into an
// integer it cannot be.
#include <QString>

// The bounds of stored numbers that feed quantities: far beyond any real drawing, building
// or factor, well within what an integer or a length sum can hold.
inline constexpr double MaxStoredCoordinate = 1e12;
inline constexpr double MaxStoredLevel = 1e7;
inline constexpr double MinStoredScale = 1e-12;
inline constexpr double MaxStoredScale = 1e9;
inline constexpr double MaxStoredZoom = 1e6;
inline constexpr double MaxStoredFactor = 1e9;
inline constexpr double MinArcStepDegrees = 1e-3;
inline constexpr double MaxArcSegments = 1e6;

// The integer part of the value as a 32-bit integer, held to the type's range (NaN gives 0).
qint32 TruncToInt32(double AValue);

// The value when it is finite and within [AMin, AMax]; otherwise raises EXMLError naming the
// attribute and the text read.
double CheckedXMLNumber(double AValue, double AMin, double AMax, const char* AAttr, const QString& AText);
