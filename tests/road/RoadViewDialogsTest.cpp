// The dialogs the drawing view opens, in the real window on the sample project's scaled first
// page: "增加面积" through the new class wizard (a taken name refused, the class renamed on its
// properties page, then drawn), and on drawn pipes "批量选中构件", "属性" on several of them
// ("编辑属性") and "合并" with its choice of the pipe that stays.
#include "RoadSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/systems/unCaLoop.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "CommForm/unZephraGridInplaceEdit.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include "Forms/component_forms/unFrmDrawingDialogs.h"
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QWizard>

namespace road {
namespace {

// Fixture for both tests below. The getters ask the main window and the mediator singleton anew at
// each call, so no helper keeps a pointer from before the project was loaded. Input goes as Qt
// mouse and key events to the real widgets, while DrawRun builds its runs straight in the model. A
// dialog is answered by a lambda queued with Answers.Then before the click that opens it; the test
// then waits in AnswersDone before it reads what the lambda left.
class RoadViewDialogsTest : public TRoad {
protected:
    TCaImageMediator& Mediator() const { return TCaImageMediator::GetInstance(); }
    TfrmImage* View() const { return Main()->FImageForm; }
    TCaProject* Project() const { return Main()->GetCurProject(); }
    TCaComponentSetList* Sets() const { return dynamic_cast<TCaComponentSetList*>(Project()->GetComponentSetList()); }
    TCaBluePrint* Page() const { return Mediator().GetCurBluePrint(); }

    // Later steps need a current page whose image is open and a view that has finished loading.
    // The project is tested first, so the mediator is not asked for a page before there is a
    // project.
    void WaitForSamplePage()
    {
        ASSERT_TRUE(WaitUntil([this] {
            TCaBluePrint* page = Main()->GetCurProject() ? Mediator().GetCurBluePrint() : nullptr;
            return page && page->GetImageOpen() && !View()->IsLoad();
        })) << "the sample project's first page never showed";
        ASSERT_TRUE(Page()->GetHorizontalScale() > 0) << "the sample page is scaled";
        QTest::qWait(100);
    }
    // A press and release at a pixel of the view's image widget. The repaint brings the widget up
    // to date before the pointer moves there. The delay makes QTest wait longer than the
    // double-click interval, so two clicks in a row stay two single clicks: an interval of 400 ms
    // gives a wait of 450 ms.
    void Click(Qt::MouseButton AButton, QPoint AAt)
    {
        View()->Image->repaint();
        QTest::mouseMove(View()->Image, AAt);
        QTest::mouseClick(View()->Image, AButton, {}, AAt, QApplication::doubleClickInterval() + 50);
        QApplication::processEvents();
    }
    // The context menu opened at the point; its item clicked when it shows, else false.
    [[nodiscard]] bool ClickMenuItem(QPoint AAt, const char* AItem)
    {
        // True means that the item was visible and the click was sent, not that its command
        // worked; callers check the effect themselves. An answer for a dialog the item opens has
        // to be queued before this call.
        Click(Qt::RightButton, AAt);
        QMenu* menu = View()->popMenuImage;
        if (!WaitUntil([menu] { return menu->isVisible(); }, 5000))
            return false;
        QAction* item = View()->MenuItem(QString::fromLatin1(AItem));
        if (!item || !item->isVisible()) {
            // An open popup would take the clicks that follow, so it is closed before the failure
            // is reported.
            menu->hide();
            return false;
        }
        // actionGeometry is in the menu's own coordinates, so the click goes to the menu widget
        // and not to the view.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QApplication::processEvents();
        return true;
    }
    // Both conditions count: the queue can be empty while the last answered dialog is still
    // closing. It cannot be used from inside an answer, because the dialog being answered is
    // itself modal.
    [[nodiscard]] bool AnswersDone()
    {
        return WaitUntil([this] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); });
    }
    // The next window is a message; its text is kept and its only button clicked.
    void ThenMessage(QString* AText)
    {
        // AText is written when the message appears, after this function has returned, so the
        // string must outlive the wait. The text is stored before the button is looked up, which
        // lets a failed lookup print the message it met.
        Answers.Then([AText](QWidget* AWindow) {
            *AText = WindowText(AWindow);
            QAbstractButton* ok = FindButton(AWindow, U("确定"));
            ASSERT_NE(ok, nullptr) << AText->toStdString();
            QTest::mouseClick(ok, Qt::LeftButton);
        });
    }
    static void TypeText(QWidget* AEdit, const QString& AText)
    {
        // The character travels as the event's text with no key code, so that letters without a
        // key of their own, such as 地, reach the edit as well as Latin ones do.
        for (QChar c : AText)
            QTest::sendKeyEvent(QTest::KeyAction::Click, AEdit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // The expression cell of the parameter: clicked, F2, the old text replaced, Enter.
    static void TypeIntoParam(TfrmUserCompProperties* AFrame, const QString& ACode, const QString& AText)
    {
        TZephraGrid* grid = AFrame->zqgProperties;
        // Parameters are numbered by the data provider and cells by the grid, so the match is
        // translated by ProviderToRawRow. The check below fails for -1, the code not found, and
        // for row 0 too.
        int row = -1;
        for (int i = 0; i < AFrame->zdpProperties->GetRowCount(); ++i)
            if (TCaCompParam* p = AFrame->GetCompParam(i); p && p->GetCode() == ACode)
                row = grid->ProviderToRawRow(i);
        ASSERT_GT(row, 0) << ACode.toStdString();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, row).center(),
                          QApplication::doubleClickInterval() + 50);
        // F2 acts on the grid's current row, so the click must have taken effect first.
        ASSERT_TRUE(WaitUntil([grid, row] { return grid->Row() == row; }));
        QTest::keyClick(grid, Qt::Key_F2);
        TZephraGridInplaceEdit* editor = grid->GetInplaceEditor();
        // The keys below go to the in-place editor itself, so it has to exist and the grid has to
        // be in edit mode before they are sent.
        ASSERT_TRUE(WaitUntil([grid, editor] { return editor && grid->EditorMode(); }));
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        TypeText(editor, AText);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    // A run of the set through two page points, as the drawing controller leaves one.
    TCaComponent* DrawRun(TCaComponentSet* ASet, QPointF AFrom, QPointF ATo, const QString& ALoopIDPath,
                          TCaDigitizerShape** AShape)
    {
        // Ownership passes from the returned pointer to the project's component list; comp stays
        // as a plain pointer to the object the list now owns. The owner is set before the
        // component is added.
        std::unique_ptr<TCaBaseItem> item = ASet->CreateComponent(cdHorizontal, true);
        auto* comp = dynamic_cast<TCaComponent*>(item.release());
        comp->SetOwner(Project()->GetCaComponentList());
        (void)Project()->GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp));
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(comp->GetSectionShapeList());
        // The move below empties the unique_ptr, so the plain pointer is kept for linking the
        // section to its shape.
        TCaSectionShape* rawSection = section.get();
        (void)comp->GetSectionShapeList()->IOwningList::Add(std::move(section));
        auto* shape = static_cast<TCaDigitizerShape*>(Page()->NewDigitizerShape(TCaShapeLine::StaticClass()));
        // The order matters: AFrom becomes point 0 and ATo point 1. The merge further down tells
        // the run that starts at the joint from the one that ends there.
        for (const QPointF& p : {AFrom, ATo})
            shape->GetPointList()->AddPoint(p.x(), p.y(), nullptr);
        rawSection->SetRelation(shape);
        comp->AddBluePrintIDPath(Page()->GetIDPath());
        comp->SetLoopIDPath(ALoopIDPath);
        (void)comp->Calc();
        // A caller that has no use for the shape may pass null.
        if (AShape)
            *AShape = shape;
        return comp;
    }
    // The inverse of OnPage: from a page point to the pixel to click.
    QPoint OnScreen(QPointF AAt) const { return View()->DrawingToScreen(AAt.x(), AAt.y()); }
    // The page's point under the view's pixel.
    QPointF OnPage(QPoint AAt) const
    {
        const TGPointF p = View()->ScreenToDrawing(AAt.x(), AAt.y());
        return {p.x, p.y};
    }
    TCaComponent* Owner(TCaDigitizerShape* AShape) const { return Mediator().GetCaComponent(AShape); }
    // Finds an entry by the text of its first column. A branch of the same name is passed over,
    // since it has children; null when no leaf matches.
    static QTreeWidgetItem* Leaf(QTreeWidget* ATree, const QString& AName)
    {
        for (QTreeWidgetItemIterator it(ATree); *it; ++it)
            if ((*it)->childCount() == 0 && (*it)->text(0) == AName)
                return *it;
        return nullptr;
    }
};

} // namespace

TEST_F(RoadViewDialogsTest, AnAreaClassIsMadeInTheWizardRenamedOnItsPropertiesPageAndDrawn)
{
    WaitForSamplePage();
    // The sample's own contents are counted first, so the later checks compare growth and do not
    // depend on how much the sample holds.
    const int sets = Sets()->Count();
    const int comps = Project()->GetCaComponentList()->Count();
    // The refusal below needs this class to exist under the same speciality; without it the taken
    // name would simply be accepted.
    ASSERT_NE(Sets()->FindItemByNameAndSpec(U("JDG20"), U("电气")), nullptr) << "the sample has JDG20";
    QString refused;
    // Stays -1 until the answer has run.
    qint32 firstColor = -1;
    Answers.Then([&](QWidget* AWindow) {
        auto* wizard = qobject_cast<TfrmNewDigitizerWizard*>(AWindow);
        ASSERT_NE(wizard, nullptr) << WindowText(AWindow).toStdString();
        EXPECT_EQ(wizard->windowTitle(), U("新面积"));
        EXPECT_EQ(wizard->WelcomePage->title(), U("新面积"));
        EXPECT_EQ(wizard->edtName->text(), U("新面积"));
        firstColor = wizard->GetColor();
        Shot(QStringLiteral("1-welcome"), wizard);
        // JDG20 of the same speciality in other letters and with blanks: refused.
        wizard->cbbSpec->setCurrentText(U("电气"));
        wizard->edtName->setFocus();
        wizard->edtName->selectAll();
        TypeText(wizard->edtName, U(" jdg20 "));
        // Queued from inside the wizard's own answer, because the message opens on top of the
        // wizard as a result of the next click.
        ThenMessage(&refused);
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        // Waits for the text and not for AnswersDone, which would stay false while the wizard is
        // open.
        ASSERT_TRUE(WaitUntil([&] { return !refused.isEmpty(); }));
        EXPECT_EQ(wizard->currentPage(), wizard->WelcomePage);

        wizard->edtName->selectAll();
        TypeText(wizard->edtName, U("地面找平"));
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        ASSERT_EQ(wizard->currentPage(), wizard->PropertiesPage);
        Shot(QStringLiteral("2-properties"), wizard);
        // One character longer than the name typed on the first page. The lookup after the wizard
        // can therefore tell which of the two names the class ended up with.
        TypeIntoParam(wizard->frmUserCompProperties, ParamCodeCompName, U("地面找平层"));
        EXPECT_EQ(wizard->GetComponentSet()->GetCurrentTemplate()->GetName(), U("地面找平层"));
        Shot(QStringLiteral("3-renamed"), wizard);
        QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actNewShapeArea")) << "增加面积 is not there to click";
    ASSERT_TRUE(AnswersDone());
    // The message shows how the input was treated: " jdg20 " is quoted without its blanks but in
    // the letters typed, and still collides with JDG20.
    EXPECT_TRUE(refused.contains(U("构件分类:“jdg20”已经存在，请修改！"))) << refused.toStdString();
    ASSERT_EQ(Sets()->Count(), sets + 1);
    TCaComponentSet* made = Sets()->FindItemByNameAndSpec(U("地面找平层"), U("电气"));
    ASSERT_NE(made, nullptr) << "the class takes the name typed on its properties page";
    EXPECT_EQ(made->GetDigitizerType(), tdtArea);
    EXPECT_EQ(made->GetCompColor(), firstColor);
    // The finished wizard must leave the new class current and the view in drawing mode, or the
    // clicks below would not draw an area of this class.
    ASSERT_EQ(Mediator().GetCurCaComponetSet(), made);
    EXPECT_EQ(Mediator().GetOpFunc(), opNewComponent);

    // The area drawn with four clicks and closed with the right button.
    for (QPoint p : {QPoint(420, 300), QPoint(560, 300), QPoint(560, 420), QPoint(420, 420)})
        Click(Qt::LeftButton, p);
    Click(Qt::RightButton, {420, 420});
    Shot(QStringLiteral("4-area-drawn"));
    ASSERT_TRUE(WaitUntil([&] { return Project()->GetCaComponentList()->Count() == comps + 1; }));
    // The new component is expected at the end of the list, at index Count() - 1.
    auto* area = dynamic_cast<TCaComponent*>(
        Project()->GetCaComponentList()->GetComp(Project()->GetCaComponentList()->Count() - 1));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetComponentSet(), made);

    // Another run of the wizard starts with a colour of its own; cancelled, it leaves nothing.
    qint32 secondColor = -1;
    Answers.Then([&](QWidget* AWindow) {
        auto* wizard = qobject_cast<TfrmNewDigitizerWizard*>(AWindow);
        ASSERT_NE(wizard, nullptr) << WindowText(AWindow).toStdString();
        secondColor = wizard->GetColor();
        QTest::mouseClick(wizard->button(QWizard::CancelButton), Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actNewShapeArea"));
    ASSERT_TRUE(AnswersDone());
    // Shows that the second wizard was really reached. Without this check an answer that did not
    // run would leave -1, which also differs from the first colour.
    EXPECT_NE(secondColor, -1);
    EXPECT_NE(secondColor, firstColor);
    EXPECT_EQ(Sets()->Count(), sets + 1);
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
}

TEST_F(RoadViewDialogsTest, PipesAreSelectedByKindEditedTogetherAndMergedKeepingTheChosenOne)
{
    WaitForSamplePage();
    TCaComponentSet* jdg20 = Sets()->FindItemByNameAndSpec(U("JDG20"), U("电气"));
    ASSERT_NE(jdg20, nullptr);
    // A second class, so that one of the three runs differs from the others in name.
    TCaComponentSet* jdg25 = Sets()->CreateComponentSet(jdg20, U("JDG25"));
    ASSERT_NE(jdg25, nullptr);
    auto* loops = dynamic_cast<TCaLoopList*>(Project()->CurLoopList());
    ASSERT_NE(loops, nullptr) << "the sample has a current system-number list";
    ASSERT_GT(loops->Count(), 0);
    TCaLoop* first = loops->GetLoop(0);
    // AddLoop returns an index, which GetLoop turns into the object. Three system numbers are in
    // play: one from the sample for A and C, WL88 for B at first, and WL99 to be chosen in the
    // dialog.
    TCaLoop* other = loops->GetLoop(loops->AddLoop(U("WL88")));
    TCaLoop* chosen = loops->GetLoop(loops->AddLoop(U("WL99")));

    // The pixels are turned into page points once, and A ends at the very value B starts from, so
    // their ends coincide exactly. C lies 100 pixels lower and touches neither.
    const QPointF a0 = OnPage({120, 100}), joint = OnPage({260, 100}), b1 = OnPage({400, 100});
    TCaDigitizerShape* sa = nullptr;
    TCaDigitizerShape* sb = nullptr;
    TCaDigitizerShape* sc = nullptr;
    TCaComponent* a = DrawRun(jdg20, a0, joint, first->GetIDPath(), &sa);
    TCaComponent* b = DrawRun(jdg20, joint, b1, other->GetIDPath(), &sb);
    TCaComponent* c = DrawRun(jdg25, OnPage({120, 200}), OnPage({400, 200}), first->GetIDPath(), &sc);
    // The runs were put into the model without the view's drawing tools, so the view is told to
    // refresh before it is clicked.
    View()->RefreshImage(true);
    const QString bLoop = b->GetLoop();
    const QString aLoop = a->GetLoop();
    // The "?" expected in the dialog below depends on this difference.
    ASSERT_NE(aLoop, bLoop);

    // "批量选中构件": JDG20 checked selects both of its runs, not JDG25's.
    Answers.Then([&](QWidget* AWindow) {
        auto* dialog = qobject_cast<TfrmSelComponents*>(AWindow);
        ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
        EXPECT_TRUE(dialog->windowTitle().startsWith(U("批量选中构件 (当前图纸为：")));
        QTreeWidgetItem* leaf = Leaf(dialog->CtBusiType, U("JDG20"));
        ASSERT_NE(leaf, nullptr);
        leaf->setCheckState(0, Qt::Checked);
        Shot(QStringLiteral("1-batch-selection"), dialog);
        QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
    });
    // The menu is opened well away from the three runs, which lie at heights 100 and 200 and end
    // at x = 400, so the right click does not land on one of them.
    ASSERT_TRUE(ClickMenuItem({700, 500}, "N20")) << "批量选中构件 is not offered";
    ASSERT_TRUE(AnswersDone());
    EXPECT_TRUE(sa->GetSelected());
    EXPECT_TRUE(sb->GetSelected());
    EXPECT_FALSE(sc->GetSelected());
    // One checked name gives one entry here, although it selected two runs.
    ASSERT_EQ(View()->GetLastSelList()->Count(), 1);

    // "属性" on the two: one name, differing system numbers "?"; a system number chosen.
    Answers.Then([&](QWidget* AWindow) {
        auto* dialog = qobject_cast<TfrmEditeComps*>(AWindow);
        ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
        EXPECT_EQ(dialog->cbbCompName->currentText(), U("JDG20"));
        EXPECT_EQ(dialog->cbbCompLoop->currentText(), U("?"));
        EXPECT_EQ(dialog->lblLoop->text(), U("电气回路："));
        // The entries end with a slash and the code. Including the slash keeps a longer code with
        // the same ending, such as XWL99, from matching WL99.
        const int at = dialog->cbbCompLoop->findText(QLatin1Char('/') + chosen->GetCode(), Qt::MatchEndsWith);
        ASSERT_GE(at, 0) << "the new system number is offered";
        dialog->cbbCompLoop->setCurrentIndex(at);
        Shot(QStringLiteral("2-bulk-edit"), dialog);
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickMenuItem({700, 500}, "miEditDigitizer")) << "属性 is not offered for the two runs";
    ASSERT_TRUE(AnswersDone());
    EXPECT_EQ(a->GetName(), U("JDG20"));
    EXPECT_EQ(b->GetName(), U("JDG20"));
    EXPECT_EQ(a->GetLoopIDPath(), chosen->GetIDPath());
    EXPECT_EQ(b->GetLoopIDPath(), chosen->GetIDPath());
    // C was not selected, so its system number must be untouched by the edit.
    EXPECT_EQ(c->GetLoopIDPath(), first->GetIDPath());

    // Differing names: "?" confirmed keeps both; the system number "?" keeps each.
    b->SetLoopIDPath(other->GetIDPath());
    sc->SetSelected(true);
    Answers.Then([&](QWidget* AWindow) {
        auto* dialog = qobject_cast<TfrmEditeComps*>(AWindow);
        ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
        EXPECT_EQ(dialog->cbbCompName->currentText(), U("?"));
        EXPECT_EQ(dialog->cbbCompLoop->currentText(), U("?"));
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickMenuItem({700, 500}, "miEditDigitizer"));
    ASSERT_TRUE(AnswersDone());
    EXPECT_EQ(a->GetName(), U("JDG20"));
    EXPECT_EQ(c->GetName(), U("JDG25"));
    EXPECT_EQ(b->GetLoopIDPath(), other->GetIDPath());
    EXPECT_EQ(a->GetLoopIDPath(), chosen->GetIDPath());

    // "合并" at the joint: the rows are the run starting there (B), then the one ending there (A);
    // the second row's stays and takes the other's points.
    Page()->ClearSelectState();
    // Copied as strings because the merge may remove a component; after it the pointers a and b
    // are not used again.
    const QString keptID = a->GetID();
    const QString goneID = b->GetID();
    Answers.Then([&](QWidget* AWindow) {
        auto* dialog = qobject_cast<TfrmMergePipe*>(AWindow);
        ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
        TZephraGrid* grid = dialog->zqgMergePipe;
        // Grid row 0 lies above the data, so row 1 is B and row 2 is A. GetReserveShape counts
        // from zero, hence 1 for grid row 2.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, 2).center(),
                          QApplication::doubleClickInterval() + 50);
        ASSERT_TRUE(WaitUntil([dialog] { return dialog->GetReserveShape() == 1; }));
        Shot(QStringLiteral("3-merge"), dialog);
        QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickMenuItem(OnScreen(joint), "miMerge")) << "合并 is not offered at the joint";
    ASSERT_TRUE(AnswersDone());
    Shot(QStringLiteral("4-merged"));
    // One run of the two is left, the chosen one's, through all three points.
    QStringList owners;
    TCaDigitizerShapeList* shapes = Page()->GetDigitizerShapeList();
    for (int i = 0; i < shapes->Count(); ++i) {
        auto* shape = dynamic_cast<TCaDigitizerShape*>(shapes->GetShape(i));
        TCaComponent* owner = shape ? Owner(shape) : nullptr;
        // The sample's own shapes are on this page too; those that belong to neither run are
        // skipped.
        if (!owner || (owner->GetID() != keptID && owner->GetID() != goneID))
            continue;
        owners << owner->GetID();
        // Two runs of two points share the joint, so 2 + 2 - 1 = 3 points remain.
        EXPECT_EQ(shape->GetPointList()->Count(), 3);
    }
    // Comparing the whole list also fails if B's shape is still there or if A is left with two
    // shapes.
    EXPECT_EQ(owners, QStringList{keptID}) << "the chosen run's component stays";
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
}

} // namespace road
