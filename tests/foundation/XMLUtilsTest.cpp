/*
 * Pins down the XML helpers from single values up to whole files: converting and escaping values,
 * appending attributes to a string or a UTF-8 buffer, writing to streams, reading DOM attributes,
 * and searching and patching raw streams. The quicker appending functions are measured against the
 * plain ones, so XMLEncodeStr and FloatToXMLStr are the reference and have literal expectations of
 * their own. Failure is reported in several ways, by a default value, a result code or an
 * exception, and the tests fix which function uses which. The stream helpers work from the current
 * position, and most of them put it back.
 */
#include "PersistTestItems.h"
#include "TestSupport.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QBuffer>
#include <QDomDocument>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(XMLValueTexts, BooleansIntegersAndFloats)
{
    EXPECT_EQ(BoolToXMLStr(true), "T");
    EXPECT_EQ(BoolToXMLStr(false), "F");
    // Just the letter T and the word true are accepted, whatever their case, and blanks are not
    // trimmed: " T" is false. GetXMLAttrBool follows a looser rule.
    for (const char* t : {"t", "T", "True", "TRUE", "true"})
        EXPECT_TRUE(XMLStrToBool(QString::fromLatin1(t))) << t;
    for (const char* f : {"Y", "1", "", "F", "yes", " T"})
        EXPECT_FALSE(XMLStrToBool(QString::fromLatin1(f))) << f;

    EXPECT_EQ(IntToXMLStr(-42), "-42");
    EXPECT_EQ(IntToXMLStr(std::numeric_limits<qint32>::min()), "-2147483648");
    EXPECT_EQ(Int64ToXMLStr(4294967295LL), "4294967295");
    EXPECT_EQ(Int64ToXMLStr(std::numeric_limits<qint64>::min()), "-9223372036854775808");

    struct Case { double v; const char* text; };
    const double inf = std::numeric_limits<double>::infinity();
    // The cases stand on both sides of the change to exponent form: 0.0001 is plain but 0.00001 is
    // 1E-5, and a number of 15 digits is plain but 1e15, with 16, is 1E15.
    const Case cases[] = {{0.0001, "0.0001"}, {0.00001, "1E-5"}, {123456789012345.0, "123456789012345"},
                          {1e15, "1E15"}, {1e20, "1E20"}, {-1.5e-7, "-1.5E-7"}, {0.0, "0"},
                          {inf, "INF"}, {-inf, "-INF"}};
    for (const Case& c : cases) {
        EXPECT_EQ(FloatToXMLStr(c.v), QString::fromLatin1(c.text)) << c.text;
        EXPECT_EQ(XMLStrToFloat(QString::fromLatin1(c.text)), c.v) << c.text;
    }
    // NaN is unequal to itself, so it cannot go through the comparison in the loop above.
    EXPECT_EQ(FloatToXMLStr(std::nan("")), "NAN");
    EXPECT_TRUE(std::isnan(XMLStrToFloat("nan")));
    EXPECT_EQ(XMLStrToFloat("inf"), inf);
    EXPECT_EQ(XMLStrToFloat("-Inf"), -inf);
    // Unreadable text gives 0, which a caller cannot tell from a real zero. XMLStrToFloatStrict
    // and TryXMLStrToFloat are there for callers that need to know.
    EXPECT_EQ(XMLStrToFloat("abc"), 0.0);
    EXPECT_EQ(XMLStrToFloat(""), 0.0);
    EXPECT_EQ(XMLStrToFloat("1,5"), 0.0);
}

TEST(XMLValueTexts, StrictFloatsReadWhatIsWrittenAndRefuseTheRest)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (double v : {0.0001, 0.00001, 123456789012345.0, 1e20, -1.5e-7, 0.0, inf, -inf, 120.5})
        EXPECT_EQ(XMLStrToFloatStrict(FloatToXMLStr(v)), v) << v;
    EXPECT_TRUE(std::isnan(XMLStrToFloatStrict(FloatToXMLStr(std::nan("")))));
    EXPECT_EQ(XMLStrToFloatStrict(" 2.5 "), 2.5);
    EXPECT_EQ(XMLStrToFloatStrict("-inf"), -inf);
    // Blanks around a number are accepted, but a blank alone is not a number. INF is read in any
    // case while the longer INFINITY is refused, as are a decimal comma and hexadecimal digits.
    for (const char* bad : {"", " ", "abc", "1,5", "1.5x", "INFINITY", "0x10"}) {
        EXPECT_THROW(XMLStrToFloatStrict(QString::fromLatin1(bad)), EConvertError) << bad;
        double out = 0;
        EXPECT_FALSE(TryXMLStrToFloat(QString::fromLatin1(bad), out)) << bad;
    }
    double out = 0;
    EXPECT_TRUE(TryXMLStrToFloat(QStringLiteral(" -2.5e3"), out));
    EXPECT_EQ(out, -2500);
    EXPECT_TRUE(TryXMLStrToFloat(QStringLiteral("Inf"), out));
    EXPECT_EQ(out, inf);
    EXPECT_TRUE(TryXMLStrToFloat(QStringLiteral("nan"), out));
    EXPECT_TRUE(std::isnan(out));
}

TEST(XMLValueTexts, EncodeEscapesInPlace)
{
    EXPECT_EQ(XMLEncodeStr(QStringLiteral("<&'>\"")), "&lt;&amp;&apos;&gt;&quot;");
    EXPECT_EQ(XMLEncodeStr(QStringLiteral("a<b & c>\"d'")), "a&lt;b &amp; c&gt;&quot;d&apos;");
    // The length is given because the text holds a zero character, at which fromUtf16 would
    // otherwise stop. The zero becomes a blank.
    EXPECT_EQ(XMLEncodeStr(QString::fromUtf16(u"x\0y", 3)), "x y");
    // The literal is split because b is a hexadecimal digit and would otherwise be taken into the
    // \x01 escape.
    EXPECT_EQ(XMLEncodeStr(QStringLiteral("a\x01" "b\x1F")), "a b ");
    // Tab and line breaks become references, since a parser would turn them into blanks inside an
    // attribute value.
    EXPECT_EQ(XMLEncodeStr(QStringLiteral("1\t2\r\n3")), "1&#9;2&#13;&#10;3");
    const QString plain = QStringLiteral("普通文字 plain");
    EXPECT_EQ(XMLEncodeStr(plain), plain);
    EXPECT_EQ(XMLEncodeStr(QString()), QString());
}

// The appending writers take a quicker path for the characters that need no escape; they must
// give what the plain escaping gives, for every code unit and wherever it stands.
TEST(XMLValueTexts, AppendedAttributesEqualTheEscapedTexts)
{
    // The counter is wider than 16 bits on purpose: a char16_t would wrap from 0xFFFF to 0, and
    // the loop would not end.
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        const QChar unit{char16_t(c)};
        // The unit stands alone, between plain characters with a < still to be escaped behind it,
        // and at the very end, so a change between the quick path and the escaping one is met from
        // both sides.
        for (const QString& value : {QString(unit), QStringLiteral("ab") + unit + QStringLiteral("1<"),
                                     QStringLiteral("9") + unit}) {
            QString attr = QStringLiteral("<x");
            AppendXMLAttr(attr, "name", value);
            ASSERT_EQ(attr, QStringLiteral("<x name=\"") + XMLEncodeStr(value) + QLatin1Char('"')) << int(c);
            QString encoded = QStringLiteral("=");
            AppendXMLEncoded(encoded, value);
            ASSERT_EQ(encoded, QLatin1Char('=') + XMLEncodeStr(value)) << int(c);
        }
    }
    QString empty;
    // A null view still writes the attribute, with an empty value and the blank that separates it
    // from what stands before.
    AppendXMLAttr(empty, "e", QStringView());
    EXPECT_EQ(empty, QStringLiteral(" e=\"\""));
    // Picked for their awkward texts: negative zero, 0.1 + 0.2, which needs 17 digits to be exact,
    // both sides of the exponent limit, and the smallest and largest doubles.
    const double numbers[] = {0.0, -0.0, 1.0, -2.5, 0.1 + 0.2, 1e-5, 9.99999e-6, 1.5e-7, 1e15, 123456789012345.0,
                              1e20, -1e-300, 5e-324, std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    for (double v : numbers) {
        QString text = QStringLiteral("<q");
        AppendXMLFloatAttr(text, "qty", v);
        EXPECT_EQ(text, QStringLiteral("<q qty=\"") + FloatToXMLStr(v) + QLatin1Char('"')) << v;
    }
}

// The UTF-8 buffer escapes and encodes in one pass, eight ASCII characters a step: its bytes
// must be the UTF-8 of what the UTF-16 appends give, for every code unit wherever it stands
// (alone, after a run that fills whole steps, before one, at the end), for pairs and long
// texts; a surrogate out of its pair only marks the buffer.
TEST(XMLValueTexts, Utf8BufferEqualsTheEncodedAppends)
{
    // Stateless keeps the encoder from carrying half a surrogate pair over from one call to the
    // next, so each expected text is encoded on its own.
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    // Makes a copy, so the bytes stay valid when the buffer is cleared or grows.
    const auto bytesOf = [](const TXMLUtf8Buffer& ABuf) { return QByteArray(ABuf.Data(), ABuf.Size()); };
    TXMLUtf8Buffer buf;
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        const QChar unit{char16_t(c)};
        const bool surrogate = unit.isSurrogate();
        // Eight letters fill one step, so the unit opens the next. After seven digits it is the
        // last of its step, with two full steps of letters behind it. After 配 it follows a
        // character that is not ASCII.
        for (const QString& value : {QString(unit), QStringLiteral("abcdefgh") + unit + QStringLiteral("1<"),
                                     QStringLiteral("0123456") + unit + QStringLiteral("abcdefghijklmnop"),
                                     QStringLiteral("配") + unit}) {
            buf.Clear();
            AppendXMLAttr(buf, "name", value);
            QString attr;
            AppendXMLAttr(attr, "name", value);
            ASSERT_EQ(buf.Unpaired(), surrogate) << int(c);
            // For a lone surrogate only the mark is checked; what bytes the buffer then holds is
            // left open.
            if (!surrogate) {
                ASSERT_EQ(bytesOf(buf), QByteArray(utf8.encode(attr))) << int(c);
            }
            buf.Clear();
            AppendXMLEncoded(buf, value);
            ASSERT_EQ(buf.Unpaired(), surrogate) << int(c);
            if (!surrogate) {
                ASSERT_EQ(bytesOf(buf), QByteArray(utf8.encode(XMLEncodeStr(value)))) << int(c);
            }
        }
    }
    // Pairs, long texts growing the buffer, literals with and without characters past ASCII.
    const QString pair = QString::fromUtf16(u"\U0001F600");
    // Each round adds 15 bytes of UTF-8 besides its number: six for 配管, five for the escaped
    // ampersand and four for the pair. With 10,890 digits for the numbers 0 to 2999 that makes
    // 55,890 bytes.
    QString longText;
    for (int i = 0; i < 3000; ++i)
        longText += QStringLiteral("配管&") + QString::number(i) + pair;
    // From here both targets collect all the appends and are compared once at the end, so a size
    // that goes wrong between two appends shows as well.
    buf.Clear();
    QString expected;
    for (const QString& value : {pair, QStringLiteral("a") + pair + QStringLiteral("b"), pair + pair, longText, QString()}) {
        AppendXMLAttr(buf, "v", value);
        AppendXMLAttr(expected, "v", value);
    }
    AppendXMLLiteral(buf, u" calcType=\"合价\">");
    AppendXMLLiteral(expected, u" calcType=\"合价\">");
    AppendXMLLiteral(buf, u"</Listing>");
    AppendXMLLiteral(expected, u"</Listing>");
    AppendXMLFloatAttr(buf, "qty", 1.5e-7);
    AppendXMLFloatAttr(expected, "qty", 1.5e-7);
    EXPECT_FALSE(buf.Unpaired());
    EXPECT_EQ(bytesOf(buf), QByteArray(utf8.encode(expected)));
    // A pair cut between two appends is two unpaired halves; Clear forgets them.
    buf.Clear();
    // The first unit of the pair is a high surrogate with nothing behind it. Below, the second
    // unit comes first in a cleared buffer, which is the opposite case.
    AppendXMLEncoded(buf, pair.left(1));
    EXPECT_TRUE(buf.Unpaired());
    buf.Clear();
    EXPECT_FALSE(buf.Unpaired());
    EXPECT_EQ(buf.Size(), 0);
    AppendXMLEncoded(buf, pair.right(1));
    EXPECT_TRUE(buf.Unpaired());
}

TEST(XMLWriting, ModesAndTheSafeWriter)
{
    const QString text = QStringLiteral("中\U00020000");
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    WriteXMLText(&buf, text, 1);
    EXPECT_EQ(buf.data(), text.toUtf8());
    // Emptying the byte array does not move the device's position, so it has to be set back before
    // the next write.
    buf.buffer().clear();
    buf.seek(0);
    WriteXMLText(&buf, text, 0);
    // Mode 0 writes code page 936, where 中 is D6 D0. U+20000 is missing there and becomes a single
    // question mark, although it takes two UTF-16 units. Mode 1 writes UTF-8 and loses nothing.
    EXPECT_EQ(buf.data(), QByteArray("\xD6\xD0?"));

    // Empty texts are no error, even without a stream.
    EXPECT_NO_THROW(SafeWriteToStream(nullptr, QByteArray()));
    EXPECT_NO_THROW(WriteXMLText(nullptr, QString(), 1));

    // Every failure is the same write error.
    const std::string msg = WriteErrorMessage().toStdString();
    // Fails when nothing is thrown. An exception of another type is not caught here and ends the
    // test as a failure.
    auto expectWriteError = [&](auto&& call) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const EWriteError& e) {
            EXPECT_EQ(e.Message().toStdString(), msg);
        }
    };
    expectWriteError([] { SafeWriteToStream(nullptr, QByteArray("x")); });
    // This buffer is not opened, so the write itself fails, unlike the case before, where there is
    // no stream at all.
    QBuffer closed;
    expectWriteError([&] { SafeWriteToStream(&closed, QByteArray("x")); });
    TLimitedDevice small(3);
    expectWriteError([&] { WriteXMLText(&small, u"abcdef", 1); });
    // The device takes three bytes, and they stay there after the error: a failed write is not
    // rolled back, so the caller has to deal with a partly written target.
    EXPECT_EQ(small.Data, "abc");
    // The wording is fixed here character by character, so changing the message means changing
    // this line too.
    EXPECT_EQ(WriteErrorMessage(), QStringLiteral("保存时发生异常,请检查系统盘磁盘空间是否足够!"));
}

TEST(XMLWriting, LongTextsPassTheStackBuffer)
{
    // 中 takes three bytes in UTF-8, which makes 15,003 bytes in all. The three letters at the end
    // show that the last piece is written too.
    const QString long1 = QString(5000, QChar(0x4E2D)) + QStringLiteral("end");
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    WriteXMLText(&buf, long1, 1);
    EXPECT_EQ(buf.data(), long1.toUtf8());
}

TEST(XMLDom, AttributeGettersAndSetters)
{
    QDomDocument doc;
    QDomElement e = doc.createElement(QStringLiteral("DATA"));
    doc.appendChild(e);
    SetXMLAttrStr(e, "S", QStringLiteral("文字"));
    SetXMLAttrBool(e, "B", true);
    SetXMLAttrInt(e, "I", -7);
    SetXMLAttrFloat(e, "F", 1e-5);
    EXPECT_EQ(e.attribute("B"), "T");
    EXPECT_EQ(e.attribute("F"), "1E-5");

    QString s = "old";
    EXPECT_EQ(GetXMLAttrStr(e, "S", s), 0);
    EXPECT_EQ(s, QStringLiteral("文字"));
    // A missing attribute empties the string, while a null element leaves it alone. The other
    // getters leave their value alone in both cases, so defaults set beforehand survive there but
    // not here.
    EXPECT_EQ(GetXMLAttrStr(e, "none", s), -1);
    EXPECT_EQ(s, "");
    s = "kept";
    EXPECT_EQ(GetXMLAttrStr(QDomElement(), "S", s), -1);
    EXPECT_EQ(s, "kept");

    struct BoolCase { const char* text; bool value; };
    // A leading y or t in either case is enough, so "yes" and "Tx" are true here although
    // XMLStrToBool takes "yes" for false. An empty value counts as found and false.
    const BoolCase bools[] = {{"yes", true}, {"YES", true}, {"y1", true}, {"Tx", true}, {"true", true},
                              {"no", false}, {"FALSE", false}, {"0", false}, {"", false}, {"No", false}};
    for (const BoolCase& c : bools) {
        e.setAttribute("X", QString::fromLatin1(c.text));
        // Starting from the opposite value catches a getter that returns 0 without setting
        // anything.
        bool b = !c.value;
        EXPECT_EQ(GetXMLAttrBool(e, "X", b), 0) << c.text;
        EXPECT_EQ(b, c.value) << c.text;
    }
    bool untouched = true;
    EXPECT_EQ(GetXMLAttrBool(e, "missing", untouched), -1);
    EXPECT_TRUE(untouched);
    untouched = false;
    EXPECT_EQ(GetXMLAttrBool(QDomElement(), "X", untouched), -1);
    EXPECT_FALSE(untouched);

    struct IntCase { const char* text; int code; qint32 value; };
    // A positive code is the place, counted from 1, where reading failed: 3 for the a in "12a",
    // and 1 for an empty text. Both $ and 0x introduce hexadecimal, and $FFFFFFFF fills all 32
    // bits, which gives -1. A number too large for the type is an error and does not wrap.
    const IntCase ints[] = {{" -12", 0, -12}, {"$1F", 0, 31}, {"0x10", 0, 16}, {"$FFFFFFFF", 0, -1},
                            {"12a", 3, 0}, {"", 1, 0}, {"99999999999", 11, 0}};
    for (const IntCase& c : ints) {
        e.setAttribute("N", QString::fromLatin1(c.text));
        qint32 v = 0;
        EXPECT_EQ(GetXMLAttrInt(e, "N", v), c.code) << c.text;
        // On an error only the code is fixed, so callers should not count on what the value then
        // holds.
        if (c.code == 0) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    qint32 iv = 5;
    EXPECT_EQ(GetXMLAttrInt(e, "missing", iv), -1);
    EXPECT_EQ(iv, 5);

    struct FloatCase { const char* text; int code; double value; };
    // "1e" fails at 3, one past its end, because the exponent has no digits. A leading blank is
    // accepted but a trailing one is an error at its place, unlike in XMLStrToFloatStrict, which
    // takes both.
    const FloatCase floats[] = {{"1.5", 0, 1.5}, {" -2E3", 0, -2000}, {".5", 0, 0.5}, {"1E-5", 0, 1e-5},
                                {"1,5", 2, 0}, {"", 1, 0}, {"1e", 3, 0}, {"abc", 1, 0}, {"2.5 ", 4, 0}};
    for (const FloatCase& c : floats) {
        e.setAttribute("D", QString::fromLatin1(c.text));
        double v = 0;
        EXPECT_EQ(GetXMLAttrFloat(e, "D", v), c.code) << c.text;
        if (c.code == 0) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
    double dv = 3;
    EXPECT_EQ(GetXMLAttrFloat(QDomElement(), "D", dv), -1);
    EXPECT_EQ(dv, 3);
}

TEST(XMLDom, FindChildNodeByExactName)
{
    QDomDocument doc;
    // The comment node comes first so that the search has to pass over children that are not
    // elements, and the names differ in case to show that the match is exact.
    ASSERT_TRUE(doc.setContent(QStringLiteral("<R><!--c--><data a='1'/><DATA a='2'/><DATA a='3'/></R>")));
    const QDomElement r = doc.documentElement();
    EXPECT_EQ(FindXMLChildNode(r, "DATA").attribute("a"), "2");   // the first one
    EXPECT_EQ(FindXMLChildNode(r, "data").attribute("a"), "1");
    EXPECT_TRUE(FindXMLChildNode(r, "Data").isNull());
    EXPECT_TRUE(FindXMLChildNode(FindXMLChildNode(r, "data"), "x").isNull());   // no children
    EXPECT_TRUE(FindXMLChildNode(QDomNode(), "x").isNull());
}

namespace {
// Fills the buffer before opening it, because QBuffer ignores setData on an open device. The
// pointer returned is the caller's own buffer, not a new object.
QBuffer* OpenBuffer(QBuffer& b, const QByteArray& bytes)
{
    b.setData(bytes);
    b.open(QIODevice::ReadWrite);
    return &b;
}
} // namespace

TEST(XMLGB2312Files, NamesAndEncoding)
{
    for (const char* ok : {"a", "_x", "名称", "字段", "A-1.b", "ns:tag", "\xc3\x80"})
        EXPECT_TRUE(IsValidXMLName(QString::fromUtf8(ok))) << ok;
    // Digits, hyphens and dots may stand inside a name but not begin it: "A-1.b" is valid while
    // "1a", "-a" and ".a" are not.
    for (const char* bad : {"", "1a", "-a", "a b", "a<b", "a\"", "a=b", ".a"})
        EXPECT_FALSE(IsValidXMLName(QString::fromUtf8(bad))) << bad;
    // A full surrogate pair counts as one character of the name; half a pair is refused.
    EXPECT_TRUE(IsValidXMLName(QStringLiteral("表\U00020000")));
    EXPECT_FALSE(IsValidXMLName(QString(QChar(0xD800))));

    // Tab and line breaks stay as they are here, while XMLEncodeStr turns them into references.
    // Other control characters become blanks in both.
    EXPECT_EQ(XMLSafeText(QStringLiteral("a\tb\nc\rd\x01" "e\x1f")), "a\tb\nc\rd e ");
    EXPECT_EQ(XMLSafeText(QString(QChar(0xFFFF)) + QChar(0xDC00) + "\U0001F600"), QStringLiteral("  \U0001F600"));

    const auto decode = [](const QByteArray& bytes) { return AnsiToString(bytes); };
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n";
    // The target is GB2312 proper, not code page 936. So 镕 (U+9555) becomes &#38229; here, while
    // XMLDocumentBytes writes it directly under the same declaration.
    EXPECT_EQ(XMLTextToGB2312(QStringLiteral("<根 名=\"值\">文字</根>")),
              head + QStringEncoder("GB2312").encode(QStringLiteral("<根 名=\"值\">文字</根>")).operator QByteArray());
    // What GB2312 lacks becomes a reference in values and texts, also quotes of the other kind.
    EXPECT_EQ(decode(XMLTextToGB2312(QStringLiteral("<a b=\"x'镕'\" c='€\"'>㎡\U0001F600</a>"))),
              QString::fromLatin1(head) + "<a b=\"x'&#38229;'\" c='&#8364;\"'>&#13217;&#128512;</a>");
    EXPECT_EQ(decode(XMLTextToGB2312(QStringLiteral("<a>x\x02</a>"))), QString::fromLatin1(head) + "<a>x </a>");
    // XML allows no character references in names, so a character that GB2312 lacks in an element
    // or attribute name, or in an end tag, can only be refused.
    EXPECT_THROW(XMLTextToGB2312(QStringLiteral("<镕/>")), EXMLError);
    EXPECT_THROW(XMLTextToGB2312(QStringLiteral("<a ㎡=\"1\"/>")), EXMLError);
    EXPECT_THROW(XMLTextToGB2312(QStringLiteral("<a x=\"1\"></a镕>")), EXMLError);
}

TEST(XMLGB2312Files, SaveAndLoad)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f.xml");
    SaveXMLTextGB2312(QStringLiteral("<根 v=\"镕 mm²\"/>"), path);
    QDomDocument doc;
    // With the path first this is a different function from LoadXMLDocument(doc, file), and it can
    // also hand back an error text.
    ASSERT_TRUE(LoadXMLDocument(path, doc));
    EXPECT_EQ(doc.documentElement().tagName(), "根");
    EXPECT_EQ(doc.documentElement().attribute("v"), "镕 mm²");

    struct Case {
        const char* encoding;
        const char* codec;
    };
    for (const Case& c : {Case{"GB2312", "GBK"}, Case{"gbk", "GBK"}, Case{"GB18030", "GB18030"}, Case{"UTF-8", "UTF-8"}}) {
        // The characters are stored directly, not as references, so the value is right only if the
        // reader picks its decoder by the declared name. GB2312 has to be read as code page 936,
        // or 镕 and € would be lost.
        const QString text = QStringLiteral("<?xml version='1.0' encoding='%1'?><r a=\"镕€㎡\"/>").arg(c.encoding);
        testsupport::WriteFileBytes(path, QStringEncoder(c.codec).encode(text));
        QString error;
        ASSERT_TRUE(LoadXMLDocument(path, doc, &error)) << c.encoding << error.toStdString();
        EXPECT_EQ(doc.documentElement().attribute("a"), "镕€㎡") << c.encoding;
    }
    QString error;
    EXPECT_FALSE(LoadXMLDocument(dir.filePath("none.xml"), doc, &error));
    EXPECT_FALSE(error.isEmpty());
    testsupport::WriteFileBytes(path, "<r><unclosed></r>");
    EXPECT_FALSE(LoadXMLDocument(path, doc, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_THROW(SaveXMLTextGB2312("<r/>", dir.filePath("no/folder/f.xml")), EWriteError);
}

TEST(XMLStreamPatch, FindTextAcrossBlocks)
{
    // The starts around 1024 lay the eight searched bytes across that offset. At 1020, for
    // example, four bytes lie before it and four behind.
    for (int start : {0, 1000, 1019, 1020, 1023, 1024, 3000}) {
        QByteArray bytes(4096, 'x');
        // Ten bytes replace ten, so the length stays at 4096 and the text stands exactly at start.
        bytes.replace(start, 10, "<THEDATA A");
        QBuffer b;
        OpenBuffer(b, bytes);
        b.seek(0);
        EXPECT_EQ(FindTextInStream(&b, "<THEDATA"), start) << start;
        // The search hands back an offset from the beginning of the stream and leaves the position
        // where it was, whether or not it finds the text.
        EXPECT_EQ(b.pos(), 0);
        // the search starts at the current position
        b.seek(start + 1);
        EXPECT_EQ(FindTextInStream(&b, "<THEDATA"), -1) << start;
        EXPECT_EQ(b.pos(), start + 1);
    }
    QBuffer b;
    OpenBuffer(b, "abc");
    EXPECT_EQ(FindTextInStream(&b, ""), -1);
    EXPECT_EQ(FindTextInStream(&b, "abcd"), -1);
    EXPECT_EQ(FindTextInStream(&b, "c"), 2);
    // a text longer than one block
    QByteArray big(5000, 'a');
    big += QByteArray(2000, 'b');
    QBuffer b2;
    OpenBuffer(b2, big);
    // The match needs the last 1500 of the 5000 letters a, so it begins at 5000 - 1500 = 3500,
    // after many starts that fail late.
    EXPECT_EQ(FindTextInStream(&b2, QString(1500, QLatin1Char('a')) + QString(1500, QLatin1Char('b'))), 3500);
}

TEST(XMLStreamPatch, HeaderFlagsOfAProjectFile)
{
    const QByteArray file = "<PRJ><HEADER VER=\"1.00.0022\" ENCRYPT=\"T\" COMPRESS=\"t\" EMPTY=\"\"></HEADER>"
                            "<THEDATA><![CDATA[payload]]></THEDATA></PRJ>";
    QBuffer src;
    OpenBuffer(src, file);
    // Position 3 still lies before the HEADER tag, which begins at 5. It shows that the source
    // position is restored and not simply set to 0.
    src.seek(3);
    QBuffer attrs;
    attrs.open(QIODevice::ReadWrite);
    EXPECT_EQ(CopyTagAttrsToStream(&src, &attrs, "HEADER"), 0);
    EXPECT_EQ(src.pos(), 3);
    // The target is set back to its beginning, ready for the attribute functions that read it
    // next.
    EXPECT_EQ(attrs.pos(), 0);
    EXPECT_EQ(attrs.data(), " VER=\"1.00.0022\" ENCRYPT=\"T\" COMPRESS=\"t\" EMPTY=\"\"");
    EXPECT_TRUE(StreamAttrIsTrue(&attrs, "ENCRYPT"));
    EXPECT_TRUE(StreamAttrIsTrue(&attrs, "COMPRESS"));
    EXPECT_FALSE(StreamAttrIsTrue(&attrs, "VER"));
    EXPECT_EQ(StreamAttrValue(&attrs, "VER"), "1.00.0022");
    // An empty attribute and a missing one both give an empty text, so this function cannot tell
    // them apart.
    EXPECT_EQ(StreamAttrValue(&attrs, "EMPTY"), "");
    EXPECT_EQ(StreamAttrValue(&attrs, "NONE"), "");
    EXPECT_EQ(attrs.pos(), 0);

    src.seek(0);
    PatchBoolFlagInStream(&src, "ENCRYPT=\"", false);
    // The marker has nine characters and the flag one, so the position ends just behind the flag.
    // Unlike the searching functions, this one moves the position, hence the seek before each
    // further patch.
    EXPECT_EQ(src.pos(), file.indexOf("ENCRYPT=\"") + 10);
    src.seek(0);
    PatchBoolFlagInStream(&src, "COMPRESS=\"", false);
    QByteArray patched = file;
    // A flag is overwritten in place by one byte, so the length and the offset of everything
    // behind it stay the same. A lower-case t is replaced as well.
    patched.replace("ENCRYPT=\"T\"", "ENCRYPT=\"F\"").replace("COMPRESS=\"t\"", "COMPRESS=\"F\"");
    EXPECT_EQ(src.data(), patched);
    src.seek(0);
    PatchBoolFlagInStream(&src, "MISSING=\"", true);
    // A marker that is not found changes nothing and raises no error.
    EXPECT_EQ(src.data(), patched);

    // the payload between the markers
    src.seek(0);
    const qint64 open = FindTextInStream(&src, "<![CDATA[");
    const qint64 close = FindTextInStream(&src, "]]>");
    QBuffer payload;
    payload.open(QIODevice::WriteOnly);
    payload.write(">");
    // The opening marker is nine bytes long, so the range begins right behind it, and the byte at
    // close is no longer copied. The copy goes behind what the target already holds.
    CopyStreamRange(&src, &payload, open + 9, close);
    EXPECT_EQ(payload.data(), ">payload");
    EXPECT_EQ(src.pos(), 0);

    // a start tag without attributes copies nothing; a missing tag neither
    QBuffer bare, out;
    OpenBuffer(bare, "<HEADER></HEADER>");
    out.open(QIODevice::ReadWrite);
    EXPECT_EQ(CopyTagAttrsToStream(&bare, &out, "HEADER"), 0);
    EXPECT_EQ(CopyTagAttrsToStream(&bare, &out, "OTHER"), 0);
    EXPECT_TRUE(out.data().isEmpty());
}
