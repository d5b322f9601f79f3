/*
 * Builds the navigator's groups and switches the working area when one opens. InitData must run
 * after construction, as it supplies the docking object through which actions, docks and panels
 * are reached; until then, clicks and group changes have no effect on the main window. A change of
 * group, by the user or through OpenGroup, arrives in GroupOpened, which moves shared panels into
 * the group, shows or hides docks and brings up the drawing view. A clicked item triggers the
 * action whose name it carries. The pages panel is shared with a dock, so paintEvent fetches it
 * back when needed.
 */
#include "Shell/docking/fmNavigator.h"

#include "Shell/docking/unCaDockController.h"
#include "Shell/docking/unCaDockHost.h"
#include "Shell/docking/unCaMainDocking.h"
#include "Shell/docking/unDockingPanels.h"

#include <QAction>
#include <QListWidget>
#include <QTimer>
#include <QToolBox>
#include <QVBoxLayout>

namespace {
// Caption is the text shown, Action the object name handed to the host's FindAction. An item whose
// action is not found stays in the list, but a click on it triggers nothing.
struct TItemDef {
    const char16_t* Caption;
    const char* Action;
};
constexpr TItemDef SettingItems[] = {
    {u"概况", "actProjectSummary"},     {u"楼层设置", "actStairTools"},       {u"定额规则", "actPrjComputeRule"},
    {u"工程精度", "actProjectPrec"},    {u"导线穿管配置", "actPipeFromLead"}, {u"主要设备", "actSetMainEquip"},
};
// These captions also serve as keys: SetItemSelected compares them with the results of
// ItemCaptionOfClass, so a caption changed here must be changed there too.
constexpr TItemDef ResultItems[] = {
    {u"构件小计", "actSubTotal"},
    {u"构件汇总", "actFrmSumCompList"},
    {u"工程清单定额", "actFrmPrjQDDE"},
};
constexpr int ActionRole = Qt::UserRole + 1;

// Builds a list from the half-open range AFirst..ALast. Each item joins the list through its
// constructor; the list itself has no parent until the tool box takes it in.
QListWidget* NewItemGroup(const QString& AName, const TItemDef* AFirst, const TItemDef* ALast)
{
    auto* list = new QListWidget;
    list->setObjectName(AName);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFrameShape(QFrame::NoFrame);
    for (const TItemDef* d = AFirst; d != ALast; ++d) {
        auto* item = new QListWidgetItem(QString::fromUtf16(d->Caption), list);
        item->setData(ActionRole, QString::fromLatin1(d->Action));
    }
    return list;
}

}

TfrmNavigator::TfrmNavigator(QWidget* AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("frmNavigator"));
    setWindowTitle(QStringLiteral("导航栏"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    RzGroupBar1 = new QToolBox(this);
    RzGroupBar1->setObjectName(QStringLiteral("RzGroupBar1"));
    layout->addWidget(RzGroupBar1);
    grpPages = NewHostPanel<QWidget>(QStringLiteral("grpPages"));
    rzgrpGCGK = NewItemGroup(QStringLiteral("rzgrpGCGK"), std::begin(SettingItems), std::end(SettingItems));
    rzgrpGCGJ = NewHostPanel<QWidget>(QStringLiteral("rzgrpGCGJ"));
    rzgrpGCJG = NewItemGroup(QStringLiteral("rzgrpGCJG"), std::begin(ResultItems), std::end(ResultItems));
    RzGroupBar1->addItem(grpPages, QStringLiteral("图纸管理"));
    RzGroupBar1->addItem(rzgrpGCGK, QStringLiteral("工程设置"));
    RzGroupBar1->addItem(rzgrpGCGJ, QStringLiteral("工程绘制"));
    RzGroupBar1->addItem(rzgrpGCJG, QStringLiteral("工程结果"));
    RzGroupBar1->setCurrentIndex(0);
    // Connected only after the first group is set, so construction does not run GroupOpened;
    // InitData places the pages panel for that group itself.
    connect(RzGroupBar1, &QToolBox::currentChanged, this, &TfrmNavigator::GroupOpened);
    for (QListWidget* list : {rzgrpGCGK, rzgrpGCJG})
        connect(list, &QListWidget::itemClicked, this, &TfrmNavigator::ItemClicked);
}

void TfrmNavigator::InitData(TCaMainDocking* ADocking)
{
    FDocking = ADocking;
    ICaDockHost* host = FDocking ? FDocking->Host() : nullptr;
    if (!host)
        return;
    for (QListWidget* list : {rzgrpGCGK, rzgrpGCJG})
        for (int i = 0; i < list->count(); ++i)
            if (QAction* action = host->FindAction(list->item(i)->data(ActionRole).toString())) {
                QListWidgetItem* item = list->item(i);
                item->setIcon(action->icon());
                // An item follows its action's state and hint, so a command not available
                // yet says so here too.
                const auto sync = [item, action] {
                    item->setFlags(action->isEnabled() ? item->flags() | Qt::ItemIsEnabled
                                                       : item->flags() & ~Qt::ItemIsEnabled);
                    item->setToolTip(action->toolTip());
                    item->setStatusTip(action->statusTip());
                };
                // With the list as context, the connection ends when the list is destroyed, and
                // its items with it, so the captured item pointer is not used afterwards.
                connect(action, &QAction::changed, list, sync);
                // Run once by hand, since the signal reports only later changes.
                sync();
            }
    // The first group is already open and sends no change signal, so its panel is placed here. The
    // group's other opening steps are not run.
    if (GetCurOpenedGroupIndex() == 0)
        PlacePanel(host->PagesPanel(), grpPages);
}

int TfrmNavigator::GetCurOpenedGroupIndex() const { return RzGroupBar1->count() ? RzGroupBar1->currentIndex() : -1; }

void TfrmNavigator::OpenGroup(int AIndex)
{
    if (AIndex < 0 || AIndex >= RzGroupBar1->count() || AIndex == GetCurOpenedGroupIndex())
        return;
    // The tool box signals the change, which runs GroupOpened just as a click on the group's title
    // does.
    RzGroupBar1->setCurrentIndex(AIndex);
}

QString TfrmNavigator::ItemCaptionOfClass(const QString& AClassName)
{
    if (AClassName == QLatin1String("TfrmCompSubtotal"))
        return QStringLiteral("构件小计");
    if (AClassName == QLatin1String("TfrmCompSummaryList"))
        return QStringLiteral("构件汇总");
    if (AClassName == QLatin1String("TfrmPrjQDDE"))
        return QStringLiteral("工程清单定额");
    return AClassName;
}

// Selects by caption. A null form gives an empty caption and an unknown class its own name;
// neither matches an item, so all results items are deselected.
void TfrmNavigator::SetItemSelected(const QWidget* AForm)
{
    const QString caption = AForm ? ItemCaptionOfClass(QString::fromLatin1(AForm->metaObject()->className())) : QString();
    QListWidgetItem* match = nullptr;
    for (int i = 0; i < rzgrpGCJG->count(); ++i) {
        QListWidgetItem* item = rzgrpGCJG->item(i);
        const bool selected = item->text() == caption;
        item->setSelected(selected);
        if (selected)
            match = item;
    }
    // NoUpdate moves the current item without touching the selection set in the loop. Without a
    // match, the current item stays where it was.
    if (match)
        rzgrpGCJG->setCurrentItem(match, QItemSelectionModel::NoUpdate);
}

void TfrmNavigator::ClearSelected(QListWidget* AGroup)
{
    if (!AGroup)
        return;
    AGroup->clearSelection();
    // Clearing the selection leaves the current item in place, so that is reset separately.
    AGroup->setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
}

void TfrmNavigator::ItemClicked(QListWidgetItem* AItem)
{
    if (!AItem || !FDocking || !FDocking->Host())
        return;
    // Selects the item before the trigger, so anything the action does to the selection, such as a
    // call of SetItemSelected, comes last and holds.
    AItem->listWidget()->setCurrentItem(AItem, QItemSelectionModel::ClearAndSelect);
    if (QAction* action = FDocking->Host()->FindAction(AItem->data(ActionRole).toString()))
        action->trigger();
}

// Moves a shared panel into a group, taking it from whatever parent holds it. The group must have
// a layout; a null panel or group is ignored.
void TfrmNavigator::PlacePanel(QWidget* APanel, QWidget* AGroup)
{
    if (!APanel || !AGroup)
        return;
    if (APanel->parentWidget() != AGroup) {
        APanel->setParent(AGroup, Qt::Widget);
        AGroup->layout()->addWidget(APanel);
    }
    // Needed even for a panel that was visible before, because setParent() hides the widget it
    // moves.
    APanel->setVisible(true);
}

void TfrmNavigator::paintEvent(QPaintEvent* AEvent)
{
    QWidget::paintEvent(AEvent);
    // The pages panel may have been taken by the page-switch dock meanwhile; it is moved back
    // after the paint, never during it.
    ICaDockHost* host = FDocking ? FDocking->Host() : nullptr;
    QWidget* pages = host ? host->PagesPanel() : nullptr;
    // FPlacing lets one request wait at a time, however many paints come before it runs.
    if (GetCurOpenedGroupIndex() == 0 && pages && (pages->parentWidget() != grpPages || !pages->isVisible())
        && !FPlacing) {
        FPlacing = true;
        QTimer::singleShot(0, this, [this] {
            FPlacing = false;
            // Checked again because the group or the docking object may have changed between the
            // paint and this call. The host is asked anew for the panel for the same reason.
            if (GetCurOpenedGroupIndex() == 0 && FDocking && FDocking->Host())
                PlacePanel(FDocking->Host()->PagesPanel(), grpPages);
        });
    }
}

// Sets the flag only when it really hides a visible dock, so a dock that was already hidden does
// not count as hidden by the navigator. Needs a bound FDocking with a host, which GroupOpened
// checks first.
void TfrmNavigator::HideComponentSetDock()
{
    if (QDockWidget* dock = FDocking->Host()->FindDock(QStringLiteral("工程构件")); dock && dock->isVisible()) {
        dock->hide();
        FHidComponentSet = true;
    }
}

void TfrmNavigator::ShowDrawingView() { FDocking->ShowFormOnImageDock(FDocking->Host()->DrawingView()); }

// Runs the opening steps of a group, numbered in the order the constructor adds them: pages 0,
// settings 1, drawing 2, results 3. The tool box's -1 for no group falls to the default and does
// nothing.
void TfrmNavigator::GroupOpened(int AIndex)
{
    if (!FDocking || !FDocking->Host())
        return;
    ICaDockHost* host = FDocking->Host();
    TCaDockController* controller = FDocking->Controller();
    switch (AIndex) {
    case 0: {
        QDockWidget* pageSwitch = host->FindDock(QStringLiteral("图纸切换"));
        if (pageSwitch && pageSwitch->isVisible() && controller) {
            // The page-switch dock has to give way before its panel can be shown here: it is set
            // to auto-hide at the right, and hidden outright if it is still visible after that.
            controller->SetDockSite_AutoHide(pageSwitch, Qt::RightDockWidgetArea, true);
            if (pageSwitch->isVisible())
                pageSwitch->hide();
            // The second pass finds the dock hidden, skips this branch and does the normal steps.
            // The test keeps the recursion from repeating while the dock still shows.
            if (!pageSwitch->isVisible())
                GroupOpened(0);
            return;
        }
        PlacePanel(host->PagesPanel(), grpPages);
        HideComponentSetDock();
        ShowDrawingView();
        break;
    }
    case 1:
        // Drops the mark of the last clicked command, so the group opens with nothing selected.
        ClearSelected(rzgrpGCGK);
        HideComponentSetDock();
        ShowDrawingView();
        break;
    case 2: {
        PlacePanel(host->LoopPanel(), rzgrpGCGJ);
        if (controller)
            controller->MinizeRibbonToolBar(false);
        QDockWidget* compSet = host->FindDock(QStringLiteral("工程构件"));
        // An auto-hidden or floating dock is left as it is. Only a docked one is shown, and that
        // is the one place where the flag set by HideComponentSetDock is cleared.
        if (compSet && !(controller && controller->IsAutoHide(compSet)) && !compSet->isFloating()) {
            compSet->setVisible(true);
            FHidComponentSet = false;
        }
        ShowDrawingView();
        break;
    }
    case 3:
        // The results group minimizes the ribbon and the drawing group restores it; the other two
        // leave it as they find it.
        if (controller)
            controller->MinizeRibbonToolBar(true);
        ClearSelected(rzgrpGCJG);
        HideComponentSetDock();
        ShowDrawingView();
        break;
    default:
        break;
    }
}
