#pragma once
// Shared by the round-trip targets: a Qt application for the process, a private folder, the
// bytes of a file, and the read -> write -> read -> write check of an element reader.
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaPersistent.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

inline QString FuzzFolder()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
    static QTemporaryDir dir;
    return dir.path() + QLatin1Char('/');
}

inline QByteArray FuzzReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void FuzzWriteBytes(const QString& path, const uint8_t* data, size_t size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    f.write(reinterpret_cast<const char*>(data), qint64(size));
}

// Stops the run with the two texts when a round trip changed the bytes.
inline void FuzzRequireEqual(const QByteArray& a, const QByteArray& b, const char* what)
{
    if (a == b)
        return;
    std::fprintf(stderr, "%s: write -> read -> write changed the file\n--- first\n%s\n--- second\n%s\n", what,
                 a.left(4000).constData(), b.left(4000).constData());
    std::abort();
}

[[noreturn]] inline void FuzzUnreadable(const char* what, const QString& why, const QByteArray& file)
{
    std::fprintf(stderr, "%s: the program wrote a file it cannot read: %s\n%s\n", what, why.toUtf8().constData(),
                 file.left(4000).constData());
    std::abort();
}

// The element the object writes; stops the run when the write fails.
inline QByteArray FuzzWriteXML(TObject* AObj)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    if (SaveToXMLStream(AObj, &buf) != 0)
        std::abort();
    return buf.data();
}

// Large inputs are parsed on a thread of their own: read that way, whatever the size, an input
// must be refused with the same message, or give an object that writes the same bytes.
[[noreturn]] inline void FuzzThreadedDiffers(const char* AWhat, const QString& AOnCaller, const QString& AOnThread)
{
    std::fprintf(stderr, "%s: a read on its own thread ended otherwise\n--- on the caller's thread\n%s\n--- on its own\n%s\n",
                 AWhat, AOnCaller.toUtf8().constData(), AOnThread.toUtf8().constData());
    std::abort();
}

// Two reads of one input give the same text but for what is made anew where the input has
// none: GUIDs, and the project's version note.
inline QByteArray FuzzWithoutMadeAnew(QByteArray AText)
{
    static const QRegularExpression guid(QStringLiteral("\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}"));
    static const QRegularExpression note(QStringLiteral("<INR NR=\"[^\"]*\""));
    return QString::fromUtf8(AText).replace(guid, QStringLiteral("{}")).replace(note, QStringLiteral("<INR")).toUtf8();
}

// Reads the bytes into AObj: the message the reader refused them with, or a null text.
inline QString FuzzRefusal(const QByteArray& Bytes, TObject* AObj)
{
    try {
        SAXReadBytes(Bytes, AObj);
    } catch (const ECaException& e) {
        return e.Message().isNull() ? QStringLiteral("(refused)") : e.Message();
    }
    return QString();
}

// The same with expat on a thread of its own, whatever the size.
inline QString FuzzRefusalOnAThread(const QByteArray& Bytes, TObject* AObj)
{
    const qsizetype old = SetThreadedParseFrom(0);
    const QString refused = FuzzRefusal(Bytes, AObj);
    SetThreadedParseFrom(old);
    return refused;
}

// Reads the bytes into a new object of AMake. Input the reader refuses with its error gives
// two empty pointers. Otherwise what the object writes must read back into a second new
// object, which must write the same bytes; answers both objects. Read on a thread of their
// own, the bytes must give the same.
template <class TMake> auto FuzzXMLRoundTrip(const QByteArray& Bytes, TMake&& AMake, const char* AWhat)
{
    auto first = AMake();
    using TPtr = decltype(first);
    const QString refused = FuzzRefusal(Bytes, first.get());
    auto threaded = AMake();
    const QString refusedOnThread = FuzzRefusalOnAThread(Bytes, threaded.get());
    if (refusedOnThread != refused)
        FuzzThreadedDiffers(AWhat, refused, refusedOnThread);
    if (!refused.isNull())
        return std::make_pair(TPtr(), TPtr());
    const QByteArray written = FuzzWriteXML(first.get());
    if (FuzzWithoutMadeAnew(FuzzWriteXML(threaded.get())) != FuzzWithoutMadeAnew(written))
        FuzzThreadedDiffers(AWhat, QString::fromUtf8(written.left(4000)),
                            QString::fromUtf8(FuzzWriteXML(threaded.get()).left(4000)));
    auto again = AMake();
    try {
        SAXReadBytes(written, again.get());
    } catch (const ECaException& e) {
        FuzzUnreadable(AWhat, e.Message(), written);
    }
    FuzzRequireEqual(written, FuzzWriteXML(again.get()), AWhat);
    return std::make_pair(std::move(first), std::move(again));
}

// Reads the input into a new TSet (Read(bytes): false when the reader refused them; Text():
// what it holds, written); whatever was read must be written, read back and written again with
// the same bytes.
template <class TSet> void FuzzReadRoundTrip(const QByteArray& input, const char* what)
{
    TSet first;
    const bool read = first.Read(input);
    TSet threaded;
    const qsizetype old = SetThreadedParseFrom(0);
    const bool readOnThread = threaded.Read(input);
    SetThreadedParseFrom(old);
    if (read != readOnThread)
        FuzzThreadedDiffers(what, read ? QStringLiteral("read") : QStringLiteral("refused"),
                            readOnThread ? QStringLiteral("read") : QStringLiteral("refused"));
    if (!read)
        return;
    const QByteArray text = first.Text();
    if (FuzzWithoutMadeAnew(threaded.Text()) != FuzzWithoutMadeAnew(text))
        FuzzThreadedDiffers(what, QString::fromUtf8(text.left(4000)), QString::fromUtf8(threaded.Text().left(4000)));
    TSet second;
    if (!second.Read(text))
        FuzzUnreadable(what, QStringLiteral("the reader refused it"), text);
    FuzzRequireEqual(text, second.Text(), what);
}

// Reads the bytes through the object-stack reader into AHost; false when the reader refused
// them with its error.
inline bool FuzzSAXRead(const QByteArray& Bytes, TObject* AHost) { return FuzzRefusal(Bytes, AHost).isNull(); }

// A parent element that hands its element AName to ATarget: the target reads the element's
// attributes as its own and becomes the reader's current object.
class TFuzzElementHost : public TObject, public IShSAXReader {
public:
    TFuzzElementHost(TCaPersistentBaseItem* ATarget, const char* AName) : Target(ATarget), Name(QLatin1String(AName)) { }
    int StartElement(const QString& AElement, const TCaSAXAttributes& Attrs, TObject*& Child) override
    {
        if (AElement != Name)
            return 0;
        TObject* none = nullptr;
        const int result = Target->StartElement(SelfAttrMarker, Attrs, none);
        Child = Target;
        return result;
    }
    int EndElement(const QString&, int&) override { return 0; }

    TCaPersistentBaseItem* Target;
    QString Name;
};

// The element the item writes, inside a root element "R". A failed write leaves the text
// short, which the comparison of the round trip catches.
inline QByteArray FuzzRootText(TCaPersistentBaseItem* AItem)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    (void)SaveToXMLStream(AItem, &buffer);
    return "<R>" + buffer.data() + "</R>";
}

// A TSet of FuzzReadRoundTrip: the item under test, read from its element Element and written
// inside a root element.
template <class T, const char* Element> struct TFuzzElementSet {
    T Item;

    QByteArray Text() { return FuzzRootText(&Item); }
    // False when the reader refused the bytes.
    bool Read(const QByteArray& Bytes)
    {
        TFuzzElementHost host(&Item, Element);
        return FuzzSAXRead(Bytes, &host);
    }
};

// One input of a target over two readers: the first byte chooses TOdd (odd) or TEven (even)
// for the rest (see FuzzReadRoundTrip); ARegister registers the classes they create, once.
template <class TOdd, class TEven>
int FuzzRoundTripChoice(const uint8_t* data, size_t size, const char* AOddWhat, const char* AEvenWhat,
                        void (*ARegister)())
{
    static const bool registered = [ARegister] {
        (void)FuzzFolder();
        ARegister();
        return true;
    }();
    (void)registered;
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    if (data[0] & 1)
        FuzzReadRoundTrip<TOdd>(bytes, AOddWhat);
    else
        FuzzReadRoundTrip<TEven>(bytes, AEvenWhat);
    return 0;
}

// One input of a round-trip target over TSet (see FuzzReadRoundTrip); ARegister, when given,
// registers the classes the reader creates by name, once.
template <class TSet>
int FuzzRoundTripInput(const uint8_t* data, size_t size, const char* what, void (*ARegister)() = nullptr)
{
    static const bool registered = [ARegister] {
        if (ARegister)
            ARegister();
        return true;
    }();
    (void)registered;
    FuzzReadRoundTrip<TSet>(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), what);
    return 0;
}
