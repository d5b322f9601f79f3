#pragma once
// The evaluators the whole program shares. Used by one thread at a time (the main thread).
#include "unCalcObj.h"
#include <memory>

// The main evaluator: exists for the whole run. Start-up sets its ObjectPropSeparator to
// "!", the main window installs the user functions.
TCalcObj* GlobalCalcObj();

// The recording evaluator (HasNameValueList on, separator "."): created by the application
// start-up and freed at shut-down; empty outside that time.
extern std::unique_ptr<TCalcObj> BusiCalcObj;
