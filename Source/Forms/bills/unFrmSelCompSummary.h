#pragma once
// "选择工程构件汇总": picks another summary of the project whose quantity a quota line takes;
// and "批量标记主材设备": whether the selected quota lines are main material, equipment or neither.
#include <QDialog>
#include <QList>
#include <memory>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TCaCompSummary;
class TCaCompSummaryList;
class TCaSelQDDESummaryView;

class TfrmSelCompSummary : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelCompSummary(QWidget* AParent = nullptr);
    ~TfrmSelCompSummary() override;

    // The summary being edited is never offered.
    bool InitData(TCaCompSummary* ASummary, TCaCompSummaryList* AList);
    // The summary of the current row when it is a summary, else none.
    TCaCompSummary* GetSelectCompSummary() const;
    void btnOkClick();
    void actSearchWordsChange();

    QToolButton* btnExpand = nullptr;
    QToolButton* btnCollopse = nullptr;
    QTreeWidget* zqgCompSummary = nullptr;
    QLineEdit* actSearchWords = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void FillTree();
    TCaCompSummary* FSelfSummary = nullptr;
    TCaCompSummaryList* FCompSummaryList = nullptr;
    std::unique_ptr<TCaSelQDDESummaryView> FcdvCompView;
    QList<QTreeWidgetItem*> FRowItems;
};

class TFrmBatchModifyMainEquip : public QDialog {
    Q_OBJECT
public:
    explicit TFrmBatchModifyMainEquip(QWidget* AParent = nullptr);
    // 0 "主材", 1 "设备", 2 "无".
    int ItemIndex() const;
    void SetItemIndex(int AIndex);

    QButtonGroup* RzRgMainEquip = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
};
