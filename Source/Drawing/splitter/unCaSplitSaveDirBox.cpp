/*
 * Keeps the box's items as the one copy of the recent folders: a reordering reads them out with
 * Dirs, changes that list and refills the box through SetDirs, which leaves the first item
 * selected. Choosing an entry and browsing both go through PutFirst, while FindSplitSaveFolder
 * inserts an unlisted folder itself once it knows that the folder exists. ReadHistory and
 * WriteHistory carry the same items from and to the history file.
 */
#include "Drawing/splitter/unCaSplitSaveDirBox.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "Drawing/cad/unCaSplitSaveDirs.h"
#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>

namespace {

// An empty path would come out as "/", so both callers rule that out before they call.
QString WithSeparator(const QString& APath)
{
    QString path = QDir::fromNativeSeparators(APath);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

} // namespace

TCaSplitSaveDirBox::TCaSplitSaveDirBox(QWidget* AParent) : QComboBox(AParent)
{
    // activated comes from the user's choice and not from setCurrentIndex, so the refill in
    // PutFirst does not lead back here. Index 0 is on top already and needs no move.
    connect(this, &QComboBox::activated, this, [this](int AIndex) {
        if (AIndex > 0)
            PutFirst(itemText(AIndex));
        setToolTip(currentText());
    });
    connect(this, &QComboBox::currentTextChanged, this, [this](const QString& AText) { setToolTip(AText); });
}

QStringList TCaSplitSaveDirBox::Dirs() const
{
    QStringList dirs;
    for (int i = 0; i < count(); ++i)
        dirs << itemText(i);
    return dirs;
}

void TCaSplitSaveDirBox::SetDirs(const QStringList& ADirs)
{
    clear();
    addItems(ADirs);
    SelectFirst();
}

void TCaSplitSaveDirBox::SelectFirst()
{
    setCurrentIndex(count() > 0 ? 0 : -1);
    setToolTip(currentText());
}

void TCaSplitSaveDirBox::ReadHistory(const QString& AFile)
{
    QStringList dirs;
    if (ReadSplitSaveDirs(AFile, dirs))
        SetDirs(dirs);
    SelectFirst();
}

void TCaSplitSaveDirBox::WriteHistory(const QString& AFile)
{
    // Cuts from the end, where PutFirst has pushed the folders used longest ago.
    while (count() > MaxSplitSaveDirs)
        removeItem(count() - 1);
    (void)WriteSplitSaveDirs(AFile, Dirs());
}

void TCaSplitSaveDirBox::PutFirst(const QString& ADir)
{
    QStringList dirs = Dirs();
    MoveSplitSaveDirToTop(dirs, ADir);
    SetDirs(dirs);
}

void TCaSplitSaveDirBox::Browse()
{
    QFileDialog dialog(this, QStringLiteral("请选择目录"), currentText());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The dialog lives on the stack, so the pointer is valid during exec only and is reset right
    // after it.
    FDialog = &dialog;
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    FDialog = nullptr;
    if (chosen)
        PutFirst(WithSeparator(dialog.selectedFiles().constFirst()));
}

void TCaSplitSaveDirBox::showPopup()
{
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(i)));
    view()->setMinimumWidth(std::max(width(), widest + 40));
    QComboBox::showPopup();
}

QString SplitFolderMessage(const QString& ABoxText)
{
    const QString tail = QStringLiteral("\n请输入正确的保存路径。");
    if (ABoxText.isEmpty())
        return QStringLiteral("路径为空。") + tail;
    return QStringLiteral("路径\"") + ABoxText + QStringLiteral("\"不存在。") + tail;
}

QString FindSplitSaveFolder(bool AIsCurrentImage, TCaSplitSaveDirBox* ABox)
{
    const QString folder = AIsCurrentImage ? GetDocSavePath() + QStringLiteral("图纸/") : ABox->currentText();
    if (folder.isEmpty() || !QFileInfo(QDir::fromNativeSeparators(folder)).isDir())
        return QString();
    const QString result = WithSeparator(folder);
    // The search is for the text with its separator: if the list holds "D:/out", then "D:/out/"
    // counts as new and goes on top. A listed folder keeps its place. In split-current-drawing
    // mode ABox is not touched at all.
    if (!AIsCurrentImage && ABox->findText(result) < 0) {
        ABox->insertItem(0, result);
        ABox->setCurrentIndex(0);
    }
    return result;
}
