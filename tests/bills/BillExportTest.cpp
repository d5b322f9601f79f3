// What bill items and quotas write into the provincial bill file and the valuation file, and
// the description of a quota's applied adjustments.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/bills/unCaSZGCWJ.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "TestProject.h"
#include <QBuffer>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <random>

namespace {

// Checks the text that bill items, quotas and a whole project tree export to the provincial and
// valuation formats, against literal text or against elements assembled by helpers in the tests.
// The fixture gives each test a project owning a list with one bill item and two quotas, and
// ListLib lets a test choose the project's bill library. Writing depends on the global
// XMLWriteMode, which is set just before an export and put back after it. The tree tests add items
// to a list that owns them and hand raw pointers to the exporter's sections. The last test covers
// the description that a quota derives from its adjustments.
class TLibProject : public TTestProject {
public:
    QString GetListLib() const override { return ListLib; }
    QString ListLib;
};

// Takes a start tag that the caller has already cut at its first '>'; names from child elements
// would be listed too if the whole text were passed.
QStringList AttributeNames(const QString& AHead)
{
    QStringList names;
    static const QRegularExpression re(QStringLiteral(" ([A-Za-z]+)=\""));
    for (auto it = re.globalMatch(AHead); it.hasNext();)
        names.append(it.next().captured(1));
    return names;
}

class BillExportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterBillsClasses(); }

    void SetUp() override
    {
        List = Project.AddNew(std::make_unique<TCaQDDEItemList>());
        auto listing = std::make_unique<TCaListing>();
        // Taken before the move below, after which listing is null. The object itself stays in
        // place, so the pointer remains good while the list owns it.
        Listing = listing.get();
        Listing->SetOwner(List);
        Listing->SetCode(QStringLiteral("030411001"));
        Listing->SetName(QStringLiteral("配管"));
        Listing->SetUnits(QStringLiteral("m"));
        Listing->WorkContent() = {QStringLiteral("敷设")};
        // The angle brackets force escaping: every export of this text has to show PVC&lt;20&gt;.
        Listing->CharactorList()->AddCharactorItem(QStringLiteral("材质"))->SetContent(QStringLiteral("PVC<20>"));
        ASSERT_GE(List->IOwningList::Add(std::move(listing)), 0);
        // The quota T2-1 is selected for printing and 2-9 is not, so an export of this bill item
        // is expected to hold one quota. GetItem(0) in the tests is T2-1.
        for (const char* code : {"T2-1", "2-9"}) {
            auto quota = std::make_unique<TCaQuota>();
            quota->SetOwner(Listing);
            quota->SetCode(QString::fromLatin1(code));
            quota->SetName(QStringLiteral("暗配"));
            quota->SetPrintSelect(code[0] == 'T');
            ASSERT_GE(Listing->IOwningList::Add(std::move(quota)), 0);
        }
    }

    // What the writer puts into a stream, written as the provincial exporter writes it.
    static QByteArray Export(const std::function<void(QIODevice*)>& AWrite, int AMode)
    {
        // The mode is global, so the old value is put back for whatever writes next. In these
        // tests, output written with mode 0 is decoded as GBK and output written with mode 1 as
        // UTF-8.
        const int before = XMLWriteMode;
        XMLWriteMode = AMode;
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        AWrite(&buf);
        XMLWriteMode = before;
        return buf.data();
    }

    // Owns the list, which in turn owns the bill item; List and Listing are plain pointers into it
    // and must not be deleted.
    TLibProject Project;
    TCaQDDEItemList* List = nullptr;
    TCaListing* Listing = nullptr;
};

TEST_F(BillExportTest, ProvincialBillElementInCodePage936)
{
    const QByteArray bytes = Export([&](QIODevice* s) { Listing->ExportSZList(s); }, 0);
    QStringDecoder gbk("GBK");
    const QString text = gbk.decode(bytes);
    ASSERT_FALSE(gbk.hasError());
    // The text holds Chinese characters, whose GBK and UTF-8 bytes differ, so this shows that the
    // output really is in the code page and not in UTF-8.
    EXPECT_NE(bytes, text.toUtf8());
    const QString head = text.left(text.indexOf(QLatin1Char('>')));
    EXPECT_EQ(AttributeNames(head),
              QString("XMBM XMMC JLDW GCSL ZHDJ HJ GCNR XMTZ JSGZ RGF CLF JXF QGF LR ZJFS FXF").split(' '));
    // The export starts with a blank and the first attribute, since the element's name is left to
    // the caller. The code ends in 001 although SetUp gives no sub-code: 030411001 becomes
    // 030411001001.
    EXPECT_TRUE(head.startsWith(QStringLiteral(" XMBM=\"030411001001\" XMMC=\"配管\" JLDW=\"m\" GCSL=\"0\"")))
        << head.toStdString();
    EXPECT_TRUE(head.contains(QStringLiteral("XMTZ=\"1.材质:PVC&lt;20&gt;\""))) << head.toStdString();
    // Only the quota chosen for printing, its code without the leading "T".
    EXPECT_EQ(text.count(QStringLiteral("<DEXM")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("<DEXM DEBH=\"2-1\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" FXF=\"0\"><DEXHL>")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("</DEXM>")));
    // Nothing was set for these parts of the quota, and still one XHL and one FYXM are expected,
    // filled with empty, zero or false values.
    EXPECT_TRUE(text.contains(QStringLiteral(
        "<DEXHL><XHL DJ=\"0\" ZYCL=\"false\" DW=\"\" GYFS=\"\" GG=\"\" SL=\"0\" LB=\"\" MC=\"\" BH=\"\" YBH=\"\"></XHL>"
        "</DEXHL><ZHDJZC BZ=\"\"><FYXM FL=\"0\" GF=\"0\" JSBF=\"\" XMMC=\"\" JE=\"0\" XH=\"\" AQWMF=\"0\"></FYXM></ZHDJZC>")))
        << text.toStdString();

    const QString text06 = QString::fromUtf8(Export([&](QIODevice* s) { Listing->ExportSZList_06(s); }, 1));
    const QString head06 = text06.left(text06.indexOf(QLatin1Char('>')));
    // The 06 form has the first fifteen of the sixteen names, without the final FXF. It also keeps
    // the leading "T" of the quota's code and drops GF and AQWMF from FYXM.
    EXPECT_EQ(AttributeNames(head06), AttributeNames(head).mid(0, 15));
    EXPECT_TRUE(text06.contains(QStringLiteral("<DEXM DEBH=\"T2-1\""))) << text06.toStdString();
    EXPECT_FALSE(text06.contains(QStringLiteral("FXF")));
    EXPECT_FALSE(text06.contains(QStringLiteral("AQWMF")));
    EXPECT_TRUE(text06.contains(QStringLiteral("<FYXM FL=\"0\" JSBF=\"\" XMMC=\"\" JE=\"0\" XH=\"\"></FYXM>")));
}

TEST_F(BillExportTest, QuotaNumberStartsWithTheSpecialityNumber)
{
    auto* quota = dynamic_cast<TCaQuota*>(Listing->GetItem(0));
    quota->SetSpec(QStringLiteral("安装"));
    // Moving the global list out leaves it null, which is the first case: no option list gives an
    // empty number. It is put back after the last call that reads it, so later tests find it as
    // before.
    std::unique_ptr<TOptionList> saved = std::move(SysOptionList);
    EXPECT_EQ(quota->GetSpecNo(), QString());
    SysOptionList = std::make_unique<TOptionList>();
    TOption* option = SysOptionList->AddItem(QStringLiteral("定额专业编号"));
    option->AddItem(QStringLiteral("安装"), QStringLiteral("C"));
    EXPECT_EQ(quota->GetSpecNo(), QStringLiteral("C"));
    const QString text = QString::fromUtf8(Export([&](QIODevice* s) { quota->ExportSZList(s); }, 1));
    const QString text06 = QString::fromUtf8(Export([&](QIODevice* s) { quota->ExportSZList_06(s); }, 1));
    quota->SetSpec(QStringLiteral("土建"));
    // The option exists but has no entry for this speciality, and the result is empty again
    // instead of an error.
    EXPECT_EQ(quota->GetSpecNo(), QString());
    SysOptionList = std::move(saved);
    // The newer form drops the "T" and puts the speciality number in front: T2-1 with C gives
    // C2-1. The 06 form ignores the number and writes T2-1 as stored.
    EXPECT_TRUE(text.startsWith(QStringLiteral(" DEBH=\"C2-1\""))) << text.toStdString();
    EXPECT_TRUE(text06.startsWith(QStringLiteral(" DEBH=\"T2-1\""))) << text06.toStdString();
}

TEST_F(BillExportTest, ValuationYearFollowsTheBillLibrary)
{
    // Of these libraries, the 2008 one alone gives 2008. The 2013 one gives 2017, and so does a
    // project whose library name is empty.
    const struct {
        const char* Lib;
        const char* Year;
    } cases[] = {{"2008版建设工程工程量清单", "2008"}, {"2013版建设工程工程量清单", "2017"}, {"", "2017"}};
    for (const auto& c : cases) {
        Project.ListLib = QString::fromUtf8(c.Lib);
        const QString text = QString::fromUtf8(Export([&](QIODevice* s) { Listing->ExportToValuation(s); }, 1));
        EXPECT_TRUE(text.startsWith(QStringLiteral("<Listing year=\"%1\" code=\"030411001001\"").arg(QLatin1String(c.Year))))
            << text.toStdString();
        // The valuation joins a characteristic as name=content, where the provincial file numbers
        // it and uses a colon, as in 1.材质:PVC.
        EXPECT_TRUE(text.contains(QStringLiteral("character=\"材质=PVC&lt;20&gt;\" qty=\"0\" calcType=\"合价\">")));
        EXPECT_EQ(text.count(QStringLiteral("<Quota ")), 1);
        EXPECT_TRUE(text.endsWith(QStringLiteral("</Quota></Listing>")));
    }
    // Without a project the year is 2008.
    TCaListing loose;
    // This item has no owner, which is a different case from a project with an empty library name:
    // here the year is 2008, there it is 2017.
    const QString text = QString::fromUtf8(Export([&](QIODevice* s) { loose.ExportToValuation(s); }, 1));
    EXPECT_TRUE(text.startsWith(QStringLiteral("<Listing year=\"2008\""))) << text.toStdString();
}

// Quantities in both exchange files: plain decimals down to 0.00001, "1E-6" below, and the
// text read back gives the quantity.
TEST_F(BillExportTest, ExchangeQuantitiesTakeTheGeneralNumberForm)
{
    // Set before any expression is. The cases go down to nine decimal places, as in 0.000012345,
    // and each must come back with no digit rounded away.
    Project.FPrecisions.insert(QStringLiteral("Qty"), -9);
    auto* quota = static_cast<TCaQuota*>(Listing->GetItem(0));
    // An unselected quota is left out of the exports, and the counts of two below would then fail
    // for the wrong reason.
    ASSERT_TRUE(quota->GetPrintSelect());
    // The switch lies between 0.00001, which stays plain, and 0.0000099, which becomes 9.9E-6. The
    // exponent has no padding zeros, and a negative number follows the same limit by its size.
    const struct {
        const char* Expr;
        const char* Text;
    } cases[] = {{"0", "0"},
                 {"0.00001", "0.00001"},
                 {"0.000012345", "0.000012345"},
                 {"0.0000999", "0.0000999"},
                 {"0.0001", "0.0001"},
                 {"0.000001", "1E-6"},
                 {"0.0000099", "9.9E-6"},
                 {"123456789.123", "123456789.123"},
                 {"2.5", "2.5"},
                 {"-0.00001", "-0.00001"},
                 {"-0.0000456", "-0.0000456"},
                 {"-0.000001", "-1E-6"},
                 {"-123456789.123", "-123456789.123"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Expr);
        Listing->SetCalcExpr(QString::fromLatin1(c.Expr));
        quota->SetCalcExpr(QString::fromLatin1(c.Expr));
        const QString text = QString::fromLatin1(c.Text);
        const QString valuation = QString::fromUtf8(Export([&](QIODevice* s) { Listing->ExportToValuation(s); }, 1));
        // The bill item and its quota hold the same expression, so the text must occur twice, once
        // in each element.
        EXPECT_EQ(valuation.count(QStringLiteral(" qty=\"%1\" ").arg(text)), 2) << valuation.toStdString();
        QStringDecoder gbk("GBK");
        const QString bill = gbk.decode(Export([&](QIODevice* s) { Listing->ExportSZList(s); }, 0));
        const QString bill06 = QString::fromUtf8(Export([&](QIODevice* s) { Listing->ExportSZList_06(s); }, 1));
        for (const QString& provincial : {bill, bill06})
            EXPECT_EQ(provincial.count(QStringLiteral(" GCSL=\"%1\" ").arg(text)), 2) << provincial.toStdString();

        // A real parser reads the numbers back in document order, so the first value belongs to
        // the bill item and the second to its quota.
        QXmlStreamReader reader(valuation);
        QList<double> read;
        while (!reader.atEnd())
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.attributes().hasAttribute(QStringLiteral("qty")))
                read << reader.attributes().value(QStringLiteral("qty")).toDouble();
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
        ASSERT_EQ(read.size(), 2);
        EXPECT_DOUBLE_EQ(read[0], Listing->GetQty());
        EXPECT_DOUBLE_EQ(read[1], quota->GetQty());
        EXPECT_DOUBLE_EQ(read[0], QString::fromLatin1(c.Expr).toDouble());
    }
}

// The valuation file names each quota's own speciality.
TEST_F(BillExportTest, ValuationQuotaSpecialityIsTheQuotasOwn)
{
    auto* quota = static_cast<TCaQuota*>(Listing->GetItem(0));
    // A speciality with "&" must be escaped, and an empty one still writes its attribute, as
    // spec="".
    const struct {
        const char* Spec;
        const char* Written;
    } cases[] = {{"电气设备安装工程", "电气设备安装工程"}, {"给排水&采暖", "给排水&amp;采暖"}, {"", ""}};
    for (const auto& c : cases) {
        quota->SetSpec(QString::fromUtf8(c.Spec));
        const QString text = QString::fromUtf8(Export([&](QIODevice* s) { Listing->ExportToValuation(s); }, 1));
        EXPECT_TRUE(text.contains(QStringLiteral("<Quota spec=\"%1\" code=\"T2-1\"").arg(QString::fromUtf8(c.Written))))
            << text.toStdString();
    }
}

// A printed quota of the bill item with these texts.
void AddQuota(TCaListing* AListing, const QString& ACode, const QString& AName, const QString& AUnits = {},
              const QString& AMainEquip = {})
{
    auto quota = std::make_unique<TCaQuota>();
    quota->SetOwner(AListing);
    quota->SetCode(ACode);
    quota->SetName(AName);
    quota->SetUnits(AUnits);
    quota->SetMainEquipInfo(AMainEquip);
    // The exports leave out quotas that are not selected, so without this line the texts would not
    // reach the output.
    quota->SetPrintSelect(true);
    EXPECT_GE(AListing->IOwningList::Add(std::move(quota)), 0);
}

// The bill item's own element as the UTF-16 writer makes it, encoded as one piece.
QByteArray EncodedValuation(TCaListing* AListing)
{
    QString text;
    AListing->AppendValuation(text);
    return QStringEncoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless).encode(text);
}

// A bill item's valuation element put together from its getters, one attribute at a time.
QString PlainValuation(TCaListing* AListing, const QString& AYear)
{
    // Adds the leading blank and escapes the value, so the calls below can simply be chained in
    // the order the writer is expected to use.
    const auto attr = [](const char* AName, const QString& AValue) {
        return QStringLiteral(" %1=\"%2\"").arg(QLatin1String(AName), XMLEncodeStr(AValue));
    };
    QString text = QStringLiteral("<Listing year=\"%1\"").arg(AYear) + attr("code", AListing->GetDispCode()) +
                   attr("name", AListing->GetDisplayName()) + attr("unit", AListing->GetUnits()) +
                   attr("character", AListing->CharactorList()->GetCharactorTextForValuation()) +
                   attr("qty", FloatToXMLStr(AListing->GetQty())) + QStringLiteral(" calcType=\"合价\">");
    for (int q = 0; q < AListing->Count(); ++q) {
        auto* quota = static_cast<TCaQuota*>(AListing->GetItem(q));
        if (!quota->GetPrintSelect())
            continue;
        text += QStringLiteral("<Quota") + attr("spec", quota->GetSpec()) + attr("code", quota->GetCode()) +
                attr("name", quota->GetDisplayName()) +
                attr("unit", quota->GetUnits()) + attr("qty", FloatToXMLStr(quota->GetQty())) +
                attr("nameToZCSB", quota->GetMainEquipCode()) + QStringLiteral(" calcType=\"合价\"><Adjusts>");
        // The adjustments come from the list's own writer; this helper settles where they stand in
        // the quota, not what they say.
        quota->AdjustList()->AppendValuation(text);
        text += QStringLiteral("</Adjusts></Quota>");
    }
    return text + QStringLiteral("</Listing>");
}

// The tree's writer asks for each bill item's data ahead of writing it; its document must be
// the plain one over sections shorter and longer than the distance it looks ahead, and over
// texts that need escaping in every piece of an attribute.
TEST_F(BillExportTest, ValuationTreeEqualsThePlainElements)
{
    Project.ListLib = QStringLiteral("2013版建设工程工程量清单");
    // Holds the five XML special characters, tab, line feed, carriage return, a control character
    // and the separators ";", "=" and ":". The checks at the end of the test expect \x01 to come
    // out as a blank.
    const QString odd = QStringLiteral("&<>\"'\t\n\r\x01;=:");
    // Counts on through all sections, so the remainders below mix the odd texts differently from
    // one section to the next.
    int made = 0;
    const auto newListing = [&]() {
        auto listing = std::make_unique<TCaListing>();
        TCaListing* raw = listing.get();
        raw->SetOwner(List);
        const int n = made++;
        raw->SetCode(n % 4 == 1 ? odd + QString::number(n) : QStringLiteral("0304%1").arg(n, 5, 10, QLatin1Char('0')));
        // Three kinds of sub-code in turn: none for n = 0, "001" for n = 1 and the text full of
        // escapes for n = 2.
        raw->SetSubCode(n % 3 == 0 ? QString() : n % 3 == 1 ? QStringLiteral("00%1").arg(n % 10) : odd);
        raw->SetName(n % 5 == 2 ? odd : QStringLiteral("配管%1").arg(n));
        raw->SetUnits(n % 6 == 3 ? odd : QStringLiteral("m"));
        // Up to four characteristics, c = 0 to 3. The second has the odd text as its name, the
        // third has no content and the fourth has the odd text as content.
        for (int c = 0; c < n % 5; ++c)
            raw->CharactorList()
                ->AddCharactorItem(c == 1 ? odd : QStringLiteral("材质%1").arg(c))
                ->SetContent(c == 2 ? QString() : c == 3 ? odd : QStringLiteral("焊接钢管"));
        // Up to four quotas. The one with q = 3 is selected for even n alone: n = 4 writes four
        // quotas, while n = 9 has four and writes three.
        for (int q = 0; q < n % 5; ++q) {
            auto quota = std::make_unique<TCaQuota>();
            quota->SetOwner(raw);
            quota->SetCode(q == 1 ? odd : QStringLiteral("T2-%1").arg(q));
            quota->SetName(q == 2 ? odd : QStringLiteral("暗配"));
            quota->SetUnits(q == 3 ? odd : QStringLiteral("m"));
            quota->SetMainEquipInfo(q == 1 ? QStringLiteral("ZC") : q == 2 ? odd : QString());
            quota->SetSpec(q == 2 ? odd : q == 3 ? QString() : QStringLiteral("电气设备安装工程"));
            quota->SetPrintSelect(q != 3 || n % 2 == 0);
            // Item 0 satisfies the remainder but has no quotas, so the first adjustment appears on
            // item 7, which has two.
            if (q == 0 && n % 7 == 0) {
                auto adjust = std::make_unique<TCaAdjust>();
                adjust->SetAdjustType(QStringLiteral("A"));
                adjust->SetName(odd);
                adjust->SetBase(QStringLiteral("2"));
                adjust->SetInput(QStringLiteral("5"));
                adjust->SetOwner(quota->AdjustList());
                EXPECT_GE(quota->AdjustList()->IOwningList::Add(std::move(adjust)), 0);
            }
            EXPECT_GE(raw->IOwningList::Add(std::move(quota)), 0);
        }
        EXPECT_GE(List->IOwningList::Add(std::move(listing)), 0);
        // The list now owns the item; the sections and the expected text work with this raw
        // pointer.
        return raw;
    };
    TCaSZPrjocet exporter;
    TCaDWGC* unit = exporter.DXGC()->DWGC();
    QString expected = QStringLiteral("<Project name=\"\" type=\"清单计价\"><SubProject name=\"单项工程S01\">"
                                      "<UnitProject name=\"单位工程\" type=\"安装\"><GroupListing>");
    // Covers an empty section, very short ones, three sizes next to each other and a long one.
    // They add up to 70 items, and the set is used twice.
    const int sizes[] = {0, 1, 2, 9, 10, 11, 37};
    for (int size : sizes) {
        TCaFXGC* section = unit->FBFX()->CreateNewFXGC(QString::number(size), QStringLiteral("分部") + QString::number(size));
        expected += QStringLiteral("<SpecListing name=\"分部%1\">").arg(size);
        for (int i = 0; i < size; ++i) {
            TCaListing* listing = newListing();
            section->AddListing(listing);
            expected += PlainValuation(listing, QStringLiteral("2017"));
        }
        expected += QStringLiteral("</SpecListing>");
    }
    expected += QStringLiteral("</GroupListing><StepCost><Speclisting name=\"\">");
    // These sections add no element of their own: the items of all seven run on inside one
    // Speclisting, unlike the named SpecListing for each section above.
    for (int size : sizes) {
        TCaCSFXGC* section = unit->CSXM()->CreateNewCSFXGC(QString::number(size), QString::number(size));
        for (int i = 0; i < size; ++i) {
            TCaListing* listing = newListing();
            section->DECS()->Add(listing);
            expected += PlainValuation(listing, QStringLiteral("2017"));
        }
    }
    expected += QStringLiteral("</Speclisting></StepCost></UnitProject></SubProject></Project>");
    const QByteArray bytes = Export([&](QIODevice* s) { exporter.ExportToValuation(s); }, 1);
    EXPECT_EQ(bytes, expected.toUtf8());
    // The characteristics, each texts' pieces and the escapes all occur.
    EXPECT_TRUE(expected.contains(QStringLiteral("&amp;&lt;&gt;&quot;&apos;&#9;&#10;&#13; ;=:")));
    // Guards the test data itself. Both sides could agree without ever holding such a text, so the
    // expected document is searched for the cases that matter.
    EXPECT_TRUE(expected.contains(QStringLiteral(";材质3=&amp;")));
    EXPECT_TRUE(expected.contains(QStringLiteral("<autoAdj")));
}

// The tree writes UTF-8 bill items straight as bytes, and an item with a surrogate out of its
// pair as its text encoded whole: both give the item's own element encoded, one write an item,
// for empty texts, pairs, a pair cut between code and sub-code, lone halves and long names.
TEST_F(BillExportTest, ValuationTreeWritesEachItemAsItsEncodedElement)
{
    // Keeps each write apart.
    class TPieces : public QIODevice {
    public:
        QList<QByteArray> Pieces;

    protected:
        qint64 readData(char*, qint64) override { return -1; }
        // QIODevice passes each write on without a buffer of its own, so one call here is one
        // write by the exporter. Returning the full length reports it as accepted.
        qint64 writeData(const char* AData, qint64 ALen) override
        {
            // Makes a deep copy, since the caller's buffer need not outlive this call.
            Pieces.append(QByteArray(AData, ALen));
            return ALen;
        }
    };
    // U+20000 takes two UTF-16 units, so left(1) and right(1) below are its high and low halves,
    // each invalid alone.
    const QString pair = QString::fromUtf16(u"\U00020000");
    // 2000 rounds of seven fixed units and a number give 20,890 UTF-16 units in one name, with a
    // character to escape and a pair in every round.
    QString longName;
    for (int i = 0; i < 2000; ++i)
        longName += QStringLiteral("电气配管<") + pair + QString::number(i);
    const struct {
        QString Code, SubCode, Name;
    } cases[] = {
        {QString(), QString(), QString()},
        {QStringLiteral("030411001"), QStringLiteral("001"), QStringLiteral("配管") + pair},
        {QStringLiteral("0304") + pair.left(1), pair.right(1) + QStringLiteral("01"), QStringLiteral("配管")},
        {QStringLiteral("030411002"), QString(), QStringLiteral("a") + pair.right(1) + QStringLiteral("&b")},
        {QStringLiteral("030411003"), QString(), pair.left(1)},
        {QStringLiteral("030411004"), QStringLiteral("&\"'"), longName},
    };
    TCaSZPrjocet exporter;
    TCaFXGC* section = exporter.DXGC()->DWGC()->FBFX()->CreateNewFXGC(QStringLiteral("0304"), QStringLiteral("分部"));
    // The opening tag is a write of its own, so the cases start at index 1 and the third one is
    // found at index 3.
    QList<QByteArray> expected = {QStringLiteral("<SpecListing name=\"分部\">").toUtf8()};
    for (const auto& c : cases) {
        auto listing = std::make_unique<TCaListing>();
        TCaListing* raw = listing.get();
        raw->SetOwner(List);
        raw->SetCode(c.Code);
        raw->SetSubCode(c.SubCode);
        raw->SetName(c.Name);
        // Code, sub-code and name go into further attributes here and in the quota. In the third
        // case the halves thus meet in the item's code but stand alone in the characteristic and
        // the quota's code.
        raw->CharactorList()->AddCharactorItem(QStringLiteral("材质") + c.Name)->SetContent(c.SubCode);
        AddQuota(raw, c.Code, c.Name);
        ASSERT_GE(List->IOwningList::Add(std::move(listing)), 0);
        section->AddListing(raw);
        expected.append(EncodedValuation(raw));
    }
    expected.append("</SpecListing>");
    const int before = XMLWriteMode;
    // Export is of no use here, because its buffer would run the writes together; the mode is
    // therefore set and put back by hand.
    XMLWriteMode = 1;
    TPieces out;
    out.open(QIODevice::WriteOnly);
    section->ExportToValuation(&out);
    XMLWriteMode = before;
    // Comparing lists checks the borders between writes as well as the bytes: splitting or merging
    // items would fail even with the same total text.
    EXPECT_EQ(out.Pieces, expected);
    // The cut pair meets again in the item's text; the lone halves are what the encoder makes of them.
    EXPECT_TRUE(expected[3].contains((QStringLiteral("0304") + pair + QStringLiteral("01")).toUtf8()));
}

// Seeded random bill items whose texts mix ASCII, escapes, control characters, CJK, pairs and
// their halves, in runs longer and shorter than the eight characters the UTF-8 writer takes a
// step: the tree's bytes are each item's own text encoded, in order.
TEST_F(BillExportTest, ValuationTreeOfRandomTextsEqualsTheEncodedItems)
{
    // Includes the characters on both sides of the steps in UTF-8 length, 0x7F to 0x80 and 0x7FF
    // to 0x800, and both halves of surrogate pairs.
    const char16_t pool[] = {u'a', u'7', u' ', u'-', u'&', u'<', u'>', u'"', u'\'', u'\t', u'\n', u'\x01', u'\x7f',
                             u'\x80', u'\xe9', u'\x7ff', u'\x800', u'配', u'管', u'\xfffd', u'\xfffe', u'\xffff',
                             u'\xd840', u'\xdc00', u'\xdbff', u'\xdfff'};
    // The fixed seed repeats the same texts in every run. The raw output of mt19937 is laid down
    // by the standard, so a failure can be reproduced elsewhere.
    std::mt19937 random(114);
    const auto text = [&]() {
        QString s;
        for (int n = int(random() % 24); n > 0; --n) {
            // A high half gets a random low half three times in four. Other picks from 0xD800 up,
            // U+FFFD to U+FFFF among them, are kept one time in eight. Lower characters are kept
            // as runs of 1 to 10.
            const char16_t c = pool[random() % std::size(pool)];
            // Mostly whole pairs and long plain runs; now and then a half alone.
            if (c >= 0xD800 && c < 0xDC00 && random() % 4)
                s.append(QChar(c)).append(QChar(char16_t(0xDC00 + random() % 0x400)));
            else if (c < 0xD800 || random() % 8 == 0)
                s += QString(int(1 + random() % 10), QChar(c));
        }
        return s;
    };
    TCaSZPrjocet exporter;
    TCaFXGC* section = exporter.DXGC()->DWGC()->FBFX()->CreateNewFXGC(QStringLiteral("0304"), QString());
    QByteArray expected = "<SpecListing name=\"\">";
    for (int i = 0; i < 400; ++i) {
        auto listing = std::make_unique<TCaListing>();
        TCaListing* raw = listing.get();
        raw->SetOwner(List);
        raw->SetCode(text());
        raw->SetSubCode(text());
        raw->SetName(text());
        raw->SetUnits(text());
        // The "c" keeps the name from being empty. If no item comes back, the content is skipped;
        // the expected text is taken from the same object, so both sides still agree.
        if (auto* item = raw->CharactorList()->AddCharactorItem(QStringLiteral("c") + text()))
            item->SetContent(text());
        for (int q = int(random() % 3); q > 0; --q) {
            // Drawn into named variables one after another because C++ leaves the order of
            // evaluating function arguments open. Calling text() inside the call could hand out
            // the random texts differently from one compiler to another.
            const QString code = text(), name = text(), units = text(), mainEquip = text();
            AddQuota(raw, code, name, units, mainEquip);
        }
        ASSERT_GE(List->IOwningList::Add(std::move(listing)), 0);
        section->AddListing(raw);
        // Encoding item by item is enough: an element begins and ends with plain markup, so a lone
        // half cannot pair up with one in the next item.
        expected += EncodedValuation(raw);
    }
    expected += "</SpecListing>";
    EXPECT_EQ(Export([&](QIODevice* s) { section->ExportToValuation(s); }, 1), expected);
}

// The writer finds a root once for a run of bill items of one owner: items of another project,
// of a list in no project and of no owner at all, interleaved in one section, each still write
// their own project's year, as they do written alone.
TEST_F(BillExportTest, ValuationRunsOfOwnersKeepEachItemsProject)
{
    Project.ListLib = QStringLiteral("2013版建设工程工程量清单");
    TLibProject other;
    other.ListLib = QStringLiteral("2008版建设工程工程量清单");
    TCaQDDEItemList* otherList = other.AddNew(std::make_unique<TCaQDDEItemList>());
    TCaQDDEItemList looseList;
    // Keeps the items that no list owns alive for the export at the end. It is declared before the
    // exporter and so is destroyed after it.
    std::vector<std::unique_ptr<TCaListing>> ownerless;
    TCaSZPrjocet exporter;
    TCaCSFXGC* section = exporter.DXGC()->DWGC()->CSXM()->CreateNewCSFXGC(QStringLiteral("cs"), QStringLiteral("cs"));
    QString expected;
    // 'P' this project, 'O' the other, 'L' the list in no project, '-' no owner.
    const QString pattern = QStringLiteral("PPOOP--LLP-OL");
    // The pattern has runs of two as well as single items, and each kind returns after another has
    // come between, so a root remembered from an earlier run would be put to the test.
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar kind = pattern[i];
        auto listing = std::make_unique<TCaListing>();
        TCaListing* raw = listing.get();
        raw->SetCode(QStringLiteral("0304%1").arg(i));
        raw->SetName(QStringLiteral("配管%1").arg(i));
        auto quota = std::make_unique<TCaQuota>();
        quota->SetOwner(raw);
        quota->SetCode(QStringLiteral("T2-%1").arg(i));
        ASSERT_GE(raw->IOwningList::Add(std::move(quota)), 0);
        TCaQDDEItemList* owner = kind == 'P' ? List : kind == 'O' ? otherList : kind == 'L' ? &looseList : nullptr;
        if (owner) {
            raw->SetOwner(owner);
            ASSERT_GE(owner->IOwningList::Add(std::move(listing)), 0);
        } else {
            ownerless.push_back(std::move(listing));
        }
        section->DECS()->Add(raw);
        // Written alone, the item finds its own project with no neighbour before it; these bytes
        // become the expected piece of the tree.
        const QByteArray alone = Export([&](QIODevice* s) { raw->ExportToValuation(s); }, 1);
        // Kind O gets 2008 from its library, while L and '-' get it because they reach no project.
        // P follows the 2013 library to 2017.
        EXPECT_EQ(alone, PlainValuation(raw, kind == 'P' ? QStringLiteral("2017") : QStringLiteral("2008")).toUtf8())
            << i;
        expected += QString::fromUtf8(alone);
    }
    const QString tree = QString::fromUtf8(Export([&](QIODevice* s) { exporter.ExportToValuation(s); }, 1));
    const QString head = QStringLiteral("<StepCost><Speclisting name=\"\">");
    // The items sit in the middle of a full project document, so the comparison starts right after
    // this opening markup.
    const qsizetype at = tree.indexOf(head);
    ASSERT_GE(at, 0);
    EXPECT_EQ(tree.mid(at + head.size(), expected.size()), expected);
    // The closing tag must follow at once, which rules out extra items after the expected ones.
    EXPECT_TRUE(tree.mid(at + head.size() + expected.size()).startsWith(QStringLiteral("</Speclisting>")));
}

TEST(QuotaAdjustInfoTest, DescribesTheAppliedAdjustments)
{
    struct TAdj {
        const char* Type;
        const char* Name;
        const char* Expr;
        const char* Input;
        const char* Base;
        const char* Delta;
        const char* Mode;
    };
    // For type A the factor is input minus base, rounded, then divided by the delta, with the sign
    // in front: 25 - 16 = 9 over 5 gives +X*1.8, 12.5 - 16 is 3.5 rounded to 4, over 2 gives -X*2,
    // and 5 over 2 stays 2.5. Type S shows name and expression, type Z is left out, and ";" joins
    // the parts.
    const struct {
        std::vector<TAdj> Adjusts;
        const char* Info;
    } cases[] = {
        {{{"S", "系数", "R*1.2", "", "", "", ""}}, "系数 R*1.2"},
        {{{"A", "", "X", "25", "16", "5", "靠上取整"}}, "自动换算：+X*1.8"},
        {{{"A", "", "X", "12.5", "16", "2", "四舍五入"}}, "自动换算：-X*2"},
        {{{"A", "", "X", "21", "16", "2", "四舍五入"}, {"S", "s", "R*2", "", "", "", ""}, {"Z", "z", "q", "", "", "", ""}},
         "自动换算：+X*2.5;s R*2"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        TCaQuota quota;
        for (const TAdj& a : c.Adjusts) {
            auto adjust = std::make_unique<TCaAdjust>();
            adjust->SetOwner(quota.AdjustList());
            adjust->SetAdjustType(QString::fromUtf8(a.Type));
            adjust->SetName(QString::fromUtf8(a.Name));
            adjust->SetExpr(QString::fromUtf8(a.Expr));
            adjust->SetInput(QString::fromUtf8(a.Input));
            adjust->SetBase(QString::fromUtf8(a.Base));
            adjust->SetDelta(QString::fromUtf8(a.Delta));
            adjust->SetMode(QString::fromUtf8(a.Mode));
            ASSERT_GE(quota.AdjustList()->IOwningList::Add(std::move(adjust)), 0);
        }
        // Checked before a description is stored, since the derived text is hidden from then on.
        EXPECT_EQ(quota.GetAdjustInfo(), QString::fromUtf8(c.Info)) << c.Info;
        // A stored description wins.
        quota.SetAdjustInfo(QStringLiteral("手写"));
        EXPECT_EQ(quota.GetAdjustInfo(), QStringLiteral("手写"));
    }

    TCaQuota quota;
    // The match depends on case, so "zc" gives nothing. One quota serves all the rows, which also
    // shows that an unknown mark clears the text shown for the mark before it.
    const struct {
        const char* Code;
        const char* Shown;
    } marks[] = {{"ZC", "主材"}, {"SB", "设备"}, {"zc", ""}, {"", ""}};
    for (const auto& m : marks) {
        quota.SetMainEquipInfo(QString::fromLatin1(m.Code));
        EXPECT_EQ(quota.GetMainEquipInfo(), QString::fromUtf8(m.Shown)) << m.Code;
    }
}

} // namespace
