#include "BusiModel/foundation/db/unADODB.h"
#include "BusiModel/foundation/crypto/unEnCryption.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <mdbsql.h>

qint32 TDB::Release()
{
    if (FRef <= 0)
        throw EAssertionFailed(QStringLiteral("TDB.Open和TDB.Close不匹配，请检查代码。"));
    return --FRef;
}

// --- Parameter files -----------------------------------------------------------------

static QString& ModulePath(const char* fileName)
{
    // Until start-up names its own files, they lie beside the program.
    static QString paths[2];
    QString& p = paths[qstrcmp(fileName, "DVO2003DB.ini") == 0 ? 0 : 1];
    if (p.isEmpty())
        p = IncludeTrailingPathDelimiter(QCoreApplication::applicationDirPath()) + QString::fromLatin1(fileName);
    return p;
}

std::unique_ptr<TADOFactory> ADOFactory;

QString& ADOParamIniFile() { return ModulePath("DVO2003DB.ini"); }
QString& ADOWorkgroupFile() { return ModulePath("DVO2003.mdw"); }

namespace {

struct TIniEntry {
    QString Section, Key, Value;
};

// Windows ini syntax: "[section]" lines and "key=value" lines; names ignore ASCII case,
// blanks around names and values are dropped, ";" starts a comment line.
QList<TIniEntry> ReadIniFile(const QString& fileName)
{
    QList<TIniEntry> entries;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return entries;
    QString section;
    const QStringList lines = AnsiToString(f.readAll()).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            entries.append({section, line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
    return entries;
}

bool FindIniValue(const QList<TIniEntry>& entries, const QString& section, const QString& key, QString& value)
{
    for (const TIniEntry& e : entries)
        if (SameText(e.Section, section) && SameText(e.Key, key)) {
            value = e.Value;
            return true;
        }
    return false;
}

} // namespace

TDBConnParams TADOFactory::ReadConnParams(const QString& path)
{
    static const QString Default = QStringLiteral("default");
    QString raw[3];
    const QString ownFile = ChangeFileExt(path, QStringLiteral(".ini"));
    if (QFileInfo::exists(ownFile)) {
        const QList<TIniEntry> ini = ReadIniFile(ownFile);
        for (int k = 0; k < 3; ++k)
            FindIniValue(ini, Default, QStringLiteral("param%1").arg(k + 1), raw[k]);
    } else if (QFileInfo::exists(ADOParamIniFile())) {
        const QList<TIniEntry> ini = ReadIniFile(ADOParamIniFile());
        QString section = ExtractFileExt(path).mid(1);
        if (section.isEmpty())
            section = Default;
        for (int k = 0; k < 3; ++k) {
            const QString key = QStringLiteral("param%1").arg(k + 1);
            if (!FindIniValue(ini, section, key, raw[k]) || raw[k].isEmpty())
                FindIniValue(ini, Default, key, raw[k]);
        }
    }
    TEnCryption& cipher = GlobalEnCryption();
    TDBConnParams p;
    p.DataSource = path;
    p.UserID = AnsiToString(cipher.desDecrypt(raw[0]));
    p.Password = AnsiToString(cipher.desDecrypt(raw[1]));
    p.DatabasePassword = AnsiToString(cipher.desDecrypt(raw[2]));
    p.SystemDatabase = ADOWorkgroupFile();
    return p;
}

// --- Connection ------------------------------------------------------------------------

struct TADODB::TConnection {
    MdbSQL* Sql = nullptr;
    ~TConnection()
    {
        if (Sql)
            mdb_sql_exit(Sql); // closes the file and frees Sql
    }
};

TADODB::TADODB(const QString& id) : TDB(id) {}

TADODB::~TADODB()
{
    CloseAllDataset();
    Disconnect();
}

void TADODB::Disconnect()
{
    FConn.reset();
    FTransLevel = 0;
}

qint32 TADODB::Open(const TDBConnParams& params)
{
    Disconnect();
    // The file is opened directly (the reader's own open would expand shell words in the
    // path). User, password and workgroup file have no meaning to the reader: it has no
    // user-level security and reads files with a database password as they are.
    const QString path = QFileInfo(NormalizePathSeparators(params.DataSource)).absoluteFilePath();
    if (!QFileInfo(path).isFile()) {
        ReportError(QStringLiteral("ADO连接失败:"), QStringLiteral("找不到数据库文件 ") + params.DataSource);
        return 1;
    }
    MdbHandle* mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (mdb && !mdb_read_catalog(mdb, MDB_TABLE)) {
        mdb_close(mdb);
        mdb = nullptr;
    }
    if (!mdb) {
        ReportError(QStringLiteral("ADO连接失败:"), QStringLiteral("不是可读取的Access数据库文件 ") + params.DataSource);
        return 1;
    }
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_boolean_fmt_numbers(mdb);
    auto conn = std::make_unique<TConnection>();
    conn->Sql = mdb_sql_init();
    conn->Sql->mdb = mdb;
    FConn = std::move(conn);
    return 0;
}

namespace {

bool IsSelect(const QString& sql)
{
    const QString s = sql.trimmed();
    return s.size() > 6 && SameText(s.left(6), QStringLiteral("SELECT")) && !s.at(6).isLetterOrNumber();
}

// The reader takes no parameters: each value becomes a literal that cannot leave its place
// in the statement, or the statement is refused. Text may not hold a quote (the reader has
// no escape for it) nor control characters, and is limited to what the reader compares.
bool ParamLiteral(const QVariant& v, QString& literal, QString& error)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        literal = v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        return true;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        literal = v.toString();
        return true;
    case QMetaType::Double: case QMetaType::Float: {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            break;
        literal = FloatToStr(d);
        return true;
    }
    case QMetaType::QString: {
        const QString s = v.toString();
        const bool clean = std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() >= 0x20 && c != QLatin1Char('\''); });
        if (!clean || s.toUtf8().size() > 250) {
            error = QStringLiteral("参数值不能含有单引号或控制字符，且不能超过250字节: ") + s;
            return false;
        }
        literal = QLatin1Char('\'') + s + QLatin1Char('\'');
        return true;
    }
    default:
        break;
    }
    error = QStringLiteral("不支持的参数值: ") + v.toString();
    return false;
}

bool BindParams(const QString& sql, const QVariantList& params, QString& out, QString& error)
{
    out.clear();
    qsizetype next = 0;
    QChar close;
    for (QChar c : sql) {
        if (!close.isNull()) {
            if (c == close)
                close = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            close = c;
        } else if (c == QLatin1Char('[')) {
            close = QLatin1Char(']');
        } else if (c == QLatin1Char('?')) {
            if (next >= params.size()) {
                error = QStringLiteral("参数个数少于语句中的参数位置");
                return false;
            }
            QString literal;
            if (!ParamLiteral(params[next++], literal, error))
                return false;
            out += literal;
            continue;
        }
        out += c;
    }
    if (next != params.size()) {
        error = QStringLiteral("参数个数多于语句中的参数位置");
        return false;
    }
    return true;
}

QVariant FieldValue(int colType, const char* text)
{
    const QString s = QString::fromUtf8(text);
    switch (colType) {
    case MDB_BOOL:
        return s.isEmpty() ? QVariant() : QVariant(s != QLatin1String("0"));
    case MDB_BYTE: case MDB_INT: case MDB_LONGINT: {
        qint64 i = 0;
        return TryStrToInt64(s, i) ? QVariant(i) : QVariant();
    }
    case MDB_MONEY: case MDB_FLOAT: case MDB_DOUBLE: case MDB_NUMERIC: {
        double d = 0;
        if (TryStrToFloat(s, d) || TryStrToFloat(QString(s).replace(QLatin1Char(','), QLatin1Char('.')), d))
            return d;
        return QVariant();
    }
    case MDB_DATETIME:
        return s.isEmpty() ? QVariant() : QVariant(s);
    default:
        return s;
    }
}

} // namespace

std::unique_ptr<TDBDataSet> TADODB::Query(const QString& sql, const QVariantList& params)
{
    static const QString Prefix = QStringLiteral("数据库查询失败失败:");
    if (!FConn) {
        ReportError(Prefix, QStringLiteral("数据库未连接"));
        return nullptr;
    }
    if (!IsSelect(sql)) {
        ReportError(Prefix, QStringLiteral("Access数据库只能执行SELECT查询"));
        return nullptr;
    }
    QString text, error;
    if (!BindParams(sql, params, text, error)) {
        ReportError(Prefix, error);
        return nullptr;
    }
    MdbSQL* s = FConn->Sql;
    const QByteArray utf8 = text.toUtf8();
    if (!mdb_sql_run_query(s, utf8.constData()) || mdb_sql_has_error(s) || !s->cur_table) {
        error = QString::fromUtf8(mdb_sql_last_error(s)).trimmed();
        mdb_sql_reset(s);
        ReportError(Prefix, error.isEmpty() ? QStringLiteral("无法执行查询 ") + sql : error);
        return nullptr;
    }
    QStringList names;
    QList<int> types;
    for (guint j = 0; j < s->num_columns; ++j) {
        const auto* col = static_cast<const MdbSQLColumn*>(g_ptr_array_index(s->columns, j));
        names.append(QString::fromUtf8(col->name));
        int type = MDB_LONGINT; // a computed column (count)
        for (guint k = 0; k < s->cur_table->columns->len; ++k) {
            const auto* tc = static_cast<const MdbColumn*>(g_ptr_array_index(s->cur_table->columns, k));
            if (g_ascii_strcasecmp(tc->name, col->name) == 0) {
                type = tc->col_type;
                break;
            }
        }
        types.append(type);
    }
    QList<QVariantList> rows;
    while (mdb_sql_fetch_row(s, s->cur_table)) {
        QVariantList row;
        row.reserve(names.size());
        for (guint j = 0; j < s->num_columns; ++j)
            row.append(FieldValue(types[int(j)], static_cast<const char*>(g_ptr_array_index(s->bound_values, j))));
        rows.append(std::move(row));
    }
    // The reader's reset leaves the condition tree of a finished query allocated.
    if (s->cur_table->sarg_tree) {
        mdb_sql_free_tree(s->cur_table->sarg_tree);
        s->cur_table->sarg_tree = nullptr;
    }
    mdb_sql_reset(s);
    auto ds = std::make_unique<TDBDataSet>(std::move(names), std::move(rows));
    Attach(ds.get());
    return ds;
}

bool TADODB::ExecSql(const QString& sql, const QVariantList&)
{
    ReportError(QStringLiteral("无法执行sql语句:") + sql + QLatin1Char('\r'), QStringLiteral("Access数据库只能读取，不能执行写入语句"));
    return false;
}

bool TADODB::CloseAllDataset()
{
    CloseAttached();
    return true;
}

qint32 TADODB::BeginTrans()
{
    if (!FConn) {
        ReportError(QStringLiteral("无法开始事务处理："), QStringLiteral("数据库未连接"));
        return -1;
    }
    return ++FTransLevel;
}

bool TADODB::CommitTrans()
{
    if (FTransLevel <= 0) {
        ReportError(QStringLiteral("无法提交事务处理:"), QStringLiteral("没有活动的事务"));
        return false;
    }
    --FTransLevel;
    return true;
}

bool TADODB::RollbackTrans()
{
    if (FTransLevel <= 0) {
        ReportError(QStringLiteral("无法撤销事务处理:"), QStringLiteral("没有活动的事务"));
        return false;
    }
    --FTransLevel;
    return true;
}

// --- Factory ---------------------------------------------------------------------------

TDB* TADOFactory::OpenDB(const QString& path)
{
    for (const std::unique_ptr<TDB>& db : FList)
        if (SameText(db->ID(), path)) {
            db->AddRef();
            return db.get();
        }
    if (qint64(FList.size()) >= FMaxDBNum) {
        const auto unused = std::find_if(FList.begin(), FList.end(), [](const std::unique_ptr<TDB>& db) { return db->RefCount() == 0; });
        if (unused != FList.end())
            FList.erase(unused);
    }
    auto db = std::make_unique<TADODB>(path);
    if (db->Open(ReadConnParams(path)) != 0)
        return nullptr;
    db->AddRef();
    FList.push_back(std::move(db));
    return FList.back().get();
}
