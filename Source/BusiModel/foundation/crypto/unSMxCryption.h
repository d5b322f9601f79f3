#pragma once
// SM3 digest (GB/T 32905) and SM4 block cipher (GB/T 32907), and the wrapper the program
// uses to encipher its own files and texts with them.
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unObject.h"
#include <QByteArray>
#include <QString>
#include <memory>

class QIODevice;

enum TCipherMode : quint8 { cmECB, cmCBC };

enum TPaddingMode : quint8 {
    pmZeroPadding,
    pmPKCS5or7Padding,
    pmISO10126,
    pmANSIX923,
    pmPKCS5or7RandomPadding,
    pmNorvexPadding
};

// Raised by the SM4 stream and text operations: a missing stream, or cipher text that does
// not decipher to well-formed data (wrong key, damaged or truncated data).
class ESMxCryptError : public ECaException { using ECaException::ECaException; };

class TSMxBase : public TObject {
protected:
    static quint32 GetULongBE(const quint8* b, int i);
    static void PutULongBE(quint32 n, quint8* b, int i);
    static quint32 ROTL(quint32 x, int n);
    static void SWAP(quint32& a, quint32& b);
};

class TSM3 : public TSMxBase {
public:
    static constexpr int DigestSize = 32;

    void BeginUpdate();
    void Update(const quint8* input, quint32 ilen);
    // Writes the 32-byte digest into output.
    void EndUpdate(quint8* output);
    void Hash(const quint8* input, int ilen, quint8* output);
    // 0 with the digest of the file in output (32 bytes); 1 when the file cannot be opened.
    int GetFileHash(const QString& path, quint8* output);
    void HMAC(const quint8* key, int keylen, const quint8* input, int ilen, quint8* output);

private:
    void Process(const quint8* data);

    quint32 total[2] = {0, 0};
    quint32 state[8] = {};
    quint8 buffer[64] = {};
    quint8 ipad[64] = {};
    quint8 opad[64] = {};
    quint32 W[68] = {};
    quint32 W1[64] = {};
    quint32 T[64] = {};
};

class TSM4 : public TSMxBase {
public:
    explicit TSM4(TPaddingMode APaddingMode);

    void SetEncKey(const quint8* key);
    void SetDecKey(const quint8* key);
    // Streams must be open and random-access (QBuffer, QFile). ByteCount 0 means the whole
    // input. Deciphering raises ESMxCryptError before writing anything when the data is not
    // whole blocks or its padding is not what the padding mode writes.
    void Crypt_ECB(quint64 ByteCount, QIODevice* input, QIODevice* output);
    void Crypt_CBC(int Amode, quint64 ByteCount, const quint8* iv, QIODevice* input, QIODevice* output);

    // One block with the current round keys.
    void CryptBlock(const quint8* in, quint8* out) const;

private:
    void SetKey(const quint8* key);
    void Crypt(bool cbc, quint64 ByteCount, const quint8* iv, QIODevice* input, QIODevice* output);
    void CheckLastBlock(bool cbc, qint64 length, const quint8* iv, QIODevice* input) const;
    void PadBlock(quint8* block, int dataBytes, int n) const;
    bool PaddingIsSound(const quint8* block) const;

    int mode = 1;
    quint32 sk[32] = {};
    TPaddingMode FPaddingMode;
};

class TSMxCryption : public TObject {
public:
    TSMxCryption(const QString& AKey, TCipherMode ACryptMode, TPaddingMode APaddingMode);
    ~TSMxCryption() override;

    TCipherMode CryptMode() const { return FCryptMode; }
    void SetVector(const QByteArray& AVector);
    const quint8* Key() const { return FKey; }
    const quint8* IV() const { return FIV; }

    // UTF-8 bytes enciphered, as Base64 text in lines of 76 characters joined by CR LF.
    QString EncryptString(const QString& AMsg);
    // Raises ESMxCryptError when the text is not Base64, does not decipher with this key or
    // does not give UTF-8 text.
    QString DecryptString(const QString& AMsg);
    void EncryptStream(QIODevice* AInStream, QIODevice* AOutStream);
    void DecryptStream(QIODevice* AInStream, QIODevice* AOutStream);

    static QString GetStringDigest(const QString& AMsg);
    static QString GetStringDigest_Hex(const QString& AMsg);
    // Empty when the file cannot be opened.
    static QString GetFileDigest(const QString& AFileName);
    static QString GetFileDigest_Hex(const QString& AFileName);

private:
    QByteArray CryptBytes(bool encipher, const QByteArray& data);

    std::unique_ptr<TSM4> FSM4;
    TCipherMode FCryptMode;
    int FKeyLength = 16;
    quint8 FKey[16] = {};
    quint8 FIV[16] = {};
};
