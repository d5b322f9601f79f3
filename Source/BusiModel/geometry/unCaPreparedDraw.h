#pragma once
// What a shape works out once per redraw for every band that draws it (its labels laid out, say),
// so that the bands do not each work it out again. The shape list asks each shape for it before
// the bands start, keeps it until the next redraw and hands it back, read only, to the shape's
// drawing in every band through this thread's current one.

#include <QtGlobal>

class TCaPreparedDraw {
public:
    virtual ~TCaPreparedDraw() = default;
    // Asks for the memory its drawing reads first, a little before that drawing: the list
    // calls it for the shape after the one it draws.
    virtual void Prefetch() const { }
    // The one handed to the drawing that runs on this thread, or null.
    static const TCaPreparedDraw* Current();

    // While one shape of a redraw is drawn, what its drawing looked up once and asks again and
    // again (the model does not change during a redraw): a value by a key of the asker's
    // choosing, one at a time; null outside such a drawing.
    struct TMemo {
        const void* Key = nullptr;
        void* Value = nullptr;
    };
    static TMemo* Memo();
    // What the preparation looked up, for the memo of every drawing of the shape in the redraw.
    TMemo Seed;

    // While a shape list prepares its shapes for one redraw, on every thread that takes part:
    // a number of that redraw no other redraw had, so that what the model alone answers (the
    // model holds still until the redraw ends) may be kept for the redraw's other shapes; 0
    // outside the preparation.
    static quint64 PreparingRedraw();
    static quint64 NewRedraw();
    class TPreparing {
    public:
        explicit TPreparing(quint64 ARedraw);
        ~TPreparing();
        TPreparing(const TPreparing&) = delete;
        TPreparing& operator=(const TPreparing&) = delete;

    private:
        quint64 FSaved;
    };

    // Makes APrepared the current one of this thread while it lives, for the drawing of one
    // shape of a redraw (with its seed in the memo, else an empty one).
    class TScope {
    public:
        explicit TScope(const TCaPreparedDraw* APrepared);
        ~TScope();
        TScope(const TScope&) = delete;
        TScope& operator=(const TScope&) = delete;

    private:
        const TCaPreparedDraw* FSaved;
        TMemo FMemo;
        TMemo* FSavedMemo;
    };
};
