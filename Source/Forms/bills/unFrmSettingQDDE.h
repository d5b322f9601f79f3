#pragma once
// The bill/quota setting form of the work-method window: the workbench's library pages over
// the bill items and quota items of one configuration of the binding template. Embedded
// borderless; a double click on a library row adds an entry, the grid edits codes,
// coefficients and sum codes.
#include "Forms/bills/unFrmSelQDDE.h"

class TCaQDDEConfigItem;
class TCaQDDEEntry;
class TCaQDDEListing;
class TCaQDDEQuota;
class QAction;
class QPushButton;

class TfrmSettingQDDE : public TfrmSelQDDE {
    Q_OBJECT
public:
    explicit TfrmSettingQDDE(QWidget* AParent = nullptr);
    ~TfrmSettingQDDE() override;

    void InitProjectData(TCaProject* AProject);
    TCaQDDEConfigItem* GetCurConfig() const { return FCurConfig; }
    void SetCurConfig(TCaQDDEConfigItem* AConfig);
    TCaQDDEListing* GetCurListing() const { return FCurListing; }
    void SetCurListing(TCaQDDEListing* AListing);
    TCaQDDEListing* GetLastListing() const { return FLastListing; }
    const QString& GetCurSpec() const { return FCurSpec; }
    void SetCurSpec(const QString& ASpec) { FCurSpec = ASpec; }
    const QString& GetCurQDDEDef() const { return FCurQDDEDef; }
    // The entries in grid order: each bill item followed by its quota items.
    const QList<TCaQDDEEntry*>& GetQDDEList() const { return FQDDEList; }
    // The entry of a grid row; none for no row.
    TCaQDDEEntry* EntryOfItem(QTreeWidgetItem* AItem) const;
    // Makes the entry's row current (none: no current row).
    void SelectEntry(TCaQDDEEntry* AEntry);

    // 0 accepts the code (the entry then takes the library row's code, name and units), -1
    // refuses it after a message.
    int CheckCodeEdit(TObject* AObj, const QString& ACode);
    void actDeleteQDDEExecute();
    void actShowOrHideSelQDDEExecute();
    void RefreshGuideForListing();
    void ReloadGuideOfCurrentRow();

    QAction* actDeleteQDDE = nullptr;
    QAction* actShowOrHideSelQDDE = nullptr;
    QPushButton* btnDeleteQDDE = nullptr;
    QPushButton* RzBtnpgcSel = nullptr;

protected:
    void cbbQuatoChange() override;
    void zqgCalcQtyAfterSelectCell() override;
    void adsWorkContentAfterScroll() override;
    void tsListingGuildEnter() override { }
    void ListGridDblClick() override;
    void GuideQuotaGridDblClick() override;
    void QuotaGridDblClick() override;
    TObject* CalcQtyRowObject(QTreeWidgetItem* AItem) const override;
    bool zqgCalcQtyGetCellCanEdit(TObject* ARow, const QString& AField, bool& AEllipsis) const override;
    QStringList zqgCalcQtyPickListGetOption(TObject* ARow, const QString& AField) const override;
    void CalcQtyCellEdited(QTreeWidgetItem* AItem, int AColumn) override;
    int zdpCalcQtyAfterSetProviderEidtText(TObject* ARow, const QString& AField, const QString& AValue) override;
    void actlst1Update() override;

private:
    void ArrangeLayout();
    void RebuildEntryList();
    // Fills the grid from FQDDEList; the row of the entry becomes current.
    void BindEntries(TCaQDDEEntry* ACurrent);
    void FillRowTexts(QTreeWidgetItem* AItem, TCaQDDEEntry* AEntry, int ARowNo);
    TCaQDDEListing* ListingOfEntry(TCaQDDEEntry* AEntry) const;
    void AddQuota(QSqlQueryModel* ARows, int ARow);

    TCaProject* FSetProject = nullptr;
    TCaQDDEConfigItem* FCurConfig = nullptr;
    TCaQDDEListing* FCurListing = nullptr;
    TCaQDDEListing* FLastListing = nullptr;
    QList<TCaQDDEEntry*> FQDDEList;
    QString FCurSpec;
    QString FCurQDDEDef;
    bool FBinding = false;
};
