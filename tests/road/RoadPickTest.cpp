// The CAD pick modes as a user starts them on a drawing's model space: from the ribbon, from the
// view's context menu and from the component-set panel; each shows its prompt beside the cursor
// in the view.
#include "RoadPageSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/compviews/unCaCompSetPageView.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/fmLookupText.h"
#include "Drawing/view/unImgView32.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include "Shell/forms/fmAddPage.h"
#include "Shell/pages/fmPages.h"
#include <QCheckBox>
#include <QCursor>
#include <QPushButton>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QWizard>
#include <QListWidget>
#include <QMenu>

namespace road {

class RoadPickTest : public TRoadPages {
protected:
    TfrmImage* View() const { return Main()->FImageForm; }
    TCaImageMediator& Mediator() const { return TCaImageMediator::GetInstance(); }

    // A drawing's model space added through "添加图纸" and shown: the picks work there only.
    void OpenDrawingPage()
    {
        ASSERT_TRUE(FFolder.isValid());
        const QString plan = QDir(FFolder.path()).filePath(U("平面.dxf"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(CA_ROAD_FIXTURES "/cad/sample_r14.dxf"), plan));
        QFile::setPermissions(plan, QFile::permissions(plan) | QFileDevice::WriteOwner);
        AddDrawingPages(FFolder.path());
    }
    QTemporaryDir FFolder;

    // The cursor over the view at the point, as the mouse brings it there.
    void MoveTo(const QPoint& AAt)
    {
        QCursor::setPos(View()->Image->mapToGlobal(AAt));
        QTest::mouseMove(View()->Image, AAt);
        View()->Image->repaint();
        QApplication::processEvents();
    }

    // The view's buffer now, repainted.
    QImage Buffer()
    {
        View()->Image->repaint();
        return std::as_const(View()->Image->Bitmap()).Image().copy();
    }

    // The prompt box beside the cursor shows the text: within the box the view is the view
    // before the mode with that prompt drawn over it.
    void ExpectPrompt(const QImage& ABefore, const QString& AText)
    {
        TBitmap32 expected(ABefore.width(), ABefore.height());
        expected.Image() = ABefore.copy();
        View()->PaintHintBox(expected, AText);
        const QImage& want = std::as_const(expected).Image();
        QRect box;
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x)
                if (want.pixel(x, y) != ABefore.pixel(x, y))
                    box |= QRect(x, y, 1, 1);
        ASSERT_FALSE(box.isEmpty());
        const QImage shown = Buffer();
        int differ = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                differ += shown.pixel(x, y) != want.pixel(x, y);
        EXPECT_EQ(differ, 0) << "the box of \"" << AText.toStdString() << "\" differs in " << differ << " pixels";
    }

    // The item of the view's context menu by its path of captions, opened by the right button.
    void ContextMenu(const QStringList& APath)
    {
        const QPoint at = View()->Image->rect().center();
        bool clicked = false;
        QTimer::singleShot(200, [&] {
            QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            for (int i = 0; menu && i < APath.size(); ++i) {
                QAction* item = nullptr;
                for (QAction* action : menu->actions())
                    if (action->isVisible() && action->text().remove(u'&') == APath[i])
                        item = action;
                if (!item)
                    break;
                if (i + 1 < APath.size()) {
                    menu->setActiveAction(item);
                    QTest::mouseMove(menu, menu->actionGeometry(item).center());
                    QTest::qWait(400);
                    menu = item->menu();
                    if (menu && !menu->isVisible())
                        menu->popup(QCursor::pos());
                    if (!menu || !QTest::qWaitForWindowExposed(menu))
                        break;
                } else {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
                    clicked = true;
                }
            }
            if (!clicked)
                while (QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                    open->close();
        });
        QTest::mousePress(View()->Image, Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseRelease(View()->Image, Qt::RightButton, Qt::NoModifier, at);
        ASSERT_TRUE(WaitUntil([&] { return clicked && !QApplication::activePopupWidget(); }, 5000))
            << APath.join(u'/').toStdString();
    }

    // A class of the component-set panel pressed, of the digitizer type.
    void PressClass(TDigitizerType AType)
    {
        auto* panel = Main()->FComponentSetFormObj;
        ASSERT_NE(panel, nullptr);
        for (int i = 0; i < panel->lbCompSet->count(); ++i) {
            auto* item = panel->ListRow(i);
            auto* set = item ? dynamic_cast<TCaComponentSet*>(item->GetDataObj()) : nullptr;
            if (!set || set->GetDigitizerType() != AType || set->GetDirection() != cdHorizontal)
                continue;
            Answers.Then([](QWidget* AWindow) {
                if (auto* dialog = qobject_cast<QDialog*>(AWindow))
                    dialog->reject();
            });
            panel->lbCompSet->scrollToItem(panel->lbCompSet->item(i));
            QTest::mouseClick(panel->lbCompSet->viewport(), Qt::LeftButton, {},
                              panel->lbCompSet->visualItemRect(panel->lbCompSet->item(i)).center());
            QTest::qWait(100);
            Answers.Clear();
            ASSERT_EQ(Mediator().GetCurCaComponetSet(), set);
            return;
        }
        FAIL() << "no class of type " << int(AType) << " in the panel";
    }

    void Escape()
    {
        View()->Image->setFocus();
        QTest::keyClick(View()->Image, Qt::Key_Escape);
        QApplication::processEvents();
    }
};

// Every way into a pick mode a user has on a drawing page leads to the mode's prompt.
TEST_F(RoadPickTest, EachPickModeShowsItsPromptBesideTheCursor)
{
    ASSERT_NO_FATAL_FAILURE(OpenDrawingPage());
    const QPoint cursor(260, 220);
    MoveTo(cursor);
    const QImage plain = Buffer();
    Shot("0-drawing-page");
    const auto check = [&](TPickupMetafile AMode, const char* APrompt, const char* AShot) {
        SCOPED_TRACE(AShot);
        EXPECT_EQ(Mediator().GetPickupMetafileState(), AMode);
        MoveTo(cursor);
        Shot(QString::fromLatin1(AShot));
        ExpectPrompt(plain, U(APrompt));
        Escape();
        EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone) << "Esc ends the mode";
        MoveTo(cursor);
    };

    // The view's context menu: the layer and entity picks.
    ASSERT_NO_FATAL_FAILURE(ContextMenu({U("图层隐藏/显示"), U("显示选中图元的图层")}));
    check(pmOnlyShowLayer, "请选择要显示的图层的图元，右键确认，ESC退出", "1-show-layer");
    ASSERT_NO_FATAL_FAILURE(ContextMenu({U("图层隐藏/显示"), U("隐藏选中图元的图层")}));
    check(pmHideLayer, "请选择要隐藏的图层的图元，右键确认，ESC退出", "2-hide-layer");
    ASSERT_NO_FATAL_FAILURE(ContextMenu({U("图元隐藏/显示"), U("隐藏选中的图元")}));
    check(pmHideEntity, "请选择要隐藏的图元，右键确认，ESC退出", "3-hide-entity");

    // The ribbon: the duct extension.
    ASSERT_TRUE(ClickRibbon("actDuctExtension"));
    check(pmExtension, "请选择需要延长的第一条风管！右键或ESC退出", "4-duct-extension");

    // The component tools of a point class and of a line class.
    ASSERT_NO_FATAL_FAILURE(PressClass(tdtPoint));
    ASSERT_TRUE(WaitUntil([this] { return RibbonButton("actPickupFormCAD") && RibbonButton("actPickupFormCAD")->isVisible(); }));
    ASSERT_TRUE(ClickRibbon("actPickupFormCAD"));
    check(pmPoint, "请点击要识别的块图形", "6-pick-block");
    ASSERT_TRUE(ClickRibbon("actMultiplePick"));
    check(pmMultiPoint, "请点选要识别的块图形，右击开始识别，ESC取消", "7-pick-blocks");
    ASSERT_NO_FATAL_FAILURE(PressClass(tdtLines));
    ASSERT_TRUE(WaitUntil([this] { return RibbonButton("actLinePick") && RibbonButton("actLinePick")->isVisible(); }));
    ASSERT_TRUE(ClickRibbon("actLinePick"));
    check(pmLinePick, "左键选择或框选要识别的管线，右键确认，ESC取消", "8-pick-lines");
    ASSERT_TRUE(ClickRibbon("actLinePickWithMarker"));
    check(pmLinePickWithMarker, "左键选择一根管线和对应的一个标识，右键确认，ESC取消", "9-pick-line-and-marker");

    // The text search in a region: Ctrl+F, "区域" ticked, then two corners clicked; the region
    // follows the cursor and the prompt says how to go on.
    const QPoint searchAt(400, 300);
    MoveTo(searchAt);
    const QImage page = Buffer();
    View()->Image->setFocus();
    QTest::keyClick(View()->Image, Qt::Key_F, Qt::ControlModifier);
    TfrmLookupText* search = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (search = View()->LookupTextForm()) && search->isVisible(); }, 5000));
    Shot("10-search-window");
    QTest::mouseClick(search->cbRegion, Qt::LeftButton, {}, QPoint(6, search->cbRegion->height() / 2));
    ASSERT_TRUE(WaitUntil([this] { return Mediator().GetPickupMetafileState() == pmBeforeLookupText; }, 5000));
    MoveTo(searchAt);
    Shot("11-search-region-started");
    ExpectPrompt(page, U("单击开始画要查找的区域"));
    for (const QPoint corner : {QPoint(150, 120), QPoint(450, 140)}) {
        MoveTo(corner);
        QTest::mouseClick(View()->Image, Qt::LeftButton, {}, corner);
    }
    ASSERT_EQ(View()->LookupList().size(), 2u);
    MoveTo(searchAt);
    Shot("12-search-region-drawn");
    ExpectPrompt(page, U("单击继续画要查找的区域\r\n右键开始查找"));
    // Inside the triangle of the two corners and the cursor the page is greyed.
    const QImage drawn = Buffer();
    const QPoint inside(330, 180);
    EXPECT_NE(drawn.pixel(inside), page.pixel(inside));
    Escape();
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);
    Answers.Clear();
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
}

} // namespace road
