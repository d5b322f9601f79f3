// The picture frame and the library-set picture dialog worked as a user works them: the
// tool buttons clicked, the open dialog and the questions answered by the test, the boxes
// and the files of a temporary folder checked after each step.
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaComponentImage.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "Forms/component_forms/unFrmComponentPicture.h"
#include "Forms/component_forms/unFrmSysCompSetPicture.h"
#include "Forms/component_forms/unImage32.h"
#include "FileDialogAnswer.h"
#include "TestSupport.h"
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Decodes the bytes as UTF-8 whatever the system's 8-bit locale is, so the Chinese folder names
// and messages below compare equal to the ones the frame produces.
QString U(const char* s) { return QString::fromUtf8(s); }

// A library folder as the library window gives it to its sets.
class TTestLibraryRoot : public TObject, public ICaImagePath {
public:
    explicit TTestLibraryRoot(QString ARoot) : FRoot(std::move(ARoot)) { }
    // Hands the path back exactly as given. Lib already ends in a slash, so folder names can be
    // appended to it directly.
    QString GetRootPath() override { return FRoot; }

private:
    QString FRoot;
};

// Gives each test a temporary folder, a redirected application path, a message hook that answers
// for the user, and a visible frame that is not yet bound to an image. A test calls Bind() first,
// then clicks through Click() or ClickChoosing(), and afterwards reads the boxes, the modify flags
// and StoredFiles().
class ComponentPictureFrameTest : public ::testing::Test {
protected:
    // googletest calls this once for each suite, and the derived dialog suite inherits it. When
    // both suites run in one process the three registrations are made twice, so they have to bear
    // repetition.
    static void SetUpTestSuite()
    {
        RegisterGeometryClasses();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
    }
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FOldAppPath = AppPath();
        // The redirection has to come before the next line: IconFolder() is put together from
        // AppPath(), and without it the icon folder would be made below the real application
        // folder.
        SetAppPath(FDir.path() + U("/程序/"));
        ASSERT_TRUE(QDir().mkpath(IconFolder()));
        // Just a name at this point; nothing here creates the folder. Files found below it later
        // come from the saving code or from the test itself.
        Lib = FDir.path() + U("/库/");
        ASSERT_TRUE(QDir().mkpath(Src()));
        // The three pictures differ in colour, size and format. The colour tells which one a box
        // shows, and the extension of a stored file tells which one was written. Each is larger
        // than the icon box of 24, and the 400 pixel one is larger than the picture box of 300
        // too.
        Red = WritePicture(U("红.png"), Qt::red, 400);
        Blue = WritePicture(U("蓝.jpg"), Qt::blue, 200);
        Green = WritePicture(U("绿.bmp"), Qt::green, 50);
        Text = Src() + U("说明.txt");
        testsupport::WriteFileBytes(Text, "text");
        Broken = Src() + U("坏.png");
        // Has a picture's extension but no picture inside, so it passes the extension check and
        // fails when it is read. The .txt file above is already turned down by its extension.
        testsupport::WriteFileBytes(Broken, "no picture here");
        // Records the text and returns Answer as it stands at that moment, so a test can change
        // Answer between two clicks. The lambda holds this and must be removed before the fixture
        // goes.
        SetMessageDlgOwnedHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons, QObject*) {
            Messages.append(AText);
            return Answer;
        });
        Frame = std::make_unique<TfrmComponentPicture>();
        Frame->show();
    }
    void TearDown() override
    {
        // The frame goes first, while the image it points to and the hook are still there. Then
        // the hook is cleared, because it would otherwise call into a destroyed fixture, and the
        // application path is put back for the tests that follow.
        Frame.reset();
        SetMessageDlgOwnedHook({});
        SetAppPath(FOldAppPath);
    }

    QString Src() const { return FDir.path() + U("/源/"); }
    QString IconFolder() const { return AppPath() + U("系统数据/构件库/系统构件库/图标/"); }
    QString WritePicture(const QString& AName, Qt::GlobalColor AColor, int ASize) const
    {
        QImage image(ASize, ASize, QImage::Format_RGB32);
        image.fill(AColor);
        const QString path = Src() + AName;
        // EXPECT and not ASSERT: googletest's fatal assertions return without a value and do not
        // compile in a function that returns a QString.
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // The files (not folders) below the library folder.
    QStringList StoredFiles() const
    {
        // Keys that end in a slash are folders and are dropped, so an empty folder left behind by
        // a deletion does not disturb a comparison. What remains is relative to Lib, such as
        // 图片/GUID1.png, in the order of the keys.
        QStringList files;
        for (const QString& key : testsupport::TreeOf(Lib).keys())
            if (!key.endsWith(QLatin1Char('/')))
                files << key;
        return files;
    }
    // Clicks the button; the open dialog it shows takes AFile ("" cancels it). ADirectory
    // receives the folder the dialog showed.
    void ClickChoosing(QToolButton* AButton, const QString& AFile, QString* ADirectory = nullptr)
    {
        bool answered = false;
        // Must be armed before the click: the dialog is opened and answered inside mouseClick(),
        // so there is no chance to act on it afterwards.
        formstest::AnswerNextFileDialog(AFile, answered, ADirectory);
        Messages.clear();
        QTest::mouseClick(AButton, Qt::LeftButton);
        // Proves that a dialog really came up. Without this, a button that does nothing would pass
        // the cancel case, where no change is expected anyway.
        EXPECT_TRUE(answered);
    }
    // For buttons that open no file dialog. Messages is emptied first, so a test can compare the
    // whole list with what this one click said.
    void Click(QToolButton* AButton)
    {
        Messages.clear();
        QTest::mouseClick(AButton, Qt::LeftButton);
    }
    // Gives 0 for an empty box, which no real pixel can match because the alpha byte is forced to
    // 0xFF: a stored 0x00FF0000 becomes 0xFFFF0000, equal to qRgb(255, 0, 0).
    static QRgb CentreOf(const TImage32* ABox)
    {
        const QImage& image = ABox->Bitmap();
        return image.isNull() ? 0 : image.pixel(image.width() / 2, image.height() / 2) | 0xFF000000u;
    }
    // JPEG pictures come back within a few levels of their colour.
    static bool IsBlue(QRgb AColor) { return qBlue(AColor) > 240 && qRed(AColor) < 16 && qGreen(AColor) < 16; }
    // The GUID becomes the stem of the stored files and the caption becomes part of the messages,
    // as in 该系统构件没有图片！. A failed assertion leaves just this helper, and the calling test goes on.
    void Bind(const QString& ACaption = U("系统构件"))
    {
        ASSERT_TRUE(Frame->InitComponentImage(&Image, Lib, U("GUID1"), ACaption));
    }

    // The frame works on this object through a pointer and unloads its files when it is destroyed,
    // so the image has to outlive the frame.
    TCaComponentImage Image;
    std::unique_ptr<TfrmComponentPicture> Frame;
    QString Lib, Red, Blue, Green, Text, Broken;
    QStringList Messages;
    // The reply to the next questions; Yes unless a test sets it otherwise.
    qint32 Answer = mrYes;

private:
    // Removed from disk together with the fixture, which takes the application folder, the sources
    // and the library folder with it.
    QTemporaryDir FDir;
    QString FOldAppPath;
};

TEST_F(ComponentPictureFrameTest, AddingAPictureFillsTheEmptyBoxesButOnlyThePictureIsWritten)
{
    Bind();
    EXPECT_TRUE(Frame->imgPicture->Empty());
    ClickChoosing(Frame->btnPicAdd, Red);
    EXPECT_TRUE(Messages.isEmpty());
    // All three boxes were empty, so the one picture fills them all.
    EXPECT_EQ(CentreOf(Frame->imgPicture), qRgb(255, 0, 0));
    EXPECT_EQ(CentreOf(Frame->imgThumbnail), qRgb(255, 0, 0));
    EXPECT_EQ(CentreOf(Frame->imgIcon), qRgb(255, 0, 0));
    // The source of 400 x 400 is brought to the size of each box: 300, 100 and 24.
    EXPECT_EQ(Frame->imgPicture->Bitmap().size(), QSize(300, 300));
    EXPECT_EQ(Frame->imgThumbnail->Bitmap().size(), QSize(100, 100));
    EXPECT_EQ(Frame->imgIcon->Bitmap().size(), QSize(24, 24));
    EXPECT_TRUE(Frame->GetOutFIsPicModify());
    // The thumbnail and icon derived from the picture are shown but not flagged, and that is why
    // the save below writes one file instead of three.
    EXPECT_FALSE(Frame->GetOutFIsThumbModify());
    EXPECT_FALSE(Frame->GetOutFIsIconModify());
    EXPECT_TRUE(Frame->property("OutFIsPicModify").toBool());

    // With an empty path the files still go to the library folder given to InitComponentImage().
    Frame->UpdateComponentImage(QString());
    EXPECT_EQ(StoredFiles(), QStringList{U("图片/GUID1.png")});
    // Saving does not reset the flag; whoever needs it cleared has to call the setter.
    EXPECT_TRUE(Frame->GetOutFIsPicModify());

    // Again, with thumbnail and icon shown: only the picture changes.
    ClickChoosing(Frame->btnPicAdd, Blue);
    EXPECT_TRUE(IsBlue(CentreOf(Frame->imgPicture)));
    EXPECT_EQ(CentreOf(Frame->imgThumbnail), qRgb(255, 0, 0));
    EXPECT_EQ(CentreOf(Frame->imgIcon), qRgb(255, 0, 0));
    Frame->UpdateComponentImage(QString());
    // The new file has another extension, so it does not simply overwrite the old one. GUID1.png
    // has to be gone, or two pictures would claim the same GUID.
    EXPECT_EQ(StoredFiles(), QStringList{U("图片/GUID1.jpg")});
}

TEST_F(ComponentPictureFrameTest, AThumbnailOrIconOfItsOwnIsFlaggedAndWritten)
{
    Bind();
    QString folder;
    ClickChoosing(Frame->btnIconAdd, Green, &folder);
    // The icon button starts in the system icon folder below the application path, which SetUp()
    // has created.
    EXPECT_EQ(folder, IconFolder());
    EXPECT_EQ(CentreOf(Frame->imgIcon), qRgb(0, 255, 0));
    // Filling runs from the picture to the other two; an icon leaves the thumbnail empty.
    EXPECT_TRUE(Frame->imgThumbnail->Empty());
    ClickChoosing(Frame->btnThumbAdd, Blue);
    EXPECT_TRUE(IsBlue(CentreOf(Frame->imgThumbnail)));
    EXPECT_FALSE(Frame->GetOutFIsPicModify());
    EXPECT_TRUE(Frame->GetOutFIsThumbModify());
    EXPECT_TRUE(Frame->GetOutFIsIconModify());
    // A cancelled open dialog changes nothing.
    ClickChoosing(Frame->btnPicAdd, QString());
    EXPECT_TRUE(Frame->imgPicture->Empty());
    EXPECT_FALSE(Frame->GetOutFIsPicModify());
    Frame->UpdateComponentImage(Lib);
    // No picture was chosen, so there is no 图片 entry. Each file keeps the format of its source.
    EXPECT_EQ(StoredFiles(), (QStringList{U("图标/GUID1.bmp"), U("缩略图/GUID1.jpg")}));
}

TEST_F(ComponentPictureFrameTest, DeletingAnEmptyBoxOnlySaysSoAndAShownOneAsksFirst)
{
    // A stored icon, as a saved library component has it.
    ASSERT_TRUE(QDir().mkpath(Lib + U("图标/")));
    // The copy has to be in place before Bind(), which looks for stored files by GUID and shows
    // the icon it finds.
    ASSERT_TRUE(QFile::copy(Green, Lib + U("图标/GUID1.bmp")));
    Bind();
    ASSERT_EQ(CentreOf(Frame->imgIcon), qRgb(0, 255, 0));

    Click(Frame->btnPicDelete);
    // An empty box yields a plain statement and leaves the flag alone, so a later save has nothing
    // to do for it.
    EXPECT_EQ(Messages, QStringList{U("该系统构件没有图片！")});
    Click(Frame->btnThumbDelete);
    EXPECT_EQ(Messages, QStringList{U("该系统构件没有缩略图！")});
    EXPECT_FALSE(Frame->GetOutFIsPicModify());
    EXPECT_FALSE(Frame->GetOutFIsThumbModify());

    Answer = mrNo;
    Click(Frame->btnIconDelete);
    EXPECT_EQ(Messages, QStringList{U("是否确定删除当前系统构件图标？")});
    EXPECT_FALSE(Frame->imgIcon->Empty());
    EXPECT_FALSE(Frame->GetOutFIsIconModify());

    Answer = mrYes;
    Click(Frame->btnIconDelete);
    EXPECT_EQ(Messages, QStringList{U("是否确定删除当前系统构件图标？")});
    EXPECT_TRUE(Frame->imgIcon->Empty());
    // The deletion is only noted here. The file copied above disappears with
    // UpdateComponentImage(), which finds the icon flagged and empty.
    EXPECT_TRUE(Frame->GetOutFIsIconModify());
    Click(Frame->btnIconDelete);
    EXPECT_EQ(Messages, QStringList{U("该系统构件没有图标！")});
    Frame->UpdateComponentImage(QString());
    EXPECT_EQ(StoredFiles(), QStringList());
}

TEST_F(ComponentPictureFrameTest, APictureThatCannotBeReadIsToldAndThePreviousOneStays)
{
    Bind();
    ClickChoosing(Frame->btnPicAdd, Red);
    ASSERT_EQ(CentreOf(Frame->imgPicture), qRgb(255, 0, 0));
    // Adding the red picture has set the flag. It is cleared by hand so that a failed load that
    // wrongly sets it again would show.
    Frame->SetOutFIsPicModify(false);
    struct TCase {
        QString File;
        QString Message;
    };
    const TCase cases[] = {
        {Text, U("不支持的文件扩展名！(.txt)")},
        {Broken, U("无效的图像文件，请检查文件！\r\n(%1)").arg(Broken)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File.toStdString());
        // Three buttons for two files, six refusals: the checks are the same whichever box the
        // file is meant for.
        for (QToolButton* button : {Frame->btnPicAdd, Frame->btnThumbAdd, Frame->btnIconAdd}) {
            ClickChoosing(button, c.File);
            EXPECT_EQ(Messages, QStringList{c.Message});
        }
        EXPECT_EQ(CentreOf(Frame->imgPicture), qRgb(255, 0, 0));
        EXPECT_EQ(CentreOf(Frame->imgThumbnail), qRgb(255, 0, 0));
        EXPECT_EQ(CentreOf(Frame->imgIcon), qRgb(255, 0, 0));
        EXPECT_FALSE(Frame->GetOutFIsPicModify());
        EXPECT_FALSE(Frame->GetOutFIsThumbModify());
        EXPECT_FALSE(Frame->GetOutFIsIconModify());
    }
    // Lets the save write again. It stores the red picture, which shows that the refused files
    // have not replaced the source either.
    Frame->SetOutFIsPicModify(true);
    Frame->UpdateComponentImage(QString());
    EXPECT_EQ(StoredFiles(), QStringList{U("图片/GUID1.png")});
}

TEST_F(ComponentPictureFrameTest, BoxesButtonsAndOpenDialogAsTheHostsExpectThem)
{
    Bind();
    // Geometry is relative to the parent widget, so picture and thumbnail can have the same corner
    // without overlapping.
    EXPECT_EQ(Frame->imgPicture->geometry(), QRect(8, 7, 300, 300));
    EXPECT_EQ(Frame->imgThumbnail->geometry(), QRect(8, 7, 100, 100));
    EXPECT_EQ(Frame->imgIcon->geometry(), QRect(3, 3, 24, 24));
    EXPECT_EQ(Frame->lblPicture->text(), U("图片"));
    EXPECT_EQ(Frame->lblThumbnail->text(), U("缩略图"));
    EXPECT_EQ(Frame->lblIcon->text(), U("图标"));
    const std::vector<std::pair<QToolButton*, const char*>> buttons = {
        {Frame->btnPicAdd, "添加图片"},     {Frame->btnPicDelete, "删除图片"},   {Frame->btnThumbAdd, "添加缩略图"},
        {Frame->btnThumbDelete, "删除缩略图"}, {Frame->btnIconAdd, "添加图标"}, {Frame->btnIconDelete, "删除图标"},
        {Frame->btnIconGetPicture, "截取图标"}};
    for (const auto& [button, hint] : buttons)
        EXPECT_EQ(button->toolTip(), U(hint));
    // isHidden() tells that the button itself was hidden, whatever the state of its parents.
    EXPECT_TRUE(Frame->btnIconGetPicture->isHidden());

    Frame->btnEnabled(false);
    for (const auto& [button, hint] : buttons)
        EXPECT_FALSE(button->isEnabled()) << hint;
    // A disabled button does nothing when clicked.
    Click(Frame->btnIconDelete);
    EXPECT_TRUE(Messages.isEmpty());
    Frame->btnEnabled(true);
    for (const auto& [button, hint] : buttons)
        EXPECT_TRUE(button->isEnabled()) << hint;

    const QStringList filters = Frame->dlgOpenPic->nameFilters();
    ASSERT_FALSE(filters.isEmpty());
    // The first filter is the one the dialog opens with, so it has to take in every common picture
    // format.
    EXPECT_TRUE(filters.first().startsWith(U("All (")));
    for (const char* pattern : {"*.png", "*.jpg", "*.jpeg", "*.bmp"})
        EXPECT_TRUE(filters.first().contains(U(pattern))) << pattern;
    EXPECT_FALSE(filters.join(U(" ")).contains(U("*.dwg")));
}

TEST_F(ComponentPictureFrameTest, RefreshShowsTheImagesCurrentBitmapsAndDestroyingUnloadsThem)
{
    Bind();
    ClickChoosing(Frame->btnPicAdd, Red);
    // Loads straight into the image, behind the frame's back. The icon box stays red until
    // RefreshComponentImage() reads the image again and turns it green.
    ASSERT_NE(Image.LoadIconFile(Green), nullptr);
    (void)Image.GetThumbnailFile();
    Image.DeleteThumbnailImage();
    EXPECT_EQ(CentreOf(Frame->imgIcon), qRgb(255, 0, 0));
    Frame->RefreshComponentImage();
    EXPECT_EQ(CentreOf(Frame->imgIcon), qRgb(0, 255, 0));
    EXPECT_TRUE(Frame->imgThumbnail->Empty());
    EXPECT_EQ(CentreOf(Frame->imgPicture), qRgb(255, 0, 0));

    EXPECT_TRUE(Image.PictureFileLoaded());
    Frame.reset();
    // Destroying the frame releases the loaded files, while the image object itself lives on in
    // the fixture.
    EXPECT_FALSE(Image.PictureFileLoaded());
    EXPECT_FALSE(Image.IconFileLoaded());
}

TEST_F(ComponentPictureFrameTest, ScreenshotWithAllThreePictures)
{
    Bind();
    ClickChoosing(Frame->btnPicAdd, Red);
    ClickChoosing(Frame->btnThumbAdd, Blue);
    ClickChoosing(Frame->btnIconAdd, Green);
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(*Frame, U("component_picture_frame.png")).isEmpty());
}

// --- The library-set picture dialog -------------------------------------------------------------

class SysCompSetPictureTest : public ComponentPictureFrameTest {
protected:
    // Builds on the base SetUp(), so the plain frame exists beside the dialog. The set gets its
    // root through its owner and finds the library folder there.
    void SetUp() override
    {
        ComponentPictureFrameTest::SetUp();
        Root = std::make_unique<TTestLibraryRoot>(Lib);
        Set = std::make_unique<TCaSysComponentSet>();
        Set->SetOwner(Root.get());
        Set->SetName(U("照明灯具"));
        // Comes after the name is set, so that IsModified() later speaks of the dialog's work
        // alone.
        Set->SetModified(false);
        Dialog = std::make_unique<TfrmSysCompSetPicture>();
        Dialog->InitCompSet(Set.get());
        Dialog->BtnEnabled(true);
        Dialog->show();
        ASSERT_FALSE(Set->GetGUID().isEmpty());
    }
    void TearDown() override
    {
        // The dialog goes before the set it was given, and the set before Root, its owner, which
        // lasts until the fixture is destroyed.
        Dialog.reset();
        Set.reset();
        ComponentPictureFrameTest::TearDown();
    }
    // The frame inside the dialog, not the base fixture's Frame. The click helpers take a button
    // and so serve both.
    TfrmComponentPicture& SetFrame() const { return *Dialog->frmComponentPicture; }

    std::unique_ptr<TTestLibraryRoot> Root;
    std::unique_ptr<TCaSysComponentSet> Set;
    std::unique_ptr<TfrmSysCompSetPicture> Dialog;
};

TEST_F(SysCompSetPictureTest, OKWritesTheChangedPictureIntoTheSetsFolderAndMarksTheSet)
{
    EXPECT_EQ(Dialog->windowTitle(), U("构件类别图片"));
    EXPECT_EQ(Dialog->size(), QSize(632, 410));
    EXPECT_EQ(SetFrame().GetCaption(), U("系统构件分类"));
    Click(SetFrame().btnIconDelete);
    EXPECT_EQ(Messages, QStringList{U("该系统构件分类没有图标！")});
    ClickChoosing(SetFrame().btnPicAdd, Red);
    QTest::mouseClick(Dialog->btnOK, Qt::LeftButton);
    EXPECT_EQ(Dialog->result(), qint32(mrOk));
    // For a library set the file stem is the set's own GUID.
    EXPECT_EQ(StoredFiles(), QStringList{U("图片/") + Set->GetGUID() + U(".png")});
    EXPECT_TRUE(Set->IsModified());
}

TEST_F(SysCompSetPictureTest, AfterCancelALaterSaveOfTheImageWritesNothing)
{
    ClickChoosing(SetFrame().btnPicAdd, Red);
    ClickChoosing(SetFrame().btnIconAdd, Green);
    // Makes sure there is something to take back; otherwise the checks after Cancel would prove
    // nothing.
    ASSERT_TRUE(Set->GetComponentImage()->PictureFileX()->GetIsModified());
    QTest::mouseClick(Dialog->btnCancel, Qt::LeftButton);
    EXPECT_EQ(Dialog->result(), qint32(mrCancel));
    EXPECT_FALSE(Set->IsModified());
    TCaComponentImage* image = Set->GetComponentImage();
    EXPECT_FALSE(image->PictureFileX()->GetIsModified());
    EXPECT_FALSE(image->ThumbnailFileX()->GetIsModified());
    EXPECT_FALSE(image->IconFileX()->GetIsModified());
    // Save() succeeds and yet writes no file, because Cancel has cleared the modified marks it
    // goes by.
    EXPECT_TRUE(image->Save());
    EXPECT_EQ(StoredFiles(), QStringList());
}

TEST_F(SysCompSetPictureTest, AReadOnlyLibraryDisablesEveryButtonAndEscapeCancels)
{
    Dialog->BtnEnabled(false);
    for (QToolButton* b : {SetFrame().btnPicAdd, SetFrame().btnPicDelete, SetFrame().btnThumbAdd,
                           SetFrame().btnThumbDelete, SetFrame().btnIconAdd, SetFrame().btnIconDelete,
                           SetFrame().btnIconGetPicture})
        EXPECT_FALSE(b->isEnabled());
    Dialog->BtnEnabled(true);
    ClickChoosing(SetFrame().btnThumbAdd, Blue);
    // exec() blocks, so the key press is queued beforehand and delivered once the dialog's own
    // event loop runs.
    QTimer::singleShot(0, [this] { QTest::keyClick(Dialog.get(), Qt::Key_Escape); });
    // SetUp() has shown the dialog without modality. Qt applies a change of modality only to a
    // hidden window, so it is hidden before exec() shows it again.
    Dialog->hide();
    EXPECT_EQ(Dialog->exec(), qint32(mrCancel));
    EXPECT_FALSE(Set->GetComponentImage()->ThumbnailFileX()->GetIsModified());
}

TEST_F(SysCompSetPictureTest, Screenshot)
{
    ClickChoosing(SetFrame().btnPicAdd, Red);
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(*Dialog, U("sys_comp_set_picture.png")).isEmpty());
}

} // namespace
