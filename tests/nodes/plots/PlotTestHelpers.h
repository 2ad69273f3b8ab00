#pragma once
// Helpers of the plot node tests: every record of a map as XML text, for
// comparing two maps member by member.

#include "plots/PlotPropertyXml.h"

#include <QDomDocument>
#include <QMap>

#include <gtest/gtest.h>

#include <typeinfo>

namespace plottest {

template <typename Save>
QString recordsText(const QMap<QString, PropertyBase*>& map, Save save)
{
    QDomDocument doc;
    QDomElement root = doc.createElement("Records");
    doc.appendChild(root);
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        QDomElement entry = doc.createElement("Entry");
        root.appendChild(entry);
        entry.setAttribute("Class", typeid(*it.value()).name());
        save(doc, entry, it.key(), *it.value());
    }
    return doc.toString();
}

inline QString records2D(const QMap<QString, PropertyBase*>& map)
{
    return recordsText(map, &PlotPropertyXml::save);
}

inline QString records3D(const QMap<QString, PropertyBase*>& map)
{
    return recordsText(map, &PlotPropertyXml::save3D);
}

// Parses a node element written by hand.
inline QDomElement parse(QDomDocument& doc, const QString& text)
{
    EXPECT_TRUE(doc.setContent(text));
    return doc.documentElement();
}

} // namespace plottest
