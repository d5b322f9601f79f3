// The one-key identification dialog on a real DXF page of three kinds of device blocks: rows
// filled from the page and the block-name index, bound by hand and by the text rules, the name
// checks of OK, the hand-over into the project's sets and index, and a cancel that leaves both.
#include "../view/CadLoopedSupport.h"
#include "DevicePageSupport.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaHashTable.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/systems/ui/unFrmLoopEditor.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/recognition/forms/unCaTxt2Expr.h"
#include "Drawing/recognition/forms/unFrmOneKeyIdentify.h"
#include "Drawing/recognition/unCaCADMainEquipmentMsg.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/recognition/unCaOneKeyEquip.h"
#include "Forms/component_forms/unFrmSelCompSetView.h"
#include "../view/GridTypingSupport.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QTabWidget>
#include <QRadioButton>
#include <deque>

using namespace viewtest;

namespace {

// Also the order of the kinds on the page. With nothing bound, the dialog's rows 0, 1 and 2 are
// LAMP, SOCKET and SWITCH, and the tests address them by those numbers.
const char* const Kinds[] = {"LAMP", "SOCKET", "SWITCH"};

// Each test gets a temporary program folder, an empty component library, a page with six device
// inserts and a dialog that has not been filled. A test first prepares library sets, rules or
// earlier bindings and then calls Open, which reads all of them. Messages never block: a hook
// records their texts and answers from a queue.
class OneKeyIdentifyTest : public CadLoopedTest {
protected:
    void SetUp() override
    {
        // The base comes first, as the steps below use its temporary folder, project and view.
        CadLoopedTest::SetUp();
        // The program path is global, so the old one is kept for TearDown.
        FOldAppPath = AppPath();
        SetAppPath(FDir.path());
        ASSERT_TRUE(QDir(FDir.path()).mkpath(SysDataFolderName));
        FStore = std::make_unique<TCaComponentStore>();
        // This passes a bare pointer to a global, and FStore keeps the ownership; TearDown
        // therefore clears the global before it destroys the store.
        SetCurSysCompStore(FStore.get());
        // Answers are taken from the front of FAnswers, and an empty queue answers OK. FSaid
        // collects every text in turn, so an index into it counts all messages since it was last
        // cleared, questions included.
        SetMessageDlgHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons) {
            FSaid << AText;
            if (FAnswers.empty())
                return qint32(mrOk);
            const qint32 answer = FAnswers.front();
            FAnswers.pop_front();
            return answer;
        });
        ShowDevices();
        // The dialog is only created here. Its rows appear with Open, after the test has made its
        // preparations.
        FForm = std::make_unique<TfrmOneKeyIdentify>();
    }
    void TearDown() override
    {
        // The dialog goes first, while the project, page and store it works on still exist. The
        // hook captures this fixture, so it is removed as well, and the store outlives the base's
        // cleanup.
        FForm.reset();
        SetMessageDlgHook(nullptr);
        SetCurSysCompStore(nullptr);
        CadLoopedTest::TearDown();
        FStore.reset();
        SetAppPath(FOldAppPath);
    }
    // Two inserts of each kind's 40 x 40 block on "电气-照明".
    void ShowDevices()
    {
        cadtest::TDrawingMaker d;
        TsgDXFLayer* layer = d.Layer(QStringLiteral("电气-照明"), 0xFF0000);
        // These two points stretch the drawing to 3000 x 2000, well past the inserts.
        d.Point(layer, 0, 0);
        d.Point(layer, 3000, 2000);
        int row = 0;
        for (const char* kind : Kinds) {
            TsgDXFBlock* b = recognitiontest::AddSquareBlock(d, layer, QString::fromLatin1(kind));
            for (int i = 0; i < 2; ++i) {
                auto insert = std::make_unique<TsgDXFInsert>();
                // The block gives the insert its shape, while BlockName is what the grouping
                // reads, so both are set.
                insert->SetBlock(b);
                insert->BlockName = b->Name;
                // Kinds lie in rows 400 apart and the two inserts of a kind 300 apart; the second
                // SWITCH is at (500, 1100).
                insert->Point = {200.0 + 300 * i, 300.0 + 400 * row, 0};
                d.Add(std::move(insert), layer);
            }
            ++row;
        }
        ShowMadeDrawing(d, QStringLiteral("设备平面"));
    }
    // A point set of the system library; with AInstallPos the parameter "安装部位" too.
    TCaSysComponentSet* AddLibrarySet(const QString& AName, bool AInstallPos = false)
    {
        auto set = std::make_unique<TCaSysComponentSet>();
        set->SetOwner(FStore.get());
        set->SetName(AName);
        set->SetCompSpec(QStringLiteral("电气"));
        set->SetCompCategory(QStringLiteral("灯具"));
        set->SetCompSubClass(QStringLiteral("其它"));
        // Add takes over the unique_ptr, so this plain pointer is kept for attaching the component
        // and for the return value.
        TCaSysComponentSet* raw = set.get();
        EXPECT_GE(FStore->Add(std::move(set)), 0);
        auto comp = std::make_unique<TCaSysComponent>();
        comp->SetOwner(raw);
        comp->SetFName(AName);
        comp->SetCompDirect(cdHorizontal);
        (void)comp->GetParamList()->AddTestParam(ParamCodeDigitizerType, QStringLiteral("点"), QString(),
                                                 QStringLiteral("属性"), ptText, pitInput, etEditBox);
        // Model and height get no value, so a row bound to such a set starts with an empty height.
        for (const QString& p : {ParamCodeSpecModel, ParamCodeInstallHeight})
            (void)comp->GetParamList()->AddTestParam(p, QString(), QString(), QStringLiteral("属性"), ptText, pitInput, etEditBox);
        if (AInstallPos)
            (void)comp->GetParamList()->AddTestParam(ParamCodeInstallPos, QStringLiteral("其它"), QString(),
                                                     QStringLiteral("属性"), ptText, pitInput, etEditBox);
        // The qualified name calls the base list's Add itself, whatever the set class declares
        // under that name.
        EXPECT_GE(raw->IOwningList::Add(std::move(comp)), 0);
        return raw;
    }
    // Wraps the body in the header and root element and replaces any earlier rule file. The body
    // is not checked, so a test can also write a broken one.
    static void WriteRules(const QByteArray& ABody)
    {
        QFile f(TCaTxt2Expr::SettingFileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Rules>" + ABody + "</Rules>");
    }
    // A set made from the library set as the picker makes it.
    std::unique_ptr<TCaComponentSet> FromLibrary(const QString& AName)
    {
        // The name must have been added with AddLibrarySet first, which files every set under this
        // same specialty.
        const int i = FStore->IndexOfNameAndSpec(AName, QStringLiteral("电气"));
        EXPECT_GE(i, 0) << AName.toStdString();
        auto set = std::make_unique<TCaComponentSet>();
        // The project set takes its content from the library set. The caller owns the result, and
        // BindChosenSet can then take it over.
        set->AssignSysCompSet(FStore->GetSet(i));
        return set;
    }
    TCaImageCADOper* Oper() { return FView->CaImageCADOper(); }
    // Shown and active, the grid holding the focus, as a user finds it.
    void ShowForm()
    {
        FForm->show();
        QApplication::setActiveWindow(FForm.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
        FForm->zqgMainEquip->setFocus();
        // Lets the pending focus and paint events arrive before a test starts typing.
        QApplication::processEvents();
    }
    // May be called again within a test: the rows are then rebuilt from the page and the current
    // index.
    void Open() { FForm->InitData(Oper(), FPrj.get()); }
    // Data rows count from 0, whereas the grid counts its title as row 0. Row(0) is therefore grid
    // row 1, the number that TypeAndEnter and SetRow use.
    TCaOneKeyEquip* Row(int ADataRow) const { return FForm->Row(ADataRow); }
    QStringList EntNames() const
    {
        QStringList names;
        for (int i = 0; i < FForm->Rows()->Count(); ++i)
            names << Row(i)->GetEntName();
        return names;
    }
    // The block name of each group's first insert, in group order.
    QStringList GroupNames() const
    {
        QStringList names;
        // Every group must hold at least one insert, as the first one stands for its name.
        for (const QList<TObject*>& group : FForm->CadMainEquipment()->FInsertList)
            names << TCaImageCADOper::InsertBlockName(dynamic_cast<const TsgDXFInsert*>(group.first()));
        return names;
    }
    // Gives the first set with this name, or null if the project has none.
    TCaComponentSet* ProjectSet(const QString& AName) const
    {
        for (int i = 0; i < Sets()->Count(); ++i)
            if (Sets()->GetSet(i)->GetName() == AName)
                return Sets()->GetSet(i);
        return nullptr;
    }
    TCaComponentSet* Indexed(const QString& ABlock) const
    {
        // The cast gives null for a null entry or an object of another type, so a test can compare
        // with nullptr.
        return dynamic_cast<TCaComponentSet*>(Sets()->GetMainEquipHashTableList()->Find(ABlock));
    }
    // The project's sets and the index entries of the page's kinds, as texts.
    QStringList SetsAndIndex() const
    {
        // Sets appear as "name|block" and index entries as "KIND>set name", with nothing after the
        // ">" for a kind that is not indexed. Comparing two such lists shows any change to either
        // place.
        QStringList texts;
        for (int i = 0; i < Sets()->Count(); ++i)
            texts << Sets()->GetSet(i)->GetName() + QLatin1Char('|') + Sets()->GetSet(i)->GetRelatedInsertName();
        for (const char* kind : Kinds)
            texts << QString::fromLatin1(kind) + QLatin1Char('>')
                     + (Indexed(QString::fromLatin1(kind)) ? Indexed(QString::fromLatin1(kind))->GetName() : QString());
        return texts;
    }
    // "SWITCH" bound to a project set at an earlier OK.
    TCaComponentSet* BindSwitchEarlier()
    {
        // The binding is recorded twice, as a block name on the set and as an entry in the index.
        // It must be made before Open, because the rows are filled from it there.
        TCaComponentSet* set = AddSet(QStringLiteral("开关甲"), tdtPoint);
        set->SetRelatedInsertName(QStringLiteral("SWITCH"));
        Sets()->GetMainEquipHashTableList()->Add(QStringLiteral("SWITCH"), set);
        return set;
    }

    QString FOldAppPath;
    std::unique_ptr<TCaComponentStore> FStore;
    std::unique_ptr<TfrmOneKeyIdentify> FForm;
    QStringList FSaid;
    std::deque<qint32> FAnswers;
};

TEST_F(OneKeyIdentifyTest, RowsComeFromThePageWithBoundKindsFirst)
{
    // Nothing is bound yet, so the rows keep the order of the page.
    Open();
    EXPECT_EQ(FForm->windowTitle(), QStringLiteral("一键识别设备"));
    ASSERT_EQ(EntNames(), (QStringList{"LAMP", "SOCKET", "SWITCH"}));
    EXPECT_EQ(FForm->cbLoop->currentText(), QStringLiteral("电气/WL1"));
    EXPECT_EQ(FForm->cbbSpec->itemText(0), QStringLiteral("全部专业"));
    EXPECT_EQ(FForm->cbbSpec->currentText(), QStringLiteral("电气"));
    EXPECT_TRUE(FForm->CheckBox->isChecked());
    EXPECT_EQ(FForm->RadioGroup->checkedId(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Row(i)->FIsRelation);
        // A missing picture stops the test here, before the next line would use the null pointer.
        ASSERT_NE(Row(i)->FPictureFile, nullptr);
        EXPECT_FALSE(Row(i)->FPictureFile->isNull()) << i;
    }

    TCaComponentSet* earlier = BindSwitchEarlier();
    // SWITCH moves to the front and the other two keep their order. Rows, insert groups and icons
    // are three parallel lists, so all of them must be moved in the same way.
    Open();
    ASSERT_EQ(EntNames(), (QStringList{"SWITCH", "LAMP", "SOCKET"})) << "the bound kind first";
    EXPECT_EQ(GroupNames(), EntNames()) << "groups move with their rows";
    EXPECT_EQ(FForm->CadMainEquipment()->BitmapList().size(), 3);
    // The row holds the address of an element in the bitmap list, not a picture of its own, so it
    // has to be set anew whenever that list is reordered.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Row(i)->FPictureFile, &FForm->CadMainEquipment()->BitmapList()[i]);
    EXPECT_TRUE(Row(0)->FIsRelation);
    EXPECT_EQ(Row(0)->GetPictureName(), QStringLiteral("开关甲"));
    ASSERT_NE(Row(0)->CompSet(), nullptr);
    EXPECT_NE(Row(0)->CompSet(), earlier) << "a working copy";
    // The copy remembers its origin by the ID path. Edits stay in the copy, and the path tells
    // which project set it belongs to.
    EXPECT_EQ(Row(0)->CompSet()->GetOneKeyIdentifyIDpath(), earlier->GetIDPath());
    // Grid row 1 is data row 0, just below the title, and FSelectedSet must name the same row.
    EXPECT_EQ(FForm->zqgMainEquip->Row(), 1);
    EXPECT_EQ(FForm->FSelectedSet, Row(0));

    FForm->show();
    QApplication::processEvents();
    FForm->zqgMainEquip->repaint();
    EXPECT_TRUE(FForm->grab().save(QStringLiteral("onekey_identify_rows.png")));
    // Closing by reject asks first; the queued Yes lets it through.
    FAnswers = {mrYes};
    FForm->reject();
}

TEST_F(OneKeyIdentifyTest, ABoundKindIsStillBoundAfterTheProjectIsSavedAndRead)
{
    BindSwitchEarlier();
    const QString file = FDir.filePath(QStringLiteral("sets.xml"));
    ASSERT_EQ(Sets()->SaveToFile(file), 0);
    // The index is emptied before the sets its entries point to. With both gone, the binding found
    // further down can only come from the file.
    Sets()->GetMainEquipHashTableList()->Clear();
    Sets()->Clear();
    ASSERT_EQ(Sets()->LoadFromFile(file), 0);
    ASSERT_NE(ProjectSet(QStringLiteral("开关甲")), nullptr);
    Open();
    // value(0) gives an empty text if there are no rows, so the check fails instead of reading
    // past the end.
    ASSERT_EQ(EntNames().value(0), QStringLiteral("SWITCH"));
    EXPECT_TRUE(Row(0)->FIsRelation);
    EXPECT_EQ(Row(0)->GetPictureName(), QStringLiteral("开关甲"));
}

TEST_F(OneKeyIdentifyTest, EditingRefusesABlankNameAndAHeightThatIsNoNumber)
{
    BindSwitchEarlier();
    Open();
    ShowForm();
    TZephraGrid* grid = FForm->zqgMainEquip;
    // These are grid columns; the title row has number 0, so the rows typed into below start at 1.
    const int name = 3, height = 5;
    // Grid row 2 is Row(1), which has no set.
    TypeAndEnter(grid, name, 2, QString());
    EXPECT_TRUE(FSaid.isEmpty()) << "an unbound row takes a blank name";
    EXPECT_EQ(Row(1)->GetPictureName(), QString());
    // Grid row 1 is the bound SWITCH. Blanks alone count as an empty name, and the old name stays.
    TypeAndEnter(grid, name, 1, QStringLiteral("  "));
    EXPECT_EQ(FSaid.value(0), QStringLiteral("构件名称不能为空！"));
    EXPECT_EQ(Row(0)->GetPictureName(), QStringLiteral("开关甲"));
    // Only whole texts that read as numbers are taken, decimals included: "12a" is refused
    // although it starts with digits, and so is an empty height.
    const struct {
        const char* Text;
        bool Taken;
    } heights[] = {{"1200", true}, {"", false}, {"abc", false}, {"12a", false}, {"2500.5", true}};
    for (const auto& h : heights) {
        FSaid.clear();
        TypeAndEnter(grid, height, 1, QString::fromLatin1(h.Text));
        if (!h.Taken) {
            EXPECT_TRUE(FSaid.contains(QStringLiteral("安装高度只能为数字！"))) << h.Text;
            EXPECT_NE(Row(0)->GetInstallHeight(), QString::fromLatin1(h.Text));
        } else {
            EXPECT_EQ(Row(0)->GetInstallHeight(), QString::fromLatin1(h.Text));
            EXPECT_EQ(Row(0)->CompSet()->GetInstallHeight(), QString::fromLatin1(h.Text)) << "into the bound set";
        }
    }
    FAnswers = {mrYes};
    FForm->reject();
}

TEST_F(OneKeyIdentifyTest, APositionUnderTheCeilingTakesTheFloorHeight)
{
    // The project hands the list out under a more general type, so it is cast to reach the floors.
    auto* floors = static_cast<TCaFloorList*>(FPrj->GetCompBusiType()->GetFloorList());
    auto floor = std::make_unique<TCaFloor>();
    floor->SetFloor(QStringLiteral("1"));
    floor->SetFloorName(QStringLiteral("一层"));
    // The floor height is in metres and the install height in millimetres, so 3.2 becomes 3200.
    floor->SetHeight(3.2);
    // release gives up ownership, as this Add takes a plain pointer and the list keeps the floor.
    ASSERT_GE(floors->Add(floor.release()), 0);
    // The set has the install position parameter, which the position column of a bound row relies
    // on.
    AddLibrarySet(QStringLiteral("吸顶灯"), true);
    Open();
    FForm->BindChosenSet(Row(0), nullptr, FromLibrary(QStringLiteral("吸顶灯")));
    ASSERT_TRUE(Row(0)->FIsRelation);
    ShowForm();
    TZephraGrid* grid = FForm->zqgMainEquip;
    const int position = 6;
    EXPECT_NE(grid->GetCellButtonStyle(position, 1), tgbsNone);
    EXPECT_EQ(grid->GetCellButtonStyle(position, 2), tgbsNone) << "an unbound row has no position";
    EXPECT_FALSE(grid->GetCellCanEdit(position, 2));

    // Without a floor on the page nothing changes.
    TypeAndEnter(grid, position, 1, QStringLiteral("吊顶"));
    EXPECT_EQ(Row(0)->GetInstallPosition(), QStringLiteral("吊顶"));
    EXPECT_EQ(Row(0)->GetInstallHeight(), QString());
    // The name matches the project floor added above, which is how the page comes to a floor
    // height of 3.2.
    FCadPage->AddFloor(QStringLiteral("一层"));
    // A suspended ceiling gives 2700, which is 500 under the floor's 3200, and a ceiling mount
    // gives the full 3200. The last position sets no height, so the 3200 from the case before it
    // remains.
    const struct {
        const char* Position;
        const char* Height;
    } cases[] = {{"吊顶", "2700"}, {"吸顶", "3200"}, {"其它", "3200"}};
    for (const auto& c : cases) {
        // Another position is typed first so that the next one is a real change; the row already
        // holds the first case's text from the step without a floor.
        TypeAndEnter(grid, position, 1, QStringLiteral("其它"));
        TypeAndEnter(grid, position, 1, QString::fromUtf8(c.Position));
        EXPECT_EQ(Row(0)->GetInstallHeight(), QString::fromUtf8(c.Height)) << c.Position;
        EXPECT_EQ(Row(0)->CompSet()->GetInstallHeight(), QString::fromUtf8(c.Height)) << c.Position;
    }
    FAnswers = {mrYes};
    FForm->reject();
}

TEST_F(OneKeyIdentifyTest, RepeatedNamesAndClashesKeepTheDialogOpen)
{
    AddLibrarySet(QStringLiteral("荧光灯"));
    AddSet(QStringLiteral("插座乙"), tdtPoint);
    Open();
    // The arguments are the row, a project set and a set handed over for good. With null in the
    // middle the row keeps the library copy and has no link to the project.
    FForm->BindChosenSet(Row(0), nullptr, FromLibrary(QStringLiteral("荧光灯")));
    FForm->BindChosenSet(Row(1), nullptr, FromLibrary(QStringLiteral("荧光灯")));
    // A kept legend name stays; the user names both rows alike.
    EXPECT_EQ(Row(0)->GetPictureName(), QStringLiteral("LAMP"));
    Row(0)->SetPictureName(QStringLiteral("荧光灯"));
    Row(1)->SetPictureName(QStringLiteral("荧光灯"));
    FForm->show();
    FForm->btnOKClick();
    // The message counts rows from 1, so "1,2" means Row(0) and Row(1). The rows at fault are also
    // ticked, and the third is left alone.
    EXPECT_EQ(FSaid.value(0), QStringLiteral("行 1,2 的构件名称重复，请修改！"));
    EXPECT_TRUE(Row(0)->GetSelected());
    EXPECT_TRUE(Row(1)->GetSelected());
    EXPECT_FALSE(Row(2)->GetSelected());
    EXPECT_TRUE(FForm->isVisible());
    EXPECT_EQ(FForm->zqgMainEquip->Row(), 0);
    EXPECT_EQ(FForm->zqgMainEquip->TopRow(), 1) << "the title row shows once";
    FForm->zqgMainEquip->repaint();
    EXPECT_TRUE(FForm->grab().save(QStringLiteral("onekey_identify_repeated.png")));

    FSaid.clear();
    // This name belongs to a project set added at the start. Row(1) holds a library copy that is
    // not tied to that set, so the equal name counts as a clash.
    Row(1)->SetPictureName(QStringLiteral("插座乙"));
    FForm->btnOKClick();
    EXPECT_EQ(FSaid.value(0), QStringLiteral("行 2 的构件名称和工程中已有的构件重名，请修改！"));
    EXPECT_TRUE(FForm->isVisible());
    EXPECT_EQ(ProjectSet(QStringLiteral("荧光灯")), nullptr) << "nothing handed over";

    FSaid.clear();
    Row(1)->SetPictureName(QStringLiteral("插座丙"));
    // Both bound rows carry library copies, so each adds a set and the count grows by 2. SWITCH is
    // unbound and adds neither a set nor an index entry.
    const int before = Sets()->Count();
    FForm->btnOKClick();
    EXPECT_TRUE(FSaid.isEmpty()) << FSaid.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(FForm->isVisible());
    EXPECT_EQ(FForm->result(), QDialog::Accepted);
    ASSERT_EQ(Sets()->Count(), before + 2);
    // The index must point to the very object in the project's list, not to a copy of it.
    EXPECT_EQ(Indexed(QStringLiteral("LAMP")), ProjectSet(QStringLiteral("荧光灯")));
    EXPECT_EQ(Indexed(QStringLiteral("SOCKET")), ProjectSet(QStringLiteral("插座丙")));
    EXPECT_EQ(ProjectSet(QStringLiteral("插座丙"))->GetRelatedInsertName(), QStringLiteral("SOCKET"));
    EXPECT_EQ(Indexed(QStringLiteral("SWITCH")), nullptr);
}

TEST_F(OneKeyIdentifyTest, AutomaticBindingTakesProjectSetsThenTheRules)
{
    // The three kinds cover three outcomes: LAMP shares its name with a project set, SOCKET
    // matches the pattern and leads to a library set, and SWITCH finds neither.
    WriteRules(R"X(<ComponentSet><S CODE="电气"><R Pattern="^SOCK" Expr="五孔插座"/></S></ComponentSet>)X");
    AddLibrarySet(QStringLiteral("五孔插座"));
    TCaComponentSet* lamps = AddSet(QStringLiteral("LAMP"), tdtPoint);
    Open();
    // Taken before any binding, to be compared once the dialog is gone.
    const QStringList before = SetsAndIndex();
    FAnswers = {mrNo};
    FForm->actAutoBindCompSetExecute();
    EXPECT_FALSE(Row(0)->FIsRelation) << "No binds nothing";
    FAnswers = {mrYes};
    FForm->actAutoBindCompSetExecute();
    // Index 1, because the question answered with No is already at index 0.
    EXPECT_EQ(FSaid.value(1), QStringLiteral("自动关联所选关联专业的构件类，是否关联？"));
    ASSERT_TRUE(Row(0)->FIsRelation);
    EXPECT_EQ(Row(0)->CompSet()->GetOneKeyIdentifyIDpath(), lamps->GetIDPath()) << "a copy of the project set";
    ASSERT_TRUE(Row(1)->FIsRelation);
    EXPECT_EQ(Row(1)->CompSet()->GetName(), QStringLiteral("五孔插座"));
    EXPECT_EQ(Row(1)->GetPictureName(), QStringLiteral("SOCKET")) << "a legend name is kept";
    // An empty path marks a set that is new to the project, unlike the copy in Row(0).
    EXPECT_TRUE(Row(1)->CompSet()->GetOneKeyIdentifyIDpath().isEmpty());
    EXPECT_FALSE(Row(2)->FIsRelation);

    // Cancelling leaves the project as it was.
    FForm->show();
    FAnswers = {mrNo};
    FForm->reject();
    EXPECT_TRUE(FForm->isVisible()) << "No keeps the dialog open";
    FAnswers = {mrYes};
    FForm->reject();
    EXPECT_FALSE(FForm->isVisible());
    EXPECT_EQ(FSaid.last(), QStringLiteral("确定要退出一键识别设备窗体？"));
    // The dialog is destroyed before the comparison, so that changes made by its destructor would
    // show too.
    FForm.reset();
    EXPECT_EQ(SetsAndIndex(), before);
}

TEST_F(OneKeyIdentifyTest, ADamagedOrHostileRuleFileIsShownOnceAndStops)
{
    AddLibrarySet(QStringLiteral("五孔插座"));
    // The first body breaks off inside open elements, and the message has to give a column. The
    // second is well formed, but its nested repetition can split a long run of letters in
    // countless ways, and the message has to quote the pattern.
    const struct {
        const char* Body;
        const char* Said;
    } cases[] = {{"<ComponentSet><S CODE=\"电气\">", "列"},
                 {"<ComponentSet><S CODE=\"电气\"><R Pattern=\"^(\\w+\\s?)*$\" Expr=\"五孔插座\"/></S></ComponentSet>", "^(\\w+\\s?)*$"}};
    for (const auto& c : cases) {
        WriteRules(c.Body);
        Open();
        // 3000 letters followed by "!" can never match the second pattern, so a backtracking
        // matcher would go on trying splits.
        Row(0)->SetPictureName(QString(3000, QLatin1Char('a')) + QLatin1Char('!'));
        FSaid.clear();
        FAnswers = {mrYes};
        FForm->actAutoBindCompSetExecute();
        // One message is the question and the other the error. Going on to the other rows after
        // the error would add more.
        ASSERT_EQ(FSaid.size(), 2) << FSaid.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(FSaid[1].contains(QString::fromUtf8(c.Said))) << FSaid[1].toStdString();
        EXPECT_FALSE(Row(0)->FIsRelation);
    }
}

TEST_F(OneKeyIdentifyTest, TheEllipsisBindsTheSetChosenInThePicker)
{
    AddLibrarySet(QStringLiteral("荧光灯"));
    Open();
    // Captured by reference, so the same hook cancels the first time and chooses the second.
    bool cancel = true;
    FForm->OnShowPicker = [&cancel](TfrmLoopEditor& APicker) {
        EXPECT_EQ(APicker.windowTitle(), QStringLiteral("选择设备"));
        if (cancel)
            return int(QDialog::Rejected);
        APicker.frmLoopEditorFrame->pgcSel->setCurrentIndex(1);
        QListWidget* list = APicker.frmLoopEditorFrame->frmSelCompSetView->lvCompSet;
        const QList<QListWidgetItem*> found = list->findItems(QStringLiteral("荧光灯"), Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        // An ASSERT cannot stand in a lambda that returns a value, so an empty result is handled
        // by hand before first() is called.
        if (found.isEmpty())
            return int(QDialog::Rejected);
        list->setCurrentItem(found.first());
        // The picker's own modal step is answered in code, since it would otherwise wait for a
        // user.
        APicker.OnShowModal = [](QDialog&) { return int(QDialog::Accepted); };
        APicker.ChooseSet();
        return APicker.result();
    };
    // ChooseRowCompSet works on the grid's current row, and grid row 1 is Row(0).
    FForm->zqgMainEquip->SetRow(1);
    FForm->ChooseRowCompSet();
    EXPECT_FALSE(Row(0)->FIsRelation) << "a cancelled picker binds nothing";
    cancel = false;
    FForm->ChooseRowCompSet();
    ASSERT_TRUE(Row(0)->FIsRelation);
    EXPECT_EQ(Row(0)->GetPictureName(), QStringLiteral("LAMP")) << "a library set keeps the legend name";
    EXPECT_EQ(Row(0)->GetName(), QStringLiteral("荧光灯"));
    EXPECT_TRUE(Row(0)->CompSet()->GetOneKeyIdentifyIDpath().isEmpty()) << "no working copy";
    EXPECT_EQ(Sets()->IndexOf(Row(0)->CompSet()), -1) << "not in the project before OK";
}

TEST_F(OneKeyIdentifyTest, DeletingRowsTakesTheirGroupsAndIconsAlong)
{
    Open();
    // With no row ticked and none selected there is nothing to delete, so the dialog gives a
    // notice and asks no question.
    FForm->FSelectedSet = nullptr;
    FForm->actDeleteRowExecute();
    EXPECT_EQ(FSaid.value(0), QStringLiteral("请选择要删除的记录！"));

    // Grid row 2 and Row(1) are the same row, SOCKET; the grid and FSelectedSet are set to agree.
    FForm->zqgMainEquip->SetRow(2);
    FForm->FSelectedSet = Row(1);
    FAnswers = {mrYes};
    FForm->actDeleteRowExecute();
    // The question for a single selected row ends in a half-width question mark, the one for
    // ticked rows further down in a full-width one, and the texts must match exactly.
    EXPECT_EQ(FSaid.value(1), QStringLiteral("确定删除?"));
    EXPECT_EQ(EntNames(), (QStringList{"LAMP", "SWITCH"}));
    EXPECT_EQ(GroupNames(), EntNames());
    EXPECT_EQ(FForm->zqgMainEquip->Row(), 0);

    // Both remaining rows are ticked, so one confirmed question removes them together with their
    // groups and icons.
    Row(0)->SetSelected(true);
    Row(1)->SetSelected(true);
    FAnswers = {mrNo};
    FForm->actDeleteRowExecute();
    EXPECT_EQ(FSaid.value(2), QStringLiteral("确定删除？"));
    EXPECT_EQ(EntNames().size(), 2);
    FAnswers = {mrYes};
    FForm->actDeleteRowExecute();
    EXPECT_TRUE(EntNames().isEmpty());
    EXPECT_TRUE(FForm->CadMainEquipment()->FInsertList.isEmpty());
    EXPECT_TRUE(FForm->CadMainEquipment()->BitmapList().isEmpty());
}

TEST_F(OneKeyIdentifyTest, OKHandsWorkingCopiesBackAndSharedOnesAsNewSets)
{
    TCaComponentSet* lamps = AddSet(QStringLiteral("灯甲"), tdtPoint);
    Open();
    // With a project set as second argument the row gets a working copy and also takes the set's
    // name as its legend name. Both rows now hold copies of the same set.
    FForm->BindChosenSet(Row(0), lamps, nullptr);
    FForm->BindChosenSet(Row(1), lamps, nullptr);
    EXPECT_EQ(Row(0)->GetPictureName(), QStringLiteral("灯甲"));
    // Without a new name OK would refuse the two rows as repeated.
    Row(1)->SetPictureName(QStringLiteral("灯乙"));
    // This goes into the first row's copy only and must reach the project set when OK hands the
    // copy back.
    Row(0)->SetCompModel(QStringLiteral("T5"));
    // The region button stands for mode 1 and the cleared box for no duplicates; OK has to carry
    // both into the fields checked below.
    FForm->rbRegion->setChecked(true);
    FForm->CheckBox->setChecked(false);
    FForm->show();
    const int before = Sets()->Count();
    FForm->btnOKClick();
    ASSERT_FALSE(FForm->isVisible()) << FSaid.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(FForm->FDistinguishMode, 1);
    EXPECT_FALSE(FForm->FIsDuplicate);
    EXPECT_EQ(Sets()->Count(), before + 1) << "the second row's copy becomes a set of its own";
    EXPECT_EQ(lamps->GetCompModel(), QStringLiteral("T5"));
    EXPECT_EQ(lamps->GetRelatedInsertName(), QStringLiteral("LAMP"));
    // The first row's copy goes back into its original, so LAMP is indexed to the set that was
    // there before.
    EXPECT_EQ(Indexed(QStringLiteral("LAMP")), lamps);
    EXPECT_EQ(Indexed(QStringLiteral("SOCKET")), ProjectSet(QStringLiteral("灯乙")));
    // The second copy has become a set in its own right, so the path to its origin must be gone.
    EXPECT_TRUE(ProjectSet(QStringLiteral("灯乙"))->GetOneKeyIdentifyIDpath().isEmpty());
    EXPECT_EQ(FForm->CadMainEquipment()->FInsertList.size(), 3) << "the groups stay for the run";
}

} // namespace
