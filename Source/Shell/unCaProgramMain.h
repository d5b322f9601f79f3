#pragma once
// The steps main() takes around the application object, shared with the tests that start the
// program as a user does.
class QCoreApplication;

// Before the application object: the character type and the message dialogs' texts.
void PrepareProgram();
// After it: names, Qt's own Chinese texts (file dialogs), the user's data folder seeded from
// the shipped data, and every class and hook registered.
void InitProgram(QCoreApplication& AApp);
