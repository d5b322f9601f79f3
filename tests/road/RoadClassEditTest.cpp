// The class edit as a user reaches it from the main window: a double click on a set's row in
// the docked panel "工程构件" opens "构件类属性"; the editor and the new-template wizard are
// worked with mouse and keys, every window answered by the test. After OK the set, its other
// template and the drawn components of both carry the new name and the panel lists it; after
// Cancel everything is as it was.
#include "RoadSupport.h"
#include "../support/ClassEditSupport.h"
#include "../view/GridTypingSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/compviews/unCaCompSetPageView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unFrmCompInputParamEdit.h"
#include "Forms/component_forms/unFrmCompPropertiesFromPrj.h"
#include "Forms/component_forms/unFrmNewTemplateComponent.h"
#include "Forms/component_forms/unFrmSelCompSetFromProjectView.h"
#include "Forms/component_forms/unFrmZudPropertiesEdit.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include <QPushButton>
#include <QListWidget>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

using namespace road;

namespace {

using classedit::Written;

// Typed keys go to the active window, so the editors are brought forward before they are used. A
// window that is active already costs no wait. The check is an EXPECT, so the caller carries on
// and shows what else fails.
void Activate(QWidget* AWindow)
{
    if (QApplication::activeWindow() == AWindow)
        return;
    QApplication::setActiveWindow(AWindow);
    EXPECT_TRUE(QTest::qWaitForWindowActive(AWindow));
}

// PrepareSet fills the fields, DoubleClickSet opens the editor, and the answers queued beforehand
// work the windows that come up. The pointers kept here are borrowed from the project.
class RoadClassEditTest : public TRoad {
protected:
    TCaProject* Project() const { return Main()->GetCurProject(); }
    // Searched among the main window's children at each call; null when there is no such panel,
    // which PrepareSet asserts against.
    TfrmComponentSet* Panel() const { return Main()->findChild<TfrmComponentSet*>(); }
    TCaComponentSetList* Sets() const { return dynamic_cast<TCaComponentSetList*>(Project()->GetComponentSetList()); }

    // A line set of the current speciality that the panel lists: a vertical template beside
    // its horizontal current one, a sub-template, and drawn components of both directions.
    void PrepareSet()
    {
        ASSERT_NE(Project(), nullptr);
        ASSERT_NE(Panel(), nullptr);
        // Takes the first set that fits. It must have a single, horizontal template, so that the
        // vertical one added below is its one other template.
        for (int i = 0; i < Sets()->Count() && !FSet; ++i) {
            auto* set = dynamic_cast<TCaComponentSet*>(Sets()->GetItem(i));
            TCaTemplateComponent* temp = set ? set->GetCurrentTemplate() : nullptr;
            if (temp && set->GetCompSpec() == Project()->GetCurPrjSpec() && temp->GetDigitizerType() == tdtLines &&
                temp->GetCompDirect() == cdHorizontal && set->GetTemplateCount() == 1)
                FSet = set;
        }
        ASSERT_NE(FSet, nullptr) << "a line set of the speciality";
        TCaTemplateComponent* temp = FSet->GetCurrentTemplate();
        // A sub-template is added just when there is none, so the edited template has a child in
        // both cases. The new one gets a GUID of its own.
        if (temp->Count() == 0) {
            auto sub = std::make_unique<TCaTemplateComponent>();
            sub->SetName(U("接线盒"));
            sub->SetCompDirect(cdHorizontal);
            sub->SetGUID(NewGUIDString());
            sub->SetOwner(temp);
            (void)temp->IOwningList::Add(std::move(sub));
        }
        // A layout parameter, so that "构件布置参数" has the template to show.
        if (!temp->GetParamList()->GetItemByCode(ParamCodeInstallHeight))
            temp->GetParamList()->AddParam(ParamCodeInstallHeight, ParamCodeInstallHeight, QStringLiteral("0"), false,
                                           QStringLiteral("属性"), ptNumber, pitDispose, etEditBox);
        else
            temp->GetParamList()->GetItemByCode(ParamCodeInstallHeight)->SetParamInputType(pitDispose);
        // The second template is the one Vertical() finds by its direction; it is not the one
        // being edited, and the tests follow what happens to it.
        classedit::AddTemplateOfDirection(FSet, cdVertical, cdHorizontal);
        // Two components of the edited direction and one of the other, so that a rename reaching a
        // single direction, or a single component, would be noticed.
        for (TCaCompDirection direct : {cdHorizontal, cdHorizontal, cdVertical}) {
            std::unique_ptr<TCaBaseItem> item = FSet->CreateComponent(direct, true);
            auto* comp = dynamic_cast<TCaComponent*>(item.release());
            ASSERT_NE(comp, nullptr);
            comp->SetOwner(Project()->GetCaComponentList());
            // The list takes the component over and returns its index; a negative one would mean
            // it was not added. FDrawn then keeps a borrowed pointer.
            ASSERT_GE(Project()->GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp)), 0);
            comp->Calc();
            FDrawn.push_back(comp);
        }
        // Remembered before any editing, for the Cancel test to compare with.
        FName = FSet->GetName();
        // The set was changed directly in the model, so the panel is asked to list it again; the
        // short wait lets pending events run before rows are looked up.
        Panel()->RefreshCompSetList(true, FSet);
        QTest::qWait(50);
    }
    // Both templates are looked up anew at each call and not stored, so the tests see the ones the
    // set holds after the editor has closed.
    TCaTemplateComponent* Current() const { return FSet->GetCurrentTemplate(); }
    TCaTemplateComponent* Vertical() const { return FSet->GetTemplateComponentByDirect(cdVertical); }
    // The order is fixed: the current template, the vertical one, then the drawn components, five
    // entries after PrepareSet. The Cancel test pairs its texts by this position.
    std::vector<TCaBasePrjComp*> Everything() const
    {
        std::vector<TCaBasePrjComp*> all{Current(), Vertical()};
        all.insert(all.end(), FDrawn.begin(), FDrawn.end());
        return all;
    }

    // The press and the double click on the set's row, as the window system delivers them.
    void DoubleClickSet()
    {
        TfrmComponentSet* panel = Panel();
        ASSERT_TRUE(panel->isVisible()) << "the dock 工程构件 is shown";
        TCompSetListBox* list = panel->lbCompSet;
        for (int i = 0; i < list->count(); ++i) {
            // Rows are matched by the object behind them and not by their text, so another set of
            // the same name cannot be hit.
            unCaCompSetPageView::TCaBasePageViewItem* row = panel->ListRow(i);
            if (!row || row->GetDataObj() != FSet)
                continue;
            // Scrolled into view first, because the rectangle is measured in the viewport as it is
            // scrolled at that moment.
            list->scrollToItem(list->item(i));
            const QRect rect = list->visualItemRect(list->item(i));
            // Deeper levels are indented by 8 pixels each, and 30 more lead past the start of the
            // row: at level 2 the click lands 46 pixels from the left edge.
            const QPoint at(rect.left() + row->GetLevel() * 8 + 30, rect.center().y());
            // The delay is longer than the double click interval, 450 ms when that is 400, so this
            // click cannot pair up with an earlier one. It selects the row; the double click that
            // follows opens the editor.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at, QApplication::doubleClickInterval() + 50);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            return;
        }
        // Reached when no row matched, since the loop returns after its double click.
        FAIL() << "no row for " << FSet->GetName().toStdString();
    }

    static void TypeName(TfrmZudPropertiesEdit* AEditor, const QString& AName)
    {
        Activate(AEditor);
        TfrmCompPropertiesFromPrj* frame = AEditor->frmCompPropertiesFromPrj;
        // The name row is found by its parameter code, as its place depends on the parameters the
        // class has. Rows without a parameter are passed over.
        for (int i = 0; i < frame->zdpProperties->GetRowCount(); ++i)
            if (TCaCompParam* p = frame->GetCompParam(i); p && p->GetCode() == ParamCodeCompName) {
                // Column 1 takes the value. The provider's row is mapped to the grid's raw row,
                // and Enter commits the text before the caller goes on to a button.
                viewtest::TypeAndEnter(frame->zqgProperties, 1, frame->zqgProperties->ProviderToRawRow(i), AName);
                return;
            }
        FAIL() << "no name row";
    }
    static void ClickTool(TfrmZudPropertiesEdit* AEditor, QAction* AAction)
    {
        // The action's button is null when the action is not on this toolbar. The enabled state is
        // asserted because a click on a disabled button would pass without any effect.
        auto* button = qobject_cast<QToolButton*>(AEditor->tlbLeft->widgetForAction(AAction));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled()) << AAction->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static void ClickRadio(QRadioButton* AButton)
    {
        // On its round mark: a radio button takes clicks on the mark and its text only.
        QTest::mouseClick(AButton, Qt::LeftButton, {}, QPoint(8, AButton->height() / 2));
    }

    // Null until PrepareSet has chosen a set, which is also what ends its search.
    TCaComponentSet* FSet = nullptr;
    std::vector<TCaComponent*> FDrawn;
    QString FName;
};

} // namespace

TEST_F(RoadClassEditTest, ADoubleClickOnTheSetsRowEditsTheClassAndOKRenamesEveryTemplateAndDrawnComponent)
{
    PrepareSet();
    // An assert that fails inside PrepareSet leaves that function alone, so the test stops here
    // itself.
    ASSERT_FALSE(HasFatalFailure());
    // "构件布置参数" is put on another set's template while the editor is open: OK binds it to
    // the edited template again.
    auto* layout = Main()->findChild<TfrmCompInputParamEdit*>();
    ASSERT_NE(layout, nullptr);
    // Any other set with a current template will do; it must differ from FSet so that the later
    // binding can be told from this one.
    TCaComponentSet* elsewhere = nullptr;
    for (int i = 0; i < Sets()->Count() && !elsewhere; ++i)
        if (auto* set = dynamic_cast<TCaComponentSet*>(Sets()->GetItem(i)); set && set != FSet && set->GetCurrentTemplate())
            elsewhere = set;
    ASSERT_NE(elsewhere, nullptr);
    QStringList pages;
    bool layoutShown = false;
    // Answers are used in the order the windows open. This one handles the editor; while it is
    // still running, its click on the tool opens the wizard, which takes the second answer. Both
    // are queued before the double click that sets it all off.
    Answers.Then([this, layout, elsewhere, &layoutShown](QWidget* AWindow) {
        auto* editor = qobject_cast<TfrmZudPropertiesEdit*>(AWindow);
        ASSERT_NE(editor, nullptr) << WindowText(AWindow).toStdString();
        Activate(editor);
        Shot(QStringLiteral("editor"), editor);
        // The root template offers only a child; the wizard opens on it and is looked at.
        EXPECT_FALSE(editor->actAddRootComponent->isEnabled());
        // The wizard is cancelled by its own answer, so the class gets no new child and the rename
        // below is the one change that OK has to carry out.
        ClickTool(editor, editor->actAddChildComponent);
        TypeName(editor, QStringLiteral("NEWNAME"));
        Shot(QStringLiteral("editor-renamed"), editor);
        // The editor lives in the edge panel "构件参数设置", which shows it only for a set with
        // layout parameters; when it is shown, OK must bind it to the edited template again.
        layoutShown = layout->isVisible();
        layout->InitData(elsewhere, elsewhere->GetCurrentTemplate(), 1);
        // Makes sure the layout editor really shows the other template at this moment; otherwise
        // the check after OK could pass without any binding having been done.
        EXPECT_EQ(layout->GetComponent(), elsewhere->GetCurrentTemplate());
        QTest::mouseClick(editor->btnOk, Qt::LeftButton);
    });
    Answers.Then([this, &pages](QWidget* AWindow) {
        auto* wizard = qobject_cast<TfrmNewTemplateComponent*>(AWindow);
        ASSERT_NE(wizard, nullptr) << WindowText(AWindow).toStdString();
        Activate(wizard);
        // The titles are collected on the way and compared at the end, so the order of the three
        // pages is tested as well.
        pages << wizard->currentPage()->title();
        Shot(QStringLiteral("wizard-new"), wizard);
        // The choice on the first page decides where Next leads: this one to the library page, and
        // rbContinue, after going back, to the page of the project's sets.
        ClickRadio(wizard->rbNewWithParts);
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        pages << wizard->currentPage()->title();
        EXPECT_FALSE(wizard->button(QWizard::FinishButton)->isEnabled()) << "no library set selected yet";
        Shot(QStringLiteral("wizard-library"), wizard);
        QTest::mouseClick(wizard->button(QWizard::BackButton), Qt::LeftButton);
        ClickRadio(wizard->rbContinue);
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        pages << wizard->currentPage()->title();
        QListWidget* list = wizard->frmSelCompSetFromProjectView->lvCompSet;
        // The list may be empty, depending on the project; the check of the Finish button is then
        // skipped, as there is nothing to select.
        if (list->count() > 0) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
            EXPECT_TRUE(wizard->button(QWizard::FinishButton)->isEnabled()) << "a project set selected";
        }
        Shot(QStringLiteral("wizard-project"), wizard);
        QTest::mouseClick(wizard->button(QWizard::CancelButton), Qt::LeftButton);
    });
    DoubleClickSet();
    // The new name on the set is the sign that OK has been carried out. If it does not come, the
    // message tells which windows were seen.
    ASSERT_TRUE(WaitUntil([this] { return FSet->GetName() == QStringLiteral("NEWNAME"); }))
        << Answers.Seen.join(u'|').toStdString() << " unexpected: " << Answers.Unexpected.join(u'|').toStdString();
    EXPECT_EQ(pages, (QStringList{U("新构件"), U("请选择构件库中的构件类"), U("请选择工程中的构件类")}));
    EXPECT_EQ(Current()->GetName(), QStringLiteral("NEWNAME"));
    EXPECT_EQ(Vertical()->GetName(), QStringLiteral("NEWNAME"));
    // Each failure also prints the component's direction, which shows whether the edited
    // template's components or the other's were missed.
    for (TCaComponent* c : FDrawn)
        EXPECT_EQ(c->GetName(), QStringLiteral("NEWNAME")) << c->GetCompDirect();
    QTest::qWait(50);
    // A search for part of the text, because a row may show more than the name.
    const QList<QListWidgetItem*> rows = Panel()->lbCompSet->findItems(QStringLiteral("NEWNAME"), Qt::MatchContains);
    EXPECT_FALSE(rows.isEmpty()) << "the panel lists the new name";
    // The binding is tested when the layout editor was visible before OK or is visible now; in
    // other cases there is nothing to hold it to.
    if (layoutShown || layout->isVisible())
        EXPECT_EQ(layout->GetComponent(), Current()) << "构件布置参数 bound to the template again";
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
    Shot(QStringLiteral("after-ok"));
}

TEST_F(RoadClassEditTest, CancelLeavesTheClassItsOtherTemplateAndItsDrawnComponentsAsTheyWere)
{
    PrepareSet();
    ASSERT_FALSE(HasFatalFailure());
    // One text per template and component, written before the editor opens and in the order of
    // Everything().
    QStringList before;
    for (TCaBasePrjComp* c : Everything())
        before << Written(c);
    // After Cancel the set's name should be unchanged, so it cannot serve as a signal as it does
    // in the test of OK. This flag tells that the answer ran to its end.
    bool done = false;
    Answers.Then([&done](QWidget* AWindow) {
        auto* editor = qobject_cast<TfrmZudPropertiesEdit*>(AWindow);
        ASSERT_NE(editor, nullptr) << WindowText(AWindow).toStdString();
        // The new name is entered first, so that Cancel has a change to throw away.
        TypeName(editor, QStringLiteral("OTHERNAME"));
        QTest::mouseClick(editor->btnCancel, Qt::LeftButton);
        done = true;
    });
    DoubleClickSet();
    ASSERT_TRUE(WaitUntil([&done] { return done; })) << Answers.Seen.join(u'|').toStdString();
    QTest::qWait(50);
    EXPECT_EQ(FSet->GetName(), FName);
    // The counter moves on inside the comparison, so the number printed with a failure counts from
    // 1: the current template is 1, the vertical one 2, the drawn components 3 to 5. value() gives
    // an empty text past the end of the list, which would show up as a difference.
    for (int i = 0; TCaBasePrjComp* c : Everything())
        EXPECT_EQ(Written(c), before.value(i++)) << i;
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
}
