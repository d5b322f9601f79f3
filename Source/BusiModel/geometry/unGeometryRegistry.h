#pragma once
// Fills the registries of the geometry and shape classes. Idempotent.
void RegisterGeometryClasses();
