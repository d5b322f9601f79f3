#pragma once
// The library set picker over the system and the user library: a speciality box and the list
// of the library sets that pass the filter ("[自定义]" marks the user library's sets).
#include <QWidget>
#include <functional>

class QComboBox;
class QListWidget;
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
    // Fills the speciality box and the list; ASpec (may be empty) preselects a speciality.
    void InitData(TCaComponentStore* ASysStore, TCaComponentStore* AUserStore, const QString& ASpec, TObject* AProject,
                  bool AHasFilter);
    // The selected library set, else the one clicked last, else none.
    TCaSysComponentSet* GetSelectCompSet() const;
    void RefreshCompSetListView();

    QComboBox* cbbSpec;
    QListWidget* lvCompSet;

signals:
    void CompSetDoubleClicked();

private:
    bool Passes(const TCaSysComponentSet* ASet) const;

    TCaComponentStore* FSysStore = nullptr;
    TCaComponentStore* FUserStore = nullptr;
    bool FIsDtLines = false;
    TSysCompSetFilter FFilter;
    TCaSysComponentSet* FLastClicked = nullptr;
};
