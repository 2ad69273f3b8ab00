#pragma once
// Shared by the model result plot nodes: the attributes of a node's own
// element (its window state) and the series records of its property map.

#include "core/VeltraneQTNodes_global.h"
#include "plots/NodeMatrixSubSetPlot.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class QDomDocument;
class QDomElement;
class QXmlStreamWriter;

namespace VLT {
namespace Interfaces {

// The state fields a plot node saves as the attributes of one element named
// after its class: GUIDs as text, numbers in decimal, flags as "1" or "0".
class VELTRANEQTNODES_EXPORT ResultPlotState
{
public:
    explicit ResultPlotState(const QString& element);

    ResultPlotState& guid(const char* name, QString& value);
    ResultPlotState& number(const char* name, int& value);
    ResultPlotState& flag(const char* name, bool& value);

    // Appends the element to the node's element.
    void save(QDomDocument& doc, QDomElement& node) const;
    // Reads the first element of this name; a missing or unreadable attribute
    // gives an empty GUID, 0 or false. False when the node has no such element.
    bool read(const QDomElement& node) const;
    void save3(QXmlStreamWriter& writer) const;
    // Copies the values of source's fields into this state's, in order; both
    // list the same fields (the states of two nodes of one class).
    void assign(const ResultPlotState& source) const;

private:
    enum class Kind { Guid, Number, Flag };
    struct Field
    {
        QString name;
        Kind kind;
        void* value;
    };
    QString text(const Field& field) const;

    QString m_element;
    QVector<Field> m_fields;
};

namespace ResultPlotSeries {

VELTRANEQTNODES_EXPORT QString newGuid();

// The plot settings of a model result plot: an algorithm plot of the given kind.
VELTRANEQTNODES_EXPORT void setPlotKind(NodeMatrixSubSetPlot& plot, int rowColType, int curveType,
                                        int exteriorInteriorType);

// Puts after at the place of before in the plot's interior scatter series list
// (appends it when neither is there).
VELTRANEQTNODES_EXPORT void keepListed(NodeMatrixSubSetPlot& plot, const QString& before, const QString& after);

// Gives one series a live record of class T in the plot's property map and
// returns it. The record held under guid is taken when it is of class T; when
// there is none, a fresh one made by make is entered under guid. A series
// without a usable key (empty, used by an earlier series of the node in taken,
// or holding a record of another class, which stays) gets a fresh key and record.
template <typename T, typename Make>
T* bind(NodeMatrixSubSetPlot& plot, QStringList& taken, QString& guid, Make make, bool listed)
{
    const bool usable = !guid.isEmpty() && !taken.contains(guid);
    const QString before = usable ? guid : QString();
    PropertyBase* held = usable ? plot.m_mapSavedProperty.value(guid, nullptr) : nullptr;
    T* result = dynamic_cast<T*>(held);
    if (!result) {
        if (!usable || held)
            guid = newGuid();
        std::unique_ptr<T> fresh = make();
        result = fresh.get();
        plot.savedPropertyInsert(guid, std::move(fresh));
    }
    taken << guid;
    if (listed)
        keepListed(plot, before, guid);
    return result;
}

} // namespace ResultPlotSeries

} // namespace Interfaces
} // namespace VLT

// The project-file overrides of a result plot family: the plot's own content
// first, then the element of the class; reading binds the series records again.
#define VLT_RESULT_PLOT_XML(Class)                                                                                    \
    void Class::ReadFromXML_Content(QDomElement& element)                                                             \
    {                                                                                                                 \
        NodeMatrixSubSetPlot::ReadFromXML_Content(element);                                                           \
        state().read(element);                                                                                        \
        bindSeries();                                                                                                 \
    }                                                                                                                 \
    void Class::Save2XML_Content(QDomDocument& doc, QDomElement& element)                                             \
    {                                                                                                                 \
        NodeMatrixSubSetPlot::Save2XML_Content(doc, element);                                                         \
        state().save(doc, element);                                                                                   \
    }                                                                                                                 \
    void Class::Save3XML_Content(QXmlStreamWriter& writer)                                                            \
    {                                                                                                                 \
        NodeMatrixSubSetPlot::Save3XML_Content(writer);                                                               \
        state().save3(writer);                                                                                        \
    }
