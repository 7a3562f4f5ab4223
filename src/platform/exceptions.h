#pragma once
// Exception classes of Ravelin. Every error that stops an operation is one of
// these, carrying a message text that the user interface shows as it stands.
#include <QByteArray>
#include <QString>
#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) {}
    const QString &Message() const noexcept { return FMessage; }
    const char *what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

#define RAVELIN_EXCEPTION(Name, Base)                          \
    class Name : public Base {                                 \
    public:                                                    \
        explicit Name(QString message) : Base(std::move(message)) {} \
    };

// Stream errors: a read that the stream cannot satisfy, or a write that failed.
RAVELIN_EXCEPTION(EStreamError, Exception)
RAVELIN_EXCEPTION(EReadError, EStreamError)
RAVELIN_EXCEPTION(EWriteError, EStreamError)
RAVELIN_EXCEPTION(EFOpenError, EStreamError)
// Object stream: unknown class or missing loader/storer.
RAVELIN_EXCEPTION(EClassNotFound, Exception)
// Index or capacity errors of lists.
RAVELIN_EXCEPTION(EListError, Exception)
// Text that does not convert to a number, unknown units and similar.
RAVELIN_EXCEPTION(EConvertError, Exception)
// Arithmetic and matrix errors of the numerical layer.
RAVELIN_EXCEPTION(EMathError, Exception)
