#pragma once
// Database layer of the system data: Firebird database files opened directly through the
// embedded engine (no server), one connection per file for the whole run.
#include "BusiModel/foundation/db/unDBDataSet.h"
#include "BusiModel/foundation/unObject.h"
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <memory>
#include <vector>

// Points the embedded engine at a lock folder of this user unless FIREBIRD_LOCK names one.
// Runs before the first connection; code that calls the Firebird client directly calls it
// first too.
void PrepareEmbeddedFirebird();

// Creates an empty database file (UTF8 text) through the embedded engine; the SQL driver
// cannot create databases, so this goes through the client library. Empty on success,
// otherwise the engine's message.
QString CreateEmbeddedDatabase(const QString& path, int pageSize = 8192);

// One open database. Operations that fail show a "系统错误" box through the message hook
// and return their failure value; LastError() keeps the text that was shown.
class TBaseDB : public TObject, public TDataSetHost {
public:
    explicit TBaseDB(const QString& id) : FID(id) {}
    CA_CLASS(TBaseDB, TObject)

    const QString& ID() const { return FID; }
    const QString& LastError() const { return FLastError; }
    // How many operations have failed since the database was made.
    int FailureCount() const { return FFailures; }

    // 0 on success, 1 on failure.
    [[nodiscard]] virtual qint32 Open(const QString& path) = 0;
    virtual void Close() {}
    // Values are bound to the "?" placeholders of the statement in order. A new, open data
    // set that the caller owns, or nullptr on failure.
    virtual std::unique_ptr<TDBDataSet> Query(const QString& sql, const QVariantList& params = {}) = 0;
    // Runs a statement that returns no rows; false on failure.
    [[nodiscard]] virtual bool ExecSql(const QString& sql, const QVariantList& params = {}) = 0;
    // Closes every data set still attached to this database, the last one first.
    virtual bool CloseAllDataset() = 0;
    // 0 when a transaction is active afterwards, -1 on failure.
    [[nodiscard]] virtual qint32 BeginTrans() = 0;
    [[nodiscard]] virtual bool CommitTrans() = 0;
    [[nodiscard]] virtual bool RollbackTrans() = 0;

protected:
    // Shows "<prefix><message>" in an error box and keeps it as LastError().
    void ReportError(const QString& prefix, const QString& message);

    QString FID;
    QString FLastError;
    int FFailures = 0;
};

class TUniDACDB : public TBaseDB {
public:
    explicit TUniDACDB(const QString& id);
    ~TUniDACDB() override;
    CA_CLASS(TUniDACDB, TBaseDB)

    [[nodiscard]] qint32 Open(const QString& path) override;
    std::unique_ptr<TDBDataSet> Query(const QString& sql, const QVariantList& params = {}) override;
    [[nodiscard]] bool ExecSql(const QString& sql, const QVariantList& params = {}) override;
    bool CloseAllDataset() override;
    [[nodiscard]] qint32 BeginTrans() override;
    [[nodiscard]] bool CommitTrans() override;
    [[nodiscard]] bool RollbackTrans() override;
    bool InTransaction() const { return FInTransaction; }

    // The connection, for callers that run their own QSqlQuery on it.
    QSqlDatabase GetUniDACConn() const { return FConn; }

private:
    QString FConnName;
    QSqlDatabase FConn;
    bool FInTransaction = false;
};

class TBaseDBFactory : public TObject {
public:
    CA_CLASS(TBaseDBFactory, TObject)
    // The open database of that path, or a newly opened one; nullptr when the connection
    // fails. The factory keeps the database; the caller never frees it.
    virtual TBaseDB* OpenDB(const QString& path) = 0;
    int Count() const { return int(FList.size()); }
    TBaseDB* Items(int index) const { return FList.at(size_t(index)).get(); }

protected:
    std::vector<std::unique_ptr<TBaseDB>> FList; // in the order they were opened
};

class TUniDACFactory : public TBaseDBFactory {
public:
    CA_CLASS(TUniDACFactory, TBaseDBFactory)
    // The single factory, created on the first call.
    static TUniDACFactory* GetInstance();
    // Frees the factory and every database it holds (also done when the application object
    // goes away).
    static void FreeInstance();

    TBaseDB* OpenDB(const QString& path) override;
};
