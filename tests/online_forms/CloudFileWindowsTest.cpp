/*
 * Drives the cloud file list and upload windows with mouse and key events and checks what they
 * show, which requests reach the store and which boxes appear. Tests seed FServer with listed
 * elements and, separately, with stored contents, so an element can be listed and still fail to
 * download. A window gets its InitData call before its controls are used, and it is shown and
 * exposed before a grid cell is clicked. The fixture collects the boxes in FMessages and FTypes
 * across a whole test, so a test clears them when a later step must be judged alone.
 */
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/online/forms/unFrmCloudFileList.h"
#include "Forms/online/forms/unFrmCloudUpload.h"
#include "Forms/online/unCaCloudAccount.h"
#include "Forms/online/unCloudResult.h"
#include "Forms/online/unDllImp.h"
#include "Platform/unShell.h"
#include "CloudWindowsSupport.h"
#include "TestCloudServer.h"
#include "TestProject.h"
#include "TestSupport.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// Reads through the grid's data provider instead of the painted cells; ARow is a provider row
// counted from 0. The result of GetText is dropped, and a provider of another class leaves the
// text empty, so a failed read shows up as an empty string in the comparison.
QString CellText(TfrmCloudFileList& AWindow, int ARow, const char* AField)
{
    auto* provider = dynamic_cast<TZephraDataProvider*>(AWindow.zqgCloudFileList->GetProvider());
    QString value;
    if (provider)
        (void)provider->GetText(ARow, QString::fromLatin1(AField), value);
    return value;
}

// Keeps the row order, so one comparison with a list covers the names, their order and their
// number.
QStringList ListedNames(TfrmCloudFileList& AWindow)
{
    QStringList names;
    for (int row = 0; row < AWindow.Count(); ++row)
        names << CellText(AWindow, row, "Name");
    return names;
}

// The grid places cells by raw row, so the provider row is converted first. The event goes to the
// viewport because that widget receives the mouse in a Qt scroll area. The window must already be
// exposed, otherwise the cell may have no final rectangle to click in.
void ClickCell(TZephraGrid* AGrid, int AProviderRow, bool ADouble = false)
{
    const QPoint at = AGrid->CellRect(1, AGrid->ProviderToRawRow(AProviderRow)).center();
    if (ADouble)
        QTest::mouseDClick(AGrid->viewport(), Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(AGrid->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

using namespace cloudwindows;

TEST_F(CloudWindowsTest, ListsSearchesAndDownloadsAFile)
{
    const QByteArray bytes = QByteArray("<NormItemList/>").repeated(100);
    // Five elements go in and three rows come out: "../x.xml" carries a path in its name, and the
    // package lies in another folder with another extension. The sizes aim at the unit steps:
    // 1048576 is 1024 * 1024 and shows as "1 MB", while 1023 is one short of a KB.
    FServer.SetElements({Element(NormFolder, QStringLiteral("floor1.xml"), 1536),
                         Element(NormFolder, QStringLiteral("../x.xml"), 10),
                         Element(NormFolder, QStringLiteral("floor2.xml"), 1048576),
                         Element(NormFolder, QStringLiteral("屋面.xml"), 1023),
                         Element(QStringLiteral("全部文件/安装/构件包"), QStringLiteral("p.AZGJK"), 1)});
    // The contents are stored under "安装/" plus the bare name, the path this window's download
    // reads, and not under the "指标" folder the element is listed with. Only floor2.xml gets
    // contents.
    FServer.PutFile(QStringLiteral("安装/floor2.xml"), bytes);
    // Declared outside the block so that the path is still known after the window is gone.
    QString folder;
    {
        // The folder exists and is empty from construction on, before InitData. Destroying the
        // window at the end of this block is what removes it.
        TfrmCloudFileList window;
        folder = window.DirectoryPath();
        ASSERT_FALSE(folder.isEmpty());
        EXPECT_TRUE(QDir(folder).exists());
        EXPECT_TRUE(QDir(folder).isEmpty());
        EXPECT_EQ(window.windowTitle(), QStringLiteral("文件列表"));
        ASSERT_TRUE(window.InitData(cftNorm));
        EXPECT_EQ(ListedNames(window),
                  (QStringList{QStringLiteral("floor1.xml"), QStringLiteral("floor2.xml"), QStringLiteral("屋面.xml")}));
        EXPECT_EQ(CellText(window, 0, "Index"), QStringLiteral("1"));
        EXPECT_EQ(CellText(window, 1, "FileSize"), QStringLiteral("1 MB"));
        EXPECT_EQ(CellText(window, 2, "FileSize"), QStringLiteral("1023 B"));
        // Element stamps its files with 1700000000000 milliseconds since the epoch, which is
        // 22:13:20 UTC on this day.
        EXPECT_EQ(CellText(window, 0, "ModifyDate"), QStringLiteral("2023-11-14"));
        // value(0) yields an empty string when no list request arrived, so the checks below fail
        // instead of reading past the end. The path is compared fully decoded because it holds
        // Chinese text.
        const QUrlQuery listed(QUrl(Targets("/oss/v1/list").value(0)));
        EXPECT_EQ(listed.queryItemValue(QStringLiteral("path"), QUrl::FullyDecoded), NormFolder);
        EXPECT_EQ(listed.queryItemValue(QStringLiteral("home")), QStringLiteral("12"));

        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.edtName->setFocus();
        // The spaces around the word are typed on purpose: the search request below must carry
        // "floor" without them.
        QTest::keyClicks(window.edtName, QStringLiteral(" floor "));
        // Enter in the search name downloads nothing.
        QTest::keyClick(window.edtName, Qt::Key_Return);
        // In a QDialog the Return key can press a default button, so a window that is still open
        // shows that the key did not accept it.
        EXPECT_TRUE(window.isVisible());
        QTest::mouseClick(window.btnSearch, Qt::LeftButton);
        EXPECT_EQ(ListedNames(window), (QStringList{QStringLiteral("floor1.xml"), QStringLiteral("floor2.xml")}));
        const QUrlQuery searched(QUrl(Targets("/oss/v1/search").value(0)));
        EXPECT_EQ(searched.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded), QStringLiteral("floor"));
        EXPECT_EQ(searched.queryItemValue(QStringLiteral("ext")), QStringLiteral("xml"));

        // After the search, provider row 1 is floor2.xml, the one file that has contents to
        // download.
        ClickCell(window.zqgCloudFileList, 1);
        EXPECT_FALSE(testsupport::SaveWidgetScreenshot(window, QStringLiteral("cloud_file_list.png")).isEmpty());
        // One click both downloads the selected row and accepts the dialog; FullFileName then
        // points into the window's own folder.
        QTest::mouseClick(window.btnOK, Qt::LeftButton);
        EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(window.result(), int(QDialog::Accepted));
        EXPECT_EQ(window.FullFileName(), QDir(folder).filePath(QStringLiteral("floor2.xml")));
        EXPECT_EQ(testsupport::ReadFileBytes(window.FullFileName()), bytes);
    }
    // The downloaded file goes with the window.
    EXPECT_FALSE(QDir(folder).exists());
}

// "gone.xml" is listed but has no contents in the store, so the double click starts a download
// that cannot succeed. Afterwards the window has to be as before: still open, without a file name
// and with nothing left behind in its folder.
TEST_F(CloudWindowsTest, AFailedDownloadIsToldAndTheWindowStays)
{
    FServer.SetElements({Element(NormFolder, QStringLiteral("gone.xml"), 10)});
    TfrmCloudFileList window;
    ASSERT_TRUE(window.InitData(cftNorm));
    ASSERT_EQ(window.Count(), 1);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ClickCell(window.zqgCloudFileList, 0, true);
    EXPECT_EQ(FMessages, QStringList{QStringLiteral("下载失败!")});
    EXPECT_EQ(FTypes.value(0), mtInformation);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.FullFileName().isEmpty());
    EXPECT_TRUE(QDir(window.DirectoryPath()).isEmpty());
    QTest::mouseClick(window.btnCancel, Qt::LeftButton);
    EXPECT_EQ(window.result(), int(QDialog::Rejected));
}

// The two filters are tried apart. "泵房.xml" lies in the right folder with the wrong extension,
// "n.AZGJK" has the right extension in the wrong folder, and both are dropped. The size 2048 is 2
// * 1024, hence "2 KB".
TEST_F(CloudWindowsTest, PackagesAreListedFromTheirFolderByTheirExtension)
{
    const QString folder = QStringLiteral("全部文件/安装/构件包");
    FServer.SetElements({Element(folder, QStringLiteral("泵房.AZGJK"), 2048), Element(folder, QStringLiteral("泵房.xml"), 1),
                         Element(NormFolder, QStringLiteral("n.AZGJK"), 1)});
    TfrmCloudFileList window;
    ASSERT_TRUE(window.InitData(cftCompStore));
    EXPECT_EQ(ListedNames(window), QStringList{QStringLiteral("泵房.AZGJK")});
    EXPECT_EQ(CellText(window, 0, "FileSize"), QStringLiteral("2 KB"));
}

// An empty list has two meanings here. A denied token makes InitData return false and show the
// text of error -4; a signed-out account makes it return true, with no box and no request.
TEST_F(CloudWindowsTest, ARefusedSessionIsToldAndNoUserListsNothing)
{
    FServer.SetElements({Element(NormFolder, QStringLiteral("a.xml"), 1)});
    TCaCloudAccount::Instance().SignIn(QStringLiteral("12"), QStringLiteral("张工"), QString::fromLatin1(TTestCloudServer::DeniedToken));
    {
        TfrmCloudFileList window;
        EXPECT_FALSE(window.InitData(cftNorm));
        EXPECT_EQ(window.Count(), 0);
        EXPECT_EQ(FMessages, QStringList{TCaDllHolder_ZelAliyunOSS::GetErrMsgByID(-4)});
    }
    // The box of the refused session is dropped here, so the emptiness check below speaks of the
    // signed-out window alone.
    FMessages.clear();
    TCaCloudAccount::Instance().SignOut();
    // The number of requests is compared before and after, so that requests of the first half do
    // not count.
    const qsizetype seen = FServer.Requests().size();
    TfrmCloudFileList window;
    EXPECT_TRUE(window.InitData(cftNorm));
    EXPECT_EQ(window.Count(), 0);
    EXPECT_TRUE(FMessages.isEmpty());
    EXPECT_EQ(FServer.Requests().size(), seen);
}

// Both fields are checked before anything is sent: two clicks give two warnings, no search
// request, and the one listed row stays.
TEST_F(CloudWindowsTest, ASearchWithAForbiddenCharacterIsRefused)
{
    FServer.SetElements({Element(NormFolder, QStringLiteral("a.xml"), 1)});
    TfrmCloudFileList window;
    ASSERT_TRUE(window.InitData(cftNorm));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::keyClicks(window.edtName, QStringLiteral("a*"));
    QTest::mouseClick(window.btnSearch, Qt::LeftButton);
    // The name is made valid again first, so the second click can fail on the description only.
    window.edtName->setText(QStringLiteral("a"));
    window.edtDescription->setText(QStringLiteral("x|y"));
    QTest::mouseClick(window.btnSearch, Qt::LeftButton);
    EXPECT_EQ(FMessages, (QStringList{ForbiddenCloudCharsWarning(FileNameCharsPrefix), ForbiddenCloudCharsWarning(DescriptionCharsPrefix)}));
    EXPECT_EQ(FTypes, (QList<TMsgDlgType>{mtWarning, mtWarning}));
    EXPECT_TRUE(Targets("/oss/v1/search").isEmpty());
    EXPECT_EQ(window.Count(), 1);
}

TEST_F(CloudWindowsTest, TheUploadNameIsCheckedAndTheFileGoesToItsKindsFolder)
{
    // Declared before the window, so the project is destroyed after it.
    TTestProject project;
    project.SetPrjName(QStringLiteral("住宅"));
    SetDocProject(&project);
    // Stored with its extension, while the refused case further down types "taken" only.
    FServer.PutFile(QStringLiteral("安装/指标/taken.xml"), "x");
    TfrmCloudUpload window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("文件上传"));
    window.InitData(QStringLiteral("工程数据"), QStringLiteral("电气-住宅楼"));
    EXPECT_EQ(window.nameEdit->text(), QStringLiteral("住宅_工程数据"));
    EXPECT_EQ(window.descriptionEdit->text(), QStringLiteral("电气-住宅楼"));
    // isVisibleTo asks whether the field would show if the window did. Plain isVisible is false
    // for each child of a window not yet shown and would prove nothing here.
    EXPECT_FALSE(window.descriptionEdit->isVisibleTo(&window));
    // The window hands the name over by reference, so the check may change it as well as judge it;
    // returning false keeps the window open. The extension has to be added before the lookup: the
    // store holds "taken.xml", and a lookup of "taken" would find nothing.
    window.SetCheckFileNameEvent([this](QString& AName) {
        if (ExtractFileExt(AName) != QStringLiteral(".xml"))
            AName += QStringLiteral(".xml");
        if (CloudResourceNameExists(cftNorm, AName)) {
            MessageDlgOwned(QStringLiteral("云服务器上已存在同名文件，请修改名称！"), mtInformation, MsgDlgButtons({mbOK}), nullptr);
            return false;
        }
        return true;
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    struct Case {
        QString name;
        QString message;
    };
    // Each name breaks one rule and must bring exactly one box. Three spaces count as empty, 61
    // characters are one over the limit of 60, and "taken" is refused by the callback alone.
    const Case refused[] = {
        {QStringLiteral("   "), QStringLiteral("文件名称不能为空！")},
        {QString(61, QLatin1Char('n')), QStringLiteral("文件名不能超过60个字符")},
        {QStringLiteral("a:b"), ForbiddenCloudCharsWarning(FileNameCharsPrefix)},
        {QStringLiteral("taken"), QStringLiteral("云服务器上已存在同名文件，请修改名称！")},
    };
    for (const Case& c : refused) {
        FMessages.clear();
        window.nameEdit->setText(c.name);
        QTest::mouseClick(window.btnOK, Qt::LeftButton);
        EXPECT_EQ(FMessages, QStringList{c.message}) << c.name.toStdString();
        EXPECT_TRUE(window.isVisible());
    }
    FMessages.clear();
    // A valid name now, so that the description is the only thing left to refuse.
    window.nameEdit->setText(QStringLiteral("ok"));
    window.descriptionEdit->setText(QStringLiteral("a<b"));
    QTest::mouseClick(window.btnOK, Qt::LeftButton);
    EXPECT_EQ(FMessages, QStringList{ForbiddenCloudCharsWarning(DescriptionCharsPrefix)});
    window.descriptionEdit->setText(QStringLiteral(" 电气-住宅楼 "));

    // Sixty characters pass; the check adds the extension.
    const QString sixty = QStringLiteral("工").repeated(60);
    FMessages.clear();
    // The leading space makes 61 characters, so the limit has to be applied to the trimmed name.
    // The ".xml" the callback adds brings the result to 64 characters and does not count against
    // the limit.
    window.nameEdit->setText(QLatin1Char(' ') + sixty);
    QTest::mouseClick(window.btnOK, Qt::LeftButton);
    EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(window.result(), int(QDialog::Accepted));
    EXPECT_EQ(window.FileName(), sixty + QStringLiteral(".xml"));
    EXPECT_EQ(window.Description(), QStringLiteral("电气-住宅楼"));

    // The caller uploads under the kind's folder.
    const QString local = FDir.filePath(QStringLiteral("up.xml"));
    testsupport::WriteFileBytes(local, "<NormItemList/>");
    TCaDllHolder_ZelAliyunOSS holder;
    ASSERT_EQ(holder.Init(CloudHostUrl(), TCaCloudAccount::Instance().HomeID(), Token, CloudSpecialityFolder), 0);
    // The target is relative to the speciality folder given to Init: "指标/" plus the name ends up
    // in the store as "安装/指标/" plus the name.
    ASSERT_TRUE(holder.UploadFile(local, CloudFileKindName(cftNorm) + QLatin1Char('/') + window.FileName()));
    EXPECT_EQ(FServer.File(QStringLiteral("安装/指标/") + window.FileName()), QByteArray("<NormItemList/>"));
    EXPECT_TRUE(CloudResourceNameExists(cftNorm, window.FileName()));
    // The same name is free for another kind, because the lookup stays within the folder of the
    // kind asked for.
    EXPECT_FALSE(CloudResourceNameExists(cftCompStore, window.FileName()));
}

// SetUp binds no document project, so the proposal has neither a project name nor the underscore
// that would follow it. After Cancel, FileName stays empty although the field holds a text.
TEST_F(CloudWindowsTest, WithoutAProjectTheProposalIsTheNameAlone)
{
    TfrmCloudUpload window;
    window.InitData(QStringLiteral("指标"), QString());
    EXPECT_EQ(window.nameEdit->text(), QStringLiteral("指标"));
    QTest::mouseClick(window.btnCancel, Qt::LeftButton);
    EXPECT_EQ(window.result(), int(QDialog::Rejected));
    EXPECT_TRUE(window.FileName().isEmpty());
}

// Called directly, InitData lets EConvertError through to its caller. Started by the button, the
// same fault must end as one error box, since exceptions must not travel through Qt's event
// handling.
TEST_F(CloudWindowsTest, AUserIdThatIsNoNumberIsToldNotRaisedFromTheWindow)
{
    FServer.SetElements({Element(NormFolder, QStringLiteral("a.xml"), 1)});
    TfrmCloudFileList window;
    ASSERT_TRUE(window.InitData(cftNorm));
    TCaCloudAccount::Instance().SignIn(QStringLiteral("abc"), QStringLiteral("张工"), Token);
    EXPECT_THROW((void)window.InitData(cftNorm), EConvertError);
    // The row of the first, successful listing is gone too, so a failed InitData does not leave
    // old files on show.
    EXPECT_EQ(window.Count(), 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.btnSearch, Qt::LeftButton);
    ASSERT_EQ(FMessages.size(), 1);
    EXPECT_EQ(FTypes.value(0), mtError);
}

TEST_F(CloudWindowsTest, ShownModallyTheWindowAnswersOkWithTheDownloadedFile)
{
    FServer.SetElements({Element(NormFolder, QStringLiteral("工程.xml"), 3)});
    FServer.PutFile(QStringLiteral("安装/工程.xml"), "abc");
    TfrmCloudFileList window;
    ASSERT_TRUE(window.InitData(cftNorm));
    ASSERT_EQ(window.Count(), 1);
    // exec blocks until the dialog closes, so the double click is queued beforehand and runs
    // inside the dialog's own event loop.
    QTimer::singleShot(0, &window, [&window] {
        if (QTest::qWaitForWindowExposed(&window))
            ClickCell(window.zqgCloudFileList, 0, true);
    });
    // Never left open when the double click did not download.
    QTimer::singleShot(20000, &window, &QDialog::reject);
    // An assertion, because without acceptance there is no downloaded file to read below. The
    // window object is still alive after exec, and so is its folder.
    ASSERT_EQ(window.exec(), int(QDialog::Accepted));
    EXPECT_EQ(testsupport::ReadFileBytes(window.FullFileName()), QByteArray("abc"));
    EXPECT_EQ(ExtractFileName(window.FullFileName()), QStringLiteral("工程.xml"));
}

// The setting that leads to the cloud library points to an empty folder here; TearDown puts it
// back. InitData then fails with the text for an unknown error, and the store sees no request at
// all.
TEST_F(CloudWindowsTest, WithoutTheCloudLibraryEveryOperationFails)
{
    QTemporaryDir empty;
    platform::CommonProgramFilesSetting() = empty.path();
    FServer.SetElements({Element(NormFolder, QStringLiteral("a.xml"), 1)});
    FServer.PutFile(QStringLiteral("安装/指标/a.xml"), "x");
    TfrmCloudFileList window;
    EXPECT_FALSE(window.InitData(cftNorm));
    EXPECT_EQ(FMessages, QStringList{QStringLiteral("未知错误！")});
    // The store does hold this file, so a false answer also covers the case that the lookup could
    // not be made.
    EXPECT_FALSE(CloudResourceNameExists(cftNorm, QStringLiteral("a.xml")));
    EXPECT_TRUE(FServer.Requests().isEmpty());
}
