// Feeds arbitrary bytes to the registry as the ini file of a root key. Whatever reads, each
// value written back must read as written, and writing it again must leave the file's bytes
// as they are.
#include "Platform/unRegistry.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static int argc = 1;
    static char name[] = "fuzz_registry";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    QString file;
    {
        platform::TRegistry reg(platform::HKEY_CLASSES_ROOT);
        file = reg.FileName();
    }
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return 0;
        out.write(reinterpret_cast<const char*>(Data), qint64(Size));
    }
    const QString value = QString::fromUtf8(reinterpret_cast<const char*>(Data), qsizetype(std::min<size_t>(Size, 64)));
    {
        platform::TRegistry reg(platform::HKEY_CLASSES_ROOT);
        (void)reg.KeyExists(QStringLiteral(".caf"));
        if (!reg.OpenKey(QStringLiteral("QRTEFILE\\shell\\open\\command"), true))
            std::abort();
        reg.WriteString(QString(), value);
        if (reg.ReadString(QString()) != value)
            std::abort();
    }
    QFile first(file);
    if (!first.open(QIODevice::ReadOnly))
        std::abort();
    const QByteArray bytes = first.readAll();
    first.close();
    {
        platform::TRegistry reg(platform::HKEY_CLASSES_ROOT);
        if (!reg.OpenKey(QStringLiteral("QRTEFILE\\shell\\open\\command"), false))
            std::abort();
        reg.WriteString(QString(), reg.ReadString(QString()));
    }
    QFile second(file);
    if (!second.open(QIODevice::ReadOnly) || second.readAll() != bytes)
        std::abort();
    return 0;
}
