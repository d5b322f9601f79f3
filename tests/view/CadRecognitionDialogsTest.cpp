// The dialogs the CAD picks open, worked as the user works them on a real DXF page: the colour
// options of a line pick, the sprinkler sizes, the legend and loop tables read off the sheet,
// the block replace of a legend row and the check of symbols without a component.
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "CadPickupSupport.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaPipeSizeList.h"
#include "Drawing/view/fmColorOption.h"
#include "Drawing/view/fmPickCADLoopMsg.h"
#include "Drawing/view/fmPickCADMainEquipmentMsg.h"
#include "Drawing/view/fmPickLineGranularitySet.h"
#include "Drawing/view/fmSpecSetting.h"
#include "Forms/checks/unFrmCheckForms.h"
#include <QComboBox>
#include <QTableWidget>
#include <QToolButton>

using namespace viewtest;

namespace {

// Adds to the pick fixture what dialog tests need: the entities as they are in the loaded drawing,
// a right click in sheet coordinates, a choice in a role box made as a user makes it, and a saved
// picture of a window.
class CadRecognitionDialogsTest : public CadPickupTest {
protected:
    // Fetched anew on each call because showing a drawing again replaces its entities. A pointer
    // kept from before a reload must not be used after it.
    TsgDXFConverter* Loaded() const { return FImage->CadGraphic()->GetCadImg()->Converter(); }
    // The loaded entity of the class whose first point is there.
    TsgDXFEntity* LoadedLineAt(double X, double Y) const
    {
        for (int i = 0; i < Loaded()->GetCount(csEntities); ++i)
            if (auto* l = dynamic_cast<TsgDXFLine*>(Loaded()->GetEntity(csEntities, i)))
                if (l->Point.X == X && l->Point.Y == Y)
                    return l;
        return nullptr;
    }
    void RightClick(double CadX, double CadY)
    {
        QTest::mouseClick(FView->Image, Qt::RightButton, Qt::NoModifier, ScreenOf(CadX, CadY));
        QApplication::processEvents();
    }
    // Qt sends textActivated only for a choice made by the user and not for setCurrentText(), so
    // the signal is sent by hand. Without it the dialog would not react to the new role.
    static void PickRole(QComboBox* ABox, const QString& ARole)
    {
        ABox->setCurrentText(ARole);
        emit ABox->textActivated(ARole);
    }
    // Repaints at once so the picture shows the current contents. A picture that cannot be written
    // fails the test.
    static void Save(QWidget* AWidget, const char* AName)
    {
        AWidget->repaint();
        EXPECT_TRUE(AWidget->grab().save(QString::fromLatin1(AName)));
    }
};

// Lines on "给水": two red ones (the second hidden after loading), one green; a red line on "0".
void WaterLines(cadtest::TDrawingMaker& d, TsgDXFLayer* layer)
{
    TsgDXFLayer* water = d.Layer(QStringLiteral("给水"), 0x00FF00);
    for (const double y : {1000.0, 1100.0, 1200.0}) {
        TsgDXFLine* line = d.Line(water, 2000, y, 2800, y);
        line->SetColor(y == 1200.0 ? TsgColorCAD::Index(3) : TsgColorCAD::Index(1));
    }
    d.Line(layer, 2000, 1300, 2800, 1300)->SetColor(TsgColorCAD::Index(1));
    AddText(d, layer, 2000, 1700, QStringLiteral("给水管"));
}

TEST_F(CadRecognitionDialogsTest, ColourOptionsCollectTheLayersLinesAndRefuseBadDistances)
{
    ShowDrawing(WaterLines);
    // Hidden on the loaded entity, since that is the one the collection goes through.
    LoadedLineAt(2000, 1100)->SetVisible(false);
    TCaImageCADOper* oper = FView->CaImageCADOper();
    Mediator().SetPickupMetafileState(pmLinePickWithColor);
    Asked.clear();
    // A click on the text. It is refused before the options are needed, so the form has not been
    // made yet.
    Click(2100, 1700);
    EXPECT_EQ(Asked, QStringList{QStringLiteral("请选择线图形!")});
    EXPECT_EQ(FView->ColorOptionForm(), nullptr);

    Click(2400, 1000);
    TfrmColorOption* form = FView->ColorOptionForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("图层识别设置"));
    EXPECT_EQ(form->RzEditMergeDt->text(), FloatToStr(FCadPage->GetMaxMergeDistance()));
    EXPECT_TRUE(form->chkIsMerge->isChecked());
    EXPECT_TRUE(form->IsSameColor->isChecked());
    // Until OK is pressed only the clicked line is held. The rest of the layer is collected with
    // the options chosen in the dialog.
    EXPECT_EQ(oper->LineEntities().size(), 1u);
    Save(form, "cad_colour_options.png");

    struct TBad {
        const char16_t* Text;
        const char16_t* Message;
    };
    // "-1" is a number but out of range, "abc" is no number at all, and each has its own message.
    // In both cases the window stays open so the user can correct the value.
    for (const TBad& bad : {TBad{u"-1", u"设定的距离不能为负数，请重新设定！"}, TBad{u"abc", u"设定的距离不合法，请重新设定！"}}) {
        form->RzEditMergeDt->setText(QString::fromUtf16(bad.Text));
        QTest::mouseClick(form->btnOK, Qt::LeftButton);
        EXPECT_EQ(Asked.last(), QString::fromUtf16(bad.Message));
        EXPECT_TRUE(form->isVisible());
    }
    // Switching merging off disables both ways of giving a distance, the edit and the measuring
    // button. The second click switches it on again, which the check of IsMerge() after OK needs.
    form->chkIsMerge->click();
    EXPECT_FALSE(form->RzEditMergeDt->isEnabled());
    EXPECT_FALSE(form->RzButton1->isEnabled());
    form->chkIsMerge->click();
    form->RzEditMergeDt->setText(QStringLiteral("0"));
    QTest::mouseClick(form->btnOK, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(FCadPage->GetMaxMergeDistance(), 0.0) << "0 is a distance";
    EXPECT_TRUE(oper->IsMerge());
    // With the same colour asked for, the lines at 1000 and 1100 are taken. The green one fails on
    // colour and the red one at 1300 on its layer.
    EXPECT_EQ(oper->LineEntities().size(), 2u) << "the red lines of the layer, the hidden one too";
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmLinePickWithColorPreview);
    // With a merge distance of 0 the two lines, 100 units apart, stay separate runs.
    EXPECT_EQ(oper->List().size(), 2u) << "one run a line for the preview";

    // OK left the pick in its preview state, so the line pick is set again before another line can
    // open the options.
    Mediator().SetPickupMetafileState(pmLinePickWithColor);
    Click(2400, 1000);
    form->IsSameColor->setChecked(false);
    QTest::mouseClick(form->btnOK, Qt::LeftButton);
    // Without the colour condition the green line joins the other two. The line at 1300 is still
    // left out, because the layer counts in either case.
    EXPECT_EQ(oper->LineEntities().size(), 3u) << "every line of the layer";

    // Cancel drops the pick and waits for another.
    Mediator().SetPickupMetafileState(pmLinePickWithColor);
    // Cancel must also remove the clicked line itself from the oper, or it would still be there
    // when the next line is picked.
    Click(2400, 1000);
    EXPECT_EQ(FView->ColorOptionForm(), form) << "one window, refilled";
    QTest::mouseClick(form->btnCancel, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(oper->LineEntities().empty());
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmLinePickWithColor);
}

TEST_F(CadRecognitionDialogsTest, TheColourOptionsMeasureTheMergeDistanceOnTheDrawing)
{
    ShowDrawing(WaterLines);
    Mediator().SetPickupMetafileState(pmLinePickWithColor);
    Click(2400, 1000);
    TfrmColorOption* form = FView->ColorOptionForm();
    ASSERT_NE(form, nullptr);
    QTest::mouseClick(form->RzButton1, Qt::LeftButton);
    // Measuring from this dialog has its own state, pmColorRuler, where the merge distance dialog
    // uses pmRuler. The state to return to differs too: pmLinePickWithColor.
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmColorRuler);
    EXPECT_FALSE(form->isVisible());
    Click(2000, 1500);
    EXPECT_FALSE(form->isVisible()) << "the first point of the pair";
    Click(2300, 1500);
    ASSERT_TRUE(form->isVisible());
    // Both points are converted to drawing coordinates first, because the dialog shows the
    // distance in those units and not in the sheet's 300.
    const QPointF a = DrawingOf(2000, 1500), b = DrawingOf(2300, 1500);
    double measured = 0;
    ASSERT_TRUE(TryStrToFloat(form->RzEditMergeDt->text(), measured));
    EXPECT_NEAR(measured, std::hypot(b.x() - a.x(), b.y() - a.y()), 2);
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmLinePickWithColor) << "the pick goes on";
}

TEST_F(CadRecognitionDialogsTest, SprinklerSizesFillDefaultsRefuseBadCountsAndRestoreOnCancel)
{
    ShowDrawing();
    // The joint type is the opposite of the Adjust choice: false here ticks Adjust, and choosing
    // NoAdjust below turns the joint type to true.
    FCadPage->SetJointType(false);
    TCaSpecList* list = FPrj->GetSpecList();
    // An empty list makes the dialog fill in the default sizes of the risk class, nine rows in
    // all.
    list->Clear();
    bool shown = false;
    WhenModal<TfrmSpecSetting>([&](TfrmSpecSetting* d) {
        shown = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("喷头数与管径规格设置"));
        EXPECT_TRUE(d->Adjust->isChecked()) << "joint type off";
        EXPECT_EQ(d->cbRiskRating->currentText(), QStringLiteral("中危险级"));
        EXPECT_EQ(FPrj->SpecGrade, 1);
        QTableWidget* grid = d->zqgSpecSetting;
        ASSERT_EQ(grid->rowCount(), 9);
        EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("1"));
        EXPECT_EQ(grid->item(2, 1)->text(), QStringLiteral("DN40"));
        EXPECT_EQ(grid->item(2, 2)->text(), QStringLiteral("4"));
        EXPECT_FALSE(grid->item(2, 1)->flags() & Qt::ItemIsEditable);
        struct TCount {
            const char16_t* Text;
            const char16_t* Message;
        };
        // A cell is checked as soon as it changes. After the message the old count of 4 is put
        // back, so a bad value doesn't stay in the grid.
        for (const TCount& c : {TCount{u"0", u"喷头数量必须大于0"}, TCount{u"-3", u"喷头数量必须大于0"},
                                TCount{u"2.5", u"喷头数量必须为整数"}}) {
            grid->item(2, 2)->setText(QString::fromUtf16(c.Text));
            EXPECT_EQ(Asked.last(), QString::fromUtf16(c.Message));
            EXPECT_EQ(grid->item(2, 2)->text(), QStringLiteral("4"));
        }
        // A count of 3 is valid for the cell alone and is caught only by OK, which compares
        // neighbouring rows. DN32 in the row above also has 3, and the counts must rise strictly
        // from size to size.
        grid->item(2, 2)->setText(QStringLiteral("3"));
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
        EXPECT_EQ(Asked.last(), QStringLiteral("DN40对应的喷头数量必须大于DN32对应的喷头数量"));
        EXPECT_TRUE(d->isVisible());
        // 6 is more than the 3 of DN32, so OK accepts the list this time.
        grid->item(2, 2)->setText(QStringLiteral("6"));
        QTest::mouseClick(d->actNoAdjust, Qt::LeftButton);
        EXPECT_TRUE(d->NoAdjust->isChecked());
        Save(d, "cad_sprinkler_sizes.png");
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
    });
    Asked.clear();
    // The dialog is modal, so this call returns only after the handler has pressed a button, and
    // the stored results can be checked right after it.
    FView->LinePickWithSplashHead();
    ASSERT_TRUE(shown);
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmLinePickWithSplashHead);
    EXPECT_FALSE(FView->CaImageCADOper()->AutoAdjust());
    EXPECT_TRUE(FCadPage->GetJointType());
    ASSERT_EQ(list->Count(), 9);
    EXPECT_EQ(list->GetSpecItem(2)->GetQuantity(), 6);

    // Another class, then Cancel: the list and the class are as before.
    WhenModal<TfrmSpecSetting>([&](TfrmSpecSetting* d) {
        EXPECT_TRUE(d->NoAdjust->isChecked());
        d->cbRiskRating->setCurrentIndex(2);
        // The index is set from code, so the change handler is called explicitly to refill the
        // grid. In the third class DN32 has a count of 2 instead of 3.
        d->cbRiskRatingChange();
        EXPECT_EQ(d->zqgSpecSetting->item(1, 2)->text(), QStringLiteral("2"));
        QTest::mouseClick(d->btnCancel, Qt::LeftButton);
    });
    FView->LinePickWithSplashHead();
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);
    // Changing the class had already replaced the counts shown, so Cancel has to bring back both
    // the class and the list. Item 2 must be the stored 6 and not the default 4, which a mere
    // refill would give.
    EXPECT_EQ(FPrj->SpecGrade, 1);
    ASSERT_EQ(list->Count(), 9);
    EXPECT_EQ(list->GetSpecItem(1)->GetQuantity(), 3);
    EXPECT_EQ(list->GetSpecItem(2)->GetQuantity(), 6);
}

TEST_F(CadRecognitionDialogsTest, TheLastPipeSizeCannotBeDeleted)
{
    ShowDrawing();
    FPrj->GetSpecList()->Clear();
    TfrmSpecSetting dialog;
    dialog.InitData(FPrj.get());
    // Deletes from the bottom up, rows 8 to 1, so the row number stays valid while the grid
    // shrinks. Eight deletions leave the first of the nine sizes.
    for (int n = 9; n > 1; --n) {
        dialog.zqgSpecSetting->setCurrentCell(n - 1, 1);
        QTest::mouseClick(dialog.btnDelete, Qt::LeftButton);
    }
    // Each deletion reaches the project's list at once, without OK being pressed.
    EXPECT_EQ(FPrj->GetSpecList()->Count(), 1);
    EXPECT_EQ(FPrj->GetSpecList()->GetSpecItem(0)->GetName(), QStringLiteral("DN25"));
    Asked.clear();
    dialog.zqgSpecSetting->setCurrentCell(0, 1);
    QTest::mouseClick(dialog.btnDelete, Qt::LeftButton);
    EXPECT_EQ(Asked, QStringList{QStringLiteral("喷淋管规格不允许为空")});
    EXPECT_EQ(FPrj->GetSpecList()->Count(), 1);
}

// The legend of the pick tests, with a lamp in its top row and another lamp far off.
void LegendWithLamp(cadtest::TDrawingMaker& d, TsgDXFLayer* layer)
{
    Legend(d, layer, true);
    auto insert = std::make_unique<TsgDXFInsert>();
    insert->SetBlock(d.Conv().BlockByName(QStringLiteral("灯")));
    insert->BlockName = QStringLiteral("灯");
    insert->Point = {200, 940, 0};
    d.Add(std::move(insert), layer);
}

TEST_F(CadRecognitionDialogsTest, TheLegendDialogShowsTheRowsWithTheirPicturesAndTakesAPickedBlock)
{
    ShowDrawing(LegendWithLamp);
    Mediator().SetPickupMetafileState(pmPicking);
    DragOn(FView->Image, ScreenOf(50, 1050), ScreenOf(750, 650));
    TfrmPickCADMainEquipmentMsg* form = FView->MainEquipmentMsgForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("设置参照构件类"));
    TCaCADMainEquipmentMsg* msg = FView->CADMainEquipmentMsg();
    // Three rows were read from the sheet. The dialog removes the empty one, so C1 moves from row
    // 2 to row 1.
    ASSERT_EQ(form->DataRowCount(), 2) << "the empty middle row is left out";
    ASSERT_EQ(form->WorkColCount(), 2);
    EXPECT_EQ(form->Cell(0, 0), QStringLiteral("A1"));
    EXPECT_EQ(form->Cell(0, 1), QStringLiteral("下  名称"));
    EXPECT_EQ(form->Cell(1, 0), QStringLiteral("C1"));
    // The block lists lose the same entry as the text rows. If they kept three entries, the
    // pictures and the picked blocks would end up beside the wrong rows.
    ASSERT_EQ(msg->InsertRowList().size(), 2) << "with its blocks";
    ASSERT_EQ(msg->BitmapList().size(), 2);
    EXPECT_FALSE(msg->BitmapList()[0].isNull()) << "the lamp's row has a picture";
    EXPECT_TRUE(msg->BitmapList()[1].isNull());
    EXPECT_EQ(form->Grid()->item(0, 2)->text(), QStringLiteral("图例"));
    // Row 0 of the grid holds the headings, so data row 0 is grid row 1, which is the current one
    // at the start.
    EXPECT_EQ(form->Grid()->currentRow(), 1);
    Save(form, "cad_legend_dialog.png");

    Asked.clear();
    // The column holds A1, which is neither a number nor one of the allowed words. The choice is
    // refused and the role goes back to 空.
    PickRole(form->RoleBox(0), QStringLiteral("安装高度(mm)"));
    EXPECT_EQ(Asked.last(), QStringLiteral("安装高度只允许为数字、吸顶、吊顶或空，请修改第1行内容后重新设置列名！"));
    EXPECT_EQ(form->Role(0), QStringLiteral("空"));
    PickRole(form->RoleBox(0), QStringLiteral("构件名称"));
    // The second column asks for a role the first already has. The later choice is undone and the
    // earlier one stays.
    PickRole(form->RoleBox(1), QStringLiteral("构件名称"));
    EXPECT_EQ(Asked.last(), QStringLiteral("构件名称只能有一列！"));
    EXPECT_EQ(form->Role(1), QStringLiteral("空"));
    EXPECT_EQ(form->Role(0), QStringLiteral("构件名称"));

    // The picture button of the second row: pick the far lamp, confirm with the right button.
    auto* button = form->findChild<QToolButton*>(QStringLiteral("btnPicture1"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(Mediator().GetPickupMetafileState(), pmPickInsert);
    // The lamp with index 8, the first of the row at y = 1510, far outside the legend.
    Click(2110, 1510);
    ASSERT_EQ(FView->CaImageCADOper()->SelectedEntities().size(), 1u);
    TObject* lamp = FView->CaImageCADOper()->SelectedEntities().front();
    // Confirming moves the block from the selection into the list of the row whose button was
    // pressed. The selection is emptied afterwards, so the next pick starts clean.
    RightClick(2500, 1900);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);
    EXPECT_TRUE(FView->CaImageCADOper()->SelectedEntities().empty());
    ASSERT_EQ(msg->InsertRowList()[1].size(), 1);
    EXPECT_EQ(msg->InsertRowList()[1].front(), lamp);
    EXPECT_FALSE(msg->BitmapList()[1].isNull()) << "its picture follows";
    EXPECT_EQ(form->Role(0), QStringLiteral("构件名称")) << "the roles stay";

    // Two picked entities are refused and the pick goes on.
    Mediator().SetPickupMetafileState(pmPickInsert);
    TsgDXFEntity* other = LoadedLineAt(100, 1000);
    ASSERT_NE(other, nullptr);
    // Put in directly, because a click on a line is refused in this mode and could not bring the
    // selection to two entities.
    FView->CaImageCADOper()->SelectedEntities() = {lamp, other};
    RightClick(2500, 1900);
    EXPECT_EQ(Asked.last(), QStringLiteral("选中的图元多于一个!"));
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmPickInsert);

    // Nothing picked: the dialog comes back as it was.
    FView->CaImageCADOper()->SelectedEntities().clear();
    form->hide();
    RightClick(2500, 1900);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);
}

TEST_F(CadRecognitionDialogsTest, TheLegendIsReadAgainWithTheLineLengthTheUserSets)
{
    ShowDrawing(LegendWithLamp);
    Mediator().SetPickupMetafileState(pmPicking);
    DragOn(FView->Image, ScreenOf(50, 1050), ScreenOf(750, 650));
    // The form isn't modal, so the test goes on working with it after the drag.
    TfrmPickCADMainEquipmentMsg* form = FView->MainEquipmentMsgForm();
    ASSERT_NE(form, nullptr);
    QTest::mouseClick(form->btnReIdentify, Qt::LeftButton);
    TfrmPickLineGranularitySet* length = form->LineGranularityForm();
    ASSERT_NE(length, nullptr);
    EXPECT_FALSE(form->isVisible());
    ASSERT_TRUE(length->isVisible());
    EXPECT_EQ(length->windowTitle(), QStringLiteral("识别线长设置"));
    EXPECT_EQ(length->RzEditMergeDt->text(), QStringLiteral("800"));
    Save(length, "cad_line_length.png");

    Asked.clear();
    length->RzEditMergeDt->setText(QStringLiteral("abc"));
    QTest::mouseClick(length->btnConfirm, Qt::LeftButton);
    EXPECT_EQ(Asked, QStringList{QStringLiteral("设定的距离不合法，请重新设定！")});
    length->RzEditMergeDt->setText(QStringLiteral("-5"));
    QTest::mouseClick(length->btnConfirm, Qt::LeftButton);
    EXPECT_EQ(Asked.last(), QStringLiteral("设定的距离不能为负数，请重新设定！"));
    EXPECT_TRUE(length->isVisible());

    // Longer than every ruled line: nothing reads, and the length is asked again.
    length->RzEditMergeDt->setText(QStringLiteral("800"));
    QTest::mouseClick(length->btnConfirm, Qt::LeftButton);
    EXPECT_EQ(Asked.last(), QStringLiteral("该识别线长设置太大了，请重新调整！"));
    EXPECT_TRUE(length->isVisible());
    EXPECT_TRUE(form->isVisible());
    // The length is stored before the reading is tried, so it stays 800 even though nothing could
    // be read.
    EXPECT_EQ(length->Radius, 800);

    // The fraction is cut off and not rounded: 100.7 becomes 100. With this length the ruled lines
    // are found again and the same two rows come back.
    length->RzEditMergeDt->setText(QStringLiteral("100.7"));
    QTest::mouseClick(length->btnConfirm, Qt::LeftButton);
    EXPECT_EQ(length->Radius, 100);
    EXPECT_FALSE(length->isVisible());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->DataRowCount(), 2);
    EXPECT_EQ(form->Cell(1, 0), QStringLiteral("C1"));
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);

    // Cancel reads nothing.
    const qsizetype asked = Asked.size();
    QTest::mouseClick(form->btnReIdentify, Qt::LeftButton);
    QTest::mouseClick(length->btnCancel, Qt::LeftButton);
    EXPECT_TRUE(length->IsCancel);
    EXPECT_EQ(Asked.size(), asked);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(CadRecognitionDialogsTest, TheLoopTableDialogShowsTheRecordsAndAsksForTheAdministration)
{
    ShowDrawing([](cadtest::TDrawingMaker& d, TsgDXFLayer* layer) {
        AddText(d, layer, 100, 500, QStringLiteral("WL1"), 50);
        AddText(d, layer, 100, 400, QStringLiteral("照明"), 50);
        AddText(d, layer, 400, 500, QStringLiteral("WL2"), 50);
        AddText(d, layer, 400, 400, QStringLiteral("插座"), 50);
    });
    // Switched off first, so that the true found at the end can only come from this dialog.
    Mediator().SetShowLoopAdminForm(false);
    bool shown = false;
    // The loop table is shown modally, unlike the legend, so the handler has to be set before the
    // drag, and everything about the dialog is checked inside it.
    WhenModal<TfrmPickCADLoopMsg>([&](TfrmPickCADLoopMsg* d) {
        shown = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("系统回路识别表"));
        // The rows are moved into the dialog and not shared with the view, so the view's result is
        // already empty while the dialog is open.
        EXPECT_EQ(FView->CADMainEquipmentMsg()->RowCount(), 0) << "the dialog took the result";
        EXPECT_EQ(d->DataObj(), FPrj.get());
        ASSERT_EQ(d->DataRowCount(), 2);
        ASSERT_EQ(d->WorkColCount(), 2);
        EXPECT_EQ(d->Cell(0, 0), QStringLiteral("WL1"));
        EXPECT_EQ(d->Cell(1, 1), QStringLiteral("插座"));
        EXPECT_EQ(d->Grid()->item(0, 0)->text(), QStringLiteral("序号"));
        // The grid begins with a column for the row number, so GridColumn() turns a data column
        // into its place in the grid. The extra column follows the two that were read.
        EXPECT_EQ(d->Grid()->item(0, d->GridColumn(2))->text(), QStringLiteral("关联构件类"));
        QTest::mouseClick(d->btnEmptyNameRow, Qt::LeftButton);
        EXPECT_EQ(Asked.last(), QStringLiteral("没有设置回路名称一列，请设置！"));
        EXPECT_FALSE(d->IsTicked(0) || d->IsTicked(1)) << "no name column: nothing is marked";
        PickRole(d->RoleBox(0), QStringLiteral("回路名称"));
        // Now there is a name column, but both records have a name, WL1 and WL2, so there is no
        // row to tick.
        QTest::mouseClick(d->btnEmptyNameRow, Qt::LeftButton);
        EXPECT_FALSE(d->IsTicked(0) || d->IsTicked(1));
        Save(d, "cad_loop_table.png");
        QTest::mouseClick(d->btnCancel, Qt::LeftButton);
    });
    Mediator().SetPickupMetafileState(pmLoopPicking);
    DragOn(FView->Image, ScreenOf(50, 600), ScreenOf(700, 350));
    EXPECT_TRUE(shown);
    // Set although the table was closed with Cancel.
    EXPECT_TRUE(Mediator().GetShowLoopAdminForm());
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);
}

TEST_F(CadRecognitionDialogsTest, TheCheckListsTheLikeSymbolsWithoutAComponent)
{
    // Created before the pick, because the pick shows its result in a check window that already
    // exists.
    TfrmCheckUnDrawPointComp check;
    ShowDrawing();
    Mediator().SetCurComponentSet(PlainLamps());
    Mediator().SetPickupMetafileState(pmCheckUnDrawPoint);
    Click(110, 310);
    EXPECT_TRUE(check.isVisible()) << "the program's check window shows";
    EXPECT_EQ(check.GetProject(), static_cast<TObject*>(FPrj.get()));
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);
    ASSERT_EQ(FView->SelectedEntities().size(), 1u);
    TsgDXFEntity* sample = FView->SelectedEntities().front();
    std::vector<TsgDXFEntity*> undrawn;
    FView->GetUnDrawPointCompEntityList(sample, &undrawn);
    // No component has been placed yet, so all ten lamps are listed, the clicked sample among
    // them.
    EXPECT_EQ(undrawn.size(), 10u);
    ASSERT_EQ(check.EntityCount(), 10);
    auto* rows = dynamic_cast<TZephraDataProvider*>(check.Grid()->DataProvider());
    QString name;
    // Rows count from zero and the shown names from one, so row 9 is CAD块10.
    rows->GetText(9, QStringLiteral("Name"), name);
    EXPECT_EQ(name, QStringLiteral("CAD块10"));
    Save(&check, "cad_undrawn_blocks.png");

    // While the options ask, the sample is marked on the page.
    WhenModal<TfrmDistinguishOption>([&](TfrmDistinguishOption* d) {
        EXPECT_TRUE(FView->IsDrawingRect());
        // Asks for a redraw and lets it happen, so the mark is in the saved picture.
        FView->Image->Changed();
        QApplication::processEvents();
        Save(FView.get(), "cad_pick_mark.png");
        QTest::mouseClick(d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    Mediator().SetPickupMetafileState(pmPoint);
    Click(110, 310);
    ASSERT_EQ(PointShapes(), 10);
    // The vector still holds the ten entities from the call above. That it ends up empty shows
    // that the function clears it before filling it.
    FView->GetUnDrawPointCompEntityList(sample, &undrawn);
    EXPECT_TRUE(undrawn.empty());
    EXPECT_TRUE(FView->HasPointCompInBox(sample));
    // The devices placed since: " 刷新" gathers again and lists none.
    QTest::mouseClick(check.btnRefresh, Qt::LeftButton);
    EXPECT_EQ(check.EntityCount(), 0);

    // A sample of another kind leaves the list as it was.
    undrawn = {sample};
    // With no sample there is nothing to compare with, and the function returns before clearing
    // the vector.
    FView->GetUnDrawPointCompEntityList(nullptr, &undrawn);
    EXPECT_EQ(undrawn.size(), 1u);
    FView->SelectedEntities().clear();
    Asked.clear();
    FView->CheckUnDrawPointComp();
    EXPECT_EQ(Asked, QStringList{QStringLiteral("没有选中图元!")});
}

TEST_F(CadRecognitionDialogsTest, TheCheckLocatesItsRowsOnlyOnTheDrawingTheyCameFrom)
{
    TfrmCheckUnDrawPointComp check;
    // Ties the check window to this view, whose last entity shows below whether a click on a row
    // located its symbol.
    check.SetImageForm(FView.get());
    ShowDrawing();
    Mediator().SetPickupMetafileState(pmCheckUnDrawPoint);
    Click(110, 310);
    ASSERT_EQ(check.EntityCount(), 10);
    std::vector<TsgDXFEntity*> undrawn;
    FView->GetUnDrawPointCompEntityList(FView->SelectedEntities().front(), &undrawn);
    ASSERT_EQ(undrawn.size(), 10u);
    TZephraGrid* grid = check.Grid();
    // The grid orders its rows by its own numbers, so the data row is converted before the cell is
    // clicked. Column 1 holds the name, and clicking it locates the entity.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, grid->ProviderToRawRow(2)).center());
    ASSERT_NE(FView->LastEntity(), nullptr);
    // Entities are compared by their handle, which identifies them within the drawing.
    EXPECT_EQ(FView->LastEntity()->Handle(), undrawn[2]->Handle());
    // The index column does nothing.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(0, grid->ProviderToRawRow(3)).center());
    EXPECT_EQ(FView->LastEntity()->Handle(), undrawn[2]->Handle());

    // The drawing loaded again: its entities are others, and the list goes.
    ShowDrawing();
    // The rows still stand for entities of the drawing that was replaced. The click must notice
    // this and empty the list instead of going to one of them. From here on the pointers in
    // undrawn must not be used.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, grid->ProviderToRawRow(2)).center());
    EXPECT_EQ(check.EntityCount(), 0);
    // Refreshing gathers from the view as it is now, and the old rows don't come back.
    QTest::mouseClick(check.btnRefresh, Qt::LeftButton);
    EXPECT_EQ(check.EntityCount(), 0);
}

} // namespace
