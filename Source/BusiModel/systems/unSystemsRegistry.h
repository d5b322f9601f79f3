#pragma once
// Registers the stored classes of the systems in the item factory.
void RegisterSystemsClasses();
