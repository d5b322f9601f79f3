// A cell edited and left with Enter is painted with its value: the grid is set up as the
// layout-parameter panel sets up its own (a fixed name column, one editable value column,
// values checked when the edit ends), worked with QTest keys under the offscreen platform, and
// the pixels of the cell left behind compared with the value drawn by the grid's own painting.
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "CommForm/unZephraGridInplaceEdit.h"
#include "TestProject.h"
#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class GridEnterRepaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FRoot.SetName(QStringLiteral("全部"));
        for (int i = 0; i < 3; ++i)
            FRoot.AddNew(std::make_unique<TTestItem>())->SetName(QString::number(10 * (i + 1)));
        FProvider.AddField(QStringLiteral("Index"));
        FProvider.AddField(QStringLiteral("Expr"), QStringLiteral("Name"));
        // As the panel answers: the row number, and no display text for the value while the
        // editor is open (the editor shows it).
        FProvider.OnGetProviderText = [this](TObject*, int ARow, const QString& AField, QString& AValue, int& ACode) {
            if (AField == QLatin1String("Index")) {
                AValue = QString::number(ARow + 1);
                ACode = 0;
            } else if (FGrid->EditorMode())
                AValue.clear();
        };
        FForm.resize(360, 260);
        FGrid = new TZephraGrid(&FForm);
        FGrid->setGeometry(0, 0, 340, 240);
        FGrid->SetDefaultRowHeight(18);
        FGrid->SetOptions(TGridOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect
                                       | goColSizing | goEditing));
        TZephraColumn* name = FGrid->AddColumn(QStringLiteral("Index"), QStringLiteral("序号"), 40);
        name->SetReadOnly(true);
        name->SetCanEdit(false);
        FGrid->AddColumn(QStringLiteral("Expr"), QStringLiteral("参数值"), 160);
        FGrid->SetFixedCols(1);
        FGrid->SetTextReachesCellAtOnce(false);
        FView.SetDataObject(&FRoot);
        LinkGridToView(FGrid, &FProvider, &FView);
        FProvider.DataBind();
    }
    void TearDown() override { delete FGrid; }

    void Show()
    {
        FForm.show();
        FForm.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&FForm));
        FGrid->setFocus();
        QApplication::processEvents();
    }
    void Key(int AKey)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(AKey));
        QApplication::processEvents();
    }
    void ClickCell(int ACol, int ARow)
    {
        QTest::mouseClick(FGrid->viewport(), Qt::LeftButton, Qt::NoModifier, FGrid->CellRect(ACol, ARow).center());
        QApplication::processEvents();
    }
    QImage Shot()
    {
        QApplication::processEvents();
        return FGrid->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    static void Save(const QImage& AImage, const QString& AName)
    {
        const QString dir = QDir::currentPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        EXPECT_TRUE(AImage.save(dir + QLatin1Char('/') + AName));
    }
    // Pixels of the cell that differ clearly from the cell's own background.
    static int Inked(const QImage& AShot, const QRect& ACell)
    {
        const int background = qGray(AShot.pixel(ACell.left() + 1, ACell.top() + 1));
        int inked = 0;
        for (int y = ACell.top() + 1; y < ACell.bottom(); ++y)
            for (int x = ACell.left() + 1; x < ACell.right(); ++x)
                if (qAbs(qGray(AShot.pixel(x, y)) - background) > 96)
                    ++inked;
        return inked;
    }
    // The cell as the grid paints it when nothing is being edited: a fresh repaint of the whole
    // grid with the current cell elsewhere.
    QImage Expected(int ACol, int ARow)
    {
        FGrid->InvalidateGrid();
        return Shot().copy(FGrid->CellRect(ACol, ARow));
    }

    TTestItemList FRoot;
    TZephraDataProvider FProvider{QStringLiteral("zdpParam"), QStringLiteral("frmTest")};
    TCompDataView FView;
    QWidget FForm;
    TZephraGrid* FGrid = nullptr;
};

} // namespace

// F2 or typing opens the editor, Enter ends the edit and moves to the next row; the cell left
// behind shows the value it now holds, exactly as a full repaint draws it.
TEST_F(GridEnterRepaintTest, TheCellLeftByEnterShowsItsValue)
{
    struct Case {
        const char* Name;
        bool Type; // type a new value instead of F2 alone
        QString Value;
        TZephraButtonStyle Style;
        bool ReadOnly;
    };
    const Case cases[] = {
        {"f2_enter", false, QString(), tgbsAuto, false},
        {"typed_enter", true, QStringLiteral("42"), tgbsAuto, false},
        {"dropdown_f2_enter", false, QString(), tgbsDropDown, false},
        {"readonly_f2_enter", false, QString(), tgbsAuto, true},
        {"ellipsis_typed_enter", true, QStringLiteral("7"), tgbsEllipsis, false},
    };
    // More rows than cases, so that Enter on the last case still has a row to move to.
    for (int i = 0; i < 6; ++i)
        FRoot.AddNew(std::make_unique<TTestItem>())->SetName(QString::number(100 + i));
    FView.SetDataObject(&FRoot);
    FProvider.DataBind();
    FGrid->RefreshView();
    auto caseOf = [&](int ARow) { return ARow >= 1 && ARow <= int(std::size(cases)) ? &cases[ARow - 1] : nullptr; };
    FGrid->OnGetCellButtonStyle = [&](TZephraGrid*, int, int ARow, const QString&, TZephraButtonStyle& AStyle) {
        if (const Case* c = caseOf(ARow))
            AStyle = c->Style;
    };
    FGrid->OnGetCellIsReadOnly = [&](TZephraGrid*, int, int ARow, const QString&, bool& AReadOnly) {
        if (const Case* c = caseOf(ARow))
            AReadOnly = AReadOnly || c->ReadOnly;
    };
    FGrid->OnPickListGetOption = [](TZephraGrid*, int, int, const QString&, QStringList& AList, quint32&) {
        AList = {QStringLiteral("1"), QStringLiteral("2")};
    };
    Show();
    int row = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString before = FGrid->GetCellText(1, row);
        ASSERT_FALSE(before.isEmpty());
        const QString value = c.Type ? c.Value : before;
        ClickCell(1, row);
        ASSERT_EQ((TGridCoord{FGrid->Col(), FGrid->Row()}), (TGridCoord{1, row}));
        if (c.Type) {
            for (QChar ch : c.Value)
                QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
            QApplication::processEvents();
        } else
            Key(Qt::Key_F2);
        ASSERT_TRUE(FGrid->EditorMode());
        if (FGrid->GetInplaceEditor()->ListVisible())
            QTest::keyClick(FGrid->GetInplaceEditor(), Qt::Key_Escape);
        ASSERT_EQ(FGrid->GetInplaceEditor()->text(), value);
        Key(Qt::Key_Return);
        ASSERT_EQ((TGridCoord{FGrid->Col(), FGrid->Row()}), (TGridCoord{1, row + 1})) << "Enter moves to the next row";
        EXPECT_FALSE(FGrid->EditorMode()) << "Enter ended the edit";
        ASSERT_EQ(FGrid->GetCellText(1, row), value) << "the provider holds the value";

        const QRect cell = FGrid->CellRect(1, row);
        const QImage shot = Shot();
        Save(shot, QStringLiteral("grid_enter_%1.png").arg(QLatin1String(c.Name)));
        TZephraGridInplaceEdit* editor = FGrid->GetInplaceEditor();
        if (editor && editor->isVisible()) {
            EXPECT_FALSE(editor->geometry().intersects(cell)) << "no editor left over the cell";
        }
        EXPECT_GT(Inked(shot, cell), 5) << "the value shows in the cell left";
        const QImage expected = Expected(1, row);
        EXPECT_EQ(shot.copy(cell), expected) << "painted as a full repaint paints it";
        ++row;
    }
    // The handlers hold this test's locals.
    FGrid->OnGetCellButtonStyle = nullptr;
    FGrid->OnGetCellIsReadOnly = nullptr;
    FGrid->OnPickListGetOption = nullptr;
}

// Enter on the last row in view scrolls the grid by a row: the cell left behind, now one row
// higher on the screen, still shows its value, and no editor stays anywhere over the cells.
TEST_F(GridEnterRepaintTest, TheCellLeftByEnterShowsItsValueWhenTheGridScrolls)
{
    for (int i = 0; i < 6; ++i)
        FRoot.AddNew(std::make_unique<TTestItem>())->SetName(QString::number(100 + i));
    FView.SetDataObject(&FRoot);
    FProvider.DataBind();
    FGrid->RefreshView();
    FGrid->resize(FGrid->width(), 4 * 19 + 2 + FGrid->horizontalScrollBar()->sizeHint().height());
    Show();
    const int last = FGrid->TopRow() + FGrid->VisibleRowCount() - 1;
    ASSERT_LT(last + 1, FGrid->RowCount());
    ClickCell(1, last);
    ASSERT_EQ(FGrid->Row(), last);
    const QString before = FGrid->GetCellText(1, last);
    Key(Qt::Key_F2);
    ASSERT_TRUE(FGrid->EditorMode());
    Key(Qt::Key_Return);
    ASSERT_EQ(FGrid->Row(), last + 1);
    ASSERT_GT(FGrid->TopRow(), 1) << "the grid scrolled";
    const QRect cell = FGrid->CellRect(1, last);
    ASSERT_FALSE(cell.isEmpty());
    const QImage shot = Shot();
    Save(shot, QStringLiteral("grid_enter_scrolled.png"));
    TZephraGridInplaceEdit* editor = FGrid->GetInplaceEditor();
    EXPECT_FALSE(editor && editor->isVisible()) << "the editor is closed";
    EXPECT_EQ(FGrid->GetCellText(1, last), before);
    EXPECT_GT(Inked(shot, cell), 5) << "the value shows in the cell left";
    EXPECT_EQ(shot.copy(cell), Expected(1, last)) << "painted as a full repaint paints it";
}
