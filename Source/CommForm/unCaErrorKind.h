#pragma once
// The named error kinds: a kind key and a detail text become the kind's name, its title and
// the message shown in the error box.
#include <QString>
#include <exception>

struct TCaErrorText {
    QString KindName;
    QString Title;
    QString Message;
};

// Looks AKind up among "ErrSysExcept", "ErrExcept", "ErrInput", "ErrCharacter", "ErrPassWord"
// and "ErrQuery" (ASCII case ignored); any other key gives three empty texts. AExtra is used by
// "ErrCharacter" only, AException by "ErrSysExcept" only (its message, or a note that none
// was given).
TCaErrorText GetErrorText(const QString& AKind, const QString& ADetail, const QString& AExtra = QString(),
                          const std::exception* AException = nullptr);
