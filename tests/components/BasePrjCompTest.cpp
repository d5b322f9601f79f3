// The base project component: laying, trench, install height, default quantity, parasitic
// hosts, parameter-backed properties, the storage folder and the input parameters of a type.
#include "../expressions/TemplateParamDoubles.h"
#include "BaseComponentSupport.h"

namespace {
// An owner outside any project that keeps files in a folder.
class TFolderOwner : public TCaBaseItem, public ICaLoadSavePath {
    CA_CLASS(TFolderOwner, TCaBaseItem)
public:
    // Hands out whatever the test put into Folder, so two owners can be told apart by their paths.
    QString GetLoadSavePath() override { return Folder; }
    QString Folder;
};
} // namespace

TEST_F(BaseComponentTest, ExposedLayingAndTrenchExpressions)
{
    // An empty own value falls back to the parent's. A mode of CE or ACE counts as exposed, unless
    // the material is 金属软管; lower-case ce does not match. Only a vertical component that is not
    // exposed gets the trench formula, and the others get 0.
    struct TCase {
        const char* Name;
        const char* OwnLayMode;      // nullptr: no parameter
        const char* OwnMaterial;
        const char* ParentLayMode;
        const char* ParentMaterial;
        TCaCompDirection Direction;
        bool OwnPipeLength;
        bool OutLay;
        const char* Trench;
    } cases[] = {
        {"open", "CE", "", "", "", cdVertical, true, true, "0"},
        {"concealed", "SC", "", "", "", cdVertical, true, false, "[管线长度]*1.2^([根数]-1)"},
        {"hose", "CE", "金属软管", "", "", cdVertical, true, false, "[管线长度]*1.2^([根数]-1)"},
        {"parent's mode", "", "", "ACE", "", cdVertical, false, true, "0"},
        {"parent's hose", "", "", "ACE", "金属软管", cdVertical, false, false, "[父构件!管线长度]*1.2^([根数]-1)"},
        {"horizontal", "SC", "", "", "", cdHorizontal, false, false, "0"},
        {"lower case", "ce", "", "", "", cdSlant, false, false, "0"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCaBasePrjComp* parent = AddComp(FList, QString::fromUtf8(c.Name));
        AddParam(parent, QStringLiteral("敷设方式"), QString::fromUtf8(c.ParentLayMode), ptText);
        AddParam(parent, QStringLiteral("导管材质"), QString::fromUtf8(c.ParentMaterial), ptText);
        TCaBasePrjComp* sub = AddComp(parent, QStringLiteral("立管"));
        AddParam(sub, QStringLiteral("敷设方式"), QString::fromUtf8(c.OwnLayMode), ptText);
        AddParam(sub, QStringLiteral("导管材质"), QString::fromUtf8(c.OwnMaterial), ptText);
        // The starting value 9 occurs in no expected result, so even an expected 0 proves that the
        // expression was rewritten.
        AddParam(sub, QStringLiteral("刨沟槽工程量"), QStringLiteral("9"));
        // Without a pipe length of its own, the component's trench formula has to take the length
        // from the parent, as in the parent's hose case.
        if (c.OwnPipeLength)
            AddParam(sub, QStringLiteral("管线长度"), QStringLiteral("1"));
        sub->SetCompDirect(c.Direction);
        ASSERT_EQ(parent->Calc(), 0);
        EXPECT_EQ(sub->GetIsOutLay(), c.OutLay);
        // Called on the parent but checked on the sub-component, so the reset has to travel down
        // the tree.
        parent->NotifyResetTrenchesExpr();
        EXPECT_EQ(sub->GetParamList()->GetParamExprByCode(QStringLiteral("刨沟槽工程量")), QString::fromUtf8(c.Trench));
    }
    // With neither owner nor parameters there is no laying mode to find, and the answer is false.
    TCaBasePrjComp bare;
    EXPECT_FALSE(bare.GetIsOutLay());
}

TEST_F(BaseComponentTest, InstallHeightFromTheCurrentFloor)
{
    TTestFloor floor;
    TTestPage page;
    TTestPageList pages;
    // The project's table keeps only a pointer to this local list. The entry is removed at the end
    // of the test, because the list is destroyed before TearDown releases the project.
    FPrj->FLists.insert(QStringLiteral("BluePrintList"), &pages);
    // The floor height is multiplied by 1000, and 吊顶 takes off another 500: 3.2505 becomes 3250.5
    // and then 2750.5. 吸顶 uses the full height, so 2.85 gives 2850. Another position, or no
    // current page, leaves the original 1200.
    struct TCase {
        const char* Position;
        double FloorHeight;
        bool HasPage;
        const char* Expected;
    } cases[] = {
        {"吊顶", 3, true, "2500"},
        {"吸顶", 3, true, "3000"},
        {"吸顶", 2.85, true, "2850"},
        {"吊顶", 3.2505, true, "2750.5"},
        {"墙面", 3, true, "1200"},
        {"吸顶", 3, false, "1200"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Position);
        floor.Height = c.FloorHeight;
        page.Floor = &floor;
        pages.Current = c.HasPage ? &page : nullptr;
        // A new component for each case, so that 1200 is the starting height every time and no
        // earlier result carries over.
        TCaBasePrjComp* comp = AddComp(FList, QStringLiteral("灯"));
        AddParam(comp, QStringLiteral("安装高度"), QStringLiteral("1200"), ptText);
        comp->NotifyUpdateInstallPosHeight(QString::fromUtf8(c.Position));
        EXPECT_EQ(comp->GetInstallHeight(), QString::fromUtf8(c.Expected));
    }
    FPrj->FLists.remove(QStringLiteral("BluePrintList"));
}

TEST_F(BaseComponentTest, DefaultQuantityByDigitizerType)
{
    // 线 and 面 divide their source by the conversion factor and fall back to m and m2 when the
    // source has no unit; a given unit such as mm wins. 线段 uses the plain source and takes over
    // even an empty unit. With no usable source the expression is 1 and the unit 个.
    struct TCase {
        const char* Type;
        const char* Source;          // nullptr: no source parameter
        const char* SourceUnit;
        const char* Expr;
        const char* Unit;
    } cases[] = {
        {"点", "顶点数", "个", "[顶点数]", "个"},
        {"线", "总线长", "", "[总线长]/[单位换算系数]", "m"},
        {"线", "总线长", "mm", "[总线长]/[单位换算系数]", "mm"},
        {"线段", "总线长", "", "[总线长]", ""},
        {"面", "面积", "", "[面积]/[单位换算系数]", "m2"},
        {"便签", "面积", "张", "[便签]", "张"},
        {"便签", nullptr, "", "1", "个"},
        {"无", "面积", "", "1", "个"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Type);
        TCaBasePrjComp* comp = AddComp(FList, QStringLiteral("A"));
        AddParam(comp, QStringLiteral("数字化类型"), QString::fromUtf8(c.Type), ptText);
        // The quantity starts as 1 with unit 个, so the m, mm, m2 and empty units in the table show
        // that the unit is replaced together with the expression.
        AddParam(comp, QStringLiteral("工程量"), QStringLiteral("1"))->SetUnits(QStringLiteral("个"));
        if (c.Source)
            AddParam(comp, QString::fromUtf8(c.Source), QStringLiteral("2"))->SetUnits(QString::fromUtf8(c.SourceUnit));
        comp->SetDefaultParamQty();
        EXPECT_EQ(comp->GetParamList()->GetParamExprByCode(QStringLiteral("工程量")), QString::fromUtf8(c.Expr));
        EXPECT_EQ(comp->GetParamList()->GetParamUnitByCode(QStringLiteral("工程量")), QString::fromUtf8(c.Unit));
    }
}

TEST_F(BaseComponentTest, ParameterBackedPropertiesAndColour)
{
    TCaBasePrjComp* comp = AddComp(FList, QStringLiteral("A"));
    EXPECT_EQ(comp->GetDescription(), QString());
    // The properties are stored in parameters with these codes, so the parameters have to exist
    // before the setters are called. Until then the description reads as empty.
    for (const char* code : {"描述", "说明", "规格型号", "安装部位", "图形颜色"})
        AddParam(comp, QString::fromUtf8(code), QString(), ptText);
    comp->SetDescription(QStringLiteral("d"));
    comp->SetNotes(QStringLiteral("n"));
    comp->SetCompModel(QStringLiteral("m"));
    comp->SetInstallPosition(QStringLiteral("墙面"));
    EXPECT_EQ(comp->GetParamList()->GetParamExprByCode(QStringLiteral("描述")), QStringLiteral("d"));
    EXPECT_EQ(comp->GetParamList()->GetParamExprByCode(QStringLiteral("说明")), QStringLiteral("n"));
    EXPECT_EQ(comp->GetCompModel(), QStringLiteral("m"));
    EXPECT_EQ(comp->GetInstallPosition(), QStringLiteral("墙面"));

    // Only the low 32 bits of the number count: 4294967551 is 2^32 + 255 and gives 255, while
    // 4294967295 has all 32 bits set and reads as -1. Text that is no number gives 0.
    struct TCase {
        const char* Text;
        qint32 Colour;
    } cases[] = {{"255", 255}, {"4294967551", 255}, {"4294967295", -1}, {"-1", -1}, {"红", 0}, {"", 0}};
    for (const TCase& c : cases) {
        comp->GetParamList()->SetParamExpr(QStringLiteral("图形颜色"), QString::fromUtf8(c.Text));
        EXPECT_EQ(comp->GetDigitizerColor(), c.Colour) << c.Text;
    }
    // The colour is stored as decimal text, so 0x00FF00 becomes 65280.
    comp->SetDigitizerColor(0x00FF00);
    EXPECT_EQ(comp->GetParamList()->GetParamExprByCode(QStringLiteral("图形颜色")), QStringLiteral("65280"));
    QVariant v;
    // GetProp returns 0 on success and delivers the value through v, so v is checked only after
    // the return code.
    ASSERT_EQ(comp->GetProp(QStringLiteral("DigitizerColor"), v), 0);
    EXPECT_EQ(v.toInt(), 0x00FF00);
}

TEST_F(BaseComponentTest, StorageFolderIsFoundOnceAndKept)
{
    TCaBasePrjComp* inProject = AddComp(FList, QStringLiteral("A"));
    // Inside a project the folder is the project path followed by the component library folder.
    EXPECT_EQ(inProject->GetLoadSavePath(), FPrj->GetPrjPath() + QStringLiteral("构件库/"));

    TFolderOwner first, second;
    first.Folder = QStringLiteral("/lib/first/");
    second.Folder = QStringLiteral("/lib/second/");
    TTestItemList middle;
    middle.SetOwner(&first);
    TCaBasePrjComp free;
    free.SetOwner(&middle);   // a plain item passes the walk on
    EXPECT_EQ(free.GetLoadSavePath(), QStringLiteral("/lib/first/"));
    // The path was already found through the first owner, so the new owner no longer changes it.
    free.SetOwner(&second);
    EXPECT_EQ(free.GetLoadSavePath(), QStringLiteral("/lib/first/"));

    TCaBasePrjComp none;
    // An empty result is not kept: once an owner with a folder is set, the next call searches
    // again and finds it.
    EXPECT_EQ(none.GetLoadSavePath(), QString());
    none.SetOwner(&second);
    EXPECT_EQ(none.GetLoadSavePath(), QStringLiteral("/lib/second/"));
    free.SetOwner(nullptr);
    none.SetOwner(nullptr);
}

TEST_F(BaseComponentTest, ParasiticHostsAndTheirUpgrade)
{
    class TSpecComp : public TCaBasePrjComp {
    public:
        QString GetCompSpec() const override { return Spec; }
        QString GetCompCategory() const override { return Category; }
        QString Spec, Category;
    };
    TSpecComp valve;
    valve.Spec = QStringLiteral("给排水");
    valve.Category = QStringLiteral("阀门法兰");
    valve.SetIsParasitic(true);
    // An old host pair that the upgrade has to replace; it no longer appears in the list checked
    // below.
    valve.ReadHostCategoryList(TCaSAXAttributes{{QStringLiteral("HSC"), QStringLiteral("电气,桥架,1")}});
    valve.UpgradeFor3_0_0();
    // The list is flat, with specialty and category in turn, so these four strings are two hosts.
    EXPECT_EQ(valve.GetHostCategoryList(), (QStringList{"给排水", "给排水、采暖管道", "给排水", "燃气管道"}));

    TSpecComp pipe;
    pipe.Spec = QStringLiteral("给排水");
    pipe.Category = QStringLiteral("燃气管道");
    // A host must match one of the pairs and also be of the line type; the checks below break one
    // condition at a time.
    AddParam(&pipe, QStringLiteral("数字化类型"), QStringLiteral("线"), ptText);
    EXPECT_TRUE(valve.CanParasitic(&pipe));
    // The trailing space alone makes the category differ, so the comparison is exact and does not
    // trim.
    pipe.Category = QStringLiteral("燃气管道 ");
    EXPECT_FALSE(valve.CanParasitic(&pipe));
    // Restored so that the digitizer type is the only reason left for the refusal that follows.
    pipe.Category = QStringLiteral("燃气管道");
    pipe.GetParamList()->SetParamExpr(QStringLiteral("数字化类型"), QStringLiteral("点"));
    EXPECT_FALSE(valve.CanParasitic(&pipe));
    EXPECT_FALSE(valve.CanParasitic(nullptr));
}

TEST_F(BaseComponentTest, InputParametersFindComponentsByTemplateGUID)
{
    TCaBasePrjComp* comp = AddComp(FList, QStringLiteral("旧"));
    TCaBasePrjComp* wire = AddComp(comp, QStringLiteral("导线"));
    TCaBasePrjComp* other = AddComp(comp, QStringLiteral("管"));
    // Called on the parent only, yet the sub-components get GUIDs too, each different from the
    // parent's. The input below relies on them to find its targets.
    comp->GenerateTemplateGUID();
    EXPECT_FALSE(wire->GetTemplateGUID().isEmpty());
    EXPECT_NE(wire->GetTemplateGUID(), comp->GetTemplateGUID());
    EXPECT_EQ(comp->GetSubCompByTemplateGUID(other->GetTemplateGUID()), other);
    AddParam(comp, QStringLiteral("规格型号"), QStringLiteral("x"), ptText);
    AddParam(wire, QStringLiteral("根数"), QStringLiteral("1"));
    AddParam(other, QStringLiteral("根数"), QStringLiteral("1"));

    TTestParamList input(QStringLiteral("电气"), QStringLiteral("配电箱柜"), QString());
    // The GUID list selects the component, FParamExpr becomes its name, and the entries given
    // through With set its parameters by code.
    input.FCompGUID = {comp->GetTemplateGUID()};
    input.FParamExpr = QStringLiteral("新");
    input.With({{"规格型号", "AL1"}});
    TTestParamList* child = input.AddChild(std::make_unique<TTestParamList>(QString(), QString(), QString()));
    // One matching GUID in the list is enough: the first entry fits nothing here and the second
    // selects the wire.
    child->FCompGUID = {QStringLiteral("{other}"), wire->GetTemplateGUID()};
    child->FParamExpr = QStringLiteral("BV");
    child->With({{"根数", "4"}});

    // One call on the parent handles the nested input as well. The other sub-component is named by
    // no GUID and keeps its value of 1, although it has a parameter with the same code. The parent
    // is calculated when the call returns.
    comp->UpdateAllSysInputParam(&input);
    EXPECT_EQ(comp->GetName(), QStringLiteral("新"));
    EXPECT_EQ(comp->GetCompModel(), QStringLiteral("AL1"));
    EXPECT_EQ(wire->GetName(), QStringLiteral("BV"));
    EXPECT_DOUBLE_EQ(wire->GetParamList()->GetParamValueByCode(QStringLiteral("根数")), 4);
    EXPECT_EQ(other->GetParamList()->GetParamExprByCode(QStringLiteral("根数")), QStringLiteral("1"));
    EXPECT_TRUE(comp->Calced());

    // No component has this GUID, so the new name must not be applied and the one from the first
    // call remains.
    input.FCompGUID = {QStringLiteral("{none}")};
    input.FParamExpr = QStringLiteral("再");
    comp->UpdateAllSysInputParam(&input);
    EXPECT_EQ(comp->GetName(), QStringLiteral("新"));
}

TEST_F(BaseComponentTest, AssignAndEqualityOfProjectComponents)
{
    TCaBasePrjComp* src = AddComp(FList, QStringLiteral("A"));
    src->SetCompCode(QStringLiteral("C1"));
    src->SetCompDirect(cdVertical);
    src->SetTemplateGUID(QStringLiteral("{T}"));
    src->SetFromSysComp(true);
    AddComp(src, QStringLiteral("sub"));
    TCaBasePrjComp copy;
    // Besides the plain properties, Assign records the source's ID as the copy source.
    // SyncCopySrcID relies on that record below, when it makes the copy's own ID equal to the
    // source's.
    copy.Assign(src);
    EXPECT_EQ(copy.GetCopySrcID(), src->GetIDValue());
    EXPECT_EQ(copy.GetCompCode(), QStringLiteral("C1"));
    EXPECT_EQ(copy.GetCompDirect(), cdVertical);
    EXPECT_EQ(copy.GetTemplateGUID(), QStringLiteral("{T}"));
    EXPECT_TRUE(copy.GetFromSysComp());
    EXPECT_FALSE(copy.Equals(src));   // the sub-component is not copied here
    copy.SyncCopySrcID();
    EXPECT_EQ(copy.GetIDValue(), src->GetIDValue());
}
