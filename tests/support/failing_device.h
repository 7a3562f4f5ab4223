#pragma once
// A write-only device whose every write fails with the system error number
// given, as a file on a full disk fails: what a stream over it raises is what
// the program meets when a save runs out of space.
#include <QIODevice>
#include <cerrno>

class FailingDevice : public QIODevice {
public:
    explicit FailingDevice(int error) : FError(error) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64) override
    {
        errno = FError;
        return -1;
    }

private:
    int FError;
};
