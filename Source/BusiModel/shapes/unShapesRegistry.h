#pragma once
// Registers the classes of the shapes library (once): the digitised shape and the graphics.
void RegisterShapeClasses();
