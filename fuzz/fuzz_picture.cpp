// Feeds arbitrary bytes to the picture reader (EMF through its SVG rendering, the raster
// formats through Qt's readers). A file either raises the reader's error or gives a picture,
// and a picture written as PNG reads back as the same PNG bytes.
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/geometry/unCaGdipImage.h"
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {
QTemporaryDir* Dir = nullptr;

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    static QTemporaryDir dir;
    Dir = &dir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString in = Dir->filePath("in.emf"), first = Dir->filePath("first.png"), second = Dir->filePath("second.png");
    {
        QFile f(in);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            abort();
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    TCaGdipImage img;
    try {
        img.LoadFromFile(in);
    } catch (const EInvalidGraphic&) {
        return 0;
    }
    if (img.Empty() || img.Width() <= 0 || img.Height() <= 0)
        abort();
    img.SaveToFile(first);
    TCaGdipImage again;
    again.LoadFromFile(first);
    again.SaveToFile(second);
    if (ReadAll(first) != ReadAll(second))
        abort();
    return 0;
}
