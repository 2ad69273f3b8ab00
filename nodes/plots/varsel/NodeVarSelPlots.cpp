/*
 * Gives each variable selection method its own plot node type, while the behaviour sits in one
 * shared base and an S-plot base that adds one more series. Every series is a text key plus a
 * pointer to a style record in the node's m_mapSavedProperty; the key is saved and copied, the
 * pointer is looked up again. bindSeries() does that lookup for all series in one pass through the
 * virtual bindKeys(), and has to run after any change to the keys or the map. The method classes
 * only set their type code, and a static initialiser at the end registers a creator for each of
 * them.
 */
#include "plots/varsel/NodeVarSelPlots.h"

#include "core/NodeFactrory.h"
#include "plots/results/ResultPlotState.h"

#include <QDomElement>

#include <functional>
#include <memory>

namespace VLT {
namespace Interfaces {

namespace {

// Requires T to have a constructor taking a name and a parent. The node starts with a placeholder
// name and no parent, so the caller of the creator receives it unowned.
template <typename T>
NodeBase* make()
{
    return new T(NodeFactrory::tr("Unknown"), nullptr);
}

// One row of the registration table at the end: the type code and the function that makes a node
// of that type.
struct Entry
{
    NodeBase::NodeType type;
    NodeFactrory::Creator creator;
};

// Writes a table row from a class and its type code. The compiler does not check that the two
// belong together: a wrong pairing builds and then creates a node of the wrong class for that
// type.
template <typename T>
Entry entry(NodeBase::NodeType type)
{
    return {type, &make<T>};
}

// A default-constructed QColor is invalid, so line() leaves the colour that LineProperty chose for
// itself, while line(Qt::black) overrides it with black.
std::unique_ptr<LineProperty> line(const QColor& color = QColor())
{
    auto p = std::make_unique<LineProperty>(true);
    if (color.isValid())
        p->m_lineColor = color;
    return p;
}

std::unique_ptr<DotProperty> dot(const QColor& fill)
{
    auto p = std::make_unique<DotProperty>(true);
    // Only the fill is set; the outline keeps the colour DotProperty gave it.
    p->m_symbolBrushColor = fill;
    return p;
}

std::unique_ptr<DotProperty> excludedDot()
{
    auto p = std::make_unique<DotProperty>(true);
    p->m_symbolShapeStyle = 9; // crossed out
    // Here the pen is coloured and the brush left alone, the reverse of dot().
    p->m_symbolPenColor = Qt::darkMagenta;
    return p;
}

// The record of kind T under the series key. The keys are fixed texts: a key
// that is empty, already bound by an earlier series or holding a record of
// another kind gives way to the series' own default key, under which a
// default record is entered when none of kind T is there.
template <typename T>
T* bindFixed(NodeMatrixSubSetPlot& plot, QStringList& taken, QString& key, const char* defaultKey,
             const std::function<std::unique_ptr<T>()>& makeDefault)
{
    // Three cases come out as null: a key already taken in this pass, a key missing from the map
    // (value() returns the nullptr default, which dynamic_cast passes on) and a record of another
    // kind. The caller can then treat them alike.
    auto held = [&](const QString& k) {
        return taken.contains(k) ? nullptr : dynamic_cast<T*>(plot.m_mapSavedProperty.value(k, nullptr));
    };
    // For example, if m_horizontalLineGUID and m_horizontalLine2GUID both hold "k" and a line
    // record is stored there, the first series binds to it. The second finds "k" taken, so its key
    // becomes "m_horizontalLine2GUID", and a black line is entered there if no line record exists
    // under that key.
    T* result = key.isEmpty() ? nullptr : held(key);
    if (!result) {
        // key is a reference to the node's own member, so the replacement lasts and is what the
        // next save writes.
        key = QString::fromLatin1(defaultKey);
        // The default key may well have a record already, for instance from an earlier binding of
        // this node; reusing it keeps the user's changes to the style.
        result = held(key);
    }
    if (!result) {
        std::unique_ptr<T> fresh = makeDefault();
        // The raw pointer has to be taken before the move, which leaves fresh empty. Ownership
        // goes to the plot; the node's series pointer only refers to the record.
        result = fresh.get();
        plot.savedPropertyInsert(key, std::move(fresh));
    }
    // Noted for found and new records alike, so that later series in the same pass cannot pick
    // this key through held().
    taken << key;
    return result;
}

// The element name is fixed, so all method classes keep these keys under the same name whatever
// their own class is. Only the keys are listed here, not the colours or symbols. The plot is taken
// by non-const reference because read() has to write into its members.
ResultPlotState baseState(NodeVarSelPlotBase& p)
{
    ResultPlotState s(QStringLiteral("NodeVarSelPlotBase"));
    s.guid("m_basicResultLineGUID", p.m_basicResultLineGUID)
        .guid("m_horizontalLineGUID", p.m_horizontalLineGUID)
        .guid("m_horizontalLine2GUID", p.m_horizontalLine2GUID)
        .guid("m_choosedMarkGUID", p.m_choosedMarkGUID)
        .guid("m_forceIncludeMarkGUID", p.m_forceIncludeMarkGUID)
        .guid("m_forceExcludeMarkGUID", p.m_forceExcludeMarkGUID)
        .guid("m_noiseGUID", p.m_noiseGUID);
    return s;
}

// The S-plot's own element, named after its class, beside the base's.
ResultPlotState sPlotState(const QString& element, QString& allVarBasicLineGUID)
{
    // The element name comes from the caller, since it differs between the S-plot classes.
    ResultPlotState s(element);
    s.guid("m_allVarBasicLineGUID", allVarBasicLineGUID);
    return s;
}

} // namespace

// ---------------------------------------------------------------- base

NodeVarSelPlotBase::NodeVarSelPlotBase(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent)
{
    bIsAlgorithmPlot = true;
    bIsKeepRibbonPageEnabled = true;
    setPlotCurveType(PlotStick);
    // Comes before bindSeries(), so the style records of the series are entered after the base has
    // set up its own properties.
    initInnateProperty();
    // Each series starts its colour and symbol sequence afresh.
    bindSeries();
}

NodeVarSelPlotBase::~NodeVarSelPlotBase()
{
    // By now the derived parts are already destroyed, so a receiver called directly sees a
    // NodeVarSelPlotBase and can no longer cast to the method's class.
    EmitSignal_aboutToBeDeleted();
}

// Rebuilds every series pointer with an empty taken list, so keys bound in an earlier pass do not
// count as taken. Calling it again is harmless to valid keys: they find their existing records.
// Because bindKeys() is virtual, a call on a finished S-plot also covers its extra series.
void NodeVarSelPlotBase::bindSeries()
{
    QStringList taken;
    bindKeys(taken);
}

// The order decides who keeps a key that two series share: the earlier one does, and the later one
// falls back to its default. The list belongs to the caller so that an override can go on with it
// after these seven.
void NodeVarSelPlotBase::bindKeys(QStringList& taken)
{
    // No colour is given, so this line keeps the one LineProperty picks, unlike the other lines
    // below.
    m_basicResultLineProperty = bindFixed<LineProperty>(*this, taken, m_basicResultLineGUID, "m_basicResultLineGUID",
                                                        [] { return line(); });
    m_horizontalLineProperty = bindFixed<LineProperty>(*this, taken, m_horizontalLineGUID, "m_horizontalLineGUID",
                                                       [] { return line(Qt::black); });
    m_horizontalLine2Property = bindFixed<LineProperty>(*this, taken, m_horizontalLine2GUID, "m_horizontalLine2GUID",
                                                        [] { return line(Qt::black); });
    m_choosedMarkProperty = bindFixed<DotProperty>(*this, taken, m_choosedMarkGUID, "m_choosedMarkGUID",
                                                   [] { return dot(Qt::red); });
    m_forceIncludeMarkProperty = bindFixed<DotProperty>(*this, taken, m_forceIncludeMarkGUID, "m_forceIncludeMarkGUID",
                                                        [] { return dot(Qt::yellow); });
    // The only mark that differs by shape as well as colour, so excluded variables do not depend
    // on colour alone to stand out.
    m_forceExcludeMarkProperty = bindFixed<DotProperty>(*this, taken, m_forceExcludeMarkGUID, "m_forceExcludeMarkGUID",
                                                        [] { return excludedDot(); });
    m_noiseProperty = bindFixed<LineProperty>(*this, taken, m_noiseGUID, "m_noiseGUID", [] { return line(Qt::red); });
}

// Serves the S-plots too. The base part is copied first, then the keys, and the pointers are
// looked up last; the pointers themselves are never copied, since they would lead into the
// source's records.
void NodeVarSelPlotBase::CloneFrom(const NodeBase& other)
{
    if (&other == this)
        return;
    NodeMatrixSubSetPlot::CloneFrom(other);
    if (const auto* o = qobject_cast<const NodeVarSelPlotBase*>(&other)) {
        // The copy refers to the same command as the source; the command itself is not duplicated.
        m_pNodeCommandVarSel = o->m_pNodeCommandVarSel;
        m_basicResultLineGUID = o->m_basicResultLineGUID;
        m_horizontalLineGUID = o->m_horizontalLineGUID;
        m_horizontalLine2GUID = o->m_horizontalLine2GUID;
        m_choosedMarkGUID = o->m_choosedMarkGUID;
        m_forceIncludeMarkGUID = o->m_forceIncludeMarkGUID;
        m_forceExcludeMarkGUID = o->m_forceExcludeMarkGUID;
        m_noiseGUID = o->m_noiseGUID;
        // The S-plot's extra key is copied here because the bindSeries() below already binds it.
        // Both sides have to be S-plots: an S-plot cloned from another kind of plot keeps its own
        // key, and binding enters a default blue dot if no dot record is found under it.
        if (auto* s = qobject_cast<NodeVarSelSPlotBase*>(this))
            if (const auto* os = qobject_cast<const NodeVarSelSPlotBase*>(o))
                s->m_allVarBasicLineGUID = os->m_allVarBasicLineGUID;
    }
    // The copied records sit in this node's own map: bind to them, not to the source's.
    bindSeries();
}

// The keys have to be loaded before binding, otherwise the series would be tied to the records of
// the old keys. A key that leads to no fitting record is replaced by the default one during
// binding, so a damaged or older document still gives usable series.
void NodeVarSelPlotBase::ReadFromXML_Content(QDomElement& element)
{
    NodeMatrixSubSetPlot::ReadFromXML_Content(element);
    baseState(*this).read(element);
    bindSeries();
}

void NodeVarSelPlotBase::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    // The base writes its content first and the series keys follow, the same sequence in which
    // reading takes them.
    NodeMatrixSubSetPlot::Save2XML_Content(doc, element);
    baseState(*this).save(doc, element);
}

void NodeVarSelPlotBase::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeMatrixSubSetPlot::Save3XML_Content(writer);
    // Uses the same key list as the DOM form, so a key added to baseState() reaches both writers
    // and the reader at once.
    baseState(*this).save3(writer);
}

// ---------------------------------------------------------------- S-plot

NodeVarSelSPlotBase::NodeVarSelSPlotBase(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    // Needed although the base constructor has bound already: during that constructor the virtual
    // call reaches only the base's bindKeys(), so the extra series would still be null. This
    // second pass finds the first seven records in place and adds the eighth.
    bindSeries();
}

NodeVarSelSPlotBase::~NodeVarSelSPlotBase() = default;

void NodeVarSelSPlotBase::bindKeys(QStringList& taken)
{
    // The shared series bind first, so they win if the extra key repeats one of theirs.
    NodeVarSelPlotBase::bindKeys(taken);
    m_allVarBasicLineProperty = bindFixed<DotProperty>(*this, taken, m_allVarBasicLineGUID, "m_allVarBasicLineGUID",
                                                       [] { return dot(Qt::blue); });
}

// Strips the namespaces from the class name: in "VLT::Interfaces::NodeVarSelPlot_Splot_OPLS" the
// last colon is at index 16, so the text from index 17 is returned. A name without a colon gives
// -1 + 1 = 0 and comes back whole. The result is part of the saved format, so renaming an S-plot
// class changes the element under which its key is written and looked for.
QString NodeVarSelSPlotBase::elementName() const
{
    const QString qualified = QString::fromLatin1(metaObject()->className());
    return qualified.mid(qualified.lastIndexOf(QLatin1Char(':')) + 1);
}

void NodeVarSelSPlotBase::ReadFromXML_Content(QDomElement& element)
{
    // Calls the grandparent and repeats the base's key reading on purpose. NodeVarSelPlotBase's
    // version would end in the virtual bindSeries() before the extra key is loaded, binding that
    // series to its old key and perhaps entering a default record that is not wanted.
    NodeMatrixSubSetPlot::ReadFromXML_Content(element);
    baseState(*this).read(element);
    sPlotState(elementName(), m_allVarBasicLineGUID).read(element);
    bindSeries();
}

void NodeVarSelSPlotBase::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    // Saving binds nothing, so the parent's version can be used whole, unlike in reading.
    NodeVarSelPlotBase::Save2XML_Content(doc, element);
    sPlotState(elementName(), m_allVarBasicLineGUID).save(doc, element);
}

void NodeVarSelSPlotBase::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeVarSelPlotBase::Save3XML_Content(writer);
    // elementName() is asked again on each save and read, so the three methods cannot disagree
    // about the element.
    sPlotState(elementName(), m_allVarBasicLineGUID).save3(writer);
}

// ---------------------------------------------------------------- per method

NodeVarSelPlot_UVE_OPLS::NodeVarSelPlot_UVE_OPLS(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    // Set once the base constructor has finished, so code run from there cannot rely on the final
    // type. The value has to agree with this class's row in the table at the end; the same holds
    // for each class below.
    m_nNodeType = NT_NodeVarSelPlot_UVE_OPLS;
}

// Nothing to release here: the style records belong to the plot, and the base destructor announces
// the deletion.
NodeVarSelPlot_UVE_OPLS::~NodeVarSelPlot_UVE_OPLS() = default;

NodeVarSelPlot_UVE_OPLSDA::NodeVarSelPlot_UVE_OPLSDA(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_UVE_OPLSDA;
}

NodeVarSelPlot_UVE_OPLSDA::~NodeVarSelPlot_UVE_OPLSDA() = default;

NodeVarSelPlot_UVE_PCR::NodeVarSelPlot_UVE_PCR(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_UVE_PCR;
}

NodeVarSelPlot_UVE_PCR::~NodeVarSelPlot_UVE_PCR() = default;

NodeVarSelPlot_UVE_PLS::NodeVarSelPlot_UVE_PLS(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_UVE_PLS;
}

NodeVarSelPlot_UVE_PLS::~NodeVarSelPlot_UVE_PLS() = default;

NodeVarSelPlot_UVE_PLSDA::NodeVarSelPlot_UVE_PLSDA(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_UVE_PLSDA;
}

NodeVarSelPlot_UVE_PLSDA::~NodeVarSelPlot_UVE_PLSDA() = default;

NodeVarSelPlot_VIP_OPLS::NodeVarSelPlot_VIP_OPLS(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_VIP_OPLS;
}

NodeVarSelPlot_VIP_OPLS::~NodeVarSelPlot_VIP_OPLS() = default;

NodeVarSelPlot_VIP_OPLSDA::NodeVarSelPlot_VIP_OPLSDA(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_VIP_OPLSDA;
}

NodeVarSelPlot_VIP_OPLSDA::~NodeVarSelPlot_VIP_OPLSDA() = default;

NodeVarSelPlot_VIP_PCR::NodeVarSelPlot_VIP_PCR(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_VIP_PCR;
}

NodeVarSelPlot_VIP_PCR::~NodeVarSelPlot_VIP_PCR() = default;

NodeVarSelPlot_VIP_PLS::NodeVarSelPlot_VIP_PLS(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_VIP_PLS;
}

NodeVarSelPlot_VIP_PLS::~NodeVarSelPlot_VIP_PLS() = default;

NodeVarSelPlot_VIP_PLSDA::NodeVarSelPlot_VIP_PLSDA(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_VIP_PLSDA;
}

NodeVarSelPlot_VIP_PLSDA::~NodeVarSelPlot_VIP_PLSDA() = default;

NodeVarSelPlot_SR_OPLS::NodeVarSelPlot_SR_OPLS(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_SR_OPLS;
}

NodeVarSelPlot_SR_OPLS::~NodeVarSelPlot_SR_OPLS() = default;

NodeVarSelPlot_SR_OPLSDA::NodeVarSelPlot_SR_OPLSDA(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_SR_OPLSDA;
}

NodeVarSelPlot_SR_OPLSDA::~NodeVarSelPlot_SR_OPLSDA() = default;

NodeVarSelPlot_SR_PLS::NodeVarSelPlot_SR_PLS(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_SR_PLS;
}

NodeVarSelPlot_SR_PLS::~NodeVarSelPlot_SR_PLS() = default;

NodeVarSelPlot_SR_PLSDA::NodeVarSelPlot_SR_PLSDA(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_SR_PLSDA;
}

NodeVarSelPlot_SR_PLSDA::~NodeVarSelPlot_SR_PLSDA() = default;

NodeVarSelPlot_MCUVE_OPLS::NodeVarSelPlot_MCUVE_OPLS(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_MCUVE_OPLS;
}

NodeVarSelPlot_MCUVE_OPLS::~NodeVarSelPlot_MCUVE_OPLS() = default;

NodeVarSelPlot_MCUVE_OPLSDA::NodeVarSelPlot_MCUVE_OPLSDA(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_MCUVE_OPLSDA;
}

NodeVarSelPlot_MCUVE_OPLSDA::~NodeVarSelPlot_MCUVE_OPLSDA() = default;

NodeVarSelPlot_MCUVE_PCR::NodeVarSelPlot_MCUVE_PCR(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_MCUVE_PCR;
}

NodeVarSelPlot_MCUVE_PCR::~NodeVarSelPlot_MCUVE_PCR() = default;

NodeVarSelPlot_MCUVE_PLS::NodeVarSelPlot_MCUVE_PLS(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_MCUVE_PLS;
}

NodeVarSelPlot_MCUVE_PLS::~NodeVarSelPlot_MCUVE_PLS() = default;

NodeVarSelPlot_MCUVE_PLSDA::NodeVarSelPlot_MCUVE_PLSDA(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_MCUVE_PLSDA;
}

NodeVarSelPlot_MCUVE_PLSDA::~NodeVarSelPlot_MCUVE_PLSDA() = default;

NodeVarSelPlot_FisherCoefficient::NodeVarSelPlot_FisherCoefficient(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_FisherCoefficient;
}

NodeVarSelPlot_FisherCoefficient::~NodeVarSelPlot_FisherCoefficient() = default;

NodeVarSelPlot_MIA_SVC::NodeVarSelPlot_MIA_SVC(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_MIA_SVC;
}

NodeVarSelPlot_MIA_SVC::~NodeVarSelPlot_MIA_SVC() = default;

NodeVarSelPlot_MIA_SVR::NodeVarSelPlot_MIA_SVR(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_MIA_SVR;
}

NodeVarSelPlot_MIA_SVR::~NodeVarSelPlot_MIA_SVR() = default;

NodeVarSelPlot_MWPLS::NodeVarSelPlot_MWPLS(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_MWPLS;
}

NodeVarSelPlot_MWPLS::~NodeVarSelPlot_MWPLS() = default;

NodeVarSelPlot_RandomFrogPLS::NodeVarSelPlot_RandomFrogPLS(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_RandomFrogPLS;
}

NodeVarSelPlot_RandomFrogPLS::~NodeVarSelPlot_RandomFrogPLS() = default;

NodeVarSelPlot_RandomFrogPLSDA::NodeVarSelPlot_RandomFrogPLSDA(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_RandomFrogPLSDA;
}

NodeVarSelPlot_RandomFrogPLSDA::~NodeVarSelPlot_RandomFrogPLSDA() = default;

// Derives from the S-plot base, so it has the extra all-variable series and saves that key under
// "NodeVarSelPlot_Splot_OPLS".
NodeVarSelPlot_Splot_OPLS::NodeVarSelPlot_Splot_OPLS(const QString& name, NodeBase* parent) : NodeVarSelSPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_Splot_OPLS;
}

NodeVarSelPlot_Splot_OPLS::~NodeVarSelPlot_Splot_OPLS() = default;

// Its extra key goes under "NodeVarSelPlot_Splot_OPLSDA", so the element written by one S-plot
// class is not the one the other looks for.
NodeVarSelPlot_Splot_OPLSDA::NodeVarSelPlot_Splot_OPLSDA(const QString& name, NodeBase* parent) : NodeVarSelSPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_Splot_OPLSDA;
}

NodeVarSelPlot_Splot_OPLSDA::~NodeVarSelPlot_Splot_OPLSDA() = default;

// Back to the plain base: this class and the ones after it have the seven shared series and no
// element of their own.
NodeVarSelPlot_UnweightedW::NodeVarSelPlot_UnweightedW(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_UnweightedW;
}

NodeVarSelPlot_UnweightedW::~NodeVarSelPlot_UnweightedW() = default;

NodeVarSelPlot_WeightedW::NodeVarSelPlot_WeightedW(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_WeightedW;
}

NodeVarSelPlot_WeightedW::~NodeVarSelPlot_WeightedW() = default;

NodeVarSelPlot_CarsPLS::NodeVarSelPlot_CarsPLS(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_CarsPLS;
}

NodeVarSelPlot_CarsPLS::~NodeVarSelPlot_CarsPLS() = default;

NodeVarSelPlot_StepMLR::NodeVarSelPlot_StepMLR(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_StepMLR;
}

NodeVarSelPlot_StepMLR::~NodeVarSelPlot_StepMLR() = default;

// A type of its own, separate from NodeVarSelPlot_UVE_PLS; the two share only the base.
NodeVarSelPlot_UVE_PLS2::NodeVarSelPlot_UVE_PLS2(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_UVE_PLS2;
}

NodeVarSelPlot_UVE_PLS2::~NodeVarSelPlot_UVE_PLS2() = default;

NodeVarSelPlot_UVE_PLS2DA::NodeVarSelPlot_UVE_PLS2DA(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_UVE_PLS2DA;
}

NodeVarSelPlot_UVE_PLS2DA::~NodeVarSelPlot_UVE_PLS2DA() = default;

NodeVarSelPlot_MWPLS2::NodeVarSelPlot_MWPLS2(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_MWPLS2;
}

NodeVarSelPlot_MWPLS2::~NodeVarSelPlot_MWPLS2() = default;

NodeVarSelPlot_MWOPLS::NodeVarSelPlot_MWOPLS(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_MWOPLS;
}

NodeVarSelPlot_MWOPLS::~NodeVarSelPlot_MWOPLS() = default;

NodeVarSelPlot_MWPLSDA::NodeVarSelPlot_MWPLSDA(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_MWPLSDA;
}

NodeVarSelPlot_MWPLSDA::~NodeVarSelPlot_MWPLSDA() = default;

NodeVarSelPlot_MWPLS2DA::NodeVarSelPlot_MWPLS2DA(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_MWPLS2DA;
}

NodeVarSelPlot_MWPLS2DA::~NodeVarSelPlot_MWPLS2DA() = default;

NodeVarSelPlot_MWPCR::NodeVarSelPlot_MWPCR(const QString& name, NodeBase* parent) : NodeVarSelPlotBase(name, parent)
{
    m_nNodeType = NT_NodeVarSelPlot_MWPCR;
}

NodeVarSelPlot_MWPCR::~NodeVarSelPlot_MWPCR() = default;

namespace {

// The lambda is called on the spot, so the registration happens during static initialisation. The
// variable exists only to trigger it.
const bool registered = [] {
    // A new method class needs a row here as well as its constructor, or the factory gets no
    // creator for it from this table. The two base classes have no row, since they are not meant
    // to be made by type. The array takes its length from the rows, so no count has to be kept.
    const Entry table[] = {
        entry<NodeVarSelPlot_UVE_OPLS>(NodeBase::NT_NodeVarSelPlot_UVE_OPLS),
        entry<NodeVarSelPlot_UVE_OPLSDA>(NodeBase::NT_NodeVarSelPlot_UVE_OPLSDA),
        entry<NodeVarSelPlot_UVE_PCR>(NodeBase::NT_NodeVarSelPlot_UVE_PCR),
        entry<NodeVarSelPlot_UVE_PLS>(NodeBase::NT_NodeVarSelPlot_UVE_PLS),
        entry<NodeVarSelPlot_UVE_PLSDA>(NodeBase::NT_NodeVarSelPlot_UVE_PLSDA),
        entry<NodeVarSelPlot_VIP_OPLS>(NodeBase::NT_NodeVarSelPlot_VIP_OPLS),
        entry<NodeVarSelPlot_VIP_OPLSDA>(NodeBase::NT_NodeVarSelPlot_VIP_OPLSDA),
        entry<NodeVarSelPlot_VIP_PCR>(NodeBase::NT_NodeVarSelPlot_VIP_PCR),
        entry<NodeVarSelPlot_VIP_PLS>(NodeBase::NT_NodeVarSelPlot_VIP_PLS),
        entry<NodeVarSelPlot_VIP_PLSDA>(NodeBase::NT_NodeVarSelPlot_VIP_PLSDA),
        entry<NodeVarSelPlot_SR_OPLS>(NodeBase::NT_NodeVarSelPlot_SR_OPLS),
        entry<NodeVarSelPlot_SR_OPLSDA>(NodeBase::NT_NodeVarSelPlot_SR_OPLSDA),
        entry<NodeVarSelPlot_SR_PLS>(NodeBase::NT_NodeVarSelPlot_SR_PLS),
        entry<NodeVarSelPlot_SR_PLSDA>(NodeBase::NT_NodeVarSelPlot_SR_PLSDA),
        entry<NodeVarSelPlot_MCUVE_OPLS>(NodeBase::NT_NodeVarSelPlot_MCUVE_OPLS),
        entry<NodeVarSelPlot_MCUVE_OPLSDA>(NodeBase::NT_NodeVarSelPlot_MCUVE_OPLSDA),
        entry<NodeVarSelPlot_MCUVE_PCR>(NodeBase::NT_NodeVarSelPlot_MCUVE_PCR),
        entry<NodeVarSelPlot_MCUVE_PLS>(NodeBase::NT_NodeVarSelPlot_MCUVE_PLS),
        entry<NodeVarSelPlot_MCUVE_PLSDA>(NodeBase::NT_NodeVarSelPlot_MCUVE_PLSDA),
        entry<NodeVarSelPlot_FisherCoefficient>(NodeBase::NT_NodeVarSelPlot_FisherCoefficient),
        entry<NodeVarSelPlot_MIA_SVC>(NodeBase::NT_NodeVarSelPlot_MIA_SVC),
        entry<NodeVarSelPlot_MIA_SVR>(NodeBase::NT_NodeVarSelPlot_MIA_SVR),
        entry<NodeVarSelPlot_MWPLS>(NodeBase::NT_NodeVarSelPlot_MWPLS),
        entry<NodeVarSelPlot_RandomFrogPLS>(NodeBase::NT_NodeVarSelPlot_RandomFrogPLS),
        entry<NodeVarSelPlot_RandomFrogPLSDA>(NodeBase::NT_NodeVarSelPlot_RandomFrogPLSDA),
        entry<NodeVarSelPlot_Splot_OPLS>(NodeBase::NT_NodeVarSelPlot_Splot_OPLS),
        entry<NodeVarSelPlot_Splot_OPLSDA>(NodeBase::NT_NodeVarSelPlot_Splot_OPLSDA),
        entry<NodeVarSelPlot_UnweightedW>(NodeBase::NT_NodeVarSelPlot_UnweightedW),
        entry<NodeVarSelPlot_WeightedW>(NodeBase::NT_NodeVarSelPlot_WeightedW),
        entry<NodeVarSelPlot_CarsPLS>(NodeBase::NT_NodeVarSelPlot_CarsPLS),
        entry<NodeVarSelPlot_StepMLR>(NodeBase::NT_NodeVarSelPlot_StepMLR),
        entry<NodeVarSelPlot_UVE_PLS2>(NodeBase::NT_NodeVarSelPlot_UVE_PLS2),
        entry<NodeVarSelPlot_UVE_PLS2DA>(NodeBase::NT_NodeVarSelPlot_UVE_PLS2DA),
        entry<NodeVarSelPlot_MWPLS2>(NodeBase::NT_NodeVarSelPlot_MWPLS2),
        entry<NodeVarSelPlot_MWOPLS>(NodeBase::NT_NodeVarSelPlot_MWOPLS),
        entry<NodeVarSelPlot_MWPLSDA>(NodeBase::NT_NodeVarSelPlot_MWPLSDA),
        entry<NodeVarSelPlot_MWPLS2DA>(NodeBase::NT_NodeVarSelPlot_MWPLS2DA),
        entry<NodeVarSelPlot_MWPCR>(NodeBase::NT_NodeVarSelPlot_MWPCR),
    };
    for (const Entry& e : table)
        NodeFactrory::registerCreator(NodeFactrory::Table::Node, e.type, e.creator);
    // Any value would do; the initialiser just needs something to return.
    return true;
}();

} // namespace

} // namespace Interfaces
} // namespace VLT
