/*
 * Shows the list of overlapping components as a paged report that can be zoomed and printed. Each
 * window owns a data module, which holds the report, its data set, the variable dictionary and the
 * rows. Initialize hands over the rows and has to come before InitData, which loads the template
 * and prepares the pages. The report gets its values and the end of its data through the module's
 * callbacks, and a timer keeps the page buttons in step with the preview.
 */
#include "Forms/checks/unFrmRepeatCompPreview.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "CommForm/data/unPlainDataView.h"
#include "Forms/checks/unCaCheckRepeatCompSet.h"
#include "Forms/reports/engine/unDictionary.h"
#include "Forms/reports/engine/unReport.h"
#include "Forms/reports/unFrmReportPreview.h"
#include "Forms/reports/unReportPreviewControl.h"
#include "ShippedReportTemplates.h"
#include <QActionGroup>
#include <QFileInfo>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#ifdef Q_OS_WIN
#include <QPrinterInfo>
#endif
#include <QScopeGuard>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Compared, ignoring case, with the part of a variable name before its first underscore; on a
// match the value is taken from the current row.
const QString Category = QStringLiteral("重叠构件汇总表");
const QString TemplateName = QStringLiteral("重叠构件汇总表.fr3");

} // namespace

// Refers to the module of the window created last, which owns it; null again once that window is
// destroyed.
TdmRepeatCompPrint* dmRepeatCompPrint = nullptr;

// --- The data module ---------------------------------------------------------------------------

TdmRepeatCompPrint::TdmRepeatCompPrint()
    : Report(std::make_unique<TCaReport>()),
      dstRepeatCompSummary(std::make_unique<TCaReportDataSet>(QStringLiteral("dstRepeatCompSummary"))),
      FDict(std::make_unique<TDictionary>()), FRepeatCompPlainDataView(std::make_unique<TPlainDataView>())
{
    // The handlers capture this. The module owns the report and the data set, so neither outlives
    // the object they call.
    Report->OnGetValue = [this](const QString& AName, QVariant& AValue) { ReportGetValue(AName, AValue); };
    // Takes over the handler just set on the report, so this line has to stay below that one.
    dstRepeatCompSummary->OnGetValue = Report->OnGetValue;
    dstRepeatCompSummary->OnCheckEOF = [this](TCaReportDataSet* Sender, bool& Eof) { dstRepeatCompSummaryCheckEOF(Sender, Eof); };
    // The report is given a bare pointer; the data set stays owned by the module.
    Report->AddDataSet(dstRepeatCompSummary.get());
    Report->LoadFromBytes(RepeatCompReportTemplate(), TemplateName);
    try {
        // A load that returns false and one that throws end in the same message, and the module is
        // built all the same.
        if (!FDict->LoadFromFile(ReportFolder() + QStringLiteral("打印模板库/Print.dict")))
            MessageDlg(QStringLiteral("无法读取变量字典！请检查该文件是否被破坏。"), mtError, MsgDlgButtons({mbOK}));
    } catch (const ECaException&) {
        MessageDlg(QStringLiteral("无法读取变量字典！请检查该文件是否被破坏。"), mtError, MsgDlgButtons({mbOK}));
    }
}

TdmRepeatCompPrint::~TdmRepeatCompPrint() = default;

QString TdmRepeatCompPrint::ReportFolder()
{
    // AppPath() is joined without a separator, so it is relied on to end in one; a configured
    // report path gets its delimiter added when it lacks one.
    return ReportPath().isEmpty() ? AppPath() + QStringLiteral("报表/") : IncludeTrailingPathDelimiter(ReportPath());
}

// A null list gives false and leaves the rows bound before in place.
bool TdmRepeatCompPrint::InitData(TCaRepeatCompView* ACaRepeatCompPrintList)
{
    if (!ACaRepeatCompPrintList)
        return false;
    const QString text = QStringLiteral("正在打开打印预览，请稍候....");
    ShowMsgWithProgress(text, 0, 2);
    // The guard takes the progress message down on return and also when the binding throws.
    auto hide = qScopeGuard([] { HideMsgForm(true); });
    ShowMsgWithProgress(text, 1, 2);
    FRepeatCompPlainDataView->SetDataObject(ACaRepeatCompPrintList);
    (void)FRepeatCompPlainDataView->DataViewBind();
    ShowMsgWithProgress(text, 2, 2);
    return true;
}

// Loads a template and then fills the report's variables from the dictionary. A report error is
// shown with its own message; another ECaException gives false silently. In both cases the
// variables are not touched.
bool TdmRepeatCompPrint::LoadReport(const QString& FileName)
{
    try {
        Report->LoadFromFile(FileName);
    } catch (const EReportError& e) {
        MessageDlg(e.Message(), mtError, MsgDlgButtons({mbOK}));
        return false;
    } catch (const ECaException&) {
        return false;
    }
    // Cleared after the load, so that the variables left are those of the dictionary and not ones
    // the template brought along.
    Report->ClearVariables();
    for (int c = 0; c < FDict->ItemCount(); ++c) {
        const TCategory* cat = FDict->GetItem(c);
        // A category is added with a leading space in its name, ahead of its variables, whose
        // names get none. The values stay empty here; ReportGetValue supplies them.
        Report->AddVariable(u' ' + cat->Name(), QString());
        for (int v = 0; v < cat->ItemCount(); ++v)
            Report->AddVariable(cat->GetItem(v)->chnName, QString());
    }
    return true;
}

// Finds the value of a report variable. A name the dictionary does not know leaves Value
// untouched. For a known one the prefix is checked against Category and the entry's engName serves
// as the property to read from the row.
void TdmRepeatCompPrint::ReportGetValue(const QString& VarName, QVariant& Value)
{
    const qsizetype bar = VarName.indexOf(u'_');
    const QString category = bar < 0 ? QString() : VarName.left(bar);
    const TVariable* var = FDict->FindVar(VarName);
    if (!var)
        return;
    if (SameText(category, Category))
        Value = GetRepeatCompFieldValue(var->engName);
    // Covers a field that gave nothing and a variable of another category: a float becomes 0, any
    // other type an empty string. A value that is already valid is kept.
    if (!Value.isValid())
        Value = var->varType == vtFloat ? QVariant(0) : QVariant(QString());
}

void TdmRepeatCompPrint::dstRepeatCompSummaryCheckEOF(TCaReportDataSet* Sender, bool& Eof)
{
    // RecNo counts from 0: with 3 rows, records 0 to 2 have data and 3 is the end. An empty list
    // is at its end at once.
    Eof = !Sender || Sender->RecNo >= FRepeatCompPlainDataView->Count();
}

// Reads a property of the row the data set stands on. An invalid QVariant, returned past the end,
// for a row of another type or for a failed GetProp, makes ReportGetValue put its default in.
QVariant TdmRepeatCompPrint::GetRepeatCompFieldValue(const QString& AFieldName)
{
    bool eof = true;
    dstRepeatCompSummaryCheckEOF(dstRepeatCompSummary.get(), eof);
    if (eof)
        return {};
    auto* item = dynamic_cast<TCaRepeatCompItem*>(FRepeatCompPlainDataView->GetItem(dstRepeatCompSummary->RecNo));
    if (!item)
        return {};
    // An item with a Count() above 0 shows no repeat count. The empty string is a valid QVariant,
    // so ReportGetValue keeps it and does not turn it into 0.
    if (item->Count() > 0 && SameText(AFieldName, QStringLiteral("RepeatCount")))
        return QString();
    QVariant value;
    if (item->GetProp(AFieldName, value) != 0)
        return {};
    return value;
}

// --- The preview window ----------------------------------------------------------------------

TfrmRepeatCompPreview::TfrmRepeatCompPreview(QWidget* AParent)
    : QDialog(AParent, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      FModule(std::make_unique<TdmRepeatCompPrint>())
{
    dmRepeatCompPrint = FModule.get();
    setObjectName(QStringLiteral("frmRepeatCompPreview"));
    setWindowTitle(QStringLiteral("重叠构件打印预览"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setWindowState(Qt::WindowMaximized);

    const auto action = [this](const char* AName, const QString& ACaption, const QString& AHint, QStyle::StandardPixmap AIcon) {
        auto* a = new QAction(style()->standardIcon(AIcon), ACaption, this);
        a->setObjectName(QString::fromLatin1(AName));
        a->setToolTip(AHint);
        return a;
    };
    actFirst = action("actFirst", QStringLiteral("第一页"), QStringLiteral("显示第一页"), QStyle::SP_MediaSkipBackward);
    actPrev = action("actPrev", QStringLiteral("上一页"), QStringLiteral("显示上一页"), QStyle::SP_MediaSeekBackward);
    actNext = action("actNext", QStringLiteral("下一页"), QStringLiteral("显示下一页"), QStyle::SP_MediaSeekForward);
    actLast = action("actLast", QStringLiteral("最后一页"), QStringLiteral("显示最后一页"), QStyle::SP_MediaSkipForward);
    actPrint = action("actPrint", QStringLiteral("打印(&P)"), QStringLiteral("打印报表"), QStyle::SP_FileDialogDetailedView);
    actExit = action("actExit", QStringLiteral("退出(&X)"), QStringLiteral("退出"), QStyle::SP_DialogCloseButton);
    // Stays off until Initialize has handed over the rows.
    actPrint->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bars = new QHBoxLayout;
    auto* common = new QToolBar(this);
    common->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    common->addAction(actExit);
    common->addAction(actPrint);
    auto* pages = new QToolBar(this);
    btnZoom = new QToolButton(pages);
    btnZoom->setObjectName(QStringLiteral("btnZoom"));
    btnZoom->setText(QStringLiteral("页宽(&W)"));
    pages->addWidget(btnZoom);
    for (QAction* a : {actFirst, actPrev, actNext, actLast})
        pages->addAction(a);
    bars->addWidget(common);
    bars->addWidget(pages);
    bars->addStretch(1);
    layout->addLayout(bars);
    Preview = new TCaReportPreview(this);
    Preview->setObjectName(QStringLiteral("Preview"));
    layout->addWidget(Preview, 1);

    mnuZoom = new QMenu(this);
    mnuZoom->setObjectName(QStringLiteral("mnuZoom"));
    auto* zooms = new QActionGroup(mnuZoom);
    // The percentage is kept as the item's data, where ZoomItemClick reads it. The action group is
    // exclusive, so ticking one item unticks the one before.
    for (int percent : {200, 150, 100, 75, 50, 25}) {
        QAction* item = mnuZoom->addAction(QStringLiteral("%1%").arg(percent));
        item->setCheckable(true);
        item->setData(percent);
        item->setChecked(percent == 100);
        zooms->addAction(item);
    }
    connect(btnZoom, &QToolButton::clicked, this,
            [this] { mnuZoom->popup(btnZoom->mapToGlobal(QPoint(0, btnZoom->height()))); });
    connect(mnuZoom, &QMenu::triggered, this, [this](QAction* AItem) { ZoomItemClick(AItem); });
    connect(actFirst, &QAction::triggered, Preview, &TCaReportPreview::First);
    connect(actPrev, &QAction::triggered, Preview, &TCaReportPreview::Prior);
    connect(actNext, &QAction::triggered, Preview, &TCaReportPreview::Next);
    connect(actLast, &QAction::triggered, Preview, &TCaReportPreview::Last);
    connect(actPrint, &QAction::triggered, this, [this] { actPrintExecute(); });
    connect(actExit, &QAction::triggered, this, &QDialog::close);
    // Page changes are polled every 100 ms, so the buttons also follow those that do not come from
    // the page actions, such as scrolling.
    FIdle = new QTimer(this);
    FIdle->setInterval(100);
    connect(FIdle, &QTimer::timeout, this, [this] { UpdatePageActions(); });
    FIdle->start();
}

// The preview is a child widget and is deleted by the base class, after FModule and its report are
// gone, so it has to be cleared first. The global is reset only if it still points to this
// window's module, as a later window may have replaced it.
TfrmRepeatCompPreview::~TfrmRepeatCompPreview()
{
    Preview->Clear();
    if (dmRepeatCompPrint == FModule.get())
        dmRepeatCompPrint = nullptr;
}

void TfrmRepeatCompPreview::Initialize(TCaRepeatCompView* ACaRepeatCompPrintList)
{
    actPrint->setEnabled(true);
    (void)FModule->InitData(ACaRepeatCompPrintList);
}

void TfrmRepeatCompPreview::InitData()
{
    (void)PreviewReport(TdmRepeatCompPrint::ReportFolder() + QStringLiteral("通用报表/") + TemplateName);
    UpdatePageActions();
}

// Gives false when the template file does not exist, after clearing the preview so that no earlier
// report stays on show.
bool TfrmRepeatCompPreview::PreviewReport(const QString& APath)
{
    if (!QFileInfo::exists(APath)) {
        MessageDlg(QStringLiteral("通用报表库中没有找到模板，无法生成报表。"), mtInformation, MsgDlgButtons({mbOK}));
        Preview->Clear();
        return false;
    }
    // Keeps the error text until the inner block has ended, so that the loading message is hidden
    // before the error box opens.
    QString failure;
    {
        ShowMsgText(QStringLiteral("正在加载报表..."), 0, true);
        auto hide = qScopeGuard([] { HideMsgForm(true); });
        (void)FModule->LoadReport(APath);
        // The old pages are dropped before the report is prepared anew.
        Preview->Clear();
        try {
            FModule->GetReport()->PrepareReport();
            Preview->SetReport(FModule->GetReport());
        } catch (const ECaException& e) {
            failure = e.Message();
        }
    }
    if (!failure.isEmpty())
        MessageDlg(failure, mtError, MsgDlgButtons({mbOK}));
    return true;
}

// Sets First and Prev as one pair, Next and Last as the other. Of 5 pages, page 1 allows only the
// second pair, page 5 only the first and page 3 both. A page number above the count leaves the
// buttons as they are.
void TfrmRepeatCompPreview::UpdatePageActions()
{
    const int count = Preview->PageCount();
    const int page = Preview->PageNo();
    const auto set = [this](bool AFirst, bool ALast) {
        actFirst->setEnabled(AFirst);
        actPrev->setEnabled(AFirst);
        actNext->setEnabled(ALast);
        actLast->setEnabled(ALast);
    };
    // Tested before page == count, since page 1 of 1 would otherwise turn First and Prev on.
    if (count == 1)
        set(false, false);
    else if (page == count)
        set(true, false);
    else if (page > count)
        return;
    else if (page == 1)
        set(false, true);
    else
        set(true, true);
}

void TfrmRepeatCompPreview::ZoomItemClick(QAction* AItem)
{
    if (!AItem)
        return;
    // The preview takes a factor: 75 becomes 0.75.
    Preview->SetZoom(AItem->data().toInt() / 100.0);
    AItem->setChecked(true);
    btnZoom->setText(AItem->text());
}

// Passes on the wheel turns that reach the dialog itself. The delta is in eighths of a degree, 120
// for a usual notch, and positive when the wheel turns away from the user.
void TfrmRepeatCompPreview::wheelEvent(QWheelEvent* AEvent)
{
    Preview->ScrollBy(AEvent->angleDelta().y());
    AEvent->accept();
}

void TfrmRepeatCompPreview::actPrintExecute()
{
    // Each step of printing can be replaced by a hook from Printing(); an unset hook falls back to
    // the Qt printer and dialog or to the report's own Print.
    const TReportPrinting& p = TfrmReportPreview::Printing();
#ifdef Q_OS_WIN
    const bool printers = p.HasPrinters ? p.HasPrinters() : !QPrinterInfo::availablePrinterNames().isEmpty();
#else
    // Outside Windows the print dialog always offers printing into a PDF file.
    const bool printers = p.HasPrinters ? p.HasPrinters() : true;
#endif
    if (!printers) {
        MessageDlg(QStringLiteral("没有安装打印机不能打印,请先添加打印机！"), mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    // Printing uses the report set in the preview, so nothing happens while there is none.
    TCaReport* report = Preview->GetReport();
    if (!report)
        return;
    std::unique_ptr<QPrinter> printer = p.MakePrinter ? p.MakePrinter() : std::make_unique<QPrinter>(QPrinter::HighResolution);
    bool accepted = false;
    if (p.PrinterDialog)
        accepted = p.PrinterDialog(*printer, this);
    else {
        QPrintDialog dialog(printer.get(), this);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    // Cancelling the dialog prints nothing; the printer object is freed either way when the method
    // returns.
    if (accepted)
        (void)(p.Print ? p.Print(*report, *printer) : report->Print(*printer));
}
