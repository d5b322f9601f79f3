#pragma once
// The open project document as the model sees it: whether one is open and its save folder.
// The document sets it when it is opened or saved under a new folder and clears it when it
// is closed.
#include <QString>
#include <functional>

class TObject;

// The project folder of the open document with a trailing "/"; "" while no document is open.
QString GetDocSavePath();
// Opens (a folder) or closes ("") the current document as far as the model is concerned.
void SetDocSavePath(const QString& Path);
// True while a document with a save folder is open.
bool DocumentOpen();

// The project of the open document (its project root); none while no project is open. The
// document sets it when it opens a project and clears it before the project is freed.
TObject* GetDocProject();
void SetDocProject(TObject* AProject);

// Saves the open document's project and answers the document's status (0: saved). The document
// installs it when it opens a project; without one nothing is saved and the answer is -1.
using TDocSaveProjectFunc = std::function<int()>;
void SetDocSaveProject(TDocSaveProjectFunc ASave);
int DocSaveProject();
