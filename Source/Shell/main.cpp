#include "unAppPaths.h"
#include "unFoundationRegistry.h"
#include "unFoundationUi.h"
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include "unPlatform.h"

int main(int argc, char** argv)
{
    platform::EnsureUtf8CType();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QRTE2010"));
    InitAppPath();
    RegisterFoundationClasses();
    InstallFoundationUi();

    QMainWindow win;
    win.setWindowTitle(QStringLiteral("安装算量"));
    auto* label = new QLabel(QStringLiteral("没有打开的工程"), &win);
    label->setAlignment(Qt::AlignCenter);
    win.setCentralWidget(label);
    win.resize(1024, 700);
    win.show();
    return app.exec();
}
