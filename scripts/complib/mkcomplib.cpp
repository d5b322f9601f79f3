// Writes the shipped component libraries into the folder given on the command line.
#include "CompLibData.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkcomplib <folder>\n");
        return 2;
    }
    if (!WriteComponentLibraries(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "a component library in %s cannot be written\n", argv[1]);
        return 1;
    }
    return 0;
}
