// The engineering indicator windows on a real project of components filed into summaries:
// the sums taken per speciality, the comparison rows and their colour, the checks and
// failures the window tells, the cloud comparison and uploads against the test's own store,
// and the editing of the list file.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "CloudWindowsSupport.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/online/forms/unFrmCloudFileList.h"
#include "Forms/online/forms/unFrmCloudUpload.h"
#include "Forms/online/forms/unFrmNormContrast.h"
#include "Forms/online/forms/unFrmNormEdit.h"
#include "Forms/online/forms/unCaNormEditTreeView.h"
#include "Forms/online/unCaNormItem.h"
#include "Forms/online/unDllImp.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QBuffer>
#include <array>
#include <functional>
#include <map>

namespace {

using namespace cloudwindows;

QString U(const char* AText) { return QString::fromUtf8(AText); }

// One component of a summary as a case gives it.
struct TCompCase {
    const char* Spec;
    const char* Category;
    const char* SubClass;
    TDigitizerType Type;
    TCaCompDirection Direct;
    // AddComp adds them in this order and derives from each expression whether the parameter is a
    // number or a text.
    std::vector<std::pair<const char*, const char*>> Params; // code, expression
};

// The grid's rows as a user reads them: the texts by field.
using TRow = std::map<QString, QString>;

std::vector<TRow> Rows(TZephraGrid* AGrid)
{
    // Needs a grid bound to a TZephraDataProvider, since the field names come from that class.
    // Every field of the provider is read, whether a column shows it or not. Tests look fields up
    // with at(), which throws on a name the provider does not have.
    std::vector<TRow> rows;
    IZephraDataProvider* provider = AGrid->GetProvider();
    auto* prov = dynamic_cast<TZephraDataProvider*>(provider);
    for (int r = 0; r < provider->GetRowCount(); ++r) {
        TRow row;
        for (int f = 0; f < prov->GetFieldCount(); ++f) {
            const QString field = prov->GetField(f)->GetFieldName();
            QString text;
            (void)provider->GetText(r, field, text);
            row[field] = text;
        }
        rows.push_back(row);
    }
    return rows;
}

// The colour the grid draws a cell's text in.
QColor FontColor(TZephraGrid* AGrid, const char* AField, int AProviderRow)
{
    // Starts from black on white and lets GetCellParams change the values the way it would for
    // drawing. A field that no column shows gives an invalid QColor, which is unequal to red as
    // well as to black.
    for (int col = 0; col < AGrid->ColCount(); ++col)
        if (TZephraColumn* column = AGrid->GetColumn(col); column && column->FieldName() == QLatin1String(AField)) {
            QFont font;
            QColor color = Qt::black;
            QColor back = Qt::white;
            AGrid->GetCellParams(col, AGrid->ProviderToRawRow(AProviderRow), font, color, back);
            return color;
        }
    return {};
}

// Runs AAnswer on the next modal window of class T, once it is shown.
template <class T> void WhenShown(std::function<void(T*)> AAnswer)
{
    // A modal window blocks the click that opens it, so this must be called before that click. The
    // timer then polls every 20 ms from within the window's event loop and keeps polling until an
    // active modal window of class T is visible.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, AAnswer] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        // Stopped before the answer runs: the answer may process events itself, and a running
        // timer could then call it a second time. The timer is deleted later because this code
        // runs inside its own signal.
        timer->stop();
        timer->deleteLater();
        AAnswer(window);
    });
    timer->start(20);
}

// Adds a project to the cloud fixture. Each test starts with an empty project bound as the
// document project and with the shared TCaNormItemList cleared, because that list outlives a
// single test.
class NormWindowsTest : public CloudWindowsTest {
protected:
    // GoogleTest runs this once before the first test of the suite, so the classes are registered
    // before any project is built.
    static void SetUpTestSuite()
    {
        RegisterGeometryClasses();
        RegisterShapeClasses();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterSystemsClasses();
        RegisterQuantitiesClasses();
        RegisterBillsClasses();
        RegisterProjectClasses();
    }
    void SetUp() override
    {
        // The base goes first, since it moves the program folder to the temporary directory before
        // folders and the project are made.
        CloudWindowsTest::SetUp();
        QDir().mkpath(SysDataPath());
        TCaNormItemList::GetInstance()->Clear();
        NewProject();
    }
    void TearDown() override
    {
        // Unbound before the project is freed, so that the document project never points to a
        // deleted object. The base also unbinds it, but only at the end, which would be too late.
        SetDocProject(nullptr);
        FPrj.reset();
        TCaNormItemList::GetInstance()->Clear();
        CloudWindowsTest::TearDown();
    }
    void NewProject()
    {
        // Same order as in TearDown: the assignment below destroys the previous project.
        SetDocProject(nullptr);
        FPrj = std::make_unique<TCaProject>();
        FPrj->SetName(U("测试工程"));
        FPrj->SetLoadSavePath(FDir.filePath(QStringLiteral("prj")));
        SetDocProject(FPrj.get());
    }
    TCaComponentSetList* Sets() const { return dynamic_cast<TCaComponentSetList*>(FPrj->GetComponentSetList()); }

    // A summary of one component made as the case says.
    TCaComponent* AddComp(const TCompCase& ACase)
    {
        auto set = std::make_unique<TCaComponentSet>();
        set->SetOwner(Sets());
        // The list takes over the set, so a plain pointer is kept for the calls that follow.
        TCaComponentSet* raw = set.get();
        EXPECT_GE(Sets()->IOwningList::Add(std::move(set)), 0);
        // The counter is not reset by NewProject, so names stay unique within a test: "构件1", "构件2"
        // and so on.
        raw->SetName(U("构件") + QString::number(++FSetCount));
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(raw->GetName());
        raw->AddTemplateComponent(std::move(temp));
        raw->SetCompSpec(U(ACase.Spec));
        raw->SetCompCategory(U(ACase.Category));
        raw->SetCompSubClass(U(ACase.SubClass));
        std::unique_ptr<TCaBaseItem> made = raw->CreateComponent(cdHorizontal, true);
        auto* comp = dynamic_cast<TCaComponent*>(made.get());
        EXPECT_NE(comp, nullptr);
        TCaComponentList* list = FPrj->GetCaComponentList();
        // The component stays with its unique_ptr until its owner is set. It is then released and
        // handed to the list under its derived type, so there is one owner at each point.
        comp->SetOwner(list);
        (void)made.release();
        EXPECT_GE(list->IOwningList::Add(std::unique_ptr<TCaComponent>(comp)), 0);
        TCaCompParamList* params = comp->GetParamList();
        for (const auto& [code, expr] : ACase.Params) {
            const bool number = QString::fromUtf8(expr).toDouble() != 0 || QString::fromUtf8(expr) == QLatin1String("0");
            const int at = params->AddTestParam(U(code), U(expr), QString(), U("计算结果"), number ? ptNumber : ptText,
                                                pitCommon, etEditBox);
            EXPECT_GE(at, 0) << code;
            params->GetParam(at)->SetName(U(code));
            params->GetParam(at)->SetIsChecked(true);
            params->SetParamExpr(U(code), U(expr));
        }
        // Type and direction replace what CreateComponent was given, and they are set before Calc.
        // They decide how the component is measured, as MeasureKinds shows.
        comp->SetDigitizerType(ACase.Type);
        comp->SetCompDirect(ACase.Direct);
        (void)comp->Calc();
        // Files the component into the summaries from which the comparison takes its sums; done
        // after Calc, so that the quantities are already worked out.
        FPrj->GetCompSummaryListObj()->UpdateData(comp, true);
        return comp;
    }
    // An indicator of the list file.
    void WriteNorms(std::initializer_list<std::array<const char*, 5>> ANorms)
    {
        TCaNormItemList list;
        // The five texts of an indicator are, in order, Spec, Code, Units, Character and Value.
        // Each item is written by SaveToXMLStream, and the pieces are joined under one root
        // element.
        QByteArray text = "<NormItemList>";
        for (const auto& n : ANorms) {
            TCaNormItem item;
            item.SetSpec(U(n[0]));
            item.SetCode(U(n[1]));
            item.SetUnits(U(n[2]));
            item.SetCharacter(U(n[3]));
            item.SetValue(U(n[4]));
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            EXPECT_EQ(SaveToXMLStream(&item, &buffer, QStringLiteral("NormItem")), 0);
            text += buffer.data();
        }
        // This changes the file only, not the shared list in memory, so tests call it before a
        // window's InitData.
        testsupport::WriteFileBytes(TCaNormItemList::GetFilePath(), text + "</NormItemList>");
    }
    // The window shown, the area typed, "指标比对" clicked.
    void Compare(TfrmNormContrast& AWindow, const QString& AArea)
    {
        AWindow.etArea->setText(AArea);
        QTest::mouseClick(AWindow.btnLocalContract, Qt::LeftButton);
    }
    void ShowWindow(QWidget& AWindow)
    {
        AWindow.show();
        // Keyboard focus counts only in the active window, and some tests check hasFocus.
        QApplication::setActiveWindow(&AWindow);
        // An assertion in a helper ends the helper only; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&AWindow));
    }

    // Owns the project. The document project is a plain pointer to it and has to be unbound before
    // this is reset.
    std::unique_ptr<TCaProject> FPrj;
    int FSetCount = 0;
};

// A conduit with the quantity 300. The figure compared is the quantity per 100 units of area, so
// an area of 200 gives 300 / 200 * 100 = 150 and an area of 300 gives 100.
const TCompCase Conduit300{"电气", "配管", "电线管", tdtLines, cdHorizontal, {{"导管材质", "JDG"}, {"工程量", "300"}}};

} // namespace

TEST_F(NormWindowsTest, MeasureKinds)
{
    struct TCase {
        TDigitizerType Type;
        TCaCompDirection Direct;
        const char* Param;
        // The expected result: 0 or 1 for the two measures, -1 when neither applies.
        int Kind;
    };
    // With a digitizer type the direction decides: a horizontal point gives 0, a vertical one
    // gives 1 like a vertical line, and a slanting one gives -1. With tdtNone the parameters
    // decide: "管长" or "管线长度" gives 1, and "工程量" alone gives 0.
    const TCase cases[] = {
        {tdtPoint, cdHorizontal, nullptr, 0}, {tdtPoint, cdVertical, nullptr, 1}, {tdtPoint, cdSlant, nullptr, -1},
        {tdtPoint, cdNone, nullptr, -1},      {tdtLines, cdVertical, nullptr, 1},  {tdtNone, cdHorizontal, "管长", 1},
        {tdtNone, cdHorizontal, "管线长度", 1}, {tdtNone, cdHorizontal, "工程量", 0}, {tdtArea, cdHorizontal, nullptr, -1},
        {tdtSegment, cdHorizontal, nullptr, -1},
    };
    for (const TCase& c : cases) {
        TCompCase comp{"电气", "配管", "", c.Type, c.Direct, {}};
        if (c.Param)
            comp.Params.push_back({c.Param, "1"});
        EXPECT_EQ(GetMeasureKind(AddComp(comp)), c.Kind) << int(c.Type) << " " << int(c.Direct) << " " << (c.Param ? c.Param : "");
    }
}

// Each case files one component into a fresh project and then asks for every code of every
// speciality, so a quantity that also lands under a wrong code fails as well.
TEST_F(NormWindowsTest, SumsPerSpeciality)
{
    struct TCase {
        TCompCase Comp;
        std::vector<std::pair<const char*, const char*>> Sums; // spec + code, value; every other sum 0
    };
    // Neighbouring cases differ in one detail. A horizontal light counts 5, while a vertical one,
    // or a category with a trailing space, counts nothing. A cable takes "定额工程量" 42.5 over "工程量"
    // 40, but a conduit takes "工程量" 7 although 9 is offered. A horizontal sprinkler counts as a
    // sprinkler; a vertical one goes to the water pipes.
    const TCase cases[] = {
        {Conduit300, {{"电气保护管", "300"}}},
        // The conduit's material wins over its wire model.
        {{"电气", "配管", "", tdtLines, cdHorizontal, {{"导管材质", "SC"}, {"导线型号", "BV"}, {"工程量", "7"}, {"定额工程量", "9"}}},
         {{"电气保护管", "7"}}},
        {{"电气", "配线", "", tdtLines, cdHorizontal, {{"电缆型号", "YJV"}, {"工程量", "40"}, {"定额工程量", "42.5"}}},
         {{"电气电线电缆", "42.5"}}},
        {{"电气", "照明器具", "", tdtPoint, cdHorizontal, {{"工程量", "5"}}}, {{"电气灯具", "5"}}},
        {{"电气", "照明器具", "", tdtPoint, cdVertical, {{"工程量", "5"}}}, {}},
        {{"电气", "照明器具 ", "", tdtPoint, cdHorizontal, {{"工程量", "5"}}}, {}},
        {{"电气", "配电装置", "", tdtNone, cdHorizontal, {{"工程量", "2"}}}, {{"电气变配电设备", "2"}}},
        {{"电气", "蓄电池", "", tdtNone, cdHorizontal, {{"管长", "1"}, {"工程量", "2"}}}, {}},
        {{"消防", "管网", "", tdtLines, cdHorizontal, {{"工程量", "80"}}}, {{"消防消防水管", "80"}}},
        {{"消防", "管网", "", tdtPoint, cdHorizontal, {{"工程量", "80"}}}, {}},
        {{"消防", "喷头", "", tdtPoint, cdVertical, {{"工程量", "3"}}}, {{"消防消防水管", "3"}}},
        {{"消防", "喷头", "", tdtPoint, cdHorizontal, {{"工程量", "6"}}}, {{"消防消防喷头", "6"}}},
        {{"消防", "消火栓", "消火栓箱", tdtPoint, cdSlant, {{"工程量", "2"}}}, {{"消防消防栓箱", "2"}}},
        {{"消防", "报警", "点型探测器", tdtPoint, cdHorizontal, {{"工程量", "11"}}}, {{"消防探头", "11"}}},
        {{"给排水", "管道", "给水管", tdtLines, cdHorizontal, {{"工程量", "12.25"}}}, {{"给排水给水管道", "12.25"}}},
        {{"给排水", "管道", "雨水管", tdtLines, cdHorizontal, {{"工程量", "8"}}}, {{"给排水排水管道", "8"}}},
        {{"给排水", "器具", "卫生器具", tdtPoint, cdHorizontal, {{"工程量", "4"}}}, {{"给排水洁具", "4"}}},
        {{"给排水", "附件", "阀门", tdtPoint, cdVertical, {{"工程量", "3"}}}, {{"给排水阀门", "3"}}},
        {{"给排水", "管道", "燃气管", tdtPoint, cdHorizontal, {{"工程量", "9"}}}, {}},
        {{"通风空调", "水管", "", tdtLines, cdHorizontal, {{"工程量", "15"}}}, {{"通风空调给水管", "15"}}},
        {{"通风空调", "矩形风管", "", tdtLines, cdHorizontal, {{"工程量", "50"}, {"保温体积", "1.5"}}},
         {{"通风空调风管", "50"}, {"通风空调保温材料", "1.5"}}},
        // The insulation counts whatever the duct's measure.
        {{"通风空调", "圆形风管", "", tdtPoint, cdHorizontal, {{"工程量", "50"}, {"保温体积", "2"}}}, {{"通风空调保温材料", "2"}}},
        {{"通风空调", "风口", "", tdtPoint, cdHorizontal, {{"工程量", "4"}}}, {{"通风空调风口", "4"}}},
        {{"弱电", "配管", "", tdtLines, cdHorizontal, {{"导管材质", "JDG"}, {"工程量", "10"}}}, {}},
    };
    for (const TCase& c : cases) {
        // Without a new project the sums of earlier cases would add up.
        NewProject();
        AddComp(c.Comp);
        TCaNormContrastTreeView view;
        view.CollectProjectData(FPrj.get());
        // The expected values are still the full sums, 300 and not 3, so GetProjectValue does not
        // divide by this area.
        view.FArea = 100;
        const std::string label = std::string(c.Comp.Spec) + "/" + c.Comp.Category + "/" + c.Comp.SubClass;
        int nonZero = 0;
        for (const QString& spec : NormSpecs())
            for (const QString& code : NormCodesOf(spec)) {
                // The speciality must be set before each query: GetProjectValue answers only for
                // codes of the current one.
                view.FSpec = spec;
                QString expected = U("0");
                for (const auto& [key, value] : c.Sums)
                    if (spec + code == U(key))
                        expected = U(value);
                EXPECT_EQ(view.GetProjectValue(code), expected) << label << " " << (spec + code).toStdString();
                nonZero += expected != U("0");
            }
        // Guards the table itself. A key that matches no speciality and code would otherwise never
        // be compared, and the case would pass unnoticed.
        EXPECT_EQ(nonZero, int(c.Sums.size())) << label;
        view.FSpec = U("电气");
        // A code of another speciality gives an empty text, which differs from the "0" of a known
        // code without components.
        EXPECT_EQ(view.GetProjectValue(U("消防水管")), QString()) << label;
    }
}

TEST_F(NormWindowsTest, ComparesWithTheListFileAndColoursLargeDeviations)
{
    AddComp(Conduit300);
    // Only the first and third indicators match both the speciality and the building kind
    // "住宅楼-高层", so two rows are expected. The 999 belongs to the other character and is used
    // further down.
    WriteNorms({{"电气", "保护管", "m", "住宅楼-高层", "120"},
                {"电气", "保护管", "m", "住宅楼-多层", "999"},
                {"电气", "电线电缆", "m", "住宅楼-高层", "10"},
                {"电气", "灯具", "套", "办公楼-高层", "3"}});
    FPrj->PrjArea = U("200");
    TfrmNormContrast window;
    window.InitData();
    EXPECT_EQ(window.windowTitle(), U("指标检查"));
    EXPECT_EQ(window.etArea->text(), U("200"));
    EXPECT_EQ(window.BuildingKind(), U("住宅楼-高层"));
    ShowWindow(window);
    // InitData fills the fields but compares nothing; rows appear only after the click.
    EXPECT_TRUE(Rows(window.zqgNormContrast).empty());
    Compare(window, U("200"));
    EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join(U("/")).toStdString();
    const std::vector<TRow> rows = Rows(window.zqgNormContrast);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at(U("Code")), U("保护管"));
    EXPECT_EQ(rows[0].at(U("Units")), U("m"));
    EXPECT_EQ(rows[0].at(U("NormalData")), U("120"));
    // 300 / 200 * 100 = 150. The deviation is 150 - 120 = 30, and the rate is 30 / 120 = 25
    // percent of the indicator.
    EXPECT_EQ(rows[0].at(U("ProjectData")), U("150"));
    EXPECT_EQ(rows[0].at(U("DeviationValue")), U("30"));
    EXPECT_EQ(rows[0].at(U("DeviationRate")), U("25"));
    EXPECT_EQ(FontColor(window.zqgNormContrast, "DeviationRate", 0), QColor(Qt::red));
    // Only the rate is coloured; the other cells of the row keep their colour.
    EXPECT_NE(FontColor(window.zqgNormContrast, "ProjectData", 0), QColor(Qt::red));
    // No wire in the project: its sum 0 still shows.
    EXPECT_EQ(rows[1].at(U("Code")), U("电线电缆"));
    EXPECT_EQ(rows[1].at(U("ProjectData")), U("0"));
    // 0 - 10 = -10, which is -100 percent of the indicator 10.
    EXPECT_EQ(rows[1].at(U("DeviationValue")), U("-10"));
    EXPECT_EQ(rows[1].at(U("DeviationRate")), U("-100"));
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(window, QStringLiteral("norm_contrast.png")).isEmpty());

    // Another character: only its indicators.
    window.cbCharacter->setCurrentIndex(1);
    // Only "保护管" has an indicator for "住宅楼-多层", hence one row, and the larger area lowers the
    // figure to 300 / 300 * 100 = 100.
    Compare(window, U("300"));
    ASSERT_EQ(Rows(window.zqgNormContrast).size(), 1u);
    EXPECT_EQ(Rows(window.zqgNormContrast)[0].at(U("ProjectData")), U("100"));
    // The comparison writes the typed area back to the project, which held 200 before.
    EXPECT_EQ(FPrj->PrjArea, U("300"));
    // "工业建筑" has the one character "标准厂房".
    window.cbType->setCurrentIndex(2);
    // QComboBox emits activated only when a user makes a choice, so after setting the index in
    // code the handler is called by hand.
    window.cbTypeClick();
    EXPECT_EQ(window.BuildingKind(), U("工业建筑-标准厂房"));
    EXPECT_EQ(window.cbCharacter->count(), 1);

    // A new tab empties the grid; the ventilation kind is the type alone.
    QTest::mouseClick(window.RzTabControl1, Qt::LeftButton, {}, window.RzTabControl1->tabRect(3).center());
    EXPECT_EQ(window.Spec(), U("通风空调"));
    EXPECT_TRUE(Rows(window.zqgNormContrast).empty());
    EXPECT_FALSE(window.cbCharacter->isVisible());
    EXPECT_EQ(window.lbType->text(), U("工程项目："));
    EXPECT_EQ(window.cbType->count(), 4);
    // For this speciality the kind is the type without a hyphen and character, which is also why
    // the character box is hidden. Going back to another tab brings the box and its label back.
    EXPECT_EQ(window.BuildingKind(), U("办公楼"));
    QTest::mouseClick(window.RzTabControl1, Qt::LeftButton, {}, window.RzTabControl1->tabRect(1).center());
    EXPECT_TRUE(window.cbCharacter->isVisible());
    EXPECT_EQ(window.lbType->text(), U("工程类别："));
    EXPECT_EQ(window.cbType->count(), 2);
}

// With an area of 100 each figure equals its quantity, and with indicators of 100 the rate equals
// the difference. 105 and 95 sit exactly on the limit of 5 either way and stay in the normal
// colour, while 105.01 gives 5.01 and turns red.
TEST_F(NormWindowsTest, RatesOfFiveStayInTheNormalColour)
{
    AddComp({"电气", "配管", "", tdtLines, cdHorizontal, {{"导管材质", "JDG"}, {"工程量", "105"}}});
    AddComp({"电气", "照明器具", "", tdtPoint, cdHorizontal, {{"工程量", "95"}}});
    AddComp({"电气", "设备", "", tdtPoint, cdHorizontal, {{"工程量", "105.01"}}});
    WriteNorms({{"电气", "保护管", "m", "住宅楼-高层", "100"},
                {"电气", "灯具", "套", "住宅楼-高层", "100"},
                {"电气", "变配电设备", "台", "住宅楼-高层", "100"}});
    TfrmNormContrast window;
    window.InitData();
    ShowWindow(window);
    Compare(window, U("100"));
    const std::vector<TRow> rows = Rows(window.zqgNormContrast);
    ASSERT_EQ(rows.size(), 3u);
    const char* rates[] = {"5", "-5", "5.01"};
    const bool red[] = {false, false, true};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[size_t(i)].at(U("DeviationRate")), U(rates[i])) << i;
        EXPECT_EQ(FontColor(window.zqgNormContrast, "DeviationRate", i) == QColor(Qt::red), red[i]) << i;
    }
}

TEST_F(NormWindowsTest, BadAreasErrorsAndZeroIndicatorsAreTold)
{
    AddComp(Conduit300);
    WriteNorms({{"电气", "保护管", "m", "住宅楼-高层", "0"}});
    TfrmNormContrast window;
    window.InitData();
    ShowWindow(window);
    struct TCase {
        const char* Area;
        const char* Message;
    };
    // A blank area, spaces included, has its own message; text, zero and a negative number share
    // the other. The area is judged first, so the zero indicator written above is not reached yet.
    const TCase cases[] = {{"", "请输入建筑面积！"},
                           {"  ", "请输入建筑面积！"},
                           {"abc", "建筑面积必须为大于0的数字！"},
                           {"0", "建筑面积必须为大于0的数字！"},
                           {"-5", "建筑面积必须为大于0的数字！"}};
    for (const TCase& c : cases) {
        FMessages.clear();
        // The focus is put on the button first, so finding it in the area field afterwards shows
        // that the refusal moved it there.
        window.btnLocalContract->setFocus();
        Compare(window, U(c.Area));
        EXPECT_EQ(FMessages, QStringList{U(c.Message)}) << c.Area;
        EXPECT_TRUE(window.etArea->hasFocus()) << c.Area;
    }
    // A zero indicator: the division is refused and the grid stays empty.
    FMessages.clear();
    Compare(window, U("200"));
    EXPECT_EQ(FMessages, QStringList{U("Floating point division by zero")});
    EXPECT_TRUE(Rows(window.zqgNormContrast).empty());

    // An indicator that is no number, and a quantity in error, end with their message.
    TCaNormItemList::GetInstance()->GetItem(0)->SetValue(U("abc"));
    FMessages.clear();
    // The value was changed in the shared list while the file still says 0. The message names
    // "abc", so the comparison works on the list in memory and does not read the file again.
    Compare(window, U("200"));
    ASSERT_EQ(FMessages.size(), 1);
    EXPECT_TRUE(FMessages[0].contains(U("abc"))) << FMessages[0].toStdString();
    // Made valid again, so that the quantity "(1+" is the only fault left for the next comparison.
    TCaNormItemList::GetInstance()->GetItem(0)->SetValue(U("100"));
    AddComp({"电气", "配管", "", tdtLines, cdHorizontal, {{"导管材质", "JDG"}, {"工程量", "(1+"}}});
    FMessages.clear();
    Compare(window, U("200"));
    ASSERT_EQ(FMessages.size(), 1);
    EXPECT_TRUE(FMessages[0].contains(U("错误"))) << FMessages[0].toStdString();
    // A comparison that fails on the way leaves no rows behind.
    EXPECT_TRUE(Rows(window.zqgNormContrast).empty());
}

TEST_F(NormWindowsTest, ComparesWithACloudFileAndUploadsTheRows)
{
    AddComp(Conduit300);
    const QByteArray cloudNorms = "<NormItemList><NormItem Spec=\"电气\" Code=\"保护管\" Units=\"m\" Character=\"住宅楼-高层\" "
                                  "Value=\"100\"/></NormItemList>";
    // The local file says 120 and the cloud file 100, so the row tells which of the two was
    // compared.
    WriteNorms({{"电气", "保护管", "m", "住宅楼-高层", "120"}});
    TfrmNormContrast window;
    window.InitData();
    ShowWindow(window);
    ASSERT_TRUE(window.btnContractFromCloud->isEnabled());

    // Nothing listed.
    window.etArea->setText(U("200"));
    // No answer is prepared for a file window here: with nothing listed the click ends in a
    // message and opens none.
    QTest::mouseClick(window.btnContractFromCloud, Qt::LeftButton);
    EXPECT_EQ(FMessages, QStringList{U("云端不存在对应的数据文件！")});

    // The listed file downloaded and compared; the list is emptied after it.
    FMessages.clear();
    FServer.SetElements({Element(NormFolder, QStringLiteral("住宅.xml"), cloudNorms.size())});
    FServer.PutFile(QStringLiteral("安装/住宅.xml"), cloudNorms);
    // OK is clicked without selecting a row first, and the only listed file is taken. The answer
    // has to be set before the click below, which returns only after the file window has closed.
    WhenShown<TfrmCloudFileList>([](TfrmCloudFileList* AList) { QTest::mouseClick(AList->btnOK, Qt::LeftButton); });
    QTest::mouseClick(window.btnContractFromCloud, Qt::LeftButton);
    EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join(U("/")).toStdString();
    std::vector<TRow> rows = Rows(window.zqgNormContrast);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at(U("NormalData")), U("100"));
    // The project's figure is 150 again: (150 - 100) / 100 is 50 percent.
    EXPECT_EQ(rows[0].at(U("DeviationRate")), U("50"));
    EXPECT_EQ(TCaNormItemList::GetInstance()->Count(), 0);

    // The upload: the name checked, ".xml" appended, a taken name refused.
    FServer.PutFile(QStringLiteral("安装/指标/taken.xml"), "x");
    QString proposed;
    WhenShown<TfrmCloudUpload>([&proposed](TfrmCloudUpload* AUpload) {
        proposed = AUpload->nameEdit->text() + U("|") + AUpload->descriptionEdit->text();
        AUpload->nameEdit->setText(QStringLiteral("taken"));
        QTest::mouseClick(AUpload->btnOK, Qt::LeftButton);
        EXPECT_TRUE(AUpload->isVisible());
        // The extension test minds the letter case, so ".XML" is not taken for ".xml" and the
        // stored name becomes "a.XML.xml".
        AUpload->nameEdit->setText(QStringLiteral("a.XML"));
        QTest::mouseClick(AUpload->btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(window.btnToCloud, Qt::LeftButton);
    EXPECT_EQ(proposed, U("测试工程_工程数据|电气-住宅楼-高层"));
    // Both boxes in order: the refusal of "taken", which leaves the upload window open, and then
    // the success of the second name.
    EXPECT_EQ(FMessages, (QStringList{U("云服务器上已存在同名文件，请修改名称！"), U("上传成功!")}));
    ASSERT_TRUE(FServer.HasFile(QStringLiteral("安装/指标/a.XML.xml")));
    TCaNormItemList sent;
    const QString copy = FDir.filePath(QStringLiteral("sent.xml"));
    testsupport::WriteFileBytes(copy, FServer.File(QStringLiteral("安装/指标/a.XML.xml")));
    // The uploaded bytes are read back through the list class, which shows that the upload is a
    // usable list file in its own right.
    ASSERT_EQ(sent.LoadFile(copy), 0);
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent.GetItem(0)->GetKey(), U("电气-保护管-住宅楼-高层"));
    EXPECT_EQ(sent.GetItem(0)->GetUnits(), U("m"));
    // The project's own 150 is sent, not the indicator 100 it was compared with: the upload turns
    // the project's figures into new indicators.
    EXPECT_EQ(sent.GetItem(0)->GetValue(), U("150"));
    // The upload folder went with the upload.
    EXPECT_TRUE(QDir(AppTempPath()).entryList({QStringLiteral("upload-*")}, QDir::Dirs).isEmpty());
}

TEST_F(NormWindowsTest, UploadNeedsRowsAndASignedInAccount)
{
    TfrmNormContrast window;
    window.InitData();
    ShowWindow(window);
    QTest::mouseClick(window.btnToCloud, Qt::LeftButton);
    // The window has not compared anything yet, so there are no rows to send.
    EXPECT_EQ(FMessages, QStringList{U("请先比对生成工程数值！")});
    TCaCloudAccount::Instance().SignOut();
    // A new window is made after signing out, as the buttons are checked right after construction.
    TfrmNormContrast signedOut;
    EXPECT_FALSE(signedOut.btnToCloud->isEnabled());
    EXPECT_FALSE(signedOut.btnContractFromCloud->isEnabled());
    TfrmNormEdit edit;
    EXPECT_FALSE(edit.btnToCloud->isEnabled());
}

TEST_F(NormWindowsTest, SpecNormListHoldsWithoutOwning)
{
    TCaSpecNormItemList list;
    // The items live on the stack, so the list must not delete them, neither on Remove, Delete or
    // Clear nor at its own end.
    TCaNormItem a, b, c;
    TCaNormContrastViewItem other;
    EXPECT_EQ(list.Add(&a), 0);
    EXPECT_EQ(list.Add(&other), -1);
    EXPECT_EQ(list.Add(nullptr), -1);
    list.Insert(0, &b);
    // An index past the end appends, so the order is now b, a, c. The next call is refused for its
    // class, whatever the index.
    list.Insert(99, &c);
    list.Insert(-1, &other);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetItem(0), &b);
    EXPECT_EQ(list.GetItem(2), &c);
    EXPECT_EQ(list.GetItem(3), nullptr);
    EXPECT_EQ(list.GetItem(-1), nullptr);
    // b moves to the end, giving a, c, b. After b is extracted and a removed, only c is left, and
    // Delete(5) hits nothing.
    list.Move(0, 2);
    EXPECT_EQ(list.IndexOf(&b), 2);
    EXPECT_EQ(list.Remove(nullptr), -1);
    EXPECT_EQ(list.Extract(nullptr), nullptr);
    EXPECT_EQ(list.Extract(&b), &b);
    EXPECT_EQ(list.Remove(&a), 0);
    list.Delete(5);
    EXPECT_EQ(list.Count(), 1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// Three windows in turn work on the same shared list and file. Cancel drops the edits and reads
// the file again, the close box leaves the edits in memory only, and OK writes them to the file.
TEST_F(NormWindowsTest, EditsIndicatorsPerTabSavesAndCancels)
{
    // The trailing space in "电气 " puts the third indicator on no tab, yet it has to survive
    // saving. The edit window shows the indicators of all building kinds, so both characters
    // appear on the first tab.
    WriteNorms({{"电气", "保护管", "m", "住宅楼-高层", "120"},
                {"消防", "探头", "个", "住宅楼-高层", "8"},
                {"电气 ", "灯具", "套", "办公楼-多层", "3"},
                {"电气", "灯具", "套", "住宅楼-多层", "30"}});
    const QByteArray original = testsupport::ReadFileBytes(TCaNormItemList::GetFilePath());
    const auto codes = [](TfrmNormEdit& AWindow) {
        QStringList found;
        for (const TRow& row : Rows(AWindow.zqgNormEdit))
            found << row.at(U("Code")) + U("=") + row.at(U("Value"));
        return found;
    };
    {
        TfrmNormEdit window;
        window.InitData();
        EXPECT_EQ(window.windowTitle(), U("指标维护"));
        ShowWindow(window);
        EXPECT_EQ(codes(window), (QStringList{U("保护管=120"), U("灯具=30")}));
        EXPECT_FALSE(testsupport::SaveWidgetScreenshot(window, QStringLiteral("norm_edit.png")).isEmpty());
        // The value column takes numbers only.
        window.zqgNormEdit->SetEditText(3, window.zqgNormEdit->ProviderToRawRow(0), U("abc"));
        EXPECT_EQ(codes(window)[0], U("保护管=120"));
        window.zqgNormEdit->SetEditText(3, window.zqgNormEdit->ProviderToRawRow(0), U("135.5"));
        // Column 3 holds the value. The refused text left 120 in place, and the accepted number
        // shows at once and is still there after the round through the other tabs.
        EXPECT_EQ(codes(window)[0], U("保护管=135.5"));
        QTest::mouseClick(window.RzTabControl1, Qt::LeftButton, {}, window.RzTabControl1->tabRect(1).center());
        EXPECT_EQ(codes(window), QStringList{U("探头=8")});
        QTest::mouseClick(window.RzTabControl1, Qt::LeftButton, {}, window.RzTabControl1->tabRect(2).center());
        EXPECT_TRUE(codes(window).isEmpty());
        QTest::mouseClick(window.RzTabControl1, Qt::LeftButton, {}, window.RzTabControl1->tabRect(0).center());
        EXPECT_EQ(codes(window), (QStringList{U("保护管=135.5"), U("灯具=30")}));
        // Cancel: the file as it was, the list read again.
        QTest::mouseClick(window.btnCancel, Qt::LeftButton);
        EXPECT_EQ(window.result(), int(QDialog::Rejected));
        EXPECT_EQ(testsupport::ReadFileBytes(TCaNormItemList::GetFilePath()), original);
        EXPECT_EQ(TCaNormItemList::GetInstance()->GetItem(0)->GetValue(), U("120"));
    }
    {
        TfrmNormEdit window;
        window.InitData();
        ShowWindow(window);
        // Row 1 of this tab is item 3 of the shared list, because items 1 and 2 do not belong to
        // this speciality.
        window.zqgNormEdit->SetEditText(3, window.zqgNormEdit->ProviderToRawRow(1), U("31"));
        // The close box neither saves nor reads again.
        window.close();
        EXPECT_EQ(testsupport::ReadFileBytes(TCaNormItemList::GetFilePath()), original);
        EXPECT_EQ(TCaNormItemList::GetInstance()->GetItem(3)->GetValue(), U("31"));
    }
    {
        TfrmNormEdit window;
        window.InitData();
        ShowWindow(window);
        // The 31 left in memory by the closed window is still there, so InitData did not replace
        // the list with the file's contents.
        EXPECT_EQ(codes(window), (QStringList{U("保护管=120"), U("灯具=31")}));
        QTest::mouseClick(window.btnOK, Qt::LeftButton);
        EXPECT_EQ(window.result(), int(QDialog::Accepted));
    }
    // A separate list reads the file, so the checks see what was saved and not what is in memory.
    TCaNormItemList saved;
    ASSERT_EQ(saved.LoadFile(TCaNormItemList::GetFilePath()), 0);
    ASSERT_EQ(saved.Count(), 4);
    EXPECT_EQ(saved.GetItem(2)->GetSpec(), U("电气 "));
    EXPECT_EQ(saved.GetItem(3)->GetValue(), U("31"));
}

TEST_F(NormWindowsTest, SharesTheListFileAndKeepsEditsWhenTheUploadIsCancelled)
{
    WriteNorms({{"电气", "保护管", "m", "住宅楼-高层", "120"}});
    TfrmNormEdit window;
    window.InitData();
    ShowWindow(window);
    window.zqgNormEdit->SetEditText(3, window.zqgNormEdit->ProviderToRawRow(0), U("121"));
    QString proposed;
    WhenShown<TfrmCloudUpload>([&proposed](TfrmCloudUpload* AUpload) {
        // Both texts are noted before Cancel, to be compared once the click on btnToCloud has
        // returned.
        proposed = AUpload->nameEdit->text() + U("|") + AUpload->descriptionEdit->text();
        QTest::mouseClick(AUpload->btnCancel, Qt::LeftButton);
    });
    QTest::mouseClick(window.btnToCloud, Qt::LeftButton);
    EXPECT_EQ(proposed, U("测试工程_指标|工程指标文件"));
    // The edit reaches the file before the name is asked for, so cancelling the upload stops the
    // sending but not the saving.
    const QByteArray saved = testsupport::ReadFileBytes(TCaNormItemList::GetFilePath());
    EXPECT_TRUE(saved.contains("Value=\"121\"")) << saved.constData();
    EXPECT_TRUE(FServer.Requests().isEmpty() || Targets("/oss/v1/file").isEmpty());

    WhenShown<TfrmCloudUpload>([](TfrmCloudUpload* AUpload) {
        // Typed without an extension; the file arrives as "住宅指标.xml".
        AUpload->nameEdit->setText(U("住宅指标"));
        QTest::mouseClick(AUpload->btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(window.btnToCloud, Qt::LeftButton);
    EXPECT_EQ(FMessages, QStringList{U("上传成功!")});
    // The upload is a byte-for-byte copy of the saved list file.
    EXPECT_EQ(FServer.File(QStringLiteral("安装/指标/住宅指标.xml")), saved);
    EXPECT_TRUE(QDir(AppTempPath()).entryList({QStringLiteral("upload-*")}, QDir::Dirs).isEmpty());
}

TEST_F(NormWindowsTest, WithoutAProjectNothingIsBoundOrCompared)
{
    WriteNorms({{"电气", "保护管", "m", "住宅楼-高层", "120"}});
    // The project still exists in FPrj; only its binding as the document project is removed, and
    // the window goes by that.
    SetDocProject(nullptr);
    TfrmNormContrast window;
    window.InitData();
    EXPECT_TRUE(window.etArea->text().isEmpty());
    EXPECT_EQ(window.DataView()->GetDataObject(), nullptr);
    ShowWindow(window);
    Compare(window, U("200"));
    EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join(U("/")).toStdString();
    // The comparison ends silently: no message and no rows, although an indicator and a valid area
    // are there.
    EXPECT_EQ(window.zqgNormContrast->GetProvider()->GetRowCount(), 0);
    EXPECT_EQ(window.DataView()->GetDataViewName(), U("TCaNormContrastTreeView"));
}

TEST_F(NormWindowsTest, ARefusedSessionEndsTheCloudComparison)
{
    AddComp(Conduit300);
    FServer.SetElements({Element(NormFolder, QStringLiteral("住宅.xml"), 10)});
    TCaCloudAccount::Instance().SignIn(QStringLiteral("12"), U("张工"), QString::fromLatin1(TTestCloudServer::DeniedToken));
    TfrmNormContrast window;
    window.InitData();
    ShowWindow(window);
    window.etArea->setText(U("200"));
    QTest::mouseClick(window.btnContractFromCloud, Qt::LeftButton);
    // The text of error -4 is the only box. No answer is prepared for a file window, since the
    // refusal comes before one would open.
    EXPECT_EQ(FMessages, QStringList{TCaDllHolder_ZelAliyunOSS::GetErrMsgByID(-4)});
    EXPECT_EQ(window.zqgNormContrast->GetProvider()->GetRowCount(), 0);
    // The session is refused before the listing is asked for, so the store never sees a list
    // request.
    EXPECT_TRUE(Targets("/oss/v1/list").isEmpty());
}
