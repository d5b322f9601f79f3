#pragma once
// The library side of the quick-add window: the library set picker under the title "构件库".
// A click on a row's add icon, or a double click anywhere in a row, hands the row's library
// set to the open quick-add window.
#include <QDialog>
#include <memory>

class QLabel;
class QWidget;
class TCaCustomHint;
class TCaProject;
class TCaSysComponentSet;
class TfrmSelCompSetView;
namespace unCaCompSetPageView {
class TCaBasePageViewItem;
}

class TfrmSelectSysComp : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelectSysComp(QWidget* AParent = nullptr);
    ~TfrmSelectSysComp() override;

    // The picker over the current system library (and the custom one with AIsShowCustom),
    // starting at ASelItem's classification; the picker's answer.
    bool InitData(TCaProject* AProject, unCaCompSetPageView::TCaBasePageViewItem* ASelItem, bool AIsShowCustom);
    TCaSysComponentSet* GetSelectCompSet() const;
    TCaCustomHint* HintWindow() const { return FHintWindow.get(); }

    QLabel* pnlTitle;
    TfrmSelCompSetView* frmSelCompSetView;
    QWidget* pnlBottom;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    // The library set of the row at the viewport point; none below the last row.
    TCaSysComponentSet* SetAt(const QPoint& APos) const;
    void AddToFastAdd(TCaSysComponentSet* ASet);
    void StretchSearchBox();

    TCaProject* FCaProject = nullptr;
    std::unique_ptr<TCaCustomHint> FHintWindow;
    // The release that ends a double click is no click of its own.
    bool FDblClicked = false;
};
