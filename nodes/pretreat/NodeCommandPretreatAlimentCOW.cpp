/*
 * Warps the rows of a matrix onto one of its own rows with the correlation optimised warping of
 * the algorithms library. The parameters start from the shared default values, can be replaced by
 * setParm, a clone or a file, and are checked when the command is applied, not when they are
 * stored. Apply2Matrix passes the check and the warping to runFrame as one function and keeps the
 * algorithm's code aside, since runFrame reduces failures to -1.
 */
#include "pretreat/NodeCommandPretreatAliment.h"

#include "core/NodeFactrory.h"
#include "io/XMLIO.h"
#include "matrix/NodeMatrix.h"
#include "prefs/NodeDefultValue.h"
#include "pretreat/Alignment.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
// Both writers and the reader use these two names. If one side changed, saved parameters would no
// longer be found.
const QString kElement = QStringLiteral("PretreatAlimentCOW");
const QString kOptions = QStringLiteral("vOptions");

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatAlimentCOW},
                                        []() -> NodeBase* { return new NodeCommandPretreatAlimentCOW(nullptr); });
} // namespace

NodeCommandPretreatAlimentCOW::NodeCommandPretreatAlimentCOW(NodeBase* parent)
    : NodeCommandPretreatAliment(parent)
{
    setNameAndTag(tr("COW (Correlation Optimized Warping)"));
    m_nNodeType = NT_NodeCommandPretreatAlimentCOW;
    // Read once, at construction. A later change of the defaults does not reach commands that
    // already exist.
    const auto& defaults = NodeDefultValue::Instance()->getCOWAliment();
    setParm(defaults.getStandardIndexDefaultPara(), defaults.getSegDefaultPara(), defaults.getSlackDefaultPara(),
            defaultOptions());
}

NodeCommandPretreatAlimentCOW::~NodeCommandPretreatAlimentCOW()
{
    EmitSignal_aboutToBeDeleted();
}

arma::Col<unsigned int> NodeCommandPretreatAlimentCOW::defaultOptions()
{
    // Its length is also the length to which Apply2Matrix completes a shorter vector, so a new
    // value here changes how such commands run.
    return arma::Col<unsigned int>{0u, 1u, 0u, 0u, 0u};
}

bool NodeCommandPretreatAlimentCOW::setParm(int standardIndex, int segment, int slack,
                                            arma::Col<unsigned int> options)
{
    m_nStandardIndex = standardIndex;
    m_nSeg = segment;
    m_nSlack = slack;
    m_vOptions = std::move(options);
    // Rebuilt on each call, so the summary follows the parameters. recordRun appends it to the
    // history line. Each label is followed directly by its value: index 4 gives "1 Standard
    // Index4".
    SetDescription(tr("%1 Standard Index").arg(1) + QString::number(m_nStandardIndex) + QLatin1Char('\n')
                   + tr("%1 nSeg").arg(2) + QString::number(m_nSeg) + QLatin1Char('\n') + tr("%1 nSlack").arg(3)
                   + QString::number(m_nSlack) + QLatin1Char('\n'));
    return true;
}

NodeBase* NodeCommandPretreatAlimentCOW::Clone() const
{
    NodeBase* copy = NodeCommandPretreatAliment::Clone();
    // The cast gives null for a null copy or another type, and the copy is then returned without
    // these parameters.
    if (auto* command = qobject_cast<NodeCommandPretreatAlimentCOW*>(copy))
        command->setParm(m_nStandardIndex, m_nSeg, m_nSlack, m_vOptions);
    return copy;
}

void NodeCommandPretreatAlimentCOW::CloneFrom(const NodeBase& other)
{
    NodeCommandPretreatAliment::CloneFrom(other);
    // From a command of another type just the base part is taken, and the parameters here stay as
    // they are.
    if (const auto* command = qobject_cast<const NodeCommandPretreatAlimentCOW*>(&other))
        setParm(command->m_nStandardIndex, command->m_nSeg, command->m_nSlack, command->m_vOptions);
}

void NodeCommandPretreatAlimentCOW::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandPretreatAliment::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    e.setAttribute(QStringLiteral("StandardIndex"), m_nStandardIndex);
    e.setAttribute(QStringLiteral("Seg"), m_nSeg);
    e.setAttribute(QStringLiteral("Slack"), m_nSlack);
    element.appendChild(e);
    // Written after e was appended, which works because a QDomElement is a handle to a shared
    // node. The options are widened to uword here and narrowed again on reading.
    XMLIO::Save2XML_Mat<arma::uword>(doc, e, arma::conv_to<arma::Mat<arma::uword>>::from(m_vOptions), kOptions);
}

void NodeCommandPretreatAlimentCOW::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandPretreatAliment::ReadFromXML_Content(element);
    const QDomElement e = element.firstChildElement(kElement);
    // Without the element the values set at construction stay in force.
    if (e.isNull())
        return;
    // Missing or malformed attributes become 0. A missing Seg thus loads without complaint and is
    // refused in Apply2Matrix, where a segment must be at least 2.
    m_nStandardIndex = e.attribute(QStringLiteral("StandardIndex")).toInt();
    m_nSeg = e.attribute(QStringLiteral("Seg")).toInt();
    m_nSlack = e.attribute(QStringLiteral("Slack")).toInt();
    arma::Mat<arma::uword> options;
    XMLIO::ReadXML_Mat<arma::uword>(e, options, kOptions);
    // Flattens whatever shape was read into one column. The fields are set without setParm, so the
    // description is not rebuilt here.
    m_vOptions = arma::conv_to<arma::Col<unsigned int>>::from(arma::vectorise(options));
}

void NodeCommandPretreatAlimentCOW::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandPretreatAliment::Save3XML_Content(writer);
    writer.writeStartElement(kElement);
    // Attributes must come before the matrix, because the writer closes the start tag once a child
    // element begins.
    writer.writeAttribute(QStringLiteral("StandardIndex"), QString::number(m_nStandardIndex));
    writer.writeAttribute(QStringLiteral("Seg"), QString::number(m_nSeg));
    writer.writeAttribute(QStringLiteral("Slack"), QString::number(m_nSlack));
    XMLIO::Save3XML_Mat<arma::uword>(writer, arma::conv_to<arma::Mat<arma::uword>>::from(m_vOptions), kOptions);
    writer.writeEndElement();
}

// The titles and the reuse flag are ignored: nothing is fitted here, so the stored parameters are
// used on each run.
int NodeCommandPretreatAlimentCOW::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                                const VLT_VeltraneDLL_Control_Data& control)
{
    const RunTexts texts{tr("Start Alignment (using COW) to Matrix"), tr("End of Alignment (using COW) to Matrix"),
                         tr("Failed of Alignment (using COW) to Matrix"), tr("_Aliment(COW)"),
                         tr("AlimentCOW\n")};
    // The function below writes to this local by reference. That works because runFrame calls it
    // before returning and does not keep it.
    int refused = 0;
    const int result = runFrame(
        matrix, texts,
        [this, &refused](const arma::Mat<double>& x, arma::Mat<double>& out) {
            // The index is zero-based: with 10 rows 0 to 9 pass and 10 is refused. The sign is
            // tested before the cast, which would turn -1 into a huge number. These refusals leave
            // refused at 0, so the caller gets runFrame's own code.
            if (x.n_rows == 0 || x.n_cols == 0 || m_nStandardIndex < 0 || arma::uword(m_nStandardIndex) >= x.n_rows)
                return int(VLT::Failed);
            // Values from a file are stored unchecked: a segment below 2 points
            // or a negative slack cannot warp.
            if (m_nSeg < 2 || m_nSlack < 0)
                return int(VLT::Failed);
            // A short options vector is completed from the defaults.
            arma::Col<unsigned int> options = defaultOptions();
            // A stored {1} becomes {1, 1, 0, 0, 0}: the first value is replaced and the rest come
            // from the defaults.
            for (arma::uword i = 0; i < m_vOptions.n_elem && i < options.n_elem; ++i)
                options[i] = m_vOptions[i];
            // The loop copied no more than the default length, so a longer vector is taken whole
            // here.
            if (m_vOptions.n_elem > options.n_elem)
                options = m_vOptions;
            const arma::Row<double> reference = x.row(arma::uword(m_nStandardIndex));
            refused = VLT::CDataPretreat::Aligns_COW(reference, x, out, m_nSeg, m_nSlack, options);
            return refused;
        },
        control);
    // If Aligns_COW returns 3, runFrame gives -1 and the caller gets 3. If it throws, refused is
    // still 0 and -1 stays. A stopped run keeps its -3.
    return result == -1 && refused != 0 ? refused : result;
}

} // namespace Interfaces
} // namespace VLT
