/*
 * Feeds the print engine: ties each named report data set to a data view over the project, decides
 * when its rows end, and turns template variables into values. SetData makes fresh views and hands
 * them their sources without building rows; LoadReport then binds the view behind the band
 * MasterData1, and PrepareReport runs the engine. The table DataSetInfos is the hub: a position in
 * it identifies a data set, its view and its handler alike. The engine's two callbacks meet in the
 * data set's RecNo, which CheckEOF compares with the view's row count and CurrentRow uses to pick
 * the row. ReportSpec and ReportSumCode are globals read while this happens.
 */
#include "Forms/reports/unDmPrint.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaSummaryReportTreeView.h"
#include "BusiModel/quantities/unCaSummaryTreeView.h"
#include "Forms/reports/engine/unDictionary.h"
#include "Forms/reports/unCaLoopReportView.h"
#include "Forms/reports/unCaSummaryPlainView.h"
#include <iterator>

// The first module constructed registers itself here, and only that one clears it again on
// destruction. Modules made while it is set leave it alone.
TdmPrint* dmPrint = nullptr;

namespace {

// Views that are not made by the maker.
constexpr int vwNone = -1, vwFloor = 100, vwLoop = 101, vwPlain = 102;

using TEOFHandler = void (TdmPrint::*)(TCaReportDataSet*, bool&);

// What the module knows of one data set. Its position in the table below is the number that
// ViewAt, CurrentRow and a rule's DataSet use.
struct TDataSetInfo {
    const char16_t* Name;
    // The part of a variable name before its first underscore, matched without regard to case.
    // Empty text means that no variable leads to this data set.
    const char16_t* Category;
    // Either one of the vw constants or a TdmPrintMadeView, which then serves directly as the
    // index into FMadeViews. RuleOf takes everything from pmvElectric to pmvOther as a system
    // summary, so those values must stay next to each other and the vw constants outside them.
    int View;
    // Null for a data set that has no rows to offer; the constructor then installs a handler that
    // ends it at once.
    TEOFHandler Handler;
};

// The constructor fills FDataSets in this order, so both can be indexed with the same number.
// Entries may be moved, since positions are looked up by name, but a renamed entry also needs its
// name changed in the handler that looks it up.
const TDataSetInfo DataSetInfos[] = {
    {u"dstEstimatingRow", u"计算书行", vwNone, &TdmPrint::dstEstimatingRowCheckEOF},
    {u"dstPartsRow", u"", vwNone, &TdmPrint::dstPartsRowCheckEOF},
    {u"dstListingSummary", u"清单项目汇总表", pmvQD, &TdmPrint::dstListingSummaryCheckEOF},
    {u"dstQuotaSummary", u"定额项目汇总表", pmvDE, &TdmPrint::dstQuotaSummaryCheckEOF},
    {u"dstFloorSummary", u"楼层汇总表", vwFloor, &TdmPrint::dstFloorSummaryCheckEOF},
    {u"dstLoopSummary", u"系统回路汇总表", vwLoop, &TdmPrint::dstLoopSummaryCheckEOF},
    {u"dstLocationSummary", u"位置汇总表", vwNone, nullptr},
    {u"dstSummaryPlain", u"汇总表", vwPlain, &TdmPrint::dstSummaryPlainCheckEOF},
    {u"dstListingQuotaSummary", u"清单定额项目汇总表", pmvQDDE, &TdmPrint::dstListingQuotaSummaryCheckEOF},
    {u"dstElectricSummary", u"电气系统工程量汇总表", pmvElectric, &TdmPrint::dstElectricSummaryCheckEOF},
    {u"dstWeakElectricSummary", u"弱电系统工程量汇总表", pmvWeakElectric, &TdmPrint::dstWeakElectricSummaryCheckEOF},
    {u"dstWaterSummary", u"给排水系统工程量汇总表", pmvWater, &TdmPrint::dstWaterSummaryCheckEOF},
    {u"dstFireSummary", u"消防系统工程量汇总表", pmvFire, &TdmPrint::dstFireSummaryCheckEOF},
    {u"dstAirSummary", u"通风空调系统工程量汇总表", pmvAir, &TdmPrint::dstAirSummaryCheckEOF},
    {u"dstOtherSummary", u"其它系统工程量汇总表", pmvOther, &TdmPrint::dstOtherSummaryCheckEOF},
};

// Returns a pointer into the table itself, so a caller can subtract DataSetInfos from it to get
// the data set's position. The first matching entry wins; null when there is none.
const TDataSetInfo* InfoOfCategory(const QString& ACategory)
{
    for (const TDataSetInfo& i : DataSetInfos)
        if (*i.Category && SameText(ACategory, QString::fromUtf16(i.Category)))
            return &i;
    return nullptr;
}

// A local static is made on first use, so a maker can be installed before any module exists and
// regardless of the order in which globals are initialized.
TdmPrintViewMaker& ViewMaker()
{
    static TdmPrintViewMaker maker;
    return maker;
}

// The progress window of one stage, hidden on every way out of it.
class TBusyStage {
public:
    explicit TBusyStage(const QString& AText) { ShowBusyProgress(AText, false, true); }
    ~TBusyStage() { HideBusyProgress(true); }
    TBusyStage(const TBusyStage&) = delete;
    TBusyStage& operator=(const TBusyStage&) = delete;
};

// Reads the global each time it is asked, so a changed specialty shows in the next value. An empty
// specialty gives empty text without the dash prefix.
QString SpecText() { return ReportSpec.isEmpty() ? QString() : QStringLiteral("———— ") + ReportSpec; }

// AValue changes only when the row is a TCaBaseItem, GetProp does not return a negative result and
// the value read is valid. Reading into a local first keeps a failed read from disturbing what the
// caller holds. A null row is harmless, as the cast yields null.
void ItemProp(TObject* ARow, const QString& AField, QVariant& AValue)
{
    if (auto* item = dynamic_cast<TCaBaseItem*>(ARow)) {
        QVariant v;
        if (item->GetProp(AField, v) >= 0 && v.isValid())
            AValue = v;
    }
}

// Empty text when the row has no such property, which then matches none of the type names it is
// compared with.
QString SourceTypeOf(TObject* ARow)
{
    QVariant v;
    ItemProp(ARow, QStringLiteral("SourceType"), v);
    return v.toString();
}

} // namespace

TdmPrint::TdmPrint(QObject* AParent) : QObject(AParent), FReport(std::make_unique<TCaReport>())
{
    setObjectName(QStringLiteral("dmPrint"));
    FFloorSummaryTreeView = std::make_unique<TCaSummaryTreeViewFloor>();
    FLoopSummaryTreeView = std::make_unique<TCaSummaryReportTreeView>();
    FSummaryPlainView = std::make_unique<TCaSummaryPlainView>();

    FReport->OnGetValue = [this](const QString& AName, QVariant& AValue) { ReportGetValue(AName, AValue); };
    for (const TDataSetInfo& info : DataSetInfos) {
        auto ds = std::make_unique<TCaReportDataSet>(QString::fromUtf16(info.Name));
        // Copies the report's handler, so the assignment above has to come before this loop.
        // Variables asked through a data set and through the report thus take the same path.
        ds->OnGetValue = FReport->OnGetValue;
        if (info.Handler)
            ds->OnCheckEOF = [this, h = info.Handler](TCaReportDataSet* Sender, bool& Eof) { (this->*h)(Sender, Eof); };
        else
            ds->OnCheckEOF = [](TCaReportDataSet*, bool& Eof) { Eof = true; };
        // The report gets a plain pointer while FDataSets keeps the ownership. Moving the
        // unique_ptr afterwards does not move the data set, so the pointer stays good.
        FReport->AddDataSet(ds.get());
        FDataSets.push_back(std::move(ds));
    }

    FDict = std::make_unique<TDictionary>();
    // A dictionary that cannot be read is reported but does not stop construction. Names it does
    // not hold simply get no value later, because RuleOf finds no variable for them.
    try {
        if (!FDict->LoadFromFile(TemplateLibraryPath() + QStringLiteral("Print.dict")))
            MessageDlg(QStringLiteral("无法读取变量字典！请检查该文件是否被破坏。"), mtError, MsgDlgButtons({mbOK}));
    } catch (const ECaException& e) {
        MessageDlg(e.Message(), mtError, MsgDlgButtons({mbOK}));
    }
    if (!dmPrint)
        dmPrint = this;
}

// DataModuleDestroy
TdmPrint::~TdmPrint()
{
    if (dmPrint == this)
        dmPrint = nullptr;
    FActiveView = nullptr;
    FRoot = nullptr;
}

// The maker is shared by all modules and takes effect the next time views are recreated; views
// that exist stay as they are. An empty maker brings back MakeReportRowView.
void TdmPrint::SetViewMaker(TdmPrintViewMaker AMaker) { ViewMaker() = std::move(AMaker); }

QString TdmPrint::TemplateLibraryPath()
{
    const QString root = ReportPath().isEmpty() ? AppPath() + QStringLiteral("报表/") : IncludeTrailingPathDelimiter(ReportPath());
    return root + QStringLiteral("打印模板库/");
}

TCaReportDataSet* TdmPrint::FindDataSet(const QString& AUserName) const { return FReport->FindDataSet(AUserName); }

// Compares exactly, case included, unlike the category lookup. Gives -1 for an unknown name, which
// ViewAt turns into a null view.
int TdmPrint::IndexOfDataSet(const QString& AUserName)
{
    for (int i = 0; i < int(std::size(DataSetInfos)); ++i)
        if (AUserName == QStringView(DataSetInfos[i].Name))
            return i;
    return -1;
}

// Null for a position outside the table, for a data set without a view, and for a made view that
// does not exist, so callers must test the result. The view stays owned by the module and is gone
// after RecreateReportViews.
TBaseDataView* TdmPrint::ViewAt(int ADataSet) const
{
    if (ADataSet < 0 || ADataSet >= int(std::size(DataSetInfos)))
        return nullptr;
    switch (DataSetInfos[ADataSet].View) {
    case vwNone: return nullptr;
    case vwFloor: return FFloorSummaryTreeView.get();
    case vwLoop: return FLoopSummaryTreeView.get();
    case vwPlain: return FSummaryPlainView.get();
    default: return FMadeViews[size_t(DataSetInfos[ADataSet].View)].get();
    }
}

TBaseDataView* TdmPrint::ViewOfDataSet(const QString& AUserName) const { return ViewAt(IndexOfDataSet(AUserName)); }

void TdmPrint::RecreateReportViews()
{
    // The active view goes with the views.
    FActiveView = nullptr;
    FFloorSummaryTreeView = std::make_unique<TCaSummaryTreeViewFloor>();
    FLoopSummaryTreeView = std::make_unique<TCaSummaryReportTreeView>();
    FSummaryPlainView = std::make_unique<TCaSummaryPlainView>();
    // A maker may return null for a view; SetData and CheckEOF both allow for that.
    for (int i = 0; i < dmPrintMadeViewCount; ++i)
        FMadeViews[size_t(i)] = ViewMaker() ? ViewMaker()(TdmPrintMadeView(i)) : MakeReportRowView(TdmPrintMadeView(i));
}

// An object that is not a project leaves the previous project and its views in place. Otherwise
// the sources are only assigned here; rows are built later by LoadReport or CheckEOF.
void TdmPrint::SetData(TObject* BPrj)
{
    ICaProject* prj = dynamic_cast<ICaProject*>(BPrj);
    if (!prj)
        return;
    TBusyStage busy(QStringLiteral("正在提取汇总数据，请稍候...."));
    auto stepDone = []() {
        StepBusyProgressBy(1);
        ProcessAppMessages();
    };
    // LoadReport binds only a view that has no rows, so new views are what makes it read the new
    // project instead of showing rows of the old one.
    RecreateReportViews();
    stepDone();
    FRoot = prj;
    stepDone();
    // All three views read the same list of bills and quotas and differ only in the rows they make
    // from it.
    for (TdmPrintMadeView v : {pmvQDDE, pmvQD, pmvDE})
        if (FMadeViews[v])
            FMadeViews[v]->SetDataObject(prj->GetQDDEItemList());
    stepDone();
    // Floor first, then component name. The loop view below is set up the same way with the loop
    // as its first key, but reads the components themselves rather than their summaries.
    const QStringList floorKeys{QStringLiteral("楼层"), QStringLiteral("构件名称")};
    FFloorSummaryTreeView->InitExpandList(SummaryExpandLists[3].get());
    FFloorSummaryTreeView->InitSortTypeList(&floorKeys);
    FFloorSummaryTreeView->SetDataObject(prj->GetCompSummaryList());
    stepDone();
    const QStringList loopKeys{QStringLiteral("回路"), QStringLiteral("构件名称")};
    FLoopSummaryTreeView->InitExpandList(SummaryExpandLists[4].get());
    FLoopSummaryTreeView->InitSortTypeList(&loopKeys);
    FLoopSummaryTreeView->SetDataObject(prj->GetComponentList());
    stepDone();
    FSummaryPlainView->SetDataObject(prj->GetCompSummaryList());
    // Runs for each item at bind time and reads ReportSpec then, so a specialty chosen after
    // SetData still counts as long as the view has not been bound. The comparison is exact, an
    // empty specialty admits every summary, and an item of another type keeps the CanBind it came
    // with.
    FSummaryPlainView->OnBeforeDataItemBind = [](TObject* ADataItem, bool& CanBind) {
        if (auto* summary = dynamic_cast<TCaCompSummary*>(ADataItem))
            CanBind = ReportSpec.isEmpty() || ReportSpec == summary->GetCompSpec();
    };
    stepDone();
    auto* busiType = dynamic_cast<TCaCompBusiType*>(prj->GetCompTypeList());
    // Stays null when the type list is of another class; the six views below are then given no
    // data object.
    TObject* specs = busiType ? busiType->GetCompSpecListObj() : nullptr;
    // The six system-number views read the components once between them for this set of data.
    const auto loopRead = std::make_shared<TCaLoopReportRead>();
    // The shared read is made anew in each call, so what it holds never outlives a change of
    // project. Made views of another class get the data object alone.
    for (TdmPrintMadeView v : {pmvElectric, pmvWeakElectric, pmvWater, pmvFire, pmvAir, pmvOther})
        if (FMadeViews[v]) {
            FMadeViews[v]->SetDataObject(specs);
            if (auto* loopView = dynamic_cast<TCaBaseLoopReportView*>(FMadeViews[v].get()))
                loopView->SetSharedRead(loopRead);
        }
    stepDone();
}

bool TdmPrint::LoadReport(const QString& FileName)
{
    // Rules and running numbers belong to one report. They are reset before loading, so a template
    // that fails to load leaves them cleared too, and the next listing is numbered 1 again.
    FValueRules.clear();
    FIdx_L = 0;
    FIdx_Q = 0;
    try {
        FReport->LoadFromFile(FileName);
    } catch (const EReportError& e) {
        MessageDlg(e.Message(), mtError, MsgDlgButtons({mbOK}));
        return false;
    }
    // Variables that came with the template are replaced by those of the dictionary. A category is
    // added with a leading space, which sets it apart from the variables that follow it under
    // their chnName.
    FReport->ClearVariables();
    for (int c = 0; c < FDict->ItemCount(); ++c) {
        const TCategory* cat = FDict->GetItem(c);
        FReport->AddVariable(u' ' + cat->Name(), QString());
        for (int v = 0; v < cat->ItemCount(); ++v)
            FReport->AddVariable(cat->GetItem(v)->chnName, QString());
    }
    // Only the band of this name decides which view is bound ahead. A template without it, or with
    // another kind of band under that name, still loads successfully.
    const TCaReportBand* band = FReport->FindObject(QStringLiteral("MasterData1"));
    if (band && band->Kind == bkMasterData) {
        TBusyStage busy(QStringLiteral("正在提取数据，请稍候...."));
        TBaseDataView* view = ViewOfDataSet(band->DataSet);
        // Rows already built are used again, so opening a second template on the same data set
        // does not bind twice. A view whose result was empty is bound once more.
        if (view && view->Count() == 0)
            view->DataViewBind();
    }
    return true;
}

bool TdmPrint::PrepareReport()
{
    // Only report errors become a message and false; any other exception passes on to the caller.
    try {
        FReport->PrepareReport();
        return true;
    } catch (const EReportError& e) {
        MessageDlg(e.Message(), mtError, MsgDlgButtons({mbOK}));
        return false;
    }
}

// Finds the view the same way LoadReport does. Null when the band is missing, is not master data,
// or names a data set without a view.
TBaseDataView* TdmPrint::GetCurDataView() const
{
    const TCaReportBand* band = FReport->FindObject(QStringLiteral("MasterData1"));
    if (!band || band->Kind != bkMasterData)
        return nullptr;
    return ViewOfDataSet(band->DataSet);
}

// Called before each record, with RecNo counting from 0. With three rows, RecNo 0 opens the
// progress window and sets its maximum to 3, each of RecNo 0 to 2 advances it by one and makes the
// view active, and RecNo 3 sets Eof and hides it. An empty view ends at RecNo 0 without opening
// the window. ARebindText may be given only for the floor and the loop view, since any view other
// than the floor view is taken for the loop view.
void TdmPrint::CheckEOF(TBaseDataView* AView, TCaReportDataSet* Sender, bool& Eof, const QString& ARebindText)
{
    if (!AView) {
        Eof = true;
        return;
    }
    Eof = Sender->RecNo >= AView->Count();
    // Checked at the first record only, so rows are not replaced halfway through a pass. The view
    // is rebuilt when the code it was built with differs from the global ReportSumCode.
    if (!ARebindText.isEmpty() && Sender->RecNo == 0) {
        const QString code = AView == FFloorSummaryTreeView.get() ? FFloorSummaryTreeView->GetCurCode()
                                                                   : FLoopSummaryTreeView->GetCurCode();
        if (code != ReportSumCode) {
            // The stage ends with this block and hides its window, before the loading window below
            // is shown.
            TBusyStage busy(ARebindText);
            SetBusyProgressMax(2);
            StepBusyProgressBy(1);
            AView->DataViewBind();
            StepBusyProgressBy(1);
            // The rows of the new result decide the end, not those before the bind.
            Eof = Sender->RecNo >= AView->Count();
        }
    }
    // Has to be tested before Eof is acted on, but after the rebind, because the maximum is the
    // row count of the new result.
    if (Sender->RecNo == 0 && AView->Count() > 0) {
        ShowBusyProgress(QStringLiteral("报表正在加载数据，请稍候...."), false, true);
        SetBusyProgressMax(AView->Count());
    } else if (Eof) {
        HideBusyProgress(true);
        return;
    }
    StepBusyProgressBy(1);
    FActiveView = AView;
}

void TdmPrint::dstListingSummaryCheckEOF(TCaReportDataSet* Sender, bool& Eof)
{
    // The position is looked up once and kept for all modules, which is sound because the table is
    // constant. The handlers below do the same.
    static const int at = IndexOfDataSet(QStringLiteral("dstListingSummary"));
    CheckEOF(ViewAt(at), Sender, Eof);
}
void TdmPrint::dstQuotaSummaryCheckEOF(TCaReportDataSet* Sender, bool& Eof)
{
    static const int at = IndexOfDataSet(QStringLiteral("dstQuotaSummary"));
    CheckEOF(ViewAt(at), Sender, Eof);
}
void TdmPrint::dstFloorSummaryCheckEOF(TCaReportDataSet* Sender, bool& Eof)
{
    static const int at = IndexOfDataSet(QStringLiteral("dstFloorSummary"));
    // Giving a text is what switches on the rebind check; of the handlers here only this one and
    // the loop handler do so.
    CheckEOF(ViewAt(at), Sender, Eof, QStringLiteral("正在重新提取据，请稍候...."));
}
void TdmPrint::dstLoopSummaryCheckEOF(TCaReportDataSet* Sender, bool& Eof)
{
    static const int at = IndexOfDataSet(QStringLiteral("dstLoopSummary"));
    CheckEOF(ViewAt(at), Sender, Eof, QStringLiteral("正在重新提取数据，请稍候...."));
}
void TdmPrint::dstSummaryPlainCheckEOF(TCaReportDataSet* Sender, bool& Eof)
{
    static const int at = IndexOfDataSet(QStringLiteral("dstSummaryPlain"));
    CheckEOF(ViewAt(at), Sender, Eof);
}
void TdmPrint::dstListingQuotaSummaryCheckEOF(TCaReportDataSet* Sender, bool& Eof)
{
    static const int at = IndexOfDataSet(QStringLiteral("dstListingQuotaSummary"));
    CheckEOF(ViewAt(at), Sender, Eof);
}
void TdmPrint::dstElectricSummaryCheckEOF(TCaReportDataSet* Sender, bool& Eof)
{
    static const int at = IndexOfDataSet(QStringLiteral("dstElectricSummary"));
    CheckEOF(ViewAt(at), Sender, Eof);
}
void TdmPrint::dstWeakElectricSummaryCheckEOF(TCaReportDataSet* Sender, bool& Eof)
{
    static const int at = IndexOfDataSet(QStringLiteral("dstWeakElectricSummary"));
    CheckEOF(ViewAt(at), Sender, Eof);
}
void TdmPrint::dstWaterSummaryCheckEOF(TCaReportDataSet* Sender, bool& Eof)
{
    static const int at = IndexOfDataSet(QStringLiteral("dstWaterSummary"));
    CheckEOF(ViewAt(at), Sender, Eof);
}
void TdmPrint::dstFireSummaryCheckEOF(TCaReportDataSet* Sender, bool& Eof)
{
    static const int at = IndexOfDataSet(QStringLiteral("dstFireSummary"));
    CheckEOF(ViewAt(at), Sender, Eof);
}
void TdmPrint::dstAirSummaryCheckEOF(TCaReportDataSet* Sender, bool& Eof)
{
    static const int at = IndexOfDataSet(QStringLiteral("dstAirSummary"));
    CheckEOF(ViewAt(at), Sender, Eof);
}
void TdmPrint::dstOtherSummaryCheckEOF(TCaReportDataSet* Sender, bool& Eof)
{
    static const int at = IndexOfDataSet(QStringLiteral("dstOtherSummary"));
    CheckEOF(ViewAt(at), Sender, Eof);
}
// These two data sets have no view, so they end before their first record.
void TdmPrint::dstEstimatingRowCheckEOF(TCaReportDataSet*, bool& Eof) { Eof = true; }
void TdmPrint::dstPartsRowCheckEOF(TCaReportDataSet*, bool& Eof) { Eof = true; }

// ViewAt checks the position first, so FDataSets is indexed only with a valid one. With three
// rows, RecNo 0 to 2 give a row, while 3, reached once the data set has ended, gives null.
TObject* TdmPrint::CurrentRow(int ADataSet) const
{
    const TBaseDataView* view = ViewAt(ADataSet);
    if (!view)
        return nullptr;
    const int rec = FDataSets[size_t(ADataSet)]->RecNo;
    return rec >= 0 && rec < view->Count() ? view->GetItem(rec) : nullptr;
}

void TdmPrint::RowProp(int ADataSet, const QString& AField, QVariant& AValue) const
{
    if (TObject* row = CurrentRow(ADataSet))
        ItemProp(row, AField, AValue);
}

// The specialty is answered before the row is looked up, so a title can show it even where there
// is no current row. Without a row any other field leaves AValue invalid, and ReportGetValue fills
// in the default.
void TdmPrint::BillOrQuotaValue(int ADataSet, const QString& AField, QVariant& AValue) const
{
    if (SameText(AField, QStringLiteral("Spec"))) {
        AValue = SpecText();
        return;
    }
    TObject* row = CurrentRow(ADataSet);
    if (!row)
        return;
    if (SameText(AField, QStringLiteral("ItemIndex"))) {
        // Report rows number themselves; other rows count from 1.
        auto* item = dynamic_cast<TCaBaseItem*>(row);
        if (item && item->HasProperty(QStringLiteral("ItemIndex")))
            ItemProp(row, QStringLiteral("ItemIndex"), AValue);
        else
            AValue = FDataSets[size_t(ADataSet)]->RecNo + 1;
        return;
    }
    ItemProp(row, AField, AValue);
}

// Reading ItemIndex advances the counters, so it is meant to be read once for each row and in row
// order. The rows group, listing, quota, quota, listing give empty text, 1, 1.1, 1.2 and 2.
// Reading other fields leaves the counters alone.
void TdmPrint::BillWithQuotaValue(const QString& AField, QVariant& AValue)
{
    if (SameText(AField, QStringLiteral("Spec"))) {
        AValue = SpecText();
        return;
    }
    static const int at = IndexOfDataSet(QStringLiteral("dstListingQuotaSummary"));
    TObject* row = CurrentRow(at);
    if (!row)
        return;
    const QString source = SourceTypeOf(row);
    const bool isGroup = source == u"Root";
    if (SameText(AField, QStringLiteral("ItemIndex"))) {
        // A row counts as a listing either by its own class or by the SourceType it reports, so
        // report rows made from a listing are numbered like the listing itself. The same holds for
        // quotas.
        if (dynamic_cast<TCaListing*>(row) || source == u"TCaListing") {
            ++FIdx_L;
            FIdx_Q = 0;
            AValue = FIdx_L;
        } else if (dynamic_cast<TCaQuota*>(row) || source == u"TCaQuota") {
            ++FIdx_Q;
            AValue = IntToStr(FIdx_L) + u'.' + IntToStr(FIdx_Q);
        } else if (isGroup) {
            FIdx_L = 0;
            AValue = QString();
        }
        return;
    }
    // A group row shows nothing but its name. This comparison is exact, unlike the ones above it,
    // so a differently cased field name yields empty text here.
    if (isGroup && AField != u"Name") {
        AValue = QString();
        return;
    }
    ItemProp(row, AField, AValue);
}

// Specialty and summary code come from the globals and need no current row; only the other fields
// depend on RecNo.
void TdmPrint::SummaryTreeValue(int ADataSet, const QString& AField, QVariant& AValue) const
{
    if (SameText(AField, QStringLiteral("Spec")))
        AValue = SpecText();
    else if (SameText(AField, QStringLiteral("SumName")))
        AValue = ReportSumCode;
    else
        RowProp(ADataSet, AField, AValue);
}

// Uses FRoot without a test; ReportGetValue, which calls it, has already returned when there is no
// project.
void TdmPrint::SurveyValue(const QString& AField, QVariant& AValue) const
{
    TObject* survey = FRoot->GetCaPrjSurvey();
    if (!survey)
        return;
    if (SameText(AField, QStringLiteral("BzDate"))) {
        // The date is held as a number of days and is turned into text here. A missing date leaves
        // AValue invalid, so that the default applies.
        QVariant days;
        ItemProp(survey, QStringLiteral("BzDate"), days);
        if (days.isValid())
            AValue = DaysToDateTime(days.toDouble()).toString(QStringLiteral("yyyy-MM-dd"));
        return;
    }
    ItemProp(survey, AField, AValue);
}

// Works out once per report how a variable is answered and remembers it under the exact name.
// Names the dictionary does not know are remembered too, so they are not searched again for every
// row.
TdmPrint::TValueRule TdmPrint::RuleOf(const QString& VarName)
{
    auto it = FValueRules.constFind(VarName);
    if (it != FValueRules.constEnd())
        return *it;
    TValueRule r;
    r.Var = FDict->FindVar(VarName);
    if (r.Var) {
        // For a name without an underscore indexOf gives -1, and left then returns the whole name,
        // which is compared as the category.
        const QString cat = VarName.left(VarName.indexOf(u'_'));
        // Variables of these three categories read no row; ReportGetValue answers them with the
        // default for their type.
        if (SameTextAsAny(cat, {u"工程量", u"构件工程量", u"项目"}))
            r.Kind = vrDefault;
        else if (SameText(cat, QStringLiteral("项目概况")))
            r.Kind = vrSurvey;
        else if (SameText(cat, QStringLiteral("清单定额项目汇总表")))
            r.Kind = vrBillWithQuota;
        else if (SameText(cat, QStringLiteral("清单项目汇总表")) || SameText(cat, QStringLiteral("定额项目汇总表")))
            r.Kind = vrBillOrQuota;
        else if (SameText(cat, QStringLiteral("系统回路汇总表")) || SameText(cat, QStringLiteral("楼层汇总表")))
            r.Kind = vrSummaryTree;
        else if (SameText(cat, QStringLiteral("汇总表")))
            r.Kind = vrPlain;
        else if (const TDataSetInfo* info = InfoOfCategory(cat); info && info->View >= pmvElectric && info->View <= pmvOther)
            r.Kind = vrSystem;
        // The pointer difference is the position in the table. A category without an entry there,
        // such as the project survey, keeps the rule's initial DataSet, which its kind does not
        // use.
        if (const TDataSetInfo* info = InfoOfCategory(cat))
            r.DataSet = int(info - DataSetInfos);
    }
    FValueRules.insert(VarName, r);
    return r;
}

// Value stays untouched when there is no project, the name is not in the dictionary or its
// category has no kind. In all other cases it is set, if only to a default.
void TdmPrint::ReportGetValue(const QString& VarName, QVariant& Value)
{
    if (!FRoot)
        return;
    const TValueRule rule = RuleOf(VarName);
    if (!rule.Var || rule.Kind == vrNone)
        return;
    const QString& field = rule.Var->engName;
    QVariant v;
    switch (rule.Kind) {
    case vrSurvey:
        SurveyValue(field, v);
        break;
    case vrBillWithQuota:
        BillWithQuotaValue(field, v);
        break;
    case vrBillOrQuota:
        BillOrQuotaValue(rule.DataSet, field, v);
        break;
    case vrSummaryTree:
        SummaryTreeValue(rule.DataSet, field, v);
        break;
    case vrPlain:
        if (SameText(field, QStringLiteral("Spec")))
            v = SpecText();
        else
            RowProp(rule.DataSet, field, v);
        break;
    case vrSystem:
        RowProp(rule.DataSet, field, v);
        break;
    default:
        break;
    }
    // Nothing was read: no current row, no such property, or a category that has only defaults. A
    // float variable then becomes 0 and any other empty text, so the value has the type the
    // dictionary gives it.
    if (!v.isValid())
        v = rule.Var->varType == vtFloat ? QVariant(0) : QVariant(QString());
    Value = v;
}
