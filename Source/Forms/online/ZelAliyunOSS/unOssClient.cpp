#include "Forms/online/ZelAliyunOSS/unOssClient.h"
#include "Forms/online/unCloudResult.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include <QCoreApplication>
#include <QBuffer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace {

// Nothing a list or search answers comes near this; a larger reply is no answer of ours.
constexpr qint64 MaxReplyBytes = 64 * 1024 * 1024;

struct THttpAnswer {
    int Status = 0; // 0: no HTTP answer at all (no connection, time-out)
    QNetworkReply::NetworkError Error = QNetworkReply::NoError;
    QByteArray Body;
    bool SinkFailed = false;
};

bool IsLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// One request, blocking. With ASink the body goes there as it arrives, else into Body.
THttpAnswer Send(const QByteArray& AVerb, QNetworkRequest ARequest, QIODevice* AUpload, QIODevice* ASink)
{
    THttpAnswer answer;
    if (!QCoreApplication::instance())
        return answer;
    QNetworkAccessManager manager;
    ARequest.setTransferTimeout(TOssClient::StallLimitMs);
    // A redirect could carry the token to another host.
    ARequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // A custom "HEAD" would wait for the body its length announces.
    std::unique_ptr<QNetworkReply> reply(AVerb == "HEAD" ? manager.head(ARequest) : manager.sendCustomRequest(ARequest, AVerb, AUpload));
    QEventLoop loop;
    QTimer connectLimit;
    connectLimit.setSingleShot(true);
    QObject::connect(&connectLimit, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
    QObject::connect(reply.get(), &QNetworkReply::requestSent, &connectLimit, &QTimer::stop);
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &connectLimit, &QTimer::stop);
    qint64 received = 0;
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        const QByteArray chunk = reply->readAll();
        received += chunk.size();
        if (ASink) {
            if (ASink->write(chunk) != chunk.size()) {
                answer.SinkFailed = true;
                reply->abort();
            }
        } else if (received > MaxReplyBytes) {
            answer.SinkFailed = true;
            reply->abort();
        } else {
            answer.Body += chunk;
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connectLimit.start(TOssClient::ConnectLimitMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    connectLimit.stop();
    const QByteArray rest = reply->isOpen() ? reply->readAll() : QByteArray();
    if (ASink) {
        if (!rest.isEmpty() && ASink->write(rest) != rest.size())
            answer.SinkFailed = true;
    } else {
        answer.Body += rest;
    }
    received += rest.size();
    answer.Error = reply->error();
    answer.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A body shorter than the length the server announced was cut short.
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && AVerb != "HEAD" && length.toLongLong() != received)
        answer.SinkFailed = true;
    return answer;
}

bool Succeeded(const THttpAnswer& a) { return a.Error == QNetworkReply::NoError && !a.SinkFailed && a.Status >= 200 && a.Status < 300; }

} // namespace

TOssClient& OssClient()
{
    static TOssClient client;
    return client;
}

qint32 TOssClient::Init(const QString& AHostUrl, qint32 AHomeID, const QByteArray& AToken, const QString& AFolder)
{
    FReady = false;
    const QUrl url(AHostUrl.trimmed(), QUrl::StrictMode);
    if (AHostUrl.trimmed().isEmpty() || !url.isValid() || url.host().isEmpty() || AToken.isEmpty())
        return ossBadArgs;
    const QString scheme = url.scheme().toLower();
    // Plain http only where nothing leaves the machine.
    if (scheme != QLatin1String("https") && !(scheme == QLatin1String("http") && IsLoopbackHost(url.host())))
        return ossBadArgs;
    if (!url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return ossBadArgs;
    FBase = url;
    if (!FBase.path().endsWith(QLatin1Char('/')))
        FBase.setPath(FBase.path() + QLatin1Char('/'));
    FHomeID = AHomeID;
    FToken = AToken;
    FFolder = AFolder;

    QNetworkRequest request(Endpoint(QStringLiteral("session"), {}));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("Authorization", "Bearer " + FToken);
    QJsonObject body;
    body.insert(QStringLiteral("homeId"), AHomeID);
    body.insert(QStringLiteral("folder"), AFolder);
    QByteArray bytes = QJsonDocument(body).toJson(QJsonDocument::Compact);
    QBuffer upload(&bytes);
    upload.open(QIODevice::ReadOnly);
    const THttpAnswer answer = Send("POST", request, &upload, nullptr);
    if (answer.Status == 0)
        return ossNoConnection;
    if (Succeeded(answer)) {
        FReady = true;
        return ossOK;
    }
    switch (answer.Status) {
    case 400: return ossBadArgs;
    case 401:
    case 403: return ossRefused;
    case 404: return ossNoUser;
    default: return ossUnknown;
    }
}

QUrl TOssClient::Endpoint(const QString& APath, const QList<std::pair<QString, QString>>& AQuery) const
{
    QUrl url = FBase.resolved(QUrl(QStringLiteral("oss/v1/") + APath));
    // Every value percent-encoded, "+", "&" and "=" too, so a name never changes the query.
    QByteArray query = "home=" + QByteArray::number(FHomeID);
    for (const auto& [key, value] : AQuery)
        query += '&' + key.toLatin1() + '=' + QUrl::toPercentEncoding(value);
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

namespace {
QNetworkRequest Authorized(const QUrl& url, const QByteArray& token)
{
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + token);
    return request;
}
} // namespace

bool TOssClient::UploadFile(const QString& ALocalFile, const QString& AName)
{
    if (!FReady || AName.isEmpty())
        return false;
    QFile file(ALocalFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QNetworkRequest request = Authorized(Endpoint(QStringLiteral("file"), {{QStringLiteral("folder"), FFolder}, {QStringLiteral("name"), AName}}), FToken);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    request.setHeader(QNetworkRequest::ContentLengthHeader, file.size());
    return Succeeded(Send("PUT", request, &file, nullptr));
}

bool TOssClient::DownloadFile(const QString& AName, const QString& ALocalFile)
{
    if (!FReady || AName.isEmpty() || ALocalFile.isEmpty())
        return false;
    TAtomicFileWriter file(ALocalFile);
    if (!file.Open())
        return false;
    const QNetworkRequest request = Authorized(Endpoint(QStringLiteral("file"), {{QStringLiteral("folder"), FFolder}, {QStringLiteral("name"), AName}}), FToken);
    if (!Succeeded(Send("GET", request, nullptr, file.Device()))) {
        file.Cancel();
        return false;
    }
    return file.Commit();
}

bool TOssClient::QueryToResult(const QUrl& AUrl)
{
    const THttpAnswer answer = Send("GET", Authorized(AUrl, FToken), nullptr, nullptr);
    if (!Succeeded(answer))
        return false;
    try {
        return SaveCloudResult(ReadCloudResult(answer.Body));
    } catch (const ECaException&) {
        return false;
    }
}

bool TOssClient::ListResources(const QString& AFolderPath)
{
    if (!FReady)
        return false;
    return QueryToResult(Endpoint(QStringLiteral("list"), {{QStringLiteral("path"), AFolderPath}}));
}

bool TOssClient::FindResourcesByName(const QString& AFolderPath, const QString& AName, const QString& AExts)
{
    if (!FReady)
        return false;
    return QueryToResult(Endpoint(QStringLiteral("search"), {{QStringLiteral("path"), AFolderPath}, {QStringLiteral("name"), AName}, {QStringLiteral("ext"), AExts}}));
}

bool TOssClient::IsSameNameResourceExist(const QString& AName)
{
    if (!FReady || AName.isEmpty())
        return false;
    const QNetworkRequest request = Authorized(Endpoint(QStringLiteral("file"), {{QStringLiteral("folder"), FFolder}, {QStringLiteral("name"), AName}}), FToken);
    return Succeeded(Send("HEAD", request, nullptr, nullptr));
}
