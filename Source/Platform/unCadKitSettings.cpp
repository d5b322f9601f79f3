/*
 * Holds the one settings object, built on the first call.
 */
#include "Platform/unCadKitSettings.h"

namespace platform {
TCadKitFontSettings& CadKitFontSettings()
{
    static TCadKitFontSettings settings;
    return settings;
}
}
