// "批量设置属性" in the real window: a component picked on the drawing view, the template dialog
// from the view's context menu, one parameter ticked, then a box over three more components of
// the set copies it onto them; the right button stops the copying.
#include "RoadSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "CommForm/data/unCaPlCompDataView.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/forms/fmCompParamTemplate.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include <QMenu>
#include <QPushButton>

namespace road {
namespace {

// Puts one source pipe and three target pipes of the same set on the sample project's page, copies
// the source's note through the real menu, dialog and box selection, and reads the notes back from
// the model. AddSet and Draw build the model directly, while Click and ClickMenuItem send mouse
// events to the view. The helpers work on the current project and page, so WaitForSamplePage comes
// first, then AddSet, then Draw, then a refresh of the view before anything is picked. This code
// is the one thread through it all: the parameter is created, found in the dialog and compared by
// it.
const QString kNote = QStringLiteral("说明");

// The accessors look their object up on every call instead of keeping it, since project and page
// appear only while the window is loading.
class RoadParamTemplateTest : public TRoad {
protected:
    TCaImageMediator& Mediator() const { return TCaImageMediator::GetInstance(); }
    TfrmImage* View() const { return Main()->FImageForm; }
    TCaProject* Project() const { return Main()->GetCurProject(); }
    TCaComponentSetList* Sets() const { return dynamic_cast<TCaComponentSetList*>(Project()->GetComponentSetList()); }

    void WaitForSamplePage()
    {
        ASSERT_TRUE(WaitUntil([this] {
            // The page is asked for only once there is a project. It counts as shown when its
            // image is open and the view has finished loading.
            TCaBluePrint* page = Main()->GetCurProject() ? Mediator().GetCurBluePrint() : nullptr;
            return page && page->GetImageOpen() && !View()->IsLoad();
        })) << "the sample project's first page never showed";
        QTest::qWait(100);
    }
    TCaComponentSet* AddSet(const QString& AName)
    {
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(AName);
        set->SetCompSpec(QStringLiteral("给排水"));
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(AName);
        temp->SetCompDirect(cdHorizontal);
        temp->GetParamList()->InitCompParam();
        temp->SetDigitizerType(tdtLines);
        // The parameter is added only if InitCompParam has not already brought one with this code,
        // so the list does not get it twice.
        if (!temp->GetParamList()->GetItemByCode(kNote))
            temp->GetParamList()->AddParam(kNote, kNote, QString(), false, QStringLiteral("描述"), ptText, pitCommon,
                                           etEditBox);
        set->AddTemplateComponent(std::move(temp));
        set->SetDigitizerType(tdtLines);
        // The plain pointer is taken before release() empties the unique_ptr. The caller gets it
        // for use only and must not delete it.
        TCaComponentSet* raw = set.get();
        set->SetOwner(Sets());
        Sets()->Add(set.release());
        return raw;
    }
    // A run of the set between the two view pixels, its "说明" given.
    TCaComponent* Draw(TCaComponentSet* ASet, QPoint AFrom, QPoint ATo, const QString& ANote)
    {
        std::unique_ptr<TCaBaseItem> item = ASet->CreateComponent(cdHorizontal, true);
        // Ownership is passed on by hand here: release() gives the item up, and the new unique_ptr
        // in the Add below hands it to the project's component list.
        auto* comp = dynamic_cast<TCaComponent*>(item.release());
        comp->SetOwner(Project()->GetCaComponentList());
        (void)Project()->GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp));
        comp->GetParamList()->SetParamExpr(kNote, ANote);
        TCaSectionShapeList* sections = comp->GetSectionShapeList();
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(sections);
        TCaSectionShape* rawSection = section.get();
        (void)sections->IOwningList::Add(std::move(section));
        TCaBluePrint* page = Mediator().GetCurBluePrint();
        // The static_cast relies on the page making a shape of the class asked for, a line.
        auto* shape = static_cast<TCaDigitizerShape*>(page->NewDigitizerShape(TCaShapeLine::StaticClass()));
        for (const QPoint& p : {AFrom, ATo}) {
            // The pixels are converted with the view as it stands now. The later clicks use the
            // same pixels, so the view must not be zoomed or scrolled in between.
            const TGPointF d = View()->ScreenToDrawing(p.x(), p.y());
            shape->GetPointList()->AddPoint(d.x, d.y, nullptr);
        }
        // By now the shape has both its points. Calc comes last, when note, section, shape and
        // page are all in place.
        rawSection->SetRelation(shape);
        comp->AddBluePrintIDPath(page->GetIDPath());
        (void)comp->Calc();
        return comp;
    }
    static QString Note(TCaComponent* AComp) { return AComp->GetParamList()->GetParamExprByCode(kNote); }
    void Click(Qt::MouseButton AButton, QPoint AAt)
    {
        // repaint() paints at once rather than queueing, so the view is up to date before the
        // mouse arrives.
        View()->Image->repaint();
        QTest::mouseMove(View()->Image, AAt);
        QTest::mouseClick(View()->Image, AButton, {}, AAt);
        QApplication::processEvents();
    }
    // Gives false when the menu does not show within 5 seconds or the item is missing or hidden.
    // In the second case the menu is closed first, so that no popup stays open over the window.
    [[nodiscard]] bool ClickMenuItem(QPoint AAt, const char* AItem)
    {
        Click(Qt::RightButton, AAt);
        QMenu* menu = View()->popMenuImage;
        if (!WaitUntil([menu] { return menu->isVisible(); }, 5000))
            return false;
        QAction* item = View()->MenuItem(QString::fromLatin1(AItem));
        if (!item || !item->isVisible()) {
            menu->hide();
            return false;
        }
        Shot(QStringLiteral("menu-") + QString::fromLatin1(AItem), menu);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QApplication::processEvents();
        return true;
    }
};

} // namespace

TEST_F(RoadParamTemplateTest, AParameterTickedOnOneComponentIsCopiedOntoThreeBoxedOnes)
{
    WaitForSamplePage();
    TCaComponentSet* set = AddSet(QStringLiteral("模板给水管"));
    TCaComponent* source = Draw(set, {60, 40}, {200, 40}, QStringLiteral("来源说明"));
    std::vector<TCaComponent*> targets;
    // The targets lie 30 pixels apart below the source at y = 40 and start with a different note,
    // so a copy can be told from a note that was there before.
    for (int y : {80, 110, 140})
        targets.push_back(Draw(set, {60, y}, {200, y}, QStringLiteral("旧说明")));
    View()->RefreshImage(true);
    Shot(QStringLiteral("1-components"));

    // x = 130 is the middle of the run from 60 to 200. The check after it makes sure that the menu
    // will act on the source and not on another shape.
    Click(Qt::LeftButton, {130, 40});
    ASSERT_EQ(Mediator().GetCaComponent(Mediator().GetCurBaseShape()), source);

    // Queued before the menu is clicked, because the dialog opens as a result of that click.
    Answers.Then([&](QWidget* AWindow) {
        auto* dialog = qobject_cast<TfrmCompParamTemplate*>(AWindow);
        ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
        TCaPlCompDataView* view = dialog->DataView();
        int row = -1;
        for (int i = 0; i < view->Count(); ++i)
            if (auto* item = dynamic_cast<TTemplateItem*>(view->GetItem(i)); item && item->GetCode() == kNote)
                row = i;
        ASSERT_GE(row, 0) << "说明 is offered";
        TZephraGrid* grid = dialog->zqgParamTemplate;
        // The grid counts its title rows too: with one title row, item 3 of the data view would
        // stand in grid row 4. The click in column 0 has to tick the item, which the next check
        // reads from the model.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(0, grid->TitleRows() + row).center());
        ASSERT_TRUE(dynamic_cast<TCaBaseItem*>(view->GetItem(row))->GetSelected());
        Shot(QStringLiteral("2-template-dialog"), dialog);
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickMenuItem({130, 40}, "N27")) << "批量设置属性 is not offered";
    // No pending answer means the dialog was handled, and no modal window means it has closed.
    // Only then is the current command looked at.
    ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
    TCaBaseCommand* command = Mediator().GetCommand();
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->ClassNameIs(QStringLiteral("TCaParamTemplateCommand")));

    // The box over the three others.
    QString shown;
    // The message is gone by the time it is checked, so its text is kept in shown.
    Answers.Then([&](QWidget* AWindow) {
        shown = WindowText(AWindow);
        ShotWith(QStringLiteral("3-copied"), AWindow);
        QAbstractButton* ok = FindButton(AWindow, U("OK"));
        if (!ok)
            ok = FindButton(AWindow, U("确定"));
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    View()->Image->repaint();
    // The box runs from (40, 70) to (220, 150). It encloses the targets at y = 80, 110 and 140
    // with x from 60 to 200, and leaves out the source at y = 40.
    QTest::mousePress(View()->Image, Qt::LeftButton, {}, {40, 70});
    QTest::mouseMove(View()->Image, {120, 120});
    QTest::mouseMove(View()->Image, {220, 150});
    QTest::mouseRelease(View()->Image, Qt::LeftButton, {}, {220, 150});
    QApplication::processEvents();
    ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
    // The count is 3, the boxed components alone, without the source.
    EXPECT_TRUE(shown.contains(QStringLiteral("完成！已成功复制属性到3个\"模板给水管\"构件中！"))) << shown.toStdString();
    for (TCaComponent* t : targets)
        EXPECT_EQ(Note(t), QStringLiteral("来源说明"));
    EXPECT_EQ(Note(source), QStringLiteral("来源说明"));
    Shot(QStringLiteral("4-view"));

    // The right button stops the copying.
    Click(Qt::RightButton, {400, 400});
    QApplication::processEvents();
    // A context menu opened by the right click is closed again, so that it does not outlast the
    // test.
    if (View()->popMenuImage->isVisible())
        View()->popMenuImage->hide();
    EXPECT_EQ(Mediator().GetCommand(), nullptr);
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
}

} // namespace road
