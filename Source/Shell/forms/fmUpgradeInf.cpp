#include "Shell/forms/fmUpgradeInf.h"
#include "BusiModel/project/unCaProject.h"
#include "Forms/online/unDllImp.h"
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmUpgradeInf::TfrmUpgradeInf(QWidget* AParent)
    : TfrmUpgradeInf(TCaDllHolder_Bulletin::DefaultDllPath(), CurrentExeVersionText(), AParent)
{
}

TfrmUpgradeInf::TfrmUpgradeInf(const QString& ADllPath, const QString& AVersion, QWidget* AParent)
    : TModalResultDialog(AParent)
{
    setWindowTitle(QStringLiteral("信息提示"));
    lbl1 = new QLabel(this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl1->setWordWrap(true);
    lbl1->setMinimumWidth(320);
    btnUpgrade = new QPushButton(QStringLiteral("马上更新(&U)"), this);
    btnUpgrade->setObjectName(QStringLiteral("btnUpgrade"));
    btnCancel = new QPushButton(QStringLiteral("下次再说(&C)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* button : {btnUpgrade, btnCancel}) {
        button->setFlat(true);
        button->setAutoDefault(false);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnUpgrade);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl1);
    layout->addLayout(buttons);

    // The notice stays open: the update runs outside the program and may be started again.
    connect(btnUpgrade, &QPushButton::clicked, this, [this] {
        if (FCaDllHolder_Bulletin->DllIsLoaded())
            FCaDllHolder_Bulletin->CallAvsOnlineUpdate();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });

    FCaDllHolder_Bulletin = std::make_unique<TCaDllHolder_Bulletin>(ADllPath);
    CheckVersion(AVersion);
}

TfrmUpgradeInf::~TfrmUpgradeInf() = default;

void TfrmUpgradeInf::CheckVersion(const QString& AVersion)
{
    FNeedShow = -1;
    FCaDllHolder_Bulletin->SetConfigPath(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bulletin.ini")));
    if (!FCaDllHolder_Bulletin->DllIsLoaded())
        return;
    const qsizetype bracket = AVersion.indexOf(u'(');
    const QString version = bracket < 0 ? AVersion : AVersion.left(bracket);
    if (FCaDllHolder_Bulletin->CompareSvrVersion(version) < 1) {
        FNeedShow = 0;
        return;
    }
    FNeedShow = 1;
    const QString server = FCaDllHolder_Bulletin->GetServerVersion();
    if (!server.isEmpty())
        lbl1->setText(QStringLiteral("服务器已发布新版本") + server + QStringLiteral("，是否打开NorvexPindra下载最新版本？"));
    else
        lbl1->setText(QStringLiteral("获取新版本号失败，具体信息请通过助手查看！"));
}

void ExecuteUpgradeCheck(TfrmUpgradeInf& AForm)
{
    if (AForm.NeedShow() == 1)
        AForm.exec();
    else if (AForm.NeedShow() == 0)
        MessageDlg(QStringLiteral("您当前使用的已经是最新版本!"), mtInformation, MsgDlgButtons({mbOK}));
    else
        MessageDlg(QStringLiteral("网络连接失败,请检查您的网络连接情况！"), mtInformation, MsgDlgButtons({mbOK}));
}
