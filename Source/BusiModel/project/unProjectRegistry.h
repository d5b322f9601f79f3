#pragma once
// Registers the stored classes of the project subsystem in the item factory.
void RegisterProjectClasses();
