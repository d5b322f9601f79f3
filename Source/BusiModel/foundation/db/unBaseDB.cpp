#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unInstallSettings.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <ibase.h>
#include <unistd.h>

void TBaseDB::ReportError(const QString& prefix, const QString& message)
{
    ++FFailures;
    FLastError = ShowDBError(prefix, message);
}

static QString SqlErrorText(const QSqlError& err)
{
    const QString db = err.databaseText().trimmed();
    return db.isEmpty() ? err.text().trimmed() : db;
}

// The embedded engine keeps its lock files in FIREBIRD_LOCK (default /tmp/firebird, which
// only its first user can write). The engine reads the variable once, when it starts. Two
// processes never share a database file whatever their lock folders: the engine locks the
// file itself.
static QString UserLockFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime + QStringLiteral("/firebird");
    // Qt refused the runtime folder (wrong owner): a folder in the temporary folder that
    // this user owns.
    const QString dir = QDir::tempPath() + QStringLiteral("/firebird-%1").arg(::getuid());
    QDir().mkpath(dir);
    const QFileInfo fi(dir);
    return fi.isDir() && !fi.isSymLink() && fi.ownerId() == ::getuid() ? dir : QString();
}

void PrepareEmbeddedFirebird()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        return;
    const QString dir = UserLockFolder();
    if (!dir.isEmpty() && QDir().mkpath(dir)) {
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("FIREBIRD_LOCK", QFile::encodeName(dir));
    }
}

static void BindAll(QSqlQuery& q, const QVariantList& params)
{
    for (const QVariant& v : params)
        q.addBindValue(v);
}

TUniDACDB::TUniDACDB(const QString& id) : TBaseDB(id)
{
    static quint64 serial = 0;
    FConnName = QStringLiteral("ca_sysdb_%1").arg(++serial);
    FConn = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), FConnName);
}

TUniDACDB::~TUniDACDB()
{
    CloseAllDataset();
    if (FConn.isOpen())
        FConn.close();
    FConn = QSqlDatabase();
    QSqlDatabase::removeDatabase(FConnName);
}

qint32 TUniDACDB::Open(const QString& path)
{
    if (!FConn.isValid()) {
        ReportError(QStringLiteral("uniDAC连接失败:"), QStringLiteral("Firebird 数据库驱动(QIBASE)不可用"));
        return 1;
    }
    PrepareEmbeddedFirebird();
    if (FConn.isOpen())
        FConn.close();
    FInTransaction = false;
    // No host: the embedded engine opens the file itself. An absolute path keeps a name
    // such as "host:file" from being taken for a server.
    FConn.setHostName(QString());
    FConn.setUserName(QStringLiteral("SYSDBA"));
    FConn.setPassword(InstallSettings().SysDBPassword);
    FConn.setDatabaseName(QDir::cleanPath(QFileInfo(NormalizePathSeparators(path)).absoluteFilePath()));
    FConn.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!FConn.open()) {
        ReportError(QStringLiteral("uniDAC连接失败:"), SqlErrorText(FConn.lastError()));
        return 1;
    }
    return 0;
}

std::unique_ptr<TDBDataSet> TUniDACDB::Query(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(FConn);
    q.setForwardOnly(true);
    if (!q.prepare(sql) || (BindAll(q, params), !q.exec())) {
        ReportError(QStringLiteral("数据库查询失败失败:"), SqlErrorText(q.lastError()));
        return nullptr;
    }
    const QSqlRecord rec = q.record();
    QStringList names;
    for (int i = 0; i < rec.count(); ++i)
        names.append(rec.fieldName(i));
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row.append(q.value(i));
        rows.append(std::move(row));
    }
    if (q.lastError().isValid()) {
        ReportError(QStringLiteral("数据库查询失败失败:"), SqlErrorText(q.lastError()));
        return nullptr;
    }
    auto ds = std::make_unique<TDBDataSet>(std::move(names), std::move(rows));
    Attach(ds.get());
    return ds;
}

bool TUniDACDB::ExecSql(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(FConn);
    if (!q.prepare(sql) || (BindAll(q, params), !q.exec())) {
        ReportError(QStringLiteral("无法执行sql语句:") + sql + QLatin1Char('\r'), SqlErrorText(q.lastError()));
        return false;
    }
    return true;
}

bool TUniDACDB::CloseAllDataset()
{
    CloseAttached();
    return true;
}

qint32 TUniDACDB::BeginTrans()
{
    if (FInTransaction)
        return 0;
    if (!FConn.transaction()) {
        ReportError(QStringLiteral("无法开始事务处理："), SqlErrorText(FConn.lastError()));
        return -1;
    }
    FInTransaction = true;
    return 0;
}

bool TUniDACDB::CommitTrans()
{
    if (!FInTransaction) {
        ReportError(QStringLiteral("无法提交事务处理:"), QStringLiteral("没有活动的事务"));
        return false;
    }
    // The driver ends the transaction whether the commit succeeds or not.
    FInTransaction = false;
    if (!FConn.commit()) {
        ReportError(QStringLiteral("无法提交事务处理:"), SqlErrorText(FConn.lastError()));
        return false;
    }
    return true;
}

bool TUniDACDB::RollbackTrans()
{
    if (!FInTransaction) {
        ReportError(QStringLiteral("无法撤销事务处理:"), QStringLiteral("没有活动的事务"));
        return false;
    }
    FInTransaction = false;
    if (!FConn.rollback()) {
        ReportError(QStringLiteral("无法撤销事务处理:"), SqlErrorText(FConn.lastError()));
        return false;
    }
    return true;
}

static std::unique_ptr<TUniDACFactory>& FactoryInstance()
{
    static std::unique_ptr<TUniDACFactory> instance;
    return instance;
}

TUniDACFactory* TUniDACFactory::GetInstance()
{
    std::unique_ptr<TUniDACFactory>& instance = FactoryInstance();
    if (!instance) {
        instance = std::make_unique<TUniDACFactory>();
        // Connections must go before the SQL plugins are unloaded with the application.
        static bool routineAdded = false;
        if (!routineAdded && QCoreApplication::instance()) {
            qAddPostRoutine(&TUniDACFactory::FreeInstance);
            routineAdded = true;
        }
    }
    return instance.get();
}

void TUniDACFactory::FreeInstance() { FactoryInstance().reset(); }

TBaseDB* TUniDACFactory::OpenDB(const QString& path)
{
    for (const std::unique_ptr<TBaseDB>& db : FList)
        if (SameText(db->ID(), path))
            return db.get();
    auto db = std::make_unique<TUniDACDB>(path);
    if (db->Open(path) != 0)
        return nullptr;
    FList.push_back(std::move(db));
    return FList.back().get();
}

static QString FirebirdStatusText(const ISC_STATUS* status)
{
    QString text;
    char buf[512];
    const ISC_STATUS* p = status;
    while (fb_interpret(buf, sizeof buf, &p) > 0) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += QString::fromUtf8(buf);
    }
    return text;
}

QString CreateEmbeddedDatabase(const QString& path, int pageSize)
{
    PrepareEmbeddedFirebird();
    QByteArray file = QFile::encodeName(path);
    file.replace("'", "''");
    const QByteArray sql = "CREATE DATABASE '" + file + "' USER 'SYSDBA' PAGE_SIZE " + QByteArray::number(pageSize) +
                           " DEFAULT CHARACTER SET UTF8";
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), SQL_DIALECT_V6, nullptr))
        return FirebirdStatusText(status);
    if (isc_detach_database(status, &db))
        return FirebirdStatusText(status);
    return QString();
}
