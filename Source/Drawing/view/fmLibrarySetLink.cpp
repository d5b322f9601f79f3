/*
 * Ties dialog rows to library sets: it words a linked set's caption, brings the picker to that
 * set, manages the callback run after parameter edits and times the hint over link icons.
 * ShowLibrarySetInPicker goes from the set's classification to a node, then to the list row that
 * carries the set's address. TCaAutoNameHook objects share one global slot and keep just a flag of
 * their own, while TCaPickerLinkHint acts on the events passed to Track.
 */
#include "Drawing/view/fmLibrarySetLink.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/expressions/unCaCompSysInputView.h"
#include "CommForm/compviews/unCaCompSetPageView.h"
#include "Forms/component_forms/unFrmSelCompSetView.h"
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QListWidget>

QString LibrarySetCaption(const TCaSysComponentSet* ASet)
{
    if (!ASet)
        return QString();
    // The user store is tested first because a failed cast gives null, which would equal a null
    // store and mark the set as custom.
    const bool custom = CurUserCompStore() && dynamic_cast<TCaComponentStore*>(ASet->GetOwner()) == CurUserCompStore();
    return ASet->GetName() + (custom ? QStringLiteral("[自定义]") : QString());
}

void ShowLibrarySetInPicker(TfrmSelCompSetView& APicker, TCaSysComponentSet* ASet, TCaProject* AProject)
{
    unCaCompSetPageView::TCaBasePageViewItem selItem;
    if (ASet) {
        selItem.SetSpec(ASet->GetCompSpec());
        selItem.SetCategory(ASet->GetCompCategory());
        selItem.SetSubClass(ASet->GetCompSubClass());
        const QString spec = APicker.cbbSpec->currentText();
        if (spec != ASet->GetCompSpec() && spec != QStringLiteral("全部专业"))
            APicker.InitData(CurSysCompStore(), CurUserCompStore(), &selItem, AProject, false);
    }
    APicker.LocateNode(&selItem);
    if (!ASet)
        return;
    QListWidget* list = APicker.lvCompSet;
    // Rows are matched by the set's address, so two sets of the same name stay distinct; with no
    // match the selection is left as it is.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).value<quintptr>() == quintptr(ASet)) {
            list->setCurrentRow(i);
            APicker.RefreshParamListView();
        }
}

void TCaAutoNameHook::Hold(std::function<void()> AOnEdit)
{
    CompSysInputChangeNotify = std::move(AOnEdit);
    FHeld = true;
}

void TCaAutoNameHook::Release()
{
    // The destructor comes through here too, so a dialog that never took the slot leaves another
    // holder's callback in place.
    if (FHeld)
        CompSysInputChangeNotify = nullptr;
    FHeld = false;
}

void TCaAutoNameHook::Clear()
{
    CompSysInputChangeNotify = nullptr;
    FHeld = false;
}

TCaPickerLinkHint::TCaPickerLinkHint(TfrmSelCompSetView& APicker, QWidget* AOwner)
    : QObject(AOwner), FPicker(APicker), FHintWindow(new QLabel(QStringLiteral("关联"), AOwner, Qt::ToolTip)),
      FHintTimer(new QTimer(this))
{
    constexpr int delay = 1000;
    FPicker.lvCompSet->setMouseTracking(true);
    FHintWindow->setObjectName(QStringLiteral("FHintWindow"));
    FHintWindow->setFrameShape(QFrame::Box);
    FHintTimer->setSingleShot(true);
    FHintTimer->setInterval(delay);
    connect(FHintTimer, &QTimer::timeout, this, [this] {
        FHintWindow->adjustSize();
        FHintWindow->move(QCursor::pos() + QPoint(12, 16));
        FHintWindow->show();
        QTimer::singleShot(delay, FHintWindow, [this] { FHintWindow->hide(); });
    });
}

bool TCaPickerLinkHint::OverIcon(const QPoint& APos) const
{
    return FPicker.lvCompSet->itemAt(APos) && APos.x() >= FPicker.IconLeft();
}

void TCaPickerLinkHint::Track(const QEvent* AEvent)
{
    if (AEvent->type() == QEvent::MouseMove && OverIcon(static_cast<const QMouseEvent*>(AEvent)->position().toPoint())) {
        // Further moves over the icon don't restart a running timer, so the second counts from the
        // first move onto it.
        if (!FHintWindow->isVisible() && !FHintTimer->isActive())
            FHintTimer->start();
    } else if (AEvent->type() == QEvent::MouseMove || AEvent->type() == QEvent::Leave) {
        FHintTimer->stop();
        FHintWindow->hide();
    }
}
