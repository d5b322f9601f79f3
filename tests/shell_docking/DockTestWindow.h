/*
 * Builds a QMainWindow that is its own docking host, so that the controller, the navigator and the
 * main docking logic run on real Qt docks. The constructor works in a fixed order: ribbon and
 * docks, then actions, panels and navigator, then the controller, then the main docking object
 * with its dock events, and last the auto-hidden docks. Tests act through the controller and the
 * docking object and find docks by object name. Calls back into the host return the window's own
 * panels or raise counters that tests read. The destructor releases the docking objects and panels
 * before Qt deletes the window's children.
 */
#pragma once
// A plain main window with the sixteen docks of the program (object names and captions as the
// real window has them), the navigator, a ribbon stand-in and the actions the navigator binds.
#include "Shell/docking/fmNavigator.h"
#include "Shell/docking/unCaDockController.h"
#include "Shell/docking/unCaDockHost.h"
#include "Shell/docking/unCaMainDocking.h"

#include <QAction>
#include <QDockWidget>
#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QTabBar>
#include <QVBoxLayout>
#include <memory>

class TfrmCompSubtotal : public QLabel {
    Q_OBJECT
public:
    TfrmCompSubtotal() : QLabel(QStringLiteral("构件小计")) { setObjectName(QStringLiteral("frmCompSubtotal")); }
};
class TfrmImage : public QLabel {
    Q_OBJECT
public:
    TfrmImage() : QLabel(QStringLiteral("图纸")) { setObjectName(QStringLiteral("frmImage")); }
};

// Stands in for the ribbon behind the ICaDockRibbon interface: the tab bar stays while the groups
// label below it is shown or hidden.
class TTestRibbon : public QWidget, public ICaDockRibbon {
public:
    explicit TTestRibbon(QWidget* AParent) : QWidget(AParent)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        Tabs = new QTabBar(this);
        for (const char16_t* t : {u"首页", u"工程", u"图纸", u"视图"})
            Tabs->addTab(QString::fromUtf16(t));
        Groups = new QLabel(QStringLiteral("工程设置 | 工程数据 | 自动计算"), this);
        Groups->setMinimumHeight(40);
        layout->addWidget(Tabs);
        layout->addWidget(Groups);
    }
    void SetGroupsVisible(bool AVisible) override { Groups->setVisible(AVisible); }
    // Asks whether the label was hidden explicitly. isVisible() would also be false while the
    // window itself is not shown yet, as during the window's constructor.
    bool GroupsVisible() const override { return !Groups->isHidden(); }
    QTabBar* Tabs;
    QLabel* Groups;
};

// One row of the dock table. The name is plain ASCII and becomes the object name that D() looks
// up; the caption is UTF-16 and serves as both the dock's title and its content text.
struct TDockDef {
    const char* Name;
    const char16_t* Caption;
    Qt::DockWidgetArea Area;
};
// Fifteen rows; ImageDock is created separately and makes the sixteenth. The constructor adds the
// docks in this order, so moving a row can change where a dock lands within its area.
inline constexpr TDockDef DockDefs[] = {
    {"PagesDock", u"图纸", Qt::LeftDockWidgetArea},
    {"BookmarksDock", u"书签", Qt::RightDockWidgetArea},
    {"OverviewDock", u"缩略图", Qt::RightDockWidgetArea},
    {"PageSwitchDock", u"图纸切换", Qt::RightDockWidgetArea},
    {"EstimatingDock", u"构件表", Qt::BottomDockWidgetArea},
    {"ShapePropertiesDock", u"图形属性", Qt::RightDockWidgetArea},
    {"ComponentStoreDock", u"构件库", Qt::RightDockWidgetArea},
    {"LoopDock", u"系统编号", Qt::LeftDockWidgetArea},
    {"CompSummaryListDock", u"构件汇总", Qt::BottomDockWidgetArea},
    {"ComponentSetDock", u"工程构件", Qt::LeftDockWidgetArea},
    {"CompSetPropDock", u"构件输入参数", Qt::LeftDockWidgetArea},
    {"PrjQDDEDock", u"工程清单定额", Qt::BottomDockWidgetArea},
    {"CompSubTotalDock", u"构件小计", Qt::BottomDockWidgetArea},
    {"PrincipleImageDock", u"图纸查看", Qt::RightDockWidgetArea},
    {"NavigatorDock", u"导航栏", Qt::LeftDockWidgetArea},
};

// QMainWindow stays the first base because Qt's meta-object compiler expects the QObject base
// first.
class TDockTestWindow : public QMainWindow, public ICaDockHost {
    Q_OBJECT
public:
    TDockTestWindow()
    {
        setObjectName(QStringLiteral("frmMain"));
        resize(1000, 700);
        Ribbon = new TTestRibbon(this);
        setMenuWidget(Ribbon);
        // The drawing board fills the middle, as the docking site's centre.
        ImageDock = new QDockWidget(QStringLiteral("图板"), this);
        ImageDock->setObjectName(QStringLiteral("ImageDock"));
        // Removes the user's means to close, move or float the board. Code can still float it with
        // setFloating(), which the tests rely on.
        ImageDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
        setCentralWidget(new QWidget(this));
        // With the central widget hidden, the docks share the whole middle and the board in the
        // top area can fill it.
        centralWidget()->hide();
        addDockWidget(Qt::TopDockWidgetArea, ImageDock);
        for (const TDockDef& d : DockDefs) {
            auto* dock = new QDockWidget(QString::fromUtf16(d.Caption), this);
            dock->setObjectName(QString::fromLatin1(d.Name));
            auto* content = new QLabel(QString::fromUtf16(d.Caption), dock);
            // Names the content after its dock, for example "PagesDock_Host".
            content->setObjectName(QString::fromLatin1(d.Name) + QStringLiteral("_Host"));
            // Gives the content a layout, without margins, so that a panel put into it later can
            // fill the dock.
            content->setLayout(new QVBoxLayout);
            content->layout()->setContentsMargins(0, 0, 0, 0);
            dock->setWidget(content);
            addDockWidget(d.Area, dock);
        }
        // Arranged as the program starts: the side areas take the full height, so that the
        // drawing board fills the middle; the empty and the optional docks are hidden.
        setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
        setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
        setCorner(Qt::TopRightCorner, Qt::RightDockWidgetArea);
        setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
        // Both docks were added to the left area; this stacks them as tabs in one place instead of
        // one above the other.
        tabifyDockWidget(D("ComponentSetDock"), D("NavigatorDock"));
        tabifyDockWidget(D("EstimatingDock"), D("CompSummaryListDock"));
        for (const char* name : {"PagesDock", "ShapePropertiesDock", "ComponentStoreDock", "LoopDock",
                                 "CompSummaryListDock", "CompSetPropDock", "PrjQDDEDock", "CompSubTotalDock"})
            D(name)->hide();
        resizeDocks({D("ComponentSetDock")}, {240}, Qt::Horizontal);
        resizeDocks({ImageDock}, {500}, Qt::Vertical);
        for (const char* name : {"actProjectSummary", "actStairTools", "actPrjComputeRule", "actProjectPrec",
                                 "actPipeFromLead", "actSetMainEquip", "actSubTotal", "actFrmSumCompList",
                                 "actFrmPrjQDDE"}) {
            // The object name is what makes the action findable; the window is the parent, so the
            // actions go with it.
            auto* action = new QAction(QString::fromLatin1(name), this);
            action->setObjectName(QString::fromLatin1(name));
            // Copying the pointer is enough: it refers to a string literal, which outlives the
            // loop and the window. Triggered keeps the names in the order the actions fire.
            connect(action, &QAction::triggered, this, [this, name] { Triggered.append(QString::fromLatin1(name)); });
        }
        // Created without a parent and owned here, although the docking code later places the
        // panel inside a dock or the navigator.
        Pages = std::make_unique<QLabel>(QStringLiteral("图纸列表"));
        Pages->setObjectName(QStringLiteral("frmPages"));
        Loop = std::make_unique<QLabel>(QStringLiteral("系统编号列表"));
        Loop->setObjectName(QStringLiteral("frmLoop"));
        View = new TfrmImage;
        Navigator = new TfrmNavigator;
        // The navigator is in its dock before the controller and the docking object are set up.
        DockFormInto(Navigator, D("NavigatorDock"), alClient, true);
        Controller = std::make_unique<TCaDockController>();
        Controller->InitData(Ribbon, this, this, ImageDock);
        // The tests look at where a dock ends up; one test watches it slide.
        Controller->SetSlideDuration(0);
        // Takes a plain pointer to the controller, so it must be created after it and destroyed
        // before it.
        Docking = std::make_unique<TCaMainDocking>(this, Controller.get(), Navigator);
        // Installed before the docks are auto-hidden below, so the handlers are already in place
        // for those calls.
        Docking->InstallDockEvents();
        Docking->ShowFormOnImageDock(View);
        // As the program arranges its docks at start.
        for (const char* name : {"BookmarksDock", "PrincipleImageDock", "OverviewDock", "PageSwitchDock"})
            Controller->SetDockSite_AutoHide(D(name), Qt::RightDockWidgetArea, true);
    }
    ~TDockTestWindow() override
    {
        // The panels may sit in a dock or the navigator; they go before the window's children.
        Docking.reset();
        // Second in the order, since the docking object released just above still pointed at it.
        Controller.reset();
        // Deleting a widget takes it out of its parent's list of children, so the dock or
        // navigator that holds the panel will not delete it a second time. The same goes for the
        // loop panel.
        Pages.reset();
        Loop.reset();
    }

    // The interface method is const but hands out a window that callers change; the cast holds as
    // long as the window object itself is not const.
    QMainWindow* DockWindow() const override { return const_cast<TDockTestWindow*>(this); }
    QWidget* PagesPanel() const override { return Pages.get(); }
    QWidget* LoopPanel() const override { return Loop.get(); }
    QWidget* DrawingView() const override { return View; }
    void LoadGridStates() override { ++GridStateLoads; }
    void HidePrincipleTextSearch() override { ++TextSearchHides; }
    // Searches all descendants, so a floating dock is found as well. An unknown name gives null,
    // and callers use the result unchecked, so names must match the table exactly.
    QDockWidget* D(const char* AName) const { return findChild<QDockWidget*>(QString::fromLatin1(AName)); }

    TTestRibbon* Ribbon;
    QDockWidget* ImageDock;
    std::unique_ptr<QLabel> Pages;
    std::unique_ptr<QLabel> Loop;
    TfrmImage* View;
    TfrmNavigator* Navigator;
    std::unique_ptr<TCaDockController> Controller;
    std::unique_ptr<TCaMainDocking> Docking;
    QStringList Triggered;
    // Counts the host calls, so a test can tell that grid states were loaded without any real
    // grids.
    int GridStateLoads = 0;
    int TextSearchHides = 0;
};
