/*
 * Resamples each row of a matrix by linear interpolation from its old variable axis onto an evenly
 * spaced new one. setParm turns start, step and end into a point count and an end that lies on the
 * grid. Apply2Matrix finds the old axis by its title, builds the new axis, interpolates blocks of
 * samples in parallel and passes the result to resetData, which is reached only when every sample
 * has succeeded. The XML methods store the same parameters, count included.
 */
#include "pretreat/NodeCommandPretreatInterpolate.h"

#include "core/Interpolation.h"
#include "core/VeltraneDLL.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "prefs/NodeDefultValue.h"

#include <QDomDocument>
#include <QUuid>
#include <QXmlStreamWriter>

#include <armadillo>

#include <omp.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <vector>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PretreatInterpolate");

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatInterpolate},
                                        []() -> NodeBase* { return new NodeCommandPretreatInterpolate(nullptr); });

// The whole-number part in decimal digits.
QString wholePart(double value)
{
    const double t = std::trunc(value);
    // Truncating -0.4 gives negative zero, which would print with a minus sign; it is replaced by
    // plain 0.
    return QString::number(t == 0.0 ? 0.0 : t, 'f', 0);
}
} // namespace

NodeCommandPretreatInterpolate::NodeCommandPretreatInterpolate(NodeBase* parent)
    : NodeCommandPretreat(tr("Interpolatation"), parent)
{
    m_nNodeType = NT_NodeCommandPretreatInterpolate;
    const auto& defaults = NodeDefultValue::Instance()->getInterpolate();
    setParm(defaults.getOldNameDefaultPara(), defaults.getNewStartDefaultPara(), defaults.getNewInterpDefaultPara(),
            defaults.getNewEndDefaultPara());
}

NodeCommandPretreatInterpolate::~NodeCommandPretreatInterpolate()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandPretreatInterpolate::setParm(const QString& oldName, double start, double step, double end)
{
    // Written as a negation so that a NaN step, which fails every comparison, also becomes 1.
    if (!(step > 0.0))
        step = 1.0;
    if (!(end > start))
        end = start + 1.0;
    // The count is truncated toward zero; a span too long for an int stops at
    // the largest count instead of wrapping.
    const double count = std::trunc((end - start) / step + 1.0);
    int points = count >= double(INT_MAX) ? INT_MAX : int(count);
    if (points <= 0)
        points = 1;
    m_xOldName = oldName;
    m_xNewStart = start;
    m_xNewInterp = step;
    m_xNewPointNum = points;
    // The end is moved onto the grid: start 1100, step 2 and end 1105 give trunc(2.5 + 1) = 3
    // points and a stored end of 1104. A step longer than the span, such as 5 from 0 to 3, leaves
    // one point, and the end equals the start.
    m_xNewEnd = start + double(points - 1) * step;
    SetDescription(tr("1 Old Name") + m_xOldName + QLatin1Char('\n') + tr("2 New Start") + wholePart(m_xNewStart)
                   + QLatin1Char('\n') + tr("3 New Interpolation") + wholePart(m_xNewInterp) + QLatin1Char('\n')
                   + tr("4 New End") + wholePart(m_xNewEnd) + QLatin1Char('\n'));
    return true;
}

NodeBase* NodeCommandPretreatInterpolate::Clone() const
{
    NodeBase* copy = NodeCommandPretreat::Clone();
    if (auto* command = qobject_cast<NodeCommandPretreatInterpolate*>(copy))
        command->setParm(m_xOldName, m_xNewStart, m_xNewInterp, m_xNewEnd);
    return copy;
}

void NodeCommandPretreatInterpolate::CloneFrom(const NodeBase& other)
{
    NodeCommandPretreat::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandPretreatInterpolate*>(&other))
        setParm(command->m_xOldName, command->m_xNewStart, command->m_xNewInterp, command->m_xNewEnd);
}

void NodeCommandPretreatInterpolate::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandPretreat::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    e.setAttribute(QStringLiteral("xOldName"), m_xOldName);
    e.setAttribute(QStringLiteral("xNewStart"), m_xNewStart);
    e.setAttribute(QStringLiteral("xNewInterp"), m_xNewInterp);
    e.setAttribute(QStringLiteral("xNewEnd"), m_xNewEnd);
    e.setAttribute(QStringLiteral("xNewPointNum"), m_xNewPointNum);
    element.appendChild(e);
}

void NodeCommandPretreatInterpolate::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandPretreat::ReadFromXML_Content(element);
    const QDomElement e = element.firstChildElement(kElement);
    if (e.isNull())
        return;
    // The values are taken as written, without the corrections of setParm. A missing number reads
    // as 0, and a count of 0 is refused later by Apply2Matrix.
    m_xOldName = e.attribute(QStringLiteral("xOldName"));
    m_xNewStart = e.attribute(QStringLiteral("xNewStart")).toDouble();
    m_xNewInterp = e.attribute(QStringLiteral("xNewInterp")).toDouble();
    m_xNewEnd = e.attribute(QStringLiteral("xNewEnd")).toDouble();
    m_xNewPointNum = e.attribute(QStringLiteral("xNewPointNum")).toInt();
}

void NodeCommandPretreatInterpolate::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandPretreat::Save3XML_Content(writer);
    // The element and attribute names have to match the ones ReadFromXML_Content looks up.
    writer.writeStartElement(kElement);
    writer.writeAttribute(QStringLiteral("xOldName"), m_xOldName);
    writer.writeAttribute(QStringLiteral("xNewStart"), QString::number(m_xNewStart, 'g', 6));
    writer.writeAttribute(QStringLiteral("xNewInterp"), QString::number(m_xNewInterp, 'g', 6));
    writer.writeAttribute(QStringLiteral("xNewEnd"), QString::number(m_xNewEnd, 'g', 6));
    writer.writeAttribute(QStringLiteral("xNewPointNum"), QString::number(m_xNewPointNum));
    writer.writeEndElement();
}

int NodeCommandPretreatInterpolate::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                                 const VLT_VeltraneDLL_Control_Data& control)
{
    const RunTexts texts{tr("Start Interpolation to Matrix"), tr("End of Interpolation to Matrix"),
                         tr("Failed in Interpolation to Matrix"), tr("_Interpolated"), tr("Interpolate\n")};
    // These two exits return their own codes; failRun is used only once beginRun has accepted the
    // matrix.
    if (!matrix || !matrix->getMat())
        return -2;
    if (!beginRun(matrix, texts, control))
        return -3;

    const arma::Mat<double>& data = *matrix->getMat();
    // indexOf gives the first row with this title, or -1 when there is none. The row is also
    // checked against getX(), since the titles and the rows are held separately, and the column
    // count has to fit the int passed to LinearInterp.
    const int axisRow = matrix->getX_Title().indexOf(m_xOldName);
    // Fewer than two old points give nothing to interpolate between; a count
    // below 1 can only come from a file.
    if (axisRow < 0 || arma::uword(axisRow) >= matrix->getX()->n_rows || data.n_cols < 2 || m_xNewPointNum < 1
        || data.n_cols > arma::uword(INT_MAX))
        return failRun(matrix, texts);

    bool accepted = false;
    try {
        const arma::uword points = arma::uword(m_xNewPointNum);
        arma::Row<double> axis(points);
        // A single point is handled apart because the step below would divide by points - 1 = 0.
        if (points == 1) {
            axis[0] = m_xNewEnd;
        } else {
            // The step is derived from the stored end and count, so the axis spans exactly these:
            // 1100 to 1104 with 3 points gives 1100, 1102, 1104.
            const double step = (m_xNewEnd - m_xNewStart) / double(points - 1);
            for (arma::uword i = 0; i < points; ++i)
                axis[i] = m_xNewStart + double(i) * step;
            // Set directly, so that rounding in the multiplication cannot move the last point off
            // the stored end.
            axis[points - 1] = m_xNewEnd;
        }
        // A row of a column-major matrix is scattered in memory; the copy is contiguous, as the
        // pointer passed to LinearInterp requires.
        const arma::Row<double> oldAxis = matrix->getX()->row(arma::uword(axisRow));
        const int n = int(data.n_cols);

        // Samples are rows of a column-major matrix: each thread gathers a
        // few adjacent rows at a time into contiguous buffers, so every cache
        // line read or written serves all of them and no transposed copy of
        // the data is made. The samples are independent of each other.
        const arma::uword rows = data.n_rows;
        // Left uninitialised, because the blocks together write every cell unless one of them
        // fails, and then the result is dropped.
        arma::Mat<double> result(rows, points, arma::fill::none);
        bool usable = true;
        {
            constexpr arma::uword kRows = 8;
            // Rounded up so that a partial last block counts: 20 rows give 27 / 8 = 3 blocks, the
            // last with 20 - 16 = 4 rows.
            const long long blocks = static_cast<long long>((rows + kRows - 1) / kRows);
            // Buffers are made here, where running out of memory is caught.
            const int threads = VLT::openmpThreadCount();
            std::vector<arma::Mat<double>> ins(static_cast<size_t>(threads)), outs(static_cast<size_t>(threads));
            for (int t = 0; t < threads; ++t) {
                // One sample per column, so colptr(k) points to a contiguous series.
                ins[size_t(t)].set_size(data.n_cols, kRows);
                outs[size_t(t)].set_size(points, kRows);
            }
#pragma omp parallel num_threads(threads)
            {
                // OpenMP may start fewer threads than requested but not more, so the thread number
                // stays a valid index.
                arma::Mat<double>& in = ins[size_t(omp_get_thread_num())];
                arma::Mat<double>& out = outs[size_t(omp_get_thread_num())];
#pragma omp for schedule(static)
                // Blocks cover separate rows of the result, so the threads can write to it without
                // a lock.
                for (long long b = 0; b < blocks; ++b) {
                    const arma::uword r0 = static_cast<arma::uword>(b) * kRows;
                    const arma::uword count = std::min(kRows, rows - r0);
                    for (arma::uword j = 0; j < data.n_cols; ++j)
                        for (arma::uword k = 0; k < count; ++k)
                            in.at(j, k) = data.at(r0 + k, j);
                    // 1 is the code treated as success; the first sample with another code ends
                    // its block.
                    int code = 1;
                    for (arma::uword k = 0; k < count && code == 1; ++k) {
                        // An exception must not leave an OpenMP parallel region, so it is caught
                        // here and turned into a code; the outer catch could not receive it.
                        try {
                            code = VLT::nr3wrapper::LinearInterp(oldAxis.memptr(), in.colptr(k), n, axis.memptr(),
                                                                 out.colptr(k), int(points));
                        } catch (const std::exception&) {
                            // An axis the interpolation cannot search.
                            code = -1;
                        }
                    }
                    // An OpenMP loop cannot be left with break, so only this block is skipped and
                    // the others still run. Several threads may clear the flag at once, hence the
                    // atomic write.
                    if (code != 1) {
#pragma omp atomic write
                        usable = false;
                        continue;
                    }
                    for (arma::uword j = 0; j < points; ++j)
                        for (arma::uword k = 0; k < count; ++k)
                            result.at(r0 + k, j) = out.at(j, k);
                }
            }
        }
        if (!usable)
            result.reset();
        // Since beginRun the matrix has only been read here, so a failed interpolation has not
        // touched its values.
        if (usable) {
            QStringList colGUIDs;
            colGUIDs.reserve(int(points));
            for (arma::uword j = 0; j < points; ++j)
                colGUIDs << QUuid::createUuid().toString();
            const QString name = matrix->GetName();
            // value() gives an empty string instead of failing when the GUID list is shorter than
            // the titles, so the list still has one entry for the one fixed row.
            const QStringList axisGUID{matrix->getXrowGUIDs().value(axisRow)};
            accepted = matrix->resetData(name, result, matrix->getRowNames(), QVector<QStringList>(),
                                         matrix->getRowNamesTitles(), QVector<QString>(),
                                         matrix->getRowNamesGUIDs(), matrix->getColNamesGUIDs(),
                                         matrix->getRowGUIDs(), colGUIDs, matrix->getSampleClassTables(),
                                         *matrix->getY(), matrix->getY_Title(), matrix->getYcolGUIDs(), axis,
                                         QVector<QString>{m_xOldName}, axisGUID, matrix->GetParent(), true);
        }
    } catch (const std::exception&) {
        // An axis the interpolation cannot search, or a new axis too large to hold.
        accepted = false;
    }
    if (!accepted)
        return failRun(matrix, texts);
    // The end is reported and the run recorded only after resetData has accepted the new contents.
    reportEnd(matrix, texts);
    recordRun(matrix, texts);
    return 0;
}

} // namespace Interfaces
} // namespace VLT
