/*
 * Fills the class registries the controller works with, then brings up the undo history and the
 * application clipboard. Three registries are involved: the item factory for stored items, the
 * command factory for commands and the undo factory for their undo counterparts. The lists are
 * compile-time template arguments, so the header of each listed class has to be reachable from
 * here.
 */
#include "Drawing/controller/unControllerRegistry.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/unCaAddPointUndoCommand.h"
#include "Drawing/controller/unCaAppItemClipBoard.h"
#include "Drawing/controller/unCaAutoDisposeLineByStartPoint.h"
#include "Drawing/controller/unCaBarrierUndoCommands.h"
#include "Drawing/controller/unCaBookmark.h"
#include "Drawing/controller/unCaClipProject.h"
#include "Drawing/controller/unCaDeleteComponentUndoCommand.h"
#include "Drawing/controller/unCaDisposeSlantComponentCommand.h"
#include "Drawing/controller/unCaForceDisposeParasitCompCommand.h"
#include "Drawing/controller/unCaMoveEndpointCommand.h"
#include "Drawing/controller/unCaMoveShapeUndoCommand.h"
#include "Drawing/controller/unCaParamTemplateCommand.h"
#include "Drawing/controller/unCaPipeCrossingCommand.h"
#include "Drawing/controller/unCaPointUndoCommand.h"
#include "Drawing/controller/unCaRotateShapeByThreePointsCommand.h"
#include "Drawing/controller/unCaSetStartPointCommand.h"

void RegisterControllerClasses()
{
    // These are items and not commands, which is why they go to the item factory instead of one of
    // the command registries.
    BaseItemFactory().RegisterOwnClasses<TCaClipProject, TCaBookmark, TCaSnapshot>();
    // This call and the next two address the same factory instance, so the split into groups
    // carries no meaning.
    TCaCommandFactory::GetInstance().RegisterOwnClasses<TCaAutoDisposeLineForBridgeCommand, TCaAutoDisposeLineByStartPoint,
                                                        TCaDisposeSlantComponentCommand>();
    TCaCommandFactory::GetInstance().RegisterOwnClasses<TCaForceDisposeParasitCompCommand, TCaMoveEndpointCommand, TCaSetStartPointCommand,
                                                        TCaRotateShapeByThreePointsCommand>();
    TCaCommandFactory::GetInstance().RegisterOwnClasses<TCaParamTemplateCommand, TCaPipeCrossingCommand>();
    // This registry is typed on TCaBaseUndoCommand, so only classes derived from it belong in the
    // list. Function-local statics are destroyed in reverse order of construction: if these are
    // the first calls, the history made below frees its commands at exit while this registry still
    // exists.
    TCaUndoCommandFactory::GetInstance().RegisterOwnClasses<
        TCaAddComponentSetUndoCommand, TCaAddMorePointUndoCommand, TCaAddPageUndoCommand,
        TCaAddPointUndoCommand, TCaAddShapeUndoCommand, TCaArcPointUndoCommand,
        TCaAreaDisposeShadowUndoCommand, TCaBatchCopyUndoCommand, TCaBatchRenameUndoCommand,
        TCaBatchRotateUndoCommand, TCaBreakShapeUndoCommand, TCaBrintToFrontUndoCommand,
        TCaCollapseComponentSetUndoCommand, TCaContinueDrawUndoCommand, TCaCopyPasteBluePrintUndoCommand,
        TCaCopyPasteComponentSetUndoCommand, TCaCopyShapeUndoCommand, TCaCreateNoteUndoCommand,
        TCaCropImageUndoCommand, TCaDeleteBluePrintUndoCommand, TCaDeleteComponentSetUndoCommand,
        TCaDeleteComponentUndoCommand, TCaDeleteLabelUndoCommand, TCaDeleteLineAndCompPointUndoCommand,
        TCaDeletePointUndoCommand, TCaDeleteShapeUndoCommand, TCaEditLabelUndoCommand,
        TCaEditNoteUndoCommand, TCaExpandComponentSetUndoCommand, TCaFlipCopyUndoCommand,
        TCaFlipHorzUndoCommand, TCaFlipVertUndoCommand, TCaHideLabelUndoCommand,
        TCaHideShapeUndoCommand, TCaInsertPointUndoCommand, TCaInvertImageUndoCommand,
        TCaLevelImageUndoCommand, TCaLoadBluePrintUndoCommand, TCaLockShapeUndoCommand,
        TCaManualDisposeShadowUndoCommand, TCaMergeShapeUndoCommand, TCaMovePointUndoCommand,
        TCaMoveShapeUndoCommand, TCaNumberDisposeShadowUndoCommand, TCaPasteShapeUndoCommand,
        TCaRenamePageUndoCommand, TCaResetPositionUndoCommand, TCaRotate180UndoCommand,
        TCaRotateLeftUndoCommand, TCaRotateRightUndoCommand, TCaRotateSelectedShapeByPointUndoCommand,
        TCaRotateSelectedShapeFlipHorzUndoCommand, TCaRotateSelectedShapeFlipVertUndoCommand, TCaRotateSelectedShapeLeftUndoCommand,
        TCaRotateSelectedShapeRightUndoCommand, TCaRotateShapeByThreePointsUndoCommand, TCaSendToBackUndoCommand,
        TCaShowAllUndoCommand, TCaShowComponentUndoCommand, TCaShowLabelUndoCommand,
        TCaSubtractAreaUndoCommand>();
    // The one undo history exists before any window opens.
    (void)TCaUndoCommandList::GetInstance();
    // Runs last, when the item and command classes above are already registered.
    InstallAppItemClipBoard();
}
