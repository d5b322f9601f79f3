#pragma once
// A small option dialog: a group of radio items and two buttons. The CAD edit commands use it,
// modeless, as the pick-mode chooser ("单实体选择", "按图层选择", "按同图层同颜色选择").
#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>

// The radio group: a framed column of items, one checked.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* AParent = nullptr);
    void SetItems(const QStringList& AItems);
    QStringList Items() const;
    int ItemIndex() const { return FButtons.checkedId(); }
    // -1 clears the check.
    void SetItemIndex(int AIndex);
    QRadioButton* Item(int AIndex) const;

private:
    QVBoxLayout* FLayout;
    QButtonGroup FButtons;
};

class TfrmRadio : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRadio(QWidget* AParent = nullptr);

    TRadioGroup* rgItems;
    QPushButton* btnYes;
    QPushButton* btnNo;
};

// The pick modes in the order of the items.
enum TCaCADPickMode : int { cpmSingleEntity, cpmSameLayer, cpmSameLayerSameColor };

// Sets the dialog up as the pick-mode chooser: "图线选择方式", 160 by 120, white, no buttons,
// "按同图层同颜色选择" checked for the layer command and "单实体选择" for the others.
void InitSelectedTypeForm(TfrmRadio& AForm, bool AForLayerCommand);

// Makes the CAD edit commands show a TfrmRadio as their pick-mode chooser (once at start-up).
void RegisterCADEditPickModeForm();
