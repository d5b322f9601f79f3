/*
 * Connects the foundation's hooks to real widgets. TMsgFormBusyUi drives the one message window
 * that CreateMsgForm and MsgForm give access to: the show routines disable the other windows when
 * asked, the step routines move its bar, and HideMsgForm enables the windows again and discards
 * the input queued meanwhile. The message hooks each build a dialog with CreateMessageFormEx, run
 * it modally and return its modal result, the two with a check box through ShowMessageDlgWithBox.
 * All of this runs in the GUI thread.
 */
#include "BusiModel/foundation/ui/unFoundationUi.h"
#include "BusiModel/foundation/unMsgDlgNoRemind.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/ui/unInputBox.h"
#include "BusiModel/foundation/unInputBoxHook.h"
#include "BusiModel/foundation/ui/unMessageFormEx.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/ui/unMsgForm.h"
#include <QApplication>
#include <QCheckBox>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace {

// Drops keyboard and mouse input addressed to any window but the message window.
class TInputDropper : public QObject {
public:
    // The kept window is only pointed to, so it must outlive the filter.
    explicit TInputDropper(const QWidget* keep) : FKeep(keep) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel: {
            const auto* w = qobject_cast<const QWidget*>(watched);
            if (!w || (w != FKeep && !FKeep->isAncestorOf(w)))
                return true;
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    const QWidget* FKeep;
};

// Handles the pending events, except the input that the user gave to the disabled
// windows while the operation ran.
void PumpPendingMessages(const QWidget* msgWindow)
{
    // On the application object the filter sees the events of every object in the GUI thread, so
    // it is installed for this one pass of the event loop only.
    TInputDropper dropper(msgWindow);
    qApp->installEventFilter(&dropper);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&dropper);
}

void BringMainWindowToFront()
{
    // Takes the first visible main window in Qt's list; with none visible nothing is raised.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) {
            w->raise();
            w->activateWindow();
            return;
        }
}

class TMsgFormBusyUi : public IBusyProgressUi {
public:
    void ShowMsgWithProgress(const QString& text, int position, int maximum) override
    {
        TfrmMsg* f = CreateMsgForm();
        f->ShowMsgWithProcBar(text, position, maximum);
        if (!f->isVisible())
            f->show();
        // Painted at once, because the busy caller may not return to the event loop for a while.
        f->repaint();
        SetAllFormsEnabled(false);
        // Enabled after the others are disabled, so that the message window stays usable even if
        // the call before included it.
        f->setEnabled(true);
    }

    void ShowMsgText(const QString& text, int position, bool disableOthers) override
    {
        TfrmMsg* f = CreateMsgForm();
        f->showmsg(text, position);
        if (disableOthers)
            SetAllFormsEnabled(false);
        if (!f->isVisible())
            f->show();
        f->repaint();
        f->setEnabled(true);
    }

    void HideMsgForm(bool enableOthers) override
    {
        // The windows are enabled before the queue is emptied, so without the filter in
        // PumpPendingMessages they would now receive the clicks and keys made during the
        // operation.
        if (enableOthers)
            SetAllFormsEnabled(true);
        if (TfrmMsg* f = MsgForm()) {
            f->tmrWorking->stop();
            PumpPendingMessages(f);
            f->hide();
            BringMainWindowToFront();
        }
        // Runs without the filter, after the stale input is gone, and also when there is no
        // message window.
        QCoreApplication::processEvents();
    }

    void ShowBusyProgress(const QString& text, bool showCancel, bool disableOthers) override
    {
        ShowMsgText(text, 1, disableOthers);
        // ShowMsgText has just fetched or created the window, so it is used here without a null
        // test.
        TfrmMsg* f = MsgForm();
        // Resets the range on each start; a different maximum from SetBusyProgressMax therefore
        // has to be set after this call.
        f->ProgressBar1->setRange(0, 100);
        f->ProgressBar1->setValue(0);
        f->tmrWorking->start();
        f->lblClose->hide();
        f->lblCancel->setVisible(showCancel);
        f->repaint();
    }

    void StepBusyProgress(const QString& text, int delta) override
    {
        TfrmMsg* f = MsgForm();
        if (!f || !f->isVisible())
            return;
        f->LabMsg->setText(text);
        const int position = f->ProgressBar1->value();
        // The bar slows down as it fills, so that an operation of unknown length does not reach
        // the end early. With delta 8 it moves 8 below 30, 8 / 2 + 1 = 5 below 50, 8 / 4 + 1 = 3
        // below 70, 1 below 95 and then stands still. The + 1 keeps a small delta from rounding
        // down to no movement.
        int step = 0;
        if (position < 30)
            step = delta;
        else if (position < 50)
            step = delta / 2 + 1;
        else if (position < 70)
            step = delta / 4 + 1;
        else if (position < 95)
            step = 1;
        SetBarPosition(f->ProgressBar1, position + step);
        f->repaint();
    }

    void SetBusyProgressMax(int maximum) override
    {
        if (TfrmMsg* f = MsgForm())
            f->ProgressBar1->setMaximum(maximum);
    }

    void CreateMsgWindow() override { CreateMsgForm(); }

    bool IsMsgFormVisible() const override
    {
        const TfrmMsg* f = MsgForm();
        return f && f->isVisible();
    }

    void StepBusyProgressBy(int delta) override
    {
        if (TfrmMsg* f = MsgForm()) {
            // Adds delta as given, without the slowing of StepBusyProgress and whether or not the
            // window is visible.
            SetBarPosition(f->ProgressBar1, f->ProgressBar1->value() + delta);
            f->AutoProgressBar();
        }
    }
};

// Centres the dialog over the owner control, kept on the owner's screen.
void PlaceOver(QWidget* dialog, const QWidget* owner)
{
    const QRect area(owner->mapToGlobal(QPoint(0, 0)), owner->size());
    QRect frame(QPoint(0, 0), dialog->size());
    frame.moveCenter(area.center());
    if (const QScreen* screen = owner->screen()) {
        // QRect::right() is left + width - 1, hence the + 1: on an area from 0 to 1919 a dialog
        // 400 wide may start at 0 to 1520. The inner max keeps the upper bound from falling below
        // the lower one, which std::clamp requires; a dialog larger than the screen then starts at
        // the left or top edge.
        const QRect available = screen->availableGeometry();
        frame.moveLeft(std::clamp(frame.left(), available.left(), std::max(available.left(), available.right() - frame.width() + 1)));
        frame.moveTop(std::clamp(frame.top(), available.top(), std::max(available.top(), available.bottom() - frame.height() + 1)));
    }
    dialog->move(frame.topLeft());
}

TMsgDlgBtn MessageDlgDefaultButton(TMsgDlgButtons buttons)
{
    // OK wins over Yes. If the set holds neither of them nor Retry, the returned kind matches no
    // button and CreateMessageFormEx marks none as default.
    if (HasMsgDlgBtn(buttons, mbOK))
        return mbOK;
    if (HasMsgDlgBtn(buttons, mbYes))
        return mbYes;
    return mbRetry;
}

// The message dialog with a check box of that caption, owned by the dialog; ticked is the
// box's state when the dialog closed.
qint32 ShowMessageDlgWithBox(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, TMsgDlgBtn defaultButton,
                             const QString& ABoxCaption, const QString& ABoxName, bool& ticked)
{
    const auto dialog = CreateMessageFormEx(text, type, buttons, defaultButton, nullptr);
    // The box sits below the buttons: at 100 in a dialog 148 high, lower (and the dialog
    // taller) when a long text pushed the buttons down, so that nothing is covered.
    int buttonsBottom = 0;
    // Only direct children count, and bottom() is the last row inside a button, so + 1 gives the
    // first free row.
    for (const QPushButton* b : dialog->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
        buttonsBottom = std::max(buttonsBottom, b->geometry().bottom() + 1);
    auto* box = new QCheckBox(ABoxCaption, dialog.get());
    box->setObjectName(ABoxName);
    // Buttons ending at 90 leave the box at 100; buttons ending at 130 put it at 134, and with a
    // box 20 high the dialog becomes 162 high.
    const int boxTop = std::max(100, buttonsBottom + 4);
    box->setGeometry(8, boxTop, std::max(160, box->sizeHint().width()), box->sizeHint().height());
    box->setChecked(false);
    dialog->setFixedSize(dialog->width(), std::max(148, boxTop + box->height() + 8));
    const int result = dialog->ShowModal();
    // Read whatever the answer was, Cancel included, and before the dialog that owns the box is
    // destroyed on return.
    ticked = box->isChecked();
    return result;
}

} // namespace

void InstallFoundationUi()
{
    // Static, because the foundation keeps using the pointer after this function returns; a second
    // call hands over the same object.
    static TMsgFormBusyUi busyUi;
    SetBusyProgressUi(&busyUi);
    SetMessageDlgHook([](const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
        const auto dialog = CreateMessageFormEx(text, type, buttons, MessageDlgDefaultButton(buttons), nullptr);
        return qint32(dialog->ShowModal());
    });
    SetMessageDlgOwnedHook([](const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, QObject* owner) {
        auto* ownerWidget = qobject_cast<QWidget*>(owner);
        const auto dialog = CreateMessageFormEx(text, type, buttons, MessageDlgDefaultButton(buttons), ownerWidget);
        // Moves the dialog away from the centre of the primary screen, where CreateMessageFormEx
        // put it. An owner that is null or no widget leaves it there.
        if (ownerWidget)
            PlaceOver(dialog.get(), ownerWidget);
        return qint32(dialog->ShowModal());
    });
    SetMessageDlgRememberHook([](const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, bool& ticked) {
        return ShowMessageDlgWithBox(text, type, buttons, MessageDlgDefaultButton(buttons),
                                     QStringLiteral("记住本次操作，不再提示！"), QStringLiteral("RememberBox"), ticked);
    });
    // Unlike in the other message hooks, the caller picks the default button here.
    SetMessageDlgNoRemindHook([](const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, TMsgDlgBtn defaultButton,
                                 bool& ticked) {
        return ShowMessageDlgWithBox(text, type, buttons, defaultButton, QStringLiteral("下次不再提醒！"),
                                     QStringLiteral("NoRemindBox"), ticked);
    });
    SetInputBoxHook(ShowInputBox);
}
