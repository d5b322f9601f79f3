// The floor dialog around a floor-setting frame: closing without OK puts changed floors back,
// OK closes only when the frame accepts its floors.
#include "DialogTestSupport.h"
#include "BusiModel/component_sets/ui/unPrjSetting.h"
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Records what the dialog asks of it; the project's "floors" are a list of texts.
class TTestFloorFrame : public QWidget, public ICaFloorSettingFrame {
public:
    explicit TTestFloorFrame(QWidget* AParent) : QWidget(AParent)
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("楼层：首层、第2层、第3层"), this));
        setMinimumSize(360, 200);
        // The dialog gets its frame from the factory, so this pointer is how a test reaches the
        // frame it has to change.
        Last = this;
    }
    bool InitFrame() override
    {
        Calls << QStringLiteral("InitFrame");
        return true;
    }
    void FreeFrame() override { Calls << QStringLiteral("FreeFrame"); }
    bool InitFrameData(TObject* APrj) override
    {
        Calls << QStringLiteral("InitFrameData");
        Project = APrj;
        // The backup makes GetHaveModify answer false right after loading. Whatever a test adds to
        // Floors afterwards counts as a change.
        Backup = Floors;
        return APrj != nullptr;
    }
    bool ApplySetting() override
    {
        Calls << QStringLiteral("ApplySetting");
        // Applying leaves Backup alone, so GetHaveModify still answers true after a successful
        // call. The dialog must not put the floors back on that ground once it was accepted.
        return ApplyResult;
    }
    void RestoreFloorInfo() override
    {
        Calls << QStringLiteral("RestoreFloorInfo");
        Floors = Backup;
    }
    // Compares contents, not edits: a floor that is added and taken away again is no change.
    bool GetHaveModify() const override { return Floors != Backup; }

    // Last is not reset when a frame is destroyed, so it may be used only while the dialog lives.
    // Calls is static as well and can still be read after the frame is gone.
    static inline TTestFloorFrame* Last = nullptr;
    static inline QStringList Calls;
    QStringList Floors{QStringLiteral("1"), QStringLiteral("2")};
    QStringList Backup;
    bool ApplyResult = true;
    TObject* Project = nullptr;
};

class PrjSettingTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        TTestFloorFrame::Calls.clear();
        // The factory has to be in place before a test makes its dialog.
        SetFloorSettingFrameFactory([](QWidget* AParent) { return new TTestFloorFrame(AParent); });
    }
    void TearDown() override
    {
        // The factory is global and would otherwise hand this frame to dialogs of later tests.
        SetFloorSettingFrameFactory(nullptr);
        DialogTest::TearDown();
    }
};

} // namespace

TEST_F(PrjSettingTest, TheCloseBoxPutsChangedFloorsBack)
{
    TfrmPrjSetting dialog;
    EXPECT_EQ(dialog.windowTitle(), U("楼层设置"));
    ASSERT_TRUE(dialog.InitData(FPrj.get(), nullptr));
    TTestFloorFrame* frame = TTestFloorFrame::Last;
    EXPECT_EQ(frame->Project, FPrj.get());
    frame->Floors << QStringLiteral("3");
    dialog.show();
    // The added floor makes the frame report a change, so closing calls RestoreFloorInfo and 1, 2,
    // 3 becomes 1, 2 again. ApplySetting must not appear among the calls.
    EXPECT_TRUE(dialog.close());
    EXPECT_EQ(frame->Floors, (QStringList{"1", "2"}));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(TTestFloorFrame::Calls, (QStringList{"InitFrame", "InitFrameData", "RestoreFloorInfo"}));
}

TEST_F(PrjSettingTest, OkClosesOnlyWhenTheFrameAcceptsItsChanges)
{
    struct Case {
        const char* name;
        bool change, applies;
        bool closed;
        QStringList calls;
        QStringList floorsAfter;
    };
    // Without a change the dialog closes even though ApplySetting would answer false, because it
    // is not asked at all. A refusal leaves the dialog open and the third floor in place, so that
    // the user can go on editing.
    const Case cases[] = {
        {"no change", false, false, true, {"InitFrame", "InitFrameData"}, {"1", "2"}},
        {"applied", true, true, true, {"InitFrame", "InitFrameData", "ApplySetting"}, {"1", "2", "3"}},
        {"refused", true, false, false, {"InitFrame", "InitFrameData", "ApplySetting"}, {"1", "2", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is shared by all frames, so without this the calls of the previous case would
        // be compared too.
        TTestFloorFrame::Calls.clear();
        {
            // The inner block ends the dialog before the last check of the case, because FreeFrame
            // is recorded only when the dialog goes away.
            TfrmPrjSetting dialog;
            dialog.InitData(FPrj.get(), nullptr);
            TTestFloorFrame* frame = TTestFloorFrame::Last;
            frame->ApplyResult = c.applies;
            if (c.change)
                frame->Floors << QStringLiteral("3");
            dialog.show();
            dialog.btnOk->click();
            EXPECT_EQ(dialog.isVisible(), !c.closed);
            EXPECT_EQ(dialog.result() == QDialog::Accepted, c.closed);
            EXPECT_EQ(TTestFloorFrame::Calls, c.calls);
            EXPECT_EQ(frame->Floors, c.floorsAfter);
            if (!c.closed) {
                // Cancelling then puts the floors back.
                dialog.btnCancel->click();
                EXPECT_FALSE(dialog.isVisible());
                EXPECT_EQ(frame->Floors, (QStringList{"1", "2"}));
            }
        }
        EXPECT_EQ(TTestFloorFrame::Calls.last(), QStringLiteral("FreeFrame"));
    }
}

TEST_F(PrjSettingTest, WithoutAProjectNothingIsLoaded)
{
    TfrmPrjSetting dialog;
    EXPECT_FALSE(dialog.InitData(nullptr, nullptr));
    // InitFrame is called even without a project, but InitFrameData is not, so the frame never
    // gets a null project from the dialog.
    EXPECT_EQ(TTestFloorFrame::Calls, QStringList{"InitFrame"});
    Screenshot(dialog, QStringLiteral("frmPrjSetting.png"));
}
