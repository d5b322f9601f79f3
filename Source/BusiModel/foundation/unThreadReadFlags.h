#pragma once
// What a thread that builds objects beside others (the reader of one piece of a file) must not
// do as the main thread does. Each setting holds for the calling thread only.

// Random GUIDs while on, whatever source SetGUIDSource set: a source is one sequence for one
// thread.
void SetThreadDrawsRandomGUIDs(bool AOn);
// While a flag is given, a message box asked for is not shown and the flag turns true instead,
// so that the piece is handed back to be read on the main thread; none shows boxes again.
void SetThreadHoldsMessages(bool* AWanted);
// While a flag is given, an item that needs a new ID from its project turns the flag true and
// raises instead of taking one: the project's numbers are handed out on the main thread.
void SetThreadRefusesNewIDs(bool* AWanted);
