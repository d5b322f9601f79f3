#pragma once
// The font settings of the CAD drawing kit, shared by every drawing the program opens:
// start-up sets them, the CAD drawings read them when they load.
#include <QString>

namespace platform {
struct TCadKitFontSettings {
    // The SHX font used for texts whose font is missing, and the big font for their
    // Chinese characters.
    QString DefaultShxFont;
    QString DefaultBigFont;
    // New drawings take SHX fonts by default.
    bool UseShxFontsForNewDrawings = true;
    // Fonts are also looked for in the font folders of other CAD programs on the machine.
    bool SearchOtherCadFontFolders = true;
    // The folder searched for SHX fonts, with a trailing "/".
    QString ShxSearchPath;
};

TCadKitFontSettings& CadKitFontSettings();
}
