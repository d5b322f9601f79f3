// The actions of the system-number panel.
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/component_sets/unTreeViewItem.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/ui/unFrmCheckCompInSelectLoop.h"
#include "BusiModel/systems/ui/unFrmLoop.h"
#include "BusiModel/systems/ui/unFrmLoopAdmin.h"
#include "BusiModel/systems/ui/unFrmLoopExImport.h"
#include "BusiModel/systems/ui/unFrmLoopCompSet.h"
#include "BusiModel/systems/ui/unFrmLoopInfo.h"
#include "BusiModel/systems/ui/unLoopGlyphs.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

// Applies AProc to every system number of AHolder at every depth, sub-numbers first.
template <class TProc> void ForEachLoop(const TCaBaseItemList& AHolder, TProc AProc)
{
    // Items that are not TCaLoop are skipped together with everything below them, since the
    // recursion goes through the cast pointer.
    for (int i = 0; i < AHolder.Count(); ++i)
        if (auto* loop = dynamic_cast<TCaLoop*>(AHolder.GetItem(i))) {
            ForEachLoop(*loop, AProc);
            AProc(loop);
        }
}

// Appends the system numbers whose code contains AText, a parent before its sub-numbers, so the
// matches come in the order of the tree from top to bottom. AText must already be in upper case,
// because just the code is converted here.
void CollectMatches(const TCaBaseItemList& AHolder, const QString& AText, std::vector<TCaLoop*>& AMatches)
{
    for (int i = 0; i < AHolder.Count(); ++i)
        if (auto* loop = dynamic_cast<TCaLoop*>(AHolder.GetItem(i))) {
            if (UpperCaseAscii(loop->GetCode()).contains(AText))
                AMatches.push_back(loop);
            CollectMatches(*loop, AText, AMatches);
        }
}

// Opens each system number above ALoop so that its row can appear in the list. ALoop itself keeps
// its state, and the climb ends at the first owner that is not a system number, normally the list.
void ExpandAbove(TCaLoop* ALoop)
{
    for (auto* owner = dynamic_cast<TCaLoop*>(ALoop->GetOwner()); owner; owner = dynamic_cast<TCaLoop*>(owner->GetOwner()))
        owner->Expand(false);
}

} // namespace

void TfrmLoop::CreateActions()
{
    // Builds an action owned by the panel. An empty hint leaves the caption as the tooltip. The
    // handler is a member pointer, so the actions and direct calls reach the same methods.
    const auto make = [this](const QString& ACaption, const QString& AHint, void (TfrmLoop::*AHandler)()) {
        auto* action = new QAction(ACaption, this);
        action->setToolTip(AHint.isEmpty() ? ACaption : AHint);
        action->setStatusTip(AHint);
        // The tool bars show text only, and a button takes its text from the icon text. Without
        // this an action with an empty caption, such as AcProperties, would have a blank button.
        if (ACaption.isEmpty())
            action->setIconText(AHint);
        // StopDrawing runs before the handler whenever an action is triggered. Code that calls a
        // handler directly does not get this step.
        connect(action, &QAction::triggered, this, [this, AHandler] {
            StopDrawing();
            if (AHandler)
                (this->*AHandler)();
        });
        return action;
    };
    AcNewLoop = make(QStringLiteral("增加同级系统编号"), QStringLiteral("增加同级系统编号"), &TfrmLoop::AcNewLoopExecute);
    AcNewChildLoop = make(QStringLiteral("增加子系统编号"), QStringLiteral("增加子系统编号"), &TfrmLoop::AcNewChildLoopExecute);
    AcDelete = make(QStringLiteral("删除系统编号"), QStringLiteral("删除系统编号"), &TfrmLoop::AcDeleteExecute);
    AcProperties = make(QString(), QStringLiteral("修改系统编号"), &TfrmLoop::AcPropertiesExecute);
    actMoveUp = make(QStringLiteral("上移"), QStringLiteral("上移"), &TfrmLoop::actMoveUpExecute);
    actMoveDown = make(QStringLiteral("下移"), QStringLiteral("下移"), &TfrmLoop::actMoveDownExecute);
    actMoveLeft = make(QStringLiteral("升级"), QStringLiteral("升级"), &TfrmLoop::actMoveLeftExecute);
    actMoveRight = make(QStringLiteral("降级"), QStringLiteral("降级"), &TfrmLoop::actMoveRightExecute);
    actBindMaterial = make(QStringLiteral("编辑主材"), QString(), &TfrmLoop::actBindMaterialExecute);
    actCopy = make(QStringLiteral("复制"), QString(), &TfrmLoop::actCopyExecute);
    actPaste = make(QStringLiteral("粘帖"), QString(), &TfrmLoop::actPasteExecute);
    actSubPaste = make(QStringLiteral("粘帖到子系统"), QString(), &TfrmLoop::actSubPasteExecute);
    actEdit = make(QStringLiteral("编辑"), QString(), &TfrmLoop::actEditExecute);
    actExpandAll = make(QStringLiteral("actExpandAll"), QStringLiteral("全部展开"), &TfrmLoop::actExpandAllExecute);
    actCollapseAll = make(QStringLiteral("全部折叠"), QStringLiteral("全部折叠"), &TfrmLoop::actCollapseAllExecute);
    actQueryLoop = make(QStringLiteral("系统编号检索"), QStringLiteral("系统编号检索"), &TfrmLoop::actQueryLoopExecute);
    actShowOrHide = make(QStringLiteral("显示/隐藏"), QStringLiteral("显示/隐藏"), &TfrmLoop::actShowOrHideExecute);
    actCheckComponent = make(QStringLiteral("查看构件"), QString(), &TfrmLoop::actCheckComponentExecute);
    actExImport = make(QStringLiteral("系统编号导入导出"), QString(), &TfrmLoop::actExImportExecute);
}

void TfrmLoop::CreateToolBars(QWidget* ATop)
{
    LoopToolbar = new QToolBar(ATop);
    LoopToolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    LoopToolbar->addActions({AcNewLoop, AcNewChildLoop, AcDelete, AcProperties, actMoveUp, actMoveDown, actMoveLeft,
                             actMoveRight, actCopy, actPaste, actSubPaste});
    FSecondRow = new QToolBar(ATop);
    FSecondRow->setToolButtonStyle(Qt::ToolButtonTextOnly);
    actEdit->setToolTip(QStringLiteral("系统编号管理"));
    // The icon text changes just the button; the action's own text stays as it was given in
    // CreateActions. The same holds for actExpandAll below.
    actEdit->setIconText(QStringLiteral("系统编号管理"));
    FSecondRow->addAction(actEdit);
    FSecondRow->addActions({actExpandAll, actCollapseAll, actExImport});
    actExpandAll->setIconText(QStringLiteral("全部展开"));
    actExImport->setToolTip(QStringLiteral("系统编号导入导出"));
    btnShowOrHide = new QToolButton(FSecondRow);
    btnShowOrHide->setDefaultAction(actShowOrHide);
    // This button shows an icon instead of text; actShowOrHideExecute replaces the icon whenever
    // the visibility is switched.
    btnShowOrHide->setToolButtonStyle(Qt::ToolButtonIconOnly);
    FSecondRow->addWidget(btnShowOrHide);
    queryLoopText = new QLineEdit(FSecondRow);
    queryLoopText->setMaximumWidth(120);
    FSecondRow->addWidget(queryLoopText);
    FSecondRow->addAction(actQueryLoop);
    // A changed search text makes the next search collect its matches anew; with the same text the
    // search steps on through the matches it has.
    connect(queryLoopText, &QLineEdit::textChanged, this, [this] { reQuery = true; });
    connect(queryLoopText, &QLineEdit::returnPressed, this, [this] { actQueryLoopExecute(); });
}

bool TfrmLoop::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // Leaving the in-place editor applies its text. The FEditing test keeps a focus loss during
    // Edit1Exit, caused by a message box or by hiding the editor, from starting it a second time.
    // The event is still passed on to the base class.
    if (AWatched == Edit1 && AEvent->type() == QEvent::FocusOut && FEditing)
        Edit1Exit();
    return QWidget::eventFilter(AWatched, AEvent);
}

// --- Helpers -----------------------------------------------------------------------------------

QString TfrmLoop::LoopWord() const
{
    TCaLoopList* list = CurList();
    // The word for a system number depends on the speciality of the current list, so captions and
    // prompts are put together from it at run time. Without a list the speciality is passed as an
    // empty string.
    return TCaLoop::GetCaptionBySpec(list ? list->GetSpec() : QString());
}

QString TfrmLoop::OwnerPathLabel(TCaLoop* AOwner) const
{
    return QStringLiteral("所属") + LoopWord() + QStringLiteral(": ") + AOwner->FullLoopCode();
}

void TfrmLoop::Tell(const QString& AText) { MessageDlgOwned(AText, mtInformation, MsgDlgButtons({mbOK}), this); }

int TfrmLoop::Ask(const QString& AText)
{
    return MessageDlgOwned(AText, mtConfirmation, MsgDlgButtons({mbYes, mbNo}), this);
}

// True just for an accepted dialog. OnShowModal must be set before any dialog is run, because
// calling an empty std::function throws.
bool TfrmLoop::RunModal(QDialog& ADialog) { return OnShowModal(ADialog) == QDialog::Accepted; }

std::unique_ptr<TfrmLoopInfo> TfrmLoop::NewInputBox(TObject* AOwner, const QString& ACaption, const QString& APrompt,
                                                    const QString& ADefault, int AOper)
{
    auto box = std::make_unique<TfrmLoopInfo>(this);
    box->InitOwnerLoop(AOwner);
    box->InitCaption(ACaption, APrompt, ADefault);
    // The operation arrives as an int, so the panel's header does not need the TCaLoopOper type;
    // callers pass loAdd or loModify.
    box->SetLoopOper(TCaLoopOper(AOper));
    return box;
}

// Rebuilds the rows of the tab in front with ASel as the row to select, and notifies. On the
// shared tab for other specialities the listener also gets the current speciality of the project.
void TfrmLoop::RefreshWith(TObject* ASel)
{
    if (pgcSystemCode->currentIndex() == tbsOther) {
        RefreshOtherSpecList(true, true, ASel);
        if (OnAfterCurSpecChanged)
            OnAfterCurSpecChanged(this, FDataObj->GetCurPrjSpec());
    } else {
        RefreshLoopList(true, true, ASel);
    }
}

// Unlike RefreshWith, this passes false for ANotify, and it picks the refresh by the speciality of
// the current list instead of by the tab index. Callers set the current system number themselves
// beforehand.
void TfrmLoop::RefreshCreated(TObject* ASel)
{
    TCaLoopList* list = CurList();
    if (list && IsOtherSpec(list->GetSpec()))
        RefreshOtherSpecList(false, true, ASel);
    else
        RefreshLoopList(false, true, ASel);
}

IList* TfrmLoop::Container(TCaLoop* ALoop) const
{
    // The result is the list in which ALoop has its siblings, so an index taken from it can be
    // used for moving. It is null for a top-level number when there is no current list.
    if (auto* owner = dynamic_cast<TCaLoop*>(ALoop->GetOwner()))
        return owner;
    return CurList();
}

// Returns null when the box is cancelled or the holder does not take the new number. The returned
// pointer is not owned by the caller; the number belongs to AOwner's list. Callers still have to
// select it and refresh the rows.
TCaLoop* TfrmLoop::AskNewLoop(TObject* AOwner, const QString& ACaption, const QString& AProposal, const QString& APath)
{
    auto box = NewInputBox(AOwner, ACaption, LoopWord(), AProposal, loAdd);
    // The path line is filled and shown just for a number that will lie under another one;
    // top-level numbers pass an empty path.
    if (!APath.isEmpty()) {
        box->lbpath->setText(APath);
        box->lbpath->setToolTip(APath);
        box->lbpath->show();
    }
    if (!RunModal(*box))
        return nullptr;
    auto loop = std::make_unique<TCaLoop>();
    loop->SetCode(box->edtText->text().trimmed());
    loop->SetOwner(AOwner);
    // The plain pointer is taken before the move, because the unique_ptr is empty afterwards. The
    // owner is likewise set before the number is added.
    TCaLoop* added = loop.get();
    auto* holder = dynamic_cast<IOwningList*>(AOwner);
    return holder && holder->Add(std::move(loop)) >= 0 ? added : nullptr;
}

// --- Names -------------------------------------------------------------------------------------

QString TfrmLoop::GetNextLoopName(TObject* AOwner, const QString& ASample)
{
    // Splits the sample into a prefix and its trailing digits. "WL12" gives "WL" and 12, while
    // "WL" has no digits and counts from 1. A sample made of digits alone has an empty prefix, and
    // then every name in the list is looked at.
    qsizetype cut = ASample.size();
    while (cut > 0 && ASample[cut - 1] >= QLatin1Char('0') && ASample[cut - 1] <= QLatin1Char('9'))
        --cut;
    const QString prefix = ASample.left(cut);
    qint64 number = 0;
    if (cut < ASample.size())
        TryStrToInt64(ASample.mid(cut), number);
    // Zero is not used as a starting number, so "WL0" counts from 1 as well.
    if (number == 0)
        number = 1;
    if (auto* list = dynamic_cast<IList*>(AOwner))
        for (int i = 0; i < list->Count(); ++i) {
            auto* item = dynamic_cast<TCaBaseItem*>(list->GetItem(i));
            if (!item)
                continue;
            const QString name = item->GetName();
            // Names with another prefix do not count, and below, neither do those with anything
            // but digits after the prefix: for "WL", a name like "WL3a" is ignored.
            if (!prefix.isEmpty() && !name.startsWith(prefix))
                continue;
            const QString rest = name.mid(prefix.size());
            bool digits = !rest.isEmpty();
            for (QChar c : rest)
                digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
            qint64 value = 0;
            // The number only grows, so the order of the items does not matter and gaps are not
            // filled. From sample "WL12" with WL15, WL12 and WL3 in the list, WL15 raises it to
            // 16, the other two are below that, and the result is "WL16".
            if (digits && TryStrToInt64(rest, value) && value >= number)
                number = value + 1;
        }
    return prefix + QString::number(number);
}

QString TfrmLoop::GetPasteLoopName(TObject* ATarget, const QString& AName)
{
    // A free name is kept unchanged. If "A" is taken the first candidate is "A[0]", then "A[1]",
    // up to "A[9999]".
    if (!LoopHolderHasCode(ATarget, AName))
        return AName;
    for (int i = 0; i <= 9999; ++i) {
        const QString candidate = AName + QLatin1Char('[') + QString::number(i) + QLatin1Char(']');
        if (!LoopHolderHasCode(ATarget, candidate))
            return candidate;
    }
    return QString();
}

void TfrmLoop::collapseAll(TCaLoop* ALoop, bool ExpType)
{
    // The recursion visits the children whether or not ALoop is expanded, so closed branches are
    // changed too.
    for (int i = 0; i < ALoop->Count(); ++i)
        collapseAll(ALoop->GetLoop(i), ExpType);
    if (ExpType)
        ALoop->Expand(false);
    else
        ALoop->Collapse(false);
}

// --- Creating and renaming ---------------------------------------------------------------------

void TfrmLoop::AcNewLoopExecute()
{
    TCaLoopList* list = CurList();
    if (!list)
        return;
    TCaLoop* selected = SelectedLoop();
    // The new number becomes a sibling of the selected one, under the same owner. Without a
    // selection it goes to the top level of the list, with no proposed name and no path.
    TObject* owner = selected ? selected->GetOwner() : static_cast<TObject*>(list);
    QString proposal;
    QString path;
    if (selected) {
        proposal = GetNextLoopName(owner, selected->GetName());
        if (auto* ownerLoop = dynamic_cast<TCaLoop*>(owner))
            path = OwnerPathLabel(ownerLoop);
    }
    const QString word = LoopWord();
    TCaLoop* added = AskNewLoop(owner, QStringLiteral("新建") + word, proposal, path);
    if (!added)
        return;
    // The new number is made current before the rows are rebuilt, so list and selection agree when
    // the refresh runs.
    list->SetCurLoop(added);
    RefreshCreated(added);
    DoAfterLoopChanged();
}

void TfrmLoop::AcNewChildLoopExecute()
{
    TCaLoopList* list = CurList();
    TCaLoop* parent = SelectedLoop();
    if (!list || !parent)
        return;
    // The proposal continues from the last child, so a parent whose last child is "N2" gets at
    // least "N3". A parent without children gets an empty proposal.
    const QString proposal = parent->Count() > 0 ? GetNextLoopName(parent, parent->GetLoop(parent->Count() - 1)->GetName()) : QString();
    TCaLoop* added = AskNewLoop(parent, QStringLiteral("新建子") + LoopWord(), proposal, OwnerPathLabel(parent));
    if (!added)
        return;
    // Without this the new child would stay hidden under a collapsed parent.
    parent->Expand(false);
    list->SetCurLoop(added);
    RefreshCreated(added);
}

void TfrmLoop::AcPropertiesExecute()
{
    TCaLoopList* list = CurList();
    TCaLoop* loop = SelectedLoop();
    if (!list || !loop)
        return;
    const QString word = LoopWord();
    // Runs until the box is cancelled or gives a text of at most 50 characters. Each round makes a
    // new box filled with the present code, so a text that was too long is not offered again.
    for (;;) {
        auto box = NewInputBox(loop->GetOwner(), QStringLiteral("修改") + word, QStringLiteral("新") + word, loop->GetCode(), loModify);
        box->InitLoop(loop);
        if (!RunModal(*box))
            return;
        const QString text = box->edtText->text();
        if (text.size() > 50) {
            Tell(QStringLiteral("名称超过50个字，请输入其它名称！"));
            continue;
        }
        // Blanks at the ends do not count as a change; an unchanged code closes the box without a
        // refresh.
        if (text.trimmed() != loop->GetCode()) {
            loop->SetCode(text.trimmed());
            RefreshWith(loop);
        }
        return;
    }
}

void TfrmLoop::Edit1Exit()
{
    if (!FEditing)
        return;
    // Cleared before anything else, because the message boxes and hide() below take the focus from
    // the editor and would otherwise lead back here through eventFilter.
    FEditing = false;
    TCaLoop* loop = SelectedLoop();
    if (!loop) {
        Edit1->hide();
        return;
    }
    const QString text = Edit1->text();
    // Refuses the text and keeps the user in the editor. The old code is put back and FEditing is
    // set again only after the message has closed, so the focus lost to the message is not taken
    // for another exit.
    const auto stayOpen = [&](const QString& AMessage) {
        Tell(AMessage);
        Edit1->setText(loop->GetCode());
        FEditing = true;
        Edit1->show();
        Edit1->setFocus();
    };
    if (text.size() > 50) {
        stayOpen(QStringLiteral("名称超过50个字，请输入其它名称！"));
        return;
    }
    // The number's own name is exempt, or leaving the editor without a change would be reported as
    // a duplicate. Otherwise both the typed text and its displayed form are looked up among the
    // siblings.
    if (!SameText(text, loop->GetName())
        && (LoopHolderHasCode(loop->GetOwner(), text) || LoopHolderHasCode(loop->GetOwner(), LoopDisplayedCode(loop, text)))) {
        stayOpen(QStringLiteral("该系统编号名称已存在！"));
        return;
    }
    const QString trimmed = text.trimmed();
    // An empty text or one with a slash is refused differently from the cases above: after the
    // message the old code is restored and the editor closes.
    if (trimmed.isEmpty()) {
        Tell(QStringLiteral("系统编号名称不能为空！"));
        Edit1->setText(loop->GetCode());
    } else if (trimmed.contains(QLatin1Char('/'))) {
        Tell(QStringLiteral("系统编号不能含有字符“/”！"));
        Edit1->setText(loop->GetCode());
    } else if (trimmed != loop->GetCode()) {
        Edit1->hide();
        loop->SetCode(trimmed);
        RefreshWith(loop);
    }
    Edit1->hide();
}

// --- Deleting and moving -----------------------------------------------------------------------

void TfrmLoop::AcDeleteExecute()
{
    TCaLoopList* list = CurList();
    TLoopListBox* box = CurrentListBox();
    TCaLoop* loop = SelectedLoop();
    if (!list || box->currentRow() < 0 || !loop)
        return;
    // Row and row count are noted before the removal, because the refresh refills the list and the
    // old position could not be found afterwards.
    const int index = box->currentRow();
    const int rows = box->count();
    const QString word = LoopWord();
    // A non-empty text is the reason why the number may not be deleted; the user is asked for
    // confirmation only when there is none.
    if (const QString refusal = LoopDeleteRefusal(loop, word); !refusal.isEmpty()) {
        Tell(refusal);
        return;
    }
    if (Ask(QStringLiteral("确定删除该") + word + QStringLiteral("吗？")) != mrYes)
        return;
    if (auto* owner = dynamic_cast<IList*>(loop->GetOwner())) {
        DoAfterLoopChanged();
        // Both references are dropped before Remove, so that neither the list nor the panel goes
        // on pointing to the removed number.
        if (list->GetCurLoop() == loop)
            list->SetCurLoop(nullptr);
        if (FlstLoop == loop)
            FlstLoop = nullptr;
        owner->Remove(loop);
    }
    if (pgcSystemCode->currentIndex() == tbsOther) {
        RefreshOtherSpecList(true, true, nullptr);
        if (OnAfterCurSpecChanged)
            OnAfterCurSpecChanged(this, FDataObj->GetCurPrjSpec());
    } else {
        RefreshLoopList(true, true, nullptr);
    }
    box = CurrentListBox();
    // The selection stays at the same row, which now shows the following entry; after the last row
    // it moves up one. With 5 rows, deleting row 4 selects row 3 and deleting row 1 selects row 1
    // again. The qMin covers lists that shrank by more, and gives -1 for an empty one.
    const int select = index == rows - 1 ? index - 1 : index;
    box->setCurrentRow(qMin(select, box->count() - 1));
    if (auto* current = dynamic_cast<TCaLoop*>(box->RowObject(box->currentRow())))
        list->SetCurLoop(current);
    else
        list->SetCurLoop(nullptr);
    // The undo history is emptied, so no earlier command can be undone across the deletion.
    TCaUndoCommandList::GetInstance().Clear();
    UpdateActions();
}

void TfrmLoop::actMoveUpExecute()
{
    TCaLoop* loop = SelectedLoop();
    if (!CurList() || !loop)
        return;
    IList* holder = Container(loop);
    const int index = holder->IndexOf(loop);
    // Moving stays among the siblings: the first one gets a message instead of a move to another
    // level. The rows are refreshed in both cases.
    if (index <= 0)
        Tell(QStringLiteral("已经是最顶层，无法再上移！"));
    else
        holder->Move(index, index - 1);
    RefreshWith(loop);
}

void TfrmLoop::actMoveDownExecute()
{
    TCaLoop* loop = SelectedLoop();
    if (!CurList() || !loop)
        return;
    IList* holder = Container(loop);
    const int index = holder->IndexOf(loop);
    if (index >= holder->Count() - 1)
        Tell(QStringLiteral("已经是最底层，无法再下移！"));
    else
        holder->Move(index, index + 1);
    RefreshWith(loop);
}

void TfrmLoop::actMoveLeftExecute()
{
    TCaLoop* loop = SelectedLoop();
    if (!CurList() || !loop)
        return;
    QString refusal;
    // The number returned by MoveLoopLevel is the one selected afterwards. Null with a text means
    // refused with a reason; null without a text ends silently.
    if (TCaLoop* moved = MoveLoopLevel(loop, CurList(), true, refusal))
        RefreshWith(moved);
    else if (!refusal.isEmpty())
        Tell(refusal);
}

void TfrmLoop::actMoveRightExecute()
{
    TCaLoop* loop = SelectedLoop();
    if (!loop)
        return;
    QString refusal;
    if (TCaLoop* moved = MoveLoopLevel(loop, CurList(), false, refusal))
        RefreshWith(moved);
    else if (!refusal.isEmpty())
        Tell(refusal);
}

// --- Copy and paste ----------------------------------------------------------------------------

void TfrmLoop::actCopyExecute()
{
    TCaLoop* loop = SelectedLoop();
    if (!CurList() || !loop)
        return;
    // Each copy replaces the one before. Pasting assigns from FPasteLoop into a new object and
    // leaves it in place, so one copy can be pasted several times.
    FPasteLoop = std::make_unique<TCaLoop>();
    FPasteLoop->Assign(loop);
}

void TfrmLoop::actSubPasteExecute()
{
    TCaLoopList* list = CurList();
    TCaLoop* target = SelectedLoop();
    if (!list || !target || !FPasteLoop)
        return;
    target->Expand(false);
    auto loop = std::make_unique<TCaLoop>();
    loop->Assign(FPasteLoop.get());
    // The name is checked against the children of the target, since codes need to differ just
    // within one holder here.
    loop->SetCode(GetPasteLoopName(target, FPasteLoop->GetCode()));
    loop->SetOwner(target);
    TCaLoop* added = loop.get();
    if (target->IOwningList::Add(std::move(loop)) < 0)
        return;
    list->SetCurLoop(added);
    RefreshCreated(added);
    target->Expand(false);
}

void TfrmLoop::actPasteExecute()
{
    TCaLoopList* list = CurList();
    TCaLoop* selected = SelectedLoop();
    if (!list || !selected || !FPasteLoop)
        return;
    TObject* owner = selected->GetOwner();
    auto* holder = dynamic_cast<IOwningList*>(owner);
    if (!holder)
        return;
    auto loop = std::make_unique<TCaLoop>();
    loop->Assign(FPasteLoop.get());
    loop->SetCode(GetPasteLoopName(owner, FPasteLoop->GetCode()));
    loop->SetOwner(owner);
    TCaLoop* added = loop.get();
    // The pasted number goes directly below the selected sibling. release() hands the object over
    // to the holder, which owns it from here on.
    holder->Insert(holder->IndexOf(selected) + 1, loop.release());
    list->SetCurLoop(added);
    RefreshCreated(added);
}

// --- Expanding, searching, showing -------------------------------------------------------------

void TfrmLoop::actExpandAllExecute()
{
    HideEditor();
    TCaLoopList* list = CurList();
    if (!list)
        return;
    if (pgcSystemCode->currentIndex() == tbsOther) {
        TLoopListBox* box = CurrentListBox();
        // Read before the rebuild, because the rows are refilled by the refresh.
        TObject* selected = box->RowObject(box->currentRow());
        for (int i = 0; i < FOtherSpecList->Count(); ++i) {
            auto* node = dynamic_cast<TTreeViewItem*>(FOtherSpecList->GetItem(i));
            node->Expand(false);
            // The first item of a speciality node is its list of system numbers; expanding the
            // node alone would leave the deeper levels closed.
            if (auto* loops = dynamic_cast<TCaBaseItemList*>(node->GetItem(0)))
                ForEachLoop(*loops, [](TCaLoop* ALoop) { ALoop->Expand(false); });
        }
        // The refresh is given the object behind a speciality row, not the tree node that stands
        // for it.
        if (auto* node = dynamic_cast<TTreeViewItem*>(selected))
            selected = node->GetDataObject();
        RefreshOtherSpecList(false, true, selected);
        return;
    }
    TCaLoop* selected = SelectedLoop();
    ForEachLoop(*list, [](TCaLoop* ALoop) { ALoop->Expand(false); });
    RefreshLoopList(true, true, selected);
}

void TfrmLoop::actCollapseAllExecute()
{
    HideEditor();
    TCaLoopList* list = CurList();
    if (!list)
        return;
    if (pgcSystemCode->currentIndex() == tbsOther) {
        for (int i = 0; i < FOtherSpecList->Count(); ++i) {
            auto* node = dynamic_cast<TTreeViewItem*>(FOtherSpecList->GetItem(i));
            node->Collapse(false);
            if (auto* loops = dynamic_cast<TCaBaseItemList*>(node->GetItem(0)))
                ForEachLoop(*loops, [](TCaLoop* ALoop) { ALoop->Collapse(false); });
        }
        // After collapsing, no system number has a visible row on this tab, so the current one is
        // cleared and the speciality that owns the list is selected.
        list->SetCurLoop(nullptr);
        RefreshOtherSpecList(false, true, dynamic_cast<TCaBaseItem*>(list->GetOwner()));
        return;
    }
    TCaLoop* top = SelectedLoop();
    // Only top-level rows stay visible, so the selection climbs to the outermost ancestor: with C
    // selected under B under A, A becomes current.
    while (top && dynamic_cast<TCaLoop*>(top->GetOwner()))
        top = static_cast<TCaLoop*>(top->GetOwner());
    if (top)
        list->SetCurLoop(top);
    ForEachLoop(*list, [](TCaLoop* ALoop) { ALoop->Collapse(false); });
    RefreshLoopList(true, true, top);
}

void TfrmLoop::ShowMatch(TCaLoop* AMatch)
{
    if (pgcSystemCode->currentIndex() == tbsOther) {
        // This tab holds several specialities, so the project is switched to that of the match
        // before CurList is asked for the list to mark.
        FDataObj->SetCurPrjSepc(AMatch->GetSpec());
        if (TCaLoopList* list = CurList())
            list->SetCurLoop(AMatch);
        // The speciality node has to be open as well as the numbers above the match, or the
        // rebuilt list would have no row to select.
        if (auto* spec = dynamic_cast<TCaBaseItem*>(AMatch->GetLoopList() ? AMatch->GetLoopList()->GetOwner() : nullptr))
            spec->Expand(false);
        ExpandAbove(AMatch);
        RefreshOtherSpecList(false, true, AMatch);
        return;
    }
    CurList()->SetCurLoop(AMatch);
    ExpandAbove(AMatch);
    RefreshLoopList(true, true, AMatch);
}

void TfrmLoop::actQueryLoopExecute()
{
    const QString text = queryLoopText->text().trimmed();
    if (text.isEmpty()) {
        Tell(QStringLiteral("查询信息为空,请确认后操作!"));
        return;
    }
    HideEditor();
    TCaLoopList* list = CurList();
    if (!list)
        return;
    if (reQuery) {
        queryRequest.clear();
        // Search text and codes are both put in upper case, so ASCII letters match in either case:
        // "wl" finds "WL1".
        const QString upper = UpperCaseAscii(text);
        if (pgcSystemCode->currentIndex() == tbsOther) {
            // The search covers every speciality on this tab, while on the other tabs it covers
            // just the current list.
            for (int i = 0; i < FOtherSpecList->Count(); ++i)
                if (auto* loops = dynamic_cast<TCaBaseItemList*>(dynamic_cast<TTreeViewItem*>(FOtherSpecList->GetItem(i))->GetItem(0)))
                    CollectMatches(*loops, upper, queryRequest);
        } else {
            CollectMatches(*list, upper, queryRequest);
        }
        // Cleared even when nothing was found, so repeating the same text gives the message below
        // without another search.
        reQuery = false;
        if (queryRequest.empty()) {
            Tell(QStringLiteral("在该专业中查无此编号!"));
            return;
        }
        showIndex = 0;
        ShowMatch(queryRequest[0]);
        return;
    }
    if (queryRequest.empty()) {
        Tell(QStringLiteral("在该专业中查无此编号!"));
        return;
    }
    // At the end the last match is shown again before the question. With 3 matches, the first
    // three calls show entries 0, 1 and 2, and the fourth shows 2 again and asks.
    if (showIndex >= int(queryRequest.size()) - 1) {
        ShowMatch(queryRequest[size_t(showIndex)]);
        if (Ask(QStringLiteral("在该专业中已是最后一个匹配的系统编号，是否重新查找？")) == mrYes) {
            queryLoopText->setFocus();
            showIndex = -1;
            // With reQuery set, the nested call collects the matches again and shows the first
            // one; it takes the branch that returns early, so the nesting goes no deeper.
            reQuery = true;
            actQueryLoopExecute();
        }
        return;
    }
    ++showIndex;
    ShowMatch(queryRequest[size_t(showIndex)]);
}

void TfrmLoop::actShowOrHideExecute()
{
    if (!FDataObj)
        return;
    const bool show = !FShowAllVisible;
    // The switch applies to every speciality of the project, not just to the tab in front;
    // specialities without a list are skipped.
    TCaCompSpecList* specs = FDataObj->GetCompBusiType()->GetCompSpecListObj();
    for (int i = 0; i < specs->Count(); ++i)
        if (TCaBaseItemList* loops = specs->GetSpec(i)->Looplist())
            ForEachLoop(*loops, [show](TCaLoop* ALoop) { ALoop->SetVisible(show); });
    FShowAllVisible = show;
    actShowOrHide->setIcon(QIcon(LoopGlyph(show ? lgVisible : lgHidden)));
    // Rebinding comes last, after the flag and all system numbers have their new state.
    Rebind();
}

// --- Dialogs -----------------------------------------------------------------------------------

void TfrmLoop::actBindMaterialExecute()
{
    if (!FDataObj)
        return;
    TfrmLoopCompSet dialog(this);
    dialog.InitData(FDataObj);
    RunModal(dialog);
    // The dialog's answer is not looked at: the rows are rebuilt even after a cancel.
    RefreshLoopList(true, true, nullptr);
}

void TfrmLoop::actCheckComponentExecute()
{
    TCaLoop* loop = SelectedLoop();
    if (!FDataObj || !loop)
        return;
    // This dialog is kept by the panel and used again, so project, system number and image form
    // are handed over before each showing.
    frmCheckCompInSelectLoop->IniData(FDataObj, loop);
    frmCheckCompInSelectLoop->GetImageForm(FImageForm);
    RunModal(*frmCheckCompInSelectLoop);
}

void TfrmLoop::actEditExecute()
{
    // The window is looked up among the direct children, so a second call finds the existing one,
    // which keeps the OnShowModal it got when it was made.
    auto* admin = findChild<TfrmLoopAdmin*>(QStringLiteral("frmLoopAdmin"), Qt::FindDirectChildrenOnly);
    if (!admin) {
        admin = new TfrmLoopAdmin(this);
        admin->OnShowModal = OnShowModal;
    }
    admin->SetImageForm(FImageForm);
    admin->SetLoopForm(this);
    // Done on each call, so a window that is already open changes to the present project and
    // speciality. Without a project the speciality is passed as empty.
    admin->InitData(FDataObj, FDataObj ? FDataObj->GetCurPrjSpec() : QString());
    admin->show();
    admin->raise();
}

void TfrmLoop::actExImportExecute()
{
    TFrmLoopExImport dialog(this);
    // The dialog gets the same callback, so dialogs it opens itself are also answered through
    // OnShowModal.
    dialog.OnShowModal = OnShowModal;
    dialog.InitData(FDataObj);
    RunModal(dialog);
    // Rebinds whatever the dialog answered, so the panel shows the system numbers as they are
    // after it closes.
    Rebind();
}
