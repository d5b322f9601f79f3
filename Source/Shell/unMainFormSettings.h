#pragma once
// What the main window's settings commands share with the rest of the program.
#include <QtGlobal>
class TCaProject;

// A project of more than 5000 components: its recalculations show the progress window.
bool IsLargeProject(const TCaProject* AProject);
// True when a process of that id runs.
bool IsNotesEditorRunning(qint64 AProcessId);
