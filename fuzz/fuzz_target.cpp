// A libFuzzer target: feeds each input to one reader's input function
// (fuzz_inputs.h). RAVELIN_FUZZ_TARGET names the reader.
#include "fuzz_inputs.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define RAVELIN_STRINGIFY2(x) #x
#define RAVELIN_STRINGIFY(x) RAVELIN_STRINGIFY2(x)

namespace {

using TReadInput = QString (*)(const QByteArray &);
TReadInput gReadInput = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Charts draw text: fonts need a GUI application, on no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept to the end of the process (not destroyed at exit, where Qt's font
    // caches would be torn down after the threads that own them).
    static QGuiApplication *app = new QGuiApplication(*argc, *argv);
    (void)app;
    static const struct {
        const char *Name;
        TReadInput Read;
    } kTargets[] = {
        {"object_stream", FuzzObjectRecord}, {"ini", FuzzIniText}, {"text_table", FuzzTextTable},
        {"xlsx", FuzzXlsx},                  {"xls", FuzzXls},           {"chart_stream", FuzzChartStream},
        {"project", FuzzProjectFile},
    };
    for (const auto &t : kTargets)
        if (std::strcmp(t.Name, RAVELIN_STRINGIFY(RAVELIN_FUZZ_TARGET)) == 0)
            gReadInput = t.Read;
    if (!gReadInput) {
        std::fprintf(stderr, "unknown fuzz target %s\n", RAVELIN_STRINGIFY(RAVELIN_FUZZ_TARGET));
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The bytes are not copied, so that a read past their end is seen.
    gReadInput(QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    return 0;
}
