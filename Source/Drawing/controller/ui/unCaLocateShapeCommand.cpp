/*
 * Ties the life of the floating list to a command: starting shows it empty, InitData then fills
 * and places it, and stopping hides and empties it. The command owns the window, while the drawing
 * form is only passed through.
 */
#include "Drawing/controller/ui/unCaLocateShapeCommand.h"
#include "Drawing/controller/ui/fmLocateShape.h"
#include <QAction>
#include <QWidget>

namespace {
// The arrow keys as the drawing view hands keys to commands.
constexpr quint16 VkUp = 38;
constexpr quint16 VkDown = 40;
} // namespace

TCaLocateShapeCommand::TCaLocateShapeCommand() : FfrmLocateShape(std::make_unique<TfrmLocateShape>())
{
    // With an owner set, closing the window ends this command instead.
    FfrmLocateShape->SetOwnerCommand(this);
}

TCaLocateShapeCommand::~TCaLocateShapeCommand() = default;

bool TCaLocateShapeCommand::DoStart()
{
    const bool result = TCaBaseCommand::DoStart();
    FfrmLocateShape->Clear();
    FfrmLocateShape->ShowForm(true);
    return result;
}

bool TCaLocateShapeCommand::DoStop()
{
    const bool result = TCaBaseCommand::DoStop();
    // Hidden rather than closed, since closeEvent would ask the mediator to end the command again.
    FfrmLocateShape->hide();
    FfrmLocateShape->Clear();
    return result;
}

ICaCommandForm* TCaLocateShapeCommand::GetCommandForm()
{
    if (ICaCommandForm* form = TCaBaseCommand::GetCommandForm())
        return form;
    return FfrmLocateShape.get();
}

void TCaLocateShapeCommand::KeyDown(quint16& Key, TShiftState Shift)
{
    // The base class sees the key first and may change it, as Key is a reference.
    TCaBaseCommand::KeyDown(Key, Shift);
    QAction* action = Key == VkUp ? FfrmLocateShape->actLast : Key == VkDown ? FfrmLocateShape->actNext : nullptr;
    if (action && action->isEnabled())
        action->trigger();
}

void TCaLocateShapeCommand::InitData(const QString& CurComp, TObject* ADataObject, IImageForm* ImgFrm, int RowIndex)
{
    int left = 0, top = 0;
    // Adds up the offsets of the parents: (10, 20) inside (300, 200) gives (310, 220).
    if (auto* form = dynamic_cast<QWidget*>(ImgFrm))
        for (QWidget* w = form->parentWidget(); w; w = w->parentWidget()) {
            left += w->x();
            top += w->y();
        }
    FfrmLocateShape->move(left, top);
    FfrmLocateShape->InitData(CurComp, ADataObject, RowIndex);
    FfrmLocateShape->SetImageForm(ImgFrm);
}

void RegisterControllerUiClasses() { TCaCommandFactory::GetInstance().RegisterOwnClasses<TCaLocateShapeCommand>(); }
