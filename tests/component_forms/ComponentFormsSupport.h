/*
 * Supplies a test fixture that gives parameter-form tests a known floor, known option lists and
 * known default install heights, then drives the form's grid through simulated input. SetUp
 * replaces process-wide state and TearDown puts it back, so tests do not depend on their order. A
 * test typically builds a set with AddLineSet, shows it in a frame, edits a cell with Type, then
 * compares what the grid displays with the expression held by the set's template.
 */
#pragma once
// The windows beside a real drawing view: a page on a floor of 3 m of a project of speciality
// "电气" with system numbers, the laying-mode options of the program, and line sets whose
// templates carry layout parameters.
#include "../view/GridTypingSupport.h"
#include "../view/ViewLoopedSupport.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/project/unCaInputStringHistory.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGridInplaceEdit.h"
#include "Forms/component_forms/unFrmCompInputParam.h"
#include <QDir>

namespace formstest {

// One parameter to be put on a template. The members with defaults come last, so a brace list may
// stop after Expr and get a plain edit box with no units and no drop-down.
struct TLayoutParam {
    QString Code;
    QString Expr;
    QString Units = QString();
    TCaParamEditType EditType = etEditBox;
    QString DropDown = QString();
};

class ComponentFormsTest : public viewtest::LoopedDrawingTest {
protected:
    void SetUp() override
    {
        viewtest::LoopedDrawingTest::SetUp();
        // The input history outlives a single test, so it is cleared here and again in TearDown;
        // text typed by one test must not turn up in the next.
        FreeCaInputStringHistory();
        SetLayTypeDefaultInstallHeight(LayCodeFC, -50);
        SetLayTypeDefaultInstallHeight(LayCodeFE, 0);
        auto floor = std::make_unique<TCaFloor>();
        floor->SetFloor(QStringLiteral("1"));
        floor->SetFloorName(QStringLiteral("一层"));
        floor->SetHeight(3);
        // The raw pointer has to be taken before the move, which leaves floor null; the list owns
        // the object from then on.
        TCaFloor* raw = floor.get();
        ASSERT_GE(Floors().Add(std::move(floor)), 0);
        FPage->SetFloor(raw);
        // Moving the program's options aside leaves SysOptionList null, so a fresh list must be
        // created before items are added.
        FOldOptions = std::move(SysOptionList);
        SysOptionList = std::make_unique<TOptionList>();
        TOption* hor = SysOptionList->AddItem(DropDownHorLayMode);
        hor->AddItem(QStringLiteral("CC(沿顶板暗敷)"), QStringLiteral("CC"));
        hor->AddItem(QStringLiteral("FC(沿地面暗敷)"), QStringLiteral("FC"));
        hor->AddItem(QStringLiteral("WC(沿墙暗敷)"), QStringLiteral("WC"));
        TOption* ver = SysOptionList->AddItem(DropDownVerLayMode);
        ver->AddItem(QStringLiteral("CE(沿顶板明敷)"), QStringLiteral("CE"));
        auto* loops = dynamic_cast<TCaLoopList*>(FPrj->CurLoopList());
        TCaLoop* wl1 = loops->GetLoop(0);
        (void)wl1;
    }
    void TearDown() override
    {
        // The assignment destroys the list built for the test and brings back the one SetUp set
        // aside.
        SysOptionList = std::move(FOldOptions);
        FreeCaInputStringHistory();
        SetLayTypeDefaultInstallHeight(LayCodeFC, -50);
        SetLayTypeDefaultInstallHeight(LayCodeFE, 0);
        viewtest::LoopedDrawingTest::TearDown();
    }

    TCaFloorList& Floors() const { return *static_cast<TCaFloorList*>(FPrj->GetCompBusiType()->GetFloorList()); }

    // A line set whose template has the layout parameters given, in that order.
    TCaComponentSet* AddLineSet(const QString& AName, const std::vector<TLayoutParam>& AParams,
                                const QString& ASubClass = QStringLiteral("配管"), TDigitizerType AType = tdtLines,
                                const QString& ASpec = QStringLiteral("电气"))
    {
        TCaComponentSet* set = AddSet(AName, AType, {}, ASubClass);
        set->SetCompSpec(ASpec);
        TCaTemplateComponent* temp = set->GetTemplateComponent(0);
        for (const TLayoutParam& p : AParams) {
            // Only these three codes become numeric parameters; any other code, such as the laying
            // mode, is stored as text.
            const bool number = p.Code == ParamCodeInstallHeight || p.Code == ParamCodeSpacing || p.Code == ParamCodeWireCount;
            TCaCompParam* param = temp->GetParamList()->AddParam(p.Code, p.Code, p.Expr, false, QStringLiteral("属性"),
                                                                 number ? ptNumber : ptText, pitDispose, p.EditType);
            param->SetUnits(p.Units);
            if (!p.DropDown.isEmpty())
                param->SetDropDownItem(p.DropDown);
        }
        // Calculation waits until every parameter has been added, so that it covers the whole
        // list.
        temp->Calc();
        return set;
    }
    static std::vector<TLayoutParam> LineParams()
    {
        // The laying mode starts as WC, one of the codes SetUp puts in the horizontal list, and is
        // the only entry with a drop-down. Install height is the only one with units.
        return {{ParamCodeLayMode, QStringLiteral("WC"), QString(), etCanEditItem, DropDownHorLayMode},
                {ParamCodeInstallHeight, QStringLiteral("0"), QStringLiteral("mm")},
                {ParamCodeWireCount, QStringLiteral("2")},
                {ParamCodeSpacing, QStringLiteral("1")}};
    }
    static TCaTemplateComponent* Temp(TCaComponentSet* ASet) { return ASet->GetTemplateComponent(0); }
    // Reads the expression stored in the template, whereas Shown reads the text displayed in the
    // grid; comparing the two tells whether an edit reached the data.
    static QString Expr(TCaComponentSet* ASet, const QString& ACode)
    {
        return Temp(ASet)->GetParamList()->GetParamExprByCode(ACode);
    }

    // The grid row of the parameter; -1 when the frame does not show it.
    static int RowOf(TfrmCompInputParam& AFrame, const QString& ACode)
    {
        for (int i = 0; i < AFrame.Provider()->GetRowCount(); ++i)
            if (TCaCompParam* p = AFrame.GetCompParam(i); p && p->GetCode() == ACode)
                return AFrame.Grid()->ProviderToRawRow(i);
        return -1;
    }
    // Types the text into the value cell of the parameter as a user does: a click on the cell,
    // F2, the old text selected and replaced, Enter.
    static void Type(TfrmCompInputParam& AFrame, const QString& ACode, const QString& AText)
    {
        TZephraGrid* grid = AFrame.Grid();
        const int row = RowOf(AFrame, ACode);
        // Rejects the -1 of a parameter that is not shown, and raw row 0 as well.
        ASSERT_GT(row, 0) << ACode.toStdString();
        viewtest::TypeIntoCell(grid, 2, row, AText);
        // A fatal assertion inside the helper returns only from the helper, so the failure has to
        // be checked here before the editor is used.
        if (HasFatalFailure())
            return;
        TZephraGridInplaceEdit* editor = grid->GetInplaceEditor();
        ASSERT_EQ(editor->text(), AText);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    static QString Shown(TfrmCompInputParam& AFrame, const QString& ACode)
    {
        // Column 2 is the value column that Type edits too. The parameter must be visible, since a
        // -1 from RowOf is passed on unchecked.
        return AFrame.Grid()->GetCellText(2, RowOf(AFrame, ACode));
    }
    static void Save(QWidget& AWidget, const QString& AName)
    {
        QApplication::processEvents();
        const QString dir = QDir::currentPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        // The image format follows from the suffix of AName, so the name needs one, such as .png.
        // A failed save marks the test as failed but lets it continue.
        EXPECT_TRUE(AWidget.grab().save(dir + QLatin1Char('/') + AName));
    }

    std::unique_ptr<TOptionList> FOldOptions;
};

} // namespace formstest
