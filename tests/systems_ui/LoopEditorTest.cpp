// Choosing a component set from the project or from the component library, in line and in
// device mode, and the name check a library set passes through.
#include "LoopUiTestSupport.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/systems/ui/unFrmLoopEditor.h"
#include "BusiModel/systems/ui/unFrmPrjSelCompSetFrame.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unFrmCompSetProperties.h"
#include "BusiModel/expressions/unCaCompSysInputView.h"
#include "BusiModel/foundation/unBaseDataView.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include "Forms/component_forms/unFrmSelCompSetView.h"
#include "CommForm/compviews/unCaCompSetPageView.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QComboBox>
#include <QTabWidget>
#include <QTreeWidget>

using namespace loopui;

namespace {

// Puts three sets into a component library and registers it as the current system store before
// each test body runs. The sets differ in speciality and in kind (线 for lines, 点 for devices), so
// a filter on either leaves a known remainder: 电气 with 线 gives BV-2.5, 电气 with 点 gives 吸顶灯, and
// PPR管 is the line set of another speciality.
class LoopEditorTest : public LoopUiTest {
protected:
    void SetUp() override
    {
        LoopUiTest::SetUp();
        FStore = std::make_unique<TCaComponentStore>();
        AddLibrarySet(*FStore, U("BV-2.5"), U("电气"), U("线"), U("配管配线"), U("导线"));
        AddLibrarySet(*FStore, U("吸顶灯"), U("电气"), U("点"), U("照明器具"), U("灯具"));
        AddLibrarySet(*FStore, U("PPR管"), U("给排水"), U("线"), U("管道"), U("给水管"));
        // Registers a bare pointer; ownership stays with FStore, so the registration has to be
        // withdrawn before the store goes.
        SetCurSysCompStore(FStore.get());
    }
    void TearDown() override
    {
        // Unregister first, then free. The other way round the registered pointer would dangle
        // while the store is being destroyed.
        SetCurSysCompStore(nullptr);
        FStore.reset();
        LoopUiTest::TearDown();
    }
    // Builds one set holding one horizontal component. The kind is not a property of the set: it
    // is stored as the digitizer type parameter of the component, and that is what separates line
    // sets from device sets. The ASSERTs return from this helper alone; the calling SetUp goes on.
    static void AddLibrarySet(TCaComponentStore& AStore, const QString& AName, const QString& ASpec, const QString& AKind,
                              const QString& ACategory, const QString& ASubClass)
    {
        auto set = std::make_unique<TCaSysComponentSet>();
        set->SetOwner(&AStore);
        set->SetName(AName);
        set->SetCompSpec(ASpec);
        set->SetCompCategory(ACategory);
        set->SetCompSubClass(ASubClass);
        // Taken before the move, because set is empty afterwards and the component still needs its
        // owner and its list.
        TCaSysComponentSet* raw = set.get();
        ASSERT_GE(AStore.Add(std::move(set)), 0);
        auto comp = std::make_unique<TCaSysComponent>();
        comp->SetOwner(raw);
        comp->SetFName(AName);
        comp->SetCompDirect(cdHorizontal);
        (void)comp->GetParamList()->AddTestParam(ParamCodeDigitizerType, AKind, QString(), U("属性"), ptText, pitInput, etEditBox);
        // The qualified name selects the Add of IOwningList, whatever Add the set class itself
        // declares or overrides.
        ASSERT_GE(raw->IOwningList::Add(std::move(comp)), 0);
    }
    // Returns the row texts in display order, so comparing the result checks sorting as well as
    // content.
    static QStringList Listed(const QListWidget* AList)
    {
        QStringList names;
        for (int i = 0; i < AList->count(); ++i)
            names << AList->item(i)->text();
        return names;
    }
    // Selects the row with exactly this text. Without a match the current row stays as it was, and
    // with several matches the last one wins.
    static void Pick(QListWidget* AList, const QString& AName)
    {
        for (int i = 0; i < AList->count(); ++i)
            if (AList->item(i)->text() == AName)
                AList->setCurrentRow(i);
    }

    // Types a name into the name row of the parameter grid.
    static void SetName(TfrmCompSetPropEdit& AEdit, const QString& AName)
    {
        // Grid cells are addressed by column, then row, and grid row 0 is the heading. The value
        // cell of the name is therefore (1, 1) in the grid but row 0 for the provider. SetEditText
        // answers 0 when it stores the text and -1 when it refuses it.
        TZephraGrid* grid = AEdit.frmCompSetProperties->zqgParamExpr;
        ASSERT_TRUE(grid->GetCellCanEdit(1, 1));
        ASSERT_EQ(grid->GetProvider()->SetEditText(0, U("ParamExpr"), AName), 0);
    }

    std::unique_ptr<TCaComponentStore> FStore;
};

} // namespace

TEST_F(LoopEditorTest, LineModeAddsTheChosenLibrarySetToTheProject)
{
    TfrmLoopEditor editor;
    // A null project makes InitData return false, and the same editor can be initialised properly
    // afterwards.
    EXPECT_FALSE(editor.InitData(nullptr, QString(), QString(), QString(), true));
    ASSERT_TRUE(editor.InitData(FPrj.get(), QString(), QString(), QString(), true));
    EXPECT_EQ(editor.windowTitle(), U("选择管线"));
    TfrmSelCompSetView* library = editor.frmLoopEditorFrame->frmSelCompSetView;
    // With no preselected classification the editor opens on page 1, the library; page 0 holds the
    // sets of the project.
    EXPECT_EQ(editor.frmLoopEditorFrame->pgcSel->currentIndex(), 1);
    EXPECT_EQ(Listed(library->lvCompSet), QStringList({U("BV-2.5")})) << "lines of the current speciality";
    Screenshot(editor, U("loop_editor_line.png"));
    QStringList names;
    // OnShowModal takes the place of a blocking exec(): it receives the parameter dialog, works it
    // and returns the modal result. Nothing here waits for a user.
    editor.OnShowModal = [&names](QDialog& ADialog) {
        // Casting to a reference throws std::bad_cast if some other dialog opens, so a wrong
        // dialog cannot slip through as a null pointer.
        auto& edit = dynamic_cast<TfrmCompSetPropEdit&>(ADialog);
        names << edit.frmCompSetProperties->GetCompName();
        Screenshot(edit, U("comp_set_prop_edit.png"));
        edit.CheckAndAccept();
        return edit.result();
    };
    Pick(library->lvCompSet, U("BV-2.5"));
    editor.ChooseSet();
    EXPECT_EQ(names, QStringList({U("BV-2.5")}));
    auto* set = dynamic_cast<TCaComponentSet*>(editor.CompSet());
    ASSERT_NE(set, nullptr);
    auto* sets = dynamic_cast<TCaComponentSetList*>(FPrj->GetComponentSetList());
    // In line mode the chosen set ends up in the project's own list; IndexOf would give -1
    // otherwise.
    EXPECT_GE(sets->IndexOf(set), 0);
    EXPECT_EQ(editor.result(), QDialog::Accepted);
}

// In device mode the editor keeps the chosen set itself until TakeCompSet hands it over. The
// caller then owns it, and the project list never receives it.
TEST_F(LoopEditorTest, DeviceModeHandsBackALibrarySetWithoutAddingIt)
{
    TMessageRecorder messages;
    TfrmLoopEditor editor;
    ASSERT_TRUE(editor.InitData(FPrj.get(), QString(), QString(), QString(), false));
    EXPECT_EQ(editor.windowTitle(), U("选择设备"));
    TfrmSelCompSetView* library = editor.frmLoopEditorFrame->frmSelCompSetView;
    EXPECT_EQ(Listed(library->lvCompSet), QStringList({U("吸顶灯")}));
    editor.OnShowModal = [](QDialog& ADialog) {
        auto& edit = dynamic_cast<TfrmCompSetPropEdit&>(ADialog);
        edit.CheckAndAccept();
        return edit.result();
    };
    Pick(library->lvCompSet, U("吸顶灯"));
    editor.ChooseSet();
    auto* set = dynamic_cast<TCaComponentSet*>(editor.CompSet());
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetName(), U("吸顶灯"));
    auto* sets = dynamic_cast<TCaComponentSetList*>(FPrj->GetComponentSetList());
    EXPECT_EQ(sets->IndexOf(set), -1);
    // Ownership moves to the caller here. The pointer is the same object CompSet() returned
    // before, and the editor is left with null, so a set can be taken once per choice.
    std::unique_ptr<TCaComponentSet> taken = editor.TakeCompSet();
    EXPECT_EQ(taken.get(), set);
    EXPECT_EQ(editor.CompSet(), nullptr);

    // A cancelled parameter dialog chooses nothing.
    editor.OnShowModal = [](QDialog&) { return int(QDialog::Rejected); };
    // The library row is still selected, so the rejected dialog alone accounts for the empty
    // result.
    editor.ChooseSet();
    EXPECT_EQ(editor.CompSet(), nullptr);

    // The project page with nothing selected asks for a set.
    editor.frmLoopEditorFrame->pgcSel->setCurrentIndex(0);
    editor.ChooseSet();
    // The recorder is not cleared in this test, so the single entry also shows that the accepted
    // and the cancelled choice produced no message.
    EXPECT_EQ(messages.Texts, QStringList({U("请选择要关联的设备！")}));
}

// Checks the name at its two gates: the parameter frame turns down a blank text while it is being
// typed, and CheckAndAccept turns down a name that another set already has. An accepted name is
// trimmed before it is stored.
TEST_F(LoopEditorTest, TheNameCheckRefusesBlankAndTakenNames)
{
    TMessageRecorder messages;
    TCaComponentSet* existing = AddSet(U("BV-2.5"));
    auto* sets = dynamic_cast<TCaComponentSetList*>(FPrj->GetComponentSetList());
    TCaComponentSet* other = AddSet(U("BV-4"));
    TfrmCompSetPropEdit edit;
    EXPECT_FALSE(edit.InitData(nullptr, true));
    ASSERT_TRUE(edit.InitData(other, true));
    EXPECT_EQ(edit.GetEditMode(), 2);
    // A null Message marks a name that must be accepted. The last case has blanks at both ends and
    // has to arrive in the set as "BV-6".
    const struct {
        const char* Name;
        const char* Message;
    } cases[] = {{"   ", "构件名称不能为空或者全为空格！"}, {"BV-2.5", "构件名称已存在，请重输！"}, {" BV-6 ", nullptr}};
    for (const auto& c : cases) {
        messages.Texts.clear();
        // -1 is neither Accepted (1) nor Rejected (0). If it is still there after CheckAndAccept,
        // the dialog was not closed.
        edit.setResult(-1);
        if (QString::fromUtf8(c.Name).trimmed().isEmpty()) {
            // The parameter frame refuses a blank name before it is stored.
            TZephraGrid* grid = edit.frmCompSetProperties->zqgParamExpr;
            // SetName cannot be used for this case, because it asserts that the provider returns
            // 0. CheckAndAccept is skipped too, since the blank text never gets that far.
            EXPECT_EQ(grid->GetProvider()->SetEditText(0, U("ParamExpr"), U(c.Name)), -1);
            EXPECT_EQ(messages.Texts, QStringList({U(c.Message)}));
            continue;
        }
        SetName(edit, U(c.Name));
        edit.CheckAndAccept();
        EXPECT_EQ(messages.Texts, c.Message ? QStringList({U(c.Message)}) : QStringList()) << c.Name;
        EXPECT_EQ(edit.result(), c.Message ? -1 : int(QDialog::Accepted)) << c.Name;
    }
    EXPECT_EQ(other->GetName(), U("BV-6"));
    // The set that already held the name must not be touched by the refused attempt.
    EXPECT_EQ(existing->GetName(), U("BV-2.5"));
    EXPECT_GE(sets->IndexOf(other), 0);

    // Embedded in another window a taken name gets "[1]" instead.
    QWidget host;
    auto* embedded = new TfrmCompSetPropEdit(&host);
    // A QDialog is a window of its own even with a parent. Clearing the window flags turns it into
    // a plain child widget, which is the embedded case. The host deletes it at the end of the
    // test.
    embedded->setWindowFlags(Qt::Widget);
    ASSERT_TRUE(embedded->InitData(other, true));
    SetName(*embedded, U("BV-2.5"));
    messages.Texts.clear();
    embedded->CheckAndAccept();
    EXPECT_TRUE(messages.Texts.isEmpty());
    // "BV-2.5" belongs to the other set, so the first free suffix is added and no message appears,
    // unlike in the stand-alone dialog above.
    EXPECT_EQ(other->GetName(), U("BV-2.5[1]"));
}

TEST_F(LoopEditorTest, TheProjectFrameFiltersByKindSpecialityAndSearchText)
{
    TCaComponentSet* wire = AddSet(U("BV-2.5"), U("电气"), U("配管配线"), U("导线"));
    AddSet(U("WL桥架"), U("电气"), U("桥架"), U("桥架"));
    TfrmPrjSelCompSetFrame frame;
    // The three texts lead down the tree from speciality through category to subclass, so the 桥架
    // set is left out although it shares the speciality.
    frame.InitData(FPrj.get(), U("电气"), U("配管配线"), U("导线"));
    EXPECT_EQ(Listed(frame.lvCompSet), QStringList({U("BV-2.5")})) << "the node of the preselection";
    frame.lvCompSet->setCurrentRow(0);
    EXPECT_EQ(frame.GetCurSelCompSet(), wire);
    frame.SetSearchStr(U("WL"));
    // The search is not confined to the preselected node: WL桥架 sits under another category and is
    // still found.
    EXPECT_EQ(Listed(frame.lvCompSet), QStringList({U("WL桥架")}));
    // Remembered so that the next search can be shown to reuse the tree. "wl" and "WL" count as
    // the same search text.
    const int builds = frame.GetTreeBuilds();
    frame.SetSearchStr(U("wl"));
    EXPECT_EQ(frame.GetTreeBuilds(), builds) << "a change of letter case only";
    frame.SetSearchStr(QString());
    frame.SetFilterSpec(U("给排水"));
    frame.InitData(FPrj.get());
    // The registered library does hold a 给排水 set, PPR管. An empty list therefore shows that this
    // frame draws on the project and not on the library.
    EXPECT_TRUE(Listed(frame.lvCompSet).isEmpty());
}

namespace {

// Counts the name events an embedded parameter dialog sends its parent.
class TNameEventHost : public QWidget {
public:
    // Counts the event and still passes it to QWidget, so the host otherwise behaves like an
    // ordinary parent.
    bool event(QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::Type(TfrmCompSetPropEdit::CompSetNameChangedEvent))
            ++NameEvents;
        return QWidget::event(AEvent);
    }
    int NameEvents = 0;
};

} // namespace

// Follows the automatic naming box through on, off, and on again with the dialog deleted.
// CompSysInputChangeNotify is shared state outside the dialog, so each way of ending automatic
// naming has to empty it.
TEST_F(LoopEditorTest, AutomaticNamingHoldsTheEditHookLocksTheNameRowAndTellsAnEmbeddingParent)
{
    TCaComponentSet* set = AddSet(U("BV-4"));
    TNameEventHost host;
    auto* edit = new TfrmCompSetPropEdit(&host);
    edit->setWindowFlags(Qt::Widget);
    ASSERT_TRUE(edit->InitData(set, true));
    EXPECT_FALSE(edit->HasRenameRule());
    // isVisibleTo asks whether the box would show if the dialog were shown, so it works although
    // nothing is on screen here.
    EXPECT_FALSE(edit->chkAutoName->isVisibleTo(edit)) << "no naming rule applies";
    TZephraGrid* grid = edit->frmCompSetProperties->zqgParamExpr;
    EXPECT_TRUE(grid->GetCellCanEdit(1, 1));
    EXPECT_FALSE(grid->GetCellCanEdit(0, 1)) << "only the values";

    edit->chkAutoName->setChecked(true);
    // setChecked does not emit clicked(), hence the handler is called by hand after each change of
    // the box.
    edit->AutoNameClicked();
    EXPECT_TRUE(bool(CompSysInputChangeNotify));
    // No event loop is run between the click and this check, so the event has to reach the parent
    // during AutoNameClicked itself.
    EXPECT_EQ(host.NameEvents, 1);
    EXPECT_FALSE(grid->GetCellCanEdit(1, 1)) << "the name row follows the rule";
    // GetCellParams fills in font, text colour and background through its arguments; the
    // background alone matters here.
    const auto background = [grid](int ARow) {
        QFont font;
        QColor text;
        QColor background;
        grid->GetCellParams(1, ARow, font, text, background);
        return background;
    };
    EXPECT_EQ(background(1), edit->palette().color(QPalette::ToolTipBase));
    EXPECT_EQ(background(2), grid->Color()) << "a parameter row keeps its colours";
    edit->chkAutoName->setChecked(false);
    edit->AutoNameClicked();
    EXPECT_FALSE(bool(CompSysInputChangeNotify));
    EXPECT_TRUE(grid->GetCellCanEdit(1, 1));

    edit->chkAutoName->setChecked(true);
    edit->AutoNameClicked();
    // Deleting the child takes it off the host's child list, so the host does not delete it a
    // second time. A hook left installed would call into the destroyed dialog.
    delete edit;
    EXPECT_FALSE(bool(CompSysInputChangeNotify)) << "a dialog that goes takes its hook along";
}

TEST_F(LoopEditorTest, TheLibraryFrameShowsTheStoresByClassificationAndSearchesByName)
{
    // Declared before the view, which is given its address, so the store outlives the view.
    TCaComponentStore user;
    AddLibrarySet(user, U("BV-4"), U("电气"), U("线"), U("配管配线"), U("导线"));
    // Marks the set as coming from the user's own store; in the list this shows as the suffix
    // "[自定义]" after its name.
    user.GetSet(0)->SetCompSetSoure(ctCustomStore);
    TfrmSelCompSetView view;
    view.SetFilter(FStore.get(), &user, true);
    // Describes the tree node to open on: speciality, category and subclass. Sets of both stores
    // that fall under it share one list, those of the system store first.
    unCaCompSetPageView::TCaBasePageViewItem wire;
    wire.SetSpec(U("电气"));
    wire.SetCategory(U("配管配线"));
    wire.SetSubClass(U("导线"));
    view.InitData(FStore.get(), &user, &wire, FPrj.get(), true);
    EXPECT_EQ(view.cbbSpec->currentText(), U("电气"));
    EXPECT_EQ(view.tvStoreView->currentItem()->text(0), U("导线"));
    EXPECT_EQ(Listed(view.lvCompSet), QStringList({U("BV-2.5"), U("BV-4[自定义]")}));
    // Setting the text is enough to start the search, and letter case does not matter: "bv-4"
    // finds BV-4 while the tree node stays where it was.
    view.actSearchWords->setText(U("bv-4"));
    EXPECT_EQ(view.tvStoreView->currentItem()->text(0), U("导线"));
    EXPECT_EQ(Listed(view.lvCompSet), QStringList({U("BV-4[自定义]")}));
    EXPECT_EQ(view.GetSelectCompSet(), user.GetSet(0)) << "a search selects the first row";
    // All specialities: both line sets; an unknown node falls back to the first.
    view.actSearchWords->clear();
    view.cbbSpec->setCurrentIndex(0);
    // Neither store has a set of this speciality, so there is no node for LocateNode to find.
    unCaCompSetPageView::TCaBasePageViewItem fire;
    fire.SetSpec(U("消防"));
    view.LocateNode(&fire);
    EXPECT_EQ(view.tvStoreView->currentItem(), view.tvStoreView->topLevelItem(0));
    EXPECT_EQ(view.tvStoreView->topLevelItemCount(), 2);
}

// Starting a component writes the laying method of the current system number into the template,
// provided the set is that number's main material. The template's direction decides which of the
// two methods is used.
TEST_F(LoopEditorTest, StartingTheMainMaterialOfTheCurrentSystemNumberTakesItsLayingMethod)
{
    TCaComponentSet* wire = AddSet(U("BV"));
    // Index 0 is BV-2.5, the first set added in SetUp. It supplies the template component, which
    // starts out horizontal.
    wire->AssignSysCompSet(FStore->GetSet(0));
    ASSERT_GT(wire->GetTemplateCount(), 0);
    TCaCompParamList* params = wire->GetTemplateComponent(0)->GetParamList();
    (void)params->AddTestParam(U("敷设方式"), U("CT"), QString(), U("属性"), ptText, pitInput, etEditBox);
    TCaLoop* wl1 = AddLoop(Loops(), U("WL1"));
    // SC, PC and the template's own CT are three different values, so each result below can be
    // traced to one source.
    wl1->SetHorLayType(U("SC"));
    wl1->SetVerLayType(U("PC"));
    Loops().SetCurLoop(wl1);
    TfrmComponentSet panel;
    panel.SetProject(FPrj.get());
    panel.StartNewComponent(wire);
    EXPECT_EQ(params->GetParamExprByCode(U("敷设方式")), U("CT")) << "not the system number's material yet";
    wl1->SetMainMaterial(wire);
    ASSERT_EQ(wl1->GetMainMaterialCompSet(), wire);
    panel.StartNewComponent(wire);
    EXPECT_EQ(params->GetParamExprByCode(U("敷设方式")), U("SC")) << "a horizontal template";
    // The same template is turned vertical, and the next start must replace the SC written by the
    // previous one with PC.
    wire->GetTemplateComponent(0)->SetCompDirect(cdVertical);
    panel.StartNewComponent(wire);
    EXPECT_EQ(params->GetParamExprByCode(U("敷设方式")), U("PC")) << "a vertical template";
    EXPECT_EQ(panel.GetStartedCompSet(), wire);
}
