#pragma once
// Single-DES text cipher: RIPEMD-256 key hashing, a self-synchronising block chaining and
// Base64 text, so that enciphered data can stand inside XML and ini files.
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unObject.h"
#include <QByteArray>
#include <QString>
#include <array>
#include <memory>

// A cipher used before it has a key, or asked for an algorithm it does not know.
class ECipherException : public ECaException { using ECaException::ECaException; };

// Text formats of ConvertStrFormat. sfNone stands for a missing format.
enum TStrFormat : quint8 { sfNone, sfCopy, sfBase64 };

class TEnCryption : public TObject {
public:
    TEnCryption();
    ~TEnCryption() override;
    TEnCryption(TEnCryption&&) noexcept;
    TEnCryption& operator=(TEnCryption&&) noexcept;
    CA_CLASS(TEnCryption, TObject)

    // Selects the cipher by name (only "TCipher_1DES") and derives key and initial vector
    // from the key text's bytes. Raises ECipherException for another algorithm name.
    void initdeskey(const QByteArray& key, const QByteArray& algorithm = QByteArrayLiteral("TCipher_1DES"));
    bool HasKey() const { return FCipher != nullptr; }
    // Ciphertext as long as the plaintext, as Base64 text. Raises ECipherException before
    // initdeskey.
    QString desEncrypt(const QByteArray& plain) const;
    // Base64 text (characters outside the alphabet skipped, decoding stops at the first "=")
    // to plain bytes. A wrong key gives wrong bytes, never an error.
    QByteArray desDecrypt(const QString& text) const;

    // Decodes the first length bytes (all up to the first zero byte when length is negative)
    // from the source format and encodes them in the target format; empty when either format
    // is missing, a plain copy when both are the same.
    static QByteArray ConvertStrFormat(const QByteArray& bytes, int length, TStrFormat source, TStrFormat target);

    static QByteArray Base64Encode(const QByteArray& bytes);
    static QByteArray Base64Decode(const QByteArray& text);

private:
    struct TCipherState;
    using TBlock = std::array<quint8, 8>;
    const TCipherState& State() const;

    std::unique_ptr<TCipherState> FCipher; // the cipher manager: key schedule and vector
};

// The process-wide cipher, keyed with the installation's key text (InstallSettings()).
// Keyed again when that setting has changed since the last call.
TEnCryption& GlobalEnCryption();
