/*
 * Asks for a folder and a name and writes the preview's print list as a scheme file in the
 * library. SavePrintListAsScheme runs the whole exchange: it fills the dialog with the library's
 * sub-folders, reads the trimmed fields back after mrYes, confirms an overwrite, writes the bytes
 * and may set the project's PrintScheme. The dialog itself touches no file; it only makes sure
 * that both fields are filled and hold no refused characters. PrintSchemeBytes and
 * PrintSchemeNames are the two directions of the file format and have to change together.
 */
#include "Forms/reports/unFrmSaveScheme.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "Forms/reports/unDmPrint.h"
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

namespace {

// Drops the characters a folder or file name cannot hold, however they arrive (typed or pasted).
class TSchemeNameValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& AInput, int& APos) const override
    {
        static const QStringView refused(u"\"*/:<>?[\\]|");
        QString kept;
        kept.reserve(AInput.size());
        // The cursor moves back by one for each dropped character before it: "a:b" with the cursor
        // at 2 becomes "ab" with the cursor at 1, so typing goes on at the same place.
        int pos = APos;
        for (qsizetype i = 0; i < AInput.size(); ++i) {
            if (refused.contains(AInput.at(i))) {
                if (i < APos)
                    --pos;
                continue;
            }
            kept.append(AInput.at(i));
        }
        AInput = kept;
        APos = pos;
        // The text is already cleaned here, so nothing is left to refuse. An empty text passes
        // too, which lets returnPressed fire on an empty name and leaves the emptiness check to
        // btnOkClick.
        return Acceptable;
    }
};

} // namespace

TfrmSaveScheme::TfrmSaveScheme(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("TfrmSaveScheme"));
    setWindowTitle(QStringLiteral("保存打印方案"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(267, 152);

    auto* validator = new TSchemeNameValidator(this);
    auto* lblDir = new QLabel(QStringLiteral("存放位置："), this);
    lblDir->setGeometry(16, 20, 70, 21);
    cbbDirName = new QComboBox(this);
    cbbDirName->setObjectName(QStringLiteral("cbbDirName"));
    cbbDirName->setEditable(true);
    // Without NoInsert, Enter in the box would add the typed text to the list of locations.
    cbbDirName->setInsertPolicy(QComboBox::NoInsert);
    cbbDirName->setValidator(validator);
    cbbDirName->setGeometry(88, 20, 161, 21);
    lblDir->setBuddy(cbbDirName);

    auto* lblName = new QLabel(QStringLiteral("方案名称："), this);
    lblName->setGeometry(16, 60, 70, 21);
    edtFileName = new QLineEdit(this);
    edtFileName->setObjectName(QStringLiteral("edtFileName"));
    edtFileName->setValidator(validator);
    edtFileName->setGeometry(88, 60, 161, 21);
    lblName->setBuddy(edtFileName);

    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(88, 108, 75, 25);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(174, 108, 75, 25);
    // Enter runs OK from the name only.
    for (QPushButton* b : {btnOk, btnCancel}) {
        // Buttons in a QDialog are auto-default. Left so, Enter in the name would reach btnOkClick
        // twice, by returnPressed and by the button's click, and Enter in the location would press
        // a button as well.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(btnOk, &QPushButton::clicked, this, &TfrmSaveScheme::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSaveScheme::btnCancelClick);
    connect(edtFileName, &QLineEdit::returnPressed, this, &TfrmSaveScheme::btnOkClick);
}

void TfrmSaveScheme::btnOkClick()
{
    const QString dir = cbbDirName->currentText().trimmed();
    const QString name = edtFileName->text().trimmed();
    QString empty;
    if (dir.isEmpty())
        empty = QStringLiteral("存放位置");
    // With both fields blank the two names are joined, giving "存放位置和方案名：不能为空"; with one blank only
    // that one is named.
    if (name.isEmpty())
        empty = dir.isEmpty() ? empty + QStringLiteral("和方案名") : QStringLiteral("方案名");
    if (!empty.isEmpty()) {
        MessageDlg(empty + QStringLiteral("：不能为空"), mtError, MsgDlgButtons({mbYes}));
        return;
    }
    done(mrYes);
}

void TfrmSaveScheme::btnCancelClick() { done(mrCancel); }

QString PrintSchemeLibraryPath()
{
    // The library is a sibling of the template folder, so the path before "../" has to end in a
    // separator. cleanPath strips the trailing slash, and it is put back because callers append
    // the folder name directly.
    return QDir::cleanPath(TdmPrint::TemplateLibraryPath() + QStringLiteral("../打印方案库")) + u'/';
}

QByteArray PrintSchemeBytes(const QStringList& ANames)
{
    QByteArray bytes;
    for (const QString& n : ANames)
        bytes += StringToAnsi(n) + "\r\n";
    return bytes;
}

QStringList PrintSchemeNames(const QByteArray& ABytes)
{
    QStringList names;
    qsizetype from = 0;
    // "A\r\nB" gives A with from = 3, then B up to the end of the bytes. "A\r\n" stops at from =
    // 3, the size, so a closing line end adds no empty name; an empty line in between does give
    // one.
    while (from < ABytes.size()) {
        qsizetype end = ABytes.indexOf("\r\n", from);
        if (end < 0)
            end = ABytes.size();
        names << AnsiToString(ABytes.mid(from, end - from));
        from = end + 2;
    }
    return names;
}

bool SavePrintListAsScheme(QWidget* AParent, const QStringList& AEntries, TObject* AProject)
{
    if (AEntries.isEmpty())
        return false;
    const QString library = PrintSchemeLibraryPath();
    TfrmSaveScheme form(AParent);
    QStringList locations;
    ListSubFolders(locations, library, false);
    form.cbbDirName->clear();
    form.cbbDirName->addItems(locations);
    // Adding items to an empty combo box selects the first one; -1 clears the choice, so the user
    // has to name a location.
    form.cbbDirName->setCurrentIndex(-1);
    if (form.exec() != mrYes)
        return false;

    const QString dir = form.cbbDirName->currentText().trimmed();
    const QString name = form.edtFileName->text().trimmed();
    const QString file = QDir(library + dir).filePath(name + QStringLiteral(".sch"));
    // Answering no gives up the whole save; the dialog is not shown again.
    if (QFileInfo::exists(file)
        && MessageDlg(QStringLiteral("打印方案库: 文件夹") + dir + QStringLiteral("中已包含一个名为") + u'"' + name + u'"'
                          + QStringLiteral("的方案，是否覆盖?"),
                      mtConfirmation, MsgDlgButtons({mbYes, mbNo}))
               != mrYes)
        return false;

    // A location typed in that is no folder yet is made.
    QString error;
    // The folder has to exist before the file is written. When mkpath fails the write is not tried
    // and error stays empty, so the message then carries no reason.
    if (!QDir().mkpath(library + dir) || !AtomicWriteFile(file, PrintSchemeBytes(AEntries), &error)) {
        MessageDlg(QStringLiteral("无法创建文件") + u'"' + QDir::toNativeSeparators(file) + u'"'
                       + (error.isEmpty() ? QString() : QStringLiteral("：") + error),
                   mtError, MsgDlgButtons({mbOK}));
        return false;
    }

    // The scheme is on disk from here on, so the result is true whatever the answer. Without a
    // TCaProject a yes changes nothing and shows no confirmation.
    if (MessageDlg(QStringLiteral("是否将这个打印方案设置为默认打印方案？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo}))
        == mrYes) {
        if (auto* project = dynamic_cast<TCaProject*>(AProject)) {
            // Stored relative to the library, with the separator the project files have always held.
            project->PrintScheme = dir + u'\\' + name + QStringLiteral(".sch");
            ShowMessageBox(QStringLiteral("已保存默认打印方案！"), QString(), mbiInformation);
        }
    }
    return true;
}
