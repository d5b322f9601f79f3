#pragma once
// The CAD graphic a host program gets from "libPlandock.so" through its one export,
// CaCadGraphic. The host brings a QGuiApplication (texts need the font database); the library
// frees no object it hands out, so a host keeps one object for as long as it renders.
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unCaBaseImage.h"
#include <QRect>
#include <QtGlobal>

class QIODevice;

namespace plandock {

struct TGuid {
    quint32 D1;
    quint16 D2;
    quint16 D3;
    quint8 D4[8];
    bool operator==(const TGuid&) const = default;
};

// {B053265A-CAC7-4933-BD2A-58B42D0A18E3}
inline constexpr TGuid IID_ICaCadGraphic{0xB053265A, 0xCAC7, 0x4933, {0xBD, 0x2A, 0x58, 0xB4, 0x2D, 0x0A, 0x18, 0xE3}};
inline constexpr long S_OK = 0;
inline constexpr long E_NOINTERFACE = long(0x80004002);

// Progress of a load: the graphic's own arguments, the message as GBK bytes.
using TProgressProc = void (*)(void* ASender, TProgressStage AStage, quint8 APercentDone, bool ARedrawNow,
                               const QRect& AR, const char* AMsg);

// Text arguments are GBK bytes. Nothing follows the twelfth operation.
class ICaCadGraphic {
public:
    // The three standard slots: the query answers the identifier above; adding and releasing a
    // reference free nothing.
    virtual long QueryInterface(const TGuid& AIid, void** AObject) = 0;
    virtual quint32 AddRef() = 0;
    virtual quint32 Release() = 0;

    // The pixel size of the loaded picture times the scale, rounded.
    virtual int Width() = 0;
    virtual int Height() = 0;
    // A file that cannot be read raises to the caller and leaves the object as it was.
    virtual void LoadFromFile(const char* AFileName) = 0;
    virtual void SaveToFile(const char* AFileName) = 0;
    // The object's own bitmap, valid until the next call.
    virtual TBitmap32* DrawCadToBuffer(double AZoom, double AOffsetX, double AOffsetY, const TRect& AClientRect) = 0;
    virtual void SetFillColor(TColor AValue) = 0;
    virtual void SetWhiteBackground(bool AValue) = 0;
    virtual void SetBlackWhiteMode(bool AValue) = 0;
    virtual void SetProgress(TProgressProc AValue) = 0;
    virtual void Rotate(double AAngle) = 0;
    // The client rectangle fitted into AWidth x AHeight, written to AStream as a bitmap file.
    virtual bool CreateCropNewImage(double AZoom, double AOffsetX, double AOffsetY, const TRect& AClientRect,
                                    int AWidth, int AHeight, QIODevice* AStream) = 0;
    virtual void SetCADScaleRange(double AShrinkPercent, double AGrowthPercent) = 0;

protected:
    ~ICaCadGraphic() = default;
};

using TCaCadGraphicProc = void (*)(ICaCadGraphic** AIntf);

} // namespace plandock

extern "C" void CaCadGraphic(plandock::ICaCadGraphic** AIntf);
