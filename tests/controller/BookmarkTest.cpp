// Bookmarks: their file, read back field by field, and the rules of their attributes.
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "Drawing/controller/unCaBookmark.h"
#include "TestSupport.h"
#include <QBuffer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// Turns bookmarks into XML and reads them back, in memory and through files, to check which fields
// survive, how the text is laid out and which input is refused. Written gives the bytes of an
// object, Fill sets fields to telling values, and Element builds a short bookmark text that a test
// can vary or damage. The byte comparisons rely on equal fields giving equal text. The drawing
// flag is special: without a stored value it comes from the shared draw settings, so a test that
// changes them has to put them back.
QByteArray Written(TObject* AObj)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EXPECT_EQ(SaveToXMLStream(AObj, &buf), 0);
    return buf.data();
}

// The numbers all differ, so swapped fields show up. The name holds characters that XML must
// escape, two values besides the negative position test signs and fractions, and 0.1 has no exact
// binary form.
void Fill(TCaBookmark& AMark)
{
    AMark.SetName(QStringLiteral("一层 <A&B>"));
    AMark.Visible = true;
    AMark.Color = 255;
    AMark.SortOrder = 3;
    AMark.ImageFile = QStringLiteral("pics/a.png");
    AMark.BluePrintID = 42;
    AMark.PageNumber = 2;
    AMark.PosX = 1.5;
    AMark.PosY = -2.25;
    AMark.OffsetHorz = 100;
    AMark.OffsetVert = 0.1;
    AMark.Zoom = 1.75;
    AMark.HasSnap = true;
    AMark.IsGoogleDrawCAD = true;
    AMark.GetSnapshot().Visible = true;
    AMark.GetSnapshot().Top = 1;
    AMark.GetSnapshot().Bottom = 20;
    AMark.GetSnapshot().Left = -3;
    AMark.GetSnapshot().Right = 40;
}

TEST(BookmarkTest, AFileReadBackKeepsEveryStoredFieldButTitleAndTag)
{
    QTemporaryDir dir;
    TCaBookmark mark;
    Fill(mark);
    mark.Title = QStringLiteral("t");
    mark.Tag = QStringLiteral("g");
    // Ends with a slash because file names are appended to it without a separator.
    const QString folder = dir.path() + QLatin1Char('/');
    ASSERT_EQ(mark.SaveToFilePath(folder), 0);
    const QString file = folder + mark.GetGUID() + QStringLiteral(".xml");
    ASSERT_TRUE(QFileInfo(file).isFile());

    TCaBookmark read;
    // Filled in advance to show that loading empties the title and does not just leave it out.
    read.Title = QStringLiteral("old");
    ASSERT_EQ(read.LoadFromFile(file), 0);
    EXPECT_EQ(read.GetGUID(), mark.GetGUID());
    EXPECT_EQ(read.GetID(), mark.GetID());
    EXPECT_EQ(read.GetName(), mark.GetName());
    // Compared exactly, so the text has to carry enough digits to give back the same double, even
    // for 0.1.
    EXPECT_EQ(std::vector<double>({read.PosX, read.PosY, read.OffsetHorz, read.OffsetVert, read.Zoom}),
              std::vector<double>({1.5, -2.25, 100, 0.1, 1.75}));
    EXPECT_EQ(std::vector<qint32>({read.Color, read.SortOrder, read.BluePrintID, read.PageNumber}),
              std::vector<qint32>({255, 3, 42, 2}));
    EXPECT_EQ(read.ImageFile, mark.ImageFile);
    EXPECT_TRUE(read.Visible && read.HasSnap && read.IsGoogleDrawCAD);
    EXPECT_TRUE(read.GetSnapshot().Visible);
    EXPECT_EQ(std::vector<qint32>({read.GetSnapshot().Top, read.GetSnapshot().Bottom, read.GetSnapshot().Left,
                                   read.GetSnapshot().Right}),
              std::vector<qint32>({1, 20, -3, 40}));
    EXPECT_TRUE(read.Title.isEmpty());
    EXPECT_TRUE(read.Tag.isEmpty());

    // Without the two texts that are not read, the file reads back to the same bytes.
    mark.Title.clear();
    mark.Tag.clear();
    const QByteArray first = Written(&mark);
    TCaBookmark again;
    SAXReadBytes(first, &again);
    EXPECT_EQ(Written(&again), first);
    EXPECT_TRUE(first.startsWith("<Bookmark ID=\"")) << first.constData();
    EXPECT_TRUE(first.endsWith("<Snapshot Visible=\"T\" Top=\"1\" Bottom=\"20\" Left=\"-3\" Right=\"40\"></Snapshot></Bookmark>"))
        << first.constData();

    // The copy is named after the file with .bak added and has the same bytes.
    mark.BackUpFile(folder);
    EXPECT_EQ(ReadFileBytes(file + QStringLiteral(".bak")), ReadFileBytes(file));
}

// AVisible goes into the text as it is, so a test can try any spelling. The element has neither
// storage data nor a snapshot inside, which shows that both may be absent on reading.
QByteArray Element(const QByteArray& AVisible, bool AWithGoogleDraw)
{
    return "<Bookmark ID=\"5\" NM=\"n\" Visible=\"" + AVisible +
           "\" Color=\"1\" SortOrder=\"0\" ImageFile=\"\" BluePrintID=\"7\" PageNumber=\"0\" PosX=\"0\" PosY=\"0\" "
           "OffsetHorz=\"0\" OffsetVert=\"0\" Zoom=\"1\" HasSnap=\"F\"" +
           (AWithGoogleDraw ? QByteArray(" IsGoogleDrawCAD=\"F\"") : QByteArray()) + "></Bookmark>";
}

TEST(BookmarkTest, BooleansReadTOrTrueAndAMissingDrawingFlagComesFromTheSettings)
{
    // T and TRUE count in any letter case. Other text, including 1 and an empty value, reads as
    // false and does not fail the load.
    const struct {
        const char* Text;
        bool Value;
    } cases[] = {{"T", true}, {"TRUE", true}, {"true", true}, {"t", true}, {"1", false}, {"F", false}, {"", false}};
    for (const auto& c : cases) {
        TCaBookmark mark;
        SAXReadBytes(Element(c.Text, true), &mark);
        EXPECT_EQ(mark.Visible, c.Value) << c.Text;
    }
    TCaDrawSetting& settings = TCaDrawSetting::GetInstance();
    // The settings are one shared object, so the old value is kept and set again at the end;
    // otherwise later tests would read with a changed default.
    const bool old = settings.GetIsGoogleDrawCAD();
    // The stored flag is F, so it is the round with the setting at true that shows the stored
    // value winning.
    for (bool setting : {true, false}) {
        settings.SetIsGoogleDrawCAD(setting);
        TCaBookmark mark;
        SAXReadBytes(Element("T", false), &mark);
        EXPECT_EQ(mark.IsGoogleDrawCAD, setting);
        TCaBookmark stored;
        SAXReadBytes(Element("T", true), &stored);
        EXPECT_FALSE(stored.IsGoogleDrawCAD) << "a stored flag wins";
    }
    settings.SetIsGoogleDrawCAD(old);
}

TEST(BookmarkTest, AMissingOrDamagedAttributeFailsTheLoadAndChangesNothing)
{
    const QByteArray good = Element("T", true);
    // These have to be present. Title, Tag and the drawing flag are not in the list, since a
    // bookmark reads without them.
    const char* attributes[] = {"ID", "NM", "Visible", "Color", "SortOrder", "ImageFile", "BluePrintID",
                                "PageNumber", "PosX", "PosY", "OffsetHorz", "OffsetVert", "Zoom", "HasSnap"};
    for (const char* name : attributes) {
        QByteArray missing = good;
        // The attribute is renamed and not cut out, which keeps the XML well formed. The leading
        // space makes the whole name match, so ID is not found inside BluePrintID.
        missing.replace(" " + QByteArray(name) + "=\"", " X" + QByteArray(name) + "=\"");
        TCaBookmark mark;
        // Differs from the 7 in the element, so a read that stored values before it failed would
        // show.
        mark.BluePrintID = 9;
        EXPECT_THROW(SAXReadBytes(missing, &mark), ECaException) << name;
        EXPECT_EQ(mark.BluePrintID, 9) << name;
    }
    // A letter in a whole number, a comma as the decimal sign and an empty number: each one fails
    // the load.
    for (const char* damaged : {"Color=\"x\"", "PosX=\"1,5\"", "BluePrintID=\"\""}) {
        QByteArray text = good;
        const QByteArray name = QByteArray(damaged).left(QByteArray(damaged).indexOf('='));
        const int at = int(text.indexOf(" " + name + "=\""));
        // The 3 skips the space, the equals sign and the opening quote, so the search starts at
        // the value and finds its closing quote. For Color that is at + 8, and the replacement
        // then covers the text from the name through that quote.
        const int end = int(text.indexOf('"', at + name.size() + 3));
        text.replace(at + 1, end - at, damaged);
        TCaBookmark mark;
        EXPECT_THROW(SAXReadBytes(text, &mark), ECaException) << damaged << " " << text.constData();
    }
    QTemporaryDir dir;
    WriteFileBytes(dir.path() + QStringLiteral("/b.xml"), "<Bookmark ID=\"5\"");
    TCaBookmark mark;
    // A file cut off inside its tag throws, while a file that does not exist gives the return
    // value -1 instead, so callers have to handle both.
    EXPECT_THROW((void)mark.LoadFromFile(dir.path() + QStringLiteral("/b.xml")), ECaException);
    EXPECT_EQ(mark.LoadFromFile(dir.path() + QStringLiteral("/none.xml")), -1);
}

TEST(BookmarkTest, TheElementHoldsItsAttributesInTheirOrderAndAFileRereadsToTheSameBytes)
{
    TCaBookmark mark;
    Fill(mark);
    mark.Title = QStringLiteral("标题");
    // The quote inside the value has to come out as &quot; or it would end the attribute early.
    mark.Tag = QStringLiteral("x\"y");
    const QByteArray text = Written(&mark);
    // The ID is taken from the bookmark because it is not a fixed value; the rest is compared
    // letter by letter, including the order.
    const QByteArray head = QByteArray("<Bookmark ID=\"") + mark.GetID().toUtf8() +
                            "\" NM=\"一层 &lt;A&amp;B&gt;\" Visible=\"T\" Color=\"255\" Title=\"标题\" SortOrder=\"3\" "
                            "ImageFile=\"pics/a.png\" BluePrintID=\"42\" Tag=\"x&quot;y\" PageNumber=\"2\" PosX=\"1.5\" "
                            "PosY=\"-2.25\" OffsetHorz=\"100\" OffsetVert=\"0.1\" Zoom=\"1.75\" HasSnap=\"T\" "
                            "IsGoogleDrawCAD=\"T\"><SData ";
    EXPECT_TRUE(text.startsWith(head)) << text.constData();
    EXPECT_TRUE(text.contains(QByteArray("GUID=\"") + mark.GetGUID().toUtf8() + '"')) << text.constData();
    EXPECT_LT(text.indexOf("<SData "), text.indexOf("<Snapshot ")) << "the storage data comes before the snapshot";

    // Through the storage interface, as the project's storage code calls it.
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    ICaStorage* storage = &mark;
    EXPECT_EQ(storage->GetStorageNodeName(), QStringLiteral("Bookmark"));
    EXPECT_EQ(storage->GetStorageFileName(), mark.GetGUID() + QStringLiteral(".xml"));
    EXPECT_TRUE(storage->IsModified()) << "a new bookmark is unsaved";
    ASSERT_EQ(storage->SaveToFilePath(folder), 0);
    const QString file = folder + storage->GetStorageFileName();

    // Loading drops the title and the tag, so the first file cannot match a later one. The
    // comparison is between the files in a and b, both written from loaded bookmarks.
    TCaBookmark first;
    ASSERT_EQ(first.LoadFromFile(file), 0);
    ASSERT_EQ(first.SaveToFilePath(folder + QStringLiteral("a/")), 0);
    TCaBookmark second;
    ASSERT_EQ(second.LoadFromFile(folder + QStringLiteral("a/") + storage->GetStorageFileName()), 0);
    ASSERT_EQ(second.SaveToFilePath(folder + QStringLiteral("b/")), 0);
    const QByteArray once = ReadFileBytes(folder + QStringLiteral("a/") + storage->GetStorageFileName());
    // Two empty results would also compare as equal, so the first one has to hold something.
    EXPECT_FALSE(once.isEmpty());
    EXPECT_EQ(ReadFileBytes(folder + QStringLiteral("b/") + storage->GetStorageFileName()), once);

    // A backup sits beside the file and a restore brings it back over a damaged file.
    storage->BackUpFile(folder);
    // Read before the damage, so the restored file is compared with its own earlier content and
    // not with the backup.
    const QByteArray saved = ReadFileBytes(file);
    WriteFileBytes(file, "<Bookmark");
    storage->RestoreFile(folder);
    EXPECT_EQ(ReadFileBytes(file), saved);
}

TEST(BookmarkTest, AFailedReadLeavesTheDrawingFlagAsItWas)
{
    QByteArray text = Element("T", true);
    // The element stores F for the drawing flag while the bookmark starts with true. If the flag
    // is still true after the bad zoom value, nothing of the failed read reached it.
    text.replace("Zoom=\"1\"", "Zoom=\"z\"");
    TCaBookmark mark;
    mark.IsGoogleDrawCAD = true;
    EXPECT_THROW(SAXReadBytes(text, &mark), ECaException);
    EXPECT_TRUE(mark.IsGoogleDrawCAD);
}

} // namespace
