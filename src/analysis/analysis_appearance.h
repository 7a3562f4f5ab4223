#pragma once
// Graph templates: named sets of appearance settings of the analysis graph
// (series shown, chart size, margins and legend, marker size and line width,
// captions, fonts, scales and grids of the drawdown and time axes), kept one
// section per template in "AnalysisAppearance.ini", which all projects and
// all running instances share. Each operation opens the file anew and, when
// it changes it, writes it back at once, so instances do not need a lock.
#include <QString>
#include <QStringList>

class TAnalysis;
class TIniFile;
class TVXChart;

class TAnalysisAppearance {
public:
    // AFilename: the full path of "AnalysisAppearance.ini".
    explicit TAnalysisAppearance(QString AFilename);

    const QString &FileName() const { return fFilename; }
    // The template names of the last GetSettingsNames, in file order.
    const QStringList &SettingName() const { return FSettingName; }
    void SetSettingName(const QStringList &Names) { FSettingName = Names; }

    // SettingName := the file's section names, in file order (none for a
    // missing file).
    void GetSettingsNames();
    // Replaces the section SettingsName with the template of A and C (stale
    // keys do not survive). False, touching nothing, without A or C or for
    // a name the file cannot hold as a section ("[", "]", line breaks, blank).
    // A file that cannot be written raises EWriteError.
    bool SaveSettings(const QString &SettingsName, const TAnalysis *A, TVXChart *C) const;
    // Applies the template to A and C, each value read with the current one
    // as default; the scales, limits and view switches other than ViewData
    // only when the template is full for A. False, changing nothing, without
    // A or C or when the file has no such section. A number its rule
    // refuses (a marker size of 500, a line width of 0, a margin of 5 m)
    // keeps the current value and is named in problems.
    bool ReadSettings(const QString &SettingsName, TAnalysis *A, TVXChart *C, QStringList *problems = nullptr) const;
    // Erases the section; true when it no longer exists.
    bool DeleteSetting(const QString &SettingsName) const;

    // Whether every key of a template applies to A: not a slug test, not a
    // straight-line or step-test analysis and neither Hvorslev nor
    // Bouwer-Rice; or a slug test analysed with Cooper-Bredehoeft-Papadopulos.
    static bool IsFullTemplate(const TAnalysis *A);

private:
    QString fFilename;
    QStringList FSettingName;
};
