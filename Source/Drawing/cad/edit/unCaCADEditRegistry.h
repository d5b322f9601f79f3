#pragma once
// The classes of the CAD edit library: the seven edit commands and the region select command
// in the command factory, and the pick-mode chooser the edit commands show.
void RegisterCADEditClasses();
