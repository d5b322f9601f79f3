/*
 * Picks the layout file the main window's docks get at start and on reset, saves their arrangement
 * at close and reacts to events of single docks. RestoreLayoutAtShow applies the start layout or a
 * preset, then the last saved arrangement, and loads the grid states, as far as two settings
 * allow. Loads go through LoadLayoutFile, whose FLoadingLayout flag keeps eventFilter from taking
 * their resizes for the user's. Marks in the version file tell whether stored layouts and grid
 * states are outdated and must be deleted first.
 */
#include "Shell/docking/unCaMainDocking.h"

#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "Platform/unMonitors.h"
#include "Shell/docking/fmNavigator.h"
#include "Shell/docking/unCaDockController.h"
#include "Shell/docking/unCaDockHost.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDockWidget>
#include <QDomDocument>
#include <QEvent>
#include <QFile>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QCoreApplication>
#include <QMainWindow>
#include <QScreen>
#include <cstdlib>

// One value for the whole process, handed out by reference so that callers can assign to it.
QString& CurrentLayoutName()
{
    static QString name;
    return name;
}

// Empty when the content of the current layout equals no preset.
QByteArray& CurrentLayoutDigest()
{
    static QByteArray digest;
    return digest;
}

namespace docking {
QString StartLayoutFile() { return SysDataPath() + CaConsts::OriginalDockingFile; }
// SaveLayoutAtClose writes this file and RestoreLayoutAtShow reads it back; the start layout is a
// file of its own that saving at close does not touch.
QString LastLayoutFile() { return SysDataPath() + QStringLiteral("Docking.cfg"); }
QString LayoutRootFolder() { return SysDataPath() + QStringLiteral("布局文件/"); }
QString SystemLayoutFolder() { return LayoutRootFolder() + SystemLayoutDir; }
QString UserLayoutFolder() { return LayoutRootFolder() + UserLayoutDir; }
QString VersionFile() { return SysDataPath() + CaConsts::UserInterfaceVerFile; }
QString GridStateFolder() { return SysDataPath() + QStringLiteral("窗体控件数据/"); }
}

namespace {
const QString RootElement = QStringLiteral("Root");
const QString DockingVerElement = QStringLiteral("DockingVer");
const QString FormUIVerElement = QStringLiteral("FormUIVer");
const QString DefLayoutAttr = QStringLiteral("DefLayout");
const QString VerAttr = QStringLiteral("Ver");

// An empty result means the file could not be read; a readable file of no bytes still has a
// digest.
QByteArray FileDigest(const QString& AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file))
        return {};
    return hash.result();
}

// Every preset whose content equals the file's, in folder and then file name order.
QStringList MatchingPresets(const QString& AFileName)
{
    QStringList result;
    const QByteArray digest = FileDigest(AFileName);
    // Without this an unreadable file would match each unreadable preset, as both digests are
    // empty.
    if (digest.isEmpty())
        return result;
    const QDir root(docking::LayoutRootFolder());
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir dir(root.filePath(folder));
        for (const QString& file : dir.entryList({QStringLiteral("*.cfg")}, QDir::Files, QDir::Name))
            if (FileDigest(dir.filePath(file)) == digest)
                result.append(file);
    }
    return result;
}

void SaveVersionDocument(QDomDocument& ADoc)
{
    // The writer puts its own declaration in front.
    for (QDomNode n = ADoc.firstChild(); !n.isNull();) {
        // Fetched before the removal, since a removed node has no sibling to go on from.
        const QDomNode next = n.nextSibling();
        if (n.isProcessingInstruction())
            ADoc.removeChild(n);
        n = next;
    }
    SaveXMLTextGB2312(ADoc.toString(2), docking::VersionFile());
}
}

TCaMainDocking::TCaMainDocking(ICaDockHost* AHost, TCaDockController* AController, TfrmNavigator* ANavigator,
                               QObject* AParent)
    : QObject(AParent), FHost(AHost), FController(AController), FNavigator(ANavigator)
{
    if (FNavigator)
        FNavigator->InitData(this);
}

// Searches by caption on each call, so the answer is nullptr once the dock is gone or its title
// has changed.
QDockWidget* TCaMainDocking::Dock(const char16_t* ACaption) const
{
    return FHost ? FHost->FindDock(QString::fromUtf16(ACaption)) : nullptr;
}

// The side callback looks the docks up whenever it is asked, but the event filters go to the docks
// found now, so these must exist with their captions before this call.
void TCaMainDocking::InstallDockEvents()
{
    if (FController)
        FController->OnGetAutoHideSide = [this](QDockWidget* ADock, Qt::DockWidgetArea ASide) {
            // These four go to the right edge whatever side was asked for, a side read from a
            // layout file included.
            for (const char16_t* name : {u"书签", u"缩略图", u"图纸切换", u"图纸查看"})
                if (ADock && ADock == Dock(name))
                    return Qt::RightDockWidgetArea;
            return ASide;
        };
    if (QDockWidget* dock = Dock(u"图纸切换"))
        dock->installEventFilter(this);
    if (QDockWidget* dock = Dock(u"图纸查看"))
        dock->installEventFilter(this);
}

bool TCaMainDocking::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // Only a dock the user sees counts, not the resizes a layout load makes on its way.
    if (AEvent->type() == QEvent::Resize && AWatched == Dock(u"图纸切换") && !FLoadingLayout
        && static_cast<QWidget*>(AWatched)->isVisible()) {
        const QDockWidget* navigator = Dock(u"导航栏");
        if (navigator && navigator->isVisible() && FNavigator) {
            if (FNavigator->GetCurOpenedGroupIndex() == 0)
                FNavigator->OpenGroup(2);
            auto* pageSwitch = static_cast<QDockWidget*>(AWatched);
            // FHost needs no check here: without it Dock could not have found the watched dock.
            // The panel is moved only when it sits elsewhere, since dragging an edge brings many
            // resizes.
            QWidget* pages = FHost->PagesPanel();
            if (pages && (!pageSwitch->widget() || pages->parentWidget() != pageSwitch->widget()))
                DockFormInto(pages, pageSwitch, alClient, true);
        }
    } else if (AEvent->type() == QEvent::Close && AWatched == Dock(u"图纸查看")) {
        FHost->HidePrincipleTextSearch();
    }
    return QObject::eventFilter(AWatched, AEvent);
}

void TCaMainDocking::RestoreLayoutAtShow()
{
    // Runs on each way out, the early returns and a caught exception included.
    const auto fill = qScopeGuard([this] { FillScreen(); });
    try {
        TCaStbFile stb;
        if (stb.ReadFromXMLFile(SysDataPath() + CaConsts::SysStbFileName) != 0)
            return;
        const TCaStbRecordSet* table = stb.TableByName(CaConsts::SysDefCode);
        if (!table)
            return;
        // A property the table does not have counts as off.
        const auto isOn = [table](const QString& AName) {
            QVariant value;
            return table->GetProp(AName, value) >= 0 && value.toString() == QStringLiteral("是");
        };
        // The order matters. LoadDockLayout applies the base arrangement and may delete an
        // outdated last layout; the next call then finds no file and changes nothing. Otherwise
        // the last arrangement replaces the base, window geometry included.
        if (isOn(QStringLiteral("LoadLayout"))) {
            LoadDockLayout();
            LoadLayoutFile(docking::LastLayoutFile(), true);
        }
        if (isOn(QStringLiteral("LoadFormUI")))
            LoadGridLayouts();
    } catch (...) {
        // A layout that cannot be restored leaves the window as it was built.
    }
}

void TCaMainDocking::SaveLayoutAtClose()
{
    if (!FController || !FController->DockingManager())
        return;
    // The next start opens on the pages group, where the dock that group hid is shown.
    if (FNavigator && FNavigator->HidComponentSetDock())
        if (QDockWidget* dock = Dock(u"工程构件"))
            dock->show();
    (void)SaveLayoutFile(docking::LastLayoutFile());
}

void TCaMainDocking::FillScreen()
{
    // A maximised window is as large as its screen even where no window manager makes it so.
    QMainWindow* window = FController ? FController->DockingManager() : nullptr;
    if (!window || !window->isMaximized() || !window->screen())
        return;
    // The available area leaves out taskbars and the like, so a maximised window does not cover
    // them.
    const QRect screen = window->screen()->availableGeometry();
    if (window->geometry() != screen)
        window->setGeometry(screen);
}

void TCaMainDocking::LoadDockLayout()
{
    const QString mark = ReadDockingVer();
    // With no mark, or one below LayoutMark, both files go, and on a single monitor RestoreLayout
    // then copies a preset afresh. Writing the new mark lets the next start keep its files.
    if (mark.isEmpty() || CompareVersionText(mark, docking::LayoutMark) < 0) {
        QFile::remove(docking::StartLayoutFile());
        QFile::remove(docking::LastLayoutFile());
        WriteDockingVer();
    }
    RestoreLayout();
}

void TCaMainDocking::LoadGridLayouts()
{
    const QString mark = ReadFormUIVer();
    // The same rule as for the layouts, with a mark of its own: outdated grid states are deleted
    // before the panels are asked to load theirs.
    if (mark.isEmpty() || CompareVersionText(mark, docking::FormUIMark) < 0) {
        (void)RemoveFolderTree(docking::GridStateFolder());
        WriteFormUIVer();
    }
    if (FHost)
        FHost->LoadGridStates();
}

void TCaMainDocking::RestoreLayout()
{
    // With more than one monitor the start file is neither read nor created here.
    if (platform::MonitorCount() > 1) {
        DualScreenLayout();
        return;
    }
    const QString start = docking::StartLayoutFile();
    if (QFileInfo::exists(start)) {
        LoadLayoutFile(start);
        // The start file has a fixed name that does not tell which preset it holds, so the name
        // comes from the version file.
        CurrentLayoutName() = ReadDefLayout();
        CurrentLayoutDigest() = MatchingLayoutDigest(start);
        SetNavigateGroupOpenIndex(0);
        return;
    }
    const QSize size = platform::PrimaryScreenSize();
    // A primary screen of 1920 by 1080 asks for the preset "1920 x 1080"; when there is no such
    // file, "1024 x 768" is copied.
    const QString name = QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
    if (QFileInfo::exists(docking::SystemLayoutFolder() + name + CaConsts::CfgExt))
        CopySystemLayout(name);
    else
        CopySystemLayout(QStringLiteral("1024 x 768"));
    SetNavigateGroupOpenIndex(0);
    // Tested again, because CopySystemLayout does nothing when its preset is missing. The layout's
    // name is then found by comparing contents, not read from the version file.
    if (QFileInfo::exists(start)) {
        LoadLayoutFile(start);
        CurrentLayoutName() = MatchingLayoutFileName(start);
        CurrentLayoutDigest() = MatchingLayoutDigest(start);
    }
}

void TCaMainDocking::CopySystemLayout(const QString& AName)
{
    const QString source = docking::SystemLayoutFolder() + AName + CaConsts::CfgExt;
    if (QFileInfo::exists(source))
        (void)CopyFileReplacing(source, docking::StartLayoutFile());
}

void TCaMainDocking::DualScreenLayout()
{
    const QString file = docking::SystemLayoutFolder() + docking::DualScreenName + CaConsts::CfgExt;
    if (QFileInfo::exists(file)) {
        LoadLayoutFile(file);
        CurrentLayoutName() = docking::DualScreenName + CaConsts::CfgExt;
        CurrentLayoutDigest() = MatchingLayoutDigest(file);
        SetNavigateGroupOpenIndex(2);
    }
    // Stands outside the condition: the dock is moved even when there is no dual-screen preset.
    MoveToSecondMonitor(Dock(u"图板"));
}

QByteArray TCaMainDocking::MatchingLayoutDigest(const QString& AFileName) const
{
    // The digest is that of AFileName itself, given only when some preset has the same content.
    return MatchingPresets(AFileName).isEmpty() ? QByteArray() : FileDigest(AFileName);
}

QString TCaMainDocking::MatchingLayoutFileName(const QString& AFileName) const
{
    const QStringList presets = MatchingPresets(AFileName);
    // Of several equal presets the last one wins: if a.cfg and b.cfg in one folder are alike, the
    // answer is b.cfg, without its folder.
    return presets.isEmpty() ? QString() : presets.last();
}

QString TCaMainDocking::ReadDefLayout() const
{
    if (!QFileInfo::exists(docking::VersionFile()))
        return {};
    QDomDocument doc;
    if (!LoadXMLDocument(docking::VersionFile(), doc))
        return {};
    const QDomElement root = doc.documentElement();
    if (!root.hasAttribute(DefLayoutAttr))
        return {};
    QString value = root.attribute(DefLayoutAttr);
    // Either separator may stand in the stored path: "x\b.cfg" gives "b.cfg". Without a separator
    // lastIndexOf answers -1, so mid(0) keeps the whole text.
    value.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return value.mid(value.lastIndexOf(QLatin1Char('/')) + 1);
}

// Changes an existing version file only; a missing or unreadable one is left alone, whereas
// WriteVersionMark starts a new one.
void TCaMainDocking::WriteDefLayout(const QString& AText)
{
    if (!QFileInfo::exists(docking::VersionFile()))
        return;
    QDomDocument doc;
    if (!LoadXMLDocument(docking::VersionFile(), doc) || doc.documentElement().isNull())
        return;
    doc.documentElement().setAttribute(DefLayoutAttr, AText);
    SaveVersionDocument(doc);
}

QString TCaMainDocking::ReadVersionMark(const QString& AElement) const
{
    if (!QFileInfo::exists(docking::VersionFile()))
        return {};
    QDomDocument doc;
    if (!LoadXMLDocument(docking::VersionFile(), doc))
        return {};
    // A missing element comes back null and its attribute reads as empty, which callers treat as a
    // mark never written.
    return FindXMLChildNode(doc.documentElement(), AElement).attribute(VerAttr);
}

void TCaMainDocking::WriteVersionMark(const QString& AElement, const QString& AMark)
{
    QDomDocument doc;
    // A damaged file is started anew: the marks it held cannot be read any more anyway.
    if (QFileInfo::exists(docking::VersionFile()) && !LoadXMLDocument(docking::VersionFile(), doc))
        doc = QDomDocument();
    QDomElement root = doc.documentElement();
    // A root of another name is discarded with all it holds. Under the expected root the other
    // mark and the default layout name are kept.
    if (root.isNull() || root.tagName() != RootElement) {
        if (!root.isNull())
            doc = QDomDocument();
        root = doc.createElement(RootElement);
        doc.appendChild(root);
    }
    QDomElement mark = FindXMLChildNode(root, AElement);
    if (mark.isNull()) {
        mark = doc.createElement(AElement);
        root.appendChild(mark);
    }
    mark.setAttribute(VerAttr, AMark);
    SaveVersionDocument(doc);
}

QString TCaMainDocking::ReadDockingVer() const { return ReadVersionMark(DockingVerElement); }
QString TCaMainDocking::ReadFormUIVer() const { return ReadVersionMark(FormUIVerElement); }
void TCaMainDocking::WriteDockingVer() { WriteVersionMark(DockingVerElement, docking::LayoutMark); }
void TCaMainDocking::WriteFormUIVer() { WriteVersionMark(FormUIVerElement, docking::FormUIMark); }

void TCaMainDocking::MoveToSecondMonitor(QWidget* ADockOrForm)
{
    const QList<platform::TMonitorInfo> monitors = platform::Monitors();
    // Also covers a caption that Dock could not find, which arrives here as nullptr.
    if (!ADockOrForm || monitors.size() < 2)
        return;
    int left = 0, top = 0;
    for (const platform::TMonitorInfo& m : monitors) {
        left += m.BoundsRect.left();
        top += m.BoundsRect.top();
        if (m.Primary)
            continue;
        const QRect bounds(std::abs(left), std::abs(top), m.BoundsRect.width(), m.BoundsRect.height());
        auto* dock = qobject_cast<QDockWidget*>(ADockOrForm);
        if (dock && dock->isFloating()) {
            dock->setGeometry(left, top, bounds.width(), bounds.height());
        } else if (dock) {
            // A docked dock cannot lie on another monitor than its window: it floats there.
            dock->setFloating(true);
            // Set after floating, since the window's layout decides the geometry of a docked dock.
            dock->setGeometry(bounds);
            dock->show();
        } else {
            ADockOrForm->show();
            ADockOrForm->setGeometry(bounds);
        }
    }
}

// Goes back to the start layout, not to the arrangement saved at the last close. The saved
// geometry is not asked for, so a maximised window keeps its size.
void TCaMainDocking::actResetLayoutExecute()
{
    if (platform::MonitorCount() > 1) {
        DualScreenLayout();
        return;
    }
    const QString start = docking::StartLayoutFile();
    if (QFileInfo::exists(start))
        LoadLayoutFile(start);
    CurrentLayoutName() = ReadDefLayout();
    CurrentLayoutDigest() = MatchingLayoutDigest(start);
    SetNavigateGroupOpenIndex(0);
}

void TCaMainDocking::ShowFormOnImageDock(QWidget* AForm)
{
    if (FNavigator)
        FNavigator->SetItemSelected(AForm);
    if (FController)
        FController->ShowFormOnDock(AForm);
}

void TCaMainDocking::SetNavigateVisible(bool AValue)
{
    QDockWidget* pageSwitch = Dock(u"图纸切换");
    QDockWidget* navigator = Dock(u"导航栏");
    // Shown before SetDockSite_AutoHide, which remembers the width of a visible dock but takes a
    // default for a hidden one.
    if (pageSwitch)
        pageSwitch->show();
    if (AValue) {
        if (navigator) {
            // ClearAutoHide does nothing for a navigator that is not collapsed, so show() follows
            // in either case.
            if (FController)
                FController->ClearAutoHide(navigator);
            navigator->show();
        }
        // While the navigator is open, the page switch dock is reduced to a button on the right
        // edge; with the navigator closed both are hidden.
        if (FController && pageSwitch)
            FController->SetDockSite_AutoHide(pageSwitch, Qt::RightDockWidgetArea, true);
    } else {
        if (navigator)
            navigator->hide();
        if (pageSwitch)
            pageSwitch->hide();
    }
}

void TCaMainDocking::SetNavigateGroupOpenIndex(int AIndex)
{
    if (FNavigator)
        FNavigator->OpenGroup(AIndex);
}

// False when there is no controller, no such file or a file that cannot be applied.
bool TCaMainDocking::LoadLayoutFile(const QString& AFileName, bool AWithGeometry)
{
    if (!FController || !QFileInfo::exists(AFileName))
        return false;
    // Goes back to its former value on return or exception, so a load nested in another does not
    // clear the flag early.
    const QScopedValueRollback<bool> loading(FLoadingLayout, true);
    const bool loaded = FController->LoadLayoutFromFile(AFileName, AWithGeometry);
    // The resizes of the load arrive as events; they belong to the load too.
    QCoreApplication::sendPostedEvents();
    return loaded;
}

bool TCaMainDocking::SaveLayoutFile(const QString& AFileName)
{
    return FController && FController->SaveLayoutToFile(AFileName);
}
