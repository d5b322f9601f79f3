#pragma once
// A drawing window for tests where no drawing view exists: every operation gives a neutral
// answer; a test's window overrides what it records or decides.
#include "Drawing/controller/base/unCaImageFormIntf.h"

namespace testsupport {

class TImageFormStub : public IImageForm {
public:
    bool LocateShapeBy(TCaComponent*, bool, bool) override { return false; }
    bool LocateShapeAndShowClear(TCaComponent*, bool, bool) override { return false; }
    bool GlitterShapeBy(TCaComponent*) override { return false; }
    void StopDrawing(bool) override { }
    bool HasMagGlass() override { return false; }
    double GetMagGlassZoom() override { return 1; }
    bool CreateNewComponent(bool) override { return false; }
    bool AutoCreateVerticalPipe() override { return false; }
    void UpdateAllRelativeForm() override { }
    TObject* GetDefaultPipe() override { return nullptr; }
    bool GetIsRealBluePrint() override { return true; }
    void RefreshImage(bool) override { }
    void FocusImage() override { }
    TCaRemarkShowType GetRemarkShowStatus() override { return rstAll; }
    void ShowReplaceSizePopMenu() override { }
    bool GetCanShowSpreadComp() override { return false; }
    void ReloadChangedBluePrint() override { }
    bool GetIsUseLineLoop() override { return true; }
    bool CheckCanEditCADEntity() override { return false; }
    void GetImageOffset(int& ALeft, int& ATop) override { ALeft = ATop = 0; }
    void StopCreateNewComponent() override { }
};

} // namespace testsupport
