#include "FirebirdTestDb.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include <QFile>
#include <ibase.h>

static QString StatusText(const ISC_STATUS* status)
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

QString CreateFirebirdDatabase(const QString& path)
{
    PrepareEmbeddedFirebird();
    QByteArray file = QFile::encodeName(path);
    file.replace("'", "''");
    const QByteArray sql = "CREATE DATABASE '" + file + "' USER 'SYSDBA' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8";
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), SQL_DIALECT_V6, nullptr))
        return StatusText(status);
    if (isc_detach_database(status, &db))
        return StatusText(status);
    return QString();
}
