#include "Forms/library_forms/unFrmNewSysCompSetTemplate.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "BusiModel/foundation/unCaXMLDocFile.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "CommForm/unDialogButtons.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QDomDocument>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

void ReadFolderHistory(const QString& AKey, QComboBox* ABox, const QString& ADefault)
{
    QDomDocument doc;
    if (QFileInfo::exists(TCaWorkDirReader::FileName()) && LoadXMLDocument(TCaWorkDirReader::FileName(), doc)) {
        ABox->clear();
        const QDomElement key = FindXMLChildNode(doc.documentElement(), AKey);
        for (QDomElement item = key.firstChildElement(); !item.isNull(); item = item.nextSiblingElement())
            ABox->addItem(item.text());
    }
    if (ABox->count() == 0)
        ABox->addItem(ADefault);
    ABox->setCurrentIndex(0);
    ABox->setToolTip(ABox->currentText());
    WidenFolderDropDown(ABox);
}

void WidenFolderDropDown(QComboBox* ABox)
{
    int widest = 0;
    for (int i = 0; i < ABox->count(); ++i)
        widest = qMax(widest, ABox->fontMetrics().horizontalAdvance(ABox->itemText(i)));
    ABox->view()->setMinimumWidth(widest + 40);
}

bool WriteFolderHistory(const QString& AKey, QComboBox* ABox)
{
    while (ABox->count() > 5)
        ABox->removeItem(ABox->count() - 1);
    QDomDocument doc;
    if (!QFileInfo::exists(TCaWorkDirReader::FileName()) || !LoadXMLDocument(TCaWorkDirReader::FileName(), doc))
        return false;
    QDomElement key = FindXMLChildNode(doc.documentElement(), AKey);
    if (key.isNull())
        return false;
    while (key.hasChildNodes())
        key.removeChild(key.firstChild());
    for (int i = 0; i < ABox->count(); ++i) {
        QDomElement item = doc.createElement(QStringLiteral("ITEM"));
        item.appendChild(doc.createTextNode(ABox->itemText(i)));
        key.appendChild(item);
    }
    return SaveXMLDocument(doc, TCaWorkDirReader::FileName());
}

TfrmNewSysCompSetTemplate::TfrmNewSysCompSetTemplate(QWidget* AParent)
    : QDialog(AParent), cbbBrowseFolder(new QComboBox(this)), btnPath(new QPushButton(QStringLiteral("..."), this)),
      rbNewTemplate(new QRadioButton(QStringLiteral("新建模板(文件名):"), this)), edtFileName(new QLineEdit(this)),
      rbOldTemplate(new QRadioButton(QStringLiteral("导出到已存在模板:"), this)), cbbTemplateName(new QComboBox(this)),
      RGExportType(new QGroupBox(QStringLiteral("导出的文件形式"), this)), rbFolder(new QRadioButton(QStringLiteral("文件夹"), RGExportType)),
      rbPackage(new QRadioButton(QStringLiteral("压缩包"), RGExportType))
{
    setWindowTitle(QStringLiteral("导出模板"));
    auto* layout = new QVBoxLayout(this);
    auto* pathGroup = new QGroupBox(QStringLiteral("导出路径"), this);
    auto* pathRow = new QHBoxLayout(pathGroup);
    pathRow->addWidget(new QLabel(QStringLiteral("导出到:"), pathGroup));
    pathRow->addWidget(cbbBrowseFolder, 1);
    pathRow->addWidget(btnPath);
    layout->addWidget(pathGroup);
    auto* options = new QGroupBox(QStringLiteral("导出选项"), this);
    auto* grid = new QGridLayout(options);
    grid->addWidget(rbNewTemplate, 0, 0);
    grid->addWidget(edtFileName, 0, 1);
    grid->addWidget(rbOldTemplate, 1, 0);
    grid->addWidget(cbbTemplateName, 1, 1);
    layout->addWidget(options);
    auto* kinds = new QHBoxLayout(RGExportType);
    kinds->addWidget(rbFolder);
    kinds->addWidget(rbPackage);
    rbFolder->setChecked(true);
    layout->addWidget(RGExportType);
    QPushButton* ok = nullptr;
    layout->addLayout(NewOkCancelRow(this, &ok));
    rbNewTemplate->setChecked(true);
    ChoiceChanged();
    connect(rbNewTemplate, &QRadioButton::clicked, this, [this] { ChoiceChanged(); });
    connect(rbOldTemplate, &QRadioButton::clicked, this, [this] {
        edtFileName->clear();
        ChoiceChanged();
    });
    connect(cbbBrowseFolder, &QComboBox::activated, this, [this](int AIndex) { ChooseFolder(cbbBrowseFolder->itemText(AIndex)); });
    connect(btnPath, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("请选择目录"), cbbBrowseFolder->currentText());
        if (!folder.isEmpty())
            ChooseFolder(IncludeTrailingPathDelimiter(folder));
    });
    connect(ok, &QPushButton::clicked, this, &TfrmNewSysCompSetTemplate::CheckAndAccept);
}

void TfrmNewSysCompSetTemplate::ChoiceChanged()
{
    cbbTemplateName->setEnabled(rbOldTemplate->isChecked());
    edtFileName->setEnabled(rbNewTemplate->isChecked());
}

void TfrmNewSysCompSetTemplate::InitData(const QStringList&, const QString& ADefaultPath, const QString& AXMLSign, bool AIsLoop)
{
    FXMLSign = AXMLSign;
    FIsLoop = AIsLoop;
    ReadFolderHistory(AXMLSign, cbbBrowseFolder, ADefaultPath);
    ListTemplates(cbbBrowseFolder->currentText());
}

void MoveFolderToTop(QComboBox* ABox, const QString& AFolder)
{
    const int index = ABox->findText(AFolder);
    if (index >= 0)
        ABox->removeItem(index);
    ABox->insertItem(0, AFolder);
    ABox->setCurrentIndex(0);
    ABox->setToolTip(AFolder);
    WidenFolderDropDown(ABox);
}

void TfrmNewSysCompSetTemplate::ChooseFolder(const QString& AFolder)
{
    MoveFolderToTop(cbbBrowseFolder, AFolder);
    ListTemplates(AFolder);
}

void TfrmNewSysCompSetTemplate::ListTemplates(const QString& AFolder)
{
    cbbTemplateName->clear();
    DirList.clear();
    if (AFolder.isEmpty())
        return;
    const QString folder = IncludeTrailingPathDelimiter(AFolder);
    const QDir dir(folder);
    if (FIsLoop) {
        for (const QFileInfo& file : dir.entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
            QDomDocument doc;
            if (LoadXMLDocument(file.filePath(), doc) && UpperCaseAscii(doc.documentElement().tagName()) == QStringLiteral("LOOPLIST"))
                DirList << file.completeBaseName();
        }
        for (const QString& name : DirList)
            if (QFileInfo::exists(folder + name + QStringLiteral(".xml")))
                cbbTemplateName->addItem(name);
    } else {
        DirList = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& name : DirList)
            if (QFileInfo::exists(folder + name + QLatin1Char('/') + name + QStringLiteral(".xml")))
                cbbTemplateName->addItem(name);
    }
}

void TfrmNewSysCompSetTemplate::CheckAndAccept()
{
    const auto tell = [this](const QString& AText, TMsgDlgType AType) { MessageDlgOwned(AText, AType, MsgDlgButtons({mbOK}), this); };
    if (rbOldTemplate->isChecked()) {
        if (cbbTemplateName->count() == 0) {
            tell(QStringLiteral("没有模板!"), mtInformation);
            return;
        }
        if (cbbTemplateName->currentIndex() < 0) {
            tell(QStringLiteral("请选择一个模板!"), mtInformation);
            return;
        }
    } else {
        if (cbbTemplateName->findText(edtFileName->text(), Qt::MatchExactly) >= 0) {
            if (!FIsLoop) {
                tell(QStringLiteral("与已存在的模板重名!"), mtInformation);
                return;
            }
            if (MessageDlgOwned(QStringLiteral("与已存在的模板重名, 是否覆盖?"), mtConfirmation, MsgDlgButtons({mbYes, mbNo}), this) != mrYes) {
                edtFileName->setFocus();
                return;
            }
        }
        if (!CheckFileNameValid(edtFileName->text().trimmed())) {
            tell(QStringLiteral("文件名非法!"), mtInformation);
            return;
        }
    }
    const QString folder = cbbBrowseFolder->currentText();
    if (folder.isEmpty()) {
        tell(QStringLiteral("路径为空。\r请输入正确的导出路径。"), mtError);
        return;
    }
    if (!QFileInfo(folder).isDir()) {
        tell(QStringLiteral("路径\"") + folder + QStringLiteral("\"不存在。\r请输入正确的导出路径。"), mtError);
        return;
    }
    const QDir target(IncludeTrailingPathDelimiter(folder) + edtFileName->text());
    if (!edtFileName->text().isEmpty() && target.exists() && !target.entryList({QStringLiteral("*.caf")}, QDir::Files).isEmpty()) {
        tell(QStringLiteral("导出的模板<") + edtFileName->text() + QStringLiteral("> 路径，不可与工程<") + edtFileName->text()
                 + QStringLiteral(">路径相同！"),
             mtWarning);
        return;
    }
    (void)WriteFolderHistory(FXMLSign, cbbBrowseFolder);
    accept();
}
