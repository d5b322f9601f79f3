// The compilation notes "编制说明": a plain text file in the project folder, opened in one text
// editor at a time; closing the project ends the editor.
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Shell/unMainFormSettings.h"
#include "Shell/unCaActionManager.h"
#include "Shell/unMainForm.h"
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>
#include <cerrno>

namespace {

const QString NotesFileName = QStringLiteral("编制说明.txt");

// The first text editor of the desktop that is installed; the desktop's opener otherwise.
QString DesktopTextEditor()
{
    for (const char* name : {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "xed", "pluma", "featherpad",
                             "leafpad"})
        if (const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name)); !path.isEmpty())
            return path;
    return QStringLiteral("xdg-open");
}

} // namespace

bool IsNotesEditorRunning(qint64 AProcessId)
{
    if (AProcessId <= 0)
        return false;
    return ::kill(pid_t(AProcessId), 0) == 0 || errno == EPERM;
}

void TfrmMain::AddNotesHandlers()
{
    ActionManager1->SetHandler(QStringLiteral("actCompileExPlainExecute"), [this] { actCompileExPlainExecute(); });
}

void TfrmMain::actCompileExPlainExecute()
{
    if (!GetCurProject())
        return;
    const QString file = IncludeTrailingPathDelimiter(GetDocSavePath()) + NotesFileName;
    if (!QFileInfo::exists(file)) {
        QFile created(file);
        if (!created.open(QIODevice::WriteOnly)) {
            MessageDlg(QStringLiteral("无法创建文件“%1”：%2").arg(file, created.errorString()), mtError, MsgDlgButtons({mbOK}));
            return;
        }
    }
    // A finished editor is reaped by its QProcess, so its id no longer runs.
    if (FNotesEditor && FNotesEditor->state() == QProcess::NotRunning)
        FNotesEditorPid = 0;
    if (IsNotesEditorRunning(FNotesEditorPid))
        return;
    delete FNotesEditor;
    FNotesEditor = new QProcess(this);
    FNotesEditor->setObjectName(QStringLiteral("NotesEditor"));
    // One argument, the file: no shell sees the name.
    FNotesEditor->start(NotesEditorProgram.isEmpty() ? DesktopTextEditor() : NotesEditorProgram, {file});
    if (!FNotesEditor->waitForStarted(5000)) {
        MessageDlg(QStringLiteral("无法启动文本编辑器：%1").arg(FNotesEditor->errorString()), mtError, MsgDlgButtons({mbOK}));
        FNotesEditorPid = 0;
        return;
    }
    FNotesEditorPid = FNotesEditor->processId();
}

void TfrmMain::CloseNotesEditor()
{
    if (FNotesEditor && FNotesEditor->state() != QProcess::NotRunning) {
        FNotesEditor->terminate();
        if (!FNotesEditor->waitForFinished(3000)) {
            FNotesEditor->kill();
            FNotesEditor->waitForFinished(3000);
        }
    }
    FNotesEditorPid = 0;
}
