#pragma once
// Shared by the spectrum reader tests: fixture paths, the expected-value
// files the fixture script writes, and a recorder standing in for warnings.

#include "spectra/SpectrumWarnings.h"

#include <QFile>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <ostream>

inline QString spectrumFixture(const QString& name)
{
    return QStringLiteral(VELTRANE_TEST_DATA_DIR "/spectra/") + name;
}

inline QByteArray spectrumFixtureBytes(const QString& name)
{
    QFile file(spectrumFixture(name));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

inline QString spectrumFixtureText(const QString& name)
{
    return QString::fromLatin1(spectrumFixtureBytes(name));
}

// "x,y" per line.
inline QVector<QPointF> expectedPoints(const QString& name)
{
    QVector<QPointF> points;
    for (const QByteArray& line : spectrumFixtureBytes(name).split('\n')) {
        const QList<QByteArray> xy = line.split(',');
        if (xy.size() == 2)
            points.append(QPointF(xy.at(0).toDouble(), xy.at(1).toDouble()));
    }
    return points;
}

// Records every warning text while it lives.
class SpectrumWarningRecorder
{
public:
    SpectrumWarningRecorder()
    {
        SpectrumWarnings::setHandler([this](const QString& title, const QString& text) {
            titles << title;
            texts << text;
        });
    }
    ~SpectrumWarningRecorder() { SpectrumWarnings::setHandler({}); }
    SpectrumWarningRecorder(const SpectrumWarningRecorder&) = delete;
    SpectrumWarningRecorder& operator=(const SpectrumWarningRecorder&) = delete;

    QStringList titles;
    QStringList texts;
};
