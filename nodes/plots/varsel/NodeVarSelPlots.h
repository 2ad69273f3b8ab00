/*
 * Declares the nodes that hold the look of the charts under a variable-selection command: a base
 * with seven styled series, an S-plot base with an eighth, and one thin class per command type.
 * Each series is a pair of members, a GUID string that serves as a key into the property map and a
 * raw pointer to the record found there, and bindSeries with the virtual bindKeys brings the two
 * into step. The concrete classes declare no reading, saving or copying, so these run through the
 * two bases. What each adds is a pointer typed to its own command beside the general inherited
 * one.
 */
#pragma once
// The plot node under a variable-selection command: no result data of its
// own, only the styling of the series its window draws, under fixed keys, and
// a guarded reference to its command, set by the window that opens it.

#include "core/VeltraneQTNodes_global.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "varsel/NodeCommandVarSel.h"
#include "varsel/VarSelCommandClasses.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeVarSelPlotBase : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    // While this constructor runs, a virtual call such as bindKeys still reaches the version of
    // this class, not that of a derived one. A series added by a subclass therefore cannot be
    // bound from here.
    NodeVarSelPlotBase(const QString& name, NodeBase* parent);
    ~NodeVarSelPlotBase() override;

    using NodeMatrixSubSetPlot::CloneFrom;
    // Declaring this override would hide the other CloneFrom overloads of the parent class, which
    // the using line keeps callable. Keys and record pointers must agree again after a copy, since
    // the pointers do not own what they point to.
    void CloneFrom(const NodeBase& other) override;
    // The record pointers mean nothing until both the keys and the property map hold what was
    // read, so binding has to come after both.
    void ReadFromXML_Content(QDomElement& element) override;
    // There are two writers, this one for a DOM tree and Save3XML_Content for a stream, but a
    // single reader, which takes a DOM element. Both must use the same element and key names, and
    // a new series key has to be added to all three methods.
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

    // A QPointer turns null by itself when the command is destroyed, so test it before each use.
    // Its general type lets code shared by all the plots reach the command without knowing the
    // concrete class.
    QPointer<NodeCommandVarSel> m_pNodeCommandVarSel;
    // The GUID strings are the part of a series that can be stored, whereas the pointers below
    // hold only for this process. Each string belongs to the pointer whose name differs from it
    // just in the ending, GUID against Property.
    QString m_basicResultLineGUID;
    QString m_horizontalLineGUID;
    QString m_horizontalLine2GUID;
    // The three mark keys lead to DotProperty records and the other four keys to LineProperty
    // records. A record of the wrong kind under a key counts as missing when the series are bound.
    QString m_choosedMarkGUID;
    QString m_forceIncludeMarkGUID;
    QString m_forceExcludeMarkGUID;
    QString m_noiseGUID;
    // Owned by the property map.
    LineProperty* m_basicResultLineProperty = nullptr;
    // Null until the series have been bound, like the other record pointers. Never delete through
    // it, and bind again after the map has replaced or dropped records, or it may point to freed
    // memory.
    LineProperty* m_horizontalLineProperty = nullptr;
    LineProperty* m_horizontalLine2Property = nullptr;
    DotProperty* m_choosedMarkProperty = nullptr;
    DotProperty* m_forceIncludeMarkProperty = nullptr;
    DotProperty* m_forceExcludeMarkProperty = nullptr;
    LineProperty* m_noiseProperty = nullptr;

protected:
    // Binds every series to the record under its key, giving a series without
    // a key or a record of its kind the default ones.
    void bindSeries();
    // Binds this class's series; taken holds the keys bound before.
    virtual void bindKeys(QStringList& taken);
};

// The S-plot adds the cloud of every variable.
class VELTRANEQTNODES_EXPORT NodeVarSelSPlotBase : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    // The base constructor has finished when this one's body starts, so from here on a virtual
    // call reaches the bindKeys of this class and can include the eighth series.
    NodeVarSelSPlotBase(const QString& name, NodeBase* parent);
    ~NodeVarSelSPlotBase() override;

    using NodeVarSelPlotBase::CloneFrom;
    // Reading and both writers are overridden together because this class has one more key to
    // keep. A change to one of the three needs the matching change in the other two.
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

    // In spite of the word Line in the name, the record under this key is a DotProperty, so
    // looking it up as a LineProperty would miss it.
    QString m_allVarBasicLineGUID;
    DotProperty* m_allVarBasicLineProperty = nullptr;

protected:
    // Being virtual, this is how bindSeries, which is declared in the base, can reach the extra
    // series. If the base series are bound first, taken holds seven keys when the eighth is
    // handled. Two series under one key would share a record, and restyling one would restyle the
    // other.
    void bindKeys(QStringList& taken) override;
    // The element of the concrete class.
    QString elementName() const;
};

// The concrete plots follow one pattern: constructor, destructor and a typed command pointer.
// Q_OBJECT gives each its own meta-object, so that qobject_cast and className can tell apart
// classes that otherwise look alike.
class VELTRANEQTNODES_EXPORT NodeVarSelPlot_UVE_OPLS : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_UVE_OPLS(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_UVE_OPLS() override;

    // Saves callers a cast from the general pointer of the base. The two are independent, so
    // setting one leaves the other as it was, and both start null.
    QPointer<NodeCommandVarSelOPLSUVE> m_pNodeCommand;
};

class VELTRANEQTNODES_EXPORT NodeVarSelPlot_UVE_OPLSDA : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_UVE_OPLSDA(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_UVE_OPLSDA() override;

    QPointer<NodeCommandVarSelOPLSDAUVE> m_pNodeCommand;
};

class VELTRANEQTNODES_EXPORT NodeVarSelPlot_UVE_PCR : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_UVE_PCR(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_UVE_PCR() override;

    QPointer<NodeCommandVarSelPCRUVE> m_pNodeCommand;
};

class VELTRANEQTNODES_EXPORT NodeVarSelPlot_UVE_PLS : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_UVE_PLS(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_UVE_PLS() override;

    QPointer<NodeCommandVarSelPLSUVE> m_pNodeCommand;
};

class VELTRANEQTNODES_EXPORT NodeVarSelPlot_UVE_PLSDA : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_UVE_PLSDA(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_UVE_PLSDA() override;

    QPointer<NodeCommandVarSelPLSDAUVE> m_pNodeCommand;
};

// Here the command type puts VIP first, as the plot name does, while the UVE plots go with types
// that end in UVE: NodeVarSelPlot_UVE_PLS holds a NodeCommandVarSelPLSUVE. Find the command
// through the pointer type rather than by rearranging the plot's name.
class VELTRANEQTNODES_EXPORT NodeVarSelPlot_VIP_OPLS : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_VIP_OPLS(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_VIP_OPLS() override;

    QPointer<NodeCommandVarSelVIPOPLS> m_pNodeCommand;
};

class VELTRANEQTNODES_EXPORT NodeVarSelPlot_VIP_OPLSDA : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_VIP_OPLSDA(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_VIP_OPLSDA() override;

    QPointer<NodeCommandVarSelVIPOPLSDA> m_pNodeCommand;
};

class VELTRANEQTNODES_EXPORT NodeVarSelPlot_VIP_PCR : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_VIP_PCR(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_VIP_PCR() override;

    QPointer<NodeCommandVarSelVIPPCR> m_pNodeCommand;
};

class VELTRANEQTNODES_EXPORT NodeVarSelPlot_VIP_PLS : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_VIP_PLS(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_VIP_PLS() override;

    QPointer<NodeCommandVarSelVIPPLS> m_pNodeCommand;
};

class VELTRANEQTNODES_EXPORT NodeVarSelPlot_VIP_PLSDA : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_VIP_PLSDA(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_VIP_PLSDA() override;

    QPointer<NodeCommandVarSelVIPPLSDA> m_pNodeCommand;
};

// The SR group has four classes and, unlike the UVE, VIP and MCUVE groups, none for PCR.
class VELTRANEQTNODES_EXPORT NodeVarSelPlot_SR_OPLS : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_SR_OPLS(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_SR_OPLS() override;

    QPointer<NodeCommandVarSelSROPLS> m_pNodeCommand;
};

class VELTRANEQTNODES_EXPORT NodeVarSelPlot_SR_OPLSDA : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_SR_OPLSDA(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_SR_OPLSDA() override;

    QPointer<NodeCommandVarSelSROPLSDA> m_pNodeCommand;
};

class VELTRANEQTNODES_EXPORT NodeVarSelPlot_SR_PLS : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_SR_PLS(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_SR_PLS() override;

    QPointer<NodeCommandVarSelSRPLS> m_pNodeCommand;
};

class VELTRANEQTNODES_EXPORT NodeVarSelPlot_SR_PLSDA : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_SR_PLSDA(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_SR_PLSDA() override;

    QPointer<NodeCommandVarSelSRPLSDA> m_pNodeCommand;
};

// Not derived from the UVE plot of the same model, so a qobject_cast to NodeVarSelPlot_UVE_OPLS
// gives null for this node. Code meant for both groups has to name both.
class VELTRANEQTNODES_EXPORT NodeVarSelPlot_MCUVE_OPLS : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_MCUVE_OPLS(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_MCUVE_OPLS() override;

    QPointer<NodeCommandVarSelOPLSMCUVE> m_pNodeCommand;
};

class VELTRANEQTNODES_EXPORT NodeVarSelPlot_MCUVE_OPLSDA : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_MCUVE_OPLSDA(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_MCUVE_OPLSDA() override;

    QPointer<NodeCommandVarSelOPLSDAMCUVE> m_pNodeCommand;
};

class VELTRANEQTNODES_EXPORT NodeVarSelPlot_MCUVE_PCR : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_MCUVE_PCR(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_MCUVE_PCR() override;

    QPointer<NodeCommandVarSelPCRMCUVE> m_pNodeCommand;
};

class VELTRANEQTNODES_EXPORT NodeVarSelPlot_MCUVE_PLS : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_MCUVE_PLS(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_MCUVE_PLS() override;

    QPointer<NodeCommandVarSelPLSMCUVE> m_pNodeCommand;
};

class VELTRANEQTNODES_EXPORT NodeVarSelPlot_MCUVE_PLSDA : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_MCUVE_PLSDA(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_MCUVE_PLSDA() override;

    QPointer<NodeCommandVarSelPLSDAMCUVE> m_pNodeCommand;
};

// The command type shortens the name to FisherCoeff.
class VELTRANEQTNODES_EXPORT NodeVarSelPlot_FisherCoefficient : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_FisherCoefficient(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_FisherCoefficient() override;

    QPointer<NodeCommandVarSelFisherCoeff> m_pNodeCommand;
};

// The command types of the two MIA plots have a 4 where the plot names have an underscore.
class VELTRANEQTNODES_EXPORT NodeVarSelPlot_MIA_SVC : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_MIA_SVC(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_MIA_SVC() override;

    QPointer<NodeCommandVarSelMIA4SVC> m_pNodeCommand;
};

class VELTRANEQTNODES_EXPORT NodeVarSelPlot_MIA_SVR : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_MIA_SVR(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_MIA_SVR() override;

    QPointer<NodeCommandVarSelMIA4SVR> m_pNodeCommand;
};

class VELTRANEQTNODES_EXPORT NodeVarSelPlot_MWPLS : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_MWPLS(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_MWPLS() override;

    QPointer<NodeCommandVarSelMWPLS> m_pNodeCommand;
};

// The plot name has a capital F in RandomFrog and the command type a small one, which matters in a
// case-sensitive search.
class VELTRANEQTNODES_EXPORT NodeVarSelPlot_RandomFrogPLS : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_RandomFrogPLS(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_RandomFrogPLS() override;

    QPointer<NodeCommandVarSelRandomfrogPLS> m_pNodeCommand;
};

class VELTRANEQTNODES_EXPORT NodeVarSelPlot_RandomFrogPLSDA : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_RandomFrogPLSDA(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_RandomFrogPLSDA() override;

    QPointer<NodeCommandVarSelRandomfrogPLSDA> m_pNodeCommand;
};

// Derives from the S-plot base and so carries eight series instead of seven. Its content is also
// read and written by the overrides of that base.
class VELTRANEQTNODES_EXPORT NodeVarSelPlot_Splot_OPLS : public NodeVarSelSPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_Splot_OPLS(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_Splot_OPLS() override;

    QPointer<NodeCommandVarSelOplsSPlot> m_pNodeCommand;
};

// Shares all its reading and writing code with NodeVarSelPlot_Splot_OPLS, and elementName is what
// gives each of the two its own element.
class VELTRANEQTNODES_EXPORT NodeVarSelPlot_Splot_OPLSDA : public NodeVarSelSPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_Splot_OPLSDA(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_Splot_OPLSDA() override;

    QPointer<NodeCommandVarSelOplsDASPlot> m_pNodeCommand;
};

class VELTRANEQTNODES_EXPORT NodeVarSelPlot_UnweightedW : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_UnweightedW(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_UnweightedW() override;

    QPointer<NodeCommandVarSelUnweightedW> m_pNodeCommand;
};

// A sibling of NodeVarSelPlot_UnweightedW, not a subclass, so neither can stand in for the other
// in a cast.
class VELTRANEQTNODES_EXPORT NodeVarSelPlot_WeightedW : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_WeightedW(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_WeightedW() override;

    QPointer<NodeCommandVarSelWeightedW> m_pNodeCommand;
};

class VELTRANEQTNODES_EXPORT NodeVarSelPlot_CarsPLS : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_CarsPLS(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_CarsPLS() override;

    QPointer<NodeCommandVarSelCarsPLS> m_pNodeCommand;
};

class VELTRANEQTNODES_EXPORT NodeVarSelPlot_StepMLR : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_StepMLR(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_StepMLR() override;

    QPointer<NodeCommandVarSelStepMLR> m_pNodeCommand;
};

// Derives from the common base and not from NodeVarSelPlot_UVE_PLS, whose m_pNodeCommand would
// otherwise be hidden by this one of another type.
class VELTRANEQTNODES_EXPORT NodeVarSelPlot_UVE_PLS2 : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_UVE_PLS2(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_UVE_PLS2() override;

    QPointer<NodeCommandVarSelPLS2UVE> m_pNodeCommand;
};

class VELTRANEQTNODES_EXPORT NodeVarSelPlot_UVE_PLS2DA : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_UVE_PLS2DA(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_UVE_PLS2DA() override;

    QPointer<NodeCommandVarSelPLS2DAUVE> m_pNodeCommand;
};

// As with the UVE pair above, the PLS2 form is a class of its own beside NodeVarSelPlot_MWPLS,
// with its own command type.
class VELTRANEQTNODES_EXPORT NodeVarSelPlot_MWPLS2 : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_MWPLS2(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_MWPLS2() override;

    QPointer<NodeCommandVarSelMWPLS2> m_pNodeCommand;
};

class VELTRANEQTNODES_EXPORT NodeVarSelPlot_MWOPLS : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_MWOPLS(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_MWOPLS() override;

    QPointer<NodeCommandVarSelMWOPLS> m_pNodeCommand;
};

class VELTRANEQTNODES_EXPORT NodeVarSelPlot_MWPLSDA : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_MWPLSDA(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_MWPLSDA() override;

    QPointer<NodeCommandVarSelMWPLSDA> m_pNodeCommand;
};

class VELTRANEQTNODES_EXPORT NodeVarSelPlot_MWPLS2DA : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_MWPLS2DA(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_MWPLS2DA() override;

    QPointer<NodeCommandVarSelMWPLS2DA> m_pNodeCommand;
};

// A further plot of this kind needs the same parts: the export macro, Q_OBJECT, a destructor and a
// pointer to its command type, which must be complete through the included command headers.
class VELTRANEQTNODES_EXPORT NodeVarSelPlot_MWPCR : public NodeVarSelPlotBase
{
    Q_OBJECT
public:
    NodeVarSelPlot_MWPCR(const QString& name, NodeBase* parent);
    ~NodeVarSelPlot_MWPCR() override;

    QPointer<NodeCommandVarSelMWPCR> m_pNodeCommand;
};

} // namespace Interfaces
} // namespace VLT
