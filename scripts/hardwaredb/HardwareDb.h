#pragma once
// The hardware database the program ships ("系统数据/五金手册.FDB"): the table
// TEquPipeFromLead, the conduit diameter (and a level) for 2 to 8 wires of one type and section in a
// conduit of one material; TEquMtWindPipe, the wall thicknesses of duct materials; and
// TEquMtPipeLine, the standard sizes of pipe materials.
#include <QString>
#include <vector>

struct THardwarePipeRow {
    QString WireType;
    QString WireSection;
    int Number;
    QString PipeType;
    // A number: the column holds floats, and the lookup answers this text back.
    QString Diameter;
    qint16 Level = 1;
};

// A wall thickness of a duct material (TEquMtWindPipe).
struct THardwareDuctRow {
    QString MaterCode;
    double StandSize;
};

// A standard size of a pipe material (TEquMtPipeLine).
struct THardwarePipeSizeRow {
    QString MaterCode;
    double StandartDia;
    double OutDia;
    double StandSize;
    double InDia;
};

// The rows of TEquPipeFromLead, in the order they are written.
const std::vector<THardwarePipeRow>& HardwarePipeRows();
// The sample duct thicknesses and pipe sizes the program ships.
const std::vector<THardwareDuctRow>& HardwareDuctRows();
const std::vector<THardwarePipeSizeRow>& HardwarePipeSizeRows();
// Makes a new database at the path with the tables and the rows (through the embedded engine);
// empty on success, else the engine's message. An existing file is not replaced.
QString CreateHardwareDatabase(const QString& APath, const std::vector<THardwarePipeRow>& ARows,
                               const std::vector<THardwareDuctRow>& ADuctRows = {},
                               const std::vector<THardwarePipeSizeRow>& APipeSizeRows = {});
