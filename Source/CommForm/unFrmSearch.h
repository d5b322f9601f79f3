#pragma once
// The find dialog of the lists: the text and the three search conditions, handed to a
// locator at each "下一条" while the dialog stays open.
#include "CommForm/unCaLocatorIntf.h"
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TCaBaseLocator;

class TfrmSearch : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSearch(QWidget* AParent = nullptr);

    // Caption, prompt and text; the conditions count as handed over.
    void InitData(const QString& ACaption, const QString& APrompt, const QString& ADefault);
    // Hands changed conditions to the locator, then searches for the edit's text.
    void LocateItem();

    QString SearchText() const;
    TFindDirection FindDirection() const;
    void SetFindDirection(TFindDirection Value);
    TFindOrigin FindOrigin() const;
    void SetFindOrigin(TFindOrigin Value);
    TFindArea FindArea() const;
    void SetFindArea(TFindArea Value);
    ICaLocator* Locator() const { return FLocator; }
    void SetLocator(ICaLocator* Value) { FLocator = Value; }
    bool ConditionChanged() const { return FConditionChange; }

    QLabel* lblPrompt;
    QLineEdit* edtText;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QGroupBox* rgDirection;
    QGroupBox* rgOrigin;
    QGroupBox* rgArea;
    // Items 0 and 1 of each group.
    QRadioButton* rbDirection[2];
    QRadioButton* rbOrigin[2];
    QRadioButton* rbArea[2];

private:
    QGroupBox* NewGroup(const QString& ACaption, const QString& AItem0, const QString& AItem1, QRadioButton** AItems);
    void SetItem(QRadioButton** AItems, int AIndex);
    void btnOkClick();
    void btnCancelClick();

    bool FConditionChange = false;
    bool FSettingItems = false;
    ICaLocator* FLocator = nullptr;
};

// How a panel finds in its list: the dialog shows ACaption, the prompt "查找内容", an empty text
// and the locator's conditions, modally, until the user cancels it.
void ShowSearch(TfrmSearch& AForm, TCaBaseLocator& ALocator, const QString& ACaption);
