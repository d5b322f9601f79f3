#pragma once
// The recent-project pane of the application menu and the quick-access bar's buttons, both
// kept in "History.xml". One instance of each lives as long as the main window.
#include "BusiModel/foundation/unObject.h"
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QPoint;
class QToolBar;
class TCaActionManager;

// Folder (with its trailing separator), project name, ask for the password.
using TPrjDataOpenEvent = std::function<void(const QString& AFolder, const QString& AName, bool AAskPassword)>;

class TCaHistoryPrj : public TObject {
public:
    // AMenu pops up the pane APane, which shows the recent list. Neither is owned.
    void InitData(QMenu* AMenu, QMenu* APane, TPrjDataOpenEvent AOpen);
    // Opens the entry at AIndex of the pane; a vanished main file is dropped from the list.
    void QuickAccessPrj(QObject* Sender, int AIndex);
    // The pane rebuilt from the recent list (empty while NeedShowPrjs is false).
    void RefillPane();

    QMenu* GetMenu() const { return FMenu; }
    QMenu* GetPane() const { return FPane; }
    TPrjDataOpenEvent PrjDataOpen() const { return FPrjDataOpen; }
    bool GetNeedShowPrjs() const { return FNeedShowPrjs; }
    void SetNeedShowPrjs(bool Value) { FNeedShowPrjs = Value; }
    bool GetCanOpen() const { return FCanOpen; }
    void SetCanOpen(bool Value) { FCanOpen = Value; }

    // The folder's name shown for a main file: the part between its last two separators.
    static QString ShownName(const QString& AMainFile);

private:
    TPrjDataOpenEvent FPrjDataOpen;
    QMenu* FMenu = nullptr;
    QMenu* FPane = nullptr;
    bool FNeedShowPrjs = true;
    bool FCanOpen = true;
};

// One button of the quick-access bar as "History.xml" keeps it.
struct TQuickBarItem {
    QString Name;
    QString Caption;
    bool Visible = true;
    bool operator==(const TQuickBarItem&) const = default;
};

// The buttons of QUICKBARLIST in order. False when the file is missing or no readable XML;
// AFound tells whether the element is there.
bool ReadQuickBarItems(const QString& AFile, QList<TQuickBarItem>& AItems, bool& AFound);
// When the file exists and reads: QUICKBARLIST (made when missing) holds exactly AItems; the
// rest of the file is written back unchanged. False when nothing was written.
bool WriteQuickBarItems(const QString& AFile, const QList<TQuickBarItem>& AItems);

class TCaQuickBar : public TObject {
public:
    // The actions by name and the quick-access bar; not owned. The bar's buttons become
    // buttons of their own, so that hiding one hides it on the bar alone.
    void InitData(TCaActionManager* AdxBarMainger, QToolBar* AdxBar);
    // The bar as "History.xml" lists it; a missing file or list keeps the buttons there are.
    void Load();
    // The bar into "History.xml"; nothing without the file.
    void Save();
    QToolBar* GetQuickBar() const { return FQuickBar; }

    // The bar's buttons in order: name of their action, caption, shown.
    QList<TQuickBarItem> Items() const;
    // Shows or hides the button of that action; false when the bar has none.
    bool SetItemVisible(const QString& AName, bool AVisible);

private:
    QAction* AddButton(QAction* ASource, bool AVisible);
    void ShowCustomizeMenu(const QPoint& APos);

    TCaActionManager* FdxBarManager = nullptr;
    QToolBar* FQuickBar = nullptr;
};

// The window's instances, made with its project commands and freed before it goes.
extern std::unique_ptr<TCaHistoryPrj> HistoryPrj;
extern std::unique_ptr<TCaQuickBar> QuickBar;
