#include "Shell/unMainForm.h"
#include "App/unCaAppGlobals.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "BusiModel/expressions/unCaUserFunctions.h"
#include "BusiModel/foundation/unCaPanelProgress.h"
#include "BusiModel/quantities/unCaSubTotalTreeView.h"
#include <QApplication>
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
    SetSubTotalProgressTarget(nullptr);
    // The panels go before the services they use.
    delete takeCentralWidget();
    FreeAppGlobals();
}

void TfrmMain::DoAfterFormCreate()
{
    InstallCalcUserFunctions(*GlobalCalcObj());
    SetSubTotalProgressTarget([this](bool AActiveWindow) -> QObject* {
        return AActiveWindow ? static_cast<QObject*>(QApplication::activeWindow()) : this;
    });
}

void TfrmMain::SetProgressPanel(int AKind, QObject* APanel)
{
    if (AKind >= 1 && AKind < int(FProgressPanels.size()))
        FProgressPanels[AKind] = APanel;
}

bool TfrmMain::event(QEvent* AEvent)
{
    const bool relayed = RelayPanelProgress(AEvent, [this](int AKind) -> QObject* {
        return AKind >= 1 && AKind < int(FProgressPanels.size()) ? FProgressPanels[AKind].data() : nullptr;
    });
    return relayed || QMainWindow::event(AEvent);
}
