// The status-line prompts of the CAD pick modes, and the conduit size read from the hardware
// handbook of the open document or of the program.
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaImageLoadTactic.h"
#include "BusiModel/geometry/unCaPlaceholderImages.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "CadDrawingStandIn.h"
#include "Drawing/cad/unCaCadImage.h"
#include "DrawingTestSupport.h"
#include "HardwareDb.h"
#include "TestSupport.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace controllertest;

namespace {

// Checks how the mediator's pick mode drives the prompts, the entity selection of a CAD drawing
// and the snap setting of the page, and how a conduit size is looked up in a handbook database.
// PickModeTest collects the visible prompts; CadPickModeTest adds a drawing and a loader that
// count the calls they get, and ConduitSizeTest sets up temporary program and document folders.
// The counters and the paths are shared by the whole process, so SetUp and TearDown have to reset
// them between tests.
class PickModeTest : public DrawingFixture {
protected:
    void TearDown() override
    {
        // The save path outlives the fixture, so it is cleared here; otherwise a later test would
        // still look for a handbook in a deleted temporary folder.
        SetDocSavePath(QString());
        DrawingFixture::TearDown();
    }
    // The prompts that show now, by their text.
    QStringList Shown() const
    {
        // Every prompt is asked for through its Has method first, so comparing the result with a
        // one-entry list also proves that no other prompt shows at the same time.
        const TCaImageMediator& m = Mediator();
        QStringList result;
        if (m.HasPickPointHint())
            result << m.GetPickPointHint();
        if (m.HasCheckPointHint())
            result << m.GetCheckPointHint();
        if (m.HasPickSysNoHint())
            result << m.GetPickSysNoHint();
        if (m.HasPickInsertHint())
            result << m.GetPickInsertHint();
        if (m.HasPickLayerHint())
            result << m.GetPickLayerHint();
        if (m.HasPickLineHint())
            result << m.GetPickLineHint();
        // A count of 0 asks for the text shown before the first point of the area is set.
        if (m.HasPolygonPointHint())
            result << m.GetPolygonPointHint(0);
        if (m.HasExtensionHint())
            result << m.GetExtensionHint();
        return result;
    }
    QTemporaryDir FDir;
};

TEST_F(PickModeTest, EachModeShowsItsOwnPromptOnACadPageAndOnlyTheDuctOneOnARasterPage)
{
    TCaImageMediator& m = Mediator();
    const struct {
        TPickupMetafile Mode;
        const char* Prompt;
    } cases[] = {
        {pmNone, nullptr},
        {pmPoint, "请点击要识别的块图形"},
        {pmCheckUnDrawPoint, "请点击要检查的块图形"},
        {pmSysNo, "请框选要识别的文字"},
        {pmPickInsert, "请点击要识别的块图形,右键确认"},
        {pmOnlyShowLayer, "请选择要显示的图层的图元，右键确认，ESC退出"},
        {pmHideLayer, "请选择要隐藏的图层的图元，右键确认，ESC退出"},
        {pmHideEntity, "请选择要隐藏的图元，右键确认，ESC退出"},
        {pmLine, "请框选要识别的线构件名称"},
        {pmDoing, "单击开始画要识别的区域"},
        {pmBeforeLookupText, "单击开始画要查找的区域"},
        {pmExtension, "请选择需要延长的第一条风管！右键或ESC退出"},
        {pmProvisionalExtension, "请选择需要延长的第一条风管！右键或ESC退出"},
        {pmLinePick, nullptr},
        {pmMultiPoint, nullptr},
        {pmRuler, nullptr},
    };
    for (bool cad : {true, false}) {
        // This test writes no file under either name, so the kind of page follows from the name
        // alone.
        FPage->SetImageFile(FDir.filePath(cad ? QStringLiteral("首层.dxf") : QStringLiteral("首层.jpg")));
        ASSERT_EQ(FPage->IsCAD(), cad);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(int(c.Mode)) + (cad ? " cad" : " raster"));
            m.SetPickupMetafileState(c.Mode);
            EXPECT_EQ(m.GetPickupMetafileState(), c.Mode) << "the mode is stored on any page";
            // The two duct modes are the exception to the CAD rule: on the .jpg page pmPoint is
            // stored but shows nothing, while pmExtension still shows its prompt.
            const bool duct = c.Mode == pmExtension || c.Mode == pmProvisionalExtension;
            const QStringList expected =
                c.Prompt && (cad || duct) ? QStringList{QString::fromUtf8(c.Prompt)} : QStringList{};
            EXPECT_EQ(Shown(), expected);
        }
    }
    // The loop ends on a raster page, where pmExtension does show its prompt. Clearing the current
    // page is therefore what makes the prompt disappear below.
    m.SetPickupMetafileState(pmNone);
    Pages()->SetCurrentID(QString());
    ASSERT_EQ(m.GetCurBluePrint(), nullptr);
    m.SetPickupMetafileState(pmExtension);
    EXPECT_FALSE(m.HasExtensionHint()) << "no page, no prompt";
}

TEST_F(PickModeTest, TheLayerPromptIsEmptyOutsideTheLayerModesAndThePolygonPromptCountsPoints)
{
    TCaImageMediator& m = Mediator();
    // The getter is called here without asking HasPickLayerHint first, so it must cope with modes
    // that have no layer prompt.
    for (TPickupMetafile mode : {pmNone, pmPoint, pmLine, pmExtension, pmOneKeyIdentify}) {
        m.SetPickupMetafileState(mode);
        EXPECT_EQ(m.GetPickLayerHint(), QString()) << int(mode);
    }
    // Zero points gives the starting text, one or more gives the continuing text with the
    // right-click line, and a negative count gives an empty string. With 2 points pmLastArea uses
    // the same words as pmDoing.
    const struct {
        TPickupMetafile Mode;
        int Count;
        const char* Prompt;
    } cases[] = {
        {pmDoing, 0, "单击开始画要识别的区域"},
        {pmDoing, 1, "单击继续画要识别的区域\r\n右键开始识别"},
        {pmDoing, -1, ""},
        {pmBeforeLookupText, 0, "单击开始画要查找的区域"},
        {pmBeforeLookupText, 3, "单击继续画要查找的区域\r\n右键开始查找"},
        {pmBeforeLookupText, -2, ""},
        {pmLastArea, 2, "单击继续画要识别的区域\r\n右键开始识别"},
    };
    for (const auto& c : cases) {
        m.SetPickupMetafileState(c.Mode);
        EXPECT_EQ(m.GetPolygonPointHint(c.Count), QString::fromUtf8(c.Prompt)) << int(c.Mode) << " " << c.Count;
    }
}

// A CAD page whose drawing counts how often its entity selection starts and stops, and whose
// loader counts the view data it drops.
class TPickCadImage : public TCaCadImage {
public:
    // The class reference comes from the registered factory and is handed back by ClassType, so
    // the object reports the class it was registered as.
    explicit TPickCadImage(const TClassRef* AClass) : FClass(AClass) {}
    const TClassRef* ClassType() const override { return FClass; }
    // The path is ignored and the drawing is built in memory, so the content of the file on disk
    // has no influence. The two points span 400 by 200.
    void LoadFromFile(const QString&, const QString&) override
    {
        cadtest::TDrawingMaker d;
        TsgDXFLayer* layer = d.Layer(QStringLiteral("0"));
        d.Point(layer, 0, 0);
        d.Point(layer, 400, 200);
        LoadFromCadImage(d.Take());
    }
    // Counts first and then runs the real selection, so the mode change behaves as it does with
    // the base class.
    void StartSelection() override
    {
        ++Starts;
        TCaCadImage::StartSelection();
    }
    void StopSelection() override
    {
        ++Stops;
        TCaCadImage::StopSelection();
    }
    // Static because the factory creates the object and the test never holds it; the values
    // therefore carry over between tests until they are reset.
    static inline int Starts = 0;
    static inline int Stops = 0;

private:
    const TClassRef* FClass;
};

// Reports itself as loaded at all times and does nothing on Load and UnLoad, so dropping the view
// data is the one call that leaves a trace.
class TPickCadLoad : public TCaPlaceholderImageLoad {
public:
    explicit TPickCadLoad(const TClassRef* AClass) : TCaPlaceholderImageLoad(AClass) {}
    bool Loaded() override { return true; }
    void Load() override {}
    void UnLoad() override {}
    void UnLoadViewData() override { ++Unloads; }
    static inline int Unloads = 0;
};

class CadPickModeTest : public PickModeTest {
protected:
    static void SetUpTestSuite()
    {
        // A static function hides the one of the base class, so the base setup has to be called by
        // name.
        PickModeTest::SetUpTestSuite();
        // The registry is given the address of this object, so it is static and outlives the
        // function.
        static const TClassRef cad(QStringLiteral("TCaCadImage"), TCaBaseImage::StaticClass(),
                                   [](const TClassRef* AClass) -> std::unique_ptr<TObject> {
                                       return std::make_unique<TPickCadImage>(AClass);
                                   });
        static const TClassRef cadLoad(QStringLiteral("TCaCadLoad"), TCaBaseImageLoad::StaticClass(),
                                       [](const TClassRef* AClass) -> std::unique_ptr<TObject> {
                                           return std::make_unique<TPickCadLoad>(AClass);
                                       });
        TCaImageClassRegistry::GetInstance().RegisterClass(&cad);
        TCaImageClassRegistry::GetInstance().RegisterClass(&cadLoad);
        RegisterPictureFormats();
        // Runs last, once the classes and the picture formats are registered.
        TCaDrawSetting::GetInstance().GetImageLoadTctic()->InitHandleClass();
    }
    void SetUp() override
    {
        PickModeTest::SetUp();
        const QString file = FDir.filePath(QStringLiteral("首层.dxf"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // A minimal DXF text, enough for a file to exist under the name; LoadFromFile does not
        // read it.
        out.write("0\nEOF\n");
        out.close();
        FPage->SetImageFile(file);
        ASSERT_TRUE(FProxy.LoadBluePrint(FPage));
        // Confirms that the registration took effect. With another image class the counters would
        // stay at 0 and the tests would measure nothing.
        ASSERT_TRUE(dynamic_cast<TPickCadImage*>(FProxy.GetCaBaseImage()));
        // Reset after loading, so that calls made while the page was loaded are not charged to the
        // first mode change.
        TPickCadImage::Starts = TPickCadImage::Stops = TPickCadLoad::Unloads = 0;
        FForm.Calls.clear();
    }
    // Starts, stops, unloads and repaints since the last call.
    std::vector<int> Taken()
    {
        // Order: starts, stops, unloads, repaints. Reading also resets, so each expectation covers
        // just the steps since the previous one.
        std::vector<int> r{TPickCadImage::Starts, TPickCadImage::Stops, TPickCadLoad::Unloads,
                           int(FForm.Calls.count(QStringLiteral("refresh")))};
        TPickCadImage::Starts = TPickCadImage::Stops = TPickCadLoad::Unloads = 0;
        FForm.Calls.clear();
        return r;
    }
};

TEST_F(CadPickModeTest, AChangedModeStartsTheSelectionUnloadsAndRepaintsOnceAndNoneStopsIt)
{
    TCaImageMediator& m = Mediator();
    m.SetPickupMetafileState(pmPoint);
    EXPECT_EQ(Taken(), (std::vector<int>{1, 0, 1, 1}));
    m.SetPickupMetafileState(pmPoint);
    EXPECT_EQ(Taken(), (std::vector<int>{0, 0, 0, 0})) << "the same mode again does nothing";
    m.SetPickupMetafileState(pmHideLayer);
    EXPECT_EQ(Taken(), (std::vector<int>{1, 0, 1, 1})) << "another mode starts it again";
    m.SetPickupMetafileState(pmNone);
    // Leaving the pick mode stops the selection but neither drops the view data nor repaints.
    EXPECT_EQ(Taken(), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_FALSE(FPage->GetSpecialSnapPoint());
    m.SetPickupMetafileState(pmMinLineRuler);
    EXPECT_TRUE(bool(FPage->GetSpecialSnapPoint())) << "a ruler snaps to the drawing";
    m.SetPickupMetafileState(pmNone);
    // Two changes are summed here: the ruler gives 1, 0, 1, 1 and pmNone gives 0, 1, 0, 0,
    // together 1, 1, 1, 1.
    EXPECT_EQ(Taken(), (std::vector<int>{1, 1, 1, 1}));
}

class ConduitSizeTest : public PickModeTest {
protected:
    void SetUp() override
    {
        PickModeTest::SetUp();
        // The program path is set before SysDataPath is used, so the folder is created under the
        // temporary directory.
        SetAppPath(FApp.path());
        ASSERT_TRUE(QDir().mkpath(SysDataPath()));
        SetDocSavePath(FPrjDir.path());
    }
    static THardwarePipeRow Row(const char* AType, const char* ASection, int ANumber, const char* APipe,
                                const char* ADiameter)
    {
        return {QString::fromUtf8(AType), QString::fromUtf8(ASection), ANumber, QString::fromUtf8(APipe),
                QString::fromUtf8(ADiameter)};
    }
    // The amount is passed as text although the row stores an integer, which lets the tests try an
    // empty or non-numeric count.
    QString Read(const char* AType, const char* ASection, const char* AAmount, const char* APipe) const
    {
        return Mediator().ReadPipeSpecFromDB(QString::fromUtf8(AType), QString::fromUtf8(ASection),
                                             QString::fromUtf8(AAmount), QString::fromUtf8(APipe));
    }
    QTemporaryDir FApp;
    QTemporaryDir FPrjDir;
};

TEST_F(ConduitSizeTest, TheDocumentsOwnHandbookWinsAndEveryMissIsEmpty)
{
    EXPECT_EQ(Read("BV", "2.5", "3", "SC"), QString()) << "no handbook anywhere";
    // An empty string from CreateHardwareDatabase means success. The file name is appended
    // directly, so the folder path has to end with a separator.
    ASSERT_EQ(CreateHardwareDatabase(SysDataPath() + QStringLiteral("五金手册.FDB"),
                                     {Row("BV", "2.5", 3, "SC", "15"), Row("BV", "2.5", 3, "SC", "25"),
                                      Row("BV'", "2.5", 3, "PC\"", "32"), Row("BV", "4", 3, "SC", "20")}),
              QString());
    // All four values must match exactly: a count of 4 finds nothing when 3 is stored, and
    // lower-case bv does not match BV. Text that looks like a condition is compared as a plain
    // value and gives an empty result.
    const struct {
        const char *Type, *Section, *Amount, *Pipe, *Diameter;
    } cases[] = {
        {"BV", "2.5", "3", "SC", "15"},   // the first of two rows decides
        {"BV", "4", "3", "SC", "20"},
        {"BV'", "2.5", "3", "PC\"", "32"}, // quotes are values
        {"BV", "2.5", "4", "SC", ""},
        {"BV", "2.5", "三", "SC", ""},     // a count that is no number
        {"BV", "2.5", "", "SC", ""},
        {"BV' OR '1'='1", "2.5", "3", "SC", ""},
        {"bv", "2.5", "3", "SC", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(c.Type, c.Section, c.Amount, c.Pipe), QString::fromUtf8(c.Diameter))
            << c.Type << " " << c.Section << " " << c.Amount << " " << c.Pipe;

    // The document's handbook lies in a subfolder of the save path. Until it is created here, the
    // reads above fall back to the program's copy even though a save path is set.
    const QString local = QDir(FPrjDir.path()).filePath(CaConsts::HardwareManualDir);
    ASSERT_TRUE(QDir().mkpath(local));
    ASSERT_EQ(CreateHardwareDatabase(local + QStringLiteral("五金手册.FDB"), {Row("BV", "2.5", 3, "SC", "40")}),
              QString());
    // Both copies hold this row, with 15 in the program's and 40 in the document's, so 40 shows
    // which one was read.
    EXPECT_EQ(Read("BV", "2.5", "3", "SC"), QStringLiteral("40"));
    EXPECT_EQ(Read("BV", "4", "3", "SC"), QString()) << "only the document's copy is read";
    // The program's copy was there all along, so the 20 missing a moment ago is found as soon as
    // the save path is empty.
    SetDocSavePath(QString());
    EXPECT_EQ(Read("BV", "4", "3", "SC"), QStringLiteral("20")) << "no document: the program's copy";
}

} // namespace
