#pragma once
// Reader of SPA spectrum files: one spectrum of 32-bit floats at evenly
// spaced X positions, described by lines of a text block (English or
// code-page-936 labels).

#include <QString>

#include <armadillo>

struct ReadSpa_Result
{
    char serialNumber[100] = {};
    char finalFormat[100] = {};
    float leadValue = 0;
    float xFirst = 0;
    float xLast = 0;
    qint32 xCount = 0;
    arma::Col<double> axisValues;
    arma::Col<double> spectrumValues;
};

namespace SpaFile {

// False when the file cannot be opened, is shorter than its fixed fields,
// lacks the data block's directory entry, or declares more points than it
// holds; the record is then left as it was. Text lines that are missing
// leave their fields at their defaults.
bool readspaFile(const QString& path, ReadSpa_Result& result);

} // namespace SpaFile
