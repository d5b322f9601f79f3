// The property dialogs of what the user points at, worked as the user works them: the region
// dialog, the note and label dialog, the dispatch of "属性" and of the double click, the bulk
// edit, the system-number follow-up and the vertical-pipe refusal.
#include "ViewDrawingSupport.h"
#include "BusiModel/shapes/unCaLabel.h"
#include "BusiModel/shapes/unCaNote.h"
#include "BusiModel/shapes/unCaNoteList.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/shapes/unCaShapeDefineRegion.h"
#include "BusiModel/shapes/unCaShapeDimension.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/fittings/unCaAutoChangeCircuitLoopCommand.h"
#include "Drawing/fittings/unFittingsRegistry.h"
#include "BusiModel/components/unCaVerticalPipe.h"
#include "BusiModel/systems/vertical_pipes/unVerticalPipesRegistry.h"
#include "Drawing/view/fmDimenProperties.h"
#include "Drawing/view/fmEditNote.h"
#include "Drawing/view/fmRegionShapeProperty.h"
#include "Drawing/view/unCaFontComboBox.h"
#include "Drawing/controller/unCaLineUponShape.h"
#include "BusiModel/systems/ui/unFrmVerticalPipe.h"
#include "Forms/checks/unFrmBatchForms.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include <QTest>
#include <QTableWidget>
#include "Forms/component_forms/unFrmComponentDialogs.h"
#include "Forms/component_forms/unFrmDrawingDialogs.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTextBlock>
#include <QToolButton>

using namespace viewtest;

namespace {

// An entry that can be taken back, so that the history is not empty.
class TUndoable : public TCaBaseUndoCommand {
public:
    bool CanUndo() const override { return true; }
};

// A view that records what it is asked to locate.
class TLocatingImage : public TRecordingImage {
public:
    bool LocateShapeBy(TCaComponent* AComp, bool SelectKindred, bool Notify) override
    {
        // Returns without calling the base, so locating leaves the page as it was. The flag is
        // true when both arguments were true; one of them alone leaves it false.
        Located = AComp;
        LocateFlags = SelectKindred && Notify;
        return true;
    }
    TCaComponent* Located = nullptr;
    bool LocateFlags = false;
};

// Puts regions, notes and wires on the page and opens their dialogs through the view. The helpers
// return plain pointers; the objects belong to the page's lists, so a test must not delete them.
class PropertyDialogsTest : public DrawingViewTest {
protected:
    static void SetUpTestSuite()
    {
        // A static set-up in a derived fixture hides the one of its base, so the base has to be
        // called by name or its preparation would be skipped.
        DrawingViewTest::SetUpTestSuite();
        RegisterFittingsClasses();
        // The factory is one shared instance that may already hold these classes, so they are
        // registered when the speciality is not found.
        if (TCaVerticalPipeFactory::GetInstance().IndexOfSpeciality(QStringLiteral("电气")) < 0)
            RegisterVerticalPipesClasses();
    }
    TCaRegionShape* Region(const QString& AName, std::initializer_list<TGPointF> APoints)
    {
        TCaRegionShape* region = NewRegionShape(*FPage->GetRegionShapeList());
        for (const TGPointF& p : APoints)
            region->GetPointList()->AddPoint(p.x, p.y, nullptr);
        RegionGraphic(region)->SetName(AName);
        return region;
    }
    static TCaShapeDefineRegion* RegionGraphic(TCaRegionShape* ARegion)
    {
        // Gives null when the shape's graphic is not a region definition; callers here pass
        // regions made by the helper above.
        return dynamic_cast<TCaShapeDefineRegion*>(ARegion->ShapeGraphic());
    }
    // A label hangs on a drawn wire.
    TCaNote* AddNote(bool ALabel)
    {
        std::unique_ptr<TCaNote> note = ALabel ? std::make_unique<TCaLabel>() : std::make_unique<TCaNote>();
        // A note must be visible, since the view opens no dialog for a hidden one.
        note->SetVisible(true);
        if (ALabel) {
            TCaDigitizerShape* wire = nullptr;
            Wire({{0, 300}, {100, 300}}, &wire);
            note->SetOwnerShape(wire);
        }
        // The pointer is taken before the move: afterwards the unique pointer is empty and the
        // list owns the note.
        TCaNote* raw = note.get();
        note->SetOwner(FPage->GetNoteList());
        // An EXPECT and not an ASSERT, because a fatal check cannot be used in a function that
        // returns a value.
        EXPECT_GE(FPage->GetNoteList()->IOwningList::Add(std::move(note)), 0);
        return raw;
    }
    // Shows the region dialog for the region as the view does and answers it with AAct.
    bool RunRegionDialog(TCaRegionShape* ARegion, bool ANeedScale, std::function<void(TfrmRegionShapeProperty*)> AAct)
    {
        // Must come before the call below, which does not return until the dialog has been
        // answered.
        WhenModal<TfrmRegionShapeProperty>(std::move(AAct));
        return View().ShowRegionShapeProperties(ARegion, ANeedScale);
    }
    TCaComponentSet* Wires()
    {
        // Created on first use and then reused, so that the wires of one test share a set. A new
        // fixture object for each test starts with null again.
        if (!FWires)
            FWires = AddSet(QStringLiteral("配线"), tdtLines, {}, QStringLiteral("配线"));
        return FWires;
    }
    TCaComponent* Wire(std::initializer_list<TGPointF> APoints, TCaDigitizerShape** AShape = nullptr)
    {
        TCaComponent* comp = Place(Wires());
        // A common starting number lets a test see which wires were given another one.
        comp->SetLoopIDPath(QStringLiteral("OLD"));
        TCaDigitizerShape* shape = Draw(comp, TCaShapeLine::StaticClass(), APoints);
        if (AShape)
            *AShape = shape;
        return comp;
    }
    // Not owned here; null until a test first asks for wires.
    TCaComponentSet* FWires = nullptr;
};

// --- The region dialog -------------------------------------------------------------------------

TEST_F(PropertyDialogsTest, RegionOkStoresTheTrimmedNameAnOpaqueColourAndMarksTheProject)
{
    TCaRegionShape* region = Region(QStringLiteral("旧"), {{10, 10}, {200, 10}, {200, 200}});
    TCaShapeDefineRegion* g = RegionGraphic(region);
    // The alpha byte is 0x40, so the drawn colour is partly transparent. OK keeps the colour bytes
    // and sets alpha to 0xFF: 0x40123456 becomes 0xFF123456.
    g->SetDigitizerColor32(0x40123456);
    // Cleared so that the flag found set at the end comes from the dialog.
    FPrj->SetDirty(false);
    EXPECT_TRUE(RunRegionDialog(region, false, [](TfrmRegionShapeProperty* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("区域定义属性"));
        EXPECT_EQ(d->edtShapeName->text(), QStringLiteral("旧"));
        d->edtShapeName->setText(QStringLiteral("  客厅 "));
        // Above the upper bound on purpose: 5000 is cut to 1000.
        d->edtCoefficient->setValue(5000);
        d->chkIsLock->setChecked(true);
        // This box is stored as the associated-floor flag of the region, which is why that getter
        // is checked below.
        d->chkIsSummaryQty->setChecked(false);
        d->edtFontColor->SetSelectedColor(clRed);
        d->btnOk->click();
    }));
    EXPECT_EQ(g->GetName(), QStringLiteral("客厅"));
    EXPECT_EQ(g->GetDigitizerColor32(), 0xFF123456u);
    EXPECT_EQ(g->GetCoefficient(), 1000) << "the multiplier cannot leave 1 to 1000";
    EXPECT_TRUE(g->GetLocked());
    EXPECT_FALSE(g->GetIsAssociatedFloor());
    EXPECT_EQ(g->GetFontColor(), clRed);
    EXPECT_EQ(g->GetFontName(), QStringLiteral("宋体")) << "a font not installed here is kept";
    EXPECT_TRUE(FPrj->GetDirty());
}

// Cancel is not free of effect. Asked to fit, the dialog shows the fitted size in place of the
// stored 40, and Cancel writes this shown size back, while the typed name and the typed 99 are
// dropped.
TEST_F(PropertyDialogsTest, RegionCancelWritesBackWhatWasShownTheFittedSizeToo)
{
    TCaRegionShape* region = Region(QStringLiteral("卧室"), {{10, 10}, {200, 10}, {200, 200}});
    TCaShapeDefineRegion* g = RegionGraphic(region);
    g->SetFontSize(40);
    const double scale = Proxy().GetScale();
    ASSERT_GT(scale, 0);
    // The fitted size is divided by the view's scale and cut, not rounded: 30 at a scale of 0.8 is
    // 37.5 and shows as 37. The check above guards the division.
    const int fitted = int(std::trunc(g->GetFitFontSize() / scale));
    // A value no dialog shows, so it would remain if the handler never ran.
    int shown = -1;
    EXPECT_FALSE(RunRegionDialog(region, true, [&shown](TfrmRegionShapeProperty* d) {
        shown = d->edtFontSize->value();
        d->edtShapeName->setText(QStringLiteral("别的"));
        d->edtFontSize->setValue(99);
        d->btnCancel->click();
    }));
    EXPECT_EQ(shown, fitted);
    EXPECT_EQ(g->GetFontSize(), fitted);
    EXPECT_EQ(g->GetName(), QStringLiteral("卧室"));

    // Without the fitting the stored size is shown and kept.
    g->SetFontSize(40);
    EXPECT_FALSE(RunRegionDialog(region, false, [&shown](TfrmRegionShapeProperty* d) {
        shown = d->edtFontSize->value();
        d->btnCancel->click();
    }));
    EXPECT_EQ(shown, 40);
    EXPECT_EQ(g->GetFontSize(), 40);
}

TEST_F(PropertyDialogsTest, EnterInTheRegionNameAcceptsAndOnlyRegionsOpenTheDialog)
{
    TCaRegionShape* region = Region(QStringLiteral("厨房"), {{10, 10}, {200, 10}, {200, 200}});
    EXPECT_TRUE(RunRegionDialog(region, false, [](TfrmRegionShapeProperty* d) {
        d->edtShapeName->setText(QStringLiteral(" 餐厅 "));
        // The key is meant for the name edit, so it gets the focus first. Return there counts as
        // OK, including the trimming of the name.
        d->edtShapeName->setFocus();
        QTest::keyClick(d->edtShapeName, Qt::Key_Return);
    }));
    EXPECT_EQ(RegionGraphic(region)->GetName(), QStringLiteral("餐厅"));

    TfrmRegionShapeProperty dialog;
    TCaShapeDimension dimension;
    // Any shape that is not a region is turned down by the return value, as null is, before the
    // dialog is run.
    EXPECT_FALSE(dialog.InitShapeDefineRegion(&dimension, 1, false));
    EXPECT_FALSE(dialog.InitShapeDefineRegion(nullptr, 1, false));
    TCaComponent* wire = Wire({{0, 0}, {100, 0}});
    TCaDigitizerShape* shape = Draw(wire, TCaShapeLine::StaticClass(), {{0, 50}, {100, 50}});
    bool opened = false;
    // Waits for any kind of dialog, since they all derive from QDialog, and closes it so that an
    // unexpected one cannot block the test.
    WhenModal<QDialog>([&opened](QDialog* d) {
        opened = true;
        d->reject();
    });
    EXPECT_FALSE(View().ShowRegionShapeProperties(shape, false));
    // Keeps events running for a moment, so that a dialog opened late would still be noticed.
    QTest::qWait(50);
    EXPECT_FALSE(opened);
}

// --- The note and label dialog -----------------------------------------------------------------

TEST_F(PropertyDialogsTest, NoteDialogPropertiesReadAndWriteAsTheUserSeesThem)
{
    TfrmEditNote d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("编辑标签"));
    EXPECT_EQ(d.GetAlignment(), 0) << "left is down at creation";
    EXPECT_TRUE(d.mmNoteText->isReadOnly());
    // No button down reads as centred.
    d.sbtnLeftAlign->group()->setExclusive(false);
    d.sbtnLeftAlign->setChecked(false);
    d.sbtnLeftAlign->group()->setExclusive(true);
    EXPECT_EQ(d.GetAlignment(), 2);
    // Two lines give two text blocks, so the loop below can find an alignment that reached just
    // one of them.
    d.SetLabelText(QStringLiteral("甲\n乙"));
    // 0 is left and 1 is right; the other values written here centre the text, so 5 is read back
    // as 2.
    const struct {
        qint32 Write, Read;
        Qt::Alignment Text;
    } aligns[] = {{0, 0, Qt::AlignLeft}, {1, 1, Qt::AlignRight}, {5, 2, Qt::AlignHCenter}, {2, 2, Qt::AlignHCenter}};
    for (const auto& a : aligns) {
        d.SetAlignment(a.Write);
        EXPECT_EQ(d.GetAlignment(), a.Read) << a.Write;
        // Alignment belongs to each block of the document and not to the whole, so all blocks are
        // visited. The mask removes the vertical part of the flags before comparing.
        for (QTextBlock b = d.mmNoteText->document()->begin(); b.isValid(); b = b.next())
            EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, a.Text) << a.Write;
    }
    // The slider runs against the stored value: stored 0 stands at 255, and a slider at 0 reads as
    // 255.
    d.SetTransparency(0);
    EXPECT_EQ(d.tbLabelTransparency->value(), 255);
    d.tbLabelTransparency->setValue(0);
    EXPECT_EQ(d.GetTransparency(), 255);
    // Blanks, tabs and line ends are cut at the end of the whole text. The two blanks that close
    // the first line stay.
    d.SetLabelText(QStringLiteral("第一行  \n第二行 \t \r\n"));
    EXPECT_EQ(d.GetLabelText(), QStringLiteral("第一行  \n第二行"));
    d.SetFontName(QString());
    EXPECT_EQ(d.GetFontName(), QString()) << "none selected reads empty";
}

TEST_F(PropertyDialogsTest, LabelModeKeepsTheTextReadOnlyAndWritesEverythingBackOnOk)
{
    TCaNote* label = AddNote(true);
    // The trailing blanks are there to be cut: OK stores the text without them even though the
    // user cannot edit it.
    label->SetText(QStringLiteral("WL1 BV-3x2.5   "));
    // Both colours start nearly transparent. OK stores them with a full alpha byte, 0x10FF0000 as
    // 0xFFFF0000, because transparency is kept as a value of its own.
    label->SetColor(0x10FF0000);
    label->SetBorderColor(0x2000FF00);
    label->SetTransparency(0);
    label->SetTextHeight(12);
    label->SetAutoCenter(true);
    WhenModal<TfrmEditNote>([](TfrmEditNote* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("编辑标签"));
        EXPECT_TRUE(d->mmNoteText->isReadOnly());
        EXPECT_TRUE(d->cbAutoCenter->isVisible());
        EXPECT_EQ(d->tbLabelTransparency->value(), 255);
        // A window colour holds red in its lowest byte and the stored one in its third, so
        // 0xFF0000 turns into 0x0000FF.
        EXPECT_EQ(d->GetLabelColor(), TColor(0x0000FF)) << "red of 0xAARRGGBB as a window colour";
        d->edtFontSize->setValue(20);
        d->cbAutoCenter->setChecked(false);
        d->btnOk->click();
    });
    EXPECT_TRUE(View().ShowNoteEditDialog(label, true));
    EXPECT_EQ(label->GetText(), QStringLiteral("WL1 BV-3x2.5"));
    EXPECT_EQ(label->GetColor(), 0xFFFF0000u);
    EXPECT_EQ(label->GetBorderColor(), 0xFF00FF00u);
    // The stored 0 went to the slider as 255 and came back as 0, so the inversion is undone on OK.
    EXPECT_EQ(label->GetTransparency(), 0);
    EXPECT_EQ(label->GetTextHeight(), 20);
    EXPECT_FALSE(label->GetAutoCenter());
    EXPECT_TRUE(View().GetNeedDrawCross()) << "the cross-hair is back after the dialog";

    // Cancel changes nothing; a hidden note opens nothing.
    WhenModal<TfrmEditNote>([](TfrmEditNote* d) {
        d->edtFontSize->setValue(30);
        d->btnCancel->click();
    });
    EXPECT_FALSE(View().ShowNoteEditDialog(label, true));
    EXPECT_EQ(label->GetTextHeight(), 20);
    // The same label as before, now hidden: the call returns false without a dialog being arranged
    // for.
    label->SetVisible(false);
    EXPECT_FALSE(View().ShowNoteEditDialog(label, true));
    EXPECT_FALSE(View().ShowNoteEditDialog(nullptr, false));
}

TEST_F(PropertyDialogsTest, NoteModeEditsTheTextAndKeepsTheAutoCentre)
{
    TCaNote* note = AddNote(false);
    note->SetText(QStringLiteral("旧便签"));
    // In this mode the box is not offered, so OK must leave the true set here alone.
    note->SetAutoCenter(true);
    note->SetFontColor(clBlue);
    QImage shot;
    WhenModal<TfrmEditNote>([&shot](TfrmEditNote* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("编辑便签"));
        EXPECT_FALSE(d->mmNoteText->isReadOnly());
        EXPECT_FALSE(d->cbAutoCenter->isVisible());
        EXPECT_EQ(d->mmNoteText->palette().color(QPalette::Text), QColor(0, 0, 255));
        d->mmNoteText->setPlainText(QStringLiteral("新便签\n第二行  "));
        // Taken while the dialog is open, as the click on OK below ends it; the file is written
        // after the checks.
        shot = d->grab().toImage();
        d->btnOk->click();
    });
    EXPECT_TRUE(View().ShowNoteEditDialog(note, false));
    EXPECT_EQ(note->GetText(), QStringLiteral("新便签\n第二行"));
    EXPECT_TRUE(note->GetAutoCenter());
    ASSERT_FALSE(shot.isNull());
    shot.save(FDir.filePath(QStringLiteral("note-dialog.png")));
}

// --- "属性" and the double click -----------------------------------------------------------------

TEST_F(PropertyDialogsTest, PropertyOpensTheBulkEditForSeveralAndTheOwnDialogForOne)
{
    TCaDigitizerShape* a = nullptr;
    TCaDigitizerShape* b = nullptr;
    Wire({{0, 0}, {100, 0}}, &a);
    Wire({{0, 100}, {100, 100}}, &b);
    // More than one selected shape leads to the bulk edit, whichever of them is current.
    a->SetSelected(true);
    b->SetSelected(true);
    int shapes = -1;
    WhenModal<TfrmEditeComps>([&shapes](TfrmEditeComps* d) {
        // The 2 is a mark and not a count: it says that the dialog opened with a component name
        // already filled in. An unopened dialog would leave -1, an empty name 0.
        shapes = d->cbbCompName->currentText().isEmpty() ? 0 : 2;
        d->reject();
    });
    View().actPropertyExecute();
    EXPECT_EQ(shapes, 2);

    b->SetSelected(false);
    // With no current shape, the one wire still selected has to decide which dialog opens.
    Mediator().SetCurBaseShape(nullptr);
    bool own = false;
    WhenModal<TfrmZudProperties>([&own](TfrmZudProperties* d) {
        own = true;
        d->reject();
    });
    View().actPropertyExecute();
    EXPECT_TRUE(own);
}

TEST_F(PropertyDialogsTest, PropertyOnARulerOrAScaleLineOpensTheRulerDialog)
{
    // Runs once with a scale of zero and once with 5, the two kinds of dimension; both must lead
    // to the same dialog.
    for (double scale : {0.0, 5.0}) {
        ASSERT_TRUE(Mediator().NewDimension(FPage, scale, QStringLiteral("mm"), false, false));
        // The new dimension has to be the current shape, since the property action is given no
        // shape and nothing is selected here by the test.
        ASSERT_NE(Mediator().GetCurBaseShape(), nullptr);
        QString title;
        WhenModal<TfrmDimenProperties>([&title](TfrmDimenProperties* d) {
            title = d->windowTitle();
            d->reject();
        });
        View().actPropertyExecute();
        EXPECT_EQ(title, QStringLiteral("标尺属性")) << scale;
        EXPECT_TRUE(View().GetNeedDrawCross());
    }
}

// The follow-up needs three things together: a reported modification, an accepted dialog and a
// system number that differs from the one before. The three runs below leave out the changed
// number, then the acceptance, then nothing.
TEST_F(PropertyDialogsTest, AChangedSystemNumberMovesTheConnectedCircuitAnotherChangeDoesNot)
{
    TCaDigitizerShape* first = nullptr;
    TCaComponent* changed = Wire({{0, 0}, {100, 0}}, &first);
    // Starts at (100,0), where the first wire ends, which makes the two connected.
    TCaComponent* next = Wire({{100, 0}, {200, 0}});
    Mediator().SetCurBaseShape(first);

    // Another property changed: no follow-up.
    WhenModal<TfrmZudProperties>([](TfrmZudProperties* d) {
        // OK after a change the window reports (its save is not what this test is about).
        d->FHasModified = true;
        d->done(QDialog::Accepted);
    });
    View().ShowShapeProperties(first);
    EXPECT_TRUE(Asked.isEmpty());
    EXPECT_EQ(next->GetLoopIDPath(), QStringLiteral("OLD"));

    // A modification reported but cancelled: none either.
    WhenModal<TfrmZudProperties>([changed](TfrmZudProperties* d) {
        // Changes the number while the dialog is open, so the view finds one value before and
        // another after.
        changed->SetLoopIDPath(QStringLiteral("NEW"));
        d->FHasModified = true;
        d->reject();
    });
    View().ShowShapeProperties(first);
    EXPECT_TRUE(Asked.isEmpty());
    // Rejecting did not take back the number the handler set on the component. Left at NEW, the
    // next run would start and end with the same number and ask nothing.
    changed->SetLoopIDPath(QStringLiteral("OLD"));

    WhenModal<TfrmZudProperties>([changed](TfrmZudProperties* d) {
        changed->SetLoopIDPath(QStringLiteral("NEW"));
        // OK after a change the window reports (its save is not what this test is about).
        d->FHasModified = true;
        d->done(QDialog::Accepted);
    });
    View().ShowShapeProperties(first);
    // The list was empty until here, so this is the single question of all three runs. The
    // connected wire takes the new number after it.
    EXPECT_EQ(Asked, QStringList{QStringLiteral("是否修改同一回路其它构件的系统编号？")});
    EXPECT_EQ(next->GetLoopIDPath(), QStringLiteral("NEW"));
    EXPECT_TRUE(View().GetNeedDrawCross());
}

TEST_F(PropertyDialogsTest, ABulkRenameRenamesOnlyTheVerticalSubComponentsOfTheOldName)
{
    TCaComponentSet* lamps = AddSet(QStringLiteral("Lamp"), tdtPoint);
    TCaComponent* lamp = Place(lamps);
    TCaDigitizerShape* shape = Draw(lamp, TCaShapePoint::StaticClass(), {{300, 300}});
    TCaComponent* same = Place(lamps);
    // The blanks around the name are ignored when it is compared with the old one, so this
    // component counts as a Lamp.
    same->SetName(QStringLiteral(" Lamp "));
    TCaComponent* other = Place(lamps);
    other->SetName(QStringLiteral("Riser"));
    // Sub-components are linked by their ID path. Neither of the two is drawn or selected, so a
    // new name can reach them only through this link.
    lamp->AddVerticalSubComp(same->GetIDPath());
    lamp->AddVerticalSubComp(other->GetIDPath());
    shape->SetSelected(true);
    // One drawn lamp must be one selected shape before the second is added; otherwise the rename
    // would work on another selection.
    ASSERT_EQ(FPage->CurSelectedShapeList().size(), 1u);
    // A second lamp: a set of another kind would forbid the rename.
    TCaComponent* b = Place(lamps);
    Draw(b, TCaShapePoint::StaticClass(), {{500, 500}})->SetSelected(true);
    WhenModal<TfrmEditeComps>([](TfrmEditeComps* d) {
        d->cbbCompName->lineEdit()->setFocus();
        // The old name is selected so that the typed one replaces it.
        d->cbbCompName->lineEdit()->selectAll();
        QTest::keyClicks(d->cbbCompName->lineEdit(), QStringLiteral("Light"));
        d->accept();
    });
    View().actPropertyExecute();
    EXPECT_EQ(lamp->GetName(), QStringLiteral("Light"));
    EXPECT_EQ(same->GetName(), QStringLiteral("Light"));
    EXPECT_EQ(other->GetName(), QStringLiteral("Riser"));
    EXPECT_EQ(b->GetName(), QStringLiteral("Light")) << "every selected component takes the name";
}

TEST_F(PropertyDialogsTest, ADoubleClickWhileDrawingEndsTheDrawingAndOpensNothing)
{
    // A new component is drawn from the current set, so the set comes first.
    Mediator().SetCurComponentSet(Wires());
    ASSERT_TRUE(View().CreateNewComponent(false));
    ASSERT_TRUE(Mediator().GetInDrawing());
    bool opened = false;
    WhenModal<QDialog>([&opened](QDialog* d) {
        opened = true;
        d->reject();
    });
    // The count is compared with its value just before the double click, as starting the drawing
    // may already have added to it.
    const int stops = View().Stops;
    View().DoubleClickAction();
    QTest::qWait(50);
    EXPECT_FALSE(opened);
    EXPECT_GT(View().Stops, stops);
    EXPECT_FALSE(Mediator().GetInDrawing());
}

TEST_F(PropertyDialogsTest, ADeviceWithNothingConnectedGetsTheVerticalPipeRefusal)
{
    TCaComponentSet* lamps = AddSet(QStringLiteral("Lamp"), tdtPoint);
    TCaComponent* lamp = Place(lamps);
    TCaDigitizerShape* shape = Draw(lamp, TCaShapePoint::StaticClass(), {{300, 300}});
    // Makes sure the device is of a kind that may have a vertical length, so the message below
    // comes from the missing connection and not from this condition.
    ASSERT_TRUE(Mediator().AllowSetVerticalLength(shape));
    Mediator().SetCurBaseShape(shape);
    View().actVerticalLengthExecute();
    EXPECT_EQ(Asked, QStringList{QStringLiteral("没有与当前构件设备相连的垂直立管或相连水平管线不能生成垂直立管！")});
}

TEST_F(PropertyDialogsTest, TheVerticalPipeDialogEmptiesTheHistoryOnlyWhenItsRowsChanged)
{
    // A device with a vertical pipe of its own gets the dialog.
    TCaComponentSet* lamps = AddSet(QStringLiteral("Lamp"), tdtPoint);
    TCaComponent* lamp = Place(lamps);
    TCaDigitizerShape* shape = Draw(lamp, TCaShapePoint::StaticClass(), {{300, 300}});
    TCaComponentSet* risers = AddSet(QStringLiteral("Riser"), tdtPoint, {{QStringLiteral("工程量"), QStringLiteral("2")}},
                                     QString(), cdVertical);
    std::unique_ptr<TCaBaseItem> item = risers->CreateComponent(cdVertical, true);
    // The set hands back a base item, while the lamp's list takes a component. Ownership is
    // released for the cast and given to the list two steps later, after the owner is set.
    auto* riser = dynamic_cast<TCaComponent*>(item.release());
    ASSERT_NE(riser, nullptr);
    riser->SetOwner(lamp);
    ASSERT_GE(lamp->IOwningList::Add(std::unique_ptr<TCaComponent>(riser)), 0);
    riser->Calc();
    // Without a vertical pipe of its own the lamp would get the refusal message, and the dialog
    // would not open.
    ASSERT_TRUE(lamp->HasVerticalSubItem());
    Mediator().SetCurBaseShape(shape);
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    // The history is shared by the whole program, so it is emptied here and again at the end to
    // keep entries from passing between tests.
    history.Clear();
    const auto oneStep = [&history] { ASSERT_GE(history.AddCommand(std::make_unique<TUndoable>()), 0); };

    // One entry is needed for an emptied history to be told from an untouched one. It also serves
    // the second run, since the first leaves it in place.
    oneStep();
    bool opened = false;
    WhenModal<TfrmVerticalPipe>([&opened](TfrmVerticalPipe* d) {
        opened = true;
        d->accept();
    });
    View().actVerticalLengthExecute();
    ASSERT_TRUE(opened) << Asked.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(history.Count(), 1) << "no row came or went";

    WhenModal<TfrmVerticalPipe>([](TfrmVerticalPipe* d) {
        // An extra row makes the row count differ from the one at opening. Accepting then drops
        // the undo steps, and the count goes from 1 to 0.
        d->zqgParamExpr->insertRow(d->zqgParamExpr->rowCount());
        d->accept();
    });
    View().actVerticalLengthExecute();
    EXPECT_EQ(history.Count(), 0);
    EXPECT_TRUE(View().GetNeedDrawCross());
    history.Clear();
}

TEST_F(PropertyDialogsTest, TheWiringSituationListsTheLinesLyingOnTheShapeAndLocatesTheChosenOne)
{
    // Replaces the fixture's view with the recording one. The old view is destroyed before the new
    // one is made, and the page has to be shown again because the new view starts without it.
    FView.reset();
    FView = std::make_unique<TLocatingImage>();
    FView->resize(800, 600);
    FView->show();
    ASSERT_TRUE(Show(FPage));
    auto& view = static_cast<TLocatingImage&>(*FView);
    TCaDigitizerShape* run = nullptr;
    // The wires around the first one, which runs from 0 to 100: one touches its end at 100, one
    // overlaps it from 50 to 150 and one crosses it at 50. A tray lies exactly on it. The first
    // two are listed along with the wire itself; the crossing one and the tray are not.
    TCaComponent* own = Wire({{0, 0}, {100, 0}}, &run);
    TCaComponent* onward = Wire({{100, 0}, {200, 0}});
    TCaComponent* overlapping = Wire({{50, 0}, {150, 0}});
    Wire({{50, -50}, {50, 50}});
    TCaComponentSet* trays = AddSet(QStringLiteral("桥架"), tdtLines, {}, QStringLiteral("电缆桥架"));
    Draw(Place(trays), TCaShapeLine::StaticClass(), {{0, 0}, {100, 0}});
    const QList<TObject*> listed = GetAllLineUponShape(Mediator(), run);
    EXPECT_EQ(listed, (QList<TObject*>{own, onward, overlapping})) << "crossing lines and trays are not on it";

    // The carrier's group row, then the lines on it; a press on a line's name locates it.
    QStringList rows;
    WhenModal<TfrmShowLineComp>([&rows](TfrmShowLineComp* d) {
        TZephraGrid* grid = d->Grid();
        auto* provider = dynamic_cast<TZephraDataProvider*>(grid->DataProvider());
        for (int i = 0; i < provider->GetRowCount(); ++i) {
            QString name;
            provider->GetText(i, QStringLiteral("Name"), name);
            rows << name;
        }
        // Provider row 1 is the second entry, the onward wire. Grid rows are numbered differently
        // from provider rows, so the index is translated first. The click goes to the viewport,
        // where a scroll area receives its mouse events.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, grid->ProviderToRawRow(1)).center());
        // Ends the modal dialog so that the call below can return; the location has been recorded
        // by then.
        QTest::mouseClick(d->btnCancel, Qt::LeftButton);
    });
    view.ShowWiringSituation(run);
    EXPECT_EQ(rows, (QStringList{own->GetName(), onward->GetName(), overlapping->GetName()}));
    EXPECT_EQ(view.Located, onward);
    EXPECT_TRUE(view.LocateFlags);

    // Nothing while drawing.
    bool opened = false;
    Mediator().SetCurComponentSet(Wires());
    // Puts the view into drawing, the state in which the list must not open.
    ASSERT_TRUE(view.CreateNewComponent(false));
    WhenModal<TfrmShowLineComp>([&opened](TfrmShowLineComp* d) {
        opened = true;
        d->reject();
    });
    view.ShowWiringSituation(run);
    QTest::qWait(50);
    EXPECT_FALSE(opened);
}

} // namespace
