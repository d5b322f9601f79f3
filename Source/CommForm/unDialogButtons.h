#pragma once
// The button row at the foot of the program's small dialogs: "确定" (the default button) and
// "取消" (which closes with Cancel), right-aligned.
class QDialog;
class QHBoxLayout;
class QPushButton;

QHBoxLayout* NewOkCancelRow(QDialog* ADialog, QPushButton** AOk = nullptr, QPushButton** ACancel = nullptr);
