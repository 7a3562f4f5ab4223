#include "model/logger_import.h"

namespace {

// In force while nothing is installed: every operation declines.
class TUnavailableLoggerImport final : public TLoggerImportServices {
public:
    bool Available() const override { return false; }
    bool OpenFile(TLoggerImportJob &) override { return false; }
    bool Execute(TLoggerImportJob &, TMtx &, const QString &) override { return false; }
    void ReadLoggerSettings(TImportSettings &, const QString &, const QString &) override {}
    int Import(const QString &, const TImportSettings &, TMtx &) override { return 0; }
};

TUnavailableLoggerImport Unavailable;
TLoggerImportServices *Installed = nullptr;

} // namespace

TLoggerImportServices &LoggerImportServices()
{
    return Installed ? *Installed : Unavailable;
}

void SetLoggerImportServices(TLoggerImportServices *services)
{
    Installed = services;
}
