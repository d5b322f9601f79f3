/*
 * Talks to a helper program over TCP in lines of UTF-8 text, one request and one answer at a time.
 * SendMessage connects if needed, trying two ports and keeping a connection only after the right
 * answer to a greeting, then checks the helper's version, sends the message and picks the first
 * member out of the JSON answer. RequestLine drops the connection when a request fails, times out
 * or gets an overlong answer. Bytes read beyond one line wait in FPending for the next request.
 */
#include "Forms/online/unCaSocketObject.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTcpSocket>

namespace {

bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Returns the size of the text when nothing but blanks follows, so callers check the bound before
// they index.
qsizetype SkipSpace(const QByteArray& t, qsizetype i)
{
    while (i < t.size() && IsJsonSpace(t[i]))
        ++i;
    return i;
}

// The position after the string that starts with the quote at i; -1 when it does not end.
qsizetype StringEnd(const QByteArray& t, qsizetype i)
{
    for (++i; i < t.size(); ++i) {
        // The character after a backslash is skipped, so an escaped quote does not end the string:
        // for "a\"b" with its first quote at 0, the result is 6.
        if (t[i] == '\\')
            ++i;
        else if (t[i] == '"')
            return i + 1;
    }
    return -1;
}

// The position after the value that starts at i (a string, an object or array, or a scalar).
qsizetype ValueEnd(const QByteArray& t, qsizetype i)
{
    if (i >= t.size())
        return -1;
    if (t[i] == '"')
        return StringEnd(t, i);
    if (t[i] == '{' || t[i] == '[') {
        // Both kinds of bracket share one count, which is enough for text the parser has accepted.
        // In {"a":[1]} it runs 1, 2, 1, 0 and the result is 9. Strings are jumped over, so
        // brackets inside them do not count.
        int depth = 0;
        while (i < t.size()) {
            const char c = t[i];
            if (c == '"') {
                i = StringEnd(t, i);
                if (i < 0)
                    return -1;
                continue;
            }
            if (c == '{' || c == '[')
                ++depth;
            else if ((c == '}' || c == ']') && --depth == 0)
                return i + 1;
            ++i;
        }
        return -1;
    }
    // A scalar here is a direct member of an object, so a closing square bracket need not end it.
    while (i < t.size() && t[i] != ',' && t[i] != '}' && !IsJsonSpace(t[i]))
        ++i;
    return i;
}

// The text is one JSON value of any kind (Qt's reader takes objects and arrays only).
bool IsJsonValue(const QByteArray& AText)
{
    QJsonParseError error;
    // The size test refuses "1,2", which becomes a valid array of two, and an empty text, which
    // becomes an array of none.
    const QJsonDocument doc = QJsonDocument::fromJson('[' + AText + ']', &error);
    return error.error == QJsonParseError::NoError && doc.array().size() == 1;
}

} // namespace

// Returned by reference, so assigning to the result changes the limit. Writing and waiting for the
// answer are timed separately, so one request may take up to twice this long.
int& CloudHelperReplyTimeoutMs()
{
    static int timeout = 30000;
    return timeout;
}

bool FirstJsonMemberText(const QByteArray& AText, QString& AValue)
{
    // The parse comes first, so the scan below can rely on a well-formed object with at least one
    // member.
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(AText, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject() || doc.object().isEmpty())
        return false;
    // QJsonObject sorts its keys: the first member of the text is found by a scan of it.
    qsizetype i = SkipSpace(AText, 0);
    if (i >= AText.size() || AText[i] != '{')
        return false;
    i = SkipSpace(AText, i + 1);
    i = StringEnd(AText, i);
    if (i < 0)
        return false;
    // The inner call finds the colon, the outer one the value. In {"r" : 5} the key ends at 4, the
    // colon is at 5 and the value at 7.
    i = SkipSpace(AText, SkipSpace(AText, i) + 1);
    const qsizetype end = ValueEnd(AText, i);
    if (end < 0)
        return false;
    const QJsonDocument one = QJsonDocument::fromJson('[' + AText.mid(i, end - i) + ']');
    const QJsonValue value = one.array().at(0);
    if (value.isString()) {
        AValue = value.toString();
    } else {
        // Anything but a string is returned as JSON text without the wrapping brackets: [5] gives
        // 5.
        const QByteArray compact = one.toJson(QJsonDocument::Compact);
        AValue = QString::fromUtf8(compact.mid(1, compact.size() - 2));
    }
    return true;
}

TCaSocketClient::TCaSocketClient() : FClient(std::make_unique<QTcpSocket>())
{
    // The socket buffers no more than one line the client accepts.
    FClient->setReadBufferSize(cloudhelper::MaxLineBytes + 2);
}

TCaSocketClient::~TCaSocketClient()
{
    if (!Connected())
        return;
    PostLine(cloudhelper::EndConnection);
    FClient->disconnectFromHost();
    // The socket may already be closed at this point; only one still closing is waited for.
    if (FClient->state() != QAbstractSocket::UnconnectedState)
        FClient->waitForDisconnected(cloudhelper::ConnectTimeoutMs);
}

bool TCaSocketClient::Connected() const { return FClient->state() == QAbstractSocket::ConnectedState; }

bool TCaSocketClient::Connect()
{
    if (Connected())
        return true;
    if (!TryConnectPort(cloudhelper::FirstPort))
        (void)TryConnectPort(cloudhelper::SecondPort);
    return Connected();
}

bool TCaSocketClient::TryConnectPort(quint16 APort)
{
    if (Connected())
        Drop();
    try {
        FClient->connectToHost(cloudhelper::Host, APort);
        if (!FClient->waitForConnected(cloudhelper::ConnectTimeoutMs)) {
            Drop();
            return false;
        }
        // Something else may be listening on the port, so an open connection alone does not count.
        if (RequestLine(cloudhelper::Greeting) != cloudhelper::GreetingAnswer)
            Drop();
    } catch (...) {
        Drop();
    }
    return Connected();
}

void TCaSocketClient::Drop()
{
    FClient->abort();
    // Leftover bytes would otherwise be taken for the start of the first answer on the next
    // connection.
    FPending.clear();
}

bool TCaSocketClient::WriteLine(const QString& AText)
{
    // A line break inside AText would end the line early.
    if (FClient->write(AText.toUtf8() + "\r\n") < 0)
        return false;
    QElapsedTimer clock;
    clock.start();
    while (FClient->bytesToWrite() > 0) {
        // Each wait gets only what is left of the limit: with 30000 ms and 12000 gone, at most
        // 18000. A false result leaves the connection open, and RequestLine is what drops it.
        const qint64 left = CloudHelperReplyTimeoutMs() - clock.elapsed();
        if (left <= 0 || !FClient->waitForBytesWritten(int(left)))
            return false;
    }
    return true;
}

// An empty result can mean no connection, a failure or an empty line; Connected() tells whether
// the connection survived.
QString TCaSocketClient::RequestLine(const QString& AText)
{
    if (!Connected())
        return QString();
    if (!WriteLine(AText)) {
        Drop();
        return QString();
    }
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        FPending += FClient->read(cloudhelper::MaxLineBytes + 2 - FPending.size());
        const qsizetype lf = FPending.indexOf('\n');
        // For a limit of N bytes, the longest line with CR LF has its LF at N + 1. A line of N + 1
        // bytes with a bare LF also gets this far and is refused by the size test below.
        if (lf >= 0 && lf <= cloudhelper::MaxLineBytes + 1) {
            QByteArray line = FPending.left(lf);
            FPending.remove(0, lf + 1);
            if (line.endsWith('\r'))
                line.chop(1);
            if (line.size() <= cloudhelper::MaxLineBytes)
                return QString::fromUtf8(line);
            Drop();
            return QString();
        }
        // N + 2 bytes without a usable line end cannot become an acceptable line any more.
        if (FPending.size() > cloudhelper::MaxLineBytes + 1) {
            Drop();
            return QString();
        }
        const qint64 left = CloudHelperReplyTimeoutMs() - clock.elapsed();
        if (left <= 0 || !FClient->waitForReadyRead(int(left))) {
            // Dropped so that an answer arriving late is not taken for the answer to the next
            // request.
            Drop();
            return QString();
        }
    }
}

void TCaSocketClient::PostLine(const QString& AText)
{
    if (Connected())
        (void)WriteLine(AText);
}

QString TCaSocketClient::SendMessage(const QString& AMessage)
{
    ShowBusyProgress(QStringLiteral("正在向云端发送请求，请稍候...."), false, true);
    // Hides the progress window on each return and also when the cast error is thrown.
    const auto hide = qScopeGuard([] { HideBusyProgress(true); });
    ProcessPaintMessages();
    SetBusyProgressMax(5);
    StepBusyProgressBy(1);
    // Failures come back as message text through the same result as answers, so the caller cannot
    // tell them apart by type.
    if (!Connect())
        return QStringLiteral("请确认是否开启了Pindra客户端");
    StepBusyProgressBy(1);
    if (CompareVersionText(RequestLine(cloudhelper::VersionRequest), cloudhelper::LeastVersion) < 0)
        return QStringLiteral("请先升级NorvexPindra");
    StepBusyProgressBy(1);
    const QString answer = RequestLine(AMessage);
    StepBusyProgressBy(1);
    const QByteArray bytes = answer.toUtf8();
    QString first;
    if (FirstJsonMemberText(bytes, first))
        return first;
    // An array or a bare value such as 5 raises. An empty object and text that is not JSON, an
    // empty answer included, are returned as they are.
    if (IsJsonValue(bytes) && !QJsonDocument::fromJson(bytes).isObject())
        throw EInvalidCast(QStringLiteral("云助手的回答不是JSON对象"));
    return answer;
}

QString TCaSocketClient::ParseErrorCode(const QString& AErrorCode)
{
    static const std::pair<const char*, const char*> Messages[] = {
        {"ZEL_LOCAL_FILE_NOT_EXIT", "本地文件不存在"},
        {"ZEL_ALIYUN_SDK_ERROR", "阿里云SDK内部错误"},
        {"ZEL_OBJECT_UPLOAD_MD5_ERROR", "上传完md5值对比错误"},
        {"ZEL_FILE_STREAM_ERROR", "文件流错误"},
        {"ZEL_MULTI_UPLOAD_THREAD_ERROR", "分块上传线程错误"},
        {"ZEL_MULTI_UPLOAD_PART_NO_UPLOAD", "分块上传有文件块未上传"},
        {"ZEL_MULTI_UPLOAD_INIT_ERROR", "初始分块上传失败"},
        {"ZEL_UPLOAD_FORMAT_ERROR", "上传的命令格式有误"},
        {"ZEL_SAVE_UPLOAD_INFO_ERROR", "保存上传文件信息失败"},
        {"ZEL_UPLOAD_FILE_LIMIT_SIZE", "文件大小超出限制"},
        {"ZEL_UPLOAD_OR_DOWNLOAD_ROOT_ERROR", "没有相关权限"},
        {"NoSuchKey", "文件不存在"},
        {"ZEL_SERVER_CONNECT_ERROR", "请求超时，请检查网络"},
    };
    // The comparison is exact and respects case; an unlisted code comes back unchanged.
    for (const auto& [code, message] : Messages)
        if (AErrorCode == QLatin1String(code))
            return QString::fromUtf8(message);
    return AErrorCode;
}
