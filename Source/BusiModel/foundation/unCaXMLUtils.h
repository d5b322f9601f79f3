#pragma once
// The shared pieces of the hand-written XML files: value texts, escaping, the stream writer
// that turns every write failure into one error, the DOM attribute functions and the
// functions that search and patch the raw bytes of an XML text in a stream.
#include "BusiModel/foundation/unCaExceptions.h"
#include <QDomElement>
#include <QString>
#include <QStringView>
#include <memory>

class QDomDocument;
class QIODevice;

// Errors of reading an XML file: malformed text, a missing attribute, a failed callback.
class EXMLError : public ECaException { using ECaException::ECaException; };

// The deepest element nesting any reader of the program's own files accepts. Real files nest a
// handful of levels; a deeper file is damaged, and is refused with XMLTooDeepMessage() before
// it could exhaust the stack or take minutes.
inline constexpr int MaxXMLElementDepth = 1024;
QString XMLTooDeepMessage();

// The element name a parent hands to a child's StartElement: "this element is yours, read
// your attributes". No real element can carry it.
inline const QString SelfAttrMarker = QStringLiteral("#GetAttr#");

// 1: texts reach the stream as UTF-8 (every project file); 0: as GBK bytes (the bill export
// whose declaration names GB2312). A writer that switches it restores it also on failure.
inline int XMLWriteMode = 1;

// --- Value texts -------------------------------------------------------------------
inline QString BoolToXMLStr(bool b) { return b ? QStringLiteral("T") : QStringLiteral("F"); }
// True for "T" and "TRUE" in any case; anything else is false.
bool XMLStrToBool(const QString& text);
// One attribute as an element writer puts it: a blank, the name, "=" and the encoded value in
// double quotes.
QString XMLAttrText(QLatin1String AName, const QString& AValue);
inline QString XMLAttrText(const char* AName, const QString& AValue) { return XMLAttrText(QLatin1String(AName), AValue); }
QString IntToXMLStr(qint32 v);
QString Int64ToXMLStr(qint64 v);
// 15 significant digits, "1E20", "1.5E-7", "NAN", "INF", "-INF".
QString FloatToXMLStr(double v);
// "NAN"/"INF"/"-INF" in any case, otherwise the number; 0 when the text is not a number.
double XMLStrToFloat(const QString& text);
// The same texts, but a text that is not a number raises EConvertError.
double XMLStrToFloatStrict(const QString& text);
// The same texts; false (out undefined) when the text is not a number.
bool TryXMLStrToFloat(const QString& text, double& out);
// Escapes an attribute value: & < > ' " become entities; tab, line feed and carriage return
// character references (so that they are read back as they were); NUL and the other control
// characters, which XML cannot hold, a blank.
QString XMLEncodeStr(const QString& text);
// The same escaping and attribute text appended to a buffer, for writers that build a whole
// element in one string instead of one temporary per attribute.
void AppendXMLEncoded(QString& out, QStringView text);
void AppendXMLAttr(QString& out, QLatin1String AName, QStringView AValue);
inline void AppendXMLAttr(QString& out, const char* AName, QStringView AValue)
{
    AppendXMLAttr(out, QLatin1String(AName), AValue);
}
void AppendXMLIntAttr(QString& out, const char* AName, qint64 AValue);
inline void AppendXMLBoolAttr(QString& out, const char* AName, bool AValue)
{
    AppendXMLAttr(out, QLatin1String(AName), BoolToXMLStr(AValue));
}
// The decimal text of the number (IntToStr) appended.
void AppendXMLInt(QString& out, qint64 AValue);
// The attribute with the number's FloatToXMLStr text, made without a string of its own.
void AppendXMLFloatAttr(QString& out, const char* AName, double AValue);
// A UTF-16 literal appended in one copy: its length is known here, where a QStringView made
// from the array would count its characters on every call.
template <qsizetype N> inline void AppendXMLLiteral(QString& out, const char16_t (&AText)[N])
{
    out.append(reinterpret_cast<const QChar*>(AText), N - 1);
}

// The same appends straight into UTF-8 bytes, for writers whose text goes out as UTF-8: the
// bytes equal those of the UTF-16 text encoded. A surrogate without its partner in the same
// piece marks the buffer (Unpaired()): the UTF-16 text, where it may meet its partner, is
// then the one to write.
class TXMLUtf8Buffer {
public:
    void Clear()
    {
        FSize = 0;
        FUnpaired = false;
    }
    const char* Data() const { return FData.get(); }
    qsizetype Size() const { return FSize; }
    bool Unpaired() const { return FUnpaired; }
    // Room for ALen more bytes; Commit takes the end of what was written there.
    char* Room(qsizetype ALen)
    {
        if (FCapacity - FSize < ALen)
            Grow(ALen);
        return FData.get() + FSize;
    }
    void Commit(char* AEnd) { FSize = AEnd - FData.get(); }
    // The characters escaped as AppendXMLEncoded escapes them (AEscape) or as they are.
    void AppendText(const char16_t* AText, qsizetype ALen, bool AEscape);

private:
    void Grow(qsizetype ALen);
    std::unique_ptr<char[]> FData;
    qsizetype FSize = 0;
    qsizetype FCapacity = 0;
    bool FUnpaired = false;
};

inline void AppendXMLEncoded(TXMLUtf8Buffer& out, QStringView text) { out.AppendText(text.utf16(), text.size(), true); }
// Inline, so that the literal's bytes are known where it is written.
template <qsizetype N> inline void AppendXMLLiteral(TXMLUtf8Buffer& out, const char16_t (&AText)[N])
{
    char* p = out.Room(N - 1);
    char16_t all = 0;
    for (qsizetype i = 0; i < N - 1; ++i) {
        all |= AText[i];
        p[i] = char(AText[i]);
    }
    if (all < 0x80)
        out.Commit(p + N - 1);
    else
        out.AppendText(AText, N - 1, false);
}
template <size_t N> inline void AppendXMLAttr(TXMLUtf8Buffer& out, const char (&AName)[N], QStringView AValue)
{
    char* p = out.Room(N + 2);
    *p++ = ' ';
    for (size_t i = 0; i < N - 1; ++i)
        *p++ = AName[i];
    *p++ = '=';
    *p++ = '"';
    out.Commit(p);
    out.AppendText(AValue.utf16(), AValue.size(), true);
    p = out.Room(1);
    *p++ = '"';
    out.Commit(p);
}
void AppendXMLFloatAttr(TXMLUtf8Buffer& out, const char* AName, double AValue);

// --- Writing -----------------------------------------------------------------------
// Writes the text in the given XMLWriteMode through SafeWriteToStream.
void WriteXMLText(QIODevice* stream, QStringView text, int mode);
// Writes bytes; an empty text writes nothing and is no error, also without a stream. A
// missing stream, a short write or an error of the stream raises EWriteError.
void SafeWriteToStream(QIODevice* stream, const char* data, qsizetype len);
inline void SafeWriteToStream(QIODevice* stream, const QByteArray& bytes)
{
    SafeWriteToStream(stream, bytes.constData(), bytes.size());
}
// The message of every write failure.
QString WriteErrorMessage();

// A failed write that a persistent writer caught is remembered on its stream, so that the
// save operation that owns the stream can report it.
void MarkStreamWriteFailed(QIODevice* stream);
bool StreamWriteFailed(const QIODevice* stream);
void ClearStreamWriteFailed(QIODevice* stream);

// --- DOM attributes (a null element stands for a missing node) ------------------------
void SetXMLAttrStr(QDomElement node, const QString& name, const QString& text);
void SetXMLAttrBool(QDomElement node, const QString& name, bool b);
void SetXMLAttrInt(QDomElement node, const QString& name, qint32 v);
void SetXMLAttrFloat(QDomElement node, const QString& name, double v);
// 0 and the value; -1 and "" for a missing attribute; -1 and text untouched without a node.
int GetXMLAttrStr(const QDomElement& node, const QString& name, QString& text);
// -1 (b untouched) without node or attribute; otherwise 0: "false"/"No" false, "true"/"Yes"
// true (any case), any other text true when it starts with T, Y, t or y.
int GetXMLAttrBool(const QDomElement& node, const QString& name, bool& b);
// -1 without node or attribute; otherwise 0, or the 1-based position of the first bad
// character of the number.
int GetXMLAttrInt(const QDomElement& node, const QString& name, qint32& v);
int GetXMLAttrFloat(const QDomElement& node, const QString& name, double& v);
// The first child whose node name equals name exactly; a null element when none does.
QDomElement FindXMLChildNode(const QDomNode& node, const QString& name);

// --- XML files in code page 936 ("GB2312" files) ------------------------------------
// True when the text is an XML name that an element or attribute may carry.
bool IsValidXMLName(const QString& name);
// The text with every character that XML cannot hold (control characters other than tab,
// line feed and carriage return, U+FFFE, U+FFFF, unpaired surrogates) replaced by a blank.
QString XMLSafeText(const QString& text);
// The bytes of a file declared version "1.0", encoding "GB2312": the declaration, a line
// break, then the XML text (without declaration) in GB2312. A character that GB2312 lacks
// (also one that only code page 936 has) is written as a character reference in values and
// texts, so that any reader of GB2312 reads the file; in a name it raises EXMLError.
// Characters that XML cannot hold become blanks.
QByteArray XMLTextToGB2312(const QString& xml);
// Writes XMLTextToGB2312 to the file through a temporary file that replaces it only when
// complete. Raises EXMLError (see above) or EWriteError.
void SaveXMLTextGB2312(const QString& xml, const QString& fileName);
// Reads and parses an XML file. A file declared "GB2312" or "GBK" is read in code page 936
// (what those files hold), "GB18030" in GB18030, UTF-8 (or none) in UTF-8, any other as the
// parser finds it. The bytes are decoded strictly: a file whose bytes do not fit its declared
// encoding (also UTF-8 text under a GB2312 declaration) is refused. False, with the message
// for the user in errorMessage (the file, the line and column, and the cause), when the file
// cannot be read, is not well-formed XML, does not fit its encoding or nests deeper than
// MaxXMLElementDepth.
bool LoadXMLDocument(const QString& fileName, QDomDocument& doc, QString* errorMessage = nullptr);

// --- Raw patches of an XML text in a seekable stream (byte offsets) -------------------
// Absolute position of the text (as UTF-8) at or after the current position, -1 when it is
// not there or empty; the stream position is restored.
qint64 FindTextInStream(QIODevice* stream, const QString& text);
// Appends source bytes [from, to) to the destination; the source position is restored.
void CopyStreamRange(QIODevice* source, QIODevice* dest, qint64 from, qint64 to);
// Copies the attribute text of the start tag "<tagName ...>" (the bytes between the name and
// ">") into the destination; both positions are restored. Returns 0.
int CopyTagAttrsToStream(QIODevice* source, QIODevice* dest, const QString& tagName);
// The value of name="..." found from the current position; "" when missing.
QString StreamAttrValue(QIODevice* stream, const QString& attrName);
bool StreamAttrIsTrue(QIODevice* stream, const QString& attrName);
// Overwrites the byte after the text with "T" or "F"; the stream is left after that byte.
// Nothing is written when the text is not found.
void PatchBoolFlagInStream(QIODevice* stream, const QString& text, bool b);
