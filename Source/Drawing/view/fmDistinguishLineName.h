#pragma once
// The line names read off a drawing ("设置参照构件类"): each name linked to a library line set,
// its input parameters set, and one project set per linked name made on OK.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItem.h"
#include "Drawing/view/fmLibrarySetLink.h"
#include <QDialog>
#include <QStringList>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
class QTimer;
class TCaComponentSet;
class TCaProject;
class TCaSysComponentSet;
class TfrmCompSetProperties;
class TfrmSelCompSetView;

// The recognised names, the data object of the names' view.
class TCaDistinguishNames : public TObject {
    CA_CLASS(TCaDistinguishNames, TObject)
public:
    QStringList Names;
};

// One recognised name.
class TCaCADDistinguishViewItem : public TCaBaseItem {
    Q_GADGET
    CA_CLASS(TCaCADDistinguishViewItem, TCaBaseItem)
    Q_PROPERTY(bool IsChose READ GetIsChose WRITE SetIsChose)
    Q_PROPERTY(bool IsEverChose READ GetIsEverChose WRITE SetIsEverChose)
    Q_PROPERTY(QString SubClass READ GetSubClass WRITE SetSubClass)
public:
    // The row's own set, empty.
    TCaCADDistinguishViewItem();
    ~TCaCADDistinguishViewItem() override;
    // The tick is the selection: writing either writes both.
    bool GetIsChose() const { return GetSelected(); }
    void SetIsChose(bool Value) { SetSelected(Value); }
    bool GetIsEverChose() const { return FIsEverChose; }
    void SetIsEverChose(bool Value) { FIsEverChose = Value; }
    QString GetSubClass() const { return FSubClass; }
    void SetSubClass(const QString& Value) { FSubClass = Value; }
    // Not owned.
    TCaSysComponentSet* GetSysCompSet() const { return FSysCompSet; }
    void SetSysCompSet(TCaSysComponentSet* Value) { FSysCompSet = Value; }
    TCaComponentSet* GetCaCompSet() const { return FCaCompSet.get(); }
    virtual TObject* GetDataObj() const { return FDataObject; }
    virtual void SetDataObj(TObject* Value) { FDataObject = Value; }

private:
    bool FIsEverChose = false;
    QString FSubClass;
    TCaSysComponentSet* FSysCompSet = nullptr;
    std::unique_ptr<TCaComponentSet> FCaCompSet;
    TObject* FDataObject = nullptr;
};

// The names' rows, owned; bound once: a second bind adds nothing.
class TCaCADDistinguishView : public TBaseDataView {
    CA_CLASS(TCaCADDistinguishView, TBaseDataView)
public:
    ~TCaCADDistinguishView() override;
    QString GetDataViewName() const override { return ClassName(); }
    int DataViewBind() override;
    QString GetViewDataString() const override { return QString(); }
    int SetViewDataString(const QString&) override { return 0; }
    TCaCADDistinguishViewItem* Row(int AIndex) const { return dynamic_cast<TCaCADDistinguishViewItem*>(GetItem(AIndex)); }
    // The row out of the view and freed with its set.
    void DeleteRow(TCaCADDistinguishViewItem* ARow);

private:
    std::vector<std::unique_ptr<TCaCADDistinguishViewItem>> FRows;
};

class TfrmDistinguishLineName : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDistinguishLineName(QWidget* AParent = nullptr);
    ~TfrmDistinguishLineName() override;
    void InitData(const QStringList& ANames, TCaProject* AProject);
    const QStringList& Names() const { return FNames.Names; }
    TCaCADDistinguishView* DataView() const { return FDataView.get(); }
    // The data row the grid stands on; -1 for none.
    int CurrentDataRow() const;

    // The picked library set linked to the ticked rows, else to the current one.
    void LinkPickedClass();
    // The row's own set made anew from its library set, named after the row.
    void SetCaCompSet(TCaCADDistinguishViewItem* ARow);
    // The picker brought to the row's library set.
    void SyncPickerToRow(int ADataRow);
    // The row's set in the parameter frame; none for an unlinked row.
    void ShowRowSet(int ADataRow);
    // AJustOn: the option was just switched on (or a class dropped) and names the set at once.
    void ApplyAutoName(bool AJustOn);
    // A name a parameter edit gave the row: false after the message when it is refused.
    bool CheckRowName(int ADataRow, const QString& AName);
    // The linked rows' names checked as OK checks them: false after the message.
    bool ValidateLinkedRows();
    void DeleteRows();
    void btnOKClick();
    // The library set last picked (the picker's selection first).
    TCaSysComponentSet* PickedLibrarySet();

    QTableWidget* zqgNameList = nullptr;
    TfrmCompSetProperties* frmTempCompSetProperties = nullptr;
    TfrmSelCompSetView* frmSelCompSetView = nullptr;
    QCheckBox* chkAutoName = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction* actDeleteRow = nullptr;
    QLabel* FHintWindow = nullptr;
    // The grid row of the last selected data row.
    int FCurrRow = 1;
    // False while a set is dragged over the grid.
    bool FIsCanSelectCell = true;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void RefreshGrid();
    void LinkRow(TCaCADDistinguishViewItem* ARow, TCaSysComponentSet* ASet);
    TCaCADDistinguishViewItem* RowAt(int AGridRow) const;
    QList<int> TickedRows() const;
    void TickRow(int ADataRow, bool AOn);
    void NameEdited(int ADataRow);
    void AfterParamEdit();
    bool PickerListEvent(QEvent* AEvent);
    bool GridEvent(QEvent* AEvent);
    bool AcceptsSetDrag(const QObject* ASource, const QPoint& APos) const;
    void DropLibrarySet(const QPoint& APos);
    bool NameTakenByProject(const QString& AName) const;

    TCaDistinguishNames FNames;
    std::unique_ptr<TCaCADDistinguishView> FDataView;
    TCaProject* FProject = nullptr;
    TCaSysComponentSet* FNewCaSysComponentSet = nullptr;
    TCaPickerLinkHint* FLinkHint = nullptr;
    TCaAutoNameHook FAutoNameHook;
    bool FFilling = false;
};
