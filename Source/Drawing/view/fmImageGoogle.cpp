// The drawing view's side of progressive CAD drawing: the mode, messages 1133 and 1134, the
// zoom track bar and the pan and zoom buttons.
#include "BusiModel/project/unCaImageProxy.h"
#include "Drawing/cad/unCaCadGraphic.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unCaGoogleViewCAD.h"
#include "Drawing/view/unImgView32.h"
#include <QCoreApplication>
#include <QGuiApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <algorithm>
#include <cmath>

namespace {

// Runs the handler for the events of a watched widget that it takes.
class TEventHook : public QObject {
public:
    // AParent owns the hook, so it is deleted together with the widget it is given as parent.
    TEventHook(QObject* AParent, std::function<bool(QObject*, QEvent*)> AHandler)
        : QObject(AParent), FHandler(std::move(AHandler))
    {
    }
    // The handler's result is the filter's: true keeps the event from the watched widget, false
    // lets it go on.
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override { return FHandler(AWatched, AEvent); }

private:
    std::function<bool(QObject*, QEvent*)> FHandler;
};

// Null when there is no image or when the image is not a CAD graphic.
ICaCadGraphic* CadGraphicOf(TCaImageProxy& AProxy)
{
    return dynamic_cast<ICaCadGraphic*>(AProxy.GetCaBaseImage());
}

bool IsArrowKey(int AKey)
{
    return AKey == Qt::Key_Left || AKey == Qt::Key_Right || AKey == Qt::Key_Up || AKey == Qt::Key_Down;
}

} // namespace

void TfrmImage::SetImageGoogleMode(bool Value)
{
    FCaImageProxy->SetImageGoogleMode(Value);
    FImageGoogleMode = Value;
    if (Value && FCaImageProxy->IsCAD())
        if (ICaCadGraphic* graphic = CadGraphicOf(*FCaImageProxy))
            graphic->SetBufferZoomFactor(1);
}

void TfrmImage::ShowGoogleBtn(bool Value)
{
    const bool show = Value && IsLoadedBitmap() && IsCAD();
    // The property on the track bar marks the hooks as made. Without it each later show would
    // connect them again, and one click would run its action several times.
    if (show && !rzTrackBar->property("caHooked").toBool()) {
        // The buttons answer clicks and the track bar its drags and arrow keys from now on.
        rzTrackBar->setProperty("caHooked", true);
        connect(rzTrackBar, &QSlider::sliderPressed, this, &TfrmImage::rzTrackBarPressed);
        connect(rzTrackBar, &QSlider::sliderReleased, this, &TfrmImage::rzTrackBarReleased);
        // The filter sees an arrow key before the slider does, so the press notes the value from
        // before the step. The release is queued to run after the event is dealt with, and false
        // lets the slider itself still act on the key.
        rzTrackBar->installEventFilter(new TEventHook(rzTrackBar, [this](QObject*, QEvent* AEvent) {
            if (AEvent->type() == QEvent::KeyPress && IsArrowKey(static_cast<QKeyEvent*>(AEvent)->key()))
                rzTrackBarPressed();
            else if (AEvent->type() == QEvent::KeyRelease && IsArrowKey(static_cast<QKeyEvent*>(AEvent)->key()))
                QMetaObject::invokeMethod(this, [this] { rzTrackBarReleased(); }, Qt::QueuedConnection);
            return false;
        }));
        // The order must match that of GoogleButtons, since button i gets action i.
        const std::function<void()> actions[] = {
            [this] { actGoogleZoomInExecute(); }, [this] { actGoogleZoomOutExecute(); },
            [this] { actGoogleUpExecute(); },     [this] { actGoogleDownExecute(); },
            [this] { actGoogleLeftExecute(); },   [this] { actGoogleRightExecute(); }};
        for (size_t i = 0; i < std::size(actions) && i < GoogleButtons.size(); ++i)
            GoogleButtons[i]->installEventFilter(
                new TEventHook(GoogleButtons[i], [run = actions[i]](QObject*, QEvent* AEvent) {
                    // Only a left button release runs the action and is swallowed; all other
                    // events reach the label as usual.
                    if (AEvent->type() != QEvent::MouseButtonRelease ||
                        static_cast<QMouseEvent*>(AEvent)->button() != Qt::LeftButton)
                        return false;
                    run();
                    return true;
                }));
    }
    rzTrackBar->setVisible(show);
    for (QLabel* btn : GoogleButtons)
        btn->setVisible(show);
    if (show) {
        // Buttons stand three to a row, 14 pixels apart from (8, 8): index 4 goes to (22, 22). The
        // track bar starts at 8 + 42 = 50, below three such rows.
        rzTrackBar->setGeometry(8, 8 + 3 * 14, 20, 160);
        for (size_t i = 0; i < GoogleButtons.size(); ++i)
            GoogleButtons[i]->move(8 + int(i % 3) * 14, 8 + int(i / 3) * 14);
        SyncTrackBar();
    }
    update();
}

// Moves the slider to match the view's scale, the reverse direction of ChangetbPosition. The
// middle m stands for display scale 1, the lower half for smaller scales and the upper half for
// larger ones.
void TfrmImage::SyncTrackBar()
{
    if (!FImageGoogleMode)
        return;
    TCaImageProxy& proxy = *FCaImageProxy;
    const int m = rzTrackBar->maximum() / 2;
    const double s = proxy.GetScale();
    const double d = proxy.GetDispScale();
    const double scaleMax = proxy.GetScaleMax();
    int position = m;
    if (d >= 1) {
        position = std::min(2 * m, m + int(std::lround(s * m / scaleMax)));
    } else if (d > 0) {
        // s / d is the scale at which the display scale is 1, so t spans the lower half. With m
        // 10, minimum 0.1, s 0.5 and d 0.5, t is 0.9 and the position 0.4 * 10 / 0.9, rounded to
        // 4.
        const double t = s / d - proxy.GetScaleMin();
        position = t <= 0 ? m : std::max(0, int(std::lround((s - proxy.GetScaleMin()) * m / t)));
    }
    const QSignalBlocker blocker(rzTrackBar);
    rzTrackBar->setValue(position);
}

// Turns a slider position into a display scale, where k is display scale per unit of scale. With
// AMax 20, limits 0.1 and 8 and k 1, position 5 gives 0.55, 10 gives 1 and 15 gives 5.
double TfrmImage::TrackBarDispScale(int APosition, int AMax, double AScaleMin, double AScaleMax, double k)
{
    const int m = AMax / 2;
    // The floor keeps the lower half rising even when AScaleMin * k reaches 1.
    const double c = std::max(0.001, 1 - AScaleMin * k);
    // Both ends return the exact limits. Taking them first also keeps a maximum of 0 or 1, where m
    // is 0, away from the divisions below.
    if (APosition >= AMax)
        return AScaleMax * k;
    if (APosition <= 0)
        return AScaleMin * k;
    if (APosition >= m)
        return std::max(1.0, (APosition - m) * AScaleMax * k / m + 1);
    return std::max(0.001, APosition * c / m - c + 1);
}

void TfrmImage::ChangetbPosition()
{
    TCaImageProxy& proxy = *FCaImageProxy;
    if (!FImageGoogleMode || !IsCAD() || FHasMagGlass || !proxy.GetCaBaseImage())
        return;
    const double s0 = proxy.GetScale();
    if (s0 <= 0)
        return;
    // Display scale over scale converts both ways: scale 0.5 shown at 0.25 gives k 0.5, so a
    // wanted display scale of 1 means scale 2.
    const double k = proxy.GetDispScale() / s0;
    if (k <= 0)
        return;
    const double target =
        TrackBarDispScale(rzTrackBar->value(), rzTrackBar->maximum(), proxy.GetScaleMin(), proxy.GetScaleMax(), k) / k;
    if (std::abs(target - s0) < 0.000001)
        return;
    int w = 0;
    int h = 0;
    GetRealRegion(w, h);
    // The offsets and s0 must be read before SetScale, because ZoomAround needs the state from
    // before the change to hold the middle of the region in place.
    const double a = -proxy.GetOffsetHorz();
    const double b = -proxy.GetOffsetVert();
    proxy.SetScale(target);
    ZoomAround(w / 2.0, h / 2.0, s0, a, b);
    if (auto* graphic = dynamic_cast<TCaCadGraphic*>(proxy.GetCaBaseImage()))
        graphic->IsLayerRefresh = true;
    RefreshView();
    RepaintOverview();
}

// Only the first press counts: the repeated presses of a held arrow key keep the value noted at
// the start. A negative value means none is noted.
void TfrmImage::rzTrackBarPressed()
{
    if (FChangetbPosition < 0)
        FChangetbPosition = rzTrackBar->value();
}

// Zooms once at the end of a drag or key stroke, and only if the slider has left the noted value.
void TfrmImage::rzTrackBarReleased()
{
    if (FChangetbPosition >= 0 && rzTrackBar->value() != FChangetbPosition) {
        FChangetbPosition = -1;
        ChangetbPosition();
    }
}

void TfrmImage::actGoogleZoomInExecute()
{
    if (!FImageGoogleMode)
        return;
    // Setting the value in code emits no sliderReleased, so the new position has to be applied
    // explicitly.
    rzTrackBar->setValue(std::min(rzTrackBar->maximum(), rzTrackBar->value() + 1));
    ChangetbPosition();
}

void TfrmImage::actGoogleZoomOutExecute()
{
    if (!FImageGoogleMode)
        return;
    rzTrackBar->setValue(std::max(rzTrackBar->minimum(), rzTrackBar->value() - 1));
    ChangetbPosition();
}

void TfrmImage::actGoogleUpExecute() { GooglePan(0, -1); }

void TfrmImage::actGoogleDownExecute() { GooglePan(0, 1); }

void TfrmImage::actGoogleLeftExecute() { GooglePan(-1, 0); }

void TfrmImage::actGoogleRightExecute() { GooglePan(1, 0); }

// One click moves by a third of the visible region, so 900 wide gives steps of 300. The arguments
// are -1, 0 or 1 and choose axis and direction.
void TfrmImage::GooglePan(int AHorz, int AVert)
{
    if (!FImageGoogleMode)
        return;
    int w = 0;
    int h = 0;
    GetRealRegion(w, h);
    FCaImageProxy->Scroll(AHorz * w / 3.0, AVert * h / 3.0);
    RefreshView();
}

void TfrmImage::GoogleStartMessage()
{
    if (FGoogleViewCad)
        FGoogleViewCad->StartGoogleDraw();
}

void TfrmImage::GoogleStopMessage()
{
    if (FGoogleViewCad)
        FGoogleViewCad->StopGoogleDraw();
    // Image gets a mouse move one pixel below the cursor even if the mouse is still. The event is
    // made on the heap because postEvent takes ownership of it.
    const QPoint p = CursorPos() + QPoint(0, 1);
    QCoreApplication::postEvent(Image, new QMouseEvent(QEvent::MouseMove, QPointF(p), QPointF(Image->mapToGlobal(p)),
                                                       Qt::NoButton, QGuiApplication::mouseButtons(),
                                                       QGuiApplication::keyboardModifiers()));
}
