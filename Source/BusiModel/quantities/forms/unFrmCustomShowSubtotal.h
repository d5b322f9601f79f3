#pragma once
// "查看工程量": the quantities of just the shapes selected on a blueprint, shown by an embedded
// subtotal page over a private summary list and private copies of their component sets.
#include <QDialog>
#include <memory>
#include <vector>

class TCaBluePrint;
class TCaCompSummaryList;
class TCaComponent;
class TCaComponentSetList;
class TCaProject;
class TObject;
class TfrmCompSubtotal;
enum TShapeSelectedType : quint8;

class TfrmCustomShowSubtotal : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCustomShowSubtotal(QWidget* AParent = nullptr);
    ~TfrmCustomShowSubtotal() override;

    // Files the components of the blueprint's selected shapes and shows them; nothing without
    // a project or blueprint.
    void InitData(TCaProject* AProject, TCaBluePrint* ABluePrint);

    TCaCompSummaryList* CompSummaryList() const { return FCompSummaryList.get(); }
    TCaComponentSetList* CompSetList() const { return FCompSetList.get(); }
    const std::vector<TObject*>& ComponentListForSum() const { return FComponentListForSum; }
    const std::vector<TObject*>& ComponentListFSet() const { return FComponentListFSet; }
    TfrmCompSubtotal* Page() const { return FPage; }

private:
    void FileForSum(TCaComponent* AComp);
    void FileIntoSets(TCaComponent* AComp);
    // The components of the line's vertical sub-component list that carry its name.
    std::vector<TCaComponent*> SameNamedVerticals(TCaComponent* AComp) const;

    std::unique_ptr<TCaCompSummaryList> FCompSummaryList;
    std::unique_ptr<TCaComponentSetList> FCompSetList;
    TCaProject* FProject = nullptr;
    bool FByComponentSet = false;
    std::vector<TObject*> FComponentListForSum;
    std::vector<TObject*> FComponentListFSet;
    TfrmCompSubtotal* FPage = nullptr;
};
