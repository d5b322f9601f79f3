// Quantities in the program as a user gets them: a run drawn and a lamp placed on the sample
// project's first page take the quantities their rules give, shown in the component's
// properties, in "查看工程量" and its workbook, and in the subtotal page; "重新计算" asks and
// reports; saving the untouched sample writes its pages' locations back as they were.
#include "RoadSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/forms/unFrmCompSubtotal.h"
#include "BusiModel/quantities/forms/unFrmCustomShowSubtotal.h"
#include "CommForm/compviews/unCaCompSetPageView.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include "Forms/component_forms/unFrmCompProperties.h"
#include "Forms/component_forms/unFrmZudProperties.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include <QDesktopServices>
#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <cmath>
#include <map>
#include <optional>

namespace {

using road::U;

// The rows of a grid as the user reads them: each row's texts by column title.
using TGridRow = std::map<QString, QString>;

// Each data row becomes a map from column title to cell text. Titles come from row 0, and where
// two columns share a title the later column's text replaces the earlier one.
std::vector<TGridRow> GridRows(const TZephraGrid* AGrid)
{
    std::vector<TGridRow> rows;
    // The first FixedRows() rows are headers, so reading starts below them. A grid with headers
    // alone gives an empty list.
    for (int r = AGrid->FixedRows(); r < AGrid->RowCount(); ++r) {
        TGridRow row;
        for (int c = 0; c < AGrid->ColCount(); ++c)
            row[AGrid->GetTitleText(c, 0)] = AGrid->GetCellText(c, r);
        rows.push_back(row);
    }
    return rows;
}

// The first row one of whose cells starts with AText; none when no row does.
std::optional<TGridRow> RowStarting(const TZephraGrid* AGrid, const QString& AText)
{
    // The test is a prefix match on trimmed text, so "JDG20" also finds a cell that begins with it
    // and goes on. Rows are tried from the top; within a row the cells come in the map's order of
    // titles, not of columns, which does not change the row returned.
    for (const TGridRow& row : GridRows(AGrid))
        for (const auto& [title, text] : row)
            if (text.trimmed().startsWith(AText))
                return row;
    return std::nullopt;
}

// Thousands separators are dropped first, so "1,234.50" gives 1234.5. Text that is no number gives
// NaN, which fails both EXPECT_NEAR and a "less than" comparison, so an unreadable cell cannot
// pass for a quantity.
double Number(const QString& AText)
{
    bool ok = false;
    // remove() changes the string in place, hence the copy of the const argument.
    const double value = QString(AText).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
    return ok ? value : std::nan("");
}

// The page files of a project folder by name.
std::map<QString, QByteArray> PageFiles(const QString& AFolder)
{
    // Reads the whole bytes of the *.xml files directly inside "图纸", without its subfolders. A
    // file that cannot be opened gets no entry, so it shows up as a difference in the number of
    // files when two results are compared.
    std::map<QString, QByteArray> files;
    QDirIterator it(AFolder + QStringLiteral("/图纸"), {QStringLiteral("*.xml")}, QDir::Files);
    while (it.hasNext()) {
        // next() both advances the iterator and returns the path; fileName() below then names that
        // same file, so the key and the bytes belong together.
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files[it.fileName()] = file.readAll();
    }
    return files;
}

QStringList Locations(const QByteArray& APage)
{
    // The capture is the text between the quotes and may be empty: Location="" yields an empty
    // string rather than no match. Values keep their order in the file, so two lists can be
    // compared place by place.
    static const QRegularExpression location(QStringLiteral("Location=\"([^\"]*)\""));
    QStringList found;
    for (auto it = location.globalMatch(QString::fromUtf8(APage)); it.hasNext();)
        found << it.next().captured(1);
    return found;
}

// Records what the program hands to the desktop to open instead of starting a program.
class TOpenedFiles : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by the method name given here, so "Open" must stay the name of a slot.
    // The handler is in force just for the life of the object, so one has to exist before the
    // action that opens a file.
    TOpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~TOpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList Files;
public slots:
    // Stored as a local path, not a file URL, so that it compares directly with the path typed
    // into the file dialog.
    void Open(const QUrl& AUrl) { Files << AUrl.toLocalFile(); }
};

// Fixture that works the drawing view with mouse events at page coordinates. DrawRunAndLamp leaves
// its two components in FRun and FLamp, and MeasuredLength gives an expected quantity worked out
// from the drawn points rather than read from the program's parameters.
class RoadQuantities : public road::TRoad {
protected:
    TCaProject* Project() const { return dynamic_cast<TCaProject*>(GetDocProject()); }
    TfrmImage* View() const { return Main()->findChild<TfrmImage*>(); }
    // Needs the drawing view to exist, as View() is dereferenced without a check.
    QWidget* Control() const { return View()->Image; }
    TCaBluePrint* Page() const
    {
        // Needs an open project; the tests assert Project() before they come here.
        auto* pages = dynamic_cast<TCaBluePrintList*>(Project()->GetBluePrintList());
        return pages ? dynamic_cast<TCaBluePrint*>(pages->GetCurBluePrint()) : nullptr;
    }
    QPoint ScreenOf(double X, double Y) const
    {
        // The conversion is made anew at each call, so callers keep page points and not pixels.
        return QPoint(View()->CaImageProxy()->BluePrintPointToMouseX(float(X)),
                      View()->CaImageProxy()->BluePrintPointToMouseY(float(Y)));
    }
    void Click(Qt::MouseButton AButton, QPoint APos)
    {
        QTest::mouseMove(Control(), APos);
        // The delay comes before the press and is longer than the double click interval: with 400
        // ms the click waits 450 ms. Without it, two clicks in a row on one spot could be taken
        // for a double click.
        QTest::mouseClick(Control(), AButton, Qt::NoModifier, APos, QApplication::doubleClickInterval() + 50);
    }

    // A click on the set's row in "工程构件", which starts a component of it.
    void PickSet(const QString& AName)
    {
        auto* form = Main()->findChild<TfrmComponentSet*>();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(form->isVisible()) << "the dock 工程构件 is shown";
        TCompSetListBox* list = form->lbCompSet;
        for (int i = 0; i < list->count(); ++i) {
            // Rows whose data is not a component set are passed over, and so are sets of other
            // names; the first row with the exact name is clicked.
            unCaCompSetPageView::TCaBasePageViewItem* row = form->ListRow(i);
            auto* set = row ? dynamic_cast<TCaComponentSet*>(row->GetDataObj()) : nullptr;
            if (!set || set->GetName() != AName)
                continue;
            // visualItemRect is in viewport coordinates, which is why the click goes to the
            // viewport and not to the list. The x follows the row's level by 8 pixels each: a
            // level 2 row starting at 0 is clicked at 0 + 16 + 30 = 46.
            const QRect rect = list->visualItemRect(list->item(i));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + row->GetLevel() * 8 + 30, rect.center().y()),
                              QApplication::doubleClickInterval() + 50);
            return;
        }
        FAIL() << "no row for " << AName.toStdString();
    }

    // Gives the newest component as long as new ones are appended to the list, so it has to be
    // called before the next one is drawn. Null for an empty list.
    TCaComponent* LastComponent() const
    {
        TCaComponentList* comps = Project()->GetCaComponentList();
        return comps->Count() > 0 ? dynamic_cast<TCaComponent*>(comps->GetComp(comps->Count() - 1)) : nullptr;
    }

    // The length of the component's shapes in millimetres, from their points and the page scale.
    static double MeasuredLength(TCaComponent* AComp, const TCaBluePrint* APage)
    {
        // Adds up the straight pieces between neighbouring points, each axis scaled by its own
        // factor before the hypotenuse is taken. A run (700,200), (1000,200), (1000,800) is 300 +
        // 600 = 900 page units; with both scales at 50 that would be 45000 mm. A shape of one
        // point adds nothing.
        double length = 0;
        for (int s = 0; s < AComp->GetSectionShapeList()->Count(); ++s) {
            const TCaPointList* points = AComp->GetSectionShapeList()->GetSection(s)->GetDigitizerShape()->GetPointList();
            for (int i = 1; i < points->Count(); ++i)
                length += std::hypot((points->GetPoint(i)->GetX() - points->GetPoint(i - 1)->GetX()) * APage->GetHorizontalScale(),
                                     (points->GetPoint(i)->GetY() - points->GetPoint(i - 1)->GetY()) * APage->GetVerticalScale());
        }
        return length;
    }

    // Draws a run of JDG20 through the page points and places a lamp, as a user does.
    void DrawRunAndLamp(const std::vector<QPointF>& ARun, QPointF ALamp)
    {
        // The counts are checked against this start value, since the sample project already has
        // components of its own.
        const int before = Project()->GetCaComponentList()->Count();
        PickSet(U("JDG20"));
        if (!ClickRibbon("actStartDraw"))
            ADD_FAILURE() << "开始 is not there to click";
        for (const QPointF& p : ARun)
            Click(Qt::LeftButton, ScreenOf(p.x(), p.y()));
        Shot(QStringLiteral("run-drawn"));
        // The right click on the last point ends the run before drawing is stopped. The count
        // below then proves that the three clicks made one component, not one for each piece.
        Click(Qt::RightButton, ScreenOf(ARun.back().x(), ARun.back().y()));
        ASSERT_TRUE(ClickRibbon("actStopDraw"));
        ASSERT_EQ(Project()->GetCaComponentList()->Count(), before + 1);
        // Taken now, because after the lamp is placed the last component is the lamp.
        FRun = LastComponent();

        PickSet(U("单管荧光灯"));
        // A lamp is a single point: one left click places it, with no right click to end it.
        Click(Qt::LeftButton, ScreenOf(ALamp.x(), ALamp.y()));
        ASSERT_TRUE(ClickRibbon("actStopDraw"));
        ASSERT_EQ(Project()->GetCaComponentList()->Count(), before + 2);
        FLamp = LastComponent();
        Shot(QStringLiteral("lamp-placed"));
    }

    // The next window is a message answered by its only button, after a picture of it.
    void ThenOk(const QString& AShot = QString())
    {
        // The lambda runs after ThenOk has returned, so the shot's name is captured by value.
        Answers.Then([this, AShot](QWidget* AWindow) {
            if (!AShot.isEmpty())
                Shot(AShot);
            const QList<QAbstractButton*> buttons = AWindow->findChildren<QAbstractButton*>();
            // Insisting on one button keeps a question with several choices from being answered by
            // accident.
            ASSERT_EQ(buttons.size(), 1) << road::WindowText(AWindow).toStdString();
            QTest::mouseClick(buttons.front(), Qt::LeftButton);
        });
    }

    // Both point into the project's component list and are not owned here. They stay null until
    // DrawRunAndLamp has got that far.
    TCaComponent* FRun = nullptr;
    TCaComponent* FLamp = nullptr;
};

} // namespace

TEST_F(RoadQuantities, SavingTheUntouchedSampleKeepsTheLocationsOfItsPages)
{
    ASSERT_NE(Project(), nullptr);
    const QString folder = Project()->GetLoadSavePath();
    // Read before the save, which writes to the same folder.
    const std::map<QString, QByteArray> before = PageFiles(folder);
    ASSERT_FALSE(before.empty());
    for (const auto& [name, bytes] : before)
        for (const QString& location : Locations(bytes))
            ASSERT_FALSE(location.isEmpty()) << name.toStdString() << " as shipped";

    // The answer is queued before the command, because the message appears while the command runs.
    ThenOk();
    // When the ribbon button cannot be clicked the action is triggered directly, and the comma
    // expression makes the assertion hold. That the save took place is shown by the message
    // checked below.
    ASSERT_TRUE(ClickRibbon("actProjectSave") || (Action("actProjectSave")->trigger(), true));
    ASSERT_TRUE(road::WaitUntil([&] { return Answers.Pending() == 0; }));
    EXPECT_EQ(Answers.Seen, QStringList{U("工程保存完毕!")});
    const std::map<QString, QByteArray> after = PageFiles(folder);
    ASSERT_EQ(after.size(), before.size());
    // Only the Location values are compared, so other parts of a page file may differ after the
    // save.
    for (const auto& [name, bytes] : before)
        EXPECT_EQ(Locations(after.at(name)), Locations(bytes)) << name.toStdString();
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(QLatin1Char('|')).toStdString();
}

TEST_F(RoadQuantities, ADrawnRunAndAPlacedLampTakeTheQuantitiesOfTheirRules)
{
    ASSERT_NE(Project(), nullptr);
    ASSERT_NE(Page(), nullptr);
    ASSERT_TRUE(road::WaitUntil([&] { return View() && View()->isVisible(); }));
    // In the corridor of the first floor, clear of the shipped devices.
    DrawRunAndLamp({{700, 200}, {1000, 200}, {1000, 800}}, {850, 500});
    // A failed ASSERT inside a helper leaves just that helper, so the test has to stop by itself
    // before using the components.
    if (HasFatalFailure())
        return;
    ASSERT_NE(FRun, nullptr);
    ASSERT_NE(FLamp, nullptr);
    EXPECT_EQ(FRun->GetName(), U("JDG20"));
    EXPECT_EQ(FLamp->GetName(), U("单管荧光灯"));
    // The run's quantity is its length in metres; a lamp counts one.
    const double length = MeasuredLength(FRun, Page());
    // At least 10 m, so that the comparisons within 0.01 m below cannot be met by a run of almost
    // no length.
    ASSERT_GT(length, 10000);
    const double runQty = length / 1000;
    TCaCompParam* qty = FRun->GetParamList()->GetItemByCode(U("工程量"));
    ASSERT_NE(qty, nullptr);
    EXPECT_NEAR(qty->GetParamValue(), runQty, 0.01);
    EXPECT_EQ(qty->GetUnits(), U("m"));
    EXPECT_NEAR(FLamp->GetParamList()->GetItemByCode(U("工程量"))->GetParamValue(), 1, 1e-9);

    // "构件属性", opened by a double click on the run, shows it.
    std::optional<TGridRow> shown;
    // The handler fills "shown" by reference while the dialog is open; the wait below keeps the
    // test from reading it earlier.
    Answers.Then([&](QWidget* AWindow) {
        auto* dialog = qobject_cast<TfrmZudProperties*>(AWindow);
        ASSERT_NE(dialog, nullptr) << road::WindowText(AWindow).toStdString();
        Shot(QStringLiteral("properties"), dialog);
        shown = RowStarting(dialog->Frame()->zqgProperties, U("工程量"));
        dialog->reject();
    });
    // Halfway along the first piece of the run, which goes from x = 700 to 1000 at y = 200.
    const QPoint onRun = ScreenOf(850, 200);
    Click(Qt::LeftButton, onRun);
    QTest::mouseDClick(Control(), Qt::LeftButton, Qt::NoModifier, onRun);
    QTest::mouseRelease(Control(), Qt::LeftButton, Qt::NoModifier, onRun);
    if (Answers.Pending() > 0)
        Click(Qt::LeftButton, onRun);
    ASSERT_TRUE(road::WaitUntil([&] { return Answers.Pending() == 0; }, 5000)) << "no 构件属性 window";
    ASSERT_TRUE(shown.has_value());
    EXPECT_NEAR(Number(shown->at(U("结果"))), runQty, 0.01) << shown->at(U("结果")).toStdString();
    EXPECT_EQ(shown->at(U("单位")), U("m"));

    // "查看工程量" of the run, from the drawing view's menu; its workbook holds the numbers.
    const QTemporaryDir out;
    // The folder is deleted when the test ends, so the workbook has to be read back before that.
    const QString workbook = out.filePath(QStringLiteral("查看工程量.xlsx"));
    TOpenedFiles opened;
    std::optional<TGridRow> listed;
    TfrmCustomShowSubtotal* qtyWindow = nullptr;
    Answers.Then([&](QWidget* AWindow) {
        qtyWindow = qobject_cast<TfrmCustomShowSubtotal*>(AWindow);
        ASSERT_NE(qtyWindow, nullptr) << road::WindowText(AWindow).toStdString();
        TZephraGrid* grid = qtyWindow->Page()->frmSubTotalReportFrameX->zqgSubTotalReport;
        // The rows may arrive after the window is shown. A timeout is not reported here; it leaves
        // "listed" empty, which is asserted after the windows are done.
        road::WaitUntil([&] { return RowStarting(grid, U("JDG20")).has_value(); }, 10000);
        Shot(QStringLiteral("summary-qty"), qtyWindow);
        listed = RowStarting(grid, U("JDG20"));
        QToolButton* exportButton = nullptr;
        // Matched by action rather than by caption, and only a visible button will do, since it is
        // clicked with the mouse.
        for (QToolButton* button : qtyWindow->findChildren<QToolButton*>())
            if (button->defaultAction() == qtyWindow->Page()->actExportEXCEl && button->isVisible())
                exportButton = button;
        ASSERT_NE(exportButton, nullptr);
        // The export's file dialog is answered below; then the window is left.
        QTimer::singleShot(0, exportButton, [exportButton, qtyWindow] {
            // Runs from the event loop once the handler has returned. Both pointers are therefore
            // copied into the lambda, as the handler's own variables are gone by then.
            QTest::mouseClick(exportButton, Qt::LeftButton);
            qtyWindow->reject();
        });
    });
    Answers.Then([&](QWidget* AWindow) {
        auto* dialog = qobject_cast<QFileDialog*>(AWindow);
        ASSERT_NE(dialog, nullptr) << road::WindowText(AWindow).toStdString();
        road::TypeFilePath(dialog, workbook);
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    Click(Qt::LeftButton, onRun);
    // The menu command works on the selection, so exactly the run's one shape has to be selected
    // first.
    ASSERT_EQ(Page()->CurSelectedShapeList().size(), 1u);
    // Set before the right click, because a menu may hold the calling code in its own event loop
    // until it is closed.
    QTimer::singleShot(300, [&] {
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no menu on the right click";
        for (QAction* action : menu->actions())
            if (action->text() == U("查看工程量")) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        // Closed before the failure is noted, so that an open menu does not hold up the rest of
        // the test.
        menu->close();
        ADD_FAILURE() << "no 查看工程量 in the menu";
    });
    QTest::mousePress(Control(), Qt::RightButton, Qt::NoModifier, onRun);
    QTest::mouseRelease(Control(), Qt::RightButton, Qt::NoModifier, onRun);
    ASSERT_TRUE(road::WaitUntil([&] { return Answers.Pending() == 0; }, 20000)) << Answers.Pending() << " left";
    ASSERT_TRUE(listed.has_value()) << "JDG20 is listed";
    EXPECT_NEAR(Number(listed->at(U("工程量"))), runQty, 0.01) << listed->at(U("工程量")).toStdString();
    EXPECT_EQ(listed->at(U("单位")), U("m"));
    EXPECT_FALSE(listed->at(U("计算式")).isEmpty());
    ASSERT_TRUE(QFileInfo::exists(workbook));
    EXPECT_EQ(opened.Files, QStringList{workbook});
    QProcess python;
    // The workbook is read by openpyxl, independently of the program. Each row is printed as one
    // line with tabs between cells and empty cells as empty text; the path is passed as an
    // argument, so it needs no quoting in the script.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import openpyxl,sys\n"
                                 "for r in openpyxl.load_workbook(sys.argv[1]).active.iter_rows(values_only=True):\n"
                                 "  print('\\t'.join('' if v is None else str(v) for v in r))"),
                  workbook});
    ASSERT_TRUE(python.waitForFinished(30000));
    const QString sheet = QString::fromUtf8(python.readAllStandardOutput());
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    bool found = false;
    // The column is left open: some cell of a JDG20 line must be within 0.01 of the run's length.
    // Text cells become NaN and never match.
    for (const QString& line : sheet.split(QLatin1Char('\n')))
        if (line.contains(U("JDG20")))
            for (const QString& cell : line.split(QLatin1Char('\t')))
                found = found || std::fabs(Number(cell) - runQty) < 0.01;
    EXPECT_TRUE(found) << sheet.toStdString();

    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(QLatin1Char('|')).toStdString();
}

TEST_F(RoadQuantities, TheSubtotalPageCountsADrawnRun)
{
    ASSERT_NE(Project(), nullptr);
    DrawRunAndLamp({{700, 200}, {1000, 200}, {1000, 800}}, {850, 500});
    if (HasFatalFailure())
        return;
    const double runQty = MeasuredLength(FRun, Page()) / 1000;
    ASSERT_TRUE(ClickRibbon("actSubTotal") || (Action("actSubTotal")->trigger(), true));
    auto* subtotal = Main()->findChild<TfrmCompSubtotal*>(QStringLiteral("TfrmCompSubtotal"));
    ASSERT_NE(subtotal, nullptr);
    TZephraGrid* grid = subtotal->frmSubTotalReportFrameX->zqgSubTotalReport;
    // The new run has the system number of its own, N1: a row of its own.
    const auto newRun = [&] {
        // Reads the grid afresh at each call, as it may still be filling. Name and quantity must
        // both fit, so another JDG20 row of a different length does not count.
        for (const TGridRow& row : GridRows(grid))
            if (row.at(U("构件信息")).trimmed() == U("JDG20") && std::fabs(Number(row.at(U("工程量"))) - runQty) < 0.01)
                return true;
        return false;
    };
    // Kept instead of asserted at once, so that the picture and the list of rows are made for a
    // failure too.
    const bool filled = road::WaitUntil(newRun, 20000);
    Shot(QStringLiteral("subtotal"), subtotal);
    QStringList seen;
    for (const TGridRow& row : GridRows(grid))
        seen << row.at(U("构件信息")).trimmed() + QLatin1Char('=') + row.at(U("工程量"));
    EXPECT_TRUE(filled) << "the subtotal page lists no JDG20 of " << runQty << " m: " << seen.join(u' ').toStdString();
}

TEST_F(RoadQuantities, RecalculationAsksFirstAndSaysWhenItIsDone)
{
    ASSERT_NE(Project(), nullptr);
    // No: nothing runs and nothing more is said.
    Answers.ThenClick(U("否"));
    ASSERT_TRUE(ClickRibbon("actPrjReCalc"));
    ASSERT_TRUE(road::WaitUntil([&] { return Answers.Pending() == 0; }));
    // Comparing the whole list shows that the question was the one window seen and that no message
    // followed the "否".
    ASSERT_EQ(Answers.Seen, QStringList{U("该操作将全部重新计算工程，确定吗？")});
    EXPECT_FALSE(Project()->GetDirty());

    // Two windows are expected in this order: the question, then the closing message.
    Answers.ThenClick(U("是"));
    ThenOk(QStringLiteral("recalculated"));
    ASSERT_TRUE(ClickRibbon("actPrjReCalc"));
    ASSERT_TRUE(road::WaitUntil([&] { return Answers.Pending() == 0; }));
    // Seen keeps growing over the test, so the first entry, the question answered "否", is left
    // out.
    EXPECT_EQ(Answers.Seen.mid(1), (QStringList{U("该操作将全部重新计算工程，确定吗？"), U("工程已全部重新计算！")}));
    // Every shipped lamp counts one after the recalculation.
    TCaComponentList* comps = Project()->GetCaComponentList();
    int lamps = 0;
    for (int i = 0; i < comps->Count(); ++i)
        if (auto* comp = dynamic_cast<TCaComponent*>(comps->GetComp(i)); comp && comp->GetName() == U("单管荧光灯")) {
            ++lamps;
            EXPECT_NEAR(comp->GetParamList()->GetItemByCode(U("工程量"))->GetParamValue(), 1, 1e-9);
        }
    // Without the count the loop would also pass if it met no lamp at all.
    EXPECT_EQ(lamps, 6);
    EXPECT_TRUE(Project()->GetDirty()) << "a recalculated project is to be saved";
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(QLatin1Char('|')).toStdString();
}

#include "RoadQuantitiesTest.moc"
