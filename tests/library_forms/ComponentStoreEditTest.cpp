// The component library window's editing: the unlock of the system library, new components and
// sub-components, delete, delete type, moves and the search, copy and paste, the system sets
// taken into the custom library; the store's file reread after each change.
#include "ComponentStoreSupport.h"
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/foundation/ui/unInputBox.h"
#include "BusiModel/foundation/ui/unMessageFormEx.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unInstallSettings.h"
#include "Drawing/cad/edit/frmRadio.h"
#include "Forms/library_forms/unCaCompStoreClipBoard.h"
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>

using namespace componentstoretest;

namespace {

const QString CodeSpec = QStringLiteral("专业");
const QString CodeSetRow = QStringLiteral("构件分类");
const QString CodeCompRow = QStringLiteral("构件");

class ComponentStoreEditTest : public ComponentStoreWindowTest {
protected:
    QString FileText() const { return QString::fromUtf8(testsupport::ReadFileBytes(CustomFile())); }
    TfrmComponentStore& OpenCustom()
    {
        QDir().mkpath(Custom()->GetLoadSavePath());
        return Open(ctCustomStore);
    }
    // "OK" in the next library component dialog; ASeen looks at the component first.
    void AcceptProperties(bool AOk = true, std::function<void(TCaSysComponent*)> ASeen = {})
    {
        WhenModal<TfrmSysCompProperties>([AOk, ASeen](TfrmSysCompProperties* ADialog) {
            if (ASeen)
                ASeen(ADialog->GetCaComponent());
            QTest::mouseClick(AOk ? ADialog->btnOk : ADialog->btnCancel, Qt::LeftButton);
        });
    }
    // The new set the dialog's component belongs to, as it stands before the dialog's OK.
    static std::function<void(TCaSysComponent*)> ExpectNewSet(const QString& AName, const QString& ASpec)
    {
        return [AName, ASpec](TCaSysComponent* AComp) {
            TCaSysComponentSet* set = AComp ? AComp->GetOwnerSet() : nullptr;
            ASSERT_NE(set, nullptr);
            EXPECT_EQ(set->GetName(), AName);
            EXPECT_EQ(set->GetCompSpec(), ASpec);
            EXPECT_EQ(set->GetCompCategory(), QString());
            EXPECT_EQ(set->GetCompSubClass(), QString());
            EXPECT_EQ(Custom()->IndexOf(set), -1) << "in the store only after OK";
        };
    }
    static int SetsNamed(TCaComponentStore* AStore, const QString& AName, const QString& ASpec)
    {
        int n = 0;
        for (int i = 0; i < AStore->Count(); ++i)
            n += AStore->GetSet(i)->GetName() == AName && AStore->GetSet(i)->GetCompSpec() == ASpec;
        return n;
    }
    static TCaSysComponent* AddSub(TCaSysComponent* AParent, const QString& AName)
    {
        auto sub = std::make_unique<TCaSysComponent>();
        sub->SetOwner(AParent);
        sub->SetName(AName);
        TCaSysComponent* raw = sub.get();
        EXPECT_GE(AParent->IOwningList::Add(std::move(sub)), 0);
        return raw;
    }
    // Types a text into the password box and confirms it; the next box is worked by AThen.
    void AnswerPassword(const QString& AText, std::function<void()> AThen = {})
    {
        WhenModal<TfrmInputBox>([this, AText, AThen](TfrmInputBox* ABox) {
            Boxes << ABox->windowTitle() + U("|") + ABox->lblPrompt->text();
            EXPECT_EQ(ABox->edtText->echoMode(), QLineEdit::Password);
            if (AText.isNull()) {
                QTest::mouseClick(ABox->btnCancel, Qt::LeftButton);
                return;
            }
            if (Boxes.size() == 1)
                testsupport::SaveWidgetScreenshot(*ABox, U("component-store-unlock.png"));
            QTest::keyClicks(ABox->edtText, AText);
            if (AThen)
                AThen();
            QTest::mouseClick(ABox->btnOk, Qt::LeftButton);
        });
    }
    void PressUnlock(QWidget* AOn)
    {
        AOn->setFocus();
        QTest::keyClick(AOn, Qt::Key_Backspace, Qt::ControlModifier | Qt::AltModifier);
        QApplication::processEvents();
    }
    QStringList Boxes;
};

} // namespace

TEST_F(ComponentStoreEditTest, TheSystemLibraryIsLockedUntilTheRightPasswordIsTyped)
{
    TfrmComponentStore& form = Open(ctSysStore);
    for (QAction* a : {form.AcNewItem, form.actNewSubItem, form.AcDeleteItem, form.actDeleteType, form.actQDDEGuid,
                       form.actLibManager, form.actMoveUp, form.actMoveDown})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_FALSE(form.actAddFromSysCompStore->isVisible());
    form.UpdatePopupActions();
    EXPECT_FALSE(form.AcCopy->isEnabled());
    EXPECT_FALSE(form.AcPaste->isEnabled());
    const QStringList toolbar = [&] {
        QStringList texts;
        for (QAction* a : form.tbTools->actions())
            texts << a->text();
        return texts;
    }();
    EXPECT_EQ(toolbar, U({"系统构件", "新构件", "新子构件", "属性", "删除构件", "删除类型", "清单指引", "导入导出", "上移", "下移"}));
    QStringList menu;
    for (QAction* a : form.popMenu->actions())
        menu << (a->isSeparator() ? U("-") : a->text());
    EXPECT_EQ(menu, U({"属性", "-", "新构件", "新子构件", "删除构件", "-", "复制", "粘贴", "清单指引"}));

    // Wrong, wrong in other letter case, then cancel: still locked.
    AnswerPassword(U("abc"), [this] { AnswerPassword(U("TORVID"), [this] { AnswerPassword(QString()); }); });
    PressUnlock(form.zqgComponentStore);
    EXPECT_EQ(Boxes.size(), 3);
    EXPECT_EQ(Boxes.value(0), U("密码输入框|请输入解锁密码"));
    EXPECT_EQ(Asked, U({"密码错误，请重新输入！", "密码错误，请重新输入！"}));
    EXPECT_TRUE(form.getIsReadOnly());
    EXPECT_FALSE(form.AcNewItem->isEnabled());

    // Blanks around the right word: unlocked, from the search box too.
    Asked.clear();
    Boxes.clear();
    AnswerPassword(U(" ") + InstallSettings().SysStoreUnlockPassword + U(" "));
    PressUnlock(form.edtSearch);
    EXPECT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(U("|")).toStdString();
    EXPECT_FALSE(form.getIsReadOnly());
    EXPECT_FALSE(Sys()->GetIsReadOnly());
    for (QAction* a : {form.AcNewItem, form.AcDeleteItem, form.actQDDEGuid})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    EXPECT_FALSE(form.actAddFromSysCompStore->isVisible()) << "the system window takes no system sets";
    EXPECT_TRUE(form.edtSearch->text().isEmpty()) << "the keys typed nothing";

    // A new window of the system library is locked again.
    Open(ctSysStore);
    EXPECT_TRUE(FForm->getIsReadOnly());
    EXPECT_FALSE(FForm->AcNewItem->isEnabled());
}

TEST_F(ComponentStoreEditTest, ANewComponentGoesWhereTheCurrentRowSays)
{
    TCaSysComponentSet* lamp = AddCustomSet("我的灯", "电气", "灯具", "荧光灯", {{"点"}});
    TfrmComponentStore& form = OpenCustom();
    EXPECT_TRUE(form.actAddFromSysCompStore->isEnabled());
    EXPECT_EQ(form.actAddFromSysCompStore->toolTip(), QStringLiteral("从系统构件库中添加"));
    EXPECT_TRUE(form.actLibManager->isEnabled());

    // A speciality row: a new set of that speciality, then one with "[1]".
    for (const QString& name : U({"新构件", "新构件[1]"})) {
        ClickAt(RowOfNode(U("电气"), CodeSpec));
        AcceptProperties(true, ExpectNewSet(name, U("电气")));
        form.AcNewItem->trigger();
        const int at = Custom()->IndexOfNameAndSpec(name, U("电气"));
        ASSERT_GE(at, 0) << name.toStdString();
        EXPECT_EQ(Custom()->GetSet(at)->Count(), 1);
        EXPECT_TRUE(FileText().contains(U("NM=\"") + name + U("\""))) << "saved at once";
    }

    // A root component's row: the new component joins its set. Cancel changes nothing.
    const int sets = Custom()->Count();
    ClickAt(RowOfNode(U("我的灯"), CodeCompRow));
    AcceptProperties(false);
    form.AcNewItem->trigger();
    EXPECT_EQ(lamp->Count(), 1);
    EXPECT_EQ(Custom()->Count(), sets);
    ClickAt(RowOfNode(U("我的灯"), CodeCompRow));
    AcceptProperties();
    form.AcNewItem->trigger();
    EXPECT_EQ(lamp->Count(), 2);
    EXPECT_EQ(Custom()->Count(), sets);

    // "新子构件": first below its parent; on a set row it asks for a component.
    ClickAt(RowOfNode(U("我的灯"), CodeSetRow));
    form.actNewSubItem->setEnabled(true);
    form.actNewSubItem->trigger();
    EXPECT_EQ(Asked, U({"请先选择构件！"}));
    Asked.clear();
    ClickAt(RowOfNode(U("我的灯"), CodeCompRow));
    ASSERT_TRUE(form.actNewSubItem->isEnabled());
    AcceptProperties();
    form.actNewSubItem->trigger();
    TCaSysComponent* parent = lamp->GetSysComp(0);
    ASSERT_EQ(parent->Count(), 1);
    auto* sub = dynamic_cast<TCaSysComponent*>(parent->GetSubComp(0));
    EXPECT_EQ(sub->GetName(), U("新子构件"));
    EXPECT_EQ(sub->GetCompSpec(), U("电气"));
    EXPECT_EQ(sub->GetCompDirect(), parent->GetCompDirect());
    AcceptProperties(false);
    form.actNewSubItem->trigger();
    EXPECT_EQ(parent->Count(), 1) << "a cancelled sub-component goes";

    // A sub-component's row: a new set without classification.
    ClickAt(RowOfNode(U("新子构件"), CodeCompRow));
    AcceptProperties(true, ExpectNewSet(U("新构件"), QString()));
    form.AcNewItem->trigger();
    EXPECT_EQ(Custom()->Count(), sets + 1);
    testsupport::SaveWidgetScreenshot(form, U("component-store-custom.png"));
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(U("|")).toStdString();
}

TEST_F(ComponentStoreEditTest, DeleteTakesTheSetOfAnOnlyComponentAndSubComponentsAlong)
{
    TCaSysComponentSet* only = AddCustomSet("独件", "电气", "灯具", "荧光灯", {{"点"}});
    TCaSysComponentSet* two = AddCustomSet("两件", "电气", "灯具", "荧光灯", {{"点"}, {"点"}});
    TCaSysComponentSet* three = AddCustomSet("三件", "电气", "灯具", "荧光灯", {{"点"}, {"点"}});
    AddSub(two->GetSysComp(0), U("两件的子件"));
    AddSub(three->GetSysComp(0), U("三件的子件"));
    const QString root = Custom()->GetRootPath();
    const QString setFile = root + only->GetGUID() + U(".xml");
    const QString iconFile = root + U("图标/") + only->GetSysComp(0)->GetGUID() + U(".png");
    QDir().mkpath(root + U("图标"));
    testsupport::WriteFileBytes(setFile, "x");
    testsupport::WriteFileBytes(iconFile, "x");
    TfrmComponentStore& form = OpenCustom();

    // No: nothing goes.
    ClickAt(RowOfNode(U("独件"), CodeCompRow));
    Answer = [](const QString&, TMsgDlgButtons) { return qint32(mrNo); };
    form.AcDeleteItem->trigger();
    EXPECT_GE(Custom()->IndexOfName(U("独件")), 0);
    Answer = nullptr;
    form.AcDeleteItem->trigger();
    EXPECT_EQ(Custom()->IndexOfName(U("独件")), -1);
    EXPECT_FALSE(QFile::exists(setFile));
    EXPECT_FALSE(QFile::exists(iconFile));
    EXPECT_FALSE(FileText().contains(U("独件")));

    ClickAt(RowOfNode(U("两件"), CodeCompRow));
    form.AcDeleteItem->trigger();
    EXPECT_EQ(two->Count(), 1);
    EXPECT_EQ(two->GetSysComp(0)->Count(), 0) << "its sub-component went with it";
    EXPECT_FALSE(FileText().contains(U("两件的子件")));

    // A component and its sub-component marked together: deleted once.
    const int comp = RowOfNode(U("三件"), CodeCompRow);
    ClickAt(comp);
    ClickAt(comp, Qt::ControlModifier);
    ClickAt(RowOfNode(U("三件的子件"), CodeCompRow), Qt::ControlModifier);
    form.AcDeleteItem->trigger();
    EXPECT_EQ(three->Count(), 1);
    EXPECT_EQ(U({"是否要删除构件？", "是否要删除构件？", "是否要删除构件？", "是否要删除构件？"}), Asked);

    // A set row among the marked rows: refused.
    Asked.clear();
    ClickAt(RowOfNode(U("三件"), CodeCompRow));
    ClickAt(RowOfNode(U("三件"), CodeSetRow), Qt::ControlModifier);
    form.AcDeleteItem->trigger();
    EXPECT_EQ(Asked, U({"是否要删除构件？", "多选时请选择构件类型的对象！"}));
    EXPECT_EQ(three->Count(), 1);

    // A classification row with sets below is no type to delete.
    Asked.clear();
    ClickAt(RowOfNode(U("电气"), CodeSpec));
    ASSERT_TRUE(form.actDeleteType->isEnabled());
    form.actDeleteType->trigger();
    EXPECT_EQ(Asked, U({"该类型存在构件，不能删除，请先删除构件！"}));
}

TEST_F(ComponentStoreEditTest, MovesReorderSetsAndStopWhileSearching)
{
    AddCustomSet("甲灯", "电气", "灯具", "荧光灯", {{"点"}});
    AddCustomSet("乙灯", "电气", "灯具", "荧光灯", {{"点"}});
    TfrmComponentStore& form = OpenCustom();
    ClickAt(RowOfNode(U("乙灯"), CodeSetRow));
    EXPECT_TRUE(form.actMoveUp->isEnabled());
    EXPECT_FALSE(form.actMoveDown->isEnabled()) << "the last set";
    form.edtSearch->setText(U("乙"));
    ClickAt(RowOfNode(U("乙灯"), CodeSetRow));
    EXPECT_FALSE(form.actMoveUp->isEnabled()) << "a search text stops the moves";
    form.edtSearch->clear();
    ClickAt(RowOfNode(U("乙灯"), CodeSetRow));
    ASSERT_TRUE(form.actMoveUp->isEnabled());
    form.actMoveUp->trigger();
    EXPECT_LT(Custom()->IndexOfName(U("乙灯")), Custom()->IndexOfName(U("甲灯")));
    EXPECT_EQ(form.SetOfRow(form.zqgComponentStore->Row())->GetName(), U("乙灯")) << "the grid follows the set";
    const QString text = FileText();
    EXPECT_LT(text.indexOf(U("乙灯")), text.indexOf(U("甲灯")));
    EXPECT_FALSE(form.actMoveUp->isEnabled());
    EXPECT_TRUE(form.actMoveDown->isEnabled());

    // The search keeps a set by its name in any case of A to Z and puts the cursor on it.
    QTest::keyClicks(form.edtSearch, "jdg");
    EXPECT_EQ(RowOfNode(U("乙灯"), CodeSetRow), -1);
    form.edtSearch->clear();
    EXPECT_GT(RowOfNode(U("乙灯"), CodeSetRow), 0);
}

TEST_F(ComponentStoreEditTest, CopiesOutliveTheirSourceAndPastedNamesStayDistinct)
{
    AddCustomSet("源", "电气", "灯具", "荧光灯", {{"点"}});
    TCaSysComponentSet* target = AddCustomSet("目标", "电气", "灯具", "荧光灯", {{"点"}});
    TfrmComponentStore& form = OpenCustom();
    EXPECT_EQ(form.GetClipBoard()->CopyCount(), 0);

    // The menu's rules are worked out as it opens.
    const auto menu = [&form](QAction* AAction) {
        form.UpdatePopupActions();
        AAction->trigger();
    };
    ClickAt(RowOfNode(U("源"), CodeCompRow));
    form.UpdatePopupActions();
    ASSERT_TRUE(form.AcCopy->isEnabled());
    EXPECT_FALSE(form.AcPaste->isEnabled()) << "nothing copied yet";
    form.AcCopy->trigger();
    form.AcDeleteItem->trigger();
    ASSERT_EQ(Custom()->IndexOfName(U("源")), -1);

    // Into another set: it takes that set's name.
    ClickAt(RowOfNode(U("目标"), CodeSetRow));
    form.UpdatePopupActions();
    ASSERT_TRUE(form.AcPaste->isEnabled());
    menu(form.AcPaste);
    ASSERT_EQ(target->Count(), 2);
    EXPECT_EQ(target->GetSysComp(1)->GetName(), U("目标"));

    // As sub-components of one parent, again and again: distinct names.
    TCaSysComponent* parent = target->GetSysComp(0);
    for (int i = 0; i < 3; ++i) {
        ClickAt(RowOfNode(U("目标"), CodeCompRow));
        bool asked = false;
        WhenModal<TfrmRadio>([&asked](TfrmRadio* ARadio) {
            asked = true;
            EXPECT_EQ(ARadio->windowTitle(), U("粘贴构件"));
            EXPECT_EQ(ARadio->rgItems->title(), U("粘贴选项"));
            EXPECT_EQ(ARadio->rgItems->Items(), U({"粘贴", "粘贴为子构件"}));
            EXPECT_EQ(ARadio->rgItems->ItemIndex(), 0);
            ARadio->rgItems->Item(1)->click();
            QTest::mouseClick(ARadio->btnYes, Qt::LeftButton);
        });
        menu(form.AcPaste);
        EXPECT_TRUE(asked);
    }
    ASSERT_EQ(parent->Count(), 3);
    EXPECT_EQ(parent->GetSubComp(0)->GetName(), U("源"));
    EXPECT_EQ(parent->GetSubComp(1)->GetName(), U("源[1]"));
    EXPECT_EQ(parent->GetSubComp(2)->GetName(), U("源[1][1]"));
    EXPECT_TRUE(FileText().contains(U("源[1][1]")));

    // A set pasted in front of the first set: first, with "[1]" in its own store.
    ClickAt(RowOfNode(U("目标"), CodeSetRow));
    menu(form.AcCopy);
    ASSERT_EQ(form.GetClipBoard()->GetClipClassName(), U("TCaSysComponentSet"));
    ClickAt(RowOfNode(Custom()->GetSet(0)->GetName(), CodeSetRow));
    ClickAt(RowOfNode(U("目标"), CodeCompRow));
    form.UpdatePopupActions();
    EXPECT_FALSE(form.AcPaste->isEnabled()) << "a set goes only onto a set row";
    ClickAt(RowOfNode(Custom()->GetSet(0)->GetName(), CodeSetRow));
    const QString first = Custom()->GetSet(0)->GetName();
    menu(form.AcPaste);
    EXPECT_EQ(Custom()->GetSet(0)->GetName(), U("目标[1]")) << "in front of " << first.toStdString();
    EXPECT_EQ(Custom()->GetSet(0)->GetSysComp(0)->GetName(), U("目标[1]"));
    EXPECT_NE(Custom()->GetSet(0)->GetGUID(), target->GetGUID());

    Open(ctCustomStore);
    EXPECT_EQ(FForm->GetClipBoard()->CopyCount(), 0) << "a new window's clipboard is empty";
    EXPECT_TRUE(std::all_of(Asked.cbegin(), Asked.cend(), [](const QString& AText) { return AText == U("是否要删除构件？"); }))
        << Asked.join(U("|")).toStdString();
}

TEST_F(ComponentStoreEditTest, TheClipboardRefusesMixedItemsAndOwnersWithoutAList)
{
    TCaSysComponentSet* set = LibrarySet("JDG20");
    TCaCompStoreClipBoard clip;
    EXPECT_EQ(clip.CopyItems({}), -1);
    try {
        (void)clip.CopyItems({set, set->GetSysComp(0)});
        ADD_FAILURE() << "no error";
    } catch (const ECaException& e) {
        EXPECT_EQ(e.Message(), U("不能复制多个不同类别的对象。"));
    }
    ASSERT_EQ(clip.CopyItems({set}), 0);
    EXPECT_EQ(clip.GetClipOwnerClassName(), U("TCaComponentStore"));
    EXPECT_EQ(clip.PasteItems(nullptr, false, nullptr), -1);
    TCaCompSubClass lonely;
    EXPECT_EQ(clip.PasteItems(&lonely, true, nullptr), -1) << "no child list";
    clip.ClearInfo();
    EXPECT_EQ(clip.PasteItems(Custom(), false, nullptr), -1) << "nothing copied";
}

TEST_F(ComponentStoreEditTest, SystemSetsComeIntoTheCustomLibraryAskingForNamesakes)
{
    AddCustomSet("JDG20", "弱电", "配管、配线", "配管", {{"线"}});
    AddCustomSet("BV2.5", "电气", "配管、配线", "配线", {{"线"}});
    TfrmComponentStore& form = OpenCustom();
    const QString yes = MsgDlgButtonCaption(mbYes);
    QStringList captions;
    Answer = [&captions](const QString&, TMsgDlgButtons AButtons) {
        EXPECT_EQ(AButtons, MsgDlgButtons({mbYes, mbNo, mbOK, mbCancel}));
        captions << MsgDlgButtonCaption(mbYes) + MsgDlgButtonCaption(mbNo) + MsgDlgButtonCaption(mbOK);
        return qint32(mrOk);
    };
    form.AddSysCompSets({LibrarySet("JDG20"), LibrarySet("BV2.5")});
    EXPECT_EQ(Asked, U({"[BV2.5]存在同名构件，请选择下列操作"})) << "another speciality's namesake is no namesake";
    EXPECT_EQ(captions, U({"全部覆盖(&A)覆盖(&O)自动命名(&R)"}));
    EXPECT_EQ(MsgDlgButtonCaption(mbYes), yes) << "the captions come back";
    EXPECT_EQ(SetsNamed(Custom(), U("JDG20"), U("电气")), 1);
    EXPECT_EQ(SetsNamed(Custom(), U("BV2.5[1]"), U("电气")), 1);
    EXPECT_EQ(Custom()->GetSet(Custom()->IndexOfName(U("BV2.5[1]")))->GetCompSetSoure(), ctCustomStore);
    EXPECT_TRUE(FileText().contains(U("BV2.5[1]")));

    // "全部覆盖(&A)": the rest without asking.
    Asked.clear();
    Answer = [](const QString&, TMsgDlgButtons) { return qint32(mrYes); };
    form.AddSysCompSets({LibrarySet("BV2.5"), LibrarySet("JDG20")});
    EXPECT_EQ(Asked, U({"[BV2.5]存在同名构件，请选择下列操作"}));
    EXPECT_EQ(SetsNamed(Custom(), U("JDG20"), U("电气")), 1);
    EXPECT_EQ(SetsNamed(Custom(), U("BV2.5"), U("电气")), 1);
    EXPECT_EQ(SetsNamed(Custom(), U("BV2.5[1]"), U("电气")), 1) << "a renamed copy is no namesake";

    // Cancel skips the set.
    Asked.clear();
    Answer = [](const QString&, TMsgDlgButtons) { return qint32(mrCancel); };
    const int count = Custom()->Count();
    form.AddSysCompSets({LibrarySet("JDG20")});
    EXPECT_EQ(Custom()->Count(), count);
}

TEST_F(ComponentStoreEditTest, ANewComponentInAStoreThatCannotBeWrittenIsTold)
{
    AddCustomSet("写不进的灯", "电气", "灯具", "荧光灯", {{"点"}});
    const QString blocked = FDir.path() + U("/blocked/");
    testsupport::WriteFileBytes(FDir.path() + U("/blocked"), QByteArray("x"));
    Custom()->SetRootPath(blocked);
    TfrmComponentStore& form = Open(ctCustomStore);
    ClickAt(RowOfNode(U("写不进的灯"), CodeCompRow));
    AcceptProperties();
    form.AcNewItem->trigger();
    ASSERT_EQ(Asked.size(), 1) << Asked.join(U("|")).toStdString();
    EXPECT_TRUE(Asked.first().startsWith(U("保存构件库出错："))) << Asked.first().toStdString();
    EXPECT_TRUE(form.AcNewItem->isEnabled()) << "the window stays usable";
    EXPECT_EQ(Custom()->GetSet(Custom()->IndexOfName(U("写不进的灯")))->Count(), 2);
}
