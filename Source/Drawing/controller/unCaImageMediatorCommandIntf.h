#pragma once
// Commands derived straight from the command base that still need the controller and the
// image proxy: the controller binds them when it takes them from the command cache.
class TCaImageMediator;
class TCaImageProxy;

struct ICaImageMediatorCommand {
    virtual ~ICaImageMediatorCommand() = default;
    virtual void SetImageMediator(TCaImageMediator* Value) = 0;
    virtual void SetImageProxy(TCaImageProxy* Value) = 0;
};
