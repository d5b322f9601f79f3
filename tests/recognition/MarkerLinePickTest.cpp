// Runs found by their marker text: what a marker reads, which lines are candidates, which line
// each marker claims, and the whole pick on the real view from the two clicks to the components.
#include "IdentifyByLayerSupport.h"
#include "LinePickSupport.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "Drawing/view/fmMergeDistance.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStringEncoder>

using namespace viewtest;

namespace {

const QString Label = QStringLiteral("BV-3x2.5-SC20-WC");

// Five pipes from x 500 to 2500 at y 200, 600, 1000, 1400 (another layer) and 1800; every one
// but the one at 1000 labelled, the last by a two-line text; two polylines labelled "ZP-1"; a
// text far from everything.
const QByteArray LabelledPipes = R"({
  "layers": [{"name": "给排水", "color": 5}, {"name": "其它", "color": 3}],
  "lines": [{"from": [500, 200], "to": [2500, 200], "layer": "给排水"},
            {"from": [500, 600], "to": [2500, 600], "layer": "给排水"},
            {"from": [500, 1000], "to": [2500, 1000], "layer": "给排水"},
            {"from": [500, 1400], "to": [2500, 1400], "layer": "其它"},
            {"from": [500, 1800], "to": [2500, 1800], "layer": "给排水"},
            {"from": [0, 0], "to": [1, 0]}, {"from": [2999, 2000], "to": [3000, 2000]}],
  "polylines": [{"points": [[500, 400], [1500, 400], [2500, 450]], "layer": "给排水"},
                {"points": [[500, 800], [2500, 800]], "layer": "给排水"}],
  "texts": [{"text": "BV-3x2.5-SC20-WC", "at": [800, 220], "height": 40, "layer": "给排水"},
            {"text": "BV-3x2.5-SC20-WC", "at": [800, 620], "height": 40, "layer": "给排水"},
            {"text": "BV-3x2.5-SC20-WC", "at": [800, 1420], "height": 40, "layer": "给排水"},
            {"text": "ZP-1", "at": [800, 420], "height": 40, "layer": "给排水"},
            {"text": "ZP-1", "at": [800, 820], "height": 40, "layer": "给排水"},
            {"text": "远处标注", "at": [100, 1950], "height": 40}],
  "mtexts": [{"text": "BV-3x2.5\\P-SC20-WC", "at": [800, 1860], "height": 40, "layer": "给排水"}]
})";

class MarkerLinePickTest : public rectest::LinePickFixture {
protected:
    void SetUp() override
    {
        LinePickFixture::SetUp();
        ShowInstallDrawing(LabelledPipes, QStringLiteral("标识"));
    }
    void TearDown() override
    {
        Mediator().SetPickupMetafileState(pmNone);
        LinePickFixture::TearDown();
    }
    QPoint ScreenOf(double X, double Y) const
    {
        const TGPointF p = Canvas(X, Y);
        return FView->DrawingToScreen(p.x, p.y);
    }
    void ClickAt(double X, double Y, Qt::MouseButton AButton = Qt::LeftButton)
    {
        FView->Image->repaint();
        QApplication::processEvents();
        QTest::mouseClick(FView->Image, AButton, Qt::NoModifier, ScreenOf(X, Y));
        QApplication::processEvents();
    }
    void ClickOn(const TsgDXFEntity* AEntity)
    {
        const TFRect& b = AEntity->FBoxRect();
        ClickAt((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
    }
    // The runs of the helper's list by their first point's y, hidden ones marked.
    std::vector<QString> PreviewRuns()
    {
        std::vector<QString> out;
        for (const std::unique_ptr<TCaEntityPointLists>& run : Oper().List())
            out.push_back(FloatToStr(run->FPoints.front().y) + (run->FIsNeedShow ? QString() : QStringLiteral(" hidden")));
        return out;
    }
    static std::vector<QString> Ys(std::initializer_list<const char*> AYs)
    {
        std::vector<QString> out;
        for (const char* y : AYs)
            out.push_back(QString::fromUtf8(y));
        return out;
    }
    // The search of the sample and its marker, run as the view's OK does.
    void Search(const char* ASample, const char* AMarker)
    {
        Oper().LineEntities() = {Entity(ASample), Entity(AMarker)};
        Mediator().SetPickupMetafileState(pmLinePickWithMarker);
        Oper().LinePickWithMarker(Oper().GetCADImage());
    }
};

TEST_F(MarkerLinePickTest, TextsAndDistancesOfTheEntities)
{
    EXPECT_EQ(TCaImageCADOper::GetText(Entity("text 0")), Label);
    EXPECT_EQ(TCaImageCADOper::GetText(Entity("mtext 0")), Label) << "the lines joined";
    EXPECT_EQ(TCaImageCADOper::GetText(Entity("line 0")), QString());
    EXPECT_EQ(TCaImageCADOper::GetText(nullptr), QString());

    const struct {
        const char* Entity;
        TGPointF P;
        double Distance;
    } cases[] = {
        {"line 0", {1500, 230}, 30},    // above the middle
        {"line 0", {2600, 200}, 100},   // beyond the end
        {"polyline 0", {1500, 380}, 20}, // at the inner vertex
        {"polyline 0", {500, 450}, 50},  // no closing segment back to the start
        {"text 0", {0, 0}, -1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(TCaImageCADOper::PToLineDistance(c.P, Entity(c.Entity)), c.Distance, 1e-9) << c.Entity;
}

TEST_F(MarkerLinePickTest, EachMarkerFromTheLastClaimsTheNearestRemainingLine)
{
    using L = TCaImageCADOper::TEntityList;
    const struct {
        const char* Name;
        std::vector<const char*> Lines, Markers, Claimed;
    } cases[] = {
        // The far text is served first and claims the pipe nearest to it, the label then the next.
        {"far label", {"line 0", "line 1", "line 2"}, {"text 1", "text 5"}, {"line 2", "line 1"}},
        {"surplus labels", {"line 0"}, {"text 0", "text 1", "text 2"}, {"line 0"}},
        // The middle of the pipe at 1000 lies 400 from the pipes at 600 and 1400.
        {"tie: the earlier", {"line 3", "line 1"}, {"line 2"}, {"line 3"}},
        {"tie: the earlier again", {"line 1", "line 3"}, {"line 2"}, {"line 1"}},
        {"no lines", {}, {"text 0"}, {}},
    };
    for (const auto& c : cases) {
        L lines, markers;
        for (const char* k : c.Lines)
            lines.push_back(Entity(k));
        for (const char* k : c.Markers)
            markers.push_back(Entity(k));
        Oper().LineEntities().clear();
        Oper().MatchMarkersToLines(lines, markers);
        std::vector<TObject*> expected;
        for (const char* k : c.Claimed)
            expected.push_back(Entity(k));
        EXPECT_EQ(Oper().LineEntities(), expected) << c.Name;
        EXPECT_EQ(lines.size(), c.Lines.size() - c.Claimed.size()) << c.Name;
    }
}

TEST_F(MarkerLinePickTest, CandidatesAreOfTheSamplesClassAndByLayerOfItsLayer)
{
    Oper().SetIsMerge(false);
    Search("line 0", "text 0");
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmAfterLinePickWithMarker);
    // Served from the two-line text back to the picked label.
    EXPECT_EQ(PreviewRuns(), Ys({"1800", "1400", "600", "200"}));

    Search("polyline 0", "text 3");
    EXPECT_EQ(PreviewRuns(), Ys({"800", "400"})) << "only polylines";

    QTemporaryDir dir;
    const QString old = AppPath();
    const auto restore = qScopeGuard([old] { SetAppPath(old); });
    ASSERT_NO_FATAL_FAILURE(rectest::UseIdentifyByLayer(dir));
    Search("line 0", "text 0");
    // The pipe at 1400 lies on another layer; its label claims the nearest pipe left, at 1000.
    EXPECT_EQ(PreviewRuns(), Ys({"1800", "1000", "600", "200"}));
}

TEST_F(MarkerLinePickTest, AMarkerWithoutTextGivesAnEmptyPreview)
{
    Asked.clear();
    Search("line 0", "line 1");
    EXPECT_EQ(Asked, QStringList{QStringLiteral("无法解析的标识!")});
    EXPECT_TRUE(Oper().List().empty());
    EXPECT_TRUE(Oper().LineEntities().empty());
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmAfterLinePickWithMarker);
}

TEST_F(MarkerLinePickTest, TheWholePickOnTheViewFromTwoClicksToTheComponents)
{
    CurrentLoop();
    TCaComponentSet* pipes = AddSet(QStringLiteral("给水管"), tdtLines);
    Sets()->SetCurrentCompSet(pipes);
    const int before = FPrj->GetCaComponentList()->Count();
    Mediator().SetPickupMetafileState(pmLinePickWithMarker);
    Oper().LineEntities().clear();
    // The label first, then its pipe: the pipe is put first.
    ClickOn(Entity("text 0"));
    ClickAt(2000, 200);
    ASSERT_EQ(Oper().LineEntities().size(), 2u);
    ClickAt(2900, 1900, Qt::RightButton);
    TfrmMergeDistance* dialog = FView->MergeDistanceForm();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("管线&标识识别设置"));
    EXPECT_EQ(Oper().LineEntities()[0], Entity("line 0"));
    dialog->RzEditMergeDt->setText(QStringLiteral("10"));
    QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmAfterLinePickWithMarker);
    EXPECT_EQ(PreviewRuns(), Ys({"1800", "1400", "600", "200"}));
    const QImage preview = Screen();
    preview.save(QDir(qEnvironmentVariable("CA_SCREENSHOT_DIR", FDir.path())).filePath(QStringLiteral("marker-preview.png")));

    // A click on a previewed pipe hides it, a second shows it again; only the segment from the
    // first to the last point counts.
    ClickAt(2000, 600);
    EXPECT_EQ(PreviewRuns(), Ys({"1800", "1400", "600 hidden", "200"}));
    ClickAt(2000, 600);
    EXPECT_EQ(PreviewRuns(), Ys({"1800", "1400", "600", "200"}));
    // The unlabelled pipe joins the preview; the pipe at 1800 is dropped.
    ClickAt(2000, 1000);
    ClickAt(2000, 1800);
    EXPECT_EQ(PreviewRuns(), Ys({"1800 hidden", "1400", "600", "200", "1000"}));

    Asked.clear();
    ClickAt(2900, 1900, Qt::RightButton);
    EXPECT_EQ(Asked, QStringList{QStringLiteral("识别成功！")});
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);
    EXPECT_TRUE(Oper().List().empty());
    const std::vector<TCaComponent*> made = Runs(pipes);
    ASSERT_EQ(made.size(), 4u);
    EXPECT_EQ(FPrj->GetCaComponentList()->Count(), before + 4);
    EXPECT_DOUBLE_EQ(ShapeOf(made[3])->GetPointList()->GetPoint(0)->GetY(), Canvas(500, 1000).y);
    QString error;
    ASSERT_TRUE(TCaUndoCommandList::GetInstance().Undo(error)) << error.toStdString();
    EXPECT_TRUE(Runs(pipes).empty()) << "one undo step";
}

} // namespace

namespace {

TEST_F(MarkerLinePickTest, TheColourPreviewTakesTheSameClicksAndItsRightClickMakesTheShownRuns)
{
    CurrentLoop();
    TCaComponentSet* pipes = AddSet(QStringLiteral("给水管"), tdtLines);
    Sets()->SetCurrentCompSet(pipes);
    Oper().SetIsMerge(false);
    // Every line and polyline of the sample's layer: pipes at 200, 600, 1000, 1800, polylines at 400, 800.
    ASSERT_EQ(Oper().LinePickWithColor(Entity("line 0"), true, false), 6);
    ASSERT_EQ(Mediator().GetPickupMetafileState(), pmLinePickWithColorPreview);
    ASSERT_EQ(Oper().List().size(), 6u);
    const QImage before = Screen();
    ClickAt(2000, 1000);
    EXPECT_FALSE(Oper().List()[2]->FIsNeedShow);
    EXPECT_NE(Screen(), before) << "the hidden run is no longer marked";
    // The pipe on the other layer joins.
    ClickAt(2000, 1400);
    ASSERT_EQ(Oper().List().size(), 7u);
    Asked.clear();
    ClickAt(2900, 1900, Qt::RightButton);
    EXPECT_EQ(Asked, QStringList{QStringLiteral("识别成功！")});
    EXPECT_EQ(Runs(pipes).size(), 6u);
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);
}

TEST_F(MarkerLinePickTest, ThePanelsActionsStartThePicksAndLengthsFollowThePageScale)
{
    TfrmComponentSet panel;
    const struct {
        QAction* Action;
        const char* Text;
        TPickupMetafile Mode;
    } actions[] = {{panel.actLinePick, "选择识别", pmLinePick},
                   {panel.actLinePickWithMarker, "管线&&标识的识别", pmLinePickWithMarker}};
    for (const auto& a : actions) {
        ASSERT_NE(a.Action, nullptr) << a.Text;
        EXPECT_EQ(a.Action->text(), QString::fromUtf8(a.Text));
        EXPECT_TRUE(panel.actions().contains(a.Action));
        Mediator().SetPickupMetafileState(pmNone);
        a.Action->trigger();
        EXPECT_EQ(Mediator().GetPickupMetafileState(), a.Mode) << a.Text;
    }

    // A page drawn at 1:2.5 across and 1:4 up: the lengths are the drawing's in real units.
    FCadPage->SetHorizontalScale(2.5);
    FCadPage->SetVerticalScale(4);
    CurrentLoop();
    TCaComponentSet* pipes = AddSet(QStringLiteral("给水管"), tdtLines);
    Sets()->SetCurrentCompSet(pipes);
    panel.actLinePick->trigger();
    ClickAt(2000, 200);
    ClickAt(1000, 400);
    ASSERT_EQ(Oper().LineEntities().size(), 2u);
    ClickAt(2900, 1900, Qt::RightButton);
    TfrmMergeDistance* dialog = FView->MergeDistanceForm();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("选择识别设置"));
    Asked.clear();
    QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Asked, QStringList{QStringLiteral("识别成功！")});
    const std::vector<TCaComponent*> made = Runs(pipes);
    ASSERT_EQ(made.size(), 2u);
    const double expected[] = {2000 * 2.5, 1000 * 2.5 + std::hypot(1000 * 2.5, 50 * 4.0)};
    for (size_t i = 0; i < made.size(); ++i) {
        auto* section = dynamic_cast<TCaSectionShape*>(made[i]->GetSectionShapeList()->GetItem(0));
        ASSERT_NE(section, nullptr);
        EXPECT_NEAR(section->GetDigitizerValue(), expected[i], 0.01) << i;
    }
}

} // namespace
