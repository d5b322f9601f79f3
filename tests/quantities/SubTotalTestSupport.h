/*
 * Builds a small project in memory and turns it into text rows that a test of the subtotal views
 * can compare. A test first adds floors, pages and loops, then components that refer to them;
 * every component is calculated and filed into the project's summary list as it is added. Build
 * then binds a view to that list, and Rows or Child read the outcome. The objects belong to the
 * project, so the pointers handed out are valid only as long as it lives.
 */
#pragma once
// A real project for the subtotal views: floors, pages on them, system numbers of the electric
// speciality, components with ticked results filed into the project's summary list.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaSubTotalTreeView.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/systems/unCaLoop.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "TestSupport.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace subtotaltest {

// The literals hold Chinese text in UTF-8, so they must be decoded as such and not by the system's
// code page.
inline QString U(const char* AText) { return QString::fromUtf8(AText); }

class SubTotalTest : public ::testing::Test {
protected:
    // Runs once for the suite and before the first SetUp, so the classes are registered when the
    // project is created.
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
        Project = std::make_unique<TCaProject>();
        // The specialities are added before one is made current and before the loop list of 电气 is
        // asked for.
        Project->GetCompBusiType()->AddCompSpec(U("给排水"));
        Project->GetCompBusiType()->AddCompSpec(U("电气"));
        Project->SetCurPrjSepc(U("电气"));
        Loops = dynamic_cast<TCaLoopList*>(Project->GetLoopList(U("电气")));
        // A fatal failure in SetUp makes the framework skip the test body, so tests may use Loops
        // and Summaries() without checking them.
        ASSERT_NE(Loops, nullptr);
        ASSERT_NE(Summaries(), nullptr);
    }
    void TearDown() override
    {
        // Cancel request, progress state and progress target are global. They are reset here so
        // that a cancelled or observed build does not affect the next test.
        SubTotalCancelRequest.store(false);
        SubTotalProgressRelayed();
        SetSubTotalProgressTarget(nullptr);
    }

    TCaCompSummaryList* Summaries() const { return dynamic_cast<TCaCompSummaryList*>(Project->GetCompSummaryList()); }
    TCaFloorList* Floors() const
    {
        return static_cast<TCaFloorList*>(Project->GetCompBusiType()->GetFloorList());
    }
    TCaFloor* AddFloor(const QString& ACode, const QString& AName)
    {
        auto floor = std::make_unique<TCaFloor>();
        floor->SetFloor(ACode);
        floor->SetFloorName(AName);
        TCaFloor* raw = floor.get();
        // The list takes the floor over; raw stays usable because it was read before the move.
        EXPECT_GE(Floors()->Add(std::move(floor)), 0);
        return raw;
    }
    // A page on the floor of that name (none for an empty name).
    TCaBluePrint* AddPage(const QString& AFloorName)
    {
        auto* pages = static_cast<TCaBluePrintList*>(Project->GetBluePrintList());
        auto page = std::make_unique<TCaBluePrint>();
        TCaBluePrint* raw = page.get();
        raw->SetOwner(pages);
        EXPECT_GE(pages->IOwningList::Add(std::move(page)), 0);
        // Named after adding, so the count includes the page itself: the first one is 页1, the
        // second 页2.
        raw->SetName(U("页") + QString::number(pages->Count()));
        if (!AFloorName.isEmpty())
            raw->AddFloor(AFloorName);
        return raw;
    }
    TCaLoop* AddLoop(const QString& ACode, TCaLoop* AParent = nullptr)
    {
        // With a parent the loop goes below it, otherwise to the top of the speciality's list.
        // Both lists answer an index, which is turned into the pointer here.
        if (AParent) {
            const int at = AParent->AddLoop(ACode);
            EXPECT_GE(at, 0);
            return AParent->GetLoop(at);
        }
        const int at = Loops->AddLoop(ACode);
        EXPECT_GE(at, 0);
        return Loops->GetLoop(at);
    }
    static TCaCompParam* AddParam(TCaBaseComponent* AComp, const QString& ACode, const QString& AExpr,
                                  const QString& AUnits, const QString& AGroup, TCaParamType AType, bool AChecked)
    {
        TCaCompParamList* params = AComp->GetParamList();
        // The parameter starts out as text whatever AType says; SetParamType below gives it the
        // wanted type.
        const int index = params->AddTestParam(ACode, AExpr, AUnits, AGroup, ptText, pitCommon, etEditBox);
        EXPECT_GE(index, 0);
        TCaCompParam* param = params->GetParam(index);
        param->SetName(ACode);
        param->SetIsChecked(AChecked);
        param->SetParamType(AType);
        return param;
    }
    // A project component on the page and loop with a ticked length result, filed.
    TCaComponent* AddComp(const QString& AName, TCaBluePrint* APage, TCaLoop* ALoop, const QString& ALength,
                          const QString& AKey = QString())
    {
        auto comp = std::make_unique<TCaComponent>();
        comp->SetName(AName);
        // The component joins the project first and gets its result parameter, page, loop and key
        // after that. Calculating and filing come last, because the summary list should see the
        // finished component.
        comp->SetOwner(Project->GetCaComponentList());
        TCaComponent* raw = comp.get();
        EXPECT_GE(Project->GetCaComponentList()->IOwningList::Add(std::move(comp)), 0);
        AddParam(raw, U("长度"), ALength, U("m"), ParamGroupCalcResult, ptNumber, true);
        if (APage)
            raw->AddBluePrintIDPath(APage->GetIDPath());
        if (ALoop)
            raw->SetLoopIDPath(ALoop->GetIDPath());
        if (!AKey.isEmpty())
            raw->SetSummaryUniqueKey(AKey);
        (void)raw->Calc();
        Summaries()->UpdateData(raw, true);
        return raw;
    }
    // The project's settings file with the zero-results switch.
    void WriteShowZero(bool AShow)
    {
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(Dir.isValid());
        QFile file(Dir.path() + U("/工程设置.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The doubled backslash is a single one in the file, as part of the section name. The text
        // is written in the ANSI encoding and not in UTF-8.
        file.write(StringToAnsi(U("[构件小计\\构件汇总界面展示]\r\n显示计算结果为0的项目=") + (AShow ? U("1") : U("0")) +
                                U("\r\n")));
        file.close();
        // The file is complete before the project learns its folder and name, so the settings are
        // asked for only when there is something to read. The name 工程 is also the beginning of the
        // file name above.
        Project->SetLoadSavePath(Dir.path());
        Project->SetSaveDirName(U("工程"));
        ASSERT_NE(Project->GetPrjSetting(), nullptr);
    }
    // Builds and binds with every node expanded.
    static void Build(TCaSubTotalTreeView& AView, TCaCompSummaryList* AList, const QStringList& ALevels,
                      const QString& AResult = U("长度"))
    {
        // Result and levels are set before the list is handed over, and the nodes are expanded
        // before binding so that lower levels appear as rows.
        AView.SetCaclResule(AResult);
        AView.InitSortTypeList(&ALevels);
        ASSERT_EQ(AView.SetDataObject(AList), 0);
        AView.Expand(true);
        ASSERT_EQ(AView.DataViewBind(), 0);
    }
    // Every row as indent + name (+ "#" + summary ID for component nodes).
    static QStringList Rows(TCaSubTotalTreeView& AView)
    {
        QStringList rows;
        for (int i = 0; i < AView.Count(); ++i) {
            auto* node = dynamic_cast<TCaSubTotalViewItem*>(AView.GetItem(i));
            // Layer 1 has no indent and a node on layer 3 gets two spaces, so the nesting shows up
            // in a plain comparison of strings. The text after the indent is the node's name
            // alone.
            QString row = QString(node->GetLayer() - 1, QLatin1Char(' ')) + node->GetName();
            rows << row;
        }
        return rows;
    }
    static TCaSubTotalViewItem* Child(TCaSubTotalViewItem* ANode, std::initializer_list<int> APath)
    {
        // Follows child indexes from the given node: {0, 2} is the third child of the first child.
        // Once a step gives null the rest is skipped and null is returned; an empty path answers
        // the node itself.
        TCaSubTotalViewItem* node = ANode;
        for (int index : APath)
            node = node ? node->GetNode(index) : nullptr;
        return node;
    }

    std::unique_ptr<TCaProject> Project;
    // Belongs to Project; kept only for short access.
    TCaLoopList* Loops = nullptr;
    // Declared after Project, so the folder is removed before the project is destroyed.
    QTemporaryDir Dir;
};

} // namespace subtotaltest
