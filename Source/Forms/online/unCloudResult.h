#pragma once
// "JsonResult.txt": the answer of a cloud listing or search, as the cloud-storage library
// leaves it in the program's per-user folder. One line: {"res":[…]}, each element an object
// with the members "isFolder", "path", "name", "id", "modifyDate" and "size" (those the server
// gave; other members are dropped).
#include <QByteArray>
#include <QJsonArray>
#include <QString>

inline const QString CloudResultFileName = QStringLiteral("JsonResult.txt");
// Deeper nesting than any answer needs is refused before it is parsed.
inline constexpr int CloudResultMaxDepth = 8;

// The elements of an answer (the server's reply or the file), reduced to the members above.
// Raises ECaException with a clear message on damaged input, deep nesting included.
QJsonArray ReadCloudResult(const QByteArray& AText);
// The file's text: one line, ended by a line feed.
QByteArray WriteCloudResult(const QJsonArray& AElements);
// The file in the per-user folder (QStandardPaths' AppDataLocation, as start-up finds it).
QString CloudResultFilePath();
// Writes the file through a temporary file and a rename; false when it could not be written.
bool SaveCloudResult(const QJsonArray& AElements);
