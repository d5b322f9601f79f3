#pragma once
// The report data module: the report with its fifteen datasets, the report views that turn
// the project into their rows, and the report-variable dictionary that maps the templates'
// Chinese variable names onto the rows' properties.
#include "Forms/reports/engine/unReport.h"
#include <QHash>
#include <QObject>
#include <array>
#include <functional>
#include <memory>

class TBaseDataView;
class TCaSummaryPlainView;
class TCaSummaryReportTreeView;
class TCaSummaryTreeViewFloor;
class TDictionary;
class TVariable;
class TObject;
struct ICaProject;

// The nine views of the bill/quota and system-number reports, made where those classes live.
enum TdmPrintMadeView : quint8 {
    pmvQDDE = 0, pmvQD, pmvDE, pmvElectric, pmvWeakElectric, pmvWater, pmvFire, pmvAir, pmvOther
};
constexpr int dmPrintMadeViewCount = pmvOther + 1;
// Makes one such view (with its display type or speciality); none while its class is missing,
// and its dataset then has no rows.
using TdmPrintViewMaker = std::function<std::unique_ptr<TBaseDataView>(TdmPrintMadeView AView)>;
// The bill/quota and system-number views of this library: the maker used while no other is set.
std::unique_ptr<TBaseDataView> MakeReportRowView(TdmPrintMadeView AView);

class TdmPrint : public QObject {
    Q_OBJECT
public:
    // DataModuleCreate: the floor, system-number and plain summary views and the dictionary of
    // the template library, read with a message when it cannot be read.
    explicit TdmPrint(QObject* AParent = nullptr);
    ~TdmPrint() override;

    static void SetViewMaker(TdmPrintViewMaker AMaker);

    // Makes the project that of every report and gives each view its data object; nothing for
    // none (or an object that is no project).
    void SetData(TObject* BPrj);
    // Raises EFOpenError for a missing file. A template the report layer refuses shows the
    // layer's message and answers false.
    bool LoadReport(const QString& FileName);
    // The view behind the dataset of the loaded template's master band "MasterData1".
    TBaseDataView* GetCurDataView() const;
    TBaseDataView* ActiveReportView() const { return FActiveView; }
    // Prepares the loaded template's pages; a refusal shows its message and answers false.
    bool PrepareReport();

    void ReportGetValue(const QString& VarName, QVariant& Value);
    void ReportBeforePrint() {}

    void dstListingSummaryCheckEOF(TCaReportDataSet* Sender, bool& Eof);
    void dstQuotaSummaryCheckEOF(TCaReportDataSet* Sender, bool& Eof);
    void dstFloorSummaryCheckEOF(TCaReportDataSet* Sender, bool& Eof);
    void dstLoopSummaryCheckEOF(TCaReportDataSet* Sender, bool& Eof);
    void dstSummaryPlainCheckEOF(TCaReportDataSet* Sender, bool& Eof);
    void dstListingQuotaSummaryCheckEOF(TCaReportDataSet* Sender, bool& Eof);
    void dstElectricSummaryCheckEOF(TCaReportDataSet* Sender, bool& Eof);
    void dstWeakElectricSummaryCheckEOF(TCaReportDataSet* Sender, bool& Eof);
    void dstWaterSummaryCheckEOF(TCaReportDataSet* Sender, bool& Eof);
    void dstFireSummaryCheckEOF(TCaReportDataSet* Sender, bool& Eof);
    void dstAirSummaryCheckEOF(TCaReportDataSet* Sender, bool& Eof);
    void dstOtherSummaryCheckEOF(TCaReportDataSet* Sender, bool& Eof);
    void dstEstimatingRowCheckEOF(TCaReportDataSet* Sender, bool& Eof);
    void dstPartsRowCheckEOF(TCaReportDataSet* Sender, bool& Eof);

    TCaReport* GetReport() const { return FReport.get(); }
    TDictionary* GetDict() const { return FDict.get(); }
    ICaProject* GetRoot() const { return FRoot; }
    // The dataset of that user name ("dstWaterSummary"); none.
    TCaReportDataSet* FindDataSet(const QString& AUserName) const;
    // The view feeding the dataset; none for the datasets without one.
    TBaseDataView* ViewOfDataSet(const QString& AUserName) const;
    TCaSummaryTreeViewFloor* GetFloorSummaryTreeView() const { return FFloorSummaryTreeView.get(); }
    TCaSummaryReportTreeView* GetLoopSummaryTreeView() const { return FLoopSummaryTreeView.get(); }
    TCaSummaryPlainView* GetSummaryPlainView() const { return FSummaryPlainView.get(); }
    TBaseDataView* GetMadeView(TdmPrintMadeView AView) const { return FMadeViews[AView].get(); }

    // The template library: the report folder + "打印模板库/".
    static QString TemplateLibraryPath();

private:
    // What a variable's category asks for; vrNone leaves the value as the report passed it.
    enum TValueRuleKind : quint8 { vrNone, vrDefault, vrSurvey, vrBillWithQuota, vrBillOrQuota, vrSummaryTree, vrPlain, vrSystem };
    struct TValueRule {
        const TVariable* Var = nullptr;
        TValueRuleKind Kind = vrNone;
        int DataSet = -1;
    };
    TValueRule RuleOf(const QString& VarName);
    void RecreateReportViews();
    void CheckEOF(TBaseDataView* AView, TCaReportDataSet* Sender, bool& Eof, const QString& ARebindText = QString());
    // The view's item at the dataset's record number; none at the end or for no view.
    // Datasets by their place among the fifteen (-1: none).
    static int IndexOfDataSet(const QString& AUserName);
    TBaseDataView* ViewAt(int ADataSet) const;
    TObject* CurrentRow(int ADataSet) const;
    void RowProp(int ADataSet, const QString& AField, QVariant& AValue) const;
    void BillOrQuotaValue(int ADataSet, const QString& AField, QVariant& AValue) const;
    void BillWithQuotaValue(const QString& AField, QVariant& AValue);
    void SummaryTreeValue(int ADataSet, const QString& AField, QVariant& AValue) const;
    void SurveyValue(const QString& AField, QVariant& AValue) const;

    ICaProject* FRoot = nullptr;
    std::unique_ptr<TDictionary> FDict;
    TBaseDataView* FActiveView = nullptr;
    qint32 FIdx_L = 0;
    qint32 FIdx_Q = 0;
    std::unique_ptr<TCaSummaryTreeViewFloor> FFloorSummaryTreeView;
    std::unique_ptr<TCaSummaryReportTreeView> FLoopSummaryTreeView;
    std::unique_ptr<TCaSummaryPlainView> FSummaryPlainView;
    // FQDDEReporView, FQDReporView, FDEReporView, FElecticLoopView, FWeakElectricView,
    // FWaterView, FFireProtectionView, FAirConditionView, FOtherSpecView
    std::array<std::unique_ptr<TBaseDataView>, dmPrintMadeViewCount> FMadeViews;

    QHash<QString, TValueRule> FValueRules; // by variable name, until the next template loads
    std::unique_ptr<TCaReport> FReport;
    std::vector<std::unique_ptr<TCaReportDataSet>> FDataSets;
};

// The process-wide instance made at start-up; none before.
extern TdmPrint* dmPrint;
