#pragma once
// The parameter frame of a component set: the name row and the input parameters of the set's
// current template as a grid in which only the values may be edited.
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <vector>

class QListWidget;
class QResizeEvent;
class TCaBasePageViewItem;
class TCaCompParam;
class TCaCompSysInputParam;
class TCaProject;
class TObject;
class TCaCompSysInputView;
class TCaComponentSet;
class TCaTemplateParamList;
class TZephraDataProvider;
class TZephraGrid;

class TfrmCompSetProperties : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCompSetProperties(QWidget* AParent = nullptr);
    ~TfrmCompSetProperties() override;

    // Binds the set (none empties the frame), loads its speciality's system numbers and the
    // "计算结果" check list (shown only with entries), and rebinds the grid.
    bool InitData(TCaComponentSet* ASet);
    // Rebuilds the template parameter list from the set's current template and applies the
    // read-only flag to the value column.
    void RefreshData();
    void SetReadOnly(bool AFlag);
    bool GetReadOnly() const { return FReadOnly; }
    // The name expression of the template parameter list.
    QString GetCompName() const;
    void SetCompNameManual(const QString& AName);
    // Copies the check states into the set's templates and appends a copy of every checked
    // or unchecked parameter to ParamList (never emptied before the frame goes).
    void UpdateParamResultData();
    // Binds the given set (or the project's current set) and rebuilds the grid.
    void UpdateFrm(TCaComponentSet* ASet);
    // Unbinds the set and empties the grid.
    void Clear();
    // The project whose system numbers the frame offers.
    void SetProject(TCaProject* AProject) { FProject = AProject; }
    TCaProject* GetDataObj() const { return FProject; }
    const QList<TCaCompParam*>& ParamList() const { return FParamListView; }
    const QStringList& LoopCodeList() const { return FLoopCodeList; }
    const QStringList& LoopIDPathList() const { return FLoopIDPathList; }
    const QStringList& DuctBHLst() const { return FDuctBHLst; }
    void SetDuctBHLst(const QStringList& AList) { FDuctBHLst = AList; }

    // Handlers that embedding forms call from their own: the value check before a value is
    // stored (HRValue -1 refuses) and the rule of which cells can be edited.
    void zdpParamBeforeSetProviderEidtText(TObject* Sender, int ARow, const QString& FieldName, QVariant& Value,
                                           int& HRValue);
    void zqgParamExprGetCellCanEdit(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, bool& NewCanEdit);
    void FrameResize();
    // The row object of a provider row (a name row or an input-parameter row).
    TCaBasePageViewItem* ProviderRowItem(int AProviderRow) const;
    // The component parameter an input-parameter row edits; none for name rows.
    static TCaCompParam* RowCompParam(TCaBasePageViewItem* ARow);
    // Runs the edit button of a grid row as a click on the value cell's button.
    void zqgParamExprEditButtonClick(int ARow);

    TCaComponentSet* GetCompSet() const { return FCompSet; }
    TCaTemplateParamList* TemplateParamList() const { return FTemplateParamList.get(); }
    TCaCompSysInputView* DataView() const { return FView.get(); }
    TZephraGrid* zqgParamExpr;
    QListWidget* chklst_QDDE;

protected:
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    void RebuildCheckList();
    TCaTemplateParamList* HoldingList(TCaCompSysInputParam* AParam) const;

    TCaProject* FProject = nullptr;
    QStringList FLoopCodeList;
    QStringList FLoopIDPathList;
    QStringList FDuctBHLst;
    std::vector<std::unique_ptr<TCaCompParam>> FParamList;
    QList<TCaCompParam*> FParamListView;
    QString OldValue;
    TCaComponentSet* FCompSet = nullptr;
    std::unique_ptr<TCaTemplateParamList> FTemplateParamList;
    std::unique_ptr<TZephraDataProvider> zdpParam;
    std::unique_ptr<TCaCompSysInputView> FView;
    bool FReadOnly = false;
};
