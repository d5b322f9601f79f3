/*
 * Puts a filled rectangle in place of a small text while a drawing is rendered, and registers the
 * image classes that do so. Both DrawEntity overrides ask DrawTextBox first and pass the entity to
 * the kit only when it returns false. Boxes need the buffer set by SetBufferDrawParam before the
 * render.
 */
#include "Drawing/cad/unCaCADDraw.h"
#include "Drawing/cad/kit/unsgCADRender.h"
#include "Drawing/cad/kit/unsgPicture.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/cad/unCaCadLoad.h"
#include <cmath>

void TCaCadDrawBufferParams::SetBufferDrawParam(TBitmap32* ABuffer, double AScale, double AOffsetX, double AOffsetY,
                                                ICaCadCoord* ICoord)
{
    FBuffer = ABuffer;
    FDrawScale = AScale;
    // Rounded to the nearest whole pixel, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    FDrawOffsetX = int(std::lround(AOffsetX));
    FDrawOffsetY = int(std::lround(AOffsetY));
    FICadCoord = ICoord;
}

bool TCaCadDrawBufferParams::DrawTextBox(TsgCADDrawContext& C, const TsgDXFEntity* AEntity) const
{
    const auto kind = AEntity->EntType();
    if (kind != ceText && kind != ceAttdef && kind != ceAttrib)
        return false;
    const auto* text = static_cast<const TsgDXFText*>(AEntity);
    if (text->Scale == 0 || text->Text.isEmpty())
        return true;
    // The scale may be negative, so the size alone counts: height 2.5 at scale -2 is 5 pixels and
    // becomes a box, at scale -3 it is 7.5 and goes to the kit.
    const double h = std::abs(text->Height * C.VerticalScale());
    if (h >= BoxTextHeight || !FBuffer || !C.Painter)
        return false;
    // The band draws into its own view of the target buffer, through its painter.
    const TFRect& box = text->FBoxRect();
    if (box.IsEmpty())
        return true;
    const QPointF a = C.Matrix.map(QPointF(box.Left, box.Bottom)), b = C.Matrix.map(QPointF(box.Right, box.Top));
    // The mapping may swap top and bottom, so the corners are put in order again.
    const QRectF r = QRectF(a, b).normalized();
    // Covers every pixel touched. QRect's second corner is inclusive, hence the -1: from 10.2 to
    // 12.5 it fills pixels 10 to 12.
    const QRect px(QPoint(int(std::floor(r.left())), int(std::floor(r.top()))),
                   QPoint(int(std::ceil(r.right())) - 1, int(std::ceil(r.bottom())) - 1));
    C.Painter->fillRect(px, ToQColor(C.Color | 0xFF000000u));
    return true;
}

void TCaDWGDraw::DrawEntity(TsgCADDrawContext& AContext, const TsgDXFEntity* AEntity) const
{
    if (!DrawTextBox(AContext, AEntity))
        TsgDWGImage::DrawEntity(AContext, AEntity);
}

void TCaDXFDraw::DrawEntity(TsgCADDrawContext& AContext, const TsgDXFEntity* AEntity) const
{
    if (!DrawTextBox(AContext, AEntity))
        TsgCADdxfImage::DrawEntity(AContext, AEntity);
}

void RegisterCadDrawClasses()
{
    sgRegisterPictureFormats();
    TPicture::RegisterFileFormat(QStringLiteral("dwg"), QStringLiteral("AutoCAD DWG"), TCaDWGDraw::StaticClass());
    TPicture::RegisterFileFormat(QStringLiteral("dwt"), QStringLiteral("AutoCAD DWT"), TCaDWGDraw::StaticClass());
    TPicture::RegisterFileFormat(QStringLiteral("gp2"), QStringLiteral("AutoCAD DWG"), TCaDWGDraw::StaticClass());
    TPicture::RegisterFileFormat(QStringLiteral("dxf"), QStringLiteral("AutoCAD DXF"), TCaDXFDraw::StaticClass());
    RegisterCadImageClass();
    RegisterCadLoadClass();
}

void UnregisterCadDrawClasses()
{
    // One call per class, not per extension.
    TPicture::UnregisterGraphicClass(TCaDWGDraw::StaticClass());
    TPicture::UnregisterGraphicClass(TCaDXFDraw::StaticClass());
}
