#pragma once
// The input parameters of a component type as rows of the property dialogs: one name row per
// parameter list (the type and, for combined pipelines, each part) followed by its
// parameters. The view refreshes and writes back the automatic names.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include <functional>
#include <memory>
#include <vector>

struct ICaTemplateParamList;

// Called after every value written through a row; set by the dialog that shows the view.
// One dialog at a time relies on it.
extern std::function<void()> CompSysInputChangeNotify;

// A row: the name row of a parameter list (code "构件名称") or the row of one input
// parameter. Owns nothing.
class TCaBasePageViewItem : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaBasePageViewItem, TCaBaseItemList)
    Q_PROPERTY(QString ParamExpr READ GetParamExpr WRITE SetParamExpr)
    Q_PROPERTY(qint32 Level READ GetLevel WRITE SetLevel)

public:
    TCaBasePageViewItem() : TCaBaseItemList(false) { }

    virtual TObject* GetDataObj() const { return FDataObj; }
    virtual void SetDataObj(TObject* Value);

    // The shown text: on first read the parameter's value or the list's name expression.
    QString GetParamExpr() const;
    // Stores the text, writes it into the parameter or list and tells the dialog; a name row
    // writes it into its list once more after that.
    void SetParamExpr(const QString& Value);
    // Sets the shown text only.
    void SetViewText(const QString& Value);
    qint32 GetLevel() const { return FLevel; }
    void SetLevel(qint32 Value) { FLevel = Value; }
    bool GetCanAutoName() const { return FCanAutoName; }
    void SetCanAutoName(bool Value) { FCanAutoName = Value; }
    // The parameter list of a name row; none for a parameter row.
    ICaTemplateParamList* NameRowList() const;

private:
    qint32 FLevel = 0;
    bool FCanAutoName = false;
    mutable bool FHasParamExpr = false;
    mutable QString FParamExpr;
    TObject* FDataObj = nullptr;
};

// The view of a template parameter list; it owns its rows.
class TCaCompSysInputView : public TBaseDataView {
    CA_CLASS(TCaCompSysInputView, TBaseDataView)
public:
    TCaCompSysInputView() = default;
    ~TCaCompSysInputView() override;

    QString GetDataViewName() const override { return ClassName(); }
    // Rebuilds the rows from the data object (a template parameter list; otherwise no rows).
    // Answers 0.
    int DataViewBind() override;
    QString GetViewDataString() const override { return QString(); }
    int SetViewDataString(const QString&) override { return -1; }
    void Clear() override;

    // Refreshes the automatic naming of every name row; whether a rule applies to the
    // top-level list (the first row).
    bool HasRule();
    // Writes the generated names into the lists and rows when a rule applies.
    void SetAutoName();
    // Whether every list shown still carries the name automatic naming gave it.
    bool CanRenameNow() const;
    // Writes a name typed by the user into the first row without the change notification.
    void SetCompNameManual(const QString& AName);

    TCaBasePageViewItem* Row(int Index) const;

private:
    void AddListRows(ICaTemplateParamList* AList, qint32 ALevel);
    TCaBasePageViewItem* AddRow(const QString& ACode, qint32 ALevel, TObject* ADataObj);

    std::vector<std::unique_ptr<TCaBasePageViewItem>> FRows;
};
