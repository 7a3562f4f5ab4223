#pragma once
// The Windows-1252 code page, in which old project files hold their 8-bit
// strings. Our own table, so decoding does not depend on the system's codecs.
#include <QByteArray>
#include <QString>

QString DecodeWindows1252(const QByteArray &bytes);
QString DecodeWindows1252(const char *data, qsizetype size);
// Characters outside the code page become '?'.
QByteArray EncodeWindows1252(const QString &text);
