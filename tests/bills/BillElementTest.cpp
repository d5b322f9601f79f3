// The "SI" elements of bill items and quotas and the "QDDELIST" element of the list: attribute
// order, byte-equal round trips, required attributes, and what a reader skips.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include <QBuffer>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Saves lists, bill items and quotas built in memory with SaveToXMLStream, and reads XML into
// objects with SAXReadBytes, then compares text, objects or thrown errors. Written and
// AttributeNames reduce an object to its bytes and to the ordered attribute names of its first
// tag. SampleList builds the tree shared by the tests for child order and for the round trip. The
// tests of required attributes, defaults and skipped elements start from hand-written XML instead,
// so that one detail at a time can be wrong. Class registration runs once for the suite, before
// its first test.
QByteArray Written(TObject* AItem)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EXPECT_EQ(SaveToXMLStream(AItem, &buf), 0);
    return buf.data();
}

// The attribute names of the first start tag, in order.
QStringList AttributeNames(const QByteArray& AText)
{
    // The first '>' ends the start tag, so names from child elements stay out of the result. If
    // there is no '>', indexOf gives -1 and left(-1) keeps the whole text.
    const QString text = QString::fromUtf8(AText);
    const QString head = text.left(text.indexOf(QLatin1Char('>')));
    QStringList names;
    // The leading blank keeps the element name out of the match, and letters alone are accepted,
    // so an attribute name with a digit or underscore would not be listed.
    static const QRegularExpression re(QStringLiteral(" ([A-Za-z]+)=\""));
    for (auto it = re.globalMatch(head); it.hasNext();)
        names.append(it.next().captured(1));
    return names;
}

class BillElementTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterBillsClasses(); }

    // A list with a name holding a blank in its speciality order, two bill items (the first with
    // two quotas, one of them with an applied adjustment) and a free quota.
    static std::unique_ptr<TCaQDDEItemList> SampleList()
    {
        auto list = std::make_unique<TCaQDDEItemList>();
        list->SetID(3);
        const QStringList orders{QStringLiteral("电气 照明"), QStringLiteral("给排水")};
        list->SetSpecOrders(&orders);
        for (int i = 0; i < 2; ++i) {
            auto listing = std::make_unique<TCaListing>();
            // The raw pointer stays valid after the function returns: moving the unique_ptr hands
            // over ownership but leaves the list object where it is.
            listing->SetOwner(list.get());
            listing->SetID(quint32(10 + i));
            listing->SetCode(QStringLiteral("030411001"));
            // The sub-codes run downwards, 002 and then 001, so a reader that sorted or renumbered
            // the items would fail the checks on the list read back.
            listing->SetSubCode(i == 0 ? QStringLiteral("002") : QStringLiteral("001"));
            listing->SetName(QStringLiteral("配管 \"PC20\""));
            listing->SetUnits(QStringLiteral("m"));
            listing->SetUnitCoef(2.5);
            listing->SetMeasureRule(QStringLiteral("按设计图示尺寸"));
            listing->WorkContent() = {QStringLiteral("电线管路敷设"), QStringLiteral("a,b")};
            listing->CharactorList()->AddCharactorItem(QStringLiteral("材质"))->SetContent(QStringLiteral("PVC"));
            listing->SetJZItemWBS(QStringLiteral("1\\2"));
            if (i == 0) {
                listing->SetCalcExpr(QStringLiteral("3*4"));
                listing->SetNotes(QStringLiteral("手算"));
                // Entries go in as 1\5\6 and then 1\5\7, and QtyExchange(0, 1) swaps them. The
                // expected order 1\5\7, 1\5\6 is therefore neither sorted nor the order of
                // insertion, which proves that the order itself is saved.
                listing->SetCompStatQty(QStringLiteral("1\\5\\6"), 1.5);
                listing->SetCompStatQty(QStringLiteral("1\\5\\7"), 2);
                listing->QtyExchange(0, 1);
                for (const char* code : {"2-1", "T2-15"}) {
                    auto quota = std::make_unique<TCaQuota>();
                    quota->SetOwner(listing.get());
                    quota->SetID(code[0] == 'T' ? 21 : 20);
                    quota->SetCode(QString::fromLatin1(code));
                    quota->SetName(QStringLiteral("砖混结构暗配"));
                    // Differs from the current name, so the round trip can tell whether the two
                    // names are kept apart.
                    quota->SetOrigName(QStringLiteral("暗配"));
                    quota->SetSpec(QStringLiteral("安装"));
                    quota->SetHasModifyName(true);
                    quota->SetMainEquipInfo(QStringLiteral("ZC"));
                    auto adjust = std::make_unique<TCaAdjust>();
                    adjust->SetOwner(quota->AdjustList());
                    adjust->SetAdjustType(QStringLiteral("S"));
                    adjust->SetName(QStringLiteral("系数"));
                    adjust->SetExpr(QStringLiteral("R*1.2"));
                    (void)quota->AdjustList()->IOwningList::Add(std::move(adjust));
                    // The adjustment must be added before this line, because quota is null once it
                    // has been moved into the bill item.
                    EXPECT_GE(listing->IOwningList::Add(std::move(quota)), 0);
                }
            }
            EXPECT_GE(list->IOwningList::Add(std::move(listing)), 0);
        }
        auto quota = std::make_unique<TCaQuota>();
        quota->SetOwner(list.get());
        quota->SetID(30);
        quota->SetCode(QStringLiteral("4-1"));
        quota->SetName(QStringLiteral("补充定额"));
        // Turned off so that the round trip has to carry the flag; the list's third item is
        // checked for it after reading.
        quota->SetPrintSelect(false);
        (void)list->IOwningList::Add(std::move(quota));
        return list;
    }
};

TEST_F(BillElementTest, BillItemWritesItsAttributesAndChildrenInOrder)
{
    auto list = SampleList();
    // The unit is written trimmed.
    dynamic_cast<TCaListing*>(list->GetItem(0))->SetUnits(QStringLiteral(" m "));
    const QByteArray text = Written(list->GetItem(0));
    EXPECT_EQ(AttributeNames(text), QString("CN UN UNCF SUB MR WC ID CD NM SP CR DS JZITEM NT PS HC CST").split(' '));
    EXPECT_TRUE(text.startsWith("<SI CN=\"TCaListing\" UN=\"m\" UNCF=\"2.5\" SUB=\"002\"")) << text.constData();
    const QList<QByteArray> children{"<EXPR", "<QIO val=\"1\\5\\7,1\\5\\6\"/>", "<QTSET", "<CHARACTORLIST", "<SI CN=\"TCaQuota\""};
    qsizetype at = 0;
    // Searching from the last match makes the order count as well as the presence. A missing child
    // gives -1, the next search then starts at the last byte, and the children after it fail too.
    for (const QByteArray& child : children) {
        const qsizetype next = text.indexOf(child, at);
        EXPECT_GT(next, at) << child.constData() << " in " << text.constData();
        at = next;
    }
    // Without entries there is no "QIO".
    EXPECT_FALSE(Written(list->GetItem(1)).contains("<QIO"));
}

TEST_F(BillElementTest, QuotaWritesEmptyAdjustListsAsEmptyElements)
{
    TCaQuota quota;
    const QByteArray text = Written(&quota);
    // Compared with a bill item, SUB, MR and WC are gone, ONM follows NM, and five names from CSIP
    // to HDA come after CST. The quota here has no values set, so the names do not depend on
    // content.
    EXPECT_EQ(AttributeNames(text),
              QString("CN UN UNCF ID CD NM ONM SP CR DS JZITEM NT PS HC CST CSIP AI MEI HMN HDA").split(' '));
    EXPECT_TRUE(text.contains("<QTSET>")) << text.constData();
    EXPECT_TRUE(text.contains("<CELSTADJUST/><AdjustList/><StdAdjustList/><AutoAdjustList/></SI>")) << text.constData();
}

TEST_F(BillElementTest, ListRoundTripIsByteEqual)
{
    auto list = SampleList();
    const QByteArray first = Written(list.get());
    TCaQDDEItemList again;
    SAXReadBytes(first, &again);
    EXPECT_TRUE(again.Equals(list.get()));
    // Equal bytes alone would not reveal a value that the writer leaves out both times, which is
    // why single getters are checked below as well.
    EXPECT_EQ(Written(&again), first);

    EXPECT_EQ(again.GetSpecOrderList(), list->GetSpecOrderList());
    // The items at 0, 1 and 2 are used below, so a wrong count has to end the test here.
    ASSERT_EQ(again.Count(), 3);
    auto* first0 = dynamic_cast<TCaListing*>(again.GetItem(0));
    ASSERT_NE(first0, nullptr);
    EXPECT_EQ(first0->GetSubCode(), QStringLiteral("002"));
    EXPECT_EQ(first0->GetQtyInputOrder(), QStringList({QStringLiteral("1\\5\\7"), QStringLiteral("1\\5\\6")}));
    EXPECT_EQ(first0->GetUnits(), QStringLiteral("m"));
    EXPECT_EQ(first0->GetCaStatType(), cstManual);
    ASSERT_EQ(first0->Count(), 2);
    auto* quota = dynamic_cast<TCaQuota*>(first0->GetItem(1));
    EXPECT_TRUE(quota->GetHasModifyName());
    EXPECT_EQ(quota->GetOrigName(), QStringLiteral("暗配"));
    // Made of the adjustment's name and expression with a blank between them.
    EXPECT_EQ(quota->GetAdjustInfo(), QStringLiteral("系数 R*1.2"));
    EXPECT_EQ(quota->GetMainEquipInfo(), QStringLiteral("主材"));
    EXPECT_EQ(dynamic_cast<TCaListing*>(again.GetItem(1))->GetSubCode(), QStringLiteral("001"));
    EXPECT_FALSE(dynamic_cast<TCaQuota*>(again.GetItem(2))->GetPrintSelect());
}

TEST_F(BillElementTest, MissingRequiredAttributesFailTheRead)
{
    // JZITEM is present but empty, and this text must still read. Removing the attribute makes the
    // read throw, so what counts is its presence and not its value.
    const QString full = QStringLiteral("<SI CN=\"TCaListing\" UN=\"m\" ID=\"4\" NM=\"a\" JZITEM=\"\"></SI>");
    {
        TCaListing item;
        EXPECT_NO_THROW(SAXReadBytes(full.toUtf8(), &item));
        EXPECT_EQ(item.GetName(), QStringLiteral("a"));
        // The text gives neither flag, and both come out as true.
        EXPECT_TRUE(item.GetPrintSelect());
        EXPECT_TRUE(item.GetHasConcrete());
    }
    for (const char* attr : {"UN", "ID", "NM", "JZITEM"}) {
        QString text = full;
        // Cuts one attribute with its leading blank and quoted value from a fresh copy of the full
        // text, so a throw can be put down to that attribute alone. The value part may be empty,
        // as it is for JZITEM.
        text.remove(QRegularExpression(QStringLiteral(" %1=\"[^\"]*\"").arg(QLatin1String(attr))));
        TCaListing item;
        EXPECT_THROW(SAXReadBytes(text.toUtf8(), &item), ECaException) << attr;
    }
    // "QIO" needs its "val".
    {
        TCaListing item;
        QString text = full;
        text.replace(QStringLiteral("></SI>"), QStringLiteral("><QIO/></SI>"));
        EXPECT_THROW(SAXReadBytes(text.toUtf8(), &item), ECaException);
    }
    // A quota also needs its code and speciality.
    for (const char* attr : {"CD", "SP"}) {
        QString text = QStringLiteral("<SI CN=\"TCaQuota\" UN=\"m\" ID=\"4\" CD=\"1\" NM=\"a\" SP=\"s\" JZITEM=\"\"></SI>");
        // Reading the unchanged text first shows that it is complete, so the later throw comes
        // from the removed attribute.
        TCaQuota ok;
        EXPECT_NO_THROW(SAXReadBytes(text.toUtf8(), &ok));
        text.remove(QRegularExpression(QStringLiteral(" %1=\"[^\"]*\"").arg(QLatin1String(attr))));
        TCaQuota item;
        EXPECT_THROW(SAXReadBytes(text.toUtf8(), &item), ECaException) << attr;
    }
}

TEST_F(BillElementTest, UnitCoefficientReadsOneWhenZeroOrNoNumber)
{
    // Attr is spliced into the tag with its own leading blank; the empty first case leaves the
    // attribute out altogether. A usable number such as 0.5 passes through unchanged.
    const struct {
        const char* Attr;
        double Coef;
    } cases[] = {{"", 1}, {" UNCF=\"0\"", 1}, {" UNCF=\"abc\"", 1}, {" UNCF=\"0.5\"", 0.5}};
    for (const auto& c : cases) {
        TCaListing item;
        SAXReadBytes(QByteArray("<SI CN=\"TCaListing\" UN=\"m\"") + c.Attr + " ID=\"4\" NM=\"a\" JZITEM=\"\"></SI>",
                     &item);
        EXPECT_EQ(item.GetUnitCoef(), c.Coef) << c.Attr;
    }
}

TEST_F(BillElementTest, ItemsOfNoKnownClassAreSkippedWithTheirContent)
{
    // The first three SI elements are an unknown class, one without CN, and a class that the list
    // does not take as an item. The quota inside the unknown class must vanish with it instead of
    // moving up into the list.
    const QByteArray text =
        "<QDDELIST ID=\"3\" SO=\"\">"
        "<SI CN=\"TNoSuchClass\" UN=\"m\"><SI CN=\"TCaQuota\"/><EXPR/></SI>"
        "<SI UN=\"m\"></SI>"
        "<SI CN=\"TCaListingQuotaViewList\"></SI>"
        "<SI CN=\"TCaListing\" UN=\"m\" ID=\"4\" NM=\"a\" JZITEM=\"\">"
        "<SI CN=\"TCaListing\" UN=\"m\" ID=\"5\" NM=\"b\" JZITEM=\"\"><SI/></SI>"
        "<IPCL><SI CN=\"TCaQuota\" UN=\"m\" ID=\"7\" CD=\"1\" NM=\"q\" SP=\"\" JZITEM=\"\"></SI></IPCL>"
        "<SI CN=\"TCaQuota\" UN=\"m\" ID=\"6\" CD=\"1\" NM=\"q\" SP=\"\" JZITEM=\"\"></SI>"
        "</SI></QDDELIST>";
    TCaQDDEItemList list;
    SAXReadBytes(text, &list);
    ASSERT_EQ(list.Count(), 1);
    auto* listing = dynamic_cast<TCaListing*>(list.GetItem(0));
    ASSERT_NE(listing, nullptr);
    // Inside the bill item, the nested bill item and the quota under IPCL are passed over, which
    // leaves a single quota.
    ASSERT_EQ(listing->Count(), 1);
    EXPECT_EQ(listing->GetItem(0)->ClassName(), QStringLiteral("TCaQuota"));

    // A damaged file nested deeper than any real one is refused with its message.
    QByteArray deep = "<QDDELIST ID=\"3\">";
    // None of these elements is closed, so the text is broken in a second way. That is why the
    // message is compared below: an ECaException alone would not show that the depth limit was the
    // cause.
    for (int i = 0; i < MaxXMLElementDepth + 10; ++i)
        deep += "<SI CN=\"TCaListing\" UN=\"m\" ID=\"4\" NM=\"a\" JZITEM=\"\">";
    TCaQDDEItemList tooDeep;
    try {
        SAXReadBytes(deep, &tooDeep);
        ADD_FAILURE() << "a nesting past the limit was read";
    } catch (const ECaException& e) {
        EXPECT_TRUE(e.Message().contains(XMLTooDeepMessage())) << e.Message().toStdString();
    }

    // The list needs its "ID".
    TCaQDDEItemList noID;
    EXPECT_THROW(SAXReadBytes("<QDDELIST SO=\"\"></QDDELIST>", &noID), ECaException);
}

} // namespace
