// The quick add of project component classes over the shipped library and a custom library:
// picks by click and double click, unique names, the checks of typed values and names,
// "确定" and "取消" in both uses, the additional coefficient of cables, and the system
// component-set picker frame with its remembered classification.
#include "../component_forms/SetPickerSupport.h"
#include "../expressions/NamingRuleBuilder.h"
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/expressions/unCaAutoNameRuleList.h"
#include "BusiModel/expressions/unCaCompSysInputView.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unFrmCompSetPropEdit.h"
#include "Forms/component_forms/unFrmCompSetProperties.h"
#include "Forms/component_forms/unFrmSelCompSetView.h"
#include "Forms/library_forms/unFrmFastAddCompSet.h"
#include "Forms/library_forms/unFrmSelectSysComp.h"
#include "Forms/library_forms/unFrmSysCompSetView.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using namespace setpickers;

// The tests drive the window through its library list and read the result in two places: the list
// of collected classes and the tree that shows them. Values are entered through the grid's
// provider, and message texts and replies run through Texts and Answers.
class FastAddCompSetTest : public SetPickerTest {
protected:
    void SetUp() override
    {
        SetPickerTest::SetUp();
        // A fatal failure in the base class returns only from its own SetUp, so it is checked here
        // before anything is built on it.
        if (HasFatalFailure())
            return;
        SetMessageDlgOwnedHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons, QObject*) {
            Texts.append(AText);
            // Replies are taken front first, and an empty queue answers mrOk. A test that wants
            // the window to stay open has to queue mrCancel.
            return Answers.isEmpty() ? qint32(mrOk) : Answers.takeFirst();
        });
        // The picker's remembered classification outlives a single frame. It is cleared before and
        // after each test so that the order of the tests does not matter.
        ClearSysCompSetFilter();
    }
    void TearDown() override
    {
        // The window may have released itself during the test; the pointer is then null and
        // nothing is deleted twice.
        if (FForm)
            delete FForm.data();
        // Deletions still pending are carried out now, while the hook and the project exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetMessageDlgOwnedHook({});
        // The rule list is shared by the whole program. Left in place, it would switch naming on
        // in later tests.
        AutoNameRuleList.reset();
        ClearSysCompSetFilter();
        SetPickerTest::TearDown();
    }

    // The window as the panel opens it, shown without a modal loop.
    TfrmFastAddCompSet& Open()
    {
        // The window is created on the heap because, shown without a modal loop, it releases
        // itself once it has closed.
        FForm = new TfrmFastAddCompSet;
        // A function that returns a value cannot use the fatal assertions, so EXPECT is used here
        // and in the other helpers that return something.
        EXPECT_TRUE(FForm->InitCompStore(FPrj.get(), nullptr, true));
        FForm->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(FForm.data()));
        return *FForm;
    }
    TfrmSelCompSetView& Library() const { return *FForm->findChild<TfrmSelectSysComp*>()->frmSelCompSetView; }
    // The library list showing the sets of that subclass node.
    QListWidget* ShowNode(std::initializer_list<const char*> APath)
    {
        // The path names speciality, category and subclass, in that order.
        QStringList path;
        for (const char* text : APath)
            path << U(text);
        ClickNode(Library().tvStoreView, Node(Library().tvStoreView, path));
        QApplication::processEvents();
        // The list is painted at once, so the clicks that follow meet the rows of the new node.
        Library().lvCompSet->viewport()->repaint();
        return Library().lvCompSet;
    }
    QPoint RowPoint(const QString& AText, int X = -1) const
    {
        // The text has to match exactly one row. A missing row is reported and gives an empty
        // rectangle, so the test goes on without reading a null item.
        const QList<QListWidgetItem*> rows = Library().lvCompSet->findItems(AText, Qt::MatchExactly);
        EXPECT_EQ(rows.size(), 1) << AText.toStdString();
        const QRect r = rows.isEmpty() ? QRect() : Library().lvCompSet->visualItemRect(rows.first());
        // Without an X the point lies 8 pixels inside the icon's left edge, where a single click
        // picks. The tests pass 10 to hit the part left of the icon.
        return {X < 0 ? Library().IconLeft() + 8 : X, r.center().y()};
    }
    void Click(const QPoint& AAt)
    {
        // The wait before the press is longer than the double-click interval. Two picks in a row
        // therefore stay two single clicks.
        QTest::mouseClick(Library().lvCompSet->viewport(), Qt::LeftButton, {}, AAt, QApplication::doubleClickInterval() + 50);
    }
    // As the window system delivers it: a click, then the double click.
    void DoubleClick(const QPoint& AAt)
    {
        // On the icon this first click already picks by itself, so the tests for a double click
        // aim left of it.
        Click(AAt);
        QTest::mouseDClick(Library().lvCompSet->viewport(), Qt::LeftButton, {}, AAt);
    }
    QStringList Collected() const
    {
        // These names come from the classes themselves and Nodes takes them from the tree.
        // Comparing the two shows whether the tree kept up with a renaming.
        QStringList names;
        TCaComponentSetList* list = FForm->GetSelectedCompSetList();
        for (int i = 0; i < list->Count(); ++i)
            names << list->GetSet(i)->GetName();
        return names;
    }
    QStringList Nodes() const
    {
        QStringList texts;
        for (int i = 0; i < FForm->tvCompListView->topLevelItemCount(); ++i)
            texts << FForm->tvCompListView->topLevelItem(i)->text(0);
        return texts;
    }
    TfrmCompSetPropEdit& Editor() const { return *FForm->findChild<TfrmCompSetPropEdit*>(); }
    TZephraGrid& Grid() const { return *Editor().frmCompSetProperties->zqgParamExpr; }
    // The provider row of the input parameter of that code in the list named APart (the class
    // itself when empty), or of that list's name row with ANameRow.
    int ProviderRow(const QString& ACode, const QString& APart = QString(), bool ANameRow = false) const
    {
        // Rows are found by the object behind them, not by position, because the position depends
        // on the class being shown. The result is -1 when no row fits.
        TCaCompSysInputView* view = Editor().frmCompSetProperties->DataView();
        TCaTemplateParamList* top = Editor().frmCompSetProperties->TemplateParamList();
        for (int r = 0; r < view->Count(); ++r) {
            TObject* data = view->Row(r)->GetDataObj();
            if (auto* list = dynamic_cast<TCaTemplateParamList*>(data); ANameRow && list) {
                // An empty APart means the list of the class itself. Otherwise that list is left
                // out, so a sub-component is found even if it shares the name of its parent.
                if (APart.isEmpty() ? list == top : list != top && list->GetCompName() == APart)
                    return r;
            } else if (auto* input = dynamic_cast<TCaCompSysInputParam*>(data); !ANameRow && input && input->GetParamCode() == ACode) {
                auto* owner = dynamic_cast<TCaTemplateParamList*>(input->GetOwner());
                // An empty APart takes the first input parameter with that code, whichever list it
                // belongs to. Codes that occur in several parts need the part's name.
                if (APart.isEmpty() || !owner || owner->GetCompName() == APart)
                    return r;
            }
        }
        return -1;
    }
    // Enters the value as the grid's editor hands it over; the provider's answer.
    int Enter(int AProviderRow, const QString& AValue)
    {
        EXPECT_GE(AProviderRow, 0);
        // In these tests 0 means that the value was taken and -1 that it was refused.
        const int result = Grid().GetProvider()->SetEditText(AProviderRow, QStringLiteral("ParamExpr"), AValue);
        // Updates queued by the entry, such as a new text in the tree, run before the caller
        // looks.
        QApplication::processEvents();
        return result;
    }

    // A guarded pointer, so a test can see that the window has released itself.
    QPointer<TfrmFastAddCompSet> FForm;
    QStringList Texts;
    QList<qint32> Answers;
};

TEST_F(FastAddCompSetTest, PicksCollectClassesOfUniqueNamesByTheIconOrADoubleClick)
{
    // The project gets the name first, so the very first pick already has to find another one.
    AddSet("BV2.5");
    TfrmFastAddCompSet& form = Open();
    EXPECT_EQ(form.windowTitle(), U("添加工程构件类"));
    EXPECT_EQ(form.objectName(), U("frmFastAddCompSet"));
    EXPECT_EQ(TfrmFastAddCompSet::Instance(), &form);
    auto* selector = form.findChild<TfrmSelectSysComp*>();
    ASSERT_NE(selector, nullptr);
    EXPECT_FALSE(selector->pnlBottom->isVisible()) << "the selector's own buttons are hidden";
    EXPECT_EQ(selector->pnlTitle->text(), U("构件库"));
    EXPECT_FALSE(Editor().btnOK->isVisible());
    EXPECT_FALSE(Editor().btnCancel->isVisible());
    ShowNode({"电气", "配管、配线", "配线"});

    Click(RowPoint(U("BV2.5")));
    Click(RowPoint(U("BV2.5")));
    ASSERT_EQ(Collected().size(), 2);
    // The same row picked twice gives two separate classes, each with a name of its own.
    EXPECT_NE(Collected()[0], Collected()[1]);
    EXPECT_FALSE(Collected().contains(U("BV2.5"))) << "the project already has that name";
    EXPECT_EQ(Nodes(), Collected());
    EXPECT_EQ(form.tvCompListView->currentItem()->text(0), Collected()[1]) << "the last pick is selected";
    EXPECT_EQ(form.GetCurCompSet(), form.GetSelectedCompSetList()->GetSet(1));
    EXPECT_EQ(Editor().frmCompSetProperties->GetCompSet(), form.GetCurCompSet());
    // The one set counted here is the BV2.5 added at the start.
    EXPECT_EQ(Sets()->Count(), 1) << "nothing reaches the project before 确定";

    // Left of the icon a click adds nothing and a double click adds; below the last row
    // nothing is added.
    Click(RowPoint(U("BV2.5"), 10));
    // The count is still the two from the icon clicks. The double click at the same place then
    // makes it three.
    EXPECT_EQ(Collected().size(), 2);
    DoubleClick(RowPoint(U("BV2.5"), 10));
    EXPECT_EQ(Collected().size(), 3);
    const QRect last = Library().lvCompSet->visualItemRect(Library().lvCompSet->item(Library().lvCompSet->count() - 1));
    // The point lies 20 pixels under the last row, in the empty part of the list.
    Click(QPoint(Library().IconLeft() + 8, last.bottom() + 20));
    DoubleClick(QPoint(10, last.bottom() + 20));
    EXPECT_EQ(Collected().size(), 3);
    // removeDuplicates returns how many entries it dropped, so 0 means that the three names
    // differ.
    EXPECT_EQ(Collected().removeDuplicates(), 0);
    // The picks came from one speciality only. The flag is expected to be true once a second one
    // is involved.
    EXPECT_EQ(form.GetIsChangeSpec(), false);
    testsupport::SaveWidgetScreenshot(form, U("fast_add_collected.png"));

    // "删除" removes the selected class and selects its neighbour.
    const QString removed = Collected()[2];
    form.DeleteSelected();
    EXPECT_EQ(Collected().size(), 2);
    EXPECT_FALSE(Collected().contains(removed));
    // The last of three classes was removed, so no class follows it and the one before it, index
    // 1, becomes current.
    EXPECT_EQ(form.GetCurCompSet(), form.GetSelectedCompSetList()->GetSet(1));
}

TEST_F(FastAddCompSetTest, TheSelectorHidesAndShowsNarrowingTheWindowByItsWidth)
{
    TfrmFastAddCompSet& form = Open();
    const QRect before = form.geometry();
    // The width is read while the selector is shown, because it is the amount the window has to
    // lose.
    const int width = form.GetPnlWidth();
    EXPECT_GT(width, 0);
    EXPECT_EQ(form.btnCollapse->toolTip(), U("隐藏<构件库>列表"));
    EXPECT_TRUE(form.lblNote->isVisible());
    EXPECT_EQ(form.lblNote->text(), U(" 注：工程构件窗体根据系统编号窗体定位的页签来显示对应专业的工程构件类"));
    QTest::mouseClick(form.btnCollapse, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(form.SelectorShown());
    EXPECT_FALSE(form.lblNote->isVisible());
    EXPECT_EQ(form.btnCollapse->toolTip(), U("显示<构件库>列表"));
    EXPECT_EQ(form.geometry().width(), before.width() - width);
    // The left edge moves right by what the width loses, so the right edge stays put. For example,
    // with a selector of 300, a window at 100 that is 1000 wide goes to 400 and 700, and both end
    // at 1100.
    EXPECT_EQ(form.geometry().left(), before.left() + width);
    testsupport::SaveWidgetScreenshot(form, U("fast_add_selector_hidden.png"));
    QTest::mouseClick(form.btnCollapse, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(form.SelectorShown());
    EXPECT_TRUE(form.lblNote->isVisible());
    // Showing the selector again restores position and size exactly, so repeated toggling does not
    // make the window drift.
    EXPECT_EQ(form.geometry(), before);
}

TEST_F(FastAddCompSetTest, AnInputParameterIsEmptiedOnlyWhileAnotherOfItsListHasAValue)
{
    // The sub-component's list holds one input parameter, the class's own list two.
    TCaSysComponentSet* lamp = AddCustomSet("双参数灯", "电气", "灯具", "吸顶灯", {{"点", "功率", "光源"}});
    // The first item of the set is the main component, and the sub-component is hung under it.
    auto* main = dynamic_cast<TCaSysComponent*>(lamp->GetItem(0));
    auto sub = std::make_unique<TCaSysComponent>();
    sub->SetOwner(main);
    sub->SetFName(U("灯管"));
    (void)sub->GetParamList()->AddTestParam(U("灯管规格"), U("T5"), QString(), U("属性"), ptText, pitInput, etEditBox);
    // The call names IOwningList to choose the list's own Add. The list takes over the
    // sub-component, so sub is empty afterwards.
    ASSERT_GE(main->IOwningList::Add(std::move(sub)), 0);
    TfrmFastAddCompSet& form = Open();
    ShowNode({"电气", "灯具", "吸顶灯"});
    Click(RowPoint(U("双参数灯[自定义]")));
    ASSERT_EQ(Collected(), U({"双参数灯"}));
    // Reads the stored value from the current class, not from the grid, either in its template or
    // in the first sub-template.
    const auto expr = [&form](const char* ACode, bool ASub) {
        TCaTemplateComponent* temp = form.GetCurCompSet()->GetCurrentTemplate();
        if (ASub)
            temp = temp->GetSubTemplate(0);
        return temp->GetParamList()->GetItemByCode(U(ACode))->GetParamExpr();
    };
    // 灯管规格 is the only input of its list. Values in the parent's list do not count, so emptying it
    // is refused.
    EXPECT_EQ(Enter(ProviderRow(U("灯管规格"), U("灯管")), QString()), -1);
    EXPECT_EQ(Texts, U({"该输入参数不能为空或者全为空格！"}));
    // A refused entry leaves the old value in place.
    EXPECT_EQ(expr("灯管规格", true), U("T5"));

    Texts.clear();
    // 功率 shares its list with 光源, which still has a value, so it may be emptied.
    EXPECT_EQ(Enter(ProviderRow(U("功率")), QString()), 0);
    EXPECT_TRUE(Texts.isEmpty()) << Texts.join(u'|').toStdString();
    EXPECT_EQ(expr("功率", false), QString()) << "written back into the class";
}

TEST_F(FastAddCompSetTest, NamesOfCollectedClassesAndSubComponentsAreChecked)
{
    TCaSysComponentSet* combined = AddCustomSet("组合线", "电气", "配管、配线", "组合管线", {{"线", "规格"}});
    TCaSysComponent* main = dynamic_cast<TCaSysComponent*>(combined->GetItem(0));
    ASSERT_NE(main, nullptr);
    // Both parts carry a parameter with the same code, so here only the part's name tells their
    // rows apart.
    for (const char* part : {"导线甲", "导线乙"}) {
        auto sub = std::make_unique<TCaSysComponent>();
        sub->SetOwner(main);
        sub->SetFName(U(part));
        (void)sub->GetParamList()->AddTestParam(U("导线规格"), U("2.5"), QString(), U("属性"), ptText, pitInput, etEditBox);
        ASSERT_GE(main->IOwningList::Add(std::move(sub)), 0);
    }
    AddSet("BV2.5");
    TfrmFastAddCompSet& form = Open();
    ShowNode({"电气", "配管、配线", "配线"});
    Click(RowPoint(U("BV2.5")));
    // The first class could not be called BV2.5, because the project has that name. Its real name
    // is kept for the check below.
    const QString first = form.GetCurCompSet()->GetName();
    ShowNode({"电气", "配管、配线", "组合管线"});
    Click(RowPoint(U("组合线[自定义]")));
    ASSERT_EQ(form.GetCurCompSet()->GetName(), U("组合线"));
    // Names can be typed by hand only while automatic naming is off, so the rest of the test rests
    // on this.
    ASSERT_FALSE(Editor().chkAutoName->isChecked()) << "no naming rule applies";

    // Naming off: the name of another collected class is refused, of a project class too.
    EXPECT_EQ(Enter(ProviderRow(QString(), QString(), true), first), -1);
    EXPECT_EQ(Texts, U({"构件名称在已添加的构件类列表中已存在，请重新输入！"}));
    Texts.clear();
    EXPECT_EQ(Enter(ProviderRow(QString(), QString(), true), U("BV2.5")), -1);
    EXPECT_EQ(Texts, U({"当前构件名称与其它构件重名,请重新输入！"}));
    Texts.clear();
    EXPECT_EQ(Enter(ProviderRow(QString(), QString(), true), U("组合线X")), 0);
    EXPECT_TRUE(Texts.isEmpty()) << Texts.join(u'|').toStdString();
    EXPECT_EQ(form.GetCurCompSet()->GetName(), U("组合线X"));
    // An accepted name reaches the tree node as well as the class.
    EXPECT_EQ(form.tvCompListView->currentItem()->text(0), U("组合线X"));

    // A sub-component takes its own name again, not its sibling's.
    ASSERT_GE(ProviderRow(QString(), U("导线甲"), true), 0);
    // The part's own name must not count as a clash, or confirming a value without changing it
    // would fail.
    EXPECT_EQ(Enter(ProviderRow(QString(), U("导线甲"), true), U("导线甲")), 0);
    EXPECT_TRUE(Texts.isEmpty()) << Texts.join(u'|').toStdString();
    EXPECT_EQ(Enter(ProviderRow(QString(), U("导线甲"), true), U("导线乙")), -1);
    EXPECT_EQ(Texts, U({"当前构件名称与其它构件重名,请重新输入！"}));
}

TEST_F(FastAddCompSetTest, WithNamingOnARuleNameHeldByACollectedClassIsMadeUnique)
{
    // With a rule list in place the editor starts with automatic naming on, the opposite of the
    // test before.
    AutoNameRuleList = std::make_unique<TCaAutoNameRuleList>();
    TCaAutoNameRule* rule = naming::Rule(*AutoNameRuleList, "电气");
    // The rule joins the material, a blank and the diameter. With both values at 1 this gives the
    // name 1 1.
    naming::Items(naming::Entry(rule, "类别", "管道"), {{"管道材质", " "}, {"公称管径D_0", ""}});
    AddCustomSet("水管", "电气", "管道", "水管", {{"线", "管道材质", "公称管径D_0"}});
    TfrmFastAddCompSet& form = Open();
    ShowNode({"电气", "管道", "水管"});
    Click(RowPoint(U("水管[自定义]")));
    ASSERT_TRUE(Editor().chkAutoName->isChecked());
    EXPECT_EQ(form.GetCurCompSet()->GetName(), U("1 1")) << "named by the rule";
    // The second pick has the same values and so the same rule name. While picking, the clash is
    // solved silently and no message appears.
    Click(RowPoint(U("水管[自定义]")));
    ASSERT_EQ(Collected().size(), 2);
    EXPECT_NE(Collected()[1], Collected()[0]) << "the rule's name is taken: made unique";
    EXPECT_EQ(Nodes(), Collected());
    EXPECT_TRUE(Texts.isEmpty()) << Texts.join(u'|').toStdString();

    // Naming on, a value whose rule name the other collected class has is refused.
    EXPECT_EQ(Enter(ProviderRow(U("公称管径D_0")), U("1")), -1);
    EXPECT_EQ(Texts, U({"构件名称在已添加的构件类列表中已存在，请重新输入！"}));
    Texts.clear();
    // With 25 the rule gives 1 25, which no other class has.
    EXPECT_EQ(Enter(ProviderRow(U("公称管径D_0")), U("25")), 0);
    EXPECT_TRUE(Texts.isEmpty()) << Texts.join(u'|').toStdString();
    EXPECT_EQ(form.GetCurCompSet()->GetName(), U("1 25"));
    EXPECT_EQ(Nodes(), Collected());

    // The selected class keeps its name when 确定 writes its parameters back.
    const QStringList names = Collected();
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    QStringList added;
    for (int i = 0; i < Sets()->Count(); ++i)
        added << Sets()->GetSet(i)->GetName();
    // The project was empty, so its sets are exactly the collected classes, in the order they were
    // picked.
    EXPECT_EQ(added, names);
}

TEST_F(FastAddCompSetTest, OkAddsTheClassesAsksForAnotherSpecialityAndGivesCablesTheirCoefficient)
{
    // The cable gets a coefficient parameter with the value 0. The check at the end expects 2.5,
    // so the value can only have changed on the way into the project.
    TCaSysComponentSet* cable = AddCustomSet("电力电缆", "电气", "电缆", "电缆", {{"线", "规格"}});
    (void)dynamic_cast<TCaSysComponent*>(cable->GetItem(0))
        ->GetParamList()
        ->AddTestParam(U("附加系数"), U("0"), QString(), U("属性"), ptText, pitCommon, etEditBox);
    // The whole sequence runs once for each reply, on the same project. The second round therefore
    // starts with the two sets of the first.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        const int before = Sets()->Count();
        TfrmFastAddCompSet& form = Open();
        ShowNode({"电气", "电缆", "电缆"});
        Click(RowPoint(U("电力电缆[自定义]")));
        // Choosing another speciality in the library and picking there is what sets the flag
        // checked below.
        Library().cbbSpec->setCurrentIndex(Library().cbbSpec->findText(U("给排水")));
        ShowNode({"给排水", "卫生器具", "洗脸盆"});
        Click(RowPoint(U("洗脸盆")));
        EXPECT_TRUE(form.GetIsChangeSpec());
        Texts.clear();
        Answers = {yes ? qint32(mrYes) : qint32(mrNo)};
        QTest::mouseClick(form.btnOK, Qt::LeftButton);
        // The question names the project's current speciality, not the one of the last pick.
        EXPECT_EQ(Texts, U({"是否添加构件类到电气专业？"}));
        // The window is released by a deferred deletion, which is carried out here. The reference
        // form must not be used after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(FForm.isNull()) << "released";
        EXPECT_EQ(TfrmFastAddCompSet::Instance(), nullptr);
        ASSERT_EQ(Sets()->Count(), before + 2);
        TCaComponentSet* added = Sets()->GetSet(before);
        TCaComponentSet* basin = Sets()->GetSet(before + 1);
        EXPECT_EQ(added->GetOwner(), Sets());
        // Yes files the basin under the project's speciality; No leaves it in its own.
        EXPECT_EQ(basin->GetCompSpec(), yes ? U("电气") : U("给排水"));
        EXPECT_EQ(Sets()->GetCurrentCompSet(), basin) << "the selected class becomes current";
        EXPECT_EQ(FPrj->GetCurPrjSpec(), basin->GetCompSpec());
        // No reserved-length rule for cables: the default coefficient.
        EXPECT_EQ(added->GetCurrentTemplate()->GetParamList()->GetItemByCode(U("附加系数"))->GetParamExpr(), U("2.5"));
        // After the No round the project stands at 给排水. The next round needs 电气 again, or the
        // question would name another speciality.
        FPrj->SetCurPrjSepc(U("电气"));
    }
}

TEST_F(FastAddCompSetTest, CancelAsksWhileClassesAreCollected)
{
    TfrmFastAddCompSet& form = Open();
    QTest::mouseClick(form.btnCancel, Qt::LeftButton);
    EXPECT_TRUE(Texts.isEmpty()) << "nothing collected, nothing asked";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(FForm.isNull());

    // The first window is gone by now, so a second one can take its place in FForm.
    Open();
    ShowNode({"电气", "配管、配线", "配线"});
    Click(RowPoint(U("BV2.5")));
    // The reply concerns the question: mrCancel means that the window stays open with its classes.
    Answers = {qint32(mrCancel)};
    QTest::mouseClick(FForm->btnCancel, Qt::LeftButton);
    EXPECT_EQ(Texts, U({"确定不添加到工程构件？"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Pending deletions were carried out just before, so the window is still there because it was
    // kept and not because its deletion was late.
    ASSERT_FALSE(FForm.isNull());
    EXPECT_TRUE(FForm->isVisible());
    EXPECT_EQ(Collected(), U({"BV2.5"}));
    // Closing by the title bar asks the same.
    Texts.clear();
    Answers = {qint32(mrCancel)};
    FForm->close();
    EXPECT_EQ(Texts, U({"确定不添加到工程构件？"}));
    EXPECT_TRUE(FForm->isVisible());
    Answers = {qint32(mrOk)};
    QTest::mouseClick(FForm->btnCancel, Qt::LeftButton);
    // The flag is read before the deferred deletion runs, while the window still exists.
    EXPECT_TRUE(FForm->GetIsCancel());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(FForm.isNull());
    EXPECT_EQ(Sets()->Count(), 0);
}

TEST_F(FastAddCompSetTest, InTheModalUseOkOnlyClosesAndTheCallerTakesTheClasses)
{
    // Open is not used here because it shows the window itself, while in this use exec has to do
    // so.
    FForm = new TfrmFastAddCompSet;
    ASSERT_TRUE(FForm->InitCompStore(FPrj.get(), nullptr, true));
    // The timer fires once exec runs its event loop. It is bound to the window, so it would be
    // dropped together with it.
    QTimer::singleShot(0, FForm.data(), [this] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm.data()));
        ShowNode({"电气", "配管、配线", "配线"});
        Click(RowPoint(U("BV2.5")));
        QTest::mouseClick(FForm->btnOK, Qt::LeftButton);
    });
    EXPECT_EQ(FForm->exec(), int(QDialog::Accepted));
    // Unlike the use without a modal loop, closing does not release the window, and the classes
    // can still be fetched from it.
    ASSERT_FALSE(FForm.isNull()) << "the caller frees it";
    EXPECT_EQ(Sets()->Count(), 0) << "nothing added by the window";
    ASSERT_EQ(Collected(), U({"BV2.5"}));
    // The class leaves the window's list and belongs to the caller from here on. A class left
    // behind would stay with the window.
    std::unique_ptr<TCaComponentSet> taken = FForm->TakeCompSet(FForm->GetSelectedCompSetList()->GetSet(0));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->GetName(), U("BV2.5"));
    EXPECT_TRUE(Collected().isEmpty());
}

TEST_F(FastAddCompSetTest, ClearFreesTheCollectedClassesAndForgetsThePickerClassification)
{
    TfrmFastAddCompSet& form = Open();
    ShowNode({"电气", "配管、配线", "配线"});
    Click(RowPoint(U("BV2.5")));
    TfrmSysCompSetView picker;
    picker.InitData(FPrj.get(), true, false, tdtPoint);
    // The picker is moved away from 电气, where it starts, so that there is a remembered choice for
    // Clear to forget.
    picker.cbbSpec->setCurrentIndex(picker.cbbSpec->findText(U("给排水")));
    picker.lbComponent->setCurrentRow(0);
    ASSERT_NE(picker.GetSelectCompSet(), nullptr);
    form.Clear();
    EXPECT_TRUE(Collected().isEmpty());
    EXPECT_EQ(form.tvCompListView->topLevelItemCount(), 0);
    // The editor showed the class that was just freed, so it has to let go of it as well.
    EXPECT_EQ(Editor().frmCompSetProperties->GetCompSet(), nullptr);
    // A new frame is needed to see the effect, because the remembered choice is read when a frame
    // is set up.
    TfrmSysCompSetView next;
    next.InitData(FPrj.get(), true, false, tdtPoint);
    EXPECT_EQ(next.cbbSpec->currentText(), U("电气")) << "the project's speciality again";
}

// --- The system component-set picker frame --------------------------------------------------

using SysCompSetViewTest = FastAddCompSetTest;

TEST_F(SysCompSetViewTest, StartsAtTheProjectSpecialityThenWhereThePickLeftOff)
{
    TfrmSysCompSetView first;
    EXPECT_EQ(first.InitData(FPrj.get(), true, false, tdtPoint), 1);
    EXPECT_EQ(first.cbbSpec->currentText(), U("电气"));
    EXPECT_EQ(first.cbbSpec->maxVisibleItems(), 20);
    EXPECT_FALSE(first.cbbSpec->isEditable());
    first.resize(260, 360);
    // The three boxes are set from the widest level to the narrowest, and each text is looked up
    // only after the level above has been chosen.
    first.cbbSpec->setCurrentIndex(first.cbbSpec->findText(U("给排水")));
    first.cbbCategory->setCurrentIndex(first.cbbCategory->findText(U("给排水、采暖管道")));
    first.cbbSubClass->setCurrentIndex(first.cbbSubClass->findText(U("排水管")));
    EXPECT_EQ(Rows(first.lbComponent), U({"PVC排水管DN100"}));
    EXPECT_EQ(first.GetSelectCompSet(), nullptr) << "no row selected";
    testsupport::SaveWidgetScreenshot(first, U("sys_comp_set_view.png"));
    ClickRow(first.lbComponent, U("PVC排水管DN100"));
    // The frame returns the library's own object and not a copy, as the comparison of the pointers
    // shows.
    EXPECT_EQ(first.GetSelectCompSet(), LibrarySet("PVC排水管DN100"));

    // The second frame is set up while the first still exists, so the choice is shared at once and
    // not only when a frame closes.
    TfrmSysCompSetView second;
    second.InitData(FPrj.get(), true, false, tdtPoint);
    EXPECT_EQ(second.cbbSpec->currentText(), U("给排水"));
    EXPECT_EQ(second.cbbCategory->currentText(), U("给排水、采暖管道"));
    EXPECT_EQ(second.cbbSubClass->currentText(), U("排水管"));
    EXPECT_EQ(Rows(second.lbComponent), U({"PVC排水管DN100"}));
}

TEST_F(SysCompSetViewTest, ProjectSetsWithoutACategoryStandUnderOtherAndTheDigitizerFilterApplies)
{
    TCaComponentSet* loose = AddSet("照明配电箱");
    // Both levels are emptied, so the set belongs to no entry of the classification.
    loose->SetCompCategory(QString());
    loose->SetCompSubClass(QString());
    AddSet("BV2.5");
    // The two classifications are registered with the project so that the boxes can offer them, 其它
    // included.
    FPrj->GetCompBusiType()->AddCompSubClass(U("电气"), U("配管、配线"), U("配线"));
    FPrj->GetCompBusiType()->AddCompSubClass(U("电气"), U("其它"), U("其它"));
    TfrmSysCompSetView frame;
    frame.InitData(FPrj.get(), false, false, tdtPoint);
    frame.cbbSpec->setCurrentIndex(frame.cbbSpec->findText(U("电气")));
    frame.cbbCategory->setCurrentIndex(frame.cbbCategory->findText(U("其它")));
    // findText gives -1 for a missing entry, which would clear the box. The check stops the test
    // here instead of failing later on an empty list.
    ASSERT_EQ(frame.cbbCategory->currentText(), U("其它"));
    frame.cbbSubClass->setCurrentIndex(frame.cbbSubClass->findText(U("其它")));
    EXPECT_EQ(Rows(frame.lbComponent), U({"照明配电箱"}));

    frame.cbbCategory->setCurrentIndex(frame.cbbCategory->findText(U("配管、配线")));
    frame.cbbSubClass->setCurrentIndex(frame.cbbSubClass->findText(U("配线")));
    EXPECT_EQ(Rows(frame.lbComponent), U({"BV2.5"}));
    TfrmSysCompSetView filtered;
    // Only the third argument differs from the first frame. The drawing type and the chosen
    // classification are the same, so the missing row is due to the filter alone.
    filtered.InitData(FPrj.get(), false, true, tdtPoint);
    filtered.cbbSpec->setCurrentIndex(filtered.cbbSpec->findText(U("电气")));
    filtered.cbbCategory->setCurrentIndex(filtered.cbbCategory->findText(U("配管、配线")));
    filtered.cbbSubClass->setCurrentIndex(filtered.cbbSubClass->findText(U("配线")));
    EXPECT_TRUE(Rows(filtered.lbComponent).isEmpty()) << "the wire has no point component";
}

} // namespace
