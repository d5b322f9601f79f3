#pragma once
// The workbench window over a real project with its two libraries, answered message boxes,
// and the clicks a user gives the summary tree, the lines and the grids.
#include "../quantities/SummaryTreeTestSupport.h"
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/bills/unFrmSelQDDE.h"
#include "TestQDDELibs.h"
#include "TestSupport.h"
#include <QTest>
#include <QTreeWidget>

namespace summarytreetest {

class SelQDDEWindowTest : public SummaryTreeTest {
protected:
    void SetUp() override
    {
        SummaryTreeTest::SetUp();
        FLibs.MakeListLib(U("2013版建设工程工程量清单"), ListRows());
        FLibs.MakeQuotaLib(U("福建版安装2017定额库"), U("AZ17"), QuotaRows());
        FPrj->SetListLib(U("2013版建设工程工程量清单"));
        FPrj->SetResvLenLib(U("福建版安装2017定额库"));
        // Not a budget project: the over-height parameter stays out of the parameter grids.
        dynamic_cast<TCaPrjSurvey*>(FPrj->GetCaPrjSurvey())->SetPrjType(QString());
        SetMessageDlgHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons) {
            Asked << AText;
            return Answer;
        });
    }
    // The statements that fill the two libraries' tables.
    virtual QStringList ListRows() const { return {}; }
    virtual QStringList QuotaRows() const { return {}; }
    void TearDown() override
    {
        form.reset();
        SetMessageDlgHook({});
        ClearCurLibNames();
        SummaryTreeTest::TearDown();
    }
    void Open()
    {
        form = std::make_unique<TfrmSelQDDE>();
        form->resize(1000, 640);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->InitDBConnect(FPrj.get());
        form->InitData(nullptr, FPrj.get());
    }
    void ClickSummary(const QString& AName)
    {
        for (QTreeWidgetItemIterator it(form->zqgCompSummary); *it; ++it)
            if ((*it)->text(0) == AName) {
                QTest::mouseClick(form->zqgCompSummary->viewport(), Qt::LeftButton, {},
                                  form->zqgCompSummary->visualItemRect(*it).center());
                return;
            }
        ADD_FAILURE() << "no summary row " << AName.toStdString();
    }
    void ClickLine(QTreeWidgetItem* ARow)
    {
        ASSERT_NE(ARow, nullptr);
        form->zqgCalcQty->scrollToItem(ARow);
        QTest::mouseClick(form->zqgCalcQty->viewport(), Qt::LeftButton, {}, form->zqgCalcQty->visualItemRect(ARow).center());
        ASSERT_EQ(form->zqgCalcQty->currentItem(), ARow);
    }
    static void ClickCell(TZephraGrid* AGrid, int ACol, int ARow, bool ADouble = false)
    {
        const QPoint at = AGrid->CellRect(ACol, ARow).center();
        QTest::mouseClick(AGrid->viewport(), Qt::LeftButton, {}, at);
        if (ADouble)
            QTest::mouseDClick(AGrid->viewport(), Qt::LeftButton, {}, at);
    }
    // The texts of the grid's data rows, the columns joined by "|".
    static QStringList Rows(TZephraGrid* AGrid, int AColumns)
    {
        QStringList rows;
        for (int r = 1; r < AGrid->RowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < AColumns; ++c)
                cells << AGrid->GetCellText(c, r);
            if (!cells.join(QString()).isEmpty())
                rows << cells.join(U("|"));
        }
        return rows;
    }
    testsupport::TTestQDDELibs FLibs;
    std::unique_ptr<TfrmSelQDDE> form;
    QStringList Asked;
    // The answer the message boxes give.
    qint32 Answer = mrOk;
};

} // namespace summarytreetest
