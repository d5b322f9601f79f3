#pragma once
// Database layer of the cost libraries: Access (Jet) database files, read through mdbtools.
// mdbtools reads only: SELECT on one table with simple conditions. Statements that write
// fail with a message, and a transaction only counts its nesting (nothing is ever written).
#include "BusiModel/foundation/db/unDBDataSet.h"
#include "BusiModel/foundation/unObject.h"
#include <QString>
#include <QVariantList>
#include <memory>
#include <vector>

// The settings of one connection, kept apart so that no value can change another.
struct TDBConnParams {
    QString DataSource;       // the database file
    QString UserID;
    QString Password;
    QString SystemDatabase;   // workgroup file
    QString DatabasePassword;
};

// One open database, shared by reference count: every successful TDBFactory::OpenDB is
// paired with one Close.
class TDB : public TObject, public TDataSetHost {
public:
    explicit TDB(const QString& id) : FID(id) {}
    CA_CLASS(TDB, TObject)

    const QString& ID() const { return FID; }
    qint32 RefCount() const { return FRef; }
    const QString& LastError() const { return FLastError; }
    qint32 AddRef() { return ++FRef; }
    // Raises EAssertionFailed when there is no reference left to release.
    qint32 Release();

    // 0 on success, 1 on failure.
    [[nodiscard]] virtual qint32 Open(const TDBConnParams& params) = 0;
    // Releases one reference; the database stays cached.
    virtual void Close() { Release(); }
    // Values are bound to the "?" placeholders in order. nullptr on failure.
    virtual std::unique_ptr<TDBDataSet> Query(const QString& sql, const QVariantList& params = {}) = 0;
    [[nodiscard]] virtual bool ExecSql(const QString& sql, const QVariantList& params = {}) = 0;
    virtual bool CloseAllDataset() = 0;
    // The transaction nesting level afterwards, -1 on failure.
    [[nodiscard]] virtual qint32 BeginTrans() = 0;
    [[nodiscard]] virtual bool CommitTrans() = 0;
    [[nodiscard]] virtual bool RollbackTrans() = 0;

protected:
    void ReportError(const QString& prefix, const QString& message) { FLastError = ShowDBError(prefix, message); }

    QString FID;
    qint32 FRef = 0;
    QString FLastError;
};

class TADODB : public TDB {
public:
    explicit TADODB(const QString& id);
    ~TADODB() override;
    CA_CLASS(TADODB, TDB)

    [[nodiscard]] qint32 Open(const TDBConnParams& params) override;
    std::unique_ptr<TDBDataSet> Query(const QString& sql, const QVariantList& params = {}) override;
    [[nodiscard]] bool ExecSql(const QString& sql, const QVariantList& params = {}) override;
    bool CloseAllDataset() override;
    [[nodiscard]] qint32 BeginTrans() override;
    [[nodiscard]] bool CommitTrans() override;
    [[nodiscard]] bool RollbackTrans() override;
    bool Connected() const { return FConn != nullptr; }

private:
    void Disconnect();

    struct TConnection;
    std::unique_ptr<TConnection> FConn;
    qint32 FTransLevel = 0;
};

// A bounded cache of open databases.
class TDBFactory : public TObject {
public:
    explicit TDBFactory(qint32 maxDBNum) : FMaxDBNum(maxDBNum) {}
    CA_CLASS(TDBFactory, TObject)
    // The database of that path with one more reference, or nullptr when it cannot be opened.
    virtual TDB* OpenDB(const QString& path) = 0;
    qint32 MaxDBNum() const { return FMaxDBNum; }
    int Count() const { return int(FList.size()); }
    TDB* Items(int index) const { return FList.at(size_t(index)).get(); }

protected:
    std::vector<std::unique_ptr<TDB>> FList;
    qint32 FMaxDBNum;
};

class TADOFactory : public TDBFactory {
public:
    using TDBFactory::TDBFactory;
    CA_CLASS(TADOFactory, TDBFactory)
    // When the cache is full, the earliest opened database without references makes room;
    // when every cached database is referenced, the cache grows beyond its capacity.
    TDB* OpenDB(const QString& path) override;
    // User name, password and database password for a database file, deciphered (see the
    // parameter files described at ADOParamIniFile).
    static TDBConnParams ReadConnParams(const QString& path);
};

// Shared parameter file of the Access databases: one section per database type (the file's
// extension without its dot, "default" without extension) with the keys "param1" (user),
// "param2" (password), "param3" (database password), enciphered as DES text. A file beside
// the database with the extension ".ini" (section "default") takes precedence.
QString& ADOParamIniFile();
// Workgroup file of the Access databases.
QString& ADOWorkgroupFile();

// The Access database factory of the whole program: created by start-up (capacity 50) and
// freed at shut-down; empty outside that time.
extern std::unique_ptr<TADOFactory> ADOFactory;
