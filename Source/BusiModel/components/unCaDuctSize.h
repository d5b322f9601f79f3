#pragma once
// Size classes of ventilation ducts: the band of the long side, perimeter or diameter in the
// wording of the quota library the project uses, and the duct's display name built from it.
#include <QString>

// The result texts of a duct's parameters that the size class reads (empty when missing).
struct TCaDuctSizeInput {
    QString CompType;   // "构件类型"
    QString Shape;      // "风管形状"
    QString Material;   // "风管材质"
    QString Joint;      // "接口形式"
    QString Width;      // "风管宽度"
    QString Height;     // "风管高度"
    QString Diameter;   // "风管直径"
    QString Thick;      // "风管壁厚H"
};

// The library whose own table GetDuctSizeClass chooses.
inline const QString DuctSizeLibFujian2017 = QStringLiteral("福建版安装2017定额库");

// Every other library. Sizes that are not numbers count as empty; empty when no band applies.
QString GetDuctSizeClassDefault(const TCaDuctSizeInput& AInput);
QString GetDuctSizeClassFujian2017(const TCaDuctSizeInput& AInput);
// The table of AResvLenLib.
QString GetDuctSizeClass(const TCaDuctSizeInput& AInput, const QString& AResvLenLib);
