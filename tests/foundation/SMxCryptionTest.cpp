/*
 * Exercises SM3 hashing and SM4 ciphering at three levels: the raw TSM3 and TSM4 classes, their
 * stream calls, and TSMxCryption, which adds key texts, Base64 and files. The helpers come in
 * pairs, one running OpenSSL and one running our code over plain byte arrays, so a test can feed
 * both the same input and compare. Random inputs come from generators with fixed seeds, so a
 * failing length or mode fails again on the next run. For TSM4 a key must be set before ciphering,
 * and that call also fixes the direction; for piecewise SM3 the order is BeginUpdate, Update,
 * EndUpdate.
 */
#include "TestSupport.h"
#include "BusiModel/foundation/crypto/unSMxCryption.h"
#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <random>

// OpenSSL is only a second opinion here: every SM3/SM4 result of ours is checked against it.
namespace {

// The pointer refers to the array's own bytes, so the array must outlive it and stay unmodified. A
// temporary passed here lives just until the end of the full expression.
const quint8* U8(const QByteArray& b) { return reinterpret_cast<const quint8*>(b.constData()); }

// Draws one generator value per byte, so adding or reordering calls in a test changes the data
// that later calls get. A length of 0 gives an empty array and draws nothing.
QByteArray RandomBytes(std::mt19937& rng, qsizetype n)
{
    // Skipping the initial fill is fine because the loop below overwrites each byte.
    QByteArray b(n, Qt::Uninitialized);
    for (char& c : b)
        c = char(rng() & 0xFF);
    return b;
}

QByteArray OsslSm3(const QByteArray& data)
{
    QByteArray out(32, 0);
    unsigned int len = 0;
    // EXPECT is used and not ASSERT, because GoogleTest's ASSERT macros return without a value and
    // so do not compile in a function that returns one.
    EXPECT_EQ(EVP_Digest(data.constData(), size_t(data.size()), reinterpret_cast<unsigned char*>(out.data()), &len,
                         EVP_sm3(), nullptr), 1);
    return out;
}

QByteArray OsslHmacSm3(const QByteArray& key, const QByteArray& data)
{
    QByteArray out(32, 0);
    size_t len = 0;
    const unsigned char* r = EVP_Q_mac(nullptr, "HMAC", nullptr, "SM3", nullptr, key.constData(), size_t(key.size()),
                                       reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()),
                                       reinterpret_cast<unsigned char*>(out.data()), size_t(out.size()), &len);
    EXPECT_TRUE(r != nullptr);
    return out;
}

// SM4 through OpenSSL; pkcs7 false means no padding (the data must be whole blocks).
QByteArray OsslSm4(bool encipher, bool cbc, const QByteArray& key, const QByteArray& iv, const QByteArray& data,
                   bool pkcs7)
{
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // ECB has no vector, so nullptr goes in and whatever iv the caller passed is ignored.
    EVP_CipherInit_ex(ctx, cbc ? EVP_sm4_cbc() : EVP_sm4_ecb(), nullptr, U8(key), cbc ? U8(iv) : nullptr,
                      encipher ? 1 : 0);
    // With padding off, the final call fails on a partial block, which the EXPECT on it reports.
    // When deciphering, it also leaves the padding bytes in the output, so a test can look at
    // them.
    EVP_CIPHER_CTX_set_padding(ctx, pkcs7 ? 1 : 0);
    // Padding adds at most one block of 16 bytes, so 32 spare bytes are enough; the resize at the
    // end cuts the rest.
    QByteArray out(data.size() + 32, 0);
    int len1 = 0, len2 = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    EXPECT_EQ(EVP_CipherUpdate(ctx, o, &len1, U8(data), int(data.size())), 1);
    // The final block goes right behind the len1 bytes already written, not to the start of the
    // buffer.
    EXPECT_EQ(EVP_CipherFinal_ex(ctx, o + len1, &len2), 1);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(len1 + len2);
    return out;
}

// Runs our TSM4 over byte arrays; ECB unless iv is given.
QByteArray OurSm4(TPaddingMode pm, bool encipher, const QByteArray& key, const QByteArray& data,
                  const QByteArray& iv = QByteArray())
{
    // A new object for each call keeps key and state from leaking between the two directions of a
    // round trip.
    TSM4 sm4(pm);
    // Crypt_ECB takes no direction argument, so in ECB the choice of key call alone decides
    // between enciphering and deciphering.
    encipher ? sm4.SetEncKey(U8(key)) : sm4.SetDecKey(U8(key));
    // QBuffer wants a pointer to a non-const array, hence the copy.
    QByteArray src = data;
    QBuffer in(&src);
    in.open(QIODevice::ReadOnly);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // An empty vector selects ECB, and the 0 passed as count means the whole input. In CBC the
    // direction is given twice, by the key call and by the first argument, and the two must agree.
    if (iv.isEmpty())
        sm4.Crypt_ECB(0, &in, &out);
    else
        sm4.Crypt_CBC(encipher ? 1 : 0, 0, U8(iv), &in, &out);
    return out.data();
}

QByteArray Hex(const char* h) { return QByteArray::fromHex(h); }

// Listed by hand: a padding mode added to the enum is covered by the loops over this array once it
// is entered here too.
const TPaddingMode AllPaddings[] = {pmZeroPadding, pmPKCS5or7Padding, pmISO10126,
                                    pmANSIX923, pmPKCS5or7RandomPadding, pmNorvexPadding};

} // namespace

TEST(SM3, StandardExamplesInOneCallAndInPieces)
{
    struct Case { QByteArray msg; const char* digest; };
    const Case cases[] = {
        {"abc", "66c7f0f462eeedd9d1f2d46bdc10e4e24167c4875cf2f7a2297da02b8f4ba8e0"},
        {QByteArray("abcd").repeated(16), "debe9ff92275b8a138604889c18e5a4d6fdb70e5387e5765293dcba39c0c5732"},
    };
    // Each list is used in a cycle. For the 64-byte message {3, 7} gives 3, 7, 3, 7 and so on up
    // to 63 bytes, then a last piece of 1; {63, 1} stops one byte short of a block and then fills
    // it exactly.
    const std::vector<int> pieceSizes[] = {{1}, {3, 7}, {63, 1}, {64}, {5, 59, 2}};
    for (const Case& c : cases) {
        quint8 out[32];
        TSM3 sm3;
        sm3.Hash(U8(c.msg), int(c.msg.size()), out);
        EXPECT_EQ(QByteArray(reinterpret_cast<char*>(out), 32).toHex(), QByteArray(c.digest)) << c.msg.constData();
        for (const auto& sizes : pieceSizes) {
            // The same object has just finished a digest, so BeginUpdate has to clear the earlier
            // state or the second result would be wrong.
            sm3.BeginUpdate();
            qsizetype at = 0;
            for (size_t k = 0; at < c.msg.size(); ++k) {
                // The last piece is cut to what is left, so the reads stay inside the message.
                const qsizetype n = std::min<qsizetype>(sizes[k % sizes.size()], c.msg.size() - at);
                sm3.Update(U8(c.msg) + at, quint32(n));
                sm3.Update(U8(c.msg) + at, 0);   // an empty piece changes nothing
                at += n;
            }
            sm3.EndUpdate(out);
            EXPECT_EQ(QByteArray(reinterpret_cast<char*>(out), 32).toHex(), QByteArray(c.digest));
        }
    }
}

TEST(SM3, AgreesWithOpenSslOnRandomInputs)
{
    std::mt19937 rng(1701);
    // SM3 appends one marker byte and an 8-byte length. A message of 55 bytes just fits one block
    // (55 + 1 + 8 = 64), while 56 bytes need a second one; 119 and 120 are the same edge one block
    // later.
    std::vector<qsizetype> lengths = {0, 1, 55, 56, 57, 63, 64, 65, 119, 120, 128, 1000, 70000};
    for (int i = 0; i < 60; ++i)
        lengths.push_back(qsizetype(rng() % 300));
    for (qsizetype len : lengths) {
        const QByteArray data = RandomBytes(rng, len);
        QByteArray ours(32, 0);
        TSM3 sm3;
        sm3.Hash(U8(data), int(data.size()), reinterpret_cast<quint8*>(ours.data()));
        ASSERT_EQ(ours.toHex(), OsslSm3(data).toHex()) << "length " << len;

        // The same bytes fed in random pieces.
        sm3.BeginUpdate();
        for (qsizetype at = 0; at < len;) {
            // Sizes run from 0 to 129, so a piece may be empty, in which case the loop simply
            // draws again, or may span two whole blocks and one byte more.
            const qsizetype n = std::min<qsizetype>(qsizetype(rng() % 130), len - at);
            sm3.Update(U8(data) + at, quint32(n));
            at += n;
        }
        sm3.EndUpdate(reinterpret_cast<quint8*>(ours.data()));
        ASSERT_EQ(ours.toHex(), OsslSm3(data).toHex()) << "length " << len << " in pieces";
    }
}

TEST(SM3, HmacAgreesWithOpenSsl)
{
    std::mt19937 rng(77);
    // Keys shorter than, equal to and longer than the 64-byte block (the last are hashed).
    for (qsizetype keyLen : {0, 1, 16, 32, 63, 64, 65, 100, 200}) {
        const QByteArray key = RandomBytes(rng, keyLen);
        // The data length is 0 to 199, so the message part also crosses block boundaries,
        // independently of the key length.
        const QByteArray data = RandomBytes(rng, qsizetype(rng() % 200));
        QByteArray ours(32, 0);
        TSM3 sm3;
        sm3.HMAC(U8(key), int(key.size()), U8(data), int(data.size()), reinterpret_cast<quint8*>(ours.data()));
        EXPECT_EQ(ours.toHex(), OsslHmacSm3(key, data).toHex()) << "key length " << keyLen;
    }
}

TEST(SM3, FileDigests)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::mt19937 rng(5);
    // Sizes around the 1,024-byte read blocks.
    for (qsizetype len : {0, 1023, 1024, 1025, 5000}) {
        // The Chinese file name checks that the path reaches the file system without loss, as well
        // as the hashing.
        const QString path = dir.filePath(QStringLiteral("数据%1.bin").arg(len));
        const QByteArray data = RandomBytes(rng, len);
        testsupport::WriteFileBytes(path, data);
        quint8 out[32];
        TSM3 sm3;
        EXPECT_EQ(sm3.GetFileHash(path, out), 0);
        EXPECT_EQ(QByteArray(reinterpret_cast<char*>(out), 32), OsslSm3(data));
        // The two static helpers give the same 32 bytes in different forms, Base64 here and
        // upper-case hex below, so callers must not mix them when comparing stored digests.
        EXPECT_EQ(TSMxCryption::GetFileDigest(path), QString::fromLatin1(OsslSm3(data).toBase64()));
        EXPECT_EQ(TSMxCryption::GetFileDigest_Hex(path), QString::fromLatin1(OsslSm3(data).toHex().toUpper()));
    }

    const QString missing = dir.filePath(QStringLiteral("none.bin"));
    quint8 out[32];
    // A known fill makes any write visible. A file that cannot be opened must give return value 1
    // and leave the caller's buffer as it was.
    std::fill(std::begin(out), std::end(out), quint8(0xAB));
    TSM3 sm3;
    EXPECT_EQ(sm3.GetFileHash(missing, out), 1);
    EXPECT_TRUE(std::all_of(std::begin(out), std::end(out), [](quint8 b) { return b == 0xAB; }));
    // The string helpers have no error code, so an empty string is their failure signal. It cannot
    // be confused with a digest, since even an empty file gives 44 Base64 or 64 hex characters.
    EXPECT_EQ(TSMxCryption::GetFileDigest(missing), QString());
    EXPECT_EQ(TSMxCryption::GetFileDigest_Hex(missing), QString());
}

TEST(SM3, StringDigests)
{
    const QString texts[] = {QString(), QStringLiteral("abc"), QStringLiteral("工程量清单 ①")};
    for (const QString& t : texts) {
        // String digests are taken over the UTF-8 bytes, so a null QString hashes like zero bytes
        // of input.
        const QByteArray expected = OsslSm3(t.toUtf8());
        const QString b64 = TSMxCryption::GetStringDigest(t);
        // 32 bytes make 11 Base64 groups of 4 characters, the last one padded: 44 in all, with no
        // line break.
        EXPECT_EQ(b64.size(), 44);
        EXPECT_EQ(b64, QString::fromLatin1(expected.toBase64()));
        const QString hex = TSMxCryption::GetStringDigest_Hex(t);
        EXPECT_EQ(hex.size(), 64);
        EXPECT_TRUE(std::all_of(hex.begin(), hex.end(), [](QChar c) {
            return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        })) << hex.toStdString();
        EXPECT_EQ(hex, QString::fromLatin1(expected.toHex().toUpper()));
    }
}

TEST(SM4, StandardVector)
{
    const QByteArray key = Hex("0123456789abcdeffedcba9876543210");
    quint8 block[16];
    std::memcpy(block, key.constData(), 16);
    TSM4 sm4(pmZeroPadding);
    sm4.SetEncKey(U8(key));
    // Source and destination are the same array, so CryptBlock must read the whole block before it
    // writes any of it.
    sm4.CryptBlock(block, block);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(block), 16).toHex(), QByteArray("681edf34d206965e86b3e94f536e4246"));
    sm4.SetDecKey(U8(key));
    sm4.CryptBlock(block, block);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(block), 16), key);

    // The standard's second example: the same block enciphered 1,000,000 times.
    std::memcpy(block, key.constData(), 16);
    // SetDecKey above replaced the key schedule, so the enciphering key has to be set again before
    // this loop.
    sm4.SetEncKey(U8(key));
    for (int i = 0; i < 1000000; ++i)
        sm4.CryptBlock(block, block);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(block), 16).toHex(), QByteArray("595298c7c6fd271f0402f804c33d3f66"));
}

TEST(SM4, AgreesWithOpenSslOnRandomInputs)
{
    std::mt19937 rng(2024);
    // Covers both sides of the 16-byte block edge and of 65,536 bytes, plus a length of several
    // times that.
    std::vector<qsizetype> lengths = {0, 1, 15, 16, 17, 31, 32, 33, 65536, 65535, 65537, 200000};
    for (int i = 0; i < 40; ++i)
        lengths.push_back(qsizetype(rng() % 100));
    for (qsizetype len : lengths) {
        const QByteArray key = RandomBytes(rng, 16);
        const QByteArray iv = RandomBytes(rng, 16);
        const QByteArray data = RandomBytes(rng, len);
        for (bool cbc : {false, true}) {
            // The vector is dropped for ECB because OurSm4 picks the mode from it; OsslSm4 takes
            // the mode as a flag and can be given iv either way.
            const QByteArray useIv = cbc ? iv : QByteArray();
            // PKCS #7 padding, under both of its names.
            for (TPaddingMode pm : {pmPKCS5or7Padding, pmNorvexPadding}) {
                const QByteArray ours = OurSm4(pm, true, key, data, useIv);
                ASSERT_EQ(ours, OsslSm4(true, cbc, key, iv, data, true)) << "length " << len << " cbc " << cbc;
                ASSERT_EQ(OurSm4(pm, false, key, ours, useIv), data);
            }
            // OpenSSL's cipher text deciphers with ours, and ours with OpenSSL.
            const QByteArray theirs = OsslSm4(true, cbc, key, iv, data, true);
            ASSERT_EQ(OurSm4(pmPKCS5or7Padding, false, key, theirs, useIv), data);
            // Zero padding is plain SM4 over the data filled up with zeros.
            QByteArray zeroFilled = data;
            // The outer remainder stops a full extra block from being added: length 17 gets 15
            // zeros, length 16 gets none, and length 0 stays empty.
            zeroFilled.append(QByteArray((16 - len % 16) % 16, '\0'));
            ASSERT_EQ(OurSm4(pmZeroPadding, true, key, data, useIv), OsslSm4(true, cbc, key, iv, zeroFilled, false));
        }
    }
}

// Enciphers with each mode, deciphers the raw blocks with OpenSSL and checks the padding
// bytes that each mode writes into the last block.
TEST(SM4, PaddingBytesOfEachMode)
{
    std::mt19937 rng(9);
    const QByteArray key = RandomBytes(rng, 16);
    for (TPaddingMode pm : AllPaddings) {
        for (int round = 0; round < 8; ++round) {   // the random modes need several tries
            for (qsizetype len : {0, 1, 3, 12, 13, 15, 16, 17, 32}) {
                const QByteArray data = RandomBytes(rng, len);
                const QByteArray cipher = OurSm4(pm, true, key, data);
                const qsizetype r = len % 16;
                // Number of padding bytes expected. Length 13 gives 3 and length 16 gives a full
                // block of 16, except in zero padding, which adds nothing to whole blocks.
                const int n = pm == pmZeroPadding && r == 0 ? 0 : int(16 - r);
                ASSERT_EQ(cipher.size(), len + n) << "mode " << pm << " length " << len;
                // Deciphered with padding off, so the padding bytes stay in place behind the data.
                const QByteArray plain = OsslSm4(false, false, key, QByteArray(), cipher, false);
                ASSERT_EQ(plain.left(len), data);
                // Without padding there is no last byte, and the indexing below would run outside
                // the array.
                if (n == 0)
                    continue;
                const QByteArray pad = plain.mid(len);
                const auto last = quint8(pad[pad.size() - 1]);
                const QByteArray inner = pad.left(pad.size() - 1);   // bytes p to 14
                const auto countOf = [&](quint8 v) { return inner.count(char(v)); };
                switch (pm) {
                case pmZeroPadding:
                    EXPECT_EQ(pad, QByteArray(n, '\0'));
                    break;
                case pmPKCS5or7Padding:
                case pmNorvexPadding:
                    EXPECT_EQ(pad, QByteArray(n, char(n)));
                    break;
                case pmANSIX923:
                    EXPECT_EQ(last, n);
                    EXPECT_EQ(countOf(0), inner.size());
                    break;
                case pmISO10126:
                    EXPECT_EQ(last, n);
                    // The filler bytes are random but must stay below 255, so one run proves
                    // little; the repeated rounds make a slip likely to show.
                    EXPECT_EQ(countOf(255), 0);
                    break;
                case pmPKCS5or7RandomPadding:
                    EXPECT_EQ(last, n);
                    // Up to 3 padding bytes this mode is the same as PKCS #7. Lengths 13 and 12
                    // give 3 and 4 bytes, one on each side of that limit.
                    if (n <= 3) {
                        EXPECT_EQ(pad, QByteArray(n, char(n)));
                    } else {
                        EXPECT_EQ(quint8(pad[0]), n) << "the first padding byte is never the random one";
                        // At most one inner byte may differ from n. With n = 4 there are 3 inner
                        // bytes: the first must be 4, and of the other two at least one must be.
                        EXPECT_GE(countOf(n), inner.size() - 1);
                        EXPECT_EQ(countOf(255), 0);
                    }
                    break;
                }
            }
        }
    }
}

TEST(SM4, StreamsRoundTripInEachPaddingMode)
{
    std::mt19937 rng(31);
    const QByteArray key = RandomBytes(rng, 16);
    const QByteArray iv = RandomBytes(rng, 16);
    for (TPaddingMode pm : AllPaddings) {
        for (qsizetype len : {0, 1, 15, 16, 17, 100, 70000}) {
            QByteArray data = RandomBytes(rng, len);
            // A random last byte can be zero, and zero padding could not tell it from filler, so
            // the round trip would lose it.
            if (pm == pmZeroPadding && len > 0)
                data[len - 1] = 'x';   // zero padding keeps data that ends in a non-zero byte
            for (const QByteArray& useIv : {QByteArray(), iv})
                ASSERT_EQ(OurSm4(pm, false, key, OurSm4(pm, true, key, data, useIv), useIv), data)
                    << "mode " << pm << " length " << len;
        }
    }
}

// Shows that zero padding is not reversible: nothing records how many zeros were added, and the
// result even depends on the cipher mode. Data that may end in zeros needs another padding mode.
TEST(SM4, ZeroPaddingDropsTrailingZeros)
{
    const QByteArray key = Hex("00112233445566778899aabbccddeeff");
    const QByteArray iv = Hex("0f0e0d0c0b0a09080706050403020100");
    // The data with the results expected after a round trip in ECB and in CBC. For example, 20
    // letters and 3 zeros fill up to 32 bytes and come back as 20; 40 zeros fill up to 48 and come
    // back as 1 byte in ECB but 48 in CBC.
    struct Case { QByteArray data; QByteArray ecb; QByteArray cbc; };
    const Case cases[] = {
        // Zeros in the last block go; zeros inside it stay.
        {QByteArray("ab\0\0c\0\0", 7), QByteArray("ab\0\0c", 5), QByteArray("ab\0\0c", 5)},
        {QByteArray(20, 'a') + QByteArray(3, '\0'), QByteArray(20, 'a'), QByteArray(20, 'a')},
        // A last block of zeros comes back whole; ECB then cuts the zero run of the output
        // to one zero, CBC does not.
        {QByteArray(16, 'a') + QByteArray(16, '\0'), QByteArray(16, 'a') + QByteArray(1, '\0'),
         QByteArray(16, 'a') + QByteArray(16, '\0')},
        {QByteArray(40, '\0'), QByteArray(1, '\0'), QByteArray(48, '\0')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OurSm4(pmZeroPadding, false, key, OurSm4(pmZeroPadding, true, key, c.data)), c.ecb)
            << c.data.toHex().constData();
        EXPECT_EQ(OurSm4(pmZeroPadding, false, key, OurSm4(pmZeroPadding, true, key, c.data, iv), iv), c.cbc)
            << c.data.toHex().constData();
    }
}

TEST(SM4, StreamFraming)
{
    const QByteArray key = Hex("00112233445566778899aabbccddeeff");
    TSM4 sm4(pmNorvexPadding);
    sm4.SetEncKey(U8(key));
    QByteArray src(40, 'q');
    QBuffer in(&src);
    in.open(QIODevice::ReadOnly);
    in.seek(7);   // the input is always read from its start

    // The output is written from its current position.
    QByteArray dst("HEAD");
    // The buffer already holds 4 bytes, which must survive the write.
    QBuffer out(&dst);
    out.open(QIODevice::ReadWrite);
    out.seek(4);
    sm4.Crypt_ECB(20, &in, &out);   // only the first 20 bytes
    // Crypt_ECB moves both streams back to their start, so a caller who wants to append more must
    // seek to the end first.
    EXPECT_EQ(in.pos(), 0);
    EXPECT_EQ(out.pos(), 0);
    EXPECT_EQ(dst.left(4), QByteArray("HEAD"));
    // 20 bytes are padded to 32, as if the input had ended there; the other 20 bytes of the source
    // play no part.
    EXPECT_EQ(dst.mid(4), OsslSm4(true, false, key, QByteArray(), src.left(20), true));

    // A count beyond the input takes the whole input.
    QBuffer out2;
    out2.open(QIODevice::WriteOnly);
    // No key call is needed in between, as the schedule stays valid from one stream to the next.
    sm4.Crypt_ECB(1000, &in, &out2);
    EXPECT_EQ(out2.data(), OsslSm4(true, false, key, QByteArray(), src, true));

    // CBC leaves the input at its end and does not change the caller's vector.
    const QByteArray iv = Hex("0f0e0d0c0b0a09080706050403020100");
    QByteArray ivCopy = iv;
    QBuffer out3;
    out3.open(QIODevice::WriteOnly);
    // Chaining changes the vector after each block, so that has to happen on a copy; otherwise a
    // caller could not use the same array for the next message.
    sm4.Crypt_CBC(1, 0, reinterpret_cast<quint8*>(ivCopy.data()), &in, &out3);
    EXPECT_EQ(in.pos(), in.size());
    EXPECT_EQ(out3.pos(), 0);
    EXPECT_EQ(ivCopy, iv);
    EXPECT_EQ(out3.data(), OsslSm4(true, true, key, iv, src, true));
}

TEST(SM4, MissingStreamsRaise)
{
    TSM4 sm4(pmNorvexPadding);
    const QByteArray key(16, 'k');
    sm4.SetEncKey(U8(key));
    QBuffer buf;
    buf.open(QIODevice::ReadWrite);
    const quint8 iv[16] = {};
    struct Case { QIODevice* in; QIODevice* out; const char* msg; };
    // The input is checked first: with both streams null, the message names the input.
    const Case cases[] = {{nullptr, &buf, "Error: input is nil."}, {&buf, nullptr, "Error: output is nil."},
                          {nullptr, nullptr, "Error: input is nil."}};
    for (const Case& c : cases) {
        for (bool cbc : {false, true}) {
            try {
                cbc ? sm4.Crypt_CBC(1, 0, iv, c.in, c.out) : sm4.Crypt_ECB(0, c.in, c.out);
                ADD_FAILURE() << "no error raised";
            } catch (const ESMxCryptError& e) {
                EXPECT_EQ(e.Message(), QString::fromLatin1(c.msg));
            }
        }
    }
    // The buffer served as output for a null input and as input for a null output, and neither
    // call may have written to it.
    EXPECT_EQ(buf.size(), 0);
}

TEST(SM4, WrongKeyOrDamagedDataIsReportedAndNothingWritten)
{
    const QByteArray key = Hex("0123456789abcdeffedcba9876543210");
    // Differs from the right key in a single bit, which is enough to scramble each deciphered
    // block.
    const QByteArray wrongKey = Hex("0123456789abcdeffedcba9876543211");
    const QByteArray iv = Hex("000102030405060708090a0b0c0d0e0f");
    const QByteArray data = QByteArray("清单定额自动配置模板 <AutoQDDEList/>");
    // In these modes the length fixes each padding byte, so a scrambled last block is very likely
    // to be noticed. pmISO10126 has free filler bytes and zero padding carries no count, so they
    // offer less to check.
    const TPaddingMode checked[] = {pmPKCS5or7Padding, pmANSIX923, pmNorvexPadding};
    for (TPaddingMode pm : checked) {
        for (const QByteArray& useIv : {QByteArray(), iv}) {
            const QByteArray cipher = OurSm4(pm, true, key, data, useIv);
            QByteArray damaged = cipher;
            // The changed bit lies in the last cipher block, so in both ECB and CBC that whole
            // block deciphers to noise, padding included, while the earlier blocks still come out
            // right.
            damaged[damaged.size() - 3] = char(damaged[damaged.size() - 3] ^ 0x40);
            // The first two are no longer whole blocks; the third has the right length and can be
            // caught by its padding alone.
            const QByteArray bad[] = {cipher.left(cipher.size() - 1), cipher + "x", damaged};
            // Repeats the steps of OurSm4 because the output buffer must still be there to look at
            // after the exception.
            auto expectRefused = [&](const QByteArray& k, const QByteArray& c) {
                TSM4 sm4(pm);
                sm4.SetDecKey(U8(k));
                QByteArray src = c;
                QBuffer in(&src);
                in.open(QIODevice::ReadOnly);
                QBuffer out;
                out.open(QIODevice::WriteOnly);
                EXPECT_THROW(useIv.isEmpty() ? sm4.Crypt_ECB(0, &in, &out) : sm4.Crypt_CBC(0, 0, U8(useIv), &in, &out),
                             ESMxCryptError)
                    << "mode " << pm;
                // Blocks before the damage decipher correctly, yet none of them may reach the
                // output, so callers never see half a result.
                EXPECT_EQ(out.size(), 0) << "mode " << pm;
            };
            expectRefused(wrongKey, cipher);
            for (const QByteArray& c : bad)
                expectRefused(key, c);
        }
    }
}

TEST(SMxCryption, KeyAndVectorFromKeyText)
{
    TSMxCryption c(QStringLiteral("Tavrol.PM&Gain"), cmECB, pmNorvexPadding);
    const QByteArray key(reinterpret_cast<const char*>(c.Key()), 16);
    // The text has 14 bytes, and zeros fill the key up to 16. The explicit length keeps those two
    // zeros in the expected value.
    EXPECT_EQ(key, QByteArray("Tavrol.PM&Gain\0\0", 16));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(c.IV()), 16), key);

    TSMxCryption longKey(QStringLiteral("0123456789ABCDEFGHIJ"), cmCBC, pmNorvexPadding);
    // Key texts beyond 16 bytes are cut, so two long texts with the same first 16 bytes give the
    // same key.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(longKey.Key()), 16), QByteArray("0123456789ABCDEF"));
    // Chinese key texts give their code page 936 bytes.
    TSMxCryption cn(QStringLiteral("中文"), cmECB, pmNorvexPadding);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(cn.Key()), 16), Hex("d6d0cec4000000000000000000000000"));

    // SetVector replaces the start of the vector only.
    longKey.SetVector(QByteArray("xyz"));
    // Three bytes are replaced and the other 13 remain from the key, so the result depends on what
    // the vector held before.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(longKey.IV()), 16), QByteArray("xyz3456789ABCDEF"));
    longKey.SetVector(QByteArray("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(longKey.IV()), 16), QByteArray("ABCDEFGHIJKLMNOP"));
}

TEST(SMxCryption, EncryptStringLengthsAndLineBreaks)
{
    // The b64Len field counts Base64 characters without the line breaks.
    struct Case { TPaddingMode pm; QByteArray plain; int cipherBytes; int b64Len; };
    const Case cases[] = {
        {pmNorvexPadding, "", 16, 24},
        {pmZeroPadding, "", 0, 0},
        {pmPKCS5or7Padding, QByteArray(16, 'a'), 32, 44},
        {pmZeroPadding, QByteArray(16, 'a'), 16, 24},
        {pmNorvexPadding, QByteArray(47, 'a'), 48, 64},
        {pmNorvexPadding, QByteArray(48, 'a'), 64, 88},
        {pmNorvexPadding, QByteArray(200, 'a'), 208, 280},
    };
    for (const Case& c : cases) {
        TSMxCryption cr(QStringLiteral("Tavrol.PM&Gain"), cmECB, c.pm);
        const QString text = QString::fromUtf8(c.plain);
        const QString b64 = cr.EncryptString(text);
        const QStringList lines = b64.split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.join(QString()).size(), c.b64Len);
        // Full lines have 76 characters. For 280 characters the last has (280 - 1) % 76 + 1 = 52;
        // the shift by one gives 76, not 0, when the last line is full, and gives 0 for an empty
        // text, where split still returns one empty line.
        for (qsizetype i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].size(), i + 1 < lines.size() ? 76 : (c.b64Len - 1) % 76 + 1) << b64.toStdString();
        EXPECT_EQ(b64.count(QLatin1Char('\n')), b64.count(QStringLiteral("\r\n")));
        // QByteArray::fromBase64 skips characters outside the alphabet by default, so the line
        // breaks need not be removed first.
        EXPECT_EQ(QByteArray::fromBase64(b64.toLatin1()).size(), c.cipherBytes);
        EXPECT_EQ(cr.DecryptString(b64), text);
    }
}

// The exchange and template files are read by other programs with plain SM4-ECB and PKCS #7.
TEST(SMxCryption, EncryptStringIsPlainSm4EcbOverUtf8)
{
    TSMxCryption cr(QStringLiteral("Tavrol.PM&Gain"), cmECB, pmNorvexPadding);
    const QString text = QStringLiteral("<计价>工程 1-3层, 消防 ①</计价>");
    // The key bytes are spelled out and not read from Key(), so a change in how key texts are
    // turned into bytes fails here too.
    const QByteArray key("Tavrol.PM&Gain\0\0", 16);
    const QByteArray expected = OsslSm4(true, false, key, QByteArray(), text.toUtf8(), true);
    EXPECT_EQ(QByteArray::fromBase64(cr.EncryptString(text).toLatin1()), expected);
    // Qt's Base64 has no line breaks, so DecryptString must accept an unbroken text as well as the
    // 76-character lines that EncryptString writes.
    EXPECT_EQ(cr.DecryptString(QString::fromLatin1(expected.toBase64())), text);
}

TEST(SMxCryption, CbcRoundTripsAndDependsOnVector)
{
    const QString text = QStringLiteral("给排水 DN100 管道 ×3, 三十二个字节以上的文本……");
    TSMxCryption cbc(QStringLiteral("密钥key"), cmCBC, pmPKCS5or7Padding);
    TSMxCryption ecb(QStringLiteral("密钥key"), cmECB, pmPKCS5or7Padding);
    EXPECT_EQ(cbc.CryptMode(), cmCBC);
    const QString c1 = cbc.EncryptString(text);
    EXPECT_EQ(cbc.DecryptString(c1), text);
    EXPECT_NE(c1, ecb.EncryptString(text));
    const QByteArray key(reinterpret_cast<const char*>(cbc.Key()), 16);
    EXPECT_EQ(QByteArray::fromBase64(c1.toLatin1()),
              OsslSm4(true, true, key, key, text.toUtf8(), true));   // the vector starts as the key

    cbc.SetVector(QByteArray("another vector.."));
    const QString c2 = cbc.EncryptString(text);
    EXPECT_NE(c2, c1);
    EXPECT_EQ(cbc.DecryptString(c2), text);
    // A changed vector garbles the first 16 bytes and nothing else, so the padding in the last
    // block is still correct. The refusal therefore has to come from the recovered text, not from
    // the padding check.
    EXPECT_THROW(cbc.DecryptString(c1), ESMxCryptError);   // the old vector's first block is lost

    // Streams, alternating directions on one instance.
    std::mt19937 rng(3);
    QByteArray data = RandomBytes(rng, 1000);
    QBuffer in(&data);
    in.open(QIODevice::ReadOnly);
    QBuffer enc;
    // Opened for both directions, because the next call reads the cipher text back from the same
    // buffer.
    enc.open(QIODevice::ReadWrite);
    cbc.EncryptStream(&in, &enc);
    QBuffer dec;
    dec.open(QIODevice::WriteOnly);
    // Works without a seek or a new SetVector: earlier calls must leave the vector unchanged, and
    // switching direction must set up the matching key.
    cbc.DecryptStream(&enc, &dec);
    EXPECT_EQ(dec.data(), data);
}

TEST(SMxCryption, DecryptStringRefusesWrongKeyAndBadText)
{
    const QString text = QStringLiteral("项目名称=综合楼");
    // Zero padding has no count to verify, so with it a wrong key must be caught by what the
    // deciphered bytes contain.
    for (TPaddingMode pm : {pmNorvexPadding, pmZeroPadding}) {
        TSMxCryption right(QStringLiteral("Tavrol.PM&Gain"), cmECB, pm);
        TSMxCryption wrong(QStringLiteral("Tavrol.PM&Gaim"), cmECB, pm);
        const QString cipher = right.EncryptString(text);
        EXPECT_THROW(wrong.DecryptString(cipher), ESMxCryptError) << "mode " << pm;
        EXPECT_EQ(right.DecryptString(cipher), text);
        // A lenient decoder would skip the foreign characters: the first text would become empty,
        // which zero padding deciphers to an empty string, and the second would decipher as if
        // unharmed. The third is not a multiple of 4 characters.
        const QString notBase64[] = {QStringLiteral("@@@@"), cipher + QStringLiteral("中"), QStringLiteral("abc")};
        for (const QString& t : notBase64)
            EXPECT_THROW(right.DecryptString(t), ESMxCryptError) << t.toStdString();
    }
}

TEST(SMxCryption, StreamsWithFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::mt19937 rng(11);
    const QByteArray data = RandomBytes(rng, 100000);
    const QString plainPath = dir.filePath(QStringLiteral("模板.xml"));
    const QString cipherPath = dir.filePath(QStringLiteral("模板.xml~"));
    testsupport::WriteFileBytes(plainPath, data);

    TSMxCryption cr(QStringLiteral("Tavrol.PM&Gain"), cmECB, pmNorvexPadding);
    {
        // Both files are closed at the end of this block, which flushes the output; reading the
        // cipher file before that could find it incomplete.
        QFile in(plainPath), out(cipherPath);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        cr.EncryptStream(&in, &out);
    }
    const QByteArray key("Tavrol.PM&Gain\0\0", 16);
    // The file holds the cipher blocks and nothing else, no header or length. 100,000 is a
    // multiple of 16, so a full padding block follows and the file has 100,016 bytes.
    EXPECT_EQ(testsupport::ReadFileBytes(cipherPath), OsslSm4(true, false, key, QByteArray(), data, true));

    QFile in(cipherPath);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    cr.DecryptStream(&in, &out);
    EXPECT_EQ(out.data(), data);
}
