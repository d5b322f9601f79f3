#pragma once
// The batch guidance window: one guide item of the library copied, with its child rows, to
// many system summaries.
#include "BusiModel/foundation/unBaseItem.h"
#include <QDialog>
#include <QList>
#include <memory>
#include <vector>

class QAction;
class QButtonGroup;
class QGroupBox;
class QMenu;
class QRadioButton;
class QToolBar;
class TCaGuidItem;
class TCaSysCompSummary;
class TCaSysCompSummaryList;
class TPlainDataView;
class TZephraDataProvider;
class TZephraGrid;

// The guide items of every summary as rows of a flat view; it refers to them, never owns them.
class TCaGuidItemRefList : public TObject, public IList {
    CA_CLASS(TCaGuidItemRefList, TObject)
public:
    int Add(TObject* AObj) override;
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override { FItems.clear(); }
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override;
    TObject* GetItem(int index) const override;
    void Sort(const QStringList&, const QList<quint32>&) override { }

private:
    std::vector<TObject*> FItems;
};

// The radio group "全部"/"未指引" of both guidance windows, "全部" chosen (id 0; "未指引" id 1).
struct TGuidFilterGroup {
    QGroupBox* Box;
    QButtonGroup* Buttons;
    QRadioButton* All;
    QRadioButton* NoGuid;
};
TGuidFilterGroup NewGuidFilterGroup(QWidget* AParent);
// The 1-based row number for the field "Index" (true when it was the field).
bool RowNumberText(TZephraDataProvider* AProvider, int ARow, const QString& AField, QString& AValue, int& ACode);

class TfrmPatchGuild : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPatchGuild(QWidget* AParent = nullptr);
    ~TfrmPatchGuild() override;

    // False without a list, or when the window could not be filled ("展示界面出错！").
    bool InitData(TCaSysCompSummaryList* AList);

    void actPatchGuidExecute();
    TCaSysCompSummary* SummaryOfRow(int ARow) const;
    const TCaGuidItemRefList& AllGuidItems() const { return FAllGuidItemList; }

    QAction* actPatchGuid;
    QToolBar* tbPatch;
    TGuidFilterGroup rgGuid;
    TZephraGrid* zqgSysCompSummary;
    QMenu* pmSysCompSummary;
    QGroupBox* grpGuidItem;
    TZephraGrid* zqgGuidItem;
    QGroupBox* grpSumGuidItem;
    TZephraGrid* zqg1;

private:
    void zqgSysCompSummarySelectCell(int ARow);
    void ShowSumGuidItems(int ARow);
    void RebindSummaryGrid();

    TCaSysCompSummaryList* FSysCompSumList = nullptr;
    TCaGuidItemRefList FAllGuidItemList;
    std::unique_ptr<TZephraDataProvider> zdpSysCompSummary;
    std::unique_ptr<TZephraDataProvider> zdpGuidItem;
    std::unique_ptr<TZephraDataProvider> zdpSumGuidItem;
    std::unique_ptr<TPlainDataView> FdvSysSummary;
    std::unique_ptr<TPlainDataView> FdvGuidItem;
    std::unique_ptr<TPlainDataView> FdvSumGuidItem;
};
