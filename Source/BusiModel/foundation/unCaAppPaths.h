#pragma once
// Folders of the program's own data.
#include <QString>

// The system data folder with a trailing "/": the rule folders ("字串展示规则/",
// "预留长度规则/") and the settings files lie in it. Start-up sets it to the user's copy of
// the shipped data; until then it is the "data" folder beside the program.
QString GetSysDataPath();
void SetSysDataPath(const QString& Path);
