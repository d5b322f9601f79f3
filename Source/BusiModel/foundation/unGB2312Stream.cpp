#include "BusiModel/foundation/unGB2312Stream.h"
#include <QStringDecoder>
#include <bitset>

namespace {

constexpr int RowSize = 94;   // trail bytes 0xA1..0xFE

// The assigned cells of GB2312 in the double-byte range 0xA1A1..0xFEFE, read from its code
// table once. The bytes of code page 936 are those of GB2312 for every character both hold.
const std::bitset<RowSize * RowSize>& GB2312Cells()
{
    static const std::bitset<RowSize * RowSize> cells = [] {
        std::bitset<RowSize * RowSize> set;
        for (int lead = 0; lead < RowSize; ++lead)
            for (int trail = 0; trail < RowSize; ++trail) {
                const char pair[2] = {char(0xA1 + lead), char(0xA1 + trail)};
                QStringDecoder gb2312("GB2312", QStringDecoder::Flag::Stateless);
                const QString ch = gb2312.decode(QByteArrayView(pair, 2));
                // Unassigned cells come back as the replacement or a private-use character.
                const char16_t c = ch.size() == 1 ? ch.at(0).unicode() : 0;
                if (!gb2312.hasError() && c >= 0x80 && c != QChar::ReplacementCharacter && (c < 0xE000 || c > 0xF8FF))
                    set.set(size_t(lead * RowSize + trail));
            }
        return set;
    }();
    return cells;
}

} // namespace

TGB2312Stream::TGB2312Stream(QIODevice* ATarget) : FTarget(ATarget) { open(QIODevice::WriteOnly); }

bool TGB2312Stream::IsGB2312Pair(quint8 ALead, quint8 ATrail)
{
    // Rows 1-9 hold the symbols, 16-87 the characters; the converter's table knows a few
    // more cells in the other rows, which GB2312 itself leaves empty.
    if (ALead < 0xA1 || ALead > 0xF7 || (ALead >= 0xAA && ALead <= 0xAF) || ATrail < 0xA1 || ATrail > 0xFE)
        return false;
    return GB2312Cells().test(size_t((ALead - 0xA1) * RowSize + (ATrail - 0xA1)));
}

namespace {

// The length of the leading run that GB2312 holds as it is.
qsizetype KeptPrefix(const quint8* p, qsizetype n)
{
    qsizetype i = 0;
    while (i < n) {
        if (p[i] < 0x80)
            ++i;
        else if (i + 1 < n && TGB2312Stream::IsGB2312Pair(p[i], p[i + 1]))
            i += 2;
        else
            break;
    }
    return i;
}

} // namespace

QByteArray TGB2312Stream::FilterToGB2312(QByteArrayView ABytes)
{
    const auto* p = reinterpret_cast<const quint8*>(ABytes.data());
    const qsizetype n = ABytes.size();
    qsizetype i = KeptPrefix(p, n);
    QByteArray out(ABytes.data(), i);
    while (i < n) {
        out.append('?');
        // A lead byte takes its trail byte with it: one character, one "?".
        if (p[i] >= 0x81 && p[i] <= 0xFE && i + 1 < n && p[i + 1] >= 0x40)
            ++i;
        ++i;
        const qsizetype kept = KeptPrefix(p + i, n - i);
        out.append(ABytes.data() + i, kept);
        i += kept;
    }
    return out;
}

qint64 TGB2312Stream::writeData(const char* AData, qint64 ALen)
{
    if (!FTarget)
        return -1;
    // Most texts need no change and go on as they are.
    if (KeptPrefix(reinterpret_cast<const quint8*>(AData), ALen) == ALen)
        return FTarget->write(AData, ALen) == ALen ? ALen : -1;
    const QByteArray bytes = FilterToGB2312(QByteArrayView(AData, ALen));
    if (FTarget->write(bytes) != bytes.size())
        return -1;
    return ALen;
}
