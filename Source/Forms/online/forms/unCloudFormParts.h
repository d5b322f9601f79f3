#pragma once
// The captioned edits both cloud file windows show (the name) or keep hidden (the description).
class QLabel;
class QLineEdit;
class QString;
class QWidget;

QLineEdit* NewCaptionedEdit(QWidget* AParent, const QString& ACaption, const char* AName, bool AVisible, QLabel*& ALabel);
