#pragma once
// The window's ribbon: a row of tabs, each a page of captioned groups of tool buttons, with
// the application menu, the quick-access bar and the document name above the tabs. Buttons
// follow their action's enabled and visible states but may show a caption of their own.
#include <QToolButton>
#include <QWidget>
#include <vector>

class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QVBoxLayout;
class TCaRibbonColorScheme;

// A button for one action; its caption is the action's text unless it was given one.
class TCaRibbonButton : public QToolButton {
    Q_OBJECT
public:
    TCaRibbonButton(QAction* AAction, const QString& AShownAs, QWidget* AParent);
    QAction* Action() const { return FAction; }
    QString ShownAs() const { return FShownAs; }

private:
    void SyncWithAction();

    QAction* FAction;
    QString FShownAs;
};

class TCaRibbonGroup : public QWidget {
    Q_OBJECT
public:
    TCaRibbonGroup(const QString& ACaption, QWidget* AParent);
    QString Caption() const { return FCaption; }
    TCaRibbonButton* AddItem(QAction* AAction, const QString& AShownAs = QString());
    // A drop-down button of the given caption holding the actions.
    QToolButton* AddMenu(const QString& ACaption, const QList<QAction*>& AActions);
    // The group's buttons in their order (menus included).
    QList<QToolButton*> Items() const { return FItems; }
    // The first item whose caption contains the text; none when none.
    QToolButton* FindItemByCaption(const QString& AText) const;

private:
    QString FCaption;
    QHBoxLayout* FItemRow;
    QList<QToolButton*> FItems;
};

class TCaRibbon : public QWidget {
    Q_OBJECT
public:
    explicit TCaRibbon(QWidget* AParent = nullptr);

    int AddTab(const QString& ACaption);
    TCaRibbonGroup* AddGroup(int ATab, const QString& ACaption);
    int TabCount() const;
    QString TabCaption(int ATab) const;
    // -1 for no tab of that caption.
    int TabIndexOf(const QString& ACaption) const;
    bool IsTabVisible(int ATab) const;
    void SetTabVisible(int ATab, bool AVisible);
    int ActiveTab() const;
    void SetActiveTab(int ATab);
    QList<TCaRibbonGroup*> Groups(int ATab) const;
    // The first group of that caption (in the tab, or in any tab for -1); none when none.
    TCaRibbonGroup* FindGroup(const QString& ACaption, int ATab = -1) const;
    // False when there is no such group.
    bool SetGroupVisible(const QString& ACaption, bool AVisible, int ATab = -1);
    // Only the row of tabs stays shown.
    void SetMinimized(bool Value);
    bool IsMinimized() const { return FMinimized; }

    QMenu* ApplicationMenu() const { return FAppMenu; }
    // The application menu's pane of recently opened projects.
    QMenu* RecentPane() const { return FRecentPane; }
    QToolBar* QuickAccessBar() const { return FQuickAccess; }
    void SetDocumentName(const QString& AName);
    QString DocumentName() const;

    // --- Colour scheme (unCaRibbonColors.cpp): none keeps the desktop's colours.
    void SetColorScheme(const TCaRibbonColorScheme* AScheme);
    const TCaRibbonColorScheme* ColorScheme() const { return FColorScheme; }
    // The line between the top frame area and the tabs.
    QWidget* FrameSeparator() const { return FFrameSeparator; }

private:
    void CreateFrameSeparator(QVBoxLayout* AColumn);
    const TCaRibbonColorScheme* FColorScheme = nullptr;
    QWidget* FFrameSeparator = nullptr;
    QWidget* FTopFrame = nullptr;

private:
    QTabBar* FTabs;
    QStackedWidget* FPages;
    QMenu* FAppMenu;
    QMenu* FRecentPane;
    QToolBar* FQuickAccess;
    QLabel* FDocName;
    QList<QWidget*> FPageList;
    std::vector<QList<TCaRibbonGroup*>> FGroups;
    bool FMinimized = false;
};
