#pragma once
// Registers the stored classes of the drawing controller.
void RegisterControllerClasses();
