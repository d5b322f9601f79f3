// A page of an opened project redrawn in bands: the components drawn in several bands at once
// find their templates (and the templates their pictures) for the first time while the bands
// run. Built with ThreadSanitizer (./build.sh tsan), a component that fills a lookup of its own
// from a band without making that safe fails this test.
#include "RealProjectSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include <QTemporaryDir>

namespace {

class BandedRedrawTest : public RealProjectTest {
protected:
    static void SetUpTestSuite()
    {
        RealProjectTest::SetUpTestSuite();
        RegisterComponentSetsClasses();
    }
    static TBitmap32 Redraw(TCaBluePrint& APage)
    {
        TBitmap32 buffer(kSize, kSize);
        buffer.Clear(0xFFFFFFFF);
        APage.DrawToBuffer(TRect{0, 0, kSize, kSize}, buffer, 0, 0, 0, 0, 1.0, 1, 1, false);
        return buffer;
    }

    static constexpr int kSize = 480;
    QTemporaryDir FDir;
};

} // namespace

TEST_F(BandedRedrawTest, ComponentsFoundFirstInSeveralBandsAtOnceDrawAsLaterRedraws)
{
    const QString folder = FDir.path() + QStringLiteral("/工程");
    {
        TCaDocument doc;
        TCaProject& prj = *doc.GetDataObj();
        TCaBluePrint* page = AddPage(prj, QStringLiteral("一层平面图"));
        TCaComponentSet* pipes = AddSet(prj, QStringLiteral("JDG20"), QStringLiteral("线"), false);
        TCaComponentSet* crossing = AddSet(prj, QStringLiteral("跨越管"), QStringLiteral("线"), true);
        TCaComponentSet* lamps = AddSet(prj, QStringLiteral("吸顶灯"), QStringLiteral("点"), false);
        // A few components, each with a run and a device in every band of the page, so that
        // every band asks each of them for its set and template.
        std::vector<TCaComponent*> runs, devices;
        for (int i = 0; i < 3; ++i) {
            runs.push_back(Place(prj, i == 2 ? crossing : pipes));
            devices.push_back(Place(prj, lamps));
        }
        for (int row = 0; row < 60; ++row) {
            const float y = 4.0f + 8.0f * float(row);
            Draw(runs[size_t(row) % runs.size()], page, TCaShapeLine::StaticClass(), {{10, y}, {470, y}});
            Draw(devices[size_t(row) % devices.size()], page, TCaShapePoint::StaticClass(), {{40, y}, {240, y}});
        }
        doc.SetSavePath(folder);
        int code = -1;
        doc.Save(code);
        ASSERT_EQ(code, 0);
        doc.GetDataObjFileLocker()->UnLockFile();
    }

    TCaDocument doc;
    QString message;
    ASSERT_EQ(OpenProjectDocument(doc, folder + QStringLiteral("/") + TCaDocument::MainFileName, QString(), nullptr,
                                  message),
              orOpened)
        << message.toStdString();
    TCaProject& prj = *doc.GetDataObj();
    auto* page = dynamic_cast<TCaBluePrintList*>(prj.GetBluePrintList())->GetBluePrint(0);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetDigitizerShapeList()->Count(), 120);
    // Nothing has asked the opened components for their sets and templates yet.
    TCaComponentList* comps = prj.GetCaComponentList();
    ASSERT_EQ(comps->Count(), 6);

    const TBitmap32 first = Redraw(*page);
    // The page's index stands, and the templates are found again from the bands.
    for (int i = 0; i < comps->Count(); ++i) {
        auto* comp = dynamic_cast<TCaComponent*>(comps->GetComp(i));
        ASSERT_NE(comp, nullptr) << i;
        comp->ClearTempCompPointer();
    }
    const TBitmap32 second = Redraw(*page);
    for (int i = 0; i < comps->Count(); ++i) {
        auto* comp = dynamic_cast<TCaComponent*>(comps->GetComp(i));
        EXPECT_NE(comp->GetComponentSet(), nullptr) << i;
        EXPECT_NE(comp->GetTempComp(), nullptr) << i;
    }
    const TBitmap32 again = Redraw(*page);
    EXPECT_EQ(first.Image(), again.Image()) << "what the bands found first draws as what was kept";
    EXPECT_EQ(second.Image(), again.Image());
    EXPECT_EQ(page->GetDigitizerShapeList()->VisibledCountInBufferRect(), 120);
}
