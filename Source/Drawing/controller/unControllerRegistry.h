#pragma once
// Registers the stored classes and the command classes of the drawing controller.
void RegisterControllerClasses();
