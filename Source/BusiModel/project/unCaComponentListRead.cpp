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
#include "BusiModel/project/unCaComponentListLayout.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unCaProjectReadThread.h"
#include <QIODevice>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>
#include <algorithm>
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

// The root's start tag, a run of the file's components and the root's end tag, read as one
// document straight from the file's bytes.
class TPieceDevice : public QIODevice {
public:
    TPieceDevice(QByteArrayView AStart, QByteArrayView ABody, QByteArrayView AEnd) : FParts {AStart, ABody, AEnd} { }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* AData, qint64 AMax) override
    {
        qint64 done = 0;
        while (done < AMax && FPart < std::size(FParts)) {
            const QByteArrayView part = FParts[FPart];
            const qint64 take = std::min<qint64>(AMax - done, part.size() - FAt);
            std::memcpy(AData + done, part.data() + FAt, size_t(take));
            done += take;
            FAt += take;
            if (FAt == part.size()) {
                ++FPart;
                FAt = 0;
            }
        }
        return done;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArrayView FParts[3];
    size_t FPart = 0;
    qint64 FAt = 0;
};

struct TPiece {
    explicit TPiece(TCaProject* APrj) : State(APrj) { }
    QByteArrayView Start, Body, End;
    TCaProjectReadThread State;
    std::unique_ptr<TCaComponentList> List;
    bool Failed = false;
    // Whether every index entry the piece made, but its stand-in's, lies under the list.
    bool Inside = false;
    // Its components' IDs, sorted, and whether the project's index held any of them when the
    // piece was read.
    std::vector<quint32> IDs;
    bool Held = false;
};

void ReadPiece(TPiece& APiece, TCaProject* APrj, const QString& APath)
{
    // What a component holds is about four times its bytes on disk.
    GrowReadThreadHeap(APiece.Body.size() * 4);
    TCaProjectReadThreadScope scope(&APiece.State);
    SetThreadOwnsCalcObj(true);
    const auto calc = qScopeGuard([] { SetThreadOwnsCalcObj(false); });
    try {
        APiece.List = std::make_unique<TCaComponentList>();
        APiece.List->SetOwner(APrj);
        APiece.List->SetLoadSavePath(APath);
        // Parsed on this thread: the pieces already keep every core busy.
        TPieceDevice bytes(APiece.Start, APiece.Body, APiece.End);
        bytes.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        SAXReadStream(&bytes, APiece.List.get());
        APiece.Inside = APiece.State.Hash.KeysStartWith(APiece.State.PiecePrefix, APiece.List.get());
    } catch (...) {
        APiece.Failed = true;
    }
}

// The stand-in list goes with whatever it still holds, its index entries leaving its own index.
void DropPiece(TPiece& APiece)
{
    TCaProjectReadThreadScope scope(&APiece.State);
    APiece.List.reset();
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
    // Pieces of about equal bytes, one per core.
    const int threads = std::max(2, QThread::idealThreadCount());
    TCaComponentListLayout layout;
    if (!ScanComponentListLayout(d, size, layout, threads))
        return false;
    std::vector<TCaComponentListLayout::TChild> comps, header;
    for (const TCaComponentListLayout::TChild& child : layout.Children)
        (child.IsComp ? comps : header).push_back(child);
    if (comps.size() < 2)
        return false;

    // The list's ID as its root names it: the prefix of every item a piece may hold.
    static const QRegularExpression listID(QStringLiteral("\\sID=\"(\\d+)\""));
    const QRegularExpressionMatch idMatch = listID.match(QString::fromUtf8(d, layout.RootTagEnd));
    if (!idMatch.hasMatch())
        return false;
    const QString prefix = prj->GetIDPath() + QLatin1Char('\\') + idMatch.captured(1) + QLatin1Char('\\');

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
        piece->Start = rootStart;
        piece->Body = QByteArrayView(d + comps[next].Begin, comps[last].End - comps[next].Begin);
        piece->End = QByteArrayView(rootEnd);
        pieces.push_back(std::move(piece));
        next = last + 1;
    }
    QByteArray head(rootStart.data(), rootStart.size());
    for (const TCaComponentListLayout::TChild& child : header)
        head.append(d + child.Begin, child.End - child.Begin);
    head.append(rootEnd);

    const auto dropAll = [&pieces] {
        for (auto& piece : pieces)
            DropPiece(*piece);
        return false;
    };
    auto* index = Supports<TCaItemIDPathHash>(prj->GetHashObject());
    // The project's index stands still until the pieces are taken: each thread looks its own
    // components up there, only reading it.
    const auto readAndLookUp = [index, &prefix](TPiece& APiece, TCaProject* APrj, const QString& APath) {
        ReadPiece(APiece, APrj, APath);
        if (APiece.Failed || !APiece.List)
            return;
        QString key(prefix.constData(), prefix.size());
        for (const auto& comp : APiece.List->FItems.Items) {
            APiece.IDs.push_back(comp->GetIDValue());
            key.truncate(prefix.size());
            key += QString::number(comp->GetIDValue());
            if (!APiece.Held && index && index->ValueOf(key))
                APiece.Held = true;
        }
        std::sort(APiece.IDs.begin(), APiece.IDs.end());
    };
    {
        std::vector<std::thread> running;
        running.reserve(pieces.size());
        const QString path = GetLoadSavePath();
        try {
            for (auto& piece : pieces)
                running.emplace_back(readAndLookUp, std::ref(*piece), prj, path);
        } catch (const std::system_error&) {
            for (size_t k = running.size(); k < pieces.size(); ++k)
                pieces[k]->Failed = true;   // never started
        }
        for (std::thread& t : running)
            t.join();
    }
    // The pieces read the file's bytes in place.
    read = QByteArray();
    if (mapped)
        file.unmap(const_cast<uchar*>(mapped));
    file.close();
    for (const auto& piece : pieces)
        if (piece->Failed || !piece->List || piece->State.NeedsMainThread || piece->State.MessageWanted)
            return dropAll();

    // Every piece was read as the list that the file's root names; the items entered by a
    // piece lie under it; no two components of different pieces share an ID.
    const QString listPath = prefix.chopped(1);
    if (!index)
        return dropAll();
    std::vector<quint32> ids;
    for (const auto& piece : pieces) {
        if (piece->List->GetIDPath() != listPath || !piece->Inside)
            return dropAll();
        ids.insert(ids.end(), piece->IDs.begin(), piece->IDs.end());
    }
    std::sort(ids.begin(), ids.end());
    if (std::adjacent_find(ids.begin(), ids.end()) != ids.end())
        return dropAll();

    // The list's own elements, then the components.
    const int heldBefore = index->Count();
    const quint64 generation = TCaHashTable::IDPathGeneration();
    try {
        SAXReadBytes(head, this);
    } catch (...) {
        return dropAll();
    }
    if (GetIDPath() != listPath)
        return dropAll();
    // The threads' look-ups stand unless the list's own elements added or removed entries.
    const bool unchanged = index->Count() == heldBefore && TCaHashTable::IDPathGeneration() == generation;
    for (const auto& piece : pieces) {
        if (unchanged && piece->Held)
            return dropAll();
        if (!unchanged)
            for (const auto& comp : piece->List->FItems.Items)
                if (index->ValueOf(prefix + QString::number(comp->GetIDValue())))
                    return dropAll();
    }
    // The index grows once for every piece instead of doubling again along the way.
    qsizetype entries = index->Count();
    for (const auto& piece : pieces)
        entries += piece->State.Hash.Count();
    index->Reserve(entries, QThread::idealThreadCount());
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
        index->Take(piece->State.Hash, piece->List.get());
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
