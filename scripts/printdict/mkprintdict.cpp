// Writes the shipped report-variable dictionary from its plain listing.
#include "PrintDictListing.h"
#include <QFile>
#include <cstdio>

// Exit code 2 means wrong arguments, 1 a failed read, parse or write, and 0 success.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkprintdict <listing> <Print.dict>\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    TDictionary dict;
    QString error;
    // Saving comes only after the whole listing has parsed, so a bad line ends the run before the
    // output is written.
    if (!ReadPrintDictListing(in.readAll(), dict, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(error));
        return 1;
    }
    if (!dict.SaveToFile(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
