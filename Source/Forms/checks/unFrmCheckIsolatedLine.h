#pragma once
// "孤立线构件检查": the line components of the current page with an end that touches no other
// line and no point component, their items and lists, and the per-run index of segments and
// point positions the end tests query.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unBaseItem.h"
#include "BusiModel/foundation/unCaBaseItem.h"
#include "BusiModel/foundation/unCaClassList.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include "Forms/checks/unFrmCheckForms.h"
#include <QStringList>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QPushButton;
class TCaBaseShape;
class TCaProject;
class TCaShapeList;
class TPlainDataView;
class TZephraDataProvider;
class TZephraGrid;

// One segment of a line shape during one run.
class TCaIsolatedLineSeg {
public:
    TGLineSeg FLineSeg;
    double FAngle = -1.0;
    TCaBaseShape* FBelongLine = nullptr;
    bool FIsLineStart = false;
    bool FIsLineEnd = false;
};

// One line with at least one isolated end. "√" marks an isolated end, "×" a connected one.
class TCaIsolatedLineItem : public TCaBaseItem {
    Q_GADGET
    CA_CLASS(TCaIsolatedLineItem, TCaBaseItem)
    Q_PROPERTY(QString IDPath READ GetShapeIDPath WRITE SetShapeIDPath)
    Q_PROPERTY(QString PointStart READ GetPointStart WRITE SetPointStart)
    Q_PROPERTY(QString PointEnd READ GetPointEnd WRITE SetPointEnd)

public:
    TObject* GetDataObject() const { return FDataObject; }
    void SetDataObject(TObject* Value) { FDataObject = Value; }
    // The line shape's ID path.
    QString GetShapeIDPath() const { return FShapeIDPath; }
    void SetShapeIDPath(const QString& Value) { FShapeIDPath = Value; }
    QString GetPointStart() const { return MarkText(FPointStart); }
    // "√" sets, "×" clears; any other text changes nothing.
    void SetPointStart(const QString& Value) { SetMark(FPointStart, Value); }
    QString GetPointEnd() const { return MarkText(FPointEnd); }
    void SetPointEnd(const QString& Value) { SetMark(FPointEnd, Value); }
    bool FPointStart = false;
    bool FPointEnd = false;

private:
    static QString MarkText(bool AIsolated);
    static void SetMark(bool& AField, const QString& AText);

    TObject* FDataObject = nullptr;
    QString FShapeIDPath;
};

// The platform's list assignment operators.
enum TListAssignOp : quint8 { laCopy, laAnd, laOr, laXor, laSrcUnique, laDestUnique };

// A list of isolated-line items only; owns them when made with true.
class TCaIsoLatedLineList : public TCaClassList<TCaIsolatedLineItem> {
    CA_CLASS(TCaIsoLatedLineList, TObject)
public:
    explicit TCaIsoLatedLineList(bool AOwnsItems = true) : TCaClassList(AOwnsItems) { }
    // Takes items of AList as the operator says; a list owning its items never takes another's.
    void Assign(const TCaIsoLatedLineList& AList, TListAssignOp AOperator);
};

// The segments of a page's line shapes (in shape order, a line's segments first to last) and
// the first points of its point shapes, indexed for one run: a sparse grid of the segments'
// boxes (grown past the reach of the on-segment test) and unit cells of the point positions.
class TCaIsolatedLineIndex {
public:
    explicit TCaIsolatedLineIndex(const TCaShapeList* AShapes);
    const std::vector<TCaIsolatedLineSeg>& Segs() const { return FSegs; }
    // Some segment outside [AFirst, ALast] that the line end AEnd of segment ALineSeg
    // connects with (IsEndOnSegment).
    bool EndOnOtherSegment(const TGPointF& AEnd, const TCaIsolatedLineSeg& ALineSeg, int AFirst, int ALast) const;
    // Some point shape's first point equals P within the relative tolerance of doubles.
    bool EndOnPoint(const TGPointF& P) const;

private:
    struct TCellEntry {
        quint64 Key;
        int Index;
    };
    bool SegmentCell(double X, double Y, qint64& CX, qint64& CY) const;
    static quint64 CellKey(qint64 CX, qint64 CY) { return (quint64(CX) << 32) | quint64(CY); }
    static bool PointCell(const TGPointF& P, qint64& CX, qint64& CY);
    void BuildSegmentGrid();
    void BuildPointCells();

    std::vector<TCaIsolatedLineSeg> FSegs;
    std::vector<TGPointF> FPoints;
    // Segments every end is compared with: too long for the grid, or not finite.
    std::vector<int> FWideSegs;
    std::vector<TCellEntry> FSegCells;
    double FLeft = 0;
    double FTop = 0;
    double FRight = -1;
    double FBottom = -1;
    double FCellSize = 1;
    std::vector<TCellEntry> FPointCells;
    std::vector<int> FFarPoints;
};

// The end E of the line segment L touches S and the two do not overlap.
bool IsEndOnSegment(const TGPointF& E, const TCaIsolatedLineSeg& L, const TCaIsolatedLineSeg& S);
bool IsSegmentOverlap(const TCaIsolatedLineSeg& L, const TCaIsolatedLineSeg& S);
// The lines of the shape list with one isolated end into ASingle, with two into ADouble, in
// shape order; both emptied first.
void CheckIsolatedLinesOf(const TCaShapeList* AShapes, TCaIsoLatedLineList& ASingle, TCaIsoLatedLineList& ADouble);

class TfrmCheckIsolatedLine : public TCaCheckForm, public ICaFrmObserver {
    Q_OBJECT
public:
    explicit TfrmCheckIsolatedLine(QWidget* AParent = nullptr);
    ~TfrmCheckIsolatedLine() override;
    // The program's one panel while it lives; none before the main window makes it.
    static TfrmCheckIsolatedLine* Instance();

    // Stores the project and checks its current page; nil does nothing.
    void InitData(TObject* ADataObj);
    void Clear() override;
    void UpdateFrm() override;
    bool NeedRefresh() override { return FNeedRefresh; }
    void CheckIsolatedLines();
    // Texts other than the combo's three change nothing.
    void FilterIsolatedLines(const QString& AText);
    void actRefreshExecute();

    TZephraGrid* Grid() const { return zqgComp; }
    TCaIsoLatedLineList* ShownList() const { return FIsolatedLineList.get(); }
    TCaIsoLatedLineList* SingleList() const { return FSingleIsolatedLineList.get(); }
    TCaIsoLatedLineList* DoubleList() const { return FDoubleIsolatedLineList.get(); }

    QComboBox* ComboBox1;
    TZephraGrid* zqgComp;
    QCheckBox* chkRTRefresh;
    QCheckBox* cbExtension;
    QPushButton* btnRefresh;
    QPushButton* btnExit;
    QAction* actRefresh;

private:
    void zqgCompMouseDown(Qt::MouseButton AButton, int X, int Y);
    void Rebind();
    TCaProject* OpenProject() const;

    TCaProject* FDataObject = nullptr;
    std::unique_ptr<TCaIsoLatedLineList> FSingleIsolatedLineList;
    std::unique_ptr<TCaIsoLatedLineList> FDoubleIsolatedLineList;
    std::unique_ptr<TCaIsoLatedLineList> FIsolatedLineList;
    std::unique_ptr<TZephraDataProvider> zdpComp;
    std::unique_ptr<TPlainDataView> FIsolatedLineListView;
    bool FNeedRefresh = false;
    // The busy flag of a locate: a click while it is set is turned away.
    bool tmrClick = false;
};
