#pragma once
// The program's data folder (AppPath): the folder that holds "系统数据/" and the other
// folders the program reads and writes beside itself. Start-up points it at the per-user
// copy of the shipped data; until then it is the "data" folder beside the executable.
#include <QString>

// With a trailing "/".
QString AppPath();
// An empty path goes back to the default.
void SetAppPath(const QString& Path);
// AppPath() + "系统数据/".
QString SysDataPath();
