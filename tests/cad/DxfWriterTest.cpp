#include "DxfTestSupport.h"
#include "Drawing/cad/kit/unsgCADtoDXF.h"
#include <QFile>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace dxftest;

namespace {

class DxfWriterTest : public ::testing::Test {
protected:
    QTemporaryDir FDir;
};

// Written, read and written again: the same bytes; ezdxf reads the same entities and texts.
void ExpectStableAndReadable(const QString& ASource, const QString& AOut)
{
    SCOPED_TRACE(ASource.toStdString());
    TsgCADdxfImage image;
    ASSERT_NO_THROW(image.LoadFromFile(ASource));
    TsgCADtoDXF(&image).SaveToFile(AOut);
    const QByteArray first = testsupport::ReadFileBytes(AOut);
    ASSERT_GT(first.size(), 22);
    EXPECT_TRUE(first.startsWith("999\r\n"));
    EXPECT_GE(first.indexOf("\r\n", 5), 22);   // bytes 16 to 21 lie in the banner

    TsgCADdxfImage again;
    ASSERT_NO_THROW(again.LoadFromBytes(first));
    EXPECT_EQ(LayoutsOf(again).value(0).Kinds, LayoutsOf(image).value(0).Kinds);
    EXPECT_EQ(LayoutsOf(again).value(0).Handles, LayoutsOf(image).value(0).Handles);
    EXPECT_EQ(TextsOf(again), TextsOf(image));
    const QByteArray second = TsgCADtoDXF(&again).SaveToBytes();
    EXPECT_TRUE(first == second) << "write -> read -> write changed the file";

    if (EzdxfPython().isEmpty())
        return;
    const QJsonObject ez = EzdxfSummary(AOut);
    ASSERT_FALSE(ez.isEmpty());
    const QJsonObject model = ez[QStringLiteral("layouts")].toArray().at(0).toObject();
    QMap<QString, int> kinds;
    const QJsonObject k = model[QStringLiteral("kinds")].toObject();
    for (auto it = k.begin(); it != k.end(); ++it)
        kinds[it.key()] = it.value().toInt();
    EXPECT_EQ(kinds, LayoutsOf(image).value(0).Kinds);
    QList<quint64> handles;
    for (const QJsonValue& v : model[QStringLiteral("handles")].toArray())
        handles << quint64(v.toDouble());
    EXPECT_EQ(handles, LayoutsOf(image).value(0).Handles);
    QStringList texts;
    for (const QJsonValue& v : ez[QStringLiteral("texts")].toArray())
        texts << v.toString();
    EXPECT_EQ(texts, TextsOf(image));
}

TEST_F(DxfWriterTest, WrittenDrawingsReadBackTheSameAndWriteTheSameBytes)
{
    QStringList sources = SampleFiles();
    if (!EzdxfPython().isEmpty())
        for (const char* kind : {"r12", "r2000_936", "r2018", "binary", "layouts"}) {
            const QString file = FDir.filePath(QString::fromLatin1(kind) + QStringLiteral("-in.dxf"));
            ASSERT_TRUE(EzdxfMake(QString::fromLatin1(kind), file));
            sources << file;
        }
    for (const QString& source : sources)
        ExpectStableAndReadable(source, FDir.filePath(QStringLiteral("out.dxf")));
}

TEST_F(DxfWriterTest, TextsTheCodePageLacksAndControlCharactersComeBack)
{
    TsgCADImage image;
    TsgDXFConverter* conv = image.Converter();
    const QStringList texts{QStringLiteral("给排水 €😀 한국어"), QStringLiteral("two\nlines\ttab"),
                            QStringLiteral("back\\U+0041slash \\M+5B9DC \\P"), QStringLiteral("  padded  "),
                            QStringLiteral("面")};
    for (const QString& t : texts) {
        auto text = std::make_unique<TsgDXFText>();
        text->Text = t;
        text->Height = 1;
        text->SetLayer(conv->LayerByName(QStringLiteral("图层")));
        conv->AddEntity(std::move(text));
    }
    // An entity made by the program without a handle gets one in the file.
    auto line = std::make_unique<TsgDXFLine>();
    line->Point1 = {1, 2, 3};
    line->SetColor(TsgColorCAD::RGB(0x123456));
    line->SetVisible(false);
    conv->GetSection(csEntities)->AddEntity(std::move(line));
    const QByteArray first = TsgCADtoDXF(&image).SaveToBytes();
    TsgCADdxfImage again;
    again.LoadFromBytes(first);
    EXPECT_EQ(TextsOf(again), texts);
    // After characters the code page lacks, the next text is written in the code page again.
    EXPECT_TRUE(first.contains("\r\n\xC3\xE6\r\n"));
    auto* read = dynamic_cast<TsgDXFLine*>(again.Converter()->GetEntity(csEntities, 5));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Point1, (TFPoint{1, 2, 3}));
    EXPECT_EQ(read->Color(), TsgColorCAD::RGB(0x123456));
    EXPECT_FALSE(read->Visible());
    EXPECT_EQ(read->Handle(), 6u);
    EXPECT_EQ(TsgCADtoDXF(&again).SaveToBytes(), first);
}

TEST_F(DxfWriterTest, AFailedSaveKeepsThePreviousFile)
{
    TsgCADImage image;
    const QString target = FDir.filePath(QStringLiteral("kept.dxf"));
    testsupport::WriteFileBytes(target, "previous");
    EXPECT_THROW(TsgCADtoDXF(&image).SaveToFile(FDir.filePath(QStringLiteral("missing/x.dxf"))), EWriteError);
    EXPECT_EQ(testsupport::ReadFileBytes(target), QByteArray("previous"));
    TsgCADtoDXF(&image).SaveToFile(target);
    TsgCADdxfImage read;
    read.LoadFromFile(target);
    EXPECT_EQ(read.EntityCount(), 0);
    EXPECT_EQ(read.LayerCount(), 1);
}

// Numbers are written in their shortest form, as std::to_chars gives it: whole numbers (which
// take a quicker way) included, where the exponent form is the shorter.
TEST_F(DxfWriterTest, NumbersAreWrittenInTheirShortestForm)
{
    QList<double> values{0.0, -0.0, 1, -1, 7, 100, -250, 10000, 100000, 120000, 1e6, -3e7, 1234567, 99999999,
                         123456789012345, 999999999999999, 1e15, 4503599627370497, 9007199254740993.0, 1e21,
                         0.5, -2.25, 1e-7, 1.0 / 3, 12345.678, std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::denorm_min()};
    QRandomGenerator rng(3);
    for (int i = 0; i < 2000; ++i) {
        // Whole numbers with and without trailing zeros, of every length up to 16 digits.
        const double mantissa = double(rng.bounded(1, 100000));
        values << std::trunc(mantissa * std::pow(10.0, rng.bounded(0, 12))) * (i % 2 ? -1 : 1);
        values << std::trunc(rng.bounded(1e16));
        values << rng.bounded(100000.0);
    }
    TsgCADImage image;
    for (double v : values) {
        auto line = std::make_unique<TsgDXFLine>();
        line->Point = {v, 0, 0};
        image.Converter()->AddEntity(std::move(line));
    }
    const QByteArray bytes = TsgCADtoDXF(&image).SaveToBytes();
    qsizetype at = bytes.indexOf("AcDbLine\r\n");
    for (double v : values) {
        ASSERT_GE(at, 0);
        const qsizetype start = bytes.indexOf(" 10\r\n", at) + 5;
        const QByteArray written = bytes.mid(start, bytes.indexOf("\r\n", start) - start);
        char expected[32];
        const auto r = std::to_chars(expected, expected + sizeof expected, v);
        EXPECT_EQ(written.toStdString(), std::string(expected, r.ptr)) << "value " << v;
        at = bytes.indexOf("AcDbLine\r\n", start);
    }
}

// A drawing large enough to be written in pieces on threads gives the bytes of one pass, in a
// file as in memory: vertices and end markers numbered across the pieces, handles given to
// entities that have none, Chinese texts and names.
TEST_F(DxfWriterTest, ManyEntitiesWriteTheSameInPiecesAsInOneGo)
{
    TsgCADImage image;
    TsgDXFConverter* conv = image.Converter();
    auto block = std::make_unique<TsgDXFBlock>();
    block->Name = QStringLiteral("阀门");
    block->AddEntity(std::make_unique<TsgDXFCircle>());
    TsgDXFBlock* valve = conv->AddBlock(std::move(block));
    QRandomGenerator rng(9);
    for (int i = 0; i < 14000; ++i) {
        std::unique_ptr<TsgDXFEntity> e;
        const TFPoint p{rng.bounded(1000.0), rng.bounded(1000.0), 0};
        switch (i % 5) {
        case 0: {
            auto l = std::make_unique<TsgDXFLine>();
            l->Point = p;
            l->Point1 = {p.X + 1, p.Y + 2, 0};
            e = std::move(l);
            break;
        }
        case 1: {
            // POLYLINE with VERTEX records: handles given while writing, a number per vertex.
            auto pl = std::make_unique<TsgDXFPolyline>();
            for (int k = 0; k < 1 + i % 7; ++k) {
                pl->PolyPoints.append({p.X + k, p.Y, 0});
                pl->Bulges.append(k % 2 ? 0.25 : 0);
            }
            e = std::move(pl);
            break;
        }
        case 2: {
            auto t = std::make_unique<TsgDXFText>();
            t->Point = p;
            t->Height = 2.5;
            t->Text = QStringLiteral("给水管道 DN%1 第%2段").arg(100 + i % 50).arg(i);
            e = std::move(t);
            break;
        }
        case 3: {
            auto ins = std::make_unique<TsgDXFInsert>();
            ins->Point = p;
            ins->BlockName = valve->Name;
            ins->SetBlock(valve);
            for (int a = 0; a < i % 3; ++a) {
                auto attrib = std::make_unique<TsgDXFAttrib>();
                attrib->Tag = QStringLiteral("编号");
                attrib->Text = QStringLiteral("V-%1").arg(i);
                attrib->Height = 1;
                ins->Attribs.push_back(std::move(attrib));
            }
            e = std::move(ins);
            break;
        }
        default: {
            auto c = std::make_unique<TsgDXFCircle>();
            c->Point = p;
            c->Radius = 1 + i % 4;
            e = std::move(c);
            break;
        }
        }
        e->SetLayer(conv->LayerByName(QStringLiteral("给排水-%1").arg(i % 13)));
        conv->AddEntity(std::move(e));
    }
    TsgCADtoDXF once(&image), pieces(&image);
    once.ParallelFrom = std::numeric_limits<int>::max();
    pieces.ParallelFrom = 0;
    const QByteArray expected = once.SaveToBytes();
    EXPECT_TRUE(pieces.SaveToBytes() == expected);
    const QString file = FDir.filePath(QStringLiteral("pieces.dxf"));
    pieces.SaveToFile(file);
    EXPECT_TRUE(testsupport::ReadFileBytes(file) == expected);

    // Every handle once; a new entity's handle follows the highest.
    TsgCADdxfImage again;
    ASSERT_NO_THROW(again.LoadFromBytes(expected));
    EXPECT_EQ(again.EntityCount(), 14000);
    const QList<quint64> handles = LayoutsOf(again).value(0).Handles;
    EXPECT_EQ(QSet<quint64>(handles.begin(), handles.end()).size(), handles.size());
    EXPECT_TRUE(TsgCADtoDXF(&again).SaveToBytes() == expected);
}

// A "Defpoints" layer the drawing made itself (it plots by default) is written as not plotted,
// as the reader reads it: found by fuzzing, a file whose layer table was lost wrote
// differently a second time.
TEST_F(DxfWriterTest, DefpointsMadeByTheDrawingWritesTheSameTwice)
{
    TsgCADImage image;
    auto line = std::make_unique<TsgDXFLine>();
    line->Point1 = {1, 1, 0};
    line->SetLayer(image.Converter()->LayerByName(QStringLiteral("Defpoints")));
    ASSERT_TRUE(line->Layer()->IsPlotting);
    image.Converter()->AddEntity(std::move(line));
    const QByteArray first = TsgCADtoDXF(&image).SaveToBytes();
    TsgCADdxfImage again;
    ASSERT_NO_THROW(again.LoadFromBytes(first));
    EXPECT_FALSE(again.Converter()->FindLayer(QStringLiteral("Defpoints"))->IsPlotting);
    EXPECT_TRUE(TsgCADtoDXF(&again).SaveToBytes() == first);
}

} // namespace

namespace {

// A record of empty type is kept but never written: it must not take a handle number the file
// read back lacks (found by fuzzing: the second write gave every new handle one lower).
TEST_F(DxfWriterTest, NamelessRecordsMoveNoHandles)
{
    const struct {
        const char* Name;
        const char* Dxf;
    } cases[] = {
        {"in the entities", "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n10\n8\n0\n11\n1\n21\n1\n0\n\n8\n0\n0\nENDSEC\n0\nEOF\n"},
        {"in a block", "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n0\n\n8\n0\n0\nENDBLK\n0\nENDSEC\n"
                       "0\nSECTION\n2\nENTITIES\n0\nINSERT\n5\n10\n8\n0\n2\nB\n0\nENDSEC\n0\nEOF\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TsgCADdxfImage image;
        ASSERT_NO_THROW(image.LoadFromBytes(c.Dxf));
        const QByteArray first = TsgCADtoDXF(&image).SaveToBytes();
        TsgCADdxfImage again;
        ASSERT_NO_THROW(again.LoadFromBytes(first));
        EXPECT_TRUE(TsgCADtoDXF(&again).SaveToBytes() == first);
    }
}

} // namespace

namespace {

// Large layouts are planned in runs on threads: the highest handle may lie in any run, an
// entity without a handle in another, and polylines and attributes give handles while written.
TEST_F(DxfWriterTest, LargeLayoutsNumberTheirHandlesAsOnePassWould)
{
    TsgCADImage image;
    TsgDXFConverter* conv = image.Converter();
    constexpr int count = 40000;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<TsgDXFEntity> e;
        if (i % 1000 == 7) {
            auto poly = std::make_unique<TsgDXFPolyline>();
            poly->PolyPoints = {{0, 0, 0}, {double(i), 1, 0}, {2, double(i), 0}};
            e = std::move(poly);
        } else if (i % 1000 == 500) {
            auto ins = std::make_unique<TsgDXFInsert>();
            ins->BlockName = QStringLiteral("B");
            auto attrib = std::make_unique<TsgDXFAttrib>();
            attrib->Tag = QStringLiteral("T");
            attrib->Text = QString::number(i);
            ins->Attribs.push_back(std::move(attrib));
            e = std::move(ins);
        } else {
            auto line = std::make_unique<TsgDXFLine>();
            line->Point1 = {double(i), 1, 0};
            e = std::move(line);
        }
        TsgDXFEntity* made = conv->AddEntity(std::move(e));
        if (i == 35123)
            made->SetHandle(0x900000);   // the highest, in the last run
        if (i == 12345)
            made->SetHandle(0);          // none, in an early run
    }
    TsgCADtoDXF once(&image), pieces(&image);
    once.ParallelFrom = std::numeric_limits<int>::max();
    pieces.ParallelFrom = 0;
    const QByteArray expected = once.SaveToBytes();
    EXPECT_TRUE(pieces.SaveToBytes() == expected);

    TsgCADdxfImage again;
    ASSERT_NO_THROW(again.LoadFromBytes(expected));
    ASSERT_EQ(again.EntityCount(), count);
    const QList<quint64> handles = LayoutsOf(again).value(0).Handles;
    EXPECT_EQ(QSet<quint64>(handles.begin(), handles.end()).size(), handles.size());
    EXPECT_EQ(handles.value(35123), 0x900000u);
    // Handles after the highest go in file order to what has none: the attributes of the twelve
    // inserts before the handle-less entity come first.
    EXPECT_EQ(handles.value(12345), 0x900001u + 12);
    EXPECT_TRUE(TsgCADtoDXF(&again).SaveToBytes() == expected);
}

} // namespace

namespace {

// Found by fuzzing: a kept record whose name holds a NUL ("ENDBLK\0X") was written cut at the
// NUL, as ENDBLK, so reading the file back ended the block there and lost what followed.
TEST_F(DxfWriterTest, AKeptRecordNameWithANulIsWrittenWhole)
{
    const QByteArray dxf = QByteArray("  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n  0\r\nBLOCK\r\n  2\r\nB\r\n 70\r\n0\r\n"
                                      " 10\r\n0\r\n 20\r\n0\r\n  0\r\nENDBLK") +
                           QByteArray(1, '\0') +
                           QByteArray("X\r\n  5\r\n30\r\n  8\r\n0\r\n  0\r\nLINE\r\n  5\r\n40\r\n  8\r\n0\r\n"
                                      " 11\r\n1\r\n 21\r\n1\r\n  0\r\nENDBLK\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
    const auto blockCount = [](const TsgCADImage& AImage) {
        TsgDXFGroup* blocks = AImage.Converter()->GetSection(csBlocks);
        for (int b = 0; b < blocks->Count(); ++b)
            if (auto* block = static_cast<TsgDXFBlock*>(blocks->Entities(b)); block->Name == QStringLiteral("B"))
                return block->Count();
        return -1;
    };
    TsgCADdxfImage first;
    ASSERT_NO_THROW(first.LoadFromBytes(dxf));
    ASSERT_EQ(blockCount(first), 2);
    const QByteArray written = TsgCADtoDXF(&first).SaveToBytes();
    TsgCADdxfImage again;
    ASSERT_NO_THROW(again.LoadFromBytes(written));
    EXPECT_EQ(blockCount(again), 2);
    EXPECT_TRUE(TsgCADtoDXF(&again).SaveToBytes() == written);
}

} // namespace

namespace {

// Damaged drawings (repeated and missing handles, no $HANDSEED, handles above everything kept):
// each write of one drawing gives the same bytes, and so does a write of the file read back.
TEST_F(DxfWriterTest, DamagedDrawingsWriteTheSameBytesEveryTime)
{
    const auto line = [](const char* AHandle, const char* AX) {
        QByteArray r = "0\nLINE\n";
        if (AHandle)
            r += QByteArray("5\n") + AHandle + "\n";
        return r + "8\n0\n10\n" + AX + "\n20\n0\n11\n" + AX + "\n21\n5\n";
    };
    const QByteArray header = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$HANDSEED\n5\n20\n0\nENDSEC\n";
    const QByteArray entities = "0\nSECTION\n2\nENTITIES\n";
    const QByteArray end = "0\nENDSEC\n0\nEOF\n";
    const QByteArray block = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n70\n0\n10\n0\n20\n0\n";
    const struct {
        const char* Name;
        QByteArray Dxf;
    } cases[] = {
        {"repeated handles", header + entities + line("A0", "1") + line("A0", "2") + line("A1", "3") + end},
        {"missing handles", header + entities + line(nullptr, "1") + line("30", "2") + line(nullptr, "3") + end},
        {"no $HANDSEED", entities + line("10", "1") + line(nullptr, "2") + line("10", "3") + end},
        {"no header and no handles", entities + line(nullptr, "1") + line(nullptr, "2") + end},
        {"a seed below the handles", header + entities + line("FFF", "1") + line(nullptr, "2") + end},
        {"a repeated handle, the highest", entities + line("5", "1") + line("900", "2") + line("900", "3")
                                               + line(nullptr, "4") + end},
        {"a block's line repeats a handle",
         block + line("40", "1") + line(nullptr, "2") + "0\nENDBLK\n0\nENDSEC\n" + entities
             + "0\nINSERT\n5\n40\n8\n0\n2\nB\n0\nINSERT\n8\n0\n2\nB\n" + line("41", "3") + end},
        {"a block of a name taken twice",
         block + line("70", "1") + "0\nENDBLK\n0\nBLOCK\n2\nB\n" + line("990", "2") + line(nullptr, "3")
             + "0\nENDBLK\n0\nENDSEC\n" + entities + "0\nINSERT\n5\n71\n8\n0\n2\nB\n" + line("72", "4") + end},
        {"paper space the highest", entities + line("20", "1") + "0\nLINE\n5\nA00\n67\n1\n8\n0\n11\n1\n"
                                        + line(nullptr, "2") + end},
        {"attributes without handles",
         entities + "0\nINSERT\n5\n10\n8\n0\n66\n1\n2\nB\n0\nATTRIB\n8\n0\n2\nT\n1\nx\n0\nATTRIB\n5\n10\n8\n0\n2\nU\n"
                    "1\ny\n0\nSEQEND\n" + line(nullptr, "2") + end},
        {"vertices with handles above all",
         entities + "0\nPOLYLINE\n5\n10\n8\n0\n66\n1\n70\n0\n0\nVERTEX\n5\nF00\n8\n0\n10\n1\n20\n1\n0\nVERTEX\n5\nF01\n8\n0\n"
                    "10\n2\n20\n1\n0\nSEQEND\n5\nF02\n8\n0\n" + line(nullptr, "2") + end},
        {"handles of 64 bits", entities + line("FFFFFFFFFFFFFFFE", "1") + line(nullptr, "2") + line(nullptr, "3")
                                   + line("FFFFFFFFFFFFFFFF", "4") + end},
        {"a block inserting itself by a handle of no digits, a record of no type",
         block + "0\nINSERT\n5\nZZ\n8\n0\n2\nB\n0\n\n5\n50\n8\n0\n" + line("60", "1")
             + "0\nENDBLK\n0\nENDSEC\n" + entities + "0\nINSERT\n5\n30\n8\n0\n2\nB\n0\n\n8\n0\n"
             + line("31", "2") + end},
        {"a handle of no digits", entities + line("XYZ", "1") + line("2", "2") + line("", "3") + end},
    };
    std::vector<std::pair<const char*, QByteArray>> all;
    for (const auto& c : cases)
        all.emplace_back(c.Name, c.Dxf);
    // Found by fuzzing: a block inserting itself by a handle of no digits, records of no type.
    all.emplace_back("damaged-handles.dxf",
                     testsupport::ReadFileBytes(testsupport::FixtureDir() + QStringLiteral("/cad/damaged-handles.dxf")));
    for (const auto& c : all) {
        SCOPED_TRACE(c.first);
        TsgCADdxfImage image;
        ASSERT_NO_THROW(image.LoadFromBytes(c.second));
        const QByteArray first = TsgCADtoDXF(&image).SaveToBytes();
        EXPECT_TRUE(TsgCADtoDXF(&image).SaveToBytes() == first) << "a second write of the drawing differs";
        TsgCADdxfImage loadedAgain;
        ASSERT_NO_THROW(loadedAgain.LoadFromBytes(c.second));
        EXPECT_TRUE(TsgCADtoDXF(&loadedAgain).SaveToBytes() == first) << "the drawing loaded again writes otherwise";
        TsgCADdxfImage back;
        ASSERT_NO_THROW(back.LoadFromBytes(first));
        const QByteArray second = TsgCADtoDXF(&back).SaveToBytes();
        EXPECT_TRUE(second == first) << "write -> read -> write differs\n" << first.toStdString() << "\n----\n"
                                     << second.toStdString();
        EXPECT_TRUE(TsgCADtoDXF(&back).SaveToBytes() == second);
        // A line the program adds (an edit done again after each load) takes the same handle on
        // the drawing as read first and on the file written from it, and both write the same.
        const auto added = [](TsgCADImage& AImage) {
            auto made = std::make_unique<TsgDXFLine>();
            made->Point1 = {7, 7, 0};
            return AImage.Converter()->AddEntity(std::move(made))->Handle();
        };
        EXPECT_EQ(added(image), added(back));
        EXPECT_TRUE(TsgCADtoDXF(&back).SaveToBytes() == TsgCADtoDXF(&image).SaveToBytes())
            << "with a line added, the drawing and the file written from it write otherwise";
        // Every handle of the file once.
        const QList<quint64> handles = LayoutsOf(back).value(0).Handles;
        EXPECT_EQ(QSet<quint64>(handles.begin(), handles.end()).size(), handles.size());
        EXPECT_FALSE(handles.contains(0u));
    }
}

} // namespace
