#include "Shell/unMainForm.h"
#include "App/unCaAppGlobals.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "BusiModel/expressions/unCaUserFunctions.h"
#include <QLabel>

TfrmMain::TfrmMain()
{
    InitAppGlobals();

    setWindowTitle(QStringLiteral("安装算量"));
    auto* label = new QLabel(QStringLiteral("没有打开的工程"), this);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
    resize(1024, 700);

    DoAfterFormCreate();
}

TfrmMain::~TfrmMain()
{
    // The panels go before the services they use.
    delete takeCentralWidget();
    FreeAppGlobals();
}

void TfrmMain::DoAfterFormCreate() { InstallCalcUserFunctions(*GlobalCalcObj()); }
