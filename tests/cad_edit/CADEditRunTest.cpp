// A CAD edit command run in the view: start with the pick-mode chooser beside the image,
// picks in the chosen mode, the message when nothing is hit, and stop.
#include "ImageFormStub.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "Drawing/cad/edit/frmRadio.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/unCaCADEditBaseCommand.h"
#include "Drawing/cad/unCaCADEntityEditOper.h"
#include "Drawing/cad/unCaCadGraphic.h"
#include "Drawing/cad/unCaCadImage.h"
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives one edit command directly through its public calls, with a stub view and callbacks
// standing in for the drawing window. The first test follows a whole run in order: view and image
// are attached, the command starts, the chooser sets the pick mode, the drawing is rendered, picks
// are made and Stop ends the run. The second test needs neither view nor image, because snapping
// works through two callbacks alone. The form creator and the message hook are global, so the
// first test clears both again.
class TCaMoveCADEntityCommand : public TCaCADEditBaseCommand {
    CA_CLASS(TCaMoveCADEntityCommand, TCaCADEditBaseCommand)
};

class TEditView : public testsupport::TImageFormStub {
public:
    bool Allowed = true;
    int Focused = 0;
    bool CheckCanEditCADEntity() override { return Allowed; }
    void FocusImage() override { ++Focused; }
    void GetImageOffset(int& ALeft, int& ATop) override
    {
        ALeft = 100;
        ATop = 60;
    }
};

TfrmRadio* ShownChooser()
{
    // A form that was only hidden can still be in the top-level list, so visibility has to be
    // checked as well as the type.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TfrmRadio*>(w); form && form->isVisible())
            return form;
    return nullptr;
}

TEST(CADEditRun, StartShowsTheChooserPicksFollowItAndStopHidesIt)
{
    RegisterCADEditPickModeForm();
    auto drawing = std::make_unique<TsgCADImage>();
    TsgDXFConverter* c = drawing->Converter();
    auto line = [&](const QString& ALayer, double Y) {
        auto e = std::make_unique<TsgDXFLine>();
        e->Point = {0, Y, 0};
        e->Point1 = {100, Y, 0};
        e->SetLayer(c->LayerByName(ALayer));
        return c->AddEntity(std::move(e));
    };
    // This diagonal widens the extents beyond the three test lines. Its own layer "F" keeps it out
    // of a selection by layer.
    auto frame = std::make_unique<TsgDXFLine>();
    frame->Point = {-20, -20, 0};
    frame->Point1 = {120, 120, 0};
    frame->SetLayer(c->LayerByName(QStringLiteral("F")));
    c->AddEntity(std::move(frame));
    TsgDXFEntity* w1 = line(QStringLiteral("W"), 10);
    line(QStringLiteral("X"), 50);
    TsgDXFEntity* w2 = line(QStringLiteral("W"), 90);
    c->LoadsAll();
    TCaCadImage image;
    // Ownership of the drawing moves to the image here. From now on w1 and w2 serve only as
    // addresses to compare the selection with.
    image.LoadFromCadImage(std::move(drawing));

    TEditView view;
    TCaMoveCADEntityCommand command;
    int cleared = 0;
    command.SetIFrmImage(&view);
    command.ResetImage(&image);
    command.OnClearSnapPoint = [&] { ++cleared; };
    command.OnGetImageOrigin = [&] {
        int l, t;
        view.GetImageOffset(l, t);
        return QPoint(l, t);
    };
    view.Allowed = false;
    EXPECT_FALSE(command.CanStart());
    view.Allowed = true;
    ASSERT_TRUE(command.CanStart());
    ASSERT_TRUE(command.Start());
    EXPECT_EQ(command.GetCommandState(), cmsPrepare);
    TfrmRadio* chooser = ShownChooser();
    ASSERT_NE(chooser, nullptr);
    // This is the image offset (100, 60) plus 5 pixels each way. The unequal offsets would reveal
    // swapped axes.
    EXPECT_EQ(chooser->pos(), QPoint(105, 65));
    EXPECT_EQ(chooser->rgItems->ItemIndex(), cpmSingleEntity);

    // The user switches to "by layer" and picks the first line after the view was drawn.
    QRadioButton* byLayer = chooser->rgItems->Item(cpmSameLayer);
    QTest::mouseClick(byLayer, Qt::LeftButton, {}, QPoint(8, byLayer->height() / 2));
    // The int conversion drops the fraction, so one extra pixel per side covers it: a width of
    // 140.6 gives a buffer of 141.
    TBitmap32 buffer(int(image.Width()) + 1, int(image.Height()) + 1);
    image.CadGraphic()->DrawCadToBuffer(buffer, 1, 0, 0);
    const TGPointF onW1 = command.CADToCanvasPoint(50, 10);
    ASSERT_TRUE(command.PickEntity(onW1.x, onW1.y));
    // The point lies on w1 alone. w2 at y 90 joins because it shares layer "W", while the line at
    // y 50 on "X" stays out.
    EXPECT_EQ(command.CADEditOper()->SelectedCADEntityList(), (std::vector<TsgDXFEntity*>{w1, w2}));
    EXPECT_EQ(view.Focused, 1);

    // Nothing there: the user is told.
    QStringList messages;
    SetMessageDlgHook([&](const QString& text, TMsgDlgType, TMsgDlgButtons) {
        messages << text;
        return qint32(mrOk);
    });
    // (50, 30) is 20 units from the lines at y 10 and y 50 and also clear of the diagonal.
    const TGPointF empty = command.CADToCanvasPoint(50, 30);
    EXPECT_FALSE(command.PickEntity(empty.x, empty.y));
    // The hook holds a reference to the local list, so it must be gone before the test returns.
    SetMessageDlgHook({});
    EXPECT_EQ(messages, QStringList{QStringLiteral("未拾取到CAD实体，请重新选择CAD图纸上的实体!")});
    EXPECT_EQ(command.CADEditOper()->SelectedCADEntityList().size(), 2u);

    ASSERT_TRUE(command.Stop());
    EXPECT_EQ(command.GetCommandState(), cmsFinish);
    EXPECT_EQ(ShownChooser(), nullptr);
    EXPECT_EQ(cleared, 1);
    TCaCADEditBaseCommand::PickModeFormCreator = nullptr;
}

TEST(CADEditRun, StepPointsSnapWithinFifteenScreenPixels)
{
    TCaMoveCADEntityCommand command;
    double x = 1, y = 2;
    QString kind;
    EXPECT_FALSE(command.SnapCommandPoint(3, 4, x, y, kind)) << "no proxy";
    // A refused snap leaves the caller's coordinates as they were.
    EXPECT_EQ(x, 1);
    std::vector<double> radii;
    double scale = 0;
    // The scale is captured by reference, so the loop below can change it without setting the
    // callback again.
    command.OnGetProxyScale = [&] { return scale; };
    command.OnSnapPoint = [&](double X, double Y, double ARadius, double& NewX, double& NewY, QString& AKind) {
        radii.push_back(ARadius);
        NewX = X + 1;
        NewY = Y;
        AKind = QStringLiteral("TCaSnapDrawingCad");
        return true;
    };
    for (const double s : {0.0, 2.0, 0.5, 1e-7}) {
        scale = s;
        EXPECT_TRUE(command.SnapCommandPoint(3, 4, x, y, kind));
    }
    // The radius is 15 screen pixels divided by the scale: 2 gives 7.5 and 0.5 gives 30. Scales of
    // 0 and 1e-7 are too small to divide by and fall back to the plain 15.
    EXPECT_EQ(radii, (std::vector<double>{15, 7.5, 30, 15}));
    EXPECT_EQ(x, 4);
    EXPECT_EQ(kind, QStringLiteral("TCaSnapDrawingCad"));
}

} // namespace
