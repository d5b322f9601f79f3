#pragma once
// "构件类属性": the modal editor of one component class, the set's current template with its
// tree of sub-templates. On the left a tree grid of the templates (add a sibling or a child
// through the new-template wizard, copy, delete); on the right the class properties frame on
// the template chosen there. Every change goes into the live templates and into the view-item
// tree the caller reads after OK to spread the edit; after any other result the caller rolls
// back.
#include "BusiModel/components/unCaParamTypes.h"
#include <QDialog>
#include <memory>

class QAction;
class QLabel;
class QPushButton;
class QSplitter;
class QToolBar;
class TCaTemplateComponent;
class TCompDataView;
class TZephraDataProvider;
class TZephraGrid;
class TfrmCompPropertiesFromPrj;
namespace unCaCompViewItem {
class TCaBaseView;
class TCaCompViewItem;
} // namespace unCaCompViewItem

class TfrmZudPropertiesEdit : public QDialog {
    Q_OBJECT
public:
    explicit TfrmZudPropertiesEdit(QWidget* AParent = nullptr);
    ~TfrmZudPropertiesEdit() override;

    // Builds the view tree, binds the frame to the template with a snapshot; false for none
    // or when the frame refuses.
    bool InitData(TCaTemplateComponent* ACaTemplateComponent);
    // The frame's Cancel and the result mrCancel; the caller calls it after any result but OK.
    void CancelRollBack();

    TCaTemplateComponent* CaComponent() const;
    unCaCompViewItem::TCaCompViewItem* CaCompViewItem() const { return FCaCompViewItem.get(); }
    bool NeedUpdate() const { return FNeedUpdate; }
    TModifyType ModifyType() const { return FModifyType; }

    // A change of a parameter other than an input one in a template item in state stNone or
    // stEdit, or in one of its children; items added or deleted in the edit are not asked.
    static bool HasNonInputChange(const unCaCompViewItem::TCaCompViewItem* AItem);
    // The name, else the name followed by "[1]" again and again, until no sub-template of the
    // owner bears it (case ignored); deleted sub-templates bearing a tried name are removed
    // (their view items then stand for nothing).
    QString UniqueSiblingName(TCaTemplateComponent* AOwner, const QString& AName);

    // The view item and template of a grid row (raw row); none for others.
    unCaCompViewItem::TCaCompViewItem* RowItem(int ARow) const;
    TCaTemplateComponent* RowTemplate(int ARow) const;
    int SelectedRow() const { return FSelectedRow; }

    void actAddRootComponentExecute();
    void actAddChildComponentExecute();
    void actCopyAndPasteExecute();
    void actDeleteExecute();
    void btnOkClick();
    void btnCancelClick();

    QLabel* lblNote;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QToolBar* tlbLeft;
    QAction* actAddRootComponent;
    QAction* actAddChildComponent;
    QAction* actCopyAndPaste;
    QAction* actDelete;
    TZephraGrid* zdgEstimating;
    std::unique_ptr<TZephraDataProvider> zdpEstimating;
    QSplitter* Splitter1;
    TfrmCompPropertiesFromPrj* frmCompPropertiesFromPrj;

protected:
    bool event(QEvent* AEvent) override;

private:
    void UpdateToolBar();
    void zdgEstimatingClick();
    void AddFromWizard(bool AChild);
    void AddTemplate(unCaCompViewItem::TCaCompViewItem* AParentItem, TCaTemplateComponent* AOwner,
                     TCaTemplateComponent* ASource, bool ACopy);
    // A deleted sub-template of the owner named like the source takes it over; false when none.
    bool ReviveDeleted(unCaCompViewItem::TCaCompViewItem* AParentItem, TCaTemplateComponent* AOwner,
                       TCaTemplateComponent* ASource);
    void RefreshLeft();
    void Refresh();
    void BindFrame(int ARow, bool ABackFlag);
    void SelectGridRow(int ARow);

    TCaTemplateComponent* FCaTemplateComponentCopy = nullptr;
    std::unique_ptr<unCaCompViewItem::TCaCompViewItem> FCaCompViewItem;
    std::unique_ptr<TCompDataView> FBaseItemCompDataView;
    bool FNeedUpdate = false;
    TModifyType FModifyType = mtNone;
    int FSelectedRow = 1;
};
