/*
 * Names, refuses and moves the system numbers of a loop tree. The dialog is given a holder, the
 * number being renamed if there is one, and an old name; its OK button runs the checks, which
 * either close it or show a reason and keep it open. The lookup in the holder and the
 * displayed-code rule are free functions that those checks call. A level change builds a new
 * number at the target place, copies the old one into it and then removes the old one.
 */
#include "BusiModel/systems/ui/unFrmLoopInfo.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/systems/unCaLoop.h"
#include "CommForm/unDialogButtons.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

bool LoopHolderHasCode(TObject* AHolder, const QString& ACode)
{
    if (auto* list = dynamic_cast<TCaLoopList*>(AHolder))
        return list->IndexOfCode(ACode) >= 0;
    if (auto* loop = dynamic_cast<TCaLoop*>(AHolder))
        return loop->IndexOfCode(ACode) >= 0;
    // A null holder fails both casts too, so a dialog without an owner loop finds no duplicates.
    return false;
}

QString LoopDisplayedCode(const TObject* ALoop, const QString& AName)
{
    const auto* loop = dynamic_cast<const TCaLoop*>(ALoop);
    const TCaLoopList* list = loop ? loop->GetLoopList() : nullptr;
    if (!list || !list->GetIsAddNotes())
        return AName;
    // With notes "照明" the name " WL1 " becomes "WL1(照明)"; with blank notes it becomes "WL1". Where
    // the list adds no notes, the name has already gone back untrimmed.
    const QString notes = loop->GetNotes().trimmed();
    return notes.isEmpty() ? AName.trimmed() : AName.trimmed() + QLatin1Char('(') + notes + QLatin1Char(')');
}

QString LoopDeleteRefusal(const TObject* ALoop, const QString& AWord)
{
    const auto* loop = dynamic_cast<const TCaLoop*>(ALoop);
    // The number's own members are tested before its sub-tree, so a number with both gets this
    // message.
    if (loop && loop->CompCount() > 0)
        return QStringLiteral("该") + AWord + QStringLiteral("中存在构件，不能删除!");
    if (loop && loop->SubLoopExistComp())
        return QStringLiteral("该") + AWord + QStringLiteral("的子") + AWord + QStringLiteral("中存在构件，不能删除!");
    return QString();
}

TfrmLoopInfo::TfrmLoopInfo(QWidget* AParent)
    : QDialog(AParent), lblPrompt(new QLabel(this)), lbpath(new QLabel(QStringLiteral("所属回路"), this)),
      edtText(new QLineEdit(this)), btnOk(nullptr), btnCancel(nullptr)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbpath);
    layout->addWidget(lblPrompt);
    layout->addWidget(edtText);
    // The row is built before the connect below because it fills in btnOk and btnCancel, which are
    // null until then.
    layout->addLayout(NewOkCancelRow(this, &btnOk, &btnCancel));
    lbpath->hide();
    resize(320, 130);
    connect(btnOk, &QPushButton::clicked, this, &TfrmLoopInfo::CheckAndAccept);
}

void TfrmLoopInfo::InitCaption(const QString& ACaption, const QString& APrompt, const QString& ADefault)
{
    setWindowTitle(ACaption);
    lblPrompt->setText(APrompt);
    edtText->setText(ADefault);
    FOldLoopCode = ADefault;
}

void TfrmLoopInfo::CheckAndAccept()
{
    const QString text = edtText->text().trimmed();
    // An unchanged name has to leave here: the number is itself among the holder's children, so
    // the duplicate check below would find its own name.
    if (FLoopOper == loModify && text == FOldLoopCode) {
        reject();
        return;
    }
    QString message;
    // The first failing test decides the message. A rename is looked up twice, as typed and as it
    // would be shown, so "WL1" with notes "照明" also fails if a sibling shows "WL1(照明)". Fifty
    // characters pass, 51 do not.
    if (text.contains(QLatin1Char('/')))
        message = QStringLiteral("系统编号不能含有字符“/”！");
    else if (text.isEmpty())
        message = QStringLiteral("系统编号不能为空！");
    else if (LoopHolderHasCode(FOwerLoop, text) || (FLoop && LoopHolderHasCode(FOwerLoop, LoopDisplayedCode(FLoop, text))))
        message = QStringLiteral("同级的系统编号不能重复！");
    else if (text.size() > 50)
        message = QStringLiteral("名称超过50个字，请输入其它名称！");
    if (message.isEmpty()) {
        accept();
        return;
    }
    MessageDlgOwned(message, mtInformation, MsgDlgButtons({mbOK}), this);
    edtText->setFocus();
}

namespace {

bool ClashesIn(IList* AHolder, const TCaLoop* ALoop)
{
    // Either side's name may match the other's name or code: a child named "WL1" clashes with a
    // moving number whose code is "WL1". A null holder gives no clash.
    for (int i = 0; AHolder && i < AHolder->Count(); ++i)
        if (auto* item = dynamic_cast<TCaLoop*>(AHolder->GetItem(i)))
            if (item->GetName() == ALoop->GetName() || item->GetName() == ALoop->GetCode() || item->GetCode() == ALoop->GetName())
                return true;
    return false;
}

// A new system number at AIndex of ANewOwner takes ALoop over, members included.
TCaLoop* MoveLoopTo(TCaLoop* ALoop, TCaLoopList* AList, TObject* ANewOwner, int AIndex)
{
    auto loop = std::make_unique<TCaLoop>();
    loop->SetOwner(ANewOwner);
    TCaLoop* moved = loop.get();
    // ANewOwner must be an IOwningList; it takes over the new number here, before the contents are
    // copied, so the copy runs on a number already in its place.
    dynamic_cast<IOwningList*>(ANewOwner)->Insert(AIndex, loop.release());
    moved->AssignWithCompIDPathList(ALoop);
    if (AList)
        AList->SetCurLoop(moved);
    // The list's current number is switched to the new one before the old one goes, and set once
    // more afterwards in case the removal changed it. Callers must go on with the returned
    // pointer, not ALoop.
    if (auto* old = dynamic_cast<IList*>(ALoop->GetOwner()))
        old->Remove(ALoop);
    if (AList)
        AList->SetCurLoop(moved);
    return moved;
}

} // namespace

TCaLoop* MoveLoopLevel(TCaLoop* ALoop, TCaLoopList* AList, bool AUp, QString& ARefusal)
{
    if (AUp) {
        auto* owner = dynamic_cast<TCaLoop*>(ALoop->GetOwner());
        if (!owner) {
            ARefusal = QStringLiteral("已经是最高级，无法再升级！");
            return nullptr;
        }
        TObject* grand = owner->GetOwner();
        auto* grandList = dynamic_cast<IList*>(grand);
        if (!grandList || ClashesIn(grandList, ALoop)) {
            ARefusal = QStringLiteral("同级的系统编号不能重复！");
            return nullptr;
        }
        // With A and B in the list and A1 under A, A1 goes to index 0 + 1, giving A, A1, B. The
        // removal happens in A, so it does not shift this index.
        return MoveLoopTo(ALoop, AList, grand, grandList->IndexOf(owner) + 1);
    }
    auto* holder = dynamic_cast<IList*>(ALoop->GetOwner());
    if (!holder)
        return nullptr;
    const int index = holder->IndexOf(ALoop);
    // The first child has no sibling before it to go under. For B in A, B the index is 1, so B
    // becomes the last child of A.
    if (index <= 0) {
        ARefusal = QStringLiteral("已经是最低级，无法再降级！");
        return nullptr;
    }
    auto* before = dynamic_cast<TCaLoop*>(holder->GetItem(index - 1));
    if (!before || ClashesIn(before, ALoop)) {
        ARefusal = QStringLiteral("同级的系统编号不能重复！");
        return nullptr;
    }
    TCaLoop* moved = MoveLoopTo(ALoop, AList, before, before->Count());
    before->Expand(false);
    return moved;
}
