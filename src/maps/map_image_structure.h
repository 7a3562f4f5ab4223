#pragma once
// The structure of the map image formats that carry no length of their own
// in some project files, and the checks a Windows metafile passes before it
// is handed to libwmf.
#include <QByteArray>

// Where an image of format 1 (JPEG), 3 (Windows metafile) or 4 (enhanced
// metafile) that starts at start of data ends by its own structure: past the
// JPEG's end-of-image marker, or after the byte count that the metafile's
// header gives. -1 when data holds no complete image of that format there.
qint64 MapImageStructureEnd(const QByteArray &data, qint64 start, int format);

// Whether a Windows metafile (with or without its placeable header) is whole
// and sound enough to be handed to libwmf: the header's sizes agree with the
// bytes, every record fits, no record is larger than the header's largest
// record, the point counts of the polygon records and the bitmaps of the
// bitmap records fit their records, and the last record ends the file.
bool WindowsMetafileIsSound(const QByteArray &bytes);
