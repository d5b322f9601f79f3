// The automatic backup as the open project meets it: the settings, the question the timer asks,
// the dated folders and their rotation, and reopening a backup through "工程备份管理".
#include "ShellTestSupport.h"
#include "BusiModel/foundation/ui/unMessageFormEx.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaDocument.h"
#include "Platform/unFileLocker.h"
#include "Shell/forms/fmOpenProject.h"
#include "Shell/forms/fmPrjFileExplorer.h"
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using shelltest::ShellTest;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// Runs the main window against a temporary program folder and checks what its automatic backup
// leaves on disk, in its fields and in the messages it shows. Tests write a settings table, open a
// small saved project and call ReadAutoBackUpSettings, BackupProject or tmrAutoBackUpTimer
// themselves, so no interval has to pass. Plain messages go through a hook into Messages, while
// the backup question is a modal form that blocks the caller; AnswerQuestion must therefore be
// armed before the timer call. Backups lists the resulting folders, oldest first.
class AutoBackupTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        FOldAppPath = AppPath();
        SetAppPath(Dir.path() + QStringLiteral("/app"));
        // The count is a static of the window class and outlives each window.
        // ReadAutoBackUpSettings prunes when the count drops below the remembered one, so a value
        // left by another test could change what is deleted here; TearDown clears it again for the
        // same reason.
        TfrmMain::AutoBackUpCount = 0;
        // Message boxes never wait in these tests: the hook logs the text and answers mrOk at
        // once. Tests compare the whole list, so an extra message fails them as well.
        SetMessageDlgHook([this](const QString& text, TMsgDlgType, TMsgDlgButtons) {
            Messages << text;
            return qint32(mrOk);
        });
        // Both paths end in a slash because names are appended to them directly and GetSavePath is
        // compared with Folder as text. The folder name X is also the name of the project's
        // subfolder under Root.
        Folder = Dir.path() + QStringLiteral("/X/");
        Root = Dir.path() + QStringLiteral("/备份根/");
    }
    void TearDown() override
    {
        // The project is closed while the window, the temporary folder and the redirected program
        // path are all still there; the old path comes back last, after the base class has cleaned
        // up.
        if (Win)
            Win->CloseProjectViews();
        ShellTest::TearDown();
        TfrmMain::AutoBackUpCount = 0;
        SetAppPath(FOldAppPath);
    }
    // The settings table with these "SYSDEF" rows.
    void WriteSettings(std::initializer_list<std::pair<const char*, QString>> ARows)
    {
        QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<系统参数><SYSDEF CAPTION=\"系统设置\" VISIBLE=\"T\" "
                          "INVERTED=\"T\"><FIELD><字段 NAME=\"PropName\" UNIQUE=\"T\" NULL=\"F\"/><字段 NAME=\"Value\" "
                          "UNIQUE=\"F\" NULL=\"T\"/></FIELD><DATA>";
        // Values go into the attribute as they are, without XML escaping, so a row must not
        // contain a quote, an ampersand or an opening angle bracket.
        for (const auto& [name, value] : ARows)
            text += "<数据 PropName=\"" + QByteArray(name) + "\" Value=\"" + value.toUtf8() + "\"/>";
        text += "</DATA></SYSDEF></系统参数>";
        WriteFileBytes(SysDataPath() + QStringLiteral("KOVAST2009.stb"), text);
    }
    // An empty ADir stands for Root. The file alone changes nothing in the window: the values
    // count once a project is opened or ReadAutoBackUpSettings is called.
    void WriteBackupSettings(int ACount, const QString& ADir = QString())
    {
        WriteSettings({{"AutoBackUp", QStringLiteral("是")},
                       {"AutoBackUpInterval", QStringLiteral("10")},
                       {"AutoBackUpDirectory", ADir.isEmpty() ? Root : ADir},
                       {"AutoBackUpCount", QString::number(ACount)}});
    }
    // A saved project with one page and a file of its own beside it, opened in the window.
    void OpenSavedProject()
    {
        {
            // The inner block destroys this document before the window opens the same folder, so
            // two documents never have the project open at once.
            TCaDocument doc;
            auto* list = dynamic_cast<TCaBluePrintList*>(doc.GetDataObj()->GetBluePrintList());
            auto page = std::make_unique<TCaBluePrint>();
            page->SetOwner(list);
            page->SetName(QStringLiteral("一层"));
            // The list takes ownership of the page and returns its index, so zero or more means it
            // was accepted.
            ASSERT_GE(list->IOwningList::Add(std::move(page)), 0);
            doc.SetSavePath(Folder);
            // Starting at -1 keeps a Save that never sets the code from passing as success, which
            // is 0.
            int code = -1;
            doc.Save(code);
            ASSERT_EQ(code, 0);
        }
        SetDocProject(nullptr);
        // Written by hand after the save, so its bytes are known and a test can tell that a backup
        // also takes along the files that lie beside the main file.
        WriteFileBytes(Folder + QStringLiteral("图纸/一层.dxf"), "0\nEOF\n");
        Win->OpenProjectFolder(Folder, QStringLiteral("X"), false);
        ASSERT_NE(Win->GetCurProject(), nullptr) << Messages.join(QLatin1Char('|')).toStdString();
        // Whatever opening reported is dropped, so that later comparisons see just the messages of
        // the backup.
        Messages.clear();
    }
    QStringList Backups() const
    {
        // The stamps have a fixed width and run from year to second, so sorting by name is sorting
        // by age and the first entry is the oldest. A folder that does not exist yet gives an
        // empty list.
        QStringList list = QDir(Root + QStringLiteral("X")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        return list;
    }
    // A backup folder made by an earlier run at that second.
    void MakeOldBackup(const QString& AStamp)
    {
        // The stamp 2020_01_01_10_00_00 becomes the folder X/X_2020_01_01_10_00_00_备份 under Root.
        // The main file is a dummy: rotation goes by the folder name, and such a backup is never
        // opened.
        WriteFileBytes(Root + QStringLiteral("X/X_") + AStamp + QStringLiteral("_备份/") + TCaDocument::MainFileName, "old");
    }
    // Answers the backup question with AButton when it shows; the Yes caption seen first and
    // whether the main window was disabled meanwhile go into the fields below.
    void AnswerQuestion(TMsgDlgBtn AButton)
    {
        // The question runs its own event loop inside the timer call, and this poll fires within
        // that loop every 5 ms. It does nothing until the form is up.
        auto* timer = new QTimer(Win.get());
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, AButton] {
            auto* form = qobject_cast<TMessageFormEx*>(QApplication::activeModalWidget());
            if (!form)
                return;
            // One poll answers one question. The deletion is deferred, so the captured values stay
            // usable for the rest of this call.
            timer->deleteLater();
            QuestionShown = form->findChild<QLabel*>() != nullptr;
            WindowDisabled = !Win->isEnabled();
            // Read before the click, since the form may be gone afterwards.
            if (auto* yes = form->findChild<QPushButton*>(MsgDlgButtonName(mbYes)))
                YesCaption = yes->text();
            if (auto* button = form->findChild<QPushButton*>(MsgDlgButtonName(AButton)))
                button->click();
        });
        timer->start(5);
    }

    QTemporaryDir Dir;
    QString FOldAppPath;
    QString Folder;
    QString Root;
    bool QuestionShown = false;
    bool WindowDisabled = false;
    QString YesCaption;
};

TEST_F(AutoBackupTest, TheSettingsTurnTheTimerOnAndChooseTheFolder)
{
    struct Case {
        const char* Backup;
        const char* Interval;
        QString Directory;
        quint32 Minutes;
        QString Expected;
    };
    const QString program = AppPath() + QStringLiteral("工程备份/");
    // The rows run one after another on the same window, so the third also shows that a running
    // timer is stopped and the folder falls back to the default. A relative folder is joined to
    // the program path with its backslash turned into a slash; an absolute one is kept as written,
    // without a slash added.
    const Case cases[] = {
        {"是", "15", QStringLiteral("工程备份\\"), 15, program},
        {"是", "10000", QStringLiteral("/srv/备份"), 10000, QStringLiteral("/srv/备份")},
        {"否", "15", QStringLiteral("/srv/备份"), 0, program},
        {"是", "", QString(), 0, program},
    };
    for (const Case& c : cases) {
        // An empty interval leaves out the interval and folder rows altogether, which tests absent
        // rows rather than empty values.
        if (*c.Interval)
            WriteSettings({{"AutoBackUp", QString::fromUtf8(c.Backup)},
                           {"AutoBackUpInterval", QString::fromLatin1(c.Interval)},
                           {"AutoBackUpDirectory", c.Directory}});
        else
            WriteSettings({{"AutoBackUp", QString::fromUtf8(c.Backup)}});
        Win->ReadAutoBackUpSettings();
        EXPECT_EQ(Win->FAutoBackUpInterval, c.Minutes) << c.Interval;
        EXPECT_EQ(Win->FAutoBackUpDirectory, c.Expected) << c.Interval;
        EXPECT_EQ(Win->tmrAutoBackUp->isActive(), c.Minutes > 0) << c.Interval;
        if (c.Minutes > 0) {
            // Minutes become milliseconds: 15 gives 900000, and 10000 gives 600000000, which still
            // fits an int.
            EXPECT_EQ(Win->tmrAutoBackUp->interval(), int(c.Minutes) * 60000);
        }
    }
    // Without a settings table nothing is read and backups stay off.
    QFile::remove(SysDataPath() + QStringLiteral("KOVAST2009.stb"));
    Win->ReadAutoBackUpSettings();
    EXPECT_EQ(Win->FAutoBackUpInterval, 0u);
    EXPECT_FALSE(Win->tmrAutoBackUp->isActive());
}

TEST_F(AutoBackupTest, TheShippedSettingsBackUpEveryThirtyMinutesIntoTheProgramFolder)
{
    // QFile::copy creates no folders, so the target folder has to exist first. The values expected
    // below come from the shipped table and change with it.
    QDir().mkpath(SysDataPath());
    ASSERT_TRUE(QFile::copy(testsupport::DataDir() + QStringLiteral("/系统数据/KOVAST2009.stb"),
                            SysDataPath() + QStringLiteral("KOVAST2009.stb")));
    Win->ReadAutoBackUpSettings();
    EXPECT_EQ(Win->FAutoBackUpInterval, 30u);
    EXPECT_EQ(Win->FAutoBackUpDirectory, AppPath() + QStringLiteral("工程备份/"));
    EXPECT_EQ(TfrmMain::AutoBackUpCount, 3);
}

TEST_F(AutoBackupTest, ABackupIsADatedCopyAndTheOpenProjectStaysAsItWas)
{
    WriteBackupSettings(3);
    OpenSavedProject();
    TCaProject* prj = Win->GetCurProject();
    // Three old backups already fill the count of 3. The new one makes four, so the oldest, 10:00
    // on the first of January, has to go.
    MakeOldBackup(QStringLiteral("2020_01_01_10_00_00"));
    MakeOldBackup(QStringLiteral("2020_01_01_11_00_00"));
    MakeOldBackup(QStringLiteral("2020_01_02_09_00_00"));
    // A modified project shows that a backup does not count as a save: the flag must survive, and
    // the project's own main file must keep its bytes.
    prj->SetDirty(true);
    const QByteArray mainBefore = ReadFileBytes(Folder + TCaDocument::MainFileName);

    ASSERT_TRUE(Win->BackupProject(Win->GetCurDocument()));

    const QStringList list = Backups();
    ASSERT_EQ(list.size(), 3) << list.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(list[0], QStringLiteral("X_2020_01_01_11_00_00_备份"));
    EXPECT_EQ(list[1], QStringLiteral("X_2020_01_02_09_00_00_备份"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^X_\\d{4}_\\d\\d_\\d\\d_\\d\\d_\\d\\d_\\d\\d_备份$")).match(list[2]).hasMatch())
        << list[2].toStdString();
    const QString backup = Root + QStringLiteral("X/") + list[2] + QLatin1Char('/');
    EXPECT_TRUE(QFileInfo::exists(backup + TCaDocument::MainFileName));
    EXPECT_EQ(ReadFileBytes(backup + QStringLiteral("图纸/一层.dxf")), QByteArray("0\nEOF\n"));
    // The open project: same folder, file, status and modified flag, its own folder untouched
    // and still held by this document.
    EXPECT_EQ(Win->GetCurDocument()->GetSavePath(), Folder);
    EXPECT_EQ(Win->GetCurDocument()->GetFileName(), QFileInfo(Folder + TCaDocument::MainFileName).absoluteFilePath());
    EXPECT_EQ(prj->GetLoadSavePath(), Folder);
    EXPECT_EQ(prj->GetPrjStatus(), psRunning);
    EXPECT_TRUE(prj->GetDirty());
    EXPECT_EQ(ReadFileBytes(Folder + TCaDocument::MainFileName), mainBefore);
    // The remembered project path must not move to the backup folder either.
    EXPECT_EQ(PrevProjectPath(), Folder);
    TCaFileLocker other;
    EXPECT_TRUE(other.LockedFile(TCaDocument::MarkFileName(Folder)));
    // The backup's mark file must be free once BackupProject returns, unlike the project's own,
    // which is held the whole time.
    TCaFileLocker backupLock;
    EXPECT_FALSE(backupLock.LockedFile(TCaDocument::MarkFileName(backup)));
}

TEST_F(AutoBackupTest, ALoweredCountDeletesTheOldestAtOnceAndARaisedOneNothing)
{
    WriteBackupSettings(5);
    OpenSavedProject();
    EXPECT_EQ(TfrmMain::AutoBackUpCount, 5);
    // Made out of order on purpose: creation order would keep 02 and 03, while the order of the
    // stamps keeps 04 and 05.
    for (const char* stamp : {"2020_01_01_10_00_05", "2020_01_01_10_00_01", "2020_01_01_10_00_04", "2020_01_01_10_00_02",
                              "2020_01_01_10_00_03"})
        MakeOldBackup(QString::fromLatin1(stamp));
    WriteBackupSettings(2);
    Win->ReadAutoBackUpSettings();
    EXPECT_EQ(Backups(), (QStringList{QStringLiteral("X_2020_01_01_10_00_04_备份"), QStringLiteral("X_2020_01_01_10_00_05_备份")}));
    MakeOldBackup(QStringLiteral("2020_01_01_10_00_06"));
    WriteBackupSettings(4);
    Win->ReadAutoBackUpSettings();
    // Two were left and 06 was added; going from 2 to 4 removes none of the three.
    EXPECT_EQ(Backups().size(), 3);
    // The same count again changes nothing either.
    WriteBackupSettings(2);
    // Back to 2, this leaves 05 and 06. The next read finds the same count, so 07 stays as a third
    // folder although the limit is 2: reading the settings prunes only when the count falls.
    Win->ReadAutoBackUpSettings();
    WriteBackupSettings(2);
    MakeOldBackup(QStringLiteral("2020_01_01_10_00_07"));
    Win->ReadAutoBackUpSettings();
    EXPECT_EQ(Backups().size(), 3);
}

TEST_F(AutoBackupTest, NoAnswerWithinTheCountdownMakesABackup)
{
    WriteBackupSettings(3);
    OpenSavedProject();
    Win->GetCurProject()->SetDirty(true);
    // Shortens the countdown to one second, so the test does not sit through the full one.
    Win->FAutoBackUpAskSeconds = 1;
    bool disabled = false;
    auto* probe = new QTimer(Win.get());
    // The probe only looks and never clicks, so the countdown itself must end the question. It can
    // hold the local flag by reference because it fires while the timer call below is still
    // running.
    QObject::connect(probe, &QTimer::timeout, probe, [&] {
        if (qobject_cast<TMessageFormEx*>(QApplication::activeModalWidget())) {
            disabled = !Win->isEnabled();
            probe->deleteLater();
        }
    });
    probe->start(5);
    Win->tmrAutoBackUpTimer();
    EXPECT_TRUE(disabled);
    // The question is not in this list: it is a form of its own and does not pass through the
    // message hook.
    EXPECT_EQ(Messages, QStringList{QStringLiteral("工程备份完毕!")});
    EXPECT_EQ(Backups().size(), 1);
    EXPECT_TRUE(Win->FNeedAutoSave);
    EXPECT_FALSE(Win->FIsAutoSaving);
    EXPECT_TRUE(Win->isEnabled());
    EXPECT_TRUE(Win->GetCurProject()->GetDirty());
    EXPECT_EQ(Win->GetCurProject()->GetPrjStatus(), psRunning);
    EXPECT_TRUE(Win->tmrAutoBackUp->isActive());
    // The timer is running again at the 10 minutes of the settings.
    EXPECT_EQ(Win->tmrAutoBackUp->interval(), 10 * 60000);
}

TEST_F(AutoBackupTest, TheQuestionCountsDownFromThirtyAndNoSkipsOneInterval)
{
    WriteBackupSettings(3);
    OpenSavedProject();
    AnswerQuestion(mbNo);
    Win->tmrAutoBackUpTimer();
    EXPECT_TRUE(WindowDisabled);
    // The poll sees the form within milliseconds, before the first second has passed, so the
    // caption is still the plain one.
    EXPECT_EQ(YesCaption, MsgDlgButtonCaption(mbYes)) << "the count shows from the first second on";
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Backups().isEmpty());
    // No clears this flag, whereas a backup that ran leaves it set. It does not hold back the next
    // question, as the second call shows.
    EXPECT_FALSE(Win->FNeedAutoSave);
    EXPECT_TRUE(Win->isEnabled());
    EXPECT_TRUE(Win->tmrAutoBackUp->isActive());
    // The next question comes one interval later; Yes then backs up.
    AnswerQuestion(mbYes);
    Win->tmrAutoBackUpTimer();
    EXPECT_EQ(Messages, QStringList{QStringLiteral("工程备份完毕!")});
    EXPECT_EQ(Backups().size(), 1);
}

TEST_F(AutoBackupTest, TheTimerWaitsWhileAPickModeIsActiveOrBackupsAreOff)
{
    WriteBackupSettings(3);
    OpenSavedProject();
    TCaImageMediator::GetInstance().SetPickupMetafileState(pmPoint);
    Win->tmrAutoBackUpTimer();
    // The mediator is a singleton shared with other tests, and the second half must be quiet
    // because of the settings alone, so the pick mode is taken back first.
    TCaImageMediator::GetInstance().SetPickupMetafileState(pmNone);
    WriteSettings({{"AutoBackUp", QStringLiteral("否")}});
    Win->ReadAutoBackUpSettings();
    Win->tmrAutoBackUpTimer();
    // No question was asked: it would have waited for an answer here.
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_TRUE(Backups().isEmpty());
}

TEST_F(AutoBackupTest, AFailedBackupSaysSoAndLeavesTheProjectAsItWas)
{
    OpenSavedProject();
    TCaProject* prj = Win->GetCurProject();
    // A backup root that cannot be made: a file stands in its way.
    WriteFileBytes(Dir.path() + QStringLiteral("/file"), "x");
    WriteBackupSettings(3, Dir.path() + QStringLiteral("/file/备份/"));
    // The project was opened before these settings were written, so they have to be read
    // explicitly.
    Win->ReadAutoBackUpSettings();
    AnswerQuestion(mbYes);
    Win->tmrAutoBackUpTimer();
    EXPECT_EQ(Messages, QStringList{QStringLiteral("无法进行备份，请检查备份路径是否可写入!")});
    EXPECT_EQ(prj->GetPrjStatus(), psRunning);
    EXPECT_EQ(Win->GetCurDocument()->GetSavePath(), Folder);
    // A failure does not switch the backups off; the timer goes on for the next try.
    EXPECT_TRUE(Win->tmrAutoBackUp->isActive());
}

TEST_F(AutoBackupTest, ASaveThatDoesNotHappenIsNoBackup)
{
    WriteBackupSettings(3);
    OpenSavedProject();
    TCaProject* prj = Win->GetCurProject();
    // The open could not read a sub-file: the save asks first, and unanswered it writes nothing.
    prj->NoteUnreadFile(QStringLiteral("构件/1.xml"));
    prj->SetDirty(true);
    AnswerQuestion(mbYes);
    Win->tmrAutoBackUpTimer();
    // A save that writes nothing is reported like a folder that cannot be written, and no success
    // message may appear.
    EXPECT_EQ(Messages, QStringList{QStringLiteral("无法进行备份，请检查备份路径是否可写入!")});
    EXPECT_TRUE(prj->GetDirty());
    EXPECT_EQ(Win->GetCurDocument()->GetSavePath(), Folder);
    TCaFileLocker other;
    EXPECT_TRUE(other.LockedFile(TCaDocument::MarkFileName(Folder)));
}

TEST_F(AutoBackupTest, ABackupReopensThroughTheBackupAdministration)
{
    WriteBackupSettings(3);
    OpenSavedProject();
    ASSERT_TRUE(Win->BackupProject(Win->GetCurDocument()));
    const QString name = Backups().value(0);
    // Taken before the backup is reopened, because the save at the end overwrites this file.
    const QByteArray saved = ReadFileBytes(Root + QStringLiteral("X/") + name + QLatin1Char('/') + TCaDocument::MainFileName);
    QString caption;
    QString listed;
    auto* timer = new QTimer(Win.get());
    // The poll runs inside the dialog's event loop and goes on until the list has a row with the
    // backup's name, so rows that arrive late are no problem. The locals are captured by reference
    // and outlive it because trigger() returns only after the dialog has closed.
    QObject::connect(timer, &QTimer::timeout, timer, [&] {
        auto* dlg = qobject_cast<TfrmOpenProject*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        caption = dlg->windowTitle();
        listed = dlg->PrjFileExplorer->ListFolder();
        QListView* view = dlg->PrjFileExplorer->lvFiles;
        const QModelIndex root = view->rootIndex();
        for (int r = 0; r < view->model()->rowCount(root); ++r) {
            const QModelIndex index = view->model()->index(r, 0, root);
            if (index.data().toString() == name) {
                timer->deleteLater();
                view->setCurrentIndex(index);
                dlg->btnOpen->click();
                return;
            }
        }
    });
    timer->start(10);
    Win->FindAction(QStringLiteral("actBackupAdmin"))->trigger();
    EXPECT_EQ(caption, QStringLiteral("工程备份管理"));
    // Both sides go through absolutePath, so a trailing slash makes no difference.
    EXPECT_EQ(QDir(listed).absolutePath(), QDir(Root + QStringLiteral("X")).absolutePath());
    TCaProject* prj = Win->GetCurProject();
    ASSERT_NE(prj, nullptr) << Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prj->GetSaveDirName(), name);
    // The backup folders are a list of their own: the work folders are the user's again.
    EXPECT_EQ(WorkDirReader->NodeItem(), QStringLiteral("WORKDIR"));
    EXPECT_FALSE(WorkDirReader->WorkDirList().contains(Root + QStringLiteral("X/")));
    EXPECT_EQ(QDir(prj->GetLoadSavePath()).absolutePath(), QDir(Root + QStringLiteral("X/") + name).absolutePath());
    auto* pages = dynamic_cast<TCaBluePrintList*>(prj->GetBluePrintList());
    ASSERT_EQ(pages->Count(), 1);
    EXPECT_EQ(pages->GetBluePrint(0)->GetName(), QStringLiteral("一层"));
    // The reopened backup equals the project it was made of: saving it writes the same file,
    // but for its name (the backup's folder) and the enciphered marker that each save makes anew.
    int code = -1;
    Win->GetCurDocument()->Save(code);
    EXPECT_EQ(code, 0);
    // Makes two main files comparable: the name attribute holding the backup folder's name becomes
    // NM="X", and the INR element is cut out. Any other difference still fails the test.
    const auto normal = [&name](QByteArray AMain) {
        AMain.replace("NM=\"" + name.toUtf8() + "\"", "NM=\"X\"");
        return QString::fromUtf8(AMain).remove(QRegularExpression(QStringLiteral("<INR NR=\"[^\"]*\"/>")));
    };
    const QByteArray again = ReadFileBytes(Root + QStringLiteral("X/") + name + QLatin1Char('/') + TCaDocument::MainFileName);
    EXPECT_EQ(normal(again), normal(saved));
}

} // namespace
