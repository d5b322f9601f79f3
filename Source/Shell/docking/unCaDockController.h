#pragma once
// Swaps the form shown on the drawing board, collapses docks to buttons on an edge strip of
// the window (auto-hide) and shows or hides the ribbon's groups.
//
// An auto-hidden dock floats hidden; its button sits on the strip of its side. Pointing at
// the button slides the dock over the window at that side; once the pointer has left both,
// the dock hides again. saveState() sees such a dock as a hidden floating one, so the list of
// auto-hidden docks travels beside it in the layout file.
#include "Shell/docking/unCaDockLayoutFile.h"
#include <QDockWidget>
#include <QHash>
#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QPropertyAnimation;
class QToolBar;
class QToolButton;
struct ICaDockRibbon;

enum TAlign : quint8 { alNone, alTop, alBottom, alLeft, alRight, alClient };

// Puts AForm into ADock: nothing for a nullptr form; a form (or one of the same object name)
// already there is only made visible; else it is embedded without frame or caption with the
// given alignment and shown when AShow is set.
void DockFormInto(QWidget* AForm, QDockWidget* ADock, TAlign AAlign, bool AShow);

using TOnAfterFormDocked = std::function<void(QWidget* AForm)>;

class TCaDockController : public QObject {
    Q_OBJECT
public:
    explicit TCaDockController(QObject* AParent = nullptr);
    ~TCaDockController() override;

    void InitData(ICaDockRibbon* ARibbon, QMainWindow* ADockingManager, QWidget* ADockingSite, QDockWidget* ADock);
    void MinizeRibbonToolBar(bool AMinized);
    // AOrientation: Qt::LeftDockWidgetArea or Qt::RightDockWidgetArea (others act as right).
    // Not immediately: the dock stays slid out until the pointer leaves it.
    void SetDockSite_AutoHide(QDockWidget* ADock, Qt::DockWidgetArea AOrientation, bool AImmediately);
    // Docks it back where it was and shows it; nothing when it is not auto-hidden.
    void ClearAutoHide(QDockWidget* ADock);
    bool IsAutoHide(const QDockWidget* ADock) const;
    Qt::DockWidgetArea AutoHideSide(const QDockWidget* ADock) const;
    void ShowFormOnDock(QWidget* AForm);

    TOnAfterFormDocked OnAfterFormDocked;
    // Asked for the side of every dock put into auto-hide; answers the side to use.
    std::function<Qt::DockWidgetArea(QDockWidget*, Qt::DockWidgetArea)> OnGetAutoHideSide;

    // The edge panel of an auto-hidden dock: slid over the window, or hidden again.
    void SlideOut(QDockWidget* ADock);
    void SlideIn(QDockWidget* ADock);
    bool IsSlidOut(const QDockWidget* ADock) const;
    // Hides a slid-out dock once the pointer is over neither it nor its button (the timer
    // calls this; no popup of the dock open).
    void CheckPointer();
    QToolBar* EdgeStrip(Qt::DockWidgetArea ASide) const;
    // How long a dock takes to slide out, in milliseconds; 0 shows it at once.
    int SlideDuration() const { return FSlideDuration; }
    void SetSlideDuration(int AMilliseconds) { FSlideDuration = AMilliseconds; }
    QToolButton* AutoHideButton(const QDockWidget* ADock) const;

    // The arrangement of the window's docks, and back. RestoreDockLayout answers false and
    // changes nothing when the state does not fit the window. Saving slides in a slid-out dock.
    // A maximised window keeps its size unless AWithGeometry asks for the saved one.
    TCaDockLayoutData SaveDockLayout();
    bool RestoreDockLayout(const TCaDockLayoutData& AData, bool AWithGeometry = false);
    // File forms; a damaged or missing file restores nothing and answers false.
    bool SaveLayoutToFile(const QString& AFileName);
    bool LoadLayoutFromFile(const QString& AFileName, bool AWithGeometry = false);

    ICaDockRibbon* Ribbon() const { return FRibbon; }
    QMainWindow* DockingManager() const { return FDockingManager; }
    QDockWidget* Dock() const { return FDock; }

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    struct TAutoHide {
        QPointer<QDockWidget> Dock;
        Qt::DockWidgetArea Side = Qt::RightDockWidgetArea;
        QPointer<QToolButton> Button;
        int Width = 0;
        bool SlidOut = false;
        QPointer<QPropertyAnimation> Slide;
    };
    QToolBar* StripFor(Qt::DockWidgetArea ASide);
    void UpdateStrips();
    void ClearAllAutoHide();
    // Forgets the dock's auto-hide and removes its button; false when it was not auto-hidden.
    bool DropAutoHide(const QDockWidget* ADock);

    ICaDockRibbon* FRibbon = nullptr;
    QPointer<QMainWindow> FDockingManager;
    QPointer<QWidget> FDockingSite;
    QPointer<QDockWidget> FDock;
    QHash<const QDockWidget*, TAutoHide> FAutoHide;
    QHash<const QDockWidget*, bool> FWatched; // docks whose destruction is watched
    QPointer<QToolBar> FLeftStrip;
    QPointer<QToolBar> FRightStrip;
    QTimer FPointerTimer;
    int FSlideDuration = 120;
};
