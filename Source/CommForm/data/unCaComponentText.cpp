/*
 * Converts between a component object in memory and its text form. Writing goes from
 * ComponentObjectToText through WriteProperties and WriteValue, which call each other for nested
 * collections and append to one string. Reading is a recursive descent: TTextReader takes the
 * header line, then Properties and Value call each other, all moving one cursor that never goes
 * back. A malformed text ends in Fail, which throws, so no half-read object is returned.
 */
#include "CommForm/data/unCaComponentText.h"
#include "BusiModel/foundation/unCaExceptions.h"

// The factories fill only the field that belongs to their kind. A collection has none, so the
// reader sets Kind and Items itself.
TCaTextValue TCaTextValue::Integer(qint64 V)
{
    TCaTextValue r;
    r.Kind = tvInteger;
    r.Int = V;
    return r;
}

TCaTextValue TCaTextValue::Ident(const QString& V)
{
    TCaTextValue r;
    r.Kind = tvIdent;
    r.Text = V;
    return r;
}

TCaTextValue TCaTextValue::String(const QString& V)
{
    TCaTextValue r;
    r.Kind = tvString;
    r.Text = V;
    return r;
}

TCaTextValue TCaTextValue::SetOf(const QStringList& V)
{
    TCaTextValue r;
    r.Kind = tvSet;
    r.Set = V;
    return r;
}

namespace {

// The reader needs this exact pair only to end the header line; after that it takes either
// character as a blank.
const QString CRLF = QStringLiteral("\r\n");

// Printable ASCII goes into quoted runs, any other character becomes a # code, and nothing
// separates the runs: A中B gives 'A'#20013'B'. A quote inside a run is doubled.
QString QuotedText(const QString& AText)
{
    // Without this an empty text would leave nothing after the equals sign, and the reader would
    // take the next line's word as the value.
    if (AText.isEmpty())
        return QStringLiteral("''");
    QString out;
    bool open = false;
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const char16_t c = AText[i].unicode();
        if (c >= 32 && c < 127) {
            if (!open)
                out += QLatin1Char('\'');
            open = true;
            out += QChar(c);
            if (c == u'\'')
                out += QLatin1Char('\'');
            continue;
        }
        if (open)
            out += QLatin1Char('\'');
        open = false;
        // A surrogate pair is written as one code point, so U+1F600 becomes #128512, and ++i skips
        // its low half. A lone surrogate keeps its own code.
        uint code = c;
        if (QChar::isHighSurrogate(c) && i + 1 < AText.size() && AText[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, AText[++i].unicode());
        out += QLatin1Char('#') + QString::number(code);
    }
    if (open)
        out += QLatin1Char('\'');
    return out;
}

void WriteProperties(QString& AOut, const std::vector<TCaTextProperty>& AProps, int ALevel);

void WriteValue(QString& AOut, const TCaTextValue& AValue, int ALevel)
{
    switch (AValue.Kind) {
    case tvInteger:
        AOut += QString::number(AValue.Int);
        break;
    case tvIdent:
        AOut += AValue.Text;
        break;
    case tvString:
        AOut += QuotedText(AValue.Text);
        break;
    case tvSet:
        AOut += QLatin1Char('[') + AValue.Set.join(QStringLiteral(", ")) + QLatin1Char(']');
        break;
    // At level 1 the items are indented by 4 spaces and their properties by 6. An empty collection
    // is written as "<>".
    case tvCollection: {
        AOut += QLatin1Char('<');
        const QString indent(2 * (ALevel + 1), QLatin1Char(' '));
        for (const auto& item : AValue.Items) {
            AOut += CRLF + indent + QStringLiteral("item") + CRLF;
            WriteProperties(AOut, item, ALevel + 2);
            AOut += indent + QStringLiteral("end");
        }
        AOut += QLatin1Char('>');
        break;
    }
    }
}

void WriteProperties(QString& AOut, const std::vector<TCaTextProperty>& AProps, int ALevel)
{
    const QString indent(2 * ALevel, QLatin1Char(' '));
    for (const TCaTextProperty& p : AProps) {
        AOut += indent + p.Name + QStringLiteral(" = ");
        WriteValue(AOut, p.Value, ALevel);
        AOut += CRLF;
    }
}

// Only ASCII letters and the underscore count. As a digit cannot start an identifier, Value can
// tell the kinds apart by the first character.
bool IsIdentStart(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }
bool IsIdentChar(QChar c) { return IsIdentStart(c) || (c >= u'0' && c <= u'9'); }

class TTextReader {
public:
    explicit TTextReader(const QString& AText) : S(AText) { }

    TCaTextObject Read()
    {
        TCaTextObject obj;
        // The first line names the object and its class: "object " + name + ": " + class.
        const qsizetype eol = S.indexOf(CRLF);
        const QStringView first = QStringView(S).left(eol < 0 ? 0 : eol);
        if (!first.startsWith(u"object "))
            Fail(QStringLiteral("\"object \" expected"));
        // The search starts behind the 7 characters of "object ". In "object A: TB" the colon is
        // at 8, so the name is 1 character long and the class starts at 10. An empty name passes.
        const qsizetype colon = first.indexOf(u": ", 7);
        if (colon < 0)
            Fail(QStringLiteral("\": \" expected after the object name"));
        obj.Name = first.mid(7, colon - 7).toString();
        obj.ClassName = first.mid(colon + 2).toString();
        if (obj.ClassName.isEmpty())
            Fail(QStringLiteral("class name expected"));
        P = eol + 2;
        obj.Properties = Properties(0);
        SkipBlanks();
        if (P < S.size())
            Fail(QStringLiteral("text after the last \"end\""));
        return obj;
    }

private:
    [[noreturn]] void Fail(const QString& AWhy) const
    {
        // The line is the cursor's, found by counting line feeds before it. Blanks are skipped
        // first, so a missing name can be reported on a later line.
        const int line = int(QStringView(S).left(qMin(P, S.size())).count(u'\n')) + 1;
        throw EConvertError(QStringLiteral("布局文本第%1行有误：%2").arg(line).arg(AWhy));
    }
    void SkipBlanks()
    {
        while (P < S.size() && (S[P] == u' ' || S[P] == u'\t' || S[P] == u'\r' || S[P] == u'\n'))
            ++P;
    }
    // Skips blanks whatever the answer, but leaves the character itself for the caller to step
    // over.
    bool At(char16_t c)
    {
        SkipBlanks();
        return P < S.size() && S[P] == c;
    }
    void Expect(char16_t c)
    {
        if (!At(c))
            Fail(QStringLiteral("\"%1\" expected").arg(QChar(c)));
        ++P;
    }
    // An identifier; with ADotted, parts joined by dots (a property of a nested object).
    QString Word(bool ADotted = false)
    {
        SkipBlanks();
        const qsizetype from = P;
        // A dot is taken only when an identifier follows: "Font.Size" is read whole, "Font." gives
        // "Font" and leaves the dot for Expect to refuse. An empty result means no identifier
        // stands here.
        while (P < S.size() && IsIdentStart(S[P])) {
            while (P < S.size() && IsIdentChar(S[P]))
                ++P;
            if (!ADotted || P + 1 >= S.size() || S[P] != u'.' || !IsIdentStart(S[P + 1]))
                break;
            ++P;
        }
        return S.mid(from, P - from);
    }

    std::vector<TCaTextProperty> Properties(int ADepth)
    {
        std::vector<TCaTextProperty> props;
        for (;;) {
            const QString name = Word(true);
            if (name.isEmpty())
                Fail(QStringLiteral("property name or \"end\" expected"));
            // Consumes the "end" of an item as well as that of the whole object.
            if (name == QLatin1String("end"))
                return props;
            Expect(u'=');
            props.push_back({name, Value(ADepth)});
        }
    }

    TCaTextValue Value(int ADepth)
    {
        SkipBlanks();
        if (P >= S.size())
            Fail(QStringLiteral("value expected"));
        const QChar c = S[P];
        if (c == u'-' || (c >= u'0' && c <= u'9')) {
            const qsizetype from = P++;
            while (P < S.size() && S[P] >= u'0' && S[P] <= u'9')
                ++P;
            // A lone minus sign or a number outside the qint64 range fails here.
            bool ok = false;
            const qint64 v = QStringView(S).mid(from, P - from).toLongLong(&ok);
            if (!ok)
                Fail(QStringLiteral("bad integer"));
            return TCaTextValue::Integer(v);
        }
        if (IsIdentStart(c))
            return TCaTextValue::Ident(Word());
        if (c == u'\'' || c == u'#')
            return TCaTextValue::String(Quoted());
        if (c == u'[') {
            ++P;
            QStringList set;
            // Tested first so that "[]" gives an empty set; after a comma an element must follow.
            if (!At(u']')) {
                for (;;) {
                    const QString w = Word();
                    if (w.isEmpty())
                        Fail(QStringLiteral("set element expected"));
                    set << w;
                    if (!At(u','))
                        break;
                    ++P;
                }
            }
            Expect(u']');
            return TCaTextValue::SetOf(set);
        }
        if (c == u'<') {
            // ADepth counts the collections already open, so 32 may nest and the 33rd fails. This
            // bounds the recursion on a damaged text.
            if (ADepth >= MaxComponentTextDepth)
                Fail(QStringLiteral("collections nest deeper than %1 levels").arg(MaxComponentTextDepth));
            ++P;
            TCaTextValue v;
            v.Kind = tvCollection;
            while (!At(u'>')) {
                if (Word() != QLatin1String("item"))
                    Fail(QStringLiteral("\"item\" or \">\" expected"));
                v.Items.push_back(Properties(ADepth + 1));
            }
            ++P;
            return v;
        }
        Fail(QStringLiteral("value expected"));
    }

    // Joins runs that touch; a blank between two runs ends the text.
    QString Quoted()
    {
        QString out;
        while (P < S.size()) {
            if (S[P] == u'\'') {
                for (++P;; ++P) {
                    if (P >= S.size())
                        Fail(QStringLiteral("unterminated text"));
                    if (S[P] == u'\'') {
                        // The first quote of the pair is stepped over here, the second by the
                        // loop's ++P, so '''' gives one quote.
                        if (P + 1 < S.size() && S[P + 1] == u'\'') {
                            out += QLatin1Char('\'');
                            ++P;
                            continue;
                        }
                        ++P;
                        break;
                    }
                    if (S[P] == u'\r' || S[P] == u'\n')
                        Fail(QStringLiteral("unterminated text"));
                    out += S[P];
                }
            } else if (S[P] == u'#') {
                const qsizetype from = ++P;
                // Eight digits cannot overflow uint, yet exceed the seven of the largest code,
                // 1114111.
                while (P < S.size() && S[P] >= u'0' && S[P] <= u'9' && P - from < 8)
                    ++P;
                bool ok = false;
                const uint code = QStringView(S).mid(from, P - from).toUInt(&ok);
                if (!ok || code > 0x10FFFF)
                    Fail(QStringLiteral("bad character code"));
                // Restores the pair that QuotedText joined: 128512 becomes D83D and DE00.
                if (code > 0xFFFF) {
                    out += QChar(QChar::highSurrogate(code));
                    out += QChar(QChar::lowSurrogate(code));
                } else {
                    out += QChar(char16_t(code));
                }
            } else {
                break;
            }
        }
        return out;
    }

    // A reference, so the text must outlive the reader.
    const QString& S;
    qsizetype P = 0;
};

} // namespace

QString ComponentObjectToText(const TCaTextObject& AObject)
{
    QString out = QStringLiteral("object ") + AObject.Name + QStringLiteral(": ") + AObject.ClassName + CRLF;
    WriteProperties(out, AObject.Properties, 1);
    out += QStringLiteral("end") + CRLF;
    return out;
}

TCaTextObject ComponentTextToObject(const QString& AText)
{
    return TTextReader(AText).Read();
}
