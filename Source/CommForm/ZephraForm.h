#pragma once
// The data-bound form panel: a panel that is a provider's component view, and the edit controls
// on it that each show and edit one provider field of row 0 (the object a TZephdFormDataView
// makes the provider's only row).
#include "BusiModel/foundation/unBaseDataView.h"
#include "CommForm/unZephdFrmComponentIntf.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>

class TZephraForm : public QFrame, public IZephraComponentView {
    Q_OBJECT
public:
    explicit TZephraForm(QWidget* AParent = nullptr);
    // Drops the provider's link to this panel.
    ~TZephraForm() override;

    // Links both ways: the provider's component view becomes this panel; nullptr unlinks.
    int SetProvider(IZephraDataProvider* ItfDataProv) override;
    IZephraDataProvider* GetProvider() const override { return IDProvider; }
    IZephraDataProvider* GetDataProvider() const { return IDProvider; }
    void SetDataProvider(IZephraDataProvider* Value) { SetProvider(Value); }
    // Both load every bound control on the panel, at any depth.
    void RefreshData() override;
    void RefreshView() override;
    // Stores the bound controls that are direct children of the panel; those inside nested
    // containers store themselves when they lose the focus.
    void SaveData();

private:
    IZephraDataProvider* IDProvider = nullptr;
};

// What the five bound controls share: the field they show, the way to their panel's provider,
// and loading and storing through it.
class TZephdBoundControl : public IZephdFrmComponent {
public:
    QString GetFieldName() const { return FFieldName; }
    void SetFieldName(const QString& Value) { FFieldName = Value; }
    IZephraDataProvider* GetProvider() const override;
    // A failed read clears the control (-1); a text the control cannot show also answers -1.
    int GetProp() override;
    // Writes the control's text through the provider when it differs from the provider's text;
    // nothing without a provider or when the provider cannot read the field.
    void Savedata();

protected:
    virtual const QWidget* ControlWidget() const = 0;
    virtual void ClearValue() = 0;
    // 0, or -1 when the text is no value the control can show.
    virtual int ShowText(const QString& AText) = 0;
    virtual QString ControlText() const = 0;
    // Storing on exit: a focus lost to a popup or to another window is no exit.
    void FocusLost(Qt::FocusReason AReason);

private:
    QString FFieldName;
};

class TZephdProviderEdit : public QLineEdit, public TZephdBoundControl {
    Q_OBJECT
public:
    explicit TZephdProviderEdit(QWidget* AParent = nullptr) : QLineEdit(AParent) { }

protected:
    void focusOutEvent(QFocusEvent* AEvent) override;
    const QWidget* ControlWidget() const override { return this; }
    void ClearValue() override { clear(); }
    int ShowText(const QString& AText) override;
    QString ControlText() const override { return text(); }
};

// An editable combo box: its text is the field's text.
class TZephdProviderComboBox : public QComboBox, public TZephdBoundControl {
    Q_OBJECT
public:
    explicit TZephdProviderComboBox(QWidget* AParent = nullptr);

protected:
    void focusOutEvent(QFocusEvent* AEvent) override;
    const QWidget* ControlWidget() const override { return this; }
    void ClearValue() override { setEditText(QString()); }
    int ShowText(const QString& AText) override;
    QString ControlText() const override { return currentText(); }
};

// Checked for "是", or "T" or "True" in any case; stores "是" or "否".
class TZephdProviderCheckBox : public QCheckBox, public TZephdBoundControl {
    Q_OBJECT
public:
    explicit TZephdProviderCheckBox(QWidget* AParent = nullptr) : QCheckBox(AParent) { }

protected:
    void focusOutEvent(QFocusEvent* AEvent) override;
    const QWidget* ControlWidget() const override { return this; }
    void ClearValue() override { setChecked(false); }
    int ShowText(const QString& AText) override;
    QString ControlText() const override;
};

// The text as its lines.
class TZephdProviderMemo : public QPlainTextEdit, public TZephdBoundControl {
    Q_OBJECT
public:
    explicit TZephdProviderMemo(QWidget* AParent = nullptr) : QPlainTextEdit(AParent) { }

protected:
    void focusOutEvent(QFocusEvent* AEvent) override;
    const QWidget* ControlWidget() const override { return this; }
    void ClearValue() override { clear(); }
    int ShowText(const QString& AText) override;
    QString ControlText() const override { return toPlainText(); }
};

// A date and time in the program's date-time text; a text that is no date shows the current
// date and time.
class TZephdProviderDatetime : public QDateTimeEdit, public TZephdBoundControl {
    Q_OBJECT
public:
    explicit TZephdProviderDatetime(QWidget* AParent = nullptr);

protected:
    void focusOutEvent(QFocusEvent* AEvent) override;
    const QWidget* ControlWidget() const override { return this; }
    void ClearValue() override;
    int ShowText(const QString& AText) override;
    QString ControlText() const override;
};
