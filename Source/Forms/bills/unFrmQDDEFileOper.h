#pragma once
// The template file dialog: creates ("新建"), opens ("调用") or saves under another name
// ("另存为") a binding template file of the template folder.
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmQDDEFileOper : public QDialog {
    Q_OBJECT
public:
    explicit TfrmQDDEFileOper(QWidget* AParent = nullptr);

    void InitData(const QString& AActionStr, const QString& AListingLib);
    const QString& GetUsedName() const { return FUsedName; }
    // The binding template in use takes the name too.
    void SetUsedName(const QString& AName);
    const QString& GetActionStr() const { return FActionStr; }
    // The names of the template files listed, without extension.
    QStringList FileNames() const;

    void LoadFileList();
    void lstFileNameClick();
    void btnActionClick();

    QGroupBox* grpFiles = nullptr;
    QListWidget* lstFileName = nullptr;
    QLineEdit* edtName = nullptr;
    QComboBox* cbbType = nullptr;
    QPushButton* btnAction = nullptr;
    QPushButton* btnCancle = nullptr;

private:
    void InitActionTexts();
    // The trimmed name typed; empty (after a message for an unusable one) when there is none.
    QString TypedName();
    bool AskOverwrite(const QString& AName) const;
    bool CreateTemplateFile();
    bool OpenTemplateFile();
    bool SaveTemplateFileAs();

    QString FActionStr;
    QString FListingLib;
    QString FDefaultIniPath;
    QString FUsedName;
};
