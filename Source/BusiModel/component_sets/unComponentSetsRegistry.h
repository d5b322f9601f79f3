#pragma once
// Registers the stored classes of the component sets and the classification in the item factory.
void RegisterComponentSetsClasses();
