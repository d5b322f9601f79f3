#pragma once
// "设备信息": the name, model, notes, sizes and icon of one drawn component, marked as main
// equipment on OK.
#include <QDialog>
#include <QImage>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TCaComponent;

class TfrmEquipInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEquipInfo(QWidget* AParent = nullptr);
    ~TfrmEquipInfo() override;

    // None does nothing; otherwise fills the controls from the component.
    void InitComponent(TCaComponent* AComp);
    TCaComponent* Component() const { return FComponent; }
    // The icon shown (null when none).
    const QImage& ShownIcon() const { return FIcon; }
    // A key the size edits let through.
    static bool SizeKeyAllowed(int AKey, Qt::KeyboardModifiers AModifiers, const QString& AText);

    void btnOkClick();
    void btnCancelClick();
    void btnIconAddClick();
    // Shows the picture of the file as the icon, 24 x 24; false when it cannot be read.
    bool LoadIcon(const QString& AFileName);
    void btnIconDeleteClick();

    static constexpr int IconSize = 24;
    // The picture dialog's filter.
    static const QString PictureFilter;

    QLineEdit* edtEName;
    QLineEdit* edtEModel;
    QLineEdit* edtENotes;
    QLineEdit* edtHeight;
    QLineEdit* edtWidth;
    QLineEdit* edtThick;
    QLabel* lblHeightUnit;
    QLabel* lblWidthUnit;
    QLabel* lblThickUnit;
    QWidget* pnlIcon;
    QLabel* imgIcon;
    QToolButton* btnIconAdd;
    QToolButton* btnIconDelete;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void ShowIcon(const QImage& AImage);

    TCaComponent* FComponent = nullptr;
    QImage FIcon;
};
