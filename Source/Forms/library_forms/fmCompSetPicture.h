#pragma once
// "构件类别图片": the picture, thumbnail and icon of a project component class, kept on its
// current template component. Pictures still stored on the class itself move onto the template
// first; the icon may also be cut out of the drawing shown in the drawing view. Shown without
// being modal, so that the view stays usable for the cut.
#include <QDialog>

class QAction;
class QPushButton;
class TCaComponentSet;
class TCaTemplateComponent;
class TfrmComponentPicture;
struct ICaCompSetImageForm;

class TfrmCompSetPicture : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCompSetPicture(QWidget* AParent = nullptr);
    ~TfrmCompSetPicture() override;

    // Prepares the class's pictures on its current template component and binds the frame; a
    // class without a current template leaves the frame unbound.
    void InitData(TCaComponentSet* ACompSet, ICaCompSetImageForm* AImageForm);
    // Binds the frame to the template component's pictures when it has a load/save folder.
    void InitCompImage(TCaTemplateComponent* AComp);

    void actOKExecute();
    void actCancelExecute();
    // "截取图标": the drawing view lets the user cut the icon; the cut file becomes the icon.
    void actIconGetPictureExecute();
    void CropIconCallBack(const QString& AIconFile);

    TCaComponentSet* GetCompSet() const { return FCompSet; }
    TCaTemplateComponent* GetComp() const { return FComp; }

    TfrmComponentPicture* frmComponentPicture = nullptr;
    QAction* actOK = nullptr;
    QAction* actCancel = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void reject() override;

private:
    TCaComponentSet* FCompSet = nullptr;
    TCaTemplateComponent* FComp = nullptr;
    ICaCompSetImageForm* FImageForm = nullptr;
};
