/*
 * Embeds forms in a dock and moves docks between docked, collapsed to an edge button and slid over
 * the window. Entering auto-hide makes an entry in FAutoHide and a button; pointing at the button
 * or clicking it runs SlideOut, which starts a timer whose ticks run CheckPointer and, once the
 * pointer is away, SlideIn. For a dock without an entry SlideOut, SlideIn and ClearAutoHide do
 * nothing. InitData has to come first, as the methods that need the window, the dock or the ribbon
 * return early without it.
 */
#include "Shell/docking/unCaDockController.h"

#include "Shell/docking/unCaDockHost.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCursor>
#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QPropertyAnimation>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <utility>

namespace {
// Used for a dock that enters auto-hide while hidden or at most 40 pixels wide.
constexpr int DefaultSlideWidth = 250;

// The dock's content: one plain widget with a box layout, made on first use, so that the
// forms shown on the dock are its direct children.
QWidget* DockContainer(QDockWidget* ADock)
{
    QWidget* host = ADock->widget();
    if (!host) {
        host = new QWidget(ADock);
        host->setObjectName(ADock->objectName() + QStringLiteral("_Host"));
        auto* layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        ADock->setWidget(host);
    }
    // A content widget set by other code may have no layout, and DockFormInto uses the layout
    // without a check.
    if (!host->layout()) {
        auto* layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    return host;
}

// Strips exist for left and right alone, so top, bottom and no area fold to right.
Qt::DockWidgetArea NormalSide(Qt::DockWidgetArea ASide)
{
    return ASide == Qt::LeftDockWidgetArea ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea;
}
}

void DockFormInto(QWidget* AForm, QDockWidget* ADock, TAlign AAlign, bool AShow)
{
    if (!AForm || !ADock)
        return;
    QWidget* host = DockContainer(ADock);
    const QString name = AForm->objectName();
    // The name test makes a second instance of a form count as the one already docked: the
    // existing widget is shown and AForm stays where it was, whatever AAlign and AShow say.
    // Unnamed forms match by pointer alone, or two unnamed widgets would pass for the same form.
    for (QObject* child : host->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && (w == AForm || (!name.isEmpty() && w->objectName() == name))) {
            w->setVisible(true);
            return;
        }
    }
    // An embedded form keeps the visibility it had as a window unless it is to be shown.
    const bool wasVisible = AForm->isVisible();
    // Reparenting hides a widget, so its visibility is read before this line and applied again at
    // the end.
    AForm->setParent(host, Qt::Widget);
    AForm->setWindowTitle(QString());
    auto* box = qobject_cast<QBoxLayout*>(host->layout());
    if (box) {
        // Stretch 1 lets a client form take the height the others leave. A top form goes before
        // those already there; alLeft and alRight are appended like alBottom.
        if (AAlign == alTop)
            box->insertWidget(0, AForm, 0);
        else if (AAlign == alBottom)
            box->addWidget(AForm, 0);
        else
            box->addWidget(AForm, AAlign == alClient ? 1 : 0);
    } else {
        host->layout()->addWidget(AForm);
    }
    AForm->setVisible(AShow || wasVisible);
}

TCaDockController::TCaDockController(QObject* AParent) : QObject(AParent)
{
    // SlideOut starts this timer, and the first check that finds no dock out stops it.
    FPointerTimer.setInterval(100);
    connect(&FPointerTimer, &QTimer::timeout, this, &TCaDockController::CheckPointer);
}

TCaDockController::~TCaDockController() = default;

void TCaDockController::InitData(ICaDockRibbon* ARibbon, QMainWindow* ADockingManager, QWidget* ADockingSite,
                                 QDockWidget* ADock)
{
    // The ribbon is held by a plain pointer and must stay alive while it is used here; the other
    // three are QPointers and read null once destroyed.
    FRibbon = ARibbon;
    FDockingManager = ADockingManager;
    FDockingSite = ADockingSite;
    FDock = ADock;
}

void TCaDockController::MinizeRibbonToolBar(bool AMinized)
{
    if (FRibbon)
        FRibbon->SetGroupsVisible(!AMinized);
}

void TCaDockController::ShowFormOnDock(QWidget* AForm)
{
    if (!FDock)
        return;
    // Forms swapped out are hidden but stay embedded, so DockFormInto finds them again on their
    // next turn.
    QWidget* host = DockContainer(FDock);
    for (QObject* child : host->children())
        if (auto* w = qobject_cast<QWidget*>(child))
            w->setVisible(false);
    DockFormInto(AForm, FDock, alClient, true);
    if (OnAfterFormDocked)
        OnAfterFormDocked(AForm);
}

QToolBar* TCaDockController::StripFor(Qt::DockWidgetArea ASide)
{
    // A strip is made on first use, and again if it was destroyed; without a window the answer is
    // nullptr.
    QPointer<QToolBar>& strip = ASide == Qt::LeftDockWidgetArea ? FLeftStrip : FRightStrip;
    if (!strip && FDockingManager) {
        strip = new QToolBar(FDockingManager);
        // saveState identifies toolbars by object name, so the two names must differ and stay the
        // same between runs.
        strip->setObjectName(ASide == Qt::LeftDockWidgetArea ? QStringLiteral("AutoHideLeftStrip")
                                                             : QStringLiteral("AutoHideRightStrip"));
        strip->setMovable(false);
        strip->setFloatable(false);
        strip->setOrientation(Qt::Vertical);
        strip->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // Keeps the strip out of the window's context menu of docks and toolbars.
        strip->toggleViewAction()->setVisible(false);
        FDockingManager->addToolBar(ASide == Qt::LeftDockWidgetArea ? Qt::LeftToolBarArea : Qt::RightToolBarArea,
                                    strip);
        strip->hide();
    }
    return strip;
}

QToolBar* TCaDockController::EdgeStrip(Qt::DockWidgetArea ASide) const
{
    // Only looks up: nullptr until StripFor has made the strip of that side.
    return NormalSide(ASide) == Qt::LeftDockWidgetArea ? FLeftStrip.data() : FRightStrip.data();
}

void TCaDockController::UpdateStrips()
{
    for (QToolBar* strip : {FLeftStrip.data(), FRightStrip.data()}) {
        if (!strip)
            continue;
        bool any = false;
        for (const TAutoHide& e : std::as_const(FAutoHide))
            if (e.Button && e.Button->parentWidget() == strip)
                any = true;
        strip->setVisible(any);
    }
}

// A first call makes the entry and floats the dock; a repeated call keeps the entry with its width
// and replaces the button only when the side has changed or the button is gone.
void TCaDockController::SetDockSite_AutoHide(QDockWidget* ADock, Qt::DockWidgetArea AOrientation, bool AImmediately)
{
    if (!ADock || !FDockingManager)
        return;
    Qt::DockWidgetArea side = AOrientation;
    if (OnGetAutoHideSide)
        side = OnGetAutoHideSide(ADock, side);
    side = NormalSide(side);
    auto it = FAutoHide.find(ADock);
    if (it == FAutoHide.end()) {
        TAutoHide entry;
        entry.Dock = ADock;
        // Read before hide(), since a hidden dock gets the default: a visible 300 is kept, a
        // visible 30 becomes 250.
        entry.Width = ADock->isVisible() && ADock->width() > 40 ? ADock->width() : DefaultSlideWidth;
        it = FAutoHide.insert(ADock, entry);
        ADock->hide();
        ADock->setFloating(true);
        // The connections last as long as the dock, so FWatched keeps a second round of auto-hide
        // from connecting them twice.
        if (!std::exchange(FWatched[ADock], true)) {
            // The dock is already being destroyed here, so its pointer serves as a hash key and
            // nothing more. Removing it from FWatched lets a later dock at the same address be
            // connected anew.
            connect(ADock, &QObject::destroyed, this, [this, ADock] {
                FWatched.remove(ADock);
                DropAutoHide(ADock);
            });
            // Docked again by the user (its float button) or by a layout: no longer auto-hidden.
            connect(ADock, &QDockWidget::topLevelChanged, this, [this, ADock](bool AFloating) {
                if (!AFloating)
                    DropAutoHide(ADock);
            });
        }
    }
    if (it->Side != side || !it->Button) {
        delete it->Button.data();
        QToolBar* strip = StripFor(side);
        auto* button = new QToolButton(strip);
        button->setObjectName(QStringLiteral("AutoHide_") + ADock->objectName());
        button->setText(ADock->windowTitle());
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->installEventFilter(this);
        connect(button, &QToolButton::clicked, this, [this, ADock] { SlideOut(ADock); });
        strip->addWidget(button);
        it->Button = button;
        it->Side = side;
    }
    // Has to precede SlideOut, which allows for the strip's width only when the strip is visible.
    UpdateStrips();
    if (AImmediately)
        SlideIn(ADock);
    else
        SlideOut(ADock);
}

bool TCaDockController::DropAutoHide(const QDockWidget* ADock)
{
    const auto it = FAutoHide.find(ADock);
    if (it == FAutoHide.end())
        return false;
    // The button goes first, since erase invalidates the iterator that leads to it.
    delete it->Button.data();
    FAutoHide.erase(it);
    UpdateStrips();
    return true;
}

void TCaDockController::ClearAutoHide(QDockWidget* ADock)
{
    // The entry is dropped before the dock is docked again, so the topLevelChanged handler set off
    // by setFloating(false) finds nothing to do.
    if (!DropAutoHide(ADock))
        return;
    ADock->hide();
    ADock->setFloating(false);
    ADock->show();
}

// Removes entries and buttons but leaves the docks as they are, floating or hidden.
void TCaDockController::ClearAllAutoHide()
{
    for (TAutoHide& e : FAutoHide)
        delete e.Button.data();
    FAutoHide.clear();
    UpdateStrips();
}

bool TCaDockController::IsAutoHide(const QDockWidget* ADock) const { return FAutoHide.contains(ADock); }

Qt::DockWidgetArea TCaDockController::AutoHideSide(const QDockWidget* ADock) const
{
    const auto it = FAutoHide.find(ADock);
    return it == FAutoHide.end() ? Qt::NoDockWidgetArea : it->Side;
}

QToolButton* TCaDockController::AutoHideButton(const QDockWidget* ADock) const
{
    const auto it = FAutoHide.find(ADock);
    return it == FAutoHide.end() ? nullptr : it->Button.data();
}

bool TCaDockController::IsSlidOut(const QDockWidget* ADock) const
{
    const auto it = FAutoHide.find(ADock);
    // The flag alone is not enough: a dock hidden by other code keeps it until the next SlideIn.
    return it != FAutoHide.end() && it->SlidOut && ADock->isVisible();
}

void TCaDockController::SlideOut(QDockWidget* ADock)
{
    const auto it = FAutoHide.find(ADock);
    if (it == FAutoHide.end() || !FDockingManager)
        return;
    // Puts the other docks away first, so at most one is out at a time.
    for (TAutoHide& other : FAutoHide)
        if (other.Dock && other.Dock != ADock && other.SlidOut)
            SlideIn(other.Dock);
    // Over the window below its ribbon, as far down as the status bar.
    QRect win(FDockingManager->mapToGlobal(QPoint(0, 0)), FDockingManager->size());
    if (const QWidget* menu = FDockingManager->menuWidget(); menu && menu->isVisible())
        win.setTop(win.top() + menu->height());
    if (const QWidget* status = FDockingManager->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
        status && status->isVisible())
        win.setBottom(win.bottom() - status->height());
    const QToolBar* strip = EdgeStrip(it->Side);
    const int stripWidth = strip && strip->isVisible() ? strip->width() : 0;
    // In a 1000 pixel window with a 30 pixel strip and a stored width of 250, a left dock starts
    // 30 pixels in and a right one at 1000 - 30 - 250 = 720. In a 200 pixel window the width drops
    // to 170.
    const int width = std::min(it->Width, std::max(40, win.width() - stripWidth));
    const int left = it->Side == Qt::LeftDockWidgetArea ? win.left() + stripWidth
                                                        : win.left() + win.width() - stripWidth - width;
    const QRect target(left, win.top(), width, win.height());
    // Shown first, so that the dock's watchers see the resize of a visible dock.
    ADock->show();
    // A slide still running would go on moving the dock after the new geometry is set.
    if (it->Slide)
        it->Slide->stop();
    if (FSlideDuration > 0) {
        // Comes out from behind the edge strip, at its full size all the way.
        const int away = it->Side == Qt::LeftDockWidgetArea ? -target.width() : target.width();
        ADock->setGeometry(target.translated(away, 0));
        auto* slide = new QPropertyAnimation(ADock, "geometry", ADock);
        slide->setDuration(FSlideDuration);
        slide->setStartValue(target.translated(away, 0));
        slide->setEndValue(target);
        it->Slide = slide;
        // The animation deletes itself once it ends or is stopped, and the QPointer in the entry
        // then turns null.
        slide->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        ADock->setGeometry(target);
    }
    ADock->raise();
    it->SlidOut = true;
    FPointerTimer.start();
}

void TCaDockController::SlideIn(QDockWidget* ADock)
{
    const auto it = FAutoHide.find(ADock);
    if (it == FAutoHide.end())
        return;
    if (it->Slide)
        it->Slide->stop();
    // Keeps a width the user has dragged for the next SlideOut. It has to be read before hide(); a
    // slide moves the dock at full size, so an interrupted one still gives the full width.
    if (ADock->isVisible() && ADock->width() > 40)
        it->Width = ADock->width();
    ADock->hide();
    it->SlidOut = false;
}

void TCaDockController::CheckPointer()
{
    const QPoint pos = QCursor::pos();
    bool anyOut = false;
    for (TAutoHide& e : FAutoHide) {
        if (!e.SlidOut || !e.Dock)
            continue;
        const bool overDock = e.Dock->isVisible() && e.Dock->frameGeometry().contains(pos);
        const bool overButton = e.Button && e.Button->isVisible()
            && QRect(e.Button->mapToGlobal(QPoint(0, 0)), e.Button->size()).contains(pos);
        // An open popup, such as a menu or a drop-down list, may reach beyond the dock, so while
        // one is open nothing slides in.
        if (overDock || overButton || QApplication::activePopupWidget()) {
            anyOut = true;
            continue;
        }
        SlideIn(e.Dock);
    }
    if (!anyOut)
        FPointerTimer.stop();
}

bool TCaDockController::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // The event is passed on afterwards, so the button still gets its hover look.
    if (AEvent->type() == QEvent::Enter)
        for (TAutoHide& e : FAutoHide)
            if (e.Button == AWatched && e.Dock) {
                SlideOut(e.Dock);
                break;
            }
    return QObject::eventFilter(AWatched, AEvent);
}

TCaDockLayoutData TCaDockController::SaveDockLayout()
{
    TCaDockLayoutData data;
    if (!FDockingManager)
        return data;
    // saveState must find these docks hidden, or a restored layout would show them as open
    // floating windows.
    for (const TAutoHide& e : FAutoHide)
        if (e.Dock && e.SlidOut)
            SlideIn(e.Dock);
    data.Geometry = FDockingManager->saveGeometry();
    data.State = FDockingManager->saveState(DockLayoutVersion);
    // Docks without an object name are left out, as RestoreDockLayout finds them by name.
    for (const TAutoHide& e : FAutoHide)
        if (e.Dock && !e.Dock->objectName().isEmpty())
            data.AutoHide.append({e.Dock->objectName(), quint8(e.Side)});
    // QHash has no fixed order; sorting makes the same arrangement give the same list.
    std::sort(data.AutoHide.begin(), data.AutoHide.end(),
              [](const TCaAutoHideEntry& a, const TCaAutoHideEntry& b) { return a.DockName < b.DockName; });
    return data;
}

bool TCaDockController::RestoreDockLayout(const TCaDockLayoutData& AData, bool AWithGeometry)
{
    if (!FDockingManager)
        return false;
    // A state that does not fit is refused before anything changes. Once the window has its
    // saved size the state is applied again, so that the docks' sizes are laid out in it.
    if (!FDockingManager->restoreState(AData.State, DockLayoutVersion))
        return false;
    if (!AData.Geometry.isEmpty() && (AWithGeometry || !FDockingManager->isMaximized())
        && FDockingManager->restoreGeometry(AData.Geometry))
        FDockingManager->restoreState(AData.State, DockLayoutVersion);
    ClearAllAutoHide();
    // Names the window no longer has are passed over. The saved side still goes through
    // OnGetAutoHideSide, whose answer wins.
    for (const TCaAutoHideEntry& e : AData.AutoHide)
        if (QDockWidget* dock = FDockingManager->findChild<QDockWidget*>(e.DockName))
            SetDockSite_AutoHide(dock, Qt::DockWidgetArea(e.Side), true);
    return true;
}

bool TCaDockController::SaveLayoutToFile(const QString& AFileName)
{
    return SaveDockLayoutFile(AFileName, SaveDockLayout());
}

bool TCaDockController::LoadLayoutFromFile(const QString& AFileName, bool AWithGeometry)
{
    // A missing or damaged file throws before RestoreDockLayout is entered, so the window is
    // untouched when that makes the answer false.
    try {
        return RestoreDockLayout(LoadDockLayoutFile(AFileName), AWithGeometry);
    } catch (const ECaException&) {
        return false;
    }
}
