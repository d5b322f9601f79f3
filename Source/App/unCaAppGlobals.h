#pragma once
// The process-wide services every subsystem reads: the main window creates them with
// InitAppGlobals right after it is made and frees them with FreeAppGlobals as the last step
// of its destruction. Each global is declared beside its class (SysOptionList in
// unCondSet.h, BusiCalcObj in unCaCalcGlobals.h, AppClipBoard in unCaClipBoard.h, ...);
// between the two calls every one of them exists.
#include <QString>
#include <QStringList>

class TCaStbFile;
class TOption;

// Creates and loads the globals. A missing or damaged data file leaves its global empty;
// start-up goes on.
void InitAppGlobals();
// Frees them, in the reverse dependency order the program relies on.
void FreeAppGlobals();

// Adds the system option lists to SysOptionList: the tables of "SysData.stb" in the
// system-data folder (none when that file cannot be read), then "中文输入法" in every
// case. Answers 0. A caller that wants fresh lists clears SysOptionList first.
qint32 LoadSysOptionLists();
// One item per row of the table: the row's texts in the two fields as code and name; rows
// whose name is blank, or whose code the option has already, add nothing. -1 when the file
// has no such table, else 0.
qint32 AddStbOptions(TOption* Option, const TCaStbFile* StbFile, const QString& TableName,
                     const QString& CodeField, const QString& NameField);
// Fills UnitExchanger from the unit table of "SysData.stb"; a missing file leaves it empty.
void LoadUnitExchanger();
// One item per installed input method: codes "1", "2", ... and the method's name.
void AddImeOptions(TOption* Option, const QStringList& ImeNames);

// Fills every registry of classes by name (the persistent classes that stored files name,
// points, tactics, ...) by calling each library's own registration function in layer
// order. Runs before the main window exists and before every test; later calls do nothing.
void RegisterAllClasses();

// The product's full name, shown by the splash and about windows.
QString GetProductCaption();
// The tag shown beside the version number; empty.
QString GetVersionTagText();
