#pragma once
// The checks a new page name passes before a page takes it, shared by the dialogs that rename
// pages: not empty once trimmed, a valid file name, and no other page's name (case ignored).
#include <QString>
#include <functional>

class TCaBluePrint;
class TCaBluePrintList;

// True when no page of the list but AExcept bears the name (case ignored).
bool IsPageNameFree(const TCaBluePrintList* APages, const TCaBluePrint* AExcept, const QString& AName);

// The message for the first check the trimmed name fails, empty when it passes all three.
// AIsTaken answers whether another page already bears the trimmed name.
QString PageNameRefusal(const QString& AName, const std::function<bool(const QString& ATrimmed)>& AIsTaken);
