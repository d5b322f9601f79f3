// The template export dialog over a real folder and a real history file.
#include "LoopUiTestSupport.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "Forms/library_forms/unFrmNewSysCompSetTemplate.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace loopui;

namespace {

// Moves the application path into a temporary folder, so that the history file is read and written
// there. Each test starts with three template files and no history, and it writes a history itself
// when it needs one.
class TemplateExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The path is shared by the whole process, so TearDown has to give it back for the tests
        // that follow.
        FOldAppPath = AppPath();
        SetAppPath(FDir.path() + QStringLiteral("/app/"));
        // Must come after SetAppPath, because the system data folder is derived from that path.
        QDir().mkpath(SysDataPath());
        FTemplates = FDir.path() + QStringLiteral("/templates/");
        QDir().mkpath(FTemplates);
        // Of the three files this one alone is well-formed with the root LoopList; the next has
        // another root and the last is never closed, so neither may be listed.
        Write(FTemplates + QStringLiteral("照明.xml"), "<LoopList/>");
        Write(FTemplates + QStringLiteral("other.xml"), "<Other/>");
        Write(FTemplates + QStringLiteral("broken.xml"), "<LoopList>");
    }
    void TearDown() override { SetAppPath(FOldAppPath); }
    static void Write(const QString& AFile, const QByteArray& ABytes)
    {
        // The file is closed when this object goes out of scope, so the bytes can be read as soon
        // as Write returns.
        QFile file(AFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ABytes);
    }
    static QStringList Items(const QComboBox* ABox)
    {
        QStringList items;
        for (int i = 0; i < ABox->count(); ++i)
            items << ABox->itemText(i);
        return items;
    }

    QTemporaryDir FDir;
    QString FOldAppPath;
    QString FTemplates;
};

} // namespace

TEST_F(TemplateExportTest, WithoutHistoryTheDefaultFolderIsOfferedAndItsLoopTemplatesListed)
{
    TfrmNewSysCompSetTemplate dialog;
    dialog.InitData({}, FTemplates, U("LOOPTEMPSAVEPATH"), true);
    EXPECT_EQ(Items(dialog.cbbBrowseFolder), QStringList({FTemplates}));
    // The name appears without its extension.
    EXPECT_EQ(Items(dialog.cbbTemplateName), QStringList({U("照明")}));
    EXPECT_TRUE(dialog.rbNewTemplate->isChecked());
    // With a new template chosen, the list of existing names is filled but cannot be used.
    EXPECT_FALSE(dialog.cbbTemplateName->isEnabled());
}

TEST_F(TemplateExportTest, OkChecksNameAndFolderAndWritesTheHistory)
{
    Write(TCaWorkDirReader::FileName(), "<History><LOOPTEMPSAVEPATH><ITEM>/nowhere/</ITEM></LOOPTEMPSAVEPATH></History>");
    TMessageRecorder messages;
    TfrmNewSysCompSetTemplate dialog;
    dialog.InitData({}, FTemplates, U("LOOPTEMPSAVEPATH"), true);
    // The history has an entry for this key, so the default folder is not added.
    EXPECT_EQ(Items(dialog.cbbBrowseFolder), QStringList({U("/nowhere/")}));
    // The name is checked before the folder: the first two cases fail on the name although the
    // folder is missing too, and only the valid third name gets as far as the folder message.
    const struct {
        const char* Name;
        const char* Message;
    } cases[] = {
        {"a:b", "文件名非法!"},
        {"", "文件名非法!"},
        {"新模板", "路径\"/nowhere/\"不存在。\r请输入正确的导出路径。"},
    };
    for (const auto& c : cases) {
        messages.Texts.clear();
        dialog.setResult(-1);
        dialog.edtFileName->setText(U(c.Name));
        dialog.CheckAndAccept();
        EXPECT_EQ(messages.Texts, QStringList({U(c.Message)})) << c.Name;
        EXPECT_EQ(dialog.result(), -1) << c.Name;
    }
    dialog.ChooseFolder(FTemplates);
    // A newly chosen folder goes to the front, and the older one stays behind it.
    EXPECT_EQ(Items(dialog.cbbBrowseFolder), QStringList({FTemplates, U("/nowhere/")}));
    // A listed name asks before it overwrites.
    messages.Texts.clear();
    messages.Answer = mrNo;
    // Choosing the folder also listed its templates, so this name now meets an existing one.
    dialog.edtFileName->setText(U("照明"));
    dialog.CheckAndAccept();
    EXPECT_EQ(messages.Texts, QStringList({U("与已存在的模板重名, 是否覆盖?")}));
    EXPECT_EQ(dialog.result(), -1);
    // The recorder answers the same question differently, and the unchanged name is accepted.
    messages.Answer = mrYes;
    dialog.CheckAndAccept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    QFile history(TCaWorkDirReader::FileName());
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(history.readAll());
    // Accepting wrote both folders of the box to the history, including the one that does not
    // exist.
    EXPECT_TRUE(text.contains(U("<ITEM>") + FTemplates + U("</ITEM>"))) << text.toStdString();
    EXPECT_TRUE(text.contains(U("<ITEM>/nowhere/</ITEM>"))) << text.toStdString();
}

TEST_F(TemplateExportTest, TheHistoryKeepsFiveFoldersAndIsNeverCreated)
{
    QComboBox box;
    // Seven folders, /f0/ to /f6/, go in; the first five stay, and the box is shortened even
    // though nothing could be written.
    for (int i = 0; i < 7; ++i)
        box.addItem(QStringLiteral("/f%1/").arg(i));
    EXPECT_FALSE(WriteFolderHistory(U("LOOPTEMPSAVEPATH"), &box));
    EXPECT_EQ(box.count(), 5);
    EXPECT_FALSE(QFile::exists(TCaWorkDirReader::FileName()));
    // The file now exists but knows just the other key. The key being written must already be
    // there, so the first call fails and the second succeeds.
    Write(TCaWorkDirReader::FileName(), "<History><COMPTEMPSAVEPATH/></History>");
    EXPECT_FALSE(WriteFolderHistory(U("LOOPTEMPSAVEPATH"), &box)) << "a missing key writes nothing";
    EXPECT_TRUE(WriteFolderHistory(U("COMPTEMPSAVEPATH"), &box));
    QComboBox read;
    // The default is not used, because the key now holds five folders.
    ReadFolderHistory(U("COMPTEMPSAVEPATH"), &read, U("/default/"));
    EXPECT_EQ(Items(&read), QStringList({U("/f0/"), U("/f1/"), U("/f2/"), U("/f3/"), U("/f4/")}));
}

TEST_F(TemplateExportTest, TheFolderDropDownOpensAtItsWidestFolderAndFortyPixels)
{
    TfrmNewSysCompSetTemplate dialog;
    dialog.InitData({}, FTemplates, U("COMPTEMPSAVEPATH"), false);
    // Sixty wide characters make a path meant to need more room than the dialog's width of 400
    // offers, so the drop-down has to size itself by its text.
    const QString wide = FTemplates + QString(60, u'宽') + u'/';
    dialog.ChooseFolder(wide);
    dialog.resize(400, 200);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QComboBox* box = dialog.cbbBrowseFolder;
    const int widest = box->fontMetrics().horizontalAdvance(wide);
    box->showPopup();
    // The drop-down may need a few events before it is on screen, so its width is measured after
    // this wait.
    ASSERT_TRUE(QTest::qWaitFor([box] { return box->view()->isVisible(); }));
    EXPECT_GE(box->view()->width(), widest + 40);
    box->hidePopup();
}
