#pragma once
// Registers the command classes of the fitting generator.
void RegisterFittingsClasses();
