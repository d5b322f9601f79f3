#pragma once
// The hardware database the program ships ("系统数据/五金手册.FDB"): the table
// TEquPipeFromLead, the conduit diameter for a number of wires of one type and section in a
// conduit of one material.
#include <QString>
#include <vector>

struct THardwarePipeRow {
    QString WireType;
    QString WireSection;
    int Number;
    QString PipeType;
    QString Diameter;
};

// The rows of TEquPipeFromLead, in the order they are written.
const std::vector<THardwarePipeRow>& HardwarePipeRows();
// Makes a new database at the path with the table and the rows (through the embedded engine);
// empty on success, else the engine's message. An existing file is not replaced.
QString CreateHardwareDatabase(const QString& APath, const std::vector<THardwarePipeRow>& ARows);
