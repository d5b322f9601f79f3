#pragma once
// "定额设置": the adjustments of one quota item edited on a working copy: automatic adjustments
// applied from typed inputs, standard ones added by a double click, the list ordered and
// pruned, and the main-material/equipment mark chosen. The caller reads the result after OK.
#include <QDialog>
#include <memory>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TCaAdjust;
class TCaAdjustList;
class TCaQuota;
class TPlainDataView;
class TZephraDataProvider;
class TZephraGrid;

class TFrmQuotaAdjust : public QDialog {
    Q_OBJECT
public:
    explicit TFrmQuotaAdjust(QWidget* AParent = nullptr);
    ~TFrmQuotaAdjust() override;

    void InitData(TCaQuota* AQuota);
    TCaAdjustList* TempAdjustList() const { return FTempAdjustList.get(); }
    // 0 "主材", 1 "设备", 2 "无".
    int MainEquipIndex() const;

    void btnAddClick();
    void zqgStdAdjustDblClick();
    void btnDeleteClick();
    void btnMoveUPClick();
    void btnMoveDownClick();

    // The list box text of an entry.
    static QString EntryText(const TCaAdjust* AEntry);
    // The list operations on a working list, each giving the new selection.
    static int DeleteEntry(TCaAdjustList* AList, int AIndex);
    static int MoveEntryUp(TCaAdjustList* AList, int AIndex);
    static int MoveEntryDown(TCaAdjustList* AList, int AIndex);
    // The quota's name rebuilt from its base name by the "A" entries of the list.
    static QString AdjustedName(const QString& AOrigName, const TCaAdjustList* AList);

    QGroupBox* grpAdjust;
    QGroupBox* grpAutoAdjust;
    QLabel* lblQuotaName;
    QPushButton* btnAdd;
    QGroupBox* grpStdAdjust;
    TZephraGrid* zqgStdAdjust;
    QGroupBox* grpAdjustList;
    QListWidget* RzListBox1;
    QPushButton* btnDelete;
    QPushButton* btnMoveDown;
    QPushButton* btnMoveUP;
    QGroupBox* RzRgMainEquip;
    std::vector<QRadioButton*> MainEquipItems;
    QLabel* lblNote;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    // The rows of the automatic adjustments: label, edit (tagged with its index), units.
    std::vector<QLabel*> AutoLabels;
    std::vector<QLineEdit*> AutoEdits;
    std::vector<QLabel*> AutoUnits;

private:
    void RefreshList(int ASelection);
    void UpdateButtons();
    static bool HasAutoEntry(const TCaAdjustList* AList);

    TCaQuota* FQuota = nullptr;
    std::unique_ptr<TCaAdjustList> FTempAdjustList;
    std::unique_ptr<TZephraDataProvider> FStdAdjustProvider;
    std::unique_ptr<TPlainDataView> FStdAdjustVeiw;
    QButtonGroup* FMainEquipGroup = nullptr;
};
