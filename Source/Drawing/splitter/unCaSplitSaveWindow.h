#pragma once
// What the preview and the batch save share: the drawing split and the splitter's image, the
// save-folder controls (hidden in split-current-drawing mode), the project's blueprints in that
// mode, and the folder list written back to the history file when the window goes.
#include <QDialog>

class QLabel;
class QPushButton;
class TCaBluePrintList;
class TCaCadImage;
class TCaSplitSaveDirBox;

class TCaSplitSaveWindow : public QDialog {
    Q_OBJECT
public:
    TCaSplitSaveWindow(const QString& ASaveCaption, QWidget* AParent, Qt::WindowFlags AFlags = {});
    ~TCaSplitSaveWindow() override;

    bool IsCurrentImage() const { return FIsCurrentImage; }
    // True hides the folder controls.
    void SetIsCurrentImage(bool Value);
    TCaBluePrintList* BluePrintList() const { return FBluePrintList; }
    void SetBluePrintList(TCaBluePrintList* Value) { FBluePrintList = Value; }

    QLabel* lblSave;
    TCaSplitSaveDirBox* cbbSavePath;
    QPushButton* btnBrowse;

protected:
    QString FOrigCADFileName;
    TCaCadImage* FCADImageFile = nullptr;
    bool FIsCurrentImage = false;
    TCaBluePrintList* FBluePrintList = nullptr;
};
