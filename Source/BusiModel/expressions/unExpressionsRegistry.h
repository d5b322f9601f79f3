#pragma once
// Fills the registries of the expression and rule classes. Idempotent.
void RegisterExpressionClasses();
