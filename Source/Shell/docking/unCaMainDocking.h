#pragma once
// The main window's docking layout: which layout file is loaded at the first showing and on
// "还原默认", the system layouts by screen size or for two monitors, the current layout's
// name and digest, the version marks that discard old layouts and grid states, and the small
// window-level operations that show, hide and auto-hide the docks.
//
// The files lie below SysDataPath():
//   "OriginalDocking.cfg"                     the start layout
//   "布局文件/<folder>/<name>.cfg"             the preset layouts, system ones in
//                                              "系统界面分辨率/" ("1280 x 1024.cfg", "双屏.cfg")
//                                              and the user's in "自定义界面分辨率/"
//   "UserInterfaceVer.xml"                    Root DefLayout="..." with DockingVer/FormUIVer Ver="..."
//   "Docking.cfg"                             the window as the user left it at the last close
//   "窗体控件数据/"                            the panels' saved grid states
#include <QByteArray>
#include <QObject>
#include <QString>

class QDockWidget;
class QWidget;
class TCaDockController;
class TfrmNavigator;
struct ICaDockHost;

// Process-wide: the file name of the preset the loaded layout came from, and the MD5 digest
// (16 bytes) of the loaded layout when some preset has exactly that content, else empty.
QString& CurrentLayoutName();
QByteArray& CurrentLayoutDigest();

namespace docking {
inline const QString LayoutMark = QStringLiteral("1.00.0006");
inline const QString FormUIMark = QStringLiteral("1.00.0006");
QString StartLayoutFile();
QString LastLayoutFile();
QString LayoutRootFolder();
QString SystemLayoutFolder();
QString UserLayoutFolder();
QString VersionFile();
QString GridStateFolder();
inline const QString SystemLayoutDir = QStringLiteral("系统界面分辨率/");
inline const QString UserLayoutDir = QStringLiteral("自定义界面分辨率/");
inline const QString DualScreenName = QStringLiteral("双屏");
}

class TCaMainDocking : public QObject {
    Q_OBJECT
public:
    // The window keeps all three; the docking object keeps references only.
    TCaMainDocking(ICaDockHost* AHost, TCaDockController* AController, TfrmNavigator* ANavigator,
                   QObject* AParent = nullptr);

    ICaDockHost* Host() const { return FHost; }
    TCaDockController* Controller() const { return FController; }
    TfrmNavigator* Navigator() const { return FNavigator; }

    // Watches the docks whose events concern the layout: the four right-hand docks always
    // auto-hide to the right, resizing "图纸切换" opens group 2 and takes the pages panel back,
    // closing "图纸查看" hides the text search window. The window calls it once its docks exist.
    void InstallDockEvents();

    // The saved layout of the last close, when there is one, goes over the restored one
    // with the window's size and place; without it the window fills its screen.
    void RestoreLayoutAtShow();
    // The window's size, place and docks as the user leaves them.
    void SaveLayoutAtClose();
    void LoadDockLayout();
    void LoadGridLayouts();
    void RestoreLayout();
    void DualScreenLayout();
    void CopySystemLayout(const QString& AName);
    QByteArray MatchingLayoutDigest(const QString& AFileName) const;
    QString MatchingLayoutFileName(const QString& AFileName) const;
    QString ReadDefLayout() const;
    void WriteDefLayout(const QString& AText);
    QString ReadDockingVer() const;
    QString ReadFormUIVer() const;
    void WriteDockingVer();
    void WriteFormUIVer();
    void MoveToSecondMonitor(QWidget* ADockOrForm);
    void actResetLayoutExecute();

    void ShowFormOnImageDock(QWidget* AForm);
    void SetNavigateVisible(bool AValue);
    void SetNavigateGroupOpenIndex(int AIndex);

    // Loads a layout file into the window; false (nothing changed) when it is missing or damaged.
    bool LoadLayoutFile(const QString& AFileName, bool AWithGeometry = false);
    bool SaveLayoutFile(const QString& AFileName);

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    QDockWidget* Dock(const char16_t* ACaption) const;
    void FillScreen();
    QString ReadVersionMark(const QString& AElement) const;
    void WriteVersionMark(const QString& AElement, const QString& AMark);

    ICaDockHost* FHost;
    TCaDockController* FController;
    TfrmNavigator* FNavigator;
    bool FLoadingLayout = false;
};
