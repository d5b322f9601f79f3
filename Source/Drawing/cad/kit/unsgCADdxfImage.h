#pragma once
// Reads ASCII and binary DXF files (the binary ones start with "AutoCAD Binary DXF") into the
// drawing model: header, tables, blocks, the entities of model space and of every paper
// layout. Texts are decoded by $DWGCODEPAGE (UTF-8 from AC1021 on), "\U+XXXX" escapes
// included. Damaged input raises EDXFReadError naming the offset; nothing is kept then.
#include "Drawing/cad/kit/unsgCADImage.h"

class TsgCADdxfImage : public TsgCADImage {
    CA_CLASS(TsgCADdxfImage, TsgCADImage)
public:
    // The file is read at once; the contents replace the image's only when all was read.
    void LoadFromFile(const QString& AFileName) override;
    void LoadFromBytes(const QByteArray& AData);
    // Percent of the bytes read, now and then during a load.
    std::function<void(int)> OnProgress;
};
