#pragma once
// Strict readers of the attributes of the shapes' own elements: a missing attribute or a value
// that is not of its type fails the read with the XML reader's error.
#include "BusiModel/foundation/unCaPersistent.h"
#include "BusiModel/geometry/unBitmap32.h"

qint32 ReadIntAttr(const TCaSAXAttributes& Attrs, const char* AName);
// The same, refusing values outside ALow..AHigh.
qint32 ReadIntAttrIn(const TCaSAXAttributes& Attrs, const char* AName, qint32 ALow, qint32 AHigh);
// A 64-bit integer kept as its low 32 bits.
TColor32 ReadColorAttr(const TCaSAXAttributes& Attrs, const char* AName);
float ReadFloatAttr(const TCaSAXAttributes& Attrs, const char* AName);
// True for "T" or "TRUE" in any case.
bool ReadBoolAttr(const TCaSAXAttributes& Attrs, const char* AName);
