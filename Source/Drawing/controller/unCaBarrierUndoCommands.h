/*
 * Declares a family of undo command types that differ from one another in nothing but their type.
 * Each derives directly from TCaBaseUndoCommand and has the CA_CLASS line as its whole body, so
 * behaviour comes from that base and from the history it is added to. There is no constructor to
 * call with data and no field to fill. A change in how the base or the history treats such
 * commands therefore reaches the whole family at once.
 */
#pragma once
// The undo commands of operations that cannot be taken back. Adding one to the history
// empties it, so that undo never reaches past such an operation. They record nothing.
#include "Drawing/controller/unCaUndoCommand.h"

// clang-format off
class TCaAddComponentSetUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaAddComponentSetUndoCommand, TCaBaseUndoCommand) };
// Has no member for the added points, unlike the use of TCaAddPointUndoCommand in StartDrawingAt,
// which hands over the point so that it can be taken back.
class TCaAddMorePointUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaAddMorePointUndoCommand, TCaBaseUndoCommand) };
class TCaAddPageUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaAddPageUndoCommand, TCaBaseUndoCommand) };
class TCaArcPointUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaArcPointUndoCommand, TCaBaseUndoCommand) };
// The area, manual and number variants of DisposeShadow are three separate types without a common
// parent of their own.
class TCaAreaDisposeShadowUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaAreaDisposeShadowUndoCommand, TCaBaseUndoCommand) };
// The batch commands are siblings under TCaBaseUndoCommand. Code that wants to treat them alike
// has to name each one, as no batch type joins them.
class TCaBatchCopyUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaBatchCopyUndoCommand, TCaBaseUndoCommand) };
class TCaBatchRenameUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaBatchRenameUndoCommand, TCaBaseUndoCommand) };
class TCaBatchRotateUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaBatchRotateUndoCommand, TCaBaseUndoCommand) };
class TCaBreakShapeUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaBreakShapeUndoCommand, TCaBaseUndoCommand) };
// The spelling Brint is part of the type name, so searches and new uses have to follow it.
class TCaBrintToFrontUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaBrintToFrontUndoCommand, TCaBaseUndoCommand) };
class TCaCollapseComponentSetUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaCollapseComponentSetUndoCommand, TCaBaseUndoCommand) };
// Not what ContinueManualDrawing uses: that goes through StartDrawingAt, which records a
// TCaAddPointUndoCommand.
class TCaContinueDrawUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaContinueDrawUndoCommand, TCaBaseUndoCommand) };
class TCaCopyPasteBluePrintUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaCopyPasteBluePrintUndoCommand, TCaBaseUndoCommand) };
class TCaCopyPasteComponentSetUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaCopyPasteComponentSetUndoCommand, TCaBaseUndoCommand) };
// For shapes, copying and pasting have a type each, while blueprints and component sets have a
// single CopyPaste type.
class TCaCopyShapeUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaCopyShapeUndoCommand, TCaBaseUndoCommand) };
class TCaCreateNoteUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaCreateNoteUndoCommand, TCaBaseUndoCommand) };
class TCaCropImageUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaCropImageUndoCommand, TCaBaseUndoCommand) };
class TCaDeleteBluePrintUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaDeleteBluePrintUndoCommand, TCaBaseUndoCommand) };
class TCaDeleteComponentSetUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaDeleteComponentSetUndoCommand, TCaBaseUndoCommand) };
class TCaDeleteLabelUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaDeleteLabelUndoCommand, TCaBaseUndoCommand) };
// Holds no reference to the shape. Compare TCaAddShapeUndoCommand, which CreateWireAlongRoute
// hands the new wire before adding it to the history.
class TCaDeleteShapeUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaDeleteShapeUndoCommand, TCaBaseUndoCommand) };
class TCaEditLabelUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaEditLabelUndoCommand, TCaBaseUndoCommand) };
class TCaEditNoteUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaEditNoteUndoCommand, TCaBaseUndoCommand) };
// Does not act as the undo of TCaCollapseComponentSetUndoCommand; the two types know nothing of
// each other.
class TCaExpandComponentSetUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaExpandComponentSetUndoCommand, TCaBaseUndoCommand) };
class TCaFlipCopyUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaFlipCopyUndoCommand, TCaBaseUndoCommand) };
class TCaFlipHorzUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaFlipHorzUndoCommand, TCaBaseUndoCommand) };
class TCaFlipVertUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaFlipVertUndoCommand, TCaBaseUndoCommand) };
class TCaHideLabelUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaHideLabelUndoCommand, TCaBaseUndoCommand) };
class TCaHideShapeUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaHideShapeUndoCommand, TCaBaseUndoCommand) };
// PutOnTray adds no command of this type for its temporary vertices. It notes them in
// AssistPointList, and RemoveAssistPoints takes them off again.
class TCaInsertPointUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaInsertPointUndoCommand, TCaBaseUndoCommand) };
class TCaInvertImageUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaInvertImageUndoCommand, TCaBaseUndoCommand) };
class TCaLevelImageUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaLevelImageUndoCommand, TCaBaseUndoCommand) };
class TCaLoadBluePrintUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaLoadBluePrintUndoCommand, TCaBaseUndoCommand) };
class TCaLockShapeUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaLockShapeUndoCommand, TCaBaseUndoCommand) };
class TCaManualDisposeShadowUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaManualDisposeShadowUndoCommand, TCaBaseUndoCommand) };
class TCaMergeShapeUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaMergeShapeUndoCommand, TCaBaseUndoCommand) };
class TCaNumberDisposeShadowUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaNumberDisposeShadowUndoCommand, TCaBaseUndoCommand) };
class TCaPasteShapeUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaPasteShapeUndoCommand, TCaBaseUndoCommand) };
class TCaRenamePageUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaRenamePageUndoCommand, TCaBaseUndoCommand) };
class TCaResetPositionUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaResetPositionUndoCommand, TCaBaseUndoCommand) };
class TCaRotate180UndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaRotate180UndoCommand, TCaBaseUndoCommand) };
class TCaRotateLeftUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaRotateLeftUndoCommand, TCaBaseUndoCommand) };
class TCaRotateRightUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaRotateRightUndoCommand, TCaBaseUndoCommand) };
// The RotateSelectedShape types are not derived from the similarly named TCaRotateLeftUndoCommand
// and TCaRotateRightUndoCommand, so a cast to one never matches the other.
class TCaRotateSelectedShapeByPointUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaRotateSelectedShapeByPointUndoCommand, TCaBaseUndoCommand) };
class TCaRotateSelectedShapeFlipHorzUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaRotateSelectedShapeFlipHorzUndoCommand, TCaBaseUndoCommand) };
class TCaRotateSelectedShapeFlipVertUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaRotateSelectedShapeFlipVertUndoCommand, TCaBaseUndoCommand) };
class TCaRotateSelectedShapeLeftUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaRotateSelectedShapeLeftUndoCommand, TCaBaseUndoCommand) };
class TCaRotateSelectedShapeRightUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaRotateSelectedShapeRightUndoCommand, TCaBaseUndoCommand) };
// Named RotateShape without Selected, unlike the five types before it, which matters when
// searching by name.
class TCaRotateShapeByThreePointsUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaRotateShapeByThreePointsUndoCommand, TCaBaseUndoCommand) };
class TCaSendToBackUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaSendToBackUndoCommand, TCaBaseUndoCommand) };
class TCaShowAllUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaShowAllUndoCommand, TCaBaseUndoCommand) };
class TCaShowComponentUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaShowComponentUndoCommand, TCaBaseUndoCommand) };
class TCaShowLabelUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaShowLabelUndoCommand, TCaBaseUndoCommand) };
// The list is in alphabetical order. A new type repeats its own name and the base name inside
// CA_CLASS, and both must agree with the class declaration.
class TCaSubtractAreaUndoCommand : public TCaBaseUndoCommand { CA_CLASS(TCaSubtractAreaUndoCommand, TCaBaseUndoCommand) };
// clang-format on
