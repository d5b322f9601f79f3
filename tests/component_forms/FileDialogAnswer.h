#pragma once
// Answers the next modal file dialog as a user does: the chosen name typed in and accepted, or
// the dialog cancelled for an empty name.
#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace formstest {

// AAnswered is set once the dialog was answered; ADirectory receives the folder it showed.
inline void AnswerNextFileDialog(const QString& AFile, bool& AAnswered, QString* ADirectory = nullptr)
{
    QTimer::singleShot(0, [&AAnswered, AFile, ADirectory] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        AAnswered = true;
        if (ADirectory)
            *ADirectory = dialog->directory().absolutePath() + QLatin1Char('/');
        if (AFile.isEmpty()) {
            dialog->reject();
            return;
        }
        // The views still select the file chosen last time, and a typed name counts only without
        // a selection: the name goes into the name edit as a user types it.
        for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>())
            view->clearSelection();
        dialog->selectFile(AFile);
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(AFile);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

} // namespace formstest
