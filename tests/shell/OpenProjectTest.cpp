// Opening a project as a user meets it: from the command line, a folder held by another
// program, an unfinished or damaged save, packages and project versions.
#include "ShellTestSupport.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "BusiModel/foundation/zip/unZipper.h"
#include "BusiModel/project/unCaDocument.h"
#include "Platform/unFileLocker.h"
#include "Shell/forms/fmUpgradeTooltip.h"
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

namespace {

using shelltest::ShellTest;

// An observer panel that writes its name into a shared log when it is told to update.
class TLogObserver : public ICaFrmObserver {
public:
    TLogObserver(QString AName, QStringList* ALog) : FName(std::move(AName)), FLog(ALog) { }
    void UpdateFrm() override { FLog->append(FName); }
    bool NeedRefresh() override { return false; }

private:
    QString FName;
    QStringList* FLog;
};

class TPageView : public shelltest::TFakeView {
public:
    bool LoadBluePrint(TCaBluePrint* ABluePrint) override
    {
        Loaded << ABluePrint->GetID();
        return true;
    }
    QStringList Loaded;
};

QByteArray ReadBytes(const QString& AFile)
{
    QFile f(AFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& AFile, const QByteArray& ABytes)
{
    QDir().mkpath(QFileInfo(AFile).absolutePath());
    QFile f(AFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(ABytes);
}

// Answers the upgrade question with AButton as soon as it is shown; AAsked tells whether it was.
void AnswerUpgradeQuestion(QPushButton* TfrmUpgradeTooltip::*AButton, bool* AAsked, QObject* AContext)
{
    auto* timer = new QTimer(AContext);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, AButton, AAsked] {
        if (auto* tip = qobject_cast<TfrmUpgradeTooltip*>(QApplication::activeModalWidget())) {
            *AAsked = true;
            timer->deleteLater();
            (tip->*AButton)->click();
        }
    });
    timer->start(5);
}

class OpenProjectTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        Win->SetImageView(&Pages);
        SetMessageDlgHook([this](const QString& text, TMsgDlgType type, TMsgDlgButtons) {
            Messages << text;
            if (type == mtConfirmation)
                Questions << text;
            return qint32(type == mtConfirmation ? (AnswerYes ? mrYes : mrNo) : mrOk);
        });
        Folder = Dir.path() + QStringLiteral("/X");
        Main = Folder + QStringLiteral("/") + TCaDocument::MainFileName;
    }
    void TearDown() override
    {
        if (Holder.state() != QProcess::NotRunning) {
            Holder.kill();
            Holder.waitForFinished();
        }
        if (Win)
            Win->CloseProjectViews();
        ShellTest::TearDown();
    }
    // Saves a project with two pages into AFolder; AVersion patches the stored file version.
    void SaveProject(const QString& AFolder, int ASaves = 1, const QString& AVersion = QString(),
                     const std::function<void(TCaProject&)>& AFill = {})
    {
        {
            TCaDocument doc;
            TCaProject& prj = *doc.GetDataObj();
            if (AFill)
                AFill(prj);
            auto* list = dynamic_cast<TCaBluePrintList*>(prj.GetBluePrintList());
            for (const char* name : {"一层", "二层"}) {
                auto page = std::make_unique<TCaBluePrint>();
                page->SetOwner(list);
                page->SetName(QString::fromUtf8(name));
                ASSERT_GE(list->IOwningList::Add(std::move(page)), 0);
            }
            FirstPageID = list->GetBluePrint(0)->GetID();
            doc.SetSavePath(AFolder);
            for (int i = 0; i < ASaves; ++i) {
                int code = -1;
                doc.Save(code);
                ASSERT_EQ(code, 0);
            }
        }
        SetDocProject(nullptr);
        if (!AVersion.isEmpty()) {
            const QString main = AFolder + QStringLiteral("/") + TCaDocument::MainFileName;
            QByteArray bytes = ReadBytes(main);
            ASSERT_TRUE(bytes.contains("FILEVER=\"1.00.0022\""));
            bytes.replace("FILEVER=\"1.00.0022\"", "FILEVER=\"" + AVersion.toLatin1() + "\"");
            WriteBytes(main, bytes);
        }
    }
    bool Bound() const
    {
        TCaProject* prj = Win->GetCurProject();
        return prj && prj->GetPrjStatus() == psRunning && !prj->GetDirty()
            && TCaUndoCommandList::GetInstance().Count() == 0;
    }

    QTemporaryDir Dir;
    QString Folder;
    QString Main;
    QString FirstPageID;
    TPageView Pages;
    QStringList Questions;
    bool AnswerYes = true;
    QProcess Holder;
};

TEST_F(OpenProjectTest, CommandLineOpensTheProjectBoundToThePanels)
{
    SaveProject(Folder);
    QStringList log;
    std::vector<std::unique_ptr<TLogObserver>> forms;
    for (auto slot : {TfrmMain::osCollisionCheck, TfrmMain::osPages, TfrmMain::osImage, TfrmMain::osSubTotal}) {
        forms.push_back(std::make_unique<TLogObserver>(QString::number(slot), &log));
        Win->SetObserverForm(slot, forms.back().get());
    }
    // A marker file left by an earlier run is taken over.
    WriteBytes(TCaDocument::MarkFileName(Folder), QByteArray());
    Win->OpenCommandLineFile(QStringLiteral("  ") + Main + QStringLiteral(" "));

    ASSERT_TRUE(Bound()) << Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
    TCaProject* prj = Win->GetCurProject();
    EXPECT_EQ(prj->GetSaveDirName(), QStringLiteral("X"));
    EXPECT_EQ(Win->rbnMain->DocumentName(), QStringLiteral("X"));
    EXPECT_EQ(Pages.Loaded, QStringList{FirstPageID});
    EXPECT_EQ(dynamic_cast<TCaBluePrintList*>(prj->GetBluePrintList())->GetCurrentID(), FirstPageID);
    ASSERT_FALSE(WorkDirReader->PrjPathList().isEmpty());
    EXPECT_EQ(QFileInfo(WorkDirReader->PrjPathList().first()).absoluteFilePath(), QFileInfo(Main).absoluteFilePath());
    // The panels that show the pages were refreshed with the first page, then every panel
    // is attached in the window's order.
    log.clear();
    prj->NotifyObservers(nullptr);
    EXPECT_EQ(log, (QStringList{QString::number(TfrmMain::osImage), QString::number(TfrmMain::osPages),
                                QString::number(TfrmMain::osSubTotal), QString::number(TfrmMain::osCollisionCheck)}));
    // The project is ours: another opener of the folder is refused.
    TCaFileLocker other;
    EXPECT_TRUE(other.LockedFile(TCaDocument::MarkFileName(Folder)));
    Win->CloseProjectViews();
    EXPECT_EQ(Win->GetCurProject(), nullptr);
    EXPECT_FALSE(other.LockedFile(TCaDocument::MarkFileName(Folder)));
}

TEST_F(OpenProjectTest, AProjectHeldByAnotherProgramIsRefused)
{
    SaveProject(Folder);
    const QString mark = TCaDocument::MarkFileName(Folder);
    Holder.start(QStringLiteral("flock"), {QStringLiteral("-n"), mark, QStringLiteral("sleep"), QStringLiteral("60")});
    ASSERT_TRUE(Holder.waitForStarted());
    // Held once a lock of ours fails.
    for (int i = 0; i < 200; ++i) {
        TCaFileLocker probe;
        if (probe.LockedFile(mark))
            break;
        (void)probe.UnLockFile();
        QThread::msleep(20);
    }
    const QByteArray before = ReadBytes(Folder + QStringLiteral("/TmpData/PrjStatus.mf"));
    Win->OpenCommandLineFile(Main);
    EXPECT_EQ(Win->GetCurProject(), nullptr);
    EXPECT_EQ(Messages, QStringList{QStringLiteral("该工程文件已被使用！")});
    EXPECT_EQ(ReadBytes(Folder + QStringLiteral("/TmpData/PrjStatus.mf")), before);
}

TEST_F(OpenProjectTest, CommandLineRefusesWhatIsNoProjectFile)
{
    SaveProject(Folder);
    struct Case {
        QString File;
        QString Message;
    };
    const QString loose = Dir.path() + QStringLiteral("/loose/") + TCaDocument::MainFileName;
    WriteBytes(loose, "<CALCEXPRDOC/>");
    const Case cases[] = {
        {Folder + QStringLiteral("/Kelu安装工程主文件.CAF"), QString()},
        {QString(), QString()},
        {Folder + QStringLiteral("/readme.txt"), QString()},
        {loose, QStringLiteral("不能直接打开压缩文件中的工程文件，请先解压！")},
    };
    for (const Case& c : cases) {
        Messages.clear();
        Win->OpenCommandLineFile(c.File);
        EXPECT_EQ(Win->GetCurProject(), nullptr) << c.File.toStdString();
        EXPECT_EQ(Messages, c.Message.isEmpty() ? QStringList() : QStringList{c.Message}) << c.File.toStdString();
    }
}

TEST_F(OpenProjectTest, APackageIsUnpackedBesideItselfAndOpened)
{
    SaveProject(Folder);
    const QString packages = Dir.path() + QStringLiteral("/D");
    QDir().mkpath(packages);
    const QString package = packages + QStringLiteral("/A.b.VRQ");
    ASSERT_EQ(Zipper().ZipDir(package, Folder), 1);

    Win->OpenCommandLineFile(package);
    ASSERT_TRUE(Bound()) << Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QFileInfo(packages + QStringLiteral("/A/") + TCaDocument::MainFileName).isFile());
    EXPECT_EQ(Win->GetCurProject()->GetSaveDirName(), QStringLiteral("A"));
    Win->CloseProjectViews();

    // Unpacked once: a second time would write over it.
    Win->OpenCommandLineFile(package);
    EXPECT_EQ(Win->GetCurProject(), nullptr);
    EXPECT_EQ(Messages.last(), QStringLiteral("工程已存在，不能解压！"));

    // A package without a main file.
    const QString empty = Dir.path() + QStringLiteral("/empty");
    WriteBytes(empty + QStringLiteral("/图纸/a.xml"), "x");
    ASSERT_EQ(Zipper().ZipDir(packages + QStringLiteral("/E.VRQ"), empty), 1);
    Win->OpenCommandLineFile(packages + QStringLiteral("/E.VRQ"));
    EXPECT_EQ(Win->GetCurProject(), nullptr);
    EXPECT_EQ(Messages.last(), QStringLiteral("工程主文件已丢失，打开失败！"));

    // A damaged package.
    WriteBytes(packages + QStringLiteral("/F.VRQ"), "PK\x03\x04 not a zip");
    Win->OpenCommandLineFile(packages + QStringLiteral("/F.VRQ"));
    EXPECT_EQ(Win->GetCurProject(), nullptr);
    EXPECT_EQ(Messages.last(), QStringLiteral("工程文件已损坏，打开失败！"));
}

TEST_F(OpenProjectTest, AnUnfinishedSaveIsRecoveredOnlyWhenTheMainFileIsDamaged)
{
    const QString status = Folder + QStringLiteral("/TmpData/PrjStatus.mf");
    // Intact main file: nothing is asked.
    SaveProject(Folder);
    WriteBytes(status, "2\r\n");
    Win->OpenProjectFolder(Folder + QStringLiteral("/"), QStringLiteral("X"), true);
    EXPECT_TRUE(Bound());
    EXPECT_TRUE(Questions.isEmpty()) << Questions.join(QLatin1Char('|')).toStdString();
    Win->CloseProjectViews();

    // A main file cut short before its header, and no copy of the last save.
    const QByteArray good = ReadBytes(Main);
    WriteBytes(Main, good.left(12));
    QFile::remove(Main + QStringLiteral(".bak"));
    WriteBytes(status, "2\r\n");
    Messages.clear();
    Win->OpenProjectFolder(Folder + QStringLiteral("/"), QStringLiteral("X"), true);
    EXPECT_EQ(Win->GetCurProject(), nullptr);
    EXPECT_EQ(Questions.size(), 1);
    EXPECT_EQ(Messages.last(), QStringLiteral("未能找到最后一次保存结果，无法继续！"));

    // With the copy of the last save, yes restores it and the project opens.
    const QString other = Dir.path() + QStringLiteral("/Y");
    SaveProject(other, 2);
    const QString otherMain = other + QStringLiteral("/") + TCaDocument::MainFileName;
    ASSERT_TRUE(QFileInfo(otherMain + QStringLiteral(".bak")).isFile());
    WriteBytes(otherMain, ReadBytes(otherMain).left(12));
    WriteBytes(other + QStringLiteral("/TmpData/PrjStatus.mf"), "2\r\n");
    Questions.clear();
    Win->OpenProjectFolder(other + QStringLiteral("/"), QStringLiteral("Y"), true);
    EXPECT_TRUE(Bound()) << Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Questions.size(), 1);
    EXPECT_TRUE(TfrmMain::MainFileHasHeader(otherMain));
}

TEST_F(OpenProjectTest, AMainFileDamagedAfterItsHeaderAsksToRestore)
{
    SaveProject(Folder, 2);
    const QByteArray good = ReadBytes(Main);
    const int cut = good.indexOf("ENCRYPT") + 200;
    ASSERT_LT(cut, good.size());
    WriteBytes(Main, good.left(cut));
    EXPECT_TRUE(TfrmMain::MainFileHasHeader(Main));
    AnswerYes = false;
    Win->OpenProjectFolder(Folder + QStringLiteral("/"), QStringLiteral("X"), true);
    EXPECT_EQ(Win->GetCurProject(), nullptr);
    EXPECT_EQ(Questions, QStringList{QStringLiteral("工程文件已损坏！\r\n\r\n是否恢复到最后一次正确保存的结果？")});
    EXPECT_EQ(Messages.last(), QStringLiteral("工程文件已损坏，打开失败！"));

    AnswerYes = true;
    Win->OpenProjectFolder(Folder + QStringLiteral("/"), QStringLiteral("X"), true);
    EXPECT_TRUE(Bound()) << Messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(OpenProjectTest, TwoListsOfTheProjectUnderOneIdAskToRestore)
{
    SaveProject(Folder, 2);
    // The component list's file takes the ID of the page list's file.
    QString pages, components;
    const QByteArray main = ReadBytes(Main);
    for (const auto& [folder, file] : {std::pair{QStringLiteral("图纸"), &pages}, std::pair{QStringLiteral("构件库"), &components}})
        for (const QString& name : QDir(Folder + QLatin1Char('/') + folder).entryList({QStringLiteral("*.xml")}, QDir::Files))
            if (main.contains(name.chopped(4).toUtf8()))
                *file = Folder + QLatin1Char('/') + folder + QLatin1Char('/') + name;
    ASSERT_FALSE(pages.isEmpty());
    ASSERT_FALSE(components.isEmpty());
    const QRegularExpression id(QStringLiteral(" ID=\"([0-9]+)\""));
    const QRegularExpressionMatch pageID = id.match(QString::fromUtf8(ReadBytes(pages)));
    ASSERT_TRUE(pageID.hasMatch());
    QString text = QString::fromUtf8(ReadBytes(components));
    const QRegularExpressionMatch own = id.match(text);
    ASSERT_TRUE(own.hasMatch());
    text.replace(own.capturedStart(1), own.capturedLength(1), pageID.captured(1));
    WriteBytes(components, text.toUtf8());

    AnswerYes = false;
    Win->OpenProjectFolder(Folder + QStringLiteral("/"), QStringLiteral("X"), true);
    EXPECT_EQ(Win->GetCurProject(), nullptr);
    EXPECT_EQ(Questions, QStringList{QStringLiteral("工程文件已损坏！\r\n\r\n是否恢复到最后一次正确保存的结果？")});
    EXPECT_EQ(Messages.last(), QStringLiteral("工程文件已损坏，打开失败！"));

    // Yes puts back the save before, whose lists have IDs of their own.
    AnswerYes = true;
    Questions.clear();
    Win->OpenProjectFolder(Folder + QStringLiteral("/"), QStringLiteral("X"), true);
    EXPECT_TRUE(Bound()) << Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Questions.size(), 1);
    EXPECT_FALSE(ReadBytes(components).contains(" ID=\"" + pageID.captured(1).toUtf8() + "\""));
}

TEST_F(OpenProjectTest, AnOlderFolderWithTheOldMainFileNameOpens)
{
    SaveProject(Folder);
    ASSERT_TRUE(QFile::rename(Main, Folder + QStringLiteral("/") + TCaDocument::OldMainFileName));
    Win->OpenProjectFolder(Folder + QStringLiteral("/"), QStringLiteral("X"), false);
    EXPECT_TRUE(Bound()) << Messages.join(QLatin1Char('|')).toStdString();

    Win->OpenProjectFolder(Dir.path() + QStringLiteral("/nothing/"), QStringLiteral("N"), false);
    EXPECT_EQ(Win->GetCurProject(), nullptr);
    EXPECT_EQ(Messages.last(), QStringLiteral("工程文件已损坏，打开失败！"));
}

TEST_F(OpenProjectTest, FileVersionsDecideUpgradeQuestionAndRefusal)
{
    struct Case {
        const char* Version;
        bool Asks;
        bool Opens;
    };
    const Case cases[] = {
        {"1.00.0022", false, true}, {"1.00.0021", false, true}, {"1.00.0020", true, true}, {"1.00.0023", false, false}};
    // The shipped upgrade scripts; a project without component sets has nothing they apply to.
    const QString scripts = SysDataPath() + QStringLiteral("UpgradeDB.FDB");
    if (!QFileInfo::exists(scripts)) {
        ASSERT_TRUE(QDir().mkpath(SysDataPath()));
        ASSERT_TRUE(QFile::copy(testsupport::DataDir() + QStringLiteral("/系统数据/UpgradeDB.FDB"), scripts));
        ASSERT_TRUE(QFile::setPermissions(scripts, QFile::ReadOwner | QFile::WriteOwner));
    }
    int round = 0;
    for (const Case& c : cases) {
        const QString folder = Dir.path() + QStringLiteral("/V%1").arg(++round);
        SaveProject(folder, 1, QString::fromLatin1(c.Version));
        Messages.clear();
        bool asked = false;
        // The upgrade question is answered "升级" as the user would.
        QObject context;
        AnswerUpgradeQuestion(&TfrmUpgradeTooltip::btnUpgrade, &asked, &context);
        Win->OpenProjectFolder(folder + QStringLiteral("/"), QStringLiteral("V"), false);
        EXPECT_EQ(asked, c.Asks) << c.Version;
        EXPECT_EQ(Win->GetCurProject() != nullptr, c.Opens) << c.Version;
        if (!c.Opens) {
            EXPECT_EQ(Messages.value(0), QStringLiteral("当前打开的工程版本高于软件版本，\r\n可能会影响软件使用或工程数据出错，\r\n请用更高版本的软件打开！"))
                << c.Version;
        }
        if (c.Asks) {
            // Nothing applied: no completion message, and the project is stamped all the same.
            EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(Win->GetCurProject()->GetFileVersion(), QStringLiteral("1.00.0022"));
        }
        Win->CloseProjectViews();
    }
}

TEST_F(OpenProjectTest, CancellingTheUpgradeClosesTheProject)
{
    SaveProject(Folder, 1, QStringLiteral("1.00.0015"));
    bool asked = false;
    QObject context;
    AnswerUpgradeQuestion(&TfrmUpgradeTooltip::btnCancel, &asked, &context);
    Win->OpenProjectFolder(Folder + QStringLiteral("/"), QStringLiteral("X"), false);
    EXPECT_TRUE(asked);
    EXPECT_EQ(Win->GetCurProject(), nullptr);
    // Freed with the document: the folder can be opened again at once.
    TCaFileLocker other;
    EXPECT_FALSE(other.LockedFile(TCaDocument::MarkFileName(Folder)));
}

TEST_F(OpenProjectTest, TheBillAndQuotaLibrariesChooseTheComponentLibrary)
{
    const QString bill08 = Dir.path() + QStringLiteral("/B08");
    SaveProject(bill08, 1, QString(), [](TCaProject& APrj) { APrj.SetListLib(QStringLiteral("2008版建设工程工程量清单")); });
    const QString quota17 = Dir.path() + QStringLiteral("/Q17");
    SaveProject(quota17, 1, QString(), [](TCaProject& APrj) {
        APrj.SetListLib(QStringLiteral("2013版建设工程工程量清单"));
        APrj.SetResvLenLib(QStringLiteral("福建版安装2017定额库"));
    });

    Win->OpenProjectFolder(bill08 + QStringLiteral("/"), QStringLiteral("B08"), false);
    ASSERT_TRUE(Bound()) << Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(TfrmMain::GetListLibName(), QStringLiteral("2008版建设工程工程量清单"));
    TCaComponentStore* opened08 = CurSysCompStore();
    UseComponentStores(seEdition08);
    EXPECT_EQ(CurSysCompStore(), opened08);

    Win->OpenProjectFolder(quota17 + QStringLiteral("/"), QStringLiteral("Q17"), false);
    ASSERT_TRUE(Bound()) << Messages.join(QLatin1Char('|')).toStdString();
    TCaComponentStore* opened17 = CurSysCompStore();
    UseComponentStores(seEdition1317);
    EXPECT_EQ(CurSysCompStore(), opened17);
    EXPECT_NE(opened17, opened08);
}

TEST_F(OpenProjectTest, TheStartUpHookOpensTheCommandLineFileIntoTheMadePanels)
{
    SaveProject(Folder);
    Win->DoAfterFormCreate();
    ASSERT_TRUE(Win->OnOpenCommandLineFile);
    // The pages have no picture: the view says so in its dialog, which the user closes.
    int closed = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&closed] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++closed;
            dialog->reject();
        }
    });
    closer.start(5);
    // As the first showing does with the command line's file.
    Win->OnOpenCommandLineFile(Main);
    closer.stop();
    EXPECT_LE(closed, 1);
    ASSERT_TRUE(Bound()) << Messages.join(QLatin1Char('|')).toStdString();
    auto* pages = dynamic_cast<TCaBluePrintList*>(Win->GetCurProject()->GetBluePrintList());
    EXPECT_EQ(pages->GetCurrentID(), FirstPageID);
    QApplication::processEvents();
    // The window goes with the project open: the panels are detached first and the folder is free.
    Win.reset();
    TCaFileLocker other;
    EXPECT_FALSE(other.LockedFile(TCaDocument::MarkFileName(Folder)));
    Win = std::make_unique<TfrmMain>();
}

} // namespace
