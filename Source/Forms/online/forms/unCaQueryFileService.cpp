#include "Forms/online/forms/unCaQueryFileService.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "Forms/online/unCaCloudAccount.h"
#include "Forms/online/unCloudResult.h"
#include "Forms/online/unDllImp.h"
#include <QDateTime>
#include <QDomDocument>
#include <QFile>
#include <QJsonObject>

namespace {

QString& HostUrlCache()
{
    static QString url;
    return url;
}

const QString ForbiddenChars = QStringLiteral("\\/:*?\"<>|");

// A member's value as text: numbers in full, Booleans "true"/"false".
QString MemberText(const QJsonObject& AObj, const char* AName)
{
    const QJsonValue v = AObj.value(QLatin1String(AName));
    if (v.isString())
        return v.toString();
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isDouble()) {
        const double d = v.toDouble();
        const qint64 whole = v.toInteger();
        return double(whole) == d ? IntToStr(whole) : FloatToStr(d);
    }
    return QString();
}

// Not a name that could leave the download folder.
bool IsPlainFileName(const QString& AName)
{
    if (AName.contains(QLatin1Char('/')) || AName.contains(QLatin1Char('\\')))
        return false;
    for (const QChar c : AName)
        if (c != QLatin1Char('.'))
            return true;
    return false;
}

} // namespace

QString CloudFileKindName(TCloudFileType AType)
{
    switch (AType) {
    case cftNorm:
        return QStringLiteral("指标");
    case cftCompStore:
        return QStringLiteral("构件包");
    case cftQDDEList:
        return QStringLiteral("做法配置");
    }
    return QString();
}

QString CloudFileExtension(TCloudFileType AType)
{
    return AType == cftCompStore ? QStringLiteral("AZGJK") : QStringLiteral("xml");
}

QString CloudListFolderPath(TCloudFileType AType)
{
    return QStringLiteral("全部文件/") + CloudSpecialityFolder + QLatin1Char('/') + CloudFileKindName(AType);
}

QString CloudHostUrl()
{
    QString& cache = HostUrlCache();
    if (!cache.isEmpty())
        return cache;
    QFile file(IncludeTrailingPathDelimiter(AppPath()) + CloudConfigFileName);
    if (!file.open(QIODevice::ReadOnly))
        return cache;
    QDomDocument doc;
    if (!doc.setContent(&file))
        return cache;
    const QDomElement node = doc.documentElement().firstChildElement(QStringLiteral("ZelCloudIP"));
    if (!node.isNull())
        cache = node.attribute(QStringLiteral("Url"));
    return cache;
}

void ResetCloudHostUrl() { HostUrlCache().clear(); }

bool CloudResourceNameExists(TCloudFileType AType, const QString& AFileName)
{
    const TCaCloudAccount& account = TCaCloudAccount::Instance();
    TCaDllHolder_ZelAliyunOSS holder;
    const QString folder = CloudSpecialityFolder + QLatin1Char('/') + CloudFileKindName(AType);
    if (holder.Init(CloudHostUrl(), account.HomeID(), account.Token(), folder) != 0)
        return false;
    return holder.IsSameNameResourceExist(AFileName);
}

QString CloudFileSizeText(qint64 ABytes)
{
    static const std::pair<double, const char*> Units[] = {
        {1073741824.0, " GB"}, {1048576.0, " MB"}, {1024.0, " KB"}};
    for (const auto& [unit, name] : Units)
        if (double(ABytes) / unit >= 1)
            return FloatToStr(RoundTo(double(ABytes) / unit, -2)) + QLatin1String(name);
    return IntToStr(ABytes) + QStringLiteral(" B");
}

QString CloudFileDateText(const QString& AModifyDate)
{
    qint64 seconds = 0;
    if (AModifyDate.size() <= 3 || !TryStrToInt64(AModifyDate.left(AModifyDate.size() - 3), seconds))
        return QString();
    // Years 1 to 9999 only: beyond them no date text of this form exists.
    constexpr qint64 First = -62135596800LL, Last = 253402300799LL;
    if (seconds < First || seconds > Last)
        return QString();
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd"));
}

bool HasForbiddenCloudChar(const QString& AText)
{
    for (const QChar c : ForbiddenChars)
        if (AText.contains(c))
            return true;
    return false;
}

QString ForbiddenCloudCharsWarning(const QString& APrefix)
{
    QStringList chars;
    for (const QChar c : ForbiddenChars)
        chars << QString(c);
    return APrefix + QLatin1Char('\n') + chars.join(QLatin1Char(' '));
}

int TCaCloudFileList::Add(TObject* AObj)
{
    auto* item = dynamic_cast<TCaCloudFileItem*>(AObj);
    if (!item)
        return -1;
    FItems.emplace_back(item);
    return Count() - 1;
}

void TCaCloudFileList::Insert(int index, TObject* AObj)
{
    auto* item = dynamic_cast<TCaCloudFileItem*>(AObj);
    if (!item)
        return;
    if (index < 0 || index > Count())
        index = Count();
    FItems.emplace(FItems.begin() + index, item);
}

void TCaCloudFileList::Delete(int index)
{
    if (index >= 0 && index < Count())
        FItems.erase(FItems.begin() + index);
}

int TCaCloudFileList::Remove(TObject* AObj)
{
    if (!AObj)
        return -1;
    const int index = IndexOf(AObj);
    Delete(index);
    return index;
}

TObject* TCaCloudFileList::Extract(TObject* AObj)
{
    const int index = IndexOf(AObj);
    return index < 0 ? nullptr : ReleaseOwned(FItems, index);
}

void TCaCloudFileList::Move(int CurIndex, int NewIndex) { MoveOwned(FItems, CurIndex, NewIndex); }

int TCaCloudFileList::IndexOf(const TObject* AObj) const { return IndexOfOwned(FItems, AObj); }

TObject* TCaCloudFileList::GetItem(int index) const
{
    return index >= 0 && index < Count() ? FItems[size_t(index)].get() : nullptr;
}

QByteArray TakeCloudReplyLine()
{
    QFile file(CloudResultFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray line = file.readLine();
    file.close();
    QFile::remove(file.fileName());
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

void AddCloudReplyFiles(TCaCloudFileList& AList, const QByteArray& AReplyLine, const QString& AFolderPath, const QString& AExt)
{
    QJsonArray elements;
    try {
        elements = ReadCloudResult(AReplyLine);
    } catch (const ECaException&) {
        return;
    }
    const QString dotExt = QLatin1Char('.') + AExt;
    for (const QJsonValue& value : elements) {
        const QJsonObject element = value.toObject();
        if (!element.contains(QStringLiteral("isFolder")) || !SameText(MemberText(element, "isFolder"), QStringLiteral("false")))
            continue;
        if (!SameText(MemberText(element, "path"), AFolderPath))
            continue;
        const QString name = MemberText(element, "name");
        if (!name.contains(dotExt) || !IsPlainFileName(name))
            continue;
        auto item = std::make_unique<TCaCloudFileItem>();
        item->SetName(name);
        item->FId = MemberText(element, "id");
        item->FModifyDate = CloudFileDateText(MemberText(element, "modifyDate"));
        qint64 size = 0;
        if (TryStrToInt64(MemberText(element, "size"), size))
            item->FFileSize = CloudFileSizeText(size);
        (void)AList.Add(item.release());
    }
}
