#pragma once
// Files that declare themselves "GB2312" are read by programs that know GB2312 alone. The
// program's raw texts reach a stream in code page 936, which holds far more characters; this
// stream passes the bytes of GB2312 characters on to the device below and turns every other
// double-byte character into "?".
#include <QIODevice>

class TGB2312Stream : public QIODevice {
public:
    // Opens itself for writing; the target stays the caller's and must be open.
    explicit TGB2312Stream(QIODevice* ATarget);
    bool isSequential() const override { return true; }

    // The bytes of code page 936 text with every double-byte character that GB2312 lacks
    // replaced by "?".
    static QByteArray FilterToGB2312(QByteArrayView ABytes);
    // Whether the double-byte code (lead, trail) of code page 936 is a GB2312 character.
    static bool IsGB2312Pair(quint8 ALead, quint8 ATrail);

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* AData, qint64 ALen) override;

private:
    QIODevice* FTarget;
};
