#include "BusiModel/geometry/unCaPointSettings.h"

namespace {
std::function<quint8()>& NodeSizeSource()
{
    static std::function<quint8()> source;
    return source;
}
} // namespace

quint8 GetSettingNodeSize()
{
    const auto& source = NodeSizeSource();
    return source ? source() : DefaultNodeSize;
}

void SetNodeSizeSource(std::function<quint8()> ASource) { NodeSizeSource() = std::move(ASource); }
