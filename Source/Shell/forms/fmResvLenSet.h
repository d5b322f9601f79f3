#pragma once
// "预留长度设置": the reserved length of the wires and conduits selected on a page, set in one
// go. A "导线" tab and a "导管" tab, each shown only when the kind text names that part, list
// the selected components with their sub-components; named items from "手动定额规则.xml" are
// applied over or added to the rows' expressions, which OK writes into the components.
#include "Shell/forms/unModalResultDialog.h"
#include <memory>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TCompDataView;
class TObject;
class TResvLenItem;
class TZephraDataProvider;
class TZephraGrid;

class TfrmResvLenSet : public TModalResultDialog {
    Q_OBJECT
public:
    explicit TfrmResvLenSet(QWidget* AParent = nullptr);
    ~TfrmResvLenSet() override;
    // AKind is "<wire kind>/<conduit kind>"; either side may be empty. ALocation is the
    // project's rule-set name; the rows are the page's selected drawn components.
    void InitData(QObject* AImageForm, const QString& AKind, const QString& ALocation, TObject* ABluePrint);

    QString WirePipeType() const { return FWirePipeType; }
    QString LeftHite() const { return FLeftHite; }
    QString RightHite() const { return FRightHite; }
    QString Location() const { return FLocation; }
    QTabWidget* Tabs() const { return FTabs; }
    QDialogButtonBox* Buttons() const { return FButtons; }
    TResvLenItem* RootWireItem() const { return FRootWireItem.get(); }
    TResvLenItem* RootPipeItem() const { return FRootPipeItem.get(); }
    // The row object of a grid row; none for the title row.
    TResvLenItem* RowItem(int ARow) const;
    // The component's eligibility on the tab ("导线" or "导管").
    static bool IsEligible(const TObject* AComp, const QString& AWirePipeType);

    void btnApplyClick();
    void btnOkClick();

    TZephraGrid* zqgResvLen;
    QComboBox* cmbItems;
    QRadioButton* rbCover;
    QRadioButton* rbAppend;
    QLineEdit* edtValue;
    QPushButton* btnApply;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void FillRoot(TResvLenItem* ARoot);
    void ShowRoot(TResvLenItem* ARoot);
    void ComputeChecks(TResvLenItem* ARoot, const QString& AWirePipeType);
    void LoadItems();
    void TabChanged(int AIndex);
    TResvLenItem* CurrentRoot() const;
    QString SelectedItemName() const;
    void ApplyTo(TResvLenItem* ARow, double AMetres);
    void ValidateResvLen(int ARow, QVariant& AValue, int& AResult);
    void AfterResvLenEdit(int ARow);

    QTabWidget* FTabs;
    QDialogButtonBox* FButtons;
    QObject* FImageForm = nullptr;
    TObject* FBluePrint = nullptr;
    QString FLeftHite;
    QString FRightHite;
    QString FLocation;
    QString FWirePipeType;
    std::unique_ptr<TResvLenItem> FRootWireItem;
    std::unique_ptr<TResvLenItem> FRootPipeItem;
    std::unique_ptr<TZephraDataProvider> zdpResvLen;
    std::unique_ptr<TCompDataView> FBaseItemCompDataView;
    QStringList FRuleItemList;
};
