/*
 * Tests notes, labels and the list that holds them, from XML and geometry to hit tests and drawn
 * pixels. The fixture puts a page with a note list into a project, and most tests add notes to
 * that list, change them, draw into a buffer and read single pixels back. A label is tied to a
 * digitised shape in both directions: the shape keeps the label's id path, and the page searches
 * its shapes for that path. Positions and sizes set by auto size or centring are checked after a
 * draw, because drawing computes them. The drawing settings are a shared singleton that the
 * fixture frees before and after a test.
 */
#include "ShapesTestSupport.h"
#include "BusiModel/shapes/unCaNoteList.h"
#include "BusiModel/shapes/unCaNoteShapeData.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QRegularExpression>
#include <numbers>

namespace {

// A page with a note list that finds a label's shape by the shape's label path.
class TNotePage : public TTestDigitizerPage {
    // Q_GADGET in a source file needs the moc output included at the end of that same file, or the
    // meta-object is undefined when linking.
    Q_GADGET
    CA_CLASS(TNotePage, TTestDigitizerPage)
public:
    // The list is a plain member, so the owner link is what leads from a note up to this page.
    TNotePage() { Notes.SetOwner(this); }
    // Clearing here runs while the base page and its shapes still exist. Removing a label also
    // unlinks its shape, which needs both.
    ~TNotePage() override { Notes.Clear(); }
    // The base lookup goes first; a path it cannot resolve is then followed through Notes, which
    // the base class does not know.
    TObject* FindItemByIDPath(const QString& vIDPath) override
    {
        if (TObject* found = TTestDigitizerPage::FindItemByIDPath(vIDPath))
            return found;
        return FindByIDPathThrough(this, vIDPath, &Notes);
    }
    // Walks the shapes in order and returns the first hit, skipping items that are not digitizer
    // shapes. Null means that no shape carries this label path, which is the state of an orphaned
    // label. The cast is there because the shape list is reached through a non-const call.
    TObject* GetBaseShapeByLabelIdPath(const QString& ALabelIdPath) const override
    {
        auto& shapes = const_cast<TNotePage*>(this)->Shapes();
        for (int i = 0; i < shapes.Count(); ++i)
            if (auto* shape = dynamic_cast<TCaDigitizerShape*>(shapes.GetItem(i)))
                if (TObject* found = shape->GetBaseShapeByLabelIdPath(ALabelIdPath))
                    return found;
        return nullptr;
    }
    TCaNoteList Notes;
};

// The graphic of a point component whose symbol has a half side of 7.6 drawing units.
class TTestPointSymbol : public TCaShapeNone, public ICaPointSymbolGraphic {
    Q_GADGET
    CA_CLASS(TTestPointSymbol, TCaShapeNone)
public:
    // The fraction matters: the label test expects 7.6 to be floored to 7 before it is halved to
    // 3.5.
    double GetSideLength(double) const override { return 7.6; }
};

// Something that is no base item.
class TNotAnItem : public TObject { };

// No test draws in this colour, so a pixel that still has it was not painted.
constexpr TColor32 kBackground = 0xFF204060;

class NoteTest : public TShapesTest {
protected:
    void SetUp() override
    {
        TShapesTest::SetUp();
        // Freed here as well, so settings changed by code outside this fixture do not leak into
        // the first test.
        TCaDrawSetting::FreeInstance();
        // The project takes ownership of the page; the fixture keeps a borrowed pointer.
        FNotePage = FProject.AddNew(std::make_unique<TNotePage>());
        FBuffer.SetSize(200, 150);
        FBuffer.Clear(kBackground);
    }
    void TearDown() override { TCaDrawSetting::FreeInstance(); }

    TCaNoteList& Notes() { return FNotePage->Notes; }
    // The list owns the note after Add, so the returned pointer is valid until the note is
    // removed, deleted or cleared. Add answers -1 for an item it refuses, hence the check for 0 or
    // more.
    template <class T = TCaNote> T* NewNote(const TFloatRect& ALocation = {10, 10, 60, 40})
    {
        auto note = std::make_unique<T>();
        note->SetOwner(&Notes());
        note->SetLocation(ALocation);
        T* raw = note.get();
        EXPECT_GE(Notes().Add(std::move(note)), 0);
        return raw;
    }
    // A note that draws as an opaque red box with a black frame and no text.
    TCaNote* NewRedBox(const TFloatRect& ALocation = {10, 10, 60, 40})
    {
        TCaNote* note = NewNote(ALocation);
        // With auto size on, drawing the empty text would shrink the box to 10 by 10 and the pixel
        // checks would miss it.
        note->SetAutoSize(false);
        note->SetColor(0xFFFF0000);
        note->SetBorderColor(clBlack32);
        note->SetTransparency(255);
        note->SetText(QString());
        return note;
    }
    void Draw(TCaBaseShape* AShape, double AMagnification = 1, double AOriOffsetX = 0, double AOriOffsetY = 0,
              bool AOverview = false)
    {
        AShape->DrawToBuffer(TRect{0, 0, 200, 150}, FBuffer, AOriOffsetX, AOriOffsetY, 0, 0, AMagnification, 1, 1,
                             AOverview);
    }
    // A digitised shape of the component on the page with the notes.
    TCaDigitizerShape* NewPageLine(std::initializer_list<TGPointF> APoints)
    {
        return NewLine(APoints, true, FNotePage);
    }
    // The label of a digitised shape with the shape's component's text, as the drawing
    // controller makes it.
    TCaLabel* NewLabel(TCaDigitizerShape* AShape)
    {
        TCaLabel* label = NewNote<TCaLabel>();
        // The label is already in the list at this point, so its path includes the list and the
        // page can resolve it. Both links are needed: the path for finding one from the other, the
        // owner shape for the label itself.
        AShape->SetLabelIdPath(label->GetIDPath());
        label->SetOwnerShape(AShape);
        return label;
    }
    static void SavePicture(const TBitmap32& ABuffer, const QString& AName)
    {
        // Pictures are written only when this variable names a directory. The result of the save
        // is ignored, so a directory that cannot be written does not fail a test.
        const QByteArray dir = qgetenv("CA_KEEP_PICTURES");
        if (!dir.isEmpty())
            ABuffer.Image().save(QDir(QString::fromLocal8Bit(dir)).filePath(AName));
    }

    TNotePage* FNotePage = nullptr;
    TBitmap32 FBuffer;
};

// --- Notes -----------------------------------------------------------------------------------

TEST_F(NoteTest, DefaultsComeFromTheNoteSettings)
{
    TCaNote* note = NewNote();
    EXPECT_EQ(note->GetBorderColor(), 0xFF000000u);
    EXPECT_EQ(note->GetColor(), 0xFFFFFFFFu);
    EXPECT_FALSE(note->GetAutoCenter());
    const QString text = WrittenText(note);
    // 4278190080 is 0xFF000000 and 4294967295 is 0xFFFFFFFF: colours are written as unsigned
    // decimal ARGB values.
    EXPECT_TRUE(text.contains(QStringLiteral(" BC=\"4278190080\" "))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral(" CR=\"4294967295\" "))) << qPrintable(text);
    // A label takes its centring from the label settings.
    auto* label = NewNote<TCaLabel>();
    EXPECT_EQ(label->GetAutoCenter(), TCaDrawSetting::GetInstance().GetLabelSetting()->GetAutoCenter());
    EXPECT_TRUE(label->GetAutoCenter());
}

TEST_F(NoteTest, ElementHoldsTwentyAttributesAndRoundTrips)
{
    TCaNote* note = NewNote({10.5f, 20, 110.25f, 60});
    note->SetAutoSize(false);
    note->SetColor(0xFFFF0000);
    note->SetTitle(QStringLiteral("标题<1>"));
    note->SetFontName(QStringLiteral("SimSun"));
    note->SetAlignment(taLeftJustify);
    note->SetTextHeight(14);
    note->SetText(QStringLiteral("a&b\r\nc"));
    note->SetFontColor(255);
    note->SetSortOrder(3);
    note->SetTransparency(128);
    note->SetSelected(true);
    const QString text = WrittenText(note);
    // The line break in the text is written as <br> and then escaped with the rest, giving
    // &lt;br&gt;. CS comes first and names the class to create on reading.
    EXPECT_EQ(text, QStringLiteral("<Note CS=\"TCaNote\" ID=\"%1\" AS=\"F\" BC=\"4278190080\" LCL=\"10.5\" LCT=\"20\" "
                                   "LCR=\"110.25\" LCB=\"60\" AC=\"F\" CR=\"4294901760\" TT=\"标题&lt;1&gt;\" "
                                   "FN=\"SimSun\" VS=\"T\" AM=\"0\" TH=\"14\" TX=\"a&amp;b&lt;br&gt;c\" FC=\"255\" "
                                   "SO=\"3\" TP=\"128\" SEL=\"T\"></Note>")
                        .arg(note->GetID()));

    // A second list on the same page, so the original note stays alive for the comparison with
    // Equals.
    TCaNoteList copy;
    copy.SetOwner(FNotePage);
    ReadInto(&copy, QStringLiteral("NoteList"), QStringLiteral("<NoteList ID=\"5\">%1</NoteList>").arg(text));
    ASSERT_EQ(copy.Count(), 1);
    TCaNote* read = copy.GetNote(0);
    EXPECT_TRUE(read->Equals(note));
    EXPECT_EQ(read->GetText(), QStringLiteral("a&b\r\nc"));
    const TFloatRect r = read->GetLocation();
    EXPECT_EQ(r.Left, 10.5f);
    EXPECT_EQ(r.Top, 20.0f);
    EXPECT_EQ(r.Right, 110.25f);
    EXPECT_EQ(r.Bottom, 60.0f);
    EXPECT_EQ(WrittenText(read), text);

    // Notes that differ in Location only are equal; any other field tells them apart.
    read->SetLocation({0, 0, 1, 1});
    EXPECT_TRUE(read->Equals(note));
    // One step from 3 to 4 is enough to break equality, while the new box above was not.
    read->SetSortOrder(4);
    EXPECT_FALSE(read->Equals(note));
}

TEST_F(NoteTest, BrInTheTextReadsAsALineBreak)
{
    // Only the lower-case <br> becomes a line break; <BR> stays as text. The element also has no
    // CS, which gives a plain TCaNote, and spells its flags "TRUE" and "f", which are both
    // accepted. FC is signed, so -1 is a valid font colour.
    ReadInto(&Notes(), QStringLiteral("NoteList"),
             QStringLiteral("<NoteList ID=\"5\" NM=\"\"><Note ID=\"77\" AS=\"F\" BC=\"1\" LCL=\"0\" LCT=\"0\" LCR=\"1\" "
                            "LCB=\"1\" AC=\"F\" CR=\"2\" TT=\"\" FN=\"f\" VS=\"TRUE\" AM=\"1\" TH=\"9\" "
                            "TX=\"x&lt;br&gt;y&lt;BR&gt;z\" FC=\"-1\" SO=\"0\" TP=\"0\" SEL=\"f\"></Note></NoteList>"));
    ASSERT_EQ(Notes().Count(), 1);
    TCaNote* note = Notes().GetNote(0);
    EXPECT_TRUE(note->ClassNameIs(QStringLiteral("TCaNote")));
    EXPECT_EQ(note->GetText(), QStringLiteral("x\r\ny<BR>z"));
    EXPECT_EQ(note->GetID(), QStringLiteral("77"));
    EXPECT_EQ(note->GetFontColor(), -1);
    EXPECT_EQ(note->GetAlignment(), taRightJustify);
    EXPECT_TRUE(note->GetVisible());
    EXPECT_FALSE(note->GetSelected());
}

TEST_F(NoteTest, MissingIdIsGeneratedAnyOtherMissingOrBadAttributeFailsTheRead)
{
    TCaNote* sample = NewNote();
    // The text is kept as a sound element to damage, and the note itself is removed so that the
    // counts below start from an empty list.
    QString text = WrittenText(sample);
    (void)Notes().Remove(sample);
    const QString withoutId = QString(text).remove(QRegularExpression(QStringLiteral(" ID=\"\\d+\"")));
    ReadInto(&Notes(), QStringLiteral("NoteList"), QStringLiteral("<NoteList ID=\"1\">%1</NoteList>").arg(withoutId));
    ASSERT_EQ(Notes().Count(), 1);
    // The generated id must not be 0.
    EXPECT_NE(Notes().GetNote(0)->GetIDValue(), 0u);
    Notes().Clear();

    // These 18 are the twenty attributes without ID, which is generated when absent, and CS, which
    // falls back to the plain note class.
    for (const char* attr : {"AS", "BC", "LCL", "LCT", "LCR", "LCB", "AC", "CR", "TT", "FN", "VS", "AM", "TH", "TX",
                             "FC", "SO", "TP", "SEL"}) {
        const QString damaged =
            QString(text).remove(QRegularExpression(QStringLiteral(" %1=\"[^\"]*\"").arg(QLatin1String(attr))));
        EXPECT_THROW(ReadInto(&Notes(), QStringLiteral("NoteList"),
                              QStringLiteral("<NoteList ID=\"1\">%1</NoteList>").arg(damaged)),
                     ECaException)
            << attr;
        // A failed read must not leave a half-filled note in the list.
        EXPECT_EQ(Notes().Count(), 0) << attr;
    }
    // The values cover a non-number, a decimal comma, a fraction in a whole number and values
    // outside a byte. 256 would become 0, a valid alignment, if it were merely cut to eight bits.
    const struct {
        const char* Attr;
        const char* Value;
    } bad[] = {{"BC", "x"}, {"LCL", "1,5"}, {"TH", "12.5"}, {"AM", "256"}, {"TP", "-1"}, {"FC", ""}};
    for (const auto& b : bad) {
        const QString damaged = QString(text).replace(
            QRegularExpression(QStringLiteral(" %1=\"[^\"]*\"").arg(QLatin1String(b.Attr))),
            QStringLiteral(" %1=\"%2\"").arg(QLatin1String(b.Attr), QLatin1String(b.Value)));
        EXPECT_THROW(ReadInto(&Notes(), QStringLiteral("NoteList"),
                              QStringLiteral("<NoteList ID=\"1\">%1</NoteList>").arg(damaged)),
                     ECaException)
            << b.Attr;
        EXPECT_EQ(Notes().Count(), 0) << b.Attr;
    }
    // The low 32 bits of a wider colour are kept.
    const QString wide = QString(text).replace(QStringLiteral(" BC=\"4278190080\""), QStringLiteral(" BC=\"4294967298\""));
    ReadInto(&Notes(), QStringLiteral("NoteList"), QStringLiteral("<NoteList ID=\"1\">%1</NoteList>").arg(wide));
    ASSERT_EQ(Notes().Count(), 1);
    EXPECT_EQ(Notes().GetNote(0)->GetBorderColor(), 2u);
}

TEST_F(NoteTest, ResizingByTheSelectedAnchor)
{
    TCaNote* note = NewNote({0, 0, 100, 50});
    // No selected anchor: nothing changes.
    EXPECT_TRUE(note->MovePoint(0, 10, 10));
    EXPECT_EQ(note->GetLocation().Left, 0.0f);
    EXPECT_EQ(note->GetLocation().Top, 0.0f);

    // An unselected note has no anchor under the mouse.
    EXPECT_EQ(note->PointHit(0, 25, 1), phNone);
    EXPECT_EQ(note->GetSelectedPoint(), 0);

    const int node = TCaPoint::GetNodeSize();
    // A handle reaches node units from its anchor at magnification 1. With a height above 2 *
    // node, the point at y = 25 lies outside the corner handles at 0 and 50 and can hit just the
    // left centre one.
    ASSERT_GT(50, 2 * node);
    note->SetSelected(true);
    ASSERT_EQ(note->PointHit(0, 25, 1), phPoint);
    EXPECT_EQ(note->GetSelectedPoint(), PointLocationBit(plLeftCenter));
    // The left side is dragged past the right one at 100. The box is put in order again, so the
    // old right side becomes the left at 100 and the dragged side becomes the right. The selection
    // has to change to the right centre anchor with it, or the next drag would move the wrong
    // side. Resizing by hand also ends auto size.
    EXPECT_TRUE(note->MovePoint(0, 100 + node + 1, 0));
    const TFloatRect r = note->GetLocation();
    EXPECT_EQ(r.Left, 100.0f);
    EXPECT_EQ(r.Right, float(100 + node + 1));
    EXPECT_EQ(note->GetSelectedPoint(), PointLocationBit(plRightCenter));
    EXPECT_FALSE(note->GetAutoSize());
    // The anchor points follow in location order, the selected one marked.
    ASSERT_EQ(note->GetPointList()->Count(), 8);
    EXPECT_EQ(note->GetPointList()->GetPoint(plRightCenter)->GetX(), r.Right);
    EXPECT_TRUE(note->GetPointList()->GetPoint(plRightCenter)->GetSelected());
    EXPECT_FALSE(note->GetPointList()->GetPoint(plLeftCenter)->GetSelected());

    // Handles are squares of NodeSize pixels at any magnification.
    const float m = 4;
    EXPECT_EQ(note->PointHit(r.Right + node / m, 50, m), phPoint);
    EXPECT_EQ(note->GetSelectedPoint(), PointLocationBit(plRightBottom));
    EXPECT_EQ(note->PointHit(r.Right + node / m + 0.01f, 50, m), phNone);
    EXPECT_EQ(note->GetSelectedPoint(), 0);

    // Moving drops the centring.
    note->SetAutoCenter(true);
    EXPECT_TRUE(note->MoveShape(5, -5));
    EXPECT_FALSE(note->GetAutoCenter());
    EXPECT_EQ(note->GetLocation().Left, 105.0f);
    EXPECT_EQ(note->GetLocation().Top, -5.0f);
}

TEST_F(NoteTest, AutoSizeTakesTheSizeOfTheTextAtItsTopLeftCorner)
{
    // The box starts at 1 by 1, so the size found after drawing can only come from the text.
    TCaNote* note = NewNote({30, 40, 31, 41});
    note->SetAutoSize(true);
    note->SetAutoCenter(false);
    note->SetTextHeight(12);
    note->SetText(QStringLiteral("ab\r\nwider line"));
    Draw(note);
    TBitmap32 measure(1, 1);
    measure.Font.Name = note->GetFontName();
    measure.Font.Size = 12;
    const int w = measure.TextWidth(QStringLiteral("wider line"));
    // The expected box counts this height twice for the two lines, so TextHeight is taken as the
    // height of one line even though the text has a line break.
    const int lineHeight = measure.TextHeight(note->GetText());
    ASSERT_GT(w, measure.TextWidth(QStringLiteral("ab")));
    const TFloatRect r = note->GetLocation();
    EXPECT_EQ(r.Left, 30.0f);
    EXPECT_EQ(r.Top, 40.0f);
    // The width is that of the widest line plus 10, not of the first line; the assertion above
    // makes sure the two differ.
    EXPECT_EQ(r.Right, float(30 + w + 10));
    EXPECT_EQ(r.Bottom, float(40 + 2 * lineHeight + 10));

    // An empty text still gives a box of 10.
    note->SetText(QString());
    Draw(note);
    EXPECT_EQ(note->GetLocation().Right - note->GetLocation().Left, 10.0f);
}

TEST_F(NoteTest, TurnsAndMirrorsKeepAnAxisParallelBox)
{
    TCaNote* note = NewNote({10, 20, 50, 40});
    // A quarter turn maps (x, y) to (-y, x). The turned corners are no longer top left and bottom
    // right, so the box is rebuilt from their smaller and larger coordinates.
    note->RotateByPoint(0, 0, std::numbers::pi / 2, 0, 0);
    // (10, 20) -> (-20, 10) and (50, 40) -> (-40, 50).
    TFloatRect r = note->GetLocation();
    EXPECT_NEAR(r.Left, -40, 1e-4);
    EXPECT_NEAR(r.Top, 10, 1e-4);
    EXPECT_NEAR(r.Right, -20, 1e-4);
    EXPECT_NEAR(r.Bottom, 50, 1e-4);
    // Mirroring x at 0 turns -40..-20 into 20..40. Mirroring y at 100 maps y to 200 - y, so 10..50
    // becomes 150..190. Both swap the sides, which must be put in order again.
    note->RotateHorizontally(0);
    note->RotateVertically(100);
    r = note->GetLocation();
    EXPECT_NEAR(r.Left, 20, 1e-4);
    EXPECT_NEAR(r.Right, 40, 1e-4);
    EXPECT_NEAR(r.Top, 150, 1e-4);
    EXPECT_NEAR(r.Bottom, 190, 1e-4);
}

TEST_F(NoteTest, RegionIsTheBoxOfAVisibleNote)
{
    // The edges belong to the region, so both corners count as inside, and the magnification of 3
    // does not widen it.
    TCaNote* note = NewNote({10, 10, 60, 40});
    const struct {
        float X, Y;
        bool Inside;
    } cases[] = {{10, 10, true}, {60, 40, true}, {35, 25, true}, {9.9f, 25, false}, {35, 40.1f, false}};
    for (const auto& c : cases)
        EXPECT_EQ(note->PtInRegion(c.X, c.Y, 3), c.Inside) << c.X << "," << c.Y;
    // Selected first, because the point is that hiding a note also drops its selection.
    note->SetSelected(true);
    note->SetVisible(false);
    EXPECT_FALSE(note->GetSelected());
    EXPECT_FALSE(note->PtInRegion(35, 25, 1));
}

TEST_F(NoteTest, DrawsFillFrameHandlesAndText)
{
    TCaNote* note = NewRedBox();
    Draw(note);
    EXPECT_EQ(FBuffer.Pixel(30, 25), 0xFFFF0000u);
    EXPECT_EQ(FBuffer.Pixel(10, 10), clBlack32);
    // The right and bottom sides are exclusive in pixels: a box from 10 to 60 covers columns 10 to
    // 59, so the frame ends at (59, 39) and (60, 40) stays background.
    EXPECT_EQ(FBuffer.Pixel(59, 39), clBlack32);
    EXPECT_EQ(FBuffer.Pixel(60, 40), kBackground);
    EXPECT_EQ(FBuffer.Pixel(5, 5), kBackground);

    // Selected: a handle on every anchor, grey on the selected one.
    FBuffer.Clear(kBackground);
    note->SetSelected(true);
    // The hit makes the bottom right anchor the selected one, which is then drawn grey instead of
    // white.
    ASSERT_EQ(note->PointHit(60, 40, 1), phPoint);
    Draw(note);
    const int n = TCaPoint::GetNodeSize();
    // A handle starts n pixels left of and above its anchor with a black edge, and its fill begins
    // one pixel further in. The top centre anchor is at x = (10 + 60) / 2 = 35.
    EXPECT_EQ(FBuffer.Pixel(10 - n, 10 - n), clBlack32);
    EXPECT_EQ(FBuffer.Pixel(10 - n + 1, 10 - n + 1), clWhite32);
    EXPECT_EQ(FBuffer.Pixel(35 - 1, 10 - n + 1), clWhite32);   // plTopCenter
    EXPECT_EQ(FBuffer.Pixel(60 - n + 1, 40 - n + 1), 0xFF7F7F7Fu);
    EXPECT_EQ(FBuffer.Pixel(10 - n - 1, 10 - n - 1), kBackground);
    // Not in the overview.
    FBuffer.Clear(kBackground);
    // The note is still selected here, so it is the overview flag alone that suppresses the
    // handles.
    Draw(note, 1, 0, 0, true);
    EXPECT_EQ(FBuffer.Pixel(10 - n + 1, 10 - n + 1), kBackground);

    // Zoomed and scrolled: the box times the magnification, moved by the offset.
    FBuffer.Clear(kBackground);
    note->SetSelected(false);
    // The offset is added before scaling: the left side is (10 + 5) * 2 = 30 and the right (60 +
    // 5) * 2 = 130, so the last column is 129. Vertically 10..40 becomes 20..80.
    Draw(note, 2, 5, 0);
    EXPECT_EQ(FBuffer.Pixel(30, 20), clBlack32);
    EXPECT_EQ(FBuffer.Pixel(29, 30), kBackground);
    EXPECT_EQ(FBuffer.Pixel(100, 50), 0xFFFF0000u);
    EXPECT_EQ(FBuffer.Pixel(129, 79), clBlack32);

    // Transparency 0: nothing shows.
    FBuffer.Clear(kBackground);
    note->SetTransparency(0);
    Draw(note);
    EXPECT_EQ(FBuffer.Pixel(30, 25), kBackground);
    EXPECT_EQ(FBuffer.Pixel(10, 10), kBackground);
}

TEST_F(NoteTest, TextSitsByItsAlignment)
{
    // The column of the first text pixel in the box for each alignment.
    auto firstInk = [&](TAlignment AAlignment) {
        FBuffer.Clear(kBackground);
        TCaNote* note = NewRedBox({0, 0, 180, 40});
        note->SetColor(clWhite32);
        note->SetFontColor(clBlack);
        note->SetText(QStringLiteral("II"));
        note->SetAlignment(AAlignment);
        Draw(note);
        for (int x = 1; x < 179; ++x)
            for (int y = 1; y < 39; ++y)
                if (FBuffer.Pixel(x, y) != clWhite32)
                    return x;
        return -1;
    };
    const int left = firstInk(taLeftJustify), centre = firstInk(taCenter), right = firstInk(taRightJustify);
    // The bounds are loose because glyph widths depend on the installed fonts. In a box 180 wide,
    // left aligned text keeps a margin of at least 5, and centred text starts a little before 90.
    EXPECT_GE(left, 5);
    EXPECT_LT(left, 20);
    EXPECT_GT(centre, 80);
    EXPECT_LT(centre, 100);
    EXPECT_GT(right, 160);
}

// --- The note list ---------------------------------------------------------------------------

TEST_F(NoteTest, ListSavesNotesButNotLabels)
{
    TCaNote* first = NewNote();
    first->SetText(QStringLiteral("one"));
    TCaDigitizerShape* shape = NewPageLine({{0, 0}, {10, 0}});
    // The label sits between the two notes, so skipping it must not end the saving or disturb the
    // order.
    NewLabel(shape);
    NewNote()->SetText(QStringLiteral("two"));
    Notes().SetName(QStringLiteral("批注"));
    const QString text = WrittenText(&Notes());
    EXPECT_TRUE(text.startsWith(QStringLiteral("<NoteList ID=\"%1\" NM=\"批注\"><Note CS=\"TCaNote\" ").arg(Notes().GetID())))
        << qPrintable(text);
    EXPECT_EQ(text.count(QStringLiteral("<Note ")), 2);
    EXPECT_FALSE(text.contains(QStringLiteral("TCaLabel")));

    TNotePage* other = FProject.AddNew(std::make_unique<TNotePage>());
    ReadInto(&other->Notes, QStringLiteral("NoteList"), text);
    ASSERT_EQ(other->Notes.Count(), 2);
    EXPECT_EQ(other->Notes.GetNote(0)->GetText(), QStringLiteral("one"));
    EXPECT_EQ(other->Notes.GetNote(1)->GetText(), QStringLiteral("two"));
    // The list's own id is read from the element too, which the text comparison needs to succeed.
    EXPECT_EQ(other->Notes.GetID(), Notes().GetID());
    EXPECT_EQ(WrittenText(&other->Notes), text);

    // A label read back is a label; an unknown class or one that is no note ends the read.
    const QString labelled = QString(text).replace(QStringLiteral("CS=\"TCaNote\""), QStringLiteral("CS=\"TCaLabel\""));
    other->Notes.Clear();
    ReadInto(&other->Notes, QStringLiteral("NoteList"), labelled);
    ASSERT_EQ(other->Notes.Count(), 2);
    EXPECT_TRUE(other->Notes.GetNote(0)->ClassNameIs(QStringLiteral("TCaLabel")));
    // The first name is no known class; the second exists but is no note. Both must fail before
    // anything enters the list.
    for (const char* cls : {"TCaNix", "TCaDigitizerShape"}) {
        other->Notes.Clear();
        const QString bad = QString(text).replace(QStringLiteral("CS=\"TCaNote\""),
                                                  QStringLiteral("CS=\"%1\"").arg(QLatin1String(cls)));
        EXPECT_THROW(ReadInto(&other->Notes, QStringLiteral("NoteList"), bad), ECaException) << cls;
        EXPECT_EQ(other->Notes.Count(), 0) << cls;
    }
    EXPECT_THROW(ReadInto(&other->Notes, QStringLiteral("NoteList"), QStringLiteral("<NoteList ID=\"-1\"/>")),
                 ECaException);
}

TEST_F(NoteTest, AssignMakesPlainNotes)
{
    NewNote()->SetText(QStringLiteral("one"));
    TCaLabel* label = NewLabel(NewPageLine({{0, 0}, {10, 0}}));
    // A font name unlike the default shows that the label's fields were copied although its class
    // was not.
    label->SetFontName(QStringLiteral("label font"));
    TNotePage* other = FProject.AddNew(std::make_unique<TNotePage>());
    other->Notes.Assign(&Notes());
    ASSERT_EQ(other->Notes.Count(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(other->Notes.GetNote(i)->ClassNameIs(QStringLiteral("TCaNote"))) << i;
    EXPECT_EQ(other->Notes.GetNote(0)->GetText(), QStringLiteral("one"));
    EXPECT_EQ(other->Notes.GetNote(1)->GetFontName(), QStringLiteral("label font"));
    // The copy must belong to the list that received it, not to the source list.
    EXPECT_EQ(other->Notes.GetNote(1)->GetOwner(), &other->Notes);
}

TEST_F(NoteTest, ListTakesNotesOnlyAndHandsThemBack)
{
    TCaNote* first = NewNote();
    TCaNote* second = NewNote();
    auto shape = std::make_unique<TTestShape>();
    shape->SetOwner(&Notes());
    // Refusal is reported by -1 and leaves the count alone; it does not throw, unlike Remove and
    // Extract with a foreign object below.
    EXPECT_EQ(Notes().Add(std::move(shape)), -1);
    EXPECT_EQ(Notes().Count(), 2);
    EXPECT_EQ(Notes().GetItem(-1), nullptr);
    EXPECT_EQ(Notes().GetItem(2), nullptr);
    EXPECT_EQ(Notes().GetItemById(second->GetID()), second);

    auto third = std::make_unique<TCaNote>();
    third->SetOwner(&Notes());
    TCaNote* thirdRaw = third.get();
    // An index beyond the end appends: with two notes in the list, 7 becomes 2.
    Notes().Insert(7, std::move(third));
    EXPECT_EQ(Notes().IndexOf(thirdRaw), 2);

    TNotAnItem stranger;
    // Caught by hand rather than with EXPECT_THROW because the message is checked as well.
    try {
        (void)Notes().Remove(&stranger);
        ADD_FAILURE() << "no exception";
    } catch (const ECaException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TCaNoteList的子项必须是TCaBaseItem或其派生类!"));
    }
    EXPECT_THROW((void)Notes().Extract(&stranger), ECaException);

    // Extract gives the note up without destroying it, so the caller owns it from here and the
    // smart pointer frees it. Setting the text afterwards shows that the object still lives.
    std::unique_ptr<TObject> out(Notes().Extract(first));
    ASSERT_EQ(out.get(), first);
    first->SetText(QStringLiteral("alive"));
    EXPECT_EQ(first->GetText(), QStringLiteral("alive"));
    EXPECT_EQ(Notes().IndexOf(first), -1);
    EXPECT_EQ(Notes().Count(), 2);
    // Remove returns the index the note had. With the first note extracted, the second has moved
    // up to 0. Its pointer must not be used after this.
    EXPECT_EQ(Notes().Remove(second), 0);
    EXPECT_EQ(Notes().Count(), 1);
}

TEST_F(NoteTest, ListDrawsSelectedNotesLastAndPicksFromTheTop)
{
    TCaNote* below = NewRedBox({10, 10, 60, 40});
    TCaNote* above = NewRedBox({40, 20, 100, 60});
    above->SetColor(0xFF00FF00);
    above->SetSelected(true);
    TCaShapeRefList selected;
    // The list paints unselected notes and only collects the selected ones. The caller draws those
    // afterwards, so that they end up on top of everything else.
    Notes().DrawToBuffer(TRect{0, 0, 200, 150}, FBuffer, 0, 0, 0, 0, 1, 1, 1, &selected, false);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], above);
    EXPECT_EQ(Notes().GetShapeListInRect().size(), 2u);
    EXPECT_EQ(FBuffer.Pixel(30, 25), 0xFFFF0000u);
    EXPECT_EQ(FBuffer.Pixel(80, 50), kBackground);   // the selected note waits
    EXPECT_EQ(Notes().GetSelectedShapes(), TCaShapeRefList{above});

    // The boxes overlap from (40, 20) to (60, 40), and (50, 30) lies in both, so the later note
    // wins. Once that one is hidden, the same point picks the note beneath.
    EXPECT_EQ(Notes().PickShape(50, 30, 1, true), above);
    EXPECT_EQ(Notes().PickShape(20, 15, 1, false), below);
    EXPECT_EQ(Notes().PickShape(150, 100, 1, false), nullptr);
    above->SetVisible(false);
    EXPECT_EQ(Notes().PickShape(50, 30, 1, false), below);

    // Turning the selected notes ends their auto size.
    below->SetSelected(true);
    below->SetAutoSize(true);
    // A half turn about the origin maps x to -x, so 10..60 becomes -60..-10. The hidden note lost
    // its selection and does not turn.
    Notes().RotateSelectedShape(TFloatPoint{0, 0}, std::numbers::pi);
    EXPECT_FALSE(below->GetAutoSize());
    EXPECT_NEAR(below->GetLocation().Left, -60, 1e-4);

    Notes().Clear();
    EXPECT_EQ(Notes().Count(), 0);
    // Clear also has to empty the list of drawn notes, which holds plain pointers.
    EXPECT_EQ(Notes().PickShape(20, 15, 1, true), nullptr);
    EXPECT_EQ(Notes().PickShapeTest(20, 15, 1, true), nullptr);
    EXPECT_TRUE(Notes().GetShapeListInRect().empty());
}

TEST_F(NoteTest, ClearLabelKeepsThePlainNotes)
{
    TCaNote* note = NewNote();
    TCaDigitizerShape* shape = NewPageLine({{0, 0}, {10, 0}});
    TCaLabel* label = NewLabel(shape);
    TCaShapeRefList selected;
    // Drawing fills the list of notes in the rectangle, so ClearLabel has a label entry there to
    // take out as well.
    Notes().DrawToBuffer(TRect{0, 0, 200, 150}, FBuffer, 0, 0, 0, 0, 1, 1, 1, &selected, false);
    ASSERT_EQ(Notes().GetShapeListInRect().size(), 2u);
    Notes().ClearLabel();
    EXPECT_EQ(Notes().Count(), 1);
    EXPECT_EQ(Notes().GetNote(0), note);
    EXPECT_EQ(Notes().GetShapeListInRect(), TCaShapeRefList{note});
    // The shape's path is emptied too; otherwise it would name a label that is no longer in the
    // list.
    EXPECT_EQ(shape->GetLabelIdPath(), QString());
    (void)label;
}

// --- Labels ----------------------------------------------------------------------------------

TEST_F(NoteTest, LabelShowsWhileItsShapeIsVisible)
{
    TCaDigitizerShape* shape = NewPageLine({{100, 100}, {160, 100}});
    TCaLabel* label = NewLabel(shape);
    // Set after the label was made: the text is asked from the component when needed and is not
    // stored in the label.
    FComp->LabelText = QStringLiteral("WL1 BV-2.5");
    EXPECT_EQ(label->GetDrawText(), FComp->LabelText);
    EXPECT_EQ(label->GetBaseShape(), shape);
    EXPECT_TRUE(label->GetVisible());
    EXPECT_TRUE(label->GetInBufferRect());
    FComp->Visible = false;
    // The label's own flag cannot override a hidden component. Showing the component again brings
    // the label back without a call on the label.
    label->SetVisible(true);
    EXPECT_FALSE(label->GetVisible());
    EXPECT_FALSE(label->GetInBufferRect());
    FComp->Visible = true;
    EXPECT_TRUE(label->GetVisible());

    // Without its shape a label is invisible, has no text and is never drawn.
    auto* orphan = NewNote<TCaLabel>();
    // Made by NewNote directly, so no shape carries its path. Its opaque red box would show at
    // (25, 25) if it were drawn.
    EXPECT_FALSE(orphan->GetVisible());
    EXPECT_FALSE(orphan->GetInBufferRect());
    EXPECT_EQ(orphan->GetDrawText(), QString());
    orphan->SetColor(0xFFFF0000);
    orphan->SetTransparency(255);
    orphan->SetLocation({0, 0, 50, 50});
    Draw(orphan);
    EXPECT_EQ(FBuffer.Pixel(25, 25), kBackground);
}

TEST_F(NoteTest, LabelCentresOnItsShapeBesideAPointSymbol)
{
    TCaDigitizerShape* line = NewPageLine({{100, 100}, {200, 150}});
    TCaDigitizerShape* point = NewPageLine({{100, 100}});
    point->SetGraphicClassType(TTestPointSymbol::StaticClass());
    FComp->LabelText = QStringLiteral("AB");
    TBitmap32 measure(1, 1);
    for (TCaDigitizerShape* shape : {line, point}) {
        TCaLabel* label = NewLabel(shape);
        label->SetAutoCenter(true);
        label->SetAutoSize(true);
        // The draw is what moves and sizes the label; its box before this is just the default one.
        Draw(label);
        measure.Font.Name = label->GetFontName();
        measure.Font.Size = label->GetTextHeight();
        const int w = measure.TextWidth(FComp->LabelText), t = measure.TextHeight(FComp->LabelText);
        const TFloatRect region = shape->GetShapeRegion();
        // Half the text's width is taken off the centre, not half the box's, so the 10 units of
        // padding all fall to the right and below. With the line's centre at x = 150 and a text 20
        // wide, the box runs from 140 to 170.
        const double left = region.Left + (double(region.Right) - region.Left - w) / 2;
        const double top = region.Top + (double(region.Bottom) - region.Top - t) / 2;
        // floor(7.6) / 2 beside the symbol.
        const double shift = shape == point ? 3.5 : 0;
        // For a point symbol the label moves right and up by the same amount.
        EXPECT_NEAR(label->GetLocation().Left, left + shift, 1e-4);
        EXPECT_NEAR(label->GetLocation().Top, top - shift, 1e-4);
        EXPECT_NEAR(label->GetLocation().Right - label->GetLocation().Left, w + 10, 1e-4);
    }
}

TEST_F(NoteTest, LabelKeepsItsScreenSizeWhenEnlargeNormalIsOff)
{
    TCaDigitizerShape* shape = NewPageLine({{20, 20}, {40, 30}});
    TCaLabel* label = NewLabel(shape);
    label->SetAutoCenter(false);
    label->SetAutoSize(false);
    label->SetLocation({10, 10, 40, 30});
    label->SetColor(0xFFFF0000);
    label->SetTransparency(255);
    FComp->LabelText = QString();
    // The width of the red run through the middle row of the box.
    auto drawnWidth = [&](double AMagnification) {
        // Counts every pixel in the row that is not background, frame included, so the result is
        // the full drawn width. The row 20 * magnification runs through the centre of the box,
        // which stays in place at any scale.
        FBuffer.Clear(kBackground);
        Draw(label, AMagnification);
        const int cy = int(20 * AMagnification);
        int n = 0;
        for (int x = 0; x < FBuffer.Width(); ++x)
            n += FBuffer.Pixel(x, cy) != kBackground ? 1 : 0;
        return n;
    };
    TCaDrawSetting::GetInstance().SetLabelEnlargeNormal(true);
    EXPECT_EQ(drawnWidth(1), 30);
    EXPECT_EQ(drawnWidth(2), 60);
    EXPECT_TRUE(label->PtInRegion(12, 12, 2));
    TCaDrawSetting::GetInstance().SetLabelEnlargeNormal(false);
    // The text size of a box without auto size is its size less 10 (at least 10), plus 10.
    EXPECT_EQ(drawnWidth(2), 30);
    EXPECT_EQ(drawnWidth(3), 30);
    // At magnification 2 a width of 30 pixels is 15 drawing units, and the height of 20 pixels is
    // 10. Around the centre (25, 20) the label covers 17.5..32.5 by 15..25, so (12, 12) is now
    // outside and 25 - 7.5 lies exactly on the left edge. Hit tests must follow the drawn size, or
    // clicks would land beside the label.
    EXPECT_FALSE(label->PtInRegion(12, 12, 2));
    EXPECT_TRUE(label->PtInRegion(25 - 7.5f, 20, 2));
    // Plain notes zoom as before.
    TCaNote* note = NewRedBox({10, 10, 40, 30});
    FBuffer.Clear(kBackground);
    Draw(note, 2);
    // The right side is 40 * 2 = 80, so the frame's last column is 79.
    EXPECT_EQ(FBuffer.Pixel(79, 50), clBlack32);
}

TEST_F(NoteTest, DeletingALabelUnlinksItsShape)
{
    TCaDigitizerShape* shape = NewPageLine({{0, 0}, {10, 0}});
    TCaLabel* label = NewLabel(shape);
    EXPECT_EQ(shape->GetCaLabel(), label);
    label->SetSelected(true);
    TCaShapeRefList selected;
    // Drawn first so that the list of notes in the rectangle refers to the label when it is
    // deleted.
    Notes().DrawToBuffer(TRect{0, 0, 200, 150}, FBuffer, 0, 0, 0, 0, 1, 1, 1, &selected, false);
    Notes().Delete(Notes().IndexOf(label));
    EXPECT_EQ(shape->GetLabelIdPath(), QString());
    EXPECT_EQ(shape->GetCaLabel(), nullptr);
    EXPECT_TRUE(Notes().GetShapeListInRect().empty());
    // The address is compared but not followed, since the label is gone by now.
    EXPECT_EQ(FNotePage->BeforeDelete.back(), label);
}

TEST_F(NoteTest, LabelOfASelectedShapeShowsNoHandles)
{
    TCaDigitizerShape* shape = NewPageLine({{10, 10}, {60, 40}});
    TCaLabel* label = NewLabel(shape);
    label->SetAutoCenter(false);
    label->SetAutoSize(false);
    label->SetLocation({10, 10, 60, 40});
    label->SetTransparency(255);
    label->SetSelected(true);
    const int n = TCaPoint::GetNodeSize();
    // These two confirm that the label is drawn at all, so that the background pixel at the end
    // speaks for missing handles and not for a missing label.
    ASSERT_TRUE(label->GetDrawVisible());
    ASSERT_TRUE(label->GetInBufferRect());
    Draw(label);
    EXPECT_EQ(FBuffer.Pixel(10 - n, 10 - n), clBlack32);
    FBuffer.Clear(kBackground);
    // The label itself is still selected; selecting its shape as well is what turns its handles
    // off.
    shape->SetSelected(true);
    Draw(label);
    EXPECT_EQ(FBuffer.Pixel(10 - n, 10 - n), kBackground);
}

TEST_F(NoteTest, CopiesGoIntoTheDestinationList)
{
    TCaNote* note = NewNote();
    note->SetText(QStringLiteral("copy me"));
    TCaLabel* label = NewLabel(NewPageLine({{0, 0}, {10, 0}}));
    // A second project, so the notes have no counterpart there until the first copy is made.
    TTestProject target;
    auto* page = target.AddNew(std::make_unique<TNotePage>());
    auto* copy = dynamic_cast<TCaNote*>(note->AddToProject(&target, &page->Notes, nullptr));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->ClassNameIs(QStringLiteral("TCaNote")));
    EXPECT_EQ(copy->GetText(), QStringLiteral("copy me"));
    EXPECT_EQ(page->Notes.IndexOf(copy), 0);
    // Asked again, the counterpart is answered.
    EXPECT_EQ(note->AddToProject(&target, &page->Notes, nullptr), copy);
    auto* labelCopy = dynamic_cast<TCaNote*>(label->AddToProject(&target, &page->Notes, nullptr));
    ASSERT_NE(labelCopy, nullptr);
    // Unlike Assign on the list, this way of copying keeps the label's class.
    EXPECT_TRUE(labelCopy->ClassNameIs(QStringLiteral("TCaLabel")));
    EXPECT_EQ(page->Notes.Count(), 2);
    // A note outside any list has no copy support.
    TCaNote loose;
    // It has no owner list, and the result is null with nothing added to the destination.
    EXPECT_EQ(loose.AddToProject(&target, &page->Notes, nullptr), nullptr);
    EXPECT_EQ(page->Notes.Count(), 2);
}

TEST_F(NoteTest, PictureOfNotesAndALabel)
{
    TBitmap32 page(320, 200);
    page.Clear(clWhite32);
    TCaNote* plain = NewNote({10, 10, 150, 60});
    plain->SetAutoSize(false);
    plain->SetColor(0xFFFFFF80);
    plain->SetTransparency(255);
    plain->SetText(QStringLiteral("批注 note"));
    // A box of 1 by 1 that auto size enlarges to the right and down when it is drawn.
    TCaNote* twoLines = NewNote({170, 10, 171, 11});
    twoLines->SetAutoSize(true);
    twoLines->SetTransparency(200);
    twoLines->SetColor(0xFF80C0FF);
    twoLines->SetAlignment(taLeftJustify);
    twoLines->SetText(QStringLiteral("first line\r\nthe second, wider"));
    twoLines->SetSelected(true);
    (void)twoLines->PointHit(170, 10, 1);
    TCaDigitizerShape* shape = NewPageLine({{60, 140}, {260, 140}});
    FComp->LabelText = QStringLiteral("WL1 BV-2.5");
    TCaLabel* label = NewLabel(shape);
    label->SetTransparency(255);
    label->SetAutoSize(true);
    label->SetAutoCenter(true);
    TCaShapeRefList selected;
    Notes().DrawToBuffer(TRect{0, 0, 320, 200}, page, 0, 0, 0, 0, 1, 1, 1, &selected, false);
    // Second pass for the notes the list held back; without it the selected note would be absent
    // from the picture.
    for (TCaBaseShape* s : selected)
        s->DrawToBuffer(TRect{0, 0, 320, 200}, page, 0, 0, 0, 0, 1, 1, 1, false);
    SavePicture(page, QStringLiteral("notes_and_label.png"));
    // Near the lower left corner, inside the frame and away from the text, so the pure fill colour
    // is expected.
    EXPECT_EQ(page.Pixel(12, 58), 0xFFFFFF80u);
    // Some text was drawn inside each box.
    auto inkIn = [&](const TFloatRect& R, TColor32 AFill) {
        int n = 0;
        for (int y = int(R.Top) + 2; y < int(R.Bottom) - 1; ++y)
            for (int x = int(R.Left) + 2; x < int(R.Right) - 1; ++x)
                n += page.Pixel(x, y) != AFill ? 1 : 0;
        return n;
    };
    EXPECT_GT(inkIn(plain->GetLocation(), 0xFFFFFF80u), 20);
    EXPECT_GT(inkIn(label->GetLocation(), label->GetColor()), 20);
    // The box is as wide as the text plus 10 and starts half the text's width left of the
    // shape's centre.
    const TFloatRect r = label->GetLocation();
    // The expression is the left side plus half the text's width, which is the centre of the text.
    // The line runs from 60 to 260, so that centre is 160.
    EXPECT_NEAR(r.Left + (r.Right - r.Left - 10) / 2, 160, 0.5);
}

// One page as the user sees it: a plain note, a selected note of two lines with its handles,
// a note component, and a device with its label beside the symbol.
TEST_F(NoteTest, PictureOfAPageWithNotesANoteComponentAndALabelOnADevice)
{
    TBitmap32 page(480, 300);
    page.Clear(clWhite32);
    const TRect view{0, 0, 480, 300};
    TCaNote* plain = NewNote({10, 10, 150, 60});
    plain->SetAutoSize(false);
    plain->SetColor(0xFFFFFF80);
    plain->SetTransparency(255);
    plain->SetText(QStringLiteral("批注 note"));
    TCaNote* twoLines = NewNote({170, 10, 171, 11});
    twoLines->SetAutoSize(true);
    twoLines->SetTransparency(200);
    twoLines->SetColor(0xFF80C0FF);
    twoLines->SetAlignment(taLeftJustify);
    twoLines->SetText(QStringLiteral("first line\r\nthe second, wider"));
    twoLines->SetSelected(true);
    (void)twoLines->PointHit(170, 10, 1);

    TCaDigitizerShape* device = NewPageLine({{80, 200}});
    device->SetGraphicClassType(TCaShapePoint::StaticClass());
    // Fails early if the class set above did not yield a point graphic, before anything is drawn
    // through it.
    ASSERT_NE(dynamic_cast<TCaShapePoint*>(device->ShapeGraphic()), nullptr);
    FComp->LabelText = QStringLiteral("AL1 照明配电箱");
    TCaLabel* label = NewLabel(device);
    label->SetTransparency(255);
    label->SetAutoSize(true);
    label->SetAutoCenter(false);
    // Centring is off, so this corner stays fixed and auto size extends the box from (100, 180),
    // clear of the symbol around (80, 200).
    label->SetLocation({100, 180, 101, 181});

    TCaDigitizerShape* noteShape = NewShape<TCaDigitizerShape>(FNotePage);
    noteShape->SetGraphicClassType(TCaShapeNote::StaticClass());
    auto* noteComp = dynamic_cast<TCaShapeNote*>(noteShape->ShapeGraphic());
    ASSERT_NE(noteComp, nullptr);
    // The component brings its own data object; the test changes that one in place rather than
    // supplying another.
    auto* noteData = dynamic_cast<TCaNoteShapeData*>(noteComp->GetExtendShapeData());
    ASSERT_NE(noteData, nullptr);
    noteData->SetTransparency(255);
    noteData->SetBorderColor(0xFF000000);
    noteData->SetReadOnlyText(QStringLiteral("给水管\r\nDN25"));
    noteData->SetText(QStringLiteral("note component"));
    noteComp->SetLocation({250, 150, 460, 280});

    // Later calls paint over earlier ones: the graphics first, then the unselected notes and
    // labels, and the selected note last.
    device->ShapeGraphic()->DrawToBuffer(view, page, 0, 0, 0, 0, 1, 1, 1, false);
    noteComp->DrawToBuffer(view, page, 0, 0, 0, 0, 1, 1, 1, false);
    TCaShapeRefList selected;
    Notes().DrawToBuffer(view, page, 0, 0, 0, 0, 1, 1, 1, &selected, false);
    for (TCaBaseShape* s : selected)
        s->DrawToBuffer(view, page, 0, 0, 0, 0, 1, 1, 1, false);
    SavePicture(page, QStringLiteral("page_notes_note_component_label.png"));

    // Every piece left ink in its own place on the white page.
    auto inkIn = [&](int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                n += page.Pixel(x, y) != clWhite32 ? 1 : 0;
        return n;
    };
    EXPECT_GT(inkIn(10, 10, 150, 60), 1000);     // the plain note's fill
    EXPECT_GT(inkIn(170, 10, 330, 60), 200);     // the two-line note
    EXPECT_GT(inkIn(70, 190, 91, 211), 20);      // the device's symbol, left of its label
    EXPECT_GT(inkIn(250, 150, 460, 280), 1000);  // the note component
    const TFloatRect r = label->GetLocation();
    EXPECT_GT(inkIn(int(r.Left), int(r.Top), int(r.Right), int(r.Bottom)), 20);
    // The two-line note is the one selected item; the label and the plain note were painted by the
    // list itself.
    EXPECT_EQ(selected.size(), 1u);
}

} // namespace

#include "NoteTest.moc"
