#pragma once
// Writes a drawing as ASCII DXF R2000 (AC1015, code page 936, CR LF line ends): tables,
// blocks and the entities of the image's current layout as model space. The file starts with a
// comment record (999) whose banner covers bytes 16 to 21, so a mark may be written there.
// Characters code page 936 lacks are written as "\U+XXXX".
#include "Drawing/cad/kit/unsgCADImage.h"

class TsgCADtoDXF {
public:
    explicit TsgCADtoDXF(TsgCADImage* AImage) : FImage(AImage) { }

    QByteArray SaveToBytes() const;
    // Through a temporary file renamed over the target; raises EWriteError when it fails (the
    // previous file stays).
    void SaveToFile(const QString& AFileName) const;
    // From this many entities on, the entity section is formatted in pieces on threads of their
    // own (the bytes are the same as written in one go).
    int ParallelFrom = 16384;

private:
    TsgCADImage* FImage;
};
