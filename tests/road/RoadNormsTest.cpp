// The engineering indicators as a user reaches them: "指标检查" on the ribbon compares the
// open sample's conduit per 100 m² with the indicator of the list file, after the area check
// told its message; "指标项" edits the indicator and "确    定" writes the list file; signed in,
// the project's values go to the cloud store.
#include "RoadSupport.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/online/forms/unFrmNormContrast.h"
#include "Forms/online/forms/unFrmNormEdit.h"
#include "Forms/online/forms/unCaQueryFileService.h"
#include "Forms/online/forms/unFrmCloudUpload.h"
#include "Forms/online/unCaCloudAccount.h"
#include "Forms/online/unCaNormItem.h"
#include "Platform/unShell.h"
#include "TestCloudServer.h"
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <map>

namespace road {
namespace {

using TRow = std::map<QString, QString>;

// Compares the sample project's conduit quantity per 100 m² with an indicator in a list file, in
// the check window, the indicator editor and an upload to a local test server. Both tests first
// give the conduits a material and take the resulting sum as the basis of every expected number.
// They then write a one-line list file, queue the answers for the windows and click the ribbon.
// Grids are read into rows keyed by column title, so the checks do not depend on the order of
// columns.
std::vector<TRow> Rows(TZephraGrid* AGrid)
{
    std::vector<TRow> rows;
    for (int r = AGrid->FixedRows(); r < AGrid->RowCount(); ++r) {
        TRow row;
        for (int c = 0; c < AGrid->ColCount(); ++c)
            row[AGrid->GetTitleText(c, 0)] = AGrid->GetCellText(c, r);
        rows.push_back(row);
    }
    return rows;
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray ReadBytes(const QString& APath)
{
    QFile file(APath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class RoadNormsTest : public TRoad {
protected:
    TCaProject* Project() const { return Main()->GetCurProject(); }
    // Overwrites the list file the program itself reads. The items held in memory are dropped
    // after the file is closed, so earlier ones do not stand in for the new text.
    void WriteListFile(const QByteArray& AText)
    {
        QFile file(TCaNormItemList::GetFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(AText);
        file.close();
        TCaNormItemList::GetInstance()->Clear();
    }
    // The sample's conduit gets its material, as its properties take one; its summary its sum.
    double GiveConduitAMaterial()
    {
        TCaCompSummaryList* summaries = Project()->GetCompSummaryListObj();
        // The conduits are gathered first and changed in a second loop, so no summary list is
        // being walked while UpdateData() works on it.
        std::vector<TCaComponent*> conduits;
        for (int i = 0; i < summaries->Count(); ++i)
            if (auto* summary = dynamic_cast<TCaCompSummary*>(summaries->GetItem(i)))
                for (TObject* obj : summary->GetRelatedCompList())
                    if (auto* comp = dynamic_cast<TCaComponent*>(obj); comp && comp->GetCompCategory() == U("配管"))
                        conduits.push_back(comp);
        EXPECT_FALSE(conduits.empty()) << "the sample has a conduit";
        for (TCaComponent* comp : conduits) {
            EXPECT_GE(comp->GetParamList()->AddTestParam(U("导管材质"), U("JDG"), QString(), U("基本属性"), ptText, pitCommon,
                                                         etEditBox),
                      0);
            // Run after the parameter is added, so that the summary takes the material into
            // account.
            summaries->UpdateData(comp, true);
        }
        // Asked for after the updates, as these may regroup the components. Without a conduit or a
        // summary the result is 0, which the first test stops at.
        TCaCompSummary* summary = conduits.empty() ? nullptr : summaries->SummaryOf(conduits.front());
        return summary ? StrToFloat(summary->QuickGetSumQtyByCode(U("工程量"))) : 0;
    }
};

TEST_F(RoadNormsTest, ComparesTheSampleWithAnIndicatorAndEditsIt)
{
    ASSERT_TRUE(WaitUntil([this] { return Project() != nullptr; }));
    const double conduit = GiveConduitAMaterial();
    ASSERT_GT(conduit, 0);
    const QString listFile = TCaNormItemList::GetFilePath();
    // The shipped list file holds no indicators.
    EXPECT_EQ(ReadBytes(listFile), QByteArray("<NormItemList></NormItemList>"));
    WriteListFile("<NormItemList><NormItem  Spec=\"电气\" Code=\"保护管\" Units=\"m\" Character=\"住宅楼-高层\" "
                  "Value=\"10\"></NormItem></NormItemList>");

    // Filled inside the handler and checked after it, because the window and its grid are closed
    // by then.
    std::vector<TRow> rows;
    bool ventilationEmpty = false;
    Answers.Then([&](QWidget* AWindow) {
        auto* window = qobject_cast<TfrmNormContrast*>(AWindow);
        ASSERT_NE(window, nullptr) << WindowText(AWindow).toStdString();
        EXPECT_EQ(window->windowTitle(), U("指标检查"));
        // No area yet: the check tells so.
        window->etArea->clear();
        // Clicked with an empty area first: the message this brings up is met by the second queued
        // answer while this handler is still inside the click. The next click, with 100 typed in,
        // does the comparison.
        QTest::mouseClick(window->btnLocalContract, Qt::LeftButton);
        window->etArea->setFocus();
        QTest::keyClicks(window->etArea, QStringLiteral("100"));
        QTest::mouseClick(window->btnLocalContract, Qt::LeftButton);
        rows = Rows(window->zqgNormContrast);
        Shot(U("norm-contrast"), window);
        QTabBar* tabs = window->RzTabControl1;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
        ventilationEmpty = window->zqgNormContrast->GetProvider()->GetRowCount() == 0;
        window->reject();
    });
    // Second in the queue, after the handler of the window that raises the message, and in place
    // before the ribbon is clicked.
    ThenMessage(U("请输入建筑面积！"));
    ASSERT_TRUE(ClickRibbon("actNormContrast"));
    ASSERT_TRUE(WaitUntil([this] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }))
        << Answers.Unexpected.join(U(" / ")).toStdString();
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(U(" / ")).toStdString();
    ASSERT_EQ(rows.size(), 1u);
    const TRow& row = rows[0];
    EXPECT_EQ(row.at(U("指标名称")), U("保护管"));
    EXPECT_EQ(row.at(U("指标值")), U("10"));
    // The quantity per 100 m²: at an area of 100 it equals the conduit sum itself.
    const double projectValue = conduit * 100 / 100;
    EXPECT_EQ(row.at(U("工程数值")), FloatToStr(RoundFloat(projectValue, -2)));
    EXPECT_EQ(row.at(U("偏差值")), FloatToStr(RoundFloat(projectValue - 10, -2)));
    // The deviation in percent of the indicator: divided by 10 and times 100 is times 10. A
    // project value of 12 would give a deviation of 2 and a rate of 20.
    EXPECT_EQ(row.at(U("偏差率(%)")), FloatToStr(RoundFloat((projectValue - 10) * 10, -2)));
    EXPECT_TRUE(ventilationEmpty);
    // The area is the project's, proposed the next time.
    EXPECT_EQ(Project()->PrjArea, U("100"));

    // "指标项": the indicator edited and confirmed.
    Answers.Then([this](QWidget* AWindow) {
        auto* window = qobject_cast<TfrmNormEdit*>(AWindow);
        ASSERT_NE(window, nullptr) << WindowText(AWindow).toStdString();
        EXPECT_EQ(window->windowTitle(), U("指标维护"));
        TZephraGrid* grid = window->zqgNormEdit;
        ASSERT_EQ(Rows(grid).size(), 1u);
        EXPECT_EQ(Rows(grid)[0].at(U("指标值")), U("10"));
        // The editor counts raw grid rows, so the first data row is converted to its raw number
        // before the text is set.
        grid->SetEditText(3, grid->ProviderToRawRow(0), QStringLiteral("12.5"));
        Shot(U("norm-edit"), window);
        QTest::mouseClick(window->btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actNormEdit"));
    ASSERT_TRUE(WaitUntil([this] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(U(" / ")).toStdString();
    // Read from disk, so the new value must have reached the file and not just the grid.
    EXPECT_TRUE(ReadBytes(listFile).contains("Value=\"12.5\"")) << ReadBytes(listFile).constData();
}

TEST_F(RoadNormsTest, SharesTheProjectValuesThroughTheCloudStore)
{
    ASSERT_TRUE(WaitUntil([this] { return Project() != nullptr; }));
    const double conduit = GiveConduitAMaterial();
    WriteListFile("<NormItemList><NormItem Spec=\"电气\" Code=\"保护管\" Units=\"m\" Character=\"住宅楼-高层\" "
                  "Value=\"10\"/></NormItemList>");
    TTestCloudServer server;
    {
        QFile config(AppPath() + CloudConfigFileName);
        ASSERT_TRUE(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
        config.write("<Cloud><ZelCloudIP Url=\"" + server.Url().toUtf8() + "\"/></Cloud>");
    }
    // Comes after the configuration is written, so the address of the test server is picked up
    // from it.
    ResetCloudHostUrl();
    // Kept in order to be put back: the setting is changed through a reference and would otherwise
    // hold for the tests that follow.
    const QString oldCommon = platform::CommonProgramFilesSetting();
    platform::CommonProgramFilesSetting() = QStringLiteral(COMMON_LIB_DIR);
    TCaCloudAccount::Instance().SignIn(QStringLiteral("12"), U("张工"), QString::fromLatin1(TTestCloudServer::GoodToken));

    Answers.Then([](QWidget* AWindow) {
        auto* window = qobject_cast<TfrmNormContrast*>(AWindow);
        ASSERT_NE(window, nullptr) << WindowText(AWindow).toStdString();
        window->etArea->clear();
        window->etArea->setFocus();
        QTest::keyClicks(window->etArea, QStringLiteral("50"));
        // The comparison comes before the upload, which sends the values it worked out; the button
        // must be enabled by then.
        QTest::mouseClick(window->btnLocalContract, Qt::LeftButton);
        ASSERT_TRUE(window->btnToCloud->isEnabled());
        QTest::mouseClick(window->btnToCloud, Qt::LeftButton);
        window->reject();
    });
    // The naming window opens from the upload click above, so its answer is second in the queue
    // and the success message third.
    Answers.Then([](QWidget* AWindow) {
        auto* upload = qobject_cast<TfrmCloudUpload*>(AWindow);
        ASSERT_NE(upload, nullptr) << WindowText(AWindow).toStdString();
        upload->nameEdit->clear();
        upload->nameEdit->setFocus();
        QTest::keyClicks(upload->nameEdit, QStringLiteral("sample-values"));
        QTest::mouseClick(upload->btnOK, Qt::LeftButton);
    });
    ThenMessage(U("上传成功!"));
    ASSERT_TRUE(ClickRibbon("actNormContrast"));
    // Kept in a variable and asserted after the clean-up, so that signing out and restoring the
    // settings happen even when the wait times out.
    const bool done = WaitUntil([this] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); });
    TCaCloudAccount::Instance().SignOut();
    platform::CommonProgramFilesSetting() = oldCommon;
    ResetCloudHostUrl();
    ASSERT_TRUE(done) << Answers.Unexpected.join(U(" / ")).toStdString();
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(U(" / ")).toStdString();
    const QByteArray sent = server.File(QStringLiteral("安装/指标/sample-values.xml"));
    ASSERT_FALSE(sent.isEmpty());
    // With an area of 50 the value per 100 m² is twice the sum: 8 m of conduit would be sent as
    // 16.
    const QString value = FloatToStr(RoundFloat(conduit * 100 / 50, -2));
    // Compared character by character: the indicator's 10 gives way to the project's value, and
    // the two spaces after NormItem and the full closing tag are how the program writes the item,
    // though the file above has one space and a short tag.
    EXPECT_EQ(QString::fromUtf8(sent),
              U("<NormItemList><NormItem  Spec=\"电气\" Code=\"保护管\" Units=\"m\" Character=\"住宅楼-高层\" Value=\"") +
                  value + U("\"></NormItem></NormItemList>"));
}

} // namespace
} // namespace road
