#pragma once
// What the CAD edit commands share of the view while they run: snapped step points with the
// controller's snap mark, the refresh after an edit, the rubber band and the questions asked.
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include <QString>

class TBitmap32;
class TCaCADEditBaseCommand;
class TsgDXFEntity;
struct IImageForm;

namespace cadedit {

// Snaps the point as a step point; the controller shows the snap mark when one was found and
// clears it otherwise. True when the point moved onto a snap point.
bool SnapStepPoint(TCaCADEditBaseCommand* ACommand, TGPointF& APoint);
// After each edit of the drawing, live or done again: points are converted in the drawing's
// extents as they are after it.
void DrawingEdited(TCaCADEditBaseCommand* ACommand);
// The proxy renders the drawing anew; the view repaints.
void InvalidateLoad(TCaCADEditBaseCommand* ACommand);
void RepaintImage(IImageForm* AImageForm);
// A blue line (alpha 200) of the width between two blueprint points, in whole view pixels.
void DrawRubberBand(TCaCADEditBaseCommand* ACommand, TBitmap32& Buffer, const TGPointF& AFrom, const TGPointF& ATo,
                    double AWidth);
// Yes and No; the answer.
qint32 AskYesNo(const QString& AText);
void Inform(const QString& AText);
// A line, or a polyline of exactly two vertices: what extend and trim work on.
bool IsLineEntity(const TsgDXFEntity* AEntity);
QString HandleText(const TsgDXFEntity* AEntity);

// Texts several commands show.
QString PickHintText();
QString NextStepHintText();
QString NothingPickedQuestion();

} // namespace cadedit
