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

// The same, its "是否竖直通道" "是" when ACompSet allows vertical channels, else "否".
std::unique_ptr<TCaBaseComponent> CreateVerticalChannelFromSet(
    TObject* ACompSet, TCaBaseComponent* APipeComp, QString& ALoopIDPath, QString& AErrMsg);

// A component set drawn as lines, horizontal or slanted: its components can feed vertical pipes.
bool IsRiserLineCompSet(TObject* ACompSet);

// Terminal blocks of a cabinet for AComp (the vertical sub-component, or the pipe when that was
// dropped) and each of its sub-components that is a wire needing one by the project's rules;
// they are made from the project's terminal set of the device's speciality as children of the
// device. The number made; 0 without a project.
int CreateCabinetTerminals(TObject* ACompSet, TCaBaseComponent* ADeviceComp, TCaBaseComponent* AComp,
                           TCaBaseComponent* APipeComp);
