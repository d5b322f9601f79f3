#pragma once
// Wires CAD edit commands to the drawing view: the view, the controller, the proxy and the
// recognition object's handlers, and the operator's reach into the proxy. Called for every
// command of every page once a project is open, and for each command started from the view.
#include "Drawing/recognition/unCaImageCADOper.h"

class TCaCADEditBaseCommand;
class TCaImageMediator;
class TCaImageProxy;
class TCaProject;
struct IImageForm;

void BindCADEditCommand(TCaCADEditBaseCommand* ACommand, IImageForm* AImageForm, TCaImageMediator* AMediator,
                        TCaImageProxy* AProxy, TCaImageCADOper* ACADOper);
// Every CAD edit command of every page of the project.
void BindCADEditCommands(TCaProject* AProject, IImageForm* AImageForm, TCaImageMediator* AMediator,
                         TCaImageProxy* AProxy, TCaImageCADOper* ACADOper);

// Starting the edit commands through the controller, for TCaImageCADOper::SetCADEditHost.
class TCaCADEditHost : public ICaCADEditHost {
public:
    TCaCADEditHost(TCaImageMediator* AMediator, TCaImageCADOper* ACADOper, IImageForm* AImageForm)
        : FMediator(AMediator), FCADOper(ACADOper), FImageForm(AImageForm) { }
    bool IsProxyLoaded() override;
    IImageForm* ImageForm() override { return FImageForm; }
    void PrepareCommand(TCaBaseCommand* ACommand) override;
    TCaBaseCommand* AddToCurrentBluePrint(std::unique_ptr<TCaBaseCommand> ACommand) override;
    void SetCommand(TCaBaseCommand* ACommand) override;
    bool StartCommand() override;
    void SetCADSnapOperationNone() override;

private:
    TCaImageMediator* FMediator;
    TCaImageCADOper* FCADOper;
    IImageForm* FImageForm;
};
