#pragma once
// The page property dialog "图纸属性": the page's name, and for a crop of a CAD page also the
// output (a JPEG picture or a DXF extract), the paper and the orientation of the picture. Its
// OK refuses an empty, invalid or taken name; in crop use it writes the file.
#include <QDialog>
#include <QRect>
#include <QSize>
#include <vector>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class TCaBaseImage;
class TCaBaseImageLoad;
class TCaBluePrint;
class TCaCadImage;

// The paper's short and long side in pixels ("A0+" answers the larger first); 0 x 0 for a name
// that is no paper.
QSize GetPaperPixelSize(const QString& APaper);

class TfrmRenamePage : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRenamePage(QWidget* AParent = nullptr);

    TCaBluePrint* GetOldBluePrint() const { return FOldBluePrint; }
    // Shows the page's name; the output choice is offered only for a page in "模型".
    void SetOldBluePrint(TCaBluePrint* Value);
    // The name entered, trimmed.
    QString GetPageName() const;
    void SetPageName(const QString& Value);
    // Crop use: the page image, its loader and the part cut (image coordinates).
    void InitData(TCaBaseImage* ACaBaseImage, TCaBaseImageLoad* ACaBaseImageLoad, const QRect& ARect);
    TCaCadImage* GetCaCadImage() const { return FCaCadImage; }
    void SetCaCadImage(TCaCadImage* Value) { FCaCadImage = Value; }
    // 86 shows the name row only, 180 every row.
    void SetClientHeight(int AHeight);
    // No other page of the project has the name (letter case ignored).
    bool IsPageNameUnique(const QString& AName) const;
    // The old page's drawing with only the entities strictly inside the part, written as DXF;
    // false when anything failed (no file is written then).
    bool SaveCropAsDxf(const QString& AFileName);
    // "CAD文件" chosen, and offered.
    bool SaveAsCad() const;
    // The picture size of the chosen paper and orientation.
    QSize OutputSize() const;

    QLineEdit* edtPageName = nullptr;
    QGroupBox* RadioGroup = nullptr;
    QRadioButton* rbJpg = nullptr;
    QRadioButton* rbCad = nullptr;
    QComboBox* RzComboBox1 = nullptr;
    QComboBox* RzComboBox2 = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    void btnOkClick();
    // The same checks as OK.
    void accept() override;

private:
    bool RefuseName(const QString& AText);

    TCaBluePrint* FOldBluePrint = nullptr;
    TCaBaseImage* FCaBaseImage = nullptr;
    TCaBaseImageLoad* FCaBaseImageLoad = nullptr;
    QRect FRect;
    TCaCadImage* FCaCadImage = nullptr;
    std::vector<QWidget*> FCropRows;
};
