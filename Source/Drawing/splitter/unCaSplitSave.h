#pragma once
// What the preview and the batch save do for a saved piece in split-current-drawing mode: the
// new blueprint of the piece's file and the project saved with its observers told.
#include <QString>

class TCaBluePrint;
class TCaBluePrintList;

// Name + "_模型", the file as its image and blueprint file, layout "模型", appended to the list.
TCaBluePrint* AddSplitBluePrint(TCaBluePrintList* AList, const QString& AName, const QString& AFileName);
// "正在保存工程，请稍候...." while the open document saves its project; then the project's
// observers are told. The document's status (0: saved).
int SaveSplitProject();
// Whether a blueprint of the list is named AName + "_模型" (exact comparison).
bool HasSplitBluePrintName(const TCaBluePrintList* AList, const QString& AName);
