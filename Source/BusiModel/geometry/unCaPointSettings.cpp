#include "BusiModel/geometry/unCaPointSettings.h"
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace {
using TSource = std::function<quint8()>;
// Points of pages read and drawn on other threads ask for the size while the drawing settings
// come into being: the source in use is one load, and a replaced one stays alive for a reader
// that may still be calling it (a source is replaced a few times in a process at most).
std::atomic<const TSource*> GSource {nullptr};
std::mutex GSourcesLock;
std::vector<std::unique_ptr<const TSource>>& Sources()
{
    static std::vector<std::unique_ptr<const TSource>> sources;
    return sources;
}
} // namespace

quint8 GetSettingNodeSize()
{
    const TSource* source = GSource.load(std::memory_order_acquire);
    return source ? (*source)() : DefaultNodeSize;
}

void SetNodeSizeSource(std::function<quint8()> ASource)
{
    const std::lock_guard<std::mutex> lock(GSourcesLock);
    const TSource* made = nullptr;
    if (ASource) {
        Sources().push_back(std::make_unique<const TSource>(std::move(ASource)));
        made = Sources().back().get();
    }
    GSource.store(made, std::memory_order_release);
}
