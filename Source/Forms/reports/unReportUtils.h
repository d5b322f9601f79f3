#pragma once
// Small helpers of the report windows that the main window uses too.
#include <QString>

class QWidget;

// A Yes/No question whose Yes button shows the seconds left after each second ("是(&Y)(29)")
// and that answers Yes (mrYes) when they reach zero; 0 or fewer seconds never answer by
// themselves. mrNo when the user says no or closes the box.
int MessageDlgCountdown(const QString& AText, int ASeconds, QWidget* AOwner = nullptr);
// The local time as "yyyy_mm_dd_hh_nn_ss" (month, minute with two digits).
QString NowStampText();
