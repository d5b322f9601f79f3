// The workbench's adding of bill items and quotas: the context of the model's binding
// operations, the double clicks of the library pages, and the automatic filling and binding.
#include "BusiModel/bills/unCaAutoQDDEList.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/unCaCompQtyStat.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaSelQDDESummaryView.h"
#include "Forms/bills/unFrameSearch.h"
#include "Forms/bills/unFrmSelQDDE.h"
#include <QCheckBox>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Turns clicks on library rows and the two automatic buttons into quantity lines. A click's item
// number goes through PrepareBinder, which loads the shared FBinder with the form's present state,
// and the binder then does the adding. RefreshAfterStatChange follows, recalculating the model and
// binding the quantity grid again. Because that grid is bound anew, a handler that wants the new
// line selected keeps the returned line pointer and looks up its row after the refresh.
void Info(const QString& AText) { (void)MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

QString FieldAt(const QSqlQueryModel* AModel, int ARow, const QString& AField)
{
    // A null model or a row out of range gives an empty string: row 0 of an empty model fails 0 <
    // 0.
    return AModel && ARow >= 0 && ARow < AModel->rowCount() ? AModel->record(ARow).value(AField).toString() : QString();
}

int CurrentRowOf(const QTableView* AGrid)
{
    const QModelIndex at = AGrid->currentIndex();
    // Without a current cell the first row stands in, so callers get row 0 even for an empty grid
    // and rely on the range test in FieldAt.
    return at.isValid() ? at.row() : 0;
}

} // namespace

void TfrmSelQDDE::ConnectAddGestures()
{
    FBinder.OnMessage = [](const QString& AText, TCaBindMsgKind AKind) {
        (void)MessageDlg(AText, AKind == bmkWarning ? mtWarning : mtInformation, MsgDlgButtons({mbOK}));
    };
    // The binder can make another summary current while it works. Taking it over here keeps
    // RefreshAfterStatChange and the next PrepareBinder on that same summary.
    FBinder.OnCurrentSummary = [this](TCaCompSummary* ASummary) { FCurSummary = ASummary; };
    connect(zqgCompList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* AItem) { GuideItemDblClick(AItem); });
    connect(dbgAllQuotaListing, &QTableView::doubleClicked, this, [this] { ListGridDblClick(); });
    connect(dbgrdCompListQ, &QTableView::doubleClicked, this, [this] { GuideQuotaGridDblClick(); });
    connect(dbgrd1, &QTableView::doubleClicked, this, [this] { QuotaGridDblClick(); });
    connect(dbgGuideQuota, &QTableView::doubleClicked, this, [this] { QuotaGridDblClick(); });
    connect(btnAutoFillQD, &QPushButton::clicked, this, [this] { actAutoFillQDExecute(); });
    connect(btnAutoQDDE, &QToolButton::clicked, this, [this] { actAutoQDDEExecute(); });
}

// Call this before each binder operation rather than keeping the settings: library, specs, mode
// and current summary can change between two gestures. The returned reference is the one FBinder
// member, so the callbacks set in ConnectAddGestures stay in place.
TCaStatBinder& TfrmSelQDDE::PrepareBinder()
{
    FBinder.Project = FProject;
    FBinder.QDDEList = FCaQDDEList;
    // The list library chosen in the form wins over the project's own. With neither, the name
    // passed to ListDBPath is empty.
    const QString listLib = !CurListLibName.isEmpty() ? CurListLibName : (FProject ? FProject->GetListLib() : QString());
    FBinder.ListDBPath = TCaQDDELibrary::ListDBPath(listLib);
    FBinder.QuotaLib = FProject ? FProject->GetResvLenLib() : QString();
    FBinder.QuotaDBPath = TCaQDDELibrary::QuotaDBPath(FBinder.QuotaLib);
    FBinder.CostPattern = FCostPattern;
    FBinder.QDSpec = FQDSpec;
    FBinder.DESpec = FDESpec;
    // Replace is tested before insert, and append is what remains when neither button is checked.
    FBinder.AddMode = btnReplace->isChecked() ? samReplace : (btnInsert->isChecked() ? samInsert : samAppend);
    FBinder.QuotaNameFromSummary = rzchckbx1->isChecked();
    FBinder.CurSummary = FCurSummary;
    return FBinder;
}

// Tells the user why nothing can be added, so callers just return on false. The null test must
// come first, as the second test calls into the summary.
bool TfrmSelQDDE::CheckCanTakeQDDE()
{
    if (!FCurSummary) {
        Info(QStringLiteral("请选择构件！"));
        return false;
    }
    if (!FCurSummary->CanTakeQDDE()) {
        Info(QStringLiteral("该构件没有计算结果，无法套取清单/定额！"));
        return false;
    }
    return true;
}

TCaCompQtyStat* TfrmSelQDDE::AddListingStat(const QString& AListNo, TCaCompSummary* ASummary)
{
    return PrepareBinder().AddListingStat(AListNo, ASummary);
}

TCaCompQtyStat* TfrmSelQDDE::AddQuotaStat(const QString& AQuotaNo, const QString& ASpec, TCaCompQtyStat* ATarget,
                                          const QString& ASectionCode)
{
    return PrepareBinder().AddQuotaStat(AQuotaNo, ASpec, ATarget, ASectionCode);
}

TCaCompQtyStat* TfrmSelQDDE::AddPrjQuotaStat(TCaQuota* AQuota)
{
    return PrepareBinder().AddPrjQuotaStat(AQuota, CurrentRowStat(), CurrentListingStat(), zqgCalcQty->currentItem());
}

QString TfrmSelQDDE::DefaultListingSumCode(const QString& AListNo)
{
    return TCaStatBinder::DefaultListingSumCode(FCurSummary, AListNo);
}

QString TfrmSelQDDE::DefaultQuotaSumCode(TCaCompQtyStat* ALine)
{
    return TCaStatBinder::DefaultQuotaSumCode(FCurSummary, ALine);
}

// The order matters: the summary's lines are recalculated before the project's totals, and the
// grid is bound last so that it shows the new figures. Without a project the lines and the grid
// are still refreshed.
void TfrmSelQDDE::RefreshAfterStatChange()
{
    if (FCurSummary)
        TCaStatBinder::RecalcSummaryLines(FCurSummary);
    if (FProject) {
        (void)FProject->Calc();
        FProject->SetDirty(true);
        // The form passes itself as the sender of the notification.
        FProject->NotifyObservers(this);
    }
    (void)BindCalcQty();
}

// --- The quantity grid's rows ---------------------------------------------------------------

TCaCompQtyStat* TfrmSelQDDE::LineOfCalcQtyItem(QTreeWidgetItem* AItem) const
{
    // The grid holds the lines in model order, so a row's position leads to its line.
    return AItem && !IsCalcQtyCreatorRow(AItem) ? LineOfCalcQtyPath(CalcQtyItemPath(AItem)) : nullptr;
}

TCaCompQtyStat* TfrmSelQDDE::CurrentRowStat() const { return LineOfCalcQtyItem(zqgCalcQty->currentItem()); }

// Null when no row is current or the creator row is, so a quota added then goes to the binder
// without a target line.
TCaCompQtyStat* TfrmSelQDDE::CurrentListingStat() const
{
    TCaCompQtyStat* line = CurrentRowStat();
    return line ? line->GetFirstLayerStat() : nullptr;
}

// The iterator visits nested rows too, so quota lines below a bill line are found. Callers must
// not pass null: the creator row also yields a null line and would match. If the line has no row,
// the selection stays as it is.
void TfrmSelQDDE::SelectCalcQtyLine(TCaCompQtyStat* ALine)
{
    for (QTreeWidgetItemIterator it(zqgCalcQty); *it; ++it)
        if (LineOfCalcQtyItem(*it) == ALine) {
            zqgCalcQty->setCurrentItem(*it);
            return;
        }
}

// --- Gestures -------------------------------------------------------------------------------

void TfrmSelQDDE::GuideItemDblClick(QTreeWidgetItem* AItem)
{
    if (!AItem)
        return;
    // The second column of the guide tree holds the bill item number.
    TCaCompQtyStat* line = AddListingStat(AItem->text(1), FCurSummary);
    RefreshAfterStatChange();
    if (line)
        SelectCalcQtyLine(line);
}

void TfrmSelQDDE::ListGridDblClick()
{
    QSqlQueryModel* rows = frmsearchList->dsSearch;
    if (!CheckCanTakeQDDE() || rows->rowCount() == 0)
        return;
    (void)AddListingStat(FieldAt(rows, CurrentRowOf(dbgAllQuotaListing), QStringLiteral("No")), FCurSummary);
    RefreshAfterStatChange();
    zqgCalcQty->setFocus();
}

QString TfrmSelQDDE::QuotaBrowserField(const QString& AField) const
{
    return FieldAt(frmsearchQuato->dsSearch, CurrentRowOf(dbgrd1), AField);
}

void TfrmSelQDDE::GuideQuotaGridDblClick()
{
    if (adsCompListQ->rowCount() == 0)
        return;
    const QModelIndex at = dbgrdCompListQ->currentIndex();
    // The grid shows filtered rows while adsCompListQ holds the unfiltered ones, so the row must
    // be mapped first. If the filter hides source rows 0 to 3, view row 0 becomes source row 4.
    const int row = at.isValid() ? FGuideQuotaFilter->mapToSource(at).row() : 0;
    TCaCompQtyStat* line = AddQuotaStat(FieldAt(adsCompListQ, row, QStringLiteral("Qno")), FDESpec, CurrentListingStat(),
                                        QuotaBrowserField(QStringLiteral("SectionCode")));
    RefreshAfterStatChange();
    if (line)
        SelectCalcQtyLine(line);
}

void TfrmSelQDDE::QuotaGridDblClick()
{
    if (!CheckCanTakeQDDE() || frmsearchQuato->dsSearch->rowCount() == 0)
        return;
    (void)AddQuotaStat(QuotaBrowserField(QStringLiteral("Qno")), FDESpec, CurrentListingStat(),
                       QuotaBrowserField(QStringLiteral("SectionCode")));
    RefreshAfterStatChange();
}

// --- Automatic filling and binding ----------------------------------------------------------

void TfrmSelQDDE::actAutoFillQDExecute()
{
    if (MessageDlg(QStringLiteral("确定要自动套清单吗？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes)
        return;
    // View nodes whose data object is not a component summary are skipped, which is harmless here
    // because no row position is used afterwards.
    QList<TCaCompSummary*> summaries;
    for (int i = 0; i < FSummaryView->Count(); ++i)
        if (auto* node = dynamic_cast<TCaSelQDDESummaryViewItem*>(FSummaryView->GetItem(i)))
            if (auto* summary = dynamic_cast<TCaCompSummary*>(node->GetDataObj()))
                summaries << summary;
    (void)PrepareBinder().AutoFillQD(summaries);
    RefreshAfterStatChange();
    btnAppend->setChecked(true);
    Info(QStringLiteral("自动套清单完成"));
}

void TfrmSelQDDE::actAutoQDDEExecute()
{
    if (MessageDlg(QStringLiteral("将会覆盖工程已套好的清单定额，确定要自动套清单定额吗？"), mtConfirmation,
                   MsgDlgButtons({mbYes, mbNo})) != mrYes)
        return;
    QList<TObject*> rows;
    for (int i = 0; i < FSummaryView->Count(); ++i) {
        auto* node = dynamic_cast<TCaSelQDDESummaryViewItem*>(FSummaryView->GetItem(i));
        // Rows without a data object are kept as null, unlike in actAutoFillQDExecute, so that
        // positions in this list equal positions in the view. The index AutoBind returns can then
        // be used on FRowItems: 2 means the third row.
        rows << (node ? node->GetDataObj() : nullptr);
    }
    const int first = PrepareBinder().AutoBind(rows, AutoQDDEList.get());
    // A negative or too large index leaves the current row alone.
    if (first >= 0 && first < FRowItems.size()) {
        // The row change must reach the workbench even when the row is current already.
        if (zqgCompSummary->currentItem() == FRowItems[first])
            zqgCompSummaryRowChange();
        else
            zqgCompSummary->setCurrentItem(FRowItems[first]);
    }
    RefreshAfterStatChange();
    Info(QStringLiteral("自动套清单完成"));
}
