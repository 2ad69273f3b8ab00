/*
 * Drives the guide wizard and the main window without a user: Guide builds a temporary folder of
 * pages and answers the dialogs, run() calls script inside a loaded page, and signal spies count
 * what reaches the C++ side. A Guide has to be declared before the wizard or window that uses it,
 * so that its folder and responders outlive them.
 */
#include "shell/MainWindow.h"
#include "shell/UserWizard.h"
#include "widgets/Prompt.h"

#include "project/NodeProject.h"

#include <QAction>
#include <QFile>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebFrame>

#include <gtest/gtest.h>

namespace {

// The ASSERT inside needs a function returning void, and it leaves only this helper: the calling
// test goes on after a failed open.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A guide of plain pages in a folder of its own, and a stand-in for the PDF.
struct Guide
{
    QTemporaryDir dir;
    QStringList boxes;
    QString file;
    Guide()
    {
        for (int n = 1; n <= UserWizard::kPageCount; ++n)
            writeFile(dir.filePath(QStringLiteral("UserGuid_html%1.html").arg(n)),
                      QByteArray("<html><body>page ") + QByteArray::number(n) + "</body></html>");
        writeFile(dir.filePath(QStringLiteral("elsewhere.html")), "<html><body>not the guide</body></html>");
        writeFile(pdf(), "%PDF-1.4 guide");
        // Message boxes are recorded as "title|text" and each dialog is answered with No, so no
        // test waits for a click. The lambda holds this, which is why the destructor takes it out
        // again.
        Prompt::setResponder([this](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d))
                boxes << box->windowTitle() + QLatin1Char('|') + box->text();
            return int(QMessageBox::No);
        });
        // The name is looked up when the dialog is asked for, so a test may set file after
        // building the Guide.
        Prompt::setFileResponder([this](const QString&, const QString&) { return file; });
    }
    ~Guide()
    {
        Prompt::setResponder({});
        Prompt::setFileResponder({});
    }
    QString pdf() const { return dir.filePath(QStringLiteral("UserGuid.pdf")); }
};

// Waits until page `number` has loaded and answers script's value there.
QString run(UserWizard& wizard, int number, const QString& script)
{
    UserWizard_WebView* view = wizard.guidePage(number)->view();
    // An empty text is taken as not loaded yet, which works because each guide page has some text.
    // Waiting for a load that has already finished would use up the five seconds.
    if (view->page()->mainFrame()->toPlainText().isEmpty()) {
        QSignalSpy loaded(view, &QWebView::loadFinished);
        loaded.wait(5000);
    }
    return view->page()->mainFrame()->evaluateJavaScript(script).toString();
}

} // namespace

TEST(UserWizard, SavesTheGuideUnderAPdfNameWithoutOverwriting)
{
    Guide guide;
    const struct
    {
        const char* typed;
        const char* saved;
    } names[] = {{"guide", "guide.pdf"}, {"guide.PDF", "guide.PDF.pdf"}, {"guide.pdf", "guide.pdf"}};
    // The suffix test minds case: "guide.PDF" does not count as a PDF name and becomes
    // "guide.PDF.pdf".
    for (const auto& n : names)
        EXPECT_EQ(UserWizard::pdfName(QString::fromLatin1(n.typed)), QString::fromLatin1(n.saved));

    UserWizard wizard(nullptr, guide.dir.path(), guide.pdf());
    EXPECT_EQ(wizard.pageIds().size(), 18);
    EXPECT_EQ(wizard.buttonText(QWizard::CustomButton1), QStringLiteral("Save as a whole"));
    guide.file = guide.dir.filePath(QStringLiteral("copy"));
    wizard.loadUserGuidPdf();
    EXPECT_EQ(readFile(guide.file + QStringLiteral(".pdf")), QByteArray("%PDF-1.4 guide"));
    EXPECT_TRUE(guide.boxes.isEmpty());

    writeFile(guide.dir.filePath(QStringLiteral("taken.pdf")), "mine");
    guide.file = guide.dir.filePath(QStringLiteral("taken.pdf"));
    wizard.loadUserGuidPdf();
    EXPECT_EQ(guide.boxes, QStringList{QStringLiteral("Information|User Guide File Saved in Failure.\n\n")
                                       + guide.file + QStringLiteral(": a file of that name exists")});
    EXPECT_EQ(readFile(guide.file), QByteArray("mine"));
}

TEST(UserWizard, OnlyTheDescribingPageStartsItsCommand)
{
    Guide guide;
    UserWizard wizard(nullptr, guide.dir.path(), guide.pdf());
    QSignalSpy newProject(&wizard, &UserWizard::newProjectSignal);
    QSignalSpy preferences(&wizard, &UserWizard::setPrefrencesSignal);
    EXPECT_EQ(run(wizard, 2, QStringLiteral("typeof m_pObj")), QStringLiteral("object"));
    // Neither call fits its page, so the counts stay at 0; the same calls from pages 2 and 16
    // below then give 1 each.
    run(wizard, 5, QStringLiteral("m_pObj.emitNewProjectSignal()"));
    run(wizard, 2, QStringLiteral("m_pObj.emitSetPrefrencesSignal()"));
    EXPECT_EQ(newProject.count(), 0);
    EXPECT_EQ(preferences.count(), 0);
    run(wizard, 2, QStringLiteral("m_pObj.emitNewProjectSignal()"));
    run(wizard, 16, QStringLiteral("m_pObj.emitSetPrefrencesSignal()"));
    EXPECT_EQ(newProject.count(), 1);
    EXPECT_EQ(preferences.count(), 1);

    // A page the guide's script navigates to gets no bridge.
    UserWizard_WebView* view = wizard.guidePage(2)->view();
    // The spy has to be in place before the script navigates, or a quick load could end unseen.
    QSignalSpy loaded(view, &QWebView::loadFinished);
    view->page()->mainFrame()->evaluateJavaScript(QStringLiteral("window.location.href = 'elsewhere.html'"));
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_EQ(view->page()->mainFrame()->toPlainText(), QStringLiteral("not the guide"));
    EXPECT_EQ(view->page()->mainFrame()->evaluateJavaScript(QStringLiteral("typeof m_pObj")).toString(),
              QStringLiteral("undefined"));
}

TEST(UserWizard, FinishReturnsToTheFirstPage)
{
    Guide guide;
    UserWizard wizard(nullptr, guide.dir.path(), guide.pdf());
    wizard.show();
    // Page ids run from 0 to 17, so 17 steps lead from the first of the 18 pages to the last.
    for (int i = 0; i < 17; ++i)
        wizard.next();
    EXPECT_EQ(wizard.currentId(), 17);
    wizard.accept();
    EXPECT_EQ(wizard.currentId(), 0);
}

TEST(UserWizard, TheMainWindowShowsOneGuideAndAnswersItsPages)
{
    Guide guide;
    MainWindow window;
    QList<QAction*> guideActions;
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == QStringLiteral("User Guide"))
            guideActions << action;
    ASSERT_EQ(guideActions.size(), 2); // the Home page and the Help page
    // An entry text of its own, so that the title can only come from the entry.
    QAction* first = guideActions.first();
    first->setText(QStringLiteral("Quick Start"));
    for (QAction* action : guideActions)
        action->trigger();
    UserWizard* wizard = window.userWizard();
    ASSERT_NE(wizard, nullptr);
    EXPECT_TRUE(wizard->isVisible());
    // The window takes the picture and the text of the entry that first opened it.
    ASSERT_FALSE(first->icon().isNull());
    // Copies of an icon share the cache key, so equal keys mean the same picture; the check before
    // rules out two null icons, which would also compare equal.
    EXPECT_EQ(wizard->windowIcon().cacheKey(), first->icon().cacheKey());
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Quick Start"));
    // Hiding must not give up the wizard: showing the guide again brings back the same object.
    wizard->hide();
    window.showUserGuid();
    EXPECT_EQ(window.userWizard(), wizard);
    EXPECT_TRUE(wizard->isVisible());

    // Another name first, so that "New Project" can only come from the signal.
    window.getProject()->SetName(QStringLiteral("Old"));
    emit wizard->newProjectSignal();
    EXPECT_EQ(window.getProject()->GetName(), QStringLiteral("New Project"));
}
