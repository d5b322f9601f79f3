#pragma once
// A page read ahead on a thread while its project opens, waiting to be taken by the list at
// its reference.
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaProjectReadThread.h"

struct TCaBluePrintList::TPreRead {
    explicit TPreRead(TCaProject* APrj) : State(APrj) { }
    QString File;
    qint64 Bytes = 0;
    std::unique_ptr<TCaBluePrint> Page;
    TCaProjectReadThread State;
    int Result = -1;
    bool Failed = false;
    // Whether every index entry the page made lies under the list.
    bool Inside = false;
};
