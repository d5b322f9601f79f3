/*
 * Checks expressions that hold a text, a value and a calculated flag, and how editing,
 * calculating, copying and XML reading or writing change those three. Calc runs through one of two
 * global evaluators: the main one from GlobalCalcObj(), or the recording one in BusiCalcObj when
 * SetHasNameValueList is on for the expression. Because both are global, helper objects set them
 * up and put them back in their destructors, and one test needs BusiCalcObj to be null. The XML
 * tests write into memory buffers or a device that fills up, and read back through an owner that
 * picks the child expression by element name.
 */
#include "CalcTestScript.h"
#include "TestProject.h"
#include "TestSupport.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QBuffer>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The recording evaluator as start-up creates it, for the length of one test.
class TRecordingCalc {
public:
    // Has to exist before an expression with its name/value list switched on calculates; without
    // it Calc gives -1.
    TRecordingCalc()
    {
        BusiCalcObj = std::make_unique<TCalcObj>();
        // The evaluator has a switch of its own, apart from the one of the same name on each
        // expression. The recording tests turn on both before they expect names to be replaced by
        // values.
        BusiCalcObj->SetHasNameValueList(true);
    }
    // Done in a destructor because a failed ASSERT leaves the test body at once, and
    // RecordingWithoutTheRecordingEvaluatorFails needs the pointer to be null again.
    ~TRecordingCalc() { BusiCalcObj.reset(); }
    // A copy would reset the global evaluator at its own end while the first object still counts
    // on it.
    TRecordingCalc(const TRecordingCalc&) = delete;
    TRecordingCalc& operator=(const TRecordingCalc&) = delete;
};

// Both evaluators, the main one cutting names at "!" for the length of one test, and an
// environment whose object P has L = 7.
class TTwoEvaluators {
public:
    // The old separator is read in the initializer list, before the body overwrites it, so that
    // the destructor can put it back.
    TTwoEvaluators() : FOldSep(GlobalCalcObj()->GetObjectPropSeparator())
    {
        // Only the main evaluator changes. From here "[P.L]" is one whole name for it, while the
        // recording evaluator still reads it as L of object P.
        GlobalCalcObj()->SetObjectPropSeparator(QStringLiteral("!"));
        Parent.Values = {{QStringLiteral("L"), 7}};
        // Env keeps the address of Parent, so both must live equally long. That also rules out
        // copying: a copied Env would still point at the Parent of the first object.
        Env.Children = {{QStringLiteral("P"), &Parent}};
    }
    ~TTwoEvaluators() { GlobalCalcObj()->SetObjectPropSeparator(FOldSep); }
    TTwoEvaluators(const TTwoEvaluators&) = delete;
    TTwoEvaluators& operator=(const TTwoEvaluators&) = delete;

    // Members are destroyed in reverse order, so Env goes before the Parent it points to, and the
    // recording evaluator goes after both.
    TRecordingCalc Recording;
    TTestScript Parent;
    TTestScript Env;

private:
    QString FOldSep;
};

// Gives the raw bytes rather than a string, so that callers compare the encoding too. A failed
// write is counted against the test, but the bytes written so far still come back.
QByteArray Written(TCaExpr& e)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EXPECT_EQ(e.WriteToStream(&buf), 0);
    return buf.data();
}

// A device that takes only Capacity bytes and then refuses (a full disk).
class TLimitedDeviceForExpr : public QIODevice {
public:
    // Opens itself, because a QIODevice that is not open refuses a write before writeData is
    // called, and the limit would never come into play.
    explicit TLimitedDeviceForExpr(qint64 capacity) : FCapacity(capacity) { open(QIODevice::WriteOnly); }

protected:
    // Pure virtual in QIODevice, so it must exist even for a device that is only written; -1 means
    // error.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 len) override
    {
        // Takes what still fits before it refuses. With capacity 10, a first write of 30 bytes
        // returns 10 and the next finds no room and returns -1, so writers meet both a short write
        // and an error.
        const qint64 n = std::min(len, FCapacity - FTaken);
        if (n <= 0)
            return -1;
        FTaken += n;
        return n;
    }

private:
    qint64 FCapacity;
    // Grows by the bytes really accepted, not by the bytes offered, and so stops at FCapacity.
    qint64 FTaken = 0;
};

// An owner with two expressions, read from "EXPR" and "SNEP" children the way owners do it.
class TExprHolder : public TCaPersistentBaseItem {
    // The macro stands in a .cpp file, so the moc output has to be included at the end of this
    // file; otherwise the static meta-object is declared but not defined.
    Q_GADGET
    CA_CLASS(TExprHolder, TCaPersistentBaseItem)
public:
    TCaExpr First;
    TCaExpr Second;

    QString GetElementName() const override { return QStringLiteral("Holder"); }

    // Writes First only; Second serves the reading side. It returns 0 even when a write failed, so
    // the failure has to be noticed from the stream, as FailedWriteIsReported expects of
    // SaveToXMLStream.
    int WriteToStream(QIODevice* s) override
    {
        WriteText(s, QStringLiteral("<Holder>"));
        WriteChild(s, &First, QString());
        WriteText(s, QStringLiteral("</Holder>"));
        return 0;
    }

    // The owner receives the opening tag of its child, so it must pass the attributes on itself.
    // It names the child in Child and then calls the child under SelfAttrMarker, the name at which
    // an expression reads them. For other names Child stays as it came.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override
    {
        TCaExpr* e = SameText(Name, QStringLiteral("EXPR"))   ? &First
                     : SameText(Name, QStringLiteral("SNEP")) ? &Second
                                                              : nullptr;
        if (!e)
            return 0;
        Child = e;
        // The parameter is a reference and needs a real variable; an expression has no child to
        // hand out, so the result is dropped.
        TObject* none = nullptr;
        return e->StartElement(SelfAttrMarker, Attrs, none);
    }
};

} // namespace

TEST(CaExpr, NewExpressionIsEmptyAndCalculatesToZero)
{
    TCaExpr e;
    EXPECT_EQ(e.GetExpr(), QString());
    EXPECT_EQ(e.GetValue(), 0);
    EXPECT_FALSE(e.GetCalced());
    // The 7 proves that calculating an empty text writes 0. With the initial 0 still in place the
    // check below would pass even if Calc left the value alone.
    e.SetValue(7);
    EXPECT_EQ(e.Calc(nullptr), 0);
    EXPECT_TRUE(e.GetCalced());
    EXPECT_EQ(e.GetValue(), 0);
    EXPECT_EQ(e.ClassName(), QStringLiteral("TCaExpr"));
}

TEST(CaExpr, OnlyADifferentTextClearsCalced)
{
    TExpr plain;
    TCaExpr stored;
    // The cast gives both entries one type, without which the element type of the list cannot be
    // deduced.
    for (TExpr* e : {&plain, static_cast<TExpr*>(&stored)}) {
        e->SetExpr(QStringLiteral("1+2"));
        ASSERT_EQ(e->Calc(nullptr), 0);
        EXPECT_EQ(e->GetValue(), 3);
        // The same text again must keep the flag, since the value 3 still belongs to it.
        e->SetExpr(QStringLiteral("1+2"));
        EXPECT_TRUE(e->GetCalced()) << e->ClassName().toStdString();
        e->SetExpr(QStringLiteral("1+3"));
        EXPECT_FALSE(e->GetCalced()) << e->ClassName().toStdString();
        EXPECT_EQ(e->GetValue(), 3);   // the old value stays until the next Calc
    }
    // ".5" is stored as "0.5": setting either form again is the same text
    stored.SetExpr(QStringLiteral(".5"));
    // The comparison has to use the stored form. Compared as given, ".5" would differ from "0.5"
    // and clear the flag on every repeat.
    ASSERT_EQ(stored.Calc(nullptr), 0);
    stored.SetExpr(QStringLiteral(".5"));
    EXPECT_TRUE(stored.GetCalced());
    stored.SetExpr(QStringLiteral("0.5"));
    EXPECT_TRUE(stored.GetCalced());
}

TEST(CaExpr, NumbersStartingWithAPointGetALeadingZero)
{
    // One rule fits the table: a run of digits and points that begins with a point and holds a
    // digit gets one 0 in front. "..5" is a single run and becomes "0..5", "5..5" begins with a
    // digit and stays, "1+." has no digit and stays. Names in brackets are not exempt, so "[B.25]"
    // changes too.
    const QPair<QString, QString> cases[] = {
        {QStringLiteral(".5+[A]"), QStringLiteral("0.5+[A]")},
        {QStringLiteral("1.5"), QStringLiteral("1.5")},
        {QStringLiteral("[B.25]"), QStringLiteral("[B0.25]")},
        {QStringLiteral("_MAX(.25,(.5))*.75"), QStringLiteral("_MAX(0.25,(0.5))*0.75")},
        {QStringLiteral("."), QStringLiteral(".")},
        {QStringLiteral("1+."), QStringLiteral("1+.")},
        {QStringLiteral("..5"), QStringLiteral("0..5")},
        {QStringLiteral("[长度].5"), QStringLiteral("[长度]0.5")},
        {QStringLiteral(".5.5"), QStringLiteral("0.5.5")},
        {QStringLiteral("5..5"), QStringLiteral("5..5")},
        {QStringLiteral("a.b"), QStringLiteral("a.b")},
        {QStringLiteral("1+.x"), QStringLiteral("1+.x")},
        {QString(), QString()},
    };
    for (const auto& [in, out] : cases) {
        TCaExpr e;
        e.SetExpr(in);
        EXPECT_EQ(e.GetExpr(), out) << in.toStdString();
    }
    TExpr plain;   // the plain expression stores the text as it is
    plain.SetExpr(QStringLiteral(".5+[A]"));
    EXPECT_EQ(plain.GetExpr(), QStringLiteral(".5+[A]"));
}

// A text with nothing to change is stored as the very text given, so that equal texts of many
// parameters are held once; changing either afterwards leaves the other as it was.
TEST(CaExpr, ATextWithNothingToChangeIsSharedNotCopied)
{
    for (const char* utf8 : {"[总线长]/1000", "1.5*[A]", "否"}) {
        // Texts as a reader makes them, on the heap.
        const QString text = QString::fromUtf8(utf8);
        QString given = text;
        TCaExpr e;
        e.SetExpr(given);
        // Sharing means the same character buffer, not merely equal text, so a SetExpr that
        // rebuilt an unchanged text would fail here.
        EXPECT_TRUE(e.GetExpr().isSharedWith(given)) << text.toStdString();
        TCaExpr other;
        other.SetExpr(e.GetExpr());
        // Appending detaches given from the shared buffer, and the next line moves other to a
        // different text. Neither may reach the text held by e.
        given.append(QLatin1Char('+'));
        other.SetExpr(QStringLiteral("2"));
        EXPECT_EQ(e.GetExpr(), text) << "an edit of a sharer leaves the text";
    }
    QString changed = QString::fromUtf8(".5*[A]");
    TCaExpr e;
    e.SetExpr(changed);
    // The added zero needs a buffer of its own, and the caller's string must not be edited in
    // place.
    EXPECT_FALSE(e.GetExpr().isSharedWith(changed));
    EXPECT_EQ(changed, ".5*[A]");
    // An empty text is a text, not none, as before.
    TCaExpr blank;
    // Setting "1" first makes the empty text a real change. A null and an empty QString compare
    // equal, so on a new expression the call could be passed over as the same text.
    blank.SetExpr(QStringLiteral("1"));
    blank.SetExpr(QString());
    EXPECT_FALSE(blank.GetExpr().isNull());
    EXPECT_TRUE(blank.GetExpr().isEmpty());
}

TEST(CaExpr, UnknownNameKeepsTheValueButNotCalced)
{
    TTestScript env;
    env.Values = {{QStringLiteral("B"), 4}};

    TExpr plain;
    plain.SetExpr(QStringLiteral("[A]+1"));
    EXPECT_EQ(plain.Calc(&env), 0);
    EXPECT_EQ(plain.GetValue(), 1);
    EXPECT_TRUE(plain.GetCalced());   // the plain expression does not look at unknown names

    TCaExpr e;
    e.SetExpr(QStringLiteral("[B]+1"));
    ASSERT_EQ(e.Calc(&env), 0);
    EXPECT_TRUE(e.GetCalced());
    EXPECT_FALSE(e.GetHasErrField());
    e.SetExpr(QStringLiteral("[A]+1"));
    // Set by hand because the new text has already cleared the flag; only so does the false below
    // show that Calc itself takes the flag away.
    e.SetCalced(true);
    // An unknown name is not a failure: A counts as 0, the value is 0+1 = 1 and Calc returns 0.
    // Only GetCalced and GetHasErrField tell that a name was missing.
    EXPECT_EQ(e.Calc(&env), 0);
    EXPECT_EQ(e.GetValue(), 1);
    EXPECT_FALSE(e.GetCalced());
    EXPECT_TRUE(e.GetHasErrField());
    EXPECT_EQ(e.GetCalcExpr(), QStringLiteral("1"));   // without recording: the value
}

TEST(CaExpr, FailedCalcZeroesTheValueAndLeavesCalced)
{
    TMessageCatcher quiet;
    // The codes tell the failures apart: -2 for the division by zero, -1 for a text that cannot be
    // parsed.
    const QPair<QString, qint32> cases[] = {{QStringLiteral("1/0"), -2}, {QStringLiteral("1+*2"), -1}};
    for (const auto& [text, code] : cases) {
        // Both starting states are needed: a flag that was false before cannot show whether Calc
        // left it alone or cleared it.
        for (const bool before : {false, true}) {
            TExpr plain;
            TCaExpr stored;
            for (TExpr* e : {&plain, static_cast<TExpr*>(&stored)}) {
                // The text goes first, because a different text clears the flag and would undo
                // SetCalced.
                e->SetExpr(text);
                e->SetValue(5);
                e->SetCalced(before);
                EXPECT_EQ(e->Calc(nullptr), code) << text.toStdString();
                EXPECT_EQ(e->GetValue(), 0);
                EXPECT_EQ(e->GetCalced(), before);
            }
        }
    }
}

TEST(CaExpr, AssignCopiesTextValueAndFlag)
{
    TCaExpr src;
    src.SetExpr(QStringLiteral("2*3"));
    ASSERT_EQ(src.Calc(nullptr), 0);
    TCaExpr dst;
    dst.Assign(&src);
    EXPECT_EQ(dst.GetExpr(), QStringLiteral("2*3"));
    EXPECT_EQ(dst.GetValue(), 6);
    EXPECT_TRUE(dst.GetCalced());
    // A null source is accepted and changes nothing.
    dst.Assign(nullptr);
    EXPECT_EQ(dst.GetExpr(), QStringLiteral("2*3"));
    EXPECT_TRUE(dst.GetCalced());
}

TEST(CaExpr, RecordingFillsInTheValuesOfTheNames)
{
    TRecordingCalc recording;
    TTestScript env;
    env.Values = {{QStringLiteral("A"), 2}, {QStringLiteral("B"), -3}, {QStringLiteral("C"), 1.5}};
    TCaExpr e;
    // Sends this expression to the recording evaluator; others stay with the main one.
    e.SetHasNameValueList(true);
    e.SetExpr(QStringLiteral("[A]*[B]"));
    ASSERT_EQ(e.Calc(&env), 0);
    EXPECT_EQ(e.GetValue(), -6);
    EXPECT_TRUE(e.GetCalced());
    // The parentheses keep the sign of -3 from running into the "*" before it.
    EXPECT_EQ(e.GetCalcExpr(), QStringLiteral("2*(-3)"));

    // every occurrence, whatever the case of the name; unknown names count as 0
    e.SetExpr(QStringLiteral("[a]+[A]*[c]-[X]"));
    ASSERT_EQ(e.Calc(&env), 0);
    // The missing X alone causes this. A and C are found, and the value 2+2*1.5-0 still stands.
    EXPECT_FALSE(e.GetCalced());
    EXPECT_TRUE(e.GetHasErrField());
    EXPECT_EQ(e.GetCalcExpr(), QStringLiteral("2+2*1.5-0"));

    // values that are no plain non-negative number go in parentheses
    env.Values[QStringLiteral("A")] = std::numeric_limits<double>::quiet_NaN();
    env.Values[QStringLiteral("B")] = std::numeric_limits<double>::infinity();
    e.SetExpr(QStringLiteral("[A]+[B]"));
    // NaN and infinity are ordinary results here, not failures, so Calc returns 0.
    ASSERT_EQ(e.Calc(&env), 0);
    EXPECT_EQ(e.GetCalcExpr(), QStringLiteral("(NAN)+(INF)"));

    // the main evaluator is not touched, and its flag is not the one read
    TCaExpr unknownOnMain;
    unknownOnMain.SetExpr(QStringLiteral("[Z]"));
    ASSERT_EQ(unknownOnMain.Calc(&env), 0);
    EXPECT_TRUE(unknownOnMain.GetHasErrField());
    // The evaluators now stand in opposite states: the main one has just met the unknown Z, while
    // the recording one finds C. Reading the flag from the wrong one would show here.
    e.SetExpr(QStringLiteral("[C]"));
    ASSERT_EQ(e.Calc(&env), 0);
    EXPECT_FALSE(e.GetHasErrField());
    EXPECT_TRUE(unknownOnMain.GetHasErrField());
}

TEST(CaExpr, RecordingEvaluatorKeepsItsOwnSeparator)
{
    TTwoEvaluators two;
    TTestScript& env = two.Env;

    TCaExpr recorded;
    recorded.SetHasNameValueList(true);
    // The recording evaluator cuts at ".", finds L = 7 in P and calculates 7*2 = 14.
    recorded.SetExpr(QStringLiteral("[P.L]*2"));
    EXPECT_EQ(recorded.Calc(&env), 0);
    EXPECT_EQ(recorded.GetValue(), 14);
    EXPECT_EQ(recorded.GetCalcExpr(), QStringLiteral("7*2"));

    TCaExpr plain;
    plain.SetExpr(QStringLiteral("[P!L]*2"));
    EXPECT_EQ(plain.Calc(&env), 0);
    EXPECT_EQ(plain.GetValue(), 14);
    // Without recording, the result stands here instead of the formula with its values.
    EXPECT_EQ(plain.GetCalcExpr(), QStringLiteral("14"));
}

// However the text changes (edited, read, assigned, evaluator switched), the next
// calculation uses the new text.
TEST(CaExpr, EveryWayOfChangingTheTextIsCalculatedAnew)
{
    TTwoEvaluators two;
    TTestScript& env = two.Env;
    // A value whose whole name is "P.L" gives 100, while L of object P gives 7, so the result
    // tells how the name was cut.
    env.Values = {{QStringLiteral("P.L"), 100}};

    TCaExpr e;
    auto value = [&]() {
        EXPECT_EQ(e.Calc(&env), 0);
        return e.GetValue();
    };
    e.SetExpr(QStringLiteral("1+1"));
    EXPECT_EQ(value(), 2);
    // A repeat without any edit must give the same result, whatever the first run left behind.
    EXPECT_EQ(value(), 2);
    e.SetExpr(QStringLiteral("2+2"));
    EXPECT_EQ(value(), 4);

    const TCaSAXAttributes attrs{{QStringLiteral("EX"), QStringLiteral("3+3")},
                                 {QStringLiteral("VL"), QStringLiteral("0")},
                                 {QStringLiteral("CA"), QStringLiteral("F")}};
    TObject* none = nullptr;
    // Reading stores the text as it stands, without the leading zero that SetExpr adds, so this
    // way in needs its own check that 3+3 replaces 2+2.
    ASSERT_EQ(e.StartElement(SelfAttrMarker, attrs, none), 0);
    EXPECT_EQ(value(), 6);

    TCaExpr src;
    src.SetExpr(QStringLiteral("5*5"));
    ASSERT_EQ(src.Calc(&env), 0);
    e.Assign(&src);
    EXPECT_EQ(value(), 25);
    // Editing the source after Assign must not reach the copy, which still gives 25.
    src.SetExpr(QStringLiteral("1"));
    EXPECT_EQ(value(), 25);

    // The recording evaluator cuts names at "."; the main one at "!".
    e.SetExpr(QStringLiteral("[P.L]"));
    EXPECT_EQ(value(), 100);
    // The text stays the same and only the evaluator changes, yet the result must go from 100 to 7
    // and back.
    e.SetHasNameValueList(true);
    EXPECT_EQ(value(), 7);
    e.SetHasNameValueList(false);
    EXPECT_EQ(value(), 100);
    // Now nothing about e changes, only the separator of its evaluator. Anything kept from an
    // earlier calculation therefore has to depend on the separator as well as on the text.
    GlobalCalcObj()->SetObjectPropSeparator(QStringLiteral("."));
    EXPECT_EQ(value(), 7);

    TExpr plain;
    plain.SetExpr(QStringLiteral("2^3"));
    ASSERT_EQ(plain.Calc(nullptr), 0);
    EXPECT_EQ(plain.GetValue(), 8);
    plain.SetExpr(QStringLiteral("2^4"));
    ASSERT_EQ(plain.Calc(nullptr), 0);
    EXPECT_EQ(plain.GetValue(), 16);
}

TEST(CaExpr, RecordingWithoutTheRecordingEvaluatorFails)
{
    ASSERT_EQ(BusiCalcObj, nullptr);
    TCaExpr e;
    e.SetHasNameValueList(true);
    e.SetExpr(QStringLiteral("1+2"));
    e.SetValue(9);
    // There is no fallback to the main evaluator: "1+2" is a good text, but Calc gives -1 and
    // replaces the 9 with 0.
    EXPECT_EQ(e.Calc(nullptr), -1);
    EXPECT_EQ(e.GetValue(), 0);
    EXPECT_FALSE(e.GetCalced());
    EXPECT_FALSE(e.GetHasErrField());
    EXPECT_EQ(e.GetCalcExpr(), QStringLiteral("0"));
}

TEST(CaExpr, CalcErrorTexts)
{
    EXPECT_EQ(CalcErrorText(ceCorrect), QStringLiteral("正确"));
    EXPECT_EQ(CalcErrorText(ceCantCalced), QStringLiteral("无法计算"));
    EXPECT_EQ(CalcErrorText(ceNAN), QStringLiteral("除数为零"));
    EXPECT_EQ(CalcErrorText(ceScriptCantRun), QStringLiteral("脚本无法编译"));
    EXPECT_EQ(CalcErrorText(ceScriptError), QStringLiteral("脚本运行错误"));
    // Pins the number and not just the name, so that an enumerator inserted earlier cannot shift
    // it unnoticed.
    EXPECT_EQ(int(ceScriptError), 4);
}

TEST(CaExprXML, WritesOneElementWithTwoBlanksBeforeEX)
{
    TCaExpr e;
    e.SetExpr(QStringLiteral("[A]<2 & \"x\"'"));
    e.SetValue(1.5);
    e.SetCalced(true);
    EXPECT_EQ(Written(e), QByteArray("<EXPR  EX=\"[A]&lt;2 &amp; &quot;x&quot;&apos;\" VL=\"1.5\" CA=\"T\"></EXPR>"));

    // Exponents are written short, "1E20" and "-1E-5", with no plus sign and no padding; NaN and
    // the infinities are written as words.
    const QPair<double, QByteArray> values[] = {
        {std::numeric_limits<double>::quiet_NaN(), "NAN"}, {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"}, {1e20, "1E20"}, {-0.00001, "-1E-5"}, {0, "0"}};
    for (const auto& [v, text] : values) {
        TCaExpr x;
        x.SetValue(v);
        EXPECT_EQ(Written(x), "<EXPR  EX=\"\" VL=\"" + text + "\" CA=\"F\"></EXPR>");
    }
}

TEST(CaExprXML, TextIsEncodedAsTheWriteModeAsks)
{
    TCaExpr e;
    e.SetExpr(QStringLiteral("[长度]*2"));
    e.SetValue(3000);
    const QString line = QStringLiteral("<EXPR  EX=\"[长度]*2\" VL=\"3000\" CA=\"F\"></EXPR>");
    EXPECT_EQ(Written(e), line.toUtf8());
    // The mode is global, so it is put back right after the one write, before the expectations
    // look at the bytes.
    const int oldMode = XMLWriteMode;
    XMLWriteMode = 0;
    const QByteArray ansi = Written(e);
    XMLWriteMode = oldMode;
    EXPECT_EQ(ansi, StringToAnsi(line));
    // Holds only because the name is Chinese; a plain ASCII text could not show the difference
    // between the modes.
    EXPECT_NE(ansi, line.toUtf8());
}

TEST(CaExprXML, ReadsTheThreeAttributesAsTheyStand)
{
    TExprHolder h;
    // Both expressions start in a state that reading must overwrite: First has a text, and Second
    // has a true flag that "Y" turns to false. "abc" is no number and reads as 0 without an error.
    h.First.SetExpr(QStringLiteral("old"));
    h.Second.SetCalced(true);
    SAXReadBytes("<Holder><EXPR EX=\".5*[A]\" VL=\"nan\" CA=\"true\"></EXPR>"
                 "<SNEP EX=\"1&lt;2\" VL=\"abc\" CA=\"Y\"/></Holder>",
                 &h);
    EXPECT_EQ(h.First.GetExpr(), QStringLiteral(".5*[A]"));   // not normalised
    // NaN is unequal even to itself, so EXPECT_EQ could not be used.
    EXPECT_TRUE(std::isnan(h.First.GetValue()));
    EXPECT_TRUE(h.First.GetCalced());
    EXPECT_EQ(h.Second.GetExpr(), QStringLiteral("1<2"));
    EXPECT_EQ(h.Second.GetValue(), 0);
    EXPECT_FALSE(h.Second.GetCalced());

    const QPair<QByteArray, double> values[] = {{"-Inf", -std::numeric_limits<double>::infinity()},
                                                {"INF", std::numeric_limits<double>::infinity()},
                                                {"1E-5", 1e-5},
                                                {"-2.5", -2.5}};
    for (const auto& [text, v] : values) {
        TExprHolder r;
        SAXReadBytes("<Holder><EXPR EX=\"\" VL=\"" + text + "\" CA=\"t\"/></Holder>", &r);
        EXPECT_EQ(r.First.GetValue(), v) << text.constData();
        EXPECT_TRUE(r.First.GetCalced());
    }
}

TEST(CaExprXML, WrittenExpressionReadsBack)
{
    TExprHolder h;
    // The tab matters: an XML parser turns a bare tab in an attribute into a blank, and only the
    // reference &#9; brings it back as a tab.
    h.First.SetExpr(QStringLiteral("_MAX([长度],\"a\"&'b')\t<>"));
    h.First.SetValue(std::numeric_limits<double>::quiet_NaN());
    h.First.SetCalced(true);
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    ASSERT_EQ(SaveToXMLStream(&h, &buf), 0);
    EXPECT_EQ(buf.data(), (QStringLiteral("<Holder><EXPR  EX=\"_MAX([长度],&quot;a&quot;&amp;&apos;b&apos;)&#9;&lt;&gt;\""
                                          " VL=\"NAN\" CA=\"T\"></EXPR></Holder>"))
                              .toUtf8());

    TExprHolder r;
    SAXReadBytes(buf.data(), &r);
    EXPECT_EQ(r.First.GetExpr(), h.First.GetExpr());
    EXPECT_TRUE(std::isnan(r.First.GetValue()));
    EXPECT_TRUE(r.First.GetCalced());
}

TEST(CaExprXML, MissingAttributeFailsTheRead)
{
    // The attributes have to be complete before anything is stored. In the third text EX and VL
    // are present and only CA is missing, yet text and value must both stay as they were.
    const QByteArray texts[] = {"<Holder><EXPR VL=\"1\" CA=\"T\"/></Holder>",
                                "<Holder><EXPR EX=\"1\" CA=\"T\"/></Holder>",
                                "<Holder><EXPR EX=\"1\" VL=\"1\"/></Holder>"};
    for (const QByteArray& text : texts) {
        TExprHolder h;
        h.First.SetExpr(QStringLiteral("keep"));
        h.First.SetValue(4);
        EXPECT_THROW(SAXReadBytes(text, &h), EXMLError) << text.constData();
        EXPECT_EQ(h.First.GetExpr(), QStringLiteral("keep"));
        EXPECT_EQ(h.First.GetValue(), 4);
    }
}

TEST(CaExprXML, PopsAtTheEndOfEveryExpressionElementName)
{
    TCaExpr e;
    // The end of any of these names hands control back to the owner, whatever the case of the
    // letters.
    for (const char* name : {"EXPR", "snep", "LExpr", "BEXPR", "hexpr", "ACOEF"}) {
        int pop = 0;
        EXPECT_EQ(e.EndElement(QString::fromLatin1(name), pop), 0);
        EXPECT_EQ(pop, 1) << name;
    }
    // Whole names are compared: "EXPRS" only begins like a known name, and "COEF" only ends like
    // one.
    for (const char* name : {"Holder", "EXPRS", "COEF", ""}) {
        int pop = 0;
        EXPECT_EQ(e.EndElement(QString::fromLatin1(name), pop), 0);
        EXPECT_EQ(pop, 0) << name;
    }
    // an element nested in an expression is skipped, and its end does not pop the expression
    TExprHolder h;
    SAXReadBytes("<Holder><EXPR EX=\"1\" VL=\"1\" CA=\"T\"><X/>text</EXPR><SNEP EX=\"2\" VL=\"2\" CA=\"F\"/></Holder>",
                 &h);
    EXPECT_EQ(h.First.GetExpr(), QStringLiteral("1"));
    EXPECT_EQ(h.Second.GetExpr(), QStringLiteral("2"));
}

TEST(CaExprXML, FailedWriteIsReported)
{
    TCaExpr e;
    e.SetExpr(QStringLiteral("1+2"));
    // Ten bytes reach just past "EX=", so the device refuses in the middle of the element.
    TLimitedDeviceForExpr full(10);
    EXPECT_EQ(e.WriteToStream(&full), -1);
    EXPECT_EQ(SaveToXMLStream(&e, &full), -1);

    // inside an owner of a project: the project learns of it, the owner goes on
    TTestProject prj;
    // The project takes ownership; the bare pointer is good as long as prj lives.
    auto* h = prj.AddNew(std::make_unique<TExprHolder>());
    // The owner's opening tag takes 8 bytes, which leaves 12 for the child, so the device fills up
    // inside the expression and not in the owner's own text.
    TLimitedDeviceForExpr part(20);
    EXPECT_EQ(SaveToXMLStream(h, &part), -1);
    EXPECT_EQ(prj.GetPrjStatus(), psError);
}

TEST(CaExprXML, OtherOperationsDoNothing)
{
    TCaExpr e;
    e.SetExpr(QStringLiteral("1"));
    TObject* child = nullptr;
    const TCaSAXAttributes attrs{{QStringLiteral("EX"), QStringLiteral("2")},
                                 {QStringLiteral("VL"), QStringLiteral("2")},
                                 {QStringLiteral("CA"), QStringLiteral("T")}};
    EXPECT_EQ(e.StartElement(QStringLiteral("EXPR"), attrs, child), 0);   // only the marker reads
    EXPECT_EQ(child, nullptr);
    EXPECT_EQ(e.GetExpr(), QStringLiteral("1"));
    EXPECT_EQ(e.Characters(QStringLiteral("EXPR"), QStringLiteral("x")), 0);
    EXPECT_EQ(e.ReadFromStream(nullptr), 0);
    EXPECT_EQ(e.ReadFromXMLNode(QDomElement()), 0);
    EXPECT_EQ(e.SaveToXMLNode(QDomElement()), 0);
    // The file operations answer -1, unlike the calls above, which do nothing and report 0.
    EXPECT_EQ(e.SaveToFile(QStringLiteral("x.xml")), -1);
    EXPECT_EQ(e.LoadFromFile(QStringLiteral("x.xml")), -1);
    EXPECT_EQ(e.GetExpr(), QStringLiteral("1"));
}

#include "CaExprTest.moc"
