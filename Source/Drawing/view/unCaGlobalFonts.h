#pragma once
// The process-wide record of the drawing buffer's font: its description and the sizes of the
// sign and Chinese characters that label drawing lays out with, and a cache of turned fonts.
#include "BusiModel/foundation/unObject.h"
#include <QFont>
#include <map>
#include <memory>

class TBitmap32;

class TCaGlobalFonts : public TObject {
public:
    static TCaGlobalFonts& GetInstance();
    ~TCaGlobalFonts() override;

    // Takes the buffer's current font and measures "H", "W", "高" and "宽" in it.
    void InitalData(const TBitmap32& ABuffer);
    // A key present already raises.
    void AddFont(qint32 Radian, const QFont& AFont);
    // The font under the key; none when there is none.
    const QFont* Get(qint32 Radian) const;
    void Destroy();

    QFont GetBufferLogFont() const { return FBufferLogFont; }
    int GetSignWidth() const { return FSignWidth; }
    void SetSignWidth(int Value) { FSignWidth = Value; }
    int GetSignHeight() const { return FSignHeight; }
    void SetSignHeight(int Value) { FSignHeight = Value; }
    int GetCNSWidth() const { return FCNSWidth; }
    void SetCNSWidth(int Value) { FCNSWidth = Value; }
    int GetCNSHeight() const { return FCNSHeight; }
    void SetCNSHeight(int Value) { FCNSHeight = Value; }

private:
    TCaGlobalFonts() = default;
    std::map<qint32, std::unique_ptr<QFont>> FFonts;
    QFont FBufferLogFont;
    int FSignWidth = 0;
    int FSignHeight = 0;
    int FCNSWidth = 0;
    int FCNSHeight = 0;
};
