#pragma once
// Registers the stored classes of the component model in the item factory.
void RegisterComponentClasses();
