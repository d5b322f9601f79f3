/*
 * Reads and writes the XML report template: a page holding bands, each holding text objects.
 * Loading runs a recursive reader over a stream of XML tokens, one method per element level, into
 * a fresh template whose fields are taken over only after the whole document has been accepted.
 * Every level checks attribute names first, then values, then its children. Paper and margins have
 * to be known before bands, because band heights are checked against them, and the page font
 * before texts, which inherit it. Saving writes the same element and attribute names the reader
 * accepts, so a change to one side needs the same change on the other.
 */
#include "Forms/reports/engine/unReportTemplate.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QSizeF>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// Pairs a band kind with its spelling in the file. Reader and writer both look kinds up here, so a
// new kind needs a row or it can be neither loaded nor saved under a name.
struct TKindName {
    TCaBandKind Kind;
    const char16_t* Name;
};
const TKindName KindNames[] = {{bkReportTitle, u"ReportTitle"},
                               {bkPageHeader, u"PageHeader"},
                               {bkMasterData, u"MasterData"},
                               {bkReportSummary, u"ReportSummary"},
                               {bkPageFooter, u"PageFooter"}};

// Indexed by the numeric value of TCaTextAlign, so the order has to follow the enum: the reader
// casts the index found here straight to the enum, and the writer indexes with it.
const char16_t* AlignNames[] = {u"Left", u"Center", u"Right"};

// Turns the side bits into letters in the fixed order L, T, R, B. For example 5 (flLeft 1 +
// flRight 4) gives "LR", and 0 gives an empty string, which ReadText() reads back as no frame.
QString FrameText(quint8 AFrame)
{
    QString s;
    if (AFrame & flLeft) s += u'L';
    if (AFrame & flTop) s += u'T';
    if (AFrame & flRight) s += u'R';
    if (AFrame & flBottom) s += u'B';
    return s;
}

// Reads one template; every refusal names the line of the element at fault.
class TTemplateReader {
public:
    // The target has to be newly constructed: the reader appends to its bands and sets Landscape
    // only to true, so values left from an earlier load would survive.
    TTemplateReader(TCaReportTemplate& ATarget, const QByteArray& ABytes, const QString& AFileName)
        : FT(ATarget), FXml(ABytes), FFileName(AFileName)
    {
    }

    // ReadReport() consumes the root's end tag, after which the loop goes on to the end of the
    // document, so malformed content behind the root is refused too.
    void Read()
    {
        bool seenRoot = false;
        while (Next()) {
            if (FXml.isStartElement()) {
                if (seenRoot || FXml.name() != u"Report")
                    Fail(QStringLiteral("不是报表模板") + Here());
                seenRoot = true;
                CheckAttrs({u"Version"});
                // A missing Version comes back as a null string, which also differs from "1" and
                // is refused.
                if (Attr(u"Version") != u"1")
                    Fail(QStringLiteral("不支持的模板版本") + Here());
                ReadReport();
            }
        }
        if (!seenRoot)
            Fail(QStringLiteral("不是报表模板") + Here());
    }

private:
    [[noreturn]] void Fail(const QString& ACause) { throw EReportError(TCaReportTemplate::RefusalText(FFileName, ACause)); }
    // Looks at the start element the reader stands on. Attributes have to be fetched before the
    // next token is read, which is why each Read method takes them all before its loop over
    // children. A missing attribute gives a null string, and the callers use isNull() to choose
    // the default.
    QString Attr(const char16_t* AName) const { return FXml.attributes().value(QString::fromUtf16(AName)).toString(); }
    QString Here() const { return TCaReportTemplate::AtLine(int(FXml.lineNumber())); }

    // The next token that matters; false at the end of the document.
    bool Next()
    {
        for (;;) {
            const QXmlStreamReader::TokenType t = FXml.readNext();
            if (FXml.hasError())
                Fail(QStringLiteral("不是有效的 XML") + Here());
            switch (t) {
            case QXmlStreamReader::StartElement:
                if (++FDepth > TCaReportTemplate::MaxDepth)
                    Fail(QStringLiteral("嵌套过深") + Here());
                return true;
            case QXmlStreamReader::EndElement:
                // End tags are reported to the caller. Each Read method consumes the end tag of
                // its own element, so an end tag seen in a caller's loop is the caller's own and
                // ends that loop.
                --FDepth;
                return true;
            case QXmlStreamReader::Characters:
                // Indentation between elements is skipped here; other text is handed up, where the
                // element loops refuse it.
                if (!FXml.isWhitespace())
                    return true;
                continue;
            case QXmlStreamReader::EndDocument:
                return false;
            // Refusing a DTD keeps a template from declaring entities of its own. The predefined
            // ones such as &amp; arrive as ordinary characters and are unaffected.
            case QXmlStreamReader::DTD:
            case QXmlStreamReader::EntityReference:
                Fail(QStringLiteral("不是报表模板") + Here());
            default:
                continue;
            }
        }
    }

    // Throws for each token the element loops pass in, a start element or text, so those loops
    // rely on not getting control back. Script gets its own message because the cause differs from
    // a misspelt element.
    void UnexpectedToken()
    {
        if (FXml.isStartElement() && FXml.name() == u"Script")
            Fail(QStringLiteral("模板含有脚本，无法执行") + Here());
        if (FXml.isStartElement())
            Fail(QStringLiteral("未知的元素 ") + FXml.name().toString() + Here());
        Fail(QStringLiteral("不应有文本") + Here());
    }

    // An unknown attribute is an error rather than being ignored, so a misspelt name cannot
    // silently fall back to a default. An attribute added to a Read method has to be added to its
    // list here as well.
    void CheckAttrs(std::initializer_list<const char16_t*> AKnown)
    {
        for (const QXmlStreamAttribute& a : FXml.attributes()) {
            bool known = false;
            for (const char16_t* k : AKnown)
                known = known || a.name() == QStringView(k);
            if (!known)
                Fail(QStringLiteral("未知的属性 ") + a.name().toString() + Here());
        }
    }

    [[noreturn]] void BadValue(QStringView AName, QStringView AValue)
    {
        // Both values go into one arg() call, which replaces the markers in a single pass, so a
        // "%2" inside the attribute's name or value is not taken for a marker.
        Fail(QStringLiteral("属性 %1 的值“%2”无效").arg(AName.toString(), AValue.toString()) + Here());
    }

    // Millimetres and points: finite, not negative.
    double Number(const char16_t* AName, double ADefault)
    {
        const QString v = Attr(AName);
        if (v.isNull())
            return ADefault;
        double d = 0;
        // The isfinite test is needed besides the range: NaN compares false with both bounds and
        // would pass them.
        if (!TryStrToFloat(v, d) || !std::isfinite(d) || d < 0 || d > 100000)
            BadValue(AName, v);
        return d;
    }

    bool Flag(const char16_t* AName, bool ADefault)
    {
        const QString v = Attr(AName);
        if (v.isNull())
            return ADefault;
        // Only "1" and "0" count; "true" or "yes" is refused, not read as false.
        if (v == u"1") return true;
        if (v == u"0") return false;
        BadValue(AName, v);
    }

    // A printer's paper number, or the user size with its width and height (portrait).
    void ReadPaper()
    {
        const QString paper = Attr(u"PaperSize");
        if (!paper.isNull()) {
            bool ok = false;
            FT.PaperSize = paper.toInt(&ok);
            if (!ok || (FT.PaperSize != TCaReportTemplate::UserPaperSize && !TCaReportTemplate::PaperSizeKnown(FT.PaperSize)))
                Fail(QStringLiteral("不支持的纸张 ") + paper + Here());
        }
        const bool user = FT.PaperSize == TCaReportTemplate::UserPaperSize;
        for (const char16_t* name : {u"PaperWidth", u"PaperHeight"}) {
            const QString v = Attr(name);
            // One test covers both mistakes. With the user size a missing side is refused; with a
            // numbered paper a side that is present is refused, since it would have no effect.
            if (v.isNull() == user)
                Fail(user ? QStringLiteral("自定义纸张缺少属性 ") + QString::fromUtf16(name) + Here()
                          : QStringLiteral("属性 ") + QString::fromUtf16(name) + QStringLiteral(" 只用于自定义纸张") + Here());
        }
        if (!user)
            return;
        FT.UserPaperWidth = Number(u"PaperWidth", 0);
        FT.UserPaperHeight = Number(u"PaperHeight", 0);
        // The sides have a narrower range than Number() checks: 5 passes as a number but is below
        // MinPaperSide, 10, and is refused here.
        for (const char16_t* name : {u"PaperWidth", u"PaperHeight"})
            if (const double v = Number(name, 0); v < TCaReportTemplate::MinPaperSide || v > TCaReportTemplate::MaxPaperSide)
                BadValue(name, Attr(name));
    }

    // AFont comes in holding the inherited values and only the attributes present overwrite them.
    // For the page these are the template's defaults, for a text the page's font. A text with just
    // FontBold="1" therefore keeps the page's name and size.
    void ReadFont(TCaReportFont& AFont)
    {
        const QString name = Attr(u"FontName");
        if (!name.isNull()) {
            if (name.trimmed().isEmpty())
                BadValue(u"FontName", name);
            AFont.Name = name;
        }
        AFont.Size = Number(u"FontSize", AFont.Size);
        if (AFont.Size < 1 || AFont.Size > 200)
            BadValue(u"FontSize", Attr(u"FontSize"));
        AFont.Bold = Flag(u"FontBold", AFont.Bold);
    }

    void ReadReport()
    {
        bool seenPage = false;
        while (Next()) {
            if (FXml.isEndElement())
                return;
            if (!FXml.isStartElement() || FXml.name() != u"Page")
                UnexpectedToken();
            // One page at most; a Report without a Page is accepted and keeps the default paper
            // and font with no bands.
            if (seenPage)
                Fail(QStringLiteral("只能有一个页面") + Here());
            seenPage = true;
            ReadPage();
        }
    }

    void ReadPage()
    {
        CheckAttrs({u"PaperSize", u"PaperWidth", u"PaperHeight", u"Orientation", u"LeftMargin", u"TopMargin",
                    u"RightMargin", u"BottomMargin", u"FontName", u"FontSize", u"FontBold"});
        // Paper and orientation have to be read before the margin check, because PaperWidth() and
        // PaperHeight() depend on both.
        ReadPaper();
        const QString orient = Attr(u"Orientation");
        if (orient == u"Landscape")
            FT.Landscape = true;
        else if (!orient.isNull() && orient != u"Portrait")
            BadValue(u"Orientation", orient);
        FT.LeftMargin = Number(u"LeftMargin", 10);
        FT.TopMargin = Number(u"TopMargin", 10);
        FT.RightMargin = Number(u"RightMargin", 10);
        FT.BottomMargin = Number(u"BottomMargin", 10);
        // Some printable area has to remain in both directions. On upright A4, 210 mm wide,
        // margins of 200 and 10 add up to 210 and are refused; 199 and 10 leave 1 mm and pass.
        if (FT.LeftMargin + FT.RightMargin >= FT.PaperWidth() || FT.TopMargin + FT.BottomMargin >= FT.PaperHeight())
            Fail(QStringLiteral("页边距大于纸张") + Here());
        ReadFont(FT.Font);
        while (Next()) {
            if (FXml.isEndElement())
                return;
            if (!FXml.isStartElement() || FXml.name() != u"Band")
                UnexpectedToken();
            ReadBand();
        }
    }

    void ReadBand()
    {
        CheckAttrs({u"Kind", u"Name", u"DataSet", u"Height", u"Stretch"});
        auto band = std::make_unique<TCaReportBand>();
        band->Line = int(FXml.lineNumber());
        const QString kind = Attr(u"Kind");
        if (!BandKindFromName(kind, band->Kind))
            Fail(QStringLiteral("未知的带区类型 ") + kind + Here());
        band->Name = Attr(u"Name");
        band->DataSet = Attr(u"DataSet");
        // An empty DataSet attribute is tolerated on other bands; only a name is refused.
        if (band->Kind != bkMasterData && !band->DataSet.isEmpty())
            Fail(QStringLiteral("只有主数据带区有数据集") + Here());
        band->Height = Number(u"Height", 0);
        band->Stretch = Flag(u"Stretch", false);
        // A band has to fit on an empty page. Upright A4 with 10 mm margins leaves 297 - 20 = 277
        // mm, so a height of 277 passes and 278 is refused.
        if (band->Height > FT.PrintableHeight())
            Fail(QStringLiteral("带区 %1 高于页面").arg(band->Name) + Here());
        while (Next()) {
            if (FXml.isEndElement())
                break;
            if (!FXml.isStartElement() || FXml.name() != u"Text")
                UnexpectedToken();
            band->Objects.push_back(ReadText());
        }
        FT.Bands.push_back(std::move(band));
    }

    std::unique_ptr<TCaReportTextObject> ReadText()
    {
        CheckAttrs({u"Name", u"Left", u"Top", u"Width", u"Height", u"FontName", u"FontSize", u"FontBold", u"Align",
                    u"VCenter", u"Frame", u"WordWrap"});
        auto t = std::make_unique<TCaReportTextObject>();
        t->Line = int(FXml.lineNumber());
        t->Name = Attr(u"Name");
        t->Left = Number(u"Left", 0);
        t->Top = Number(u"Top", 0);
        t->Width = Number(u"Width", 0);
        t->Height = Number(u"Height", 0);
        // Starts from a copy of the page font, which ReadPage() has read before any band.
        t->Font = FT.Font;
        ReadFont(t->Font);
        const QString align = Attr(u"Align");
        if (!align.isNull()) {
            int i = 0;
            while (i < 3 && align != QStringView(AlignNames[i]))
                ++i;
            if (i == 3)
                BadValue(u"Align", align);
            t->Align = TCaTextAlign(i);
        }
        t->VCenter = Flag(u"VCenter", false);
        t->WordWrap = Flag(u"WordWrap", false);
        const QString frame = Attr(u"Frame");
        for (const QChar c : frame) {
            const quint8 bit = c == u'L' ? flLeft : c == u'T' ? flTop : c == u'R' ? flRight : c == u'B' ? flBottom : 0;
            // Letters may come in any order, but an unknown or repeated one is refused. "LT" gives
            // 1 | 2 = 3, while "LL" fails at the second letter because its bit is already set. A
            // missing attribute runs the loop zero times and leaves no frame.
            if (!bit || (t->Frame & bit))
                BadValue(u"Frame", frame);
            t->Frame |= bit;
        }
        // Whitespace inside a text is its own; only the tokens between elements are skipped.
        for (;;) {
            // Reads tokens directly, as Next() would drop a text of blanks only. The content may
            // arrive in several pieces, for example around a comment, so they are appended.
            const QXmlStreamReader::TokenType tok = FXml.readNext();
            if (FXml.hasError())
                Fail(QStringLiteral("不是有效的 XML") + Here());
            if (tok == QXmlStreamReader::Characters)
                t->Text += FXml.text();
            else if (tok == QXmlStreamReader::EndElement) {
                // Next() counted this element when it opened, so its end has to be taken off here
                // by hand.
                --FDepth;
                break;
            } else if (tok == QXmlStreamReader::StartElement) {
                ++FDepth;
                UnexpectedToken();
            } else if (tok == QXmlStreamReader::EntityReference || tok == QXmlStreamReader::DTD)
                Fail(QStringLiteral("不是报表模板") + Here());
        }
        return t;
    }

    // Held by reference, so the target has to outlive the reader; after a refusal it may be partly
    // filled.
    TCaReportTemplate& FT;
    QXmlStreamReader FXml;
    QString FFileName;
    int FDepth = 0;
};

} // namespace

bool BandKindFromName(const QString& AName, TCaBandKind& AKind)
{
    // The match is case sensitive, and AKind is left untouched when nothing matches.
    for (const TKindName& k : KindNames)
        if (AName == QStringView(k.Name)) {
            AKind = k.Kind;
            return true;
        }
    return false;
}

QString BandKindName(TCaBandKind AKind)
{
    for (const TKindName& k : KindNames)
        if (k.Kind == AKind)
            return QString::fromUtf16(k.Name);
    return QString();
}

// Cuts the text at brackets from left to right. "No. [Page#]/[TotalPages#]" gives the literal "No.
// ", a page piece, the literal "/" and a total pages piece. Any other bracketed name, even an
// empty one, becomes a variable and is not checked here.
std::vector<TCaTextPiece> TCaReportTextObject::Pieces() const
{
    std::vector<TCaTextPiece> out;
    auto literal = [&out](const QString& s) {
        if (s.isEmpty())
            return;
        if (!out.empty() && out.back().Kind == tpLiteral)
            out.back().Text += s;
        else
            out.push_back({tpLiteral, s});
    };
    qsizetype at = 0;
    while (at < Text.size()) {
        const qsizetype open = Text.indexOf(u'[', at);
        // The first "]" after the "[" closes the name, so brackets do not nest: "[[x]" is the
        // variable "[x". Without a closing one, the rest of the text, bracket included, is
        // literal.
        const qsizetype close = open < 0 ? -1 : Text.indexOf(u']', open + 1);
        if (close < 0) {
            literal(Text.mid(at));
            break;
        }
        literal(Text.mid(at, open - at));
        const QString name = Text.mid(open + 1, close - open - 1);
        if (name == u"Page#")
            out.push_back({tpPage, name});
        else if (name == u"TotalPages#")
            out.push_back({tpTotalPages, name});
        else
            out.push_back({tpVariable, name});
        at = close + 1;
    }
    return out;
}

bool TCaReportTemplate::PaperSizeKnown(int APaperSize)
{
    // The user number is excluded explicitly because it carries its own sides; other numbers count
    // as known when Qt maps them to a size other than Custom.
    return APaperSize > 0 && APaperSize != UserPaperSize && QPageSize::id(APaperSize) != QPageSize::Custom;
}

QPageSize TCaReportTemplate::PageSize() const
{
    // ExactMatch keeps Qt from replacing the user's sides with a standard size that is merely
    // close. A number that is not known falls back to A4.
    if (PaperSize == UserPaperSize)
        return QPageSize(QSizeF(UserPaperWidth, UserPaperHeight), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageSize(PaperSizeKnown(PaperSize) ? QPageSize::id(PaperSize) : QPageSize::A4);
}

void TCaReportTemplate::SetPageSize(const QPageSize& ASize)
{
    // The number is kept only if it maps back to the very same size; otherwise a reload could
    // yield a different paper, so the millimetres are stored instead.
    if (PaperSizeKnown(ASize.windowsId()) && QPageSize::id(ASize.windowsId()) == ASize.id()) {
        PaperSize = ASize.windowsId();
        UserPaperWidth = UserPaperHeight = 0;
        return;
    }
    const QSizeF mm = ASize.size(QPageSize::Millimeter);
    PaperSize = UserPaperSize;
    // The shorter side becomes the width, since the user size is held upright and Landscape turns
    // it: 300 by 200 is stored as 200 by 300. Clamping keeps both sides in the range ReadPaper()
    // accepts. Landscape itself is not changed here.
    UserPaperWidth = std::clamp(std::min(mm.width(), mm.height()), MinPaperSide, MaxPaperSide);
    UserPaperHeight = std::clamp(std::max(mm.width(), mm.height()), MinPaperSide, MaxPaperSide);
}

// PageSize() is upright, so landscape swaps the sides: A4 is 210 wide upright and 297 wide in
// landscape.
double TCaReportTemplate::PaperWidth() const
{
    const QSizeF mm = PageSize().size(QPageSize::Millimeter);
    return Landscape ? mm.height() : mm.width();
}

double TCaReportTemplate::PaperHeight() const
{
    const QSizeF mm = PageSize().size(QPageSize::Millimeter);
    return Landscape ? mm.width() : mm.height();
}

QString TCaReportTemplate::RefusalText(const QString& AFileName, const QString& ACause)
{
    // Only the file name is shown, without its directory.
    return QStringLiteral("报表模板“%1”无法显示：%2").arg(QFileInfo(AFileName).fileName(), ACause);
}

QString TCaReportTemplate::AtLine(int ALine) { return QStringLiteral("（第 %1 行）").arg(ALine); }

void TCaReportTemplate::LoadFromBytes(const QByteArray& ABytes, const QString& AFileName)
{
    // Reading goes into a temporary, so a refusal throws before anything held here has changed. A
    // field added to the template has to be copied below too, or loading would drop it.
    TCaReportTemplate read;
    TTemplateReader(read, ABytes, AFileName).Read();
    PaperSize = read.PaperSize;
    UserPaperWidth = read.UserPaperWidth;
    UserPaperHeight = read.UserPaperHeight;
    Landscape = read.Landscape;
    LeftMargin = read.LeftMargin;
    TopMargin = read.TopMargin;
    RightMargin = read.RightMargin;
    BottomMargin = read.BottomMargin;
    Font = read.Font;
    // The old bands are destroyed here, so pointers obtained from FindBand() before the load are
    // no longer valid.
    Bands = std::move(read.Bands);
}

void TCaReportTemplate::LoadFromFile(const QString& AFileName)
{
    QFile f(AFileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("无法打开文件“%1”。").arg(QDir::toNativeSeparators(AFileName)));
    LoadFromBytes(f.readAll(), AFileName);
}

QByteArray TCaReportTemplate::SaveToBytes() const
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("Report"));
    w.writeAttribute(QStringLiteral("Version"), QStringLiteral("1"));
    w.writeStartElement(QStringLiteral("Page"));
    w.writeAttribute(QStringLiteral("PaperSize"), IntToStr(PaperSize));
    // Written only for the user size, because ReadPaper() refuses these attributes with a numbered
    // paper.
    if (PaperSize == UserPaperSize) {
        w.writeAttribute(QStringLiteral("PaperWidth"), FloatToStr(UserPaperWidth));
        w.writeAttribute(QStringLiteral("PaperHeight"), FloatToStr(UserPaperHeight));
    }
    w.writeAttribute(QStringLiteral("Orientation"), Landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait"));
    w.writeAttribute(QStringLiteral("LeftMargin"), FloatToStr(LeftMargin));
    w.writeAttribute(QStringLiteral("TopMargin"), FloatToStr(TopMargin));
    w.writeAttribute(QStringLiteral("RightMargin"), FloatToStr(RightMargin));
    w.writeAttribute(QStringLiteral("BottomMargin"), FloatToStr(BottomMargin));
    // The font is written out in full for the page and for each text. After saving and loading, a
    // text thus has its own explicit font and no longer follows the page's.
    auto font = [&w](const TCaReportFont& AFont) {
        w.writeAttribute(QStringLiteral("FontName"), AFont.Name);
        w.writeAttribute(QStringLiteral("FontSize"), FloatToStr(AFont.Size));
        w.writeAttribute(QStringLiteral("FontBold"), AFont.Bold ? QStringLiteral("1") : QStringLiteral("0"));
    };
    font(Font);
    for (const auto& band : Bands) {
        w.writeStartElement(QStringLiteral("Band"));
        w.writeAttribute(QStringLiteral("Kind"), BandKindName(band->Kind));
        w.writeAttribute(QStringLiteral("Name"), band->Name);
        // Left out for other kinds, where the reader refuses a dataset name.
        if (band->Kind == bkMasterData)
            w.writeAttribute(QStringLiteral("DataSet"), band->DataSet);
        w.writeAttribute(QStringLiteral("Height"), FloatToStr(band->Height));
        w.writeAttribute(QStringLiteral("Stretch"), band->Stretch ? QStringLiteral("1") : QStringLiteral("0"));
        for (const auto& t : band->Objects) {
            w.writeStartElement(QStringLiteral("Text"));
            w.writeAttribute(QStringLiteral("Name"), t->Name);
            w.writeAttribute(QStringLiteral("Left"), FloatToStr(t->Left));
            w.writeAttribute(QStringLiteral("Top"), FloatToStr(t->Top));
            w.writeAttribute(QStringLiteral("Width"), FloatToStr(t->Width));
            w.writeAttribute(QStringLiteral("Height"), FloatToStr(t->Height));
            font(t->Font);
            // The bound keeps a value outside the enum from indexing past the table; it is written
            // as Left.
            w.writeAttribute(QStringLiteral("Align"), QString::fromUtf16(AlignNames[t->Align <= txaRight ? t->Align : 0]));
            w.writeAttribute(QStringLiteral("VCenter"), t->VCenter ? QStringLiteral("1") : QStringLiteral("0"));
            w.writeAttribute(QStringLiteral("Frame"), FrameText(t->Frame));
            w.writeAttribute(QStringLiteral("WordWrap"), t->WordWrap ? QStringLiteral("1") : QStringLiteral("0"));
            w.writeCharacters(t->Text);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

bool TCaReportTemplate::SaveToFile(const QString& AFileName) const { return AtomicWriteFile(AFileName, SaveToBytes()); }

// Gives the first band in file order when names repeat; the template keeps ownership of it.
TCaReportBand* TCaReportTemplate::FindBand(const QString& AName) const
{
    for (const auto& b : Bands)
        if (b->Name == AName)
            return b.get();
    return nullptr;
}
