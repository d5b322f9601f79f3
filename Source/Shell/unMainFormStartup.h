/*
 * Adapts the ribbon and the main window to the interfaces ICaDockRibbon and ICaDockHost, so that
 * docking code can work through those alone. Forward declarations are enough here, as both
 * adapters hold plain pointers.
 */
#pragma once
// What the main window hands the docking code: its ribbon and itself as the dock host.
#include "Shell/docking/unCaDockHost.h"

class TfrmMain;
class TCaRibbon;

class TCaShellDockRibbon : public ICaDockRibbon {
public:
    explicit TCaShellDockRibbon(TCaRibbon* ARibbon) : FRibbon(ARibbon) { }
    void SetGroupsVisible(bool AVisible) override;
    bool GroupsVisible() const override;

private:
    // Borrowed: destroying the adapter does not delete the ribbon.
    TCaRibbon* FRibbon;
};

class TCaMainDockHost : public ICaDockHost {
public:
    explicit TCaMainDockHost(TfrmMain* AWindow) : FWindow(AWindow) { }
    QMainWindow* DockWindow() const override;
    QAction* FindAction(const QString& AName) const override;
    QDockWidget* FindDock(const QString& ACaption) const override;
    QWidget* PagesPanel() const override;
    QWidget* LoopPanel() const override;
    QWidget* DrawingView() const override;
    void LoadGridStates() override;
    void HidePrincipleTextSearch() override;

private:
    // Borrowed in the same way as the ribbon above.
    TfrmMain* FWindow;
};
