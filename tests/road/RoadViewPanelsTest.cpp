// The drawing view's reserved-length menu item, the schematic drawings panel "原理图" and the
// view's tool bar layout in the real window, on the sample project: the context menu over the
// sample's conduit run, the panel opened by the ribbon's "图纸查看" and worked with its buttons,
// wheel, right button and Ctrl+F, and the tool bar's options arranged and kept over a restart.
#include "RoadSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmAddPrinciple.h"
#include "Drawing/view/fmGroupBox.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/fmLookupText.h"
#include "Drawing/view/fmPrincipleImage.h"
#include "Drawing/view/fmRenamePage.h"
#include "Drawing/view/unImgView32.h"
#include "Drawing/view/unToolSetting.h"
#include "Shell/forms/fmResvLenSet.h"
#include "Shell/pages/fmPages.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace road {
namespace {

class RoadViewPanelsTest : public TRoad {
protected:
    TCaImageMediator& Mediator() const { return TCaImageMediator::GetInstance(); }
    TfrmImage* View() const { return Main()->FImageForm; }
    TfrmPrincipleImage* Panel() const { return Main()->FPrincipleImageForm; }
    TCaBluePrintList* Pages() const { return dynamic_cast<TCaBluePrintList*>(Main()->GetCurProject()->GetBluePrintList()); }

    void WaitForSamplePage()
    {
        ASSERT_TRUE(WaitUntil([this] {
            TCaBluePrint* page = Main()->GetCurProject() ? Mediator().GetCurBluePrint() : nullptr;
            return page && page->GetImageOpen() && !View()->IsLoad();
        })) << "the sample project's first page never showed";
        QTest::qWait(100);
    }
    TCaDigitizerShape* RunFrom(double X, double Y) const
    {
        TCaDigitizerShapeList* shapes = Mediator().GetCurBluePrint()->GetDigitizerShapeList();
        for (int i = 0; i < shapes->Count(); ++i) {
            auto* shape = dynamic_cast<TCaDigitizerShape*>(shapes->GetShape(i));
            TCaPointList* points = shape ? shape->GetPointList() : nullptr;
            if (points && points->Count() > 2 && dynamic_cast<TCaShapeLine*>(shape->ShapeGraphic())
                && points->GetPoint(0)->GetX() == X && points->GetPoint(0)->GetY() == Y)
                return shape;
        }
        return nullptr;
    }
    void Click(Qt::MouseButton AButton, QPoint AAt, Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
    {
        View()->Image->repaint();
        QTest::mouseMove(View()->Image, AAt);
        QTest::mouseClick(View()->Image, AButton, AModifiers, AAt);
        QApplication::processEvents();
    }
    // The context menu opened over the point; whether the item shows, and its hint.
    bool MenuShows(QPoint AAt, const char* AItem, QString* AHint = nullptr, bool AClick = false)
    {
        Click(Qt::RightButton, AAt);
        QMenu* menu = View()->popMenuImage;
        if (!WaitUntil([menu] { return menu->isVisible(); }, 5000))
            return false;
        QAction* item = View()->MenuItem(QString::fromLatin1(AItem));
        const bool shown = item && item->isVisible();
        if (AHint && item)
            *AHint = item->statusTip();
        if (shown && AClick) {
            Shot(QStringLiteral("menu-") + QString::fromLatin1(AItem), menu);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        } else {
            menu->hide();
        }
        QApplication::processEvents();
        return shown;
    }
    // The rule name the reserved-length dialog opened from the menu over the point shows; the
    // dialog cancelled.
    QString RuleShown(QPoint AAt)
    {
        QString rule;
        Answers.Then([&rule](QWidget* AWindow) {
            auto* dialog = qobject_cast<TfrmResvLenSet*>(AWindow);
            ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
            rule = dialog->Location();
            dialog->reject();
        });
        Click(Qt::LeftButton, AAt);
        EXPECT_TRUE(MenuShows(AAt, "NResvLenSet", nullptr, true));
        EXPECT_TRUE(WaitUntil([this] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
        return rule;
    }
    // The component of the run, of its own set's sub-class, with only the reserved-length
    // parameters named.
    static void Shape(TCaComponent* AComp, const QString& ASubClass, bool AReservedLength)
    {
        auto* set = dynamic_cast<TCaComponentSet*>(AComp->GetComponentSet());
        ASSERT_NE(set, nullptr);
        set->SetCompSubClass(ASubClass);
        TCaCompParamList* params = AComp->GetParamList();
        const bool has = params->GetItemByCode(QStringLiteral("预留长度")) != nullptr;
        if (AReservedLength && !has)
            params->AddParam(QStringLiteral("预留长度"), QStringLiteral("预留长度"), QStringLiteral("0"), false,
                             QStringLiteral("属性"), ptNumber, pitInput, etEditBox);
        if (!AReservedLength && has)
            params->GetItemByCode(QStringLiteral("预留长度"))->SetCode(QStringLiteral("预留"));
    }

    // --- The schematic panel.
    QStringList Combo() const
    {
        QStringList names;
        for (int i = 0; i < Panel()->ComboBox->count(); ++i)
            names << Panel()->ComboBox->itemText(i);
        return names;
    }
    void FlagWith(QToolButton* AButton, const QString& AName)
    {
        Answers.Then([AName](QWidget* AWindow) {
            auto* dialog = qobject_cast<TfrmPrincipleCheckList*>(AWindow);
            ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
            for (int i = 0; i < dialog->CheckList->count(); ++i)
                if (dialog->CheckList->item(i)->text() == AName)
                    dialog->CheckList->item(i)->setCheckState(Qt::Checked);
            QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
        });
        QTest::mouseClick(AButton, Qt::LeftButton);
        ASSERT_TRUE(WaitUntil([this] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
    }
    void PanelWheel(QPoint APos, bool AUp)
    {
        TImgView32* image = Panel()->PrincipleImage;
        QWheelEvent event(QPointF(APos), QPointF(image->mapToGlobal(APos)), QPoint(), QPoint(0, AUp ? 120 : -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(image, &event);
    }
    void PanelMouse(QEvent::Type AType, QPoint APos, Qt::MouseButton AButton, Qt::MouseButtons AButtons)
    {
        TImgView32* image = Panel()->PrincipleImage;
        QMouseEvent event(AType, QPointF(APos), QPointF(image->mapToGlobal(APos)), AButton, AButtons, Qt::NoModifier);
        QApplication::sendEvent(image, &event);
        QApplication::processEvents();
    }
    TCaBluePrint* PageNamed(const QString& AName) const
    {
        for (int i = 0; i < Pages()->Count(); ++i)
            if (Pages()->GetBluePrint(i)->GetName() == AName)
                return Pages()->GetBluePrint(i);
        return nullptr;
    }

    // --- The tool bar.
    QStringList Tools() const
    {
        QStringList names;
        for (QWidget* w : ToolSettingChildren(View()->pnlFTools))
            names << w->objectName();
        return names;
    }
    void ChooseFromMore(QAction* AItem)
    {
        QTimer::singleShot(200, View(), [this, AItem] {
            QMenu* menu = View()->pmToolSetting;
            if (menu->isVisible())
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(AItem).center());
        });
        View()->btnShowMore->showMenu();
        QApplication::processEvents();
    }
    static QByteArray LayoutBytes()
    {
        QFile f(ToolSettingFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

} // namespace

TEST_F(RoadViewPanelsTest, TheReservedLengthItemOffersTheKindsOfTheSelectedRuns)
{
    WaitForSamplePage();
    TCaDigitizerShape* run = RunFrom(250, 300);
    ASSERT_NE(run, nullptr) << "the sample's conduit run";
    TCaComponent* conduit = Mediator().GetCaComponent(run);
    ASSERT_NE(conduit, nullptr);
    const QPoint on = View()->DrawingToScreen(350, 300);

    // Steel conduits with a reserved length: the conduit page only.
    Shape(conduit, U("钢管"), true);
    Click(Qt::LeftButton, on);
    ASSERT_TRUE(run->GetSelected());
    QString hint;
    QStringList tabs;
    QString rule;
    Answers.Then([&](QWidget* AWindow) {
        auto* dialog = qobject_cast<TfrmResvLenSet*>(AWindow);
        ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
        for (int i = 0; i < dialog->Tabs()->count(); ++i)
            if (dialog->Tabs()->isTabVisible(i))
                tabs << dialog->Tabs()->tabText(i);
        rule = dialog->Location();
        ShotWith(QStringLiteral("2-resvlen-dialog"), dialog);
        dialog->accept();
    });
    ASSERT_TRUE(MenuShows(on, "NResvLenSet", &hint, true)) << "预留长度设置 is not offered";
    ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(hint, QStringLiteral("/CableProtectionPipe"));
    EXPECT_EQ(tabs, QStringList({U("导管")}));
    // The sample is on the 2013 bill library; its own rule name has no "福建".
    EXPECT_EQ(rule, Main()->GetCurProject()->GetResvLenRuleName());

    // Wires: the wire kind only.
    Shape(conduit, U("电气配线"), true);
    Click(Qt::LeftButton, on);
    EXPECT_TRUE(MenuShows(on, "NResvLenSet", &hint));
    EXPECT_EQ(hint, QStringLiteral("leadwire/"));

    // A Fujian rule on the 2013 bill library is passed on as the Fujian 2013 rules; on another
    // bill library it stays as it is.
    Main()->GetCurProject()->SetResvLenRuleName(U("福建省安装规则"));
    EXPECT_EQ(RuleShown(on), U("福建省定额规则(2013)"));
    Main()->GetCurProject()->SetListLib(U("2008版建设工程工程量清单"));
    EXPECT_EQ(RuleShown(on), U("福建省安装规则"));

    // Without a reserved-length parameter the item hides.
    Shape(conduit, U("电气配线"), false);
    Click(Qt::LeftButton, on);
    EXPECT_FALSE(MenuShows(on, "NResvLenSet"));
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
}

TEST_F(RoadViewPanelsTest, TheSchematicPanelShowsFlaggedPagesBesideTheView)
{
    WaitForSamplePage();
    ASSERT_TRUE(ClickRibbon("actPrincipleImageForm"));
    ASSERT_TRUE(WaitUntil([this] { return Panel()->IsShown(); }, 5000)) << "图纸查看 did not show";
    QTest::qWait(100);
    const QString plan = U("一层平面图"), cad = U("二层平面图");

    // No schematic drawing yet.
    EXPECT_TRUE(Combo().isEmpty());
    EXPECT_FALSE(Panel()->tbDelete->isEnabled());
    EXPECT_TRUE(Panel()->tbAdd->isEnabled());
    EXPECT_EQ(Panel()->BluePrint(), nullptr);

    // The sample's drawing made a model-space page, as "添加图纸" makes one.
    ASSERT_NE(PageNamed(cad), nullptr);
    PageNamed(cad)->SetLayout(U("模型"));
    // The CAD floor added, then the picture while the CAD one is shown.
    FlagWith(Panel()->tbAdd, cad);
    EXPECT_EQ(Combo(), QStringList({cad}));
    ASSERT_EQ(Panel()->BluePrintName(), cad);
    ASSERT_TRUE(Panel()->CaImageProxy()->IsCAD());
    const quint64 stamp = Panel()->CaImageProxy()->ImageStamp();
    FlagWith(Panel()->tbAdd, plan);
    EXPECT_EQ(Combo(), QStringList({plan, cad})) << "in page order";
    EXPECT_EQ(Panel()->ComboBox->currentText(), cad);
    EXPECT_EQ(Panel()->CaImageProxy()->ImageStamp(), stamp) << "nothing loaded";
    Shot(QStringLiteral("1-panel-beside-view"));

    // The wheel on the left edge does not zoom; inside it does.
    const double fit = Panel()->CaImageProxy()->GetScale();
    PanelWheel(QPoint(0, 60), true);
    EXPECT_DOUBLE_EQ(Panel()->CaImageProxy()->GetScale(), fit);
    PanelWheel(QPoint(60, 60), true);
    EXPECT_GT(Panel()->CaImageProxy()->GetScale(), fit);

    // A right drag pans and opens no menu; a right click opens it, with the text search.
    const double h0 = Panel()->CaImageProxy()->GetOffsetHorz();
    PanelMouse(QEvent::MouseButtonPress, QPoint(60, 60), Qt::RightButton, Qt::RightButton);
    PanelMouse(QEvent::MouseMove, QPoint(90, 70), Qt::NoButton, Qt::RightButton);
    PanelMouse(QEvent::MouseButtonRelease, QPoint(90, 70), Qt::RightButton, Qt::NoButton);
    EXPECT_NEAR(Panel()->CaImageProxy()->GetOffsetHorz(), h0 + 30, 1);
    QTest::qWait(50);
    EXPECT_FALSE(Panel()->popMenu->isVisible());
    PanelMouse(QEvent::MouseButtonPress, QPoint(60, 60), Qt::RightButton, Qt::RightButton);
    PanelMouse(QEvent::MouseButtonRelease, QPoint(60, 60), Qt::RightButton, Qt::NoButton);
    ASSERT_TRUE(WaitUntil([this] { return Panel()->popMenu->isVisible(); }, 3000));
    EXPECT_TRUE(Panel()->LookupText->isVisible());
    Panel()->popMenu->hide();
    // Ctrl+F opens the panel's own search just above it; closing the dock hides it.
    Panel()->PrincipleImage->setFocus();
    QTest::keyClick(Panel()->PrincipleImage, Qt::Key_F, Qt::ControlModifier);
    ASSERT_NE(Panel()->LookupTextForm(), nullptr);
    ASSERT_TRUE(WaitUntil([this] { return Panel()->LookupTextForm()->isVisible(); }, 3000));
    EXPECT_NE(Panel()->LookupTextForm(), View()->LookupTextForm());
    ShotWith(QStringLiteral("2-panel-search"), Panel()->LookupTextForm());
    Main()->PrincipleImageDock->close();
    QApplication::processEvents();
    EXPECT_FALSE(Panel()->LookupTextForm()->isVisible());
    // The ribbon's "图纸查看" brings the closed dock back.
    ASSERT_TRUE(ClickRibbon("actPrincipleImageForm"));
    ASSERT_TRUE(WaitUntil([this] { return Panel()->IsShown(); }, 3000)) << "图纸查看 did not come back";

    // The shown drawing removed: the first remaining one, the picture, loads.
    FlagWith(Panel()->tbDelete, cad);
    EXPECT_EQ(Combo(), QStringList({plan}));
    EXPECT_EQ(Panel()->BluePrintName(), plan);
    EXPECT_FALSE(Panel()->CaImageProxy()->IsCAD());
    // Ctrl+F on a picture does nothing.
    Panel()->PrincipleImage->setFocus();
    QTest::keyClick(Panel()->PrincipleImage, Qt::Key_F, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_FALSE(Panel()->LookupTextForm()->isVisible());
    // Zooming in stops at 16.
    for (int i = 0; i < 40; ++i)
        PanelWheel(QPoint(80, 80), true);
    EXPECT_DOUBLE_EQ(Panel()->CaImageProxy()->GetScale(), 16);

    // The page renamed through the pages panel: the box shows the new name.
    TCaBluePrint* page = PageNamed(plan);
    ASSERT_NE(page, nullptr);
    Answers.Then([](QWidget* AWindow) {
        auto* dialog = qobject_cast<TfrmRenamePage*>(AWindow);
        ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
        dialog->edtPageName->setText(QStringLiteral("PLAN-1"));
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    });
    Main()->FPagesFormObj->PageRename(page);
    ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(Combo(), QStringList({QStringLiteral("PLAN-1")}));
    EXPECT_EQ(Panel()->ComboBox->currentText(), QStringLiteral("PLAN-1"));
    Shot(QStringLiteral("3-renamed"));

    // Closing the project empties the panel.
    Answers.ThenClick(U("否"));
    Action("actProjectClose")->trigger();
    ASSERT_TRUE(WaitUntil([this] { return !Main()->GetCurProject(); }));
    QTest::qWait(100);
    Answers.Clear();
    EXPECT_TRUE(Combo().isEmpty());
    EXPECT_EQ(Panel()->BluePrint(), nullptr);
    EXPECT_FALSE(Panel()->tbAdd->isEnabled());
}

TEST_F(RoadViewPanelsTest, TheToolBarLayoutIsKeptOverARestart)
{
    WaitForSamplePage();
    ASSERT_FALSE(View()->rzStatusRoolbar->isHidden());
    // Two options chosen in "选择设置项" from "其它设置".
    Answers.Then([this](QWidget* AWindow) {
        auto* dialog = qobject_cast<TfrmGroupBox*>(AWindow);
        ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
        // The colour option shows for CAD pages only: four options make one column.
        EXPECT_EQ(dialog->JvGroupBox1->findChildren<QCheckBox*>().size(), 4);
        EXPECT_EQ(dialog->JvGroupBox1->width(), 160);
        ShotWith(QStringLiteral("1-option-dialog"), dialog);
        for (QCheckBox* box : dialog->JvGroupBox1->findChildren<QCheckBox*>())
            if (box->objectName() == QLatin1String("pnlHint") || box->objectName() == QLatin1String("Panel2"))
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
    });
    ChooseFromMore(View()->Action(QStringLiteral("actAddToToolBar")));
    ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(Tools(), QStringList({"pnlHint", "Panel2"}));
    QTest::mouseClick(View()->btnShowMore, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(View()->pnlbag->isHidden());
    Shot(QStringLiteral("2-toolbar-arranged"), View());

    Restart();
    WaitForSamplePage();
    const QByteArray written = LayoutBytes();
    EXPECT_EQ(written, QByteArray("pnlHint\r\nPanel2\r\npnlbag\r\n"));
    EXPECT_EQ(Tools(), QStringList({"pnlHint", "Panel2"}));
    EXPECT_FALSE(View()->pnlbag->isHidden());
    Restart();
    WaitForSamplePage();
    EXPECT_EQ(LayoutBytes(), written) << "saved again with the same bytes";

    // The tool bar slid away leaves its button on the picture.
    QTest::mouseClick(View()->btnShow, Qt::LeftButton);
    EXPECT_TRUE(View()->rzStatusRoolbar->isHidden());
    EXPECT_EQ(View()->btnShow->toolTip(), U("显示工具栏"));
    Shot(QStringLiteral("3-toolbar-hidden"), View());
    QTest::mouseClick(View()->btnShow, Qt::LeftButton);
    EXPECT_FALSE(View()->rzStatusRoolbar->isHidden());

    // "默认工具栏布局" puts everything back.
    ChooseFromMore(View()->Action(QStringLiteral("actDefaultToolSetting")));
    EXPECT_TRUE(Tools().isEmpty());
    EXPECT_TRUE(View()->pnlbag->isHidden());
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
}

} // namespace road
