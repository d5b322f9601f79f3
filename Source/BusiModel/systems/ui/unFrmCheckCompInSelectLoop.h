#pragma once
// The members of one system number with the blueprints they lie on: a click finds a member on
// the drawing, ticked members can be deleted.
#include "BusiModel/foundation/unBaseItem.h"
#include "BusiModel/foundation/unCaBaseItem.h"
#include "CommForm/data/unPlainDataView.h"
#include <QDialog>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class TCaLoop;
class TCaProject;
class TZephraDataProvider;
class TZephraGrid;
struct IImageForm;

// One row: a member component (not owned), the names of its blueprints and its name. The tick
// is the selected flag.
class TCaCheckCompInSelectLoopViewItem : public TCaBaseItem {
    Q_GADGET
    CA_CLASS(TCaCheckCompInSelectLoopViewItem, TCaBaseItem)
    Q_PROPERTY(QString BluePrintName READ GetBluePrintName WRITE SetBluePrintName)
    Q_PROPERTY(QString CompName READ GetCompName WRITE SetCompName)

public:
    ~TCaCheckCompInSelectLoopViewItem() override { FOwnerComp = nullptr; }
    TObject* GetOwnerComp() const { return FOwnerComp; }
    void SetOwnerComp(TObject* Value) { FOwnerComp = Value; }
    QString GetBluePrintName() const { return FBluePrintName; }
    void SetBluePrintName(const QString& Value) { FBluePrintName = Value; }
    QString GetCompName() const { return FCompName; }
    void SetCompName(const QString& Value) { FCompName = Value; }

private:
    TObject* FOwnerComp = nullptr;
    QString FBluePrintName;
    QString FCompName;
};

// The rows, sortable by their properties; owns them when made with true.
class TCaLoopCompList : public TObject, public IList {
    CA_CLASS(TCaLoopCompList, TObject)
public:
    explicit TCaLoopCompList(bool AOwnsRows = true) : FOwnsRows(AOwnsRows) { }
    ~TCaLoopCompList() override;
    TCaLoopCompList(const TCaLoopCompList&) = delete;
    TCaLoopCompList& operator=(const TCaLoopCompList&) = delete;

    // Only rows are taken; -1 for anything else.
    int Add(TObject* AObj) override;
    // Out-of-range indices append; anything but a row is refused.
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override;
    // nullptr outside the rows.
    TObject* GetItem(int index) const override;
    // By the named properties in order; bit 0 of the option of the same index makes a key
    // descending. Texts compare case-sensitively, numbers and flags by value.
    void Sort(const QStringList& lstPropName, const QList<quint32>& lstOptions) override;
    // By blueprint names, letter case of A to Z aside.
    void SortByBluePrint();

private:
    void Release(TObject* AObj);

    std::vector<TObject*> FItems;
    bool FOwnsRows;
};

class TCaCheckCompInSelectLoopView : public TPlainDataView {
    CA_CLASS(TCaCheckCompInSelectLoopView, TPlainDataView)
};

class TfrmCheckCompInSelectLoop : public QDialog, public ICaFrmObserver {
    Q_OBJECT
public:
    explicit TfrmCheckCompInSelectLoop(QWidget* AParent = nullptr);
    ~TfrmCheckCompInSelectLoop() override;

    void IniData(TCaProject* AProject, TCaLoop* ALoop);
    void GetImageForm(IImageForm* AForm) { FImageForm = AForm; }
    void UpdateFrm() override;
    bool NeedRefresh() override { return FNeedRefresh; }

    TZephraGrid* Grid() const { return zqgComponent; }
    TCaLoopCompList* Rows() const { return FCompList.get(); }
    QCheckBox* SelectAllBox() const { return chkSeletAll; }
    QPushButton* DeleteButton() const { return btnDeleteComp; }
    QCheckBox* RealTimeBox() const { return chkRTRefresh; }
    QLabel* HintLabel() const { return lblHint; }
    // The grid row's member on the drawing (rows from 1).
    void LocateRowComp(int ARow);
    void DeleteSelected();
    void SelectAllClicked();
    // The idle update: the delete button follows the ticks.
    void UpdateActions();

private:
    void RefreshCompList();
    void FillCompList(TCaLoop* ALoop);
    bool HasSelected() const;
    bool IsAllSelected() const;
    void UpdateSelectAllBox();
    void GridMouseDown();

    TCaProject* FProject = nullptr;
    IImageForm* FImageForm = nullptr;
    bool FNeedRefresh = false;
    TCaLoop* FLoop = nullptr;
    std::unique_ptr<TZephraDataProvider> zdpComponent;
    std::unique_ptr<TCaCheckCompInSelectLoopView> FCaCheckCompInSelectLoopView;
    std::unique_ptr<TCaLoopCompList> FCompList;
    bool FIsClickGrid = false;
    bool FLocating = false;
    TZephraGrid* zqgComponent;
    QCheckBox* chkSeletAll;
    QPushButton* btnRefresh;
    QPushButton* btnDeleteComp;
    QLabel* lblHint;
    QPushButton* btnExit;
    QCheckBox* chkRTRefresh;
};
