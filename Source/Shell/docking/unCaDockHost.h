#pragma once
// What the docking code needs of the main window and its ribbon. The main window implements
// both; tests stand in a plain QMainWindow.
#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QString>

// The ribbon: its tab row stays, its groups of tools can be shown or hidden.
struct ICaDockRibbon {
    virtual ~ICaDockRibbon() = default;
    virtual void SetGroupsVisible(bool AVisible) = 0;
    virtual bool GroupsVisible() const = 0;
};

// The main window as the docking code sees it. Docks are found by their captions ("图纸切换"),
// actions by their object names ("actSubTotal").
struct ICaDockHost {
    virtual ~ICaDockHost() = default;
    virtual QMainWindow* DockWindow() const = 0;
    virtual QAction* FindAction(const QString& AName) const
    {
        return DockWindow() ? DockWindow()->findChild<QAction*>(AName) : nullptr;
    }
    virtual QDockWidget* FindDock(const QString& ACaption) const
    {
        if (DockWindow())
            for (QDockWidget* dock : DockWindow()->findChildren<QDockWidget*>())
                if (dock->windowTitle() == ACaption)
                    return dock;
        return nullptr;
    }
    // The pages panel, the system-number panel and the drawing view; nullptr while missing.
    virtual QWidget* PagesPanel() const = 0;
    virtual QWidget* LoopPanel() const = 0;
    virtual QWidget* DrawingView() const = 0;
    // The three panels that keep grid states: each loads its saved state.
    virtual void LoadGridStates() {}
    // Hides the principle-image panel's text search window when it is visible.
    virtual void HidePrincipleTextSearch() {}
};
