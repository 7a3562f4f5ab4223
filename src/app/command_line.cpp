/*
 * Maps the first argument to a start action; an unknown option is not refused but taken as a file
 * name.
 */
#include "app/command_line.h"

TStartCommand EvaluateCommandLine(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return {};
    const QString &first = arguments.first();
    if (first == QLatin1String("-New"))
        return {TStartAction::NewProject, {}};
    if (first == QLatin1String("-Embedding") || first == QLatin1String("-Automation")
        || first == QLatin1String("-Splash"))
        return {};
    return {TStartAction::OpenFile, first};
}
