#pragma once

#include <QMessageBox>

namespace Qtitan {

// The about box: product name, version and the maker's contact.
class AboutDialog : public QMessageBox
{
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent, const QString& title, const QString& version);

    static void showAboutBox(QWidget* parent, const QString& title, const QString& version);
};

} // namespace Qtitan
