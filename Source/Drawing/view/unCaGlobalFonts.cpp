/*
 * Keeps one shared instance that holds font measurements and owns a keyed set of font copies.
 */
#include "Drawing/view/unCaGlobalFonts.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/geometry/unBitmap32.h"

TCaGlobalFonts& TCaGlobalFonts::GetInstance()
{
    static TCaGlobalFonts instance;
    return instance;
}

TCaGlobalFonts::~TCaGlobalFonts() { Destroy(); }

void TCaGlobalFonts::InitalData(const TBitmap32& ABuffer)
{
    FBufferLogFont = ABuffer.Font.ToQFont();
    FSignHeight = ABuffer.TextHeight(QStringLiteral("H"));
    FSignWidth = ABuffer.TextWidth(QStringLiteral("W"));
    FCNSHeight = ABuffer.TextHeight(QStringLiteral("高"));
    FCNSWidth = ABuffer.TextWidth(QStringLiteral("宽"));
}

void TCaGlobalFonts::AddFont(qint32 Radian, const QFont& AFont)
{
    // Checked first because emplace would silently keep the old font under a key already present.
    if (FFonts.count(Radian))
        throw ECaException(QStringLiteral("Duplicates not allowed"));
    FFonts.emplace(Radian, std::make_unique<QFont>(AFont));
}

// The cache keeps ownership: the pointer stays valid while other fonts are added, but not after
// Destroy.
const QFont* TCaGlobalFonts::Get(qint32 Radian) const
{
    auto it = FFonts.find(Radian);
    return it == FFonts.end() ? nullptr : it->second.get();
}

// Drops the cached fonts only; the buffer font and measured sizes remain.
void TCaGlobalFonts::Destroy() { FFonts.clear(); }
