/*
 * Tests TdmPrint, which joins the project's summary views to the report templates: SetData() takes
 * a project, LoadReport() reads a template and binds the view behind it, PrepareReport() lays out
 * the pages and ReportGetValue() answers each variable for the current row. The fixture moves the
 * report folder to a temporary one, records progress and messages, and installs a maker that
 * supplies views with given rows in place of the bill, quota and system ones. These hooks are
 * global, so TearDown() has to undo them. The last two tests use the real views or the shipped
 * templates to check whole reports.
 */
#include "Forms/reports/unDmPrint.h"
#include "../quantities/SummaryTreeTestSupport.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/quantities/unCaSummaryReportTreeView.h"
#include "Forms/reports/engine/unDictionary.h"
#include "Forms/reports/unCaLoopReportView.h"
#include "Forms/reports/unCaQDDEReportView.h"
#include "Forms/reports/unCaSummaryPlainView.h"
#include "TestSupport.h"
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace summarytreetest;

namespace {

// A row of the bill and quota reports as their views give them: its kind in SourceType.
class TTestReportRow : public TCaBaseItem {
    // Q_GADGET lets the values be read by property name. There is no property for a row number, so
    // numbers in the printed texts must come from the print module. The unit is always m.
    Q_GADGET
    CA_CLASS(TTestReportRow, TCaBaseItem)
    Q_PROPERTY(QString SourceType READ GetSourceType)
    Q_PROPERTY(QString Name READ GetRowName)
    Q_PROPERTY(QString Units READ GetUnits)
public:
    TTestReportRow() = default;
    TTestReportRow(const QString& ASource, const QString& AName) : FSource(ASource), FName(AName) {}
    QString GetSourceType() const { return FSource; }
    QString GetRowName() const { return FName; }
    QString GetUnits() const { return QStringLiteral("m"); }

private:
    QString FSource, FName;
};

// A view standing for those of the bill, quota and system-number reports: its rows are given.
class TTestRowsView : public TBaseDataView {
    CA_CLASS(TTestRowsView, TBaseDataView)
public:
    QString GetDataViewName() const override { return QStringLiteral("TTestRowsView"); }
    int DataViewBind() override
    {
        // Counts the bindings, so a test can see whether a view that already has rows was bound a
        // second time.
        ++Binds;
        Clear();
        // The view gets plain pointers while Given owns the rows. Fill Given before the template
        // is loaded, because the rows are taken over at binding.
        for (auto& r : Given)
            Add(-1, r.get());
        return 0;
    }
    QString GetViewDataString() const override { return QString(); }
    int SetViewDataString(const QString&) override { return 0; }
    std::vector<std::unique_ptr<TTestReportRow>> Given;
    int Binds = 0;
    TdmPrintMadeView Kind = pmvQDDE;
};

// Records the progress window as the user would see it.
class TBusyRecorder : public IBusyProgressUi {
public:
    void ShowMsgWithProgress(const QString&, int, int) override {}
    void ShowMsgText(const QString&, int, bool) override {}
    void HideMsgForm(bool) override
    {
        Log << QStringLiteral("hide");
        Visible = false;
    }
    void ShowBusyProgress(const QString& text, bool showCancel, bool) override
    {
        // A cancel button would add "+cancel" to the entry, so comparing with the bare text also
        // checks that the window offers none.
        Log << QStringLiteral("show:") + text + (showCancel ? QStringLiteral("+cancel") : QString());
        Visible = true;
    }
    void StepBusyProgress(const QString&, int) override {}
    void SetBusyProgressMax(int maximum) override { Log << QStringLiteral("max:%1").arg(maximum); }
    // Steps are counted and not logged, which keeps the expected logs down to show, max and hide.
    void StepBusyProgressBy(int) override { ++Steps; }
    bool IsMsgFormVisible() const override { return Visible; }
    QStringList Log;
    int Steps = 0;
    bool Visible = false;
};

class DmPrintTest : public SummaryTreeTest {
protected:
    void SetUp() override
    {
        SummaryTreeTest::SetUp();
        FPrj->GetPrjSurvey()->SetPrjType(QString());
        // ReportPath() returns a reference to a setting shared by the whole program, so the old
        // value is kept and put back in TearDown(). The temporary folder lets a test replace or
        // delete Print.dict without touching the shipped one.
        FSavedReportPath = ReportPath();
        ReportPath() = FLib.path() + U("/报表/");
        // The folder has to exist first, as QFile::copy() doesn't create it. Print.dict must be in
        // place before a test makes a TdmPrint, which reads it in its constructor.
        ASSERT_TRUE(QDir().mkpath(Library()));
        ASSERT_TRUE(QFile::copy(testsupport::DataDir() + U("/报表/打印模板库/Print.dict"), Library() + U("Print.dict")));
        SetBusyProgressUi(&FBusy);
        SetMessageDlgHook([this](const QString& text, TMsgDlgType, TMsgDlgButtons buttons) {
            Messages << text;
            // Runs for each message of each test, so one with other buttons than a single OK fails
            // wherever it appears.
            EXPECT_EQ(buttons, MsgDlgButtons({mbOK}));
            return qint32(mrOk);
        });
        // Must be installed before SetData(), which makes these views. Kind records what was asked
        // for, so a test can tell that a template got the right view.
        TdmPrint::SetViewMaker([this](TdmPrintMadeView AKind) -> std::unique_ptr<TBaseDataView> {
            if (FMakerRaises)
                throw ECaException(U("视图无法创建"));
            auto v = std::make_unique<TTestRowsView>();
            v->Kind = AKind;
            return v;
        });
    }
    void TearDown() override
    {
        // The maker and the message hook capture this fixture and the progress interface points to
        // its FBusy, so all three are removed before it is destroyed.
        TdmPrint::SetViewMaker({});
        SetMessageDlgHook({});
        SetBusyProgressUi(nullptr);
        ReportPath() = FSavedReportPath;
        // ReportSpec is global and filters the rows by speciality; a value left over would empty
        // the reports of the next test.
        ReportSpec.clear();
        SummaryTreeTest::TearDown();
    }

    QString Library() const { return FLib.path() + U("/报表/打印模板库/"); }
    // Unlike Library(), this points into the shipped data, so tests can load the real templates
    // while the dictionary comes from the temporary folder.
    QString ShippedTemplate(const char* APath) const { return testsupport::DataDir() + U("/报表/打印模板库/") + U(APath); }

    // A template of the library with one master band over the dataset showing the variables.
    QString WriteTemplate(const QString& AName, const QString& ADataSet, const QString& ACells)
    {
        // Both texts go in through one arg() call, which fills %1 and %2 in a single pass, so a
        // percent sign within them isn't taken for a placeholder.
        const QString xml = U("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Report Version=\"1\">\n<Page>\n"
                              "<Band Kind=\"MasterData\" Name=\"MasterData1\" DataSet=\"%1\" Height=\"6\">\n"
                              "<Text Width=\"150\" Height=\"6\">%2</Text>\n</Band>\n</Page>\n</Report>\n")
                                .arg(ADataSet, ACells);
        const QString file = Library() + AName;
        testsupport::WriteFileBytes(file, xml.toUtf8());
        return file;
    }

    static QVariant Ask(TdmPrint& APrint, const QString& AVar, QVariant AValue = QString())
    {
        // ReportGetValue() changes the value in place and leaves it when it has no answer. Passing
        // 原值 therefore shows the difference between a variable left alone and one set to an empty
        // text.
        APrint.ReportGetValue(AVar, AValue);
        return AValue;
    }

    TTestRowsView* Made(TdmPrint& APrint, TdmPrintMadeView AKind)
    {
        // Gives null when no view of that kind exists yet, as before SetData(), and also when the
        // view is a real one instead of the test's.
        return dynamic_cast<TTestRowsView*>(APrint.GetMadeView(AKind));
    }

    QTemporaryDir FLib;
    QString FSavedReportPath;
    TBusyRecorder FBusy;
    QStringList Messages;
    bool FMakerRaises = false;
};

} // namespace

TEST_F(DmPrintTest, LoadReportListsTheDictionaryAsEmptyReportVariables)
{
    TDictionary dict;
    ASSERT_TRUE(dict.Add(U("项目")));
    ASSERT_TRUE(dict.FindCategory(U("项目"))->Add(U("编号"), QString(), vtString));
    ASSERT_TRUE(dict.FindCategory(U("项目"))->Add(U("名称"), QString(), vtString));
    ASSERT_TRUE(dict.Add(U("汇总表")));
    ASSERT_TRUE(dict.FindCategory(U("汇总表"))->Add(U("序号"), U("Sno"), vtString));
    // Replaces the shipped dictionary copied in SetUp(), and has to be saved before the module is
    // made below.
    ASSERT_TRUE(dict.SaveToFile(Library() + U("Print.dict")));
    TdmPrint print;
    EXPECT_TRUE(Messages.isEmpty());
    print.SetData(FPrj.get());
    ASSERT_TRUE(print.LoadReport(WriteTemplate(U("a.fr3"), U("dstSummaryPlain"), U("[汇总表_序号]"))));
    QStringList vars;
    for (int i = 0; i < print.GetReport()->VariableCount(); ++i) {
        vars << print.GetReport()->VariableName(i);
        EXPECT_EQ(print.GetReport()->VariableValue(i), QVariant(QString()));
    }
    // A category becomes a variable of its own with a leading space, followed by its items as
    // category_item. The content Sno of 序号 isn't carried over: each value starts as an empty text.
    EXPECT_EQ(vars, (QStringList{U(" 项目"), U("项目_编号"), U("项目_名称"), U(" 汇总表"), U("汇总表_序号")}));
}

TEST_F(DmPrintTest, DictionaryThatCannotBeReadIsReportedAndTheModuleIsMadeAllTheSame)
{
    struct TCase {
        const char* Label;
        QByteArray Bytes; // empty: no file
        const char* Message;
    };
    TDictionary one;
    ASSERT_TRUE(one.Add(U("汇总表")));
    ASSERT_TRUE(one.FindCategory(U("汇总表"))->Add(U("序号"), U("Sno"), vtString));
    QByteArray cut = one.SaveToBytes();
    // Dropping the last three bytes leaves the file ending in the middle of the only variable.
    cut.chop(3);
    const TCase cases[] = {
        {"a variable cut short", cut, "无法读取变量字典！请检查该文件是否被破坏。"},
        {"no file", QByteArray(), nullptr},
    };
    for (const TCase& c : cases) {
        Messages.clear();
        // SetUp() has put the shipped dictionary here, so without removing it the case without a
        // file would read that one.
        QFile::remove(Library() + U("Print.dict"));
        if (!c.Bytes.isEmpty())
            testsupport::WriteFileBytes(Library() + U("Print.dict"), c.Bytes);
        TdmPrint print;
        // Exactly one message comes from the constructor alone, and the dictionary and the three
        // views below exist in spite of it, so callers needn't check for them.
        ASSERT_EQ(Messages.size(), 1) << c.Label;
        if (c.Message)
            EXPECT_EQ(Messages[0], U(c.Message)) << c.Label;
        else
            EXPECT_TRUE(Messages[0].contains(U("Print.dict"))) << Messages[0].toStdString();
        EXPECT_NE(print.GetDict(), nullptr);
        EXPECT_NE(print.GetSummaryPlainView(), nullptr);
        EXPECT_NE(print.GetFloorSummaryTreeView(), nullptr);
        EXPECT_NE(print.GetLoopSummaryTreeView(), nullptr);
    }
}

TEST_F(DmPrintTest, PlainSummaryVariablesReadTheCurrentRow)
{
    TCaBluePrint* page = AddFloor(U("1"));
    Comp(AddSet(U("灯具")), U("12"), page);
    Comp(AddSet(U("插座")), U("3"), page);
    TdmPrint print;
    print.SetData(FPrj.get());
    ASSERT_TRUE(print.LoadReport(ShippedTemplate("汇总报表/汇总表.fr3")));
    TCaSummaryPlainView* view = print.GetSummaryPlainView();
    ASSERT_EQ(view->Count(), 2) << "bound by the load";
    TCaReportDataSet* ds = print.FindDataSet(U("dstSummaryPlain"));
    // RecNo counts from 0, so 1 is the second row and its printed number is 2. 灯具 stands there
    // although it was added first: the rows don't follow the order of adding.
    ds->RecNo = 1;
    EXPECT_EQ(Ask(print, U("汇总表_序号")), QVariant(U("2")));
    EXPECT_EQ(Ask(print, U("汇总表_构件信息")), QVariant(U("灯具")));
    // One past the last of the two rows. The text variable becomes empty instead of keeping the
    // value of the row before.
    ds->RecNo = 2;
    EXPECT_EQ(Ask(print, U("汇总表_序号")), QVariant(QString()));
    // A number variable that resolves to nothing gives 0; a variable of no rule stays as passed.
    EXPECT_EQ(Ask(print, U("清单项目汇总表_工程量")), QVariant(0));
    EXPECT_EQ(Ask(print, U("位置汇总表_序号"), U("原值")), QVariant(U("原值")));
    EXPECT_EQ(Ask(print, U("汇总表_不存在"), U("原值")), QVariant(U("原值")));
    // This one does have a rule, so the value passed in is replaced by an empty text, unlike the
    // two above.
    EXPECT_EQ(Ask(print, U("项目_名称"), U("原值")), QVariant(QString()));
}

TEST_F(DmPrintTest, SpecialityAndSummaryResultTexts)
{
    TdmPrint print;
    // Before any project every request is left alone.
    EXPECT_EQ(Ask(print, U("楼层汇总表_专业"), U("原值")), QVariant(U("原值")));
    print.SetData(FPrj.get());
    // Both globals are read when a variable is asked for: no template has been loaded here, and a
    // change shows at the next request.
    ReportSpec = U("电气");
    ReportSumCode = U("工程量");
    for (const char* v : {"楼层汇总表_专业", "系统回路汇总表_专业", "汇总表_专业", "清单项目汇总表_专业", "清单定额项目汇总表_专业"})
        EXPECT_EQ(Ask(print, U(v)), QVariant(U("———— 电气"))) << v;
    EXPECT_EQ(Ask(print, U("楼层汇总表_汇总结果")), QVariant(U("工程量")));
    ReportSpec.clear();
    // Without a speciality the dashes go too, so the heading has no empty prefix.
    EXPECT_EQ(Ask(print, U("楼层汇总表_专业")), QVariant(QString()));
}

TEST_F(DmPrintTest, SurveyValuesWithTheCompilingDateAsText)
{
    FPrj->GetPrjSurvey()->SetBzMan(U("张工"));
    // The time of 10:30 is there to be dropped: the report shows the date alone, as 2024-03-05.
    FPrj->GetPrjSurvey()->SetBzDate(DateTimeToDays(QDateTime(QDate(2024, 3, 5), QTime(10, 30))));
    TdmPrint print;
    print.SetData(FPrj.get());
    EXPECT_EQ(Ask(print, U("项目概况_编制人")), QVariant(U("张工")));
    EXPECT_EQ(Ask(print, U("项目概况_编制日期")), QVariant(U("2024-03-05")));
    EXPECT_EQ(Ask(print, U("项目概况_招标人")), QVariant(QString())) << "no survey property";
}

TEST_F(DmPrintTest, BillWithQuotaRowsNumberThemselvesWhilePrinting)
{
    TdmPrint print;
    print.SetData(FPrj.get());
    TTestRowsView* view = Made(print, pmvQDDE);
    ASSERT_TRUE(view);
    // The kind of row steers the numbers. A Root row has none and starts the count again, a
    // TCaListing takes the next whole number, and a TCaQuota adds a part to it: 1, 1.1, 1.2, 2,
    // 2.1, then 1 and 1.1 under the second Root.
    for (const auto& [source, name] : std::vector<std::pair<const char*, const char*>>{
             {"Root", "地上工程"}, {"TCaListing", "配管"}, {"TCaQuota", "a"}, {"TCaQuota", "b"}, {"TCaListing", "配线"},
             {"TCaQuota", "c"}, {"Root", "地下工程"}, {"TCaListing", "桥架"}, {"TCaQuota", "d"}})
        view->Given.push_back(std::make_unique<TTestReportRow>(U(source), U(name)));
    const QString file = WriteTemplate(U("清单定额.fr3"), U("dstListingQuotaSummary"),
                                       U("[清单定额项目汇总表_序号] [清单定额项目汇总表_构件信息] [清单定额项目汇总表_单位]"));
    ASSERT_TRUE(print.LoadReport(file));
    // Loading the template binds the view, so its rows are there before PrepareReport() runs.
    EXPECT_EQ(view->Binds, 1);
    ASSERT_TRUE(print.PrepareReport());
    // The middle variable gives nothing for these rows, hence the two spaces in "1  m". For a Root
    // row all three are empty and only the spaces between them are left.
    EXPECT_EQ(print.GetReport()->PageTexts(0),
              (QStringList{U("  "), U("1  m"), U("1.1  m"), U("1.2  m"), U("2  m"), U("2.1  m"), U("  "), U("1  m"),
                           U("1.1  m")}))
        << "a group row gives only its Name, which the template does not show";
    EXPECT_EQ(print.ActiveReportView(), view);
    // A second load starts the numbers again and does not bind a view that has rows.
    ASSERT_TRUE(print.LoadReport(file));
    ASSERT_TRUE(print.PrepareReport());
    // The numbers run on from row to row while printing, so without a restart at loading this text
    // would carry on from the first run.
    EXPECT_EQ(print.GetReport()->PageTexts(0).at(1), U("1  m"));
    EXPECT_EQ(view->Binds, 1);
}

TEST_F(DmPrintTest, BillRowsWithoutTheirOwnNumberCountFromOne)
{
    TdmPrint print;
    print.SetData(FPrj.get());
    TTestRowsView* view = Made(print, pmvQD);
    view->Given.push_back(std::make_unique<TTestReportRow>(U("TCaListing"), U("配管")));
    view->Given.push_back(std::make_unique<TTestReportRow>(U("TCaListing"), U("配线")));
    // These rows have no number to read, so the module counts them itself, also with no Root row
    // ahead of them.
    ASSERT_TRUE(print.LoadReport(WriteTemplate(U("清单.fr3"), U("dstListingSummary"), U("[清单项目汇总表_序号]"))));
    ASSERT_TRUE(print.PrepareReport());
    EXPECT_EQ(print.GetReport()->PageTexts(0), (QStringList{U("1"), U("2")}));
}

TEST_F(DmPrintTest, CurrentDataViewIsTheMasterBandsView)
{
    TdmPrint print;
    print.SetData(FPrj.get());
    ASSERT_TRUE(print.LoadReport(ShippedTemplate("工程量汇总报表/给排水系统工程量汇总表.fr3")));
    ASSERT_TRUE(Made(print, pmvWater));
    // The view follows from the dataset named by MasterData1 in the template; the tests never set
    // it themselves.
    EXPECT_EQ(print.GetCurDataView(), print.GetMadeView(pmvWater));
    EXPECT_EQ(Made(print, pmvWater)->Kind, pmvWater);
    ASSERT_TRUE(print.LoadReport(ShippedTemplate("汇总报表/楼层汇总表.fr3")));
    EXPECT_EQ(print.GetCurDataView(), print.GetFloorSummaryTreeView());
    // A template without a master band named MasterData1 loads; no view is behind it.
    const QString file = Library() + U("无主数据.fr3");
    testsupport::WriteFileBytes(file, "<Report Version=\"1\"><Page/></Report>");
    ASSERT_TRUE(print.LoadReport(file));
    // The floor view of the template before must not linger as the current one.
    EXPECT_EQ(print.GetCurDataView(), nullptr);
    // A missing file raises, whereas a template that is there but refused makes LoadReport()
    // return false after a message. Callers have to deal with both.
    EXPECT_THROW(print.LoadReport(Library() + U("没有.fr3")), EFOpenError);
}

TEST_F(DmPrintTest, SetDataWithoutProjectChangesNothingAndEachSetDataStartsEmpty)
{
    TCaBluePrint* page = AddFloor(U("1"));
    Comp(AddSet(U("灯具")), U("12"), page);
    TdmPrint print;
    // Without a project nothing happens: no root, no progress window, and no made views, which
    // exist only after a real SetData().
    print.SetData(nullptr);
    EXPECT_EQ(print.GetRoot(), nullptr);
    EXPECT_TRUE(FBusy.Log.isEmpty());
    EXPECT_EQ(print.GetMadeView(pmvWater), nullptr) << "made by SetData";

    print.SetData(FPrj.get());
    EXPECT_EQ(FBusy.Log, (QStringList{U("show:正在提取汇总数据，请稍候...."), U("hide")}));
    // Counts the calls of StepBusyProgressBy(), so a change in how SetData() reports its progress
    // shows up here.
    EXPECT_EQ(FBusy.Steps, 7);
    ASSERT_TRUE(print.LoadReport(ShippedTemplate("汇总报表/汇总表.fr3")));
    EXPECT_EQ(print.GetSummaryPlainView()->Count(), 1);

    // The same project again: the rows bound by the load above must be gone, so that no report
    // prints figures from before the call.
    print.SetData(FPrj.get());
    EXPECT_EQ(print.GetSummaryPlainView()->Count(), 0);
    EXPECT_EQ(print.GetFloorSummaryTreeView()->Count(), 0);
    EXPECT_EQ(print.GetLoopSummaryTreeView()->Count(), 0);
    for (int v = 0; v < dmPrintMadeViewCount; ++v)
        EXPECT_EQ(print.GetMadeView(TdmPrintMadeView(v))->Count(), 0) << v;
    EXPECT_EQ(print.ActiveReportView(), nullptr);
    // The views have their lists even while they are empty: the plain one reads the summaries, the
    // loop one the components and the bill with quota one its own item list. Rows come only when a
    // template is loaded.
    EXPECT_EQ(print.GetSummaryPlainView()->GetDataObject(), FPrj->GetCompSummaryList());
    EXPECT_EQ(print.GetLoopSummaryTreeView()->GetDataObject(), FPrj->GetComponentList());
    EXPECT_EQ(print.GetMadeView(pmvQDDE)->GetDataObject(), FPrj->GetQDDEItemList());
}

TEST_F(DmPrintTest, AStageThatRaisesStillHidesTheProgressWindow)
{
    TdmPrint print;
    FMakerRaises = true;
    // The error reaches the caller, yet the log still ends in hide. A window left open would stay
    // in front of the user with nothing running behind it.
    EXPECT_THROW(print.SetData(FPrj.get()), ECaException);
    EXPECT_EQ(FBusy.Log, (QStringList{U("show:正在提取汇总数据，请稍候...."), U("hide")}));
    EXPECT_FALSE(FBusy.Visible);
}

TEST_F(DmPrintTest, PlainSpecialityFilterLeavesOtherSpecialitiesOut)
{
    TCaBluePrint* page = AddFloor(U("1"));
    Comp(AddSet(U("灯具")), U("12"), page);
    Comp(AddSet(U("喷头"), U("消防")), U("3"), page);
    TdmPrint print;
    // Set before the load, because the filter works when the rows are bound: only 喷头 gets into the
    // view, and the count is 1 instead of 2.
    ReportSpec = U("消防");
    print.SetData(FPrj.get());
    ASSERT_TRUE(print.LoadReport(ShippedTemplate("汇总报表/汇总表.fr3")));
    ASSERT_EQ(print.GetSummaryPlainView()->Count(), 1);
    print.FindDataSet(U("dstSummaryPlain"))->RecNo = 0;
    EXPECT_EQ(Ask(print, U("汇总表_构件信息")), QVariant(U("喷头")));
}

TEST_F(DmPrintTest, RefusedTemplatesShowTheLayersMessageAndPrepareNoPage)
{
    TdmPrint print;
    print.SetData(FPrj.get());
    struct TCase {
        const char* File;
        const char* Body;
        const char* Message;
        bool Loads;
    };
    const TCase cases[] = {
        {"汇总表.fr3", "<Report Version=\"1\">\n<Page>\n<GroupHeader/>\n</Page>\n</Report>",
         "报表模板“汇总表.fr3”无法显示：未知的元素 GroupHeader（第 3 行）", false},
        {"变量.fr3",
         "<Report Version=\"1\">\n<Page>\n<Band Kind=\"PageHeader\" Height=\"5\">\n<Text>[汇总表_颜色]</Text>\n</Band>\n</Page>\n</Report>",
         "报表模板“变量.fr3”无法显示：未知的变量 [汇总表_颜色]（第 4 行）", true},
    };
    for (const TCase& c : cases) {
        Messages.clear();
        const QString file = Library() + U(c.File);
        testsupport::WriteFileBytes(file, QByteArray(c.Body));
        EXPECT_EQ(print.LoadReport(file), c.Loads) << c.File;
        if (c.Loads) {
            EXPECT_FALSE(print.PrepareReport()) << c.File;
        }
        EXPECT_EQ(Messages, QStringList{U(c.Message)}) << c.File;
        // No page is left after a refusal, so a preview can't show a half-made report.
        EXPECT_EQ(print.GetReport()->PageCount(), 0) << c.File;
    }
}

TEST_F(DmPrintTest, FloorViewIsBoundAgainWhenTheSummaryResultChanged)
{
    TCaBluePrint* page = AddFloor(U("1"));
    Comp(AddSet(U("灯具")), U("12"), page);
    TdmPrint print;
    print.SetData(FPrj.get());
    ReportSumCode = U("工程量");
    ASSERT_TRUE(print.LoadReport(ShippedTemplate("汇总报表/楼层汇总表.fr3")));
    ASSERT_GT(print.GetFloorSummaryTreeView()->Count(), 0);
    // The floor rows were bound for 工程量 by the load. Changing the code afterwards makes them out
    // of date, which the next end-of-data check has to notice.
    ReportSumCode = U("长度");
    FBusy.Log.clear();
    bool eof = false;
    TCaReportDataSet* ds = print.FindDataSet(U("dstFloorSummary"));
    ds->RecNo = 0;
    // Called directly in place of a print run; RecNo 0 is where such a run starts.
    print.dstFloorSummaryCheckEOF(ds, eof);
    // Only the start of the log is compared in full, since the entries after it depend on how the
    // rows are fetched.
    EXPECT_EQ(FBusy.Log.mid(0, 2), (QStringList{U("show:正在重新提取据，请稍候...."), U("max:2")}));
    EXPECT_TRUE(FBusy.Log.contains(U("hide")));
    EXPECT_EQ(print.GetFloorSummaryTreeView()->GetCurCode(), U("长度"));
    // Whether 长度 gives any rows is left open: a view is active exactly when the handler did not
    // report the end.
    EXPECT_EQ(print.ActiveReportView() != nullptr, !eof);
}

// The reports as a user sees them: every shipped template prepared over the fixture project
// and written as a PDF; the plain summary's rows, numbers and page texts read back in order.
TEST_F(DmPrintTest, WithoutAnInstalledMakerTheBillAndSystemReportsReadThisLibrarysRows)
{
    // Takes the fixture's maker out, so SetData() falls back on the library's own views. It has to
    // come before SetData(), which makes them.
    TdmPrint::SetViewMaker({});
    Comp(AddSet(U("灯具")), U("12"), AddFloor(U("1")));
    TdmPrint print;
    print.SetData(FPrj.get());
    // One check for each made view, because a mix-up of two kinds would still compile and print,
    // only with the wrong rows.
    EXPECT_TRUE(dynamic_cast<TCaQDDEReportView*>(print.GetMadeView(pmvQDDE)));
    EXPECT_TRUE(dynamic_cast<TCaQDReportView*>(print.GetMadeView(pmvQD)));
    EXPECT_TRUE(dynamic_cast<TCaDEReportView*>(print.GetMadeView(pmvDE)));
    EXPECT_TRUE(dynamic_cast<TCaElecticLoopView*>(print.GetMadeView(pmvElectric)));
    EXPECT_TRUE(dynamic_cast<TCaWeakElectricView*>(print.GetMadeView(pmvWeakElectric)));
    EXPECT_TRUE(dynamic_cast<TCaWaterView*>(print.GetMadeView(pmvWater)));
    EXPECT_TRUE(dynamic_cast<TCaFireProtectionView*>(print.GetMadeView(pmvFire)));
    EXPECT_TRUE(dynamic_cast<TCaAirConditionView*>(print.GetMadeView(pmvAir)));
    EXPECT_TRUE(dynamic_cast<TCaOtherSpecView*>(print.GetMadeView(pmvOther)));
    EXPECT_EQ(print.GetMadeView(pmvQDDE)->GetDataObject(), FPrj->GetQDDEItemList());
    for (const char* file : {"汇总报表/清单定额项目汇总表.fr3", "汇总报表/清单项目汇总表.fr3", "汇总报表/定额项目汇总表.fr3",
                             "工程量汇总报表/电气系统工程量汇总表.fr3", "工程量汇总报表/其它系统工程量汇总表.fr3"}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(print.LoadReport(ShippedTemplate(file)));
        ASSERT_TRUE(print.PrepareReport());
        EXPECT_GE(print.GetReport()->PageCount(), 1);
    }
    // Loading and preparing report a refused template by message, so an empty list shows that each
    // of the five was accepted.
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
}

TEST_F(DmPrintTest, ShippedTemplatesPrintTheProjectAsPdf)
{
    TCaBluePrint* one = AddFloor(U("1"));
    TCaBluePrint* two = AddFloor(U("2"));
    // The two-digit padding makes name order equal number order, 配管00 to 配管44. The quantities run
    // from 1.5 to 45.5, so each row has a total of its own, and the floors alternate, so rows in
    // floor order would be noticed.
    for (int i = 0; i < 45; ++i)
        Comp(AddSet(U("配管%1").arg(i, 2, 10, QLatin1Char('0'))), U("%1.5").arg(i + 1), i % 2 ? one : two);
    TdmPrint print;
    ReportSpec.clear();
    print.SetData(FPrj.get());
    const bool havePoppler = !QStandardPaths::findExecutable(U("pdftotext")).isEmpty();
    QTemporaryDir out;
    const QString shots = qEnvironmentVariableIsSet("CA_SCREENSHOT_DIR") ? qEnvironmentVariable("CA_SCREENSHOT_DIR")
                                                                         : QDir::currentPath() + U("/screenshots");
    QDir().mkpath(shots);
    for (const char* folder : {"汇总报表", "工程量汇总报表"}) {
        const QDir dir(testsupport::DataDir() + U("/报表/打印模板库/") + U(folder));
        const QStringList files = dir.entryList({U("*.fr3")}, QDir::Files, QDir::Name);
        // Six in each folder. An unexpected count stops the test, so a template that wasn't
        // installed can't be passed over.
        ASSERT_EQ(files.size(), 6) << folder;
        for (const QString& f : files) {
            SCOPED_TRACE(f.toStdString());
            ASSERT_TRUE(print.LoadReport(dir.filePath(f)));
            ASSERT_TRUE(print.PrepareReport());
            ASSERT_GE(print.GetReport()->PageCount(), 1);
            // The title printed first must equal the file name without its extension, which
            // catches a template saved under another's name.
            EXPECT_EQ(print.GetReport()->PageTexts(0).first(), QFileInfo(f).completeBaseName());
            const QString pdf = out.filePath(QFileInfo(f).completeBaseName() + U(".pdf"));
            ASSERT_TRUE(print.GetReport()->ExportToPdf(pdf));
            EXPECT_TRUE(Messages.isEmpty());
        }
    }
    // 45 rows of the plain summary fill two pages.
    ASSERT_TRUE(print.LoadReport(ShippedTemplate("汇总报表/汇总表.fr3")));
    ASSERT_TRUE(print.PrepareReport());
    ASSERT_EQ(print.GetReport()->PageCount(), 2);
    EXPECT_EQ(print.GetReport()->PageTexts(1).last(), U("第2页，共2页"));
    const QImage img = print.GetReport()->PageImage(0, 96);
    EXPECT_TRUE(img.save(shots + U("/dmprint_summary_page1.png")));
    // Stands after the checks that need no outside tool, so those run on each machine and only the
    // reading of the PDF is skipped.
    if (!havePoppler)
        GTEST_SKIP() << "poppler-utils missing";
    const QString pdf = out.filePath(U("汇总表.pdf"));
    ASSERT_TRUE(print.GetReport()->ExportToPdf(pdf));
    QProcess p;
    // With -layout the columns of a row stay on one line, which the row pattern below needs; the
    // last "-" sends the text to standard output.
    p.start(U("pdftotext"), {U("-layout"), pdf, U("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so the empty piece after the last one is skipped
    // to get the true page count.
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2) << text.toStdString();
    EXPECT_TRUE(pages[0].contains(U("第1页，共2页")));
    EXPECT_TRUE(pages[1].contains(U("第2页，共2页")));
    // Each search starts where the match before ended, so the 45 rows must come in order and not
    // just be present. For i = 0 the pattern wants 1, 配管00 and 工程量:1.5 on a single line, since the
    // dot doesn't match a line break.
    qsizetype at = 0;
    for (int i = 0; i < 45; ++i) {
        // Rows ordered by display name: 配管00 ... 配管44, numbered 1..45, with their totals.
        const QRegularExpression row(U("\\b%1\\s+配管%2\\s.*工程量:%3\\b").arg(i + 1).arg(i, 2, 10, QLatin1Char('0')).arg(i + 1) +
                                     U("\\.5"));
        const QRegularExpressionMatch m = row.match(text, at);
        ASSERT_TRUE(m.hasMatch()) << i << text.toStdString();
        at = m.capturedEnd();
    }
    QProcess ppm;
    // Makes PNG pictures of the PDF pages to look at. Only the end of the process is checked, not
    // the pictures.
    ppm.start(U("pdftoppm"), {U("-r"), U("60"), U("-png"), pdf, shots + U("/dmprint_summary_pdf")});
    ASSERT_TRUE(ppm.waitForFinished(60000));
}

#include "DmPrintTest.moc"
