#pragma once
// Copies the text of a clicked CAD text entity to the clipboard. Started from Ctrl+C (the keys
// stay down while the user clicks) or from the view's menu; ends on a mouse move once armed.
#include "Drawing/recognition/unCaBaseCADCommand.h"

enum TPickResult : quint8 { prOrigination, prSuccess, prFail };

class TCaPickCADWordCommand : public TCaBaseCADCommand {
    CA_CLASS(TCaPickCADWordCommand, TCaBaseCADCommand)
public:
    bool DoStart() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    void MouseMove(TShiftState Shift, int X, int Y, TGPointF& BluePrintPoint) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    void KeyUp(quint16& Key, TShiftState Shift) override;
    bool HasDrawingHint() override { return true; }
    QString GetDrawingHint() override;

    bool FromShortCut() const { return FFromShortCut; }
    void SetFromShortCut(bool Value) { FFromShortCut = Value; }
    TPickResult PickResult() const { return FPickResult; }
    bool PrepareToFinish() const { return FPrepareToFinish; }

    // A text's text, a multi-line text's parts joined; empty for anything else.
    static QString GetText(const TsgDXFEntity* AEntity);

private:
    TPickResult FPickResult = prOrigination;
    bool FPrepareToFinish = false;
    bool FFromShortCut = false;
    int FOldX = 0;
    int FOldY = 0;
};
