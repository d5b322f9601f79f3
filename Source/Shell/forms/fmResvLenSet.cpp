#include "Shell/forms/fmResvLenSet.h"
#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
constexpr int WireTab = 0;
constexpr int PipeTab = 1;
} // namespace

TfrmResvLenSet::TfrmResvLenSet(QWidget* AParent)
    : QDialog(AParent), FTabs(new QTabWidget(this)),
      FButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setWindowTitle(QStringLiteral("预留长度设置"));
    FTabs->addTab(new QWidget, QStringLiteral("导线"));
    FTabs->addTab(new QWidget, QStringLiteral("导管"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FTabs);
    layout->addWidget(FButtons);
    connect(FButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FTabs, &QTabWidget::currentChanged, this, [this](int AIndex) {
        if (AIndex >= 0)
            FWirePipeType = FTabs->tabText(AIndex);
    });
}

void TfrmResvLenSet::InitData(QObject* AImageForm, const QString& AKind, const QString& ALocation,
                              TObject* ABluePrint)
{
    FImageForm = AImageForm;
    FBluePrint = ABluePrint;
    const qsizetype slash = AKind.indexOf(QLatin1Char('/'));
    FLeftHite = slash < 0 ? AKind : AKind.left(slash);
    FRightHite = slash < 0 ? QString() : AKind.mid(slash + 1);
    // The conduit tab first, so that with both parts the dialog opens on the wire tab.
    FTabs->setTabVisible(PipeTab, !FRightHite.isEmpty());
    if (!FRightHite.isEmpty()) {
        FTabs->setCurrentIndex(PipeTab);
        FWirePipeType = QStringLiteral("导管");
    }
    FTabs->setTabVisible(WireTab, !FLeftHite.isEmpty());
    if (!FLeftHite.isEmpty()) {
        FTabs->setCurrentIndex(WireTab);
        FWirePipeType = QStringLiteral("导线");
    }
    FLocation = ALocation;
}
