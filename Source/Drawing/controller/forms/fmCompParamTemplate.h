#pragma once
// "批量设置属性": the parameters of the selected component as a tree of groups and sub-components
// with check boxes; OK starts the copying command with the ticked parameters as its template.
#include "BusiModel/foundation/unCaBaseItemList.h"
#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;
class TCaComponent;
class TCaImageMediator;
class TCaImageProxy;
class TCaParamTemplateCommand;
class TCaPlCompDataView;
class TZephraDataProvider;
class TZephraGrid;

// A group row, a parameter row or a sub-component row ("构件名称").
class TTemplateItem : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TTemplateItem, TCaBaseItemList)
    Q_PROPERTY(QString Express READ GetExpress WRITE SetExpress)
public:
    QString GetExpress() const { return FExpress; }
    void SetExpress(const QString& Value) { FExpress = Value; }
    QString GetOwnerComponent() const { return FOwnerComponent; }
    void SetOwnerComponent(const QString& Value) { FOwnerComponent = Value; }
    TTemplateItem* GetRelativeItem() const { return FRelativeItem; }
    // The row, its rows below, and the state of the rows above follow; "终点标高" and "水平夹角"
    // exclude each other.
    void SetSelected(bool val) override;
    // Takes the row; "终点标高" and "水平夹角" of one list become partners.
    void AddRow(std::unique_ptr<TTemplateItem> ARow);

private:
    // Ticked when all rows below are, unticked when none is; then the same above.
    void FollowChildren();

    QString FExpress;
    QString FOwnerComponent;
    TTemplateItem* FRelativeItem = nullptr;
};

class TfrmCompParamTemplate : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCompParamTemplate(QWidget* AParent = nullptr);
    ~TfrmCompParamTemplate() override;

    void InitData(TCaImageMediator* AImageMediator, TCaImageProxy* AImageProxy);
    TCaParamTemplateCommand* GetCommand() const { return FCommand; }
    TCaBaseItemList* RootList() const { return FRootList.get(); }
    TCaPlCompDataView* DataView() const { return FDataView.get(); }

    void btnOkClick();
    void btnCancelClick();

    QLabel* pnlTop = nullptr;
    TZephraGrid* zqgParamTemplate = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void FormCreate();
    void FormDestroy();
    void BuildTree(TCaComponent* AComponent, TCaBaseItemList* AParent);
    bool Offered(TCaComponent* AComponent, class TCaCompParam* AParam) const;
    void zqgParamTemplateGetCellParams(int ACol, int ARow, const QString& AField, QFont& AFont, QColor& AFontColor,
                                       QColor& ABackground);

    std::unique_ptr<TZephraDataProvider> zdpParamTemplate;
    std::unique_ptr<TCaPlCompDataView> FDataView;
    std::unique_ptr<TCaBaseItemList> FRootList;
    TCaComponent* FComponent = nullptr;
    TCaImageMediator* FImageMediator = nullptr;
    TCaImageProxy* FImageProxy = nullptr;
    TCaParamTemplateCommand* FCommand = nullptr;
};
