// The docking layout file: bytes written, read and written again are equal; damaged bytes are
// refused with a message, and a window given a damaged file keeps its arrangement.
#include "DockTestWindow.h"
#include "Shell/docking/unCaDockLayoutFile.h"
#include "Shell/docking/unCaSystemLayouts.h"
#include "TestSupport.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {
// Covers the awkward values of the format: binary data with a zero byte, a payload longer than 255
// bytes and a dock name outside ASCII. The damage and mutation tests start from the bytes written
// for this data, so changing it changes what they hit.
TCaDockLayoutData Sample()
{
    TCaDockLayoutData data;
    // The length is passed because the fifth byte is zero; without it the array would end after
    // four bytes.
    data.Geometry = QByteArray("\x01\xd9\xd0\xcb\x00\x03", 6);
    // 300 is 0x012C, so its length fills two bytes of the length field and a wrong byte order
    // would show.
    data.State = QByteArray(300, '\x7f');
    data.AutoHide = {{QStringLiteral("BookmarksDock"), 2}, {QStringLiteral("导航"), 1}};
    return data;
}

// Builds the big-endian numbers that the handmade files below use for the record count and payload
// lengths: U32(1000) gives 00 00 03 E8.
QByteArray U32(quint32 AValue)
{
    char b[4];
    qToBigEndian(AValue, b);
    return QByteArray(b, 4);
}
}

TEST(DockLayoutFile, WriteReadWriteGivesEqualBytes)
{
    // The default data has no geometry, state or docks. It must survive too, although a file
    // lacking a state record is refused further down, so an empty state still needs its record.
    for (const TCaDockLayoutData& data : {Sample(), TCaDockLayoutData{}}) {
        const QByteArray first = WriteDockLayout(data);
        const TCaDockLayoutData read = ReadDockLayout(first);
        EXPECT_EQ(read, data);
        EXPECT_EQ(WriteDockLayout(read), first);
    }
}

TEST(DockLayoutFile, RealWindowStateRoundTripsThroughAFile)
{
    QTemporaryDir dir;
    TDockTestWindow window;
    window.show();
    // The window's constructor has already auto-hidden this dock on the right. Asking again must
    // not add a second entry, which is why four entries are expected below.
    window.Controller->SetDockSite_AutoHide(window.D("BookmarksDock"), Qt::RightDockWidgetArea, true);
    const QString file = dir.filePath(QStringLiteral("a.cfg"));
    ASSERT_TRUE(window.Controller->SaveLayoutToFile(file));
    const QByteArray first = testsupport::ReadFileBytes(file);
    const TCaDockLayoutData data = LoadDockLayoutFile(file);
    ASSERT_EQ(data.AutoHide.size(), 4);
    EXPECT_TRUE(data.AutoHide.contains(TCaAutoHideEntry{QStringLiteral("BookmarksDock"), 2}));
    // Writes from the parsed data, not from the window, so equal bytes show that reading lost
    // nothing the file held.
    ASSERT_TRUE(SaveDockLayoutFile(dir.filePath(QStringLiteral("b.cfg")), data));
    EXPECT_EQ(testsupport::ReadFileBytes(dir.filePath(QStringLiteral("b.cfg"))), first);
}

// Each case breaks one rule and is otherwise well formed where it can be, so that the refusal
// comes from the named rule. After the ten-byte head come a four-byte record count and the
// records: a tag byte, a four-byte length and the payload.
TEST(DockLayoutFile, DamagedBytesAreRefused)
{
    const QByteArray good = WriteDockLayout(Sample());
    const QByteArray head = good.left(10); // magic and version
    struct TCase {
        const char* What;
        QByteArray Bytes;
    };
    QByteArray badVersion = good;
    // The magic takes bytes 0 to 7 and the version bytes 8 and 9, so this changes the version's
    // low byte.
    badVersion[9] = 2;
    QByteArray badSide = WriteDockLayout({{}, {}, {{QStringLiteral("X"), 1}}});
    // The last payload is a side byte followed by the name. With the one-byte name "X", the side
    // is the last byte but one; 3 is neither left (1) nor right (2) but both bits together.
    badSide[badSide.size() - 2] = 3;
    QByteArray unknownTag = good;
    // Ten bytes of head and four of record count put the first record's tag at index 14.
    unknownTag[14] = 9;
    const TCase cases[] = {
        {"empty", QByteArray()},
        {"other magic", QByteArray("CADLAYX\n") + good.mid(8)},
        {"other version", badVersion},
        {"truncated", good.left(good.size() - 1)},
        {"trailing byte", good + 'x'},
        {"huge record count", head + U32(0xFFFFFFFF)},
        {"record longer than the file", head + U32(1) + QByteArray(1, '\x01') + U32(1000)},
        {"no state", head + U32(1) + QByteArray(1, '\x01') + U32(0)},
        {"two geometries", head + U32(3) + QByteArray(1, '\x01') + U32(0) + QByteArray(1, '\x01') + U32(0)
                               + QByteArray(1, '\x02') + U32(0)},
        {"unknown tag", unknownTag},
        {"bad side", badSide},
        {"empty dock name", head + U32(3) + QByteArray(1, '\x01') + U32(0) + QByteArray(1, '\x02') + U32(0)
                                + QByteArray(1, '\x03') + U32(1) + QByteArray(1, '\x02')},
        {"name not UTF-8", head + U32(3) + QByteArray(1, '\x01') + U32(0) + QByteArray(1, '\x02') + U32(0)
                               + QByteArray(1, '\x03') + U32(3) + QByteArray("\x02\xff\xfe", 3)},
        {"same dock twice", WriteDockLayout({{}, {}, {{QStringLiteral("A"), 1}, {QStringLiteral("A"), 2}}})},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_THROW(ReadDockLayout(c.Bytes), EDockLayoutError);
    }
}

// Three failures at different depths: b.cfg parses but holds an unusable state, c.cfg is cut
// short, and missing.cfg is not there. In each case loading returns false and leaves size, state
// and auto-hidden docks alone.
TEST(DockLayoutFile, DamagedFileRestoresNothingAndRaisesNothing)
{
    QTemporaryDir dir;
    TDockTestWindow window;
    window.show();
    const QString file = dir.filePath(QStringLiteral("a.cfg"));
    ASSERT_TRUE(window.Controller->SaveLayoutToFile(file));
    const QByteArray before = window.saveState();
    const QSize sizeBefore = window.size();
    QByteArray bytes = testsupport::ReadFileBytes(file);

    // A file of the right frame whose dock state Qt cannot read.
    TCaDockLayoutData broken = LoadDockLayoutFile(file);
    broken.State = QByteArray(40, '\x05');
    {
        QWidget other;
        other.resize(500, 333);
        // A valid geometry of another size, so a load that applied it before finding the state
        // unusable would fail the size check.
        broken.Geometry = other.saveGeometry();
    }
    broken.AutoHide = {{QStringLiteral("LoopDock"), 2}};
    testsupport::WriteFileBytes(dir.filePath(QStringLiteral("b.cfg")), WriteDockLayout(broken));
    bytes.chop(7);
    testsupport::WriteFileBytes(dir.filePath(QStringLiteral("c.cfg")), bytes);

    for (const char* name : {"b.cfg", "c.cfg", "missing.cfg"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(window.Controller->LoadLayoutFromFile(dir.filePath(QString::fromLatin1(name))));
        EXPECT_EQ(window.saveState(), before);
        EXPECT_EQ(window.size(), sizeBefore);
        EXPECT_FALSE(window.Controller->IsAutoHide(window.D("LoopDock")));
        EXPECT_TRUE(window.Controller->IsAutoHide(window.D("OverviewDock")));
    }
}

// The seed is fixed, so each run makes the same edits and a failure can be repeated.
TEST(DockLayoutFile, MutatedFilesReadOrAreRefusedAndWhatReadsRoundTrips)
{
    const QByteArray good = WriteDockLayout(Sample());
    quint32 seed = 12345;
    // Unsigned arithmetic wraps at 32 bits, and the new seed is also the result. The first call
    // gives 3554416254, which modulo 4 is 2, so the first file gets three edits.
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    int read = 0;
    for (int i = 0; i < 3000; ++i) {
        QByteArray bytes = good;
        const int edits = 1 + int(next() % 4);
        for (int e = 0; e < edits; ++e) {
            const qsizetype at = qsizetype(next() % quint32(bytes.size()));
            switch (next() % 3) {
            case 0: bytes[at] = char(next() >> 16); break;
            case 1: bytes.remove(at, 1 + qsizetype(next() % 8)); break;
            default: bytes.insert(at, char(next() >> 16)); break;
            }
            // The next edit would take a remainder by the size, which must not be zero.
            if (bytes.isEmpty())
                break;
        }
        try {
            const TCaDockLayoutData data = ReadDockLayout(bytes);
            ++read;
            const QByteArray first = WriteDockLayout(data);
            // Compared with the rewritten bytes, not the mutated ones: a mutated file only has to
            // reach a stable form once it has been read and written.
            ASSERT_EQ(ReadDockLayout(first), data);
            ASSERT_EQ(WriteDockLayout(ReadDockLayout(first)), first);
        } catch (const EDockLayoutError&) {
        }
    }
    // Edits inside the payloads keep the file readable.
    EXPECT_GT(read, 0);
}

TEST(DockLayoutFile, SystemLayoutsAreWrittenAtEachSizeAndLoadBack)
{
    QTemporaryDir dir;
    TDockTestWindow window;
    window.show();
    EXPECT_TRUE(WriteSystemLayouts(*window.Controller, dir.path()).isEmpty());
    for (const TCaSystemLayoutSize& s : SystemLayoutSizes()) {
        SCOPED_TRACE(s.Name.toStdString());
        const QString file = dir.filePath(s.Name + QStringLiteral(".cfg"));
        ASSERT_TRUE(QFileInfo::exists(file));
        // A fresh window for each file starts at 1000 x 700, so the size found afterwards comes
        // from the file and not from the previous round.
        TDockTestWindow other;
        other.show();
        ASSERT_TRUE(other.Controller->LoadLayoutFromFile(file));
        QApplication::processEvents();
        EXPECT_EQ(other.size(), s.Size);
        EXPECT_TRUE(other.Controller->IsAutoHide(other.D("PageSwitchDock")));
    }
    // Also keeps the loop above from passing over an empty list.
    EXPECT_EQ(SystemLayoutSizes().size(), 5);
}
