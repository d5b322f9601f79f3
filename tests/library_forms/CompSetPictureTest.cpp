// "构件类别图片" opened from the component-set panel: pictures stored on the class move onto its
// template, a cut icon replaces the icon box, "确定" stores the changes on the template and
// "取消" drops the marks.
#include "CompSetPanelSupport.h"
#include "BusiModel/components/unCaComponentImage.h"
#include "Forms/component_forms/unFrmComponentPicture.h"
#include "Forms/component_forms/unImage32.h"
#include "Forms/library_forms/fmCompSetPicture.h"
#include "TestSupport.h"
#include <QPushButton>
#include <QToolButton>

using namespace compsettest;

namespace {

// Fixture for the picture window. Its helpers build a class that holds its own three image files
// and open the window through the panel, so each test starts from the state in which pictures
// still sit on the class.
class CompSetPictureTest : public CompSetPanelTest {
protected:
    void SetUp() override
    {
        CompSetPanelTest::SetUp();
        // The path is set once the base SetUp has run, since FPrj comes from there. The tests
        // later look up the template's picture files by full name, so the project needs a folder
        // under FDir.
        FPrj->SetLoadSavePath(FDir.filePath(QStringLiteral("prj")));
    }
    // A class whose picture, thumbnail and icon were chosen on the class itself.
    TCaComponentSet* ClassWithOwnPictures()
    {
        TCaComponentSet* set = AddClassSet(QStringLiteral("吸顶灯"), tdtPoint);
        TCaComponentImage* own = set->GetComponentImage();
        // EXPECT is used because googletest's ASSERT macros return without a value and so do not
        // compile in a function that returns a pointer.
        EXPECT_NE(own->LoadPictureFile(WritePng(QStringLiteral("pic.png"), 120, 90)), nullptr);
        EXPECT_NE(own->LoadThumbnailFile(WritePng(QStringLiteral("thumb.png"), 60, 40)), nullptr);
        EXPECT_NE(own->LoadIconFile(WritePng(QStringLiteral("icon.png"), 16, 16)), nullptr);
        return set;
    }
    // Expects Open() to have been called. Pressing the row selects the set, and the action then
    // works on that selection. The result may be null, so callers assert on it before using it.
    TfrmCompSetPicture* OpenPicture(TCaComponentSet* ASet)
    {
        Press(RowOf(ASet), TextX);
        EXPECT_TRUE(Panel().actChangeIcon->isVisible());
        Panel().actChangeIcon->trigger();
        TfrmCompSetPicture* window = Panel().CompSetPicture();
        EXPECT_NE(window, nullptr);
        // A failed EXPECT_NE does not stop the function, so the wait is guarded against a null
        // window.
        if (window) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        return window;
    }
};

} // namespace

TEST_F(CompSetPictureTest, PicturesOfTheClassMoveOntoItsTemplateAndOKKeepsThemThere)
{
    TCaComponentSet* set = ClassWithOwnPictures();
    Open();
    TfrmCompSetPicture* window = OpenPicture(set);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("构件类别图片"));
    EXPECT_EQ(window->size(), QSize(758, 428));
    EXPECT_FALSE(window->isModal());
    TCaTemplateComponent* temp = set->GetCurrentTemplate();
    // The window is bound to the set's current template, not to the set, which is why the pictures
    // have to move there.
    EXPECT_EQ(window->GetComp(), temp);
    TCaComponentImage* image = temp->GetComponentImage();
    for (TCaComponentImageFile* file : {image->PictureFileX(), image->ThumbnailFileX(), image->IconFileX()}) {
        EXPECT_FALSE(file->GetFullFileName().isEmpty()) << "written into the template's folder";
        EXPECT_TRUE(file->GetFullFileName().contains(temp->GetGUID()));
    }
    TCaComponentImage* own = set->GetComponentImage();
    for (TCaComponentImageFile* file : {own->PictureFileX(), own->ThumbnailFileX(), own->IconFileX()})
        EXPECT_EQ(file->GetImageFile(), nullptr) << "the class's own pictures are emptied";
    TfrmComponentPicture* frame = window->frmComponentPicture;
    EXPECT_FALSE(frame->imgPicture->Empty());
    EXPECT_FALSE(frame->imgThumbnail->Empty());
    EXPECT_FALSE(frame->imgIcon->Empty());
    EXPECT_TRUE(frame->btnIconGetPicture->isVisible());
    testsupport::SaveWidgetScreenshot(*window, QStringLiteral("compset_picture.png"));

    // The cut: the view takes the cut mode, and its file becomes the icon.
    QTest::mouseClick(frame->btnIconGetPicture, Qt::LeftButton);
    EXPECT_NE(Mediator().GetOpFunc(), opNone) << "the view waits for the region";
    // Ends the cut mode without picking a region. The callback below is then called by hand with a
    // 32 by 32 file, as if the view had delivered the cut.
    Mediator().StopDrawing(false);
    window->CropIconCallBack(WritePng(QStringLiteral("cut.png"), 32, 32));
    EXPECT_TRUE(frame->GetOutFIsIconModify());
    // Compared with the width of the stored icon instead of 32, so the check holds whatever size
    // the icon is kept in.
    EXPECT_EQ(frame->imgIcon->Bitmap().width(), image->GetIconFile()->Width());
    EXPECT_TRUE(image->IconFileX()->GetIsModified());

    QTest::mouseClick(window->btnOK, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(image->IconFileX()->GetIsModified()) << "written";
    // The new icon went to the template only; storing it must not fill the class's emptied slot
    // again.
    EXPECT_EQ(own->IconFileX()->GetImageFile(), nullptr);
    EXPECT_EQ(window->GetComp(), temp);
}

TEST_F(CompSetPictureTest, CancelAfterACutClearsTheModifiedMarks)
{
    TCaComponentSet* set = ClassWithOwnPictures();
    Open();
    TfrmCompSetPicture* window = OpenPicture(set);
    ASSERT_NE(window, nullptr);
    TCaComponentImage* image = set->GetCurrentTemplate()->GetComponentImage();
    // Path and bytes are read before the cut, so the comparison after the cancel shows that the
    // file on disk was left alone.
    const QString stored = image->IconFileX()->GetFullFileName();
    const QByteArray before = testsupport::ReadFileBytes(stored);
    window->CropIconCallBack(WritePng(QStringLiteral("cut.png"), 32, 32));
    ASSERT_TRUE(image->IconFileX()->GetIsModified());
    QTest::mouseClick(window->btnCancel, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(image->IconFileX()->GetIsModified());
    EXPECT_EQ(testsupport::ReadFileBytes(stored), before) << "nothing written";

    // The panel keeps the one window and binds it again.
    TfrmCompSetPicture* again = OpenPicture(set);
    // The same pointer comes back, so closing by the cancel button hides the window and does not
    // delete it.
    EXPECT_EQ(again, window);
}
