#pragma once
// The layout parameters of one component in a three-column grid, edited while drawing: every
// typed value is checked, choice parameters get pick lists, recent heights and elevations are
// remembered, and line heights follow their laying mode and the current floor.
#include "BusiModel/foundation/unBaseDataView.h"
#include "CommForm/unZephraGrid.h"
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <optional>

class TCaBasePrjComp;
class TCaCompParam;
class TCaComponentSet;
class TCaHashTableString;
class TCaProject;
class THistoryRecord;
class TCaInputStringHistoryItem;
class TPlainDataView;
class TZephraDataProvider;

class TfrmCompInputParam : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCompInputParam(QWidget* AParent = nullptr);
    ~TfrmCompInputParam() override;

    // Binds the frame to a component (none, or anything else, unbinds); true when it has
    // layout parameters.
    bool InitData(TObject* AComp);
    // The parameter of a provider row; none for another row object or out of range.
    TCaCompParam* GetCompParam(int ARow) const;
    TCaBasePrjComp* GetComponent() const { return FComponent; }
    TCaComponentSet* GetComponentSet() const;
    TCaProject* GetDataObj() const;
    // Floor-dependent heights are applied afresh on the next binding.
    void ReSetIsHeightFromFloor();

    TBeforeDataItemBindEvent GetOnBeforeDataItemBind() const;
    void SetBeforeItemBind(TBeforeDataItemBindEvent AEvent);
    bool GetReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    bool GetHasCompInputParam() const { return FHasCompInputParam; }
    bool GetNeedEdit() const { return FNeedEdit; }

    TZephraGrid* Grid() const { return zqgParamExpr; }
    TZephraDataProvider* Provider() const { return zdpParam.get(); }
    const QStringList& LoopCodeList() const { return FLoopCodeList; }
    const QStringList& HistoryList() const { return FHistoryList; }
    const QStringList& SHeightList() const { return FSHeightList; }
    const QStringList& EHeightList() const { return FEHeightList; }
    // Whether the height of the bound component was already handled for the current result
    // of ACode; MarkHeightModified lists that result.
    bool IsHeightModified(const QString& ACode) const;
    void MarkHeightModified(const QString& AValue, const QString& ACode);

    // The row filter the frame installs; embedding dialogs may put their own in its place.
    void DefaultBeforeDataItemBind(TObject* ADataItem, bool& CanBind);
    // Grid and provider handlers, callable from an embedding form's own handlers.
    void zdpParamGetProviderText(TObject* Sender, int ARow, const QString& FieldName, QString& Value, int& HRValue);
    void zdpParamBeforeSetProviderEidtText(TObject* Sender, int ARow, const QString& FieldName, QVariant& Value,
                                           int& HRValue);
    void zdpParamAfterSetProviderEidtText(TObject* Sender, int ARow, const QString& FieldName, QVariant& Value,
                                          int& HRValue);
    void zqgParamExprGetCellButtonStyle(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName,
                                        TZephraButtonStyle& NewButtonStyle);
    void zqgParamExprGetCellIsReadOnly(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName,
                                       bool& NewReadOnly);
    void zqgParamExprGetCellCanEdit(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, bool& NewCanEdit);
    void zqgParamExprPickListGetOption(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName,
                                       QStringList& APickList, quint32& ADropDownRow);
    void zqgParamExprChange(TZephraGrid*) { }

    // Rebinds the provider to the bound component's parameters and goes to the first value.
    void BindParamGrid();

private:
    bool RefreshCurFloor();
    void LoadLoopList(const QString& ASpec);
    void LoadLayingModeList();
    void ApplyDefaultInstallHeight();
    void LoadHeightHistory();
    void FillHistoryList(QStringList& AList, const QString& AMode, TCaInputStringHistoryItem* AItem,
                         const QString& AName, const QString& AValue, THistoryRecord*& ARecord);
    // The factor from metres into the unit of the installation-height parameter.
    double MetreFactor() const;
    double FloorHeightInParamUnit() const;
    QString LayingDescription(const QString& ACode) const;
    QString ParamExprOf(const QString& ACode) const;
    QString ParamResultOf(const QString& ACode) const;
    bool Rejected(const QString& AMessage, int& HRValue) const;
    // The pick list is moved to the top with the value, cut to 8 and copied into the record.
    static void RememberRecent(QStringList& AList, THistoryRecord* ARecord, const QString& AValue);

    std::unique_ptr<TZephraDataProvider> zdpParam;
    std::unique_ptr<TPlainDataView> FDataView;
    TZephraGrid* zqgParamExpr;
    TCaBasePrjComp* FComponent = nullptr;
    bool FReadOnly = false;
    QStringList FLoopCodeList;
    QStringList FLoopIDPathList;
    QStringList Slst;
    bool FHasCompInputParam = false;
    bool FNeedEdit = false;
    bool FHasRelationShip = false;
    // The height in metres of the current blueprint's floor, kept as a value so that a floor
    // deleted later is never read.
    std::optional<double> FCurFloorHeight;
    QStringList FHistoryList;
    THistoryRecord* FRecord = nullptr;
    QStringList FSHeightList;
    THistoryRecord* FSHeightRecord = nullptr;
    QStringList FEHeightList;
    THistoryRecord* FEHeightRecord = nullptr;
    std::unique_ptr<TCaHashTableString> FModifiedCompList;
};
