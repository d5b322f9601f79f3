#include "Forms/bills/unFrmQDDEFileOper.h"
#include "BusiModel/bills/unCaAutoQDDEList.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unValidFileName.h"
#include <QComboBox>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString XmlExt = QStringLiteral(".xml");
}

TfrmQDDEFileOper::TfrmQDDEFileOper(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("TfrmQDDEFileOper"));
    auto* root = new QVBoxLayout(this);
    grpFiles = new QGroupBox(QStringLiteral("配置文件"), this);
    auto* files = new QVBoxLayout(grpFiles);
    lstFileName = new QListWidget(grpFiles);
    lstFileName->setObjectName(QStringLiteral("lstFileName"));
    files->addWidget(lstFileName);
    root->addWidget(grpFiles, 1);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("文件名称:"), this), 0, 0);
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    grid->addWidget(edtName, 0, 1);
    btnAction = new QPushButton(this);
    btnAction->setObjectName(QStringLiteral("btnAction"));
    btnAction->setDefault(true);
    grid->addWidget(btnAction, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("保存类型:"), this), 1, 0);
    cbbType = new QComboBox(this);
    cbbType->setObjectName(QStringLiteral("cbbType"));
    cbbType->addItem(QStringLiteral("XML文件(*.xml)"));
    grid->addWidget(cbbType, 1, 1);
    btnCancle = new QPushButton(QStringLiteral("取消"), this);
    btnCancle->setObjectName(QStringLiteral("btnCancle"));
    grid->addWidget(btnCancle, 1, 2);
    root->addLayout(grid);
    resize(420, 320);
    connect(lstFileName, &QListWidget::itemClicked, this, [this] { lstFileNameClick(); });
    connect(lstFileName, &QListWidget::currentRowChanged, this, [this] { lstFileNameClick(); });
    connect(btnAction, &QPushButton::clicked, this, [this] { btnActionClick(); });
    connect(btnCancle, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmQDDEFileOper::InitData(const QString& AActionStr, const QString& AListingLib)
{
    FActionStr = AActionStr;
    FListingLib = AListingLib;
    FDefaultIniPath = TCaAutoQDDEList::TemplatePath();
    LoadFileList();
    InitActionTexts();
}

void TfrmQDDEFileOper::InitActionTexts()
{
    setWindowTitle(FActionStr);
    btnAction->setText(FActionStr);
}

void TfrmQDDEFileOper::SetUsedName(const QString& AName)
{
    FUsedName = AName;
    if (AutoQDDEList)
        AutoQDDEList->SetFileName(AName);
}

QStringList TfrmQDDEFileOper::FileNames() const
{
    QStringList names;
    for (int i = 0; i < lstFileName->count(); ++i)
        names << lstFileName->item(i)->text();
    return names;
}

void TfrmQDDEFileOper::LoadFileList()
{
    lstFileName->clear();
    const QDir folder(FDefaultIniPath);
    const QStringList files = folder.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        if (!file.endsWith(XmlExt, Qt::CaseInsensitive))
            continue;
        QFile in(folder.filePath(file));
        if (!in.open(QIODevice::ReadOnly))
            continue;
        // Deciphered in memory: no work copy is left behind in the temporary folder.
        const QByteArray plain = DecipherQDDETemplate(in.readAll());
        QDomDocument doc;
        if (plain.isEmpty() || !doc.setContent(plain))
            continue;
        if (doc.documentElement().tagName() == QLatin1String("AutoQDDEList"))
            lstFileName->addItem(file.section(QLatin1Char('.'), 0, 0));
    }
}

void TfrmQDDEFileOper::lstFileNameClick()
{
    if (QListWidgetItem* item = lstFileName->currentItem())
        edtName->setText(item->text());
}

void TfrmQDDEFileOper::btnActionClick()
{
    bool done = false;
    if (FActionStr == QStringLiteral("新建"))
        done = CreateTemplateFile();
    else if (FActionStr == QStringLiteral("调用"))
        done = OpenTemplateFile();
    else if (FActionStr == QStringLiteral("另存为"))
        done = SaveTemplateFileAs();
    if (done)
        accept();
}

QString TfrmQDDEFileOper::TypedName()
{
    const QString name = edtName->text().trimmed();
    if (name.isEmpty())
        return name;
    // Only a plain name: the file must stay in the template folder.
    if (!IsValidFileName(name)) {
        (void)MessageDlg(QStringLiteral("文件名称无效，请重新输入！"), mtWarning, MsgDlgButtons({mbOK}));
        return QString();
    }
    return name;
}

bool TfrmQDDEFileOper::AskOverwrite(const QString& AName) const
{
    const QStringList names = FileNames();
    const bool exists = std::any_of(names.cbegin(), names.cend(),
                                    [&](const QString& AHave) { return AHave.compare(AName, Qt::CaseInsensitive) == 0; });
    return !exists || MessageDlg(QStringLiteral("文件名已存在，是否覆盖？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) == mrYes;
}

bool TfrmQDDEFileOper::CreateTemplateFile()
{
    const QString name = TypedName();
    if (name.isEmpty() || !AutoQDDEList || !AskOverwrite(name))
        return false;
    AutoQDDEList->ClearConfigList();
    if (AutoQDDEList->SaveToFile(FDefaultIniPath + name + XmlExt, FListingLib) != 0) {
        (void)MessageDlg(QStringLiteral("创建文件失败!"), mtInformation, MsgDlgButtons({mbOK}));
        return false;
    }
    SetUsedName(name);
    return true;
}

bool TfrmQDDEFileOper::OpenTemplateFile()
{
    const QString name = TypedName();
    if (name.isEmpty() || !AutoQDDEList)
        return false;
    try {
        if (AutoQDDEList->LoadFromFile(FDefaultIniPath + name + XmlExt, FListingLib) != 0)
            return false;
    } catch (const ECaException& e) {
        (void)MessageDlg(e.Message(), mtInformation, MsgDlgButtons({mbOK}));
        return false;
    }
    SetUsedName(name);
    return true;
}

bool TfrmQDDEFileOper::SaveTemplateFileAs()
{
    const QString name = TypedName();
    if (name.isEmpty() || !AutoQDDEList || !AskOverwrite(name))
        return false;
    if (AutoQDDEList->SaveToFile(FDefaultIniPath + name + XmlExt, FListingLib) != 0) {
        (void)MessageDlg(QStringLiteral("创建文件失败!"), mtInformation, MsgDlgButtons({mbOK}));
        return false;
    }
    return true;
}
