/*
 * Turns a loaded template and the values of its variables into pages of placed texts, then paints
 * those pages to an image, a PDF or a printer. A template must be loaded and PrepareReport run
 * before there are pages to paint. Preparation works in millimetres and fixes every value,
 * position and font; painting only scales them, so all outputs share one layout. Page numbers are
 * the exception: they stay as pieces and are filled in when a page is read, since the total is
 * known only at the end. Measuring and painting use the same fonts, padding and text flags, and
 * must keep doing so for lines to break alike.
 */
#include "Forms/reports/engine/unReport.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <map>
#include <tuple>

namespace {

// Text is laid out and drawn in units of 1/720 inch, with pixel-sized fonts without hinting,
// so the layout is the same on every device and only the painter's scale differs.
constexpr double LuPerMm = 720.0 / 25.4;
constexpr double PadX = 0.5, PadY = 0.3; // mm between a frame and its text
constexpr double FrameWidth = 0.2;       // mm
// Millimetres of tolerance, so that rounding in added heights does not push a band that just fits
// to a new page.
constexpr double Eps = 1e-6;

// Sizes are in points: one point is 1/72 inch, or 10 layout units, so 10.5 gives 105 pixels. The
// lower bound is there because Qt refuses a pixel size of zero or less.
QFont MakeFont(const TCaReportFont& AFont)
{
    QFont f(AFont.Name);
    f.setPixelSize(std::max(1, int(AFont.Size * 10 + 0.5)));
    f.setBold(AFont.Bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

int TextFlags(TCaTextAlign AAlign, bool AVCenter, bool AWordWrap)
{
    int flags = AAlign == txaCenter ? Qt::AlignHCenter : AAlign == txaRight ? Qt::AlignRight : Qt::AlignLeft;
    flags |= AVCenter ? Qt::AlignVCenter : Qt::AlignTop;
    if (AWordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

// What layout keeps of one text object while a report is prepared: its pieces, its font on
// the installed family and the metrics of that font.
struct TFontMeasure {
    // MaxWidth is computed from Metrics, so Metrics has to stay declared before it.
    explicit TFontMeasure(const QFont& AFont) : Metrics(AFont), MaxWidth(Metrics.maxWidth()) {}
    QFontMetricsF Metrics;
    double MaxWidth;
    QHash<QString, double> Advances; // rows repeat their texts: each is shaped once
};

struct TObjectLayout {
    std::vector<TCaTextPiece> Pieces;
    TCaReportFont Font;
    // Not owned: it points into the metrics map of PrepareReport and is shared by objects with the
    // same font.
    TFontMeasure* Measure = nullptr;
};

// Millimetres the text needs, with its padding, in a box of the object's width. A text that
// fits on one line is not laid out.
double NeededHeight(const TCaReportTextObject& AObj, TFontMeasure& AMeasure, const QString& AText)
{
    const QFontMetricsF& m = AMeasure.Metrics;
    // The usable width in layout units: a 40 mm object keeps 39 mm after padding, about 1105
    // units. A box narrower than its padding counts as 0.
    const double w = std::max(0.0, AObj.Width - 2 * PadX) * LuPerMm;
    auto advance = [&]() {
        // No glyph is wider than the widest one: short texts need no shaping.
        if (AText.size() * AMeasure.MaxWidth <= w)
            return 0.0;
        // Keyed by the text alone, as the width of the box plays no part in the advance; objects
        // of the same font share the entries.
        auto it = AMeasure.Advances.constFind(AText);
        if (it == AMeasure.Advances.constEnd())
            it = AMeasure.Advances.insert(AText, m.horizontalAdvance(AText));
        return *it;
    };
    if (!AText.contains(u'\n') && (!AObj.WordWrap || advance() <= w))
        return m.height() / LuPerMm + 2 * PadY;
    // The height of 1e7 is simply more than any text needs, so only the width limits the layout.
    // Vertical centring is left out because it does not change the height.
    const QRectF r = m.boundingRect(QRectF(0, 0, w, 1e7), TextFlags(AObj.Align, false, AObj.WordWrap), AText);
    return r.height() / LuPerMm + 2 * PadY;
}

// Gives the printed form of a value. Null and invalid values print as nothing, and a date always
// has its zeros, as in 2024-03-05.
QString VariantText(const QVariant& AValue)
{
    if (!AValue.isValid() || AValue.isNull())
        return QString();
    switch (AValue.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToStr(AValue.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return AValue.toString();
    case QMetaType::Bool:
        return BoolToStr(AValue.toBool(), true);
    case QMetaType::QDate:
        return AValue.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    default:
        return AValue.toString();
    }
}

} // namespace

bool TCaReportDataSet::Eof()
{
    // Without a handler the set counts as ended, so its band prints no rows. With one, eof starts
    // false and the handler must set it to true at some point, or the row loop in PrepareReport
    // does not finish.
    bool eof = true;
    if (OnCheckEOF) {
        eof = false;
        OnCheckEOF(this, eof);
    }
    return eof;
}

TCaReportDataSet* TCaReport::FindDataSet(const QString& AUserName) const
{
    for (TCaReportDataSet* d : FDataSets)
        if (d->UserName == AUserName)
            return d;
    return nullptr;
}

int TCaReport::IndexOfVariable(const QString& AName) const
{
    // Equal counts are taken to mean that the hash is current. A change to FVariables that keeps
    // its length, such as a renamed entry, therefore has to clear the hash as well.
    if (FVariableIndex.size() != FVariables.size()) {
        FVariableIndex.clear();
        for (int i = FVariables.size() - 1; i >= 0; --i)
            FVariableIndex.insert(FVariables.at(i).first, i);
        if (FVariableIndex.size() != FVariables.size()) {
            // Names listed twice: the hash cannot stand for the list.
            FVariableIndex.clear();
            for (int i = 0; i < FVariables.size(); ++i)
                if (FVariables.at(i).first == AName)
                    return i;
            return -1;
        }
    }
    return FVariableIndex.value(AName, -1);
}

void TCaReport::LoadFromFile(const QString& AFileName)
{
    // Cleared before the file is opened, so a failed load leaves an empty report and not the
    // previous one.
    FTemplate = TCaReportTemplate();
    FPages.clear();
    FFileName.clear();
    QFile f(AFileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("无法打开文件“%1”。").arg(QDir::toNativeSeparators(AFileName)));
    LoadFromBytes(f.readAll(), AFileName);
}

void TCaReport::LoadFromBytes(const QByteArray& ABytes, const QString& AFileName)
{
    FTemplate = TCaReportTemplate();
    FPages.clear();
    FFileName.clear();
    // Read into a local template, so one that is refused below never becomes FTemplate.
    TCaReportTemplate read;
    read.LoadFromBytes(ABytes, AFileName);
    // The data sets must be registered before loading: a master band that names an unknown one
    // refuses the whole template.
    for (const auto& band : read.Bands)
        if (band->Kind == bkMasterData && !FindDataSet(band->DataSet))
            throw EReportError(TCaReportTemplate::RefusalText(
                AFileName, QStringLiteral("主数据带区 %1 的数据集 %2 不存在").arg(band->Name, band->DataSet) +
                               TCaReportTemplate::AtLine(band->Line)));
    FTemplate = std::move(read);
    FFileName = AFileName;
}

// Every variable used must be listed in FVariables, even if OnGetValue supplies its value.
// Checking up front stops the report before any page is made.
void TCaReport::CheckVariables() const
{
    for (const auto& band : FTemplate.Bands)
        for (const auto& obj : band->Objects)
            for (const TCaTextPiece& p : obj->Pieces())
                if (p.Kind == tpVariable && IndexOfVariable(p.Text) < 0)
                    throw EReportError(TCaReportTemplate::RefusalText(
                        FFileName, QStringLiteral("未知的变量 [%1]").arg(p.Text) + TCaReportTemplate::AtLine(obj->Line)));
}

QString TCaReport::ValueText(const QString& AVarName)
{
    // The listed value is only the starting point: the handler receives it and may replace it.
    const int at = IndexOfVariable(AVarName);
    QVariant value = at >= 0 ? FVariables.at(at).second : QVariant();
    if (OnGetValue)
        OnGetValue(AVarName, value);
    return VariantText(value);
}

void TCaReport::PrepareReport()
{
    FPages.clear();
    CheckVariables();
    const TCaReportTemplate& t = FTemplate;

    auto bandsOf = [&t](TCaBandKind AKind) {
        std::vector<const TCaReportBand*> out;
        for (const auto& b : t.Bands)
            if (b->Kind == AKind)
                out.push_back(b.get());
        return out;
    };
    const auto footers = bandsOf(bkPageFooter);
    double footerHeight = 0;
    for (const TCaReportBand* b : footers)
        footerHeight += b->Height;
    // The lowest point that flowing bands may reach. A 297 mm page with a 10 mm margin and 15 mm
    // of footers gives 272.
    const double bottomLimit = t.PaperHeight() - t.BottomMargin - footerHeight;

    // Pieces, fonts and metrics once per object, not once per row.
    std::map<std::tuple<QString, double, bool>, std::unique_ptr<TFontMeasure>> metrics;
    // Each list runs parallel to the Objects of its band, and the layout step below pairs the two
    // by index.
    std::map<const TCaReportBand*, std::vector<TObjectLayout>> objects;
    for (const auto& band : t.Bands) {
        std::vector<TObjectLayout>& list = objects[band.get()];
        for (const auto& obj : band->Objects) {
            TObjectLayout& o = list.emplace_back();
            o.Pieces = obj->Pieces();
            o.Font = obj->Font;
            // The installed family is settled here and copied into the prepared text, so the font
            // that is measured is also the one painted.
            o.Font.Name = FontFamily(obj->Font.Name);
            auto& m = metrics[{o.Font.Name, o.Font.Size, o.Font.Bold}];
            if (!m)
                m = std::make_unique<TFontMeasure>(MakeFont(o.Font));
            o.Measure = m.get();
        }
    }

    // The band's texts with their values, at the band's top; AHeight is the band's height.
    auto layout = [this, &objects](const TCaReportBand& ABand, double& AHeight) {
        std::vector<TCaPreparedText> texts;
        texts.reserve(ABand.Objects.size());
        AHeight = ABand.Height;
        const std::vector<TObjectLayout>& layouts = objects[&ABand];
        for (size_t i = 0; i < ABand.Objects.size(); ++i) {
            const TCaReportTextObject* obj = ABand.Objects[i].get();
            const TObjectLayout& o = layouts[i];
            TCaPreparedText pt;
            pt.Rect = QRectF(obj->Left, obj->Top, obj->Width, obj->Height);
            pt.Font = o.Font;
            pt.Align = obj->Align;
            pt.VCenter = obj->VCenter;
            pt.WordWrap = obj->WordWrap;
            pt.Frame = obj->Frame;
            QString measured;
            for (const TCaTextPiece& p : o.Pieces) {
                // The page total is not known yet, so these pieces are kept for PieceText. Three
                // digits stand in for the number when the height is measured.
                if (p.Kind == tpPage || p.Kind == tpTotalPages) {
                    pt.Pieces.push_back(p);
                    if (ABand.Stretch)
                        measured += QStringLiteral("999");
                    continue;
                }
                const QString s = p.Kind == tpVariable ? ValueText(p.Text) : p.Text;
                if (ABand.Stretch)
                    measured += s;
                // Joins neighbouring texts and values into one literal: "共 ", the value 5 and " 行"
                // become "共 5 行". Only page numbers split a text into several pieces.
                if (!pt.Pieces.empty() && pt.Pieces.back().Kind == tpLiteral)
                    pt.Pieces.back().Text += s;
                else
                    pt.Pieces.push_back({tpLiteral, s});
            }
            // The band grows to its deepest object. In an 8 mm band, an object at top 2 that needs
            // 9 mm makes the height 11.
            if (ABand.Stretch)
                AHeight = std::max(AHeight, obj->Top + std::max(obj->Height, NeededHeight(*obj, *o.Measure, measured)));
            texts.push_back(std::move(pt));
        }
        // Once the band has grown, all its objects reach down to its new bottom, so the frames of
        // a row end on one line. In the 11 mm band an object at top 2 becomes 9 mm high.
        if (ABand.Stretch && AHeight > ABand.Height + Eps)
            for (TCaPreparedText& pt : texts)
                pt.Rect.setHeight(AHeight - pt.Rect.top());
        return texts;
    };

    double y = 0, contentTop = 0;
    // Moves the texts from band to page coordinates and takes them over; the caller's vector holds
    // nothing useful afterwards.
    auto place = [this, &t, &y](std::vector<TCaPreparedText>& ATexts, double AHeight) {
        for (TCaPreparedText& pt : ATexts) {
            pt.Rect.translate(t.LeftMargin, y);
            FPages.back().Texts.push_back(std::move(pt));
        }
        y += AHeight;
    };
    auto finishPage = [&]() {
        double fy = bottomLimit;
        for (const TCaReportBand* b : footers) {
            double h = 0;
            auto texts = layout(*b, h);
            // place writes at y, so the footer position is swapped in and out around it. With y at
            // 200 and fy at 272, a 15 mm footer leaves y at 200 and fy at 287, ready for the next
            // footer.
            std::swap(y, fy);
            place(texts, h);
            std::swap(y, fy);
        }
    };
    auto startPage = [&](bool AFirst) {
        FPages.emplace_back();
        y = t.TopMargin;
        if (AFirst)
            for (const TCaReportBand* b : bandsOf(bkReportTitle)) {
                double h = 0;
                auto texts = layout(*b, h);
                place(texts, h);
            }
        for (const TCaReportBand* b : bandsOf(bkPageHeader)) {
            double h = 0;
            auto texts = layout(*b, h);
            place(texts, h);
        }
        // Marks where the page's own content begins; flow compares y with it to see whether
        // anything has been placed below the headers.
        contentTop = y;
    };
    // A band that does not fit above the footer goes to a new page, unless the page has
    // nothing but its headers (then it is placed all the same, cut at the paper's edge).
    auto flow = [&](const TCaReportBand& ABand) {
        double h = 0;
        // Laid out once, before the page break is decided, so the values are not asked for again
        // when the band moves on. Footers of the finished page and headers of the next are
        // therefore evaluated with the data set already on this row.
        auto texts = layout(ABand, h);
        // With the limit at 272 and y at 265, a 10 mm band would end at 275 and starts a new page.
        if (y + h > bottomLimit + Eps && y > contentTop + Eps) {
            finishPage();
            startPage(false);
        }
        place(texts, h);
    };

    startPage(true);
    for (const TCaReportBand* b : bandsOf(bkMasterData)) {
        TCaReportDataSet* ds = FindDataSet(b->DataSet);
        // Loading checked this name, but the data set may have been removed since; its band is
        // then left out.
        if (!ds)
            continue;
        for (ds->First(); !ds->Eof(); ds->Next())
            flow(*b);
    }
    for (const TCaReportBand* b : bandsOf(bkReportSummary))
        flow(*b);
    // Closes the last page, which no overflowing band has done. As startPage always ran, a
    // prepared report has at least one page even without rows.
    finishPage();
}

// APage counts from 0, so the first page prints as 1. The total is right only once preparation has
// added the last page.
QString TCaReport::PieceText(const TCaTextPiece& APiece, int APage) const
{
    switch (APiece.Kind) {
    case tpPage:
        return IntToStr(APage + 1);
    case tpTotalPages:
        return IntToStr(qint64(FPages.size()));
    default:
        return APiece.Text;
    }
}

QStringList TCaReport::PageTexts(int Index) const
{
    QStringList out;
    // One string for each prepared text, in the same order; PaintPage relies on this to pair texts
    // and rectangles by index.
    for (const TCaPreparedText& pt : Page(Index).Texts) {
        QString s;
        for (const TCaTextPiece& p : pt.Pieces)
            s += PieceText(p, Index);
        out << s;
    }
    return out;
}

void TCaReport::PaintPage(QPainter& APainter, int Index, double APixelsPerMm) const
{
    const TCaPreparedPage& page = Page(Index);
    const QStringList texts = PageTexts(Index);
    APainter.save();
    APainter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Scales layout units to device pixels: 1 at 720 dpi, about 0.133 at 96 dpi. Fonts and lines
    // below stay in layout units.
    const double s = APixelsPerMm / LuPerMm;
    APainter.scale(s, s);
    QPen framePen(Qt::black, FrameWidth * LuPerMm);
    // Square caps extend each line by half its width, which closes the corners where two sides
    // meet.
    framePen.setCapStyle(Qt::SquareCap);
    for (size_t i = 0; i < page.Texts.size(); ++i) {
        const TCaPreparedText& pt = page.Texts[i];
        const QRectF r(pt.Rect.left() * LuPerMm, pt.Rect.top() * LuPerMm, pt.Rect.width() * LuPerMm,
                       pt.Rect.height() * LuPerMm);
        if (!texts.at(int(i)).isEmpty()) {
            APainter.setFont(MakeFont(pt.Font));
            APainter.setPen(Qt::black);
            // The same padding as in NeededHeight, so the text wraps at the width it was measured
            // with.
            APainter.drawText(r.adjusted(PadX * LuPerMm, PadY * LuPerMm, -PadX * LuPerMm, -PadY * LuPerMm),
                              TextFlags(pt.Align, pt.VCenter, pt.WordWrap), texts.at(int(i)));
        }
        // Outside the test for text, so empty cells keep their frames.
        if (pt.Frame) {
            APainter.setPen(framePen);
            if (pt.Frame & flLeft) APainter.drawLine(r.topLeft(), r.bottomLeft());
            if (pt.Frame & flTop) APainter.drawLine(r.topLeft(), r.topRight());
            if (pt.Frame & flRight) APainter.drawLine(r.topRight(), r.bottomRight());
            if (pt.Frame & flBottom) APainter.drawLine(r.bottomLeft(), r.bottomRight());
        }
    }
    APainter.restore();
}

QImage TCaReport::PageImage(int Index, double ADpi) const
{
    const double pxPerMm = ADpi / 25.4;
    // Adding 0.5 rounds to the nearest pixel: A4 at 96 dpi becomes 794 by 1123.
    QImage img(int(FTemplate.PaperWidth() * pxPerMm + 0.5), int(FTemplate.PaperHeight() * pxPerMm + 0.5),
               QImage::Format_ARGB32_Premultiplied);
    img.setDotsPerMeterX(int(pxPerMm * 1000 + 0.5));
    img.setDotsPerMeterY(int(pxPerMm * 1000 + 0.5));
    // A new QImage has undefined contents, so it has to be filled before painting.
    img.fill(Qt::white);
    QPainter p(&img);
    PaintPage(p, Index, pxPerMm);
    return img;
}

bool TCaReport::PaintAllPages(QPagedPaintDevice& ADevice, int AResolution) const
{
    if (FPages.empty())
        return false;
    // Set before the painter begins, so that it applies to the first page too. The device margins
    // are zero because the prepared positions already include the template's margins.
    ADevice.setPageLayout(QPageLayout(FTemplate.PageSize(),
                                      FTemplate.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter p;
    if (!p.begin(&ADevice))
        return false;
    for (int i = 0; i < PageCount(); ++i) {
        // begin has already opened the first page; calling newPage for it would put a blank sheet
        // in front.
        if (i > 0 && !ADevice.newPage())
            return false;
        PaintPage(p, i, AResolution / 25.4);
    }
    return p.end();
}

bool TCaReport::ExportToPdf(const QString& AFileName) const
{
    if (FPages.empty())
        return false;
    // The PDF is built in memory first, so a failure while painting returns before the target file
    // is touched. The inner block ends the writer and its buffer before the bytes are used.
    QByteArray bytes;
    {
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        QPdfWriter w(&buf);
        w.setCreator(QStringLiteral("QRTE2010"));
        w.setTitle(QFileInfo(FFileName).completeBaseName());
        // At 720 dpi one device unit equals one layout unit, so PaintPage scales by 1.
        w.setResolution(720);
        if (!PaintAllPages(w, w.resolution()))
            return false;
    }
    return AtomicWriteFile(AFileName, bytes);
}

bool TCaReport::Print(QPrinter& APrinter) const
{
    // Puts the origin at the corner of the paper instead of the printable area, as the template's
    // margins are counted from the paper's edge.
    APrinter.setFullPage(true);
    return PaintAllPages(APrinter, APrinter.resolution());
}

QString TCaReport::FontFamily(const QString& AName)
{
    if (QFontDatabase::hasFamily(AName))
        return AName;
    // The substitute is searched for once and kept for later calls. A WenQuanYi family is
    // preferred, then the first one that supports simplified Chinese. If there is none, the name
    // is returned unchanged and Qt picks its own replacement.
    static QString cjk;
    if (cjk.isEmpty()) {
        const QStringList families = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        for (const QString& f : families)
            if (f.contains(QStringLiteral("WenQuanYi"), Qt::CaseInsensitive)) {
                cjk = f;
                break;
            }
        if (cjk.isEmpty() && !families.isEmpty())
            cjk = families.first();
    }
    return cjk.isEmpty() ? AName : cjk;
}
