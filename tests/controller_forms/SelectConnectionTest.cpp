// The connection dialog on a real project's runs: the rows it lists at a vertex, ticking with
// the mouse, and the controller asking it through the installed creator.
#include "../controller/RiserTestSupport.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/forms/fmSelectConnection.h"
#include "Drawing/controller/forms/unControllerForms.h"
#include "Drawing/controller/unCaControllerDialogsIntf.h"
#include "TestSupport.h"
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace controllertest;

namespace {

// Provides two line-drawn sets with different names and the vertex (100, 0) at which the tests let
// their runs meet. Since the names differ, a duct listed by mistake would show up as a 线槽 row.
class SelectConnectionTest : public RiserFixture {
protected:
    void SetUp() override
    {
        RiserFixture::SetUp();
        FTrays = MakeSet(QStringLiteral("桥架"), QStringLiteral("电气"), QStringLiteral("桥架"), tdtLines,
                         {cdHorizontal, cdVertical});
        FDucts = MakeSet(QStringLiteral("线槽"), QStringLiteral("电气"), QStringLiteral("线槽"), tdtLines,
                         {cdHorizontal, cdVertical});
        FVertex.SetX(100);
        FVertex.SetY(0);
    }
    // The third test installs the form creator, which is static. Resetting it here covers a test
    // that stopped at a failed assertion as well, and keeps the creator from reaching the next
    // test.
    void TearDown() override
    {
        TCaControllerDialogs::SelectConnectionCreator = nullptr;
        RiserFixture::TearDown();
    }
    QStringList Rows(TFrmSelectConnection& AForm)
    {
        QStringList rows;
        TCaConnectionCompView* view = AForm.CompHeightView();
        for (int i = 0; i < view->Count(); ++i) {
            auto* row = dynamic_cast<TCaConnetionCompViewItem*>(view->GetItem(i));
            rows << row->GetName() + QLatin1Char('@') + row->GetConnectionHeight();
        }
        return rows;
    }
    // ARow is zero-based below the title rows, and column 0 is the tick column. Pending events are
    // handled before the caller reads the ticks.
    void ClickCheck(TFrmSelectConnection& AForm, int ARow)
    {
        TZephraGrid* grid = AForm.zqgCompHeight;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid->CellRect(0, grid->TitleRows() + ARow).center());
        QApplication::processEvents();
    }
    std::vector<bool> Ticks(TFrmSelectConnection& AForm)
    {
        std::vector<bool> ticks;
        TCaConnectionCompView* view = AForm.CompHeightView();
        for (int i = 0; i < view->Count(); ++i)
            ticks.push_back(dynamic_cast<TCaBaseItem*>(view->GetItem(i))->GetSelected());
        return ticks;
    }

    TCaComponentSet* FTrays = nullptr;
    TCaComponentSet* FDucts = nullptr;
    // Handed to InitData by address. As a fixture member it outlives the forms, which are local to
    // the tests.
    TCaPoint FVertex;
};

} // namespace

TEST_F(SelectConnectionTest, OneRowPerNameAndHeightAtTheExactVertex)
{
    // The first run ends at (100, 0) and the second starts there, both from the same set at 2.5.
    // They share one row, and that row keeps the shape that came first in the list. The third run
    // has the same name but height 4, which is enough for a row of its own.
    TCaDigitizerShape* first = Run(FTrays, 2.5, {{100, -50}, {100, 0}});
    TCaDigitizerShape* same = Run(FTrays, 2.5, {{100, 0}, {100, 60}});
    TCaDigitizerShape* higher = Run(FTrays, 4.0, {{100, 0}, {200, 0}});
    // Passes the vertex between its own two vertices.
    TCaDigitizerShape* between = Run(FDucts, 1.0, {{50, 0}, {150, 0}});
    TFrmSelectConnection form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("选择连接构件"));
    form.InitData(&Mediator(), {first, same, higher, between}, &FVertex);
    EXPECT_EQ(Rows(form), (QStringList{QStringLiteral("桥架@2.5"), QStringLiteral("桥架@4")}));
    auto* row = dynamic_cast<TCaConnetionCompViewItem*>(form.CompHeightView()->GetItem(0));
    EXPECT_EQ(row->GetShapeObject(), first);

    TZephraGrid* grid = form.zqgCompHeight;
    ASSERT_EQ(grid->Columns()->Count(), 3);
    EXPECT_EQ(grid->GetColumn(0)->FieldName(), QStringLiteral("Selected"));
    EXPECT_EQ(grid->GetColumn(0)->Title()->Caption(), QStringLiteral("选中"));
    EXPECT_EQ(grid->GetColumn(1)->Title()->Caption(), QStringLiteral("构件名称"));
    EXPECT_EQ(grid->GetColumn(2)->Title()->Caption(), QStringLiteral("安装高度"));
    EXPECT_EQ(grid->GetCellText(1, grid->TitleRows()), QStringLiteral("桥架"));
    EXPECT_EQ(grid->GetCellText(2, grid->TitleRows() + 1), QStringLiteral("4"));
    EXPECT_EQ(form.btnOK->text(), QStringLiteral("确定"));
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("取消"));

    // A list that is no shape list gives no rows.
    form.CompHeightView()->SetDataObject(nullptr);
    form.CompHeightView()->DataViewBind();
    EXPECT_EQ(form.CompHeightView()->Count(), 0);
}

TEST_F(SelectConnectionTest, TickingARowUnticksTheOthersAndOkReturnsItsShape)
{
    TCaDigitizerShape* low = Run(FTrays, 2.5, {{100, -50}, {100, 0}});
    TCaDigitizerShape* high = Run(FTrays, 4.0, {{100, 0}, {200, 0}});
    TFrmSelectConnection form;
    form.InitData(&Mediator(), {low, high}, &FVertex);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.ReturnSelectedBashShape(), nullptr) << "nothing ticked";

    // Ticks behave like a radio group that can also be emptied: ticking row 1 clears row 0, and a
    // second click on row 1 leaves nothing ticked. The returned shape follows the ticks at once,
    // without waiting for OK.
    ClickCheck(form, 0);
    EXPECT_EQ(Ticks(form), (std::vector<bool>{true, false}));
    ClickCheck(form, 1);
    EXPECT_EQ(Ticks(form), (std::vector<bool>{false, true}));
    EXPECT_EQ(form.ReturnSelectedBashShape(), high);
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(form, QStringLiteral("select_connection.png")).isEmpty());
    ClickCheck(form, 1);
    EXPECT_EQ(Ticks(form), (std::vector<bool>{false, false}));
    EXPECT_EQ(form.ReturnSelectedBashShape(), nullptr);

    // The name and height cells take no edit.
    TZephraGrid* grid = form.zqgCompHeight;
    EXPECT_FALSE(grid->GetCellCanEdit(1, grid->TitleRows()));
    EXPECT_FALSE(grid->GetCellCanEdit(2, grid->TitleRows()));

    // Nothing is ticked at this point, yet OK still accepts the dialog. A caller therefore has to
    // expect a null shape even after an accepted result.
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(SelectConnectionTest, TheControllerAsksTheInstalledDialogAndTakesTheTickedRun)
{
    RegisterControllerForms();
    Run(FTrays, 2.5, {{100, -50}, {100, 0}});
    Run(FTrays, 4.0, {{100, 0}, {200, 0}});
    // The drawn run ends at (100, 0), where the two other runs start or end. Its own height of 3
    // differs from both, so the heights of the riser show which run each end was taken from.
    TCaDigitizerShape* drawn = Run(FTrays, 3.0, {{0, 0}, {100, 0}});
    // The order matters because risers stay in the project. The cancelled step and the step
    // accepted without a tick must leave none, so the single riser counted in the third step can
    // only be its own.
    struct TStep {
        int Tick; // -1 none
        bool Ok;
        size_t Risers;
        const char* EndHeight;
    } steps[] = {{1, false, 0, ""}, {-1, true, 0, ""}, {1, true, 1, "4"}};
    for (const TStep& step : steps) {
        // Folds both inputs into one number for the failure trace: 10 for the first step, -9 for
        // the second and 11 for the third.
        SCOPED_TRACE(step.Tick * 10 + step.Ok);
        bool answered = false;
        // Queued before the controller call because that call runs the dialog modally and returns
        // only once it is closed. The timer fires inside the dialog's event loop, finds the active
        // modal form and answers it. The flag set at the end proves that the dialog really was
        // asked.
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<TFrmSelectConnection*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            ASSERT_EQ(form->CompHeightView()->Count(), 2);
            if (step.Tick >= 0)
                ClickCheck(*form, step.Tick);
            QTest::mouseClick(step.Ok ? form->btnOK : form->btnCancel, Qt::LeftButton);
            answered = true;
        });
        Mediator().CreateAllLineVerticalPipe(drawn, FTrays);
        EXPECT_TRUE(answered);
        const std::vector<TCaComponent*> risers = Risers();
        ASSERT_EQ(risers.size(), step.Risers);
        if (!risers.empty()) {
            // The riser starts at the drawn run's height, 3, and ends at the height of the ticked
            // row 1, which is 4.
            EXPECT_EQ(Expr(risers.front(), QStringLiteral("起点标高")), QStringLiteral("3"));
            EXPECT_EQ(Expr(risers.front(), QStringLiteral("终点标高")), QString::fromUtf8(step.EndHeight));
        }
    }
}
