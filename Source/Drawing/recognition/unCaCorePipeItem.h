#pragma once
// A core pipe that a check found on a CAD page: the handle of its CAD entity and its page.
#include <QString>

struct TCaCorePipeItem {
    quint64 FCorePipeHandle = 0;
    QString FBlueprintID;
};
