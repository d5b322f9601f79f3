#pragma once
// "设置": the system options. One tab per table of the settings table file (edits go straight
// into the process-wide object), then the drawing settings' short keys and graphic defaults
// (written on "确定"), and the remark rules' "自定义标注".
#include "Shell/forms/unModalResultDialog.h"
#include <QLineEdit>
#include <memory>
#include <vector>

class QLabel;
class QRadioButton;
class QSlider;
class QTabWidget;
class TCaRemarkRuleRoot;
class TCaStbFile;
class TCaStbRecord;
class TCaStbRecordSet;
class TCompDataView;
class TPlainDataView;
class TShortKey;
class TZephraDataProvider;
class TZephraGrid;

// Frees the process-wide settings table object and reads a new one from the file.
void ReloadSysStbFile(const QString& AFile);
// The check of a typed settings value by its key: empty when accepted (AValue then holds the
// text to store), else the message that refuses it.
QString CheckSettingValue(const QString& AKey, QString& AValue);
// "当前内存值:" and the memory the drawing resolution allows, as the label shows it.
QString MemoryLabelText(int APosition);

// A key field: the key pressed with its Shift, Ctrl and Alt, as the drawing settings keep it.
class TCaHotKeyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TCaHotKeyEdit(QWidget* AParent = nullptr);
    quint16 HotKey() const { return FHotKey; }
    void SetHotKey(quint16 AValue);

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;

private:
    quint16 FHotKey = 0;
};

class TfrmDefParam : public TModalResultDialog {
    Q_OBJECT
public:
    explicit TfrmDefParam(QWidget* AParent = nullptr);
    ~TfrmDefParam() override;

    bool Initialize(const QString& AFileName);
    void SetFastResponseRelation(bool AFastResponse);

    void btnOKClick();
    void btnCancelClick();
    void btnLabelSettingClick();
    void btnNoteSettingClick();
    void tbBluePrintMemoryChange();

    // The settings grid of table AIndex, its table and the grid row of a key; -1 when none.
    TZephraGrid* SettingsGrid(int AIndex) const;
    TCaStbRecordSet* SettingsTable(int AIndex) const;
    int RowOfKey(int AIndex, const QString& AKey) const;
    // The key field of a short-key property ("ZoomIn"); none for another name.
    TCaHotKeyEdit* KeyField(const QString& AProperty) const;
    // The slider of a graphic property ("ImageLoadMemoryPercent"); none for another name.
    QSlider* Slider(const QString& AProperty) const;
    TCaRemarkRuleRoot* RuleRoot() const { return FcaRuleRoot.get(); }

    QTabWidget* pgcMain;
    QWidget* tabShortKey;
    QWidget* tabGraphic;
    QWidget* tabCustomizeMark;
    TZephraGrid* zqgCustomizeMark;
    QLabel* lblMemory;
    QRadioButton* rbWhite;
    QRadioButton* rbBlack;
    QRadioButton* rbBlackWhite;
    QRadioButton* rbColour;
    QPushButton* btnLabelSetting;
    QPushButton* btnNoteSetting;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    struct TSettingsTab;
    void AddSettingsTab(int AIndex, TCaStbRecordSet* ATable);
    void BuildShortKeyPanel();
    void BuildGraphicPanel();
    void LoadPanels();
    void StorePanels();
    // The record of a provider row of table AIndex; none outside.
    TCaStbRecord* RecordOf(int AIndex, int AProviderRow) const;
    static QString KeyOf(const TCaStbRecord* ARecord);
    void ValueEditButton(int AIndex, int ARow, QString& AValue, bool& AChanged);
    void ValueChanged(int AIndex, int AProviderRow);
    void SetTableValue(TCaStbRecordSet* ATable, const char* AKey, const QString& AValue);
    void UnbindSettings();

    TCaStbFile* FStbFile = nullptr;
    std::vector<std::unique_ptr<TSettingsTab>> FTabs;
    std::unique_ptr<TCaRemarkRuleRoot> FcaRuleRoot;
    std::unique_ptr<TCompDataView> FCaRulDataView;
    std::unique_ptr<TZephraDataProvider> zdpCustomizeMark;
    std::vector<std::pair<const char*, TCaHotKeyEdit*>> FKeyFields;
    std::vector<std::pair<const char*, QSlider*>> FSliders;
    QSlider* tbCadZoomFactor = nullptr;
    QSlider* tbBluePrintMemory = nullptr;
};
