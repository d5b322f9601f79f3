// The display colour rules on the workbench's summary tree, its input-parameter grid and the
// sum conditions of the page "汇总构件属性". The rows are asked for the objects they show while
// they are painted, from the same state the grids were filled from.
#include "BusiModel/quantities/unCaCompSumCond.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaSelQDDESummaryView.h"
#include "Forms/bills/unFrmSelQDDE.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include <QTreeWidget>

void TfrmSelQDDE::InstallSummaryColorRules()
{
    InstallViewColorRules(zqgCompSummary, {QStringLiteral("Name"), QStringLiteral("TotalQty")},
                          [this](const QModelIndex& AIndex) -> TObject* {
                              const int at = int(FRowItems.indexOf(zqgCompSummary->itemFromIndex(AIndex)));
                              const bool shown = FSummaryView && at >= 0 && at < FSummaryView->Count();
                              return shown ? FSummaryView->GetItem(at) : nullptr;
                          });
    // The grid lists the parameters it shows only, in list order.
    InstallViewColorRules(zqgInputParamCondList,
                          {QStringLiteral("Index"), QStringLiteral("NameUnits"), QStringLiteral("Value")},
                          [this](const QModelIndex& AIndex) -> TObject* {
                              TCaInputParamCondList* conds = FCurSummary ? FCurSummary->GetInputParamCondList() : nullptr;
                              int row = -1;
                              for (int i = 0; conds && i < conds->Count(); ++i)
                                  if (TCaInputParamCond* cond = conds->GetCond(i);
                                      cond && ShowsInputParam(cond->GetCondName()) && ++row == AIndex.row())
                                      return cond;
                              return nullptr;
                          });
    InstallViewColorRules(zqgCompSumProperty,
                          {QStringLiteral("Index"), QStringLiteral("Name"), QStringLiteral("QtyExpr"),
                           QStringLiteral("CalResult"), QStringLiteral("Units")},
                          [this](const QModelIndex& AIndex) -> TObject* {
                              TCaCompSumCondList* conds = FCurSummary ? FCurSummary->GetCompSumCondList() : nullptr;
                              int row = -1;
                              for (int i = 0; conds && i < conds->Count(); ++i)
                                  if (TCaCompSumCond* cond = conds->GetCond(i); cond && ++row == AIndex.row())
                                      return cond;
                              return nullptr;
                          });
}
