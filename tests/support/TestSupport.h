#pragma once
#include <QString>
#include <QTemporaryDir>

namespace testsupport {
// Folder of the repository's shipped data (data/).
QString DataDir();
// Folder of the small committed fixtures (tests/fixtures/).
QString FixtureDir();
QByteArray ReadFileBytes(const QString& path);
void WriteFileBytes(const QString& path, const QByteArray& bytes);
}
