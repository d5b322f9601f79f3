// The splash, the about box and the update notice, worked as a user works them.
#include "App/unCaAppGlobals.h"
#include "BusiModel/project/unCaProject.h"
#include "Shell/forms/fmSplash.h"
#include "Shell/forms/fmUpgradeInf.h"
#include "ShellFormsTestSupport.h"
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Counts paint events of the widget it is installed on. It returns false, so the events still
// reach the widget and the painting goes on as usual.
class TPaintCounter : public QObject {
public:
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

// Takes the place of the browser: addresses that the code under test opens are collected here in
// order.
class TUrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Urls;
public slots:
    // QDesktopServices finds this slot by its name through the meta-object, so the name, the QUrl
    // parameter and Q_OBJECT must stay together.
    void open(const QUrl& AUrl) { Urls << AUrl; }
};

// Pictures go to a screenshots folder under the working directory, and one with the same name is
// replaced.
void SaveShot(QWidget* AWidget, const QString& AName)
{
    const QString shots = QDir::currentPath() + QStringLiteral("/screenshots");
    QDir().mkpath(shots);
    EXPECT_TRUE(AWidget->grab().save(shots + QLatin1Char('/') + AName));
}

}

// The splash is used while start-up keeps the event loop from running, so ShowMessage has to paint
// before it returns. A plain update() would merely queue the paint event.
TEST(SplashWindow, ShowMessagePaintsWithoutEventLoop)
{
    TfrmSplash splash;
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(splash.lblVersion->text(), QStringLiteral("V4.9.1(Zeduv210816)"));
    EXPECT_EQ(splash.lbEdition->text(), GetProductCaption());
    splash.show();
    // A widget that is not yet on screen receives no paint events, so the counting must wait for
    // this.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));

    TPaintCounter counter;
    splash.lblMsg->installEventFilter(&counter);
    for (const QString& step : {QStringLiteral("正在加载主界面模块..."), QStringLiteral("正在加载报表模块...")}) {
        const int before = counter.Paints;
        splash.ShowMessage(step);
        // No events are processed between the call and the check.
        EXPECT_GT(counter.Paints, before) << step.toStdString();
        EXPECT_EQ(splash.lblMsg->text(), step);
    }
    SaveShot(&splash, QStringLiteral("splash.png"));

    // A click on the version sets the modal result; the splash stays where it is.
    QTest::mouseClick(splash.lblVersion, Qt::LeftButton);
    EXPECT_EQ(splash.ModalResult(), mrOk);
    EXPECT_TRUE(splash.isVisible());
}

TEST(AboutBox, PictureClickClosesItAndWebLabelsOpenTheirAddress)
{
    TUrlRecorder urls;
    // The handler applies to the whole process and holds a pointer to urls, so it is removed at
    // the end of the test while urls still exists.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &urls, "open");
    {
        TfrmAbout about;
        EXPECT_EQ(about.windowTitle(), QStringLiteral("关于..."));
        EXPECT_EQ(about.lblAddress->text(), QString::fromUtf16(maker::Address));
        EXPECT_EQ(about.lblPostCode->text(), QString::fromUtf16(maker::PostCode));
        QStringList captions;
        for (QLabel* label : about.findChildren<QLabel*>())
            captions << label->text();
        for (const char16_t* caption : {u"客服电话：", u"更多信息请点击：", u"地址：", u"邮编："})
            EXPECT_TRUE(captions.contains(QString::fromUtf16(caption))) << QString::fromUtf16(caption).toStdString();

        // exec() blocks, so the click is queued beforehand and runs once the box's own loop has
        // started. Without a click that closes the box, exec() would not return.
        QTimer::singleShot(0, &about, [&] {
            SaveShot(&about, QStringLiteral("about.png"));
            QTest::mouseClick(about.imgSplash, Qt::LeftButton, {}, QPoint(5, 5));
        });
        EXPECT_EQ(about.exec(), mrOk);

        // The same box is run a second time. A click on the web label both opens the address and
        // closes the box with mrOk.
        QTimer::singleShot(0, &about, [&] { QTest::mouseClick(about.lblWebsiteOfEc, Qt::LeftButton); });
        EXPECT_EQ(about.exec(), mrOk);
        ASSERT_EQ(urls.Urls.size(), 1);
        EXPECT_EQ(urls.Urls[0], QUrl(QString::fromUtf16(maker::WebsiteOfEc)));
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

namespace {

// The test's own hold on the stand-in library keeps its answers between the notices that
// load and free it.
class TUpdateCheckLib {
public:
    // dlopen, not QLibrary: the notice's holder unloads its QLibrary, which would close ours too.
    TUpdateCheckLib() : FHandle(dlopen(FAKE_UPDATE_CHECK_LIB, RTLD_NOW)) { EXPECT_NE(FHandle, nullptr) << dlerror(); }
    // dlopen counts its users, so this gives back one reference and does not pull the library from
    // under another holder.
    ~TUpdateCheckLib()
    {
        if (FHandle)
            dlclose(FHandle);
    }
    // A copy would close the same handle a second time.
    TUpdateCheckLib(const TUpdateCheckLib&) = delete;
    TUpdateCheckLib& operator=(const TUpdateCheckLib&) = delete;
    // Sets what the library will report from now on: the comparison result and the server's
    // version, which may be null for none.
    void SetAnswer(qint32 ACompare, const char16_t* AVersion) { Entry<void(qint32, const char16_t*)>("FakeSetAnswer")(ACompare, AVersion); }
    QString Text(const char* AEntry) { return QString::fromUtf16(Entry<const char16_t*()>(AEntry)()); }
    qint32 Updates() { return Entry<qint32()>("FakeUpdates")(); }

private:
    // F is a function type, so F* is the pointer to call. A missing library or entry throws here,
    // which fails the test with the entry's name instead of calling through null.
    template <class F> F* Entry(const char* AName)
    {
        auto* entry = FHandle ? reinterpret_cast<F*>(dlsym(FHandle, AName)) : nullptr;
        if (!entry)
            throw std::runtime_error(std::string("missing entry ") + AName);
        return entry;
    }
    void* FHandle;
};

// V5.0 in this text comes from the answers set in the table below, so the two must be changed
// together.
const QString ServerVersionText = QStringLiteral("服务器已发布新版本V5.0，是否打开NorvexPindra下载最新版本？");
const QString NoServerVersionText = QStringLiteral("获取新版本号失败，具体信息请通过助手查看！");
const QString LatestText = QStringLiteral("您当前使用的已经是最新版本!");
const QString OfflineText = QStringLiteral("网络连接失败,请检查您的网络连接情况！");

}

// Runs the notice against each answer of the library, then through the main window's check, which
// either shows the notice or gives a message saying why there is none.
TEST(UpdateNotice, AnswersOfTheLibrary)
{
    TUpdateCheckLib lib;
    struct TCase {
        const char* Name;
        bool Missing;
        qint32 Compare;
        const char16_t* ServerVersion;
        qint32 NeedShow;
        QString Label;
        QString Message;
    };
    // NeedShow is -1 when the library cannot be loaded, 0 when the comparison is zero or negative,
    // and 1 when it is positive; 7 gives 1 as well. A null and an empty version lead to the same
    // text about the missing version number.
    const TCase cases[] = {
        {"library missing", true, 1, u"V5.0", -1, QString(), OfflineText},
        {"not newer", false, 0, u"V5.0", 0, QString(), LatestText},
        {"older server", false, -3, u"V5.0", 0, QString(), LatestText},
        {"newer with version", false, 1, u"V5.0", 1, ServerVersionText, QString()},
        {"much newer", false, 7, u"V5.0", 1, ServerVersionText, QString()},
        {"newer, no version", false, 1, nullptr, 1, NoServerVersionText, QString()},
        {"newer, empty version", false, 1, u"", 1, NoServerVersionText, QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Must come before the form is built, because the constructor already questions the
        // library.
        lib.SetAnswer(c.Compare, c.ServerVersion);
        TMessageRecorder messages;
        const QString path = c.Missing ? QDir::currentPath() + QStringLiteral("/no-such-bulletin.so") : QStringLiteral(FAKE_UPDATE_CHECK_LIB);
        TfrmUpgradeInf form(path, QStringLiteral("V4.9.1(Zeduv210816)"));
        EXPECT_EQ(form.NeedShow(), c.NeedShow);
        EXPECT_EQ(form.lbl1->text(), c.Label);
        if (!c.Missing) {
            // The version is sent without its bracketed part: V4.9.1(Zeduv210816) becomes V4.9.1.
            // With no library loaded by the form there is nothing new to read, so the row is
            // skipped.
            EXPECT_EQ(lib.Text("FakeCurVer"), QStringLiteral("V4.9.1"));
            EXPECT_EQ(lib.Text("FakeConfigPath"), QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bulletin.ini")));
        }

        // The main window's online upgrade: the notice, or a message why there is none.
        bool shown = false;
        // Queued before the check below. If the notice opens, this runs inside its loop, notes
        // that it is visible and closes it; otherwise shown stays false.
        QTimer::singleShot(0, &form, [&] {
            shown = form.isVisible();
            QTest::mouseClick(form.btnCancel, Qt::LeftButton);
        });
        ExecuteUpgradeCheck(form);
        EXPECT_EQ(shown, c.NeedShow > 0);
        EXPECT_EQ(messages.Texts, c.Message.isEmpty() ? QStringList() : QStringList{c.Message});
        // Where no notice opened, the queued click may still be waiting; it is run here while form
        // and shown exist.
        QCoreApplication::processEvents();
    }
}

// Without a bracket there is nothing to cut, so V1.2 is sent as it is. Pressing the update button
// starts an update each time and leaves the notice open, so two presses count as two.
TEST(UpdateNotice, VersionWithoutBracketIsSentWholeAndUpdateRunsOnEachPress)
{
    TUpdateCheckLib lib;
    lib.SetAnswer(1, u"V2.0");
    TfrmUpgradeInf form(QStringLiteral(FAKE_UPDATE_CHECK_LIB), QStringLiteral("V1.2"));
    EXPECT_EQ(lib.Text("FakeCurVer"), QStringLiteral("V1.2"));
    ASSERT_EQ(form.NeedShow(), 1);

    QTimer::singleShot(0, &form, [&] {
        QTest::mouseClick(form.btnUpgrade, Qt::LeftButton);
        QTest::mouseClick(form.btnUpgrade, Qt::LeftButton);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(lib.Updates(), 2);
        // Only Cancel ends the loop here, which is why exec() returns mrCancel although updates
        // were started.
        QTest::mouseClick(form.btnCancel, Qt::LeftButton);
    });
    EXPECT_EQ(form.exec(), mrCancel);
    EXPECT_EQ(lib.Updates(), 2);
}

#include "IdentityWindowsTest.moc"
