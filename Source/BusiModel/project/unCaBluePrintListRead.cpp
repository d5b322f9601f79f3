// The pages of a large project are read beside each other: when the list file's root starts,
// the page files it names are read on threads, each into a page of its own under the list but
// not yet in it, whatever the read would change in the project kept by its thread (index
// entries in the order they were made). At each reference the list then takes the page read
// ahead, exactly where the one-thread read would have read it, and enters its index entries.
// A page that failed, or met anything its thread cannot do alone (a new ID, a message, a
// look-up that could lie in another page), is dropped and read there as before, so its errors
// and messages are the one-thread read's.
#include "BusiModel/project/unCaBluePrintListRead.h"
#include "BusiModel/expressions/unThreadCalcObj.h"
#include "BusiModel/foundation/unCaHashTable.h"
#include "BusiModel/foundation/unCaStorage.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QThread>
#include <atomic>
#include <system_error>
#include <thread>

namespace {

std::atomic<qsizetype> PagesFrom {4 << 20};

} // namespace

qsizetype SetBluePrintPagesInParallelFrom(qsizetype ABytes) { return PagesFrom.exchange(ABytes, std::memory_order_relaxed); }

void TCaBluePrintList::PreReadPages()
{
    DropPreRead();
    FPagesReadAhead = 0;
    auto* prj = dynamic_cast<TCaProject*>(GetProject());
    // Older files number their items into the generator as they are read.
    if (FReadingFile.isEmpty() || !prj || prj->GetPrjStatus() != psLoading || TCaProjectReadThread::Current() ||
        CompareVersionText(prj->GetFileVer(), QStringLiteral("1.00.0022")) < 0)
        return;
    QFile list(FReadingFile);
    if (!list.open(QIODevice::ReadOnly) || list.size() > (64 << 20))
        return;
    static const QRegularExpression reference(QStringLiteral("<BluePrint\\s+GUID=\"([^\"&<]*)\"\\s*/>"));
    QSet<QString> seen;
    std::vector<std::unique_ptr<TPreRead>> pages;
    qint64 bytes = 0;
    auto it = reference.globalMatch(QString::fromUtf8(list.readAll()));
    while (it.hasNext()) {
        const QString guid = it.next().captured(1);
        if (!IsPlainStorageName(guid))
            continue;
        const QString file = FLoadSavePath + guid + QStringLiteral(".xml");
        const QFileInfo info(file);
        // A page named twice is read twice, one after the other.
        if (seen.contains(file))
            return;
        seen.insert(file);
        if (!info.isFile())
            continue;
        auto page = std::make_unique<TPreRead>(prj);
        page->File = file;
        page->Bytes = info.size();
        bytes += info.size();
        pages.push_back(std::move(page));
    }
    if (pages.size() < 2 || bytes < PagesFrom.load(std::memory_order_relaxed))
        return;
    // Made here in file order, as the references would make them. Every page's path lies
    // below the list, where a missed look-up may be an item of another page.
    const QString prefix = GetIDPath() + QLatin1Char('\\');
    for (auto& page : pages) {
        page->Page = std::make_unique<TCaBluePrint>();
        page->Page->SetOwner(this);
        page->State.PiecePrefix = prefix;
    }
    // The largest first, so that the last to finish is a small one.
    std::vector<TPreRead*> order;
    for (auto& page : pages)
        order.push_back(page.get());
    std::stable_sort(order.begin(), order.end(), [](const TPreRead* a, const TPreRead* b) { return a->Bytes > b->Bytes; });
    std::atomic<size_t> next {0};
    const auto work = [&order, &next] {
        for (size_t k; (k = next.fetch_add(1)) < order.size();) {
            TPreRead& page = *order[k];
            GrowReadThreadHeap(page.Bytes * 4);
            TCaProjectReadThreadScope scope(&page.State);
            SetThreadOwnsCalcObj(true);
            const auto calc = qScopeGuard([] { SetThreadOwnsCalcObj(false); });
            try {
                page.Result = page.Page->LoadFromFile(page.File);
                page.Inside = page.State.Hash.KeysStartWith(page.State.PiecePrefix, nullptr);
            } catch (...) {
                page.Failed = true;
            }
        }
    };
    const size_t threads = std::min(order.size(), size_t(std::max(2, QThread::idealThreadCount())));
    std::vector<std::thread> running;
    running.reserve(threads);
    try {
        for (size_t k = 0; k < threads; ++k)
            running.emplace_back(work);
    } catch (const std::system_error&) {
        if (running.empty())
            work();
    }
    for (std::thread& t : running)
        t.join();
    // The project's index grows once for all the pages it is about to take.
    if (auto* index = Supports<TCaItemIDPathHash>(prj->GetHashObject())) {
        qsizetype entries = index->Count();
        for (const auto& page : pages)
            entries += page->State.Hash.Count();
        index->Reserve(entries, QThread::idealThreadCount());
    }
    FPreRead = std::move(pages);
}

TCaBluePrint* TCaBluePrintList::AdoptPreRead(const QString& AFile)
{
    const auto it = std::find_if(FPreRead.begin(), FPreRead.end(),
                                 [&AFile](const std::unique_ptr<TPreRead>& p) { return p && p->Page && p->File == AFile; });
    if (it == FPreRead.end())
        return nullptr;
    std::unique_ptr<TPreRead> page = std::move(*it);
    FPreRead.erase(it);
    auto* prj = dynamic_cast<TCaProject*>(GetProject());
    auto* index = prj ? Supports<TCaItemIDPathHash>(prj->GetHashObject()) : nullptr;
    bool whole = !page->Failed && !page->State.NeedsMainThread && !page->State.MessageWanted && index;
    // What the page entered lies below the list, and none of it is in the project already.
    whole = whole && page->Inside && page->State.PiecePrefix == GetIDPath() + QLatin1Char('\\') &&
            !index->HoldsAnyOf(page->State.Hash, nullptr);
    if (!whole) {
        TCaProjectReadThreadScope scope(&page->State);
        page->Page.reset();
        return nullptr;
    }
    TCaBluePrint* adopted = page->Page.get();
    (void)Add(std::move(page->Page));
    index->Take(page->State.Hash, nullptr);
    if (page->State.DirtyWanted)
        prj->SetDirty(true);
    if (page->Result != 0)
        prj->NoteUnreadFile(AFile);
    ++FPagesReadAhead;
    return adopted;
}

void TCaBluePrintList::DropPreRead()
{
    // Each page goes with its entries leaving its own index, never the project's.
    for (auto& page : FPreRead)
        if (page && page->Page) {
            TCaProjectReadThreadScope scope(&page->State);
            page->Page.reset();
        }
    FPreRead.clear();
}
