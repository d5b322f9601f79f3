/*
 * Turns XML from a file, a device or memory into calls on objects that read themselves. expat
 * finds the tags and text; TSAXDispatch shortens the names, limits the depth and keeps the first
 * failure; TCaSAXHandler passes events to the object on top of its stack, which may put a child
 * there. Large files and byte blocks are parsed on a second thread when the machine has several
 * cores, but the objects are still called on the caller's thread. Exceptions are stored inside
 * expat's callbacks and raised after expat has returned. One table of code page 936 serves both
 * expat and the strict decoder.
 */
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QFile>
#include <QIODevice>
#include <QStringDecoder>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <QScopeGuard>
#include <cstring>
#include <exception>
#include <expat.h>
#include <string>
#include <string_view>

// The reference points into the list, so it holds only until the next push or pop.
const QString& TCaStringStack::Push(const QString& Text)
{
    FList.append(Text);
    return FList.last();
}

// An empty stack gives an empty string here, while Peek raises EAbort on one.
QString TCaStringStack::Pop() { return FList.isEmpty() ? QString() : FList.takeLast(); }

QString TCaStringStack::Peek() const
{
    if (FList.isEmpty())
        throw EAbort();
    return FList.last();
}

// The root lies at the bottom of the stack, so the document's outermost tag reaches it as a
// StartElement call.
TCaSAXHandler::TCaSAXHandler(TObject* ARoot)
{
    FStack.reserve(16);
    FStack.push_back({ARoot, Supports<IShSAXReader>(ARoot)});
}

QString UnknownElementMessage(const QString& ElementName, const QString& ClassName)
{
    return QStringLiteral("标签\"%1\"对%2对象来说，是个不可识别标签。\r这不影响文件打开，但你应该增加对这种情况的考虑。")
        .arg(ElementName, ClassName);
}

void TCaSAXHandler::StartElement(const QString& LocalName, const TCaSAXAttributes& Attrs)
{
    if (FStack.empty())
        throw EAssertionFailed(QStringLiteral("代码编写错误\r位置：调用TCaSAXHandler.StartElement处;\r"
                                              "说明：解析文档前，必须调用TCaSAXHandler.Create以确保对象栈不为空;"));
    // Pushed before the reader is checked, because EndElement pops a name whether or not there was
    // a reader; returning first would put the names out of step with the tags.
    FState.Push(LocalName);
    const TEntry top = FStack.back();
    if (!top.Reader)
        return;
    TObject* child = nullptr;
    const int result = top.Reader->StartElement(LocalName, Attrs, child);
    // 0 accepts the element: a child given back becomes the reader of what is inside it, and
    // without a child the same object reads on, end tag included. 1 shows a message and carries on
    // with the same object on top. Any other answer ends the read with EAbort.
    if (result == 0) {
        if (child)
            FStack.push_back({child, Supports<IShSAXReader>(child)});
    } else if (result == 1) {
        ShowMessageBox(UnknownElementMessage(LocalName, top.Obj ? top.Obj->ClassName() : QString()), QString(),
                       mbiInformation);
    } else {
        throw EAbort();
    }
}

void TCaSAXHandler::EndElement(const QString& LocalName)
{
    if (FStack.empty())
        throw EAssertionFailed(QStringLiteral("代码编写错误\r位置：调用TCaSAXHandler.EndElement处;\r"
                                              "说明：文档尚未解析完，对象栈就变空了，可能有问题;"));
    // Copied out of the stack, because pop_back destroys the entry while top.Obj is still needed
    // for the delete.
    const TEntry top = FStack.back();
    if (top.Reader) {
        int pop = 0;
        if (top.Reader->EndElement(LocalName, pop) != 0)
            throw EAbort();
        // 0 leaves the object on top, as when the end tag closes an element it read itself; 1
        // takes it off the stack and leaves it alive.
        if (pop == 1) {
            FStack.pop_back();
        } else if (pop == 2) {
            FStack.pop_back();
            delete top.Obj;   // handed to the reader to free
        }
    }
    FState.Pop();
}

// Tabs and line feeds are dropped wherever they stand, and text made of nothing else does not
// reach the object. Spaces are kept, so a run of indenting spaces does.
void TCaSAXHandler::characters(const QString& Chars)
{
    if (FStack.empty())
        throw EAssertionFailed(QStringLiteral("代码编写错误\r位置：调用TCaSAXHandler.characters处;\r"
                                              "说明：文档尚未解析完，对象栈就变空了，可能有问题;"));
    QString text = Chars;
    text.remove(QLatin1Char('\t'));
    text.remove(QLatin1Char('\n'));
    if (text.contains(QLatin1Char('&'))) {
        text.replace(QLatin1String("&quot;"), QLatin1String("\""));
        text.replace(QLatin1String("&lt;"), QLatin1String("<"));
        text.replace(QLatin1String("&gt;"), QLatin1String(">"));
        // Replaced last, so that one level of escaping is resolved: "&amp;lt;" becomes "&lt;".
        // Done first, it would go on to become "<".
        text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    }
    if (text.isEmpty())
        return;
    const TEntry top = FStack.back();
    // Peek gives the innermost open element, so text that follows a closed child counts for the
    // parent again.
    if (top.Reader && top.Reader->Characters(FState.Peek(), text) != 0)
        throw EAbort();
}

namespace {

// expat reads UTF-8, UTF-16 and Latin-1 itself; the settings and rule files of the program
// declare GB2312 (written as code page 936). Code page 936 is one byte for ASCII and two
// bytes for everything else, lead bytes 0x81-0xFE, which expat's table of lead bytes can
// describe; the two-byte characters are decoded from a table built once.
bool IsCodePage936Name(const XML_Char* name)
{
    const QString given = QString::fromUtf8(name);
    // GB2312 is a subset of code page 936, so one table serves all these names.
    for (const char* known : {"GB2312", "GBK", "CP936", "MS936", "WINDOWS-936", "CSGB2312", "X-GBK"})
        if (SameText(given, QLatin1String(known)))
            return true;
    return false;
}

struct TCodePage936Table {
    // [lead - 0x81][trail]: the character, or 0 for a sequence the code page does not hold.
    std::array<std::array<char16_t, 256>, 126> Chars {};

    TCodePage936Table()
    {
        // Stateless, so that a bad pair leaves nothing behind that would spoil the next one.
        QStringDecoder gbk("GBK", QStringDecoder::Flag::Stateless);
        for (int lead = 0x81; lead <= 0xFE; ++lead)
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                const char pair[2] = {char(lead), char(trail)};
                const QString s = gbk.decode(QByteArrayView(pair, 2));
                // A pair that does not decode to exactly one UTF-16 unit keeps its 0.
                if (s.size() == 1 && s[0] != QChar::ReplacementCharacter)
                    Chars[size_t(lead - 0x81)][size_t(trail)] = s[0].unicode();
            }
    }

    static const TCodePage936Table& Instance()
    {
        // A local static is built by the first caller while others wait. That matters because the
        // first to ask may be a parser's thread. The table is only read afterwards and needs no
        // lock.
        static const TCodePage936Table table;
        return table;
    }
};

// expat calls this for bytes mapped to -2, so lead lies in 0x81 to 0xFE and the first index in 0
// to 125. The bytes C4 E3 read Chars[0x43][0xE3], which is U+4F60. The answer -1 makes expat
// report malformed input.
int XMLCALL ConvertCodePage936(void* data, const char* s)
{
    const auto* table = static_cast<const TCodePage936Table*>(data);
    const auto lead = static_cast<unsigned char>(s[0]);
    const auto trail = static_cast<unsigned char>(s[1]);
    const char16_t c = table->Chars[size_t(lead - 0x81)][trail];
    return c ? int(c) : -1;
}

int XMLCALL UnknownEncoding(void*, const XML_Char* name, XML_Encoding* info)
{
    // The error status makes expat end the parse with its unknown-encoding error.
    if (!IsCodePage936Name(name))
        return XML_STATUS_ERROR;
    for (int b = 0; b < 0x80; ++b)
        info->map[b] = b;
    info->map[0x80] = 0x20AC;   // the euro sign of code page 936
    // -2 announces a two-byte sequence, for which expat calls convert; -1 below marks a byte that
    // cannot begin a character.
    for (int b = 0x81; b <= 0xFE; ++b)
        info->map[b] = -2;
    info->map[0xFF] = -1;
    info->data = const_cast<TCodePage936Table*>(&TCodePage936Table::Instance());
    info->convert = &ConvertCodePage936;
    // The table is static, so there is nothing to free after a parse.
    info->release = nullptr;
    return XML_STATUS_OK;
}

// expat counts lines from 1 but columns from 0, hence the one added.
QString WhereText(quint64 Line, quint64 Column) { return QStringLiteral("第%1行第%2列").arg(Line).arg(Column + 1); }

QString WhereOf(XML_Parser Parser)
{
    return WhereText(quint64(XML_GetCurrentLineNumber(Parser)), quint64(XML_GetCurrentColumnNumber(Parser)));
}

QString ParserErrorText(XML_Parser Parser, const QString& Prefix)
{
    return Prefix + QStringLiteral("：") + WhereOf(Parser) +
           QStringLiteral("，XML格式错误（%1）").arg(QString::fromLatin1(XML_ErrorString(XML_GetErrorCode(Parser))));
}

// Parses the whole of the bytes (expat takes int lengths) while Go answers true for each
// piece's status.
template <class TGo> void ParseWhole(XML_Parser Parser, const char* Data, qsizetype Len, TGo&& Go)
{
    for (;;) {
        // 2.5 GiB would go in as pieces of 1, 1 and 0.5 GiB, with only the final one marked last.
        // A Len of 0 still makes one empty last call, so that expat can report the missing
        // document.
        const int chunk = int(std::min<qsizetype>(Len, 1 << 30));
        const bool last = chunk == Len;
        if (!Go(XML_Parse(Parser, Data, chunk, last)) || last)
            return;
        Data += chunk;
        Len -= chunk;
    }
}

// The caller owns the parser and has to free it with XML_ParserFree.
XML_Parser NewParser(void* UserData)
{
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser)
        throw std::bad_alloc();
    XML_SetUserData(parser, UserData);
    XML_SetUnknownEncodingHandler(parser, &UnknownEncoding, nullptr);
    return parser;
}

// What a parse hands to its handler, wherever expat runs: shared element names, the depth
// limit, and the first failure, kept to be raised when the parse ends. After a failure
// nothing more is handed over. Where gives the position of the event for the message.
class TSAXDispatch {
public:
    TSAXDispatch(TCaSAXHandler* handler, QString source) : FHandler(handler), FSource(std::move(source)) { }

    bool Stopped() const { return FStopped; }

    QString Prefix() const
    {
        return FSource.isEmpty() ? QStringLiteral("读取XML数据失败") : QStringLiteral("读取文件\"%1\"失败").arg(FSource);
    }

    template <class TWhere> void Start(const char* name, const char* const* atts, const TWhere& where)
    {
        if (FStopped)
            return;
        try {
            // Counted before the handler is called, so an element one level too deep does not
            // reach it.
            if (++FDepth > MaxXMLElementDepth)
                throw EXMLError(XMLTooDeepMessage());
            const TCaSAXAttributes attrs(atts);
            FHandler->StartElement(NameOf(name), attrs);
        } catch (...) {
            // The position is asked for only on failure, so that ordinary events do not pay for
            // building its text.
            Fail(where() + ElementText(name));
        }
    }

    template <class TWhere> void End(const char* name, const TWhere& where)
    {
        if (FStopped)
            return;
        try {
            --FDepth;
            FHandler->EndElement(NameOf(name));
        } catch (...) {
            Fail(where() + ElementText(name));
        }
    }

    template <class TWhere> void Text(QByteArrayView utf8, const TWhere& where)
    {
        if (FStopped || utf8.isEmpty())
            return;
        try {
            FHandler->characters(QString::fromUtf8(utf8));
        } catch (...) {
            Fail(where());
        }
    }

    // The handler's failure as the reader raises it, if there was one.
    void RaiseFailure()
    {
        // Clearing the stored error first means it is raised once. EAbort and bad_alloc keep their
        // type, so callers can still tell them from a bad file; ECaException and other standard
        // exceptions become an EXMLError that names the source, the position and the element.
        if (!FError)
            return;
        const std::exception_ptr e = FError;
        FError = nullptr;
        try {
            std::rethrow_exception(e);
        } catch (const EAbort&) {
            throw;
        } catch (const ECaException& ex) {
            throw EXMLError(Prefix() + QStringLiteral("：") + FErrorWhere + QStringLiteral("，") + ex.Message());
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& ex) {
            throw EXMLError(Prefix() + QStringLiteral("：") + FErrorWhere + QStringLiteral("，") +
                            QString::fromLocal8Bit(ex.what()));
        }
    }

private:
    // The element of a failed event, for the message: the user finds it in the file by it.
    static QString ElementText(const char* name) { return QStringLiteral("，元素 ") + QString::fromUtf8(name); }

    void Fail(QString where)
    {
        // Has to run inside a catch block, where current_exception has something to give.
        FError = std::current_exception();
        FErrorWhere = std::move(where);
        FStopped = true;
    }

    // The local name, held until the next call.
    const QString& NameOf(const char* qname)
    {
        const char* local = qname;
        size_t len = 0;
        for (const char* p = qname; *p; ++p)
            if (*p == ':') {
                // A colon starts the name afresh, so "x:Item" gives "Item" with length 4.
                local = p + 1;
                len = 0;
            } else {
                ++len;
            }
        const std::string_view raw(local, len);
        // A file uses a few element names over and over, in the same order: each is converted
        // once and shared, and the name that followed the last one the time before is tried
        // first, then the last one itself (an end tag mostly repeats its start tag).
        size_t at = NoName;
        const size_t guess = FLast < FNames.size() ? FNames[FLast].Next : NoName;
        if (guess < FNames.size() && FNames[guess].Raw == raw)
            at = guess;
        else if (FLast < FNames.size() && FNames[FLast].Raw == raw)
            at = FLast;
        else
            for (size_t i = 0; i < FNames.size() && at == NoName; ++i)
                if (FNames[i].Raw == raw)
                    at = i;
        if (at == NoName) {
            QString name = QString::fromUtf8(local, qsizetype(len));
            // Once the table is full, a new name is converted on each call and FLast stays as it
            // was. This bounds both the memory and the linear search at 64 names.
            if (FNames.size() >= MaxNames) {
                FOtherName = std::move(name);
                return FOtherName;
            }
            FNames.push_back({std::string(raw), std::move(name), NoName});
            at = FNames.size() - 1;
        }
        // Links the previous name to this one. For the tags P, X, /X, /P the first X is stored and
        // linked from P, /X matches the last name and /P is found by the search. When X follows P
        // again, the link finds it at the first comparison.
        if (FLast < FNames.size())
            FNames[FLast].Next = at;
        FLast = at;
        return FNames[at].Name;
    }

    TCaSAXHandler* FHandler;
    QString FSource;
    // The largest size_t, so the comparisons with FNames.size() reject it as an index too.
    static constexpr size_t NoName = size_t(-1);
    struct TName {
        std::string Raw;
        QString Name;
        size_t Next;   // the name that came after this one last time
    };
    static constexpr size_t MaxNames = 64;
    std::vector<TName> FNames;
    QString FOtherName;   // a name beyond the shared ones
    size_t FLast = NoName;
    std::exception_ptr FError;
    QString FErrorWhere;
    bool FStopped = false;
    int FDepth = 0;
};

// One expat parse feeding a handler on the caller's thread. Exceptions never cross expat's C
// frames: a callback that fails stores its exception and stops the parser, and the parse
// raises it afterwards.
class TExpatParse {
public:
    // expat keeps this object's address as its user data and the destructor frees the parser, so
    // the object must stay in place and cannot be copied.
    TExpatParse(TCaSAXHandler* handler, QString source) : FDispatch(handler, std::move(source))
    {
        FParser = NewParser(this);
        XML_SetElementHandler(FParser, &TExpatParse::OnStart, &TExpatParse::OnEnd);
        XML_SetCharacterDataHandler(FParser, &TExpatParse::OnChars);
    }
    ~TExpatParse() { XML_ParserFree(FParser); }
    TExpatParse(const TExpatParse&) = delete;
    TExpatParse& operator=(const TExpatParse&) = delete;

    void Feed(const char* data, qsizetype len)
    {
        ParseWhole(FParser, data, len, [this](XML_Status status) {
            // Check throws on a failure, so reaching the return means that the piece was accepted.
            Check(status);
            return true;
        });
    }

    // Reads the device straight into the parser's own buffer.
    void FeedDevice(QIODevice* dev)
    {
        constexpr int block = 256 * 1024;
        for (;;) {
            void* buf = XML_GetBuffer(FParser, block);
            if (!buf)
                throw std::bad_alloc();
            const qint64 got = dev->read(static_cast<char*>(buf), block);
            if (got < 0)
                throw EXMLError(FDispatch.Prefix() + QStringLiteral("：%1").arg(dev->errorString()));
            // A read of 0 bytes is passed on as the final piece. Only then does expat check that
            // the document is complete, so a file cut off in the middle fails here.
            Check(XML_ParseBuffer(FParser, int(got), got == 0));
            if (got == 0)
                break;
        }
    }

private:
    void Check(XML_Status status)
    {
        // The handler's failure goes first: it is what stopped the parser, and expat's own error
        // would merely say that parsing was aborted.
        FDispatch.RaiseFailure();
        if (status == XML_STATUS_ERROR)
            throw EXMLError(ParserErrorText(FParser, FDispatch.Prefix()));
    }

    auto Where() const
    {
        return [this] { return WhereOf(FParser); };
    }

    void StopIfFailed()
    {
        // XML_FALSE stops the parser for good. expat may still make a callback after this, which
        // the dispatcher ignores once it has stopped.
        if (FDispatch.Stopped())
            XML_StopParser(FParser, XML_FALSE);
    }

    // expat hands over text in pieces (split at entities and line ends); they are joined so
    // that the object gets the text of a run in one call.
    void FlushText()
    {
        if (FText.isEmpty())
            return;
        // This runs when the next tag arrives, so a failure in the text is reported at the
        // position of that tag.
        FDispatch.Text(FText, Where());
        FText.clear();
    }

    static void XMLCALL OnStart(void* ud, const XML_Char* name, const XML_Char** atts)
    {
        auto* self = static_cast<TExpatParse*>(ud);
        self->FlushText();
        self->FDispatch.Start(name, atts, self->Where());
        self->StopIfFailed();
    }

    static void XMLCALL OnEnd(void* ud, const XML_Char* name)
    {
        auto* self = static_cast<TExpatParse*>(ud);
        self->FlushText();
        self->FDispatch.End(name, self->Where());
        self->StopIfFailed();
    }

    static void XMLCALL OnChars(void* ud, const XML_Char* s, int len)
    {
        auto* self = static_cast<TExpatParse*>(ud);
        if (!self->FDispatch.Stopped())
            self->FText.append(s, len);
    }

    TSAXDispatch FDispatch;
    XML_Parser FParser;
    QByteArray FText;
};

// The size in bytes from which a second thread is used, 1,048,576 at the start. It is atomic
// because SetThreadedParseFrom may change it while another thread reads it.
std::atomic<qsizetype> ThreadedParseFrom {qsizetype(1) << 20};

bool ParsesOnAThread(qsizetype Len)
{
    // hardware_concurrency answers 0 when it cannot tell, and that counts as a single core here.
    static const bool cores = std::thread::hardware_concurrency() > 1;
    return cores && Len >= ThreadedParseFrom.load(std::memory_order_relaxed);
}

// A parse of bytes in memory with expat on a thread of its own, while the caller's thread
// hands what it found to the handler: the objects are built beside the parsing instead of
// after each piece of it. The events go over in batches, a few at most in flight; each
// keeps its position for the messages, so that the handler sees and raises exactly what the
// parse on the caller's thread would.
class TThreadedParse {
public:
    // The bytes are not copied, so data must stay valid until Run has returned.
    TThreadedParse(TCaSAXHandler* handler, QString source, const char* data, qsizetype len)
        : FDispatch(handler, source), FPrefix(FDispatch.Prefix()), FData(data), FLen(len)
    {
    }
    TThreadedParse(const TThreadedParse&) = delete;
    TThreadedParse& operator=(const TThreadedParse&) = delete;

    // False, with nothing handed over, when no thread could be started.
    bool Run()
    {
        // Made before the thread starts, because the parser's thread writes into it from its first
        // event.
        FBatch = std::make_unique<TBatch>();
        std::thread parser;
        try {
            parser = std::thread([this] { Parse(); });
        } catch (const std::system_error&) {
            return false;
        }
        // Covers an exception thrown in the loop below. The stop request wakes a parser that waits
        // for room in the queue, without which join could block forever; without the join,
        // destroying a running std::thread would end the program.
        auto join = qScopeGuard([this, &parser] {
            RequestStop();
            parser.join();
        });
        std::unique_ptr<TBatch> ended;
        // Goes on after a handler failure until the batch marked Last arrives. Hand then returns
        // at once and the remaining batches are just taken off the queue.
        while (!ended) {
            std::unique_ptr<TBatch> batch = Take();
            Hand(*batch);
            if (FDispatch.Stopped())
                RequestStop();
            if (batch->Last)
                ended = std::move(batch);
            else
                Recycle(std::move(batch));
        }
        join.dismiss();
        parser.join();
        // The handler's failure goes first, then an exception of the parser's thread, then
        // malformed XML. The error travels in the last batch, so the events before the malformed
        // place have been handed over by then.
        FDispatch.RaiseFailure();
        if (ended->Exception)
            std::rethrow_exception(ended->Exception);
        if (!ended->Error.isEmpty())
            throw EXMLError(ended->Error);
        return true;
    }

private:
    enum TKind : quint8 { ekStart, ekEnd, ekText };
    // Holds offsets instead of pointers, since Bytes and Attrs move in memory while they grow.
    struct TEvent {
        TKind Kind;
        quint32 AttrCount;
        size_t Text;    // offset of the name or text in Bytes
        size_t Size;    // the text's length
        size_t Attrs;   // the first of the attribute offsets, name and value by turns
        quint64 Line, Column;
    };
    struct TBatch {
        std::string Bytes;   // nul-terminated names and values
        std::vector<size_t> Attrs;
        std::vector<TEvent> Events;
        bool Last = false;
        QString Error;   // expat's, when the parse ended on malformed XML
        std::exception_ptr Exception;
        // Empties the containers for another round. Last, Error and Exception need no reset,
        // because Run does not recycle the batch that ends the parse.
        void Clear()
        {
            Bytes.clear();
            Attrs.clear();
            Events.clear();
        }
    };
    static constexpr int MaxInFlight = 4;
    // A small first batch lets the caller start building early, and larger ones afterwards mean
    // fewer hand-overs. A batch goes out when it reaches its limit of bytes or of events,
    // whichever comes first.
    static constexpr size_t FirstBatchBytes = 16 * 1024, BatchBytes = 256 * 1024, BatchEvents = 4096;

    // --- the caller's thread ---

    void Hand(const TBatch& batch)
    {
        const char* const base = batch.Bytes.data();
        for (const TEvent& e : batch.Events) {
            if (FDispatch.Stopped())
                return;
            const auto where = [&e] { return WhereText(e.Line, e.Column); };
            switch (e.Kind) {
            case ekStart:
                // Rebuilds the list as expat gives it: name and value by turns, then a null. Two
                // attributes make five entries, no attributes make one. The pointers hold because
                // the batch no longer grows.
                FAtts.resize(2 * size_t(e.AttrCount) + 1);
                for (size_t i = 0; i < 2 * size_t(e.AttrCount); ++i)
                    FAtts[i] = base + batch.Attrs[e.Attrs + i];
                FAtts.back() = nullptr;
                FDispatch.Start(base + e.Text, FAtts.data(), where);
                break;
            case ekEnd:
                FDispatch.End(base + e.Text, where);
                break;
            case ekText:
                FDispatch.Text(QByteArrayView(base + e.Text, qsizetype(e.Size)), where);
                break;
            }
        }
    }

    std::unique_ptr<TBatch> Take()
    {
        std::unique_lock lock(FMutex);
        FChanged.wait(lock, [this] { return !FFull.empty(); });
        std::unique_ptr<TBatch> batch = std::move(FFull.front());
        FFull.pop_front();
        // Wakes a parser that waits in Send for room. Both threads wait on this one condition
        // variable, each for its own condition.
        FChanged.notify_all();
        return batch;
    }

    void Recycle(std::unique_ptr<TBatch> batch)
    {
        // Cleared before the lock is taken, so that the parser is not held up meanwhile.
        batch->Clear();
        const std::lock_guard lock(FMutex);
        FFree.push_back(std::move(batch));
    }

    void RequestStop()
    {
        const std::lock_guard lock(FMutex);
        FStop = true;
        FChanged.notify_all();
    }

    // --- the parser's thread ---

    void Parse()
    {
        XML_Parser parser = nullptr;
        try {
            parser = NewParser(this);
            FParser = parser;
            XML_SetElementHandler(parser, &TThreadedParse::OnStart, &TThreadedParse::OnEnd);
            XML_SetCharacterDataHandler(parser, &TThreadedParse::OnChars);
            ParseWhole(parser, FData, FLen, [this, parser](XML_Status status) {
                // An exception caught in a callback stops expat and shows up as an error status as
                // well, so it is tested first and is not recorded as malformed XML.
                if (FException)
                    return false;
                if (status == XML_STATUS_ERROR) {
                    // A stop the caller asked for also ends in an error status, which says nothing
                    // about the file.
                    if (!Stopping())
                        FBatch->Error = ParserErrorText(parser, FPrefix);
                    return false;
                }
                return true;
            });
        } catch (...) {
            FException = std::current_exception();
        }
        if (parser)
            XML_ParserFree(parser);
        FBatch->Exception = FException;
        // The last batch is sent after a failure too, since Run keeps waiting until it gets one
        // marked Last.
        FBatch->Last = true;
        Send();
    }

    bool Stopping()
    {
        const std::lock_guard lock(FMutex);
        return FStop;
    }

    void Send()
    {
        std::unique_lock lock(FMutex);
        // Waits while four batches are queued, which bounds the memory when building is slower
        // than parsing. After a stop request, or with the last batch, it goes ahead at once, so
        // the queue can then exceed four.
        FChanged.wait(lock, [this] { return FFull.size() < size_t(MaxInFlight) || FStop || FBatch->Last; });
        FFull.push_back(std::move(FBatch));
        FChanged.notify_all();
        ++FSent;
        if (!FFree.empty()) {
            FBatch = std::move(FFree.back());
            FFree.pop_back();
        }
        lock.unlock();
        if (!FBatch)
            FBatch = std::make_unique<TBatch>();
    }

    size_t AddText(std::string_view s)
    {
        // The offset is the size before appending: "Ab" added to 5 bytes starts at 5, and with its
        // nul the next text starts at 8.
        const size_t at = FBatch->Bytes.size();
        FBatch->Bytes.append(s);
        FBatch->Bytes.push_back('\0');
        return at;
    }

    void Record(TKind kind, const char* name, const char** atts)
    {
        // Text gathered so far stands before this tag in the file, so its event has to go first.
        FlushText();
        TEvent e {kind, 0, AddText(name), 0, FBatch->Attrs.size(),
                  quint64(XML_GetCurrentLineNumber(FParser)), quint64(XML_GetCurrentColumnNumber(FParser))};
        size_t n = 0;
        // expat ends the list with a null: two attributes give n = 4 and an AttrCount of 2. An end
        // tag passes no list.
        for (; atts && atts[n]; ++n)
            FBatch->Attrs.push_back(AddText(atts[n]));
        e.AttrCount = quint32(n / 2);
        FBatch->Events.push_back(e);
        const size_t limit = FSent == 0 ? FirstBatchBytes : BatchBytes;
        if (FBatch->Bytes.size() >= limit || FBatch->Events.size() >= BatchEvents) {
            Send();
            // Looked at only after a batch was sent, which saves taking the lock for single
            // events.
            if (Stopping())
                XML_StopParser(FParser, XML_FALSE);
        }
    }

    void FlushText()
    {
        if (FText.empty())
            return;
        TEvent e {ekText, 0, AddText(FText), FText.size(), 0,
                  quint64(XML_GetCurrentLineNumber(FParser)), quint64(XML_GetCurrentColumnNumber(FParser))};
        FBatch->Events.push_back(e);
        FText.clear();
    }

    // Nothing may leave expat's frames: what fails here ends the parse and is raised by Run.
    template <class TFn> static void Guard(void* ud, TFn&& fn)
    {
        auto* self = static_cast<TThreadedParse*>(ud);
        // expat may call back once more after being stopped; returning here keeps the first
        // exception.
        if (self->FException)
            return;
        try {
            fn(self);
        } catch (...) {
            self->FException = std::current_exception();
            XML_StopParser(self->FParser, XML_FALSE);
        }
    }

    static void XMLCALL OnStart(void* ud, const XML_Char* name, const XML_Char** atts)
    {
        Guard(ud, [&](TThreadedParse* self) { self->Record(ekStart, name, atts); });
    }

    static void XMLCALL OnEnd(void* ud, const XML_Char* name)
    {
        Guard(ud, [&](TThreadedParse* self) { self->Record(ekEnd, name, nullptr); });
    }

    static void XMLCALL OnChars(void* ud, const XML_Char* s, int len)
    {
        Guard(ud, [&](TThreadedParse* self) { self->FText.append(s, size_t(len)); });
    }

    TSAXDispatch FDispatch;
    // Taken from FDispatch before the thread starts, so the parser's thread can word its messages
    // without touching the dispatcher. Members are initialised in the order declared, so this one
    // has to stay below FDispatch.
    const QString FPrefix;
    const char* const FData;
    const qsizetype FLen;
    std::vector<const char*> FAtts;
    // Between the threads, under FMutex.
    std::mutex FMutex;
    std::condition_variable FChanged;
    std::deque<std::unique_ptr<TBatch>> FFull;
    std::vector<std::unique_ptr<TBatch>> FFree;
    bool FStop = false;
    // The parser's own.
    XML_Parser FParser = nullptr;
    std::unique_ptr<TBatch> FBatch;
    std::string FText;
    size_t FSent = 0;
    std::exception_ptr FException;
};

} // namespace

// Succeeds only when all the bytes decode. On failure BadOffset is the index of the first byte
// that does not, and Text holds what came before it; on success BadOffset is left as it was.
bool DecodeCodePage936Strict(QByteArrayView Bytes, QString& Text, qsizetype& BadOffset)
{
    const TCodePage936Table& table = TCodePage936Table::Instance();
    Text.clear();
    Text.reserve(Bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(Bytes.data());
    const qsizetype n = Bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            Text += QChar(b);
            ++i;
        } else if (b == 0x80) {
            Text += QChar(0x20AC);
            // The length is tested before the trail byte is read, so a lead byte at the very end
            // fails instead of reading past the data.
            ++i;
        } else if (b <= 0xFE && i + 1 < n && table.Chars[size_t(b - 0x81)][p[i + 1]]) {
            Text += QChar(table.Chars[size_t(b - 0x81)][p[i + 1]]);
            i += 2;
        } else {
            BadOffset = i;
            return false;
        }
    }
    return true;
}

// Answers true only when all the bytes form UTF-8 sequences and at least one is three or four
// bytes long. Plain ASCII gives false, and so does text with nothing longer than two-byte
// sequences: C4 A3 has the UTF-8 form but is also a character of code page 936, so it decides
// nothing.
bool LooksLikeUtf8Text(QByteArrayView Bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(Bytes.data());
    const qsizetype n = Bytes.size();
    bool wide = false;
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = p[i];
        int len;
        // C0 and C1 could begin only overlong forms, and F5 upwards lies beyond U+10FFFF, so these
        // bytes are refused like a stray continuation byte.
        if (b < 0x80)
            len = 1;
        else if (b >= 0xC2 && b <= 0xDF)
            len = 2;
        else if (b >= 0xE0 && b <= 0xEF)
            len = 3;
        else if (b >= 0xF0 && b <= 0xF4)
            len = 4;
        else
            return false;
        // A sequence cut off by the end of the data counts as not UTF-8.
        if (i + len > n)
            return false;
        for (int k = 1; k < len; ++k)
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
        if (len >= 3)
            wide = true;
        i += len;
    }
    return wide;
}

void TCaSAXReader::ParseBytes(const char* Data, qsizetype Len, const QString& Source)
{
    // Run answers false only before any event was handed over, so the parse below starts afresh
    // and nothing is read twice. Failures during the threaded parse are thrown and do not lead to
    // a second try.
    if (ParsesOnAThread(Len) && TThreadedParse(FHandler, Source, Data, Len).Run())
        return;
    TExpatParse parse(FHandler, Source);
    parse.Feed(Data, Len);
}

void TCaSAXReader::ParseStream(QIODevice* Stream, const QString& Source)
{
    if (!Stream)
        throw EXMLError(QStringLiteral("读取XML数据失败：没有数据流"));
    // A device is read block by block on the caller's thread, whatever its size.
    TExpatParse parse(FHandler, Source);
    parse.FeedDevice(Stream);
}

void TCaSAXReader::ParseFile(const QString& FileName)
{
    QFile file(FileName);
    const auto failed = [&file, &FileName] {
        return EXMLError(QStringLiteral("读取文件\"%1\"失败：%2").arg(FileName, file.errorString()));
    };
    if (!file.open(QIODevice::ReadOnly))
        throw failed();
    // A sequential device, such as a pipe, has no size to judge by, so it is streamed as small
    // files are.
    if (file.isSequential() || !ParsesOnAThread(file.size())) {
        ParseStream(&file, FileName);
        return;
    }
    // A large file is read whole, to be parsed beside the building of its objects.
    QByteArray bytes;
    bytes.reserve(file.size());
    for (;;) {
        constexpr qint64 block = 4 << 20;
        const qsizetype had = bytes.size();
        // Grows by 4 MiB for the read and is then cut back to what arrived. The loop ends at a
        // read of 0 bytes instead of at the size asked for earlier, so a file that changed length
        // meanwhile is still read to its end.
        bytes.resize(had + block);
        const qint64 got = file.read(bytes.data() + had, block);
        if (got < 0)
            throw failed();
        bytes.resize(had + got);
        if (got == 0)
            break;
    }
    // The bytes are in memory now, so the file does not stay open while the objects are built.
    file.close();
    ParseBytes(bytes.constData(), bytes.size(), FileName);
}

// Answers the previous threshold, so that a caller can put it back. Relaxed order is enough, as no
// other data depends on the number.
qsizetype SetThreadedParseFrom(qsizetype ABytes)
{
    return ThreadedParseFrom.exchange(ABytes, std::memory_order_relaxed);
}

// The handler is a local that lives for one parse; what was read stays in Root and the objects it
// made. When the parse throws, Root keeps what it had taken up to then.
void SAXReadFile(const QString& FileName, TObject* Root)
{
    TCaSAXHandler handler(Root);
    TCaSAXReader(&handler).ParseFile(FileName);
}

void SAXReadStream(QIODevice* Stream, TObject* Root)
{
    TCaSAXHandler handler(Root);
    TCaSAXReader(&handler).ParseStream(Stream);
}

void SAXReadBytes(const QByteArray& Bytes, TObject* Root)
{
    TCaSAXHandler handler(Root);
    TCaSAXReader(&handler).ParseBytes(Bytes.constData(), Bytes.size());
}
