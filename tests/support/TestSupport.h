#pragma once
#include <QMap>
#include <QString>
#include <QTemporaryDir>

class QWidget;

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
// The files of a saved project folder by path inside it, the backups (".bak") aside; the
// working-time attribute (COSTT, seconds between opening and saving) is taken out.
QMap<QString, QByteArray> SavedProjectFiles(const QString& AFolder);

// Shows the widget, lets it lay itself out and saves it as a PNG named AName in
// CA_SCREENSHOT_DIR or ./screenshots; the path, empty when it could not be saved.
QString SaveWidgetScreenshot(QWidget& AWidget, const QString& AName);
}

#include <QStringList>
#include <ostream>
// Readable failure messages for Qt texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '{';
    for (qsizetype i = 0; i < l.size(); ++i)
        *os << (i ? ", \"" : "\"") << l[i].toStdString() << '"';
    *os << '}';
}
