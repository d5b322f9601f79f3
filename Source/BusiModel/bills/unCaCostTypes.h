#pragma once
// Where the code, name and unit of a bill or quota item came from.
#include <QtGlobal>

enum TObjDataSrc : quint8 {
    dsNone,    // found in no database: a supplementary item
    dsSysDB,   // read from the bill or quota database
    dsPrj,
    dsUserDB
};
