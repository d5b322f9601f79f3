// Drawing pages in the real window: the sample project's pages opened from the pages list and
// drawn, a new project's drawings added through "添加图纸" (DXF and DWG), and damaged drawings
// reported with their reason while the wizard and the panel stay usable.
#include "RoadSupport.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/fmLinkImageError.h"
#include "Drawing/view/unImgView32.h"
#include "Shell/forms/fmAddPage.h"
#include "Shell/forms/fmNewProject.h"
#include "Shell/pages/fmPages.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <QWizard>
#include <algorithm>

namespace {

using road::U;

// The pixels of a picture that have neither of its two commonest colours (the canvas and the
// page's ground): what is drawn on the page.
int DrawnPixels(const QImage& AImage)
{
    const QImage image = AImage.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++counts[line[x]];
    }
    QList<int> sizes = counts.values();
    std::sort(sizes.begin(), sizes.end(), std::greater<int>());
    int drawn = image.width() * image.height();
    for (int i = 0; i < std::min<qsizetype>(2, sizes.size()); ++i)
        drawn -= sizes[i];
    return drawn;
}

void CopyFixture(const QString& AName, const QString& AFolder, const QString& ATarget = QString())
{
    const QString target = QDir(AFolder).filePath(ATarget.isEmpty() ? QFileInfo(AName).fileName() : ATarget);
    ASSERT_TRUE(QFile::copy(QStringLiteral(CA_ROAD_FIXTURES "/") + AName, target)) << target.toStdString();
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
}

void WriteFile(const QString& APath, const QByteArray& AData)
{
    QFile file(APath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(AData);
}

// The files the layout step lists, in name order.
QStringList FileRows(const QTreeWidget* ATree)
{
    QStringList files;
    for (int i = 0; i < ATree->topLevelItemCount(); ++i)
        files << ATree->topLevelItem(i)->text(0);
    files.sort();
    return files;
}

// A DXF that starts as one and breaks off inside a LINE.
const QByteArray DamagedDxf = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\nnot-a-number\n20\n";

void ClickWizard(QWizard* AWizard, QWizard::WizardButton AButton)
{
    QAbstractButton* button = AWizard->button(AButton);
    ASSERT_TRUE(button && button->isVisible() && button->isEnabled()) << int(AButton);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Text typed into a field as a user types it: the old text selected first, so it is replaced.
void TypeInto(QWidget* AField, const QString& AText)
{
    AField->setFocus();
    QTest::keyClick(AField, Qt::Key_A, Qt::ControlModifier);
    for (const QChar ch : AText) {
        if (ch.unicode() < 0x80) {
            QTest::keyClick(AField, char(ch.unicode()));
        } else {
            // Chinese comes through the input method, one committed character at a time.
            QInputMethodEvent commit;
            commit.setCommitString(QString(ch));
            QApplication::sendEvent(AField, &commit);
        }
    }
}

// An answer that steps through a wizard; a wizard its steps left open (a failed check) is
// cancelled, so the test goes on.
road::TModalAnswers::TAnswer WizardAnswer(std::function<void(QWidget*)> ASteps)
{
    return [ASteps](QWidget* AWindow) {
        const QPointer<QWidget> window(AWindow);
        ASteps(AWindow);
        if (auto* dialog = qobject_cast<QDialog*>(window.data()); dialog && dialog->isVisible()) {
            ADD_FAILURE() << "wizard left open: " << road::WindowText(dialog).toStdString();
            dialog->reject();
        }
    };
}

} // namespace

class RoadPages : public road::TRoad {
protected:
    TfrmPages* PagesPanel() const { return Main()->FPagesFormObj; }
    TfrmImage* View() const { return Main()->FImageForm; }
    TCaImageProxy* Proxy() const { return View()->CaImageProxy(); }
    TCaProject* Project() const { return dynamic_cast<TCaProject*>(GetDocProject()); }
    TCaBluePrintList* PageList() const
    {
        return Project() ? dynamic_cast<TCaBluePrintList*>(Project()->GetBluePrintList()) : nullptr;
    }
    TCaBluePrint* CurrentPage() const { return PageList() ? PageList()->GetCurrent() : nullptr; }

    QStringList RowTexts() const
    {
        QStringList texts;
        for (int i = 0; i < PagesPanel()->lbList->count(); ++i)
            texts << PagesPanel()->lbList->item(i)->text();
        return texts;
    }

    // A double click on the page's row of the pages list, as a user opens a page.
    [[nodiscard]] bool DoubleClickPage(const QString& AName)
    {
        QListWidget* list = PagesPanel()->lbList;
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text() != AName)
                continue;
            const QRect rect = list->visualItemRect(list->item(i));
            if (!list->viewport()->rect().contains(rect.center()))
                return false;
            // What the window gets of a double click: press, release, double click, release.
            const QPoint at(rect.left() + 60, rect.center().y());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
            return true;
        }
        return false;
    }

    // The panel's tool bar answers again once no load runs.
    bool PanelUsable() const
    {
        return PagesPanel()->actPageAdd->isEnabled() && PagesPanel()->ComboBox1->isEnabled() &&
               PagesPanel()->lbList->isEnabled() && PagesPanel()->PagesToolbar->isEnabled();
    }

    void ExpectPanelUsableAndNoStrayBox()
    {
        EXPECT_TRUE(road::WaitUntil([&] { return PanelUsable(); }));
        EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
    }

    // Waits until the named page is the shown one, loaded, and drawn; the view's picture.
    QImage WaitForDrawnPage(const QString& AName, bool ACad)
    {
        const bool loaded = road::WaitUntil([&] {
            TCaBluePrint* page = CurrentPage();
            return page && page->GetName() == AName && page->GetBluePrintState() == bpsNormal &&
                   Proxy()->GetIsLoaded() && Proxy()->IsCAD() == ACad && !View()->IsLoad();
        });
        TCaBluePrint* page = CurrentPage();
        EXPECT_TRUE(loaded) << AName.toStdString() << " shown: " << (page ? page->GetName().toStdString() : "none")
                            << " state " << (page ? int(page->GetBluePrintState()) : -1) << " CAD "
                            << Proxy()->IsCAD() << " boxes " << Answers.Seen.join(u'|').toStdString();
        QImage picture;
        road::WaitUntil([&] {
            picture = View()->Image->grab().toImage();
            return DrawnPixels(picture) > 200;
        }, 10000);
        return picture;
    }

    // A click on the button of the quick-access bar above the ribbon that shows AText.
    [[nodiscard]] bool ClickQuickAccess(const QString& AText)
    {
        QAbstractButton* button = road::FindButton(Main()->rbnMain->QuickAccessBar(), AText);
        if (!button || !button->isEnabled())
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }

    // Makes a project through "新建" in a folder of the test's own.
    void NewProject(const QString& AFolder, const QString& AName)
    {
        Answers.Then(WizardAnswer([=](QWidget* AWindow) {
            auto* wizard = qobject_cast<TfrmNewProject*>(AWindow);
            ASSERT_NE(wizard, nullptr) << road::WindowText(AWindow).toStdString();
            TypeInto(wizard->JobName, AName);
            QTest::mouseClick(wizard->rbCustomPath, Qt::LeftButton);
            TypeInto(wizard->cbWorkDirList->lineEdit(), AFolder);
            QTest::keyClick(wizard->cbWorkDirList->lineEdit(), Qt::Key_Return);
            // The typed folder is taken as the projects' folder.
            EXPECT_EQ(wizard->lblProjectPath->text(), QDir(AFolder).filePath(AName));
            for (int step = 0; step < 10 && !wizard->button(QWizard::FinishButton)->isVisible(); ++step) {
                ClickWizard(wizard, QWizard::NextButton);
                QTest::qWait(20);
            }
            ClickWizard(wizard, QWizard::FinishButton);
        }));
        // A new project takes the component templates; with imported classes the upgrade that
        // follows says nothing.
        ASSERT_TRUE(ClickQuickAccess(U("新建")));
        ASSERT_TRUE(road::WaitUntil([&] { return Project() && Answers.Pending() == 0; }));
        ASSERT_TRUE(QFileInfo::exists(QDir(AFolder).filePath(AName + U("/Kelu安装工程主文件.caf"))));
    }

    // "添加图纸" from the ribbon, the folder typed in and taken with Enter, every file and space
    // as the wizard ticks them; AOnLayouts looks at the layout step before it goes on.
    void AddDrawings(const QString& AFolder, const std::function<void(TfrmAddPages*)>& AOnLayouts = {},
                     const std::vector<road::TModalAnswers::TAnswer>& AThen = {})
    {
        Answers.Then(WizardAnswer([=](QWidget* AWindow) {
            auto* wizard = qobject_cast<TfrmAddPages*>(AWindow);
            ASSERT_NE(wizard, nullptr) << road::WindowText(AWindow).toStdString();
            ClickWizard(wizard, QWizard::NextButton);
            ASSERT_EQ(wizard->currentId(), TfrmAddPages::wpLoadFiles);
            // The old folder's text is replaced, and Enter only takes the folder.
            TypeInto(wizard->cbWorkDirList->lineEdit(), AFolder);
            QTest::keyClick(wizard->cbWorkDirList->lineEdit(), Qt::Key_Return);
            EXPECT_EQ(wizard->currentId(), TfrmAddPages::wpLoadFiles);
            EXPECT_EQ(wizard->cbWorkDirList->currentText(), IncludeTrailingPathDelimiter(AFolder));
            EXPECT_GT(wizard->LoadFileTree->topLevelItemCount(), 0);
            ClickWizard(wizard, QWizard::NextButton);
            ASSERT_TRUE(road::WaitUntil([&] { return wizard->currentId() == TfrmAddPages::wpSelectFiles; }));
            if (AOnLayouts)
                AOnLayouts(wizard);
            ClickWizard(wizard, QWizard::NextButton);
            ASSERT_EQ(wizard->currentId(), TfrmAddPages::wpReady);
            ClickWizard(wizard, QWizard::FinishButton);
        }));
        // The windows that come up while the wizard runs (answered from inside its answer).
        for (const road::TModalAnswers::TAnswer& answer : AThen)
            Answers.Then(answer);
        ASSERT_TRUE(ClickRibbon("actAddPic"));
        ASSERT_TRUE(road::WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }, 60000));
    }
};

// The sample project named on the command line: its pages are listed at the window's first size,
// and each page, opened by a double click in the list, is drawn; the panel answers afterwards.
TEST_F(RoadPages, SamplePagesOpenAndDraw)
{
    ASSERT_TRUE(road::WaitUntil([&] { return RowTexts().size() == 2; })) << RowTexts().join(u',').toStdString();
    EXPECT_EQ(RowTexts(), QStringList({U("一层平面图"), U("二层平面图")}));
    const QRect firstRow = PagesPanel()->lbList->visualItemRect(PagesPanel()->lbList->item(0));
    EXPECT_TRUE(PagesPanel()->lbList->isVisible());
    EXPECT_TRUE(PagesPanel()->lbList->viewport()->rect().contains(firstRow));
    const QImage first = WaitForDrawnPage(U("一层平面图"), false);
    Shot(QStringLiteral("1-first-page"));

    ASSERT_TRUE(DoubleClickPage(U("二层平面图")));
    const QImage cad = WaitForDrawnPage(U("二层平面图"), true);
    Shot(QStringLiteral("2-dxf-page"));
    EXPECT_GT(DrawnPixels(cad), 200);
    EXPECT_NE(cad, first);
    EXPECT_TRUE(road::WaitUntil([&] { return PanelUsable(); }));

    ASSERT_TRUE(DoubleClickPage(U("一层平面图")));
    const QImage again = WaitForDrawnPage(U("一层平面图"), false);
    Shot(QStringLiteral("3-first-page-again"));
    EXPECT_GT(DrawnPixels(again), 200);
    ExpectPanelUsableAndNoStrayBox();
}

// A new project, a DXF and a DWG added through "添加图纸", each opened and drawn.
TEST_F(RoadPages, NewProjectAddsDxfAndDwgPages)
{
    const QTemporaryDir projects;
    const QTemporaryDir drawings;
    NewProject(projects.path(), U("路测工程"));
    Shot(QStringLiteral("1-new-project"));
    ASSERT_NO_FATAL_FAILURE(CopyFixture(QStringLiteral("cad/sample_r14.dxf"), drawings.path(), U("平面.dxf")));
    ASSERT_NO_FATAL_FAILURE(CopyFixture(QStringLiteral("cad/dwg/v_r14.dwg"), drawings.path(), U("系统.dwg")));

    AddDrawings(drawings.path(), [](TfrmAddPages* AWizard) {
        // Both drawings are listed with their model space.
        EXPECT_EQ(FileRows(AWizard->RzCheckTree), QStringList({U("平面.dxf"), U("系统.dwg")}));
        // Only the model spaces become pages.
        QTest::mouseClick(AWizard->btnSelModel, Qt::LeftButton);
    });
    ASSERT_TRUE(PageList());
    ASSERT_EQ(PageList()->Count(), 2);
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(PageList()->GetBluePrint(0)->GetImageFile()).absoluteFilePath()));
    // The first new page is shown.
    const QImage dxf = WaitForDrawnPage(U("平面_模型"), true);
    Shot(QStringLiteral("2-dxf-page"));
    EXPECT_GT(DrawnPixels(dxf), 200);
    EXPECT_TRUE(road::WaitUntil([&] { return RowTexts() == QStringList({U("平面_模型"), U("系统_模型")}); }));

    ASSERT_TRUE(DoubleClickPage(U("系统_模型")));
    const QImage dwg = WaitForDrawnPage(U("系统_模型"), true);
    Shot(QStringLiteral("3-dwg-page"));
    EXPECT_GT(DrawnPixels(dwg), 200);
    EXPECT_NE(dwg, dxf);
    ExpectPanelUsableAndNoStrayBox();
}

// DWG drawings added through "添加图纸": one whose entities all came over opens without a word
// (its 2D polylines lie in blocks); one with entities the converter cannot bring over tells
// how many of which kinds once, when its page is first opened, over the main window, and the
// page opens; the page keeps the count, and opening it again tells nothing more.
TEST_F(RoadPages, ADwgShortfallIsToldOnceAndThePageOpens)
{
    const QTemporaryDir projects;
    const QTemporaryDir drawings;
    NewProject(projects.path(), U("转换工程"));
    ASSERT_NO_FATAL_FAILURE(CopyFixture(QStringLiteral("cad/dwg/PolyLine2D_2000.dwg"), drawings.path(), U("多段线.dwg")));
    ASSERT_NO_FATAL_FAILURE(CopyFixture(QStringLiteral("cad/dwg/Leader_r14.dwg"), drawings.path(), U("引线.dwg")));
    AddDrawings(drawings.path(), [](TfrmAddPages* AWizard) {
        EXPECT_EQ(FileRows(AWizard->RzCheckTree), QStringList({U("多段线.dwg"), U("引线.dwg")}));
        QTest::mouseClick(AWizard->btnSelModel, Qt::LeftButton);
    });
    ASSERT_TRUE(PageList());
    ASSERT_EQ(PageList()->Count(), 2);
    // The first new page is shown, with nothing to tell.
    WaitForDrawnPage(U("多段线_模型"), true);
    EXPECT_TRUE(CurrentPage()->GetConvertShortfall().isEmpty());
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
    Shot(QStringLiteral("1-polylines-page"));

    QStringList boxes;
    Answers.Then([&](QWidget* AWindow) {
        boxes << road::WindowText(AWindow);
        ShotWith(QStringLiteral("2-shortfall-message"), AWindow);
        QAbstractButton* ok = road::FindButton(AWindow, U("确定"));
        ASSERT_NE(ok, nullptr) << boxes.last().toStdString();
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    ASSERT_TRUE(DoubleClickPage(U("引线_模型")));
    ASSERT_TRUE(road::WaitUntil([&] { return boxes.size() == 1 && !QApplication::activeModalWidget(); }, 60000))
        << Answers.Seen.join(u'|').toStdString();
    EXPECT_TRUE(boxes[0].contains(U("中有 1 个图元未能转换"))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(U("多重引线（MULTILEADER） 1 个"))) << boxes[0].toStdString();
    const QImage leader = WaitForDrawnPage(U("引线_模型"), true);
    Shot(QStringLiteral("3-leader-page"));
    // The leader and its text are small beside the frames of the drawing's images.
    EXPECT_GT(DrawnPixels(leader), 40);
    TCaBluePrint* page = CurrentPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetConvertShortfall(), QStringLiteral("MULTILEADER:1"));

    // Away and back: loaded again from its file, told nothing more.
    ASSERT_TRUE(DoubleClickPage(U("多段线_模型")));
    WaitForDrawnPage(U("多段线_模型"), true);
    ASSERT_TRUE(DoubleClickPage(U("引线_模型")));
    WaitForDrawnPage(U("引线_模型"), true);
    EXPECT_EQ(boxes.size(), 1);
    ExpectPanelUsableAndNoStrayBox();
}

// A damaged DXF offered to "添加图纸" is named with its reason in a box the user can answer,
// and left out; a page whose drawing was damaged on disk says why it cannot be opened; the
// wizard and the panel stay usable.
TEST_F(RoadPages, DamagedDrawingsAreReportedWithTheirReason)
{
    const QTemporaryDir projects;
    const QTemporaryDir drawings;
    NewProject(projects.path(), U("损坏图纸"));
    ASSERT_NO_FATAL_FAILURE(CopyFixture(QStringLiteral("cad/sample_r14.dxf"), drawings.path(), U("甲.dxf")));
    ASSERT_NO_FATAL_FAILURE(CopyFixture(QStringLiteral("cad/sample_r14.dxf"), drawings.path(), U("乙.dxf")));
    ASSERT_NO_FATAL_FAILURE(WriteFile(QDir(drawings.path()).filePath(U("坏.dxf")), DamagedDxf));

    QStringList boxes;
    const auto answerBox = [&](QWidget* AWindow) {
        auto* box = qobject_cast<TFrmLinkImageError*>(AWindow);
        ASSERT_NE(box, nullptr) << road::WindowText(AWindow).toStdString();
        boxes << box->Label1->text();
        Shot(QStringLiteral("box-%1").arg(boxes.size()), box);
        // Without the help file beside the program the way out is not offered as a link.
        EXPECT_FALSE(box->lblLink->isVisible());
        EXPECT_TRUE(box->isEnabled());
        if (!box->isEnabled()) {
            box->reject();
            return;
        }
        QTest::mouseClick(road::FindButton(box, U("确定")), Qt::LeftButton);
    };
    AddDrawings(drawings.path(), [&](TfrmAddPages* AWizard) {
        EXPECT_TRUE(AWizard->isEnabled());
        EXPECT_EQ(FileRows(AWizard->RzCheckTree), QStringList({U("乙.dxf"), U("甲.dxf")}));
        QTest::mouseClick(AWizard->btnSelModel, Qt::LeftButton);
    }, {answerBox});
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(U("《坏.dxf》"))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(U("DXF文件已损坏"))) << boxes[0].toStdString();
    EXPECT_FALSE(boxes[0].contains(U("请重启软件"))) << boxes[0].toStdString();
    ASSERT_EQ(PageList()->Count(), 2);
    TCaBluePrint* shown = CurrentPage();
    ASSERT_TRUE(shown);
    WaitForDrawnPage(shown->GetName(), true);
    Shot(QStringLiteral("1-good-page"));

    // The other page's drawing is damaged on disk; opening it says so and the shown page stays.
    TCaBluePrint* other = PageList()->GetBluePrint(PageList()->GetBluePrint(0) == shown ? 1 : 0);
    const QString otherName = other->GetName();
    ASSERT_NO_FATAL_FAILURE(WriteFile(other->GetImageFile(), DamagedDxf));
    Answers.Then(answerBox);
    ASSERT_TRUE(DoubleClickPage(otherName));
    ASSERT_TRUE(road::WaitUntil([&] { return boxes.size() == 2 && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(boxes[1].contains(U("《") + otherName + U("》"))) << boxes[1].toStdString();
    EXPECT_TRUE(boxes[1].contains(U("DXF文件已损坏"))) << boxes[1].toStdString();
    EXPECT_FALSE(boxes[1].contains(U("请重启软件"))) << boxes[1].toStdString();
    EXPECT_EQ(other->GetBluePrintState(), bpsError);
    WaitForDrawnPage(shown->GetName(), true);
    Shot(QStringLiteral("2-back-on-good-page"));
    EXPECT_EQ(RowTexts().size(), 2);
    ExpectPanelUsableAndNoStrayBox();
}
