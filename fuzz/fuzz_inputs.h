#pragma once
// One input of each reader, fed the way the program feeds it. The fuzz
// targets call these with the fuzzer's bytes; the regression test calls them
// with the stored findings. Each returns an empty text when the input was
// read, or the message of the error that ended the read. Errors of any other
// kind than the program's own exceptions, crashes and sanitizer reports are
// faults.
#include <QByteArray>
#include <QString>

// One object record (class name, then payload; any registered class of the
// model, solutions and analyses) of a file of the current version; a data
// series read is then bound to an empty well list, and the object is written
// back.
QString FuzzObjectRecord(const QByteArray &data);
// A project file's bytes, read into a project; a project that was read is
// written, read and written again, and both writes must be equal.
QString FuzzProjectFile(const QByteArray &data);
// An ini file's text (UTF-8), read, queried and written back.
QString FuzzIniText(const QByteArray &data);
// A delimited text table file's bytes, decoded with the delimiter found.
QString FuzzTextTable(const QByteArray &data);
// A chart record as a layout or project holds it, read into a new chart,
// then drawn as an SVG copy and as the clipboard's image where their sizes
// are those of ordinary charts (the bounds of larger ones are checked
// without drawing them); the second draws the SVG copy of every size. Needs
// a QGuiApplication.
QString FuzzChartStream(const QByteArray &data);
QString FuzzChartStreamEverySize(const QByteArray &data);
// A .xlsx and a .xls file's bytes.
QString FuzzXlsx(const QByteArray &data);
QString FuzzXls(const QByteArray &data);
