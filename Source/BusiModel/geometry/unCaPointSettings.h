#pragma once
// The one drawing setting that points read: the size of the node marks. The drawing settings
// install their source when they exist; until then the setting's default applies.
#include <QtGlobal>
#include <functional>

constexpr quint8 DefaultNodeSize = 4;

// The node size in pixels: the installed source's value, or DefaultNodeSize without one.
quint8 GetSettingNodeSize();
// An empty source restores the default.
void SetNodeSizeSource(std::function<quint8()> ASource);
