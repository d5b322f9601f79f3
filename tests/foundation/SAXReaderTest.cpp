/*
 * Feeds XML to the event reader and checks which calls reach the objects that take the elements.
 * TRecorder writes the calls it gets to a shared log and answers with results, children and pop
 * actions set by the test, so the log can be compared with the expected order. Further tests read
 * real list objects from whole and damaged input. The last ones use TraceOf to compare parsing on
 * a separate thread with parsing on the caller's; the switch between the two is a shared setting
 * that has to be put back after use.
 */
#include "PersistTestItems.h"
#include "TestSupport.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/foundation/unMessageHook.h"
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>
#include <thread>

namespace {

// Records every event it gets; answers as told.
class TRecorder : public TObject, public IShSAXReader {
    CA_CLASS(TRecorder, TObject)
public:
    // The name in own is the element whose end tag makes the recorder ask to be popped. The log is
    // borrowed and must outlive the recorder; several recorders can share one, which shows the
    // order of calls across objects.
    explicit TRecorder(QString own, QStringList* log) : FOwn(std::move(own)), FLog(log) { }
    ~TRecorder() override
    {
        // The flag lets a test see that the reader deleted the object, which it could not ask the
        // object itself.
        if (Freed)
            *Freed = true;
    }

    // element name -> what StartElement answers / which child it returns
    QHash<QString, int> Results;
    // The children are not owned here. A name that is not in the table yields null, and the events
    // inside that element then stay with this object.
    QHash<QString, TObject*> Children;
    // 1 hands the events back to the parent and leaves the object alive; 2 frees it as well.
    int PopAction = 1;   // on the own end tag
    // Any value but 0 here or in CharsResult ends the whole read with EAbort.
    int EndResult = 0;
    int CharsResult = 0;
    bool* Freed = nullptr;

    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override
    {
        QString a;
        for (int i = 0; i < Attrs.GetLength(); ++i)
            a += QStringLiteral(" %1=%2").arg(Attrs.GetLocalName(i), Attrs.GetValue(i));
        // The call is logged before the answer is given, so a call that stops the read is still in
        // the log.
        FLog->append(FOwn + ":start " + Name + a);
        Child = Children.value(Name, nullptr);
        return Results.value(Name, 0);
    }
    int EndElement(const QString& Name, int& Pop) override
    {
        FLog->append(FOwn + ":end " + Name);
        // Pop is left alone for other names, so the end of a nested element does not take this
        // object off the stack.
        if (Name == FOwn)
            Pop = PopAction;
        return EndResult;
    }
    int Characters(const QString& Name, const QString& Text) override
    {
        FLog->append(FOwn + ":text " + Name + "=" + Text);
        return CharsResult;
    }

private:
    QString FOwn;
    QStringList* FLog;
};

// Collects the texts of message boxes for as long as it lives. The hook holds a pointer to this
// object, so the destructor must put the old hook back, and the object must not be copied or
// moved.
struct MessageCatcher {
    QStringList shown;
    TMessageBoxProc old;
    MessageCatcher()
    {
        old = SetMessageBoxProc([this](const QString& t, const QString&, TMsgBoxIcon) { shown << t; });
    }
    ~MessageCatcher() { SetMessageBoxProc(old); }
};

} // namespace

TEST(SAXReader, ChildGetsItsNestedElementsAndStacksEndEmpty)
{
    QStringList log;
    TRecorder root(QStringLiteral("Root"), &log);
    TRecorder child(QStringLiteral("Child"), &log);
    root.Children.insert(QStringLiteral("Child"), &child);
    TCaSAXHandler handler(&root);
    // The prefix x: is dropped from the name and the entities in the attribute arrive decoded. The
    // start of Child goes to Root, which supplies the new object; the end of Child goes to the
    // child, which then pops itself, so After is back with Root.
    const QByteArray xml = "<x:Root a=\"1\"><Child b=\"&lt;2&gt;\"><Inner/></Child><After/></x:Root>";
    TCaSAXReader(&handler).ParseBytes(xml.constData(), xml.size());
    EXPECT_EQ(log, QStringList({"Root:start Root a=1", "Root:start Child b=<2>", "Child:start Inner", "Child:end Inner",
                                "Child:end Child", "Root:start After", "Root:end After", "Root:end Root"}));
    EXPECT_EQ(handler.StackCount(), 0);
    EXPECT_EQ(handler.State().Count(), 0);
}

// Element names are shared from one event to the next: names that begin alike, that differ
// only in length, that carry a prefix, and more names than are shared all reach the object
// as the file spells them, also when they come again.
TEST(SAXReader, ElementNamesReachTheObjectAsWritten)
{
    QStringList names = {"A", "AB", "ABC", "B", "BA", "AB", "A", "p:AB", "q:r:ABC", "中文", "中"};
    // These 70 names exceed what is shared, and the line after the loop brings back early and late
    // ones to see that none is confused with another.
    for (int i = 0; i < 70; ++i)
        names << QStringLiteral("E%1").arg(i);
    names << "E3" << "E69" << "A" << "E68";
    QByteArray xml = "<Root>";
    QStringList expected = {"Root:start Root"};
    for (const QString& name : names) {
        xml += "<" + name.toUtf8() + "></" + name.toUtf8() + ">";
        // Without a colon lastIndexOf gives -1, so mid(0) keeps the whole name. For q:r:ABC the
        // cut comes after the last colon and leaves ABC.
        const QString local = name.mid(name.lastIndexOf(':') + 1);
        expected << "Root:start " + local << "Root:end " + local;
    }
    xml += "</Root>";
    expected << "Root:end Root";
    QStringList log;
    TRecorder root(QStringLiteral("Root"), &log);
    SAXReadBytes(xml, &root);
    EXPECT_EQ(log, expected);
}

TEST(SAXReader, PopActionTwoFreesTheChild)
{
    QStringList log;
    TRecorder root(QStringLiteral("Root"), &log);
    bool freed = false, kept = false;
    // This one must come from the heap because the reader deletes it. The other recorder lives on
    // the stack and keeps PopAction 1, so deleting it would be an error.
    auto* temp = new TRecorder(QStringLiteral("Temp"), &log);   // handed to the reader to free
    temp->PopAction = 2;
    temp->Freed = &freed;
    TRecorder owned(QStringLiteral("Owned"), &log);
    owned.Freed = &kept;
    root.Children.insert(QStringLiteral("Temp"), temp);
    root.Children.insert(QStringLiteral("Owned"), &owned);
    SAXReadBytes("<Root><Temp/><Owned/></Root>", &root);
    EXPECT_TRUE(freed);
    EXPECT_FALSE(kept);
    // The recorder is destroyed at the end of the test in any case; without this its destructor
    // would still write to the flag.
    owned.Freed = nullptr;
}

TEST(SAXReader, UnrecognisedElementIsReportedAndReadingGoesOn)
{
    MessageCatcher messages;
    QStringList log;
    TRecorder root(QStringLiteral("Root"), &log);
    // A result of 1 from StartElement means that the element is unknown to the object but
    // harmless: a message is shown and reading goes on. Deep answers 0, so the two Odd elements
    // give exactly two messages.
    root.Results.insert(QStringLiteral("Odd"), 1);
    SAXReadBytes("<Root><Odd><Deep/></Odd><Odd/><Fine/></Root>", &root);
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[0], QStringLiteral("标签\"Odd\"对TRecorder对象来说，是个不可识别标签。\r"
                                                "这不影响文件打开，但你应该增加对这种情况的考虑。"));
    // the element's content still goes to the same object, and the file is read to the end
    EXPECT_TRUE(log.contains("Root:start Deep"));
    EXPECT_EQ(log.last(), "Root:end Root");

    // Without a hook nothing is shown and nothing fails.
    const TMessageBoxProc none = SetMessageBoxProc({});
    log.clear();
    EXPECT_NO_THROW(SAXReadBytes("<Root><Odd/></Root>", &root));
    SetMessageBoxProc(none);
}

TEST(SAXReader, NonZeroResultsStopTheRead)
{
    struct Case { const char* what; int start; int end; int chars; };
    // Each case sets a single non-zero answer. From StartElement 1 is tolerated, so 2 and -1 are
    // tried there, while from EndElement even a 1 stops the read.
    const Case cases[] = {{"start 2", 2, 0, 0}, {"start -1", -1, 0, 0}, {"end", 0, 1, 0}, {"chars", 0, 0, 3}};
    for (const Case& c : cases) {
        QStringList log;
        TRecorder root(QStringLiteral("Root"), &log);
        root.Results.insert(QStringLiteral("Stop"), c.start);
        root.EndResult = c.end;
        root.CharsResult = c.chars;
        EXPECT_THROW(SAXReadBytes("<Root><Stop>text</Stop><Never/></Root>", &root), EAbort) << c.what;
        EXPECT_FALSE(log.contains("Root:start Never")) << c.what;
    }
}

TEST(SAXReader, CharacterDataIsCleanedAndJoined)
{
    QStringList log;
    TRecorder root(QStringLiteral("Root"), &log);
    // The text of A is all white space and causes no call. In B the parser turns &amp;lt; into
    // &lt;, and the reader decodes that once more to <; the line break at the end is removed and
    // the pieces come as one text. In C the element D splits the text, so 1 and 2 come in separate
    // calls, both under the name C.
    SAXReadBytes("<Root><A>\t\n\t</A><B>x&amp;lt;y&amp;amp;z &quot;q&quot;\r\n</B><C>1<D/>2</C></Root>", &root);
    const QStringList texts = log.filter(":text ");
    EXPECT_EQ(texts, QStringList({"Root:text B=x<y&z \"q\"", "Root:text C=1", "Root:text C=2"}));
}

TEST(SAXReader, ObjectWithoutReaderInterfaceGetsNothing)
{
    QStringList log;
    TRecorder root(QStringLiteral("Root"), &log);
    // A plain TObject becomes the current object but cannot take events, so X, the end of Mute and
    // the end of Root reach nobody. The stack of element names is still emptied, because it does
    // not depend on the object.
    TObject mute;
    root.Children.insert(QStringLiteral("Mute"), &mute);
    TCaSAXHandler handler(&root);
    const QByteArray xml = "<Root><Mute><X/></Mute></Root>";
    TCaSAXReader(&handler).ParseBytes(xml.constData(), xml.size());
    EXPECT_EQ(log, QStringList({"Root:start Root", "Root:start Mute"}));
    EXPECT_EQ(handler.Current(), &mute);   // it never asks to be popped
    EXPECT_EQ(handler.State().Count(), 0);
}

TEST(SAXReader, EventsAfterTheRootWasPoppedFail)
{
    QStringList log;
    // The recorder's own name is Inner, so the end of that element pops the one object there is,
    // and Next arrives with nobody to take it.
    TRecorder root(QStringLiteral("Inner"), &log);
    try {
        SAXReadBytes("<Outer><Inner/><Next/></Outer>", &root);
        FAIL() << "no error";
    } catch (const EXMLError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("TCaSAXHandler.StartElement"))) << e.what();
    }
    // Called directly, the handler raises EAssertionFailed on an empty stack. In the read above
    // the failure came out as EXMLError, with the name of the handler method in its text.
    TCaSAXHandler handler(&root);
    handler.EndElement(QStringLiteral("Inner"));
    EXPECT_THROW(handler.characters(QStringLiteral("x")), EAssertionFailed);
    EXPECT_THROW(handler.EndElement(QStringLiteral("x")), EAssertionFailed);
}

TEST(SAXReader, UnknownAndNestedUnknownElementsAreSkipped)
{
    // The class names in the Class attributes have to be registered first, or the two good items
    // could not be created either.
    RegisterPersistTestClasses();
    TTestProject prj;
    auto* list = prj.AddNew(std::make_unique<TPersistList>());
    // Unknown content stands in three places: inside a known item, as a nested element with text
    // beside the items, and as an item of an unregistered class. None of them may add an item or
    // disturb the items that follow.
    SAXReadBytes("<List Class=\"TPersistList\" ID=\"9\" Code=\"L\" Name=\"\">"
                 "<Item Class=\"TPersistItem\" ID=\"10\" Code=\"a\" Name=\"\" V=\"1\"><Extra x=\"1\"/></Item>"
                 "<Future v=\"2\"><Deeper><Deepest/>text</Deeper></Future>"
                 "<Item Class=\"TUnknownClass\" ID=\"11\" Code=\"?\" Name=\"\" V=\"1\"></Item>"
                 "<Item Class=\"TPersistItem\" ID=\"12\" Code=\"b\" Name=\"\" V=\"2\"></Item>"
                 "</List>",
                 list);
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(dynamic_cast<TCaBaseItem*>(list->GetItem(0))->GetCode(), "a");
    EXPECT_EQ(dynamic_cast<TCaBaseItem*>(list->GetItem(1))->GetCode(), "b");
    EXPECT_EQ(list->GetCode(), "L");
}

TEST(SAXReader, DamagedFilesGiveAClearErrorAndKeepWhatWasRead)
{
    RegisterPersistTestClasses();
    QTemporaryDir dir;
    const QByteArray whole = "<List Class=\"TPersistList\" ID=\"9\" Code=\"L\" Name=\"\">"
                             "<Item Class=\"TPersistItem\" ID=\"10\" Code=\"a\" Name=\"\" V=\"1\"></Item>"
                             "<Item Class=\"TPersistItem\" ID=\"11\" Code=\"b\" Name=\"\" V=\"2\"></Item>"
                             "<Item Class=\"TPersistItem\" ID=\"12\" Code=\"c\" Name=\"\" V=\"3\"></Item></List>";
    struct Case { const char* what; QByteArray bytes; int itemsRead; const char* inMessage; };
    // Cutting 40 bytes ends the file at ID="1 inside the third item's tag, so two items are
    // complete; the next case ends at ID= in the second item and leaves one. The cause is looked
    // for as a part of the message, since the parser's own wording may vary.
    const Case cases[] = {
        {"truncated", whole.left(whole.size() - 40), 2, "XML"},
        {"cut in a tag", whole.left(whole.indexOf("ID=\"11\"") + 3), 1, "XML"},
        {"mismatched tag", QByteArray(whole).replace("</Item></List>", "</Itm></List>"), 2, "XML"},
        {"missing attribute", QByteArray(whole).replace("Code=\"b\" ", ""), 1, "缺少属性\"Code\""},
        {"empty file", QByteArray(), 0, "XML"},
        {"garbage", QByteArray("\x01\x02\x03 not xml"), 0, "XML"},
    };
    for (const Case& c : cases) {
        const QString file = dir.filePath(QStringLiteral("%1.xml").arg(QString::fromLatin1(c.what)));
        testsupport::WriteFileBytes(file, c.bytes);
        TTestProject prj;
        auto* list = prj.AddNew(std::make_unique<TPersistList>());
        try {
            SAXReadFile(file, list);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EXMLError& e) {
            EXPECT_TRUE(e.Message().contains(file)) << c.what << ": " << e.what();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("第1行"))) << c.what << ": " << e.what();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.inMessage))) << c.what << ": " << e.what();
        }
        // items of the complete elements before the damage stay in the list
        int complete = 0;
        // An item whose reading failed may already be in the list without a code, so those are not
        // counted. The check asks for at least itemsRead, because the item at the damage may have
        // its code already, as with the wrong end tag.
        for (int i = 0; i < list->Count(); ++i)
            if (!dynamic_cast<TCaBaseItem*>(list->GetItem(i))->GetCode().isEmpty())
                ++complete;
        EXPECT_GE(complete, c.itemsRead) << c.what;
    }
    // A missing file is reported as EXMLError even when no object is given.
    EXPECT_THROW(SAXReadFile(dir.filePath(QStringLiteral("missing.xml")), nullptr), EXMLError);
}

TEST(SAXReader, AttributesByName)
{
    const TCaSAXAttributes attrs{{QStringLiteral("ID"), QStringLiteral("5")}, {QStringLiteral("名"), QStringLiteral("值")}};
    EXPECT_EQ(attrs.GetLength(), 2);
    EXPECT_EQ(attrs.GetValueFromName("ID"), "5");
    EXPECT_EQ(attrs.GetValueFromName(QStringLiteral("名")), QStringLiteral("值"));
    EXPECT_THROW(attrs.GetValueFromName("id"), EXMLError);   // names are exact
    EXPECT_NO_THROW(attrs.RequireValue("ID"));
    try {
        attrs.RequireValue("id");
        ADD_FAILURE() << "a missing attribute is required";
    } catch (const EXMLError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("缺少属性\"id\""));
    }
    // When the name is missing, the output value stays as it was, so a caller can put its default
    // there beforehand.
    QString v = "kept";
    EXPECT_FALSE(attrs.TryGetValueFromName("Code", v));
    EXPECT_EQ(v, "kept");
    EXPECT_EQ(attrs.ValueFromNameDef("Code", "def"), "def");
    EXPECT_EQ(attrs.GetLocalName(1), QStringLiteral("名"));
    // An index past the end gives an empty string, not an error.
    EXPECT_EQ(attrs.GetValue(2), QString());
    EXPECT_EQ(TCaSAXAttributes().GetLength(), 0);
}

// Values are read many times over from files, and short ones are shared between reads:
// whichever came before, every value reads as its own bytes do.
TEST(SAXReader, AttributeValuesReadAsTheirBytesWhateverCameBefore)
{
    // The last three lie around 16: 16 and 17 bytes of x, and one of 16 characters that takes 17
    // bytes because é needs two in UTF-8. A limit that mixed up bytes and characters would show
    // here.
    std::vector<QByteArray> values {"", "F", "T", "0", "1", "m", "工程量", "是否超高", "否",
                                    QByteArray(16, 'x'), QByteArray(17, 'x'), QByteArray(15, 'x') + "é"};
    // 7919 and 100003 have no common factor, so the 2000 numbers all differ, and the product stays
    // well within an int. For i = 1 the value is 7919, for i = 3 it is 23757mm.
    for (int i = 0; i < 2000; ++i)   // far more than are shared, so that they meet in their places
        values.push_back(QByteArray::number(i * 7919 % 100003) + (i % 3 ? "" : "mm"));
    const auto readAll = [&values](int round) {
        for (size_t k = 0; k < values.size(); ++k) {
            // There are 2012 values, and 37 shares no factor with 2012, so each round visits every
            // value once in a scattered order; round shifts the start by 11. When values are
            // added, their number must not become a multiple of 37.
            const QByteArray& bytes = values[(k * 37 + size_t(round) * 11) % values.size()];
            // The same form in which expat passes attributes: names and values in turn, closed by
            // a null pointer.
            const char* atts[] = {"V", bytes.constData(), nullptr};
            const TCaSAXAttributes attrs(atts);
            const QString expected = QString::fromUtf8(bytes.constData());
            QString got = attrs.GetValueFromName("V");
            ASSERT_EQ(got, expected) << bytes.constData();
            // Qt treats a null string and an empty one as equal, so this difference needs a check
            // of its own.
            ASSERT_EQ(got.isNull(), expected.isNull());
            QString tried;
            ASSERT_TRUE(attrs.TryGetValueFromName("V", tried));
            ASSERT_EQ(tried, expected);
            ASSERT_EQ(attrs.ValueFromNameDef("V", "def"), expected);
            // A changed copy is the caller's own.
            got.append(u'!');
            ASSERT_EQ(attrs.GetValueFromName("V"), expected);
        }
    };
    for (int round = 0; round < 3; ++round)
        readAll(round);
    // The thread is joined at once, so the rounds do not overlap. This tests that a thread which
    // has read nothing before gets the same values.
    std::thread other([&readAll] { readAll(5); });
    other.join();
}

TEST(SAXReader, StringStack)
{
    TCaStringStack s;
    // On an empty stack Pop answers with an empty string, while Peek raises EAbort.
    EXPECT_EQ(s.Pop(), "");
    EXPECT_THROW(s.Peek(), EAbort);
    EXPECT_EQ(s.Push("a"), "a");
    s.Push("b");
    EXPECT_EQ(s.Peek(), "b");
    EXPECT_EQ(s.Count(), 2);
    EXPECT_EQ(s.Pop(), "b");
    s.Clear();
    EXPECT_EQ(s.Count(), 0);
}

TEST(SAXReader, StreamsAreReadFromTheirPosition)
{
    QStringList log;
    TRecorder root(QStringLiteral("Root"), &log);
    QByteArray bytes = "garbage<Root><A/></Root>";
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadOnly);
    // Skips the 7 bytes of "garbage". A reader that went back to the start of the stream would
    // fail on them and not log the 4 events.
    buf.seek(7);
    SAXReadStream(&buf, &root);
    EXPECT_EQ(log.size(), 4);
}

TEST(SAXReader, EveryCutAndDamagedByteFailsCleanly)
{
    RegisterPersistTestClasses();
    TTestProject src;
    auto* list = src.AddNew(std::make_unique<TPersistList>());
    // The quote, the < and the & in the codes below force escapes into the saved file, so some of
    // the cuts and replaced bytes fall inside an entity.
    list->SetName(QStringLiteral("名\"<"));
    for (int i = 0; i < 3; ++i) {
        auto* item = AddNewTo(list, std::make_unique<TPersistItem>());
        item->SetCode(QStringLiteral("c%1&").arg(i));
        item->SetValue(i * 1.5);
    }
    AddNewTo(AddNewTo(list, std::make_unique<TPersistList>()), std::make_unique<TPersistItem>());
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    ASSERT_EQ(SaveToXMLStream(list, &buf), 0);
    const QByteArray whole = buf.data();

    // Answers 0 for a complete read, 1 for EXMLError and 2 for EAbort; an exception of another
    // type would leave the lambda and fail the test. Each call has a project of its own, so
    // nothing from a damaged read is carried into the next.
    auto readInto = [](const QByteArray& bytes) {
        TTestProject prj;
        auto* target = prj.AddNew(std::make_unique<TPersistList>());
        prj.SetPrjStatus(psLoading);
        try {
            SAXReadBytes(bytes, target);
            return 0;
        } catch (const EXMLError& e) {
            EXPECT_FALSE(e.Message().isEmpty());
            return 1;
        } catch (const EAbort&) {
            return 2;
        }
    };
    EXPECT_EQ(readInto(whole), 0);
    int failed = 0;
    // Covers every beginning of the file, from no bytes to all but the last one. Each must end in
    // EXMLError; a silent success or an EAbort would make the count fall short.
    for (qsizetype cut = 0; cut < whole.size(); ++cut)
        failed += readInto(whole.left(cut)) == 1;
    EXPECT_EQ(failed, whole.size());   // every cut file is reported
    for (qsizetype at = 0; at < whole.size(); ++at)
        for (char c : {'<', '>', '"', '&', '/', '\0', '\xFF'}) {
            QByteArray bad = whole;
            bad[at] = c;
            // The result is ignored on purpose: some replacements leave valid XML, for example
            // when the new byte equals the old one.
            readInto(bad);   // must neither crash nor leak
        }
}

namespace {

// Raises a reading error at the element named "boom", after logging it.
class TFailingRecorder : public TRecorder {
public:
    using TRecorder::TRecorder;
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override
    {
        // The base class logs first, so the trace also holds the call that raised the error and
        // both parsing paths must have come just as far.
        const int result = TRecorder::StartElement(Name, Attrs, Child);
        if (Name == QStringLiteral("boom"))
            throw EXMLError(QStringLiteral("坏元素"));
        return result;
    }
    int Characters(const QString& Name, const QString& Text) override
    {
        const int result = TRecorder::Characters(Name, Text);
        if (Text.contains(QStringLiteral("boom")))
            throw EXMLError(QStringLiteral("坏文字"));
        return result;
    }
};

// Every handler call of one read and how it ended.
struct TReadTrace {
    QStringList Log;
    QString Ending;
    bool operator==(const TReadTrace& o) const { return Log == o.Log && Ending == o.Ending; }
};

// Runs one read with the given threshold and records how it ended. A threshold of 0 sends any
// input to a separate thread, and the largest value keeps it on the caller's. The old threshold is
// put back before returning, because later reads use the same setting.
TReadTrace TraceOf(const QByteArray& Bytes, qsizetype ThreadFrom, bool FromFile = false)
{
    const qsizetype old = SetThreadedParseFrom(ThreadFrom);
    TReadTrace trace;
    TFailingRecorder root(QStringLiteral("Root"), &trace.Log);
    root.Results.insert(QStringLiteral("stop"), -1);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("读.xml"));
    try {
        if (FromFile) {
            testsupport::WriteFileBytes(file, Bytes);
            SAXReadFile(file, &root);
        } else {
            SAXReadBytes(Bytes, &root);
        }
        trace.Ending = QStringLiteral("read");
    } catch (const EXMLError& e) {
        trace.Ending = e.Message();
        // Each call has its own temporary folder, so the path differs from one run to the next; it
        // is replaced to make the messages comparable.
        trace.Ending.replace(file, QStringLiteral("FILE"));
    } catch (const EAbort&) {
        trace.Ending = QStringLiteral("abort");
    }
    SetThreadedParseFrom(old);
    return trace;
}

constexpr int kElements = 8000;

// A document of many elements over several lines, so that a read on its own thread sends
// them in several batches.
QByteArray LongDocument(int Elements, const QByteArray& At, qsizetype Where)
{
    // The same element count gives the same bytes each time, so a position measured in a plain
    // document is valid for inserting At into another. Every third element has text, starting with
    // element 0. The line breaks between elements are white space and cause no handler call.
    QByteArray doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Root>";
    for (int i = 0; i < Elements; ++i) {
        doc += "<Item ID=\"" + QByteArray::number(i) + "\" 名=\"值&amp;" + QByteArray::number(i % 7) + "\">";
        if (i % 3 == 0)
            doc += "text &lt;" + QByteArray::number(i) + "&gt;\n  more";
        doc += "</Item>";
        if (i % 50 == 0)
            doc += "\n";
    }
    doc += "</Root>";
    if (!At.isEmpty())
        doc.insert(Where, At);
    return doc;
}

} // namespace

// Large inputs are parsed on a thread of their own while the handler runs on the caller's:
// the handler must get the same calls in the same order, and a read must end with the same
// error at the same line and column, as when expat runs on the caller's thread.
TEST(SAXReader, AReadOnItsOwnThreadGivesTheHandlerWhatAReadOnTheCallersThreadGives)
{
    const QByteArray plain = LongDocument(kElements, {}, 0);
    // Counted back 500 bytes, late falls right behind the start tag of item 7989, where text or an
    // element may stand. A change to kElements or to the layout of LongDocument can move it into
    // the middle of a tag, and <boom/> would then be a syntax error instead of a handler error.
    const qsizetype late = plain.size() - 500, early = plain.indexOf("<Item ID=\"3\"");
    // Adding 4 places the insertion directly after "more", so that boom arrives as part of a text
    // and Characters raises the error.
    const qsizetype lateText = plain.lastIndexOf("more</Item>") + 4;
    struct Case {
        const char* What;
        QByteArray Bytes;
    };
    // In the case with a handler error followed by malformed text, a parser running ahead may meet
    // the syntax error before the handler reaches boom. The handler's error comes first in the
    // document and has to win, as it does on the caller's thread.
    const Case cases[] = {
        {"whole", plain},
        {"tiny", "<Root a=\"1\">x<A/>y</Root>"},
        {"malformed late", LongDocument(kElements, "<", late)},
        {"malformed early", LongDocument(kElements, "</Bad>", early)},
        {"cut", plain.left(plain.size() - 3)},
        {"handler error late", LongDocument(kElements, "<boom/>", late)},
        {"handler error early", LongDocument(kElements, "<boom/>", early)},
        {"handler error, then malformed", LongDocument(kElements, "<boom/><<", late)},
        {"handler error in text", LongDocument(kElements, "boom", lateText)},
        {"handler stops", LongDocument(kElements, "<stop/>", late)},
        {"too deep", "<Root>" + QByteArray("<D>").repeated(2000) + QByteArray("</D>").repeated(2000) + "</Root>"},
        {"code page 936", QByteArray("<?xml version=\"1.0\" encoding=\"GB2312\"?><Root n=\"\xD6\xD0\">\xCE\xC4</Root>")},
        {"empty", QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const TReadTrace onCaller = TraceOf(c.Bytes, std::numeric_limits<qsizetype>::max());
        // Guards against an empty comparison: two traces without any call would be equal and prove
        // nothing.
        EXPECT_FALSE(onCaller.Log.isEmpty() && !c.Bytes.isEmpty());
        const TReadTrace onThread = TraceOf(c.Bytes, 0);
        // Ending and log size are compared apart from the whole trace, because a failure then
        // shows the two messages or counts, while the last check gives just true or false.
        EXPECT_EQ(onThread.Ending.toStdString(), onCaller.Ending.toStdString());
        EXPECT_EQ(onThread.Log.size(), onCaller.Log.size());
        EXPECT_TRUE(onThread == onCaller);
        // A file is read whole and parsed the same way.
        EXPECT_TRUE(TraceOf(c.Bytes, 0, true) == TraceOf(c.Bytes, std::numeric_limits<qsizetype>::max(), true));
    }
    // The cases show what they are meant to.
    EXPECT_EQ(TraceOf(plain, 0).Ending, QStringLiteral("read"));
    // Start and end of Root, two calls for each element and one text for every third, rounded up:
    // 2 + 16000 + 2667 = 18669.
    EXPECT_EQ(TraceOf(plain, 0).Log.size(), 2 + kElements * 2 + (kElements + 2) / 3);
    EXPECT_TRUE(TraceOf(LongDocument(kElements, "<", late), 0).Ending.contains(QStringLiteral("XML格式错误")));
    EXPECT_TRUE(TraceOf(LongDocument(kElements, "<boom/>", late), 0).Ending.contains(QStringLiteral("坏元素")));
    EXPECT_EQ(TraceOf(LongDocument(kElements, "<stop/>", late), 0).Ending, QStringLiteral("abort"));
    EXPECT_TRUE(TraceOf(LongDocument(kElements, "boom", lateText), 0).Ending.contains(QStringLiteral("坏文字")));
    EXPECT_TRUE(TraceOf(LongDocument(kElements, "<", late), 0, true).Ending.startsWith(QStringLiteral("读取文件\"FILE\"失败")));
}

// A handler may read another document while it is being read itself, on either path.
TEST(SAXReader, AHandlerReadsAnotherDocumentDuringARead)
{
    class TNesting : public TRecorder {
    public:
        using TRecorder::TRecorder;
        QStringList InnerLog;
        int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override
        {
            // The inner read gets a plain TRecorder, so its own item 7 does not start yet another
            // read. Attrs is used again after the inner read, so the attributes of the outer
            // element have to survive it.
            if (Name == QStringLiteral("Item") && Attrs.GetValueFromName("ID") == QStringLiteral("7")) {
                TRecorder inner(QStringLiteral("Root"), &InnerLog);
                SAXReadBytes(LongDocument(3000, {}, 0), &inner);
            }
            return TRecorder::StartElement(Name, Attrs, Child);
        }
    };
    // With the threshold at 0 both the outer and the inner read parse on threads of their own.
    const qsizetype old = SetThreadedParseFrom(0);
    QStringList log;
    TNesting root(QStringLiteral("Root"), &log);
    SAXReadBytes(LongDocument(kElements, {}, 0), &root);
    SetThreadedParseFrom(old);
    EXPECT_EQ(log.size(), 2 + kElements * 2 + (kElements + 2) / 3);
    // For 3000 elements this is 2 + 6000 + 1000 = 7002 calls. The outer count above must not
    // change through the read in between.
    EXPECT_EQ(root.InnerLog.size(), 2 + 3000 * 2 + 1000);
}
