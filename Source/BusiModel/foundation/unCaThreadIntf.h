#pragma once
// Forms that bind their data in a worker thread: the project tells them to stop before
// components are deleted.
struct ICaThread {
    virtual ~ICaThread() = default;
    virtual void StopUpdate() = 0;
};
