#pragma once
// What the component-set panel needs of the drawing view beyond IImageForm: the hook that runs
// while a new component starts, the pause state, the main window's message target, the preview
// state of the page, and the view's own starts (sprinkler pick, note, virtual pipe, icon cut).
// The view implements it; the form libraries only see this header, since the view links them.
#include <QString>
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
    // The current page shows only the buffered preview of its CAD drawing, not the drawing.
    virtual bool GetIsCadBuffer() = 0;
    // The sprinkler-head pick: the dialog of head counts to pipe sizes, then its pick mode.
    virtual void StartSplashHeadPick() = 0;
    // Finds or makes the note set and starts placing a note component.
    virtual void StartNoteComponent() = 0;
    // Finds or makes the set "虚拟管道" and starts drawing it.
    virtual void StartVirtualPipe() = 0;
    // Lets the user cut a region of the drawing as a new icon; the callback takes its file.
    virtual void StartCropAsNewIcon(std::function<void(const QString& AIconFile)> ACallBack) = 0;
};
