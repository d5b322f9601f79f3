// A bill or quota number typed into the "编号" column of the workbench's quantity grid: new and
// replaced bill lines go through the related project bills dialog, quota lines through the
// binder; the workbench asks the questions and rebinds afterwards.
#include "BusiModel/bills/unCaItemCreator.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/quantities/unCaCompQtyStat.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/bills/unCaAdjust.h"
#include "Forms/bills/unFrmPrjListing.h"
#include "Forms/bills/unFrmQuotaAdjust.h"
#include "Forms/bills/unFrmSelQDDE.h"
#include <QTreeWidget>

namespace {

// Compared with FCostPattern; under this pattern ApplyTypedCode refuses to replace a bill line.
const QString QuotaPattern = QStringLiteral("定额");

// Shows the dialog modally when its initialisation asks for it.
void RunPrjListing(TfrmPrjListing& ADialog, bool AShow)
{
    if (AShow)
        (void)ADialog.exec();
}

} // namespace

// Gives the child index at each level, top row first; the walk goes upwards, so each index is put
// in front. The second child of the third top row gives {2, 1}, a null item an empty path.
QList<int> TfrmSelQDDE::CalcQtyItemPath(QTreeWidgetItem* AItem)
{
    QList<int> path;
    for (QTreeWidgetItem* item = AItem; item; item = item->parent())
        path.prepend(item->parent() ? item->parent()->indexOfChild(item) : item->treeWidget()->indexOfTopLevelItem(item));
    return path;
}

// Follows such a path through the model, so it fits only while grid rows and statistic lines stand
// in the same order. Null without a summary, for an empty path, or when a level has no such line.
TCaCompQtyStat* TfrmSelQDDE::LineOfCalcQtyPath(const QList<int>& APath) const
{
    if (!FCurSummary || APath.isEmpty())
        return nullptr;
    TCaCompQtyStat* line = FCurSummary->GetCompQtyStatList()->GetStat(APath.first());
    for (int i = 1; line && i < APath.size(); ++i)
        line = line->GetSubStat(APath[i]);
    return line;
}

int TfrmSelQDDE::CalcQtyDispCodeEdited(TObject* ARow, const QString& AValue)
{
    const QString code = AValue.trimmed();
    int result = 0;
    if (CheckCanTakeQDDE()) {
        // A leading capital T selects a fixed specification instead of FDESpec; the test is
        // case-sensitive and runs on the trimmed code.
        const QString spec = code.startsWith(QLatin1Char('T')) ? QStringLiteral("闽土建2002") : FDESpec;
        result = ApplyTypedCode(ARow, code, spec);
    }
    // Runs for refused codes too, so the refresh does not depend on the result.
    RefreshAfterStatChange();
    return result;
}

// Chooses the action by what the row stands for. A creator row is judged by its owner: a list
// means a new top bill, a line a new quota below it. Without a creator the line itself is replaced
// or filled. Returns 0, the binder's result, or -1 when refused here.
int TfrmSelQDDE::ApplyTypedCode(TObject* ARow, const QString& ACode, const QString& ASpec)
{
    TfrmPrjListing dialog;
    TCaStatBinder& binder = PrepareBinder();
    const QString section = QuotaBrowserField(QStringLiteral("SectionCode"));
    TCaQuota* quota = nullptr;
    int result = 0;

    auto* creator = dynamic_cast<TCaItemCreator*>(ARow);
    TObject* holder = creator ? creator->GetOwner() : ARow;
    auto* list = dynamic_cast<TCaCompQtyStatList*>(holder);
    auto* line = dynamic_cast<TCaCompQtyStat*>(holder);
    if (list) {
        // Only top-layer lines that hold an item are compared, ignoring case; a duplicate ends
        // with a message and 0.
        for (int i = 0; i < list->Count(); ++i)
            if (TCaCompQtyStat* top = list->GetStat(i); top && top->GetStatItem() && SameText(top->GetCode(), ACode)) {
                (void)MessageDlg(QStringLiteral("该清单编码的清单已经存在，不能添加"), mtInformation,
                                 MsgDlgButtons({mbOK}));
                return 0;
            }
        RunPrjListing(dialog, dialog.InitAppendData(ACode, list));
    } else if (line && creator) {
        result = binder.AppendTypedQuota(line, ACode, ASpec, section, quota);
    } else if (line && dynamic_cast<TCaListing*>(line->GetStatItem())) {
        if (FCostPattern == QuotaPattern)
            return -1;
        RunPrjListing(dialog, dialog.InitReplaceData(ACode, line));
    } else if (line && dynamic_cast<TCaQuota*>(line->GetStatItem())) {
        result = binder.ReplaceTypedQuota(line, ACode, ASpec, section, quota);
    } else if (line && !line->IsFirstLayerStat()) {
        // Asked only when sub-lines would be lost; anything but Yes leaves the line untouched.
        if (line->Count() > 0 && MessageDlg(QStringLiteral("修改本统计项将清空其子项，是否继续？"), mtConfirmation,
                                            MsgDlgButtons({mbYes, mbNo})) != mrYes)
            return -1;
        result = binder.FillTypedQuota(line, ACode, ASpec, section, quota);
    } else if (line) {
        RunPrjListing(dialog, dialog.InitReplaceData(ACode, line));
    }
    // Stays null unless the binder handed a quota back, so the bill branches skip the adjustment.
    if (quota)
        AdjustQuota(quota);
    return result;
}

void TfrmSelQDDE::AdjustQuota(TCaQuota* AQuota)
{
    if (!AQuota || !FHasAdjustData)
        return;
    TFrmQuotaAdjust dialog(this);
    dialog.InitData(AQuota);
    if (dialog.exec() == QDialog::Accepted) {
        // MainEquipIndex picks the mark, so it must lie in 0 to 2; index 2 sets an empty one.
        static const QString marks[] = {QStringLiteral("ZC"), QStringLiteral("SB"), QString()};
        AQuota->SetMainEquipInfo(marks[dialog.MainEquipIndex()]);
        AQuota->AdjustList()->Assign(dialog.TempAdjustList());
        AQuota->SetHasDoAdjust(true);
        // Built from the original name, so a second adjustment does not pile up on the first; a
        // name flagged as modified is kept.
        if (!AQuota->GetHasModifyName())
            AQuota->SetName(TFrmQuotaAdjust::AdjustedName(AQuota->GetOrigName(), AQuota->AdjustList()));
    }
    (void)BindCalcQty();
}
