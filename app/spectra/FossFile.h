#pragma once
// Readers of FOSS ".dat" exports: a keyed header ("#" lines) and samples of
// NX_VARIABLES spectrum values (after an identifier token) followed by
// NY_VARIABLES responses.

#include <QString>
#include <QVector>

struct ReadFoss_Result
{
    int xCount = 0;
    int yCount = 0;
    double xFirst = 0;
    double xLast = 0;
    double xStep = 0;
    QVector<double> xData;
    QVector<double> yData;
    QVector<QString> yNames;
    QVector<QString> sampleNames;
};

namespace FossFile {

// The five header values from the "#" lines before the first data line.
// False only when the file cannot be opened.
bool readFossFileDescriptionsInfo(const QString& path, ReadFoss_Result& result);

// The whole file. False when it cannot be opened, when data come before a
// complete header (NX_VARIABLES of at least 1, wavelengths and increment
// above 0), or when a sample holds fewer or more values than the header
// declares, or when a header line after the first sample changes the counts
// (reported through SpectrumWarnings, naming the file). Without
// responses the line after a full spectrum starts the next sample.
bool readFossFile(const QString& path, ReadFoss_Result& result);

} // namespace FossFile
