#pragma once
// The object-stack reader: an event-driven XML parser whose element events go to the object
// currently being read. The object to fill lies at the bottom of the stack; a child that a
// parent returns for a nested element is pushed and gets every event until it asks to be
// popped at its end tag.
#include "BusiModel/foundation/unCaPersistent.h"
#include <QStringList>
#include <vector>

class QIODevice;

class TCaStringStack {
public:
    const QString& Push(const QString& Text);
    // "" on an empty stack.
    QString Pop();
    // Raises EAbort on an empty stack.
    QString Peek() const;
    int Count() const { return int(FList.size()); }
    void Clear() { FList.clear(); }

private:
    QStringList FList;
};

// Routes the parser's events to the objects on its stack; it owns neither the objects nor the
// root (except those that ask to be freed with pop action 2).
class TCaSAXHandler : public TObject {
public:
    explicit TCaSAXHandler(TObject* ARoot);

    // The content events, with local element names. Failures raise: an assertion for events
    // on an empty stack, EAbort for a result that stops the read.
    void StartElement(const QString& LocalName, const TCaSAXAttributes& Attrs);
    void EndElement(const QString& LocalName);
    // Raw character data; tabs and line feeds are dropped and doubly escaped entities
    // resolved before the innermost open element's name and the text go to the current object.
    void characters(const QString& Chars);

    int StackCount() const { return int(FStack.size()); }
    TObject* Current() const { return FStack.empty() ? nullptr : FStack.back().Obj; }
    const TCaStringStack& State() const { return FState; }

private:
    struct TEntry {
        TObject* Obj;
        IShSAXReader* Reader;
    };
    std::vector<TEntry> FStack;
    TCaStringStack FState;
};

// The message shown for an element that the current object does not recognise.
QString UnknownElementMessage(const QString& ElementName, const QString& ClassName);

// The parser (expat) driving one handler. Every parse raises on failure: EXMLError with the
// source, line and column for malformed XML or a failed callback, EAbort when a callback
// stopped the read silently. What was read before the failure stays in the objects.
class TCaSAXReader {
public:
    explicit TCaSAXReader(TCaSAXHandler* Handler) : FHandler(Handler) { }
    void ParseFile(const QString& FileName);
    // Reads from the current position to the end; Source names the data in messages.
    void ParseStream(QIODevice* Stream, const QString& Source = QString());
    void ParseBytes(const char* Data, qsizetype Len, const QString& Source = QString());

private:
    TCaSAXHandler* FHandler;
};

// Decodes code page 936 (what files declared "GB2312" or "GBK" hold) strictly, as the event
// reader does: false, with the byte offset of the first sequence the code page does not hold
// in BadOffset, when the bytes do not fit it.
bool DecodeCodePage936Strict(QByteArrayView Bytes, QString& Text, qsizetype& BadOffset);
// Whether the bytes hold non-ASCII text that is entirely well-formed UTF-8 with characters of
// three or more bytes (such as Chinese): a file declared GB2312 holding such bytes was
// written as UTF-8, and reading it as code page 936 would turn every character into another.
bool LooksLikeUtf8Text(QByteArrayView Bytes);

// Bytes in memory, and files, of at least ABytes are parsed on a second thread while the
// handler builds the objects on the caller's; the previous size is answered. The default
// is 1 MB; tests set it to 0 to read everything that way.
qsizetype SetThreadedParseFrom(qsizetype ABytes);

// A fresh handler with Root at the bottom of its stack, one parse, the handler freed.
void SAXReadFile(const QString& FileName, TObject* Root);
void SAXReadStream(QIODevice* Stream, TObject* Root);
void SAXReadBytes(const QByteArray& Bytes, TObject* Root);
