/*
 * Lays out the report templates in memory and returns each one as saved bytes, leaving the writing
 * of files to the caller. ShippedReportTemplates runs every row of the Shipped table through
 * Template, which gives them all the same five columns and varies the title, data set and variable
 * prefix. RepeatCompReportTemplate lays out the overlap report separately, with its own columns
 * and signature line. Both add bands through AddBand and fill them through AddText, placing texts
 * by running offsets inside the printable width.
 */
#include "ShippedReportTemplates.h"
#include "Forms/reports/engine/unReportTemplate.h"

namespace {

// Category also prefixes every variable in the template, so changing it changes the file name, the
// title and the fields the cells ask for, all at once.
struct TShipped {
    const char* Folder;
    const char* Category; // also the file name and the title
    const char* DataSet;
    bool Tree;            // the floor and system-number trees also print the summary result
};

// The order here is the order of the templates in the result of ShippedReportTemplates.
const TShipped Shipped[] = {
    {"汇总报表", "汇总表", "dstSummaryPlain", false},
    {"汇总报表", "楼层汇总表", "dstFloorSummary", true},
    {"汇总报表", "系统回路汇总表", "dstLoopSummary", true},
    {"汇总报表", "清单项目汇总表", "dstListingSummary", false},
    {"汇总报表", "定额项目汇总表", "dstQuotaSummary", false},
    {"汇总报表", "清单定额项目汇总表", "dstListingQuotaSummary", false},
    {"工程量汇总报表", "电气系统工程量汇总表", "dstElectricSummary", false},
    {"工程量汇总报表", "弱电系统工程量汇总表", "dstWeakElectricSummary", false},
    {"工程量汇总报表", "给排水系统工程量汇总表", "dstWaterSummary", false},
    {"工程量汇总报表", "消防系统工程量汇总表", "dstFireSummary", false},
    {"工程量汇总报表", "通风空调系统工程量汇总表", "dstAirSummary", false},
    {"工程量汇总报表", "其它系统工程量汇总表", "dstOtherSummary", false},
};

// Caption is the header text, Variable the part after the prefix in the data cell. They are equal
// in all rows now but can differ.
struct TColumn {
    const char* Caption;
    const char* Variable;
    double Width;
    TCaTextAlign Align;
    bool Wrap;
};

// The widths add up to 14 + 70 + 56 + 14 + 36 = 190, the width of an A4 upright page less two
// margins of 10. Widening one column means narrowing another.
const TColumn Columns[] = {
    {"序号", "序号", 14, txaCenter, false},   {"构件信息", "构件信息", 70, txaLeft, true},
    {"计算式", "计算式", 56, txaLeft, true},  {"单位", "单位", 14, txaCenter, false},
    {"工程量", "工程量", 36, txaRight, true},
};

// Bands are stored in the order of the calls. The returned pointer stays valid when more bands are
// added, since the vector moves only the owning pointers, but it must not outlive T.
TCaReportBand* AddBand(TCaReportTemplate& T, TCaBandKind AKind, const QString& AName, double AHeight)
{
    auto band = std::make_unique<TCaReportBand>();
    band->Kind = AKind;
    band->Name = AName;
    band->Height = AHeight;
    T.Bands.push_back(std::move(band));
    return T.Bands.back().get();
}

// Left and Top count from the corner of the band, not of the page. The band owns the text; the
// pointer is returned so that callers can set alignment, wrapping and frame afterwards.
TCaReportTextObject* AddText(TCaReportBand* ABand, const QString& AName, double ALeft, double ATop, double AWidth,
                             double AHeight, const QString& AText, const TCaReportFont& AFont)
{
    auto t = std::make_unique<TCaReportTextObject>();
    t->Name = AName;
    t->Left = ALeft;
    t->Top = ATop;
    t->Width = AWidth;
    t->Height = AHeight;
    t->Text = AText;
    t->Font = AFont;
    ABand->Objects.push_back(std::move(t));
    return ABand->Objects.back().get();
}

// For "楼层汇总表" the prefix is "楼层汇总表_", so the quantity cell reads "[楼层汇总表_工程量]".
QByteArray Template(const TShipped& S)
{
    const QString cat = QString::fromUtf8(S.Category);
    const QString var = cat + u'_';
    TCaReportTemplate t;
    const TCaReportFont body = t.Font;
    const double width = t.PaperWidth() - t.LeftMargin - t.RightMargin;

    // The extra height holds the summary result line, which runs from 17 to 23. Without it the
    // last text ends at 16, inside 18.
    TCaReportBand* title = AddBand(t, bkReportTitle, QStringLiteral("ReportTitle1"), S.Tree ? 24 : 18);
    TCaReportTextObject* caption =
        AddText(title, QStringLiteral("Memo1"), 0, 0, width, 10, cat, {body.Name, 16, true});
    caption->Align = txaCenter;
    caption->VCenter = true;
    TCaReportTextObject* spec = AddText(title, QStringLiteral("Memo2"), 0, 10, width, 6, u'[' + var + QStringLiteral("专业]"), body);
    spec->Align = txaCenter;
    if (S.Tree)
        AddText(title, QStringLiteral("Memo3"), 0, 17, width, 6,
                QStringLiteral("汇总结果：[") + var + QStringLiteral("汇总结果]"), body);

    TCaReportBand* header = AddBand(t, bkPageHeader, QStringLiteral("PageHeader1"), 8);
    TCaReportBand* master = AddBand(t, bkMasterData, QStringLiteral("MasterData1"), 7);
    master->DataSet = QString::fromLatin1(S.DataSet);
    // Wrapped cells can need more than the row height of 7.
    master->Stretch = true;
    double left = 0;
    int n = 0;
    for (const TColumn& c : Columns) {
        ++n;
        // Header and data cells take the same left and width, which keeps the frames of a column
        // in line. The third column, for instance, starts at 14 + 70 = 84.
        TCaReportTextObject* h = AddText(header, QStringLiteral("Header%1").arg(n), left, 0, c.Width, 8,
                                         QString::fromUtf8(c.Caption), {body.Name, body.Size, true});
        h->Align = txaCenter;
        h->VCenter = true;
        h->Frame = flLeft | flTop | flRight | flBottom;
        TCaReportTextObject* d = AddText(master, QStringLiteral("Data%1").arg(n), left, 0, c.Width, 7,
                                         u'[' + var + QString::fromUtf8(c.Variable) + u']', body);
        d->Align = c.Align;
        d->VCenter = true;
        d->WordWrap = c.Wrap;
        d->Frame = flLeft | flTop | flRight | flBottom;
        left += c.Width;
    }

    TCaReportBand* footer = AddBand(t, bkPageFooter, QStringLiteral("PageFooter1"), 8);
    TCaReportTextObject* page = AddText(footer, QStringLiteral("PageNo"), 0, 1, width, 6,
                                        QStringLiteral("第[Page#]页，共[TotalPages#]页"), body);
    page->Align = txaCenter;
    return t.SaveToBytes();
}

} // namespace

QByteArray RepeatCompReportTemplate()
{
    const QString var = QStringLiteral("重叠构件汇总表_");
    TCaReportTemplate t;
    const TCaReportFont body = t.Font;
    const double width = t.PaperWidth() - t.LeftMargin - t.RightMargin;

    TCaReportBand* title = AddBand(t, bkReportTitle, QStringLiteral("ReportTitle1"), 10);
    TCaReportTextObject* caption =
        AddText(title, QStringLiteral("Memo1"), 0, 0, width, 10, QStringLiteral("重叠构件汇总表"), {body.Name, 12, true});
    caption->Align = txaCenter;
    caption->VCenter = true;

    // Two strips in one band: the page number from 0 to 6, and the column captions from 6 to 14.
    TCaReportBand* header = AddBand(t, bkPageHeader, QStringLiteral("PageHeader1"), 14);
    AddText(header, QStringLiteral("PageNo"), 0, 0, width, 6, QStringLiteral("第[Page#]页，共[TotalPages#]页"), body)->Align =
        txaRight;
    TCaReportBand* master = AddBand(t, bkMasterData, QStringLiteral("MasterData1"), 7);
    master->DataSet = QStringLiteral("dstRepeatCompSummary");
    master->Stretch = true;
    struct TCell {
        const char* Caption;
        double Width;
        TCaTextAlign Align;
    };
    double left = 0;
    int n = 0;
    // These widths also fill the page: 16 + 85 + 66 + 23 = 190.
    for (const TCell& c : {TCell{"序号", 16, txaCenter}, TCell{"图纸名称", 85, txaLeft}, TCell{"构件名称", 66, txaLeft},
                           TCell{"数量", 23, txaCenter}}) {
        ++n;
        // The caption doubles as the variable name, so "数量" is filled from "[重叠构件汇总表_数量]".
        // Rewording a caption here also changes the field it reads.
        const QString name = QString::fromUtf8(c.Caption);
        TCaReportTextObject* h = AddText(header, QStringLiteral("Header%1").arg(n), left, 6, c.Width, 8, name,
                                         {body.Name, body.Size, true});
        h->Align = txaCenter;
        h->VCenter = true;
        h->Frame = flLeft | flTop | flRight | flBottom;
        TCaReportTextObject* d =
            AddText(master, QStringLiteral("Data%1").arg(n), left, 0, c.Width, 7, u'[' + var + name + u']', body);
        d->Align = c.Align;
        d->VCenter = true;
        d->WordWrap = true;
        d->Frame = flLeft | flTop | flRight | flBottom;
        left += c.Width;
    }

    TCaReportBand* footer = AddBand(t, bkPageFooter, QStringLiteral("PageFooter1"), 8);
    // Three equal boxes side by side, aligned left, centre and right, so the signature line spans
    // the full width.
    const double third = width / 3;
    AddText(footer, QStringLiteral("Memo2"), 0, 1, third, 6, QStringLiteral("主管："), body);
    AddText(footer, QStringLiteral("Memo3"), third, 1, third, 6, QStringLiteral("复核人："), body)->Align = txaCenter;
    AddText(footer, QStringLiteral("Memo4"), 2 * third, 1, third, 6, QStringLiteral("年    月    日 "), body)->Align =
        txaRight;
    return t.SaveToBytes();
}

// This path starts from the report folder, one level above the base of the ShippedReportTemplates
// paths, so the two lists cannot be joined to the same root unchanged.
std::vector<std::pair<QString, QByteArray>> CommonReportTemplates()
{
    return {{QStringLiteral("通用报表/重叠构件汇总表.fr3"), RepeatCompReportTemplate()}};
}

// Builds every template anew on each call; nothing is cached.
std::vector<std::pair<QString, QByteArray>> ShippedReportTemplates()
{
    std::vector<std::pair<QString, QByteArray>> out;
    for (const TShipped& s : Shipped)
        out.emplace_back(QString::fromUtf8(s.Folder) + u'/' + QString::fromUtf8(s.Category) + QStringLiteral(".fr3"),
                         Template(s));
    return out;
}
