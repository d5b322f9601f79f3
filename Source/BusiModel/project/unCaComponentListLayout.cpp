#include "BusiModel/project/unCaComponentListLayout.h"
#include "BusiModel/project/unCaProjectReadThread.h"
#include <algorithm>
#include <cstring>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool AllSpace(const char* d, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i)
        if (!IsSpace(d[i]))
            return false;
    return true;
}

bool IsNameStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

const char* Find(const char* d, qsizetype from, qsizetype to, char c)
{
    return from < to ? static_cast<const char*>(std::memchr(d + from, c, size_t(to - from))) : nullptr;
}

qsizetype FindPos(const char* d, qsizetype from, qsizetype to, char c)
{
    const char* at = Find(d, from, to, c);
    return at ? at - d : to;
}

// The index after the '>' of the tag opening at APos; -1 for a tag this split does not take
// (single quotes, no end). Attribute values may hold '>' unescaped.
qsizetype TagEnd(const char* d, qsizetype n, qsizetype APos, bool& ASelfClosing)
{
    qsizetype p = APos + 1;
    const char* gt = Find(d, p, n, '>');
    while (gt) {
        const qsizetype g = gt - d;
        const char* q = Find(d, p, g, '"');
        if (Find(d, p, q ? q - d : g, '\''))
            return -1;
        if (!q) {
            // A '<' inside a tag is no XML; refusing it also makes every '<' of the body a
            // tag's start, so a walk begun at any '<' is in step with the walk from the root.
            if (Find(d, APos + 1, g, '<'))
                return -1;
            ASelfClosing = d[g - 1] == '/';
            return g + 1;
        }
        const char* close = Find(d, q - d + 1, n, '"');
        if (!close)
            return -1;
        p = close - d + 1;
        if (close > gt)
            gt = Find(d, p, n, '>');
    }
    return -1;
}

bool NameIs(const char* d, qsizetype from, qsizetype to, const char* AName)
{
    const qsizetype len = qsizetype(std::strlen(AName));
    return to - from == len && qstrnicmp(d + from, AName, size_t(len)) == 0;
}

qsizetype NameEnd(const char* d, qsizetype from, qsizetype to)
{
    while (from < to && !IsSpace(d[from]) && d[from] != '>' && d[from] != '/')
        ++from;
    return from;
}

enum TTagKind { tkOpen, tkSelfClosing, tkClose, tkBad };
struct TTag {
    TTagKind Kind;
    qsizetype End;
};

// The tag whose '<' is at P. The walk from tag to tag depends on nothing but the bytes, so a
// stretch of the body can be walked without knowing what came before it.
TTag TagAt(const char* d, qsizetype n, qsizetype p)
{
    if (p + 1 >= n)
        return {tkBad, -1};
    const char c = d[p + 1];
    if (c == '/') {
        const char* gt = Find(d, p, n, '>');
        return gt ? TTag {tkClose, gt - d + 1} : TTag {tkBad, -1};
    }
    if (!IsNameStart(c))
        return {tkBad, -1};
    bool selfClosing = false;
    const qsizetype end = TagEnd(d, n, p, selfClosing);
    if (end < 0)
        return {tkBad, -1};
    return {selfClosing ? tkSelfClosing : tkOpen, end};
}

// One stretch [Begin, Limit) of the body: the tags whose '<' lies in it.
struct TChunk {
    qsizetype Begin = 0, Limit = 0;
    // First pass: where its walk starts and where it hands over, the depth it adds, the end
    // of its last tag.
    qsizetype First = 0, Handoff = 0, LastEnd = -1;
    int Delta = 0;
    bool Bad = false;
    // Second pass, with the depth at its start known.
    struct TEvent {
        qsizetype Pos, End;
        TTagKind Kind;   // a child opening, self-closing, or closing
        bool IsComp, IsHeader;
    };
    std::vector<TEvent> Events;
    bool Closed = false, ClosedWell = false;
};

void WalkDepths(const char* d, qsizetype n, TChunk& C)
{
    qsizetype p = C.First;
    while (p < C.Limit) {
        const TTag tag = TagAt(d, n, p);
        if (tag.Kind == tkBad) {
            C.Bad = true;
            return;
        }
        C.Delta += tag.Kind == tkOpen ? 1 : tag.Kind == tkClose ? -1 : 0;
        C.LastEnd = tag.End;
        p = FindPos(d, tag.End, n, '<');
    }
    C.Handoff = p;
}

void WalkChildren(const char* d, qsizetype n, const QByteArray& ARootName, int ADepth, qsizetype APrevEnd, TChunk& C)
{
    qsizetype p = C.First, prevEnd = APrevEnd;
    int depth = ADepth;
    while (p < C.Limit) {
        if (depth == 1 && !AllSpace(d, prevEnd, p)) {
            C.Bad = true;
            return;
        }
        const TTag tag = TagAt(d, n, p);
        if (tag.Kind == tkClose) {
            if (--depth == 0) {
                C.Closed = true;
                C.ClosedWell = NameIs(d, p + 2, NameEnd(d, p + 2, tag.End), ARootName.constData()) && AllSpace(d, tag.End, n);
                return;
            }
            if (depth == 1)
                C.Events.push_back({p, tag.End, tkClose, false, false});
        } else {
            if (depth == 1) {
                const qsizetype e = NameEnd(d, p + 1, tag.End);
                C.Events.push_back({p, tag.End, tag.Kind, NameIs(d, p + 1, e, "COMP"),
                                    NameIs(d, p + 1, e, "SData") || NameIs(d, p + 1, e, "CPTEList")});
            }
            if (tag.Kind == tkOpen)
                ++depth;
        }
        prevEnd = tag.End;
        p = FindPos(d, tag.End, n, '<');
    }
}

template <typename F>
void ForEachChunk(std::vector<TChunk>& AChunks, F AWork)
{
    RunReadParts(int(AChunks.size()), [&AWork, &AChunks](int k) { AWork(AChunks[size_t(k)]); });
}

bool ScanLayout(const char* d, qsizetype n, TCaComponentListLayout& L, int AChunks)
{
    if (n >= 2 && (d[0] == '\0' || d[1] == '\0' || static_cast<unsigned char>(d[0]) >= 0xFE))
        return false;   // UTF-16
    qsizetype p = n >= 3 && std::memcmp(d, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    for (;;) {
        const char* lt = Find(d, p, n, '<');
        if (!lt || !AllSpace(d, p, lt - d) || lt - d + 1 >= n)
            return false;
        p = lt - d;
        if (d[p + 1] != '?')
            break;
        const char* end = static_cast<const char*>(memmem(d + p, size_t(n - p), "?>", 2));
        if (!end)
            return false;
        p = end - d + 2;
    }
    if (!IsNameStart(d[p + 1]))
        return false;
    bool selfClosing = false;
    const qsizetype rootEnd = TagEnd(d, n, p, selfClosing);
    if (rootEnd < 0 || selfClosing)
        return false;
    const qsizetype nameEnd = NameEnd(d, p + 1, rootEnd);
    if (!NameIs(d, p + 1, nameEnd, "COMPLIST"))
        return false;
    L.RootName = QByteArray(d + p + 1, nameEnd - p - 1);
    L.RootTagEnd = rootEnd;

    // The body in stretches of equal bytes; each walk starts at the first '<' of its stretch
    // and must hand over exactly there, else the stretches would not be the one walk.
    const qsizetype body = n - rootEnd;
    const int count = int(std::clamp<qsizetype>(AChunks, 1, std::max<qsizetype>(1, body / 64)));
    std::vector<TChunk> chunks(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        chunks[size_t(k)].Begin = rootEnd + body * k / count;
        chunks[size_t(k)].Limit = rootEnd + body * (k + 1) / count;
    }
    ForEachChunk(chunks, [d, n](TChunk& C) {
        C.First = FindPos(d, C.Begin, n, '<');
        WalkDepths(d, n, C);
    });
    std::vector<int> depthAt(static_cast<size_t>(count));
    std::vector<qsizetype> prevEndAt(static_cast<size_t>(count));
    int depth = 1;
    qsizetype prevEnd = rootEnd;
    for (int k = 0; k < count; ++k) {
        const TChunk& C = chunks[size_t(k)];
        if (C.Bad || (k + 1 < count && C.Handoff != chunks[size_t(k) + 1].First))
            return false;
        depthAt[size_t(k)] = depth;
        prevEndAt[size_t(k)] = prevEnd;
        depth += C.Delta;
        if (C.LastEnd >= 0)
            prevEnd = C.LastEnd;
    }
    ForEachChunk(chunks, [&](TChunk& C) {
        const size_t at = size_t(&C - chunks.data());
        WalkChildren(d, n, L.RootName, depthAt[at], prevEndAt[at], C);
    });

    bool seenComp = false, childIsComp = false;
    qsizetype childBegin = -1;
    for (const TChunk& C : chunks) {
        if (C.Bad)
            return false;
        for (const TChunk::TEvent& ev : C.Events) {
            if (ev.Kind == tkClose) {
                L.Children.push_back({childBegin, ev.End, childIsComp});
                continue;
            }
            childIsComp = ev.IsComp;
            if (!childIsComp && (seenComp || !ev.IsHeader))
                return false;
            seenComp = seenComp || childIsComp;
            childBegin = ev.Pos;
            if (ev.Kind == tkSelfClosing)
                L.Children.push_back({ev.Pos, ev.End, childIsComp});
        }
        if (C.Closed)
            return C.ClosedWell;
    }
    return false;   // the root never closes
}

} // namespace

bool ScanComponentListLayout(const char* AData, qsizetype ASize, TCaComponentListLayout& ALayout, int AChunks)
{
    ALayout = TCaComponentListLayout();
    if (ScanLayout(AData, ASize, ALayout, AChunks))
        return true;
    ALayout = TCaComponentListLayout();
    return false;
}
