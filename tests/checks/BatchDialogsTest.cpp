// The batch layout-parameter editor and the batch system-number dialog on real components of
// real sets drawn on a page, as real widgets.
#include "../vertical_pipes/VerticalPipesTestSupport.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/systems/unCaLoop.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/checks/unCaBatchModifyTable.h"
#include "Forms/checks/unFrmBatchForms.h"
#include <QPushButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <QToolButton>

namespace {

class BatchDialogsTest : public VerticalPipesTest {
protected:
    void SetUp() override
    {
        // The base fixture has to run first, because the next statement already uses Project.
        VerticalPipesTest::SetUp();
        // Under an older rule version the over-height row every component has stays unlisted.
        Project->GetPrjSurvey()->SetPrjType(QString());
        // The hook stands in for the message boxes, so no test waits for a user. Each text is
        // recorded, and Answer is read at the moment of the call, so a test can change its reply
        // between two questions.
        SetMessageDlgHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons) {
            Messages << AText;
            return Answer;
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is removed before the fixture goes away. Otherwise
        // a later message would call into a destroyed object.
        SetMessageDlgHook({});
        VerticalPipesTest::TearDown();
    }
    // A set whose horizontal template has the layout parameters (code, expression, number).
    TCaComponentSet* LayoutSet(const QString& AName, const QString& ACategory, const std::vector<TTemplateParam>& AParams,
                               TCaCompDirection ADirect = cdHorizontal, const QString& ASpec = QStringLiteral("电气"))
    {
        // The set's class is its category plus "类", so "配线" yields "配线类". Tests look up tree rows
        // by both names. A parameter given without a third value is a number shown in metres, and
        // one with an empty third value carries no unit.
        TCaComponentSet* set = NewSet(AName, ASpec, ACategory, ACategory + QStringLiteral("类"), {{ADirect, AParams}});
        TCaCompParamList* params = set->GetTemplateComponent(0)->GetParamList();
        for (int i = 0; i < params->Count(); ++i)
            params->GetParam(i)->SetParamInputType(pitDispose);
        return set;
    }
    TCaComponent* Drawn(TCaComponentSet* ASet, double X, TCaCompDirection ADirect = cdHorizontal)
    {
        TCaComponent* comp = Place(ASet, ADirect);
        comp->SetCompDirect(ADirect);
        comp->SetDigitizerType(tdtLines);
        Shapes << Draw(comp, TCaShapeLine::StaticClass(), {{X, 0}, {X + 10, 0}});
        return comp;
    }
    // Hands over all that Shapes holds, so the components to be edited must be drawn before this
    // call. An empty list is accepted too.
    std::unique_ptr<TfrmBatchModifyParam> OpenEditor()
    {
        auto form = std::make_unique<TfrmBatchModifyParam>();
        EXPECT_TRUE(form->InitData(Project.get(), Shapes));
        form->show();
        return form;
    }
    // The tree row of the node of that name and kind.
    static int TreeRow(TfrmBatchModifyParam& AForm, const QString& AName, TCaComponentNodeType AType)
    {
        // The provider counts data rows while the grid counts raw rows, so the index found is
        // converted before it is returned. Name and kind must both match, and -1 means that no
        // such row is listed.
        IZephraDataProvider* provider = AForm.zqgCompTree->GetProvider();
        for (int r = 0; r < provider->GetRowCount(); ++r)
            if (auto* node = dynamic_cast<TCaComponentTreeViewItem*>(provider->GetRowDataObj(r));
                node && node->GetName() == AName && node->GetNodeType() == AType)
                return AForm.zqgCompTree->ProviderToRawRow(r);
        return -1;
    }
    static void Choose(TfrmBatchModifyParam& AForm, const QString& AName, TCaComponentNodeType AType)
    {
        const int row = TreeRow(AForm, AName, AType);
        // A failed ASSERT in a helper returns from the helper only. The test itself goes on, with
        // the tree selection unchanged.
        ASSERT_GE(row, 0) << AName.toStdString();
        AForm.SelectTreeRow(row);
    }
    // The listed rows of the grid as "code=value".
    static QStringList Rows(TZephraDataProvider* AProvider)
    {
        // Reads the texts as the grid shows them, so the code column includes the unit: the
        // parameter "预留长度" appears as "预留长度(m)".
        QStringList rows;
        for (int r = 0; r < AProvider->GetRowCount(); ++r) {
            QString code, value;
            AProvider->GetText(r, QStringLiteral("Code"), code);
            AProvider->GetText(r, QStringLiteral("Expr"), value);
            rows << code + QLatin1Char('=') + value;
        }
        return rows;
    }
    // Matches the bare code without its unit, among listed rows only. A row that is kept in the
    // same-parameter list but filtered from view gives -1.
    static int RowOf(TZephraDataProvider* AProvider, const QString& ACode)
    {
        for (int r = 0; r < AProvider->GetRowCount(); ++r)
            if (auto* row = dynamic_cast<TCaSameParamViewItem*>(AProvider->GetRowDataObj(r)); row && row->GetCode() == ACode)
                return r;
        return -1;
    }
    // The pending value of "预留长度", else the component's own.
    static QString Pending(TfrmBatchModifyParam& AForm, TCaComponent* AComp)
    {
        const TCaBatchModifyItem* change = AForm.ModifyTable()->FindItem(AComp, QStringLiteral("预留长度"));
        return change ? change->FNewExpr : Expr(AComp, QStringLiteral("预留长度"));
    }
    static int Type(TZephraDataProvider* AProvider, const QString& ACode, const QString& AValue)
    {
        // Goes through the provider's edit entry, so the checks on typed values run. The result is
        // 0 for an accepted value and something else for a refused one.
        return AProvider->SetEditText(RowOf(AProvider, ACode), QStringLiteral("Expr"), AValue);
    }

    // Drawn appends here, so the last entry belongs to the component drawn last. OpenEditor passes
    // the whole list to the dialog.
    QList<TObject*> Shapes;
    QStringList Messages;
    qint32 Answer = mrOk;
};

TEST_F(BatchDialogsTest, DifferingValuesShowAQuestionMarkAndATypedValueReachesEveryComponent)
{
    TCaComponentSet* a = LayoutSet(QStringLiteral("线A"), QStringLiteral("配线"),
                                   {{QStringLiteral("预留长度"), QStringLiteral("0")}, {QStringLiteral("导线型号"), QStringLiteral("BV"), QString()},
                                    {QStringLiteral("根数"), QStringLiteral("2"), QString()}});
    TCaComponentSet* b = LayoutSet(QStringLiteral("线B"), QStringLiteral("配线"),
                                   {{QStringLiteral("预留长度"), QStringLiteral("0")}, {QStringLiteral("导线型号"), QStringLiteral("BV"), QString()}});
    TCaComponent* first = Drawn(a, 0);
    TCaComponent* second = Drawn(a, 20);
    TCaComponent* third = Drawn(b, 40);
    // The three components now hold 0, 5 and 0, and the row shows "?" because they differ. "导线型号"
    // is "BV" in all of them and is shown as it is.
    SetExpr(second, QStringLiteral("预留长度"), QStringLiteral("5"));
    auto form = OpenEditor();
    ASSERT_EQ(form->SelectedNode(), form->TreeView()->GetRootNode());
    // "根数" is missing from the third component: not offered.
    EXPECT_EQ(Rows(form->HorProvider()), (QStringList{QStringLiteral("预留长度(m)=?"), QStringLiteral("导线型号=BV")}));
    EXPECT_TRUE(form->pnlVer->isHidden()) << "only horizontal components";
    EXPECT_FALSE(form->pnlHor->isHidden());

    EXPECT_EQ(Type(form->HorProvider(), QStringLiteral("预留长度"), QStringLiteral("7")), 0);
    EXPECT_EQ(Rows(form->HorProvider()).value(0), QStringLiteral("预留长度(m)=7"));
    EXPECT_EQ(Expr(first, QStringLiteral("预留长度")), QStringLiteral("0")) << "nothing written before 确定";
    // Marks the project as not calculated. Without this step the later check could pass on an old
    // calculation instead of the one started by OK.
    Project->Notify(nullptr, upMsg);
    ASSERT_FALSE(Project->Calced());
    QTest::mouseClick(form->btnOK, Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(form->FHasModifiedParam);
    EXPECT_TRUE(Project->Calced()) << "the project recalculated";
    for (TCaComponent* comp : {first, second, third})
        EXPECT_EQ(Expr(comp, QStringLiteral("预留长度")), QStringLiteral("7"));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
}

TEST_F(BatchDialogsTest, AValueTypedAtAMoreSpecificNodeWinsOverOneTypedAboveIt)
{
    const std::vector<TTemplateParam> params{{QStringLiteral("预留长度"), QStringLiteral("0")}};
    // Both sets share the speciality "电气" but differ in category. A value typed at "配线" therefore
    // reaches only the wire, while one typed at "电气" or "全部" concerns both.
    TCaComponent* wire = Drawn(LayoutSet(QStringLiteral("线A"), QStringLiteral("配线"), params), 0);
    TCaComponent* pipe = Drawn(LayoutSet(QStringLiteral("管A"), QStringLiteral("配管"), params), 20);
    auto form = OpenEditor();
    struct TStep {
        const char* Node;
        TCaComponentNodeType Type;
        const char* Value;
        const char* Wire;
        const char* Pipe;
        const char* Shown;
    };
    // The wire takes 3 from its category. The 8 typed at the speciality passes it by and reaches
    // the pipe, and 4 at the category replaces the wire's own 3. The 9 at the root changes
    // neither, though the row shows it, because both already have a change from a deeper level.
    const TStep steps[] = {
        {"配线", ntCategory, "3", "3", "0", "3"},
        // The speciality's row is not locked (the pipe has no change); only the pipe follows.
        {"电气", ntSpec, "8", "3", "8", "8"},
        {"配线", ntCategory, "4", "4", "8", "4"},
        {"全部", ntAll, "9", "4", "8", "9"},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Node);
        Choose(*form, QString::fromUtf8(step.Node), step.Type);
        ASSERT_EQ(Type(form->HorProvider(), QStringLiteral("预留长度"), QString::fromUtf8(step.Value)), 0);
        EXPECT_EQ(Rows(form->HorProvider()), QStringList{QStringLiteral("预留长度(m)=") + QString::fromUtf8(step.Shown)});
        EXPECT_EQ(Pending(*form, wire), QString::fromUtf8(step.Wire));
        EXPECT_EQ(Pending(*form, pipe), QString::fromUtf8(step.Pipe));
    }
    // Both have a change of a more specific level now: the root's row is locked.
    Choose(*form, QStringLiteral("全部"), ntAll);
    // The lock appears when every component under the chosen node has a change from a deeper
    // level. The grid then refuses to edit the cell. TitleRows() is the raw index of the first row
    // below the titles, here the only parameter.
    EXPECT_TRUE(form->HorSameList()->GetRow(0)->GetLocked());
    EXPECT_FALSE(form->zqgHorSameParam->GetCellCanEdit(2, form->zqgHorSameParam->TitleRows()));
    // The same value twice keeps one change with the first old expression.
    Choose(*form, QStringLiteral("配线"), ntCategory);
    // At its own category the wire has no deeper change, so the same parameter can be edited again
    // here.
    EXPECT_TRUE(form->zqgHorSameParam->GetCellCanEdit(2, form->zqgHorSameParam->TitleRows()));
    ASSERT_EQ(Type(form->HorProvider(), QStringLiteral("预留长度"), QStringLiteral("4")), 0);
    // One change is held for each pair of component and code, so the wire's 3, 4 and 4 leave a
    // single entry beside the pipe's. Its old expression is still the 0 from before the first
    // edit.
    EXPECT_EQ(form->ModifyTable()->Count(), 2);
    EXPECT_EQ(form->ModifyTable()->FindItem(wire, QStringLiteral("预留长度"))->FOldExpr, QStringLiteral("0"));
    form->actOKExecute();
    EXPECT_EQ(Expr(wire, QStringLiteral("预留长度")), QStringLiteral("4"));
    EXPECT_EQ(Expr(pipe, QStringLiteral("预留长度")), QStringLiteral("8"));
}

TEST_F(BatchDialogsTest, ValuesThatFailTheirChecksAreRefusedWithTheirMessages)
{
    TCaComponent* comp = Drawn(LayoutSet(QStringLiteral("线A"), QStringLiteral("配线"),
                                         {{QStringLiteral("预留长度"), QStringLiteral("0")}, {QStringLiteral("根数"), QStringLiteral("2"), QString()},
                                          {QStringLiteral("间距"), QStringLiteral("1"), QString()}}),
                               0);
    auto form = OpenEditor();
    // A null Message marks an accepted case, and Stored then holds the expected pending text. In a
    // refused case Stored is not read.
    struct TCase {
        const char* Code;
        const char* Value;
        const char* Message;
        const char* Stored;
    };
    // For each code the refused values stand before the accepted one, because a refusal is checked
    // by finding no pending change, and an earlier accepted value would leave one. Note that "
    // 2.50 " is stored as "2.5", so blanks and the trailing zero are dropped.
    const TCase cases[] = {
        {"预留长度", "abc", "格式输入错误，请重新输入！", nullptr},
        {"根数", "0", "根数要是整数且大于0!", nullptr},
        {"间距", "x", "间距要是数字!", nullptr},
        {"间距", "-1", "间距要是大于零的数!", nullptr},
        {"间距", " 2.50 ", nullptr, "2.5"},
        {"根数", "3", nullptr, "3"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Code) + "=" + c.Value);
        // The messages are compared as a whole list, so those of the previous case must be gone.
        Messages.clear();
        const int result = Type(form->HorProvider(), QString::fromUtf8(c.Code), QString::fromUtf8(c.Value));
        const TCaBatchModifyItem* change = form->ModifyTable()->FindItem(comp, QString::fromUtf8(c.Code));
        if (c.Message) {
            EXPECT_NE(result, 0);
            EXPECT_EQ(Messages, QStringList{QString::fromUtf8(c.Message)});
            EXPECT_EQ(change, nullptr);
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(Messages.isEmpty());
            ASSERT_NE(change, nullptr);
            EXPECT_EQ(change->FNewExpr, QString::fromUtf8(c.Stored));
        }
    }
}

TEST_F(BatchDialogsTest, TheOverHeightRowIsListedOnlyUnderItsRuleVersion)
{
    Drawn(LayoutSet(QStringLiteral("灯A"), QStringLiteral("灯具"),
                    {{QStringLiteral("安装高度"), QStringLiteral("2800"), QStringLiteral("mm")}, {QStringLiteral("是否超高"), QStringLiteral("否"), QString()}}),
          0);
    // The last entry is the empty version that SetUp sets for the other tests. A new editor is
    // opened for each version after it is set, so each form is built under the version being
    // tested.
    for (const char* version : {"V2.7.0版本及以后", "V2.7.0版本以前", ""}) {
        SCOPED_TRACE(version);
        Project->GetPrjSurvey()->SetPrjType(QString::fromUtf8(version));
        auto form = OpenEditor();
        const bool listed = RowOf(form->HorProvider(), QStringLiteral("是否超高")) >= 0;
        EXPECT_EQ(listed, QString::fromUtf8(version) == QStringLiteral("V2.7.0版本及以后"));
        // The same-parameter list and the provider differ on purpose here: the list holds the row
        // under all three versions, and only the provider leaves it out.
        EXPECT_NE(form->HorSameList()->GetItemByCode(QStringLiteral("是否超高")), nullptr) << "the row is kept, only not listed";
    }
}

TEST_F(BatchDialogsTest, PanelsFollowTheDirectionsOfTheComponents)
{
    const std::vector<TTemplateParam> params{{QStringLiteral("预留长度"), QStringLiteral("0")}};
    // The only template of this set is a vertical one, so the component drawn from it must bring
    // up the vertical panel alone.
    TCaComponentSet* riser = LayoutSet(QStringLiteral("立管"), QStringLiteral("配管"), params, cdVertical);
    Drawn(riser, 0, cdVertical);
    {
        // The inner block destroys this editor before the second one is opened, so only one of
        // them exists at a time.
        auto form = OpenEditor();
        EXPECT_TRUE(form->pnlHor->isHidden());
        EXPECT_FALSE(form->pnlVer->isHidden());
        EXPECT_EQ(Rows(form->VerProvider()), QStringList{QStringLiteral("预留长度(m)=0")});
        ASSERT_EQ(Type(form->VerProvider(), QStringLiteral("预留长度"), QStringLiteral("6")), 0);
        form->actOKExecute();
    }
    // The component is found again through the ID path stored in its shape, so the check reads the
    // value from the project and not from the closed dialog.
    EXPECT_EQ(Expr(dynamic_cast<TCaComponent*>(Project->FindItemByIDPath(static_cast<TCaDigitizerShape*>(Shapes[0])->GetComponentIdPath())),
                   QStringLiteral("预留长度")),
              QStringLiteral("6"));
    // Shapes still holds the riser, so the next editor gets one component of each direction and
    // shows both panels.
    Drawn(LayoutSet(QStringLiteral("线A"), QStringLiteral("配线"), params), 20);
    auto both = OpenEditor();
    EXPECT_FALSE(both->pnlHor->isHidden());
    EXPECT_FALSE(both->pnlVer->isHidden());
    both->grab().save(QStringLiteral("/tmp/h185-batch-param-both.png"));
}

TEST_F(BatchDialogsTest, NoSelectionGivesOnlyTheRootAndEmptyGridsAndOkClosesWithoutChange)
{
    // Without a project InitData reports failure. An empty selection with a project is different:
    // OpenEditor below expects success and gets a tree with only the root.
    EXPECT_FALSE(TfrmBatchModifyParam().InitData(nullptr, {}));
    auto form = OpenEditor();
    QStringList names;
    for (int r = 0; r < form->zqgCompTree->GetProvider()->GetRowCount(); ++r)
        names << dynamic_cast<TCaBaseItem*>(form->zqgCompTree->GetProvider()->GetRowDataObj(r))->GetName();
    EXPECT_EQ(names, QStringList{QStringLiteral("全部")});
    EXPECT_EQ(form->HorProvider()->GetRowCount(), 0);
    EXPECT_EQ(form->VerProvider()->GetRowCount(), 0);
    form->actOKExecute();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_FALSE(form->FHasModifiedParam);

    // Nothing typed: closed with OK and nothing calculated.
    Drawn(LayoutSet(QStringLiteral("线A"), QStringLiteral("配线"), {{QStringLiteral("预留长度"), QStringLiteral("0")}}), 0);
    auto untouched = OpenEditor();
    // The project is marked as not calculated after the editor has opened. It must still be so
    // after OK, which shows that closing without pending changes starts no calculation.
    Project->Notify(nullptr, upMsg);
    QTest::mouseClick(untouched->btnOK, Qt::LeftButton);
    EXPECT_EQ(untouched->result(), QDialog::Accepted);
    EXPECT_FALSE(Project->Calced());
}

TEST_F(BatchDialogsTest, ARefusalAtTheSecondOfThreeComponentsLeavesAllAsTheyWere)
{
    TCaComponentSet* set = LayoutSet(QStringLiteral("线A"), QStringLiteral("配线"),
                                     {{QStringLiteral("预留长度"), QStringLiteral("1")}, {QStringLiteral("导线型号"), QStringLiteral("BV"), QString()}});
    // Braced initialisers are evaluated from left to right, so comps[1] is the one in the middle,
    // with a component before it and one after it.
    QList<TCaComponent*> comps{Drawn(set, 0), Drawn(set, 20), Drawn(set, 40)};
    auto form = OpenEditor();
    ASSERT_EQ(Type(form->HorProvider(), QStringLiteral("预留长度"), QStringLiteral("9")), 0);
    ASSERT_EQ(Type(form->HorProvider(), QStringLiteral("导线型号"), QStringLiteral("YJV")), 0);
    int writes = 0;
    // The exception is raised for the middle component only. By then the first may already hold
    // the new values, so the checks below on all three show that its writes are taken back and
    // that the third gets none.
    form->OnBeforeCompWrite = [&](TCaComponent* AComp) {
        if (AComp == comps[1] && ++writes > 0)
            throw ECaException(QStringLiteral("拒绝写入"));
    };
    form->actOKExecute();
    EXPECT_NE(form->result(), QDialog::Accepted);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Messages, QStringList{QStringLiteral("拒绝写入")});
    for (TCaComponent* comp : comps) {
        EXPECT_EQ(Expr(comp, QStringLiteral("预留长度")), QStringLiteral("1"));
        EXPECT_EQ(Expr(comp, QStringLiteral("导线型号")), QStringLiteral("BV"));
    }
    // Two parameters on three components make six changes. They are kept after the failure so that
    // the user can press OK again without typing anything anew.
    EXPECT_EQ(form->ModifyTable()->Count(), 6) << "the pending changes stay";
    // With the hook gone the same six changes go through, which shows that the failed attempt left
    // the table in a usable state.
    form->OnBeforeCompWrite = nullptr;
    form->actOKExecute();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    for (TCaComponent* comp : comps)
        EXPECT_EQ(Expr(comp, QStringLiteral("导线型号")), QStringLiteral("YJV"));
}

TEST_F(BatchDialogsTest, TheLayingMethodAndTheInstallPositionDeriveThePendingInstallHeight)
{
    // The page lies on a floor 3 m high; the heights are in millimetres.
    auto* floors = dynamic_cast<TCaFloorList*>(dynamic_cast<TCaCompBusiType*>(Project->GetCompTypeList())->GetFloorList());
    auto floor = std::make_unique<TCaFloor>();
    floor->SetFloorName(QStringLiteral("一层"));
    // The floor height is given in metres and the install height in millimetres, so 3 here appears
    // as 3000 in the cases below.
    floor->SetHeight(3);
    // release() gives up the unique_ptr's ownership, and the floor belongs to the list from here
    // on.
    floors->Add(floor.release());
    // The page refers to its floor by name, so this text has to equal the name set above.
    Page()->AddFloor(QStringLiteral("一层"));
    TCaComponentSet* set = LayoutSet(QStringLiteral("线A"), QStringLiteral("配线"),
                                     {{QStringLiteral("敷设方式"), QStringLiteral("WC"), QString()},
                                      {QStringLiteral("安装高度"), QStringLiteral("1000"), QStringLiteral("mm")},
                                      {QStringLiteral("安装部位"), QStringLiteral("其它"), QString()}});
    QList<TCaComponent*> comps{Drawn(set, 0), Drawn(set, 20)};
    // A component gets its floor height through the page it is tied to. The ASSERT below makes
    // sure this chain works, because the derived heights would mean nothing without it.
    for (TCaComponent* comp : comps)
        comp->AddBluePrintIDPath(Page()->GetIDPath());
    ASSERT_EQ(comps[0]->GetFloorHeight(), 3);
    auto form = OpenEditor();
    struct TCase {
        const char* Code;
        const char* Typed;
        const char* Shown;
        const char* Height;
    };
    // The cases build on one another. "CC" gives 3 * 1000 = 3000 and "FC" gives -50, then "吸顶"
    // takes the full 3000 and "吊顶" 500 less, 2500. The closing "其它" leaves that 2500, so changing
    // the order changes the last expectation.
    const TCase cases[] = {
        // A pick carries its description; a code other than "FC" and "FE" takes the floor height.
        {"敷设方式", "CC(暗敷设在屋面或顶板内)", "CC", "3000"},
        {"敷设方式", "FC", "FC", "-50"},
        {"安装部位", "吸顶", "吸顶", "3000"},
        {"安装部位", "吊顶", "吊顶", "2500"},
        // "其它" keeps the height the row shows.
        {"安装部位", "其它", "其它", "2500"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        ASSERT_EQ(Type(form->HorProvider(), QString::fromUtf8(c.Code), QString::fromUtf8(c.Typed)), 0);
        EXPECT_EQ(form->HorSameList()->GetItemExprByCode(QString::fromUtf8(c.Code)), QString::fromUtf8(c.Shown));
        EXPECT_EQ(form->HorSameList()->GetItemExprByCode(QStringLiteral("安装高度")), QString::fromUtf8(c.Height));
        // Only the method or the position was typed, yet each component must also have a pending
        // change for the height. Without it the height on screen would not be written by OK.
        for (TCaComponent* comp : comps)
            EXPECT_EQ(form->ModifyTable()->FindItem(comp, QStringLiteral("安装高度"))->FNewExpr, QString::fromUtf8(c.Height));
    }
    // Applies the last value of each row: "FC" from the second case, "其它" from the last one, and
    // the height that the last position left in place.
    form->actOKExecute();
    for (TCaComponent* comp : comps) {
        EXPECT_EQ(Expr(comp, QStringLiteral("敷设方式")), QStringLiteral("FC"));
        EXPECT_EQ(Expr(comp, QStringLiteral("安装部位")), QStringLiteral("其它"));
        EXPECT_EQ(Expr(comp, QStringLiteral("安装高度")), QStringLiteral("2500"));
    }
}

TEST_F(BatchDialogsTest, AValueTheParameterItselfRefusesUndoesTheWholeApply)
{
    // The same code is a text for the first and third components, a number for the second,
    // whose own checks refuse a number that long.
    TCaComponentSet* texts = LayoutSet(QStringLiteral("线A"), QStringLiteral("配线"), {{QStringLiteral("规格"), QStringLiteral("a"), QString()}});
    TCaComponentSet* numbers = LayoutSet(QStringLiteral("线B"), QStringLiteral("配线"), {{QStringLiteral("规格"), QStringLiteral("1")}});
    QList<TCaComponent*> comps{Drawn(texts, 0), Drawn(numbers, 20), Drawn(texts, 40)};
    auto form = OpenEditor();
    const QString tooLong(60, QLatin1Char('9'));
    // The dialog accepts the 60 digits, since none of its own checks on typing objects to them.
    // The refusal comes only when the value is written to the numeric parameter.
    ASSERT_EQ(Type(form->HorProvider(), QStringLiteral("规格"), tooLong), 0);
    form->actOKExecute();
    EXPECT_NE(form->result(), QDialog::Accepted);
    // The parameter reports the length limit itself, and the dialog then adds a message naming the
    // component that failed. The order of the two is part of the check.
    ASSERT_EQ(Messages.size(), 2) << Messages.join(u'|').toStdString();
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("数值长度不可超过"))) << Messages[0].toStdString();
    EXPECT_TRUE(Messages[1].contains(QStringLiteral("线B"))) << Messages[1].toStdString();
    // The first component is a text that could take the long value, so finding "a" here means that
    // the whole apply is undone and not just the refused write.
    EXPECT_EQ(Expr(comps[0], QStringLiteral("规格")), QStringLiteral("a"));
    EXPECT_EQ(Expr(comps[1], QStringLiteral("规格")), QStringLiteral("1"));
    EXPECT_EQ(Expr(comps[2], QStringLiteral("规格")), QStringLiteral("a"));
}

// --- The batch system-number dialog -----------------------------------------------------------------

class BatchLoopTest : public BatchDialogsTest {
protected:
    void SetUp() override
    {
        BatchDialogsTest::SetUp();
        Specs = dynamic_cast<TCaCompBusiType*>(Project->GetCompTypeList())->GetCompSpecListObj();
        // A speciality is added only when it is missing, so none appears twice. AddLoop depends on
        // this, as it uses the speciality it looks up without a null check.
        for (const char* spec : {"电气", "其它"})
            if (!Specs->GetItemByCode(QString::fromUtf8(spec)))
                Specs->AddItem(QString::fromUtf8(spec));
    }
    TCaLoop* AddLoop(const QString& ASpec, const QString& ACode)
    {
        auto* loops = dynamic_cast<TCaLoopList*>(Specs->GetItemByCode(ASpec)->Looplist());
        const int at = loops->AddLoop(ACode);
        return loops->GetLoop(at);
    }
    TCaComponent* Cable(TCaComponentSet* ASet, double X, TCaLoop* ALoop)
    {
        TCaComponent* comp = Drawn(ASet, X);
        // The path is set before AddToLoop, which gets no loop as an argument and so has to rely
        // on the path stored in the component.
        comp->SetLoopIDPath(ALoop->GetIDPath());
        comp->AddToLoop(false);
        // Drawn has just appended the shape, so it is the last one. The mark matters because this
        // dialog is given the page and not the Shapes list.
        static_cast<TCaDigitizerShape*>(Shapes.back())->SetSelected(true);
        return comp;
    }
    std::unique_ptr<TfrmBathLoop> OpenLoops()
    {
        auto form = std::make_unique<TfrmBathLoop>();
        form->InitData(Page());
        form->show();
        return form;
    }
    static TBaseViewItem* Listed(TfrmBathLoop& AForm, const QString& AName)
    {
        // Only rows now on show are searched, so a row inside a collapsed branch gives null just
        // like an unknown name.
        for (int r = 0; r < AForm.Provider()->GetRowCount(); ++r)
            if (auto* row = dynamic_cast<TBaseViewItem*>(AForm.Provider()->GetRowDataObj(r)); row && row->GetName() == AName)
                return row;
        return nullptr;
    }
    static int ListedRow(TfrmBathLoop& AForm, const TBaseViewItem* ARow)
    {
        for (int r = 0; r < AForm.Provider()->GetRowCount(); ++r)
            if (AForm.Provider()->GetRowDataObj(r) == ARow)
                return r;
        return -1;
    }
    static void Tick(TfrmBathLoop& AForm, TBaseViewItem* ARow, bool AOn)
    {
        // The tick is an edit of the "selected" column with "是" or "否", the same way in which a
        // value is typed. The row must be listed, or its index would be -1.
        ASSERT_EQ(AForm.Provider()->SetEditText(ListedRow(AForm, ARow), QStringLiteral("selected"), AOn ? QStringLiteral("是") : QStringLiteral("否")), 0);
    }
    static void ChooseNumber(TfrmBathLoop& AForm, const QString& ASpec, const QString& ANumber)
    {
        // The speciality is set first, because the number is looked up in what the second box
        // holds at that moment. A text that is not found gives index -1, which leaves the box
        // without a choice.
        AForm.cbb21->setCurrentIndex(AForm.cbb21->findText(ASpec));
        AForm.cbb2->setCurrentIndex(AForm.cbb2->findText(ANumber));
    }
    static QStringList Members(const TCaLoop* ALoop)
    {
        QStringList names;
        // Names come in the loop's own order, which depends on when each component joined. Callers
        // with more than one member sort the result before comparing.
        for (int i = 0; i < ALoop->CompCount(); ++i)
            names << dynamic_cast<TCaBaseItem*>(ALoop->GetComp(i))->GetName();
        return names;
    }

    TCaCompSpecList* Specs = nullptr;
};

TEST_F(BatchLoopTest, WithoutSelectionNothingIsListedApplyAsksForATickAndOkClosesUnchanged)
{
    AddLoop(QStringLiteral("电气"), QStringLiteral("WL1"));
    auto form = OpenLoops();
    EXPECT_EQ(form->Provider()->GetRowCount(), 0);
    EXPECT_FALSE(form->btnApp->isEnabled());
    // Called directly because the button is disabled while nothing is ticked. The method makes its
    // own check and asks for a tick instead of failing.
    form->ApplyNewLoop();
    EXPECT_EQ(Messages, QStringList{QStringLiteral("请勾选需要修改的系统编号的构件！")});
    QTest::mouseClick(form->btn1, Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(BatchLoopTest, QuickSelectionAndCategoryTicksCheckComponentsOnly)
{
    TCaLoop* wl1 = AddLoop(QStringLiteral("电气"), QStringLiteral("WL1"));
    TCaComponentSet* wire = LayoutSet(QStringLiteral("WL线"), QStringLiteral("配线"), {{QStringLiteral("预留长度"), QStringLiteral("0")}});
    TCaComponentSet* pipe = LayoutSet(QStringLiteral("SC管"), QStringLiteral("配管"), {{QStringLiteral("预留长度"), QStringLiteral("0")}});
    Cable(wire, 0, wl1);
    Cable(pipe, 20, wl1);
    auto form = OpenLoops();
    EXPECT_EQ(form->LoopList(), QStringList{QStringLiteral("电气/WL1")});
    form->grab().save(QStringLiteral("/tmp/h185-batch-loop.png"));
    TBaseViewItem* root = form->RootRow();
    ASSERT_EQ(root->Count(), 2);
    // Unticking the root clears the components below it as well, which is why the apply button
    // goes grey.
    Tick(*form, root, false);
    EXPECT_FALSE(form->btnApp->isEnabled());
    form->QuickSelectByKind(1);
    QStringList checked;
    for (int r = 0; r < form->Provider()->GetRowCount(); ++r) {
        auto* row = dynamic_cast<TBaseViewItem*>(form->Provider()->GetRowDataObj(r));
        checked << row->GetName() + QLatin1Char(':') + (row->GetSelected() ? QLatin1Char('1') : QLatin1Char('0'));
    }
    // After a quick selection the root and the components carry the mark, but the category and
    // class rows between them do not.
    EXPECT_EQ(checked, (QStringList{QStringLiteral("全部:1"), QStringLiteral("配线:0"), QStringLiteral("配线类:0"), QStringLiteral("WL线:1"),
                                    QStringLiteral("配管:0"), QStringLiteral("配管类:0"), QStringLiteral("SC管:1")}));
    // Both sets are drawn as lines, so kind 2 finds nothing and clears the earlier ticks, while
    // kinds 1 and 3 each take both.
    form->QuickSelectByKind(2);
    EXPECT_TRUE(form->GetCheckedCompList().isEmpty()) << "line components only";
    EXPECT_FALSE(form->btnApp->isEnabled());
    form->QuickSelectByKind(3);
    EXPECT_EQ(form->GetCheckedCompList().size(), 2);
    Tick(*form, root, false);
    // Ticking a class or category row passes the tick to the components below it, and the row
    // itself stays unmarked. The second tick, one level higher, must not undo the first.
    Tick(*form, Listed(*form, QStringLiteral("配线类")), true);
    Tick(*form, Listed(*form, QStringLiteral("配线")), true);
    EXPECT_FALSE(Listed(*form, QStringLiteral("配线类"))->GetSelected());
    EXPECT_TRUE(Listed(*form, QStringLiteral("WL线"))->GetSelected());
    EXPECT_FALSE(Listed(*form, QStringLiteral("SC管"))->GetSelected());
    EXPECT_TRUE(form->btnApp->isEnabled());
}

TEST_F(BatchLoopTest, ApplyMovesTheTickedComponentsAndTheirLikeNamedRisersOnly)
{
    TCaLoop* wl1 = AddLoop(QStringLiteral("电气"), QStringLiteral("WL1"));
    TCaLoop* wl2 = AddLoop(QStringLiteral("电气"), QStringLiteral("WL2"));
    TCaComponentSet* wire = LayoutSet(QStringLiteral("WL线"), QStringLiteral("配线"), {{QStringLiteral("预留长度"), QStringLiteral("0")}});
    TCaComponentSet* pipe = LayoutSet(QStringLiteral("SC管"), QStringLiteral("配管"), {{QStringLiteral("预留长度"), QStringLiteral("0")}});
    // The blanks around the name are deliberate: this riser equals the cable's name only after
    // trimming. The other one, "WL线2", merely begins with it and must not follow.
    TCaComponentSet* sameName = LayoutSet(QStringLiteral(" WL线 "), QStringLiteral("立管"), {{QStringLiteral("预留长度"), QStringLiteral("0")}}, cdVertical);
    TCaComponentSet* otherName = LayoutSet(QStringLiteral("WL线2"), QStringLiteral("立管"), {{QStringLiteral("预留长度"), QStringLiteral("0")}}, cdVertical);
    TCaComponent* cable = Cable(wire, 0, wl1);
    TCaComponent* conduit = Cable(pipe, 20, wl1);
    // The risers are placed but neither drawn nor selected, so they can be moved only through the
    // cable that they are attached to below.
    TCaComponent* follows = Place(sameName, cdVertical);
    TCaComponent* stays = Place(otherName, cdVertical);
    // Both risers start in WL1 and hang on the same cable, so their names are the only thing that
    // can make them fare differently.
    for (TCaComponent* riser : {follows, stays}) {
        riser->SetLoopIDPath(wl1->GetIDPath());
        riser->AddToLoop(false);
        cable->AddVerticalSubComp(riser->GetIDPath());
    }
    auto form = OpenLoops();
    Tick(*form, form->RootRow(), false);
    Tick(*form, Listed(*form, QStringLiteral("配线类")), true);
    ChooseNumber(*form, QStringLiteral("电气"), QStringLiteral("电气/WL2"));

    // Declined at the question: nothing changes and the ticks stay.
    Answer = mrCancel;
    form->ApplyNewLoop();
    EXPECT_EQ(Messages, QStringList{QStringLiteral("选择构件的系统编号将被设置为：电气/WL2 ,是否继续操作?")});
    EXPECT_EQ(cable->GetLoopIDPath(), wl1->GetIDPath());
    EXPECT_TRUE(Listed(*form, QStringLiteral("WL线"))->GetSelected());

    // A raise at the second component puts everything back.
    Tick(*form, form->RootRow(), true);
    Answer = mrOk;
    Messages.clear();
    form->OnBeforeCompWrite = [conduit](TCaComponent* AComp) {
        if (AComp == conduit)
            throw ECaException(QStringLiteral("写入失败"));
    };
    ChooseNumber(*form, QStringLiteral("电气"), QStringLiteral("电气/WL2"));
    form->ApplyNewLoop();
    // The confirmation question is recorded in the same list, so the check looks for the text
    // instead of comparing the whole list.
    EXPECT_TRUE(Messages.contains(QStringLiteral("写入失败")));
    for (TCaComponent* comp : {cable, conduit, follows, stays})
        EXPECT_EQ(comp->GetLoopIDPath(), wl1->GetIDPath()) << comp->GetName().toStdString();
    // The paths alone are not enough: each component must also be back among the members of WL1.
    // Sorting is needed because putting a component back may change its position.
    QStringList members = Members(wl1);
    members.sort();
    EXPECT_EQ(members, (QStringList{QStringLiteral(" WL线 "), QStringLiteral("SC管"), QStringLiteral("WL线"), QStringLiteral("WL线2")}));
    form->OnBeforeCompWrite = nullptr;

    // The category's components move, with the riser of the same trimmed name.
    Tick(*form, form->RootRow(), false);
    Tick(*form, Listed(*form, QStringLiteral("配线类")), true);
    ChooseNumber(*form, QStringLiteral("电气"), QStringLiteral("电气/WL2"));
    Messages.clear();
    form->ApplyNewLoop();
    EXPECT_EQ(cable->GetLoopIDPath(), wl2->GetIDPath());
    EXPECT_EQ(follows->GetLoopIDPath(), wl2->GetIDPath());
    EXPECT_EQ(stays->GetLoopIDPath(), wl1->GetIDPath());
    EXPECT_EQ(conduit->GetLoopIDPath(), wl1->GetIDPath());
    // Both sides of the move are checked: the cable and its riser have joined WL2, and further
    // down the cable's name must be gone from WL1.
    members = Members(wl2);
    members.sort();
    EXPECT_EQ(members, (QStringList{QStringLiteral(" WL线 "), QStringLiteral("WL线")}));
    EXPECT_FALSE(Members(wl1).contains(QStringLiteral("WL线")));
    // The dialog stays, unticked, with the new speciality back at "全部".
    EXPECT_TRUE(form->isVisible());
    // The ticks are cleared after a successful apply, so pressing the button again cannot move the
    // same components by accident.
    EXPECT_TRUE(form->GetCheckedCompList().isEmpty());
    EXPECT_FALSE(form->btnApp->isEnabled());
    EXPECT_EQ(form->cbb21->currentText(), QStringLiteral("全部"));
    EXPECT_EQ(form->RzMBQuickSelect->text(), QStringLiteral("全部构件"));
    EXPECT_EQ(Listed(*form, QStringLiteral("WL线"))->GetLoop(), QStringLiteral("电气/WL2"));
}

TEST_F(BatchLoopTest, ACollapsedBranchIsNotChangedAndAnUnlistedNumberClosesUnchanged)
{
    TCaLoop* wl1 = AddLoop(QStringLiteral("电气"), QStringLiteral("WL1"));
    TCaLoop* wl2 = AddLoop(QStringLiteral("电气"), QStringLiteral("WL2"));
    TCaComponentSet* wire = LayoutSet(QStringLiteral("WL线"), QStringLiteral("配线"), {{QStringLiteral("预留长度"), QStringLiteral("0")}});
    TCaComponentSet* pipe = LayoutSet(QStringLiteral("SC管"), QStringLiteral("配管"), {{QStringLiteral("预留长度"), QStringLiteral("0")}});
    TCaComponent* cable = Cable(wire, 0, wl1);
    TCaComponent* conduit = Cable(pipe, 20, wl1);
    auto form = OpenLoops();
    // Collapses the branch, so the conduit is no longer listed. Nothing is ticked by hand in this
    // test, so the cable moves because the dialog opens with its components ticked.
    ASSERT_EQ(form->Provider()->SetExpanded(ListedRow(*form, Listed(*form, QStringLiteral("配管类"))), -1), 0);
    EXPECT_EQ(Listed(*form, QStringLiteral("SC管")), nullptr);
    ChooseNumber(*form, QStringLiteral("电气"), QStringLiteral("电气/WL2"));
    form->ApplyNewLoopAndClose();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(cable->GetLoopIDPath(), wl2->GetIDPath());
    // The conduit was selected on the page like the cable, but apply works on listed rows, so a
    // hidden one keeps its number.
    EXPECT_EQ(conduit->GetLoopIDPath(), wl1->GetIDPath());

    auto again = OpenLoops();
    // The box is made editable to hold a text that is not among its items. "电气/WL9" belongs to no
    // loop, so the dialog closes as accepted and the conduit stays in WL1.
    again->cbb2->setEditable(true);
    again->cbb2->setEditText(QStringLiteral("电气/WL9"));
    again->ApplyNewLoopAndClose();
    EXPECT_EQ(again->result(), QDialog::Accepted);
    EXPECT_EQ(conduit->GetLoopIDPath(), wl1->GetIDPath());
    auto empty = OpenLoops();
    // Earlier messages are dropped so that only the complaint about the empty number is compared.
    // Unlike an unlisted number, an empty one keeps the dialog open.
    Messages.clear();
    empty->ApplyNewLoopAndClose();
    EXPECT_EQ(Messages, QStringList{QStringLiteral("新系统编号不能为空！")});
    EXPECT_TRUE(empty->isVisible());
}

TEST_F(BatchLoopTest, SpecialitiesFallingBackToOtherListItsNumbersOnce)
{
    AddLoop(QStringLiteral("其它"), QStringLiteral("X1"));
    AddLoop(QStringLiteral("电气"), QStringLiteral("WL1"));
    // The library's two specialities have no system numbers in the project: both fall back.
    TCaComponentStore library;
    for (const char* spec : {"给排水", "消防"})
        library.GetCompTypeList()->GetCompSpecListObj()->AddItem(QString::fromUtf8(spec));
    SetCurSysCompStore(&library);
    auto form = OpenLoops();
    SetCurSysCompStore(nullptr);
    // "给排水" and "消防" both lead to "其它", so X1 would be listed twice without a check for
    // duplicates. The list of ID paths has the same two entries, so names and paths agree in
    // number.
    EXPECT_EQ(form->LoopList(), (QStringList{QStringLiteral("其它/X1"), QStringLiteral("电气/WL1")}))
        << form->LoopList().join(u'|').toStdString();
    EXPECT_EQ(form->LoopIDPathList().size(), 2);
    // The library's specialities come first in this box, and "全部" stands at the end.
    EXPECT_EQ(form->cbb11->itemText(0), QStringLiteral("给排水"));
    EXPECT_EQ(form->cbb11->itemText(form->cbb11->count() - 1), QStringLiteral("全部"));
}

TEST_F(BatchLoopTest, DropDownsAreAsWideAsTheirWidestItemAndNeverNarrowerThanTheBox)
{
    AddLoop(QStringLiteral("电气"), QStringLiteral("WL1"));
    // One name far longer than the other makes the widest item exceed the box where it is offered.
    // Boxes with short items test the other limit, the width of the box itself.
    AddLoop(QStringLiteral("电气"), QStringLiteral("一个很长很长很长很长很长很长很长很长很长很长很长很长的系统编号"));
    auto form = OpenLoops();
    for (QComboBox* box : {form->cbb1, form->cbb2, form->cbb11, form->cbb21}) {
        SCOPED_TRACE(box->objectName().toStdString());
        int widest = 0;
        for (int i = 0; i < box->count(); ++i)
            widest = std::max(widest, box->fontMetrics().horizontalAdvance(box->itemText(i)));
        box->showPopup();
        // The width is read while the list is open. It must leave 30 pixels beyond the widest
        // text, so a text 200 wide needs at least 230.
        EXPECT_GE(box->view()->minimumWidth(), widest + 30);
        EXPECT_GE(box->view()->minimumWidth(), box->width());
        box->hidePopup();
    }
}

} // namespace
