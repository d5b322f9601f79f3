#pragma once
// The against-wall point of a point symbol ("指定靠墙点"): the page's drawing is shown with
// only the sample block left, and a click inside the block gives the direction (radians, in
// the block's own frame) and the distance (drawing units) from the block's box centre.
#include <QDialog>

class QPushButton;
class QMouseEvent;
class TsgDXFEntity;
class TsgDrawingNavigator;

class TfrmPullInPoint : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPullInPoint(QWidget* AParent = nullptr);
    // The page's drawing file read into the navigator, every entity but the inserts that are
    // the same as the sample removed. False, after an error box, when the file is missing;
    // false on any other failure: the dialog then stays empty.
    bool InitData(const QString& AOrigFileName, const TsgDXFEntity* ASelectEntity);
    // The same insert as the sample: an insert of the same entity name and the very same box.
    static bool IsSameInsert(const TsgDXFEntity* AEntity, const TsgDXFEntity* ASample);

    double FAngle = 0;
    double FDistance = 0;

    QWidget* pnlNavigator = nullptr;
    TsgDrawingNavigator* FNewDNavigator = nullptr;
    QWidget* pnlButton = nullptr;
    QPushButton* btnExit = nullptr;

private:
    void NavigatorMouseDown(QMouseEvent* AEvent);
    void NavigatorMouseUp(QMouseEvent* AEvent);

    int FOldX = 0;
    int FOldY = 0;
};
