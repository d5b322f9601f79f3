#pragma once
// The ribbon's colour schemes and the program's looks, registered by name before any window
// is made. A scheme gives the colour of a ribbon part in a state; the ribbon maps its own
// elements onto those part numbers (unCaRibbonSkin.cpp lists which is which).
#include <QColor>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class QPainter;
class QRect;

// Part numbers of the ribbon elements a scheme colours.
enum TCaRibbonPart : qint32 {
    rpTab = 9,
    rpTabBorder = 10,
    rpButton = 12,
    rpGroupCaptionBack = 19,
    rpPageBack = 20,
    rpFrameSeparatorTop = 10018,
    rpTopFrameBack = 10065,
    rpFrameSeparator = 10066,
    rpGroupCaptionText = 10098,
    rpGroupBorder = 10099,
    rpDisabledText = 10130,
    rpTabText = 10132,
    rpDocumentName = 10134,
};
// Element states of those parts.
enum TCaRibbonState : qint32 { rsNormal = 0, rsDisabled = 1, rsHot = 2, rsSelected = 3, rsPressed = 4 };

// The base scheme: the desktop's own colours.
class TCaRibbonColorScheme {
public:
    explicit TCaRibbonColorScheme(int ADpi = 96) : FDpi(ADpi) {}
    virtual ~TCaRibbonColorScheme() = default;
    virtual QString GetName() const { return QStringLiteral("Standard"); }
    int Dpi() const { return FDpi; }
    // The colour of a part in a state.
    virtual QColor GetPartColor(qint32 APart, qint32 AState) const;
    virtual std::array<QColor, 3> GetColorSet() const;
    // The line between the ribbon's top frame area and its tabs.
    virtual void DrawFrameSeparator(QPainter& ACanvas, const QRect& ARect) const;

    // Set on a display of few colours: the base colours are used throughout.
    bool LowColors = false;

private:
    int FDpi;
};

class TdxOrangeRibbonSkin : public TCaRibbonColorScheme {
public:
    using TCaRibbonColorScheme::TCaRibbonColorScheme;
    QString GetName() const override { return QStringLiteral("Orange"); }
    QColor GetPartColor(qint32 APart, qint32 AState) const override;
    std::array<QColor, 3> GetColorSet() const override;
    void DrawFrameSeparator(QPainter& ACanvas, const QRect& ARect) const override;
};

// A look of the program's windows: its names and the colour scheme its look data name.
class TCaLookAndFeelPainter {
public:
    TCaLookAndFeelPainter(QString ALookAndFeelName, QString ASkinName, QString ASchemeName)
        : FLookAndFeelName(std::move(ALookAndFeelName)), FSkinName(std::move(ASkinName)), FSchemeName(std::move(ASchemeName))
    {
    }
    virtual ~TCaLookAndFeelPainter() = default;
    QString LookAndFeelName() const { return FLookAndFeelName; }
    QString SkinName() const { return FSkinName; }
    QString SchemeName() const { return FSchemeName; }

private:
    QString FLookAndFeelName, FSkinName, FSchemeName;
};

class TdxSkinOrangePainter : public TCaLookAndFeelPainter {
public:
    TdxSkinOrangePainter() : TCaLookAndFeelPainter(QStringLiteral("dxSkinOrange"), QStringLiteral("SkinOrange"), QStringLiteral("Orange")) {}
};

// The process-wide lists of schemes and looks; names compare without regard to case.
class TCaRibbonSkins {
public:
    void AddColorScheme(std::unique_ptr<TCaRibbonColorScheme> AScheme);
    const TCaRibbonColorScheme* FindColorScheme(const QString& AName) const;
    void AddPainter(std::unique_ptr<TCaLookAndFeelPainter> APainter);
    // By skin name.
    const TCaLookAndFeelPainter* FindPainter(const QString& ASkinName) const;
    void RemovePainter(const QString& ASkinName);
    // The scheme a skin paints with; none for an unknown skin.
    const TCaRibbonColorScheme* SchemeOfSkin(const QString& ASkinName) const;

private:
    std::vector<std::unique_ptr<TCaRibbonColorScheme>> FSchemes;
    std::vector<std::unique_ptr<TCaLookAndFeelPainter>> FPainters;
};
TCaRibbonSkins& RibbonSkins();

// The program's skin, selected by the main window.
inline const QString ProgramSkinName = QStringLiteral("NorvexKlOrange");
// Registers "Orange", "SkinOrange" and the program's skin; once per process.
void RegisterRibbonSkins();
