#pragma once
// Registers the bill library's stored classes with the item factory.
void RegisterBillsClasses();
