#pragma once
// Saving the preview's print list as a print scheme: the ordered report names in a text file
// of the scheme library ("打印方案库"), grouped in its sub-folders (the locations), and the
// choice of the project's default scheme.
#include <QByteArray>
#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;
class TObject;

// The dialog "保存打印方案": the location and the scheme's name.
class TfrmSaveScheme : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSaveScheme(QWidget* AParent = nullptr);

    // Closes with mrYes when both fields hold more than blanks; otherwise names the empty ones.
    void btnOkClick();
    void btnCancelClick();

    QComboBox* cbbDirName = nullptr;
    QLineEdit* edtFileName = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
};

// The scheme library: the report folder + "打印方案库/".
QString PrintSchemeLibraryPath();
// A scheme file's bytes: one name per line in code page 936, each line ended by CR LF.
QByteArray PrintSchemeBytes(const QStringList& ANames);
// The names of a scheme file's bytes (the last line may lack its end).
QStringList PrintSchemeNames(const QByteArray& ABytes);

// actSavePrnListExecute: asks for a location and a name and writes the entries (nothing
// without entries), then offers the scheme as the project's default print scheme. True when
// the scheme file was written.
bool SavePrintListAsScheme(QWidget* AParent, const QStringList& AEntries, TObject* AProject);
