#include "BusiModel/foundation/crypto/unEnCryption.h"
#include "BusiModel/foundation/unInstallSettings.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <cryptopp/base64.h>
#include <cryptopp/des.h>
#include <cryptopp/filters.h>
#include <cryptopp/ripemd.h>
#include <cstring>

struct TEnCryption::TCipherState {
    CryptoPP::DES::Encryption Enc;
    CryptoPP::DES::Decryption Dec;
    TBlock IV{};
};

TEnCryption::TEnCryption() = default;
TEnCryption::~TEnCryption() = default;
TEnCryption::TEnCryption(TEnCryption&&) noexcept = default;
TEnCryption& TEnCryption::operator=(TEnCryption&&) noexcept = default;

void TEnCryption::initdeskey(const QByteArray& key, const QByteArray& algorithm)
{
    if (algorithm != "TCipher_1DES")
        throw ECipherException(QStringLiteral("不支持的加密算法: ") + QString::fromLatin1(algorithm));
    quint8 digest[CryptoPP::RIPEMD256::DIGESTSIZE];
    CryptoPP::RIPEMD256().CalculateDigest(digest, reinterpret_cast<const quint8*>(key.constData()), size_t(key.size()));
    auto state = std::make_unique<TCipherState>();
    state->Enc.SetKey(digest, CryptoPP::DES::DEFAULT_KEYLENGTH);
    state->Dec.SetKey(digest, CryptoPP::DES::DEFAULT_KEYLENGTH);
    TBlock ones;
    ones.fill(0xFF);
    state->Enc.ProcessBlock(ones.data(), state->IV.data());
    FCipher = std::move(state);
}

const TEnCryption::TCipherState& TEnCryption::State() const
{
    if (!FCipher)
        throw ECipherException(QStringLiteral("加密密钥未初始化"));
    return *FCipher;
}

// The tail (1 to 7 bytes) is enciphered byte by byte with the feedback register shifted
// left one byte per byte, so the ciphertext keeps the plaintext's length.
static void ShiftIn(std::array<quint8, 8>& f, quint8 c)
{
    std::memmove(f.data(), f.data() + 1, 7);
    f[7] ^= c;
}

QString TEnCryption::desEncrypt(const QByteArray& plain) const
{
    const TCipherState& st = State();
    const auto* p = reinterpret_cast<const quint8*>(plain.constData());
    const qsizetype n = plain.size();
    QByteArray out(n, Qt::Uninitialized);
    auto* c = reinterpret_cast<quint8*>(out.data());
    TBlock f = st.IV;
    TBlock t;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        for (int k = 0; k < 8; ++k)
            t[k] = p[i + k] ^ f[k];
        st.Enc.ProcessBlock(t.data(), c + i);
        for (int k = 0; k < 8; ++k)
            f[k] ^= c[i + k];
    }
    for (; i < n; ++i) {
        st.Enc.ProcessBlock(f.data(), t.data());
        c[i] = p[i] ^ t[0];
        ShiftIn(f, c[i]);
    }
    return QString::fromLatin1(Base64Encode(out));
}

QByteArray TEnCryption::desDecrypt(const QString& text) const
{
    const TCipherState& st = State();
    const QByteArray in = Base64Decode(text.toLatin1());
    const auto* c = reinterpret_cast<const quint8*>(in.constData());
    const qsizetype n = in.size();
    QByteArray out(n, Qt::Uninitialized);
    auto* p = reinterpret_cast<quint8*>(out.data());
    TBlock f = st.IV;
    TBlock t;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        st.Dec.ProcessBlock(c + i, t.data());
        for (int k = 0; k < 8; ++k) {
            p[i + k] = t[k] ^ f[k];
            f[k] ^= c[i + k];
        }
    }
    for (; i < n; ++i) {
        st.Enc.ProcessBlock(f.data(), t.data());
        ShiftIn(f, c[i]);
        p[i] = c[i] ^ t[0];
    }
    return out;
}

QByteArray TEnCryption::Base64Encode(const QByteArray& bytes)
{
    std::string out;
    CryptoPP::StringSource src(reinterpret_cast<const quint8*>(bytes.constData()), size_t(bytes.size()), true,
                               new CryptoPP::Base64Encoder(new CryptoPP::StringSink(out), false));
    return QByteArray(out.data(), qsizetype(out.size()));
}

QByteArray TEnCryption::Base64Decode(const QByteArray& text)
{
    // The decoder skips characters outside the alphabet by itself; "=" ends the data.
    const qsizetype end = text.indexOf('=');
    const QByteArray data = end >= 0 ? text.left(end) : text;
    std::string out;
    CryptoPP::StringSource src(reinterpret_cast<const quint8*>(data.constData()), size_t(data.size()), true,
                               new CryptoPP::Base64Decoder(new CryptoPP::StringSink(out)));
    return QByteArray(out.data(), qsizetype(out.size()));
}

QByteArray TEnCryption::ConvertStrFormat(const QByteArray& bytes, int length, TStrFormat source, TStrFormat target)
{
    if (source == sfNone || target == sfNone)
        return {};
    qsizetype n = length;
    if (length < 0) {
        n = bytes.indexOf('\0');
        if (n < 0)
            n = bytes.size();
    }
    const QByteArray in = bytes.left(n);
    if (source == target)
        return in;
    const QByteArray raw = source == sfBase64 ? Base64Decode(in) : in;
    return target == sfBase64 ? Base64Encode(raw) : raw;
}

TEnCryption& GlobalEnCryption()
{
    static TEnCryption cipher;
    static QString keyText;
    const QString& wanted = InstallSettings().DESKeyText;
    if (!cipher.HasKey() || keyText != wanted) {
        cipher.initdeskey(StringToAnsi(wanted));
        keyText = wanted;
    }
    return cipher;
}
