#pragma once
// The parameter frame of a library set before it is taken into a project: the input
// parameters of all its library components, in component order, as a tree grid. The values
// typed in change only the frame's own copies; nothing is checked or refused, only a chosen
// system-number code becomes its ID path.
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <memory>

class QResizeEvent;
enum TCaParamEditType : quint8;
enum TZephraButtonStyle : quint8;
class TCaBasePageViewItem;
class TCaCompParam;
class TCaCompSysInputView;
class TCaProject;
class TCaSysComponentSet;
class TCaTemplateParamList;
class TObject;
class TZephraDataProvider;
class TZephraGrid;

// Widens the grid's last column to fill AWidth less 25 pixels (at least 120) when the other
// columns leave room; the parameter frames' resize.
void FitLastGridColumn(TZephraGrid* AGrid, int AWidth);

// The value cell's button of a parameter by its edit type: none for an edit box, an ellipsis
// for a pop-up window, else a drop-down.
TZephraButtonStyle EditTypeButtonStyle(TCaParamEditType AEditType);

class TfrmSysCompSetProperties : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSysCompSetProperties(QWidget* AParent = nullptr);
    ~TfrmSysCompSetProperties() override;

    // Binds the set and, for a set, loads the system numbers of its speciality from the open
    // project. Callers call RefreshData next. Always true.
    bool InitData(TCaSysComponentSet* AComponentSet);
    // Applies the read-only flag to the grid and rebuilds the parameter list.
    void RefreshData();
    // The grid is only ever rebuilt by RefreshData.
    void UpdateFrm() { }
    // Unbinds the set and empties the grid.
    void Clear();
    // The open project; none when none.
    TCaProject* GetDataObj() const;

    TCaSysComponentSet* GetSysComponentSet() const { return FComponentSet; }
    bool GetReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    TCaTemplateParamList* TemplateParamList() const { return FTemplateParamList.get(); }
    // The name expression of the parameter list; empty without a set.
    QString GetCompName() const;
    TCaCompSysInputView* DataView() const { return FDataView.get(); }
    const QStringList& LoopCodeList() const { return FLoopCodeList; }
    const QStringList& LoopIDPathList() const { return FLoopIDPathList; }

    // Handlers embedding forms call from their own.
    void zdpParamBeforeSetProviderEidtText(TObject* Sender, int ARow, const QString& FieldName, QVariant& Value,
                                           int& HRValue);
    void zqgParamExprGetCellCanEdit(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, bool& NewCanEdit);
    void FrameResize();

    TZephraGrid* zqgParamExpr;

protected:
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    TCaBasePageViewItem* ProviderRowItem(int AProviderRow) const;
    static TCaCompParam* RowCompParam(TCaBasePageViewItem* ARow);

    std::unique_ptr<TCaCompSysInputView> FDataView;
    TCaSysComponentSet* FComponentSet = nullptr;
    bool FReadOnly = true;
    std::unique_ptr<TCaTemplateParamList> FTemplateParamList;
    QStringList FLoopCodeList;
    QStringList FLoopIDPathList;
    std::unique_ptr<TZephraDataProvider> zdpParam;
};
