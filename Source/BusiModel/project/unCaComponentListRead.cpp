// A large component-list file is read in pieces: the file is split at its top-level
// components, each piece (the root's start tag, a run of components, the root's end tag) is
// read on its own thread into a stand-in list under the project, and on the caller's thread
// the list reads its own elements, takes the components in file order and enters their
// index entries in the order they were made. Anything a piece cannot do alone, or any doubt
// about the file's layout, leaves the list untouched and the file is read whole, as before.
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/expressions/unThreadCalcObj.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unCaProjectReadThread.h"
#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QThread>
#include <atomic>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace {

std::atomic<qsizetype> PiecesFrom {4 << 20};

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

struct TListLayout {
    qsizetype RootTagEnd = -1;
    QByteArray RootName;
    struct TChild {
        qsizetype Begin, End;
        bool IsComp;
    };
    std::vector<TChild> Children;
};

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

// The root and its children as the one-thread read meets them; false for anything else
// (comments, instructions or character data among the children, other elements, text after
// the root), which is left to that read.
bool ScanLayout(const char* d, qsizetype n, TListLayout& L)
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
    int depth = 1;
    qsizetype childBegin = -1;
    bool childIsComp = false;
    bool seenComp = false;
    qsizetype gapFrom = rootEnd;   // character data between the root's children
    p = rootEnd;
    for (;;) {
        const char* lt = Find(d, p, n, '<');
        if (!lt || lt - d + 1 >= n)
            return false;
        if (depth == 1 && !AllSpace(d, gapFrom, lt - d))
            return false;
        p = lt - d;
        const char c = d[p + 1];
        if (c == '/') {
            const char* gt = Find(d, p, n, '>');
            if (!gt)
                return false;
            const qsizetype end = gt - d + 1;
            if (--depth == 0) {
                if (!NameIs(d, p + 2, NameEnd(d, p + 2, end), L.RootName.constData()))
                    return false;
                return AllSpace(d, end, n);
            }
            if (depth == 1) {
                L.Children.push_back({childBegin, end, childIsComp});
                gapFrom = end;
            }
            p = end;
            continue;
        }
        if (!IsNameStart(c))
            return false;
        selfClosing = false;
        const qsizetype end = TagEnd(d, n, p, selfClosing);
        if (end < 0)
            return false;
        if (depth == 1) {
            const qsizetype e = NameEnd(d, p + 1, end);
            childIsComp = NameIs(d, p + 1, e, "COMP");
            if (!childIsComp && (seenComp || !(NameIs(d, p + 1, e, "SData") || NameIs(d, p + 1, e, "CPTEList"))))
                return false;
            seenComp = seenComp || childIsComp;
            childBegin = p;
            if (selfClosing) {
                L.Children.push_back({p, end, childIsComp});
                gapFrom = end;
            }
        }
        if (!selfClosing)
            ++depth;
        p = end;
    }
}

struct TPiece {
    explicit TPiece(TCaProject* APrj) : State(APrj) { }
    QByteArray Bytes;
    TCaProjectReadThread State;
    std::unique_ptr<TCaComponentList> List;
    bool Failed = false;
};

void ReadPiece(TPiece& APiece, TCaProject* APrj, const QString& APath)
{
    TCaProjectReadThreadScope scope(&APiece.State);
    SetThreadOwnsCalcObj(true);
    const auto calc = qScopeGuard([] { SetThreadOwnsCalcObj(false); });
    try {
        APiece.List = std::make_unique<TCaComponentList>();
        APiece.List->SetOwner(APrj);
        APiece.List->SetLoadSavePath(APath);
        // Parsed on this thread: the pieces already keep every core busy.
        QBuffer bytes(&APiece.Bytes);
        bytes.open(QIODevice::ReadOnly);
        SAXReadStream(&bytes, APiece.List.get());
    } catch (...) {
        APiece.Failed = true;
    }
    APiece.Bytes = QByteArray();
}

// The stand-in list goes with whatever it still holds, its index entries leaving its own index.
void DropPiece(TPiece& APiece)
{
    TCaProjectReadThreadScope scope(&APiece.State);
    APiece.List.reset();
}

bool IsLive(const TPiece& APiece, const TCaReadIDPathHash::TEntry& AEntry)
{
    return AEntry.Value != APiece.List.get() && APiece.State.Hash.ValueOf(AEntry.Key) == AEntry.Value;
}

} // namespace

qsizetype SetComponentListPiecesFrom(qsizetype ABytes) { return PiecesFrom.exchange(ABytes, std::memory_order_relaxed); }

bool TCaComponentList::LoadInPieces(const QString& AFileName)
{
    auto* prj = dynamic_cast<TCaProject*>(GetOwner());
    // Older files number their items into the generator as they are read, and a list being
    // read elsewhere (pasting, merging) has no loading project to stand in for.
    if (!prj || prj->GetPrjStatus() != psLoading || TCaProjectReadThread::Of(prj) ||
        CompareVersionText(prj->GetFileVer(), QStringLiteral("1.00.0022")) < 0)
        return false;
    QFile file(AFileName);
    const qsizetype from = PiecesFrom.load(std::memory_order_relaxed);
    if (!file.open(QIODevice::ReadOnly) || file.isSequential() || file.size() < from || file.size() == 0)
        return false;
    const qsizetype size = file.size();
    const uchar* mapped = file.map(0, size);
    QByteArray read;
    if (!mapped) {
        read = file.readAll();
        if (read.size() != size)
            return false;
    }
    const char* d = mapped ? reinterpret_cast<const char*>(mapped) : read.constData();
    TListLayout layout;
    if (!ScanLayout(d, size, layout))
        return false;
    std::vector<TListLayout::TChild> comps, header;
    for (const TListLayout::TChild& child : layout.Children)
        (child.IsComp ? comps : header).push_back(child);
    if (comps.size() < 2)
        return false;

    // The list's ID as its root names it: the prefix of every item a piece may hold.
    static const QRegularExpression listID(QStringLiteral("\\sID=\"(\\d+)\""));
    const QRegularExpressionMatch idMatch = listID.match(QString::fromUtf8(d, layout.RootTagEnd));
    if (!idMatch.hasMatch())
        return false;
    const QString prefix = prj->GetIDPath() + QLatin1Char('\\') + idMatch.captured(1) + QLatin1Char('\\');

    // Pieces of about equal bytes, one per core.
    const int threads = std::max(2, QThread::idealThreadCount());
    const size_t count = std::min(comps.size(), size_t(threads));
    const QByteArray rootEnd = "</" + layout.RootName + '>';
    const QByteArrayView rootStart(d, layout.RootTagEnd);
    std::vector<std::unique_ptr<TPiece>> pieces;
    const qsizetype compBytes = comps.back().End - comps.front().Begin;
    size_t next = 0;
    for (size_t k = 0; k < count && next < comps.size(); ++k) {
        const qsizetype goal = comps.front().Begin + compBytes * qsizetype(k + 1) / qsizetype(count);
        size_t last = next;
        while (last + 1 < comps.size() && (comps[last].End < goal || k + 1 == count))
            ++last;
        auto piece = std::make_unique<TPiece>(prj);
        piece->State.PiecePrefix = prefix;
        const QByteArrayView body(d + comps[next].Begin, comps[last].End - comps[next].Begin);
        piece->Bytes.reserve(rootStart.size() + body.size() + rootEnd.size());
        piece->Bytes.append(rootStart).append(body).append(rootEnd);
        pieces.push_back(std::move(piece));
        next = last + 1;
    }
    QByteArray head(rootStart.data(), rootStart.size());
    for (const TListLayout::TChild& child : header)
        head.append(d + child.Begin, child.End - child.Begin);
    head.append(rootEnd);
    read = QByteArray();
    if (mapped)
        file.unmap(const_cast<uchar*>(mapped));
    file.close();

    const auto dropAll = [&pieces] {
        for (auto& piece : pieces)
            DropPiece(*piece);
        return false;
    };
    {
        std::vector<std::thread> running;
        running.reserve(pieces.size());
        const QString path = GetLoadSavePath();
        try {
            for (auto& piece : pieces)
                running.emplace_back(ReadPiece, std::ref(*piece), prj, path);
        } catch (const std::system_error&) {
            for (size_t k = running.size(); k < pieces.size(); ++k)
                pieces[k]->Failed = true;   // never started
        }
        for (std::thread& t : running)
            t.join();
    }
    for (const auto& piece : pieces)
        if (piece->Failed || !piece->List || piece->State.NeedsMainThread || piece->State.MessageWanted)
            return dropAll();

    // Every piece was read as the list that the file's root names; the items entered by a
    // piece lie under it; no two components of different pieces share an ID.
    const QString listPath = prefix.chopped(1);
    QSet<quint32> ids;
    for (const auto& piece : pieces) {
        if (piece->List->GetIDPath() != listPath)
            return dropAll();
        for (const auto& comp : piece->List->FItems.Items)
            if (ids.contains(comp->GetIDValue()))
                return dropAll();
            else
                ids.insert(comp->GetIDValue());
        for (const TCaReadIDPathHash::TEntry& entry : piece->State.Hash.Log)
            if (IsLive(*piece, entry) && !entry.Key.startsWith(prefix))
                return dropAll();
    }

    // The list's own elements, then the components.
    try {
        SAXReadBytes(head, this);
    } catch (...) {
        return dropAll();
    }
    auto* index = Supports<TCaItemIDPathHash>(prj->GetHashObject());
    if (!index || GetIDPath() != listPath)
        return dropAll();
    for (const auto& piece : pieces)
        for (const auto& comp : piece->List->FItems.Items)
            if (index->ValueOf(prefix + QString::number(comp->GetIDValue())))
                return dropAll();
    // The owner alone moves: SetOwner would number the component anew and index it again.
    TObject* TCaBaseItem::*const owner = &TCaComponentList::FOwner;
    for (auto& piece : pieces) {
        for (auto& comp : piece->List->FItems.Items) {
            if (OnBeforeReadComponent)
                OnBeforeReadComponent(this, 0);
            comp.get()->*owner = this;
            FItems.Items.push_back(std::move(comp));
            if (OnAfterReadComponent)
                OnAfterReadComponent(this, 0);
        }
        piece->List->FItems.Items.clear();
        for (const TCaReadIDPathHash::TEntry& entry : piece->State.Hash.Log)
            if (IsLive(*piece, entry))
                index->Add(QStringView(entry.Key), entry.Value, entry.Kind);
        if (piece->State.DirtyWanted)
            prj->SetDirty(true);
        DropPiece(*piece);
    }
#ifdef __GLIBC__
    // The pieces' threads leave their freed scratch in arenas of their own.
    malloc_trim(0);
#endif
    return true;
}
