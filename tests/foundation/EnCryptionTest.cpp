/*
 * Tests the DES text cipher, which turns bytes into Base64 text and back, against fixed results
 * and by round trips. A TEnCryption has to be given its key with initdeskey before desEncrypt or
 * desDecrypt, and each call is independent of the one before. Damaged text is read leniently,
 * while a missing key or another algorithm raises ECipherException. The last test covers the
 * shared cipher, which takes its key from the installation settings.
 */
#include "BusiModel/foundation/crypto/unEnCryption.h"
#include "BusiModel/foundation/unInstallSettings.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <gtest/gtest.h>

namespace {

TEnCryption Keyed(const QByteArray& key)
{
    TEnCryption c;
    c.initdeskey(key, "TCipher_1DES");
    return c;
}

// The literal is split before the digits, because a hex escape takes every hex digit that follows
// and \xeb would swallow 123456789.
const QByteArray ChinesePlain = QByteArray("\xd6\xd0\xce\xc4\xc3\xdc\xc2\xeb" "123456789"); // "中文密码123456789" in code page 936

} // namespace

// Expected texts were computed with an independent DES implementation.
TEST(EnCryption, KnownTextsAndLengths)
{
    struct Case { const char* key; QByteArray plain; const char* text; };
    // Nothing is padded to the eight-byte block: one byte gives four Base64 characters with two
    // equals signs, nine bytes give twelve with none. The texts for 12345678 and 123456789 stand
    // for the same first eight bytes, the longer one adding a ninth. An empty key is accepted and
    // has results of its own.
    const Case cases[] = {
        {"RUN8316", "", ""},
        {"RUN8316", "a", "0g=="},
        {"RUN8316", "1234567", "gqOUd2uAqg=="},
        {"RUN8316", "12345678", "MvWpEZkUVZI="},
        {"RUN8316", "123456789", "MvWpEZkUVZJE"},
        {"RUN8316", ChinesePlain, "kxintU5AY8U38sqG5sV3jb4="},
        {"", "", ""},
        {"", "a", "Ug=="},
        {"", "1234567", "ArtPIyx0NA=="},
        {"", "12345678", "8FwQMvTxZp4="},
        {"", "123456789", "8FwQMvTxZp5Y"},
        {"", ChinesePlain, "e5uCMLgpEAR8awOhguF++Uw="},
    };
    for (const Case& c : cases) {
        TEnCryption cipher = Keyed(c.key);
        const QString text = cipher.desEncrypt(c.plain);
        EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.key << " / " << c.plain.constData();
        // The cipher bytes are as many as the plain bytes, so the length of the plain text can be
        // read from the Base64 text.
        EXPECT_EQ(TEnCryption::Base64Decode(text.toLatin1()).size(), c.plain.size());
        EXPECT_EQ(cipher.desDecrypt(text), c.plain);
        // Every call starts again from the initial vector.
        EXPECT_EQ(cipher.desEncrypt(c.plain), text);
    }
}

TEST(EnCryption, RoundTripsEveryLengthAroundTheBlock)
{
    TEnCryption cipher = Keyed("RUN8316");
    QByteArray plain;
    // At the top of a pass plain holds exactly n bytes, from none up to four whole blocks and one
    // byte more.
    for (int n = 0; n <= 33; ++n) {
        const QString text = cipher.desEncrypt(plain);
        // Three bytes make four characters, with the last group filled up: n = 8 gives 10 / 3 * 4
        // = 12, and n = 0 gives 0.
        EXPECT_EQ(text.size(), (n + 2) / 3 * 4) << n;
        EXPECT_EQ(cipher.desDecrypt(text), plain) << n;
        // Starts with bytes from 0x80 up and later wraps round: n = 18 gives 254, n = 19 gives
        // 261, which is stored as 5.
        plain.append(char(0x80 + n * 7));
    }
}

TEST(EnCryption, DamagedBase64IsDecodedLeniently)
{
    TEnCryption cipher = Keyed("RUN8316");
    const QByteArray plain("123456789");
    // The undamaged text that the cases below vary; if it changed, they would prove nothing, so
    // the test stops here.
    ASSERT_EQ(cipher.desEncrypt(plain), QStringLiteral("MvWpEZkUVZJE"));
    // Characters outside the alphabet are skipped.
    EXPECT_EQ(cipher.desDecrypt(QStringLiteral(" MvWp\r\nEZkU*VZJE\t")), plain);
    EXPECT_EQ(cipher.desDecrypt(QString::fromUtf8("Mv中WpEZkUVZJE")), plain);
    // Decoding stops at the first "=".
    EXPECT_EQ(cipher.desDecrypt(QStringLiteral("MvWpEZkUVZI=MvWp")), QByteArray("12345678"));
    // Nothing decodable gives nothing; a lone character carries no whole byte.
    EXPECT_EQ(cipher.desDecrypt(QStringLiteral("!!!")), QByteArray());
    EXPECT_EQ(cipher.desDecrypt(QStringLiteral("M")), QByteArray());
    EXPECT_EQ(cipher.desDecrypt(QStringLiteral("=MvWp")), QByteArray());
    // A truncated or damaged text still deciphers to bytes of its own length, without error.
    EXPECT_EQ(cipher.desDecrypt(QStringLiteral("MvWpEZkUV")).size(), 6);
    // Twelve characters carry nine bytes, so the changed last character costs no length. The nine
    // characters above carry 54 bits, which is six whole bytes and a rest that is dropped.
    EXPECT_EQ(cipher.desDecrypt(QStringLiteral("MvWpEZkUVZJF")).size(), 9);
}

TEST(EnCryption, KeyTextChangesTheResultAndAWrongKeyGivesWrongBytes)
{
    TEnCryption a = Keyed("RUN8316");
    TEnCryption b = Keyed("RUN8317");
    const QByteArray plain("清单定额");
    EXPECT_NE(a.desEncrypt(plain), b.desEncrypt(plain));
    // A wrong key is not reported; the caller just gets other bytes.
    EXPECT_NE(b.desDecrypt(a.desEncrypt(plain)), plain);
    // Keying again replaces the key.
    a.initdeskey("RUN8317");
    EXPECT_EQ(a.desEncrypt(plain), b.desEncrypt(plain));
}

TEST(EnCryption, UseWithoutKeyOrWithAnotherAlgorithmRaises)
{
    TEnCryption c;
    EXPECT_THROW(c.desEncrypt("abc"), ECipherException);
    EXPECT_THROW(c.desDecrypt("abc"), ECipherException);
    EXPECT_THROW(c.initdeskey("k", "TCipher_Blowfish"), ECipherException);
    // The refused algorithm must not leave the object looking as if it had a key.
    EXPECT_FALSE(c.HasKey());
}

TEST(EnCryption, ConvertStrFormat)
{
    // The length is given because the bytes contain a zero, at which QByteArray would otherwise
    // end the literal.
    const QByteArray zeroed("abc\0def", 7);
    struct Case { QByteArray in; int length; TStrFormat from, to; QByteArray out; };
    // A length of -1 reads up to the first zero byte, so zeroed gives abc. A given length reads
    // past the zero and is cut to what is there, so 100 gives all seven bytes. sfNone on either
    // side gives an empty result.
    const Case cases[] = {
        {zeroed, -1, sfCopy, sfCopy, "abc"},
        {zeroed, 5, sfCopy, sfCopy, QByteArray("abc\0d", 5)},
        {zeroed, 100, sfCopy, sfCopy, zeroed},
        {"hello", -1, sfCopy, sfBase64, "aGVsbG8="},
        {"aGVsbG8=", -1, sfBase64, sfCopy, "hello"},
        {"aGVsbG8=", -1, sfBase64, sfBase64, "aGVsbG8="},
        {"hello", -1, sfNone, sfBase64, ""},
        {"hello", -1, sfCopy, sfNone, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TEnCryption::ConvertStrFormat(c.in, c.length, c.from, c.to), c.out) << c.in.constData();
}

TEST(EnCryption, GlobalCipherFollowsTheInstallationKeyText)
{
    // The settings are shared by the whole process, so the text is kept here and put back before
    // the last check.
    const QString saved = InstallSettings().DESKeyText;
    EXPECT_EQ(saved, QStringLiteral("RUN8316"));
    EXPECT_EQ(GlobalEnCryption().desEncrypt("123456789"), QStringLiteral("MvWpEZkUVZJE"));
    InstallSettings().DESKeyText = QString();
    // The shared cipher follows the changed setting without being keyed again, and gives the
    // result listed above for an empty key.
    EXPECT_EQ(GlobalEnCryption().desEncrypt("123456789"), QStringLiteral("8FwQMvTxZp5Y"));
    InstallSettings().DESKeyText = saved;
    EXPECT_EQ(GlobalEnCryption().desDecrypt(QStringLiteral("MvWpEZkUVZJE")), QByteArray("123456789"));
}
