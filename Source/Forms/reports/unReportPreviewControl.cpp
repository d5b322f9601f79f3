/*
 * Shows one page of a prepared report as an image in a scroll area, beside a list of its pages. A
 * new report, a new zoom and a page move each lead to Redraw, which renders page FPageNo at FZoom.
 * Page numbers count from 1, with 0 for no page, while list rows and the report's images count
 * from 0.
 */
#include "Forms/reports/unReportPreviewControl.h"
#include "Forms/reports/engine/unReport.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>

namespace {
constexpr double ScreenDpi = 96;
constexpr int OutlineWidth = 121;
} // namespace

TCaReportPreview::TCaReportPreview(QWidget* AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("Preview"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FOutline = new QListWidget(this);
    FOutline->setObjectName(QStringLiteral("Outline"));
    FOutline->setFixedWidth(OutlineWidth);
    layout->addWidget(FOutline);
    FArea = new QScrollArea(this);
    FArea->setBackgroundRole(QPalette::Dark);
    FArea->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    FPage = new QLabel;
    FPage->setObjectName(QStringLiteral("Page"));
    FArea->setWidget(FPage);
    layout->addWidget(FArea, 1);
    connect(FOutline, &QListWidget::currentRowChanged, this, [this](int ARow) {
        // An emptied list has current row -1, which is no page.
        if (ARow >= 0)
            SetPageNo(ARow + 1);
    });
}

int TCaReportPreview::PageCount() const { return FReport ? FReport->PageCount() : 0; }

void TCaReportPreview::SetReport(TCaReport* AReport)
{
    FReport = AReport;
    FPageNo = PageCount() > 0 ? 1 : 0;
    FOutline->clear();
    for (int i = 0; i < PageCount(); ++i)
        FOutline->addItem(QStringLiteral("第 %1 页").arg(i + 1));
    Redraw();
    emit PageChanged();
}

void TCaReportPreview::Clear() { SetReport(nullptr); }

void TCaReportPreview::SetZoom(double AZoom)
{
    if (AZoom <= 0 || AZoom == FZoom)
        return;
    FZoom = AZoom;
    Redraw();
}

void TCaReportPreview::SetPageNo(int APageNo)
{
    if (PageCount() == 0)
        return;
    // Prior on page 1 asks for 0, which is bound back to 1 and so changes nothing.
    const int page = qBound(1, APageNo, PageCount());
    if (page == FPageNo)
        return;
    FPageNo = page;
    {
        // Moving the row would otherwise signal back into SetPageNo.
        const QSignalBlocker block(FOutline);
        FOutline->setCurrentRow(page - 1);
    }
    Redraw();
    FArea->verticalScrollBar()->setValue(0);
    emit PageChanged();
}

void TCaReportPreview::ScrollBy(int ADelta)
{
    QScrollBar* bar = FArea->verticalScrollBar();
    // A positive delta moves towards the top; the bar keeps the value within its range.
    bar->setValue(bar->value() - ADelta);
}

// At zoom 1.5 the page is drawn at 96 * 1.5 = 144 dpi.
void TCaReportPreview::Redraw()
{
    // One page at a time: a long report would not fit in memory as images.
    if (FPageNo > 0)
        FPage->setPixmap(QPixmap::fromImage(FReport->PageImage(FPageNo - 1, ScreenDpi * FZoom)));
    else
        FPage->setPixmap(QPixmap());
    // The scroll area leaves its widget's size alone, so the label must take the image's size
    // itself.
    FPage->adjustSize();
}
