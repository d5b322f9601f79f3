#pragma once
// A drop-down list that cannot be typed into and tells its owner before the list opens, so
// that the owner can size the list to its widest item.
#include <QComboBox>
#include <functional>

class TCaDropDownComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TCaDropDownComboBox(QWidget* AParent = nullptr) : QComboBox(AParent) { setEditable(false); }
    void showPopup() override
    {
        if (OnDropDown)
            OnDropDown();
        QComboBox::showPopup();
    }
    // The list becomes as wide as the widest item's text + 30 pixels, at least the box's width.
    void FitListToItems();
    std::function<void()> OnDropDown;
};
