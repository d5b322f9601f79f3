#include "Forms/online/unCloudResult.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace {

const char* const KeptMembers[] = {"isFolder", "path", "name", "id", "modifyDate", "size"};

// The deepest nesting of objects and arrays outside strings.
int NestingDepth(const QByteArray& text)
{
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '{' || c == '[')
            deepest = std::max(deepest, ++depth);
        else if (c == '}' || c == ']')
            --depth;
    }
    return deepest;
}

[[noreturn]] void Damaged(const QString& why) { throw ECaException(QStringLiteral("云存储的查询结果已损坏：%1").arg(why)); }

} // namespace

QJsonArray ReadCloudResult(const QByteArray& AText)
{
    if (NestingDepth(AText) > CloudResultMaxDepth)
        Damaged(QStringLiteral("嵌套超过%1层").arg(CloudResultMaxDepth));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(AText, &error);
    if (error.error != QJsonParseError::NoError)
        Damaged(QStringLiteral("第%1个字符处不是有效的JSON（%2）").arg(error.offset + 1).arg(error.errorString()));
    if (!doc.isObject())
        Damaged(QStringLiteral("缺少对象"));
    const QJsonValue res = doc.object().value(QStringLiteral("res"));
    if (!res.isArray())
        Damaged(QStringLiteral("缺少数组\"res\""));
    QJsonArray kept;
    for (const QJsonValue& item : res.toArray()) {
        if (!item.isObject())
            Damaged(QStringLiteral("\"res\"的元素不是对象"));
        const QJsonObject from = item.toObject();
        QJsonObject to;
        for (const char* name : KeptMembers) {
            const QJsonValue v = from.value(QLatin1String(name));
            if (v.isUndefined())
                continue;
            if (v.isObject() || v.isArray())
                Damaged(QStringLiteral("成员\"%1\"不是单个值").arg(QLatin1String(name)));
            to.insert(QLatin1String(name), v);
        }
        kept.append(to);
    }
    return kept;
}

QByteArray WriteCloudResult(const QJsonArray& AElements)
{
    QJsonObject root;
    root.insert(QStringLiteral("res"), AElements);
    return QJsonDocument(root).toJson(QJsonDocument::Compact) + '\n';
}

QString CloudResultFilePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return IncludeTrailingPathDelimiter(folder) + CloudResultFileName;
}

bool SaveCloudResult(const QJsonArray& AElements)
{
    const QString path = CloudResultFilePath();
    if (!QDir().mkpath(ExtractFilePath(path)))
        return false;
    return AtomicWriteFile(path, WriteCloudResult(AElements));
}
