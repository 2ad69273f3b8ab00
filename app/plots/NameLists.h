#pragma once
// Whether a matrix's first name list names anything: matrices made without
// names carry a list of blanks, which would label plot choices with nothing.

#include <QStringList>
#include <QVector>

#include <algorithm>

inline bool hasNames(const QVector<QStringList>& lists)
{
    return !lists.isEmpty()
        && std::any_of(lists.first().begin(), lists.first().end(), [](const QString& s) { return !s.isEmpty(); });
}
