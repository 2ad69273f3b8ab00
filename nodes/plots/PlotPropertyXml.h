#pragma once
// Project-file form of the plot records: one entry element per record with
// its class tag, its key and a "Value" element holding its members.

#include "core/VeltraneQTNodes_global.h"
#include "plots/PlotProperty.h"

#include <QDomElement>
#include <QMap>
#include <QString>

#include <memory>

class QDomDocument;
class QXmlStreamWriter;

namespace PlotPropertyXml {

// Entry elements prefix0, prefix1, ... below parent with an index under count,
// the first element of each index, in index order. Only the elements present
// are visited, whatever count says.
VELTRANEQTNODES_EXPORT QMap<qint64, QDomElement> indexedChildren(const QDomElement& parent, const QString& prefix,
                                                                 qint64 count);

// 2-D records: sets "DerivedClsType" and "Key" on entry and appends "Value";
// a record of another class leaves entry empty.
VELTRANEQTNODES_EXPORT void save(QDomDocument& doc, QDomElement& entry, const QString& key,
                                 const PropertyBase& record);
// The record of a 2-D entry, null for an unknown tag; key receives "Key".
VELTRANEQTNODES_EXPORT std::unique_ptr<PropertyBase> read(const QDomElement& entry, QString& key);

// The same for the records of 3-D plot nodes.
VELTRANEQTNODES_EXPORT void save3D(QDomDocument& doc, QDomElement& entry, const QString& key,
                                   const PropertyBase& record);
VELTRANEQTNODES_EXPORT std::unique_ptr<PropertyBase> read3D(const QDomElement& entry, QString& key);

// Drawn objects: "Key" and "Value" only.
VELTRANEQTNODES_EXPORT void saveLineObject(QDomDocument& doc, QDomElement& entry, const QString& key,
                                           const LineObjectProperty& record);
VELTRANEQTNODES_EXPORT std::unique_ptr<LineObjectProperty> readLineObject(const QDomElement& entry, QString& key);
VELTRANEQTNODES_EXPORT void saveTextObject(QDomDocument& doc, QDomElement& entry, const QString& key,
                                           const TextObjectProperty& record);
VELTRANEQTNODES_EXPORT std::unique_ptr<TextObjectProperty> readTextObject(const QDomElement& entry, QString& key);
VELTRANEQTNODES_EXPORT void saveMark(QDomDocument& doc, QDomElement& entry, const QString& key,
                                     const MarkOneByOneProperty& record);
VELTRANEQTNODES_EXPORT std::unique_ptr<MarkOneByOneProperty> readMark(const QDomElement& entry, QString& key);

// Stream form, never read back: the entry element named entryName; 2-D
// entries hold "Value", 3-D entries are followed by it.
VELTRANEQTNODES_EXPORT void save3(QXmlStreamWriter& w, const QString& entryName, const QString& key,
                                  const PropertyBase& record);
VELTRANEQTNODES_EXPORT void save3D3(QXmlStreamWriter& w, const QString& entryName, const QString& key,
                                    const PropertyBase& record);
VELTRANEQTNODES_EXPORT void save3LineObject(QXmlStreamWriter& w, const QString& entryName, const QString& key,
                                            const LineObjectProperty& record);
VELTRANEQTNODES_EXPORT void save3TextObject(QXmlStreamWriter& w, const QString& entryName, const QString& key,
                                            const TextObjectProperty& record);
VELTRANEQTNODES_EXPORT void save3Mark(QXmlStreamWriter& w, const QString& entryName, const QString& key,
                                      const MarkOneByOneProperty& record);

} // namespace PlotPropertyXml
