#pragma once
// "选择设置项": a group of check items, one per name=text line, laid out in columns of four;
// OK hands back the names of the checked items.
#include <QDialog>
#include <QStringList>
#include <functional>

class QGroupBox;
class QPushButton;

class TfrmGroupBox : public QDialog {
    Q_OBJECT
public:
    // Makes one item control inside the group box.
    using TItemClass = std::function<QWidget*(QWidget* AParent)>;
    explicit TfrmGroupBox(QWidget* AParent = nullptr);

    QString GroupBoxCaption() const;
    void SetGroupBoxCaption(const QString& Value);
    TItemClass ItemClass() const { return FItemClass; }
    void SetItemClass(TItemClass Value) { FItemClass = std::move(Value); }
    const QStringList& ResultList() const { return FResultList; }

    // Lays out the items of the name=text lines and shows the dialog modally; true on OK.
    // Without an item class it raises "请设置元类！".
    bool ShowWithInit(const QStringList& ALines);
    // Lays out the items and the buttons without showing the dialog.
    void InitItems(const QStringList& ALines);
    // The check-box item class.
    static TItemClass CheckBoxClass();

    void btnOKClick();
    void btnCancelClick() { reject(); }

    QGroupBox* JvGroupBox1;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    TItemClass FItemClass;
    QStringList FResultList;
};
