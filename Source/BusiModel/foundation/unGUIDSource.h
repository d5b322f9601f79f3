#pragma once
// Reproducible output: while a source is set, NewGUIDString answers its GUIDs instead of
// random ones (for a generator that must write the same files on every run); an empty
// function restores random GUIDs.
#include <QString>
#include <functional>

void SetGUIDSource(std::function<QString()> ASource);
