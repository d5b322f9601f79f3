/*
 * Runs one small always-on-top window that reports on long work, kept by a static holder that the
 * free functions at the end create, hand out and free. Callers push text and positions in through
 * ShowMsgWithProcBar and showmsg, while progress events arrive through event(); all of them move
 * ProgressBar1 through SetBarPosition. Both links start hidden, and the one that ends the
 * operation asks first, then re-enables the forms and aborts.
 */
#include "BusiModel/foundation/ui/unMsgForm.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/ui/unMessageFormEx.h"
#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <limits>
#include <memory>

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // The release counts as a click only while the pointer is still over the label, so a press
    // that is dragged off and let go does nothing.
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

static TLinkLabel* NewLink(QWidget* parent, const QString& text, const QString& hint, const QColor& color)
{
    auto* link = new TLinkLabel(text, parent);
    QFont font = link->font();
    font.setUnderline(true);
    link->setFont(font);
    QPalette pal = link->palette();
    pal.setColor(QPalette::WindowText, color);
    link->setPalette(pal);
    link->setToolTip(hint);
    link->setCursor(Qt::PointingHandCursor);
    // Sized after the font and text are set, because a plain child widget outside a layout doesn't
    // grow to fit its text.
    link->adjustSize();
    link->hide();
    return link;
}

TfrmMsg::TfrmMsg()
    : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmMsg"));
    // Closing this window, even as the last visible one, must not end the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("提示信息"));
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    setFont(font);
    setFixedSize(454, 87);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->geometry();
        // Centred on the primary screen: at 1920 x 1080 the corner lands at x = (1920 - 454) / 2 =
        // 733 and y = (1080 - 87) / 2 = 496.
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }

    LabMsg = new QLabel(this);
    LabMsg->setObjectName(QStringLiteral("LabMsg"));
    LabMsg->setGeometry(8, 8, 438, 20);
    // Plain text, so that markup characters in a message or file name appear as they are.
    LabMsg->setTextFormat(Qt::PlainText);
    QPalette pal = LabMsg->palette();
    pal.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x80));
    LabMsg->setPalette(pal);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(9, 33, 432, 19);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->hide();

    pbWorking = new QProgressBar(this);
    pbWorking->setObjectName(QStringLiteral("pbWorking"));
    pbWorking->setGeometry(9, 58, 152, 16);
    pbWorking->setTextVisible(false);
    pbWorking->setRange(0, 20);
    pbWorking->setValue(0);

    lblCancel = NewLink(this, QStringLiteral("结束当前操作"), QStringLiteral("点击这里结束当前操作"), QColor(0, 0, 0xFF));
    lblCancel->setObjectName(QStringLiteral("lblCancel"));
    lblCancel->move(240, 64);
    lblClose = NewLink(this, QStringLiteral("关掉这个窗体"), QStringLiteral("点击这里关掉这个信息窗体"), QColor(0xFF, 0, 0));
    lblClose->setObjectName(QStringLiteral("lblClose"));
    lblClose->move(368, 64);

    tmrWorking = new QTimer(this);
    tmrWorking->setObjectName(QStringLiteral("tmrWorking"));
    // Only the interval is set here; the timer stays stopped until something starts it.
    tmrWorking->setInterval(100);
    connect(tmrWorking, &QTimer::timeout, this, &TfrmMsg::AutoProgressBar);
    connect(lblCancel, &TLinkLabel::clicked, this, &TfrmMsg::lblCancelClick);
    connect(lblClose, &TLinkLabel::clicked, this, &TfrmMsg::lblCloseClick);
}

void SetBarPosition(QProgressBar* bar, int position)
{
    // QProgressBar ignores a value outside its range, which would leave the bar at its old
    // position; clamping moves it to the nearest end.
    bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
}

void TfrmMsg::ShowMsgWithProcBar(const QString& text, int position, int maximum)
{
    LabMsg->setText(text);
    // The maximum goes in before the position, since SetBarPosition limits against the range the
    // bar has at that moment. With maximum 120, a position of 150 ends at 120.
    ProgressBar1->setMaximum(maximum);
    ProgressBar1->show();
    SetBarPosition(ProgressBar1, position > maximum ? maximum : (position < 0 ? 0 : position));
    AutoProgressBar();
}

// Unlike ShowMsgWithProcBar this keeps the bar's maximum, and it neither steps the working bar nor
// repaints, so the change appears once events are processed.
void TfrmMsg::showmsg(const QString& text, int position)
{
    LabMsg->setText(text);
    if (position < 0) {
        ProgressBar1->hide();
        return;
    }
    ProgressBar1->show();
    SetBarPosition(ProgressBar1, std::min(position, ProgressBar1->maximum()));
}

void TfrmMsg::AutoProgressBar()
{
    int next = pbWorking->value() + 1;
    // With the range 0 to 20 the value runs 0 to 19 and wraps, as 19 + 1 already reaches the
    // maximum; the bar is never shown full.
    if (next >= pbWorking->maximum())
        next = pbWorking->minimum();
    pbWorking->setValue(next);
    // Paints at once instead of queuing an update, so the window keeps moving while a caller is
    // busy outside the event loop.
    repaint();
}

bool TfrmMsg::event(QEvent* event)
{
    if (event->type() == ZipProgressEventType) {
        const auto* progress = static_cast<const TZipProgressEvent*>(event);
        qint64 position = progress->Position;
        qint64 maximum = progress->Maximum;
        // A bar counts in int: scale large byte counts down together.
        while (maximum > std::numeric_limits<int>::max()) {
            // Dividing both keeps the ratio: 3 GiB of 6 GiB becomes 3145728 of 6291456 after one
            // pass.
            maximum /= 1024;
            position /= 1024;
        }
        ProgressBar1->setMaximum(int(std::max<qint64>(maximum, 0)));
        SetBarPosition(ProgressBar1, int(position));
        ProgressBar1->repaint();
        return true;
    }
    return QWidget::event(event);
}

void TfrmMsg::lblCancelClick()
{
    const auto ask = CreateMessageFormEx(QStringLiteral("确定要结束当前操作吗？"), mtConfirmation,
                                         MsgDlgButtons({mbYes, mbNo}), mbYes, this);
    // Any answer but Yes, closing the question included, lets the operation go on.
    if (ask->ShowModal() != mrYes)
        return;
    SetAllFormsEnabled(true);
    AbortCurrentOperation();
}

void TfrmMsg::lblCloseClick()
{
    show();
    // The window is only hidden, so the object and its state remain for the next show.
    hide();
}

// --- The global window ------------------------------------------------------------------

namespace {
struct TMsgFormHolder {
    std::unique_ptr<TfrmMsg> Form;
    ~TMsgFormHolder()
    {
        // A window cannot outlive the application object; left over at exit, it is let go.
        if (!QCoreApplication::instance())
            (void)Form.release();
    }
};

TMsgFormHolder& Holder()
{
    // Built on first use, even by MsgForm, and destroyed at exit, which may come after the
    // application object is gone.
    static TMsgFormHolder holder;
    return holder;
}
} // namespace

TfrmMsg* MsgForm() { return Holder().Form.get(); }

TfrmMsg* CreateMsgForm()
{
    if (!Holder().Form)
        Holder().Form = std::make_unique<TfrmMsg>();
    // The holder keeps ownership: callers must not delete the pointer, nor use it after
    // FreeMsgForm.
    return Holder().Form.get();
}

void FreeMsgForm() { Holder().Form.reset(); }

// Top-level widgets also include popups, tooltips and splash screens; these are left out so that
// only real forms are switched. The widget must not be null.
static bool IsForm(const QWidget* w)
{
    if (!w->isWindow())
        return false;
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

void SetAllFormsEnabled(bool enabled)
{
    // The choice is made afresh on each call, so a disable and its later enable reach the same
    // forms only if the same modal widget, or none, is active both times.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->setEnabled(enabled);
        return;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (IsForm(w))
            w->setEnabled(enabled);
}

void EnableAllForms(bool enabled) { SetAllFormsEnabled(enabled); }
