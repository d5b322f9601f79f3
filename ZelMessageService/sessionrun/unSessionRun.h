#pragma once
// Starts a program of the user, detached: the path only (GBK), no arguments, no shell.
// 1 when it was started, else 0.
extern "C" int runAppA(const char* APath);
