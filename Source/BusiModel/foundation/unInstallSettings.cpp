#include "BusiModel/foundation/unInstallSettings.h"

TInstallSettings& InstallSettings()
{
    static TInstallSettings settings;
    return settings;
}
