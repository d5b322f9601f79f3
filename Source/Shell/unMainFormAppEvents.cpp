/*
 * Filters events of watched widgets for three purposes: swallowing Ctrl+F1, telling the floating
 * parameter window that the pointer left, and returning focus to the drawing. Other events go on
 * to QMainWindow.
 */
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include "Forms/library_forms/unFrmLibraryPanels.h"
#include "Shell/unMainForm.h"
#include "Shell/unShellForms.h"
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>

// The floating parameter window collapses itself a while after the pointer left it.
constexpr QEvent::Type WM_CompParamMouseLeave = QEvent::Type(1127);

bool TfrmMain::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    auto* widget = qobject_cast<QWidget*>(AWatched);
    if (!widget)
        return QMainWindow::eventFilter(AWatched, AEvent);
    // The window sees every key of its controls first; Ctrl+F1 reaches none of them.
    if ((AEvent->type() == QEvent::KeyPress || AEvent->type() == QEvent::ShortcutOverride) &&
        widget->window() == this) {
        const auto* key = static_cast<QKeyEvent*>(AEvent);
        // ShortcutOverride is caught as well as KeyPress, and further modifiers do not matter:
        // Ctrl+Shift+F1 is swallowed too.
        if (key->key() == Qt::Key_F1 && (key->modifiers() & Qt::ControlModifier))
            return true;
    }
    // Leave also fires when the pointer moves onto a child, so the cursor is checked against the
    // window's frame.
    if (AEvent->type() == QEvent::Leave && frmCompParamSetting && frmCompParamSetting->isVisible() &&
        widget->window() == frmCompParamSetting && !frmCompParamSetting->frameGeometry().contains(QCursor::pos()))
        QCoreApplication::postEvent(frmCompParamSetting, new QEvent(WM_CompParamMouseLeave));
    // When a modal window closes, the keyboard goes back to the image, provided it can take focus.
    if (AEvent->type() == QEvent::Hide && widget->isWindow() && widget->isModal() && widget != this &&
        isEnabled() && isVisible() && FImageForm && FImageForm->isVisible() && FImageForm->Image &&
        FImageForm->Image->focusPolicy() != Qt::NoFocus)
        FImageForm->Image->setFocus();
    return QMainWindow::eventFilter(AWatched, AEvent);
}
