#pragma once
// Fills the registries of the foundation (item factory and the like). Called once by
// start-up and by the tests; calling it again does nothing.
void RegisterFoundationClasses();
