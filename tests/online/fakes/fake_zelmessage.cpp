// Stands in for the message-service control library.
#include "fake_entry.h"

FAKE_EXPORT unsigned char ZelRovoIsRegistered()
{
    FAKE_ENTRY();
    return 1;
}

#ifndef FAKE_MODE_some
// Any non-zero byte means true.
FAKE_EXPORT unsigned char ZelRovoStartServices()
{
    FAKE_ENTRY();
    return 0x80;
}

FAKE_EXPORT unsigned char ZelRovoStopServices()
{
    FAKE_ENTRY();
    return 1;
}
#endif
