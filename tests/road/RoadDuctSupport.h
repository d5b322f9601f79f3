/*
 * Builds a small DXF drawing with Python and drives the real main window over it. The fixture
 * backs the sample project up before the window opens and puts it back after it closes; in between
 * a test calls OpenDuctPage, AddDuctSet, ShowPanel and PressRow in that order, because each step
 * needs what the one before it left. ClickAt then feeds the pick in drawing coordinates, and
 * DuctsOf reads the result from the project's component list. The helpers that assert return void,
 * so a caller wraps them in ASSERT_NO_FATAL_FAILURE to stop at the first failure.
 */
#pragma once
// What the duct walks share: a duct drawing added as a page through "添加图纸", a rectangular
// duct class with a current system number, the class pressed in "工程构件", clicks on the view
// at drawing points and the ducts of a class counted.
#include "RoadPageSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/unCaLoop.h"
#include "CommForm/compviews/unCaCompSetPageView.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include "Shell/forms/fmAddPage.h"
#include "Shell/pages/fmPages.h"
#include <QFileDialog>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QWizard>

namespace road {

// Three ducts of 1000 between y 0 and 1000, 3000 and 4000, 4000 and 5000 (the wall at 4000
// shared), the first two labelled "1000×400" between their edges, the second's label near the
// third; a fourth at 7000 without a label.
inline bool WriteDucts(const QString& AFile)
{
    // Each y is one horizontal edge from x 0 to 8000, so neighbours 3000 and 4000 bound a duct
    // 1000 wide, matching the first number of its label. The texts start at x 3000 and are 150
    // high: the one at y 3700 ends near 3850, still below the shared edge at 4000.
    const QString script = QStringLiteral(R"(
import sys, ezdxf
doc = ezdxf.new('R2010')
doc.header['$INSUNITS'] = 4
doc.layers.add('风管')
doc.layers.add('标注')
msp = doc.modelspace()
for y in (0, 1000, 3000, 4000, 5000, 7000, 8000):
    msp.add_line((0, y), (8000, y), dxfattribs={'layer': '风管'})
for y in (400, 3700):
    msp.add_text('1000×400', dxfattribs={'layer': '标注', 'height': 150, 'insert': (3000, y)})
doc.saveas(sys.argv[1])
)");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, AFile});
    // False when Python cannot start, runs over a minute or exits with an error such as a missing
    // ezdxf; the file check comes on top of the exit code.
    return python.waitForFinished(60000) && python.exitCode() == 0 && QFileInfo::exists(AFile);
}

class TRoadDucts : public TRoadPages {
protected:
    // Adding a page writes the sample project's page list: the sample is put back afterwards.
    void SetUp() override
    {
        FSample = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/QRTE2010/示例工程");
        ASSERT_TRUE(FSampleCopy.isValid());
        // Copied before the base SetUp, so the backup holds the sample as it was before the
        // program ran.
        ASSERT_TRUE(ShellCopyFolder(FSample, FSampleCopy.path())) << FSample.toStdString();
        TRoad::SetUp();
    }
    void TearDown() override
    {
        // The program is torn down first, so that nothing it still writes lands in the restored
        // sample.
        TRoad::TearDown();
        // Deleted before copying back, since a copy over the top would leave behind files the test
        // had added.
        EXPECT_TRUE(DeleteFolderSilent(FSample));
        EXPECT_TRUE(ShellCopyFolder(FSampleCopy.path(), FSample));
    }
    TCaImageMediator& Mediator() const { return TCaImageMediator::GetInstance(); }
    TfrmComponentSet* Panel() const { return Main()->FComponentSetFormObj; }
    TfrmImage* View() const { return Main()->FImageForm; }
    TCaProject* Project() const { return Main()->GetCurProject(); }
    // Null if the project's list is of another type.
    TCaComponentSetList* Sets() const { return dynamic_cast<TCaComponentSetList*>(Project()->GetComponentSetList()); }

    void OpenDuctPage()
    {
        ASSERT_TRUE(FFolder.isValid());
        ASSERT_TRUE(WriteDucts(QDir(FFolder.path()).filePath(U("风管.dxf"))));
        AddDrawingPages(FFolder.path());
    }
    // A rectangular duct class of the current speciality, and a current system number for it.
    TCaComponentSet* AddDuctSet()
    {
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(U("RD矩形风管"));
        set->SetCompSpec(Project()->GetCurPrjSpec());
        set->SetCompCategory(U("矩形风管"));
        set->SetCompSubClass(U("风管"));
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(U("RD矩形风管"));
        temp->SetCompDirect(cdHorizontal);
        temp->GetParamList()->InitCompParam();
        temp->SetDigitizerType(tdtLines);
        // Both sizes start at 500, unlike the 1000 and 400 of the label, so a size read from the
        // drawing cannot be mistaken for the default.
        for (const char* code : {"风管宽度", "风管高度"})
            temp->GetParamList()->AddParam(U(code), U(code), U("500"), false, U("属性"), ptNumber, pitInput, etEditBox);
        set->AddTemplateComponent(std::move(temp));
        set->SetDigitizerType(tdtLines);
        // Kept for the caller, because release() below empties the unique_ptr; the pointer is also
        // how PressRow and DuctsOf recognise the class.
        TCaComponentSet* raw = set.get();
        set->SetOwner(Sets());
        Sets()->Add(set.release());
        // A loop is added only when none is current, so an existing choice stays.
        if (auto* loops = dynamic_cast<TCaLoopList*>(Project()->CurLoopList()); loops && !loops->GetCurLoop())
            loops->SetCurLoop(loops->GetLoop(loops->AddLoop(U("RD-1"))));
        return raw;
    }
    void ShowPanel()
    {
        for (QTabBar* tabs : Main()->findChildren<QTabBar*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isVisible() && tabs->tabText(i) == U("工程构件"))
                    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        ASSERT_TRUE(WaitUntil([this] { return Panel()->lbCompSet->isVisible(); }, 5000));
        // AddDuctSet changes the model without telling the panel, hence the update before a row is
        // looked up.
        Panel()->UpdateFrm();
        QApplication::processEvents();
    }
    void PressRow(const TObject* AObj)
    {
        QListWidget* list = Panel()->lbCompSet;
        int row = -1;
        for (int i = 0; i < list->count(); ++i)
            if (Panel()->ListRow(i)->GetDataObj() == AObj)
                row = i;
        ASSERT_GE(row, 0) << "the class is not in the panel";
        // Scrolled first, as visualItemRect is in viewport coordinates and a row out of view would
        // put the click outside it.
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, {60, list->visualItemRect(list->item(row)).center().y()});
        QTest::qWait(150);
    }
    // A click on the view at a drawing point.
    void ClickAt(double X, double Y, Qt::MouseButton AButton = Qt::LeftButton)
    {
        QPointF canvas;
        // Two conversions: drawing to canvas, written through the references rx() and ry(), then
        // canvas to a pixel of the Image widget.
        View()->ShownCadImage()->CADToCanvasCoords(X, Y, canvas.rx(), canvas.ry());
        const QPoint at = View()->DrawingToScreen(canvas.x(), canvas.y());
        View()->Image->repaint();
        QTest::mouseMove(View()->Image, at);
        QTest::mouseClick(View()->Image, AButton, {}, at);
        QApplication::processEvents();
    }
    int DuctsOf(const TCaComponentSet* ASet) const
    {
        int n = 0;
        TCaComponentList* comps = Project()->GetCaComponentList();
        // Compares the class by pointer, so ducts moved to another class of the same category are
        // not counted; entries that are no TCaComponent are skipped.
        for (int i = 0; i < comps->Count(); ++i)
            if (auto* c = dynamic_cast<TCaComponent*>(comps->GetItem(i)); c && c->GetComponentSet() == ASet)
                ++n;
        return n;
    }
    QString FSample;
    QTemporaryDir FSampleCopy;
    QTemporaryDir FFolder;
};

} // namespace road
