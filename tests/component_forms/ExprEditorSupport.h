/*
 * Gives each test a temporary program folder, a fresh project and a recorded message hook, then
 * puts the process-wide settings back afterwards. SetUp moves the application path first, because
 * the system table and formula files are written below it, and creates the project last. A test
 * then writes the data files it needs, adds components, parts and parameters, and drives the grids
 * through the free helpers. Components and parts belong to the list or parent they are added to,
 * so the raw pointers handed back are valid only while the project keeps them.
 */
#pragma once
// What the expression editor and its pickers need around them: a per-test program folder with
// the system table file and a formula library written by the test, a project with components
// and their parameters, and helpers that work the grids as a user does.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "CommForm/unZephraGrid.h"
#include "FormulaDb.h"
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace exprtest {

inline QString U(const char* AText) { return QString::fromUtf8(AText); }

// A project component whose host is set by the test (hosts otherwise come from drawn sections).
class THostedComponent : public TCaComponent {
public:
    TObject* GetHostComponent() const override { return Host; }
    // Not owned. It stays null, meaning no host, until a test points it at a component that must
    // outlive its use.
    TObject* Host = nullptr;
};

// The code doubles as the display name, so a test can look a parameter up by the same text in
// either column. A failed insert stops here, before the negative index reaches GetParam.
inline void AddParam(TCaBaseComponent* AComp, const QString& ACode, const QString& AExpr)
{
    const int at = AComp->GetParamList()->AddTestParam(ACode, AExpr, QString(), ParamGroupCalcResult, ptNumber, pitCommon, etEditBox);
    ASSERT_GE(at, 0);
    AComp->GetParamList()->GetParam(at)->SetName(ACode);
}

// The grid row whose column ACol shows AText; -1 when none.
inline int GridRowOf(const TZephraGrid* AGrid, int ACol, const QString& AText)
{
    // Starts below the title rows, so a heading with the same text is never taken for data. The
    // first match wins when a text occurs twice.
    for (int r = AGrid->TitleRows(); r < AGrid->RowCount(); ++r)
        if (AGrid->GetCellText(ACol, r) == AText)
            return r;
    return -1;
}

inline void ClickCell(TZephraGrid* AGrid, int ACol, int ARow)
{
    // The click goes to the viewport because a scroll area receives its mouse events there, and
    // the cell rectangle is used in the same coordinates.
    QTest::mouseClick(AGrid->viewport(), Qt::LeftButton, {}, AGrid->CellRect(ACol, ARow).center());
}

inline void DoubleClickCell(TZephraGrid* AGrid, int ACol, int ARow)
{
    const QPoint at = AGrid->CellRect(ACol, ARow).center();
    // A user's double click begins with a single one, so whatever the grid does on a first click
    // has happened before the double click arrives.
    QTest::mouseClick(AGrid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(AGrid->viewport(), Qt::LeftButton, {}, at);
}

class ExprEditorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterGeometryClasses();
        RegisterShapeClasses();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterBillsClasses();
        RegisterQuantitiesClasses();
        RegisterProjectClasses();
        RegisterSystemsClasses();
    }
    void SetUp() override
    {
        ASSERT_TRUE(FApp.isValid());
        // The old path and separator are kept before they are replaced, since both are global and
        // would otherwise leak into later tests.
        FOldAppPath = AppPath();
        SetAppPath(FApp.path());
        ASSERT_TRUE(QDir().mkpath(SysDataPath()));
        FOldSeparator = GlobalCalcObj()->GetObjectPropSeparator();
        GlobalCalcObj()->SetObjectPropSeparator(U("!"));
        // Answers each message with OK and records its text, so no dialog waits for a user. The
        // hook captures this fixture and must be removed before the fixture is destroyed.
        SetMessageDlgOwnedHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons, QObject*) {
            Messages << AText;
            return qint32(mrOk);
        });
        FPrj = std::make_unique<TCaProject>();
        TCaCompBusiType* types = FPrj->GetCompBusiType();
        types->SetHiberarchyList({U("楼层"), U("专业"), U("构件大类"), U("构件小类")});
        types->AddCompSpec(U("电气"));
    }
    void TearDown() override
    {
        // The project goes first, while the hook, separator and path it worked with are still in
        // place.
        FPrj.reset();
        SetMessageDlgOwnedHook({});
        GlobalCalcObj()->SetObjectPropSeparator(FOldSeparator);
        SetAppPath(FOldAppPath);
    }

    // "SysData.stb" with the table "系统构件参数" of the records (名称, 表达式).
    void WriteSysData(std::initializer_list<std::pair<const char*, const char*>> ARecords)
    {
        TCaStbFile file;
        file.SetCaption(U("系统数据"));
        auto table = std::make_unique<TCaStbRecordSet>();
        table->SetName(U("SYSCOMPPARAM"));
        table->SetCaption(U("系统构件参数"));
        table->AddField(U("名称"), true, false);
        table->AddField(U("表达式"), true, false);
        for (const auto& [name, expr] : ARecords) {
            TCaStbRecord* rec = table->Append();
            // A failed assertion leaves only this helper, before the file is saved, so the test
            // would go on without a system table.
            ASSERT_EQ(rec->SetProp(U("名称"), U(name)), 0);
            ASSERT_EQ(rec->SetProp(U("表达式"), U(expr)), 0);
        }
        // The file owns the table from here on, and the local pointer is empty after the move.
        file.Append(std::move(table));
        ASSERT_EQ(file.SaveToXMLFile(SysDataPath() + U("SysData.stb")), 0);
    }
    void WriteFormulas(const std::vector<TFormulaRow>& ARows)
    {
        // The creation reports by text: an empty string means success, and anything else is shown
        // as the failure.
        ASSERT_EQ(CreateFormulaDatabase(SysDataPath() + U("Formula.FDB"), ARows), QString());
    }
    static std::vector<TFormulaRow> SampleFormulas()
    {
        // The codes P%1 and Q'1 contain the SQL wildcard and the SQL quote, so a lookup that does
        // not escape them would match too much or break. Some parameters have a number as their
        // last text and others an empty one, so both cases occur.
        return {{1, U("YMJ"), U("圆面积"), U("3.1416*R^2"), 1, {{U("R"), U("半径"), U("1")}}, {}},
                {2, U("P%1"), U("百分之"), U("A/100"), 1, {{U("A"), U("数"), U("")}}, {}},
                {3, U("Q'1"), U("引号"), U("A*B"), 1, {{U("A"), U("长"), U("")}, {U("B"), U("宽"), U("")}}, {}},
                {4, U("PFH"), U("平方和"), U("(B^2)/4"), 2, {{U("B"), U("边长"), U("3")}}, {{U("B^2"), U("+")}}},
                {5, U("PX1"), U("圆周长"), U("3.1416*D"), 1, {{U("D"), U("直径"), U("")}}, {}}};
    }
    // A project component of the component list.
    template <class T = THostedComponent> T* AddComponent(const QString& AName)
    {
        TCaComponentList* list = FPrj->GetCaComponentList();
        auto comp = std::make_unique<T>();
        comp->SetName(AName);
        comp->SetOwner(list);
        // Taken before the move, as the unique pointer is empty afterwards.
        T* raw = comp.get();
        // Naming the base class picks its Add directly, whatever the list itself declares. EXPECT
        // is used since ASSERT cannot stand in a function that returns a value.
        EXPECT_GE(list->IOwningList::Add(std::move(comp)), 0);
        return raw;
    }
    template <class T> static T* AddPart(TCaBaseComponent* AOwner, const QString& AName)
    {
        // Works like AddComponent, but the parent component is both owner and container, so parts
        // can be nested to any depth.
        auto part = std::make_unique<T>();
        part->SetName(AName);
        part->SetOwner(AOwner);
        T* raw = part.get();
        EXPECT_GE(AOwner->IOwningList::Add(std::move(part)), 0);
        return raw;
    }
    static QString ScreenshotPath(const QString& AName)
    {
        // Lies in the system's temporary folder and not in FApp, so the pictures are still there
        // after the test.
        const QString dir = QDir::temp().filePath(U("ca-screenshots"));
        QDir().mkpath(dir);
        return QDir(dir).filePath(AName + U(".png"));
    }

    // Deleted with all its contents when the fixture is destroyed, so no data file passes from one
    // test to the next.
    QTemporaryDir FApp;
    QString FOldAppPath;
    QString FOldSeparator;
    QStringList Messages;
    std::unique_ptr<TCaProject> FPrj;
};

} // namespace exprtest
