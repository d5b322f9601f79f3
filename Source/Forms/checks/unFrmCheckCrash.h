#pragma once
// "碰撞检查": the pairs of drawn components of the current page that clash in plan and in height
// under the project's collision rules, the records of one run, the collisions and their list,
// and the per-run index of the records' plan boxes that hands out the pairs worth testing.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItem.h"
#include "BusiModel/foundation/unCaClassList.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include "Forms/checks/unFrmCheckForms.h"
#include <functional>
#include <memory>
#include <vector>

class QListWidget;
class QPushButton;
class TCaBluePrint;
class TCaComponent;
class TCaCrashRuleList;
class TCaDigitizerShape;
class TCaProject;
class TPlainDataView;
class TZephraDataProvider;
class TZephraGrid;

// One drawn shape during one run.
class TCaCompShape : public TObject {
public:
    // The record of the shape of AComp with its height kind and the texts the kind needs.
    TCaCompShape(TCaComponent* AComp, TCaDigitizerShape* AShape);

    TCaComponent* FComp = nullptr;
    TCaDigitizerShape* FDigitizerShape = nullptr;
    QString FInstallHeight;
    QString FStartHeight;
    QString FEndHeight;
    // 1 lines, 2 horizontal points (both at FInstallHeight), 0 other points (from FStartHeight
    // to FEndHeight), -1 never collides.
    int FDigitizerType = -1;
};

using TCaCompShapeList = std::vector<std::unique_ptr<TCaCompShape>>;

// One collision, by the ID paths of its two components.
class TCaCrashItem : public TCaBaseItem {
    Q_GADGET
    CA_CLASS(TCaCrashItem, TCaBaseItem)
    Q_PROPERTY(QString Spec READ GetSpec)

public:
    // Both given: their ID paths and specialities; otherwise nothing changes.
    void SetCrashComp(TCaComponent* AComp1, TCaComponent* AComp2);
    // The components in the open document's project; none when gone or no project is open.
    TCaComponent* GetComp1() const;
    TCaComponent* GetComp2() const;
    QString GetSpec() const { return FSpec; }

    QString FCompIdPath1;
    QString FCompIdPath2;
    QString FSpec;
    TGPointF FInterPoint;
};

// The collisions of one run; owns them.
class TCaCrashList : public TCaClassList<TCaCrashItem> {
    CA_CLASS(TCaCrashList, TObject)
public:
    TCaCrashList() : TCaClassList(true) { }
};

// --- The tests of one pair --------------------------------------------------------------------

// The records of the page's shapes that belong to a component, in shape order.
void CollectCompShapes(TCaBluePrint* APage, TCaCompShapeList& AList);
// The rules of both components allow a collision and IsCrashByShape holds; P the clash point.
bool IsCrashByRule(const TCaCrashRuleList& ARules, const TCaCompShape& A, const TCaCompShape& B, double AScale,
                   TGPointF& P);
// Heights first (EConvertError for a needed height text that is no number), then plan.
bool IsCrashByShape(const TCaCompShape& A, const TCaCompShape& B, double AScale, TGPointF& P);
// The first crossing of a segment of A with a segment of B, pairs with coinciding ends skipped.
bool IsLineCrossLine(const TCaDigitizerShape& A, const TCaDigitizerShape& B, TGPointF& P);
// A segment of the line enters the point's box, its symbol's half side at that scale around
// the point; P is the point.
bool IsLineCrossPoint(const TCaDigitizerShape& ALine, const TCaDigitizerShape& APoint, double AScale, TGPointF& P);

// The plan boxes of one run's records: the pairs (i, j), i < j, whose boxes may meet, which are
// all the pairs that can collide. Records that never collide have no box; non-finite boxes
// and boxes over too many cells meet every record.
class TCaCrashPairIndex {
public:
    TCaCrashPairIndex(const TCaCompShapeList& AList, double AScale);
    // The records after AIndex whose boxes meet its box, ascending.
    void Candidates(int AIndex, std::vector<int>& AOut) const;
    // A height text that a pair could read is no number: only the all-pairs pass gives the
    // error at the pair where it arises.
    bool NeedsAllPairs() const { return FNeedsAllPairs; }

private:
    struct TBox {
        double Left, Top, Right, Bottom;
    };
    bool Meet(int A, int B) const;
    void CellRange(const TBox& ABox, qint64& AX1, qint64& AY1, qint64& AX2, qint64& AY2) const;

    std::vector<TBox> FBoxes;
    std::vector<quint8> FKind; // 0 none, 1 gridded, 2 meets everything
    std::vector<int> FWide;
    // The records whose boxes are not finite, ascending.
    std::vector<int> FWild;
    double FCell = 1;
    std::vector<std::pair<quint64, int>> FCells; // cell key, record; sorted
    bool FNeedsAllPairs = false;
};

// The collisions of the records in pair order: AOnCrash per collision, AStep once per record.
// AAllPairs tests every pair; otherwise the index gives the pairs (the all-pairs pass when a
// height text is no number).
void FindCrashes(const TCaCompShapeList& AList, const TCaCrashRuleList& ARules, double AScale, bool AAllPairs,
                 const std::function<void(int, int, const TGPointF&)>& AOnCrash, const std::function<void()>& AStep);

// --- The panel --------------------------------------------------------------------------------

class TfrmCheckCrash : public TCaCheckForm, public ICaFrmObserver {
    Q_OBJECT
public:
    explicit TfrmCheckCrash(QWidget* AParent = nullptr);
    ~TfrmCheckCrash() override;

    // Stores the project and checks its current page.
    void GetData(TObject* AProject);
    // Empties the grid; the list stays.
    void Clear() override;
    void UpdateFrm() override { }
    bool NeedRefresh() override { return false; }
    // The check again; without a project nothing. A height text that is no number ends the run
    // with the error shown and an empty grid.
    void RefreshCrashList();
    void RunCrashCheck(TCaBluePrint* APage, TCaCrashRuleList* ARules);
    // Centres the view on the point and blinks it there.
    void LocateCrashPoint(double X, double Y);
    // None for the title row or a row of no collision.
    TCaCrashItem* GetCrashItemByRow(int ARow) const;

    TZephraGrid* Grid() const { return zqgCrashComp; }
    TCaCrashList* CrashList() const { return FCrashList.get(); }
    TZephraDataProvider* Provider() const { return zdpCrashComp.get(); }

    TZephraGrid* zqgCrashComp;
    QListWidget* lbCrashComp;
    QPushButton* btnRefresh;
    QPushButton* btnExit;

private:
    void zqgCrashCompMouseDown();
    void lbCrashCompMouseDown();
    void BindCrashList(bool AShow);
    double ViewScale() const;

    std::unique_ptr<TZephraDataProvider> zdpCrashComp;
    std::unique_ptr<TPlainDataView> FDataView;
    std::unique_ptr<TCaCrashList> FCrashList;
    TCaProject* FProject = nullptr;
    int FSelectRow = -1;
    TCaCrashItem* FCrashItem = nullptr;
};
