/*
 * Searches the rows of a data view for an item name containing the text, one match per Locate
 * call. Locate trims the text, settles FCursor and tests the current row, then LocateDown or
 * LocateUp scans and selects the hit; a scan that ends empty goes to NoFurtherMatch, which may
 * call Locate again. FCursor and FFindOrigin carry over between calls, so a step depends on the
 * one before.
 */
#include "CommForm/unCaBaseLocator.h"
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItem.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "CommForm/unZephraGrid.h"

namespace {

void Inform(const QString& AText) { MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

bool AskAgain(const QString& AText)
{
    return MessageDlg(AText, mtConfirmation, MsgDlgButtons({mbYes, mbNo})) == mrYes;
}

} // namespace

TCaBaseLocator::TCaBaseLocator(TZephraGrid* AGrid, TBaseDataView* ADataView)
    : FzqProviderObject(AGrid ? AGrid->GetProvider() : nullptr), FzqGridObject(AGrid), FDataView(ADataView)
{
}

void TCaBaseLocator::ReSetCondition(TFindDirection AFindDirection, TFindOrigin AFindOrigin, TFindArea AFindArea)
{
    FFindDirection = AFindDirection;
    FFindOrigin = AFindOrigin;
    FFindArea = AFindArea;
}

void TCaBaseLocator::ChangeDataView(TBaseDataView* ADataView)
{
    if (ADataView)
        FDataView = ADataView;
}

bool TCaBaseLocator::RowMatches(int ARow, const QString& AUpperText) const
{
    if (!FDataView)
        return false;
    const auto* item = dynamic_cast<const TCaBaseItem*>(FDataView->GetItem(ARow));
    return item && UpperCaseAscii(item->GetName()).contains(AUpperText);
}

int TCaBaseLocator::RowCount() const { return FDataView ? FDataView->Count() : 0; }

void TCaBaseLocator::SelectRow(int ARow)
{
    if (FzqGridObject)
        FzqGridObject->SetRow(FzqGridObject->ProviderToRawRow(ARow));
}

void TCaBaseLocator::ExpandAllRows()
{
    // Count() is read again on every turn, so rows that an expansion adds to the view are visited
    // too.
    for (int i = 0; i < FDataView->Count(); ++i)
        if (auto* item = dynamic_cast<TCaBaseItem*>(FDataView->GetItem(i)); item && !item->GetExpanded())
            item->Expand(true);
    if (FzqProviderObject)
        FzqProviderObject->DataBind();
}

void TCaBaseLocator::Locate(const QString& Value)
{
    const QString text = Trim(Value);
    if (text.isEmpty()) {
        Inform(QStringLiteral("查询信息为空,请确认后操作!"));
        return;
    }
    if (FFindArea == faAll && FDataView)
        ExpandAllRows();

    // A plain cursor is replaced by the grid's current row, so a click between two searches moves
    // the starting point. -1 becomes 0 and -2 is kept, so a restart chosen in NoFurtherMatch is
    // not overwritten by the grid's row.
    const int gridRow = FzqGridObject ? FzqGridObject->Row() : 0;
    if (FCursor == -1)
        FCursor = 0;
    else if (FCursor != -2)
        FCursor = FzqGridObject ? FzqGridObject->RawToProviderRow(gridRow) : 0;
    // The title row is current: the search starts at the top.
    if (FCursor == -1)
        FCursor = 0;

    const QString upper = UpperCaseAscii(text);
    const bool currentMatches = RowMatches(FCursor == -2 ? gridRow : FCursor, upper);
    if (FFindDirection == fdDown)
        LocateDown(Value, upper, currentMatches);
    else
        LocateUp(Value, upper, currentMatches);
}

void TCaBaseLocator::LocateDown(const QString& Value, const QString& AUpperText, bool ACurrentMatches)
{
    const int count = RowCount();
    int start = 0;
    // foWhole serves for one step: it starts this scan at row 0 and then falls back to foCursor,
    // or every later step would find the first match again.
    if (FFindOrigin == foWhole) {
        FFindOrigin = foCursor;
    } else if (FCursor >= 1) {
        start = FCursor + 1;
    } else if (FCursor == -2) {
        start = FzqGridObject ? FzqGridObject->Row() : 0;
    } else if (RowMatches(0, AUpperText)) {
        // Cursor 0 may be a fresh start or row 0 already found, so a hit here is recorded as -2;
        // otherwise the next step would test row 0 again and stop there.
        SelectRow(0);
        FCursor = -2;
        return;
    }

    for (int i = start; i < count; ++i)
        if (RowMatches(i, AUpperText)) {
            FCursor = i;
            SelectRow(i);
            return;
        }

    // The fourth argument holds for start 0 or 1: with 10 rows, start 4 gives 6 >= 9, false, so
    // when the current row does not match either, the user is offered a new search.
    NoFurtherMatch(Value, ACurrentMatches, QStringLiteral("当前记录在该列表中已是最后一条匹配的信息，是否重新查找？"),
                   count - start >= count - 1, -1);
}

void TCaBaseLocator::LocateUp(const QString& Value, const QString& AUpperText, bool ACurrentMatches)
{
    const int count = RowCount();
    int start = 0;
    if (FFindOrigin == foWhole) {
        start = count;
        FFindOrigin = foCursor;
    } else if (FCursor > 0) {
        start = FCursor - 1;
    } else if (FCursor == -2) {
        start = count;
    }

    bool found = false;
    for (int i = start; i >= 0; --i)
        if (RowMatches(i, AUpperText)) {
            FCursor = i;
            SelectRow(i);
            found = true;
            break;
        }
    if (found && start != 0)
        return;

    // The restart value is -2 here, because LocateUp reads it as the bottom of the list; -1 would
    // become row 0.
    NoFurtherMatch(Value, ACurrentMatches, QStringLiteral("当前记录在该列表中已是最顶一条匹配的信息，是否重新查找？"),
                   start >= count - 1, -2);
}

void TCaBaseLocator::NoFurtherMatch(const QString& Value, bool ACurrentMatches, const QString& ACurrentQuestion,
                                    bool AWholeList, int ARestartCursor)
{
    bool again = false;
    if (ACurrentMatches)
        again = AskAgain(ACurrentQuestion);
    else if (AWholeList)
        Inform(QStringLiteral("该列表中查无匹配信息!"));
    else
        again = AskAgain(QStringLiteral("你在该列表设置的查找范围中无匹配信息，是否重新查找？"));
    if (again) {
        FCursor = ARestartCursor;
        Locate(Value);
    }
}
