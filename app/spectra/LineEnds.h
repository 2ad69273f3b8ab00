#pragma once
// Text files end their lines in "\n", "\r\n" or, from classic Mac programs,
// a lone "\r"; every text reader of an import takes the three alike. (Qt's
// text mode is no help: it drops every "\r", so "1\r2" would read as "12".)

#include <QByteArray>
#include <QString>

namespace LineEnds {

// Every "\r\n" and every lone "\r" becomes "\n".
QByteArray unified(QByteArray bytes);
QString unified(QString text);

// Every "\r" of [begin, end) that no "\n" follows becomes "\n", in place:
// for a reader that takes "\r\n" as a line end itself.
void splitAtLoneReturns(char* begin, char* end);

} // namespace LineEnds
