#pragma once
// Small helpers shared by the matrix node's source files: fresh GUIDs and
// checks on the lengths of name and GUID lists.

#include <QStringList>
#include <QUuid>
#include <QVector>

#include <armadillo>

namespace VLT {
namespace Interfaces {
namespace MatrixLists {

inline QString freshGuid()
{
    return QUuid::createUuid().toString();
}

inline QStringList freshGuids(arma::uword count)
{
    QStringList guids;
    guids.reserve(int(count));
    for (arma::uword i = 0; i < count; ++i)
        guids << freshGuid();
    return guids;
}

inline QStringList repeated(const QString& text, arma::uword count)
{
    QStringList list;
    list.reserve(int(count));
    for (arma::uword i = 0; i < count; ++i)
        list << text;
    return list;
}

inline bool everyListHas(const QVector<QStringList>& lists, arma::uword count)
{
    for (const QStringList& list : lists)
        if (arma::uword(list.size()) != count)
            return false;
    return true;
}

inline bool emptyOrCount(const QStringList& list, arma::uword count)
{
    return list.isEmpty() || arma::uword(list.size()) == count;
}

} // namespace MatrixLists
} // namespace Interfaces
} // namespace VLT
