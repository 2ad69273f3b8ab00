/*
 * Fills a message box with rich text, the given version and a picture, and runs it through Prompt.
 */
#include "AboutDialog.h"
#include "widgets/Prompt.h"

#include <QPixmap>

namespace Qtitan {

AboutDialog::AboutDialog(QWidget* parent, const QString& title, const QString& version)
    : QMessageBox(parent)
{
    setWindowTitle(title.isEmpty() ? tr("About Us") : title);
    setTextFormat(Qt::RichText);
    setText(QMessageBox::tr("<h3>Veltrane</h3><p>Version %1</p>").arg(version));
    setInformativeText(QMessageBox::tr(
        "<p>For more information visit <a href=\"https://www.veltrane.example\">www.veltrane.example</a>"
        "<br/>Contact: <a href=\"mailto:support@veltrane.example\">support@veltrane.example</a></p>"
        "<p>Veltrane is made for analysts who need numbers they can trust.</p>"));
    const QPixmap picture(QStringLiteral(":/res/") + QStringLiteral("VT.png"));
    // A picture that cannot be loaded leaves the box without an icon.
    if (!picture.isNull())
        setIconPixmap(picture);
}

void AboutDialog::showAboutBox(QWidget* parent, const QString& title, const QString& version)
{
    AboutDialog box(parent, title, version);
    // The box lives on the stack and is destroyed as soon as this call has returned.
    Prompt::exec(box);
}

} // namespace Qtitan
