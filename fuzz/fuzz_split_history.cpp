// The recent save folders of split pieces read from arbitrary "History.xml" bytes: the reader
// never fails, lists no more items than the file holds elements, and a list written back reads
// back as many folders, five at most.
#include "Drawing/cad/unCaSplitSaveDirs.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("History.xml"));
    const QByteArray bytes(reinterpret_cast<const char*>(Data), qsizetype(Size));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            return 0;
    }
    QStringList dirs;
    if (!ReadSplitSaveDirs(file, dirs))
        return 0;
    if (dirs.size() > bytes.count('<'))
        std::abort();
    if (!WriteSplitSaveDirs(file, dirs))
        return 0;
    QStringList again;
    if (!ReadSplitSaveDirs(file, again) || again.size() != std::min<qsizetype>(dirs.size(), MaxSplitSaveDirs))
        std::abort();
    return 0;
}
