// Feeds arbitrary bytes to the listing's filter of cloud replies and to the assistant's
// first-member scan. The filter keeps only plain file names of the asked extension and gives
// the same list twice; a first member found is found again in an object made of it.
#include "Forms/online/forms/unCaQueryFileService.h"
#include "Forms/online/unCaSocketObject.h"
#include "fuzz_support.h"
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdint>

namespace {

QStringList Listed(const QByteArray& AInput, const QString& AFolder, const QString& AExt)
{
    TCaCloudFileList list;
    AddCloudReplyFiles(list, AInput, AFolder, AExt);
    QStringList names;
    for (int i = 0; i < list.Count(); ++i) {
        const TCaCloudFileItem* item = list.Items(i);
        const QString name = item->GetName();
        if (!name.contains(QLatin1Char('.') + AExt) || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
            std::abort();
        names << name << item->FId << item->FFileSize << item->FModifyDate;
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FuzzFolder();
    const QByteArray input(reinterpret_cast<const char*>(Data), qsizetype(Size));
    const QString folder = QStringLiteral("全部文件/安装/指标");
    if (Listed(input, folder, QStringLiteral("xml")) != Listed(input, folder, QStringLiteral("xml")))
        std::abort();
    (void)Listed(input, folder, QStringLiteral("AZGJK"));

    QString value;
    if (FirstJsonMemberText(input, value)) {
        QJsonObject again;
        again.insert(QStringLiteral("a"), value);
        QString found;
        if (!FirstJsonMemberText(QJsonDocument(again).toJson(QJsonDocument::Compact), found) || found != value)
            std::abort();
    }
    return 0;
}
