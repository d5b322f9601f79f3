#pragma once
// The comparison of the open project's summaries (the source) with those of a second project
// (the target): speciality groups, space-type groups under them and one row per summary name
// with both totals and their deviation. Rows keep the target's figures as texts and the source
// summary only by its ID path, so the target project may be freed once the tree is built.
#include "BusiModel/foundation/unBaseItem.h"
#include <QString>
#include <memory>

class TCaCompSummary;
class TCaHashTableObject;
class TCaProject;

enum TShowOutcomeMode : quint8 { somAll, somSame, somDifferent };

class TCaComparisonOutcomeItem : public TBaseItem {
    Q_GADGET
    CA_CLASS(TCaComparisonOutcomeItem, TBaseItem)
    Q_PROPERTY(QString Name READ GetName)
    Q_PROPERTY(QString SrcTotalQty READ GetSrcTotalQty)
    Q_PROPERTY(QString DstTotalQty READ GetDstTotalQty)
    Q_PROPERTY(QString DeviationRate READ GetDeviationRate)
public:
    explicit TCaComparisonOutcomeItem(const QString& AName = QString()) : FName(AName) { }

    // An item that lands on the rows' layer becomes bindable.
    void SetOwner(TObject* AOwner) override;
    bool Equals(const TObject*) const override { return false; }

    TCaComparisonOutcomeItem* Child(int AIndex) const { return static_cast<TCaComparisonOutcomeItem*>(GetItem(AIndex)); }
    TCaComparisonOutcomeItem* GetItemByName(const QString& AName) const;
    // The space-type group "地上工程", "地下工程" or "其它工程" (made in that order); none for any
    // other name.
    TCaComparisonOutcomeItem* GenSpaceTypeItem(const QString& ASpaceType);
    bool GetCanBind() const;
    void SetCanBind(TShowOutcomeMode AMode);
    // Recomputes the source side of the rows below from the open project (AProject).
    void RefreshData(TCaHashTableObject* AHashTable, TCaProject* AProject);

    // A row made from the source summary, the target summary or both (either may be none).
    static std::unique_ptr<TCaComparisonOutcomeItem> NewOutcomeItem(TCaCompSummary* ASrc, TCaCompSummary* ADst);
    // "|A - D| x 100 / A" rounded to two decimals with "%", or "-%".
    static QString DeviationOf(const QString& ASrcQty, const QString& ADstQty);
    // Speciality, space type and display name, joined.
    static QString KeyOf(const QString& ASpec, const QString& ASpaceType, const QString& AName)
    {
        return ASpec + ASpaceType + AName;
    }
    QString Key() const { return KeyOf(FSpec, FSpaceType, FName); }

    QString GetName() const { return FName; }
    QString GetSpec() const { return FSpec; }
    void SetSpec(const QString& Value) { FSpec = Value; }
    QString GetSpaceType() const { return FSpaceType; }
    void SetSpaceType(const QString& Value) { FSpaceType = Value; }
    QString GetSrcTotalQty() const { return FSrcTotalQty; }
    QString GetDstTotalQty() const { return FDstTotalQty; }
    QString GetDeviationRate() const { return FDeviationRate; }
    QString GetSrcSummaryIdPath() const { return FSrcSummaryIdPath; }
    QString GetDstSummaryQty() const { return FDstSummaryQty; }
    // Takes the source summary's path and total and recomputes the deviation.
    void TakeSource(TCaCompSummary* ASummary);

private:
    QString FSpec;
    QString FSpaceType;
    QString FName;
    QString FSrcTotalQty;
    QString FDstTotalQty;
    QString FDeviationRate;
    bool FCanBind = false;
    QString FSrcSummaryIdPath;
    QString FDstSummaryQty;
};

class TCaComparisonOutcomeList : public TBaseItem {
    Q_GADGET
    CA_CLASS(TCaComparisonOutcomeList, TBaseItem)
public:
    TCaComparisonOutcomeList();
    ~TCaComparisonOutcomeList() override;

    bool Equals(const TObject*) const override { return false; }
    void Clear() override;
    void BuildData(TCaProject* ASrcProject, TCaProject* ADstProject);
    // Against the open project as it is now.
    void RefreshData(TCaProject* AProject);
    void SetCanBind(TShowOutcomeMode AMode);

    TCaComparisonOutcomeItem* Group(int AIndex) const { return static_cast<TCaComparisonOutcomeItem*>(GetItem(AIndex)); }
    TCaComparisonOutcomeItem* FindRow(const QString& AKey) const;

private:
    void CreateRootItems();
    TCaComparisonOutcomeItem* FindSpecItem(const QString& ASpec) const;
    // The space-type group of the row's speciality and space type; none when either is missing.
    TCaComparisonOutcomeItem* GroupFor(const QString& ASpec, const QString& ASpaceType);
    void Register(TCaComparisonOutcomeItem* ARow);
    // Appends (AIndex < 0) or inserts the row into its group; a row without a group is freed.
    void AddOutcomeItem(std::unique_ptr<TCaComparisonOutcomeItem> ARow, int AIndex = -1);

    std::unique_ptr<TCaHashTableObject> FHashTable;
};
