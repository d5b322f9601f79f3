#pragma once
// The against-wall point of a point symbol ("指定靠墙点"): the sample block is shown unrotated
// and the user clicks where the component belongs; the result is the direction (degrees, in the
// block's own frame) and the distance (CAD units) from the block's centre.
#include <QDialog>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <vector>

class QLabel;
class QPushButton;
class TsgDXFEntity;

class TfrmPullInPoint : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPullInPoint(QWidget* AParent = nullptr);
    // The page's drawing file names the drawing the block comes from; the block itself is the
    // entity already read from it.
    // False, after an error box, when the drawing file is missing: the dialog then stays empty.
    bool InitData(const QString& ADrawingFile, const TsgDXFEntity* AEntity);
    // A point in the block's frame (scaled, not rotated) taken as the against-wall point.
    void SetPickedPoint(const QPointF& ABlockPoint);
    double FAngle = 0;
    double FDistance = 0;

    QWidget* PaintBox = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // The block's lines in its frame, its centre and box; for the paint box.
    const std::vector<QLineF>& BlockLines() const { return FLines; }
    QPointF Centre() const { return FCentre; }
    QRectF BlockBox() const { return FBox; }
    bool HasPoint() const { return FHasPoint; }
    QPointF PickedPoint() const { return FPicked; }
    QString DrawingFile() const { return FDrawingFile; }

private:
    std::vector<QLineF> FLines;
    QRectF FBox;
    QPointF FCentre;
    QPointF FPicked;
    bool FHasPoint = false;
    QString FDrawingFile;
};
