#pragma once
// The component libraries the program ships: per speciality the point, line and area types
// a cost engineer expects, the fitting sets, and their system summaries with the bill items
// they suggest. Every identity is fixed, so that the files come out the same each time.
#include "BusiModel/component_sets/unCaComponentStore.h"
#include <QString>

// Fills an empty system library of the edition.
void BuildSystemLibrary(TCaComponentStore& AStore, TCompStoreEdition AEdition);
// Gives an empty user library of the edition its fixed identity.
void BuildUserLibrary(TCaComponentStore& AStore, TCompStoreEdition AEdition);
// Writes the libraries of every edition and the vertical icon into ASysDataFolder (the
// folder that stands for SysDataPath()); false when a file could not be written.
bool WriteComponentLibraries(const QString& ASysDataFolder);
