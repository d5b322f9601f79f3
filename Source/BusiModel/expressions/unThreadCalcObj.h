#pragma once
// The evaluators are one per program and used by one thread at a time. A thread that
// calculates beside the main thread (the reader of one piece of a project file) holds
// evaluators of its own, set up as the shared ones are, while this is on: GlobalCalcObj and
// the expressions' recording evaluator answer them on that thread. Off frees them.
void SetThreadOwnsCalcObj(bool AOn);
