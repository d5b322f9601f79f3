#pragma once
// Digests of whole files, read a large block at a time.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QList>

// The SHA-1 of the file in lower-case hexadecimal and its size; empty (size -1) when the file
// cannot be read.
QByteArray FileSha1Hex(const QString& AFile, qint64& ASize);

struct TFileSha1 {
    QByteArray Hex;
    qint64 Size = -1;
};
// FileSha1Hex of every file, in the order given, the files read on up to AThreads threads at once.
QList<TFileSha1> FileSha1HexAll(const QStringList& AFiles, int AThreads);
