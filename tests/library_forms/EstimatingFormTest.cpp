// The component table panel over a real project: the worker's tree in the grid, a hidden panel
// that only notes a refresh, a reload that cuts the running build short, the stop notice, the
// click on a row and the layout file.
#include "../commform_estimating/EstimatingTestSupport.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "CommForm/unZephraGrid.h"
#include "CommForm/unZephraGridState.h"
#include "Forms/library_forms/unFrmEstimating.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace estimatingtest;

namespace {

class EstimatingFormTest : public EstimatingTest {
protected:
    void SetUp() override
    {
        EstimatingTest::SetUp();
        TCaBluePrint* first = AddFloor(U("1"), U("1层"));
        TCaBluePrint* second = AddFloor(U("2"), U("2层"));
        TCaComponentSet* pipe = AddSet(U("JDG20"));
        for (int i = 0; i < 3; ++i) {
            Comp(pipe, U("JDG20"), first);
            Comp(pipe, U("JDG20"), second);
        }
        Form = std::make_unique<TfrmEstimating>();
        Form->resize(900, 400);
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }
    void TearDown() override
    {
        Form.reset();
        EstimatingTest::TearDown();
    }
    void WaitBound()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Form->IsWaiting(); }, 20000));
    }
    QStringList Names() const
    {
        QStringList names;
        for (int row = Form->zdgEstimating->TitleRows(); row < Form->zdgEstimating->RowCount(); ++row)
            names << Form->zdgEstimating->GetCellText(1, row);
        return names;
    }
    std::unique_ptr<TfrmEstimating> Form;
};

TEST_F(EstimatingFormTest, TheWorkersTreeFillsTheGridByFloorSpecialityCategoryAndSubclass)
{
    ASSERT_TRUE(Form->InitData(FPrj.get()));
    WaitBound();
    EXPECT_EQ(Form->CompletedPasses(), 1);
    const QStringList names = Names();
    ASSERT_GE(names.size(), 4);
    EXPECT_EQ(names.mid(0, 4), (QStringList{U("1层"), U("电气"), U("配管"), U("电线管")}));
    EXPECT_TRUE(names.contains(U("2层")));
    // The index column counts the rows; the thirteen fields are there, four of them hidden.
    EXPECT_EQ(Form->zdgEstimating->GetCellText(0, Form->zdgEstimating->TitleRows()), U("1"));
    EXPECT_EQ(Form->zdgEstimating->Columns()->Count(), 13);
    int hidden = 0;
    for (int c = 0; c < Form->zdgEstimating->Columns()->Count(); ++c)
        hidden += Form->zdgEstimating->Columns()->GetColumn(c)->Visible() ? 0 : 1;
    EXPECT_EQ(hidden, 4);
}

TEST_F(EstimatingFormTest, AHiddenPanelOnlyNotesARefreshAndReloadsOnceShown)
{
    ASSERT_TRUE(Form->InitData(FPrj.get()));
    WaitBound();
    Form->hide();
    Form->UpdateFrm();
    EXPECT_TRUE(Form->NeedRefresh());
    EXPECT_EQ(Form->CompletedPasses(), 1);
    Form->show();
    Form->UpdateFrm();
    EXPECT_FALSE(Form->NeedRefresh());
    WaitBound();
    EXPECT_EQ(Form->CompletedPasses(), 2);
}

TEST_F(EstimatingFormTest, AReloadDuringABuildStopsItAndTheNewBuildCompletes)
{
    ASSERT_TRUE(Form->InitData(FPrj.get()));
    // Further reloads before the first pass ended: each cuts the running one short, and exactly
    // the last one's completion shows.
    Form->UpdateFrm();
    Form->UpdateFrm();
    WaitBound();
    QTest::qWait(100);
    EXPECT_GE(Form->CompletedPasses(), 1);
    EXPECT_LE(Form->CompletedPasses(), 3);
    EXPECT_EQ(Names().mid(0, 1), QStringList{U("1层")});
}

TEST_F(EstimatingFormTest, TheStopNoticeReturnsWithTheBuildStoppedAndTheWaitPanelHidden)
{
    ASSERT_TRUE(Form->InitData(FPrj.get()));
    FPrj->NotifyStopUpdateFrm();
    Form->WaitDataBind();
    EXPECT_EQ(Form->Flags().Busy.load(), 0);
    QTest::qWait(50);
    // Without a running build the request stays posted; the next build clears it at its start.
    Form->UpdateFrm();
    WaitBound();
    EXPECT_FALSE(Form->IsWaiting());
    EXPECT_GE(Names().size(), 4);
}

TEST_F(EstimatingFormTest, AComponentDeletedUnderTheTableLeavesNoRowOfItAndTheTableIsBuiltAgain)
{
    // As the main window wires it: the project tells its panels before every deletion.
    FPrj->Attach(Form.get());
    ASSERT_TRUE(Form->InitData(FPrj.get()));
    WaitBound();
    ASSERT_EQ(Names().count(U("JDG20")), 6) << Names().join(U(",")).toStdString();
    const int passes = Form->CompletedPasses();
    TCaComponentList* list = FPrj->GetCaComponentList();
    ASSERT_GE(list->Remove(list->GetComp(0)), 0);
    // Expanding or collapsing binds the rows again at once, before the table is built anew.
    Form->RefreshView(false);
    (void)Form->zdgEstimating->grab();
    EXPECT_EQ(Names().count(U("JDG20")), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Form->CompletedPasses() > passes; }, 20000));
    WaitBound();
    EXPECT_EQ(Names().count(U("JDG20")), 5);
    FPrj->Detach(Form.get());
}

TEST_F(EstimatingFormTest, AClickOnAComponentRowMakesItCurrentAndAGroupRowClearsIt)
{
    ASSERT_TRUE(Form->InitData(FPrj.get()));
    WaitBound();
    TZephraGrid* grid = Form->zdgEstimating;
    const int compRow = Form->RowOfComponent(FPrj->GetCaComponentList()->GetComp(0));
    ASSERT_GT(compRow, 0);
    // These components have no drawing kind: the row is chosen, the current component cleared.
    FPrj->GetCaComponentList()->SetCurrentCaComponent(dynamic_cast<TCaComponent*>(FPrj->GetCaComponentList()->GetComp(1)));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, compRow).center());
    EXPECT_EQ(Form->SelectedRow(), compRow);
    EXPECT_EQ(Form->SelectComp(), FPrj->GetCaComponentList()->GetComp(0));
    EXPECT_EQ(FPrj->GetCaComponentList()->GetCurrentCaComponent(), nullptr);
    FPrj->GetCaComponentList()->SetCurrentCaComponent(dynamic_cast<TCaComponent*>(FPrj->GetCaComponentList()->GetComp(1)));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, grid->TitleRows()).center());
    EXPECT_EQ(Form->SelectComp(), nullptr);
    EXPECT_EQ(FPrj->GetCaComponentList()->GetCurrentCaComponent(), nullptr);
}

TEST_F(EstimatingFormTest, AfterClearTheGridPaintsNoRowOfTheClosedProject)
{
    ASSERT_TRUE(Form->InitData(FPrj.get()));
    WaitBound();
    ASSERT_GE(Names().size(), 4);
    Form->Clear();
    // The main window frees the project next: no row may still point into it.
    EXPECT_EQ(Form->View()->Count(), 0);
    EXPECT_EQ(Form->View()->GetTreeData()->Count(), 0);
    for (const QString& name : Names())
        EXPECT_TRUE(name.isEmpty()) << name.toStdString();
}

TEST_F(EstimatingFormTest, AReloadKeepsTheCurrentSetTheUserChose)
{
    ASSERT_TRUE(Form->InitData(FPrj.get()));
    WaitBound();
    TCaComponentSetList* sets = Sets();
    ASSERT_NE(sets, nullptr);
    auto* set = dynamic_cast<TCaComponentSet*>(sets->GetItem(0));
    ASSERT_NE(set, nullptr);
    // No component is current: the reload shows row 1, a floor row, which is no pick of the user's.
    FPrj->GetCaComponentList()->SetCurrentCaComponent(nullptr);
    sets->SetCurrentCompSet(set);
    Form->UpdateFrm();
    WaitBound();
    EXPECT_EQ(Form->SelectedRow(), Form->zdgEstimating->TitleRows());
    EXPECT_EQ(sets->GetCurrentCompSet(), set);
}

TEST_F(EstimatingFormTest, TheLayoutFileRoundTripsAndADamagedOneLeavesTheDesign)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(U("frmEstimating.xml"));
    TZephraGrid* grid = Form->zdgEstimating;
    grid->Columns()->GetColumn(3)->SetWidth(250);
    const QString text = grid->GridDataToString();
    testsupport::WriteFileBytes(file, WriteEstimatingGridState(text));
    QString read;
    ASSERT_TRUE(ReadEstimatingGridStateFile(file, read));
    EXPECT_EQ(read, text);
    const QByteArray written = WriteEstimatingGridState(read);
    testsupport::WriteFileBytes(file, written);
    QString again;
    ASSERT_TRUE(ReadEstimatingGridStateFile(file, again));
    EXPECT_EQ(WriteEstimatingGridState(again), written);
    // The other panel's file is read by the same reader under its own elements.
    EXPECT_FALSE(ReadGridStateXmlFile(file, U("工程清单定额"), U("zqgPrjQDDE"), read));

    // Saved with a widened column, the layout comes back into a new panel.
    const QString saved = TfrmEstimating::GridStateFileName();
    QDir().mkpath(QFileInfo(saved).absolutePath());
    Form.reset();
    Form = std::make_unique<TfrmEstimating>();
    EXPECT_EQ(Form->zdgEstimating->Columns()->GetColumn(3)->Width(), 100);
    testsupport::WriteFileBytes(saved, WriteEstimatingGridState(text));
    Form->LoadGridState();
    EXPECT_EQ(Form->zdgEstimating->Columns()->GetColumn(3)->Width(), 250);
    for (const QByteArray& bytes : {QByteArray("<root><构件><zdgEstimating>@@@@</zdgEstimating></构件></root>"),
                                    QByteArray("<root><构件><zdgEstimating>b2JqZWN0</zdgEstimating></构件></root>"),
                                    QByteArray("<root><构件>")}) {
        Form.reset();
        Form = std::make_unique<TfrmEstimating>();
        testsupport::WriteFileBytes(saved, bytes);
        Form->LoadGridState();
        EXPECT_EQ(Form->zdgEstimating->Columns()->GetColumn(3)->Width(), 100) << bytes.constData();
    }
    Form.reset();
    QFile::remove(saved);
}

} // namespace
