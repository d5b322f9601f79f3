#pragma once
// The rows of the six quantity summaries by system number: for each loop of a speciality the
// component summaries of the components drawn in it, with the loop's quantities of each
// summary's result parameters; in budget-type projects the loops stand under their space type.
#include "BusiModel/components/unCaCompKeptLinks.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "CommForm/data/unCaPlCompDataView.h"
#include <QHash>
#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class ICaIDItem;
class TCaComponent;
class TCaCompSummary;
class TCaLoop;

// The sum code every system-number row reads ("工程量"); writing a view's SumCode sets it.
extern QString LoopReportSumCode;

enum TCaItemType : quint8 { itComp = 0, itLoop = 1, itGround = 2 };

// One row; owns its children.
class TCaLoopReportItem : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaLoopReportItem, TCaBaseItemList)
    Q_PROPERTY(QString ItemIndex READ GetItemIndex WRITE SetItemIndex)
    Q_PROPERTY(QString Related READ GetRelated)
    Q_PROPERTY(QString CalcExpr READ GetCalcExpr WRITE SetCalcExpr)
    Q_PROPERTY(QString TotalQty READ GetTotalQty WRITE SetTotalQty)
    Q_PROPERTY(QString Units READ GetUnits WRITE SetUnits)

public:
    TCaLoopReportItem() = default;

    // Rows other than the space-type groups go in order of Name after all equal or smaller
    // names; groups are appended.
    int Add(TObject* AObj) override;
    int AddObjectWithSort(TObject* AObj) { return Add(AObj); }
    TCaLoopReportItem* FindItemByCompSum(const TObject* ASummary) const;
    TCaLoopReportItem* GetItemByName(const QString& AName) const;
    // The loop child of the code, made when missing; none for an empty code.
    TCaLoopReportItem* GenLoopItem(const QString& ALoopCode);
    // The group child of the space type, made and placed when missing; none for any other name.
    TCaLoopReportItem* GenSpaceTypeItem(const QString& ASpaceType);
    TCaLoopReportItem* GetRow(int AIndex) const { return static_cast<TCaLoopReportItem*>(GetItem(AIndex)); }

    // "0" for the root; the position below the root; deeper the parent's number, "." and the
    // position.
    QString GetItemIndex() const;
    void SetItemIndex(const QString& Value) { FItemIndex = Value; }
    QString GetRelated() const { return FRelated; }
    QString GetCalcExpr() const { return QString(); }
    void SetCalcExpr(const QString& Value) { FCalcExpr = Value; }
    // The loop's quantities of the summary's marked results, "错误" when a result is wrong;
    // empty for rows without a summary.
    QString GetTotalQty();
    // GetTotalQty with the summary's unit of the sum code as already read.
    QString GetTotalQtyWithSumUnit(const QString& ASumCodeUnit);
    void SetTotalQty(const QString& Value) { FTotalQty = Value; }
    // The summary's unit of the sum code; empty without a summary.
    QString GetUnits() const;
    void SetUnits(const QString& Value) { FUnits = Value; }

    TCaLoop* GetLoopObj() const { return FLoopObj; }
    void SetLoopObj(TCaLoop* Value) { FLoopObj = Value; }
    TCaCompSummary* GetData() const { return FData; }
    // Takes only a component summary.
    void SetData(TObject* Value);
    void SetData(TCaCompSummary* Value)
    {
        if (Value)
            FData = Value;
    }
    TCaItemType GetItemType() const { return FItemType; }
    void SetItemType(TCaItemType Value) { FItemType = Value; }

    // Collects, once, the summary's components whose Loop names the row's loop or one below it.
    void CollectComponents();
    // The same collection, made by a build that indexes the summary once for all its loops.
    void SetCollectedComponents(std::vector<TCaComponent*> AList);
    // "电气/WL1": the Loop text of the loop's components.
    static QString LoopKeyOf(const TCaLoop* ALoop);
    // Whether a component's Loop text names the loop of the key or one below it.
    static bool InLoop(const QString& ALoopText, const QString& ALoopKey);
    const std::vector<TCaComponent*>& GetComponentList() const { return FComponentList; }

private:
    QString FItemIndex;
    QString FRelated;
    QString FCalcExpr;
    QString FTotalQty;
    QString FUnits;
    TCaLoop* FLoopObj = nullptr;
    TCaCompSummary* FData = nullptr;
    std::vector<TCaComponent*> FComponentList;
    bool FCollected = false;
    TCaItemType FItemType = itComp;
};

// What the binds of the system-number views read of the components: each summary's components
// filed under every loop key their Loop texts name, and the summary of each summary path. Read
// once and kept, so the views that share one (the report data module's six, for the length of
// one set of data) read every component once between them; a view without one reads afresh in
// each bind.
class TCaLoopReportRead {
public:
    // A component filed under one loop key its Loop text names (see KeyOf).
    struct TKeyedMember {
        int Key;
        // The component's position in the summary: members of one key keep the summary's order.
        int Order;
        TCaComponent* Comp;
    };
    // What the read holds of one summary, found through a summary path.
    struct TSummary {
        TCaCompSummary* Summary = nullptr;
        // Every key of every component, ordered by key and position.
        std::vector<TKeyedMember> ByKey;
        bool Indexed = false;
        std::optional<QString> DisplayName;
        QString SumCode;
        std::optional<QString> SumUnit;
        // The rows its rows were placed under in the build of the number.
        std::vector<const TCaLoopReportItem*> RowTargets;
        quint64 RowBuild = 0;
    };

    // The summary of the component's summary path in the project; none without a path or
    // without a summary of the path. A summary link the component keeps stands for the path.
    TSummary* SummaryOf(TCaComponent* AComp, ICaIDItem* AProject);
    // The number this read gives a loop key ("电气/WL1"): equal texts, equal numbers.
    int KeyOf(QStringView ALoopKey);
    // The summary's components whose Loop text names the loop of the key or one below it, in
    // the summary's order.
    std::vector<TCaComponent*> MembersIn(TSummary& ASummary, int ALoopKey);
    std::vector<TCaComponent*> MembersIn(TSummary& ASummary, const QString& ALoopKey)
    {
        return MembersIn(ASummary, KeyOf(ALoopKey));
    }
    // The summary's display name and its unit of the sum code, read once.
    const QString& DisplayNameOf(TSummary& ASummary);
    const QString& SumUnitOf(TSummary& ASummary, const QString& ASumCode);
    // A number for each build over this read, never the same twice.
    quint64 NextBuild() { return ++FBuilds; }

private:
    // A summary path with its hash: probing compares the hashes, and the text of the path
    // that matches is compared where the key lies (short paths are held in the key itself).
    struct TPathKey {
        static constexpr qsizetype InlineSize = 16;
        size_t Hash = 0;
        qsizetype Size = 0;
        char16_t Inline[InlineSize] = {};
        QString Path;

        explicit TPathKey(const QString& APath) : Hash(qHash(APath)), Size(APath.size())
        {
            if (Size <= InlineSize)
                std::copy_n(APath.utf16(), Size, Inline);
            else
                Path = APath;
        }
        bool operator==(const TPathKey& B) const
        {
            return Hash == B.Hash && Size == B.Size
                   && (Size <= InlineSize ? std::equal(Inline, Inline + Size, B.Inline) : Path == B.Path);
        }
    };
    friend size_t qHash(const TPathKey& AKey, size_t) { return AKey.Hash; }

    // The held summary of a summary, made on first meeting it.
    TSummary* HeldFor(TCaCompSummary* ASummary);

    // Addresses stay put as summaries are added.
    std::deque<TSummary> FHeld;
    QHash<TPathKey, TSummary*> FSummaries;
    QHash<const TCaCompSummary*, TSummary*> FBySummary;
    // What each summary the components keep a link to was found to be: its held summary when
    // the project finds it at its own path, else none (and the components' paths are read).
    QHash<const TObject*, TSummary*> FByLink;
    // The Loop texts of the loops met so far.
    TCaLoopTextMemo FLoopTexts;
    QHash<QString, int> FKeys;
    // The keys each Loop text met so far is filed under (the text and every part of it that
    // ends before a "/"), by the text's characters: components of one loop share the text.
    // The texts are held, so no other text takes their place while the read lasts.
    struct TTextKeys {
        QString Text;
        int First = 0;
        int Count = 0;
    };
    std::vector<TTextKeys> FTexts;
    std::vector<int> FTextKeys;
    QHash<const QChar*, int> FTextByData;
    quint64 FBuilds = 0;
};

class TCaBaseLoopReportView : public TCaPlCompDataView {
    CA_CLASS(TCaBaseLoopReportView, TCaPlCompDataView)
public:
    TCaBaseLoopReportView();
    ~TCaBaseLoopReportView() override;

    // Takes only a speciality list (0); anything else answers -1 and keeps the object.
    int SetDataObject(TObject* ADataObject) override;
    // Builds and lists the rows; -1 without a data object, else 0.
    int DataViewBind() override;

    QString GetSpec() const { return FSpec; }
    void SetSpec(const QString& Value) { FSpec = Value; }
    QString GetSumCode() const { return FSumCode; }
    void SetSumCode(const QString& Value);
    TCaLoopReportItem* GetRootItem() const { return FRootItem.get(); }
    // The read shared with other views; none makes each bind read afresh. Whoever shares one
    // gives a new one when the model may have changed.
    void SetSharedRead(std::shared_ptr<TCaLoopReportRead> ARead) { FSharedRead = std::move(ARead); }

protected:
    // The rows of the tree, depth first, each before its children.
    virtual void ListItem(TCaLoopReportItem* AItem);

private:
    class TBuild;

    QString FSpec;
    QString FSumCode;
    std::unique_ptr<TCaLoopReportItem> FRootItem;
    std::shared_ptr<TCaLoopReportRead> FSharedRead;
};

class TCaElecticLoopView : public TCaBaseLoopReportView {
    CA_CLASS(TCaElecticLoopView, TCaBaseLoopReportView)
public:
    TCaElecticLoopView() { SetSpec(QStringLiteral("电气")); }
};

class TCaFireProtectionView : public TCaBaseLoopReportView {
    CA_CLASS(TCaFireProtectionView, TCaBaseLoopReportView)
public:
    TCaFireProtectionView() { SetSpec(QStringLiteral("消防")); }
};

class TCaWaterView : public TCaBaseLoopReportView {
    CA_CLASS(TCaWaterView, TCaBaseLoopReportView)
public:
    TCaWaterView() { SetSpec(QStringLiteral("给排水")); }
};

class TCaAirConditionView : public TCaBaseLoopReportView {
    CA_CLASS(TCaAirConditionView, TCaBaseLoopReportView)
public:
    TCaAirConditionView() { SetSpec(QStringLiteral("通风空调")); }
};

class TCaWeakElectricView : public TCaBaseLoopReportView {
    CA_CLASS(TCaWeakElectricView, TCaBaseLoopReportView)
public:
    TCaWeakElectricView() { SetSpec(QStringLiteral("弱电")); }
};

class TCaOtherSpecView : public TCaBaseLoopReportView {
    CA_CLASS(TCaOtherSpecView, TCaBaseLoopReportView)
public:
    TCaOtherSpecView() { SetSpec(QStringLiteral("其它")); }
};
