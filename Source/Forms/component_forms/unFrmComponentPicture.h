#pragma once
// The frame that shows and edits the picture, thumbnail and icon of a component, component
// class or library set (a TCaComponentImage). It remembers which of the three the user
// changed, so that the hosting form writes only those.
#include <QFrame>
#include <functional>

class QAction;
class QDialog;
class QFileDialog;
class QPushButton;
class QLabel;
class QToolButton;
class TBitmap32;
class TCaComponentImage;
class TImage32;

class TfrmComponentPicture : public QFrame {
    Q_OBJECT
    Q_PROPERTY(bool OutFIsPicModify READ GetOutFIsPicModify WRITE SetOutFIsPicModify)
    Q_PROPERTY(bool OutFIsThumbModify READ GetOutFIsThumbModify WRITE SetOutFIsThumbModify)
    Q_PROPERTY(bool OutFIsIconModify READ GetOutFIsIconModify WRITE SetOutFIsIconModify)
public:
    explicit TfrmComponentPicture(QWidget* AOwner = nullptr);
    ~TfrmComponentPicture() override;

    // Binds the image (not owned: it must outlive the frame, or be let go with BeforeDestroy
    // first) and shows its pictures. A non-empty AFilePath becomes the image's folder;
    // AFileName the base name of its files; ACaption names the owner in messages.
    bool InitComponentImage(TCaComponentImage* AComponentImage, const QString& AFilePath, const QString& AFileName,
                            const QString& ACaption);
    // Writes the pictures the user changed (a non-empty APath first becomes the image's
    // folder). The image's save errors pass to the caller; the flags stay as they are.
    void UpdateComponentImage(const QString& APath);
    // Each box takes the image's current bitmap when it shows another.
    void RefreshComponentImage();
    // The image's three files count as unchanged again (a host's Cancel).
    void RestoreModifyState();
    void btnEnabled(bool AEnabled);
    // The image unloads its bitmaps and is let go.
    void BeforeDestroy();

    bool GetOutFIsPicModify() const { return FIsPicModify; }
    void SetOutFIsPicModify(bool Value) { FIsPicModify = Value; }
    bool GetOutFIsThumbModify() const { return FIsThumbModify; }
    void SetOutFIsThumbModify(bool Value) { FIsThumbModify = Value; }
    bool GetOutFIsIconModify() const { return FIsIconModify; }
    void SetOutFIsIconModify(bool Value) { FIsIconModify = Value; }
    TCaComponentImage* GetComponentImage() const { return FComponentImage; }
    QString GetCaption() const { return FCaption; }

    void actPicAddExecute();
    void actPicDeleteExecute();
    void actThumbAddExecute();
    void actThumbDeleteExecute();
    void actIconAddExecute();
    void actIconDeleteExecute();

    QLabel* lblPicture = nullptr;
    QLabel* lblThumbnail = nullptr;
    QLabel* lblIcon = nullptr;
    QAction* actPicAdd = nullptr;
    QAction* actPicDelete = nullptr;
    QAction* actThumbAdd = nullptr;
    QAction* actThumbDelete = nullptr;
    QAction* actIconAdd = nullptr;
    QAction* actIconDelete = nullptr;
    // Hidden and without a handler: a host that offers it shows the button and connects it.
    QAction* actIconGetPicture = nullptr;
    QToolButton* btnPicAdd = nullptr;
    QToolButton* btnPicDelete = nullptr;
    QToolButton* btnThumbAdd = nullptr;
    QToolButton* btnThumbDelete = nullptr;
    QToolButton* btnIconAdd = nullptr;
    QToolButton* btnIconDelete = nullptr;
    QToolButton* btnIconGetPicture = nullptr;
    QFrame* pnlPicture = nullptr;
    QFrame* pnlThumbnail = nullptr;
    QFrame* pnlIcon = nullptr;
    TImage32* imgPicture = nullptr;
    TImage32* imgThumbnail = nullptr;
    TImage32* imgIcon = nullptr;
    QFileDialog* dlgOpenPic = nullptr;

private:
    // The chosen file; "" when the user cancelled.
    QString OpenPictureFile();
    // Runs the open dialog and ALoad on the chosen file; a picture that cannot be taken is told.
    void LoadChosenFile(const std::function<void(const QString&)>& ALoad);
    void DeleteImage(TImage32* ABox, const QLabel* ALabel, void (TCaComponentImage::*ADelete)(), bool& AFlag);

    TCaComponentImage* FComponentImage = nullptr;
    QString FCaption;
    bool FIsPicModify = false;
    bool FIsThumbModify = false;
    bool FIsIconModify = false;
};

// The bottom bar of a picture dialog: "确定" and "取消" on the right, each button triggering its
// action; added below what AOwner's layout holds.
void AddPictureDialogButtons(QDialog* AOwner, QAction*& AOK, QAction*& ACancel, QPushButton*& ABtnOK,
                             QPushButton*& ABtnCancel);
