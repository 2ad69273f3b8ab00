/*
 * Relabels the major tics of a scaled axis with values spread evenly, by tic index, over the given
 * data range.
 */
#include "LabelLinearScale.h"

LabelLinearScale::LabelLinearScale(double dataMin, double dataMax) : m_dataMin(dataMin), m_dataMax(dataMax) {}

LabelLinearScale::~LabelLinearScale() = default;

Qwt3D::Scale* LabelLinearScale::clone() const { return new LabelLinearScale(*this); }

QString LabelLinearScale::ticLabel(unsigned int index) const
{
    const size_t n = majors_p.size();
    if (index >= n)
        return QStringLiteral("?");
    // With a range of 10 to 30 and 5 major tics, tic 1 reads 10 + 20 * 1 / 4 = 15. A single tic
    // shows the minimum, which also avoids dividing by zero.
    const double step = n > 1 ? (m_dataMax - m_dataMin) * index / static_cast<double>(n - 1) : 0.0;
    return QString("%1").arg(m_dataMin + step, 0, 'g', 6);
}
