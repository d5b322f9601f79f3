/*
 * Runs the start-up steps on both sides of creating the application object: dialog texts before
 * it, then names, translation, paths and class registration.
 */
#include "Shell/unCaProgramMain.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "Platform/unPlatform.h"
#include "Shell/unCaApplication.h"
#include "Shell/unCaProgramClasses.h"
#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

void PrepareProgram()
{
    platform::EnsureUtf8CType();
    InstallDialogTexts();
}

void InitProgram(QCoreApplication& AApp)
{
    QApplication::setApplicationName(QStringLiteral("QRTE2010"));
    QApplication::setApplicationDisplayName(QStringLiteral("安装算量"));
    // The program speaks Chinese whatever the desktop's language: Qt's dialogs too.
    auto translator = std::make_unique<QTranslator>();
    // A missing translation is no error: the pointer frees the translator and start-up goes on.
    // Once loaded, the application owns it.
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        translator->setParent(&AApp);
        QCoreApplication::installTranslator(translator.release());
    }
    InitAppPath();
    RegisterProgramClasses();
}
