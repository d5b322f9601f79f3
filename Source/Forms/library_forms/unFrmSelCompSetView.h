#pragma once
// The library set picker over the system and the user library: a speciality box, a tree of the
// sets' specialities, categories and subclasses, a search box, and the list of the library sets
// under the chosen node that pass the filter ("[自定义]" marks the user library's sets).
#include <QWidget>
#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QTreeWidget;
class TCaComponentStore;
class TCaSysComponentSet;
class TObject;

using TSysCompSetFilter = std::function<bool(const TCaSysComponentSet* ASet)>;

class TfrmSelCompSetView : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSelCompSetView(QWidget* AParent = nullptr);

    // AUserStore may be none. With the line flag only sets with a line component pass,
    // otherwise only sets of points; AFilter may veto single sets.
    void SetFilter(TCaComponentStore* ASysStore, TCaComponentStore* AUserStore, bool IsDtLines,
                   TSysCompSetFilter AFilter = nullptr);
    // Fills the speciality box and chooses the preselection's speciality, else (with
    // AHasFilter) the project's current one, else "全部专业"; selects the preselection's node
    // (else the first) and fills the list.
    void InitData(TCaComponentStore* ASysStore, TCaComponentStore* AUserStore, const QString& ASpec,
                  const QString& ACategory, const QString& ASubClass, TObject* AProject, bool AHasFilter);
    // Selects the node of these texts, else the first node.
    void LocateNode(const QString& ASpec, const QString& ACategory, const QString& ASubClass);
    // The selected library set, else the one clicked last, else none.
    TCaSysComponentSet* GetSelectCompSet() const;
    // Rebuilds the list for the selected node.
    void RefreshCompSetListView();

    QComboBox* cbbSpec;
    QLineEdit* edtSearch;
    QTreeWidget* tvStore;
    QListWidget* lvCompSet;

signals:
    void CompSetDoubleClicked();

private:
    bool Passes(const TCaSysComponentSet* ASet) const;
    void BuildTree();

    TCaComponentStore* FSysStore = nullptr;
    TCaComponentStore* FUserStore = nullptr;
    bool FIsDtLines = false;
    TSysCompSetFilter FFilter;
    TCaSysComponentSet* FLastClicked = nullptr;
};
