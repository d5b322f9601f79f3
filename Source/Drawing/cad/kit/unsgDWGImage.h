#pragma once
// A DWG drawing. DWG files are read through a converter to DXF; without it a load fails with a
// message that says so.
#include "Drawing/cad/kit/unsgCADImage.h"

class TsgDWGImage : public TsgCADImage {
    CA_CLASS(TsgDWGImage, TsgCADImage)
public:
    void LoadFromFile(const QString& AFileName) override;
};
