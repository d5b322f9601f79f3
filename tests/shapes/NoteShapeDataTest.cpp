/*
 * Checks note shape data mostly through its XML element: an element string is read into the data,
 * the getters are compared, and the data are written back for a text comparison. New data draw
 * their defaults from the settings singleton, which outlives a test body, so the fixture frees it
 * in TearDown. Further tests cover data nested in digitizer shape data, absent and damaged
 * attributes, and the memento used for undo.
 */
#include "ShapesTestSupport.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/shapes/unCaNoteShapeData.h"
#include <gtest/gtest.h>

namespace {

class NoteShapeDataTest : public TShapesTest {
protected:
    void TearDown() override { TCaDrawSetting::FreeInstance(); }
    // Fetched anew at each call, since FreeInstance ends the instance the reference points into.
    static TNoteSetting& Setting() { return *TCaDrawSetting::GetInstance().GetNoteSetting(); }
    // Reads the element into the data as the digitizer shape data hand it on.
    static void Read(TCaNoteShapeData& AData, const QString& AElement)
    {
        ReadInto(&AData, QStringLiteral("ExShapeData"), AElement);
    }
};

// Also the expected output, so attribute order and spelling must match what the writer produces.
// BC 4294901760 is 0xFFFF0000, opaque red. The coordinates 10.5 and 210.25 are exact in a float
// and so survive the text comparison unchanged.
const QString SampleElement = QStringLiteral(
    "<ExShapeData AS=\"T\" BC=\"4294901760\" AC=\"F\" FN=\"宋体\" AM=\"1\" TH=\"14\" "
    "COMMATX=\"&quot;a b&quot;,c\" ROCOMMATX=\"管道,&quot;DN 25&quot;\" FC=\"255\" SO=\"7\" TP=\"128\" "
    "LCL=\"10.5\" LCT=\"-20\" LCR=\"210.25\" LCB=\"80\" ExtendType=\"TCaNoteShapeData\"></ExShapeData>");

TEST_F(NoteShapeDataTest, NewDataTakeTheSettingsButNotSizeCentreOrHeight)
{
    {
        // The inner scope ends these data before the settings change. BC 4278190080 is 0xFF000000,
        // opaque black.
        TCaNoteShapeData data;
        EXPECT_EQ(WrittenText(&data),
                  "<ExShapeData AS=\"F\" BC=\"4278190080\" AC=\"F\" FN=\"tahoma\" AM=\"2\" TH=\"10\" COMMATX=\"\" "
                  "ROCOMMATX=\"\" FC=\"0\" SO=\"0\" TP=\"0\" LCL=\"0\" LCT=\"0\" LCR=\"0\" LCB=\"0\" "
                  "ExtendType=\"TCaNoteShapeData\"></ExShapeData>");
    }
    Setting().SetBorderColor(0x0000FF);
    Setting().SetTransparency(77);
    Setting().SetFontName(QStringLiteral("宋体"));
    Setting().SetFontColor(0x00FF00);
    Setting().SetAlignment(taRightJustify);
    Setting().SetText(QStringLiteral("备注"));
    Setting().SetAutoSize(true);
    Setting().SetAutoCenter(true);
    Setting().SetTextHeight(30);
    TCaNoteShapeData data;
    // The setting holds red in the low byte (0x0000FF), the data as opaque ARGB, so the border
    // colour is converted on the way. The font colour below keeps the setting's form.
    EXPECT_EQ(data.GetBorderColor(), 0xFFFF0000u);
    EXPECT_EQ(data.GetTransparency(), 77);
    EXPECT_EQ(data.GetFontName(), "宋体");
    EXPECT_EQ(data.GetFontColor(), 0x00FF00);
    EXPECT_EQ(data.GetAlignment(), taRightJustify);
    EXPECT_EQ(data.GetText(), "备注");
    EXPECT_FALSE(data.GetAutoSize());
    EXPECT_FALSE(data.GetAutoCenter());
    EXPECT_EQ(data.GetTextHeight(), 10);
    // The text and its comma form are separate fields: the setting fills the first and leaves the
    // second empty.
    EXPECT_EQ(data.GetCommaText(), QString());
    EXPECT_EQ(data.GetExtendShapeDataType(), TCaNoteShapeDataMemenTo::StaticClass());
}

TEST_F(NoteShapeDataTest, ElementRoundTripsAndTextsBecomeLinesEndedByCrLf)
{
    // The form the properties dialog sets: the lines and their comma text.
    const QStringList lines{QStringLiteral("a b"), QStringLiteral("c")};
    EXPECT_EQ(ToCommaText(lines), "\"a b\",c");

    TCaNoteShapeData data;
    Read(data, SampleElement);
    EXPECT_TRUE(data.GetAutoSize());
    EXPECT_EQ(data.GetBorderColor(), 0xFFFF0000u);
    EXPECT_EQ(data.GetFontName(), "宋体");
    EXPECT_EQ(data.GetAlignment(), taRightJustify);
    EXPECT_EQ(data.GetTextHeight(), 14);
    EXPECT_EQ(data.GetCommaText(), "\"a b\",c");
    // The text is built from the comma form: "a b",c splits into two lines, and the last one gets
    // a CR LF as well.
    EXPECT_EQ(data.GetText(), "a b\r\nc\r\n");
    EXPECT_EQ(data.GetReadOnlyText(), "管道\r\nDN 25\r\n");
    EXPECT_EQ(data.GetFontColor(), 255);
    EXPECT_EQ(data.GetSortOrder(), 7);
    EXPECT_EQ(data.GetTransparency(), 128);
    const TFloatRect r = data.GetLocation();
    EXPECT_EQ(r.Left, 10.5f);
    EXPECT_EQ(r.Top, -20.f);
    EXPECT_EQ(r.Right, 210.25f);
    EXPECT_EQ(r.Bottom, 80.f);
    EXPECT_EQ(WrittenText(&data), SampleElement);

    // A copy holds every field and writes the same element; a read-back copy too.
    TCaNoteShapeData copy;
    copy.Assign(&data);
    EXPECT_EQ(copy.GetText(), data.GetText());
    EXPECT_EQ(copy.GetReadOnlyText(), data.GetReadOnlyText());
    EXPECT_EQ(WrittenText(&copy), SampleElement);
    TCaNoteShapeData again;
    Read(again, WrittenText(&data));
    EXPECT_EQ(WrittenText(&again), SampleElement);

    // A text without a final line break is saved only through its comma form.
    data.SetText(QStringLiteral("x"));
    // The element has no attribute for the plain text, so the comma form must be set with it or
    // the new text would be lost on saving. Reading then adds the line break: "x" returns as
    // "x\r\n".
    data.SetCommaText(ToCommaText({QStringLiteral("x")}));
    TCaNoteShapeData reread;
    Read(reread, WrittenText(&data));
    EXPECT_EQ(reread.GetText(), "x\r\n");
}

TEST_F(NoteShapeDataTest, InsideDigitizerShapeDataTheKindIsMadeByName)
{
    TCaDigitizerShapeData shapeData;
    ReadInto(&shapeData, QStringLiteral("ShapeData"),
             QStringLiteral("<ShapeData ID=\"4\" Locked=\"F\" RA=\"0\"><PointList ID=\"5\"></PointList>") +
                 SampleElement + QStringLiteral("</ShapeData>"));
    // The cast succeeds because the reader made the object from the class named in ExtendType.
    auto* note = dynamic_cast<TCaNoteShapeData*>(shapeData.GetExtendShapeData());
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetText(), "a b\r\nc\r\n");
    const QString written = WrittenText(&shapeData, QStringLiteral("ShapeData"));
    EXPECT_TRUE(written.contains(SampleElement)) << qPrintable(written);
    TCaDigitizerShapeData copy;
    copy.Assign(&shapeData);
    EXPECT_TRUE(WrittenText(&copy, QStringLiteral("ShapeData")).contains(SampleElement));
}

TEST_F(NoteShapeDataTest, MissingTextsKeepWhatTheDataHeld)
{
    Setting().SetText(QStringLiteral("默认"));
    TCaNoteShapeData data;
    data.SetReadOnlyText(QStringLiteral("kept"));
    data.SetReadOnlyCommaText(QStringLiteral("old"));
    QString element = SampleElement;
    // The trailing blank goes with the attribute, and the read-only attribute is untouched here
    // because its value differs.
    element.replace(QStringLiteral("COMMATX=\"&quot;a b&quot;,c\" "), QString());
    element.replace(QStringLiteral("ROCOMMATX=\"管道,&quot;DN 25&quot;\" "), QString());
    Read(data, element);
    EXPECT_EQ(data.GetText(), "默认");
    EXPECT_EQ(data.GetCommaText(), QString());
    EXPECT_EQ(data.GetReadOnlyText(), "kept");
    EXPECT_EQ(data.GetReadOnlyCommaText(), QString());   // an absent comma form is emptied
    EXPECT_EQ(data.GetSortOrder(), 7);                    // and what follows is read
}

TEST_F(NoteShapeDataTest, ReadingStopsQuietlyAtTheFirstBadRequiredAttribute)
{
    struct Case {
        const char* From;
        const char* To;
        qint32 TextHeight;   // read before the fault?
        bool TextRead;
        qint32 FontColor;
        quint8 Transparency;
    };
    // Rows show how far reading got. A fault up to TH leaves the height at its default 10 and the
    // text unread; a bad FC comes after both, so 14 and the text are in, but the font colour stays
    // 0. AM takes 0 to 2 and TP ends at 255, so 3 and 256 are faults too.
    const Case cases[] = {
        {"TH=\"14\"", "TH=\"x\"", 10, false, 0, 0},
        {"AS=\"T\" ", "", 10, false, 0, 0},
        {"BC=\"4294901760\"", "BC=\"-\"", 10, false, 0, 0},
        {"AM=\"1\"", "AM=\"3\"", 10, false, 0, 0},
        {"FC=\"255\"", "FC=\"red\"", 14, true, 0, 0},
        {"TP=\"128\"", "TP=\"256\"", 14, true, 255, 0},
        {"LCB=\"80\" ", "", 14, true, 255, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.To);
        QString element = SampleElement;
        element.replace(QString::fromUtf8(c.From), QString::fromUtf8(c.To));
        // A pattern that matched nothing would leave the sample intact and the row would test no
        // fault.
        ASSERT_NE(element, SampleElement);
        TCaNoteShapeData data;
        EXPECT_NO_THROW(Read(data, element));
        EXPECT_EQ(data.GetTextHeight(), c.TextHeight);
        EXPECT_EQ(data.GetText() == "a b\r\nc\r\n", c.TextRead);
        EXPECT_EQ(data.GetFontColor(), c.FontColor);
        EXPECT_EQ(data.GetTransparency(), c.Transparency);
        EXPECT_EQ(data.GetLocation().Bottom, 0.f);   // the box comes last
    }
    // A 64-bit border colour keeps its low 32 bits.
    QString wide = SampleElement;
    // 8589934847 is 2 * 2^32 + 255, so the low half is 0xFF.
    wide.replace(QStringLiteral("BC=\"4294901760\""), QStringLiteral("BC=\"8589934847\""));
    TCaNoteShapeData data;
    Read(data, wide);
    EXPECT_EQ(data.GetBorderColor(), 0xFFu);
}

TEST_F(NoteShapeDataTest, UndoRestoresFontColoursAndTextButNotTheBoxOrCommaForms)
{
    TCaNoteShapeData data;
    Read(data, SampleElement);
    // The data name their own memento class, so undo code can create the right one without knowing
    // the kind of data.
    const auto memento = NewInstanceAs<TCaExtendShapeDataMemenTo>(data.GetExtendShapeDataType());
    ASSERT_NE(memento, nullptr);
    memento->MemenTo(&data);

    data.SetAutoSize(false);
    data.SetBorderColor(1);
    data.SetAutoCenter(true);
    data.SetFontName(QStringLiteral("x"));
    data.SetAlignment(taCenter);
    data.SetTextHeight(40);
    data.SetText(QStringLiteral("new"));
    data.SetCommaText(QStringLiteral("new"));
    data.SetReadOnlyText(QStringLiteral("ro"));
    data.SetFontColor(3);
    data.SetSortOrder(4);
    data.SetTransparency(5);
    data.SetLocation({1, 2, 3, 4});
    memento->RestoreTo(&data);

    // The expectation is the sample with the two values that RestoreTo leaves alone, the comma
    // text and the box. Everything else in the element must be back at its old value.
    TCaNoteShapeData expected;
    Read(expected, SampleElement);
    expected.SetCommaText(QStringLiteral("new"));
    expected.SetLocation({1, 2, 3, 4});
    EXPECT_EQ(WrittenText(&data), WrittenText(&expected));
    EXPECT_EQ(data.GetText(), "a b\r\nc\r\n");
    // The read-only text is not restored either. The element comparison cannot show this, because
    // the element carries its comma form instead.
    EXPECT_EQ(data.GetReadOnlyText(), "ro");

    // Other classes are left alone.
    TCaExtendShapeData plain;
    // Neither call may fail on data of the base class, and assigning such data to a note must
    // leave the note's text as it was.
    memento->MemenTo(&plain);
    memento->RestoreTo(&plain);
    data.Assign(&plain);
    EXPECT_EQ(data.GetText(), "a b\r\nc\r\n");
}

} // namespace
