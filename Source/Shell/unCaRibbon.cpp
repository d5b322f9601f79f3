/*
 * Builds a ribbon from plain Qt widgets: a top row with the file menu, quick-access bar and
 * document name, then a tab bar over a stack of pages holding captioned groups of buttons. Tab
 * number, stacked page, FPageList and FGroups run in parallel, so one index serves them all and
 * AddTab must extend them together. Buttons carry no logic of their own: they trigger an action
 * and copy its state back whenever it changes.
 */
#include "Shell/unCaRibbon.h"
#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

TCaRibbonButton::TCaRibbonButton(QAction* AAction, const QString& AShownAs, QWidget* AParent)
    : QToolButton(AParent), FAction(AAction), FShownAs(AShownAs)
{
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setObjectName(AAction->objectName());
    // Not the default action: that would put the action's caption back on every change.
    connect(this, &QToolButton::clicked, AAction, &QAction::trigger);
    connect(AAction, &QAction::changed, this, &TCaRibbonButton::SyncWithAction);
    // The changed signal reports later changes only, so the first state is fetched here.
    SyncWithAction();
}

void TCaRibbonButton::SyncWithAction()
{
    // A caption given at creation wins over the action's text and survives its changes; an empty
    // one lets the text follow the action.
    setText(FShownAs.isEmpty() ? FAction->text() : FShownAs);
    setIcon(FAction->icon());
    setToolTip(FAction->toolTip());
    setEnabled(FAction->isEnabled());
    setVisible(FAction->isVisible());
}

TCaRibbonGroup::TCaRibbonGroup(const QString& ACaption, QWidget* AParent) : QWidget(AParent), FCaption(ACaption)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(1);
    FItemRow = new QHBoxLayout;
    FItemRow->setSpacing(1);
    // The stretch gives spare height to the buttons, which keeps the caption at the bottom.
    column->addLayout(FItemRow, 1);
    auto* caption = new QLabel(ACaption, this);
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption);
}

TCaRibbonButton* TCaRibbonGroup::AddItem(QAction* AAction, const QString& AShownAs)
{
    auto* button = new TCaRibbonButton(AAction, AShownAs, this);
    FItemRow->addWidget(button);
    FItems.append(button);
    return button;
}

// The actions go into the menu directly, so it reflects their state without a sync step. The menu
// is a child of the button and goes with it, while the actions keep their owner.
QToolButton* TCaRibbonGroup::AddMenu(const QString& ACaption, const QList<QAction*>& AActions)
{
    auto* button = new QToolButton(this);
    button->setText(ACaption);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* menu = new QMenu(ACaption, button);
    menu->addActions(AActions);
    button->setMenu(menu);
    FItemRow->addWidget(button);
    FItems.append(button);
    return button;
}

// Matches part of the current text and returns the first hit in the order of adding, so "Pipe"
// also finds "Pipe fittings". An empty text matches the first item.
QToolButton* TCaRibbonGroup::FindItemByCaption(const QString& AText) const
{
    for (QToolButton* item : FItems)
        if (item->text().contains(AText))
            return item;
    return nullptr;
}

TCaRibbon::TCaRibbon(QWidget* AParent) : QWidget(AParent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* top = new QHBoxLayout;
    auto* appButton = new QToolButton(this);
    appButton->setObjectName(QStringLiteral("dxbrplctnmn1"));
    appButton->setText(QStringLiteral("文件"));
    appButton->setPopupMode(QToolButton::InstantPopup);
    FAppMenu = new QMenu(appButton);
    appButton->setMenu(FAppMenu);
    FRecentPane = new QMenu(QStringLiteral("最近打开"), FAppMenu);
    top->addWidget(appButton);
    FQuickAccess = new QToolBar(QStringLiteral("快捷菜单"), this);
    FQuickAccess->setObjectName(QStringLiteral("快捷菜单"));
    top->addWidget(FQuickAccess);
    FDocName = new QLabel(this);
    FDocName->setAlignment(Qt::AlignCenter);
    top->addWidget(FDocName, 1);
    column->addLayout(top);
    CreateFrameSeparator(column);

    FTabs = new QTabBar(this);
    FTabs->setDrawBase(false);
    column->addWidget(FTabs);
    FPages = new QStackedWidget(this);
    column->addWidget(FPages);
    // Works because the two indexes agree: choosing tab 2 shows page 2.
    connect(FTabs, &QTabBar::currentChanged, FPages, &QStackedWidget::setCurrentIndex);
    // A tab the user clicks brings the groups back: a ribbon with only its tab row left must
    // not leave the commands out of reach.
    connect(FTabs, &QTabBar::tabBarClicked, this, [this](int ATab) {
        // Qt reports a click beside the tabs as -1, which must not bring the groups back.
        if (ATab >= 0 && FMinimized)
            SetMinimized(false);
    });
}

int TCaRibbon::AddTab(const QString& ACaption)
{
    // A page wider than the window scrolls rather than squeezing its buttons.
    auto* scroller = new QScrollArea(FPages);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QFrame(scroller);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(2, 2, 2, 2);
    // This stretch stays last in the row and pushes the groups to the left; AddGroup relies on it
    // being there.
    row->addStretch(1);
    scroller->setWidget(page);
    FPages->addWidget(scroller);
    FPageList.append(page);
    FGroups.emplace_back();
    // The tab comes last: adding the first one makes it current and signals at once, and by then
    // its page must be in the stack.
    return FTabs->addTab(ACaption);
}

// ATab must come from AddTab, as it is used unchecked as an index.
TCaRibbonGroup* TCaRibbon::AddGroup(int ATab, const QString& ACaption)
{
    QWidget* page = FPageList[ATab];
    auto* row = static_cast<QHBoxLayout*>(page->layout());
    auto* group = new TCaRibbonGroup(ACaption, page);
    // Before the closing stretch, after a separator from the previous group.
    if (!FGroups[ATab].isEmpty()) {
        auto* line = new QFrame(page);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        // The stretch is the last item, so count - 1 is the place before it. With one group the
        // row counts 2: the line goes in at 1, then the new group at 2, and the stretch moves to
        // 3.
        row->insertWidget(row->count() - 1, line);
    }
    row->insertWidget(row->count() - 1, group);
    FGroups[ATab].append(group);
    return group;
}

int TCaRibbon::TabCount() const { return FTabs->count(); }
QString TCaRibbon::TabCaption(int ATab) const { return FTabs->tabText(ATab); }

int TCaRibbon::TabIndexOf(const QString& ACaption) const
{
    for (int i = 0; i < FTabs->count(); ++i)
        if (FTabs->tabText(i) == ACaption)
            return i;
    return -1;
}

bool TCaRibbon::IsTabVisible(int ATab) const { return FTabs->isTabVisible(ATab); }

// An unknown index is ignored, so the -1 of TabIndexOf can be passed straight in.
void TCaRibbon::SetTabVisible(int ATab, bool AVisible)
{
    if (ATab < 0 || ATab >= FTabs->count())
        return;
    FTabs->setTabVisible(ATab, AVisible);
}

int TCaRibbon::ActiveTab() const { return FTabs->currentIndex(); }

void TCaRibbon::SetActiveTab(int ATab)
{
    if (ATab >= 0 && ATab < FTabs->count())
        FTabs->setCurrentIndex(ATab);
}

// An index out of range gives an empty list, which callers can loop over without a check.
QList<TCaRibbonGroup*> TCaRibbon::Groups(int ATab) const
{
    return ATab >= 0 && ATab < int(FGroups.size()) ? FGroups[ATab] : QList<TCaRibbonGroup*>();
}

// A negative ATab searches the tabs from left to right, and the first group with exactly that
// caption wins. Groups sharing a caption on several tabs need the tab given.
TCaRibbonGroup* TCaRibbon::FindGroup(const QString& ACaption, int ATab) const
{
    for (int tab = 0; tab < int(FGroups.size()); ++tab) {
        if (ATab >= 0 && tab != ATab)
            continue;
        for (TCaRibbonGroup* group : FGroups[tab])
            if (group->Caption() == ACaption)
                return group;
    }
    return nullptr;
}

// With a negative ATab this changes the first match alone, not the groups of that caption on other
// tabs.
bool TCaRibbon::SetGroupVisible(const QString& ACaption, bool AVisible, int ATab)
{
    TCaRibbonGroup* group = FindGroup(ACaption, ATab);
    if (!group)
        return false;
    group->setVisible(AVisible);
    return true;
}

void TCaRibbon::SetMinimized(bool Value)
{
    FMinimized = Value;
    // Hiding the stack leaves the tab row in place, where a click on a tab undoes the minimizing.
    FPages->setVisible(!Value);
}

void TCaRibbon::SetDocumentName(const QString& AName) { FDocName->setText(AName); }
QString TCaRibbon::DocumentName() const { return FDocName->text(); }
