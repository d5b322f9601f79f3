#pragma once
// The base of the commands that recognise components from a CAD drawing. The drawing view
// hands them their points unsnapped and passes them right-button releases; when one finishes,
// the recognition helper that started it switches the selection matrix off and has it drop its
// working lists (ClearList).
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include "Drawing/controller/base/unCaBaseCommand.h"

class TCaBluePrint;
class TCaComponent;
class TCaComponentSet;
class TCaDigitizerShape;
class TCaImageMediator;
class TCaImageProxy;
class TCaImageCADOper;
class TCaProject;

class TCaBaseCADCommand : public TCaBaseCommand {
    CA_CLASS(TCaBaseCADCommand, TCaBaseCommand)
public:
    void SetImageMediator(TCaImageMediator* Value) { FImageMediator = Value; }
    void SetImageProxy(TCaImageProxy* Value) { FImageProxy = Value; }
    void SetImageCADOper(TCaImageCADOper* Value) { FImageCADOper = Value; }
    // The helper goes: the command no longer reaches it.
    void ForgetImageCADOper(const TCaImageCADOper* AOper)
    {
        if (FImageCADOper == AOper)
            FImageCADOper = nullptr;
    }

    // The point lies in the box widened on each side by 3% of its width and of its height,
    // the border included.
    virtual bool IsPointInBox(double X, double Y, const TFRect& ABox) const;
    // Drops the command's working lists; nothing to drop here.
    virtual void ClearList() { }

    // A line's two ends (2), a polyline's first and last vertex (its vertex count); 0 for
    // anything else, the points left as they were.
    static int GetLineEndPoints(const TsgDXFEntity* AEntity, TFPoint& AStart, TFPoint& AEnd);

    // A new component of the set in the project's component list, with its section and an empty
    // digitizer shape of its type on the page; none when the set makes no component.
    static TCaDigitizerShape* NewComponentShape(TCaImageMediator* AMediator, TCaProject* AProject, TCaBluePrint* APage,
                                                TCaComponentSet* ASet, TCaComponent*& AComp);

protected:
    // Builds the page's selection matrix when it has none yet, so that picking by point works.
    void EnsureSelection();

    TCaImageMediator* FImageMediator = nullptr;
    TCaImageProxy* FImageProxy = nullptr;
    TCaImageCADOper* FImageCADOper = nullptr;
};
