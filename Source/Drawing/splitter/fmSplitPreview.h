#pragma once
// The preview "拆分图纸预览" of a single split piece: a second copy of the drawing cut down to
// the piece in a drawing navigator, the file name (typed or picked from a text of the preview)
// and the save folder; "保存" writes the piece as a marked DXF file and, in split-current-
// drawing mode, adds it to the project as a new blueprint.
#include "Drawing/cad/unCaSplitPiece.h"
#include "Drawing/splitter/unCaSplitSaveWindow.h"
#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;
class QWidget;
class TCaCadImage;
class TsgDrawingNavigator;

class TfrmSplitPreview : public TCaSplitSaveWindow {
    Q_OBJECT
public:
    explicit TfrmSplitPreview(QWidget* AParent = nullptr);

    // True when the preview is ready to be shown.
    bool InitData(const TCaSplitPiece* APiece, const QString& AFileName, int ALayoutIndex, TCaCadImage* ACadImage,
                  bool APolygon);

    void actSaveExecute();
    TsgDrawingNavigator* Navigator() const { return FNewDNavigator; }
    // The entity drawn at the navigator's pixel, or none.
    TsgDXFEntity* EntityAt(const QPoint& APoint);

    QString FCutPictureName;

    QWidget* pnlNavigator;
    QWidget* pnlButton;
    QLineEdit* edtFileName;
    QPushButton* btnSave;
    QPushButton* btnExit;

private:
    void Refuse(const QString& AMessage, QWidget* AFocus);
    void PickName(const QPoint& APoint);
    TsgDrawingNavigator* FNewDNavigator;
    TFRect FRect{0, 0, 0, 0};
    // What the cut took out of the copy, freed with the window.
    std::vector<std::unique_ptr<TsgDXFEntity>> FCutAway;
};
