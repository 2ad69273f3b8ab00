/*
 * Shows the guide as a wizard whose pages each hold a web view with its own bridge object. A
 * script's call on the bridge becomes a signal, which the wizard emits again as its own only if
 * its table lists that signal for that page. The wizard's pages must therefore exist before the
 * table is connected, and their order fixes their numbers. A custom button copies the whole guide
 * to a PDF file the user names.
 */
#include "shell/UserWizard.h"

#include "widgets/Prompt.h"

#include "io/WholeFile.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

// The bridge is a child of the view and lives as long as it does.
UserWizard_WebView::UserWizard_WebView(const QUrl& page, QWidget* parent)
    : QWebView(parent), m_page(page), m_bridge(new UserWizard_ObjClass(this))
{
    setContextMenuPolicy(Qt::NoContextMenu);
    settings()->setAttribute(QWebSettings::JavascriptEnabled, true);
    settings()->setAttribute(QWebSettings::PluginsEnabled, false);
    // Links leave the guide for the user's browser, web addresses only.
    this->page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    // With all links delegated, the view follows none by itself: a click on a file: or mailto:
    // link does nothing.
    connect(this->page(), &QWebPage::linkClicked, this, [](const QUrl& url) {
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
            QDesktopServices::openUrl(url);
    });
    // Connected before load, so that the first page gets the bridge too. WebKit clears the
    // script's window object before each new page, which drops objects added earlier, so the
    // bridge has to be added again each time.
    connect(this->page()->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this,
            &UserWizard_WebView::addJavaScriptObject);
    load(m_page);
}

void UserWizard_WebView::addJavaScriptObject()
{
    // Whatever a script navigates to gets no way into the program.
    QWebFrame* frame = page()->mainFrame();
    // Compares the address asked for with the one given at construction; on any other page
    // "m_pObj" stays undefined. The name is what the guide's scripts call, so changing it here
    // means changing the pages.
    if (frame->requestedUrl() == m_page)
        frame->addToJavaScriptWindowObject(QStringLiteral("m_pObj"), m_bridge);
}

PageBase::PageBase(int number, const QString& folder, QWidget* parent) : QWizardPage(parent)
{
    // Number 3 gives "UserGuid_html3.html" in the folder.
    const QString file = folder + QStringLiteral("/UserGuid_html%1.html").arg(number);
    m_view = new UserWizard_WebView(QUrl::fromLocalFile(file), this);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_view, 0, 0);
}

UserWizard::UserWizard(QWidget* parent, const QString& folder, const QString& guidePdf)
    : QWizard(parent), m_guidePdf(guidePdf.isEmpty() ? defaultGuidePdf() : guidePdf)
{
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("User Guide"));
    setSizeGripEnabled(true);
    resize(839, 613);
    setMinimumSize(660, 250);
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::HaveCustomButton1, true);
    setButtonText(QWizard::CustomButton1, tr("Save as a whole"));
    // The signal is shared by all custom buttons, hence the test of which one was pressed.
    connect(this, &QWizard::customButtonClicked, this, [this](int which) {
        if (which == QWizard::CustomButton1)
            loadUserGuidPdf();
    });

    const QString pages = folder.isEmpty() ? defaultFolder() : folder;
    // QWizard numbers added pages from 0 in the order of the calls, so guide page 1 gets id 0.
    // guidePage() relies on this; a page added before or between these would shift the numbers.
    for (int number = 1; number <= kPageCount; ++number)
        addPage(new PageBase(number, pages));

    // Each action answers only on the page that describes it.
    using Bridge = UserWizard_ObjClass;
    // Pairs a page's number with the bridge signal accepted from it and the wizard signal to emit.
    // Page 11 has two rows because it offers two actions. A number must lie within 1 to
    // kPageCount, since the loop below uses the page without a null check.
    const struct
    {
        int page;
        void (Bridge::*from)();
        void (UserWizard::*to)();
    } routes[] = {
        {2, &Bridge::newProjectSignal, &UserWizard::newProjectSignal},
        {3, &Bridge::importDataFromFoldSignal, &UserWizard::importDataFromFoldSignal},
        {4, &Bridge::importDataFromFileSignal, &UserWizard::importDataFromFileSignal},
        {11, &Bridge::newReportSignal, &UserWizard::newReportSignal},
        {11, &Bridge::modifyReportSignal, &UserWizard::modifyReportSignal},
        {13, &Bridge::newBatchSignal, &UserWizard::newBatchSignal},
        {14, &Bridge::modifyBatchSignal, &UserWizard::modifyBatchSignal},
        {15, &Bridge::applyBatchSignal, &UserWizard::applyBatchSignal},
        {16, &Bridge::setPrefrencesSignal, &UserWizard::setPrefrencesSignal},
        {17, &Bridge::setParametersSignal, &UserWizard::setParametersSignal},
    };
    // Joins signal to signal, with no slot between. A bridge signal from a page without a matching
    // row reaches nothing: newProjectSignal from page 3 is dropped.
    for (const auto& route : routes)
        connect(guidePage(route.page)->view()->bridge(), route.from, this, route.to);

    // Finish leaves the guide on its first page for the next showing.
    connect(this, &QDialog::accepted, this, &QWizard::restart);
}

QString UserWizard::defaultFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/UserGuidHtml");
}

QString UserWizard::defaultGuidePdf()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/res/UserGuid.pdf");
}

// The test is case-sensitive: "guide" becomes "guide.pdf", "guide.pdf" stays, and "guide.PDF"
// becomes "guide.PDF.pdf".
QString UserWizard::pdfName(const QString& typed)
{
    return typed.endsWith(QLatin1String(".pdf"), Qt::CaseSensitive) ? typed : typed + QStringLiteral(".pdf");
}

// Turns the guide's number, counted from 1, into the wizard's id, counted from 0; a number without
// a page gives null.
PageBase* UserWizard::guidePage(int number) const
{
    return qobject_cast<PageBase*>(page(number - 1));
}

void UserWizard::loadUserGuidPdf()
{
    const QString typed = Prompt::getSaveFileName(this, tr("Save User Guide"), QString(), tr("PDF files (*.pdf)"));
    // An empty name means the dialog was cancelled.
    if (typed.isEmpty())
        return;
    // A copy never overwrites: an existing file stays as it is.
    const QString target = pdfName(typed);
    // Stays empty unless a step fails, and so serves as the success flag at the end.
    QString reason;
    QFile guide(m_guidePdf);
    // Checks the name with its suffix added, which the dialog may not have seen: typing "guide"
    // must not replace an existing "guide.pdf". The source is opened only when the target is free.
    if (QFileInfo::exists(target))
        reason = QDir::toNativeSeparators(target) + QLatin1String(": ") + tr("a file of that name exists");
    else if (!guide.open(QIODevice::ReadOnly))
        reason = QDir::toNativeSeparators(m_guidePdf) + QLatin1String(": ") + guide.errorString();
    else
        VLT::Interfaces::WholeFile::write(target, guide.readAll(), &reason);
    // Only a failure is shown; a successful copy ends without a message.
    if (!reason.isEmpty())
        Prompt::information(this, tr("Information"), tr("User Guide File Saved in Failure.") + QLatin1String("\n\n") + reason);
}
