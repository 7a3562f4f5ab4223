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
// A chart record as a layout or project holds it, read into a new chart
// whose copies of every size are checked against the bound of images. The
// first draws it on an image (and an SVG copy where it has a line that an
// SVG device clips) of at most 600 x 600 units, where an ordinary chart
// shows its labels: the fuzzer's inputs are drawn fast. The second draws
// the SVG copy at the chart's own size, and the clipboard's image where it
// has at most a million pixels. Needs a QGuiApplication.
QString FuzzChartStream(const QByteArray &data);
QString FuzzChartStreamEverySize(const QByteArray &data);
// A .xlsx and a .xls file's bytes.
QString FuzzXlsx(const QByteArray &data);
QString FuzzXls(const QByteArray &data);
