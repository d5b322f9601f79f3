#pragma once
// The program's identity: the splash shown while start-up runs (its one-line progress
// message changed step by step) and the about box "关于...".
#include "Shell/forms/unModalResultDialog.h"

class QLabel;

// The maker's texts shown on both windows.
namespace maker {
inline constexpr const char16_t* Ownership = u"本软件受著作权法保护，保留所有权利";
inline constexpr const char16_t* Company = u"Norvex软件有限公司";
inline constexpr const char16_t* Telephone = u"400-000-0000";
inline constexpr const char16_t* Website = u"https://www.norvex.example/";
inline constexpr const char16_t* WebsiteOfEc = u"https://shop.norvex.example/";
inline constexpr const char16_t* Address = u"示例市示例区示例路1号";
inline constexpr const char16_t* PostCode = u"100000";
}

// What the splash and the about box share: the picture, the version and edition, the maker's
// labels and the two web addresses.
class TCaIdentityForm : public TModalResultDialog {
    Q_OBJECT
public:
    QLabel* imgSplash;
    QLabel* lblVersion;
    QLabel* lbEdition;
    QLabel* lblOwnership;
    QLabel* lblCompany;
    QLabel* lblTelephone;
    QLabel* lblWebsite;
    QLabel* lblWebsiteOfEc;

protected:
    explicit TCaIdentityForm(QWidget* AParent);
    // A label below the others, with a caption of its own when one is given.
    QLabel* AddLine(const QString& ACaption, const QString& AText);
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    // The picture or version was clicked: modal result OK.
    virtual void SetModalResultOk() = 0;

private:
    void OpenWebsite(QLabel* ALabel);
    int FNextLine = 0;
};

class TfrmSplash : public TCaIdentityForm {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* AParent = nullptr);
    // Sets the progress message and paints it at once: start-up runs no event loop.
    void ShowMessage(const QString& AMsg);
    qint32 ModalResult() const { return FModalResult; }

    QLabel* lblMsg;

protected:
    void SetModalResultOk() override { FModalResult = mrOk; }

private:
    qint32 FModalResult = mrNone;
};

class TfrmAbout : public TCaIdentityForm {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* AParent = nullptr);

    QLabel* lblAddress;
    QLabel* lblPostCode;

protected:
    void SetModalResultOk() override { done(mrOk); }
};
