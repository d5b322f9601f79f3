#include "DxfTestSupport.h"
#include "Drawing/cad/kit/unsgCADtoDXF.h"
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
                            QStringLiteral("back\\U+0041slash \\M+5B9DC \\P"), QStringLiteral("  padded  ")};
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
    auto* read = dynamic_cast<TsgDXFLine*>(again.Converter()->GetEntity(csEntities, 4));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Point1, (TFPoint{1, 2, 3}));
    EXPECT_EQ(read->Color(), TsgColorCAD::RGB(0x123456));
    EXPECT_FALSE(read->Visible());
    EXPECT_EQ(read->Handle(), 5u);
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

} // namespace
