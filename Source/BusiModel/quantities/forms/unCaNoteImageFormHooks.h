#pragma once
// The drawing view's services for the quantity pages, made of the handlers its owner installs;
// an operation without a handler does nothing (LoadBluePrint answers false).
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include <functional>

class TCaNoteImageFormHooks : public ICaNoteImageForm {
public:
    void ShowImageDock() override
    {
        if (OnShowImageDock)
            OnShowImageDock();
    }
    void SetCurrentActiveForm() override
    {
        if (OnSetCurrentActiveForm)
            OnSetCurrentActiveForm();
    }
    bool LoadBluePrint(TObject* ABluePrint) override { return OnLoadBluePrint && OnLoadBluePrint(ABluePrint); }
    void CreateNoteComponent() override
    {
        if (OnCreateNoteComponent)
            OnCreateNoteComponent();
    }
    void ImageLeftButtonDown(int X, int Y) override
    {
        if (OnImageLeftButtonDown)
            OnImageLeftButtonDown(X, Y);
    }
    void ImageLeftButtonUp(int X, int Y) override
    {
        if (OnImageLeftButtonUp)
            OnImageLeftButtonUp(X, Y);
    }

    std::function<void()> OnShowImageDock;
    std::function<void()> OnSetCurrentActiveForm;
    std::function<bool(TObject* ABluePrint)> OnLoadBluePrint;
    std::function<void()> OnCreateNoteComponent;
    std::function<void(int X, int Y)> OnImageLeftButtonDown;
    std::function<void(int X, int Y)> OnImageLeftButtonUp;
};
