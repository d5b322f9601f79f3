// The loop table dialog's main lines and its OK: one loop a row of the table.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/ui/unFrmLoopEditor.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmPickCADLoopMsg.h"
#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>
#include <QToolButton>

namespace {

const QString GLoopName = QStringLiteral("回路名称");
const QString GHor = QStringLiteral("水平敷设方式");
const QString GVer = QStringLiteral("垂直敷设方式");
const QString GNotes = QStringLiteral("备注");

void Inform(const QString& AText) { MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

bool Ask(const QString& AText) { return MessageDlg(AText, mtConfirmation, MsgDlgButtons({mbYes, mbNo})) == mrYes; }

} // namespace

// Puts an equals sign between code and description, so "SC(pipe)" becomes "SC=(pipe)" and a plain
// "CT" becomes "CT=". Without the option list or the named option the result is empty.
QStringList TfrmPickCADLoopMsg::LayCodeList(const QString& AOption)
{
    QStringList codes, result;
    if (SysOptionList)
        if (TOption* option = SysOptionList->GetItemByName(AOption))
            (void)option->GetCodeList(codes);
    for (const QString& entry : std::as_const(codes)) {
        const qsizetype open = entry.indexOf(QLatin1Char('('));
        result << (open < 0 ? entry + QLatin1Char('=') : entry.left(open) + QLatin1Char('=') + entry.mid(open));
    }
    return result;
}

namespace {

QString CodeName(const QString& AEntry) { return AEntry.section(QLatin1Char('='), 0, 0); }

// Compares codes without their descriptions and regardless of case, so "sc" is found in
// "SC=(pipe)".
bool IsListedCode(const QStringList& AList, const QString& ACode)
{
    for (const QString& entry : AList)
        if (CodeName(entry).compare(ACode, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

TfrmPickCADLoopMsg::~TfrmPickCADLoopMsg() = default;

// The row keeps ownership of the set. Null stands both for a row that does not exist and for one
// without a related set.
TCaComponentSet* TfrmPickCADLoopMsg::RelatedCompSet(int ADataRow) const
{
    const TCaWorkRow* row = FTable.DataRow(ADataRow);
    return row ? row->RelatedCompSet() : nullptr;
}

// Takes the set over in either case: with no such row it is destroyed on return, otherwise
// release() passes it to the row. A null set is passed on too, and the cell then shows an empty
// name.
void TfrmPickCADLoopMsg::SetRelatedCompSet(int ADataRow, std::unique_ptr<TCaComponentSet> ASet)
{
    TCaWorkRow* row = FTable.DataRow(ADataRow);
    if (!row)
        return;
    row->SetRelatedCompSet(ASet.release());
    ShowRelated(ADataRow);
}

void TfrmPickCADLoopMsg::ShowRelated(int ADataRow)
{
    const int col = GridColumn(WorkColCount());
    // Saved and put back rather than cleared, because Regrid calls this with the flag already set
    // and needs it to stay set between rows.
    const bool showing = FShowingRelated;
    FShowingRelated = true;
    const QString name = RelatedCompSet(ADataRow) ? RelatedCompSet(ADataRow)->GetName() : QString();
    // The item may be the one whose edit is being answered: it is written, never replaced.
    if (QTableWidgetItem* item = FGrid->item(ADataRow + 1, col)) {
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        item->setText(name);
    } else {
        FGrid->setItem(ADataRow + 1, col, new QTableWidgetItem(name));
    }
    // One button for a cell, however often the name is refreshed. It captures the row's number,
    // not the row, so a click edits whatever row has that number at the time.
    if (!FGrid->cellWidget(ADataRow + 1, col)) {
        QToolButton* button = EllipsisCell(ADataRow + 1, col, QStringLiteral("btnRelated%1").arg(ADataRow));
        connect(button, &QToolButton::clicked, this, [this, ADataRow] { EditRelatedCompSet(ADataRow); });
    }
    FShowingRelated = showing;
}

// A row that has a set gets it edited in place; a row without one lets the user choose a set in
// the loop editor. Both ways end in ShowRelated, so the cell shows the current name even after a
// cancelled dialog.
void TfrmPickCADLoopMsg::EditRelatedCompSet(int ADataRow)
{
    if (!FDataObj || !FTable.DataRow(ADataRow))
        return;
    if (TCaComponentSet* set = RelatedCompSet(ADataRow)) {
        TfrmCompSetPropEdit edit(this);
        if (edit.InitData(set, false)) {
            edit.chkAutoName->setChecked(true);
            edit.chkAutoName->hide();
            edit.SetEditMode(1);
            (void)edit.exec();
        }
    } else {
        TfrmLoopEditor editor(this);
        editor.InitData(FDataObj, FDataObj->GetCurPrjSpec(), QString(), QString(), true);
        if (editor.OnShowModal(editor) == QDialog::Accepted)
            if (auto* chosen = dynamic_cast<TCaComponentSet*>(editor.CompSet())) {
                // The row becomes the owner of what it is given, so it gets a copy and the chosen
                // set stays with its present holder.
                auto copy = std::make_unique<TCaComponentSet>();
                copy->SetOwner(chosen->GetOwner());
                copy->Assign(chosen);
                FTable.DataRow(ADataRow)->SetRelatedCompSet(copy.release());
            }
    }
    ShowRelated(ADataRow);
}

bool TfrmPickCADLoopMsg::RoleChanging(int AWorkCol, const QString& ARole)
{
    // Laying cells of the column are shown with or without their descriptions from now on.
    FGrid->viewport()->update();
    const bool hor = ARole == GHor;
    // Other roles need no change to the cells. The decision rests on ARole rather than
    // Role(AWorkCol), and for the same reason NormaliseLayCell is told the direction instead of
    // looking it up.
    if (!hor && ARole != GVer)
        return true;
    for (int r = 0; r < DataRowCount(); ++r) {
        SetCellText(r, AWorkCol, Cell(r, AWorkCol).trimmed());
        // Rows without a related set are just trimmed; their codes are not checked against the
        // list.
        if (RelatedCompSet(r))
            NormaliseLayCell(r, AWorkCol, hor);
    }
    return true;
}

// Stores the code in capitals if it is listed, otherwise the default code of its direction. An
// empty cell gets the default as well, unless the list has an entry with an empty code.
void TfrmPickCADLoopMsg::NormaliseLayCell(int ADataRow, int AWorkCol, bool AHorizontal)
{
    const QStringList& list = AHorizontal ? HorSlst : VerSlst;
    QString code = Cell(ADataRow, AWorkCol).toUpper();
    if (!IsListedCode(list, code)) {
        // Positions in the list: the first entry for horizontal laying, the fourth for vertical.
        // If the vertical list has three entries, 3 < 3 fails and an unlisted "xx" is stored as
        // "XX".
        const int def = AHorizontal ? 0 : 3;
        code = def < list.size() ? CodeName(list[def]) : code;
    }
    SetCellText(ADataRow, AWorkCol, code);
}

// Finds the columns by role. On true AName is a valid column, while the other three may be -1, so
// callers test them before reading cells. Just the first problem found is reported.
bool TfrmPickCADLoopMsg::CheckRoles(int& AName, int& AHor, int& AVer, int& ANotes) const
{
    AName = AHor = AVer = ANotes = -1;
    int names = 0, mains = 0, hors = 0, vers = 0, notes = 0;
    for (int c = 0; c < WorkColCount(); ++c) {
        const QString role = Role(c);
        const auto is = [&role](const QString& R) { return role.compare(R, Qt::CaseInsensitive) == 0; };
        // The counter goes up on each match, but the index is taken on the first. Name columns at
        // 1 and 4 give AName 1 and names 2, which the message below reports.
        if (is(GLoopName) && names++ == 0)
            AName = c;
        else if (is(QStringLiteral("主要管线")))
            ++mains;
        else if (is(GHor) && hors++ == 0)
            AHor = c;
        else if (is(GVer) && vers++ == 0)
            AVer = c;
        else if (is(GNotes) && notes++ == 0)
            ANotes = c;
    }
    const QString message = names == 0  ? QStringLiteral("没有设置回路名称一列，请设置！")
                            : names > 1  ? QStringLiteral("回路名称只能有一列！")
                            : mains > 1  ? QStringLiteral("主要管线只能有一列！")
                            : hors > 1   ? QStringLiteral("水平敷设方式只能有一列！")
                            : vers > 1   ? QStringLiteral("垂直敷设方式只能有一列！")
                            : notes > 1  ? QStringLiteral("备注只能有一列！")
                                         : QString();
    if (message.isEmpty())
        return true;
    Inform(message);
    return false;
}

// New loops go under the selected loop if they are to be its children, otherwise beside it under
// the loop that owns it. With no selection, or a selected loop not owned by another loop, they go
// to the project's current loop list.
TObject* TfrmPickCADLoopMsg::TargetContainer() const
{
    TCaLoop* selected = FCaImageMediator ? FCaImageMediator->GetSelectedLoop() : nullptr;
    if (selected && FCaImageMediator->GetIsAsChildLoop())
        return selected;
    if (selected)
        if (auto* owner = dynamic_cast<TCaLoop*>(selected->GetOwner()))
            return owner;
    return FDataObj ? FDataObj->CurLoopList() : nullptr;
}

// Equal names clash whatever their notes, regardless of case. If the loop list adds notes to
// names, the combined texts are compared too, this time exactly: "N1" with the notes "A" clashes
// with a loop named "N1(A)" without notes.
bool TfrmPickCADLoopMsg::SameLoopName(const QString& AName, const QString& ANotes, const QString& AOtherName,
                                      const QString& AOtherNotes) const
{
    if (AName.compare(AOtherName, Qt::CaseInsensitive) == 0)
        return true;
    auto* list = FDataObj ? dynamic_cast<TCaLoopList*>(FDataObj->CurLoopList()) : nullptr;
    if (!list || !list->GetIsAddNotes())
        return false;
    const auto withNotes = [](const QString& N, const QString& M) { return M.isEmpty() ? N : N + '(' + M + ')'; };
    return withNotes(AName, ANotes) == withNotes(AOtherName, AOtherNotes);
}

// Looks just at the direct items of the container the new loops will go into. Names are compared
// exactly, case included, unlike in SameLoopName. Without a container there is nothing to clash
// with.
bool TfrmPickCADLoopMsg::CollidesWithExistingLoop(const QString& AName, const QString& ANotes) const
{
    auto* container = dynamic_cast<TCaBaseItemList*>(TargetContainer());
    auto* list = FDataObj ? dynamic_cast<TCaLoopList*>(FDataObj->CurLoopList()) : nullptr;
    const bool addNotes = list && list->GetIsAddNotes();
    const QString withNotes = ANotes.isEmpty() ? AName : AName + '(' + ANotes + ')';
    for (int i = 0; container && i < container->Count(); ++i)
        if (auto* loop = dynamic_cast<TCaLoop*>(container->GetItem(i)))
            if (loop->GetName() == AName || (addNotes && loop->GetCode() == withNotes))
                return true;
    return false;
}

void TfrmPickCADLoopMsg::MarkRows(const QList<int>& ARows)
{
    TickRows(ARows);
    GoToRoleRow();
}

// Gives the project's set for a row's set: one already there with the same name and specialty, or
// else the row's own, moved into the list. Two rows with equal sets therefore share one project
// set, the first adding it and the second finding it. Null means that no set could be taken over.
TCaComponentSet* TfrmPickCADLoopMsg::TakeOverRelatedSet(std::unique_ptr<TCaComponentSet> ASet)
{
    auto* sets = dynamic_cast<TCaComponentSetList*>(FDataObj->GetComponentSetList());
    if (!sets)
        return nullptr;
    // The row's own set is not needed then and is destroyed with ASet on return.
    if (TCaComponentSet* same = sets->FindItemByNameAndSpec(ASet->GetName(), ASet->GetCompSpec()))
        return same;
    ASet->SetCompColor(qint32(TColorBuild::GetRandomColor()));
    if (TCaTemplateComponent* temp = ASet->GetCurrentTemplate())
        temp->SortSubItem();
    ASet->SetOwner(sets);
    // Taken before the move, since ASet is empty afterwards.
    TCaComponentSet* raw = ASet.get();
    return sets->IOwningList::Add(std::move(ASet)) >= 0 ? raw : nullptr;
}

// Sorts the rows into lists of problems, reports the first list that is not empty, asks about rows
// without a set, and then builds the loops. Nothing is added to the project before the checks and
// questions are passed.
void TfrmPickCADLoopMsg::btnOKClick()
{
    int name = -1, hor = -1, ver = -1, notes = -1;
    if (!CheckRoles(name, hor, ver, notes))
        return;
    const auto notesOf = [&](int r) { return notes >= 0 ? Cell(r, notes).trimmed() : QString(); };
    QList<int> empty, tooLong, tableDup, projectDup, unrelated;
    for (int i = 0; i < DataRowCount(); ++i) {
        const QString loopName = Cell(i, name);
        if (loopName.isEmpty()) {
            empty << i;
        } else if (loopName.size() > 50) {
            // A row lands in one list at most, so an overlong name is not reported as a duplicate
            // as well. Names are compared just for rows whose related set has a name; the rest go
            // to the unrelated ones.
            tooLong << i;
        } else if (RelatedCompSet(i) && !RelatedCompSet(i)->GetName().isEmpty()) {
            // A name equal to the column's own heading counts as a duplicate too.
            bool dup = SameLoopName(loopName, notesOf(i), Role(name), QString());
            for (int k = 0; k < DataRowCount() && !dup; ++k)
                dup = k != i && SameLoopName(loopName, notesOf(i), Cell(k, name), notesOf(k));
            if (dup)
                tableDup << i;
            else if (CollidesWithExistingLoop(loopName, notesOf(i)))
                projectDup << i;
        } else {
            unrelated << i;
        }
    }
    // The order here is the order of reporting: empty names are dealt with before long ones, then
    // duplicates in the table, then clashes with the project.
    const std::pair<const QList<int>*, QString> reports[] = {
        {&empty, QStringLiteral(" 的“回路名称”列的值为空，请填写！")},
        {&tooLong, QStringLiteral(" 的“回路名称”列的值超过50个字，请修改！")},
        {&tableDup, QStringLiteral(" 的“回路名称”列值存在重复，请修改！")},
        {&projectDup, QStringLiteral(" 的“回路名称”列值和工程中已有的回路名称重名，请修改！")},
    };
    for (const auto& [rows, text] : reports)
        if (!rows->isEmpty()) {
            Inform(QStringLiteral("行 ") + RowNumbers(*rows) + text);
            MarkRows(*rows);
            return;
        }
    // Some rows without a set are listed by number; if no row has one, the shorter question below
    // is asked. An empty table also gets that question, as 0 equals 0.
    if (!unrelated.isEmpty() && unrelated.size() < DataRowCount()) {
        if (!Ask(QStringLiteral("记录行 ") + RowNumbers(unrelated) + QStringLiteral(" 未关联主要管线构件类，是否确定退出？"))) {
            MarkRows(unrelated);
            return;
        }
    } else if (unrelated.size() == DataRowCount()) {
        if (!Ask(QStringLiteral("未关联主要管线构件类，是否确定退出？")))
            return;
    }
    auto* container = dynamic_cast<TCaBaseItemList*>(TargetContainer());
    for (int i = 0; container && i < DataRowCount(); ++i) {
        auto loop = std::make_unique<TCaLoop>();
        loop->SetCode(Cell(i, name));
        loop->SetHorLayType(hor >= 0 ? Cell(i, hor) : QString());
        loop->SetVerLayType(ver >= 0 ? Cell(i, ver) : QString());
        loop->SetNotes(notes >= 0 ? Cell(i, notes) : QString());
        loop->SetOwner(container);
        TCaLoop* raw = loop.get();
        // The count shows whether the container took the loop. If it did not grow, raw may point
        // to a destroyed loop and is not touched again.
        const int before = container->Count();
        container->Insert(before, std::move(loop));
        if (container->Count() == before)
            continue;
        // TakeRelatedCompSet moves the set out of the row, so that row and project do not both own
        // it.
        if (TCaWorkRow* row = FTable.DataRow(i); row && row->RelatedCompSet())
            if (TCaComponentSet* set = TakeOverRelatedSet(std::unique_ptr<TCaComponentSet>(row->TakeRelatedCompSet()))) {
                raw->SetMainMaterial(set);
                // Removing the loop before adding it keeps it from being listed twice, whether or
                // not SetMainMaterial has already entered it.
                set->RemoveLoop(raw);
                set->AddLoop(raw);
            }
    }
    // While this is set, reject() does not ask whether to close.
    FAccepting = true;
    accept();
    FAccepting = false;
    if (FDataObj)
        FDataObj->NotifyObservers(nullptr);
}

// Escape and the window's close button also arrive here in a QDialog, so the question covers them
// too. Answering no leaves the table and the dialog as they are.
void TfrmPickCADLoopMsg::reject()
{
    if (!FAccepting && !Ask(QStringLiteral("确定要关闭系统回路识别窗体？")))
        return;
    FTable.Clear();
    QDialog::reject();
}
