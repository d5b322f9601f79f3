#pragma once
// The template export dialog ("导出模板"): the target folder from the folder history, a new
// template name or an existing template, folder or package; and the folder history itself.
#include <QDialog>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The folder history of a key ("COMPTEMPSAVEPATH", "MAINCOMPTEMPSAVEPATH", "LOOPTEMPSAVEPATH")
// into a combo box; ADefault is the only item when the history has none.
void ReadFolderHistory(const QString& AKey, QComboBox* ABox, const QString& ADefault);
// Keeps the first five items and writes them under the key, only into an existing history
// file that has the key; false when nothing was written.
bool WriteFolderHistory(const QString& AKey, QComboBox* ABox);
// The drop-down opens as wide as the widest folder text plus 40 pixels.
void WidenFolderDropDown(QComboBox* ABox);
// Puts the folder at the top of the box (moved when listed), selects it and makes it the hint.
void MoveFolderToTop(QComboBox* ABox, const QString& AFolder);

class TfrmNewSysCompSetTemplate : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNewSysCompSetTemplate(QWidget* AParent = nullptr);

    // ADirList is not used (the templates come from the chosen folder).
    void InitData(const QStringList& ADirList, const QString& ADefaultPath, const QString& AXMLSign, bool AIsLoop);
    // Puts the folder at the top of the folder list, selects it and lists its templates.
    void ChooseFolder(const QString& AFolder);
    // The checks of OK; closes with OK when all pass.
    void CheckAndAccept();

    QComboBox* cbbBrowseFolder;
    QPushButton* btnPath;
    QRadioButton* rbNewTemplate;
    QLineEdit* edtFileName;
    QRadioButton* rbOldTemplate;
    QComboBox* cbbTemplateName;
    QGroupBox* RGExportType;
    QRadioButton* rbFolder;
    QRadioButton* rbPackage;
    QStringList DirList;

private:
    void ListTemplates(const QString& AFolder);
    void ChoiceChanged();

    QString FXMLSign;
    bool FIsLoop = false;
};
