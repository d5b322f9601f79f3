#pragma once
// A thread that reads one piece of a project file beside others builds its objects under the
// project as the one-thread read does, but whatever the read would change in the project
// itself stays with the thread: the ID-path entries go to an index of its own (taken into the
// project's at once on the main thread), and anything the thread cannot do alone (a new ID, a
// message, a status, a file noted as unread) marks the piece to be read again on the main
// thread.
#include "BusiModel/foundation/unCaHashTable.h"
#include <QString>
#include <functional>

class TCaProject;

class TCaReadIDPathHash : public TCaItemIDPathHash {
public:
    TCaReadIDPathHash() : TCaItemIDPathHash(1024) { }
};

struct TCaProjectReadThread {
    explicit TCaProjectReadThread(TCaProject* AProject) : Project(AProject) { }
    TCaProject* Project;
    TCaReadIDPathHash Hash;
    // The ID path of the list being read with its "\": an item below it may be in another piece.
    QString PiecePrefix;
    bool NeedsMainThread = false;
    bool MessageWanted = false;
    bool DirtyWanted = false;

    // The state of the calling thread for that project; none on any other thread.
    static TCaProjectReadThread* Of(const TCaProject* AProject);
    // The state installed on the calling thread, for whichever project.
    static TCaProjectReadThread* Current();
};

// Installs the state on the calling thread for its lifetime (random GUIDs, messages held).
class TCaProjectReadThreadScope {
public:
    explicit TCaProjectReadThreadScope(TCaProjectReadThread* AState);
    ~TCaProjectReadThreadScope();
    TCaProjectReadThreadScope(const TCaProjectReadThreadScope&) = delete;
    TCaProjectReadThreadScope& operator=(const TCaProjectReadThreadScope&) = delete;

private:
    TCaProjectReadThread* FPrevious;
};

// A thread's malloc arena grows its heap a page at a time, each step a call that holds the
// process's address-space lock against every other thread's page faults: with all cores
// reading, the readers spent more time waiting there than building. The heap is opened once,
// in large steps, for about ABytes (at most one arena heap); freed at once, the space stays
// open to the arena (only its pages are given back), so later growth takes no such call.
void GrowReadThreadHeap(qsizetype ABytes);

// Runs APart(0) .. APart(AParts - 1), part 0 on the calling thread and each other on a thread
// of its own (on the calling thread, too, when no thread can be started); returns when all
// are done.
void RunReadParts(int AParts, const std::function<void(int)>& APart);

// How many read items' IDs each thread fetches at least when an open marks them used; the
// previous value. Tests lower it to run the threads on small projects.
qsizetype SetReadIDsPerThread(qsizetype ACount);
