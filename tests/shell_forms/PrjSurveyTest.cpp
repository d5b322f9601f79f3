// The project survey over a real project: the rows, the working time, the cell rules, the
// file-version question and its summary rebuild, dates, and the modified mark.
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "CommForm/data/unObjPropDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "CommForm/unZephraGridInplaceEdit.h"
#include "ShellFormsTestSupport.h"
#include "Shell/forms/fmPrjSurvey.h"
#include "TestSupport.h"
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QString U(const char* AText) { return QString::fromUtf8(AText); }

// Counts the project's notices to its observers.
class TCountingObserver : public ICaFrmObserver {
public:
    void UpdateFrm() override { ++Updates; }
    bool NeedRefresh() override { return false; }
    int Updates = 0;
};

// Each test gets a new project with known values, set as the document's current project. The
// dialog is built only on first use, so a test can still change the survey before the grid reads
// it.
class PrjSurveyTest : public ::testing::Test {
protected:
    // Runs once, before the first SetUp creates a project, so the classes are registered by then.
    static void SetUpTestSuite()
    {
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterProjectClasses();
        RegisterSystemsClasses();
    }
    void SetUp() override
    {
        FPrj = std::make_unique<TCaProject>();
        FPrj->SetName(U("综合楼"));
        FPrj->SetCostTime(5400);
        FPrj->GetPrjSurvey()->SetPrjType(PrjTypeFrom270);
        FPrj->GetPrjSurvey()->SetJsCorp(U("甲"));
        // The setters above may mark the project modified; clearing the flag last means later
        // checks see only the test's own edits.
        FPrj->SetDirty(false);
        // Only a plain pointer is handed over; FPrj stays the owner.
        SetDocProject(FPrj.get());
    }
    void TearDown() override
    {
        // The order matters: the dialog goes first, then the current project is unset, and only
        // then is the project freed, so nothing is left pointing at it.
        FDialog.reset();
        SetDocProject(nullptr);
        FPrj.reset();
    }
    TfrmPrjSurvey& Dialog()
    {
        if (!FDialog) {
            FDialog = std::make_unique<TfrmPrjSurvey>();
            FDialog->show();
            FDialog->activateWindow();
            // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function
            // that returns a value.
            EXPECT_TRUE(QTest::qWaitForWindowActive(FDialog.get()));
            // Tests send keys to whichever widget has the focus, so the grid must have it before
            // the first key.
            FDialog->Grid()->setFocus();
            QApplication::processEvents();
        }
        return *FDialog;
    }
    TZephraGrid& Grid() { return *Dialog().Grid(); }
    // The grid row of a caption.
    int RowOf(const char* ACaption)
    {
        // The search starts below the title rows and compares column 1, the caption; column 0 is
        // the row number and column 2 the value.
        for (int r = Grid().TitleRows(); r < Grid().RowCount(); ++r)
            if (Grid().GetCellText(1, r) == U(ACaption))
                return r;
        ADD_FAILURE() << ACaption;
        return -1;
    }
    // The grid may have no editor yet, so the pointer is checked first.
    bool EditorShown() { return Grid().GetInplaceEditor() && Grid().GetInplaceEditor()->Visible(); }
    // Types the text into the value cell of the row through the grid's editor.
    void Edit(const char* ACaption, const QString& AText)
    {
        Grid().SetEditText(2, RowOf(ACaption), AText);
    }

    std::unique_ptr<TCaProject> FPrj;
    std::unique_ptr<TfrmPrjSurvey> FDialog;
    TMessageRecorder FMessages;
    // Records progress as "show" with its text and "hide", so a test can check that each display
    // is closed again.
    TProgressRecorder FProgress;
};

TEST_F(PrjSurveyTest, ShowsTheThirteenRowsInOrderAndTheWorkingTime)
{
    FPrj->GetPrjSurvey()->SetSjcorp(U("设计院"));
    EXPECT_EQ(Dialog().windowTitle(), U("工程概况"));
    const char* const captions[] = {"工程名称", "工程文件版本", "清单库", "定额库", "工程地点", "建设单位", "设计单位",
                                    "施工单位", "编制单位", "造价工程师", "注册证号", "编制日期", "备注"};
    ASSERT_EQ(Grid().RowCount() - Grid().TitleRows(), 13);
    for (int i = 0; i < 13; ++i) {
        // Turns the data row, 0 to 12, into a grid row, which also counts the title rows.
        const int row = Grid().ProviderToRawRow(i);
        EXPECT_EQ(Grid().GetCellText(0, row), QString::number(i + 1));
        EXPECT_EQ(Grid().GetCellText(1, row), U(captions[i]));
    }
    EXPECT_EQ(Grid().GetCellText(2, RowOf("工程名称")), U("综合楼"));
    EXPECT_EQ(Grid().GetCellText(2, RowOf("工程文件版本")), PrjTypeFrom270);
    // The design unit is spelled "Sjcorp" by the survey: names match whatever their case.
    EXPECT_EQ(Grid().GetCellText(2, RowOf("设计单位")), U("设计院"));
    // The 5400 set in SetUp are seconds: 5400 / 3600 = 1.5 hours.
    EXPECT_EQ(Dialog().CostTimeLabel()->text(), U("工程耗时：1.5 小时"));
    // The cursor starts on the first row's value.
    EXPECT_EQ(Grid().Col(), 2);
    EXPECT_EQ(Grid().Row(), Grid().ProviderToRawRow(0));
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(Dialog(), QStringLiteral("prj_survey.png")).isEmpty());
}

TEST_F(PrjSurveyTest, EntriesAreTrimmedAndMarkTheProjectModified)
{
    Edit("建设单位", U(" 甲方 "));
    EXPECT_EQ(FPrj->GetPrjSurvey()->GetJsCorp(), U("甲方"));
    EXPECT_TRUE(FPrj->GetDirty());
    EXPECT_TRUE(FPrj->GetPrjSurvey()->IsModified());
    // Typed in the cell's editor as a user does.
    const int row = RowOf("备注");
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Grid().CellRect(2, row).center());
    ASSERT_EQ(Grid().Row(), row);
    // A single click only moves the cursor; it is the typing that opens the editor.
    ASSERT_FALSE(EditorShown());
    for (const char c : std::string(" ok  "))
        QTest::keyClick(QApplication::focusWidget(), c);
    ASSERT_TRUE(EditorShown());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // " ok  " loses its spaces on both sides when Return commits it.
    EXPECT_EQ(FPrj->GetPrjSurvey()->GetRemark(), QStringLiteral("ok"));
    // The project name goes to the project itself.
    Edit("工程名称", U("新名 "));
    EXPECT_EQ(FPrj->GetName(), U("新名"));
    EXPECT_TRUE(FMessages.Texts.isEmpty());
}

TEST_F(PrjSurveyTest, CaptionsAndTheLibrariesCannotBeEdited)
{
    struct {
        int Col;
        const char* Caption;
        bool CanEdit;
    } const cases[] = {
        {1, "工程名称", false}, {2, "清单库", false}, {2, "定额库", false}, {2, "工程地点", true}, {0, "备注", false},
    };
    // The number and caption columns are locked even on 备注, whose value can be edited, so the rule
    // depends on column and row together.
    for (const auto& c : cases)
        EXPECT_EQ(Grid().GetCellCanEdit(c.Col, RowOf(c.Caption)), c.CanEdit) << c.Caption << " " << c.Col;
    // F2 on the library row opens no editor.
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Grid().CellRect(2, RowOf("清单库")).center());
    // Makes sure that F2 reaches the library row; otherwise a closed editor would prove nothing.
    ASSERT_EQ(Grid().Row(), RowOf("清单库"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_FALSE(EditorShown());
    // F2 on an editable row opens it.
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Grid().CellRect(2, RowOf("工程地点")).center());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_TRUE(EditorShown());
    // The version is picked, never typed; the date has its date button.
    EXPECT_EQ(Grid().GetCellButtonStyle(2, RowOf("工程文件版本")), tgbsDropDown);
    EXPECT_TRUE(Grid().GetCellIsReadOnly(2, RowOf("工程文件版本")));
    EXPECT_EQ(Grid().GetCellButtonStyle(2, RowOf("编制日期")), tgbsDateTime);
    EXPECT_EQ(Grid().GetCellButtonStyle(2, RowOf("备注")), tgbsAuto);
}

TEST_F(PrjSurveyTest, TheVersionChangesOnlyAfterYesAndThenRebuildsTheSummaries)
{
    TCountingObserver observer;
    FPrj->Attach(&observer);
    FMessages.Answer = mrNo;
    Edit("工程文件版本", PrjTypeBefore270);
    EXPECT_EQ(FMessages.Texts, QStringList({U("修改工程文件版本后，部分构件需重新套清单及定额，是否修改？")}));
    EXPECT_EQ(FPrj->GetPrjSurvey()->GetPrjType(), PrjTypeFrom270);
    // After No there is no trace of the attempt: no progress, no notice, no modified mark, and the
    // cell shows the old version again.
    EXPECT_TRUE(FProgress.Steps.isEmpty()) << FProgress.Steps.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(observer.Updates, 0);
    EXPECT_FALSE(FPrj->GetDirty());
    EXPECT_EQ(Grid().GetCellText(2, RowOf("工程文件版本")), PrjTypeFrom270);

    FMessages.Answer = mrYes;
    Edit("工程文件版本", PrjTypeBefore270);
    EXPECT_EQ(FPrj->GetPrjSurvey()->GetPrjType(), PrjTypeBefore270);
    // The exact list proves a single rebuild whose progress display was hidden afterwards.
    EXPECT_EQ(FProgress.Steps, QStringList({U("show 工程文件版本已变化，正在更新汇总构件..."), QStringLiteral("hide")}));
    EXPECT_EQ(observer.Updates, 1);
    EXPECT_TRUE(FPrj->GetDirty());
    // The observer lives on the stack while the project lasts until TearDown, so it has to be
    // detached before the test ends.
    FPrj->Detach(&observer);
}

TEST_F(PrjSurveyTest, TheDateIsShownAsDateTimeTextAndAnUnreadableOneIsRefusedSilently)
{
    const QDateTime when(QDate(2024, 3, 5), QTime(10, 20, 0));
    // The survey keeps the date as a floating-point number of days, hence the conversions here and
    // the double comparisons below.
    FPrj->GetPrjSurvey()->SetBzDate(DateTimeToDays(when));
    const int row = RowOf("编制日期");
    EXPECT_EQ(Grid().GetCellText(2, row), DateTimeToStr(when));
    EXPECT_EQ(Grid().GetEditText(2, row), DateTimeToStr(when));

    Edit("编制日期", QStringLiteral(" 2025-01-02 08:30 "));
    EXPECT_DOUBLE_EQ(FPrj->GetPrjSurvey()->GetBzDate(), DateTimeToDays(QDateTime(QDate(2025, 1, 2), QTime(8, 30))));
    // The entry had outer spaces and no seconds; the spaces are dropped and the seconds are shown
    // as 00.
    EXPECT_EQ(Grid().GetCellText(2, row), QStringLiteral("2025-01-02 08:30:00"));
    // Clears the mark left by the accepted date, so the last check concerns only the refused one.
    FPrj->SetDirty(false);
    Edit("编制日期", QStringLiteral("next week"));
    // The refused text leaves the earlier date in place instead of clearing it.
    EXPECT_DOUBLE_EQ(FPrj->GetPrjSurvey()->GetBzDate(), DateTimeToDays(QDateTime(QDate(2025, 1, 2), QTime(8, 30))));
    EXPECT_TRUE(FMessages.Texts.isEmpty());
    EXPECT_FALSE(FPrj->GetDirty());
}

TEST_F(PrjSurveyTest, WithoutAProjectTheGridIsEmptyAndExitCloses)
{
    // Unset before the dialog is built, and a local dialog is used in place of the shared one, so
    // it never sees a project.
    SetDocProject(nullptr);
    TfrmPrjSurvey dlg;
    EXPECT_EQ(dlg.DataView()->Count(), 0);
    EXPECT_TRUE(dlg.CostTimeLabel()->text().isEmpty());
    // Queued first because exec() blocks; the click then runs inside the dialog's own event loop
    // and ends it.
    QTimer::singleShot(0, &dlg, [&dlg] { dlg.ExitButton()->click(); });
    dlg.exec();
    EXPECT_FALSE(dlg.isVisible());
}

} // namespace
