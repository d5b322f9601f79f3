#include "TestCloudServer.h"
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

namespace {

QByteArray Response(int status, const char* reason, const QByteArray& body, const QByteArray& type = "application/json")
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\nContent-Type: " + type +
           "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

QString QueryValue(const QUrlQuery& q, const char* key) { return q.queryItemValue(QLatin1String(key), QUrl::FullyDecoded); }

// Reads one request from the socket's bytes; false while it is incomplete.
bool ParseRequest(QByteArray& buffer, TSeenRequest& out)
{
    const int end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    TSeenRequest r;
    r.Method = first.value(0);
    r.Target = first.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        if (colon > 0)
            r.Headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = r.Headers.value("content-length", "0").toLongLong();
    if (buffer.size() < end + 4 + length)
        return false;
    r.Body = buffer.mid(end + 4, length);
    buffer.remove(0, end + 4 + length);
    out = r;
    return true;
}

} // namespace

TTestCloudServer::TTestCloudServer(bool ASilent) : FSilent(ASilent)
{
    start();
    // The port is known once the thread listens.
    while (FPort == 0 && !isFinished())
        QThread::msleep(1);
}

TTestCloudServer::~TTestCloudServer()
{
    quit();
    wait();
}

void TTestCloudServer::SetElements(const QJsonArray& AElements)
{
    QMutexLocker lock(&FLock);
    FElements = AElements;
}

void TTestCloudServer::PutFile(const QString& AKey, const QByteArray& ABytes, bool ACutShort)
{
    QMutexLocker lock(&FLock);
    FFiles.insert(AKey, ABytes);
    FCutShort.insert(AKey, ACutShort);
}

QByteArray TTestCloudServer::File(const QString& AKey) const
{
    QMutexLocker lock(&FLock);
    return FFiles.value(AKey);
}

bool TTestCloudServer::HasFile(const QString& AKey) const
{
    QMutexLocker lock(&FLock);
    return FFiles.contains(AKey);
}

QList<TSeenRequest> TTestCloudServer::Requests() const
{
    QMutexLocker lock(&FLock);
    return FRequests;
}

QByteArray TTestCloudServer::Answer(const TSeenRequest& r)
{
    QMutexLocker lock(&FLock);
    FRequests << r;
    const QUrl url(QString::fromLatin1(r.Target));
    const QUrlQuery q(url);
    const QString path = url.path();
    const QByteArray auth = r.Headers.value("authorization");
    if (path == QLatin1String("/oss/v1/session") && r.Method == "POST") {
        if (auth == QByteArray("Bearer ") + GoodToken)
            return Response(200, "OK", "{}");
        if (auth == QByteArray("Bearer ") + DeniedToken)
            return Response(403, "Forbidden", "{}");
        return Response(404, "Not Found", "{}");
    }
    if (auth != QByteArray("Bearer ") + GoodToken)
        return Response(401, "Unauthorized", "{}");
    const QString key = QueryValue(q, "folder") + QLatin1Char('/') + QueryValue(q, "name");
    if (path == QLatin1String("/oss/v1/file")) {
        if (r.Method == "PUT") {
            FFiles.insert(key, r.Body);
            return Response(201, "Created", "{}");
        }
        if (!FFiles.contains(key))
            return Response(404, "Not Found", r.Method == "HEAD" ? QByteArray() : QByteArray("{}"));
        const QByteArray bytes = FFiles.value(key);
        if (r.Method == "HEAD")
            return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(bytes.size()) + "\r\nConnection: close\r\n\r\n";
        QByteArray all = Response(200, "OK", bytes, "application/octet-stream");
        if (FCutShort.value(key))
            all.chop(bytes.size() / 2);
        return all;
    }
    if (path == QLatin1String("/oss/v1/list") || path == QLatin1String("/oss/v1/search")) {
        const QString folder = QueryValue(q, "path");
        const bool search = path.endsWith(QLatin1String("search"));
        QJsonArray res;
        for (const QJsonValue& v : FElements) {
            const QJsonObject o = v.toObject();
            if (o.value(QStringLiteral("path")).toString() != folder)
                continue;
            const QString name = o.value(QStringLiteral("name")).toString();
            if (search && (!name.contains(QueryValue(q, "name")) || !name.endsWith(QLatin1Char('.') + QueryValue(q, "ext"))))
                continue;
            res.append(o);
        }
        QJsonObject root;
        root.insert(QStringLiteral("res"), res);
        root.insert(QStringLiteral("server"), QStringLiteral("test"));
        return Response(200, "OK", QJsonDocument(root).toJson());
    }
    return Response(400, "Bad Request", "{}");
}

class TCloudConnection : public QObject {
public:
    TCloudConnection(TTestCloudServer* server, QTcpSocket* socket) : QObject(socket), FServer(server), FSocket(socket)
    {
        connect(socket, &QTcpSocket::readyRead, this, [this] { Read(); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    void Read()
    {
        FBuffer += FSocket->readAll();
        TSeenRequest request;
        if (!ParseRequest(FBuffer, request))
            return;
        FSocket->write(FServer->Answer(request));
        FSocket->disconnectFromHost();
    }
    TTestCloudServer* FServer;
    QTcpSocket* FSocket;
    QByteArray FBuffer;
};

void TTestCloudServer::run()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return;
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            socket->setParent(&server);
            // A silent server keeps the connection open and never answers.
            if (!FSilent)
                new TCloudConnection(this, socket);
        }
    });
    FPort = server.serverPort();
    exec();
}
