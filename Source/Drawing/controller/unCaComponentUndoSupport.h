#pragma once
// What the undo of added points and added shapes share: snapshots of components, taking a
// component away with its shape, and making it again from its set.
#include <initializer_list>
#include <memory>

class TCaComponent;
class TCaComponentMemenTo;
class TCaComponentSet;
class TCaDigitizerShape;
class TCaBluePrint;
struct IImageForm;

namespace componentundo {

std::unique_ptr<TCaComponentMemenTo> SnapshotComponent(TCaComponent* AComp);
TCaDigitizerShape* FirstSectionDigitizerShape(TCaComponent* AComp);
// The page the component names first (by name), else the page holding AShape.
TCaBluePrint* PageOf(TCaComponent* AComp, TCaDigitizerShape* AShape);
// Removes the digitised shape of the component's first section from its page; the component
// leaves the project with its last section, so AComp may be freed on return.
void RemoveFirstSectionShape(TCaComponent* AComp);
// Virtual pipes, cable trays and trunking carry a wiring-situation shape.
bool NeedsExponentShape(TCaComponent* AComp);
// A component of the set restored from the snapshots in order and added to the project's
// component list; a line shows its hint by the view's remark mode. None when it cannot be made.
TCaComponent* RecreateComponent(TCaComponentSet& ASet, std::initializer_list<TCaComponentMemenTo*> ASnapshots,
                                IImageForm* AForm);

} // namespace componentundo
