// The drawing window as the controller reaches it.
#include "BusiModel/components/unCaSpreadCompView.h"
#include "Drawing/controller/unCaImageFormIntf.h"
#include "Drawing/controller/unCaImageMediator.h"
#include <gtest/gtest.h>

namespace {

// A window that records what it is asked to do.
class TRecordingForm : public TObject, public ICaImageForm {
public:
    bool GetIsCAD() override { return false; }
    TCaBaseImage* CADImage() override { return nullptr; }
    TCaImageMediator* GetCaImageMediator() override { return &TCaImageMediator::GetInstance(); }
    void StopDrawing(bool ADoubleClick) override { Calls << (ADoubleClick ? "stop double" : "stop"); }
    void StopCreateNewComponent() override { Calls << "stop new"; }
    bool LocateShapeBy(TObject* AComponent, bool, bool) override
    {
        Calls << "locate";
        return AComponent != nullptr;
    }
    bool GetCanShowSpreadComp() override { return ShowSpread; }
    QStringList Calls;
    bool ShowSpread = false;
};

TEST(ImageFormTest, TheRegisteredWindowIsTheOneAskedUntilItLeaves)
{
    EXPECT_EQ(GetImageForm(), nullptr);
    TRecordingForm form;
    SetImageForm(&form);
    ASSERT_EQ(GetImageForm(), &form);
    EXPECT_EQ(dynamic_cast<ICaImageForm*>(static_cast<TObject*>(&form)), &form);
    GetImageForm()->StopDrawing(true);
    GetImageForm()->StopCreateNewComponent();
    EXPECT_FALSE(GetImageForm()->LocateShapeBy(nullptr, false, true));
    EXPECT_EQ(form.Calls, (QStringList{"stop double", "stop new", "locate"}));
    EXPECT_EQ(GetImageForm()->GetCaImageMediator(), &TCaImageMediator::GetInstance());
    SetImageForm(nullptr);
    EXPECT_EQ(GetImageForm(), nullptr);
}

TEST(ImageFormTest, ComponentsAskTheRegisteredWindowWhetherSpreadComponentsShow)
{
    (void)TCaImageMediator::GetInstance();
    EXPECT_FALSE(GetCanShowSpreadComp()) << "no window";
    TRecordingForm form;
    SetImageForm(&form);
    EXPECT_FALSE(GetCanShowSpreadComp());
    form.ShowSpread = true;
    EXPECT_TRUE(GetCanShowSpreadComp());
    SetImageForm(nullptr);
    EXPECT_FALSE(GetCanShowSpreadComp());
}

} // namespace
