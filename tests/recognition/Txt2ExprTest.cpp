// The text rules of the settings file that map texts read off drawings to set names and
// height expressions.
#include "BusiModel/foundation/regexpr/unRegExpr.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "Drawing/recognition/forms/unCaTxt2Expr.h"
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A text as read off a drawing and the expression expected for it, both as UTF-8 literals.
struct THeightCase {
    const char* In;
    const char* Out;
};

// Each text through the height rules, starting from an output that must be overwritten.
void ExpectHeights(TCaTxt2Expr& ARules, std::initializer_list<THeightCase> ACases)
{
    for (const THeightCase& c : ACases) {
        QString out = QStringLiteral("old");
        ARules.Transfer2ValueExpr(QString::fromUtf8(c.In), out);
        // EXPECT and not ASSERT, so one wrong text does not hide the results of those after it;
        // the input is printed to tell them apart.
        EXPECT_EQ(out, QString::fromUtf8(c.Out)) << c.In;
    }
}

// Points the application path at a temporary folder, so that the settings file is the one a test
// writes there, or is absent. The path is shared by the whole process, which is why it is saved
// and put back. Each test writes its rules first and then loads a section with InitData.
class Txt2ExprTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FOldAppPath = AppPath();
        SetAppPath(FDir.path());
        // QFile does not create folders, so the data folder must exist before a rule file is
        // written or copied into it.
        ASSERT_TRUE(QDir(FDir.path()).mkpath(SysDataFolderName));
    }
    // The temporary folder is deleted with the fixture; later tests in the same process must not
    // be left pointing at it.
    void TearDown() override { SetAppPath(FOldAppPath); }
    static void WriteRules(const QByteArray& ABody)
    {
        QFile f(TCaTxt2Expr::SettingFileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Rules>" + ABody + "</Rules>");
    }
    static void WriteDefaultRules()
    {
        // Each height rule covers one case: a plain capture, an optional second group, an optional
        // group used twice, a capture of arbitrary text, and a template without a placeholder.
        // Among the set names, "^(z*)" matches every text, mostly with an empty capture.
        WriteRules(R"X(<MountingHeight>
              <R Pattern="^H=(\d+(?:\.\d+)?)m$" Expr="[x]*1000"/>
              <R Pattern="^L(\d+)(\.\d+)?$" Expr="[x]"/>
              <R Pattern="^(a)?b" Expr="X[x]Y[x]"/>
              <R Pattern="^P(.*)$" Expr="&lt;[x]&gt;"/>
              <R Pattern="^Q" Expr="fixed"/>
            </MountingHeight>
            <ComponentSet>
              <S CODE="电气"><R Pattern="灯" Expr="吸顶灯"/><R Pattern="^(z*)" Expr="never"/><R Pattern="开关" Expr="单联开关"/></S>
              <S CODE="给排水"><R Pattern="阀" Expr="闸阀"/></S>
            </ComponentSet>)X");
    }
    QTemporaryDir FDir;
    QString FOldAppPath;
};

TEST_F(Txt2ExprTest, SectionsLoadTheirRulesInFileOrder)
{
    WriteDefaultRules();
    // The speciality 全部专业 takes the rules of all groups in file order: 3 of 电气 and 1 of 给排水 make
    // 4. A speciality or section that the file does not have gives no rules and no error.
    const struct {
        const char* Node;
        const char* Spec;
        int Count;
        const char* First;
    } cases[] = {
        {"MountingHeight", "", 5, "^H=(\\d+(?:\\.\\d+)?)m$"},
        {"ComponentSet", "电气", 3, "灯"},
        {"ComponentSet", "给排水", 1, "阀"},
        {"ComponentSet", "全部专业", 4, "灯"},
        {"ComponentSet", "消防", 0, ""},
        {"Other", "电气", 0, ""},
    };
    for (const auto& c : cases) {
        TCaTxt2Expr rules;
        // The other tests load without calling Init first, so it is not a precondition of
        // InitData.
        rules.Init();
        rules.InitData(QString::fromUtf8(c.Node), QString::fromUtf8(c.Spec));
        ASSERT_EQ(rules.Count(), c.Count) << c.Node << " " << c.Spec;
        if (c.Count > 0) {
            EXPECT_EQ(rules.Item(0)._pattern, QString::fromUtf8(c.First));
        }
        // InitData adds to what is there: 5 height rules become 10. A caller that changes the
        // section or speciality on the same object has to call ClearItems first.
        rules.InitData(QString::fromUtf8(c.Node), QString::fromUtf8(c.Spec));
        EXPECT_EQ(rules.Count(), 2 * c.Count) << "loading again appends";
        rules.Dest();
        EXPECT_EQ(rules.Count(), 0);
    }
}

TEST_F(Txt2ExprTest, HeightsTakeTheLastCapturedGroupIntoTheTemplate)
{
    WriteDefaultRules();
    TCaTxt2Expr rules;
    // In the first rule the decimals sit in a group that does not capture, so "H=2.8m" yields 2.8
    // as a whole. In the "^L" rule they have a capturing group of their own, and "L2.5" yields
    // ".5".
    rules.InitData(QStringLiteral("MountingHeight"), QString());
    ExpectHeights(rules, {
                             {"H=2.8m", "2.8*1000"},
                             {"L2.5", ".5"},        // the highest group that took part wins
                             {"L2", "2"},           // the second group took no part
                             {"b", "XbYb"},         // no group took part: the whole match, twice
                             {"P\\1", "<\\1>"},     // put in literally
                             {"Q1", "fixed"},       // a template without the placeholder
                             {"吸顶", "吸顶"},      // no rule matches
                             {"h=2.8m", "h=2.8m"},  // case-sensitive
                         });
    // The one input for which the output is not overwritten. A caller that passes an empty text
    // keeps whatever the variable held before.
    QString out = QStringLiteral("old");
    rules.Transfer2ValueExpr(QString(), out);
    EXPECT_EQ(out, QStringLiteral("old")) << "an empty text leaves the output alone";
}

TEST_F(Txt2ExprTest, SetNamesComeFromTheFirstMatchingRule)
{
    WriteDefaultRules();
    TCaTxt2Expr rules;
    rules.InitData(QStringLiteral("ComponentSet"), QStringLiteral("全部专业"));
    // The rules are tried in the order 灯, ^(z*), 开关, 阀. "防水吸顶灯具" contains 灯 and stops at the
    // first. "开关" fails the first and matches the second with an empty capture, which returns the
    // text itself. An empty text gives an empty result here, unlike in Transfer2ValueExpr.
    const struct {
        const char* In;
        const char* Out;
    } cases[] = {
        {"防水吸顶灯具", "吸顶灯"},
        {"开关", "开关"},   // the empty capture of the second rule ends the search
        {"闸阀", "闸阀"},   // the same: the third and fourth rules are never tried
        {"", ""},
    };
    for (const auto& c : cases) {
        QString out = QStringLiteral("old");
        rules.Transfer(QString::fromUtf8(c.In), out);
        EXPECT_EQ(out, QString::fromUtf8(c.Out)) << c.In;
    }
    // A second object, because loading into the first would append this group behind the rules
    // already there.
    TCaTxt2Expr water;
    water.InitData(QStringLiteral("ComponentSet"), QStringLiteral("给排水"));
    QString out;
    water.Transfer(QStringLiteral("蝶阀"), out);
    EXPECT_EQ(out, QStringLiteral("闸阀"));
    // out still holds the result of the call before, so the check also shows that a text without a
    // matching rule overwrites it.
    water.Transfer(QStringLiteral("灯"), out);
    EXPECT_EQ(out, QStringLiteral("灯")) << "no rule of the speciality: the text itself";
}

TEST_F(Txt2ExprTest, TheShippedRulesTurnMetresIntoMillimetres)
{
    const QString shipped = QFINDTESTDATA("../../data/系统数据/PerlRegExSetting.xml");
    // QFINDTESTDATA returns an empty string when it does not find the file; the test stops here
    // instead of copying from an empty name.
    ASSERT_FALSE(shipped.isEmpty());
    // QFile::copy refuses to overwrite, so this works because the test has written no rules of its
    // own before.
    ASSERT_TRUE(QFile::copy(shipped, TCaTxt2Expr::SettingFileName()));
    TCaTxt2Expr rules;
    rules.InitData(QStringLiteral("MountingHeight"), QString());
    // "H=2800" has no metre sign and passes without the factor, while "2.5m" is converted even
    // without a leading H.
    ExpectHeights(rules, {{"H=2.8m", "2.8*1000"},
                          {"h = 3 米", "3*1000"},
                          {"底边距地1.5m", "1.5*1000"},
                          {"2.5m", "2.5*1000"},
                          {"H=2800", "2800"},
                          {"吸顶", "吸顶"}});
    rules.ClearItems();
    // Every set-name rule names a set of the shipped system library of its group's speciality.
    QSet<QString> library;
    QFile store(QFINDTESTDATA("../../data/系统数据/构件库/系统构件库/文件/构件库.xml"));
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    // atEnd also turns true on a read error, so the loop ends in either case. Each set is stored
    // as speciality, slash and name.
    for (QXmlStreamReader xml(&store); !xml.atEnd();)
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("SysComponentSet"))
            library.insert(xml.attributes().value(QLatin1String("CS")).toString() + QLatin1Char('/')
                           + xml.attributes().value(QLatin1String("NM")).toString());
    for (const char* spec : {"电气", "弱电", "消防", "给排水", "通风空调"}) {
        // Without this the rules of the previous speciality would stay in the list and be looked
        // up under the wrong one.
        rules.ClearItems();
        rules.InitData(QStringLiteral("ComponentSet"), QString::fromUtf8(spec));
        // An empty rule list would let the loop below pass without checking anything.
        EXPECT_GE(rules.Count(), 2) << spec;
        // The key includes the speciality, so a set of the same name in another speciality does
        // not satisfy the check.
        for (int i = 0; i < rules.Count(); ++i)
            EXPECT_TRUE(library.contains(QString::fromUtf8(spec) + QLatin1Char('/') + rules.Item(i)._expr))
                << spec << " " << rules.Item(i)._expr.toStdString();
    }
    // The answer is a set of the library and not a copy of the text: "双管荧光灯" becomes "单管荧光灯". "喷头"
    // under 电气 comes back unchanged, since the rule that knows heads belongs to 消防.
    const struct {
        const char* Spec;
        const char* In;
        const char* Out;
    } names[] = {{"电气", "照明配电箱AL1", "照明配电箱"}, {"电气", "双管荧光灯", "单管荧光灯"}, {"弱电", "电话插座", "电话插座"},
                 {"消防", "下垂型喷头", "闭式喷头"}, {"给排水", "地漏", "地漏DN50"}, {"通风空调", "FP-68", "风机盘管"},
                 {"全部专业", "单联开关", "单联单控开关"}, {"电气", "喷头", "喷头"}};
    for (const auto& c : names) {
        rules.ClearItems();
        rules.InitData(QStringLiteral("ComponentSet"), QString::fromUtf8(c.Spec));
        QString out;
        rules.Transfer(QString::fromUtf8(c.In), out);
        EXPECT_EQ(out, QString::fromUtf8(c.Out)) << c.In;
    }
}

TEST_F(Txt2ExprTest, UnicodeTextsAndAnyLineBreak)
{
    // The last rule takes the first character of any text the others let pass, so a one-character
    // result shows that they did not match. For "吸顶" that character must be the whole 吸 and not
    // one byte of it.
    WriteRules(R"X(<MountingHeight>
          <R Pattern="^H=(\d+(?:\.\d+)?)$" Expr="[x]"/>
          <R Pattern="安装高度(\d+)" Expr="[x]+0"/>
          <R Pattern="^(\S)" Expr="[x]"/>
        </MountingHeight>)X");
    TCaTxt2Expr rules;
    rules.InitData(QStringLiteral("MountingHeight"), QString());
    ExpectHeights(rules, {
                             {"H=2.5\r\n", "2.5"},   // the end anchor matches before CR LF
                             {"H=2.5\r", "2.5"},     // and before a lone CR
                             {"H=2.5\r\nx", "H"},   // but not before more text
                             {"设备安装高度2500毫米", "2500+0"},
                             {"吸顶", "吸"},
                         });
}

TEST_F(Txt2ExprTest, AHostileRuleEndsWithTheLimitErrorNamingItsPattern)
{
    // The second rule would match the text at once. It must not be reached: the limit error of the
    // first has to come out and not count as "no match".
    WriteRules(R"X(<ComponentSet><S CODE="电气"><R Pattern="^(a+)+$" Expr="x"/><R Pattern="a" Expr="y"/></S></ComponentSet>)X");
    TCaTxt2Expr rules;
    rules.InitData(QStringLiteral("ComponentSet"), QStringLiteral("电气"));
    QString out;
    try {
        // The a's can be divided among the nested repeats in a huge number of ways, and the 灯 at
        // the end makes each of them fail, so the match runs until a limit stops it.
        rules.Transfer(QString(5000, QLatin1Char('a')) + QStringLiteral("灯"), out);
        FAIL() << "no limit reached";
    } catch (const ERegExprError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("^(a+)+$"))) << e.what();
    }
}


TEST_F(Txt2ExprTest, WithoutTheFileOrWithABadRule)
{
    // No rule file has been written at this point. Loading then gives an empty list without an
    // error, and texts pass through unchanged.
    TCaTxt2Expr rules;
    rules.InitData(QStringLiteral("MountingHeight"), QString());
    EXPECT_EQ(rules.Count(), 0);
    QString out;
    rules.Transfer2ValueExpr(QStringLiteral("H=2.8m"), out);
    EXPECT_EQ(out, QStringLiteral("H=2.8m"));

    WriteRules("<MountingHeight><R Pattern=\"(\" Expr=\"x\"/></MountingHeight>");
    rules.InitData(QStringLiteral("MountingHeight"), QString());
    // The broken pattern is accepted on loading and counted as a rule; the error comes when a text
    // is first tried against it.
    ASSERT_EQ(rules.Count(), 1);
    EXPECT_THROW(rules.Transfer2ValueExpr(QStringLiteral("2"), out), ERegExprError);

    // A damaged file is reported with its name, line and column, and gives no rules.
    const struct {
        const char* Body;
        const char* Where;
    } damaged[] = {{"<MountingHeight><R Pattern=", "第2行"}, {"<ComponentSet>\n<S CODE=\"电气\"><R Pattern=\"a\" Expr=\"b\"></S>", "第3行"}};
    for (const auto& d : damaged) {
        WriteRules(d.Body);
        // Each damaged file is loaded for both sections, so the fault has to be reported even when
        // it lies in the section that was not asked for.
        for (const char* node : {"MountingHeight", "ComponentSet"}) {
            rules.ClearItems();
            try {
                rules.InitData(QString::fromLatin1(node), QStringLiteral("全部专业"));
                ADD_FAILURE() << d.Body << ": no error";
            } catch (const ERuleFileError& e) {
                EXPECT_TRUE(e.Message().contains(QDir::toNativeSeparators(TCaTxt2Expr::SettingFileName()))) << e.what();
                EXPECT_TRUE(e.Message().contains(QString::fromUtf8(d.Where))) << e.what();
                EXPECT_TRUE(e.Message().contains(QStringLiteral("列"))) << e.what();
            }
            // In the second body a rule tag is readable before the fault; it must not stay in the
            // list.
            EXPECT_EQ(rules.Count(), 0) << "a damaged file gives no rules";
        }
    }
    // A nesting far deeper than any rule file stops at the reader's depth limit.
    QByteArray deep;
    for (int i = 0; i < 5000; ++i)
        deep += "<a>";
    WriteRules(deep);
    rules.ClearItems();
    // Too deep a nesting raises the same exception type as a damaged file, so a caller needs one
    // handler for both.
    EXPECT_THROW(rules.InitData(QStringLiteral("MountingHeight"), QString()), ERuleFileError);
    EXPECT_EQ(rules.Count(), 0);
}

} // namespace
