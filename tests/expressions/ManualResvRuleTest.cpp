// "手动定额规则.xml": the shipped file is what the rule data code writes, a read file writes the
// same bytes again, damaged and too deeply nested files are refused, and lookups fall back to
// the default rule set.
#include "RuleDataRules.h"
#include "TestSupport.h"
#include "BusiModel/expressions/unCaManualResvRule.h"
#include "BusiModel/foundation/unCaConsts.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::ReadFileBytes;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

QString ShippedFile()
{
    return QDir(testsupport::DataDir()).filePath(QStringLiteral("系统数据/") + CaConsts::ResvLenRuleDir + ManualRuleFile);
}

} // namespace

// Compares bytes, not trees, so a change in attribute order, indentation or escaping fails as well
// as a changed item. Whoever edits the rule data has to write the shipped file again.
TEST(ManualResvRuleTest, TheShippedFileIsWrittenByTheRuleDataAndReadsBackByteForByte)
{
    TCaManualRuleFile built;
    BuildManualRules(built);
    EXPECT_EQ(built.WriteToBytes(), ReadFileBytes(ShippedFile())) << "run mkruledata data/系统数据 after changing the items";

    TCaManualRuleFile read;
    QString error;
    ASSERT_TRUE(read.LoadFromFile(ShippedFile(), error)) << error.toStdString();
    // Rules out a loss in reading that the comparison of the built rules above could not show.
    EXPECT_EQ(read.WriteToBytes(), ReadFileBytes(ShippedFile()));
    // Every type code the drawing view passes has items.
    for (const char* code : {"leadwire", "cable", "weakcable", "softbusbar", "hardbusbar", "trolleyconductor"}) {
        TCaManualRuleItems items;
        EXPECT_TRUE(read.FindItems(U("默认计算规则"), U("默认计算规则"), U("导线"), U(code), items)) << code;
        EXPECT_FALSE(items.isEmpty()) << code;
    }
    TCaManualRuleItems pipes;
    // No rule set is called 某规则, so the items must come from the set named by the second argument.
    EXPECT_TRUE(read.FindItems(U("某规则"), U("默认计算规则"), U("导管"), U("CableProtectionPipe"), pipes));
    EXPECT_FALSE(pipes.isEmpty());
}

TEST(ManualResvRuleTest, LookupsMatchCodesOnlyAndFallBackToTheDefaultSet)
{
    const QByteArray bytes = U("<?xml version=\"1.0\"?><R><X Code=\"默认计算规则\"><Y Code=\"导线\"><Z Code=\"cable\">"
                               "<I>skipped</I><I Code=\"A\">0.5</I><I Code=\"B\">1</I></Z></Y></X>"
                               "<X Code=\"甲\"><Y Code=\"导线\"><Z Code=\"cable\"><I Code=\"C\">2</I></Z></Y></X></R>")
                                 .toUtf8();
    TCaManualRuleFile file;
    QString error;
    ASSERT_TRUE(file.ReadFromBytes(bytes, error)) << error.toStdString();
    TCaManualRuleItems items;
    ASSERT_TRUE(file.FindItems(U("乙"), U("默认计算规则"), U("导线"), U("cable"), items));
    EXPECT_EQ(items, TCaManualRuleItems({{U("A"), U("0.5")}, {U("B"), U("1")}}));
    // The set's own items replace the list from the lookup before; A and B of the default set are
    // not mixed in.
    ASSERT_TRUE(file.FindItems(U("甲"), U("默认计算规则"), U("导线"), U("cable"), items));
    EXPECT_EQ(items, TCaManualRuleItems({{U("C"), U("2")}}));
    // A missing level leaves the list as it was.
    EXPECT_FALSE(file.FindItems(U("甲"), U("默认计算规则"), U("导管"), U("cable"), items));
    // Neither 甲 nor the default set has 导管, so the single item C from the last successful lookup
    // remains.
    EXPECT_EQ(items.size(), 1);
}

TEST(ManualResvRuleTest, WritingWhatWasReadGivesTheSameBytes)
{
    // The third text matters most: XML readers turn a raw tab or line break in an attribute into a
    // blank and a raw CR LF in text into LF. The writer must therefore put out character
    // references again, or the second reading would differ.
    const char* const docs[] = {
        "<R/>",
        "<R><A Code=\"x&amp;&lt;&quot;\">a &amp; b</A><B>t<C Code=\"\">c</C></B></R>",
        "<R><A Code=\"tab&#9;nl&#10;cr&#13;\">line&#13;&#10;two&#9;</A></R>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- c --><R><![CDATA[<x>]]></R>",
    };
    for (const char* doc : docs) {
        TCaManualRuleFile first;
        QString error;
        ASSERT_TRUE(first.ReadFromBytes(QByteArray(doc), error)) << doc << error.toStdString();
        const QByteArray written = first.WriteToBytes();
        TCaManualRuleFile second;
        ASSERT_TRUE(second.ReadFromBytes(written, error)) << doc << error.toStdString();
        // The output is compared with the first output, not with the source text, whose
        // declaration, comment or CDATA section may be written differently.
        EXPECT_EQ(second.WriteToBytes(), written) << doc;
    }
}

TEST(ManualResvRuleTest, DamagedAndTooDeepFilesAreRefusedWithAMessage)
{
    QByteArray deep;
    // Counting up to and including MaxDepth opens MaxDepth + 1 elements, one too many. The text is
    // otherwise well-formed, so depth alone is the reason for the refusal.
    for (int i = 0; i <= TCaManualRuleFile::MaxDepth; ++i)
        deep += "<a>";
    for (int i = 0; i <= TCaManualRuleFile::MaxDepth; ++i)
        deep += "</a>";
    const QByteArray cases[] = {QByteArray(), QByteArray("<R><A></R>"), QByteArray("not xml"), deep};
    for (const QByteArray& bytes : cases) {
        TCaManualRuleFile file;
        // Gives the tree content beforehand, so the check below proves that a failed read empties
        // it and leaves neither the old item nor half of the new file.
        file.SetItem(U("a"), U("b"), U("c"), U("d"), U("1"));
        QString error;
        EXPECT_FALSE(file.ReadFromBytes(bytes, error)) << bytes.constData();
        EXPECT_TRUE(error.startsWith(U("手动定额规则文件已损坏"))) << error.toStdString();
        EXPECT_TRUE(file.Root().Children.empty());
    }
    QTemporaryDir tmp;
    TCaManualRuleFile file;
    QString error;
    // A missing file has to report a message too, though its wording is left open here.
    EXPECT_FALSE(file.LoadFromFile(tmp.filePath(QStringLiteral("none.xml")), error));
    EXPECT_FALSE(error.isEmpty());
}
