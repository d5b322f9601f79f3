#pragma once
// The project's component sets by speciality, category and subclass, with a search box: the
// picker of the set dialogs.
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TCaComponentSet;
class TCaProject;

class TfrmPrjSelCompSetFrame : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPrjSelCompSetFrame(QWidget* AParent = nullptr);

    // Nothing without a project.
    void InitData(TCaProject* AProject, const QString& ASpec = QString(), const QString& ACategory = QString(),
                  const QString& ASubClass = QString());
    // Selects the first node with these texts; nothing when none matches.
    void LocateNode(const QString& ASpec, const QString& ACategory, const QString& ASubClass);
    // The set of the selected list entry; none when none.
    TCaComponentSet* GetCurSelCompSet() const;

    QString GetFilterSpec() const { return FFilterSpec; }
    void SetFilterSpec(const QString& Value) { FFilterSpec = Value; }
    bool GetHasFilter() const { return FHasFilter; }
    void SetHasFilter(bool Value) { FHasFilter = Value; }
    QString GetSearchStr() const { return FSearchStr; }
    // A text equal to the old one, letter case of A to Z aside, changes nothing.
    void SetSearchStr(const QString& Value);
    int GetTreeBuilds() const { return FTreeBuilds; }

    QTreeWidget* tvSpecType;
    QListWidget* lvCompSet;
    QLineEdit* PrjCompSetSearchWord;

signals:
    // A double click on a set of the list.
    void CompSetDoubleClicked();

private:
    bool Passes(const TCaComponentSet* ASet) const;
    void BuildTree();
    void FillList();

    TCaProject* Fproject = nullptr;
    QString FFilterSpec = QStringLiteral("全部专业");
    bool FHasFilter = false;
    QString FSearchStr;
    int FTreeBuilds = 0;
};
