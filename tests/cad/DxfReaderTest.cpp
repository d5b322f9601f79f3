/*
 * Loads DXF drawings into TsgCADdxfImage and checks the layers, layouts, entities, texts and
 * handles that come out. Tests on the DxfReaderTest fixture depend on ezdxf, run as a separate
 * program, either to make drawings or to read the same file so that ExpectAsEzdxfReadsIt can
 * compare both results. The DxfReaderHandTest and DxfReaderNumberTest cases do without it: they
 * build their input in memory and state or compute the expected values themselves. HandDrawing
 * serves several tests, as a good drawing, as the base of damaged ones and as input for threaded
 * reading, so a change to it touches them all.
 */
#include "DxfTestSupport.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "Drawing/cad/kit/unsgCADdxfImage.h"
#include "Drawing/cad/kit/unsgCADtoDXF.h"
#include <QJsonArray>
#include <QRandomGenerator>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dxftest;

namespace {

// Layers, layouts with their kinds, attributes and handles, and texts as ezdxf reads the file.
void ExpectAsEzdxfReadsIt(const QString& AFileName, const TsgCADImage& AImage)
{
    SCOPED_TRACE(AFileName.toStdString());
    const QJsonObject ez = EzdxfSummary(AFileName);
    // A failed ezdxf run gives an empty object, so the comparison ends here instead of reporting
    // each layer and layout as different. The ASSERT leaves this helper only; the calling test
    // goes on.
    ASSERT_FALSE(ez.isEmpty());
    const TsgDXFConverter* conv = AImage.Converter();
    // ezdxf adds a "Defpoints" layer to drawings that have none.
    const QJsonArray layers = ez[QStringLiteral("layers")].toArray();
    // Index into our own layers, moved on only by a match, so a layer that ezdxf added does not
    // shift the rest. With ezdxf giving 0, Defpoints, Walls and ours 0, Walls, the second step is
    // skipped and the third still meets Walls at index 1.
    int matched = 0;
    for (qsizetype i = 0; i < layers.size(); ++i) {
        const QJsonObject l = layers[i].toObject();
        TsgDXFLayer* ours = conv->Layers(matched);
        if (!ours || ours->Name != l[QStringLiteral("name")].toString()) {
            EXPECT_EQ(l[QStringLiteral("name")].toString(), QStringLiteral("Defpoints"));
            continue;
        }
        ++matched;
        EXPECT_EQ(ours->IsOff, l[QStringLiteral("off")].toBool()) << ours->Name.toStdString();
        EXPECT_EQ(ours->Frozen, l[QStringLiteral("frozen")].toBool()) << ours->Name.toStdString();
        EXPECT_EQ(ours->IsPlotting, l[QStringLiteral("plot")].toBool()) << ours->Name.toStdString();
        // Index colours are compared only when neither side holds a true colour. DXF marks a layer
        // that is off by a negative colour number, hence the absolute value; the off state has its
        // own check above.
        if (!l[QStringLiteral("rgb")].toBool() && ours->LayerColor.Active == TsgColorCAD::ckIndex) {
            EXPECT_EQ(int(ours->LayerColor.Value), std::abs(l[QStringLiteral("color")].toInt())) << ours->Name.toStdString();
        }
    }
    // One ezdxf layer at most may stay unmatched, which leaves room for the added Defpoints and
    // nothing else.
    EXPECT_GE(matched, layers.size() - 1);
    const QJsonArray layouts = ez[QStringLiteral("layouts")].toArray();
    const QList<TLayoutSummary> ourLayouts = LayoutsOf(AImage);
    // Has to stop on a mismatch, because the loop below indexes both lists with the same number.
    ASSERT_EQ(ourLayouts.size(), layouts.size());
    // Handles are optional in R12 (AC1009) files, so they are compared for later versions only.
    // The version names have equal length, so comparing them as strings puts them in order.
    const bool handles = conv->Version.compare(QLatin1String("AC1009")) > 0;
    for (qsizetype i = 0; i < layouts.size(); ++i) {
        const QJsonObject l = layouts[i].toObject();
        EXPECT_EQ(ourLayouts[i].Name, l[QStringLiteral("name")].toString());
        EXPECT_EQ(ourLayouts[i].Model, l[QStringLiteral("model")].toBool());
        QMap<QString, int> kinds;
        const QJsonObject k = l[QStringLiteral("kinds")].toObject();
        for (auto it = k.begin(); it != k.end(); ++it)
            kinds[it.key()] = it.value().toInt();
        EXPECT_EQ(ourLayouts[i].Kinds, kinds) << ourLayouts[i].Name.toStdString();
        EXPECT_EQ(ourLayouts[i].Attribs, l[QStringLiteral("attribs")].toInt());
        if (handles) {
            // JSON numbers arrive as doubles, which hold handles exactly up to 2^53.
            QList<quint64> h;
            for (const QJsonValue& v : l[QStringLiteral("handles")].toArray())
                h << quint64(v.toDouble());
            EXPECT_EQ(ourLayouts[i].Handles, h) << ourLayouts[i].Name.toStdString();
        }
    }
    QStringList texts;
    for (const QJsonValue& v : ez[QStringLiteral("texts")].toArray())
        texts << v.toString();
    // Compares whole lists, so a text in the wrong order fails just as a missing one does.
    EXPECT_EQ(TextsOf(AImage), texts);
}

class DxfReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so the tests of this fixture may call
        // EzdxfMake and EzdxfSummary without checking for ezdxf again.
        if (EzdxfPython().isEmpty())
            GTEST_SKIP() << "ezdxf is not installed";
    }
    // A fresh folder for each test, removed with the fixture, so tests can reuse names such as
    // r12.dxf.
    QTemporaryDir FDir;
};

TEST_F(DxfReaderTest, SampleDrawingsReadAsEzdxfReadsThem)
{
    const QStringList files = SampleFiles();
    ASSERT_GE(files.size(), 2);
    for (const QString& file : files) {
        TsgCADdxfImage image;
        ASSERT_NO_THROW(image.LoadFromFile(file)) << file.toStdString();
        ExpectAsEzdxfReadsIt(file, image);
        // A drawing without entities has nothing to give it extents, so the check is left out for
        // it.
        if (image.EntityCount() > 0) {
            EXPECT_FALSE(image.GetExtents().IsEmpty()) << file.toStdString();
        }
    }
}

TEST_F(DxfReaderTest, DrawingsOfEveryVersionAndCodePageKeepTheirTexts)
{
    // These five texts are expected first, in this order, in each of the kinds below, whatever
    // encoding the file uses.
    const QStringList common{QStringLiteral("给排水-01 管道"), QStringLiteral("Φ100 ±0.5 °C"), QStringLiteral("普通文字"),
                             QStringLiteral("中文 English 混合"), QStringLiteral("闸阀 DN100")};
    for (const char* kind : {"r12", "r2000_936", "r2018", "binary"}) {
        SCOPED_TRACE(kind);
        const QString file = FDir.filePath(QString::fromLatin1(kind) + QStringLiteral(".dxf"));
        ASSERT_TRUE(EzdxfMake(QString::fromLatin1(kind), file));
        TsgCADdxfImage image;
        ASSERT_NO_THROW(image.LoadFromFile(file));
        ExpectAsEzdxfReadsIt(file, image);
        const QStringList texts = TextsOf(image);
        EXPECT_EQ(texts.mid(0, 5), common);
        TsgDXFLayer* layer = image.Converter()->FindLayer(QStringLiteral("给排水-01"));
        ASSERT_NE(layer, nullptr);
        // The bytes are alpha, red, green, blue: FF 00 00 FF is opaque blue.
        EXPECT_EQ(layer->RGBColor(), 0xFF0000FFu);
        EXPECT_TRUE(image.Converter()->FindLayer(QStringLiteral("OFF"))->IsOff);
        EXPECT_TRUE(image.Converter()->FindLayer(QStringLiteral("FROZEN"))->Frozen);
        // The same image seen through its ICaCadDrawing base must agree with what the converter
        // holds in csEntities.
        const ICaCadDrawing& drawing = image;
        EXPECT_EQ(drawing.EntityCount(), image.Converter()->GetCount(csEntities));
        EXPECT_EQ(drawing.Entity(0)->TypeName(), QStringLiteral("TsgDXFText"));
        // R12 has no MTEXT entity, so there is nothing to look for in that kind. The wrapping in
        // QByteArray makes this a comparison of characters; two const char pointers would compare
        // addresses.
        if (QByteArray(kind) != "r12") {
            // The multi-line text's lines are plain texts of its block.
            TsgDXFMText* mtext = nullptr;
            for (int i = 0; i < drawing.EntityCount() && !mtext; ++i)
                mtext = dynamic_cast<TsgDXFMText*>(image.Converter()->GetEntity(csEntities, i));
            ASSERT_NE(mtext, nullptr);
            // One text entity for each line of the MTEXT; the cast and the index 1 below rely on
            // this count. GetText joins the lines with nothing between them, as the expected
            // string shows.
            ASSERT_EQ(mtext->Block()->Count(), 2);
            EXPECT_EQ(static_cast<TsgDXFText*>(mtext->Block()->Entities(1))->Text, QStringLiteral("第二行 second"));
            EXPECT_EQ(mtext->GetText(), QStringLiteral("第一行第二行 second"));
        }
        // This text holds Hangul, which code page 936 cannot encode, so it is looked for in these
        // two kinds only.
        if (QByteArray(kind) == "r2018" || QByteArray(kind) == "binary") {
            EXPECT_EQ(texts.last(), QStringLiteral("€ ✓ 日本語 한국어"));
        }
    }
}

TEST_F(DxfReaderTest, PaperLayoutsWithTheirViewports)
{
    const QString file = FDir.filePath(QStringLiteral("layouts.dxf"));
    ASSERT_TRUE(EzdxfMake(QStringLiteral("layouts"), file));
    TsgCADdxfImage image;
    image.LoadFromFile(file);
    ExpectAsEzdxfReadsIt(file, image);
    ASSERT_GE(image.LayoutsCount(), 2);
    // After a load the model layout comes first and is the current one, until SetCurrentLayout is
    // called.
    EXPECT_TRUE(image.GetLayout(0)->IsModel());
    EXPECT_EQ(image.CurrentLayout(), image.GetLayout(0));
    TsgDXFLayout* sheet = nullptr;
    for (int i = 0; i < image.LayoutsCount(); ++i)
        if (image.GetLayout(i)->Name == QStringLiteral("布局A"))
            sheet = image.GetLayout(i);
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->IsModel());
    EXPECT_EQ(sheet->PaperUnits, TsgDXFLayout::puMillimeters);
    // Viewport ID 1 stands for the paper sheet itself in DXF, so the search takes a viewport with
    // a higher ID, one that shows part of the model.
    TsgDXFViewport* view = nullptr;
    for (int i = 0; i < sheet->Count(); ++i)
        if (auto* v = dynamic_cast<TsgDXFViewport*>(sheet->Entities(i)); v && v->ID > 1)
            view = v;
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->PSpaceCenter, (TFPoint{200, 150, 0}));
    EXPECT_DOUBLE_EQ(view->PSpaceWidth, 300);
    EXPECT_DOUBLE_EQ(view->PSpaceHeight, 200);
    EXPECT_EQ(view->MSpaceCenter, (TFPoint{50, 25, 0}));
    EXPECT_DOUBLE_EQ(view->MSpaceHeight, 80);
    image.SetCurrentLayout(sheet);
    EXPECT_EQ(image.CurrentLayout(), sheet);
    // Extents follow the current layout. The viewport is centred at x 200 and 300 wide, so it
    // reaches from 200 - 150 = 50 to 200 + 150 = 350, and the sheet must cover at least that span.
    const TFRect extents = image.GetExtents();
    EXPECT_LE(extents.Left, 50);
    EXPECT_GE(extents.Right, 350);
    // A layout that the image does not hold must leave the current one unchanged. This one is a
    // local that dies before the image, so keeping a pointer to it would leave that pointer
    // dangling.
    TsgDXFLayout other;
    image.SetCurrentLayout(&other);
    EXPECT_EQ(image.CurrentLayout(), sheet);
}

QByteArray HandDrawing();

// Read in pieces on threads or in one go: the same drawing, the same refusals.
TEST_F(DxfReaderTest, PiecesOnThreadsReadAsOneGo)
{
    QList<QByteArray> inputs;
    for (const QString& file : SampleFiles())
        inputs << testsupport::ReadFileBytes(file);
    for (const char* kind : {"r12", "r2000_936", "r2018", "layouts"}) {
        const QString file = FDir.filePath(QString::fromLatin1(kind) + QStringLiteral(".dxf"));
        ASSERT_TRUE(EzdxfMake(QString::fromLatin1(kind), file));
        inputs << testsupport::ReadFileBytes(file);
    }
    // Repeated handles, attributes inside and outside inserts, entities without a handle.
    inputs << HandDrawing();
    // Damaged past the middle of the entities: a piece fails, the reading in one go names it.
    QByteArray damaged = inputs.first();
    // The six bytes of "\n  0\r\n" in front of ENDSEC start at sectionEnd - 6. Searching backwards
    // from sectionEnd - 10 passes over them and finds the start of the last record before the
    // section ends.
    const qsizetype sectionEnd = damaged.indexOf("ENDSEC", damaged.indexOf("ENTITIES"));
    const qsizetype line = damaged.lastIndexOf("\n  0\r\n", sectionEnd - 10);
    ASSERT_GT(line, damaged.indexOf("ENTITIES"));
    // Inserted just after the line feed, so "xyz" stands where a group code is expected.
    damaged.insert(line + 1, "xyz\r\n");
    inputs << damaged;
    for (const QByteArray& input : inputs) {
        TsgCADdxfImage whole, pieces;
        // The two thresholds force the two ways of reading whatever the size of the input: the
        // largest value keeps the reading in one go, 0 sends even small drawings through the
        // pieces.
        whole.ParallelFrom = std::numeric_limits<qint64>::max();
        pieces.ParallelFrom = 0;
        QString wholeError, piecesError;
        // An error text that stays empty means the load succeeded. Comparing the two texts
        // therefore checks both that the readers agree on refusing the input and that they name
        // the same error.
        try {
            whole.LoadFromBytes(input);
        } catch (const EDXFReadError& e) {
            wholeError = e.Message();
        }
        try {
            pieces.LoadFromBytes(input);
        } catch (const EDXFReadError& e) {
            piecesError = e.Message();
        }
        EXPECT_EQ(piecesError, wholeError);
        // Writing both images out compares their content in one step. It also runs after a refused
        // load, where both must be left holding the same.
        EXPECT_EQ(TsgCADtoDXF(&pieces).SaveToBytes(), TsgCADtoDXF(&whole).SaveToBytes());
        // value(0) gives an empty summary when there is no layout, so this line cannot index out
        // of range.
        EXPECT_EQ(LayoutsOf(pieces).value(0).Handles, LayoutsOf(whole).value(0).Handles);
    }
}

// A drawing written by hand: inserts with attributes, a stray attribute, a repeated handle, a
// dimension and a table through their blocks.
QByteArray HandDrawing()
{
    // The strings go in pairs, group code then value. AC1021 makes the reader take the Chinese
    // layer names as UTF-8. The tests count on several details: C0 is the highest handle, A0 comes
    // twice, the circle has no handle, and block LOOP inserts itself. Adding an entity with a
    // higher handle would move the handles that AttributesHandlesAndAnonymousBlocks expects.
    return Dxf({"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1021", "0", "ENDSEC",
                "0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "DIMSTYLE", "0", "DIMSTYLE", "105", "27", "2", "Big",
                "144", "100.0", "0", "ENDTAB", "0", "ENDSEC",
                "0", "SECTION", "2", "BLOCKS",
                "0", "BLOCK", "2", "*D1", "70", "1", "10", "0", "20", "0",
                "0", "LINE", "5", "40", "8", "0", "10", "0", "20", "0", "11", "100", "21", "0",
                "0", "TEXT", "5", "41", "8", "0", "10", "50", "20", "2", "40", "2.5", "1", "100",
                "0", "ENDBLK",
                "0", "BLOCK", "2", "*T1", "70", "1", "10", "0", "20", "0",
                "0", "LINE", "5", "42", "8", "0", "10", "200", "20", "200", "11", "260", "21", "230",
                "0", "ENDBLK",
                "0", "BLOCK", "2", "LOOP", "70", "0", "10", "0", "20", "0",
                "0", "INSERT", "5", "43", "8", "0", "2", "LOOP", "10", "1", "20", "1",
                "0", "LINE", "5", "44", "8", "0", "10", "0", "20", "0", "11", "1", "21", "1",
                "0", "ENDBLK",
                "0", "ENDSEC",
                "0", "SECTION", "2", "ENTITIES",
                "0", "LINE", "5", "A0", "8", "墙", "62", "1", "10", "0", "20", "0", "11", "10", "21", "5",
                "0", "ATTRIB", "5", "A1", "8", "0", "10", "0", "20", "0", "40", "1", "1", "stray", "2", "TAG",
                "0", "INSERT", "5", "A2", "8", "0", "66", "1", "2", "LOOP", "10", "5", "20", "5",
                "0", "ATTRIB", "5", "A3", "8", "0", "10", "5", "20", "5", "40", "1", "1", "DN100", "2", "SIZE",
                "0", "SEQEND", "5", "A4", "8", "0",
                "0", "ATTRIB", "5", "A5", "8", "0", "10", "0", "20", "0", "40", "1", "1", "after", "2", "TAG",
                "0", "LINE", "5", "A0", "8", "0", "10", "7", "20", "7", "11", "8", "21", "8",
                "0", "DIMENSION", "5", "B0", "8", "0", "2", "*D1", "3", "Big", "10", "0", "20", "0", "42", "1.0",
                "70", "32",
                "0", "ACAD_TABLE", "5", "B1", "8", "0", "2", "*T1", "10", "0", "20", "0",
                "0", "CIRCLE", "8", "0", "10", "0", "20", "0", "40", "2",
                "0", "3DFACE", "5", "C0", "8", "面", "10", "1", "20", "2", "30", "0", "11", "3", "21", "4", "31", "0",
                "0", "ENDSEC", "0", "EOF"});
}

TEST(DxfReaderHandTest, AttributesHandlesAndAnonymousBlocks)
{
    TsgCADdxfImage image;
    QList<int> progress;
    image.OnProgress = [&](int APercent) { progress << APercent; };
    image.LoadFromBytes(HandDrawing());
    // Must hold before last() is called, which is not allowed on an empty list.
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last(), 100);
    TsgDXFConverter* conv = image.Converter();
    QStringList kinds;
    for (int i = 0; i < conv->GetCount(csEntities); ++i)
        kinds << conv->GetEntity(csEntities, i)->TypeName();
    // The stray attributes are ignored; the second entity with handle A0 is dropped.
    EXPECT_EQ(kinds, (QStringList{"TsgDXFLine", "TsgDXFInsert", "TsgDXFDimension", "TsgDXFTable", "TsgDXFCircle",
                                  "TsgDXFEntity"}));
    auto* line = static_cast<TsgDXFLine*>(conv->GetEntity(csEntities, 0));
    // The end point tells which entity with handle A0 was kept: the first ends at 10,5, the later
    // one at 8,8.
    EXPECT_EQ(line->Point1, (TFPoint{10, 5, 0}));
    EXPECT_EQ(line->Layer()->Name, QStringLiteral("墙"));
    EXPECT_EQ(line->Color(), TsgColorCAD::Index(1));
    EXPECT_EQ(line->GetColor(), 0xFFFF0000u);
    auto* insert = static_cast<TsgDXFInsert*>(conv->GetEntity(csEntities, 1));
    // A3 alone stands between the INSERT with its 66 flag and the SEQEND. A1 comes before the
    // insert and A5 after the SEQEND, so neither belongs to it.
    ASSERT_EQ(insert->AttribCount(), 1);
    EXPECT_EQ(insert->Attrib(0)->Text, QStringLiteral("DN100"));
    EXPECT_EQ(insert->Attrib(0)->Tag, QStringLiteral("SIZE"));
    // A block that holds itself: its box is bounded, and the load ended.
    ASSERT_NE(insert->Block(), nullptr);
    EXPECT_FALSE(insert->FBoxRect().IsEmpty());

    auto* dim = static_cast<TsgDXFDimension*>(conv->GetEntity(csEntities, 2));
    ASSERT_NE(dim->Block(), nullptr);
    EXPECT_EQ(dim->Block()->Name, QStringLiteral("*D1"));
    EXPECT_EQ(dim->Block()->Count(), 2);
    // The scale comes through the style: the dimension names Big in group 3, and that DIMSTYLE
    // holds 100.0 in group 144.
    EXPECT_DOUBLE_EQ(dim->MeasurementScale, 100);
    // The box is that of block *D1, whose line runs from x 0 to 100.
    EXPECT_DOUBLE_EQ(dim->FBoxRect().Right, 100);
    auto* table = static_cast<TsgDXFTable*>(conv->GetEntity(csEntities, 3));
    ASSERT_NE(table->Block(), nullptr);
    EXPECT_EQ(table->Block()->Count(), 1);
    // The line in *T1 goes from 200,200 to 260,230, which makes a box 60 wide and 30 high; the
    // table's own position 0,0 adds no shift.
    EXPECT_EQ(table->Box(), QRectF(200, 200, 60, 30));

    // The circle had no handle: it got one after the highest read.
    EXPECT_EQ(conv->GetEntity(csEntities, 4)->Handle(), 0xC1u);
    // A type without a class of its own is kept as a plain TsgDXFEntity that remembers its DXF
    // name, and its box still comes from its points: 1,2 to 3,4 is 2 by 2.
    auto* face = conv->GetEntity(csEntities, 5);
    EXPECT_EQ(face->EntName(), QStringLiteral("3DFACE"));
    EXPECT_EQ(face->Layer()->Name, QStringLiteral("面"));
    EXPECT_EQ(face->Box(), QRectF(1, 2, 2, 2));

    // New entities continue the handles.
    auto added = std::make_unique<TsgDXFLine>();
    // AddEntity takes ownership, so the moved pointer is empty from here on and the entity is
    // reached through the returned one.
    TsgDXFEntity* made = conv->AddEntity(std::move(added));
    EXPECT_EQ(made->Handle(), 0xC2u);
    auto another = std::make_unique<TsgDXFLine>();
    // DoCreate gives a handle too, while the entity stays owned by this test.
    conv->DoCreate(another.get());
    EXPECT_EQ(another->Handle(), 0xC3u);
    // Whichever call runs first makes the layer and the other finds it, since letter case does not
    // count in layer names.
    EXPECT_EQ(conv->LayerByName(QStringLiteral("NewCustomLine")), conv->LayerByName(QStringLiteral("newcustomline")));
}

TEST(DxfReaderHandTest, BlocksWithoutANameOrWithATakenOneAreDropped)
{
    TsgCADdxfImage image;
    // Three blocks: A with a line, a second A that inserts A and holds an IMAGE with handle 9, and
    // one without a name. The first A alone may stay; had the second replaced it, A would contain
    // itself.
    image.LoadFromBytes(Dxf({"0", "SECTION", "2", "BLOCKS",
                             "0", "BLOCK", "2", "A", "0", "LINE", "8", "0", "10", "0", "20", "0", "11", "1", "21", "1", "0", "ENDBLK",
                             "0", "BLOCK", "2", "A", "0", "INSERT", "8", "0", "2", "A", "10", "0", "20", "0",
                             "0", "IMAGE", "5", "9", "8", "0", "340", "77", "0", "ENDBLK",
                             "0", "BLOCK", "0", "INSERT", "8", "0", "2", "A", "10", "0", "20", "0", "0", "ENDBLK",
                             "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES",
                             "0", "IMAGE", "5", "9", "8", "0", "340", "77",
                             "0", "INSERT", "8", "0", "2", "A", "10", "5", "20", "5", "0", "ENDSEC", "0", "EOF"}));
    ASSERT_EQ(image.Converter()->GetCount(csBlocks), 1);
    EXPECT_EQ(static_cast<TsgDXFBlock*>(image.Converter()->GetEntity(csBlocks, 0))->Count(), 1);
    // The image repeats a handle of the dropped block: it is dropped too.
    ASSERT_EQ(image.EntityCount(), 1);
    // The line of block A spans 0,0 to 1,1 and the insert moves it by 5,5.
    EXPECT_EQ(image.Entity(0)->Box(), QRectF(5, 5, 1, 1));
}

TEST(DxfReaderHandTest, NestedInsertsAreBounded)
{
    // 200 blocks each holding the next: boxes stop at the depth limit, nothing overflows.
    QByteArray text = Dxf({"0", "SECTION", "2", "BLOCKS"});
    for (int i = 0; i < 200; ++i) {
        // Named variables, because constData() must stay valid while Dxf copies the strings. The
        // last block, B199, inserts B200, which is not defined.
        const QByteArray name = "B" + QByteArray::number(i), next = "B" + QByteArray::number(i + 1);
        text += Dxf({"0", "BLOCK", "2", name.constData(), "10", "0", "20", "0", "0", "INSERT", "8", "0", "2",
                     next.constData(), "10", "1", "20", "0", "0", "LINE", "8", "0", "10", "0", "20", "0", "11", "1",
                     "21", "1", "0", "ENDBLK"});
    }
    text += Dxf({"0", "ENDSEC", "0", "SECTION", "2", "ENTITIES", "0", "INSERT", "8", "0", "2", "B0", "10", "0", "20",
                 "0", "0", "ENDSEC", "0", "EOF"});
    TsgCADdxfImage image;
    image.LoadFromBytes(text);
    ASSERT_EQ(image.EntityCount(), 1);
    const QRectF box = image.Entity(0)->Box();
    // Each level moves its line one unit to the right, so following n levels gives a box n wide.
    // More than 10 shows that nesting is followed, and 200 is the width of the full chain.
    EXPECT_GT(box.width(), 10);
    EXPECT_LE(box.width(), 200);
}

TEST(DxfReaderHandTest, DamagedInputFailsNamingTheOffset)
{
    const QByteArray good = HandDrawing();
    // The binary signature ends in a NUL, and the data holds more of them. The lengths are given
    // explicitly because a QByteArray made from a bare literal would stop at the first NUL.
    QByteArray binary = QByteArray("AutoCAD Binary DXF\r\n\x1a", 21) + QByteArray(1, '\0');
    // The 30 bytes end with group code 10, written as 0A 00. A coordinate takes eight bytes there,
    // and only two follow.
    binary += QByteArray("\0\0SECTION\0\2\0ENTITIES\0\0\0LINE\0\x0a\0", 30) + QByteArray("\x01\x02", 2);
    const struct {
        const char* Name;
        QByteArray Data;
    } cases[] = {
        {"cut inside a group", good.left(good.indexOf("ENTITIES") + 12) + "  10"},
        {"no code", good.left(good.indexOf("ENTITIES") + 10) + "LINE\r\n"},
        {"bad number", QByteArray(good).replace("11\r\n10\r\n", "11\r\nx1\r\n")},
        {"not a section", Dxf({"0", "LINE", "0", "EOF"})},
        {"binary value cut", binary},
        {"binary unknown code", QByteArray("AutoCAD Binary DXF\r\n\x1a", 21) + QByteArray(1, '\0') +
                                     QByteArray("\0\0SECTION\0\x55\x00x", 13)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TsgCADdxfImage image;
        // Gives the image one layer of its own, so the count after the failed load shows whether
        // the old content survived.
        image.Converter()->LayerByName(QStringLiteral("kept"));
        // Caught by hand rather than with EXPECT_THROW because the message is checked as well: it
        // must contain the Chinese word for offset.
        try {
            image.LoadFromBytes(c.Data);
            ADD_FAILURE() << "read without error";
        } catch (const EDXFReadError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("偏移"))) << e.Message().toStdString();
        }
        // Nothing of the damaged file replaced what the image held.
        EXPECT_EQ(image.LayerCount(), 1);
    }
    TsgCADdxfImage image;
    EXPECT_THROW(image.LoadFromFile(QStringLiteral("/nonexistent/a.dxf")), EDXFReadError);
}

TEST(DxfReaderHandTest, EscapesAndCodePages)
{
    QByteArray gbk = "\xB9\xDC\xB5\xC0";   // 管道 in code page 936
    QByteArray text = Dxf({"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1015", "9", "$DWGCODEPAGE", "3",
                           "ANSI_936", "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES", "0", "TEXT", "8", "0", "10", "0",
                           "20", "0", "40", "1", "1"});
    // Three spellings in one text: raw GBK bytes, \U+00D8 for the Unicode character Ø, and
    // \M+5B9DC, where 5 selects code page 936 and B9DC are the bytes of 管. Together they read
    // 管道Ø管.
    text += gbk + "\\U+00D8\\M+5B9DC\r\n";
    text += Dxf({"0", "ENDSEC", "0", "EOF"});
    TsgCADdxfImage image;
    image.LoadFromBytes(text);
    EXPECT_EQ(static_cast<TsgDXFText*>(image.Converter()->GetEntity(csEntities, 0))->Text, QStringLiteral("管道Ø管"));

    // From AC1021 on texts are UTF-8 whatever the code page says.
    QByteArray utf8 = QByteArray(text).replace("AC1015", "AC1021").replace(gbk, QStringLiteral("管道").toUtf8());
    // Loading into the same image again replaces its content, so entity 0 below is the new text.
    image.LoadFromBytes(utf8);
    EXPECT_EQ(static_cast<TsgDXFText*>(image.Converter()->GetEntity(csEntities, 0))->Text, QStringLiteral("管道Ø管"));
    // Code page names are found whatever their letter case, and an unknown name gives an empty
    // result rather than a guess.
    EXPECT_EQ(CodecNameOfCodePage("ANSI_936"), QByteArray("GBK"));
    EXPECT_EQ(CodecNameOfCodePage("ansi_1252"), QByteArray("windows-1252"));
    EXPECT_EQ(CodecNameOfCodePage("nothing"), QByteArray());
}

} // namespace

namespace {

// Coordinates read as std::from_chars reads their text, in every form writers give them: the
// shortest, 16 to 18 significant digits (the quicker way), more (the general parser), and
// values that lie exactly halfway between two doubles.
TEST(DxfReaderNumberTest, HandlesReadAsHexadecimalDigitsUpToTheFirstOther)
{
    // (text, handle read); 0: no handle, so the entity gets a new one after the highest read. From
    // 2^60 on a handle is damage (no room above it for new ones) and read as none.
    const QList<std::pair<QByteArray, quint64>> cases{
        {"1A", 0x1A}, {"  ff", 0xFF}, {"aB3 ", 0xAB3}, {"12G4", 0x12}, {"FFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFu},
        {"000FFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFu}, {"FFFFFFFFFFFFFFFF", 0}, {"1000000000000000", 0},
        {"1FFFFFFFFFFFFFFFF", 0}, {"G1", 0}, {"-5", 0}, {"", 0}};
    for (const auto& [text, handle] : cases) {
        SCOPED_TRACE(text.constData());
        // The text goes into the file untouched, spaces included. The line has no coordinates, as
        // only its handle matters here.
        const QByteArray dxf = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n  5\r\n" + text +
                               "\r\n  8\r\n0\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
        TsgCADdxfImage image;
        ASSERT_NO_THROW(image.LoadFromBytes(dxf));
        ASSERT_EQ(image.EntityCount(), 1);
        const quint64 read = image.Converter()->GetEntity(csEntities, 0)->Handle();
        // With no usable handle in the file the highest one read is 0, so the line gets 1. "12G4"
        // stops at the G and gives 0x12, while "G1" has no digit before the G and counts as none.
        if (handle)
            EXPECT_EQ(read, handle);
        else
            EXPECT_EQ(read, 1u);   // the first handle given
    }
}

TEST(DxfReaderNumberTest, CoordinatesReadAsTheGeneralParserReadsThem)
{
    // 9007199254740993 is 2^53 + 1, halfway between two doubles, and rounds to the even neighbour
    // ending in 992. In the same way 4503599627370497.5 rounds to the one ending in 498.
    QList<QByteArray> texts{"0", "-0", "0.0000000000000000", "-0.00000000000000000", "250.0", "+12.5", "  7.25  ",
                            "9007199254740993", "9007199254740993.0", "4503599627370497.5", "-4503599627370497.5",
                            "0.10000000000000001", "123456789012345678", "1234567890123456789",
                            "99999999999999999.9", "1.2345678901234567e+04", "1e-320", "0.000000000000000001",
                            // eight digits at a time: the characters next to '0' and '9', and runs
                            // of exactly eight
                            "12345678:9", "1234567/89", "123456789012345:", "00000000000000001.5",
                            "-.12345678901234567", "12345678.12345678", "-87654321.87654321", "1234567.8",
                            // short texts read without the general parser: at and beside its limits
                            "1.", ".5", "-.5", "999999999999999", "-999999999999999.", "9999999999999999",
                            "1.23456789012345", "-1.23456789012345", "0.000000000000001", "0.0000000000000001",
                            "123456789012345.6", "1.5.", "1e3", "7\t"};
    // A fixed seed, so a failing number comes up again in the next run.
    QRandomGenerator rng(17);
    char buf[64];
    for (int i = 0; i < 3000; ++i) {
        const double v = rng.bounded(100000.0) * (i % 3 ? 1 : -1) / std::pow(10.0, rng.bounded(0, 6));
        texts << QByteArray(buf, std::to_chars(buf, buf + sizeof buf, v).ptr - buf);
        // Values below 100000 have up to five digits before the point, so 11, 12 and 13 decimals
        // give up to 16, 17 and 18 digits in all.
        for (int precision : {16, 17, 18})
            texts << QByteArray(buf, std::snprintf(buf, sizeof buf, "%.*f", precision - 5, v));
        // Digits at random, the point anywhere.
        QByteArray digits;
        // The upper bound is exclusive: 16 to 18 digits. The first is drawn from 1 to 9 so that it
        // counts as significant, and the point goes in with at least one digit on either side.
        const int n = rng.bounded(16, 19);
        for (int d = 0; d < n; ++d)
            digits += char('0' + rng.bounded(d == 0 ? 1 : 0, 10));
        digits.insert(rng.bounded(1, n), '.');
        texts << digits;
    }
    QByteArray dxf = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    // One line for each text, in order, so entity i belongs to texts[i] in the comparison below.
    for (const QByteArray& t : texts)
        dxf += "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n" + t + "\r\n 20\r\n0\r\n 11\r\n1\r\n 21\r\n1\r\n";
    dxf += "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    TsgCADdxfImage image;
    ASSERT_NO_THROW(image.LoadFromBytes(dxf));
    ASSERT_EQ(image.EntityCount(), texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QByteArray t = texts[i].trimmed();
        // std::from_chars accepts neither leading spaces nor a plus sign, so both are removed
        // first. It stops at the first character that does not fit: "12345678:9" gives 12345678.
        const char* from = t.constData() + (t.startsWith('+') ? 1 : 0);
        double expected = 0;
        std::from_chars(from, t.constData() + t.size(), expected);
        const double read = static_cast<TsgDXFLine*>(image.Converter()->GetEntity(csEntities, int(i)))->Point.X;
        // Compares the bits, because == would take -0 and 0 as equal and miss a lost sign.
        EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << t.constData() << " read as " << read;
    }
}

} // namespace
