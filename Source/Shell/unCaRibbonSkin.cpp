/*
 * Turns a ribbon part number and a state into a colour, and keeps the schemes and looks that are
 * found by name. The base scheme answers from the application's palette. The orange scheme looks
 * in its own table first and falls back to the base for whatever the table leaves open, or for
 * everything when LowColors is set. A look holds only the name of its scheme, so SchemeOfSkin goes
 * from skin name to painter to scheme at the time of the call. RegisterRibbonSkins fills the one
 * shared list and has to run before a lookup can find anything.
 */
#include "Shell/unCaRibbonSkin.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QPainter>
#include <QPalette>
#include <QRect>

namespace {

// fromRgb ignores the alpha byte and makes the colour opaque, so the tables can write plain
// 0xRRGGBB values; 0xFFD6A3 gives red 255, green 214, blue 163.
QColor Rgb(quint32 ARgb) { return QColor::fromRgb(QRgb(ARgb)); }

bool IsOneOf(qint32 AState, std::initializer_list<qint32> AStates)
{
    return std::find(AStates.begin(), AStates.end(), AState) != AStates.end();
}

}

// Accepts any part number: one without a case gets the palette's window colour, which is also how
// rpTopFrameBack, rpPageBack and rpGroupCaptionBack get theirs. Only rpTab and rpButton look at
// the state here.
QColor TCaRibbonColorScheme::GetPartColor(qint32 APart, qint32 AState) const
{
    // A default-constructed palette carries the application's current colours, so a changed
    // desktop theme shows at the next call.
    const QPalette palette;
    switch (APart) {
    case rpTab:
        // Every state but normal counts as raised here, so a hot, a selected and a disabled tab
        // share the Base colour.
        return palette.color(AState == rsNormal ? QPalette::Button : QPalette::Base);
    case rpTabBorder:
    case rpGroupBorder:
    case rpFrameSeparatorTop:
        return palette.color(QPalette::Mid);
    case rpButton:
        return palette.color(AState == rsPressed ? QPalette::Dark : QPalette::Midlight);
    case rpDisabledText:
        return palette.color(QPalette::Disabled, QPalette::WindowText);
    case rpGroupCaptionText:
    case rpTabText:
    case rpDocumentName:
        return palette.color(QPalette::WindowText);
    case rpFrameSeparator:
        return palette.color(QPalette::Midlight);
    default:
        return palette.color(QPalette::Window);
    }
}

std::array<QColor, 3> TCaRibbonColorScheme::GetColorSet() const
{
    const QPalette palette;
    return {palette.color(QPalette::Window), palette.color(QPalette::Base), palette.color(QPalette::Window)};
}

void TCaRibbonColorScheme::DrawFrameSeparator(QPainter& ACanvas, const QRect& ARect) const
{
    // GetPartColor is virtual, so a scheme that overrides only the colours still gets a separator
    // in its own colour.
    ACanvas.fillRect(ARect, GetPartColor(rpFrameSeparator, rsNormal));
}

// A break out of the switch means "no entry for this state" and ends at the base call below, not
// at an invalid colour. For example, part 9 in state 3 returns white from the table, while part 66
// in state 1 finds nothing and gets the palette's window colour. Some part numbers have no name in
// TCaRibbonPart; they are matched by their raw value.
QColor TdxOrangeRibbonSkin::GetPartColor(qint32 APart, qint32 AState) const
{
    if (!LowColors) {
        switch (APart) {
        case 9:
            if (AState == 0)
                return Rgb(0xEAF2FB);
            if (AState == 1)
                return Rgb(0xEFEFEF);
            // State 8 has no name in TCaRibbonState, but the table accepts it; here it shares the
            // colour of states 2 to 5.
            if (IsOneOf(AState, {2, 3, 4, 5, 8}))
                return Rgb(0xFFFFFF);
            break;
        case 10:
            if (AState == 0)
                return Rgb(0xABC1DE);
            if (AState == 1)
                return Rgb(0xB1BBC6);
            if (IsOneOf(AState, {2, 3, 4, 5, 8}))
                return Rgb(0xB3C7E1);
            break;
        case 12:
            // For rpButton: hot (2) gives 0xDBCE99 and pressed (4) gives 0x7B6645, while disabled
            // (1) shares its colour with state 8.
            switch (AState) {
            case 0:
                return Rgb(0xABC1DE);
            case 1:
            case 8:
                return Rgb(0xB1BBC6);
            case 2:
                return Rgb(0xDBCE99);
            case 3:
                return Rgb(0xADC7DE);
            case 4:
                return Rgb(0x7B6645);
            case 5:
                return Rgb(0xA5996B);
            default:
                break;
            }
            break;
        case 19:
            return Rgb(0xD2D5DA);
        case 20:
            return Rgb(0xDEE7EF);
        case 41:
            return Rgb(0x9EBBDD);
        case 51:
            return Rgb(IsOneOf(AState, {2, 3}) ? 0xECF3FB : 0xD4E6F8);
        case 52:
            return Rgb(0xB9D0ED);
        case 66:
            if (AState == 0)
                return Rgb(0x00156E);
            if (AState == 2)
                return Rgb(0x0066FF);
            break;
        case 362:
            // The test is for the excluded states: 1 and 8 go on to the base scheme, any other
            // state gets the dark blue.
            if (!IsOneOf(AState, {1, 8}))
                return Rgb(0x00156E);
            break;
        case 425:
            if (AState == 3)
                return Rgb(0xCAB685);
            if (AState == 8)
                return Rgb(0xCDCDCD);
            break;
        case 10018:
            return Rgb(0xA4C3EB);
        case 10065:
            return Rgb(0xFFD6A3);
        case 10066:
            return Rgb(0xD5E2F3);
        case 10098:
            return Rgb(0x455D80);
        case 10099:
            return Rgb(0xB1C9E8);
        case 10130:
            return Rgb(AState == 0 ? 0x3E6AAA : 0xA0A0A0);
        case 10131:
            return Rgb(AState == 0 ? 0x697079 : 0xA0A0A0);
        case 10132:
        case 10133:
            return Rgb(0x15428B);
        case 10134:
            return Rgb(0x3E6AAA);
        case 10138:
            return Rgb(IsOneOf(AState, {0, 2}) ? 0x15428B : 0x8D8D8D);
        default:
            break;
        }
    }
    // The qualified name calls the base version directly; an unqualified call would come back to
    // this override and recurse without end.
    return TCaRibbonColorScheme::GetPartColor(APart, AState);
}

std::array<QColor, 3> TdxOrangeRibbonSkin::GetColorSet() const
{
    if (LowColors)
        return TCaRibbonColorScheme::GetColorSet();
    return {Rgb(0xFFD6A3), Rgb(0xFFFFFF), Rgb(0xFFD6A3)};
}

void TdxOrangeRibbonSkin::DrawFrameSeparator(QPainter& ACanvas, const QRect& ARect) const
{
    if (LowColors) {
        TCaRibbonColorScheme::DrawFrameSeparator(ACanvas, ARect);
        return;
    }
    // The two bands overlap by one row, so the order of the fills matters. With the ribbon's
    // separator of height 3, upper covers rows 0 and 1, and the second fill covers rows 1 and 2.
    // Row 0 keeps the top colour and rows 1 and 2 end in the separator colour. A rectangle one row
    // high leaves upper empty, and nothing is drawn.
    const QRect upper = ARect.adjusted(0, 0, 0, -1);
    ACanvas.fillRect(upper, GetPartColor(rpFrameSeparatorTop, rsNormal));
    ACanvas.fillRect(upper.translated(0, 1), GetPartColor(rpFrameSeparator, rsNormal));
}

// Takes ownership in any case: a null scheme is ignored, and one whose name is already listed is
// destroyed on return, so the first registered stays and pointers to it remain valid.
void TCaRibbonSkins::AddColorScheme(std::unique_ptr<TCaRibbonColorScheme> AScheme)
{
    if (AScheme && !FindColorScheme(AScheme->GetName()))
        FSchemes.push_back(std::move(AScheme));
}

// The list keeps ownership of the result. Adding further schemes may move the unique_ptrs but not
// the objects they hold, so the pointer survives later registrations.
const TCaRibbonColorScheme* TCaRibbonSkins::FindColorScheme(const QString& AName) const
{
    for (const auto& scheme : FSchemes)
        if (SameText(scheme->GetName(), AName))
            return scheme.get();
    return nullptr;
}

void TCaRibbonSkins::AddPainter(std::unique_ptr<TCaLookAndFeelPainter> APainter)
{
    if (APainter && !FindPainter(APainter->SkinName()))
        FPainters.push_back(std::move(APainter));
}

const TCaLookAndFeelPainter* TCaRibbonSkins::FindPainter(const QString& ASkinName) const
{
    for (const auto& painter : FPainters)
        if (SameText(painter->SkinName(), ASkinName))
            return painter.get();
    return nullptr;
}

// Destroys the painter, so pointers to it from FindPainter become invalid. Schemes live in their
// own list and are untouched; a ribbon that uses the removed skin's scheme can go on painting. An
// unknown name changes nothing.
void TCaRibbonSkins::RemovePainter(const QString& ASkinName)
{
    std::erase_if(FPainters, [&](const auto& APainter) { return SameText(APainter->SkinName(), ASkinName); });
}

// Null has two causes: no painter of that name, or a painter whose scheme name is not registered.
// "SkinOrange" leads to its painter, whose scheme name "Orange" leads to the orange scheme.
const TCaRibbonColorScheme* TCaRibbonSkins::SchemeOfSkin(const QString& ASkinName) const
{
    const TCaLookAndFeelPainter* painter = FindPainter(ASkinName);
    return painter ? FindColorScheme(painter->SchemeName()) : nullptr;
}

TCaRibbonSkins& RibbonSkins()
{
    // Built at the first call and kept until the process ends, so it does not depend on the
    // initialisation order of other globals.
    static TCaRibbonSkins skins;
    return skins;
}

void RegisterRibbonSkins()
{
    // Both looks name "Orange" and therefore share one scheme object. The scheme could be added
    // after the painters as well, since names are resolved only at lookup. A repeated call leaves
    // the lists as they are, because the Add methods drop names already present.
    TCaRibbonSkins& skins = RibbonSkins();
    skins.AddColorScheme(std::make_unique<TdxOrangeRibbonSkin>(96));
    skins.AddPainter(std::make_unique<TdxSkinOrangePainter>());
    skins.AddPainter(std::make_unique<TCaLookAndFeelPainter>(ProgramSkinName, ProgramSkinName, QStringLiteral("Orange")));
}
