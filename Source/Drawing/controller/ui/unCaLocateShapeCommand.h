#pragma once
// The command that steps through a list of components on the drawings with its floating list.
#include "Drawing/controller/base/unCaBaseCommand.h"
#include <memory>

class QWidget;
class TCaImageMediator;
class TfrmLocateShape;

class TCaLocateShapeCommand : public TCaBaseCommand {
public:
    CA_CLASS(TCaLocateShapeCommand, TCaBaseCommand)
    TCaLocateShapeCommand();
    ~TCaLocateShapeCommand() override;

    bool DoStart() override;
    bool DoStop() override;
    bool DoExecute() override { return false; }
    ICaCommandForm* GetCommandForm() override;
    // Up runs the previous-row action, Down the next-row one, when enabled.
    void KeyDown(quint16& Key, TShiftState Shift) override;

    // Places the list at the drawing form's position on screen and fills it.
    void InitData(const QString& CurComp, TObject* ADataObject, IImageForm* ImgFrm, int RowIndex);
    void SetImageMediator(TCaImageMediator* Value) { FImageMediator = Value; }
    TfrmLocateShape* Form() const { return FfrmLocateShape.get(); }

private:
    std::unique_ptr<TfrmLocateShape> FfrmLocateShape;
    TCaImageMediator* FImageMediator = nullptr;
};

// Registers the command classes of this library.
void RegisterControllerUiClasses();
