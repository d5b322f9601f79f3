// Wall-crossing casings as a user reaches them: a DXF floor with block walls added as a page,
// conduits drawn across the walls, a casing class chosen in "工程构件", "识别穿墙套管" on the
// ribbon, a wall clicked on the view and a right click.
#include "RoadSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "CommForm/compviews/unCaCompSetPageView.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaIdentifyCasingCommand.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include "Shell/forms/fmAddPage.h"
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QProcess>
#include <QTemporaryDir>
#include <QWizard>

namespace road {
namespace {

// Two wall blocks, 400 square, at (2000, 2000) and (6000, 2000), on the layer "墙".
bool WriteFloor(const QString& AFile)
{
    // Each block is a square reaching 200 to every side of its insertion point, so the walls cover
    // x 1800 to 2200 and 5800 to 6200, both with y 1800 to 2200. The diagonal inside passes
    // through (2100, 2100), the point the test clicks. The long line from (0, 0) to (8000, 6000)
    // misses both walls.
    const QString script = QStringLiteral(R"(
import sys, ezdxf
doc = ezdxf.new('R2010')
doc.header['$INSUNITS'] = 4
doc.layers.add('墙')
wall = doc.blocks.new('WALL')
wall.add_lwpolyline([(-200, -200), (200, -200), (200, 200), (-200, 200)], close=True)
wall.add_line((-200, -200), (200, 200))
msp = doc.modelspace()
msp.add_line((0, 0), (8000, 6000))
for x in (2000, 6000):
    msp.add_blockref('WALL', (x, 2000), dxfattribs={'layer': '墙'})
doc.saveas(sys.argv[1])
)");
    QProcess python;
    // With -c, Python puts the arguments after the script into sys.argv from index 1, so AFile
    // arrives there as the path to save to.
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, AFile});
    // waitForFinished is false if Python does not start or takes longer than 60 seconds. A failed
    // import of ezdxf shows as a non-zero exit code, and the file is looked for last.
    return python.waitForFinished(60000) && python.exitCode() == 0 && QFileInfo::exists(AFile);
}

// The component classes and the conduits are put into the project's model directly, while the
// page, the choice of class and the recognition go through the window. Points are given in the
// drawing's CAD coordinates: Canvas turns them into the page's coordinates for shapes, and Screen
// goes on to view pixels for the mouse. Both need the added drawing to be on show, so they must
// not be used before that page has loaded.
class RoadCasing : public TRoad {
protected:
    TCaImageMediator& Mediator() const { return TCaImageMediator::GetInstance(); }
    TCaProject* Project() const { return Main()->GetCurProject(); }
    TfrmImage* View() const { return Main()->FImageForm; }
    TCaComponentSetList* Sets() const { return dynamic_cast<TCaComponentSetList*>(Project()->GetComponentSetList()); }

    // A set of the project's current speciality with text parameters.
    TCaComponentSet* AddSet(const QString& AName, TDigitizerType AType, const QString& ASubClass,
                            const std::vector<std::pair<QString, QString>>& AParams)
    {
        const QString spec = Project()->GetCurPrjSpec();
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(AName);
        set->SetCompSpec(spec);
        set->SetCompSubClass(ASubClass);
        // The set and its template get the same name, subclass and digitizer type, as components
        // are later created from the set.
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(AName);
        temp->SetCompDirect(cdHorizontal);
        temp->GetParamList()->InitCompParam();
        temp->SetDigitizerType(AType);
        temp->SetCompSubClass(ASubClass);
        for (const auto& [code, expr] : AParams) {
            // InitCompParam may already have put a parameter with this code into the list. Then
            // just its expression is changed, so the code does not appear twice.
            if (!temp->GetParamList()->GetItemByCode(code))
                temp->GetParamList()->AddParam(code, code, expr, false, U("属性"), ptText, pitCommon, etEditBox);
            else
                temp->GetParamList()->SetParamExpr(code, expr);
        }
        set->AddTemplateComponent(std::move(temp));
        set->SetDigitizerType(AType);
        // The plain pointer is taken before release gives up the unique_ptr, as the caller needs
        // it to draw with the set and to find it again.
        TCaComponentSet* raw = set.get();
        set->SetOwner(Sets());
        Sets()->Add(set.release());
        return raw;
    }
    QPointF Canvas(double X, double Y) const
    {
        QPointF p;
        View()->ShownCadImage()->CADToCanvasCoords(X, Y, p.rx(), p.ry());
        return p;
    }
    // The mouse needs whole view pixels, which depend on the current zoom and position, so a point
    // is converted at the time of the click and not kept.
    QPoint Screen(double X, double Y) const
    {
        const QPointF p = Canvas(X, Y);
        return View()->DrawingToScreen(p.x(), p.y());
    }
    // A conduit drawn on the shown page between the CAD points.
    void Conduit(TCaComponentSet* ASet, QPointF AFrom, QPointF ATo)
    {
        // The new component comes as its base type. It is released, cast and at once handed to the
        // project's list in a new unique_ptr, so it has one owner throughout the rest.
        std::unique_ptr<TCaBaseItem> item = ASet->CreateComponent(cdHorizontal, true);
        auto* comp = dynamic_cast<TCaComponent*>(item.release());
        comp->SetOwner(Project()->GetCaComponentList());
        (void)Project()->GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp));
        TCaSectionShapeList* sections = comp->GetSectionShapeList();
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(sections);
        // The section is moved into the list on the next line, so this pointer is the way to reach
        // it when the shape is attached.
        TCaSectionShape* rawSection = section.get();
        (void)sections->IOwningList::Add(std::move(section));
        TCaBluePrint* page = Mediator().GetCurBluePrint();
        auto* shape = static_cast<TCaDigitizerShape*>(page->NewDigitizerShape(TCaShapeLine::StaticClass()));
        for (const QPointF& p : {AFrom, ATo}) {
            // Shapes on a page are kept in canvas coordinates, so the CAD points are converted
            // before they are added.
            const QPointF c = Canvas(p.x(), p.y());
            shape->GetPointList()->AddPoint(c.x(), c.y(), nullptr);
        }
        // The shape is attached once both its points are in, and the page's path is added before
        // Calc, so the calculation sees a finished line on a known page.
        rawSection->SetRelation(shape);
        comp->AddBluePrintIDPath(page->GetIDPath());
        (void)comp->Calc();
    }
    // Sets are compared by address, so a component of another set with the same name does not
    // count.
    int CountOf(const TCaComponentSet* ASet) const
    {
        int n = 0;
        TCaComponentList* comps = Project()->GetCaComponentList();
        for (int i = 0; i < comps->Count(); ++i)
            if (auto* c = dynamic_cast<TCaComponent*>(comps->GetItem(i)); c && c->GetComponentSet() == ASet)
                ++n;
        return n;
    }
    // The view is painted at once and the pointer moved to the spot before the button is pressed,
    // as a real mouse would arrive there. The events this leaves in the queue are handled before
    // returning.
    void Click(Qt::MouseButton AButton, QPoint AAt)
    {
        View()->Image->repaint();
        QTest::mouseMove(View()->Image, AAt);
        QTest::mouseClick(View()->Image, AButton, {}, AAt);
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(RoadCasing, AWallPickedAndARightClickPlaceTheCasings)
{
    ASSERT_TRUE(WaitUntil([this] {
        TCaBluePrint* page = Project() ? Mediator().GetCurBluePrint() : nullptr;
        return page && page->GetImageOpen();
    })) << "the sample project's first page never showed";
    QTemporaryDir folder;
    ASSERT_TRUE(WriteFloor(QDir(folder.path()).filePath(QStringLiteral("walls.dxf"))));
    auto* pages = dynamic_cast<TCaBluePrintList*>(Project()->GetBluePrintList());
    ASSERT_NE(pages, nullptr);
    // The count before adding is also the index the new page will have, which is how it is
    // recognised below.
    const int pageCount = pages->Count();

    // "添加图纸" through "浏览", the drawing's model space added.
    Answers.Then([&folder, this](QWidget* AWindow) {
        auto* wizard = qobject_cast<TfrmAddPages*>(AWindow);
        ASSERT_NE(wizard, nullptr) << WindowText(AWindow).toStdString();
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        // The reply to the file dialog is queued before "浏览" is clicked, inside the wizard's own
        // reply, because the dialog opens on top of the wizard.
        Answers.Then([&folder](QWidget* AFiles) {
            auto* files = qobject_cast<QFileDialog*>(AFiles);
            ASSERT_NE(files, nullptr) << WindowText(AFiles).toStdString();
            // Just the folder is given, not a file name; walls.dxf is the one file in it.
            files->setDirectory(folder.path());
            QMetaObject::invokeMethod(files, "accept");
        });
        QTest::mouseClick(wizard->btnBrowse, Qt::LeftButton);
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actAddPic"));
    // The added page has to be in the list, be the one on show and have its image open, since the
    // conduits are drawn on the current page.
    ASSERT_TRUE(WaitUntil([&] {
        TCaBluePrint* page = Mediator().GetCurBluePrint();
        return pages->Count() > pageCount && page == pages->GetBluePrint(pageCount) && page->GetImageOpen();
    })) << "the drawing did not become the shown page";
    ASSERT_TRUE(WaitUntil([this] { return View()->ShownCadImage() != nullptr; }));

    // Two conduits laid "CE" through the first wall, one through the second; a casing class.
    TCaComponentSet* conduits = AddSet(U("穿墙配管"), tdtLines, U("电气配管"), {{U("配管规格"), U("SC20")}, {U("敷设方式"), U("CE")}});
    // Both lines run from x 1000 to 3000 at y 1950 and 2050, so they pass right through the first
    // wall, which covers 1800 to 2200 both ways.
    for (double y : {1950.0, 2050.0})
        Conduit(conduits, {1000, y}, {3000, y});
    // This one goes upwards through the second wall, at x 6000 from y 1000 to 3000.
    Conduit(conduits, {6000, 1000}, {6000, 3000});
    TCaComponentSet* casings = AddSet(U("钢套管"), tdtPoint, U("套管"), {{U("规格"), U("")}, {U("是否超高"), U("是")}});
    auto* panel = Main()->FComponentSetFormObj;
    ASSERT_NE(panel, nullptr);
    // The classes were added to the model behind the panel's back, so it is refreshed before its
    // rows are searched.
    panel->UpdateFrm();
    QApplication::processEvents();
    int row = -1;
    for (int i = 0; i < panel->lbCompSet->count() && row < 0; ++i)
        if (auto* item = panel->ListRow(i); item && item->GetDataObj() == casings)
            row = i;
    ASSERT_GE(row, 0) << "the casing class is not in 工程构件";
    // A row scrolled out of sight has its rectangle outside the viewport, where the click would
    // miss it.
    panel->lbCompSet->scrollToItem(panel->lbCompSet->item(row));
    QTest::mouseClick(panel->lbCompSet->viewport(), Qt::LeftButton, {},
                      panel->lbCompSet->visualItemRect(panel->lbCompSet->item(row)).center());
    QTest::qWait(100);
    Answers.Clear();
    // The ribbon button is waited for because it appears with the tools of the chosen class.
    ASSERT_TRUE(WaitUntil([this] {
        TCaRibbonButton* button = RibbonButton("actIdentifyCasing");
        return button && button->isVisible();
    })) << "the component tools do not show 识别穿墙套管";
    // The command is meant to work with the selected class, so a wrong selection is caught here
    // and not as a wrong count at the end.
    ASSERT_EQ(Mediator().GetCurCaComponetSet(), casings);
    ASSERT_TRUE(ClickRibbon("actIdentifyCasing"));
    auto* command = dynamic_cast<TCaIdentifyCasingCommand*>(Mediator().GetCommand());
    ASSERT_NE(command, nullptr) << "识别穿墙套管 did not start its command";

    // The wall's diagonal clicked: it is marked.
    Click(Qt::LeftButton, Screen(2100, 2100));
    ASSERT_NE(command->WallEntity(), nullptr) << "no wall under the click";
    Shot("1-marked-wall");

    QString report;
    // The text is kept before the box is closed and tested outside the handler. A box without "确定"
    // is accepted directly, so an odd one does not leave the test hanging.
    Answers.Then([&report](QWidget* ABox) {
        report = WindowText(ABox);
        if (QAbstractButton* ok = FindButton(ABox, U("确定")))
            QTest::mouseClick(ok, Qt::LeftButton);
        else if (auto* dialog = qobject_cast<QDialog*>(ABox))
            dialog->accept();
    });
    // (7500, 500) is empty floor, away from the walls, the conduits and the long line, so the
    // click ends the picking without touching anything.
    Click(Qt::RightButton, Screen(7500, 500));
    ASSERT_TRUE(WaitUntil([&report] { return !report.isEmpty(); }, 10000))
        << "windows " << Answers.Seen.join(QLatin1Char('|')).toStdString();
    // Three casings are two in the wall that was clicked and one in the other, which was not: one
    // picked wall stands for the equal blocks as well.
    EXPECT_EQ(report, U("识别成功！共识别穿墙套管3个。"));
    EXPECT_EQ(CountOf(casings), 3);
    // The command has ended: a second right click places nothing more.
    Click(Qt::RightButton, Screen(7500, 500));
    QTest::qWait(200);
    // With the command over, a right click may open the view's context menu, which would otherwise
    // cover the final picture.
    if (View()->popMenuImage->isVisible())
        View()->popMenuImage->hide();
    EXPECT_EQ(CountOf(casings), 3);
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(QLatin1Char('|')).toStdString();
    View()->Image->repaint();
    Shot("2-casings");
}

} // namespace road
