#include "BusiModel/foundation/crypto/unSMxCryption.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QBuffer>
#include <QFile>
#include <QIODevice>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

const QString InputNilMsg = QStringLiteral("Error: input is nil.");
const QString OutputNilMsg = QStringLiteral("Error: output is nil.");
const QString BadCipherMsg = QStringLiteral("解密失败：密钥不正确或密文已损坏。");
const QString ReadFailMsg = QStringLiteral("读取数据失败。");
const QString WriteFailMsg = QStringLiteral("写入数据失败。");

// --- SM3 constants -------------------------------------------------------------------
constexpr quint32 SM3_IV[8] = {0x7380166F, 0x4914B2B9, 0x172442D7, 0xDA8A0600,
                               0xA96F30BC, 0x163138AA, 0xE38DEE4D, 0xB0FB0E4E};

inline quint32 P0(quint32 x) { return x ^ std::rotl(x, 9) ^ std::rotl(x, 17); }
inline quint32 P1(quint32 x) { return x ^ std::rotl(x, 15) ^ std::rotl(x, 23); }

// --- SM4 constants -------------------------------------------------------------------
constexpr quint8 SBOX[256] = {
    0xd6, 0x90, 0xe9, 0xfe, 0xcc, 0xe1, 0x3d, 0xb7, 0x16, 0xb6, 0x14, 0xc2, 0x28, 0xfb, 0x2c, 0x05,
    0x2b, 0x67, 0x9a, 0x76, 0x2a, 0xbe, 0x04, 0xc3, 0xaa, 0x44, 0x13, 0x26, 0x49, 0x86, 0x06, 0x99,
    0x9c, 0x42, 0x50, 0xf4, 0x91, 0xef, 0x98, 0x7a, 0x33, 0x54, 0x0b, 0x43, 0xed, 0xcf, 0xac, 0x62,
    0xe4, 0xb3, 0x1c, 0xa9, 0xc9, 0x08, 0xe8, 0x95, 0x80, 0xdf, 0x94, 0xfa, 0x75, 0x8f, 0x3f, 0xa6,
    0x47, 0x07, 0xa7, 0xfc, 0xf3, 0x73, 0x17, 0xba, 0x83, 0x59, 0x3c, 0x19, 0xe6, 0x85, 0x4f, 0xa8,
    0x68, 0x6b, 0x81, 0xb2, 0x71, 0x64, 0xda, 0x8b, 0xf8, 0xeb, 0x0f, 0x4b, 0x70, 0x56, 0x9d, 0x35,
    0x1e, 0x24, 0x0e, 0x5e, 0x63, 0x58, 0xd1, 0xa2, 0x25, 0x22, 0x7c, 0x3b, 0x01, 0x21, 0x78, 0x87,
    0xd4, 0x00, 0x46, 0x57, 0x9f, 0xd3, 0x27, 0x52, 0x4c, 0x36, 0x02, 0xe7, 0xa0, 0xc4, 0xc8, 0x9e,
    0xea, 0xbf, 0x8a, 0xd2, 0x40, 0xc7, 0x38, 0xb5, 0xa3, 0xf7, 0xf2, 0xce, 0xf9, 0x61, 0x15, 0xa1,
    0xe0, 0xae, 0x5d, 0xa4, 0x9b, 0x34, 0x1a, 0x55, 0xad, 0x93, 0x32, 0x30, 0xf5, 0x8c, 0xb1, 0xe3,
    0x1d, 0xf6, 0xe2, 0x2e, 0x82, 0x66, 0xca, 0x60, 0xc0, 0x29, 0x23, 0xab, 0x0d, 0x53, 0x4e, 0x6f,
    0xd5, 0xdb, 0x37, 0x45, 0xde, 0xfd, 0x8e, 0x2f, 0x03, 0xff, 0x6a, 0x72, 0x6d, 0x6c, 0x5b, 0x51,
    0x8d, 0x1b, 0xaf, 0x92, 0xbb, 0xdd, 0xbc, 0x7f, 0x11, 0xd9, 0x5c, 0x41, 0x1f, 0x10, 0x5a, 0xd8,
    0x0a, 0xc1, 0x31, 0x88, 0xa5, 0xcd, 0x7b, 0xbd, 0x2d, 0x74, 0xd0, 0x12, 0xb8, 0xe5, 0xb4, 0xb0,
    0x89, 0x69, 0x97, 0x4a, 0x0c, 0x96, 0x77, 0x7e, 0x65, 0xb9, 0xf1, 0x09, 0xc5, 0x6e, 0xc6, 0x84,
    0x18, 0xf0, 0x7d, 0xec, 0x3a, 0xdc, 0x4d, 0x20, 0x79, 0xee, 0x5f, 0x3e, 0xd7, 0xcb, 0x39, 0x48,
};

constexpr quint32 FK[4] = {0xA3B1BAC6, 0x56AA3350, 0x677D9197, 0xB27022DC};

// CK[i] byte j is (4i + j) * 7 mod 256.
constexpr std::array<quint32, 32> MakeCK()
{
    std::array<quint32, 32> ck{};
    for (int i = 0; i < 32; ++i) {
        quint32 v = 0;
        for (int j = 0; j < 4; ++j)
            v = (v << 8) | quint32(((4 * i + j) * 7) & 0xFF);
        ck[size_t(i)] = v;
    }
    return ck;
}
constexpr std::array<quint32, 32> CK = MakeCK();

inline quint32 Tau(quint32 a)
{
    return (quint32(SBOX[a >> 24]) << 24) | (quint32(SBOX[(a >> 16) & 0xFF]) << 16)
         | (quint32(SBOX[(a >> 8) & 0xFF]) << 8) | quint32(SBOX[a & 0xFF]);
}

// Round transformation T = L(tau(x)).
inline quint32 RoundT(quint32 x)
{
    const quint32 b = Tau(x);
    return b ^ std::rotl(b, 2) ^ std::rotl(b, 10) ^ std::rotl(b, 18) ^ std::rotl(b, 24);
}

// Key-schedule transformation T' = L'(tau(x)).
inline quint32 KeyT(quint32 x)
{
    const quint32 b = Tau(x);
    return b ^ std::rotl(b, 13) ^ std::rotl(b, 23);
}

void ReadExactly(QIODevice* dev, char* data, qint64 len)
{
    qint64 got = 0;
    while (got < len) {
        const qint64 r = dev->read(data + got, len - got);
        if (r <= 0)
            throw ESMxCryptError(ReadFailMsg);
        got += r;
    }
}

void WriteAll(QIODevice* dev, const char* data, qint64 len)
{
    if (len > 0 && dev->write(data, len) != len)
        throw EWriteError(WriteFailMsg);
}

} // namespace

// --- TSMxBase -------------------------------------------------------------------------

quint32 TSMxBase::GetULongBE(const quint8* b, int i)
{
    return (quint32(b[i]) << 24) | (quint32(b[i + 1]) << 16) | (quint32(b[i + 2]) << 8) | quint32(b[i + 3]);
}

void TSMxBase::PutULongBE(quint32 n, quint8* b, int i)
{
    b[i] = quint8(n >> 24);
    b[i + 1] = quint8(n >> 16);
    b[i + 2] = quint8(n >> 8);
    b[i + 3] = quint8(n);
}

quint32 TSMxBase::ROTL(quint32 x, int n) { return std::rotl(x, n & 31); }

void TSMxBase::SWAP(quint32& a, quint32& b) { std::swap(a, b); }

// --- TSM3 -------------------------------------------------------------------------------

void TSM3::BeginUpdate()
{
    total[0] = total[1] = 0;
    std::copy(std::begin(SM3_IV), std::end(SM3_IV), state);
}

void TSM3::Process(const quint8* data)
{
    for (int j = 0; j < 16; ++j)
        W[j] = GetULongBE(data, j * 4);
    for (int j = 16; j < 68; ++j)
        W[j] = P1(W[j - 16] ^ W[j - 9] ^ ROTL(W[j - 3], 15)) ^ ROTL(W[j - 13], 7) ^ W[j - 6];
    for (int j = 0; j < 64; ++j) {
        W1[j] = W[j] ^ W[j + 4];
        T[j] = j < 16 ? 0x79CC4519 : 0x7A879D8A;
    }

    quint32 A = state[0], B = state[1], C = state[2], D = state[3];
    quint32 E = state[4], F = state[5], G = state[6], H = state[7];
    for (int j = 0; j < 64; ++j) {
        const quint32 SS1 = ROTL(ROTL(A, 12) + E + ROTL(T[j], j), 7);
        const quint32 SS2 = SS1 ^ ROTL(A, 12);
        const quint32 FF = j < 16 ? (A ^ B ^ C) : ((A & B) | (A & C) | (B & C));
        const quint32 GG = j < 16 ? (E ^ F ^ G) : ((E & F) | (~E & G));
        const quint32 TT1 = FF + D + SS2 + W1[j];
        const quint32 TT2 = GG + H + SS1 + W[j];
        D = C;
        C = ROTL(B, 9);
        B = A;
        A = TT1;
        H = G;
        G = ROTL(F, 19);
        F = E;
        E = P0(TT2);
    }
    state[0] ^= A;
    state[1] ^= B;
    state[2] ^= C;
    state[3] ^= D;
    state[4] ^= E;
    state[5] ^= F;
    state[6] ^= G;
    state[7] ^= H;
}

void TSM3::Update(const quint8* input, quint32 ilen)
{
    if (ilen == 0)
        return;
    quint32 left = total[0] & 0x3F;
    const quint32 fill = 64 - left;
    total[0] += ilen;
    if (total[0] < ilen)
        ++total[1];

    if (left && ilen >= fill) {
        std::memcpy(buffer + left, input, fill);
        Process(buffer);
        input += fill;
        ilen -= fill;
        left = 0;
    }
    while (ilen >= 64) {
        Process(input);
        input += 64;
        ilen -= 64;
    }
    if (ilen > 0)
        std::memcpy(buffer + left, input, ilen);
}

void TSM3::EndUpdate(quint8* output)
{
    const quint32 high = (total[0] >> 29) | (total[1] << 3);
    const quint32 low = total[0] << 3;
    quint8 msglen[8];
    PutULongBE(high, msglen, 0);
    PutULongBE(low, msglen, 4);

    static const quint8 padding[64] = {0x80};
    const quint32 last = total[0] & 0x3F;
    const quint32 padn = last < 56 ? 56 - last : 120 - last;
    Update(padding, padn);
    Update(msglen, 8);

    for (int i = 0; i < 8; ++i)
        PutULongBE(state[i], output, i * 4);
}

void TSM3::Hash(const quint8* input, int ilen, quint8* output)
{
    BeginUpdate();
    Update(input, quint32(std::max(ilen, 0)));
    EndUpdate(output);
}

int TSM3::GetFileHash(const QString& path, quint8* output)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    BeginUpdate();
    char buf[1024];
    qint64 n;
    while ((n = f.read(buf, sizeof buf)) > 0)
        Update(reinterpret_cast<const quint8*>(buf), quint32(n));
    EndUpdate(output);
    return 0;
}

void TSM3::HMAC(const quint8* key, int keylen, const quint8* input, int ilen, quint8* output)
{
    quint8 sum[DigestSize];
    if (keylen > 64) {
        Hash(key, keylen, sum);
        key = sum;
        keylen = DigestSize;
    }
    std::memset(ipad, 0x36, sizeof ipad);
    std::memset(opad, 0x5C, sizeof opad);
    for (int i = 0; i < std::max(keylen, 0); ++i) {
        ipad[i] ^= key[i];
        opad[i] ^= key[i];
    }
    quint8 inner[DigestSize];
    BeginUpdate();
    Update(ipad, 64);
    Update(input, quint32(std::max(ilen, 0)));
    EndUpdate(inner);
    BeginUpdate();
    Update(opad, 64);
    Update(inner, DigestSize);
    EndUpdate(output);
    // The pads hold the key: do not leave it lying in the object.
    std::memset(ipad, 0, sizeof ipad);
    std::memset(opad, 0, sizeof opad);
    std::memset(sum, 0, sizeof sum);
}

// --- TSM4 -------------------------------------------------------------------------------

TSM4::TSM4(TPaddingMode APaddingMode) : FPaddingMode(APaddingMode) {}

void TSM4::SetKey(const quint8* key)
{
    quint32 k[4];
    for (int i = 0; i < 4; ++i)
        k[i] = GetULongBE(key, i * 4) ^ FK[i];
    for (int i = 0; i < 32; ++i) {
        const quint32 rk = k[0] ^ KeyT(k[1] ^ k[2] ^ k[3] ^ CK[size_t(i)]);
        sk[i] = rk;
        k[0] = k[1];
        k[1] = k[2];
        k[2] = k[3];
        k[3] = rk;
    }
}

void TSM4::SetEncKey(const quint8* key)
{
    mode = 1;
    SetKey(key);
}

void TSM4::SetDecKey(const quint8* key)
{
    mode = 0;
    SetKey(key);
    for (int i = 0; i < 16; ++i)
        SWAP(sk[i], sk[31 - i]);
}

void TSM4::CryptBlock(const quint8* in, quint8* out) const
{
    quint32 x[4] = {GetULongBE(in, 0), GetULongBE(in, 4), GetULongBE(in, 8), GetULongBE(in, 12)};
    for (int i = 0; i < 32; ++i) {
        const quint32 next = x[0] ^ RoundT(x[1] ^ x[2] ^ x[3] ^ sk[i]);
        x[0] = x[1];
        x[1] = x[2];
        x[2] = x[3];
        x[3] = next;
    }
    PutULongBE(x[3], out, 0);
    PutULongBE(x[2], out, 4);
    PutULongBE(x[1], out, 8);
    PutULongBE(x[0], out, 12);
}

void TSM4::PadBlock(quint8* block, int dataBytes, int n) const
{
    if (n <= 0 || FPaddingMode == pmZeroPadding)
        return;   // the block was cleared: zero padding is already there
    QRandomGenerator* rnd = QRandomGenerator::global();
    for (int i = dataBytes; i < 15; ++i) {
        switch (FPaddingMode) {
        case pmISO10126: block[i] = quint8(rnd->bounded(255)); break;
        case pmANSIX923: block[i] = 0; break;
        default: block[i] = quint8(n); break;
        }
    }
    block[15] = quint8(n);
    if (FPaddingMode == pmPKCS5or7RandomPadding && n > 3) {
        const int at = dataBytes + 1 + int(rnd->bounded(14 - dataBytes));
        block[at] = quint8(rnd->bounded(255));
    }
}

bool TSM4::PaddingIsSound(const quint8* block) const
{
    const int n = block[15];
    if (FPaddingMode == pmZeroPadding)
        return true;
    if (n < 1 || n > 16)
        return false;
    const int p = 16 - n;
    switch (FPaddingMode) {
    case pmISO10126:
        return true;
    case pmANSIX923:
        return std::all_of(block + p, block + 15, [](quint8 b) { return b == 0; });
    case pmPKCS5or7RandomPadding: {
        // From four padding bytes on, one byte after the first may hold a random value.
        const auto odd = std::count_if(block + p, block + 15, [n](quint8 b) { return b != n; });
        return odd == 0 || (n > 3 && block[p] == n && odd == 1);
    }
    default:
        return std::all_of(block + p, block + 15, [n](quint8 b) { return b == n; });
    }
}

// Deciphers the last block before anything is written, so that a wrong key or damaged data
// is reported without leaving half an output behind.
void TSM4::CheckLastBlock(bool cbc, qint64 length, const quint8* iv, QIODevice* input) const
{
    quint8 blocks[32];
    const int have = (cbc && length >= 32) ? 32 : 16;
    if (!input->seek(length - have))
        throw ESMxCryptError(ReadFailMsg);
    ReadExactly(input, reinterpret_cast<char*>(blocks), have);
    const quint8* cipher = blocks + have - 16;
    quint8 plain[16];
    CryptBlock(cipher, plain);
    if (cbc) {
        const quint8* chain = have == 32 ? blocks : iv;
        for (int i = 0; i < 16; ++i)
            plain[i] ^= chain[i];
    }
    if (!PaddingIsSound(plain))
        throw ESMxCryptError(BadCipherMsg);
}

void TSM4::Crypt(bool cbc, quint64 ByteCount, const quint8* iv, QIODevice* input, QIODevice* output)
{
    if (!input)
        throw ESMxCryptError(InputNilMsg);
    if (!output)
        throw ESMxCryptError(OutputNilMsg);
    const bool encipher = mode == 1;
    if (!input->seek(0))
        throw ESMxCryptError(ReadFailMsg);
    const qint64 size = input->size();
    const qint64 L = ByteCount == 0 ? size : qint64(std::min<quint64>(ByteCount, quint64(size)));

    int n = 0;
    if (encipher) {
        n = 16 - int(L % 16);
        if (FPaddingMode == pmZeroPadding && n == 16)
            n = 0;
    } else {
        if (L % 16 != 0)
            throw ESMxCryptError(BadCipherMsg);
        if (L > 0) {
            CheckLastBlock(cbc, L, iv, input);
            if (!input->seek(0))
                throw ESMxCryptError(ReadFailMsg);
        }
    }

    quint8 chain[16] = {};
    if (cbc)
        std::memcpy(chain, iv, 16);

    // ECB deciphering with zero padding cuts a trailing run of zero bytes to one zero.
    const bool cutZeros = !encipher && !cbc && FPaddingMode == pmZeroPadding;
    quint64 pendingZeros = 0;
    auto put = [&](const quint8* data, qint64 len) {
        if (!cutZeros) {
            WriteAll(output, reinterpret_cast<const char*>(data), len);
            return;
        }
        qint64 last = len - 1;
        while (last >= 0 && data[last] == 0)
            --last;
        if (last < 0) {
            pendingZeros += quint64(len);
            return;
        }
        static const char zeros[4096] = {};
        while (pendingZeros > 0) {
            const qint64 k = qint64(std::min<quint64>(pendingZeros, sizeof zeros));
            WriteAll(output, zeros, k);
            pendingZeros -= quint64(k);
        }
        WriteAll(output, reinterpret_cast<const char*>(data), last + 1);
        pendingZeros = quint64(len - 1 - last);
    };

    constexpr qint64 Chunk = 64 * 1024;
    QByteArray inBuf(std::min(Chunk, L), Qt::Uninitialized);
    QByteArray outBuf(inBuf.size() + 16, Qt::Uninitialized);
    auto* in = reinterpret_cast<quint8*>(inBuf.data());
    auto* out = reinterpret_cast<quint8*>(outBuf.data());

    qint64 done = 0;
    do {
        const qint64 want = std::min(Chunk, L - done);
        ReadExactly(input, inBuf.data(), want);
        const qint64 full = want / 16 * 16;
        for (qint64 off = 0; off < full; off += 16) {
            if (!cbc) {
                CryptBlock(in + off, out + off);
            } else if (encipher) {
                quint8 x[16];
                for (int i = 0; i < 16; ++i)
                    x[i] = in[off + i] ^ chain[i];
                CryptBlock(x, out + off);
                std::memcpy(chain, out + off, 16);
            } else {
                CryptBlock(in + off, out + off);
                for (int i = 0; i < 16; ++i)
                    out[off + i] ^= chain[i];
                std::memcpy(chain, in + off, 16);
            }
        }
        qint64 outLen = full;
        done += want;
        if (done == L) {
            if (encipher && n > 0) {
                quint8 block[16] = {};
                const int tail = int(want - full);
                std::memcpy(block, in + full, size_t(tail));
                PadBlock(block, tail, n);
                if (cbc)
                    for (int i = 0; i < 16; ++i)
                        block[i] ^= chain[i];
                CryptBlock(block, out + full);
                outLen += 16;
            } else if (!encipher && full > 0) {
                const quint8* lastBlock = out + full - 16;
                int keep;
                if (FPaddingMode == pmZeroPadding) {
                    keep = 16;
                    while (keep > 0 && lastBlock[keep - 1] == 0)
                        --keep;
                    if (keep == 0)
                        keep = 16;
                } else {
                    keep = 16 - lastBlock[15];
                }
                outLen = full - 16 + keep;
            }
        }
        put(out, outLen);
    } while (done < L);

    if (pendingZeros > 0)
        WriteAll(output, "\0", 1);

    if (!cbc)
        input->seek(0);
    output->seek(0);
}

void TSM4::Crypt_ECB(quint64 ByteCount, QIODevice* input, QIODevice* output)
{
    Crypt(false, ByteCount, nullptr, input, output);
}

void TSM4::Crypt_CBC(int Amode, quint64 ByteCount, const quint8* iv, QIODevice* input, QIODevice* output)
{
    mode = Amode;
    Crypt(true, ByteCount, iv, input, output);
}

// --- TSMxCryption -----------------------------------------------------------------------

namespace {

QByteArray StringDigest(const QString& msg)
{
    const QByteArray bytes = msg.toUtf8();
    QByteArray digest(TSM3::DigestSize, Qt::Uninitialized);
    TSM3 sm3;
    sm3.Hash(reinterpret_cast<const quint8*>(bytes.constData()), int(bytes.size()),
             reinterpret_cast<quint8*>(digest.data()));
    return digest;
}

// Empty when the file cannot be opened.
QByteArray FileDigest(const QString& fileName)
{
    QByteArray digest(TSM3::DigestSize, Qt::Uninitialized);
    TSM3 sm3;
    if (sm3.GetFileHash(fileName, reinterpret_cast<quint8*>(digest.data())) != 0)
        return QByteArray();
    return digest;
}

} // namespace

TSMxCryption::TSMxCryption(const QString& AKey, TCipherMode ACryptMode, TPaddingMode APaddingMode)
    : FSM4(std::make_unique<TSM4>(APaddingMode)), FCryptMode(ACryptMode)
{
    const QByteArray bytes = StringToAnsi(AKey);
    const int n = int(std::min<qsizetype>(bytes.size(), FKeyLength));
    std::memcpy(FKey, bytes.constData(), size_t(n));
    std::memcpy(FIV, bytes.constData(), size_t(n));
}

TSMxCryption::~TSMxCryption() = default;

void TSMxCryption::SetVector(const QByteArray& AVector)
{
    std::memcpy(FIV, AVector.constData(), size_t(std::min<qsizetype>(AVector.size(), 16)));
}

void TSMxCryption::EncryptStream(QIODevice* AInStream, QIODevice* AOutStream)
{
    FSM4->SetEncKey(FKey);
    if (FCryptMode == cmECB)
        FSM4->Crypt_ECB(0, AInStream, AOutStream);
    else if (FCryptMode == cmCBC)
        FSM4->Crypt_CBC(1, 0, FIV, AInStream, AOutStream);
}

void TSMxCryption::DecryptStream(QIODevice* AInStream, QIODevice* AOutStream)
{
    FSM4->SetDecKey(FKey);
    if (FCryptMode == cmECB)
        FSM4->Crypt_ECB(0, AInStream, AOutStream);
    else if (FCryptMode == cmCBC)
        FSM4->Crypt_CBC(0, 0, FIV, AInStream, AOutStream);
}

QByteArray TSMxCryption::CryptBytes(bool encipher, const QByteArray& data)
{
    QByteArray src = data;
    QBuffer in(&src);
    in.open(QIODevice::ReadOnly);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (encipher)
        EncryptStream(&in, &out);
    else
        DecryptStream(&in, &out);
    return out.data();
}

QString TSMxCryption::EncryptString(const QString& AMsg)
{
    const QByteArray b64 = CryptBytes(true, AMsg.toUtf8()).toBase64();
    QString r;
    r.reserve(b64.size() + b64.size() / 76 * 2);
    for (qsizetype i = 0; i < b64.size(); i += 76) {
        if (i > 0)
            r += QLatin1String("\r\n");
        r += QLatin1String(b64.constData() + i, std::min<qsizetype>(76, b64.size() - i));
    }
    return r;
}

QString TSMxCryption::DecryptString(const QString& AMsg)
{
    const bool ascii = std::all_of(AMsg.cbegin(), AMsg.cend(), [](QChar c) { return c.unicode() < 0x80; });
    QByteArray text = AMsg.toLatin1();
    text.removeIf([](char c) { return c == '\r' || c == '\n'; });
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!ascii || !decoded)
        throw ESMxCryptError(QStringLiteral("密文不是有效的Base64文本。"));

    const QByteArray plain = CryptBytes(false, *decoded);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString r = utf8(plain);
    if (utf8.hasError())
        throw ESMxCryptError(BadCipherMsg);
    return r;
}

QString TSMxCryption::GetStringDigest(const QString& AMsg)
{
    return QString::fromLatin1(StringDigest(AMsg).toBase64());
}

QString TSMxCryption::GetStringDigest_Hex(const QString& AMsg)
{
    return QString::fromLatin1(StringDigest(AMsg).toHex().toUpper());
}

QString TSMxCryption::GetFileDigest(const QString& AFileName)
{
    return QString::fromLatin1(FileDigest(AFileName).toBase64());
}

QString TSMxCryption::GetFileDigest_Hex(const QString& AFileName)
{
    return QString::fromLatin1(FileDigest(AFileName).toHex().toUpper());
}
