#pragma once
// The batch save "批量保存" at the end of a batch split: the pieces' names and one folder; "保存"
// writes every piece, each cut from a fresh copy of the drawing, as a marked DXF file, asking
// for another name where a file of the name exists. Giving up there deletes this run's files
// (and their new blueprints) and leaves the window open.
#include "Drawing/cad/unCaSplitPiece.h"
#include "Drawing/splitter/unCaSplitSaveWindow.h"

class QListWidget;
class QPushButton;
class TCaCadImage;
class TsgDrawingNavigator;

class TfrmBatchSave : public TCaSplitSaveWindow {
    Q_OBJECT
public:
    explicit TfrmBatchSave(QWidget* AParent = nullptr);

    void InitData(TCaSplitPieceList* APieces, const QString& AFileName, int ALayoutIndex, TCaCadImage* ACadImage,
                  bool APolygon);

    void actSaveExecute();

    QListWidget* lstPageNameList;
    QPushButton* btnSave;
    QPushButton* btnExit;

private:
    // False when the user gives up; the piece keeps the name it had then.
    bool TestTarget(TCaSplitPiece& APiece, const QString& AFolder, int AIndex, QString& ATarget);
    void FillNames();
    TCaSplitPieceList* FSplitPieceList = nullptr;
    bool FIsAtactic = false;
};
