#pragma once
// Drawing a slanted component: before its first point the settings dialog asks for the start
// height and the angle or the end height; two clicks make the component with its slope. The
// command stays current for the next component.
#include "Drawing/controller/unCaBaseSelectAndCreateCommand.h"
#include <memory>

class TCaComponent;
class TCaComponentSet;
class TCaLoopChageUndoCommand;
struct ICaSlantComponentSettingDialog;

class TCaDisposeSlantComponentCommand : public TCaBaseSelectAndCreateCommand {
    CA_CLASS(TCaDisposeSlantComponentCommand, TCaBaseSelectAndCreateCommand)
public:
    TCaDisposeSlantComponentCommand();
    ~TCaDisposeSlantComponentCommand() override;

    // The first point opens the dialog: Cancel ends slanted drawing, OK takes its numbers.
    void BeforeAddMousePoint(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF& APoint,
                             bool& Accept) override;
    // Makes the component between the two points; false without a component set.
    bool DoExecute() override;
    // The right button ends slanted drawing.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    // "C" drops the first point and shows the view's size menu.
    void KeyDown(quint16& Key, TShiftState Shift) override;
    bool HasDrawingHint() override { return true; }
    QString GetDrawingHint() override;
    // The rubber line from the first point to the mouse.
    void DrawToBuffer(TBitmap32& Buffer, int X, int Y, TGPointF BluePrintPoint) override;

    // Presets the dialog's angle and end height.
    void SetCompAngleAndEndHeight(double AAngle, double AEndHeight);
    // What the controller's starter hands over: the set, the riser set and the automatic
    // riser option of the view, the dialog preset from the slant template.
    void TakeDrawingSettings(TCaComponentSet* ASet, IImageForm* AImageForm);

    TCaComponentSet* GetComponentSet() const { return FComponentSet; }
    void SetComponentSet(TCaComponentSet* Value) { FComponentSet = Value; }
    TCaComponentSet* GetDefaultPipeCompSet() const { return FDefaultPipeCompSet; }
    void SetDefaultPipeCompSet(TCaComponentSet* Value) { FDefaultPipeCompSet = Value; }
    bool GetAutoCreateVertPipe() const { return FAutoCreateVertPipe; }
    void SetAutoCreateVertPipe(bool Value) { FAutoCreateVertPipe = Value; }
    bool AllowUndo = true;

    // A number of the set's slant template: its expression when that is a number, else its
    // result (a template is not always calculated); false when neither is a number.
    static bool SlantTemplateNumber(TCaComponentSet* ASet, const QString& ACode, double& AValue);
    // The texts of the two hints; N is the set's name.
    static QString StartHint(const QString& N);
    static QString ContinueHint(const QString& N);

private:
    ICaSlantComponentSettingDialog* Dialog();
    void SetSlantParameters(TCaComponent* P);
    // Ends slanted drawing: the current command goes, drawing stops, the view repaints.
    void EndDrawing();
    TCaComponentSet* SetInUse() const;

    TCaComponentSet* FComponentSet = nullptr;
    std::unique_ptr<ICaSlantComponentSettingDialog> frmSlantComponentSetting;
    double FCompStartHeight = 0;
    double FCompAngle = 0;
    double FCompEndHeight = 0;
    bool FSetAngle = false;
    TCaComponentSet* FDefaultPipeCompSet = nullptr;
    bool FAutoCreateVertPipe = false;
    QString FDrawingHint;
};
