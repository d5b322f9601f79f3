#pragma once
// Writes a minimal Access (Jet 4) database file with one table, enough for the Access
// reader to list the table and read its rows. No tool on this platform writes such files.
#include <QList>
#include <QString>
#include <QVariant>

enum TMdbTestColType : quint8 { mctLong = 0x04, mctDouble = 0x07, mctText = 0x0A, mctOle = 0x0B };

struct TMdbTestColumn {
    QString Name;
    TMdbTestColType Type;
};

struct TMdbTestTable {
    QString Name;
    QList<TMdbTestColumn> Columns;
    QList<QVariantList> Rows; // a null QVariant is a null field
};

QByteArray BuildMdbFile(const TMdbTestTable& table);
// Writes the file; false when it cannot be written.
bool WriteMdbFile(const QString& path, const TMdbTestTable& table);
