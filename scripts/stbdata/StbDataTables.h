#pragma once
// The content of the table files that the program ships in its data folder "系统数据".
class TCaStbFile;

// "SysData.stb": the system option tables and the unit table.
void BuildSysDataFile(TCaStbFile& File);
// "KOVAST2009.stb": the settings table "SYSDEF".
void BuildSettingsFile(TCaStbFile& File);
