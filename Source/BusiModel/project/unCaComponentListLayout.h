#pragma once
// Where a component-list file's top-level elements lie, found by a byte scan that needs no
// parse: the root's start tag and each child's bytes. The scan takes only the plain layout a
// save writes (a prolog, the root, its SData/CPTEList children before its COMP children, white
// space between them); anything else is left to a full parse.
#include <QByteArray>
#include <vector>

struct TCaComponentListLayout {
    qsizetype RootTagEnd = -1;
    QByteArray RootName;
    struct TChild {
        qsizetype Begin, End;
        bool IsComp;
        bool operator==(const TChild&) const = default;
    };
    std::vector<TChild> Children;
};

// False for anything but the plain layout. The body is walked in AChunks stretches at once
// (one thread each); every chunk count gives the same answer.
bool ScanComponentListLayout(const char* AData, qsizetype ASize, TCaComponentListLayout& ALayout, int AChunks);
