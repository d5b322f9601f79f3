#pragma once
// Registers the stored classes, the command classes and the undo command classes of the
// drawing controller, and makes the undo history.
void RegisterControllerClasses();
