#pragma once
// The base of the small project dialogs: exec answers the modal results the callers test
// (mrOk 1, mrCancel 2, mrYes 6); Esc and the window's close button answer mrCancel.
#include "BusiModel/foundation/unMsgDlg.h"
#include <QDialog>

class TModalResultDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
    void reject() override { done(mrCancel); }
};
