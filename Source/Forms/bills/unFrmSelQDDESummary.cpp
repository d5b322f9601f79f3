// The summary pages of the workbench: the input-parameter conditions under the tree and the
// page "汇总构件属性" with the summary's sum conditions.
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/unCaCompSumCond.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "Forms/bills/unFrmSelQDDE.h"
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Looked up as a substring, so a result that merely contains this text is coloured as an error.
const QString ErrorText = QStringLiteral("错误");

} // namespace

void TfrmSelQDDE::BuildSummaryPropertyPage()
{
    auto* page = new QVBoxLayout(tsCompSumProperty);
    page->setContentsMargins(2, 2, 2, 2);
    zqgCompSumProperty = new QTreeWidget(tsCompSumProperty);
    zqgCompSumProperty->setObjectName(QStringLiteral("zqgCompSumProperty"));
    zqgCompSumProperty->setRootIsDecorated(false);
    zqgCompSumProperty->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("计算结果参数名称"), QStringLiteral("计算式"),
                                         QStringLiteral("结果"), QStringLiteral("单位")});
    // The expression column is hidden, not left out: BindCompSumProperty still fills it and relies
    // on the column numbers 2 and 3.
    zqgCompSumProperty->setColumnHidden(2, true);
    page->addWidget(zqgCompSumProperty);
    // Either page is refilled each time it comes to the front, so it shows the summary that is
    // current at that moment.
    connect(pgcComp, &QTabWidget::currentChanged, this, [this] {
        if (pgcComp->currentWidget() == tbsListing)
            (void)BindCalcQty();
        else if (pgcComp->currentWidget() == tsCompSumProperty)
            BindCompSumProperty();
    });
}

// Rows are numbered after filtering: with three conditions of which ShowsInputParam drops the
// second, the list shows 1 and 2. Without a current summary it is just emptied.
void TfrmSelQDDE::BindInputParamConds()
{
    zqgInputParamCondList->clear();
    TCaInputParamCondList* conds = FCurSummary ? FCurSummary->GetInputParamCondList() : nullptr;
    int row = 0;
    for (int i = 0; conds && i < conds->Count(); ++i) {
        TCaInputParamCond* cond = conds->GetCond(i);
        if (!cond)
            continue;
        const QString name = cond->GetCondName();
        if (!ShowsInputParam(name))
            continue;
        (void)new QTreeWidgetItem(zqgInputParamCondList,
                                  {QString::number(++row), InputParamNameUnits(cond), cond->GetValue()});
    }
}

void TfrmSelQDDE::BindCompSumProperty()
{
    zqgCompSumProperty->clear();
    TCaCompSumCondList* conds = FCurSummary ? FCurSummary->GetCompSumCondList() : nullptr;
    // The number shown is the position in the list, unlike for the input parameters: a null entry
    // at index 1 leaves rows numbered 1 and 3.
    for (int i = 0; conds && i < conds->Count(); ++i) {
        TCaCompSumCond* cond = conds->GetCond(i);
        if (!cond)
            continue;
        const QString result = cond->GetCalResult();
        auto* item = new QTreeWidgetItem(zqgCompSumProperty, {QString::number(i + 1), cond->GetName(), cond->GetQtyExpr(),
                                                              result, cond->GetUnits()});
        // Expression and result turn red together, though only the result is visible while column
        // 2 is hidden.
        if (result.contains(ErrorText))
            for (int column : {2, 3})
                item->setForeground(column, Qt::red);
    }    BindCompSumSearch();
}
