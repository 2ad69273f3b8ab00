/*
 * Shows a local welcome page in one of two ways, chosen once in the constructor: a web view if
 * WebEngineRoom::claim() succeeds, else a text browser with the reason on top. The web view loads
 * the built-in copy and turns once to the copy on disk if that fails. Links from both kinds of
 * page end in on_linkClicked().
 */
#include "MdiChildStartPage.h"

#include "widgets/WebEngineRoom.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QTextBrowser>
#include <QWebPage>
#include <QWebSettings>
#include <QWheelEvent>

MyWebView::MyWebView(QWidget* parent)
    : QWebView(parent)
{
}

void MyWebView::wheelEvent(QWheelEvent* event)
{
    // The delta comes in eighths of a degree, and a usual wheel notch is 15 degrees. Two notches
    // give 240 / 8 = 30 degrees, so 2 steps, and the zoom goes from 1.0 to 1.2.
    const QPoint degrees(qRound(event->angleDelta().x() / 8.0), qRound(event->angleDelta().y() / 8.0));
    // The modifiers are compared as a whole: Ctrl with Shift scrolls like a plain wheel turn.
    if (degrees.isNull() || event->modifiers() != Qt::ControlModifier) {
        QWebView::wheelEvent(event);
        return;
    }
    const int steps = qRound(degrees.y() / 15.0);
    m_zoomFactor += 0.1 * steps;
    // Zooming out stops at the normal size.
    if (m_zoomFactor < 1.0)
        m_zoomFactor = 1.0;
    setZoomFactor(m_zoomFactor);
    event->accept();
}

void MyWebView::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_zoomFactor = 1.0;
    setZoomFactor(m_zoomFactor);
    QWebView::mouseDoubleClickEvent(event);
}

MdiChildStartPage::MdiChildStartPage()
    : MdiChild(nullptr)
{
    resize(500, 400);
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    if (WebEngineRoom::claim()) {
        makeWebView();
        layout->addWidget(m_webView);
    } else {
        makePlainPage();
        layout->addWidget(m_plainPage);
    }
    setLayout(layout);
    setWindowTitle(tr("Start Page"));
}

void MdiChildStartPage::makeWebView()
{
    m_webView = new MyWebView(this);
    m_webView->setContextMenuPolicy(Qt::NoContextMenu);
    // A local page only: no scripts, no plug-ins.
    QWebSettings* settings = m_webView->settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebSettings::PluginsEnabled, false);
    // Without delegation the view would follow links itself and linkClicked would not be emitted.
    m_webView->page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    connect(m_webView->page(), &QWebPage::linkClicked, this, &MdiChildStartPage::on_linkClicked);
    connect(m_webView, &QWebView::loadFinished, this, &MdiChildStartPage::on_webView_loadFinished);
    m_webView->load(primaryUrl());
    m_webView->show();
}

void MdiChildStartPage::makePlainPage()
{
    // The same page in the widgets' own rich text, with the reason on top.
    QString page;
    // The first copy that opens wins; if neither does, page stays empty and only the reason is
    // shown.
    for (const QString& path : {QStringLiteral(":/res/Quillon.html"), fallbackUrl().toLocalFile()}) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            page = QString::fromUtf8(file.readAll());
            break;
        }
    }
    // Escaping comes after the reason is filled in, so markup characters in it appear as text.
    const QString why = QStringLiteral("<p style=\"color:#8a5a00;\">%1</p>")
                            .arg(tr("The start page is shown without its web view: %1.")
                                     .arg(WebEngineRoom::shortage())
                                     .toHtmlEscaped());
    const int body = page.indexOf(QLatin1String("<body>"));
    if (body < 0)
        page = why;
    else
        page.insert(body + int(qstrlen("<body>")), why);
    m_plainPage = new QTextBrowser(this);
    m_plainPage->setContextMenuPolicy(Qt::NoContextMenu);
    // The browser must not navigate by itself; anchorClicked is still emitted.
    m_plainPage->setOpenLinks(false);
    connect(m_plainPage, &QTextBrowser::anchorClicked, this, &MdiChildStartPage::on_linkClicked);
    m_plainPage->setHtml(page);
}

MdiChildStartPage::~MdiChildStartPage()
{
    // The view is deleted with the base widget and reports an unfinished
    // load on its way out, when this object is no longer a start page.
    if (m_webView != nullptr) {
        m_webView->page()->disconnect(this);
        m_webView->disconnect(this);
    }
}

QUrl MdiChildStartPage::primaryUrl()
{
    return QUrl(QStringLiteral("qrc:/res/Quillon.html"));
}

QUrl MdiChildStartPage::fallbackUrl()
{
    return QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/res/Quillon.html"));
}

void MdiChildStartPage::on_webView_loadFinished(bool ok)
{
    if (ok || m_fallbackTried)
        return;
    // Set before loading: a failure of the second copy comes back to this slot and must not start
    // another load.
    m_fallbackTried = true;
    m_webView->load(fallbackUrl());
}

void MdiChildStartPage::on_linkClicked(const QUrl& url)
{
    // Only web addresses leave the program, and only to the user's browser.
    const QString scheme = url.scheme().toLower();
    // A link with another scheme, such as file, does nothing.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        QDesktopServices::openUrl(url);
}
