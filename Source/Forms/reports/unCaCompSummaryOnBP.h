#pragma once
// A summary's components page by page, for the reverse lookup: each page item keeps the ID
// paths of its components and finds them again in the open project when asked, so a
// component deleted meanwhile is simply left out.
#include "BusiModel/foundation/unBaseItem.h"
#include "BusiModel/foundation/unCaBaseItem.h"
#include <QHash>
#include <QStringList>
#include <memory>
#include <vector>

class TCaBluePrint;
class TCaComponent;
class TCaCompRemarkExpr;

class TCaCompSummaryOnBPItem : public TCaBaseItem {
    Q_GADGET
    CA_CLASS(TCaCompSummaryOnBPItem, TCaBaseItem)
    Q_PROPERTY(QString BluePrintName READ GetBluePrintName)
    Q_PROPERTY(QString TotalQty READ GetTotalQty)
    Q_PROPERTY(QString CalcExpr READ GetCalcExpr)
public:
    explicit TCaCompSummaryOnBPItem(TCaBluePrint* ABluePrint = nullptr);
    ~TCaCompSummaryOnBPItem() override;

    // The page as it was met; compared by PageID once the project may have changed.
    TCaBluePrint* GetBluePrint() const { return FBluePrint; }
    QString PageID() const { return FPageID; }
    QString GetBluePrintName() const;
    // The stored total when there is one, else the sum of the components' numeric "工程量".
    QString GetTotalQty();
    // Built once, on the first request.
    QString GetCalcExpr();
    void AddComp(TCaComponent* AComp);
    // Refills the components from the ID paths through the open project.
    void GetCompList();
    const std::vector<TCaComponent*>& CompList() const { return FCompList; }
    const QStringList& CompIdPathList() const { return FCompIdPathList; }

    // The visibility of the page's shapes before the lookup first hid them, by shape ID.
    bool HasSavedVisibility() const { return FVisibilitySaved; }
    void SaveVisibility(const QHash<QString, bool>& AVisible)
    {
        FVisible = AVisible;
        FVisibilitySaved = true;
    }
    const QHash<QString, bool>& SavedVisibility() const { return FVisible; }

private:
    TCaBluePrint* FBluePrint = nullptr;
    QString FPageID;
    QStringList FCompIdPathList;
    std::vector<TCaComponent*> FCompList;
    std::unique_ptr<TCaCompRemarkExpr> FRemarkExpr;
    QString FCalcExpr;
    QString FTotalQty;
    QHash<QString, bool> FVisible;
    bool FVisibilitySaved = false;
};

class TCaCompSummaryOnBPList : public TObject, public IList {
    CA_CLASS(TCaCompSummaryOnBPList, TObject)
public:
    TCaCompSummaryOnBPList();
    ~TCaCompSummaryOnBPList() override;

    // Files the component under the item of its page, made and appended on first meeting.
    void AddItem(TCaBluePrint* ABluePrint, TCaComponent* AComp);
    TCaCompSummaryOnBPItem* Item(int AIndex) const { return dynamic_cast<TCaCompSummaryOnBPItem*>(GetItem(AIndex)); }

    int Add(TObject* AObj) override;
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override;
    TObject* GetItem(int index) const override;
    void Sort(const QStringList&, const QList<quint32>&) override { }

private:
    std::vector<std::unique_ptr<TCaCompSummaryOnBPItem>> FItems;
};
