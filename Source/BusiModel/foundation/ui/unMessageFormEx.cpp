/*
 * Builds a message dialog from dialog units and runs it modally. CreateMessageFormEx measures text
 * and buttons, fixes the size, then adds icon, message and one button for each kind in the set. A
 * button click and reject() both end in done(), which records the answer and whether the dialog
 * was active; ShowModal reads these after exec(). Captions and measured caption widths are shared
 * by all dialogs in function-level statics without locking, so they belong to the GUI thread.
 */
#include "BusiModel/foundation/ui/unMessageFormEx.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <array>
#include <cmath>

namespace {

// Name becomes the button's object name, by which FindDialogButton finds it; Result is the modal
// result its click gives.
struct TButtonKind {
    const char* Name;
    const char* Caption;
    int Result;
};

// Indexed by TMsgDlgBtn, so the rows must keep the order of that enum. A new kind needs its row at
// the same position.
constexpr std::array<TButtonKind, MsgDlgBtnCount> ButtonKinds = {{
    {"Yes", "&Yes", mrYes},
    {"No", "&No", mrNo},
    {"OK", "OK", mrOk},
    {"Cancel", "Cancel", mrCancel},
    {"Abort", "&Abort", mrAbort},
    {"Retry", "&Retry", mrRetry},
    {"Ignore", "&Ignore", mrIgnore},
    {"All", "&All", mrAll},
    {"NoToAll", "N&o to All", mrNoToAll},
    {"YesToAll", "Yes to &All", mrYesToAll},
    {"Help", "&Help", mrNone},
    {"Close", "&Close", mrClose},
}};

// Written when a button is created and read when it is clicked, so both places must use the same
// name.
const char* const ModalResultProperty = "ModalResult";

QString StripAmpersands(QString s) { return s.remove(QLatin1Char('&')); }

// The captions in use: the table's until the program sets its own.
std::array<QString, MsgDlgBtnCount>& ButtonCaptions()
{
    // Filled on the first call. The reference returned lets SetMsgDlgButtonCaption change an entry
    // for later dialogs.
    static std::array<QString, MsgDlgBtnCount> captions = [] {
        std::array<QString, MsgDlgBtnCount> c;
        for (int k = 0; k < MsgDlgBtnCount; ++k)
            c[k] = QString::fromLatin1(ButtonKinds[k].Caption);
        return c;
    }();
    return captions;
}

// Indexed by the types below mtCustom; mtCustom itself has no entry, so callers test for it first.
std::array<QString, mtCustom>& DialogCaptions()
{
    static std::array<QString, mtCustom> captions = {QStringLiteral("Warning"), QStringLiteral("Error"),
                                                     QStringLiteral("Information"), QStringLiteral("Confirm")};
    return captions;
}

// Caption widths are measured once per kind and kept until the caption changes.
std::array<int, MsgDlgBtnCount>& CaptionWidths()
{
    static std::array<int, MsgDlgBtnCount> widths = [] {
        std::array<int, MsgDlgBtnCount> w{};
        // -1 marks a width not yet measured, as 0 would be a valid width for an empty caption.
        w.fill(-1);
        return w;
    }();
    return widths;
}

int CaptionWidth(TMsgDlgBtn kind, const QFontMetrics& fm)
{
    std::array<int, MsgDlgBtnCount>& widths = CaptionWidths();
    // Measured without the ampersands, which mark the access key and take no room. The cache is
    // not keyed by font; it relies on the dialogs sharing the message box font set in the
    // constructor.
    if (widths[kind] < 0)
        widths[kind] = fm.horizontalAdvance(StripAmpersands(MsgDlgButtonCaption(kind)));
    return widths[kind];
}

QString DialogCaption(TMsgDlgType type)
{
    if (type < mtCustom)
        return DialogCaptions()[type];
    return QGuiApplication::applicationDisplayName();
}

bool DialogIcon(TMsgDlgType type, QStyle::StandardPixmap& icon)
{
    switch (type) {
    case mtWarning: icon = QStyle::SP_MessageBoxWarning; return true;
    case mtError: icon = QStyle::SP_MessageBoxCritical; return true;
    case mtInformation: icon = QStyle::SP_MessageBoxInformation; return true;
    case mtConfirmation: icon = QStyle::SP_MessageBoxQuestion; return true;
    case mtCustom: break;
    }
    // For mtCustom icon is left untouched, and the caller lays out the dialog without a picture.
    return false;
}

} // namespace

QAbstractButton* FindDialogButton(const QWidget* ADialog, const QString& AName)
{
    // Searches nested children too. The result is null for a null dialog, an unknown name, or a
    // name whose first match is not a button.
    return ADialog ? qobject_cast<QAbstractButton*>(ADialog->findChild<QWidget*>(AName)) : nullptr;
}

QString MsgDlgButtonName(TMsgDlgBtn kind) { return QString::fromLatin1(ButtonKinds[kind].Name); }
QString MsgDlgButtonCaption(TMsgDlgBtn kind) { return ButtonCaptions()[kind]; }

void SetMsgDlgButtonCaption(TMsgDlgBtn kind, const QString& caption)
{
    ButtonCaptions()[kind] = caption;
    // Forces a new measurement for the next dialog; dialogs already built keep their caption and
    // size.
    CaptionWidths()[kind] = -1;
}

QString MsgDlgCaption(TMsgDlgType type) { return DialogCaption(type); }

void SetMsgDlgCaption(TMsgDlgType type, const QString& caption)
{
    // A caption for mtCustom is ignored, since such dialogs show the application's display name.
    if (type < mtCustom)
        DialogCaptions()[type] = caption;
}
int MsgDlgButtonResult(TMsgDlgBtn kind) { return ButtonKinds[kind].Result; }

// Multiplies in floating point, so the product cannot overflow an int, and rounds halves away from
// zero: MulDiv(7, 50, 4) is 87.5 and gives 88. c must not be zero.
int MulDiv(int a, int b, int c) { return int(std::lround(double(a) * b / c)); }

QSize GetAverageCharSize(const QFont& font)
{
    const QFontMetrics fm(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The mean width of the 52 letters, cut to whole pixels, and the full font height are the base
    // of the dialog units.
    return QSize(fm.horizontalAdvance(letters) / 52, fm.height());
}

// The dialog's parent is the owner's window, while the control itself is remembered for ShowModal.
// A null owner gives a dialog without parent.
TMessageFormEx::TMessageFormEx(QWidget* owner) : QDialog(owner ? owner->window() : nullptr), FOwnerControl(owner)
{
    setFont(QApplication::font("QMessageBox"));
}

std::unique_ptr<TMessageFormEx> CreateMessageFormEx(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                                                    TMsgDlgBtn defaultButton, QWidget* owner)
{
    auto form = std::make_unique<TMessageFormEx>(owner);
    TMessageFormEx* f = form.get();
    f->FText = text;
    // Messages break their lines with a carriage return as often as with a line feed.
    const QString shown = LineFeedBreaks(text);
    f->setLayoutDirection(QGuiApplication::layoutDirection());
    f->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                      | Qt::WindowCloseButtonHint);

    const QFontMetrics fm(f->font());
    const QSize avg = GetAverageCharSize(f->font());
    const int W = avg.width();
    const int H = avg.height();
    // Horizontal units are quarters of W, vertical ones eighths of H. With W = 6 and H = 13 the
    // margins are 12 and 13, the spacings 15 and 16, and a button is 23 high.
    const int hMargin = MulDiv(W, 8, 4);
    const int vMargin = MulDiv(H, 8, 8);
    const int hSpacing = MulDiv(W, 10, 4);
    const int vSpacing = MulDiv(H, 10, 8);
    const int buttonHeight = MulDiv(H, 14, 8);
    const int buttonSpacing = MulDiv(W, 4, 4);

    // All buttons share one width, at least 50 units (75 when W is 6), or the widest caption plus
    // 8 pixels if that is more.
    int buttonWidth = MulDiv(W, 50, 4);
    int buttonCount = 0;
    for (int k = 0; k < MsgDlgBtnCount; ++k)
        if (HasMsgDlgBtn(buttons, TMsgDlgBtn(k))) {
            ++buttonCount;
            buttonWidth = std::max(buttonWidth, CaptionWidth(TMsgDlgBtn(k), fm) + 8);
        }

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    // Wraps at half the screen's width; the height of 0 does not limit the result, which grows
    // with the lines.
    const QRect textRect = fm.boundingRect(QRect(0, 0, screenRect.width() / 2, 0),
                                           Qt::TextWordWrap | Qt::TextExpandTabs, shown);
    const int TW = textRect.width();
    const int TH = textRect.height();
    QStyle::StandardPixmap iconKind{};
    const bool hasIcon = DialogIcon(type, iconKind);
    // For text 200 wide and a spacing of 15 this is 200 + 15 + 32 = 247. Two buttons of 75 with 6
    // between them need 156, so the dialog is 247 + 2 * 12 = 271 wide.
    const int IW = hasIcon ? TW + hSpacing + 32 : TW;
    const int IH = hasIcon ? std::max(TH, 32) : TH;
    const int rowWidth = buttonCount > 0 ? buttonWidth * buttonCount + buttonSpacing * (buttonCount - 1) : 0;
    const int clientWidth = std::max(IW, rowWidth) + 2 * hMargin;
    const int clientHeight = IH + buttonHeight + vSpacing + 2 * vMargin;
    f->setFixedSize(clientWidth, clientHeight);
    f->move(screenRect.x() + screenRect.width() / 2 - clientWidth / 2,
            screenRect.y() + screenRect.height() / 2 - clientHeight / 2);
    f->setWindowTitle(DialogCaption(type));

    if (hasIcon) {
        auto* image = new QLabel(f);
        image->setObjectName(QStringLiteral("Image"));
        image->setGeometry(hMargin, vMargin, 32, 32);
        image->setPixmap(f->style()->standardIcon(iconKind, nullptr, f).pixmap(32, 32));
    }
    auto* message = new QLabel(f);
    message->setObjectName(QStringLiteral("Message"));
    // Plain text, so that angle brackets in a message are shown and not read as markup.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setText(shown);
    int messageLeft = hMargin + IW - TW;
    if (f->layoutDirection() == Qt::RightToLeft)
        messageLeft = clientWidth - messageLeft - TW;
    message->setGeometry(messageLeft, vMargin, TW, TH);

    // Escape answers through Cancel, else No, else OK; when that kind is not in the set,
    // Escape does nothing.
    const TMsgDlgBtn cancelKind = HasMsgDlgBtn(buttons, mbCancel) ? mbCancel
                                  : HasMsgDlgBtn(buttons, mbNo)   ? mbNo
                                                                  : mbOK;
    int x = (clientWidth - rowWidth) / 2;
    const int y = IH + vSpacing + vMargin;
    for (int k = 0; k < MsgDlgBtnCount; ++k) {
        const TMsgDlgBtn kind = TMsgDlgBtn(k);
        if (!HasMsgDlgBtn(buttons, kind))
            continue;
        auto* button = new QPushButton(MsgDlgButtonCaption(kind), f);
        button->setObjectName(MsgDlgButtonName(kind));
        button->setProperty(ModalResultProperty, MsgDlgButtonResult(kind));
        button->setGeometry(x, y, buttonWidth, buttonHeight);
        // Makes Enter press the button that has the focus, not only the default one.
        button->setAutoDefault(true);
        x += buttonWidth + buttonSpacing;
        // A default kind that is not in the set is never reached here, so no button is made
        // default or given the focus.
        if (kind == defaultButton) {
            button->setDefault(true);
            button->setFocus();
        }
        if (kind == cancelKind)
            f->FCancelButton = button;
        QObject::connect(button, &QPushButton::clicked, f, [f, button] {
            // Read at the time of the click, so a ModalResult property changed after creation
            // takes effect.
            const int result = button->property(ModalResultProperty).toInt();
            // Help answers nothing: there is no help file behind it, and the dialog stays.
            if (result != mrNone)
                f->done(result);
        });
    }
    return form;
}

QString TMessageFormEx::ClipboardText() const
{
    const QString dashes = QString(27, QLatin1Char('-')) + QLatin1Char('\n');
    QString captions;
    // Only push buttons are listed, so a check box added to the dialog is left out; "&Yes" and
    // "&No" give "Yes   No   ". The message is copied from FText, with its original line breaks.
    for (const QPushButton* b : findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
        captions += StripAmpersands(b->text()) + QStringLiteral("   ");
    return dashes + windowTitle() + QLatin1Char('\n') + dashes + FText + QLatin1Char('\n') + dashes + captions
           + QLatin1Char('\n') + dashes;
}

void TMessageFormEx::keyPressEvent(QKeyEvent* event)
{
    // Handled before QDialog, whose own Escape would call reject() and answer Cancel even when the
    // set has no button for it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (FCancelButton)
            FCancelButton->click();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        QApplication::beep();
        QGuiApplication::clipboard()->setText(ClipboardText());
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TMessageFormEx::done(int result)
{
    FModalResult = result;
    // Must be asked before QDialog::done hides the window, because a hidden window is no longer
    // active.
    FActiveAtClose = isActiveWindow();
    QDialog::done(result);
}

// Closing by the title bar comes through here, so it answers mrCancel even in a dialog without a
// Cancel button.
void TMessageFormEx::reject() { done(mrCancel); }

int TMessageFormEx::ShowModal()
{
    // The dialog must be hidden, enabled and not already running; otherwise this throws before any
    // state is changed.
    if (isVisible() || !isEnabled() || FModal)
        throw EInvalidOperation(QStringLiteral("Cannot make a visible window modal"));
    // A widget still holding the mouse would keep the clicks meant for the dialog.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    // QPointer becomes null if that window is destroyed while the dialog is open, which the test
    // at the end relies on.
    const QPointer<QWidget> activateAfter = FOwnerControl ? FOwnerControl->window() : QApplication::activeWindow();
    const bool overrideCursor = QGuiApplication::overrideCursor() != nullptr;
    // Puts an arrow over a wait cursor, for instance. Override cursors form a stack, so the
    // restore below must happen exactly when this one was set.
    if (overrideCursor)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    FModal = true;
    // Cleared so that a dialog shown a second time cannot return its earlier answer.
    FModalResult = mrNone;
    FActiveAtClose = false;
    setWindowModality(Qt::ApplicationModal);
    exec();
    FModal = false;
    if (overrideCursor)
        QGuiApplication::restoreOverrideCursor();
    // Hidden or ended by the application without an answer: Cancel.
    const int result = FModalResult == mrNone ? int(mrCancel) : FModalResult;
    // Only a dialog that was active at its close hands the activation back; if the user had moved
    // to another window, that one keeps it.
    if (FActiveAtClose && activateAfter && activateAfter != this)
        activateAfter->activateWindow();
    return result;
}
