/*
 * Asks for one JCAMP-DX file, remembers its folder, reads the whole text into memory and warns
 * when the number of title labels is not one; a cancelled choice, a file that does not open or a
 * text too large for memory ends the check early.
 */
#include "import/JcampDxCheck.h"

#include "import/DataLoading.h"
#include "import/ImportMessages.h"
#include "widgets/Prompt.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace JcampDxCheck {

namespace {

// A free function has no tr() of its own, so texts are looked up in the main window's translation
// context.
QString tr(const char* text)
{
    return QCoreApplication::translate("MainWindow", text);
}

} // namespace

void loadJCAMP_DXFile()
{
    DataLoading::Hooks& h = DataLoading::hooks();
    const QString start = (h.openPath ? h.openPath() : QString()) + QStringLiteral("/");
    const QString path = h.chooseFile
        ? h.chooseFile(tr("Open JCAMP-DX File"), start, tr("JCAMP-DX File(*.JCM *.DX *.jcm *.dx)"))
        : QString();
    if (path.isEmpty())
        return;
    if (h.setOpenPath)
        h.setOpenPath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QString text;
    if (!ImportMessages::withinMemory(nullptr, QFileInfo(path).fileName(),
                                      [&] { text = QTextStream(&file).readAll(); }))
        return;
    if (text.count(QStringLiteral("##TITLE")) != 1)
        Prompt::warning(nullptr, tr("Warning!"), tr("Data Loaded in Failure."), QMessageBox::Ok);
}

} // namespace JcampDxCheck
