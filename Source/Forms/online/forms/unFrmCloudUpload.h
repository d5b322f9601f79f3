#pragma once
// "文件上传": asks for the name (and description) under which a file goes to the cloud store.
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// May change the name; false refuses it (the window stays open).
using TCheckFileNameEvent = std::function<bool(QString& AFileName)>;

class TfrmCloudUpload : public QDialog {
    Q_OBJECT
public:
    // Names longer than this are refused.
    static constexpr int MaxFileNameLength = 60;

    explicit TfrmCloudUpload(QWidget* AParent = nullptr);

    // Proposes the open project's name + "_" + AName (AName alone without a project).
    void InitData(const QString& AName, const QString& ADescription);
    void SetCheckFileNameEvent(TCheckFileNameEvent AEvent) { FCheckFileNameEvent = std::move(AEvent); }
    QString FileName() const { return FFileName; }
    QString Description() const { return FDescription; }

    void btnOKClick();

    QLabel* lblName;
    QLineEdit* nameEdit;
    QLabel* lblDescription;
    QLineEdit* descriptionEdit;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    QString FFileName;
    QString FDescription;
    TCheckFileNameEvent FCheckFileNameEvent;
};
