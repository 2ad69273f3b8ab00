#include "matrix/NodeMatrixInfo.h"

namespace VLT {
namespace Interfaces {

NodeMatrixInfo::NodeMatrixInfo(QObject* parent) : QObject(parent) {}

QString NodeMatrixInfo::value() const
{
    QString text = tr("Name:") + name + QLatin1Char('\n') + tr("Size:") + size + QLatin1Char('\n')
                   + tr("Created Time:") + createTime + QLatin1Char('\n');
    for (const QString& line : additionalInfo)
        text += line + QLatin1Char('\n');
    return text;
}

void NodeMatrixInfo::CloneFrom(const NodeMatrixInfo& other)
{
    name = other.name;
    createTime = other.createTime;
    size = other.size;
    additionalInfo = other.additionalInfo;
}

QString NodeMatrixInfo::timeFormat()
{
    return QStringLiteral("yyyy/MM/dd  hh:mm:ss");
}

} // namespace Interfaces
} // namespace VLT
