#pragma once
#include <QString>

// Settings of the installation that the program must not carry as constants in its code.
// Start-up fills them from the installation's configuration; until then they hold the
// values a standard installation uses.
struct TInstallSettings {
    // Key text of the process-wide DES text cipher (7 characters).
    QString DESKeyText = QStringLiteral("RUN8316");
    // Password of the system-database account (9 characters).
    QString SysDBPassword = QStringLiteral("pinquordx");
    // The word a project's main file carries enciphered as its own-file marker.
    QString PrjMarkerWord = QStringLiteral("CALCPRJ-OWN");
    // Key text of the enciphered part (THEDATA) of older main files.
    QString DocKeyText = QStringLiteral("CALCDOC8");
    // Key text of the automatic binding template files (SM4); installations exchange them.
    QString QDDETemplateKeyText = QStringLiteral("Tavrol.PM&Gain");
    // The word that unlocks the system component library for one library window; compared,
    // never shown or written.
    QString SysStoreUnlockPassword = QStringLiteral("torvid");
};

TInstallSettings& InstallSettings();
