// Writes the sample bill and quota libraries the program ships into "<folder>/清单定额库/".
#include "QDDELibDb.h"
#include <QCoreApplication>
#include <cstdio>

// Built with the sanitizers, the leak checker would fail the run for what the Firebird client
// keeps until the process ends.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfbclient\n"
           "leak:libEngine12\n"
           "leak:libtommath\n"
           "leak:iconv_open\n"
           "leak:__gconv_lookup_cache\n";
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkqddelibs <data folder>\n");
        return 2;
    }
    const QString error = WriteSampleQDDELibs(QString::fromLocal8Bit(argv[1]));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
