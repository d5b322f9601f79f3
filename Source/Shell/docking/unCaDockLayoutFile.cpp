/*
 * Turns the layout data into the bytes of a layout file and back, with thin wrappers that write
 * and read the file itself. Writing joins a header and tagged records. Reading goes through one
 * cursor that checks each step against the bytes left, and the first fault ends it with an
 * EDockLayoutError, so a caller gets complete data or none.
 */
#include "Shell/docking/unCaDockLayoutFile.h"

#include "BusiModel/foundation/unAtomicWrite.h"

#include <QFile>
#include <QSet>
#include <QtEndian>

namespace {
const QByteArray Magic("CADLAYT\n", 8);
enum : quint8 { tagGeometry = 1, tagState = 2, tagAutoHide = 3 };
// Far above any real window (a few kilobytes), low enough that a damaged count or length
// cannot make the reader allocate without bound.
constexpr quint32 MaxRecords = 4096;
constexpr qsizetype MaxFileBytes = 16 * 1024 * 1024;

void PutU16(QByteArray& AOut, quint16 AValue)
{
    char b[2];
    qToBigEndian(AValue, b);
    AOut.append(b, 2);
}

void PutU32(QByteArray& AOut, quint32 AValue)
{
    char b[4];
    qToBigEndian(AValue, b);
    AOut.append(b, 4);
}

void PutRecord(QByteArray& AOut, quint8 ATag, const QByteArray& APayload)
{
    AOut.append(char(ATag));
    PutU32(AOut, quint32(APayload.size()));
    AOut.append(APayload);
}

// Exactly one side: 0 and combined bits such as 3 are refused.
bool ValidSide(quint8 ASide) { return ASide == 1 || ASide == 2 || ASide == 4 || ASide == 8; }

// A cursor that moves forward through the bytes. Each read goes through Take, the one place that
// checks the bounds. It keeps a reference, so the byte array has to outlive it.
class TReader {
public:
    explicit TReader(const QByteArray& ABytes) : FBytes(ABytes) {}
    qsizetype Left() const { return FBytes.size() - FPos; }
    QByteArray Take(qsizetype ACount, const char* AWhat)
    {
        if (ACount < 0 || ACount > Left())
            Fail(QStringLiteral("布局文件已损坏：%1不完整").arg(QString::fromUtf8(AWhat)));
        QByteArray result = FBytes.mid(FPos, ACount);
        FPos += ACount;
        return result;
    }
    quint8 U8(const char* AWhat) { return quint8(Take(1, AWhat).at(0)); }
    quint16 U16(const char* AWhat) { return qFromBigEndian<quint16>(Take(2, AWhat).constData()); }
    quint32 U32(const char* AWhat) { return qFromBigEndian<quint32>(Take(4, AWhat).constData()); }
    [[noreturn]] static void Fail(const QString& AMessage) { throw EDockLayoutError(AMessage); }

private:
    const QByteArray& FBytes;
    qsizetype FPos = 0;
};
}

QByteArray WriteDockLayout(const TCaDockLayoutData& AData)
{
    QByteArray out = Magic;
    PutU16(out, DockLayoutVersion);
    // Geometry and state are written even when empty, so three auto-hidden docks give a count of
    // 5.
    PutU32(out, quint32(2 + AData.AutoHide.size()));
    PutRecord(out, tagGeometry, AData.Geometry);
    PutRecord(out, tagState, AData.State);
    // Names must be distinct and not empty and sides valid, as ReadDockLayout refuses the whole
    // file otherwise.
    for (const TCaAutoHideEntry& e : AData.AutoHide) {
        QByteArray payload(1, char(e.Side));
        payload.append(e.DockName.toUtf8());
        PutRecord(out, tagAutoHide, payload);
    }
    return out;
}

TCaDockLayoutData ReadDockLayout(const QByteArray& ABytes)
{
    if (ABytes.size() > MaxFileBytes)
        TReader::Fail(QStringLiteral("布局文件过大"));
    TReader r(ABytes);
    // The size is tested first, so that a file shorter than the magic is reported as no layout
    // file and not as a truncated one.
    if (ABytes.size() < Magic.size() || r.Take(Magic.size(), "文件头") != Magic)
        TReader::Fail(QStringLiteral("不是布局文件"));
    const quint16 version = r.U16("版本");
    if (version != DockLayoutVersion)
        TReader::Fail(QStringLiteral("不支持的布局文件版本 %1").arg(version));
    const quint32 count = r.U32("记录数");
    // Every record takes at least five bytes.
    if (count > MaxRecords || qsizetype(count) * 5 > r.Left())
        TReader::Fail(QStringLiteral("布局文件已损坏：记录数不对"));
    TCaDockLayoutData data;
    bool haveGeometry = false, haveState = false;
    QSet<QString> names;
    for (quint32 i = 0; i < count; ++i) {
        const quint8 tag = r.U8("记录");
        const quint32 length = r.U32("记录长度");
        // Take also refuses a negative count, which a huge length becomes where qsizetype has 32
        // bits.
        const QByteArray payload = r.Take(qsizetype(length), "记录");
        switch (tag) {
        case tagGeometry:
            // Sets the flag and tests its old value in one step, so a repeat is caught even when
            // the first payload was empty.
            if (std::exchange(haveGeometry, true))
                TReader::Fail(QStringLiteral("布局文件已损坏：窗口位置重复"));
            data.Geometry = payload;
            break;
        case tagState:
            if (std::exchange(haveState, true))
                TReader::Fail(QStringLiteral("布局文件已损坏：停靠状态重复"));
            data.State = payload;
            break;
        case tagAutoHide: {
            if (payload.isEmpty() || !ValidSide(quint8(payload.at(0))))
                TReader::Fail(QStringLiteral("布局文件已损坏：自动隐藏的停靠边不对"));
            const QByteArray utf8 = payload.mid(1);
            const QString name = QString::fromUtf8(utf8);
            // Decoding replaces malformed UTF-8, so a name that does not encode back to the same
            // bytes is refused.
            if (name.isEmpty() || name.toUtf8() != utf8 || names.contains(name))
                TReader::Fail(QStringLiteral("布局文件已损坏：自动隐藏的窗口名不对"));
            names.insert(name);
            data.AutoHide.append({name, quint8(payload.at(0))});
            break;
        }
        default:
            TReader::Fail(QStringLiteral("布局文件已损坏：未知记录 %1").arg(tag));
        }
    }
    if (!haveGeometry || !haveState)
        TReader::Fail(QStringLiteral("布局文件已损坏：缺少停靠状态"));
    if (r.Left() != 0)
        TReader::Fail(QStringLiteral("布局文件已损坏：文件尾有多余数据"));
    return data;
}

bool SaveDockLayoutFile(const QString& AFileName, const TCaDockLayoutData& AData, QString* AError)
{
    return AtomicWriteFile(AFileName, WriteDockLayout(AData), AError);
}

TCaDockLayoutData LoadDockLayoutFile(const QString& AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EDockLayoutError(QStringLiteral("无法读取布局文件 %1").arg(AFileName));
    // Checked before readAll, so that an oversized file is not read into memory.
    if (file.size() > MaxFileBytes)
        throw EDockLayoutError(QStringLiteral("布局文件过大"));
    return ReadDockLayout(file.readAll());
}
