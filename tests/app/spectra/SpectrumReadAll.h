#pragma once
// Runs a file through every reader of its kind, the way the import dialogs
// call them, and returns how many values came out: for the tests of damaged
// and hostile files, where only "refused or bounded, never a crash" matters.

#include "spectra/FossFile.h"
#include "spectra/GramsSpc.h"
#include "spectra/JcampDx.h"
#include "spectra/SpaFile.h"

#include <QFile>
#include <QString>

inline qint64 readJcampEveryWay(const QString& text)
{
    qint64 values = 0;
    JcampDxBlock probe;
    probe.probe(text);
    JcampDxBlock simple(text);
    JcampDxFile link(text, JcampDxFile::Link{});
    JcampDxFile ntuples(text, JcampDxFile::NTuples{});
    for (const JcampDxBlock* block : {static_cast<const JcampDxBlock*>(&simple), static_cast<const JcampDxBlock*>(&link),
                                      static_cast<const JcampDxBlock*>(&ntuples)})
        for (const JcampDxSpectrum& s : block->spectra)
            values += s.points.size();
    return values;
}

inline qint64 readSpcEveryWay(const QString& path)
{
    gramsspc reader;
    if (!reader.open(QFile::encodeName(path).toStdString()))
        return -1;
    qint64 values = 0;
    const int subfiles = std::min(std::max(reader.getSubfileCount(), 1), 64);
    if (reader.getFileType() == 3) {
        for (int n = 1; n <= subfiles; ++n) {
            reader.readSubheader(n);
            reader.readXData(n);
            if (reader.readYDataXYXY(n))
                values += reader.getPointCount();
        }
        return values;
    }
    reader.getFirstX();
    reader.getLastX();
    reader.readXData(1);
    for (int n = 1; n <= subfiles; ++n)
        if (reader.readYData(n))
            values += reader.getPointCount();
    return values;
}

inline qint64 readSpaEveryWay(const QString& path)
{
    ReadSpa_Result r;
    return SpaFile::readspaFile(path, r) ? qint64(r.spectrumValues.n_elem) : -1;
}

inline qint64 readFossEveryWay(const QString& path)
{
    ReadFoss_Result header;
    FossFile::readFossFileDescriptionsInfo(path, header);
    ReadFoss_Result r;
    return FossFile::readFossFile(path, r) ? qint64(r.xData.size() + r.yData.size()) : -1;
}
