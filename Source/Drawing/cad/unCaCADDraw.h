#pragma once
// The program's drawing image classes: the kit's DWG and DXF images that know the buffer of the
// render in progress, and draw texts lower than 6 pixels as filled boxes in their colour.
#include "BusiModel/geometry/unBitmap32.h"
#include "Drawing/cad/kit/unsgCADdxfImage.h"
#include "Drawing/cad/kit/unsgDWGImage.h"
#include "Drawing/cad/unCaCadCoordIntf.h"

class ICaCadDrawBuffer {
public:
    // Called before a render with its target and after it with none.
    virtual void SetBufferDrawParam(TBitmap32* ABuffer, double AScale, double AOffsetX, double AOffsetY,
                                    ICaCadCoord* ICoord) = 0;

protected:
    ~ICaCadDrawBuffer() = default;
};

// The fields and the text hook both image classes share.
class TCaCadDrawBufferParams : public ICaCadDrawBuffer {
public:
    void SetBufferDrawParam(TBitmap32* ABuffer, double AScale, double AOffsetX, double AOffsetY,
                            ICaCadCoord* ICoord) override;
    // Texts, attribute definitions and attributes: true when handled here (drawn as a box or
    // not at all), false for the kit to draw.
    bool DrawTextBox(TsgCADDrawContext& AContext, const TsgDXFEntity* AEntity) const;

    TBitmap32* FBuffer = nullptr;
    double FDrawScale = 0;
    int FDrawOffsetX = 0;
    int FDrawOffsetY = 0;
    ICaCadCoord* FICadCoord = nullptr;

    // Texts lower than this many pixels are drawn as boxes.
    static constexpr double BoxTextHeight = 6;

protected:
    // Before the kit image goes: the image no longer refers to the buffer or the graphic.
    ~TCaCadDrawBufferParams()
    {
        FBuffer = nullptr;
        FICadCoord = nullptr;
    }
};

class TCaDWGDraw : public TsgDWGImage, public TCaCadDrawBufferParams {
    CA_CLASS(TCaDWGDraw, TsgDWGImage)
public:
    void DrawEntity(TsgCADDrawContext& AContext, const TsgDXFEntity* AEntity) const override;
};

class TCaDXFDraw : public TsgCADdxfImage, public TCaCadDrawBufferParams {
    CA_CLASS(TCaDXFDraw, TsgCADdxfImage)
public:
    void DrawEntity(TsgCADDrawContext& AContext, const TsgDXFEntity* AEntity) const override;
};

// Registers the drawing extensions ("dwg", "dwt", "gp2", "dxf") with the picture, and the CAD
// image and its load strategy over their placeholders.
void RegisterCadDrawClasses();
void UnregisterCadDrawClasses();
