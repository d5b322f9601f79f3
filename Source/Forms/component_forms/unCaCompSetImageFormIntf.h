#pragma once
// What the component-set panel needs of the drawing view beyond IImageForm: the hook that runs
// while a new component starts, the pause state and the main window's message target. The
// view implements it; the form libraries only see this header, since the view links them.
#include <functional>

class QObject;

struct ICaCompSetImageForm {
    virtual ~ICaCompSetImageForm() = default;
    // Called while a new component starts, before the assistant forms are shown; an empty
    // handler drops it.
    virtual void SetAfterNewComponentHandler(std::function<void()> AHandler) = 0;
    // The view ends one shape and starts the next itself (no new start from a panel).
    virtual bool GetIsPauseDrawing() = 0;
    // The main window that takes the panels' messages; none when the view has no main window.
    virtual QObject* GetMainMessageTarget() = 0;
};
