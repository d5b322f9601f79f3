#pragma once
// Registers the summary classes made by class name (the quantity lines of a component).
void RegisterQuantitiesClasses();
