#pragma once
// The folder box of the preview and the batch save: the recent save folders as a drop-down
// list (its hint shows its text), choosing one moves it to the top, browsing puts the chosen
// folder at the top; read from and written back to the history file.
#include <QComboBox>

class TCaSplitSaveDirBox : public QComboBox {
    Q_OBJECT
public:
    explicit TCaSplitSaveDirBox(QWidget* AParent = nullptr);

    QStringList Dirs() const;
    void SetDirs(const QStringList& ADirs);
    // Reads the history file's folders when it exists; the first item is selected either way.
    void ReadHistory(const QString& AFile);
    // Cuts the items down to the five first ones and writes them into the history file.
    void WriteHistory(const QString& AFile);
    // The folder put first (moved when listed) and selected.
    void PutFirst(const QString& ADir);
    // The folder dialog "请选择目录" from the box's text; a chosen folder goes first.
    void Browse();
    // The dialog Browse runs, for tests to answer; none while it is not open.
    class QFileDialog* BrowseDialog() const { return FDialog; }

protected:
    void showPopup() override;

private:
    void SelectFirst();
    class QFileDialog* FDialog = nullptr;
};

// The folder message of the preview and the batch save for the folder box's text.
QString SplitFolderMessage(const QString& ABoxText);
// The folder a piece is saved into: the project's blueprint folder in split-current-drawing
// mode, else the box's text (a new one put at the top of the box); ending in a separator. Empty
// when the folder does not exist.
QString FindSplitSaveFolder(bool AIsCurrentImage, TCaSplitSaveDirBox* ABox);
