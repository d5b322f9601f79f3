/*
 * Enters eight command classes in the one shared command factory through a single template call,
 * then registers the pick-mode form. A further command class goes into that type list.
 */
#include "Drawing/cad/edit/unCaCADEditRegistry.h"
#include "Drawing/cad/edit/frmRadio.h"
#include "Drawing/cad/edit/unCaCADEditCommands.h"
#include "Drawing/cad/edit/unCaSelectComponentCommand.h"

void RegisterCADEditClasses()
{
    TCaCommandFactory::GetInstance()
        .RegisterOwnClasses<TCaCADEntityDeleteCommand, TCaMoveCADEntityCommand, TCaCopyCADEntityCommand,
                            TCaAddCADLineCommand, TCaCADEntityExtendCommand, TCaCADEntityPruneCommand,
                            TCaModifyCADEntityLayerCommand, TCaSelectComponentCommand>();
    RegisterCADEditPickModeForm();
}
