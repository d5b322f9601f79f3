#pragma once
#include <QString>
#include <exception>
#include <string>

// Root of every exception the program raises. The message is shown to the user as it is.
class ECaException : public std::exception {
public:
    explicit ECaException(QString msg) : FMessage(std::move(msg)), FUtf8(FMessage.toStdString()) {}
    const QString& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FUtf8.c_str(); }

private:
    QString FMessage;
    std::string FUtf8;
};

// A programming error detected at run time (a broken precondition).
class EAssertionFailed : public ECaException { using ECaException::ECaException; };
// A text that cannot be converted to the wanted type.
class EConvertError : public ECaException { using ECaException::ECaException; };
// An index outside a list.
class EListError : public ECaException { using ECaException::ECaException; };
// A value outside the range an operation accepts.
class ERangeError : public ECaException {
public:
    ERangeError() : ECaException(QStringLiteral("Range check error")) {}
};
// A wrong object type handed where another was required.
class EInvalidCast : public ECaException { using ECaException::ECaException; };
// A failed write to a stream or file.
class EWriteError : public ECaException { using ECaException::ECaException; };
// A file that cannot be opened, read or written by a file routine.
class EInOutError : public ECaException { using ECaException::ECaException; };
// A file that exists but cannot be opened as what it should be.
class EFOpenError : public ECaException { using ECaException::ECaException; };
// An operation that the object's state does not allow at this moment.
class EInvalidOperation : public ECaException { using ECaException::ECaException; };
// An operation that the class does not give.
class ENotImplemented : public ECaException { using ECaException::ECaException; };
// A zip file that cannot be read or written (damaged, wrong password, refused entry).
class EArchiveError : public ECaException { using ECaException::ECaException; };
// Stops an operation without any message to the user.
class EAbort : public ECaException {
public:
    EAbort() : ECaException(QString()) {}
};
// An invalid floating-point operation (a negative number raised to a fractional power).
class EInvalidOp : public ECaException {
public:
    EInvalidOp() : ECaException(QStringLiteral("Invalid floating point operation")) {}
};
