#pragma once
// The sub-files of a project serialised on several threads ahead of its save: the pages, the
// component list (in runs of components) and the summaries. The model is only read meanwhile.
// Where the file's folder exists, each file is also written whole into its temporary file and
// made durable on the thread; the save then commits (renames) them on the main thread in its
// own order, and writes the bytes of the others itself.
class TCaProject;
class TCaPreparedFiles;

// Threads a save prepares its files on (the cores by default, at most 16); 1 leaves the whole
// save to the main thread.
void SetProjectSaveThreads(int ACount);
int ProjectSaveThreads();
// Components per run of the component list (500 by default); a list of fewer is one run.
void SetComponentsPerSaveRun(int ACount);

// Fills AFiles with the bytes or the written files of every sub-file that could be made off
// the main thread; what could not be (a component picture to save, a failed writer) is left
// to the save.
void PrepareProjectFiles(TCaProject& APrj, TCaPreparedFiles& AFiles);
