#pragma once
// Making a vertical sub-component from a component set's vertical template, as the
// specialities' rules do.
#include <QString>
#include <memory>

class TCaBaseComponent;
class TObject;

// From ACompSet (a component set; none: the pipe's own set): the new vertical component with
// digitizer type none, ALoopIDPath the pipe's loop. None without a pipe; none with the
// message in AErrMsg when the set has no vertical template.
std::unique_ptr<TCaBaseComponent> CreateVerticalFromSet(
    TObject* ACompSet, TCaBaseComponent* APipeComp, QString& ALoopIDPath, QString& AErrMsg);

// A component set drawn as lines, horizontal or slanted: its components can feed vertical pipes.
bool IsRiserLineCompSet(TObject* ACompSet);
