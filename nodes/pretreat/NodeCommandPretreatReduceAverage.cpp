/*
 * Replaces each run of consecutive rows or columns of a matrix by its mean. Apply2Matrix lays one
 * Groups partition over the chosen dimension, groupMeans averages by it, and picked thins the
 * names and GUIDs by the same partition, so labels and data keep matching lengths. The result goes
 * back to the matrix in a single resetData call. Direction and group size are node state: setParm
 * sets them together with the description, and fields() ties them to their XML names for reading
 * and writing.
 */
#include "pretreat/NodeCommandPretreatReduceAverage.h"

#include "core/NodeFactrory.h"
#include "io/XMLIO.h"
#include "matrix/NodeMatrix.h"
#include "prefs/NodeDefultValue.h"

#include <armadillo>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <vector>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PretreatReduceAverage");

// Static initialisation constructs this object, so the registration needs no call elsewhere in the
// file. The lambda builds a node without a parent, holding the default parameters.
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatReduceAverage},
                                        []() -> NodeBase* { return new NodeCommandPretreatReduceAverage(nullptr); });

// Consecutive groups of k among n items; the last one may be shorter.
struct Groups
{
    // The remainder test rounds up: 10 items in groups of 4 give 10 / 4 + 1 = 3 groups. k must not
    // be 0, because it divides here.
    Groups(arma::uword n, arma::uword k) : n(n), k(k), count(n / k + (n % k ? 1 : 0)) { }
    arma::uword first(arma::uword g) const { return g * k; }
    // Inclusive index of the group's last item, cut off at the end of the data: for n = 10, k = 4,
    // g = 2 it is min(10, 12) - 1 = 9. Needs g < count; with n = 0 the unsigned subtraction would
    // wrap.
    arma::uword last(arma::uword g) const { return std::min(n, (g + 1) * k) - 1; }
    // The middle item, the lower one of two.
    arma::uword representative(arma::uword g) const { return (first(g) + last(g)) / 2; }

    arma::uword n, k, count;
};

// Returns exactly one entry for each group. With 10 items in groups of 4 it takes items 1, 5 and
// 8. QStringList::value gives an empty string for an index past the end, so a list that is too
// short yields blank entries instead of a crash.
QStringList picked(const QStringList& list, const Groups& groups)
{
    QStringList out;
    out.reserve(int(groups.count));
    for (arma::uword g = 0; g < groups.count; ++g)
        out << list.value(int(groups.representative(g)));
    return out;
}

// Thins each list on its own; the number of lists and their order stay the same.
QVector<QStringList> picked(const QVector<QStringList>& lists, const Groups& groups)
{
    QVector<QStringList> out;
    for (const QStringList& list : lists)
        out << picked(list, groups);
    return out;
}

// Group means of the rows (byRows) or of the columns of m, each walking the
// data column by column.
arma::Mat<double> groupMeans(const arma::Mat<double>& m, const Groups& groups, bool byRows)
{
    // A fixed block that does not match the data (a damaged table) has no groups.
    if ((byRows ? m.n_rows : m.n_cols) != groups.n)
        throw std::length_error("fixed block does not match the data");
    // Armadillo's cols() takes inclusive bounds, which is what last() returns, and dimension 1
    // averages across each row, so a group collapses to one column.
    if (!byRows) {
        arma::Mat<double> out(m.n_rows, groups.count);
        for (arma::uword g = 0; g < groups.count; ++g)
            out.col(g) = arma::mean(m.cols(groups.first(g), groups.last(g)), 1);
        return out;
    }
    arma::Mat<double> out(groups.count, m.n_cols);
    // colptr of an empty matrix is a null reference in Armadillo.
    for (arma::uword j = 0; groups.count > 0 && j < m.n_cols; ++j) {
        const double* in = m.colptr(j);
        double* to = out.colptr(j);
        // The divisor is the real size of the group, not k: for 10 rows in groups of 4, rows 8 and
        // 9 are summed and divided by 2.
        for (arma::uword g = 0; g < groups.count; ++g) {
            double sum = 0.0;
            for (arma::uword i = groups.first(g); i <= groups.last(g); ++i)
                sum += in[i];
            to[g] = sum / double(groups.last(g) - groups.first(g) + 1);
        }
    }
    return out;
}
} // namespace

NodeCommandPretreatReduceAverage::NodeCommandPretreatReduceAverage(NodeBase* parent)
    : NodeCommandPretreat(tr("Reduce Average"), parent)
{
    m_nNodeType = NT_NodeCommandPretreatReduceAverage;
    const auto& defaults = NodeDefultValue::Instance()->getReduceAverage();
    // The record's field is an int: only its two directions become one.
    const int direction = defaults.getreduceRowColTypeDefaultPara();
    // Going through setParm also writes the description and raises a default factor below 2.
    setParm(direction == ReduceSample ? ReduceSample : ReduceVariable, defaults.getReduceFactorDefaultPara());
}

NodeCommandPretreatReduceAverage::~NodeCommandPretreatReduceAverage()
{
    // Emitted in this class's own destructor, while the object still has its full type for
    // directly connected slots.
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandPretreatReduceAverage::setParm(ReduceRowColType direction, int factor)
{
    // The reader refuses any other direction, so the writer never meets one.
    if (direction != ReduceVariable && direction != ReduceSample)
        return false;
    // Nothing is assigned before the direction has passed, so a refused call leaves the fields and
    // the description as they were. A factor of 1 would put every item in a group of its own,
    // hence the minimum of 2.
    m_reduceRowColType = int(direction);
    m_nReduceFactor = std::max(factor, 2);
    const QString text = m_reduceRowColType == ReduceSample ? tr("1  Reduce Sample\n2  Reduce Factor = %1\n")
                                                            : tr("1  Reduce Variable\n2  Reduce Factor = %1\n");
    SetDescription(text.arg(m_nReduceFactor));
    return true;
}

// The reader and both writers share this one list, so the names stay the same between them. These
// names are part of the saved format.
NodeCommandPretreatReduceAverage::ParmFields NodeCommandPretreatReduceAverage::fields()
{
    return {{"nReduceFactor", m_nReduceFactor}, {"ReduceRowColType", m_reduceRowColType}};
}

// The base makes the copy; the cast yields null if that is not this type, and then no parameters
// are set. Using setParm gives the copy a matching description as well.
NodeBase* NodeCommandPretreatReduceAverage::Clone() const
{
    NodeBase* copy = NodeCommandPretreat::Clone();
    if (auto* command = qobject_cast<NodeCommandPretreatReduceAverage*>(copy))
        command->setParm(ReduceRowColType(m_reduceRowColType), m_nReduceFactor);
    return copy;
}

// A source of another type passes on only what the base class copies.
void NodeCommandPretreatReduceAverage::CloneFrom(const NodeBase& other)
{
    NodeCommandPretreat::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandPretreatReduceAverage*>(&other))
        setParm(ReduceRowColType(command->m_reduceRowColType), command->m_nReduceFactor);
}

void NodeCommandPretreatReduceAverage::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandPretreat::ReadFromXML_Content(element);
    // The values land directly in the members without setParm's minimum, which is why Apply2Matrix
    // checks the group size again.
    readParms(element, kElement, fields());
    // The program writes only the two directions; any other value would run
    // one way and describe itself the other.
    if (m_reduceRowColType != ReduceVariable && m_reduceRowColType != ReduceSample)
        throw XMLIO::ReadMatrixFailed;
}

void NodeCommandPretreatReduceAverage::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandPretreat::Save2XML_Content(doc, element);
    saveParms(doc, element, kElement, fields());
}

// Stream counterpart of Save2XML_Content: base content first, then the same element name and
// fields.
void NodeCommandPretreatReduceAverage::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandPretreat::Save3XML_Content(writer);
    saveParms3(writer, kElement, fields());
}

// Returns 0 on success, -2 without a matrix or data, -3 when beginRun refuses, and otherwise what
// failRun returns. The response titles and the reuse flag are ignored.
int NodeCommandPretreatReduceAverage::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                                   const VLT_VeltraneDLL_Control_Data& control)
{
    const RunTexts texts{tr("Start ReduceAverage to Matrix"), tr("End of Reduce Average to Matrix"),
                         tr("Failed in Reduce Average to Matrix"), tr("_ReduceAverage"), tr("ReduceAverage\n")};
    if (!matrix || !matrix->getMat())
        return -2;
    if (!beginRun(matrix, texts, control))
        return -3;
    // Only a file can carry a group size below 1; there is no group to form.
    if (m_nReduceFactor < 1)
        return failRun(matrix, texts);

    const arma::Mat<double>& data = *matrix->getMat();
    const bool samples = m_reduceRowColType != ReduceVariable;
    bool accepted = false;
    try {
        // The same partition serves the data and the Y or X block. A block of another length makes
        // groupMeans throw before resetData is reached, so the matrix is not given a half-matched
        // result.
        const Groups groups(samples ? data.n_rows : data.n_cols, arma::uword(m_nReduceFactor));
        const arma::Mat<double> reduced = groupMeans(data, groups, samples);
        if (samples) {
            const arma::Mat<double>& y = *matrix->getY();
            // Y has one row per sample and is averaged along with them. Without columns it is
            // passed on as it is, since its row count need not match then.
            const arma::Mat<double> newY = y.n_cols > 0 ? groupMeans(y, groups, true) : y;
            accepted = matrix->resetData(matrix->GetName(), reduced, picked(matrix->getRowNames(), groups),
                                         matrix->getColNames(), matrix->getRowNamesTitles(),
                                         matrix->getColNamesTitles(), matrix->getRowNamesGUIDs(),
                                         matrix->getColNamesGUIDs(), picked(matrix->getRowGUIDs(), groups),
                                         matrix->getColGUIDs(), matrix->getSampleClassTables(), newY,
                                         matrix->getY_Title(), matrix->getYcolGUIDs(), *matrix->getX(),
                                         matrix->getX_Title(), matrix->getXrowGUIDs(), matrix->GetParent(), true);
        } else {
            const arma::Mat<double>& x = *matrix->getX();
            // X has one column per variable, so here the test for an empty block looks at the
            // rows.
            const arma::Mat<double> newX = x.n_rows > 0 ? groupMeans(x, groups, false) : x;
            accepted = matrix->resetData(matrix->GetName(), reduced, matrix->getRowNames(),
                                         picked(matrix->getColNames(), groups), matrix->getRowNamesTitles(),
                                         matrix->getColNamesTitles(), matrix->getRowNamesGUIDs(),
                                         matrix->getColNamesGUIDs(), matrix->getRowGUIDs(),
                                         picked(matrix->getColGUIDs(), groups), matrix->getSampleClassTables(),
                                         *matrix->getY(), matrix->getY_Title(), matrix->getYcolGUIDs(), newX,
                                         matrix->getX_Title(), matrix->getXrowGUIDs(), matrix->GetParent(), true);
        }
    } catch (const std::exception&) {
        // The length mismatch, Armadillo's errors and a failed allocation all derive from
        // std::exception, so they end as a failed run.
        accepted = false;
    }
    if (!accepted)
        return failRun(matrix, texts);
    // Reached only after resetData has accepted the new shape, so a failed run is not recorded as
    // done.
    reportEnd(matrix, texts);
    recordRun(matrix, texts);
    return 0;
}

} // namespace Interfaces
} // namespace VLT
