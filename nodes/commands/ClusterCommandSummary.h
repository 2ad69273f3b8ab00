#pragma once
// Summary lines of the clustering and neighbour commands: distance measure,
// Minkowski exponent and linkage. Templates are looked up in the command
// class's own translation context; a value without wording gives no line.

#include "core/VeltraneQTNodes_global.h"

#include <QString>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT ClusterCommandSummary
{
public:
    ClusterCommandSummary() = delete;

    // Fills "%1" with the number.
    static QString line(const char* context, const char* text, int number);
    // Fills "%1" with the number and "%2" with the value.
    static QString line(const char* context, const char* text, int number, int value);
    static QString line(const char* context, const char* text, int number, double value);

    static QString distanceLine(const char* context, int number, int distanceType);
    static QString minkowskiLine(const char* context, int number, int p);
    static QString linkageLine(const char* context, int number, int linkage);

    static bool isMinkowski(int distanceType) { return distanceType == 5; }
};

} // namespace Interfaces
} // namespace VLT
