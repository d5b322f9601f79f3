/*
 * Asks for a project name and a work folder and hands both back only if no such project folder
 * exists yet. The folder list belongs to the work directory reader and is edited in place through
 * FWorDirList: BtnSearchClick inserts a chosen folder, FillWorkDirList shows the list again, and
 * BtnOkClick has the reader save it. Without a reader the combo box alone holds the folders. No
 * folder is created here.
 */
#include "Shell/forms/fmSaveAs.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/unValidFileName.h"
#include "CommForm/unDialogButtons.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Its drop-down is as wide as the widest entry needs.
class TWorkDirCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    void showPopup() override
    {
        int widest = 0;
        for (int i = 0; i < count(); ++i)
            widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(i)));
        // Has to be set before the base call, which sizes the list as it opens.
        view()->setMinimumWidth(widest + 40);
        QComboBox::showPopup();
    }
};

} // namespace

TfrmSaveAs::TfrmSaveAs(QWidget* AParent) : TfrmSaveAs(WorkDirReader.get(), AParent) { }

TfrmSaveAs::TfrmSaveAs(TCaWorkDirReader* AReader, QWidget* AParent)
    : TModalResultDialog(AParent), edtNewPrjName(new QLineEdit(this)), cbWorkDirList(new TWorkDirCombo(this)),
      BtnSearch(new QPushButton(QStringLiteral("浏览"), this)), FReader(AReader)
{
    setWindowTitle(QStringLiteral("另存为"));
    resize(420, 130);
    // The folder picker sits behind a callable member, so it can be replaced without touching
    // BtnSearchClick. An empty answer means that nothing was chosen.
    FolderDialog = [this](const QString& ATitle, const QString& AStartDir) {
        return QFileDialog::getExistingDirectory(this, ATitle, AStartDir);
    };
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("工程名称："), edtNewPrjName);
    auto* dirRow = new QHBoxLayout;
    dirRow->addWidget(cbWorkDirList, 1);
    dirRow->addWidget(BtnSearch);
    form->addRow(QStringLiteral("工作目录："), dirRow);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(NewOkCancelRow(this, &btnOk, &btnCancel));
    connect(btnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnSearch, &QPushButton::clicked, this, [this] { BtnSearchClick(); });

    // A pointer to the reader's own list, not a copy: insertions change the reader's data, and the
    // reader must outlive the dialog.
    if (FReader)
        FWorDirList = &FReader->WorkDirList();
    FillWorkDirList();
}

// Falls back to a single default folder when there is no list or it is empty, so the combo gets an
// entry either way. The first entry is selected, which is why new folders are inserted at the
// front.
void TfrmSaveAs::FillWorkDirList()
{
    cbWorkDirList->clear();
    if (FWorDirList && !FWorDirList->isEmpty())
        cbWorkDirList->addItems(*FWorDirList);
    else
        cbWorkDirList->addItem(FReader ? FReader->DefaultWorkDir() : TCaWorkDirReader::GetMyDocumentDir());
    cbWorkDirList->setCurrentIndex(0);
}

void TfrmSaveAs::BtnSearchClick()
{
    const QString chosen = FolderDialog ? FolderDialog(QStringLiteral("请选择目录"), cbWorkDirList->currentText()) : QString();
    if (chosen.isEmpty())
        return;
    const QString folder = IncludeTrailingPathDelimiter(NormalizePathSeparators(chosen));
    if (FWorDirList) {
        // Goes into the reader's list at once, before OK; cancelling the dialog doesn't take it
        // out again.
        FWorDirList->insert(0, folder);
        FillWorkDirList();
    } else {
        cbWorkDirList->insertItem(0, folder);
        cbWorkDirList->setCurrentIndex(0);
    }
}

// Checks run from name to folder to existing project, and the first that fails shows its message,
// sets the focus and keeps the dialog open.
void TfrmSaveAs::BtnOkClick()
{
    const QString name = Trim(edtNewPrjName->text());
    const QString folder = cbWorkDirList->currentText();
    if (name.isEmpty()) {
        MessageDlg(QStringLiteral("请填写工程名称！"), mtInformation, MsgDlgButtons({mbOK}));
        edtNewPrjName->setFocus();
        return;
    }
    if (!IsValidFileName(name)) {
        MessageDlg(QStringLiteral("工程名称中不能含有非法字符！"), mtInformation, MsgDlgButtons({mbOK}));
        edtNewPrjName->setFocus();
        return;
    }
    if (folder.isEmpty()) {
        MessageDlg(QStringLiteral("请选择工作目录！"), mtInformation, MsgDlgButtons({mbOK}));
        cbWorkDirList->setFocus();
        return;
    }
    // The delimiter must be in place before the name is appended: "work" and "A" have to give a
    // folder "A" inside "work", not "workA".
    const QString path = IncludeTrailingPathDelimiter(NormalizePathSeparators(folder));
    if (QDir(path + name).exists()) {
        MessageDlg(QStringLiteral("工程已存在，工程名称不能重复！"), mtInformation, MsgDlgButtons({mbOK}));
        edtNewPrjName->setFocus();
        return;
    }
    // The result of saving the folder list is ignored, so a failure there doesn't keep the dialog
    // from closing with mrOk.
    if (FReader)
        (void)FReader->Save();
    // Assigned only after all checks, so a refused attempt leaves both results as they were.
    FNewPrjName = name;
    FNewPrjPath = path;
    done(mrOk);
}
