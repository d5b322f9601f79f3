#pragma once
#include <QMap>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {
// Folder of the repository's shipped data (data/).
QString DataDir();
// Folder of the small committed fixtures (tests/fixtures/).
QString FixtureDir();
QByteArray ReadFileBytes(const QString& path);
void WriteFileBytes(const QString& path, const QByteArray& bytes);
// Every file and folder under root (hidden ones too): relative path -> bytes; folders end
// with "/" and map to empty bytes.
QMap<QString, QByteArray> TreeOf(const QString& root);
}
